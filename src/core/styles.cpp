#include "core/styles.h"
#include "core/etat.h"
#include "core/nombres.h"
#include "core/utilisateur.h"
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
  if (r >= 2147483647.0) return std::numeric_limits<qint32>::max();
  if (r <= -2147483648.0) return std::numeric_limits<qint32>::min();
  return qint32(r);
}

void chargestyles() {
  const QString s = QStringLiteral("EDITEUR");
  for (int i = 0; i < MAXSTYLES; ++i) {
    const QString prefixe = QLatin1String("STYLE") + (QLatin1String("0") + QString::number(i)).right(2);
    auto lire = [&](const char* suffixe, const QString& defaut = QString()) {
      return lireregistre(s, prefixe + QLatin1String(suffixe), defaut);
    };
    descriptionstyle& st = etat().tablestyles[i];
    st = descriptionstyle{};
    st.nom = lire("-NOM");
    if (st.nom.isEmpty()) continue;
    const QString zero = QStringLiteral("0");
    st.type = styleversbooleen(lire("-TYPE", zero));
    st.nomdelafonte = lire("-NOMDELAFONTE");
    st.tailledelafonte = en16(styleversnombre(lire("-TAILLEDELAFONTE")));
    st.gras = styleversbooleen(lire("-GRAS", zero));
    st.souligne = styleversbooleen(lire("-SOULIGNE", zero));
    st.italique = styleversbooleen(lire("-ITALIQUE", zero));
    st.barre = styleversbooleen(lire("-BARRE", zero));
    st.exposant = en16(styleversnombre(lire("-EXPOSANT")));
    st.couleur = arrondipair(styleversnombre(lire("-COULEUR")));
    if (st.type) continue; // a character style has no paragraph attributes
    st.puce = styleversbooleen(lire("-PUCE", zero));
    st.retraitgauche = arrondipair(styleversnombre(lire("-RETRAITGAUCHE")));
    st.retraitdroit = arrondipair(styleversnombre(lire("-RETRAITDROIT")));
    st.alignement = entiertexte(lire("-ALIGNEMENT", zero));
    st.retrait1ligne = en16(styleversnombre(lire("-RETRAIT1LIGNE")));
    st.indentpuce = arrondipair(styleversnombre(lire("-INDENTPUCE")));
    st.tabulations = lire("-TABULATIONS");
  }
}
