// The picture loader of flags and tool icons, from a file of any bytes: our
// own parsers for icon files and bitmaps, Qt's readers for the rest; and the
// icon of a program file as the tool bar takes it.
// Input: the file's bytes.
#include "commun.h"
#include "toolbar/images.h"
#include "toolbar/imagesinternes.h"

namespace fuzz_images {

using fuzzcommun::montre;

int executer(const uint8_t* donnees, size_t taille) {
  fuzzcommun::application();
  const QByteArrayView o(reinterpret_cast<const char*>(donnees), qsizetype(taille));
  const QString chemin = fuzzcommun::chemintemporaire(QStringLiteral("image.rle"));
  fuzzcommun::ecrirefichier(chemin, o);

  const QImage image = chargeimage(chemin);
  const bool ico = o.size() >= 6 && o[0] == 0 && o[1] == 0 && o[2] == 1 && o[3] == 0;
  if (ico) FUZZ_VERIFIER(image == icodepuisoctets(o), "an icon file loads as the icon parser reads it");
  else if (o.startsWith("BM")) FUZZ_VERIFIER(image == bmpdepuisoctets(o), "a bitmap loads as the bitmap parser reads it");
  if (o.isEmpty()) FUZZ_VERIFIER(image.isNull(), "a picture from an empty file");

  const QImage outil = extraireicone(chemin);
  FUZZ_VERIFIER(outil.isNull() || (outil.size() == QSize(32, 32) && outil.format() == QImage::Format_ARGB32),
                "tool icon of " + QByteArray::number(outil.width()) + " x " + QByteArray::number(outil.height()));
  if (estpe(o) || ico) FUZZ_VERIFIER(outil.isNull() == (estpe(o) ? iconepedepuisoctets(o) : icodepuisoctets(o)).isNull(),
                                    "tool icon against the parser of " + montre(o.first(qMin<qsizetype>(o.size(), 16))));
  return 0;
}

} // namespace fuzz_images

#ifndef PILOTE_FUZZ_REJOUER
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) { return fuzz_images::executer(donnees, taille); }
#endif
