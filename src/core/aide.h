#pragma once
// Which help F1 opens.
#include <QString>
#include <functional>

class QUrl;
class QObject;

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

// Opens the help F1 names, at 'ancre' (the section of this tool's page for
// the window it came from), or tells the administrator why it cannot.
void ouvriraide(const QString& ancre = QString());

// F1 in 'fenetre' and its children opens the help at 'ancre'.
void installeraide(QObject* fenetre, const QString& ancre);

// How help hands a file to the desktop's viewer (tests put their own).
extern std::function<bool(const QUrl&)> ouvreuraide;
