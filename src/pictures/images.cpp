// Past 400 lines: the untrusted binary formats (BMP and RLE, ICO, PE
// resources) share their bound checks and pixel writers here, so one reading
// audits every parser.
#include "pictures/images.h"
#include "pictures/imagesinternes.h"
#include "core/noms.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QStyle>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <optional>

namespace {

BudgetImages* budgetencours = nullptr;

// Takes 'n' from what is left, or nothing when it would go below zero.
bool prendre(qint64& reste, qint64 n) {
  if (n < 0 || n > reste) return false;
  reste -= n;
  return true;
}

} // namespace

BudgetImages::BudgetImages(qint64 o, qint64 p) : octets(o), pixels(p) {
  if (!budgetencours) budgetencours = this;
}

BudgetImages::~BudgetImages() {
  if (budgetencours == this) budgetencours = nullptr;
}

bool BudgetImages::prendreoctets(qint64 n) { return !budgetencours || prendre(budgetencours->octets, n); }
bool BudgetImages::prendrepixels(qint64 n) { return !budgetencours || prendre(budgetencours->pixels, n); }

namespace {

// ---------------------------------------------------------------------------
// Bounded little-endian reads: out of range gives false or 0, never a read
// past the end.

bool dans(QByteArrayView o, qint64 pos, qint64 n) {
  return pos >= 0 && n >= 0 && pos <= o.size() && n <= o.size() - pos;
}

quint32 u8(QByteArrayView o, qint64 pos) { return dans(o, pos, 1) ? quint8(o[pos]) : 0; }

quint32 u16(QByteArrayView o, qint64 pos) {
  return dans(o, pos, 2) ? quint32(quint8(o[pos])) | quint32(quint8(o[pos + 1])) << 8 : 0;
}

quint32 u32(QByteArrayView o, qint64 pos) { return dans(o, pos, 4) ? u16(o, pos) | u16(o, pos + 2) << 16 : 0; }

qint32 i32(QByteArrayView o, qint64 pos) { return qint32(u32(o, pos)); }

quint32 be32(QByteArrayView o, qint64 pos) {
  if (!dans(o, pos, 4)) return 0;
  return quint32(quint8(o[pos])) << 24 | quint32(quint8(o[pos + 1])) << 16 | quint32(quint8(o[pos + 2])) << 8 |
         quint32(quint8(o[pos + 3]));
}

QByteArrayView morceau(QByteArrayView o, qint64 pos, qint64 n) {
  return dans(o, pos, n) ? o.sliced(pos, n) : QByteArrayView();
}

bool estpng(QByteArrayView o) { return o.startsWith(QByteArrayView("\x89PNG\r\n\x1a\n", 8)); }

bool estico(QByteArrayView o) { return o.size() >= 6 && u16(o, 0) == 0 && u16(o, 2) == 1; }

// ---------------------------------------------------------------------------
// DIB: the bitmap shared by bitmap files and icon images.

// The compression field of the bitmap header.
inline constexpr quint32 BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3;

struct EnteteDib {
  qint64 largeur = 0;
  qint64 hauteur = 0;      // of the whole bitmap, icon mask included
  bool descendant = false; // rows stored top first
  int bits = 0;
  quint32 compression = BI_RGB;
  std::array<QRgb, 256> palette{};  // missing entries stay black
  std::array<quint32, 4> masques{}; // red, green, blue, alpha
  qint64 finentete = 0;             // offset just past header, masks and palette
};

std::optional<EnteteDib> lireentetedib(QByteArrayView o) {
  EnteteDib e;
  const quint32 taille = u32(o, 0);
  qint64 entreespalette = 0;
  int octetsparentree = 4;
  quint32 utilisees = 0;
  if (taille == 12) { // OS/2 core header
    if (!dans(o, 0, 12)) return std::nullopt;
    e.largeur = u16(o, 4);
    e.hauteur = u16(o, 6);
    e.bits = int(u16(o, 10));
    octetsparentree = 3;
  } else if (taille >= 40 && taille <= 1024) {
    if (!dans(o, 0, taille)) return std::nullopt;
    e.largeur = i32(o, 4);
    const qint64 h = i32(o, 8);
    e.descendant = h < 0;
    e.hauteur = std::abs(h);
    e.bits = int(u16(o, 14));
    e.compression = u32(o, 16);
    utilisees = u32(o, 32);
  } else {
    return std::nullopt;
  }
  if (e.largeur <= 0 || e.hauteur <= 0) return std::nullopt;

  switch (e.compression) {
  case BI_RGB: break;
  case BI_RLE8:
    if (e.bits != 8 || e.descendant) return std::nullopt;
    break;
  case BI_RLE4:
    if (e.bits != 4 || e.descendant) return std::nullopt;
    break;
  case BI_BITFIELDS:
    if (e.bits != 16 && e.bits != 32) return std::nullopt;
    break;
  default: return std::nullopt;
  }
  qint64 pos = taille;
  if (e.compression == BI_BITFIELDS) {
    // Masks live in the header when it is large enough, else just after it.
    const qint64 debut = taille >= 52 ? 40 : pos;
    if (!dans(o, debut, 12)) return std::nullopt;
    for (int i = 0; i < 3; ++i) e.masques[i] = u32(o, debut + 4 * i);
    if (taille >= 56) e.masques[3] = u32(o, 52);
    if (taille < 52) pos += 12;
  } else if (e.bits == 16) {
    e.masques = {0x7C00, 0x03E0, 0x001F, 0};
  }

  switch (e.bits) {
  case 1:
  case 4:
  case 8:
    entreespalette = qint64(1) << e.bits;
    if (utilisees != 0 && utilisees < entreespalette) entreespalette = utilisees;
    break;
  case 16:
  case 24:
  case 32:
    // An optional table of colours may still sit before the pixels.
    entreespalette = utilisees;
    break;
  default: return std::nullopt;
  }
  if (!dans(o, pos, entreespalette * octetsparentree)) return std::nullopt;
  if (e.bits <= 8) {
    for (qint64 i = 0; i < entreespalette; ++i) {
      const qint64 p = pos + i * octetsparentree;
      e.palette[size_t(i)] = qRgb(int(u8(o, p + 2)), int(u8(o, p + 1)), int(u8(o, p)));
    }
  }
  e.finentete = pos + entreespalette * octetsparentree;
  return e;
}

qint64 pasligne(qint64 largeur, int bits) { return ((largeur * bits + 31) / 32) * 4; }

int composante(quint32 valeur, quint32 masque) {
  if (masque == 0) return 0;
  const int decalage = std::countr_zero(masque);
  const quint64 max = quint64(masque) >> decalage;
  return int((quint64(valeur & masque) >> decalage) * 255 / max);
}

// The colour rows of an uncompressed DIB. Rows are written top first into an
// image of 'hauteur' rows; alpha comes from an alpha mask when there is one.
bool decodebrut(QByteArrayView o, qint64 pixels, const EnteteDib& e, qint64 hauteur, QImage& image) {
  const qint64 pas = pasligne(e.largeur, e.bits);
  if (!dans(o, pixels, pas * hauteur)) return false;
  const int l = int(e.largeur);
  for (qint64 y = 0; y < hauteur; ++y) {
    const qint64 ligne = pixels + pas * (e.descendant ? y : hauteur - 1 - y);
    const auto* src = reinterpret_cast<const uchar*>(o.data() + ligne);
    auto* dst = reinterpret_cast<QRgb*>(image.scanLine(int(y)));
    for (int x = 0; x < l; ++x) {
      switch (e.bits) {
      case 1: dst[x] = e.palette[(src[x >> 3] >> (7 - (x & 7))) & 1]; break;
      case 4: dst[x] = e.palette[(src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF]; break;
      case 8: dst[x] = e.palette[src[x]]; break;
      case 24: dst[x] = qRgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]); break;
      case 16:
      case 32: {
        const quint32 v =
            e.bits == 16
                ? quint32(src[2 * x] | src[2 * x + 1] << 8)
                : quint32(src[4 * x] | src[4 * x + 1] << 8 | src[4 * x + 2] << 16 | quint32(src[4 * x + 3]) << 24);
        if (e.bits == 32 && e.compression == BI_RGB) {
          dst[x] = qRgba(src[4 * x + 2], src[4 * x + 1], src[4 * x], src[4 * x + 3]);
        } else {
          dst[x] = qRgba(composante(v, e.masques[0]), composante(v, e.masques[1]), composante(v, e.masques[2]),
                         e.masques[3] ? composante(v, e.masques[3]) : 255);
        }
        break;
      }
      }
    }
  }
  return true;
}

// Run-length-encoded rows (bottom row first). Pixels the runs skip keep
// colour 0, as in a bitmap whose bits start at zero; runs past the right edge
// are clipped; data ending early leaves the rest at colour 0.
void decoderle(QByteArrayView o, qint64 pos, const EnteteDib& e, QImage& image) {
  const qint64 l = e.largeur, h = e.hauteur;
  image.fill(e.palette[0]);
  qint64 x = 0, y = 0;
  auto pose = [&](quint32 index) {
    if (x < l && y < h) reinterpret_cast<QRgb*>(image.scanLine(int(h - 1 - y)))[x] = e.palette[index & 0xFF];
    ++x;
  };
  const bool quatre = e.compression == BI_RLE4;
  while (y < h && dans(o, pos, 2)) {
    const quint32 n = u8(o, pos), v = u8(o, pos + 1);
    pos += 2;
    // Pixels past the right edge are only counted: a file of long runs costs
    // no more than the image it draws.
    const auto visibles = [&](quint32 compte) { return quint32(qBound<qint64>(0, l - x, compte)); };
    if (n > 0) {
      const quint32 k = visibles(n);
      for (quint32 i = 0; i < k; ++i) pose(quatre ? (i & 1 ? v & 0xF : v >> 4) : v);
      x += n - k;
    } else if (v == 0) {
      x = 0;
      ++y;
    } else if (v == 1) {
      break;
    } else if (v == 2) {
      if (!dans(o, pos, 2)) break;
      x += u8(o, pos);
      y += u8(o, pos + 1);
      pos += 2;
    } else {
      const qint64 octets = quatre ? (v + 1) / 2 : v;
      const qint64 avance = (octets + 1) & ~qint64(1);
      const quint32 k = visibles(v);
      for (quint32 i = 0; i < k; ++i) {
        if (!dans(o, pos + (quatre ? i / 2 : i), 1)) break;
        const quint32 b = u8(o, pos + (quatre ? i / 2 : i));
        pose(quatre ? (i & 1 ? b & 0xF : b >> 4) : b);
      }
      if (x >= l) x += v - k;
      pos += avance;
    }
  }
}

bool taillepermise(qint64 largeur, qint64 hauteur, qint64 cotemax) {
  return largeur >= 1 && hauteur >= 1 && largeur <= cotemax && hauteur <= cotemax &&
         largeur * hauteur <= IMAGEMAXPIXELS;
}

// A size allowed, and its pixels taken from the budget in force, before the
// decoder allocates anything.
bool decodagepermis(qint64 largeur, qint64 hauteur, qint64 cotemax) {
  return taillepermise(largeur, hauteur, cotemax) && BudgetImages::prendrepixels(largeur * hauteur);
}

QImage dibicone(QByteArrayView o) {
  const auto e = lireentetedib(o);
  if (!e || u32(o, 0) < 40 || e->descendant) return QImage();
  if (e->compression != BI_RGB && e->compression != BI_BITFIELDS) return QImage();
  const qint64 h = e->hauteur / 2; // colour bitmap, then the AND mask
  if (!decodagepermis(e->largeur, h, ICONEMAX)) return QImage();
  QImage image(int(e->largeur), int(h), QImage::Format_ARGB32);
  if (image.isNull() || !decodebrut(o, e->finentete, *e, h, image)) return QImage();

  // A 32-bit image carries alpha unless every pixel has it at zero.
  bool alpha = false;
  if (e->bits == 32 && (e->compression == BI_RGB || e->masques[3] != 0)) {
    for (int y = 0; y < image.height() && !alpha; ++y) {
      const auto* p = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < image.width(); ++x)
        if (qAlpha(p[x]) != 0) {
          alpha = true;
          break;
        }
    }
  }
  const qint64 pasmasque = pasligne(e->largeur, 1);
  const qint64 masque = e->finentete + pasligne(e->largeur, e->bits) * h;
  if (!dans(o, masque, pasmasque * h)) {
    if (alpha) return image; // an alpha channel needs no mask
    return QImage();
  }
  for (qint64 y = 0; y < h; ++y) {
    const auto* m = reinterpret_cast<const uchar*>(o.data() + masque + pasmasque * (h - 1 - y));
    auto* p = reinterpret_cast<QRgb*>(image.scanLine(int(y)));
    for (int x = 0; x < image.width(); ++x) {
      if (alpha) continue;
      const bool transparent = (m[x >> 3] >> (7 - (x & 7))) & 1;
      p[x] = transparent ? qRgba(0, 0, 0, 0) : (p[x] | 0xFF000000u);
    }
  }
  return image;
}

QImage pngicone(QByteArrayView o) {
  const QImage image = pngdepuisoctets(o, ICONEMAX);
  return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32);
}

int bitsdentree(quint32 couleurs, quint32 bits) {
  if (bits != 0) return int(bits);
  if (couleurs == 0) return 8; // 256 colours or more
  if (couleurs <= 2) return 1;
  if (couleurs <= 16) return 4;
  return 8;
}

// ---------------------------------------------------------------------------
// Sources: program and icon files are read only where their directories
// point, so a file of any size costs what its icon needs.

class Source {
public:
  virtual ~Source() = default;
  virtual qint64 taille() const = 0;
  // The 'n' bytes at 'pos'; empty unless all of them could be had.
  virtual QByteArray lire(qint64 pos, qint64 n) = 0;
};

class SourceOctets : public Source {
public:
  explicit SourceOctets(QByteArrayView o) : o(o) {}
  qint64 taille() const override { return o.size(); }
  QByteArray lire(qint64 pos, qint64 n) override { return morceau(o, pos, n).toByteArray(); }

private:
  QByteArrayView o;
};

// Not mapped: a file shrunk by another program while mapped would bring the
// process down. Each read is taken from the budget in force.
class SourceFichier : public Source {
public:
  explicit SourceFichier(const QString& chemin) {
#ifdef Q_OS_UNIX
    // A device is never opened (opening some has effects of its own); the
    // file is opened without waiting, then checked again, so a pipe put in
    // its place meanwhile never blocks the window.
    const QByteArray nom = QFile::encodeName(chemin);
    struct stat st {};
    if (::stat(nom.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    const int fd = ::open(nom.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        !fichier.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
      ::close(fd);
      return;
    }
#else
    fichier.setFileName(chemin);
    if (!QFileInfo(chemin).isFile() || !fichier.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return;
#endif
    n = fichier.size();
  }
  bool ouverte() const { return n >= 0; }
  qint64 taille() const override { return n; }
  QByteArray lire(qint64 pos, qint64 compte) override {
    if (pos < 0 || compte < 0 || pos > n || compte > n - pos || !BudgetImages::prendreoctets(compte)) return {};
    if (compte == 0) return QByteArray("", 0);
    if (!fichier.seek(pos)) return {};
    QByteArray o = fichier.read(compte);
    return o.size() == compte ? o : QByteArray();
  }

private:
  QFile fichier;
  qint64 n = -1;
};

bool estpe(Source& s) {
  const QByteArray tete = s.lire(0, 0x40);
  if (tete.size() < 0x40 || !tete.startsWith("MZ")) return false;
  return s.lire(u32(tete, 0x3C), 4) == QByteArrayView("PE\0\0", 4);
}

// ---------------------------------------------------------------------------
// Windows program files.

struct Section {
  quint32 adresse = 0, taille = 0, brut = 0;
};

struct Pe {
  Source* o = nullptr;
  QList<Section> sections;
  quint32 ressources = 0; // RVA of the resource directory

  // The bytes at an RVA, when they lie whole inside one section's file data.
  QByteArray lire(quint64 rva, quint64 n) const {
    for (const Section& s : sections) {
      if (rva < s.adresse || rva - s.adresse > s.taille || n > s.taille - (rva - s.adresse)) continue;
      const QByteArray v = o->lire(qint64(s.brut) + qint64(rva - s.adresse), qint64(n));
      if (v.size() == qint64(n)) return v;
    }
    return QByteArray();
  }
};

struct EntreeRessource {
  quint32 nom = 0, cible = 0;
};

constexpr quint32 HAUT = 0x80000000u;

// The entries of the resource directory at an offset from the resource root:
// named entries first, as stored.
std::optional<QList<EntreeRessource>> repertoire(const Pe& pe, quint32 decalage) {
  const QByteArray tete = pe.lire(quint64(pe.ressources) + decalage, 16);
  if (tete.size() != 16) return std::nullopt;
  const qint64 n = qint64(u16(tete, 12)) + u16(tete, 14);
  const QByteArray corps = pe.lire(quint64(pe.ressources) + decalage + 16, quint64(n) * 8);
  if (corps.size() != n * 8) return std::nullopt;
  QList<EntreeRessource> entrees;
  entrees.reserve(n);
  for (qint64 i = 0; i < n; ++i) entrees.append({u32(corps, 8 * i), u32(corps, 8 * i + 4)});
  return entrees;
}

// The data of a resource: from its type directory, the entry chosen by
// 'nom' (or the first when absent), then its first language. The depth is
// fixed, so a directory pointing back at itself cannot make the walk loop.
// No icon resource is larger than a picture file may be.
QByteArray ressource(const Pe& pe, quint32 type, std::optional<quint32> nom) {
  const auto racine = repertoire(pe, 0);
  if (!racine) return {};
  const auto t = std::find_if(racine->begin(), racine->end(), [&](const EntreeRessource& r) { return r.nom == type; });
  if (t == racine->end() || !(t->cible & HAUT)) return {};
  const auto noms = repertoire(pe, t->cible & ~HAUT);
  if (!noms || noms->isEmpty()) return {};
  auto n = noms->begin();
  if (nom) {
    n = std::find_if(noms->begin(), noms->end(), [&](const EntreeRessource& r) { return r.nom == *nom; });
    if (n == noms->end()) return {};
  }
  if (!(n->cible & HAUT)) return {};
  const auto langues = repertoire(pe, n->cible & ~HAUT);
  if (!langues || langues->isEmpty() || (langues->first().cible & HAUT)) return {};
  const QByteArray donnee = pe.lire(quint64(pe.ressources) + langues->first().cible, 16);
  if (donnee.size() != 16) return {};
  const quint32 rva = u32(donnee, 0), taille = u32(donnee, 4);
  if (taille > IMAGEMAXOCTETS) return {};
  return pe.lire(rva, taille);
}

std::optional<Pe> lirepe(Source& o) {
  if (!estpe(o)) return std::nullopt;
  const qint64 coff = qint64(u32(o.lire(0x3C, 4), 0)) + 4;
  const QByteArray entete = o.lire(coff, 20);
  if (entete.size() != 20) return std::nullopt;
  const qint64 nsections = u16(entete, 2);
  const qint64 tailleoptionnel = u16(entete, 16);
  const qint64 opt = coff + 20;
  const QByteArray optionnel = o.lire(opt, tailleoptionnel);
  if (optionnel.size() != tailleoptionnel || tailleoptionnel < 2) return std::nullopt;
  qint64 nombre = 0, repertoires = 0;
  switch (u16(optionnel, 0)) {
  case 0x10B:
    nombre = 92;
    repertoires = 96;
    break; // PE32
  case 0x20B:
    nombre = 108;
    repertoires = 112;
    break; // PE32+
  default: return std::nullopt;
  }
  // Data directory 2 holds the resources.
  if (tailleoptionnel < repertoires + 3 * 8 || u32(optionnel, nombre) < 3) return std::nullopt;
  Pe pe;
  pe.o = &o;
  pe.ressources = u32(optionnel, repertoires + 16);
  if (pe.ressources == 0 || u32(optionnel, repertoires + 20) == 0) return std::nullopt;
  const QByteArray table = o.lire(opt + tailleoptionnel, nsections * 40);
  if (table.size() != nsections * 40) return std::nullopt;
  for (qint64 i = 0; i < nsections; ++i) {
    const qint64 s = 40 * i;
    pe.sections.append({u32(table, s + 12), u32(table, s + 16), u32(table, s + 20)});
  }
  return pe;
}

QImage iconepe(Source& o, int cote) {
  const auto pe = lirepe(o);
  if (!pe) return QImage();
  constexpr quint32 RT_ICON = 3, RT_GROUP_ICON = 14;
  const QByteArray groupe = ressource(*pe, RT_GROUP_ICON, std::nullopt);
  // GRPICONDIR, then entries of 14 bytes ending with the RT_ICON identifier.
  if (groupe.size() < 6 || u16(groupe, 0) != 0 || u16(groupe, 2) != 1) return QImage();
  const int n = int(u16(groupe, 4));
  if (n == 0 || !dans(groupe, 6, qint64(n) * 14)) return QImage();
  QList<EntreeIcone> entrees;
  for (int i = 0; i < n; ++i) {
    const qint64 p = 6 + 14 * i;
    entrees.append({u8(groupe, p) ? int(u8(groupe, p)) : 256, u8(groupe, p + 1) ? int(u8(groupe, p + 1)) : 256,
                    bitsdentree(u8(groupe, p + 2), u16(groupe, p + 6))});
  }
  const qint64 choisi = 6 + 14 * choisiricone(entrees.constData(), n, cote);
  return iconedepuisoctets(ressource(*pe, RT_ICON, u16(groupe, choisi + 12)));
}

QImage ico(Source& o, int cote) {
  const QByteArray tete = o.lire(0, 6);
  if (!estico(tete)) return QImage();
  const int n = int(u16(tete, 4));
  const QByteArray repertoire = o.lire(6, qint64(n) * 16);
  if (n == 0 || repertoire.size() != qint64(n) * 16) return QImage();
  QList<EntreeIcone> entrees;
  for (int i = 0; i < n; ++i) {
    const qint64 p = 16 * i;
    const qint64 debut = u32(repertoire, p + 12), longueur = u32(repertoire, p + 8);
    if (debut > o.taille() || longueur > o.taille() - debut) return QImage();
    entrees.append({u8(repertoire, p) ? int(u8(repertoire, p)) : 256,
                    u8(repertoire, p + 1) ? int(u8(repertoire, p + 1)) : 256,
                    bitsdentree(u8(repertoire, p + 2), u16(repertoire, p + 6))});
  }
  const qint64 p = 16 * choisiricone(entrees.constData(), n, cote);
  const qint64 longueur = u32(repertoire, p + 8);
  if (longueur > IMAGEMAXOCTETS) return QImage();
  return iconedepuisoctets(o.lire(u32(repertoire, p + 12), longueur));
}

// ---------------------------------------------------------------------------
// Files.

QImage entaillestandard(QImage image, int cote) {
  if (image.isNull()) return image;
  image = image.convertToFormat(QImage::Format_ARGB32);
  if (image.size() != QSize(cote, cote))
    image = image.scaled(cote, cote, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return image;
}

// The desktop's icon for this kind of file, taken from its name and type
// (never by running it).
QImage iconedubureau(const QString& chemin, int cote) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return QImage();
  if (!BudgetImages::prendrepixels(qint64(cote) * cote)) return QImage();
  // Asked in pixels: the caller has already counted the screen's ratio.
  const QSize taille(cote, cote);
  QPixmap image = QFileIconProvider().icon(QFileInfo(chemin)).pixmap(taille, 1.0);
  if (image.isNull()) image = QApplication::style()->standardIcon(QStyle::SP_FileIcon).pixmap(taille, 1.0);
  return entaillestandard(image.toImage(), cote);
}

} // namespace

// ---------------------------------------------------------------------------

int choisiricone(const EntreeIcone* entrees, int n, int cote) {
  int meilleur = -1;
  // In 64 bits: any side asked for, however far, is a distance.
  auto ecart = [cote](const EntreeIcone& e) {
    return std::abs(qint64(e.largeur) - cote) + std::abs(qint64(e.hauteur) - cote);
  };
  for (int i = 0; i < n; ++i) {
    const EntreeIcone& e = entrees[i];
    if (meilleur < 0) {
      meilleur = i;
      continue;
    }
    const EntreeIcone& m = entrees[meilleur];
    if (ecart(e) != ecart(m)) {
      if (ecart(e) < ecart(m)) meilleur = i;
    } else if (e.largeur * e.hauteur != m.largeur * m.hauteur) {
      if (e.largeur * e.hauteur > m.largeur * m.hauteur) meilleur = i;
    } else if (e.bits > m.bits) {
      meilleur = i;
    }
  }
  return meilleur;
}

QImage pngdepuisoctets(QByteArrayView o, int cotemax) {
  // IHDR comes first: check the size before the decoder allocates anything.
  if (!estpng(o) || !dans(o, 8, 16) || o.sliced(12, 4) != QByteArrayView("IHDR")) return QImage();
  const qint64 l = be32(o, 16), h = be32(o, 20);
  if (!decodagepermis(l, h, cotemax)) return QImage();
  QByteArray essentiel = o.first(8).toByteArray();
  essentiel.reserve(o.size());
  for (qint64 pos = 8; dans(o, pos, 12);) {
    const qint64 n = be32(o, pos);
    if (!dans(o, pos + 12, n)) break; // cut short: the decoder sees where
    const QByteArrayView type = o.sliced(pos + 4, 4);
    // Bit 5 of the first letter marks an ancillary chunk.
    if (!(uchar(type[0]) & 0x20) || type == QByteArrayView("tRNS")) essentiel += o.sliced(pos, 12 + n);
    pos += 12 + n;
    if (type == QByteArrayView("IEND")) break;
  }
  QImage image = QImage::fromData(essentiel, "PNG");
  if (image.isNull() || image.width() != l || image.height() != h) return QImage();
  return image;
}

qint64 passesjpeg(QByteArrayView o) {
  // Every marker the decoder meets is these two bytes in the file (inside the
  // compressed data a 0xFF is always followed by 0): counting them all bounds
  // its scans, an embedded thumbnail's included.
  qint64 n = 0;
  for (qsizetype i = o.indexOf("\xFF\xDA"); i >= 0; i = o.indexOf("\xFF\xDA", i + 2)) ++n;
  return n;
}

QImage iconedepuisoctets(QByteArrayView octets) { return estpng(octets) ? pngicone(octets) : dibicone(octets); }

QImage icodepuisoctets(QByteArrayView o) { return icodepuisoctetsdecote(o, 32); }

QImage icodepuisoctetsdecote(QByteArrayView o, int cote) {
  SourceOctets source(o);
  return ico(source, cote);
}

QImage bmpdepuisoctets(QByteArrayView o) {
  if (!o.startsWith("BM") || !dans(o, 0, 14)) return QImage();
  const QByteArrayView dib = o.sliced(14);
  const auto e = lireentetedib(dib);
  if (!e || !decodagepermis(e->largeur, e->hauteur, IMAGEMAXCOTE)) return QImage();
  // The offset of the bits, when given, is from the start of the file.
  const qint64 debut = u32(o, 10);
  qint64 pixels = e->finentete;
  if (debut != 0) {
    if (debut - 14 < e->finentete || debut > o.size()) return QImage();
    pixels = debut - 14;
  }
  const bool alpha = e->compression == BI_BITFIELDS && e->masques[3] != 0;
  QImage image(int(e->largeur), int(e->hauteur), alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  if (image.isNull()) return QImage();
  if (e->compression == BI_RLE8 || e->compression == BI_RLE4) {
    decoderle(dib, pixels, *e, image);
  } else {
    EnteteDib opaque = *e;
    if (e->bits == 32 && e->compression == BI_RGB) {
      // The fourth byte of a plain 32-bit bitmap is not alpha.
      opaque.compression = BI_BITFIELDS;
      opaque.masques = {0xFF0000, 0xFF00, 0xFF, 0};
    }
    if (!decodebrut(dib, pixels, opaque, e->hauteur, image)) return QImage();
  }
  return image;
}

bool estpe(QByteArrayView o) {
  if (o.size() < 0x40 || !o.startsWith("MZ")) return false;
  const qint64 pe = u32(o, 0x3C);
  return dans(o, pe, 4) && o.sliced(pe, 4) == QByteArrayView("PE\0\0", 4);
}

QImage iconepedepuisoctets(QByteArrayView o) { return iconepedepuisoctetsdecote(o, 32); }

QImage iconepedepuisoctetsdecote(QByteArrayView o, int cote) {
  SourceOctets source(o);
  return iconepe(source, cote);
}

QImage extraireicone(const QString& fichier, int cote) {
  cote = qBound(1, cote, ICONEMAX);
  SourceFichier source(fichier);
  if (!source.ouverte()) return QImage();
  if (estpe(source)) return entaillestandard(iconepe(source, cote), cote);
  if (estico(source.lire(0, 6))) return entaillestandard(ico(source, cote), cote);
  return iconedubureau(fichier, cote);
}

QImage chargeimage(const QString& fichier, int coteicone) {
  SourceFichier source(fichier);
  if (!source.ouverte() || source.taille() > IMAGEMAXOCTETS) return QImage();
  const QByteArray contenu = source.lire(0, source.taille());
  if (contenu.isEmpty()) return QImage();
  const QByteArrayView o = contenu;
  if (estico(o)) return icodepuisoctetsdecote(o, coteicone);
  if (o.startsWith("BM")) return bmpdepuisoctets(o);
  if (estpng(o)) return pngdepuisoctets(o);
  QByteArray brut = contenu;
  QBuffer tampon(&brut);
  tampon.open(QIODevice::ReadOnly);
  // Only the readers whose cost the size in their header bounds; the others
  // (vector pictures, containers of PNG such as cursors) are not pictures here.
  static const QList<QByteArray> permis = {"gif", "jpeg", "jpg", "xpm", "xbm", "pbm", "pgm", "ppm"};
  const QByteArray format = QImageReader::imageFormat(&tampon);
  if (!permis.contains(format)) return QImage();
  QImageReader lecteur(&tampon, format);
  const QSize taille = lecteur.size();
  if (!taille.isValid() || (format == "jpeg" && passesjpeg(o) > JPEGMAXPASSES) ||
      !decodagepermis(taille.width(), taille.height(), IMAGEMAXCOTE))
    return QImage();
  const QImage image = lecteur.read();
  if (image.isNull() || !taillepermise(image.width(), image.height(), IMAGEMAXCOTE)) return QImage();
  return image;
}

QImage ImagesChargees::charger(const QString& fichier, int coteicone) {
  const QString identite = identitefichier(fichier);
  const QString cle = (identite.isEmpty() ? fichier : identite) + QLatin1Char('@') + QString::number(coteicone);
  const auto trouvee = images.constFind(cle);
  if (trouvee != images.cend()) return *trouvee;
  ++nombre;
  const QImage image = chargeimage(fichier, coteicone);
  images.insert(cle, image);
  return image;
}
