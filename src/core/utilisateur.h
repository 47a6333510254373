#pragma once
// The per-user store of the application "NOVALECTOR2000": the platform's native
// settings (the registry on Windows, a file of the user's configuration folder
// elsewhere, in Qt's place and form, read and written with the profile rules
// so that what is written reads back the same whatever else the file holds).
#include <QString>

inline const QString NOMAPPLICATION = QStringLiteral("NOVALECTOR2000");

// Reads a text value; 'defaut' when it does not exist.
QString lireregistre(const QString& section, const QString& cle, const QString& defaut = QString());
// Writes a text value; false when the store could not be written.
bool ecrireregistre(const QString& section, const QString& cle, const QString& valeur);
// Removes a value; true when it is no longer there.
bool effaceregistre(const QString& section, const QString& cle);
// Where the store lives (a file, or the registry key on Windows), to name it in
// a message.
QString emplacementregistre();
