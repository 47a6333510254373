#include "core/profil.h"
// Placeholder until the real reader and writer land.
qint32 lireentierini(const QString&, const QString&, const QString&, qint32 defaut) { return defaut; }
QString lirechaineini(const QString&, const QString&, const QString&) { return QString(); }
bool ecrirechaineini(const QString&, const QString&, const QString&, const QString&) { return false; }
bool effacechaineini(const QString&, const QString&, const QString&) { return false; }
namespace ini {
bool chercher(QByteArrayView, QByteArrayView, QByteArrayView, QByteArray&, int) { return false; }
std::optional<QByteArray> appliquerecriture(QByteArrayView, const QString&, const QString&, const QString&) { return std::nullopt; }
}
