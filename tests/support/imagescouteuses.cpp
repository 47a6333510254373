/*
 * Builds PNG, icon and bitmap files byte by byte, so that headers and compressed parts can claim
 * far more than the file holds. Small helpers write little-endian fields, PNG chunks and their
 * checksums, and the public functions assemble them in file order.
 */
#include "imagescouteuses.h"
#include <QBuffer>
#include <QColorSpace>
#include <QtEndian>

namespace {

// Bitwise CRC-32; the subtraction turns a set low bit into an all-ones mask, which applies the
// polynomial without a branch.
quint32 crc32(QByteArrayView o) {
  quint32 c = 0xFFFFFFFFu;
  for (const char ch : o) {
    c ^= quint8(ch);
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
  }
  return ~c;
}

// The length counts the data alone, while the checksum covers type and data.
QByteArray morceau(const char* type, const QByteArray& donnees) {
  QByteArray o(4, '\0');
  qToBigEndian(quint32(donnees.size()), o.data());
  const QByteArray corps = QByteArray(type, 4) + donnees;
  o += corps;
  QByteArray crc(4, '\0');
  qToBigEndian(crc32(corps), crc.data());
  return o + crc;
}

// A zlib stream (qCompress puts the inflated length in front of one).
QByteArray zlib(const QByteArray& o) { return qCompress(o, 9).mid(4); }

void le16(QByteArray& o, quint32 v) { o.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); }
void le32(QByteArray& o, quint32 v) {
  le16(o, v & 0xFFFF);
  le16(o, v >> 16);
}

} // namespace

QByteArray pngavectextes(const QImage& image, int textes, int octetstexte, bool profil) {
  QByteArray png;
  QBuffer b(&png);
  b.open(QIODevice::WriteOnly);
  image.save(&b, "PNG");
  QByteArray ajout;
  if (profil)
    ajout += morceau("iCCP", QByteArray("P3\0\0", 4) + zlib(QColorSpace(QColorSpace::DisplayP3).iccProfile()));
  const QByteArray texte = zlib(QByteArray(octetstexte, 'x'));
  for (int i = 0; i < textes; ++i) {
    const QByteArray cle = "Commentaire" + QByteArray::number(i);
    // zTXt has a null and a method byte after its keyword; iTXt has a null, the compressed flag,
    // the method and two empty strings.
    if (i % 2 == 0) ajout += morceau("zTXt", cle + QByteArray("\0\0", 2) + texte);
    else ajout += morceau("iTXt", cle + QByteArray("\0\1\0\0\0", 5) + texte);
  }
  // 8 signature bytes, then IHDR: 4 length, 4 type, 13 data, 4 checksum.
  return png.insert(8 + 25, ajout); // just after IHDR
}

QByteArray icounique(const QByteArray& image, int cote) {
  QByteArray o;
  le16(o, 0);
  le16(o, 1);
  le16(o, 1);
  // A side of 256 is stored as 0, as the icon format requires.
  o.append(char(cote % 256)).append(char(cote % 256)).append('\0').append('\0');
  le16(o, 1);
  le16(o, 32);
  le32(o, quint32(image.size()));
  le32(o, 6 + 16);
  return o + image;
}

QByteArray rlemesure(qint64 largeur, qint64 hauteur, qint64 runs) {
  QByteArray donnees;
  donnees.reserve(runs * 2 + 2);
  for (qint64 i = 0; i < runs; ++i) donnees.append(char(0xFF)).append(char(1));
  donnees.append('\0').append('\1');
  QByteArray o("BM");
  // File header, info header and two palette entries: 62 bytes before the pixels.
  const quint32 debut = 14 + 40 + 2 * 4;
  le32(o, debut + quint32(donnees.size()));
  le32(o, 0);
  le32(o, debut);
  le32(o, 40);
  le32(o, quint32(largeur));
  le32(o, quint32(hauteur));
  le16(o, 1);
  le16(o, 8);
  le32(o, 1);
  le32(o, quint32(donnees.size()));
  le32(o, 2835);
  le32(o, 2835);
  le32(o, 2);
  le32(o, 0);
  o.append("\0\0\0\0", 4).append("\0\0\xff\0", 4);
  return o + donnees;
}
