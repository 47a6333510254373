/*
 * Turns a file's raw bytes into text and back, under a coding recognised from the mark at its
 * start. decoder and encoder work on the bytes after the mark, so whoever reads or writes a whole
 * file pairs them with longueurmarque and marque. encoder gives up on the whole text when the
 * coding cannot hold part of it. versutf8 and depuisutf8 combine these steps to carry a UTF-16
 * file through marked UTF-8. Nothing here keeps state between calls.
 */
#include "core/encodage.h"

namespace encodage {

namespace {

// Bytes 0x80-0x9F of Windows-1252. The five bytes the code page leaves
// undefined keep the C1 control of the same value, so every byte survives a
// decode and encode.
constexpr char16_t haut[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

inline char16_t caractere1252(unsigned char o) { return o >= 0x80 && o < 0xA0 ? haut[o - 0x80] : char16_t(o); }

// Inverse of caractere1252. In the C1 range only what the table holds passes: U+0081 gives byte
// 0x81, but U+0080 gives nullopt, because byte 0x80 already stands for the euro sign.
std::optional<char> octet1252(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return char(c);
  for (int i = 0; i < 32; ++i)
    if (haut[i] == c) return char(0x80 + i);
  return std::nullopt;
}

// Length of the valid UTF-8 sequence at i (shortest form, no surrogate,
// nothing past U+10FFFF), 0 when there is none; its character in 'c'.
int sequence(QByteArrayView o, qsizetype i, char32_t& c) {
  const auto b = [&](qsizetype k) { return static_cast<unsigned char>(o[k]); };
  const unsigned char t = b(i);
  const int n = t < 0x80 ? 1 : (t & 0xE0) == 0xC0 ? 2 : (t & 0xF0) == 0xE0 ? 3 : (t & 0xF8) == 0xF0 ? 4 : 0;
  if (n == 0 || i + n > o.size()) return 0;
  // Keeps the lead byte's payload bits. For 0xC3 0xA9, n is 2, the mask 0x1F leaves 3, and the
  // loop makes 3 << 6 | 0x29 = 0xE9.
  c = n == 1 ? t : t & (0xFF >> (n + 1));
  for (int k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    c = c << 6 | (b(i + k) & 0x3F);
  }
  static constexpr char32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < minimum[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return n;
}

QString decoderutf8(QByteArrayView o) {
  QString texte;
  // Enough for the whole text: a sequence never gives more UTF-16 units than it has bytes (four
  // bytes give two units).
  texte.reserve(o.size());
  for (qsizetype i = 0; i < o.size();) {
    if (static_cast<unsigned char>(o[i]) < 0x80) {
      texte += QChar(char16_t(o[i++]));
      continue;
    }
    char32_t c = 0;
    if (const int n = sequence(o, i, c)) {
      texte += QChar::fromUcs4(c);
      i += n;
    } else {
      // Consumes one byte only, so a valid sequence starting at the next byte is still found: 0xE9
      // 0xC3 0xA9 gives U+00E9 twice.
      texte += QChar(caractere1252(static_cast<unsigned char>(o[i++])));
    }
  }
  return texte;
}

QString decoderutf16(QByteArrayView o, bool petitbout) {
  // An odd last byte is dropped by both this halved size and the loop bound, so each uninitialised
  // unit gets written.
  QString texte(o.size() / 2, Qt::Uninitialized);
  QChar* d = texte.data();
  for (qsizetype i = 0; i + 1 < o.size(); i += 2) {
    const auto a = static_cast<unsigned char>(o[i]), b = static_cast<unsigned char>(o[i + 1]);
    d[i / 2] = QChar(char16_t(petitbout ? a | b << 8 : a << 8 | b));
  }
  return texte;
}

bool surrogateseul(const QString& t) {
  for (qsizetype i = 0; i < t.size(); ++i) {
    const QChar c = t[i];
    // A high surrogate followed by a low one is stepped over as a pair; a half met outside a pair
    // makes the text unencodable.
    if (c.isHighSurrogate() && i + 1 < t.size() && t[i + 1].isLowSurrogate()) {
      ++i;
      continue;
    }
    if (c.isSurrogate()) return true;
  }
  return false;
}

} // namespace

int longueurBom(QByteArrayView fichier) {
  return fichier.size() >= 3 && fichier[0] == '\xEF' && fichier[1] == '\xBB' && fichier[2] == '\xBF' ? 3 : 0;
}

Codage detecter(QByteArrayView fichier) {
  if (longueurBom(fichier)) return Codage::Utf8AvecBom;
  // UTF-32 marks: the little-end one also starts like UTF-16's.
  if (fichier.startsWith(QByteArrayView("\xFF\xFE\0\0", 4)) || fichier.startsWith(QByteArrayView("\0\0\xFE\xFF", 4)))
    return Codage::Illisible;
  const bool le = fichier.startsWith("\xFF\xFE"), be = fichier.startsWith("\xFE\xFF");
  if (!le && !be) return Codage::Windows1252;
  if (fichier.size() % 2) return Codage::Illisible;
  // The mark matched, so at least two bytes exist to slice off; a file holding the mark alone
  // decodes to empty text and stays UTF-16.
  return surrogateseul(decoderutf16(fichier.sliced(2), le)) ? Codage::Illisible
         : le                                               ? Codage::Utf16LE
                                                            : Codage::Utf16BE;
}

int longueurmarque(QByteArrayView fichier) {
  switch (detecter(fichier)) {
  case Codage::Utf8AvecBom: return 3;
  case Codage::Utf16LE:
  case Codage::Utf16BE: return 2;
  default: return 0;
  }
}

QByteArray marque(Codage codage) {
  switch (codage) {
  case Codage::Utf8AvecBom: return QByteArrayLiteral("\xEF\xBB\xBF");
  case Codage::Utf16LE: return QByteArrayLiteral("\xFF\xFE");
  case Codage::Utf16BE: return QByteArrayLiteral("\xFE\xFF");
  default: return QByteArray();
  }
}

QString decoder(QByteArrayView octets, Codage codage) {
  switch (codage) {
  case Codage::Utf8AvecBom: return decoderutf8(octets);
  case Codage::Utf16LE:
  case Codage::Utf16BE: return decoderutf16(octets, codage == Codage::Utf16LE);
  case Codage::Illisible: return QString();
  case Codage::Windows1252: break;
  }
  QString texte(octets.size(), Qt::Uninitialized);
  QChar* d = texte.data();
  for (qsizetype i = 0; i < octets.size(); ++i) d[i] = QChar(caractere1252(static_cast<unsigned char>(octets[i])));
  return texte;
}

std::optional<QByteArray> encoder(const QString& texte, Codage codage) {
  switch (codage) {
  case Codage::Illisible: return std::nullopt;
  case Codage::Utf8AvecBom:
    // A lone surrogate has no UTF-8 form; Qt would write a replacement mark.
    if (surrogateseul(texte)) return std::nullopt;
    return texte.toUtf8();
  case Codage::Utf16LE:
  case Codage::Utf16BE: {
    if (surrogateseul(texte)) return std::nullopt;
    QByteArray octets(texte.size() * 2, Qt::Uninitialized);
    const bool le = codage == Codage::Utf16LE;
    for (qsizetype i = 0; i < texte.size(); ++i) {
      const char16_t u = texte[i].unicode();
      // Little end puts the low byte first: U+20AC becomes AC 20, and 20 AC in the other order.
      octets[2 * i + (le ? 0 : 1)] = char(u & 0xFF);
      octets[2 * i + (le ? 1 : 0)] = char(u >> 8);
    }
    return octets;
  }
  case Codage::Windows1252: break;
  }
  QByteArray octets(texte.size(), Qt::Uninitialized);
  char* d = octets.data();
  for (qsizetype i = 0; i < texte.size(); ++i) {
    const auto o = octet1252(texte[i].unicode());
    // One character outside the code page abandons the whole result; the partly filled buffer is
    // never returned.
    if (!o) return std::nullopt;
    d[i] = *o;
  }
  return octets;
}

QByteArray versutf8(QByteArrayView fichier) {
  const Codage codage = fichier.startsWith("\xFE\xFF") ? Codage::Utf16BE : Codage::Utf16LE;
  // Without the FE FF mark the bytes are read as little-end. qMin keeps the slice in bounds when
  // the file is shorter than a mark.
  return marque(Codage::Utf8AvecBom) + decoder(fichier.sliced(qMin<qsizetype>(2, fichier.size())), codage).toUtf8();
}

QByteArray depuisutf8(QByteArrayView utf8avecbom, Codage codage) {
  const QString texte = decoderutf8(utf8avecbom.sliced(longueurBom(utf8avecbom)));
  return marque(codage) + encoder(texte, codage).value_or(QByteArray());
}

} // namespace encodage
