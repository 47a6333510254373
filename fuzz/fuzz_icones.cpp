// The parsers of program files, icon files, icon images and bitmaps, on any
// bytes: no read outside the input, no allocation beyond the stated bounds,
// images of the stated formats and sizes, and the choice of the icon shown
// always the best entry by its own rule.
// Input: the bytes, given whole to every parser; their first bytes also make
// a table of icon entries for the choice.
#include "commun.h"
#include "pictures/imagesinternes.h"
#include <QList>
#include <cstring>

namespace fuzz_icones {

using fuzzcommun::montre;

bool icone(const QImage& i) {
  return i.isNull() || (i.format() == QImage::Format_ARGB32 && i.width() >= 1 && i.height() >= 1 &&
                        i.width() <= ICONEMAX && i.height() <= ICONEMAX);
}

bool pe(QByteArrayView o) {
  if (o.size() < 0x40 || o[0] != 'M' || o[1] != 'Z') return false;
  const quint32 e = quint32(uchar(o[0x3C])) | quint32(uchar(o[0x3D])) << 8 | quint32(uchar(o[0x3E])) << 16 |
                    quint32(uchar(o[0x3F])) << 24;
  return qint64(e) + 4 <= o.size() && o.sliced(e, 4) == QByteArrayView("PE\0\0", 4);
}

// a better than b, by the rule of choisiricone.
bool meilleure(const EntreeIcone& a, const EntreeIcone& b, int cote) {
  const auto ecart = [cote](const EntreeIcone& e) {
    return std::abs(qint64(e.largeur) - cote) + std::abs(qint64(e.hauteur) - cote);
  };
  if (ecart(a) != ecart(b)) return ecart(a) < ecart(b);
  if (a.largeur * a.hauteur != b.largeur * b.hauteur) return a.largeur * a.hauteur > b.largeur * b.hauteur;
  return a.bits > b.bits;
}

int executer(const uint8_t* donnees, size_t taille) {
  const QByteArrayView o(reinterpret_cast<const char*>(donnees), qsizetype(taille));

  FUZZ_VERIFIER(estpe(o) == pe(o), "program file test on " + montre(o.first(qMin<qsizetype>(o.size(), 0x40))));
  const QImage programme = iconepedepuisoctets(o);
  FUZZ_VERIFIER(icone(programme), "icon of a program file");
  if (!estpe(o)) FUZZ_VERIFIER(programme.isNull(), "icon from what is not a program file");
  FUZZ_VERIFIER(icone(icodepuisoctets(o)), "icon of an icon file");
  // The sizes a screen asks for, from the last byte.
  static const int cotes[8] = {32, 16, 24, 48, 64, 128, 256, 1};
  const int cote = o.isEmpty() ? 32 : cotes[uchar(o.back()) % 8];
  FUZZ_VERIFIER(icone(icodepuisoctetsdecote(o, cote)),
                "icon of an icon file for a side of " + QByteArray::number(cote));
  FUZZ_VERIFIER(icone(iconepedepuisoctetsdecote(o, cote)),
                "icon of a program file for a side of " + QByteArray::number(cote));
  FUZZ_VERIFIER(icone(iconedepuisoctets(o)), "icon image");

  const QImage bitmap = bmpdepuisoctets(o);
  FUZZ_VERIFIER(bitmap.isNull() ||
                    ((bitmap.format() == QImage::Format_RGB32 || bitmap.format() == QImage::Format_ARGB32) &&
                     bitmap.width() <= IMAGEMAXCOTE && bitmap.height() <= IMAGEMAXCOTE &&
                     qint64(bitmap.width()) * bitmap.height() <= IMAGEMAXPIXELS),
                "bitmap of " + QByteArray::number(bitmap.width()) + " x " + QByteArray::number(bitmap.height()));

  // The choice among entries made of the first bytes, three a entry, for a
  // side made of the last four bytes.
  qint32 cotechoix = 32;
  if (o.size() >= 4) std::memcpy(&cotechoix, o.data() + o.size() - 4, 4);
  QList<EntreeIcone> entrees;
  for (qsizetype i = 0; i + 3 <= qMin<qsizetype>(o.size(), 3 * 64); i += 3)
    entrees.append({uchar(o[i]) ? int(uchar(o[i])) : 256, uchar(o[i + 1]) ? int(uchar(o[i + 1])) : 256,
                    int(uchar(o[i + 2]) % 40)});
  const int choisie = choisiricone(entrees.constData(), int(entrees.size()), cotechoix);
  if (entrees.isEmpty()) {
    FUZZ_VERIFIER(choisie == -1, "a choice among no entry");
  } else {
    FUZZ_VERIFIER(choisie >= 0 && choisie < entrees.size(), "choice out of range");
    for (const EntreeIcone& e : entrees)
      FUZZ_VERIFIER(!meilleure(e, entrees[choisie], cotechoix), "a better entry was left");
  }
  return 0;
}

} // namespace fuzz_icones

#ifndef PILOTE_FUZZ_REJOUER
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  return fuzz_icones::executer(donnees, taille);
}
#endif
