#pragma once
// Which help F1 opens.
#include <QString>

// The product's help file when it exists; else this tool's own page in the
// interface language (French when that language has none), from the "aide"
// folder of the application folder or of the program's folder; empty when
// there is none of them.
QString aideaouvrir();
