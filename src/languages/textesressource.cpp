#include "languages/textesressource.h"
#include "core/etat.h"
#include "core/fichiers.h"
#include "core/grammaire.h"
#include "core/profil.h"
#include "core/textes.h"
#include "core/vueprofil.h"
#include <optional>

namespace ressource {

namespace {

const QByteArray ENTETE = QByteArrayLiteral("[NOVALECTOR 2000]\r\n");

using grammaire::blanc;

// Calls 'ligne' with each line holding a key (its content and its first
// "="), as the profile reader cuts them.
template <typename Ch, typename F>
void parlignes(const Ch* d, qsizetype n, F ligne) {
  for (qsizetype p = 0; p < n;) {
    const grammaire::Ligne l = grammaire::ligne(d, p, n);
    if (l.egal >= 0) ligne(d + p, l.fin - p, l.egal - p);
    p = l.suivante;
  }
}

} // namespace

QString numerotexte(QStringView partie) {
  QString signes;
  for (QChar c : partie)
    if (!blanc(c.unicode())) signes += c;
  qsizetype i = 0;
  bool negatif = false;
  if (i < signes.size() && (signes[i] == u'-' || signes[i] == u'+')) negatif = signes[i++] == u'-';
  qint64 entier = 0;
  bool depasse = false;
  for (; i < signes.size() && signes[i].isDigit() && signes[i].unicode() < 128; ++i) {
    entier = entier * 10 + (signes[i].unicode() - u'0');
    if (entier > 1000000) depasse = true, entier = 1000000;
  }
  if (i < signes.size() && signes[i] == u'.') {
    // Round half to even, as the conversion to a 16-bit integer always did.
    QString fraction;
    for (++i; i < signes.size() && signes[i].isDigit() && signes[i].unicode() < 128; ++i) fraction += signes[i];
    if (!fraction.isEmpty()) {
      const int premier = fraction[0].unicode() - u'0';
      bool reste = false;
      for (qsizetype k = 1; k < fraction.size(); ++k) reste = reste || fraction[k] != u'0';
      if (premier > 5 || (premier == 5 && (reste || entier % 2 == 1))) ++entier;
    }
  }
  const qint64 valeur = negatif ? -entier : entier;
  if (depasse || valeur < 1 || valeur > 32767) return QString();
  return QString::number(valeur);
}

namespace {

// The first file: its lines in order, blank lines, lines without "=" and
// lines without a text number left out.
void lirepremier(const QByteArray& octets, Textes& t) {
  const encodage::Codage codage = encodage::detecter(octets);
  t.premierlu = t.premierlu && codage != encodage::Codage::Illisible;
  t.codages.append(codage);
  t.originaux.append(codage == encodage::Codage::Utf8AvecBom ? octets : QByteArray());
  t.colonnes.append(QStringList());
  const QString texte = encodage::decoder(QByteArrayView(octets).sliced(encodage::longueurmarque(octets)), codage);
  parlignes(texte.constData(), texte.size(), [&](const QChar* a, qsizetype taille, qsizetype egal) {
    const QStringView ligne(a, taille);
    const QString numero = numerotexte(ligne.first(egal));
    if (numero.isEmpty()) return;
    t.numeros.append(numero);
    t.colonnes[0].append(ligne.sliced(egal + 1).toString());
  });
}

} // namespace

Textes charger(const QStringList& fichiers, qint64 plafond) {
  Textes t;
  if (fichiers.isEmpty()) return t;
  qint64 total = 0;
  // A column costs its file's bytes and a cell per row ('lignes'; for the
  // first file, its "=" bytes at most). Judged by the size before the read, so
  // that a file past the cap is never read, and again by what was read, for
  // one that grew meanwhile. A first file larger than any reader takes is
  // refused by the read, which says why. Nothing when past the cap; a file
  // that could not be read (a pipe, a link to a device) reads as nothing.
  const auto lire = [&](const QString& fichier, qint64 lignes) -> std::optional<Lu> {
    const qint64 taille = qMax<qint64>(0, longueurfichier(fichier));
    if (lignes < 0 && taille > TAILLEMAXIMALE) return lirefichierborne(fichier);
    const qint64 reste = plafond - total - qMax<qint64>(0, lignes) * CELLULE;
    if (taille > reste) return std::nullopt;
    Lu lu = lirefichierborne(fichier);
    const qint64 cout = lu.octets.size() + (lignes < 0 ? lu.octets.count('=') * CELLULE : 0);
    if (cout > reste) return std::nullopt;
    total += cout + qMax<qint64>(0, lignes) * CELLULE;
    return lu;
  };
  const auto fermee = [&t] {
    t.colonnes.append(QStringList());
    t.codages.append(encodage::Codage::Illisible);
    t.originaux.append(QByteArray());
    t.ouverts.append(false);
  };
  const std::optional<Lu> premier = lire(fichiers[0], -1);
  if (!premier) {
    // Without the first file there are no numbers to read the others by.
    t.premierlu = false;
    for (qsizetype j = 0; j < fichiers.size(); ++j) fermee();
    return t;
  }
  t.premierlu = bool(*premier);
  t.raisonpremier = premier->raison();
  lirepremier(premier->octets, t);
  t.ouverts.append(true);
  for (qsizetype j = 1; j < fichiers.size(); ++j) {
    const std::optional<Lu> lu = lire(fichiers[j], t.numeros.size());
    if (!lu) {
      fermee();
      continue;
    }
    const QByteArray& octets = lu->octets;
    t.ouverts.append(true);
    const VueProfil index(octets);
    QStringList colonne;
    colonne.reserve(t.numeros.size());
    for (const QString& n : std::as_const(t.numeros)) colonne.append(index.chaine(SECTIONRESSOURCE, n));
    t.colonnes.append(colonne);
    t.codages.append(index.codage());
    t.originaux.append(index.codage() == encodage::Codage::Utf8AvecBom ? octets : QByteArray());
  }
  return t;
}

QByteArray composer(const QStringList& numeros, const QStringList& textes, encodage::Codage codage,
                    QStringList* refuses, const QStringList& anciens, bool parlelecteur, const QByteArray& original) {
  if (refuses) refuses->clear();
  if (codage == encodage::Codage::Illisible) return QByteArray();
  const std::optional<VueProfil> avant =
      original.isEmpty() || !parlelecteur ? std::nullopt : std::optional<VueProfil>(original);
  // The first file is read line by line, blanks and repeated numbers kept: row
  // r was its r-th line holding "=" ("=" and line ends are single bytes in UTF-8).
  QList<QByteArrayView> lignesbrutes;
  if (!parlelecteur && !original.isEmpty()) {
    const qsizetype marque = encodage::longueurmarque(original);
    parlignes(original.constData() + marque, original.size() - marque,
              [&](const char* a, qsizetype taille, qsizetype egal) {
                const QByteArrayView ligne(a, taille);
                if (!numerotexte(encodage::decoder(ligne.first(egal), encodage::Codage::Utf8AvecBom)).isEmpty())
                  lignesbrutes.append(ligne.sliced(egal + 1));
              });
  }
  const QByteArray egal = *encodage::encoder(QStringLiteral("="), codage),
                   fin = *encodage::encoder(QStringLiteral("\r\n"), codage);
  const QByteArray guillemet = *encodage::encoder(QStringLiteral("\""), codage);
  // The bytes of one text: those it was read from when they read the same (so
  // stray bytes of a UTF-8 file survive), else its coding; read again through
  // the profile reader, it takes one more pair of quotes where that reader
  // would take one off.
  auto forme = [&](qsizetype r, const QString& texte) -> std::optional<QByteArray> {
    // A line break inside a text would make other lines of it.
    const QString t = QString(texte).replace(u'\r', u' ').replace(u'\n', u' ');
    std::optional<QByteArray> v;
    if (avant) v = avant->valeur(SECTIONRESSOURCE, numeros[r]);
    else if (r < lignesbrutes.size()) v = lignesbrutes[r].toByteArray();
    if (!v || encodage::decoder(*v, codage) != t) v = encodage::encoder(t, codage);
    if (v && parlelecteur && ini::formeecrite(t).size() != t.size()) v = guillemet + *v + guillemet;
    return v;
  };
  QByteArray octets = encodage::marque(codage) + *encodage::encoder(QString::fromLatin1(ENTETE), codage);
  for (qsizetype r = 0; r < numeros.size(); ++r) {
    const std::optional<QByteArray> numero = encodage::encoder(numeros[r], codage);
    std::optional<QByteArray> valeur = numero ? forme(r, textes.value(r)) : std::nullopt;
    if (!valeur) {
      if (refuses) refuses->append(numeros[r]);
      // The old text when the file can hold it, else the row stays out of this file only.
      if (numero) valeur = forme(r, anciens.value(r));
      if (!valeur) continue;
    }
    octets.append(*numero).append(egal).append(*valeur).append(fin);
  }
  return octets;
}

} // namespace ressource
