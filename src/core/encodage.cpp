#include "core/encodage.h"
#include <QStringDecoder>

namespace encodage {

namespace {

// Bytes 0x80-0x9F of Windows-1252. The five bytes the code page leaves
// undefined keep the C1 control of the same value, so every byte survives a
// decode and encode.
constexpr char16_t haut[32] = {
  0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::optional<char> octet1252(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return char(c);
  for (int i = 0; i < 32; ++i)
    if (haut[i] == c) return char(0x80 + i);
  return std::nullopt;
}

} // namespace

int longueurBom(QByteArrayView fichier) {
  return fichier.size() >= 3 && fichier[0] == '\xEF' && fichier[1] == '\xBB' && fichier[2] == '\xBF' ? 3 : 0;
}

Codage detecter(QByteArrayView fichier) {
  return longueurBom(fichier) ? Codage::Utf8AvecBom : Codage::Windows1252;
}

QString decoder(QByteArrayView octets, Codage codage) {
  if (codage == Codage::Utf8AvecBom) {
    // QString::fromUtf8 drops a leading U+FEFF: a text that starts with one
    // (or a file with a second mark) would lose it.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    return utf8.decode(octets);
  }
  QString texte(octets.size(), Qt::Uninitialized);
  QChar* d = texte.data();
  for (qsizetype i = 0; i < octets.size(); ++i) {
    const auto o = static_cast<unsigned char>(octets[i]);
    d[i] = QChar(o >= 0x80 && o < 0xA0 ? haut[o - 0x80] : char16_t(o));
  }
  return texte;
}

std::optional<QByteArray> encoder(const QString& texte, Codage codage) {
  if (codage == Codage::Utf8AvecBom) {
    // A lone surrogate has no UTF-8 form; Qt would write a replacement mark.
    for (qsizetype i = 0; i < texte.size(); ++i) {
      const QChar c = texte[i];
      if (c.isHighSurrogate() && i + 1 < texte.size() && texte[i + 1].isLowSurrogate()) { ++i; continue; }
      if (c.isSurrogate()) return std::nullopt;
    }
    return texte.toUtf8();
  }
  QByteArray octets(texte.size(), Qt::Uninitialized);
  char* d = octets.data();
  for (qsizetype i = 0; i < texte.size(); ++i) {
    const auto o = octet1252(texte[i].unicode());
    if (!o) return std::nullopt;
    d[i] = *o;
  }
  return octets;
}

} // namespace encodage
