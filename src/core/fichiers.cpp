#include "core/fichiers.h"
#include <QFileInfo>
// Placeholder until the real helpers land.
bool existefichier(const QString& c) { return QFileInfo(c).isFile(); }
qint64 longueurfichier(const QString& c) { QFileInfo f(c); return f.isFile() ? f.size() : -1; }
bool ecrireatomique(const QString&, const QByteArray&, QString*) { return false; }
bool copieratomique(const QString&, const QString&, QString*) { return false; }
int positiondernierseparateur(const QString& c) { return int(c.lastIndexOf(SEPARATEUR)) + 1; }
