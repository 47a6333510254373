/*
 * Builds the table of settings once from reglages.inc and keeps the loaded values in
 * etat().parametres, one per row at the same position. A setting is reached by its Reglage, which
 * is a row number, or by section and key through a hash. Values begin as the catalogue's defaults;
 * chargegroupe then replaces those of one group with what lireparametre gives. Writes through
 * fixervaleur are converted to the row's form, so the type held in a Valeur stays the one its
 * readers expect.
 */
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

// The rows of reglages.inc, in its order (start-up reads each group top to bottom).
std::vector<LigneCatalogue> construire() {
  // The list that makes the enum Reglage is expanded here a second time into rows, so one entry in
  // reglages.inc gives both the key and its row.
  return {
#define REGLAGE(nom, section, cle, forme, defaut, texte, special, groupe) \
    {R::nom, QStringLiteral(section), QStringLiteral(cle), Forme::forme, defaut, texte, DefautSpecial::special, groupe},
#include "core/reglages.inc"
#undef REGLAGE
  };
}

// Upper case makes the lookup ignore case. The \x01 between the parts keeps "AB" + "C" apart from
// "A" + "BC".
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

// Gives a number the type that the form promises: 5 becomes true for Booleen, a qint16 for Entier,
// a qint32 for Couleur and "5" for Texte.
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
  // Equal sizes mean the values are already there and must be kept. Refilling would lose what was
  // loaded and break references handed out by parametre.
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
    // ligne and parametre use a Reglage directly as an index, so row i must be the one whose enum
    // value is i.
    for (size_t i = 0; i < t.size(); ++i) Q_ASSERT(size_t(t[i].reglage) == i);
    return t;
  }();
  return c;
}

const LigneCatalogue& ligne(Reglage r) { return catalogue()[size_t(r)]; }

Reglage dansfamille(Reglage r, Famille f) {
  if (f == Famille::Documents) return r;
  const LigneCatalogue& l = ligne(r);
  // The twin must exist in the catalogue: a print setting with key "X" needs a row "XDOSSIER" in
  // the same section.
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
    // Rows of other groups keep their present values, so the groups can be loaded at different
    // moments of start-up.
    if (l.groupe != groupe) continue;
    if (estnumerique(l.forme)) {
      etat().parametres[i] = convertir(l.forme, lireparametre(l.section, l.cle, l.defautnumerique));
    } else {
      // The default of such a row is a text in the interface language, known only at run time, so
      // the caller passes it in.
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
  // A text that is not a whole number gives 0.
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
  // The row decides the type, not the argument: 12 given to a text row is stored as "12".
  parametre(section, cle) = convertir(catalogue()[i].forme, valeur);
}

void fixervaleur(const QString& section, const QString& cle, const QString& valeur) {
  const int i = exiger(section, cle);
  // Numeric rows go through the overload above, so "abc" is stored as 0 and "7" in a Booleen row
  // as true.
  if (estnumerique(catalogue()[i].forme)) fixervaleur(section, cle, valeur.toInt());
  else parametre(section, cle) = Valeur(valeur);
}

// Item 1 with attribute 2 gives "TEXTEENTETEGRAS", and "TEXTEENTETEGRASDOSSIER" for the folders.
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

// The reference leads into etat().parametres, so a change made through it is a change of the
// setting. The row must have a text form, else std::get throws.
QString& listegenerateur(int i) { return std::get<QString>(parametre(LISTESGENERATEUR[i])); }
