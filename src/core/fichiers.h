#pragma once
// File-system helpers shared by every subsystem.
#include <QString>
#include <QByteArray>

// The path separator written "\" in the product's own texts: the platform's.
#ifdef Q_OS_WIN
inline const QString SEPARATEUR = QStringLiteral("\\");
#else
inline const QString SEPARATEUR = QStringLiteral("/");
#endif

// True for an ordinary file only (not a folder).
bool existefichier(const QString& chemin);

// Length of the file, or -1 when it does not exist or is not a file.
qint64 longueurfichier(const QString& chemin);

// Replaces the whole content of a file in one step: written beside, then
// renamed over the old one, keeping its permissions. On failure the old file is
// left whole and 'erreur' (when given) says why.
bool ecrireatomique(const QString& chemin, const QByteArray& contenu, QString* erreur = nullptr);

// Copies a file onto another in the same way (the destination is replaced whole
// or not at all).
bool copieratomique(const QString& source, const QString& destination, QString* erreur = nullptr);

// Index just past the last separator of a path (0 when there is none): the
// length of its folder part, separator included.
int positiondernierseparateur(const QString& chemin);

// A folder and a name inside it with one separator between them, whether the
// folder already ends with one or not (an empty folder gives the root).
QString joindrechemin(const QString& dossier, const QString& nom);
