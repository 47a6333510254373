/*
 * Fills the style table of the shared state from stored texts, one slot per style number. Each
 * attribute is fetched as text through the caller's reading, then turned into a flag, a 16-bit or
 * 32-bit number, or kept as text. Numbers pass through one rounding routine, so unusable text ends
 * as 0 and never stops the load.
 */
#include "core/styles.h"
#include "core/catalogue.h"
#include "core/etat.h"
#include "core/nombres.h"
#include <cmath>
#include <limits>

namespace {

qint16 en16(double v) { return borne16(arrondipair(v)); }

// The whole text as an integer; a text that is not a number reads as 0.
qint16 entiertexte(const QString& t) {
  bool ok = false;
  const double d = t.trimmed().toDouble(&ok);
  return ok ? en16(d) : 0;
}

} // namespace

// A number decides first, so "-1" is true and "0" false; otherwise only the word "true" counts, in
// either case.
bool styleversbooleen(const QString& texte) {
  const QString t = texte.trimmed();
  bool ok = false;
  const double d = t.toDouble(&ok);
  if (ok) return d != 0;
  return t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

double styleversnombre(const QString& texte) {
  const QByteArray nombre = prefixenombre(texte.trimmed(), 0, {u"."});
  bool ok = false;
  const double d = nombre.toDouble(&ok);
  return ok && std::isfinite(d) ? d : 0;
}

qint32 arrondipair(double v) {
  if (std::isnan(v)) return 0;
  const double r = std::nearbyint(v); // the default rounding mode sends halves to the even neighbour
  // The bounds are tested while still a double, because casting an out-of-range double to an
  // integer is undefined: 3e9 gives 2147483647.
  if (r >= 2147483647.0) return std::numeric_limits<qint32>::max();
  if (r <= -2147483648.0) return std::numeric_limits<qint32>::min();
  return qint32(r);
}

void chargestyles(LecturesProfil& lectures) {
  using C = CleStyle;
  for (int i = 0; i < MAXSTYLES; ++i) {
    const auto lire = [&lectures, i](CleStyle c) { return lirestyle(lectures, i, c); };
    descriptionstyle& st = etat().tablestyles[i];
    // Reset before the name is tested, so a reload leaves nothing of the old style in a slot now
    // unnamed.
    st = descriptionstyle{};
    st.nom = lire(C::STYLE_NOM);
    // An unnamed slot is skipped, not taken as the end: later ones are still read.
    if (st.nom.isEmpty()) continue;
    // An absent attribute reads as the empty text: false, or 0.
    st.type = styleversbooleen(lire(C::STYLE_TYPE));
    st.nomdelafonte = lire(C::STYLE_NOMDELAFONTE);
    st.tailledelafonte = en16(styleversnombre(lire(C::STYLE_TAILLEDELAFONTE)));
    st.gras = styleversbooleen(lire(C::STYLE_GRAS));
    st.souligne = styleversbooleen(lire(C::STYLE_SOULIGNE));
    st.italique = styleversbooleen(lire(C::STYLE_ITALIQUE));
    st.barre = styleversbooleen(lire(C::STYLE_BARRE));
    st.exposant = en16(styleversnombre(lire(C::STYLE_EXPOSANT)));
    st.couleur = arrondipair(styleversnombre(lire(C::STYLE_COULEUR)));
    if (st.type) continue; // a character style has no paragraph attributes
    st.puce = styleversbooleen(lire(C::STYLE_PUCE));
    st.retraitgauche = arrondipair(styleversnombre(lire(C::STYLE_RETRAITGAUCHE)));
    st.retraitdroit = arrondipair(styleversnombre(lire(C::STYLE_RETRAITDROIT)));
    // Unlike the measures, the whole text must be numeric here: "2 x" gives 0, not 2.
    st.alignement = entiertexte(lire(C::STYLE_ALIGNEMENT));
    st.retrait1ligne = en16(styleversnombre(lire(C::STYLE_RETRAIT1LIGNE)));
    st.indentpuce = arrondipair(styleversnombre(lire(C::STYLE_INDENTPUCE)));
    st.tabulations = lire(C::STYLE_TABULATIONS);
  }
}
