/*
 * Builds test files in memory or on disk: a minimal 32-bit Windows program carrying one icon,
 * bitmaps, and a progressive JPEG with many extra scans. The program is made in two parts, headers
 * and resource section, so the section can follow the headers directly or lie far into a mostly
 * empty file. The last function reads how many bytes the process has read, so a test can measure
 * what a reader consumes.
 */
#include "programmes.h"
#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QtEndian>

// Byte layouts read best one field group to a line.
// clang-format off
namespace {

// Low byte first whatever the host: 0x1234 becomes 34 12.
void ajoute16(QByteArray& b, quint16 v) { b.append(char(v & 0xFF)).append(char(v >> 8)); }
void ajoute32(QByteArray& b, quint32 v) { ajoute16(b, quint16(v & 0xFFFF)); ajoute16(b, quint16(v >> 16)); }

// The headers are padded to 0x200 bytes, the file alignment they declare.
struct Programme {
  QByteArray entetes;  // up to the resource section
  QByteArray section;
};

// 'brut': where the resource section lies in the file.
Programme programme(const QImage& image, quint32 brut) {
  const QByteArray dib = dibicone(image);
  const quint32 rva = 0x1000;
  // The resource tree: type -> name -> language -> data.
  QByteArray r;
  // A directory with a single numbered entry: 16 bytes of header and 8 of entry, 24 in all.
  auto repertoire = [&](quint32 id, quint32 cible) {
    for (int i = 0; i < 3; ++i) ajoute32(r, 0);
    ajoute16(r, 0); ajoute16(r, 1);
    ajoute32(r, id); ajoute32(r, cible);
  };
  // root at 0 has two entries (types 3 and 14), written by hand.
  for (int i = 0; i < 3; ++i) ajoute32(r, 0);
  // The root takes 16 + 2 * 8 = 32 bytes, so the four directories start at 32, 56, 80 and 104, and
  // the two 16-byte data entries at 128 and 144. Changing the tree means recomputing all these
  // offsets.
  ajoute16(r, 0); ajoute16(r, 2);
  // The high bit says that the offset leads to another directory; without it, as at the language
  // level, it leads to a data entry.
  ajoute32(r, 3); ajoute32(r, 0x80000000u | 32);    // RT_ICON
  ajoute32(r, 14); ajoute32(r, 0x80000000u | 56);   // RT_GROUP_ICON
  repertoire(1, 0x80000000u | 80);                  // icon 1
  repertoire(1, 0x80000000u | 104);                 // group 1
  repertoire(0x409, 128);                           // icon 1, language
  repertoire(0x409, 144);                           // group 1, language
  QByteArray groupe;
  ajoute16(groupe, 0); ajoute16(groupe, 1); ajoute16(groupe, 1);
  groupe.append(char(image.width())).append(char(image.height())).append('\0').append('\0');
  ajoute16(groupe, 1); ajoute16(groupe, 32); ajoute32(groupe, quint32(dib.size())); ajoute16(groupe, 1);
  // The group starts on a multiple of 4 after the icon. For 16 x 16 pixels the icon takes 1128
  // bytes, so the group starts at 1288.
  const quint32 posdib = 160, posgroupe = quint32((160 + dib.size() + 3) & ~3);
  // Data entries hold addresses in the loaded image, hence rva, while the tree's own offsets count
  // from the start of the section.
  ajoute32(r, rva + posdib); ajoute32(r, quint32(dib.size())); ajoute32(r, 0); ajoute32(r, 0);
  ajoute32(r, rva + posgroupe); ajoute32(r, quint32(groupe.size())); ajoute32(r, 0); ajoute32(r, 0);
  Q_ASSERT(r.size() == 160);
  r += dib;
  r.append(QByteArray(int(posgroupe) - r.size(), '\0'));
  r += groupe;
  // Rounded up to the file alignment: 1308 bytes become 1536.
  const quint32 taillebrute = quint32((r.size() + 0x1FF) / 0x200 * 0x200);
  r.append(QByteArray(int(taillebrute) - r.size(), '\0'));

  QByteArray b(0x40, '\0');
  b[0] = 'M'; b[1] = 'Z';
  // Offset 0x3C of the DOS header tells where the PE signature starts.
  qToLittleEndian<quint32>(0x40, b.data() + 0x3C);
  b += QByteArray("PE\0\0", 4);
  ajoute16(b, 0x14C); ajoute16(b, 1); ajoute32(b, 0); ajoute32(b, 0); ajoute32(b, 0);
  // 224 is the size of the optional header: 96 bytes of fields and 16 directories of 8.
  ajoute16(b, 224); ajoute16(b, 0x0102);
  ajoute16(b, 0x10B); b.append('\x06').append('\0');
  ajoute32(b, 0); ajoute32(b, taillebrute); ajoute32(b, 0);  // code, initialised, uninitialised
  ajoute32(b, 0); ajoute32(b, 0); ajoute32(b, 0);            // entry, code base, data base
  ajoute32(b, 0x400000); ajoute32(b, 0x1000); ajoute32(b, 0x200);
  ajoute16(b, 4); ajoute16(b, 0); ajoute16(b, 0); ajoute16(b, 0); ajoute16(b, 4); ajoute16(b, 0);
  ajoute32(b, 0);
  // The image size counts one page for the headers and the section rounded up to whole pages:
  // 0x600 bytes give 0x2000.
  ajoute32(b, rva + ((taillebrute + 0xFFF) & ~0xFFFu)); ajoute32(b, 0x200); ajoute32(b, 0);
  ajoute16(b, 2); ajoute16(b, 0);
  ajoute32(b, 0x100000); ajoute32(b, 0x1000); ajoute32(b, 0x100000); ajoute32(b, 0x1000);
  ajoute32(b, 0); ajoute32(b, 16);
  for (int i = 0; i < 16; ++i) {
    // Directory 2 is the one for resources.
    if (i == 2) { ajoute32(b, rva); ajoute32(b, quint32(r.size())); }
    else { ajoute32(b, 0); ajoute32(b, 0); }
  }
  b += QByteArray(".rsrc\0\0\0", 8);
  ajoute32(b, quint32(r.size())); ajoute32(b, rva); ajoute32(b, taillebrute); ajoute32(b, brut);
  ajoute32(b, 0); ajoute32(b, 0); ajoute16(b, 0); ajoute16(b, 0); ajoute32(b, 0x40000040);
  b.append(QByteArray(0x200 - b.size(), '\0'));
  return {b, r};
}

// Writes 'debut' at the start of a file of 'taille' bytes and 'fin' at its end.
void ecrirecreux(const QString& chemin, const QByteArray& debut, qint64 taille, const QByteArray& fin = {}) {
  QFile f(chemin);
  // The conditions run in order: start, extension, then end. The gap is never written and reads as
  // zeros, which many file systems store without using disk space.
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(debut) != debut.size() || !f.resize(taille) ||
      !f.seek(taille - fin.size()) || f.write(fin) != fin.size())
    qFatal("cannot write %s", qPrintable(chemin));
}

} // namespace

QByteArray dibicone(const QImage& image) {
  const int l = image.width(), h = image.height();
  QByteArray b;
  // An icon's height counts the colour rows and the mask rows, hence twice the image's.
  ajoute32(b, 40); ajoute32(b, quint32(l)); ajoute32(b, quint32(2 * h));
  ajoute16(b, 1); ajoute16(b, 32);
  ajoute32(b, 0);
  // Mask rows are padded to 32 bits: 33 pixels take 8 bytes.
  const int lignemasque = ((l + 31) / 32) * 4;
  ajoute32(b, quint32(l * h * 4 + lignemasque * h));
  for (int i = 0; i < 4; ++i) ajoute32(b, 0);
  // Rows are stored from the bottom up, in the mask too.
  for (int y = h - 1; y >= 0; --y)
    for (int x = 0; x < l; ++x) {
      const QRgb p = image.pixel(x, y);
      b.append(char(qBlue(p))).append(char(qGreen(p))).append(char(qRed(p))).append(char(qAlpha(p)));
    }
  for (int y = h - 1; y >= 0; --y) {
    QByteArray ligne(lignemasque, '\0');
    // Only fully transparent pixels are masked. The leftmost pixel is the high bit: x = 10 sets
    // 0x20 in byte 1.
    for (int x = 0; x < l; ++x)
      if (qAlpha(image.pixel(x, y)) == 0) ligne[x / 8] = char(ligne[x / 8] | (0x80 >> (x % 8)));
    b += ligne;
  }
  return b;
}

QByteArray fichierpe(const QImage& image) {
  const Programme p = programme(image, 0x200);
  return p.entetes + p.section;
}

void ecrireprogrammecreux(const QString& chemin, const QImage& image, qint64 taille) {
  // The section's size does not depend on its position, so a first build measures it. With a size
  // of 10000 and a section of 1536, 8464 is rounded down to 8192.
  const qint64 brut = (taille - programme(image, 0x200).section.size()) & ~qint64(0x1FF);
  const Programme p = programme(image, quint32(brut));
  ecrirecreux(chemin, p.entetes, brut + p.section.size(), p.section);
  // The rounding leaves a tail to add: in that example the section ends at 9728 and 272 zero bytes
  // follow.
  if (!QFile(chemin).resize(taille)) qFatal("cannot extend %s", qPrintable(chemin));
}

void ecrirebmpcreux(const QString& chemin, int largeur, int hauteur) {
  // Rows are padded to 4 bytes: 5 pixels take 15, stored as 16. The 64-bit type keeps large sizes
  // from overflowing an int.
  const qint64 pas = (qint64(largeur) * 3 + 3) & ~qint64(3);
  QByteArray b("BM");
  ajoute32(b, quint32(54 + pas * hauteur)); ajoute32(b, 0); ajoute32(b, 54);
  ajoute32(b, 40); ajoute32(b, quint32(largeur)); ajoute32(b, quint32(hauteur)); ajoute16(b, 1); ajoute16(b, 24);
  ajoute32(b, 0); ajoute32(b, quint32(pas * hauteur));
  for (int i = 0; i < 4; ++i) ajoute32(b, 0);
  // Only the 54 header bytes are written, so every pixel reads as black.
  ecrirecreux(chemin, b, 54 + pas * hauteur);
}

// clang-format on

QByteArray fichierbmp(const QImage& image) {
  QByteArray b;
  QBuffer tampon(&b);
  tampon.open(QIODevice::WriteOnly);
  // The conversion drops the alpha channel before saving.
  image.convertToFormat(QImage::Format_RGB32).save(&tampon, "BMP");
  return b;
}

QByteArray jpegprogressif(int cote, int passes) {
  QImage image(cote, cote, QImage::Format_Grayscale8);
  for (int y = 0; y < cote; ++y)
    for (int x = 0; x < cote; ++x) image.scanLine(y)[x] = uchar((x ^ y) & 0xFF);
  QByteArray o;
  QBuffer b(&o);
  b.open(QIODevice::WriteOnly);
  QImageWriter w(&b, "jpeg");
  w.setProgressiveScanWrite(true);
  if (!w.write(image)) qFatal("no JPEG writer");
  // Before the end marker: SOS of component 1, DC only, refining bit 0, and
  // two bytes of data.
  const QByteArray passe = QByteArray::fromHex("FFDA000801010000001000"
                                               "00");
  QByteArray ajout;
  ajout.reserve(passe.size() * passes);
  for (int i = 0; i < passes; ++i) ajout += passe;
  // A JPEG ends with a two-byte marker, and the extra scans must come before it to be decoded.
  return o.insert(o.size() - 2, ajout);
}

// The counter is a running total for the process, so the cost of an operation is the difference
// between two calls. Gives -1 where the file or its line is absent, as on systems other than
// Linux.
qint64 octetslus() {
  QFile f(QStringLiteral("/proc/self/io"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& ligne : f.readAll().split('\n'))
    if (ligne.startsWith("rchar:")) return ligne.mid(6).trimmed().toLongLong();
  return -1;
}
