// The loading of the resource files by the text editor. The in-memory index
// must give, for every key, what the profile reader gives; loading all files
// at once must give what one profile read per cell gives; the first file's
// rows, written back and loaded again, come back as they were.
// Input: a flags byte, the length of the first file (two bytes), the first
// file, then the second file.
#include "../bench/chargementparcellule.h"
#include "commun.h"
#include "core/encodage.h"
#include "core/profil.h"
#include "core/textes.h"
#include "core/vueprofil.h"
#include "languages/textesressource.h"
#include <QRegularExpression>
#include <QSet>

namespace fuzz_ressource {

using fuzzcommun::montre;

QByteArray montret(const QString& t) { return fuzzcommun::montre(t.toUtf8()); }

// What lirechaineini gives for a key of section "NOVALECTOR 2000", from bytes.
QString parleprofil(QByteArrayView fichier, const QString& cle) {
  const auto codage = encodage::detecter(fichier);
  const auto s = encodage::encoder(SECTIONRESSOURCE, codage), c = encodage::encoder(cle, codage);
  QByteArray v;
  if (!s || !c || !ini::chercher(fichier, *s, *c, v)) return QString();
  return encodage::decoder(v, codage);
}

// The part before the first "=" of each line, as text of the file's coding.
QStringList partiescles(QByteArrayView fichier) {
  const auto codage = encodage::detecter(fichier);
  const QString t = encodage::decoder(fichier.sliced(encodage::longueurBom(fichier)), codage);
  QStringList parties;
  for (const QString& l : t.split(QRegularExpression(QStringLiteral("[\r\n]")))) {
    const qsizetype egal = l.indexOf(u'=');
    if (egal >= 0) parties.append(l.left(egal));
  }
  return parties;
}

bool memes(const ressource::Textes& a, const ressource::Textes& b) {
  return a.premierlu == b.premierlu && a.numeros == b.numeros && a.colonnes == b.colonnes && a.codages == b.codages;
}

int executer(const uint8_t* donnees, size_t taille) {
  fuzzcommun::Lecteur lecteur(donnees, taille);
  const quint8 drapeaux = lecteur.octet();
  const QByteArrayView premier = lecteur.morceau(lecteur.mot());
  const QByteArrayView second = lecteur.reste;

  // Every number and key either file holds, plus a few the files may miss.
  QStringList cles = {QStringLiteral("4"), QStringLiteral(" 4"), QStringLiteral("-5"), QStringLiteral("9003"),
                      QString()};
  QSet<QString> vues;
  for (const QString& p : partiescles(premier) + partiescles(second)) {
    if (vues.size() > 2000) break;
    const QString n = ressource::numerotexte(p);
    FUZZ_VERIFIER(ressource::numerotexte(n) == n,
                  "number of " + montret(p) + " is " + montret(n) + ", then " + montret(ressource::numerotexte(n)));
    for (const QString& c : {n, p, p.trimmed(), p.toLower()})
      if (!vues.contains(c)) vues.insert(c), cles.append(c);
  }

  // The index against the profile reader.
  const VueProfil index(second.toByteArray());
  FUZZ_VERIFIER(index.codage() == encodage::detecter(second), "coding of the indexed file");
  for (const QString& c : cles) {
    const QString attendu = parleprofil(second, c);
    const QString lu = index.chaine(SECTIONRESSOURCE, c);
    FUZZ_VERIFIER(lu == attendu, "file " + montre(second) + "\n  key " + montret(c) + " gave " + montret(lu) +
                                     ", the reader " + montret(attendu));
  }

  if (!(drapeaux & 1)) return 0;

  // Through files, as the editor loads them.
  const QString f1 = fuzzcommun::chemintemporaire(QStringLiteral("RES2000.FR"));
  const QString f2 = fuzzcommun::chemintemporaire(QStringLiteral("RES2000.EN"));
  const QString absent = fuzzcommun::chemintemporaire(QStringLiteral("RES2000.XX"));
  fuzzcommun::ecrirefichier(f1, premier);
  fuzzcommun::ecrirefichier(f2, second);
  const QStringList fichiers = drapeaux & 2 ? QStringList{f1, f2, absent} : QStringList{f1, f2};
  const ressource::Textes t = ressource::charger(fichiers);
  FUZZ_VERIFIER(memes(t, chargerparcellule(fichiers)),
                "loading at once and cell by cell differ for " + montre(premier) + "\n  and " + montre(second));
  FUZZ_VERIFIER(t.colonnes.size() == fichiers.size() && t.codages[0] == encodage::detecter(premier), "files loaded");
  // A first file in no coding read whole gives no rows, and is named to the
  // administrator rather than shown empty and written over.
  const bool lisible = encodage::detecter(premier) != encodage::Codage::Illisible;
  FUZZ_VERIFIER(t.premierlu == lisible,
                "the first file counted read " + QByteArray(t.premierlu ? "" : "not ") + "in " + montre(premier));
  if (!lisible) {
    FUZZ_VERIFIER(t.numeros.isEmpty(), "rows from an unreadable first file");
    FUZZ_VERIFIER(ressource::composer(t.numeros, t.colonnes[0], t.codages[0]).isEmpty(),
                  "an unreadable file would be written");
    return 0;
  }
  for (const QStringList& colonne : t.colonnes) FUZZ_VERIFIER(colonne.size() == t.numeros.size(), "a column's length");

  // The first file's rows written and loaded again.
  QStringList refuses;
  const auto octets = ressource::composer(t.numeros, t.colonnes[0], t.codages[0], &refuses);
  FUZZ_VERIFIER(refuses.isEmpty(), "texts read from a file cannot be written back: " + montret(refuses.join(u',')));
  const QString f3 = fuzzcommun::chemintemporaire(QStringLiteral("RES2000.DE"));
  fuzzcommun::ecrirefichier(f3, octets);
  const ressource::Textes relu = ressource::charger({f3});
  FUZZ_VERIFIER(relu.numeros == t.numeros && relu.colonnes == QList<QStringList>{t.colonnes[0]} &&
                    relu.codages[0] == t.codages[0],
                "rows written " + montre(octets) + " read back otherwise");
  return 0;
}

} // namespace fuzz_ressource

#ifndef PILOTE_FUZZ_REJOUER
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  return fuzz_ressource::executer(donnees, taille);
}
#endif
