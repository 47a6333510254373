// Icons of program and icon files, and the picture loader. Every fixture is
// built here, byte by byte, so each case shows exactly what the parser meets.
// Kept as one program past 400 lines: its cases share one fixture and read
// as one behaviour.
#include "pictures/images.h"
#include "pictures/imagesinternes.h"
#include "imagescouteuses.h"

#include <QApplication>
#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// ---------------------------------------------------------------------------
// Byte writers.

void le16(QByteArray& o, quint32 v) {
  // The low byte goes first and bits above the sixteenth are dropped, so a negative int passed in
  // is stored in two's complement.
  o.append(char(v & 0xFF));
  o.append(char(v >> 8 & 0xFF));
}
void le32(QByteArray& o, quint32 v) {
  // Built from two le16 calls, low half first: 0x11223344 becomes 44 33 22 11.
  le16(o, v & 0xFFFF);
  le16(o, v >> 16);
}
// Overwrites two bytes in place and never lengthens the array, so pos and pos + 1 must already
// exist. The tests use it to damage a field of a finished file without moving what follows.
void pose16(QByteArray& o, int pos, quint32 v) {
  o[pos] = char(v & 0xFF);
  o[pos + 1] = char(v >> 8 & 0xFF);
}
void pose32(QByteArray& o, int pos, quint32 v) {
  pose16(o, pos, v & 0xFFFF);
  pose16(o, pos + 2, v >> 16);
}
// ORs into the byte instead of assigning it, so that several pixels can share one byte. The detour
// through quint8 keeps a byte above 127 from being sign-extended.
void ou(QByteArray& o, int pos, int bits) { o[pos] = char(quint8(o[pos]) | bits); }

// qRgb sets alpha to 255, so comparing a pixel with one of these constants also checks that it is
// fully opaque.
const QRgb ROUGE = qRgb(255, 0, 0), VERT = qRgb(0, 255, 0), BLEU = qRgb(0, 0, 255), BLANC = qRgb(255, 255, 255),
           NOIR = qRgb(0, 0, 0), JAUNE = qRgb(255, 255, 0);

using Motif = std::function<QRgb(int x, int y)>;
using Masque = std::function<bool(int x, int y)>;

Motif uni(QRgb c) {
  return [c](int, int) { return c; };
}
// A mask returns true where the pixel is transparent, so answering false everywhere leaves the
// whole image visible.
const Masque opaque = [](int, int) { return false; };

// A pattern that differs when flipped either way, over a palette.
Motif damier(const QList<QRgb>& couleurs) {
  // The list is captured by value because callers pass temporaries. For x = 4, y = 3 the sum is 1
  // + 1 + 1 = 3, which is colour 1 of two or colour 3 of five. The list must not be empty, as its
  // size is the divisor.
  return [couleurs](int x, int y) { return couleurs[(x / 3 + (y * y) / 5 + (x > y ? 1 : 0)) % couleurs.size()]; };
}

// An icon image as stored in icon files and RT_ICON resources: header of
// doubled height, colour rows bottom first, then the AND mask.
QByteArray dibicone(int l, int h, int bits, const Motif& couleur, const Masque& transparent,
                    const QList<QRgb>& palette = {}) {
  // Up to 8 bits the colours must all come from the palette, since the rows store palette indexes;
  // at 24 and 32 bits the palette stays empty and the rows store the colours themselves.
  QByteArray o;
  le32(o, 40);
  le32(o, l);
  // The height field counts colour rows and mask rows together: an icon of 11 rows stores 22.
  le32(o, 2 * h);
  le16(o, 1);
  le16(o, bits);
  le32(o, 0);
  le32(o, 0);
  le32(o, 0);
  le32(o, 0);
  // The palette holds just the colours given, not the full 2, 16 or 256, so a reader has to take
  // its length from this field to find where the rows start.
  le32(o, quint32(palette.size()));
  le32(o, 0);
  for (QRgb c : palette) {
    o.append(char(qBlue(c)));
    o.append(char(qGreen(c)));
    o.append(char(qRed(c)));
    o.append('\0');
  }
  // Rows are padded to a multiple of 4 bytes. For a width of 19: 1 bit gives 4 bytes, 4 bits gives
  // 12, 8 bits gives 20 and 24 bits gives 60, of which 57 are pixels.
  const int pas = ((l * bits + 31) / 32) * 4;
  for (int y = h - 1; y >= 0; --y) {
    QByteArray ligne(pas, '\0');
    for (int x = 0; x < l; ++x) {
      const QRgb c = couleur(x, y);
      // This is -1 at 24 and 32 bits, where the palette is empty; the branches for those depths
      // never use it. The match is exact, alpha included.
      const int i = int(palette.indexOf(c));
      if (bits <= 8 && i < 0) qFatal("colour outside the palette of the fixture");
      switch (bits) {
      // The leftmost pixel takes the highest bit: x = 9 goes to byte 1, shifted left by 6.
      case 1: ou(ligne, x / 8, i << (7 - x % 8)); break;
      // Two pixels share a byte, the even x in the high half and the odd x in the low half.
      case 4: ou(ligne, x / 2, i << (x % 2 ? 0 : 4)); break;
      case 8: ligne[x] = char(i); break;
      case 24:
      case 32:
        ligne[x * bits / 8] = char(qBlue(c));
        ligne[x * bits / 8 + 1] = char(qGreen(c));
        ligne[x * bits / 8 + 2] = char(qRed(c));
        // The fourth byte exists at 32 bits alone; at 24 bits the alpha of the pattern is lost and
        // the mask is the one source of transparency.
        if (bits == 32) ligne[x * 4 + 3] = char(qAlpha(c));
        break;
      }
    }
    o += ligne;
  }
  // The mask has one bit per pixel whatever the colour depth, padded in the same way: a width of
  // 16 or 19 takes 4 bytes a row, 48 or 64 takes 8.
  const int pasmasque = ((l + 31) / 32) * 4;
  for (int y = h - 1; y >= 0; --y) {
    QByteArray ligne(pasmasque, '\0');
    // A set bit means transparent. Bits past the width stay zero as padding.
    for (int x = 0; x < l; ++x)
      if (transparent(x, y)) ou(ligne, x / 8, 0x80 >> (x % 8));
    o += ligne;
  }
  return o;
}

// The buffer writes straight into the returned array. The result serves both as a file of its own
// and as the data of an icon entry, which may be a whole PNG instead of a bitmap header and rows.
QByteArray png(const QImage& image) {
  QByteArray o;
  QBuffer b(&o);
  b.open(QIODevice::WriteOnly);
  image.save(&b, "PNG");
  return o;
}

// The size and depth here go into the directory entry, while donnees carries its own header.
// Nothing checks that the two agree, so a fixture has to state the same values twice.
struct ImageIco {
  int l, h, bits;
  QByteArray donnees;
};

// The part of a directory entry that an ICO file and an icon group share:
// size, colours, planes, bits and length; the last field differs.
void entree(QByteArray& o, const ImageIco& i) {
  // The size fields are single bytes, and the format writes 256 as 0, which the modulo produces.
  o.append(char(i.l % 256));
  o.append(char(i.h % 256));
  // The number of colours must also fit a byte: 16 at 4 bits, but 0 from 8 bits upwards, where 256
  // would overflow.
  o.append(char(i.bits <= 4 ? 1 << i.bits : 0));
  o.append('\0');
  le16(o, 1);
  le16(o, i.bits);
  // The shared part ends after 12 bytes. The caller must append the last field at once: a 4-byte
  // file offset in an icon file (16 bytes an entry) or a 2-byte identifier in a group (14 bytes).
  le32(o, quint32(i.donnees.size()));
}

QByteArray fabriqueico(const QList<ImageIco>& images) {
  QByteArray o;
  le16(o, 0);
  le16(o, 1);
  le16(o, quint32(images.size()));
  // The first image starts right after the header and the directory: 6 + 16 * 2 = 38 for two
  // images. The sum then advances by each length, so the data below must be appended in the same
  // order as the entries.
  quint32 decalage = quint32(6 + 16 * images.size());
  for (const ImageIco& i : images) {
    entree(o, i);
    le32(o, decalage);
    decalage += quint32(i.donnees.size());
  }
  for (const ImageIco& i : images) o += i.donnees;
  return o;
}

// GRPICONDIR of an RT_GROUP_ICON resource: the images with their RT_ICON ids.
QByteArray groupe(const QList<std::pair<ImageIco, quint16>>& images) {
  // The group holds no pixels: each identifier must be that of an RT_ICON resource in the same
  // program. Entries are 14 bytes long, which is the stride the malformed cases use to reach the
  // second identifier.
  QByteArray o;
  le16(o, 0);
  le16(o, 1);
  le16(o, quint32(images.size()));
  for (const auto& [i, id] : images) {
    entree(o, i);
    le16(o, id);
  }
  return o;
}

// Resource type numbers fixed by Windows. They also appear in the keys of Programme::pos, as in
// "type:14".
constexpr quint32 RT_ICON = 3, RT_GROUP_ICON = 14, RT_VERSION = 16;

// The place of a resource in the list given to fabriquepe matters: it is the number in the
// "langue:", "donnee:" and "blob:" keys.
struct Ressource {
  quint32 type;
  quint32 id; // when nom is empty
  QString nom;
  QByteArray donnees;
};

// A Windows program file with a code section and, when there are resources,
// a resource section mapped at another address than its place in the file.
// Resources are stored as given (grouped by type in order of appearance), so
// the fixture decides the directory order. 'pos' gives the file offsets of
// the structures the malformed cases tamper with.
struct Programme {
  QByteArray octets;
  // Keys of "type:" and "rep:" end in a resource type; those of "langue:", "donnee:" and "blob:"
  // end in an index into the resource list. The values are offsets in the whole file, not in the
  // resource section.
  QHash<QString, int> pos;
};

// Works in three passes: it gives every resource structure an offset, fills the section using
// those offsets, then writes the headers, which need the final section size. 'plus' selects the
// 64-bit header layout (PE32+).
Programme fabriquepe(bool plus, const QList<Ressource>& ressources) {
  // 0x200 is at once the length of the header block, the file offset of the code section and the
  // length of that section, so the resources begin at 0x400.
  constexpr int LFANEW = 0x80, BRUTTEXTE = 0x200, BRUTRES = 0x400;
  // Memory addresses differ from file offsets, so a reader must translate through the section
  // table: data at address 0x3100 lies at 0x3100 - 0x3000 + 0x400 = 0x500 in the file.
  constexpr quint32 RVATEXTE = 0x1000, RVARES = 0x3000;
  // The fixed part of the optional header (112 or 96 bytes) plus 16 data directories of 8 bytes.
  const int tailleopt = plus ? 240 : 224;
  Programme p;

  // Types are kept in a list because a QHash has no dependable order and the directory must follow
  // the order of appearance.
  QList<quint32> types;
  QHash<quint32, QList<int>> partype;
  for (int i = 0; i < ressources.size(); ++i) {
    if (!types.contains(ressources[i].type)) types.append(ressources[i].type);
    partype[ressources[i].type].append(i);
  }
  QHash<quint32, int> reptype;
  // Offsets inside the section, one slot per resource. chaine stays 0 for a resource without a
  // name and is not read for it.
  QList<int> replangue(ressources.size()), entree(ressources.size()), chaine(ressources.size()),
      blob(ressources.size());
  // A directory takes 16 bytes and 8 more per entry. With the usual three resources of two types,
  // the type directories start at 32 and 64, the language directories at 88, 112 and 136, the data
  // entries at 160, 176 and 192, and the first data at 208.
  int t = 16 + 8 * int(types.size());
  for (quint32 ty : types) {
    reptype[ty] = t;
    t += 16 + 8 * int(partype[ty].size());
  }
  for (quint32 ty : types)
    for (int i : partype[ty]) {
      replangue[i] = t;
      // One directory of 16 bytes with a single 8-byte entry, since each resource is given one
      // language.
      t += 24;
    }
  for (int i = 0; i < ressources.size(); ++i) {
    entree[i] = t;
    t += 16;
  }
  for (int i = 0; i < ressources.size(); ++i)
    if (!ressources[i].nom.isEmpty()) {
      chaine[i] = t;
      // A name is stored as a 16-bit length followed by its UTF-16 units, with no terminator.
      t += 2 + 2 * int(ressources[i].nom.size());
    }
  // Names can leave an odd position such as 210; the data starts at the next multiple of 4, here
  // 212.
  t = (t + 3) & ~3;
  for (int i = 0; i < ressources.size(); ++i) {
    blob[i] = t;
    t = (t + int(ressources[i].donnees.size()) + 3) & ~3;
  }
  // The section ends with the last resource: any shorter file misses bytes.
  if (!ressources.isEmpty()) t = blob.last() + int(ressources.last().donnees.size());

  QByteArray s(t, '\0');
  // Writes the two counts of a directory, named entries then numbered ones; its other 12 bytes
  // stay zero.
  auto repertoire = [&](int a, int noms, int ids) {
    pose16(s, a + 12, noms);
    pose16(s, a + 14, ids);
  };
  repertoire(0, 0, int(types.size()));
  for (int k = 0; k < types.size(); ++k) {
    pose32(s, 16 + 8 * k, types[k]);
    // The high bit says that the offset leads to another directory. The offset counts from the
    // start of the section, not of the file.
    pose32(s, 16 + 8 * k + 4, 0x80000000u | reptype[types[k]]);
    p.pos[QStringLiteral("type:%1").arg(types[k])] = BRUTRES + 16 + 8 * k;
    p.pos[QStringLiteral("rep:%1").arg(types[k])] = BRUTRES + reptype[types[k]];
    int noms = 0;
    for (int i : partype[types[k]]) noms += ressources[i].nom.isEmpty() ? 0 : 1;
    repertoire(reptype[types[k]], noms, int(partype[types[k]].size()) - noms);
    int j = 0;
    for (int i : partype[types[k]]) {
      const int e = reptype[types[k]] + 16 + 8 * j++;
      // A set high bit here means the rest is the offset of a name, otherwise the value is the
      // identifier. The header counts named entries before numbered ones, so within one type the
      // fixture must list its named resources first.
      pose32(s, e, ressources[i].nom.isEmpty() ? ressources[i].id : 0x80000000u | chaine[i]);
      pose32(s, e + 4, 0x80000000u | replangue[i]);
    }
  }
  for (int i = 0; i < ressources.size(); ++i) {
    const Ressource& r = ressources[i];
    repertoire(replangue[i], 0, 1);
    pose32(s, replangue[i] + 16, 0x409);
    // The high bit is clear: this entry ends the tree and leads to a data entry rather than a
    // directory.
    pose32(s, replangue[i] + 20, entree[i]);
    // Unlike the offsets in the directories, this is an address in memory, so RVARES is added
    // instead of counting from the section start.
    pose32(s, entree[i], RVARES + blob[i]);
    pose32(s, entree[i] + 4, quint32(r.donnees.size()));
    if (!r.nom.isEmpty()) {
      pose16(s, chaine[i], r.nom.size());
      for (int c = 0; c < r.nom.size(); ++c) pose16(s, chaine[i] + 2 + 2 * c, r.nom[c].unicode());
    }
    // The replaced range has the same length as the data, so the section keeps its size and the
    // offsets computed above stay valid.
    s.replace(blob[i], r.donnees.size(), r.donnees);
    p.pos[QStringLiteral("langue:%1").arg(i)] = BRUTRES + replangue[i];
    p.pos[QStringLiteral("donnee:%1").arg(i)] = BRUTRES + entree[i];
    p.pos[QStringLiteral("blob:%1").arg(i)] = BRUTRES + blob[i];
  }

  QByteArray& o = p.octets;
  // The headers fit in this block: with the 64-bit layout the section table starts at 0x188 and
  // two entries of 40 bytes end at 0x1D8.
  o = QByteArray(BRUTTEXTE, '\0');
  o[0] = 'M';
  o[1] = 'Z';
  pose32(o, 0x3C, LFANEW);
  // The length is passed because the literal contains zero bytes, at which the plain constructor
  // would stop.
  o.replace(LFANEW, 4, QByteArray("PE\0\0", 4));
  const int coff = LFANEW + 4, opt = coff + 20, sections = opt + tailleopt;
  const int nsections = ressources.isEmpty() ? 1 : 2;
  pose16(o, coff, plus ? 0x8664 : 0x14C);
  pose16(o, coff + 2, nsections);
  pose16(o, coff + 16, tailleopt);
  pose16(o, coff + 18, 0x0102);
  // This number tells the reader which layout follows, and so whether the data directories start
  // 112 or 96 bytes further on.
  pose16(o, opt, plus ? 0x20B : 0x10B);
  const int repertoires = opt + (plus ? 112 : 96);
  pose32(o, opt + (plus ? 108 : 92), 16);
  if (!ressources.isEmpty()) {
    // Resources are the third data directory, at 2 * 8 = 16 bytes. Without resources it stays
    // zero, as does the size after it.
    pose32(o, repertoires + 16, RVARES);
    pose32(o, repertoires + 20, quint32(s.size()));
  }
  auto section = [&](int n, const char* nom, quint32 rva, int brut, int taille) {
    const int a = sections + 40 * n;
    o.replace(a, int(qstrlen(nom)), nom);
    pose32(o, a + 8, taille);
    pose32(o, a + 12, rva);
    pose32(o, a + 16, taille);
    pose32(o, a + 20, brut);
  };
  section(0, ".text", RVATEXTE, BRUTTEXTE, BRUTTEXTE);
  // The filler brings the file to 0x400 bytes, so the section appended next lands at BRUTRES as
  // its header says.
  o += QByteArray(BRUTTEXTE, char(0xC3));
  if (!ressources.isEmpty()) {
    section(1, ".rsrc", RVARES, BRUTRES, int(s.size()));
    o += s;
  }
  p.pos[QStringLiteral("coff")] = coff;
  p.pos[QStringLiteral("optionnel")] = opt;
  p.pos[QStringLiteral("sections")] = sections;
  p.pos[QStringLiteral("repertoires")] = repertoires;
  p.pos[QStringLiteral("racine")] = BRUTRES;
  return p;
}

// The usual program: a 16 x 16 red image (4 bits, its top left quarter
// transparent) and a 32 x 32 green one (32 bits with alpha) in one group.
const ImageIco PETITE{16, 16, 4,
                      dibicone(16, 16, 4, uni(ROUGE), [](int x, int y) { return x < 8 && y < 8; }, {NOIR, ROUGE})};
// The top row is half transparent and the rest opaque, so a reader that drops the alpha channel or
// flips the rows gives a wrong pixel.
const ImageIco GRANDE{32, 32, 32,
                      dibicone(
                          32, 32, 32, [](int, int y) { return y == 0 ? qRgba(0, 255, 0, 128) : VERT; }, opaque)};

// The positions are relied upon: index 1 is the green image and index 2 the group, so the
// malformed cases reach them as "blob:1" and "blob:2".
QList<Ressource> ressourcesusuelles() {
  return {{RT_ICON, 1, {}, PETITE.donnees},
          {RT_ICON, 2, {}, GRANDE.donnees},
          {RT_GROUP_ICON, 1, {}, groupe({{PETITE, 1}, {GRANDE, 2}})}};
}

// A BITMAPFILEHEADER and BITMAPINFOHEADER before the given bits.
QByteArray fabriquebmp(int l, int h, int bits, quint32 compression, const QList<QRgb>& palette,
                       const QByteArray& pixels) {
  QByteArray o("BM");
  // Pixels start after both headers and the palette: 54 without a palette, 70 with four colours.
  const quint32 debut = quint32(14 + 40 + 4 * palette.size());
  le32(o, debut + quint32(pixels.size()));
  le32(o, 0);
  le32(o, debut);
  // The fields the tests overwrite follow from here: this size at offset 14, width at 18, height
  // at 22, bits at 28, compression at 30 and palette count at 46.
  le32(o, 40);
  le32(o, l);
  le32(o, quint32(h));
  le16(o, 1);
  le16(o, bits);
  le32(o, compression);
  le32(o, quint32(pixels.size()));
  le32(o, 2835);
  le32(o, 2835);
  le32(o, quint32(palette.size()));
  le32(o, 0);
  for (QRgb c : palette) {
    o.append(char(qBlue(c)));
    o.append(char(qGreen(c)));
    o.append(char(qRed(c)));
    o.append('\0');
  }
  return o + pixels;
}

// 5 x 3 at 24 bits: rows of 15 bytes padded to 16, bottom row first.
QByteArray bmp24() {
  QByteArray pixels;
  const QRgb lignes[3] = {ROUGE, VERT, BLEU}; // top to bottom
  for (int y = 2; y >= 0; --y) {
    for (int x = 0; x < 5; ++x) {
      // The white last column exposes a left-right flip, and the three row colours an up-down flip
      // or a wrong row length.
      const QRgb c = x == 4 ? BLANC : lignes[y];
      pixels.append(char(qBlue(c)));
      pixels.append(char(qGreen(c)));
      pixels.append(char(qRed(c)));
    }
    pixels.append('\0');
  }
  return fabriquebmp(5, 3, 24, 0, {}, pixels);
}

// Colour 0 is what the decoder must leave in pixels the runs never reach, so white marks skipped
// pixels in the expected tables.
const QList<QRgb> PALETTERLE = {BLANC, ROUGE, VERT, BLEU};

// 6 x 4 in BI_RLE8: a run, an absolute run of odd length (padded), a delta
// that skips pixels, end of line and end of bitmap.
QByteArray bmprle8() {
  // Pairs of a count and a colour index. A zero count announces a code: 00 ends the row, 01 ends
  // the bitmap, 02 is followed by a move right and up, and a larger value gives the number of
  // literal indexes, padded to an even number of bytes.
  const QByteArray bits = QByteArray::fromHex("0601"
                                              "0000" // bottom row: 6 red
                                              "0003020302"
                                              "00"
                                              "0301"
                                              "0000" // green blue green, pad, 3 red
                                              "0203"
                                              "00020201"
                                              "0202" // 2 blue, skip to x 4 of the next row, 2 green
                                              "0001");
  return fabriquebmp(6, 4, 8, 1, PALETTERLE, bits);
}
// Rows are listed from the top, the reverse of the stream. The move takes the cursor from x 2 in
// the second row to x 4 in the first, leaving four white pixels on either side of the jump.
const QList<QList<QRgb>> ATTENDURLE8 = {{BLANC, BLANC, BLANC, BLANC, VERT, VERT},
                                        {BLEU, BLEU, BLANC, BLANC, BLANC, BLANC},
                                        {VERT, BLEU, VERT, ROUGE, ROUGE, ROUGE},
                                        {ROUGE, ROUGE, ROUGE, ROUGE, ROUGE, ROUGE}};

// 5 x 2 in BI_RLE4: alternating run, then an absolute run of three pixels.
QByteArray bmprle4() {
  QList<QRgb> palette = PALETTERLE;
  while (palette.size() < 16) palette.append(NOIR);
  // 05 12 gives five pixels alternating colours 1 and 2. 00 03 takes three literal half-bytes, 3,
  // 1 and 2, and the last half-byte is padding; 02 33 adds two of colour 3, which completes the
  // five pixels of the top row.
  const QByteArray bits = QByteArray::fromHex("0512"
                                              "0000"
                                              "00033120"
                                              "0233"
                                              "0001");
  return fabriquebmp(5, 2, 4, 2, palette, bits);
}
const QList<QList<QRgb>> ATTENDURLE4 = {{BLEU, ROUGE, VERT, BLEU, BLEU}, {ROUGE, VERT, ROUGE, VERT, ROUGE}};

// The size is compared first because the loops index the image by the expected table, which needs
// at least one row. A failed check returns from this helper, not from the test that called it.
void comparepixels(const QImage& image, const QList<QList<QRgb>>& attendu) {
  QCOMPARE(image.size(), QSize(int(attendu[0].size()), int(attendu.size())));
  for (int y = 0; y < attendu.size(); ++y)
    for (int x = 0; x < attendu[y].size(); ++x)
      if (image.pixel(x, y) != attendu[y][x])
        QFAIL(qPrintable(QStringLiteral("pixel %1,%2: %3 instead of %4")
                             .arg(x)
                             .arg(y)
                             .arg(image.pixel(x, y), 8, 16)
                             .arg(attendu[y][x], 8, 16)));
}

// Same size, and the same colours wherever 'compte' says.
void memespixels(const QImage& a, const QImage& b, const std::function<bool(int, int)>& compte) {
  // A null b means Qt could not read the fixture, which would make the comparison worthless.
  QVERIFY(!b.isNull());
  QCOMPARE(a.size(), b.size());
  int comptes = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      if (!compte(x, y)) continue;
      ++comptes;
      if (a.pixel(x, y) != b.pixel(x, y))
        QFAIL(qPrintable(QStringLiteral("pixel %1,%2: %3 against %4")
                             .arg(x)
                             .arg(y)
                             .arg(a.pixel(x, y), 8, 16)
                             .arg(b.pixel(x, y), 8, 16)));
    }
  // Guards against a filter that leaves nearly nothing to compare. In the RLE8 fixture 16 of the
  // 24 pixels are not white, above the 12 required.
  QVERIFY(comptes > a.width() * a.height() / 2);
}

// The format is forced, so Qt does not guess from the content. The copy is needed because QBuffer
// takes a pointer to a modifiable array. An index that cannot be reached yields a null image,
// which memespixels rejects.
QImage luparqt(const QByteArray& octets, const char* format, int index = 0) {
  QByteArray copie = octets;
  QBuffer b(&copie);
  b.open(QIODevice::ReadOnly);
  QImageReader r(&b, format);
  if (index > 0 && !r.jumpToImage(index)) return QImage();
  return r.read();
}

// The same seed gives the same bytes on every run, so a failing case can be repeated.
QByteArray aleatoire(quint32 graine, int n) {
  QRandomGenerator g(graine);
  QByteArray o(n, '\0');
  for (char& c : o) c = char(g.bounded(256));
  return o;
}

} // namespace

// Cases build their bytes with the functions above and read them directly or through a file in one
// temporary directory, which the whole run shares. A slot ending in _data supplies the rows of the
// slot of the same name.
class TestImages : public QObject {
  Q_OBJECT

  QTemporaryDir dossier;
  // A file of the same name is overwritten, so rows may reuse names. The file is closed on return,
  // before the caller reads it. A failed write stops the program, because later results would mean
  // nothing.
  QString ecrire(const QString& nom, const QByteArray& octets) {
    const QString chemin = dossier.filePath(nom);
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly) || f.write(octets) != octets.size()) qFatal("fixture not written");
    return chemin;
  }

private slots:
  void imagesdicone_data();
  void imagesdicone();
  void masqueetalpha();
  void choix_data();
  void choix();
  void choixselonlecote_data();
  void choixselonlecote();
  void fichierico();
  void icosdecote();
  void programmedecote();
  void pngdansico();
  void programme32();
  void programme64nomsdabord();
  void programmesansicone_data();
  void programmesansicone();
  void programmepetiteicone();
  void programmemalforme_data();
  void programmemalforme();
  void prefixes();
  void mutations();
  void fichiersnonprogrammes_data();
  void fichiersnonprogrammes();
  void bitmaps();
  void bitmapsrle_data();
  void bitmapsrle();
  void drapeauxlivres_data();
  void drapeauxlivres();
  void chargeimagecontenu_data();
  void chargeimagecontenu();
  void absents();
  void icoetbmpmalformes_data();
  void icoetbmpmalformes();
  void imagescouteuses_data();
  void imagescouteuses();
  void imageschargeesunefois();
};

// Each depth of colour, checked pixel by pixel and against Qt's own reader of
// icon files, which shares no code with ours.
void TestImages::imagesdicone_data() {
  QTest::addColumn<int>("bits");
  QTest::addColumn<QList<QRgb>>("palette");
  QTest::newRow("1 bit") << 1 << QList<QRgb>{NOIR, JAUNE};
  QTest::newRow("4 bits") << 4 << QList<QRgb>{NOIR, ROUGE, VERT, BLEU, BLANC};
  QTest::newRow("8 bits") << 8 << QList<QRgb>{BLEU, qRgb(10, 20, 30), qRgb(200, 100, 50)};
  QTest::newRow("24 bits") << 24 << QList<QRgb>{};
  QTest::newRow("32 bits, opaque alpha") << 32 << QList<QRgb>{};
}

void TestImages::imagesdicone() {
  QFETCH(int, bits);
  QFETCH(QList<QRgb>, palette);
  // Depths without a palette still need several colours, one of them with three different
  // components so that swapped channels show.
  const QList<QRgb> couleurs = palette.isEmpty() ? QList<QRgb>{ROUGE, qRgb(1, 2, 3), JAUNE} : palette;
  const Motif motif = damier(couleurs);
  // The hole lies at x = 9, in the second byte of the mask row, and at y = 2, which a vertical
  // flip would move to row 8.
  const Masque trou = [](int x, int y) { return x == 9 && y == 2; };
  // With a width of 19, every depth below 32 bits has padding at the end of its rows, so a wrong
  // row length shifts the picture.
  const QByteArray dib = dibicone(19, 11, bits, motif, trou, palette);
  const QImage image = iconedepuisoctets(dib);
  QCOMPARE(image.format(), QImage::Format_ARGB32);
  QCOMPARE(image.size(), QSize(19, 11));
  for (int y = 0; y < 11; ++y)
    for (int x = 0; x < 19; ++x)
      // At 32 bits an alpha channel is there, and it wins over the mask.
      QCOMPARE(image.pixel(x, y), trou(x, y) && bits < 32 ? qRgba(0, 0, 0, 0) : motif(x, y));

  // Qt's reader agrees on every pixel the mask leaves opaque (it keeps some
  // masked pixels of 24-bit icons).
  const QImage qt = luparqt(fabriqueico({{19, 11, bits, dib}}), "ico");
  memespixels(image, qt, [&](int x, int y) { return !trou(x, y); });
}

void TestImages::masqueetalpha() {
  // 32 bits with alpha: the alpha wins over the mask.
  const QByteArray avecalpha = dibicone(
      4, 4, 32, [](int x, int) { return qRgba(0, 0, 255, 60 * x); }, [](int, int y) { return y == 0; });
  // Alpha grows by 60 a column, so x = 3 holds 180. Row 0 is masked as well, yet its pixel must
  // keep 180. A pixel of alpha 0 keeps its blue here, whereas a masked pixel is cleared to zero.
  const QImage a = iconedepuisoctets(avecalpha);
  QCOMPARE(a.pixel(0, 2), qRgba(0, 0, 255, 0));
  QCOMPARE(a.pixel(3, 0), qRgba(0, 0, 255, 180));
  QCOMPARE(a.pixel(2, 3), qRgba(0, 0, 255, 120));
  // Its mask may be missing.
  QVERIFY(!iconedepuisoctets(avecalpha.first(avecalpha.size() - 4 * 4)).isNull());
  // 32 bits whose alpha is zero throughout: the mask decides.
  const QImage b = iconedepuisoctets(dibicone(4, 4, 32, uni(qRgba(255, 0, 0, 0)), [](int, int y) { return y == 0; }));
  QCOMPARE(b.pixel(1, 0), qRgba(0, 0, 0, 0));
  // The stored alpha was 0, but a channel that is zero everywhere does not count, so the unmasked
  // pixel must come out fully opaque.
  QCOMPARE(b.pixel(1, 1), ROUGE);
  // Other depths cannot do without their mask.
  const QByteArray quatre = PETITE.donnees;
  QVERIFY(!iconedepuisoctets(quatre).isNull());
  // One missing byte of the mask is enough for refusal.
  QVERIFY(iconedepuisoctets(quatre.first(quatre.size() - 1)).isNull());
}

void TestImages::choix_data() {
  QTest::addColumn<QList<EntreeIcone>>("entrees");
  QTest::addColumn<int>("attendu");
  QTest::newRow("none") << QList<EntreeIcone>{} << -1;
  QTest::newRow("one") << QList<EntreeIcone>{{48, 48, 8}} << 0;
  // An exact size wins over depth: the 32 x 32 image at 4 bits is expected before larger and
  // smaller ones at 32 bits.
  QTest::newRow("32 among 16 and 48") << QList<EntreeIcone>{{16, 16, 32}, {48, 48, 32}, {32, 32, 4}, {24, 24, 32}} << 2;
  QTest::newRow("32 with the most colours") << QList<EntreeIcone>{{32, 32, 4}, {32, 32, 32}, {32, 32, 8}} << 1;
  QTest::newRow("first of equals") << QList<EntreeIcone>{{32, 32, 8}, {32, 32, 8}} << 0;
  // The distances to 32 are 16, 8 and 224, so index 1 wins whatever the depths.
  QTest::newRow("nearest: 24 before 48") << QList<EntreeIcone>{{48, 48, 8}, {24, 24, 8}, {256, 256, 32}} << 1;
  // Both are 16 away. The larger wins even with 4 bits against 32, so size settles a tie before
  // colours do.
  QTest::newRow("nearest: tie goes to the larger") << QList<EntreeIcone>{{16, 16, 32}, {48, 48, 4}} << 1;
  QTest::newRow("nearest: 16 before 64") << QList<EntreeIcone>{{64, 64, 32}, {16, 16, 32}} << 1;
  QTest::newRow("not square") << QList<EntreeIcone>{{32, 16, 8}, {16, 16, 8}} << 0;
}

void TestImages::choix() {
  QFETCH(QList<EntreeIcone>, entrees);
  QFETCH(int, attendu);
  // The side is left out here, so these rows fix the default, which the next test also passes
  // explicitly as 32.
  QCOMPARE(choisiricone(entrees.constData(), int(entrees.size())), attendu);
}

// For a screen of another ratio the choice aims at another side in pixels.
void TestImages::choixselonlecote_data() {
  QTest::addColumn<QList<EntreeIcone>>("entrees");
  QTest::addColumn<int>("cote");
  QTest::addColumn<int>("attendu");
  const QList<EntreeIcone> usuelles{{16, 16, 32}, {32, 32, 32}, {48, 48, 32}, {64, 64, 32}, {256, 256, 32}};
  QTest::newRow("32 by default") << usuelles << 32 << 1;
  QTest::newRow("64 at ratio 2") << usuelles << 64 << 3;
  QTest::newRow("48 at ratio 1.5") << usuelles << 48 << 2;
  QTest::newRow("64 with the most colours") << QList<EntreeIcone>{{64, 64, 8}, {32, 32, 32}, {64, 64, 32}} << 64 << 2;
  // The distances to 64 are 32, 16 and 64, so 48 is chosen despite its 8 bits.
  QTest::newRow("no 64: nearest is 48") << QList<EntreeIcone>{{32, 32, 32}, {48, 48, 8}, {128, 128, 32}} << 64 << 1;
  QTest::newRow("no 64: tie goes to the larger") << QList<EntreeIcone>{{32, 32, 32}, {96, 96, 8}} << 64 << 1;
  QTest::newRow("only 32: kept") << QList<EntreeIcone>{{16, 16, 32}, {32, 32, 32}} << 64 << 1;
}

void TestImages::choixselonlecote() {
  QFETCH(QList<EntreeIcone>, entrees);
  QFETCH(int, cote);
  QFETCH(int, attendu);
  QCOMPARE(choisiricone(entrees.constData(), int(entrees.size()), cote), attendu);
}

// An icon file with 16, 32 and 48: the picture loader and the extraction
// both show the 32 x 32 image.
void TestImages::fichierico() {
  const QByteArray ico = fabriqueico(
      {{16, 16, 4, dibicone(16, 16, 4, uni(ROUGE), opaque, {NOIR, ROUGE})},
       {32, 32, 8, dibicone(32, 32, 8, damier({BLEU, JAUNE}), [](int x, int) { return x == 31; }, {BLEU, JAUNE})},
       {48, 48, 24, dibicone(48, 48, 24, uni(VERT), opaque)}});
  const QImage i = icodepuisoctets(ico);
  QCOMPARE(i.size(), QSize(32, 32));
  // The expected colour comes from the same pattern the fixture was drawn with, which ties the
  // result to the second entry and its orientation.
  QCOMPARE(i.pixel(0, 0), damier({BLEU, JAUNE})(0, 0));
  QCOMPARE(i.pixel(30, 20), damier({BLEU, JAUNE})(30, 20));
  QCOMPARE(qAlpha(i.pixel(31, 5)), 0);
  // Index 1 is the 32 x 32 entry in Qt's order. Column 31 is left out because the mask hides it.
  memespixels(i, luparqt(ico, "ico", 1), [](int x, int) { return x != 31; });

  const QString chemin = ecrire(QStringLiteral("outil.ico"), ico);
  QCOMPARE(chargeimage(chemin), i);
  QCOMPARE(extraireicone(chemin), i);
  // Content decides, not the name.
  QCOMPARE(chargeimage(ecrire(QStringLiteral("icone.bmp"), ico)), i);
}

// An icon file holding 32 and 64: asked for 64 pixels, both the loader and
// the extraction take the 64 x 64 image as it is (not the 32 enlarged); a
// file with only a 32 is enlarged by the extraction, kept by the loader.
void TestImages::icosdecote() {
  const auto motif64 = damier({BLEU, JAUNE, BLANC});
  // The wanted image is neither first nor last, so a reader that takes an end of the list fails.
  const QByteArray ico = fabriqueico({{32, 32, 8, dibicone(32, 32, 8, uni(ROUGE), opaque, {ROUGE})},
                                      {64, 64, 24, dibicone(64, 64, 24, motif64, opaque)},
                                      {16, 16, 4, dibicone(16, 16, 4, uni(VERT), opaque, {NOIR, VERT})}});
  const QImage i = icodepuisoctetsdecote(ico, 64);
  QCOMPARE(i.size(), QSize(64, 64));
  // Steps of 7 and 5 sample the picture across different cells of the pattern without comparing
  // all 4096 pixels.
  for (int y = 0; y < 64; y += 7)
    for (int x = 0; x < 64; x += 5) QCOMPARE(i.pixel(x, y), motif64(x, y));
  QCOMPARE(icodepuisoctets(ico).pixel(3, 3), ROUGE);

  const QString chemin = ecrire(QStringLiteral("deux.ico"), ico);
  QCOMPARE(chargeimage(chemin, 64), i);
  QCOMPARE(extraireicone(chemin, 64), i);
  QCOMPARE(extraireicone(chemin).size(), QSize(32, 32));
  QCOMPARE(extraireicone(chemin).pixel(10, 10), ROUGE);

  const QString seule =
      ecrire(QStringLiteral("seule.ico"), fabriqueico({{32, 32, 8, dibicone(32, 32, 8, uni(ROUGE), opaque, {ROUGE})}}));
  QCOMPARE(chargeimage(seule, 64).size(), QSize(32, 32));
  const QImage agrandie = extraireicone(seule, 64);
  QCOMPARE(agrandie.size(), QSize(64, 64));
  // This point lies outside the original 32 x 32 area, so the picture must really have been
  // enlarged and not just placed on a larger canvas.
  QCOMPARE(agrandie.pixel(40, 40), ROUGE);
}

// A program whose icon group holds 16, 32 and 64: asked for 64 pixels, the
// 64 x 64 image, whichever order the group lists them in.
void TestImages::programmedecote() {
  const ImageIco grande64{64, 64, 32,
                          dibicone(
                              64, 64, 32, [](int x, int) { return x < 32 ? BLEU : JAUNE; }, opaque)};
  for (bool plus : {false, true}) {
    QList<Ressource> r = ressourcesusuelles();
    // The new icon goes in before the group so that the group stays last, where the next line
    // replaces it with one naming all three images.
    r.insert(2, {RT_ICON, 3, {}, grande64.donnees});
    r.last() = {RT_GROUP_ICON, 1, {}, groupe({{PETITE, 1}, {grande64, 3}, {GRANDE, 2}})};
    const Programme p = fabriquepe(plus, r);
    const QImage i = iconepedepuisoctetsdecote(p.octets, 64);
    QCOMPARE(i.size(), QSize(64, 64));
    QCOMPARE(i.pixel(10, 50), BLEU);
    QCOMPARE(i.pixel(50, 10), JAUNE);
    QCOMPARE(iconepedepuisoctets(p.octets).size(), QSize(32, 32));
    const QString chemin = ecrire(plus ? QStringLiteral("outil64.exe") : QStringLiteral("outil32.exe"), p.octets);
    QCOMPARE(extraireicone(chemin, 64), i);
    QCOMPARE(extraireicone(chemin), iconepedepuisoctets(p.octets));
  }
}

void TestImages::pngdansico() {
  QImage source(32, 32, QImage::Format_ARGB32);
  source.fill(qRgba(0, 0, 255, 255));
  source.setPixel(3, 4, qRgba(255, 0, 0, 0));
  source.setPixel(31, 0, qRgba(0, 255, 0, 255));
  // The bitmap entry comes first and the PNG entry is the one of the preferred size, so both kinds
  // of data sit in one file and the choice must reach the PNG.
  const QByteArray ico =
      fabriqueico({{16, 16, 8, dibicone(16, 16, 8, uni(ROUGE), opaque, {ROUGE})}, {32, 32, 32, png(source)}});
  const QImage i = chargeimage(ecrire(QStringLiteral("png.ico"), ico));
  QCOMPARE(i.size(), QSize(32, 32));
  QCOMPARE(i.format(), QImage::Format_ARGB32);
  QCOMPARE(i.pixel(0, 0), qRgba(0, 0, 255, 255));
  QCOMPARE(qAlpha(i.pixel(3, 4)), 0);
  QCOMPARE(i.pixel(31, 0), qRgba(0, 255, 0, 255));

  // A PNG icon larger than any icon may be is refused before it is decoded.
  QImage enorme(300, 2, QImage::Format_ARGB32);
  enorme.fill(Qt::red);
  QVERIFY(iconedepuisoctets(png(enorme)).isNull());
}

void TestImages::programme32() {
  const Programme p = fabriquepe(false, ressourcesusuelles());
  QVERIFY(estpe(p.octets));
  const QImage i = iconepedepuisoctets(p.octets);
  QCOMPARE(i.size(), QSize(32, 32));
  // The alpha of 128 in the top row must survive unchanged, neither made opaque nor premultiplied.
  QCOMPARE(i.pixel(5, 0), qRgba(0, 255, 0, 128));
  QCOMPARE(i.pixel(5, 31), VERT);

  const QString chemin = ecrire(QStringLiteral("outil.exe"), p.octets);
  QCOMPARE(extraireicone(chemin), i);
  // A program is not a picture.
  QVERIFY(chargeimage(chemin).isNull());
}

// In directory order named entries come first: the named group is icon 0
// even though an entry with identifier 1 follows it.
void TestImages::programme64nomsdabord() {
  const ImageIco bleue{32, 32, 8, dibicone(32, 32, 8, uni(BLEU), opaque, {BLEU})};
  QList<Ressource> r = ressourcesusuelles();
  // The two insertions give the order icon 1, 2, 7, then the named group, then group 1. The named
  // entry thus precedes the numbered one inside its type, as the directory header requires.
  r.insert(2, {RT_ICON, 7, {}, bleue.donnees});
  r.insert(3, {RT_GROUP_ICON, 0, QStringLiteral("MAINICON"), groupe({{bleue, 7}})});
  r.append({RT_VERSION, 1, {}, QByteArray(40, 'v')});
  const Programme p = fabriquepe(true, r);
  const QImage i = iconepedepuisoctets(p.octets);
  QCOMPARE(i.size(), QSize(32, 32));
  QCOMPARE(i.pixel(10, 10), BLEU);
  QCOMPARE(extraireicone(ecrire(QStringLiteral("outil64.dll"), p.octets)), i);
}

void TestImages::programmesansicone_data() {
  QTest::addColumn<QByteArray>("octets");
  QTest::newRow("no resources") << fabriquepe(false, {}).octets;
  QTest::newRow("PE32+, no resources") << fabriquepe(true, {}).octets;
  QTest::newRow("icons but no group") << fabriquepe(false, {{RT_ICON, 1, {}, PETITE.donnees}}).octets;
  QTest::newRow("only a version") << fabriquepe(true, {{RT_VERSION, 1, {}, QByteArray(64, 'x')}}).octets;
}

// A program file without icon gives no icon, not the desktop's.
void TestImages::programmesansicone() {
  QFETCH(QByteArray, octets);
  QVERIFY(estpe(octets));
  QVERIFY(iconepedepuisoctets(octets).isNull());
  QVERIFY(extraireicone(ecrire(QStringLiteral("sansicone.exe"), octets)).isNull());
}

// The extracted icon has the system's icon size, like the icons of the
// other tools.
void TestImages::programmepetiteicone() {
  const Programme p =
      fabriquepe(false, {{RT_ICON, 1, {}, PETITE.donnees}, {RT_GROUP_ICON, 1, {}, groupe({{PETITE, 1}})}});
  // The parser returns the image as stored, while extraireicone brings it to 32 x 32. Pixel 24,24
  // then comes from 12,12, which is red, and 4,4 from 2,2, in the transparent quarter.
  QCOMPARE(iconepedepuisoctets(p.octets).size(), QSize(16, 16));
  const QImage i = extraireicone(ecrire(QStringLiteral("petite.exe"), p.octets));
  QCOMPARE(i.size(), QSize(32, 32));
  QCOMPARE(i.pixel(24, 24), ROUGE);
  QCOMPARE(qAlpha(i.pixel(4, 4)), 0);
}

// Starts from one good 32-bit program and changes one thing per row, so a row that still yields an
// icon points at the check that did not act. The field offsets follow the PE32 layout and would be
// wrong for PE32+.
void TestImages::programmemalforme_data() {
  QTest::addColumn<QByteArray>("octets");
  const Programme p = fabriquepe(false, ressourcesusuelles());
  // An unknown key gives -1 rather than a valid offset, so the keys must be spelled as fabriquepe
  // stores them.
  const auto pos = [&](const char* cle) { return p.pos.value(QLatin1String(cle), -1); };
  const auto cas = [&](const char* nom, const std::function<void(QByteArray&)>& modification) {
    QByteArray o = p.octets;
    modification(o);
    QTest::newRow(nom) << o;
  };
  const int opt = pos("optionnel"), coff = pos("coff"), sections = pos("sections");
  const int rep14 = pos("rep:14"), groupe = pos("blob:2"), grande = pos("blob:1");
  cas("e_lfanew past the end", [&](QByteArray& o) { pose32(o, 0x3C, 0xFFFFFFF0u); });
  cas("section table past the end", [&](QByteArray& o) { pose16(o, coff + 2, 0xFFFF); });
  cas("optional header past the end", [&](QByteArray& o) { pose16(o, coff + 16, 0xFFFF); });
  // The resource entry lies at 96 + 16 = 112 in the optional header, beyond the 100 bytes declared
  // here.
  cas("optional header without resource entry", [&](QByteArray& o) { pose16(o, coff + 16, 100); });
  cas("unknown optional header", [&](QByteArray& o) { pose16(o, opt, 0x107); });
  // With two directories declared, the third, which is the resource one, does not exist even
  // though its bytes are still filled in.
  cas("two data directories only", [&](QByteArray& o) { pose32(o, opt + 92, 2); });
  cas("resources outside every section", [&](QByteArray& o) { pose32(o, pos("repertoires") + 16, 0x90000); });
  cas("resource section past the end", [&](QByteArray& o) { pose32(o, sections + 40 + 20, 0x7FFFFFF0u); });
  // Adding 0x100 to this offset gives 0 in 32 bits, so a bounds check made in that width would
  // accept it.
  cas("resource section offset wraps", [&](QByteArray& o) { pose32(o, sections + 40 + 20, 0xFFFFFF00u); });
  cas("root with 65535 entries", [&](QByteArray& o) { pose16(o, pos("racine") + 14, 0xFFFF); });
  // Offset 0 with the directory bit set leads back to the root: a reader that followed directories
  // without a limit would turn in circles.
  cas("group type pointing at the root", [&](QByteArray& o) { pose32(o, pos("type:14") + 4, 0x80000000u); });
  // The key holds a file offset, so the root's position is subtracted to get the offset within the
  // section that directories use.
  cas("group name pointing at its own directory",
      [&](QByteArray& o) { pose32(o, rep14 + 16 + 4, 0x80000000u | (rep14 - pos("racine"))); });
  cas("language pointing at its own directory",
      [&](QByteArray& o) { pose32(o, pos("langue:2") + 20, 0x80000000u | (pos("langue:2") - pos("racine"))); });
  cas("group type is data, not a directory", [&](QByteArray& o) { pose32(o, pos("type:14") + 4, 0x10); });
  cas("directory offset past the end", [&](QByteArray& o) { pose32(o, pos("type:14") + 4, 0xFFFFFFF0u); });
  // In a data entry the address comes first and the size 4 bytes later; this case damages the size
  // and the next one the address.
  cas("group data size huge", [&](QByteArray& o) { pose32(o, pos("donnee:2") + 4, 0xFFFFFFFFu); });
  cas("group data past the end", [&](QByteArray& o) { pose32(o, pos("donnee:2"), 0x7FFFFFFFu); });
  cas("group not an icon group", [&](QByteArray& o) { pose16(o, groupe + 2, 2); });
  cas("group with 65535 images", [&](QByteArray& o) { pose16(o, groupe + 4, 0xFFFF); });
  cas("group with no image", [&](QByteArray& o) { pose16(o, groupe + 4, 0); });
  // The identifier sits 12 bytes into each 14-byte entry, after the 6-byte header. Both are
  // changed so that no image can be found.
  cas("group naming missing icons", [&](QByteArray& o) {
    pose16(o, groupe + 6 + 12, 99);
    pose16(o, groupe + 6 + 14 + 12, 98);
  });
  cas("icon data size huge", [&](QByteArray& o) { pose32(o, pos("donnee:1") + 4, 0xFFFFFFFFu); });
  // From here the green image is damaged while the red one stays good. The result must still be
  // null: the reader may not fall back on the other image of the group.
  cas("icon width huge", [&](QByteArray& o) { pose32(o, grande + 4, 100000); });
  cas("icon width negative", [&](QByteArray& o) { pose32(o, grande + 4, quint32(-32)); });
  cas("icon height huge", [&](QByteArray& o) { pose32(o, grande + 8, 0x7FFFFFFEu); });
  cas("icon upside down", [&](QByteArray& o) { pose32(o, grande + 8, quint32(-64)); });
  cas("icon of 7 bits", [&](QByteArray& o) { pose16(o, grande + 14, 7); });
  cas("icon compressed", [&](QByteArray& o) { pose32(o, grande + 16, 1); });
  cas("icon palette huge", [&](QByteArray& o) { pose32(o, grande + 32, 0xFFFFFFFFu); });
  cas("icon header size huge", [&](QByteArray& o) { pose32(o, grande, 0xFFFFFFF0u); });
  // The data is cut within the last colour row, not just in the mask: 40 + 4096 - 1 bytes. An
  // image at 32 bits may lack its mask, so a shorter cut would not have to be refused.
  cas("icon cut short", [&](QByteArray& o) { pose32(o, pos("donnee:1") + 4, 40 + 32 * 32 * 4 - 1); });
  QTest::newRow("empty") << QByteArray();
  QTest::newRow("random bytes") << aleatoire(1, 4096);
  // The good headers up to the optional header are kept, so the random bytes are reached instead
  // of being turned away at the signature.
  QByteArray entete = p.octets.first(pos("optionnel"));
  QTest::newRow("PE signature then random") << entete + aleatoire(2, 4096);
}

// Each malformed program gives no icon, and the file level agrees.
void TestImages::programmemalforme() {
  QFETCH(QByteArray, octets);
  QVERIFY(iconepedepuisoctets(octets).isNull());
  // The file level is checked for program files alone, because for another kind of file
  // extraireicone gives the desktop's icon rather than none.
  if (estpe(octets)) QVERIFY(extraireicone(ecrire(QStringLiteral("malforme.exe"), octets)).isNull());
}

// Every prefix of a good file misses bytes the icon needs.
void TestImages::prefixes() {
  const QByteArray pe = fabriquepe(false, ressourcesusuelles()).octets;
  // The complete file must give an icon first; otherwise the loop would succeed without proving
  // anything.
  QVERIFY(!iconepedepuisoctets(pe).isNull());
  // This relies on fabriquepe ending the file with the last byte of the group, without padding: a
  // spare byte at the end would make the longest prefix readable.
  for (int n = 0; n < pe.size(); ++n)
    if (!iconepedepuisoctets(QByteArrayView(pe).first(n)).isNull()) QFAIL(qPrintable(QString::number(n)));
  const QByteArray pe64 = fabriquepe(true, ressourcesusuelles()).octets;
  for (int n = 0; n < pe64.size(); ++n)
    if (!iconepedepuisoctets(QByteArrayView(pe64).first(n)).isNull()) QFAIL(qPrintable(QString::number(n)));

  // The 32-bit image comes last and could do without its mask, but the directory entry still
  // announces the full length, so a file cut inside the mask must be refused too.
  const QByteArray ico = fabriqueico({PETITE, GRANDE});
  QVERIFY(!icodepuisoctets(ico).isNull());
  for (int n = 0; n < ico.size(); ++n)
    if (!icodepuisoctets(QByteArrayView(ico).first(n)).isNull()) QFAIL(qPrintable(QString::number(n)));

  const QByteArray bmp = bmp24();
  QVERIFY(!bmpdepuisoctets(bmp).isNull());
  for (int n = 0; n < bmp.size(); ++n)
    if (!bmpdepuisoctets(QByteArrayView(bmp).first(n)).isNull()) QFAIL(qPrintable(QString::number(n)));
}

// Random damage to good files: whatever comes out stays within the bounds.
void TestImages::mutations() {
  const QList<std::pair<QByteArray, std::function<QImage(QByteArrayView)>>> fichiers = {
      {fabriquepe(false, ressourcesusuelles()).octets, iconepedepuisoctets},
      {fabriquepe(true, ressourcesusuelles()).octets, iconepedepuisoctets},
      {fabriqueico({PETITE, GRANDE}), icodepuisoctets},
      {bmprle8(), bmpdepuisoctets},
      {bmprle4(), bmpdepuisoctets},
      {bmp24(), bmpdepuisoctets}};
  // The fixed seed repeats the same damage on each run. All fixtures draw from one generator, so
  // adding or moving one changes the damage done to those after it.
  QRandomGenerator g(7);
  int nulles = 0;
  for (const auto& [bon, lecture] : fichiers) {
    for (int essai = 0; essai < 3000; ++essai) {
      QByteArray o = bon;
      const int n = 1 + int(g.bounded(4));
      for (int k = 0; k < n; ++k) {
        // Mostly damage the structures near the start, sometimes anywhere.
        const int limite = g.bounded(2) ? qMin(int(o.size()), 0x500) : int(o.size());
        // In the program fixtures 0x500 covers the headers and the resource directories, which end
        // at 0x4D0. Spread over the whole file, most of the damage would fall on pixels and test
        // little.
        const int i = int(g.bounded(limite));
        // One time in three the byte becomes 0xFF, which makes very large sizes and offsets far
        // more often than random values would.
        o[i] = g.bounded(3) ? char(g.bounded(256)) : char(0xFF);
      }
      const QImage image = lecture(o);
      if (image.isNull()) {
        ++nulles;
        // Refusing a damaged file is a correct outcome; the bounds apply to pictures that are
        // returned.
        continue;
      }
      QVERIFY(image.width() <= IMAGEMAXCOTE && image.height() <= IMAGEMAXCOTE);
      // Multiplied in 64 bits so that the check itself cannot overflow.
      QVERIFY(qint64(image.width()) * image.height() <= IMAGEMAXPIXELS);
    }
  }
  // If nothing had been refused, the damage would not be reaching the readers' checks at all.
  QVERIFY(nulles > 0);
}

void TestImages::fichiersnonprogrammes_data() {
  QTest::addColumn<QString>("nom");
  QTest::addColumn<QByteArray>("octets");
  QByteArray elf = QByteArray::fromHex("7f454c46020101000000000000000000"
                                       "02003e00010000000000400000000000");
  elf += QByteArray(200, '\0');
  // The header offset 0x20 lies within these 0x40 bytes, where there are zeros. The file must
  // therefore be told apart by the missing signature, not by a bounds check.
  QByteArray dos(0x40, '\0');
  dos[0] = 'M';
  dos[1] = 'Z';
  pose32(dos, 0x3C, 0x20); // no PE signature there
  // If run, this script would create a file next to itself with .lance added to its name, which
  // the test looks for.
  QTest::newRow("shell script") << QStringLiteral("outil.sh") << QByteArray("#!/bin/sh\ntouch \"$0.lance\"\n");
  QTest::newRow("Linux program") << QStringLiteral("outil") << elf;
  QTest::newRow("DOS program") << QStringLiteral("vieux.com") << dos;
  QTest::newRow("text") << QStringLiteral("lisezmoi.txt") << QByteArray("hello\r\n");
  QTest::newRow("empty") << QStringLiteral("vide.exe") << QByteArray();
}

// Files that hold no icon show the desktop's icon for their kind; they are
// read, never run.
void TestImages::fichiersnonprogrammes() {
  QFETCH(QString, nom);
  QFETCH(QByteArray, octets);
  const QString chemin = ecrire(nom, octets);
  // The execute permission is set so that starting the file would be possible; without it the
  // absence of the .lance file would prove little.
  QFile::setPermissions(chemin, QFile::permissions(chemin) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
  const QImage i = extraireicone(chemin);
  QVERIFY(!i.isNull());
  QCOMPARE(i.size(), QSize(32, 32));
  QVERIFY(!QFile::exists(chemin + QStringLiteral(".lance")));
  QCOMPARE(QFile(chemin).size(), qint64(octets.size()));
}

void TestImages::bitmaps() {
  const QByteArray octets = bmp24();
  const QImage i = chargeimage(ecrire(QStringLiteral("drapeau.bmp"), octets));
  comparepixels(
      i, {{ROUGE, ROUGE, ROUGE, ROUGE, BLANC}, {VERT, VERT, VERT, VERT, BLANC}, {BLEU, BLEU, BLEU, BLEU, BLANC}});
  memespixels(i, luparqt(octets, "bmp"), [](int, int) { return true; });

  // 32 bits: the fourth byte is not alpha in a bitmap.
  QByteArray pixels;
  // The bytes are blue 255 and then zeros. A reader that took the fourth byte as alpha would
  // return a transparent pixel instead of opaque blue.
  for (int k = 0; k < 2; ++k) pixels += QByteArray::fromHex("ff000000");
  const QImage j = bmpdepuisoctets(fabriquebmp(1, 2, 32, 0, {}, pixels));
  QCOMPARE(j.pixel(0, 0), BLEU);
  // Top-down rows.
  QByteArray haut = fabriquebmp(1, 2, 24, 0, {},
                                QByteArray::fromHex("0000ff00"
                                                    "00ff0000"));
  // Offset 22 is the height. At -2 the first stored row is the top one, so red comes above green;
  // read as usual the two would be swapped.
  pose32(haut, 22, quint32(-2));
  comparepixels(bmpdepuisoctets(haut), {{ROUGE}, {VERT}});
}

void TestImages::bitmapsrle_data() {
  QTest::addColumn<QByteArray>("octets");
  QTest::addColumn<QList<QList<QRgb>>>("attendu");
  QTest::newRow("BI_RLE8") << bmprle8() << ATTENDURLE8;
  QTest::newRow("BI_RLE4") << bmprle4() << ATTENDURLE4;
}

// Flags come as run-length-encoded bitmaps under the .rle extension.
void TestImages::bitmapsrle() {
  QFETCH(QByteArray, octets);
  QFETCH(QList<QList<QRgb>>, attendu);
  const QImage i = chargeimage(ecrire(QStringLiteral("drapeau.rle"), octets));
  comparepixels(i, attendu);
  // Qt's own reader agrees, except on the pixels the runs skip, which it
  // leaves uninitialised (the fixtures use white for those only).
  memespixels(i, luparqt(octets, "bmp"), [&](int x, int y) { return attendu[y][x] != BLANC; });
  // Runs past the right edge and past the last row are clipped; data that
  // ends without its end-of-bitmap mark leaves the rest at colour 0.
  QByteArray debord = octets;
  // Both fixtures end in the two bytes 00 01, the end mark, which must go so that the added runs
  // are read. The cursor is then past the right edge, so the run of 255 draws nothing; the row
  // ends carry it above the top row, where the last run falls.
  debord.chop(2);
  debord += QByteArray::fromHex("ff01"
                                "0000"
                                "0000"
                                "0000"
                                "0000"
                                "0000"
                                "ff02");
  comparepixels(bmpdepuisoctets(debord), attendu);
  // One run fills the bottom row with three green pixels and the data stops there, so the top row
  // must be colour 0, white.
  const QImage court = bmpdepuisoctets(fabriquebmp(3, 2, 8, 1, PALETTERLE, QByteArray::fromHex("0302")));
  comparepixels(court, {{BLANC, BLANC, BLANC}, {VERT, VERT, VERT}});
}

void TestImages::drapeauxlivres_data() {
  QTest::addColumn<QString>("nom");
  QTest::newRow("run-length encoded") << QStringLiteral("anglais.rle");
  QTest::newRow("plain") << QStringLiteral("france.bmp");
}

// The flags shipped with the installation.
void TestImages::drapeauxlivres() {
  QFETCH(QString, nom);
  // PILOTE_SOURCE_DIR is a string literal supplied by the build and joined to the path, so this
  // test reads the source tree and not the temporary directory.
  const QString chemin = QStringLiteral(PILOTE_SOURCE_DIR "/installation/langues/") + nom;
  const QImage i = chargeimage(chemin);
  QCOMPARE(i.size(), QSize(32, 20));
  QFile f(chemin);
  QVERIFY(f.open(QIODevice::ReadOnly));
  memespixels(i, luparqt(f.readAll(), "bmp"), [](int, int) { return true; });
}

void TestImages::chargeimagecontenu_data() {
  QTest::addColumn<QString>("nom");
  QTest::addColumn<QByteArray>("octets");
  // A default QSize is invalid and stands for content that must not be readable as a picture.
  QTest::addColumn<QSize>("taille");
  QImage source(3, 2, QImage::Format_RGB32);
  source.fill(Qt::green);
  QTest::newRow("PNG") << QStringLiteral("image.png") << png(source) << QSize(3, 2);
  // The content contradicts the extension here and in the next two rows, so the loader has to
  // recognise the format from the bytes.
  QTest::newRow("PNG named .rle") << QStringLiteral("drapeau.rle") << png(source) << QSize(3, 2);
  QTest::newRow("bitmap named .ico") << QStringLiteral("faux.ico") << bmp24() << QSize(5, 3);
  QTest::newRow("XPM") << QStringLiteral("x.txt")
                       << QByteArray("/* XPM */\nstatic char *x[] = {\"2 1 1 1\", \". c #FF0000\", \"..\"};\n")
                       << QSize(2, 1);
  QTest::newRow("text") << QStringLiteral("lisezmoi.bmp") << QByteArray("hello") << QSize();
  QTest::newRow("empty") << QStringLiteral("vide.bmp") << QByteArray() << QSize();
  QTest::newRow("random bytes") << QStringLiteral("bruit.png") << aleatoire(3, 1000) << QSize();
}

void TestImages::chargeimagecontenu() {
  QFETCH(QString, nom);
  QFETCH(QByteArray, octets);
  QFETCH(QSize, taille);
  const QImage i = chargeimage(ecrire(nom, octets));
  // A null QImage reports 0 x 0 while a default QSize is -1 x -1, hence the conversion for refused
  // rows.
  QCOMPARE(i.size(), taille.isValid() ? taille : QSize(0, 0));
  QCOMPARE(i.isNull(), !taille.isValid());
}

void TestImages::absents() {
  QVERIFY(chargeimage(dossier.filePath(QStringLiteral("absent.bmp"))).isNull());
  // A directory exists but holds no bytes to read, and must give a null image just like a missing
  // file.
  QVERIFY(chargeimage(dossier.path()).isNull());
  QVERIFY(extraireicone(dossier.filePath(QStringLiteral("absent.exe"))).isNull());
  QVERIFY(extraireicone(dossier.path()).isNull());
  QVERIFY(extraireicone(QString()).isNull());
}

void TestImages::icoetbmpmalformes_data() {
  QTest::addColumn<QByteArray>("octets");
  const QByteArray ico = fabriqueico({PETITE, GRANDE});
  const auto cas = [&](const char* nom, QByteArray base, const std::function<void(QByteArray&)>& f) {
    f(base);
    QTest::newRow(nom) << base;
  };
  cas("ico: 65535 entries", ico, [](QByteArray& o) { pose16(o, 4, 0xFFFF); });
  cas("ico: no entry", ico, [](QByteArray& o) { pose16(o, 4, 0); });
  // The second entry starts at 6 + 16; its length is 8 bytes in and its image offset 12 bytes in.
  cas("ico: image offset past the end", ico, [](QByteArray& o) { pose32(o, 6 + 16 + 12, 0xFFFFFFF0u); });
  cas("ico: image size huge", ico, [](QByteArray& o) { pose32(o, 6 + 16 + 8, 0x7FFFFFFFu); });
  // This damages the first entry, the 16 x 16 image that would not be chosen. The file must be
  // refused all the same, so bounds are checked for every entry.
  cas("ico: unused image out of bounds", ico, [](QByteArray& o) { pose32(o, 6 + 12, 0x7FFFFFFFu); });
  cas("ico: image of 1000 x 1000", ico, [](QByteArray& o) {
    // The green image follows the 6-byte header, two 16-byte entries and the red image. Its height
    // is set to 2000 because that field counts the mask too.
    const int image = int(6 + 32 + PETITE.donnees.size());
    pose32(o, image + 4, 1000);
    pose32(o, image + 8, 2000);
  });
  cas("ico: image with a core header", ico, [](QByteArray& o) { pose32(o, int(6 + 32 + PETITE.donnees.size()), 12); });
  // The 16 bytes are the PNG signature, a chunk length and the chunk name, so the data stops right
  // before the width and height.
  cas("ico: PNG header cut short", fabriqueico({{32, 32, 32, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)}}),
      [](QByteArray&) {});
  const QByteArray bmp = bmp24();
  cas("bmp: bits offset past the end", bmp, [](QByteArray& o) { pose32(o, 10, 0xFFFFFF00u); });
  cas("bmp: bits offset inside the header", bmp, [](QByteArray& o) { pose32(o, 10, 20); });
  cas("bmp: width huge", bmp, [](QByteArray& o) { pose32(o, 18, 0x7FFFFFFFu); });
  cas("bmp: 100000 x 100000 RLE", bmprle8(), [](QByteArray& o) {
    pose32(o, 18, 100000);
    pose32(o, 22, 100000);
  });
  // The file is tiny but claims 268 million pixels, so the size has to be refused before memory is
  // reserved for it.
  cas("bmp: 16384 x 16384 RLE", bmprle8(), [](QByteArray& o) {
    pose32(o, 18, 16384);
    pose32(o, 22, 16384);
  });
  cas("bmp: RLE top-down", bmprle8(), [](QByteArray& o) { pose32(o, 22, quint32(-4)); });
  cas("bmp: RLE8 at 4 bits", bmprle8(), [](QByteArray& o) { pose16(o, 28, 4); });
  cas("bmp: height zero", bmp, [](QByteArray& o) { pose32(o, 22, 0); });
  // This is the smallest 32-bit integer, which has no positive counterpart: negating it to get a
  // top-down height would overflow.
  cas("bmp: 0x80000000 height", bmp, [](QByteArray& o) { pose32(o, 22, 0x80000000u); });
  cas("bmp: unknown compression", bmp, [](QByteArray& o) { pose32(o, 30, 9); });
  cas("bmp: header size 39", bmp, [](QByteArray& o) { pose32(o, 14, 39); });
  cas("bmp: palette count huge", bmprle8(), [](QByteArray& o) { pose32(o, 46, 0xFFFFFFF0u); });
  // The last byte is padding of the top row, not a pixel; even that must be present.
  cas("bmp: pixels cut short", bmp, [](QByteArray& o) { o.chop(1); });
}

void TestImages::icoetbmpmalformes() {
  QFETCH(QByteArray, octets);
  // The loader and both format readers get each fixture, whichever format it was made from, so
  // neither reader may accept the damaged bytes of the other kind.
  QVERIFY(chargeimage(ecrire(QStringLiteral("malforme"), octets)).isNull());
  QVERIFY(icodepuisoctets(octets).isNull());
  QVERIFY(bmpdepuisoctets(octets).isNull());
}

// Pictures whose decoding would cost far more than a flag or an icon may: the
// texts and profiles of a PNG are never inflated, a picture beyond 1024
// pixels a side or a file beyond 4 MB is refused as unreadable.
void TestImages::imagescouteuses_data() {
  QTest::addColumn<QString>("nom");
  QTest::addColumn<QByteArray>("octets");
  QTest::addColumn<QSize>("taille"); // invalid: refused
  QImage seize(16, 16, QImage::Format_ARGB32);
  seize.fill(qRgba(0, 0, 255, 255));
  QTest::newRow("icon file: PNG with 100 compressed texts")
      << QStringLiteral("drapeau.ico") << icounique(pngavectextes(seize, 100, 65536), 16) << QSize(16, 16);
  QTest::newRow("PNG with compressed texts and a colour profile")
      << QStringLiteral("drapeau.png") << pngavectextes(seize, 10, 65536, true) << QSize(16, 16);
  QTest::newRow("RLE claiming 8192 x 4096") << QStringLiteral("drapeau.rle") << rlemesure(8192, 4096) << QSize();
  QTest::newRow("RLE of 1025 x 1") << QStringLiteral("drapeau.rle") << rlemesure(1025, 1) << QSize();
  // Together with the row above this fixes the limit exactly: 1024 pixels a side are accepted and
  // 1025 are not.
  QTest::newRow("RLE of 1024 x 1024") << QStringLiteral("drapeau.rle") << rlemesure(1024, 1024) << QSize(1024, 1024);
  QTest::newRow("RLE file of 3.9 MB, runs past the edge")
      << QStringLiteral("drapeau.rle") << rlemesure(32, 20, 2000000) << QSize(32, 20);
  QTest::newRow("RLE file over 4 MB") << QStringLiteral("drapeau.rle") << rlemesure(32, 20, 2100000) << QSize();
  // The picture is small in area but one pixel too wide. It is saved in two formats so that the
  // limit is checked beyond our own bitmap reader.
  QImage large(1025, 2, QImage::Format_RGB32);
  large.fill(Qt::red);
  QByteArray xpm;
  QBuffer b(&xpm);
  b.open(QIODevice::WriteOnly);
  large.save(&b, "XPM");
  QTest::newRow("XPM of 1025 x 2") << QStringLiteral("drapeau.xpm") << xpm << QSize();
  QTest::newRow("PNG of 1025 x 2") << QStringLiteral("drapeau.png") << png(large) << QSize();
}

void TestImages::imagescouteuses() {
  QFETCH(QString, nom);
  QFETCH(QByteArray, octets);
  QFETCH(QSize, taille);
  const QImage i = chargeimage(ecrire(nom, octets));
  QCOMPARE(i.isNull(), !taille.isValid());
  // Rows that expect a refusal are done here; the checks below need a decoded picture.
  if (i.isNull()) return;
  QCOMPARE(i.size(), taille);
  // Neither the texts nor a Display P3 colour space may reach the decoded picture, which is how
  // the test sees that those parts of the file were left out.
  QCOMPARE(i.textKeys(), QStringList());
  QVERIFY(i.colorSpace() != QColorSpace(QColorSpace::DisplayP3));
}

// One file named by several entries, by one name or through a link, is
// decoded once; another file, or the same one after it changed, again.
void TestImages::imageschargeesunefois() {
#ifdef Q_OS_WIN
  QSKIP("a link takes a privilege on Windows (QFile::link makes a shortcut there)");
#endif
  const QString chemin = ecrire(QStringLiteral("france.bmp"), bmp24());
  const QString lien = dossier.filePath(QStringLiteral("lien.bmp"));
  QVERIFY(QFile::link(chemin, lien));
  ImagesChargees lues;
  const QImage a = lues.charger(chemin);
  QVERIFY(!a.isNull());
  // Copies of a QImage that share their data have the same cache key, so equal keys show that the
  // stored picture was handed out again, not an identical one decoded anew.
  QCOMPARE(lues.charger(chemin).cacheKey(), a.cacheKey());
  QCOMPARE(lues.charger(lien).cacheKey(), a.cacheKey());
  // Three loads have been made so far, two by name and one through the link, for a single
  // decoding.
  QCOMPARE(lues.decodages(), 1);
  QVERIFY(!lues.charger(ecrire(QStringLiteral("autre.rle"), bmprle8())).isNull());
  QCOMPARE(lues.decodages(), 2);
  // A missing file gives a null image yet still counts as a decoding, which takes the counter from
  // 2 to 3.
  QVERIFY(lues.charger(dossier.filePath(QStringLiteral("absent.bmp"))).isNull());
  QCOMPARE(lues.decodages(), 3);
}

// Supplies main and creates the application object before the tests run. The .moc file has to be
// included below because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestImages)
#include "test_images.moc"
