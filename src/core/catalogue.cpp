#include "core/catalogue.h"
#include "core/nombres.h"
#include "core/parametres.h"
#include <QHash>
#include <limits>

const char* const ITEMSPOLICE[NOMBREPOLICES] = {"NOPAGEENTETE", "TEXTEENTETE", "NOPAGEPIED", "TEXTEPIED"};
const char* const ATTRIBUTSPOLICE[4] = {"TAILLE", "FONTE", "GRAS", "ITALIQUE"};

using R = Reglage;

const Reglage LISTESGENERATEUR[NOMBRELISTES] = {
    R::EDITEUR_GENERATEURLIENAVANTSUPPRIME, R::EDITEUR_GENERATEURLIENAVANTCONSERVE,
    R::EDITEUR_GENERATEURLIENAPRESSUPPRIME, R::EDITEUR_GENERATEURLIENAPRESCONSERVE,
    R::EDITEUR_GENERATEURELEMENTRENVOYANT,  R::EDITEUR_GENERATEURCONJONCTIONS,
    R::EDITEUR_GENERATEURPRESELEMENTSUPPRIMER, R::EDITEUR_GENERATEURARECHERCHER,
    R::EDITEUR_GENERATEURPREFIXE,           R::EDITEUR_GENERATEURALIAS,
    R::EDITEUR_GENERATEURDERNIERCITE,       R::EDITEUR_GENERATEURCONJONCTIONSART};

namespace {

// In load order: start-up reads each group top to bottom.
// One row per line, however long: a setting is one line to read and to add.
// clang-format off
std::vector<LigneCatalogue> construire() {
  return {
    {R::PILOTE_EDITEUR, QStringLiteral("PILOTE"), QStringLiteral("EDITEUR"), Forme::Booleen, -1, {}, DefautSpecial::Aucun, 1},
    {R::EDITEUR_UNITE, QStringLiteral("EDITEUR"), QStringLiteral("UNITE"), Forme::Entier, 0, {}, DefautSpecial::Aucun, 1},
    {R::EDITEUR_FOND, QStringLiteral("EDITEUR"), QStringLiteral("FOND"), Forme::Etat, 1, {}, DefautSpecial::Aucun, 1},
    {R::EDITEUR_PRINTERMARGEHAUTEDOSSIER, QStringLiteral("EDITEUR"), QStringLiteral("PRINTERMARGEHAUTEDOSSIER"), Forme::Longueur, 567, {}, DefautSpecial::Aucun, 1},
    {R::EDITEUR_PRINTERMARGEBASSEDOSSIER, QStringLiteral("EDITEUR"), QStringLiteral("PRINTERMARGEBASSEDOSSIER"), Forme::Longueur, 567, {}, DefautSpecial::Aucun, 1},
    {R::EDITEUR_PRINTERMARGEDROITEDOSSIER, QStringLiteral("EDITEUR"), QStringLiteral("PRINTERMARGEDROITEDOSSIER"), Forme::Longueur, 567, {}, DefautSpecial::Aucun, 1},
    {R::EDITEUR_PRINTERMARGEGAUCHEDOSSIER, QStringLiteral("EDITEUR"), QStringLiteral("PRINTERMARGEGAUCHEDOSSIER"), Forme::Longueur, 567, {}, DefautSpecial::Aucun, 1},
    {R::EDITEUR_PRINTERMARGEENTETEDOSSIER, QStringLiteral("EDITEUR"), QStringLiteral("PRINTERMARGEENTETEDOSSIER"), Forme::Longueur, 567, {}, DefautSpecial::Aucun, 1},
    {R::EDITEUR_PRINTERMARGEPIEDDEPAGEDOSSIER, QStringLiteral("EDITEUR"), QStringLiteral("PRINTERMARGEPIEDDEPAGEDOSSIER"), Forme::Longueur, 567, {}, DefautSpecial::Aucun, 1},
    {R::EDITEUR_NOPAGEENTETEDOSSIER, QStringLiteral("EDITEUR"), QStringLiteral("NOPAGEENTETEDOSSIER"), Forme::Etat, 0, {}, DefautSpecial::Aucun, 1},
    {R::EDITEUR_NOPAGEPIEDDOSSIER, QStringLiteral("EDITEUR"), QStringLiteral("NOPAGEPIEDDOSSIER"), Forme::Etat, 0, {}, DefautSpecial::Aucun, 1},
    {R::EDITEUR_TEXTENTETEDOSSIER, QStringLiteral("EDITEUR"), QStringLiteral("TEXTENTETEDOSSIER"), Forme::Texte, 0, {}, DefautSpecial::Aucun, 1},
    {R::EDITEUR_TEXTPIEDDOSSIER, QStringLiteral("EDITEUR"), QStringLiteral("TEXTPIEDDOSSIER"), Forme::Texte, 0, {}, DefautSpecial::Aucun, 1},
    {R::EDITEUR_CADRAGENOPAGEENTETEDOSSIER, QStringLiteral("EDITEUR"), QStringLiteral("CADRAGENOPAGEENTETEDOSSIER"), Forme::Entier, 2, {}, DefautSpecial::Aucun, 1},
    {R::EDITEUR_CADRAGENOPAGEPIEDDOSSIER, QStringLiteral("EDITEUR"), QStringLiteral("CADRAGENOPAGEPIEDDOSSIER"), Forme::Entier, 2, {}, DefautSpecial::Aucun, 1},
    {R::EDITEUR_CADRAGETEXTENTETEDOSSIER, QStringLiteral("EDITEUR"), QStringLiteral("CADRAGETEXTENTETEDOSSIER"), Forme::Entier, 2, {}, DefautSpecial::Aucun, 1},
    {R::EDITEUR_CADRAGETEXTPIEDDOSSIER, QStringLiteral("EDITEUR"), QStringLiteral("CADRAGETEXTPIEDDOSSIER"), Forme::Entier, 2, {}, DefautSpecial::Aucun, 1},
    {R::EDITEUR_CHOIXIMPRIMANTEDOSSIER, QStringLiteral("EDITEUR"), QStringLiteral("CHOIXIMPRIMANTEDOSSIER"), Forme::Booleen, -1, {}, DefautSpecial::Aucun, 1},
    {R::EDITEUR_EJECTIONAUTOMATIQUEDOSSIER, QStringLiteral("EDITEUR"), QStringLiteral("EJECTIONAUTOMATIQUEDOSSIER"), Forme::Booleen, -1, {}, DefautSpecial::Aucun, 1},
    {R::EDITEUR_LIGNESEPARATRICEDOSSIER, QStringLiteral("EDITEUR"), QStringLiteral("LIGNESEPARATRICEDOSSIER"), Forme::Booleen, -1, {}, DefautSpecial::Aucun, 1},
    {R::EDITEUR_NOPAGEENTETETAILLEDOSSIER, QStringLiteral("EDITEUR"), QStringLiteral("NOPAGEENTETETAILLEDOSSIER"), Forme::Entier, 10, {}, DefautSpecial::Aucun, 1},
    {R::EDITEUR_NOPAGEENTETEFONTEDOSSIER, QStringLiteral("EDITEUR"), QStringLiteral("NOPAGEENTETEFONTEDOSSIER"), Forme::Texte, 0, QStringLiteral("Arial"), DefautSpecial::Aucun, 1},
    {R::EDITEUR_NOPAGEENTETEGRASDOSSIER, QStringLiteral("EDITEUR"), QStringLiteral("NOPAGEENTETEGRASDOSSIER"), Forme::Etat, 0, {}, DefautSpecial::Aucun, 1},
    {R::EDITEUR_NOPAGEENTETEITALIQUEDOSSIER, QStringLiteral("EDITEUR"), QStringLiteral("NOPAGEENTETEITALIQUEDOSSIER"), Forme::Etat, 0, {}, DefautSpecial::Aucun, 1},
    {R::EDITEUR_TEXTEENTETETAILLEDOSSIER, QStringLiteral("EDITEUR"), QStringLiteral("TEXTEENTETETAILLEDOSSIER"), Forme::Entier, 10, {}, DefautSpecial::Aucun, 1},
    {R::EDITEUR_TEXTEENTETEFONTEDOSSIER, QStringLiteral("EDITEUR"), QStringLiteral("TEXTEENTETEFONTEDOSSIER"), Forme::Texte, 0, QStringLiteral("Arial"), DefautSpecial::Aucun, 1},
    {R::EDITEUR_TEXTEENTETEGRASDOSSIER, QStringLiteral("EDITEUR"), QStringLiteral("TEXTEENTETEGRASDOSSIER"), Forme::Etat, 0, {}, DefautSpecial::Aucun, 1},
    {R::EDITEUR_TEXTEENTETEITALIQUEDOSSIER, QStringLiteral("EDITEUR"), QStringLiteral("TEXTEENTETEITALIQUEDOSSIER"), Forme::Etat, 0, {}, DefautSpecial::Aucun, 1},
    {R::EDITEUR_NOPAGEPIEDTAILLEDOSSIER, QStringLiteral("EDITEUR"), QStringLiteral("NOPAGEPIEDTAILLEDOSSIER"), Forme::Entier, 10, {}, DefautSpecial::Aucun, 1},
    {R::EDITEUR_NOPAGEPIEDFONTEDOSSIER, QStringLiteral("EDITEUR"), QStringLiteral("NOPAGEPIEDFONTEDOSSIER"), Forme::Texte, 0, QStringLiteral("Arial"), DefautSpecial::Aucun, 1},
    {R::EDITEUR_NOPAGEPIEDGRASDOSSIER, QStringLiteral("EDITEUR"), QStringLiteral("NOPAGEPIEDGRASDOSSIER"), Forme::Etat, 0, {}, DefautSpecial::Aucun, 1},
    {R::EDITEUR_NOPAGEPIEDITALIQUEDOSSIER, QStringLiteral("EDITEUR"), QStringLiteral("NOPAGEPIEDITALIQUEDOSSIER"), Forme::Etat, 0, {}, DefautSpecial::Aucun, 1},
    {R::EDITEUR_TEXTEPIEDTAILLEDOSSIER, QStringLiteral("EDITEUR"), QStringLiteral("TEXTEPIEDTAILLEDOSSIER"), Forme::Entier, 10, {}, DefautSpecial::Aucun, 1},
    {R::EDITEUR_TEXTEPIEDFONTEDOSSIER, QStringLiteral("EDITEUR"), QStringLiteral("TEXTEPIEDFONTEDOSSIER"), Forme::Texte, 0, QStringLiteral("Arial"), DefautSpecial::Aucun, 1},
    {R::EDITEUR_TEXTEPIEDGRASDOSSIER, QStringLiteral("EDITEUR"), QStringLiteral("TEXTEPIEDGRASDOSSIER"), Forme::Etat, 0, {}, DefautSpecial::Aucun, 1},
    {R::EDITEUR_TEXTEPIEDITALIQUEDOSSIER, QStringLiteral("EDITEUR"), QStringLiteral("TEXTEPIEDITALIQUEDOSSIER"), Forme::Etat, 0, {}, DefautSpecial::Aucun, 1},
    {R::GENERALITES_FOND, QStringLiteral("GENERALITES"), QStringLiteral("FOND"), Forme::Etat, 1, {}, DefautSpecial::Aucun, 1},
    {R::GENERALITES_CHECKQUIT, QStringLiteral("GENERALITES"), QStringLiteral("CHECKQUIT"), Forme::Etat, 0, {}, DefautSpecial::Aucun, 1},
    {R::GENERALITES_RESTAUREFEN, QStringLiteral("GENERALITES"), QStringLiteral("RESTAUREFEN"), Forme::Etat, 0, {}, DefautSpecial::Aucun, 1},
    {R::RECHERCHE_MARQUECOULEUR, QStringLiteral("RECHERCHE"), QStringLiteral("MARQUECOULEUR"), Forme::Couleur, 8388863, {}, DefautSpecial::Aucun, 1},
    {R::RECHERCHE_MARQUEBOLD, QStringLiteral("RECHERCHE"), QStringLiteral("MARQUEBOLD"), Forme::Etat, 1, {}, DefautSpecial::Aucun, 1},
    {R::RECHERCHE_MARQUEITALIC, QStringLiteral("RECHERCHE"), QStringLiteral("MARQUEITALIC"), Forme::Etat, 0, {}, DefautSpecial::Aucun, 1},
    {R::RECHERCHE_MARQUEAUTO, QStringLiteral("RECHERCHE"), QStringLiteral("MARQUEAUTO"), Forme::Etat, 1, {}, DefautSpecial::Aucun, 1},
    {R::AIDE_NOMFICHIER, QStringLiteral("AIDE"), QStringLiteral("NOMFICHIER"), Forme::Texte, 0, QStringLiteral("NOVA2000.CHM"), DefautSpecial::Aucun, 1},
    {R::EDITEUR_INCLURECODESTYLE, QStringLiteral("EDITEUR"), QStringLiteral("INCLURECODESTYLE"), Forme::Etat, 1, {}, DefautSpecial::Aucun, 2},
    {R::EDITEUR_CONTROLERLIENDESTRUCTION, QStringLiteral("EDITEUR"), QStringLiteral("CONTROLERLIENDESTRUCTION"), Forme::Etat, 1, {}, DefautSpecial::Aucun, 2},
    {R::EDITEUR_DOCUMENTVIDEDEMARRAGE, QStringLiteral("EDITEUR"), QStringLiteral("DOCUMENTVIDEDEMARRAGE"), Forme::Etat, 1, {}, DefautSpecial::Aucun, 2},
    {R::EDITEUR_FERMERSIDESTRUCTION, QStringLiteral("EDITEUR"), QStringLiteral("FERMERSIDESTRUCTION"), Forme::Etat, 1, {}, DefautSpecial::Aucun, 2},
    {R::EDITEUR_CONFIRMERLESREMPLACEMENTS, QStringLiteral("EDITEUR"), QStringLiteral("CONFIRMERLESREMPLACEMENTS"), Forme::Etat, 1, {}, DefautSpecial::Aucun, 2},
    {R::EDITEUR_DETECTIONPROPRIETES, QStringLiteral("EDITEUR"), QStringLiteral("DETECTIONPROPRIETES"), Forme::Etat, 1, {}, DefautSpecial::Aucun, 2},
    {R::EDITEUR_DETECTIONLIENS, QStringLiteral("EDITEUR"), QStringLiteral("DETECTIONLIENS"), Forme::Etat, 1, {}, DefautSpecial::Aucun, 2},
    {R::EDITEUR_STYLEAUTOMATIQUE, QStringLiteral("EDITEUR"), QStringLiteral("STYLEAUTOMATIQUE"), Forme::Etat, 1, {}, DefautSpecial::Aucun, 2},
    {R::EDITEUR_ENREGISTREMENTAUTOMATIQUE, QStringLiteral("EDITEUR"), QStringLiteral("ENREGISTREMENTAUTOMATIQUE"), Forme::Etat, 0, {}, DefautSpecial::Aucun, 2},
    {R::EDITEUR_GENERATEURLIENAVANTCONSERVE, QStringLiteral("EDITEUR"), QStringLiteral("GENERATEURLIENAVANTCONSERVE"), Forme::ListeMots, 0, {}, DefautSpecial::Aucun, 2},
    {R::EDITEUR_GENERATEURLIENAVANTSUPPRIME, QStringLiteral("EDITEUR"), QStringLiteral("GENERATEURLIENAVANTSUPPRIME"), Forme::ListeMots, 0, {}, DefautSpecial::Aucun, 2},
    {R::EDITEUR_GENERATEURLIENAPRESCONSERVE, QStringLiteral("EDITEUR"), QStringLiteral("GENERATEURLIENAPRESCONSERVE"), Forme::ListeMots, 0, {}, DefautSpecial::Aucun, 2},
    {R::EDITEUR_GENERATEURLIENAPRESSUPPRIME, QStringLiteral("EDITEUR"), QStringLiteral("GENERATEURLIENAPRESSUPPRIME"), Forme::ListeMots, 0, {}, DefautSpecial::Aucun, 2},
    {R::EDITEUR_GENERATEURARECHERCHER, QStringLiteral("EDITEUR"), QStringLiteral("GENERATEURARECHERCHER"), Forme::ListeMots, 0, {}, DefautSpecial::Aucun, 2},
    {R::EDITEUR_GENERATEURPRESELEMENTSUPPRIMER, QStringLiteral("EDITEUR"), QStringLiteral("GENERATEURPRESELEMENTSUPPRIMER"), Forme::ListeMots, 0, {}, DefautSpecial::Aucun, 2},
    {R::EDITEUR_GENERATEURCONJONCTIONSART, QStringLiteral("EDITEUR"), QStringLiteral("GENERATEURCONJONCTIONSART"), Forme::ListeMots, 0, {}, DefautSpecial::Aucun, 2},
    {R::EDITEUR_GENERATEURCONJONCTIONS, QStringLiteral("EDITEUR"), QStringLiteral("GENERATEURCONJONCTIONS"), Forme::ListeMots, 0, {}, DefautSpecial::Aucun, 2},
    {R::EDITEUR_GENERATEURELEMENTRENVOYANT, QStringLiteral("EDITEUR"), QStringLiteral("GENERATEURELEMENTRENVOYANT"), Forme::ListeMots, 0, {}, DefautSpecial::Aucun, 2},
    {R::EDITEUR_GENERATEURDERNIERCITE, QStringLiteral("EDITEUR"), QStringLiteral("GENERATEURDERNIERCITE"), Forme::ListeMots, 0, {}, DefautSpecial::Aucun, 2},
    {R::EDITEUR_GENERATEURALIAS, QStringLiteral("EDITEUR"), QStringLiteral("GENERATEURALIAS"), Forme::ListeMots, 0, {}, DefautSpecial::Aucun, 2},
    {R::EDITEUR_GENERATEURPREFIXE, QStringLiteral("EDITEUR"), QStringLiteral("GENERATEURPREFIXE"), Forme::ListeMots, 0, {}, DefautSpecial::Aucun, 2},
    {R::EDITEUR_PRINTERMARGEHAUTE, QStringLiteral("EDITEUR"), QStringLiteral("PRINTERMARGEHAUTE"), Forme::Longueur, 567, {}, DefautSpecial::Aucun, 2},
    {R::EDITEUR_PRINTERMARGEBASSE, QStringLiteral("EDITEUR"), QStringLiteral("PRINTERMARGEBASSE"), Forme::Longueur, 567, {}, DefautSpecial::Aucun, 2},
    {R::EDITEUR_PRINTERMARGEDROITE, QStringLiteral("EDITEUR"), QStringLiteral("PRINTERMARGEDROITE"), Forme::Longueur, 567, {}, DefautSpecial::Aucun, 2},
    {R::EDITEUR_PRINTERMARGEGAUCHE, QStringLiteral("EDITEUR"), QStringLiteral("PRINTERMARGEGAUCHE"), Forme::Longueur, 567, {}, DefautSpecial::Aucun, 2},
    {R::EDITEUR_PRINTERMARGEENTETE, QStringLiteral("EDITEUR"), QStringLiteral("PRINTERMARGEENTETE"), Forme::Longueur, 567, {}, DefautSpecial::Aucun, 2},
    {R::EDITEUR_PRINTERMARGEPIEDDEPAGE, QStringLiteral("EDITEUR"), QStringLiteral("PRINTERMARGEPIEDDEPAGE"), Forme::Longueur, 567, {}, DefautSpecial::Aucun, 2},
    {R::EDITEUR_NOPAGEENTETE, QStringLiteral("EDITEUR"), QStringLiteral("NOPAGEENTETE"), Forme::Etat, 0, {}, DefautSpecial::Aucun, 2},
    {R::EDITEUR_NOPAGEPIED, QStringLiteral("EDITEUR"), QStringLiteral("NOPAGEPIED"), Forme::Etat, 0, {}, DefautSpecial::Aucun, 2},
    {R::EDITEUR_TEXTENTETE, QStringLiteral("EDITEUR"), QStringLiteral("TEXTENTETE"), Forme::Texte, 0, {}, DefautSpecial::Aucun, 2},
    {R::EDITEUR_TEXTPIED, QStringLiteral("EDITEUR"), QStringLiteral("TEXTPIED"), Forme::Texte, 0, {}, DefautSpecial::Aucun, 2},
    {R::EDITEUR_CADRAGENOPAGEENTETE, QStringLiteral("EDITEUR"), QStringLiteral("CADRAGENOPAGEENTETE"), Forme::Entier, 2, {}, DefautSpecial::Aucun, 2},
    {R::EDITEUR_CADRAGENOPAGEPIED, QStringLiteral("EDITEUR"), QStringLiteral("CADRAGENOPAGEPIED"), Forme::Entier, 2, {}, DefautSpecial::Aucun, 2},
    {R::EDITEUR_CADRAGETEXTENTETE, QStringLiteral("EDITEUR"), QStringLiteral("CADRAGETEXTENTETE"), Forme::Entier, 2, {}, DefautSpecial::Aucun, 2},
    {R::EDITEUR_CADRAGETEXTPIED, QStringLiteral("EDITEUR"), QStringLiteral("CADRAGETEXTPIED"), Forme::Entier, 2, {}, DefautSpecial::Aucun, 2},
    {R::EDITEUR_CHOIXIMPRIMANTE, QStringLiteral("EDITEUR"), QStringLiteral("CHOIXIMPRIMANTE"), Forme::Booleen, -1, {}, DefautSpecial::Aucun, 2},
    {R::EDITEUR_EJECTIONAUTOMATIQUE, QStringLiteral("EDITEUR"), QStringLiteral("EJECTIONAUTOMATIQUE"), Forme::Booleen, -1, {}, DefautSpecial::Aucun, 2},
    {R::EDITEUR_LIGNESEPARATRICE, QStringLiteral("EDITEUR"), QStringLiteral("LIGNESEPARATRICE"), Forme::Booleen, -1, {}, DefautSpecial::Aucun, 2},
    {R::EDITEUR_NOPAGEENTETETAILLE, QStringLiteral("EDITEUR"), QStringLiteral("NOPAGEENTETETAILLE"), Forme::Entier, 10, {}, DefautSpecial::Aucun, 2},
    {R::EDITEUR_NOPAGEENTETEFONTE, QStringLiteral("EDITEUR"), QStringLiteral("NOPAGEENTETEFONTE"), Forme::Texte, 0, QStringLiteral("Arial"), DefautSpecial::Aucun, 2},
    {R::EDITEUR_NOPAGEENTETEGRAS, QStringLiteral("EDITEUR"), QStringLiteral("NOPAGEENTETEGRAS"), Forme::Etat, 0, {}, DefautSpecial::Aucun, 2},
    {R::EDITEUR_NOPAGEENTETEITALIQUE, QStringLiteral("EDITEUR"), QStringLiteral("NOPAGEENTETEITALIQUE"), Forme::Etat, 0, {}, DefautSpecial::Aucun, 2},
    {R::EDITEUR_TEXTEENTETETAILLE, QStringLiteral("EDITEUR"), QStringLiteral("TEXTEENTETETAILLE"), Forme::Entier, 10, {}, DefautSpecial::Aucun, 2},
    {R::EDITEUR_TEXTEENTETEFONTE, QStringLiteral("EDITEUR"), QStringLiteral("TEXTEENTETEFONTE"), Forme::Texte, 0, QStringLiteral("Arial"), DefautSpecial::Aucun, 2},
    {R::EDITEUR_TEXTEENTETEGRAS, QStringLiteral("EDITEUR"), QStringLiteral("TEXTEENTETEGRAS"), Forme::Etat, 0, {}, DefautSpecial::Aucun, 2},
    {R::EDITEUR_TEXTEENTETEITALIQUE, QStringLiteral("EDITEUR"), QStringLiteral("TEXTEENTETEITALIQUE"), Forme::Etat, 0, {}, DefautSpecial::Aucun, 2},
    {R::EDITEUR_NOPAGEPIEDTAILLE, QStringLiteral("EDITEUR"), QStringLiteral("NOPAGEPIEDTAILLE"), Forme::Entier, 10, {}, DefautSpecial::Aucun, 2},
    {R::EDITEUR_NOPAGEPIEDFONTE, QStringLiteral("EDITEUR"), QStringLiteral("NOPAGEPIEDFONTE"), Forme::Texte, 0, QStringLiteral("Arial"), DefautSpecial::Aucun, 2},
    {R::EDITEUR_NOPAGEPIEDGRAS, QStringLiteral("EDITEUR"), QStringLiteral("NOPAGEPIEDGRAS"), Forme::Etat, 0, {}, DefautSpecial::Aucun, 2},
    {R::EDITEUR_NOPAGEPIEDITALIQUE, QStringLiteral("EDITEUR"), QStringLiteral("NOPAGEPIEDITALIQUE"), Forme::Etat, 0, {}, DefautSpecial::Aucun, 2},
    {R::EDITEUR_TEXTEPIEDTAILLE, QStringLiteral("EDITEUR"), QStringLiteral("TEXTEPIEDTAILLE"), Forme::Entier, 10, {}, DefautSpecial::Aucun, 2},
    {R::EDITEUR_TEXTEPIEDFONTE, QStringLiteral("EDITEUR"), QStringLiteral("TEXTEPIEDFONTE"), Forme::Texte, 0, QStringLiteral("Arial"), DefautSpecial::Aucun, 2},
    {R::EDITEUR_TEXTEPIEDGRAS, QStringLiteral("EDITEUR"), QStringLiteral("TEXTEPIEDGRAS"), Forme::Etat, 0, {}, DefautSpecial::Aucun, 2},
    {R::EDITEUR_TEXTEPIEDITALIQUE, QStringLiteral("EDITEUR"), QStringLiteral("TEXTEPIEDITALIQUE"), Forme::Etat, 0, {}, DefautSpecial::Aucun, 2},
    {R::WEB_AIDE, QStringLiteral("WEB"), QStringLiteral("AIDE"), Forme::Texte, 0, ADRESSEAIDEWEB, DefautSpecial::Aucun, 2},
    {R::WEB_TESTCONNECT, QStringLiteral("WEB"), QStringLiteral("TESTCONNECT"), Forme::Booleen, -1, {}, DefautSpecial::Aucun, 2},
    {R::WEB_MAJCOMMANDE, QStringLiteral("WEB"), QStringLiteral("MAJCOMMANDE"), Forme::Texte, 0, QStringLiteral("Relais.exe"), DefautSpecial::Aucun, 2},
    {R::EDITEUR_GENERATEURLIENSTYLE, QStringLiteral("EDITEUR"), QStringLiteral("GENERATEURLIENSTYLE"), Forme::Texte, 0, {}, DefautSpecial::Texte1212, 3},
  };
// clang-format on
}

QString clehash(const QString& section, const QString& cle) {
  return section.toUpper() + QLatin1Char('\x01') + cle.toUpper();
}

const QHash<QString, int>& index() {
  static const QHash<QString, int> h = [] {
    QHash<QString, int> r;
    const auto& c = catalogue();
    for (int i = 0; i < int(c.size()); ++i) r.insert(clehash(c[i].section, c[i].cle), i);
    return r;
  }();
  return h;
}

Valeur convertir(Forme f, qint32 v) {
  switch (f) {
  case Forme::Booleen: return Valeur(v != 0);
  case Forme::Entier:
  case Forme::Etat: return Valeur(borne16(v));
  case Forme::Longueur:
  case Forme::Couleur: return Valeur(v);
  case Forme::Texte:
  case Forme::ListeMots: return Valeur(QString::number(v));
  }
  return Valeur(v);
}

bool estnumerique(Forme f) { return f != Forme::Texte && f != Forme::ListeMots; }

void preparer() {
  auto& p = etat().parametres;
  if (p.size() == catalogue().size()) return;
  p.clear();
  for (const LigneCatalogue& l : catalogue())
    p.push_back(estnumerique(l.forme) ? convertir(l.forme, l.defautnumerique) : Valeur(l.defauttexte));
}

int exiger(const QString& section, const QString& cle) {
  const int i = indexcatalogue(section, cle);
  Q_ASSERT_X(i >= 0, "catalogue", qPrintable(section + QLatin1Char('/') + cle));
  return i;
}

} // namespace

const std::vector<LigneCatalogue>& catalogue() {
  static const std::vector<LigneCatalogue> c = [] {
    std::vector<LigneCatalogue> t = construire();
    for (size_t i = 0; i < t.size(); ++i) Q_ASSERT(size_t(t[i].reglage) == i);
    return t;
  }();
  return c;
}

const LigneCatalogue& ligne(Reglage r) { return catalogue()[size_t(r)]; }

Reglage dansfamille(Reglage r, Famille f) {
  if (f == Famille::Documents) return r;
  const LigneCatalogue& l = ligne(r);
  return catalogue()[size_t(exiger(l.section, l.cle + QLatin1String("DOSSIER")))].reglage;
}

Valeur& parametre(Reglage r) {
  preparer();
  return etat().parametres[size_t(r)];
}

qint32 valeurentiere(Reglage r) { return valeurentiere(ligne(r).section, ligne(r).cle); }
bool valeurvraie(Reglage r) { return valeurentiere(r) != 0; }
QString valeurtexte(Reglage r) { return valeurtexte(ligne(r).section, ligne(r).cle); }
void fixervaleur(Reglage r, qint32 valeur) { fixervaleur(ligne(r).section, ligne(r).cle, valeur); }

int indexcatalogue(const QString& section, const QString& cle) { return index().value(clehash(section, cle), -1); }

void chargegroupe(int groupe, const QString& texte1212) {
  preparer();
  const auto& c = catalogue();
  for (size_t i = 0; i < c.size(); ++i) {
    const LigneCatalogue& l = c[i];
    if (l.groupe != groupe) continue;
    if (estnumerique(l.forme)) {
      etat().parametres[i] = convertir(l.forme, lireparametre(l.section, l.cle, l.defautnumerique));
    } else {
      const QString defaut = l.defautspecial == DefautSpecial::Texte1212 ? texte1212 : l.defauttexte;
      etat().parametres[i] = Valeur(lireparametre(l.section, l.cle, defaut));
    }
  }
}

Valeur& parametre(const QString& section, const QString& cle) {
  preparer();
  return etat().parametres[exiger(section, cle)];
}

qint32 valeurentiere(const QString& section, const QString& cle) {
  const Valeur& v = parametre(section, cle);
  if (const bool* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  if (const qint16* s = std::get_if<qint16>(&v)) return *s;
  if (const qint32* l = std::get_if<qint32>(&v)) return *l;
  return std::get<QString>(v).toInt();
}

bool valeurvraie(const QString& section, const QString& cle) { return valeurentiere(section, cle) != 0; }

QString valeurtexte(const QString& section, const QString& cle) {
  const Valeur& v = parametre(section, cle);
  if (const QString* t = std::get_if<QString>(&v)) return *t;
  return QString::number(valeurentiere(section, cle));
}

void fixervaleur(const QString& section, const QString& cle, qint32 valeur) {
  const int i = exiger(section, cle);
  parametre(section, cle) = convertir(catalogue()[i].forme, valeur);
}

void fixervaleur(const QString& section, const QString& cle, const QString& valeur) {
  const int i = exiger(section, cle);
  if (estnumerique(catalogue()[i].forme)) fixervaleur(section, cle, valeur.toInt());
  else parametre(section, cle) = Valeur(valeur);
}

QString clepolice(Famille f, int i, int a) {
  QString k = QLatin1String(ITEMSPOLICE[i]) + QLatin1String(ATTRIBUTSPOLICE[a]);
  if (f == Famille::Dossiers) k += QLatin1String("DOSSIER");
  return k;
}

descriptionpolice police(Famille f, int i) {
  const QString s = QStringLiteral("EDITEUR");
  descriptionpolice p;
  p.taille = qint16(valeurentiere(s, clepolice(f, i, 0)));
  p.fonte = valeurtexte(s, clepolice(f, i, 1));
  p.gras = qint16(valeurentiere(s, clepolice(f, i, 2)));
  p.italique = qint16(valeurentiere(s, clepolice(f, i, 3)));
  return p;
}

void fixerpolice(Famille f, int i, const descriptionpolice& p) {
  const QString s = QStringLiteral("EDITEUR");
  fixervaleur(s, clepolice(f, i, 0), p.taille);
  fixervaleur(s, clepolice(f, i, 1), p.fonte);
  fixervaleur(s, clepolice(f, i, 2), p.gras);
  fixervaleur(s, clepolice(f, i, 3), p.italique);
}

QString& listegenerateur(int i) { return std::get<QString>(parametre(LISTESGENERATEUR[i])); }
