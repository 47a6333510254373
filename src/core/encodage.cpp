#include "core/encodage.h"
// Placeholder until the real coder lands.
namespace encodage {
Codage detecter(QByteArrayView) { return Codage::Windows1252; }
QString decoder(QByteArrayView o, Codage) { return QString::fromLatin1(o.data(), o.size()); }
std::optional<QByteArray> encoder(const QString& t, Codage) { return t.toLatin1(); }
int longueurBom(QByteArrayView) { return 0; }
}
