// The picture loader of flags and tool icons, from a file of any bytes: our
// own parsers for icon files and bitmaps, Qt's readers for the rest; and the
// icon of a program file as the tool bar takes it.
// Input: the file's bytes.
#include "commun.h"
#include "pictures/images.h"
#include "pictures/imagesinternes.h"

namespace fuzz_images {

using fuzzcommun::montre;

int executer(const uint8_t* donnees, size_t taille) {
  fuzzcommun::application();
  const QByteArrayView o(reinterpret_cast<const char*>(donnees), qsizetype(taille));
  const QString chemin = fuzzcommun::chemintemporaire(QStringLiteral("image.rle"));
  fuzzcommun::ecrirefichier(chemin, o);

  // The sizes a screen asks for, from the last byte.
  static const int cotes[8] = {32, 16, 24, 48, 64, 128, 256, 1};
  const int cote = o.isEmpty() ? 32 : cotes[uchar(o.back()) % 8];
  const QImage image = chargeimage(chemin, cote);
  const bool ico = o.size() >= 6 && o[0] == 0 && o[1] == 0 && o[2] == 1 && o[3] == 0;
  if (ico) FUZZ_VERIFIER(image == icodepuisoctetsdecote(o, cote), "an icon file loads as the icon parser reads it");
  else if (o.startsWith("BM"))
    FUZZ_VERIFIER(image == bmpdepuisoctets(o), "a bitmap loads as the bitmap parser reads it");
  if (o.isEmpty()) FUZZ_VERIFIER(image.isNull(), "a picture from an empty file");
  FUZZ_VERIFIER(image.isNull() || (image.width() <= IMAGEMAXCOTE && image.height() <= IMAGEMAXCOTE),
                "picture of " + QByteArray::number(image.width()) + " x " + QByteArray::number(image.height()));
  // A PNG's compressed texts never reach its decoder. A JPEG's comments are
  // plain bytes of the file, bounded by it, and come through as texts.
  if (!o.startsWith("\xFF\xD8")) FUZZ_VERIFIER(image.textKeys().isEmpty(), "a picture's texts were inflated");

  const QImage outil = extraireicone(chemin, cote);
  FUZZ_VERIFIER(outil.isNull() || (outil.size() == QSize(cote, cote) && outil.format() == QImage::Format_ARGB32),
                "tool icon of " + QByteArray::number(outil.width()) + " x " + QByteArray::number(outil.height()));
  if (estpe(o) || ico)
    FUZZ_VERIFIER(outil.isNull() ==
                      (estpe(o) ? iconepedepuisoctetsdecote(o, cote) : icodepuisoctetsdecote(o, cote)).isNull(),
                  "tool icon against the parser of " + montre(o.first(qMin<qsizetype>(o.size(), 16))));
  return 0;
}

} // namespace fuzz_images

#ifndef PILOTE_FUZZ_REJOUER
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  return fuzz_images::executer(donnees, taille);
}
#endif
