#pragma once
// The per-user store of the application "NOVALECTOR2000": the platform's native
// settings (on Windows the current user's registry under
// Software\VB and VBA Program Settings\NOVALECTOR2000\<section>, REG_SZ values;
// a file of the user's configuration folder elsewhere, in Qt's place and form,
// read and written with the profile rules so that what is written reads back
// the same whatever else the file holds).
#include "core/resultat.h"
#include <QString>

inline const QString NOMAPPLICATION = QStringLiteral("NOVALECTOR2000");

class LecturesProfil;

// Reads a text value; 'defaut' when it does not exist. Through 'lectures',
// the store's file is read once for the many lookups of start-up.
QString lireregistre(const QString& section, const QString& cle, const QString& defaut = QString());
QString lireregistre(LecturesProfil& lectures, const QString& section, const QString& cle,
                     const QString& defaut = QString());
// Writes a text value; the result says why the store could not be written.
Resultat ecrireregistre(const QString& section, const QString& cle, const QString& valeur);
// Removes a value; true when it is no longer there.
bool effaceregistre(const QString& section, const QString& cle);
// Where the store lives (a file, or the registry key on Windows), to name it in
// a message.
QString emplacementregistre();

#ifdef Q_OS_WIN
// Moves the store to another key under HKEY_CURRENT_USER (empty: back to its
// place) and gives the one it replaces, so tests never touch the user's own
// settings. Elsewhere Qt's QSettings::setPath moves the file.
QString deplacerregistre(const QString& cle);
#endif
