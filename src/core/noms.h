#pragma once
// Names taken from files that end up in paths: checked before any path is
// built from them, so a settings file can never point a read or a write
// outside the installation.
#include <QString>

// A language extension: 1 to 3 letters or digits (ASCII).
bool extensionpermise(const QString& extension);

// A plain file name: not empty, no folder part (either separator, a drive on
// Windows), not "." nor "..", no control character.
bool nomsimplepermis(const QString& nom);

// What names one file whatever the path that leads to it (links, case on a
// file system that ignores it): device and node, with size and time of the
// last change. Empty when the file cannot be looked at.
QString identitefichier(const QString& chemin);
