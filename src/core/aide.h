#pragma once
// Which help F1 opens.
#include <QString>

// The product's help file when it exists; else this tool's own page in the
// interface language (French when that language has none), from the "aide"
// folder of the program's folder or of the application folder; empty when
// there is none of them.
QString aideaouvrir();

// Why root does not open this help file (it belongs to another account, or
// another account may change it or its folder); empty when it may be opened,
// and always for other accounts. The desktop's viewer runs with root's rights
// on whatever the file holds.
QString refusaide(const QString& fichier);

// The account the program runs as (tests pretend to be root).
extern unsigned (*compteeffectif)();
