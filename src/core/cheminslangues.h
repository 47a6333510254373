#pragma once
// Where the languages' files lie: the "langues" folder of the application
// folder, one "RES2000." + extension text file per language, and the
// backup of each.
#include <QString>

inline const QString DOSSIERLANGUES = QStringLiteral("langues");

// "RES2000." + extension, the name of a language's text file.
QString nomfichierlangue(const QString& extension);

// The "langues" folder of the application folder, separator included.
QString dossierlangues();
// A language's text file in that folder, and its backup "RES2000" + extension + ".BAK".
QString fichierlangue(const QString& extension);
QString fichiersauvegarde(const QString& extension);
