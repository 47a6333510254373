/*
 * Holds the program's table of settings and moves their values between the stored profiles and
 * memory. Rows come from reglages.inc, expanded several times with a different macro defined each
 * time, and a setting's enum number is its index in the catalogue and in the two arrays kept in
 * etat(). Loading a group reads each row according to its form and store, falling back on the
 * row's default. The accessors then work on the loaded values, and textesecrits turns a value back
 * into the keys and texts to write. Functions that touch those arrays first make sure they are
 * filled, so a setting asked for before its group is loaded gives its built-in default.
 */
#include "core/catalogue.h"
#include "core/demarrage.h"
#include "core/fichiers.h"
#include "core/nombres.h"
#include "core/parametres.h"
#include "core/utilisateur.h"

using R = Reglage;

// The order is the index listegenerateur takes. Each entry must be a setting held as text, since
// that function asks the variant for a QString.
const Reglage LISTESGENERATEUR[NOMBRELISTES] = {R::EDITEUR_GENERATEURLIENAVANTSUPPRIME,
                                                R::EDITEUR_GENERATEURLIENAVANTCONSERVE,
                                                R::EDITEUR_GENERATEURLIENAPRESSUPPRIME,
                                                R::EDITEUR_GENERATEURLIENAPRESCONSERVE,
                                                R::EDITEUR_GENERATEURELEMENTRENVOYANT,
                                                R::EDITEUR_GENERATEURCONJONCTIONS,
                                                R::EDITEUR_GENERATEURPRESELEMENTSUPPRIMER,
                                                R::EDITEUR_GENERATEURARECHERCHER,
                                                R::EDITEUR_GENERATEURPREFIXE,
                                                R::EDITEUR_GENERATEURALIAS,
                                                R::EDITEUR_GENERATEURDERNIERCITE,
                                                R::EDITEUR_GENERATEURCONJONCTIONSART};

namespace {

// The rows of reglages.inc, in its order (start-up reads each group top to bottom).
std::vector<LigneCatalogue> construire() {
  // clang-format off
  return {
#define REGLAGE(nom, section, cle, forme, defaut, texte, special, groupe, magasin, rang, quand, jumeau) \
    {R::nom, QStringLiteral(section), QStringLiteral(cle), Forme::forme, defaut, texte, DefautSpecial::special, \
     groupe, Magasin::magasin, rang, Quand::quand, R::jumeau},
#include "core/reglages.inc"
#undef REGLAGE
  };
  // clang-format on
}

// A font's four keys, in the order they are read and written.
const char* const ATTRIBUTSPOLICE[4] = {
#define ATTRIBUTPOLICE(cle) cle,
#include "core/reglages.inc"
#undef ATTRIBUTPOLICE
};

// The row's key carries a place marker that the attribute's name fills; a runs from 0 to 3: size,
// font name, bold, italic.
QString clepolice(const LigneCatalogue& l, int a) { return l.cle.arg(QLatin1String(ATTRIBUTSPOLICE[a])); }

// Picks the variant type that belongs to the form, so that later std::get calls find what they
// expect. For a yes/no setting a stored -1 or 5 both become true.
Valeur convertir(Forme f, qint32 v) {
  switch (f) {
  case Forme::Booleen: return Valeur(v != 0);
  case Forme::Entier:
  case Forme::Etat: return Valeur(borne16(v));
  case Forme::Longueur:
  case Forme::Couleur: return Valeur(v);
  case Forme::Texte:
  case Forme::ListeMots:
  case Forme::Dossier: return Valeur(QString::number(v));
  case Forme::Police: break;
  }
  return Valeur(v);
}

// Rests on the order of the enum: the forms up to Couleur are the ones held as numbers.
bool estnumerique(Forme f) { return f <= Forme::Couleur; }

// Special defaults are not looked at here, only the row's own; defauttexte resolves them when the
// setting is read.
Valeur defaut(const LigneCatalogue& l) {
  if (l.forme == Forme::Police) return Valeur(descriptionpolice{qint16(l.defautnumerique), l.defauttexte, 0, 0});
  return estnumerique(l.forme) ? convertir(l.forme, l.defautnumerique) : Valeur(l.defauttexte);
}

// Equal sizes mean the arrays are already filled, so later calls change nothing and loaded values
// survive. Both arrays are sized together, which lets the same index serve for either.
void preparer() {
  auto& p = etat().parametres;
  if (p.size() == catalogue().size()) return;
  p.clear();
  for (const LigneCatalogue& l : catalogue()) p.push_back(defaut(l));
  etat().textesstockes.assign(catalogue().size(), std::nullopt);
}

QString defauttexte(const LigneCatalogue& l, const QString& texte1212) {
  switch (l.defautspecial) {
  case DefautSpecial::Aucun: break;
  case DefautSpecial::Texte1212: return texte1212;
  case DefautSpecial::Installation: return etat().installationpardefaut();
  case DefautSpecial::Programme: return etat().dossierprogramme;
  case DefautSpecial::DossierInternet:
    // Built from the application folder as it stands at this call, so that setting has to be
    // loaded first.
    return joindrechemin(parametre<R::BASE_APPLICATION>(), QStringLiteral("internet"));
  }
  return l.defauttexte;
}

descriptionpolice lirepolice(LecturesProfil& lu, const LigneCatalogue& l) {
  descriptionpolice p;
  p.taille = borne16(lireparametre(lu, l.section, clepolice(l, 0), l.defautnumerique));
  p.fonte = lireparametre(lu, l.section, clepolice(l, 1), l.defauttexte);
  p.gras = borne16(lireparametre(lu, l.section, clepolice(l, 2), 0));
  p.italique = borne16(lireparametre(lu, l.section, clepolice(l, 3), 0));
  if (l.magasin != Magasin::IniPuisUtilisateur) return p;
  // The font buttons store the documents fonts per user: what is stored there
  // is in force.
  const QString absent = QStringLiteral("\x01");
  // The null entry marks the font name, the one attribute kept as text.
  qint16* const nombres[4] = {&p.taille, nullptr, &p.gras, &p.italique};
  for (int a = 0; a < 4; ++a) {
    const QString v = lireregistre(lu, l.section, clepolice(l, a), absent);
    // Only a missing key keeps the value read above. A key stored empty still counts: it gives 0
    // for a number, or an empty font name.
    if (v == absent) continue;
    if (nombres[a]) *nombres[a] = borne16(v.toInt());
    else p.fonte = v;
  }
  return p;
}

Valeur lire(LecturesProfil& lu, const LigneCatalogue& l, const QString& texte1212) {
  if (l.forme == Forme::Police) return Valeur(lirepolice(lu, l));
  if (l.magasin == Magasin::Utilisateur) {
    const QString v = lireregistre(lu, l.section, l.cle, defauttexte(l, texte1212));
    // Kept as text whatever the form; valeurentiere converts it when a number is asked for.
    return Valeur(l.forme == Forme::Dossier ? normalisedossier(v) : v);
  }
  if (estnumerique(l.forme)) return convertir(l.forme, lireparametre(lu, l.section, l.cle, l.defautnumerique));
  return Valeur(lireparametre(lu, l.section, l.cle, defauttexte(l, texte1212)));
}

QString texteentier(qint64 n, Forme f) {
  // Anything but zero is written as 1, so a bold value of -1 goes out as "1".
  if (f == Forme::Booleen || f == Forme::Etat) return n != 0 ? QStringLiteral("1") : QStringLiteral("0");
  return formenombre(n);
}

} // namespace

const std::vector<LigneCatalogue>& catalogue() {
  static const std::vector<LigneCatalogue> c = [] {
    std::vector<LigneCatalogue> t = construire();
    // Every lookup by setting depends on row i describing setting number i. A row moved in
    // reglages.inc without its enum entry stops a debug build here.
    for (size_t i = 0; i < t.size(); ++i) Q_ASSERT(size_t(t[i].reglage) == i);
    return t;
  }();
  return c;
}

const LigneCatalogue& ligne(Reglage r) { return catalogue()[size_t(r)]; }

Reglage dansfamille(Reglage r, Famille f) { return f == Famille::Documents ? r : ligne(r).jumeau; }

// Each value is stored before the next row is read, so a row's default may depend on a row above
// it.
void chargegroupe(LecturesProfil& lectures, int groupe, const QString& texte1212) {
  preparer();
  for (const LigneCatalogue& l : catalogue())
    if (l.groupe == groupe) etat().parametres[size_t(l.reglage)] = lire(lectures, l, texte1212);
}

// Keeps the text as stored, before any conversion, for rows with a rank above zero; the others
// stay without a value.
void retenirtextesstockes(LecturesProfil& lectures) {
  preparer();
  for (const LigneCatalogue& l : catalogue())
    if (l.rang > 0) etat().textesstockes[size_t(l.reglage)] = lireparametrebrut(lectures, l.section, l.cle);
}

const std::optional<QString>& textestocke(Reglage r) {
  preparer();
  return etat().textesstockes[size_t(r)];
}

// The reference points into the shared array: assigning through it changes the setting in force.
Valeur& valeurchargee(Reglage r) {
  preparer();
  return etat().parametres[size_t(r)];
}

// Text that is not a number gives 0, and so does a font.
qint32 valeurentiere(Reglage r) {
  const Valeur& v = valeurchargee(r);
  if (const bool* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  if (const qint16* s = std::get_if<qint16>(&v)) return *s;
  if (const qint32* l = std::get_if<qint32>(&v)) return *l;
  if (const QString* t = std::get_if<QString>(&v)) return t->toInt();
  return 0;
}

bool valeurvraie(Reglage r) { return valeurentiere(r) != 0; }

QString valeurtexte(Reglage r) {
  const Valeur& v = valeurchargee(r);
  if (const QString* t = std::get_if<QString>(&v)) return *t;
  return QString::number(valeurentiere(r));
}

// Valid only for a font setting; on another form std::get throws.
descriptionpolice& police(Reglage r) { return std::get<descriptionpolice>(valeurchargee(r)); }

Valeur enforme(Reglage r, qint32 valeur) { return convertir(ligne(r).forme, valeur); }

void fixervaleur(Reglage r, qint32 valeur) { valeurchargee(r) = enforme(r, valeur); }

// For a numeric form the text goes through toInt, so "abc" is stored as 0, or false for a yes/no
// setting.
void fixervaleur(Reglage r, const QString& valeur) {
  if (estnumerique(ligne(r).forme)) fixervaleur(r, valeur.toInt());
  else valeurchargee(r) = Valeur(valeur);
}

// Works on the value handed in, not the loaded one. A font yields four key and text pairs, other
// settings one.
QList<QPair<QString, QString>> textesecrits(Reglage r, const Valeur& v) {
  const LigneCatalogue& l = ligne(r);
  if (const auto* p = std::get_if<descriptionpolice>(&v))
    return {{clepolice(l, 0), formenombre(p->taille)},
            {clepolice(l, 1), p->fonte},
            {clepolice(l, 2), texteentier(p->gras, Forme::Etat)},
            {clepolice(l, 3), texteentier(p->italique, Forme::Etat)}};
  if (const auto* t = std::get_if<QString>(&v)) return {{l.cle, *t}};
  const qint64 n = std::visit(
      [](const auto& x) -> qint64 {
        // Text and fonts have returned above; the other branch is there because std::visit must
        // compile for every type in the variant.
        if constexpr (std::is_arithmetic_v<std::decay_t<decltype(x)>>) return qint64(x);
        else return 0;
      },
      v);
  return {{l.cle, texteentier(n, l.forme)}};
}

const LigneTable& lignetable(CleTable t) {
  // clang-format off
  static const std::vector<LigneTable> lignes = {
#define TABLE(nom, section, mot, rang) {QStringLiteral(section), QStringLiteral(mot), rang},
#include "core/reglages.inc"
#undef TABLE
  };
  // clang-format on
  return lignes[size_t(t)];
}

// A negative n asks for the bare word; with n = 3 the key is the word followed by "3".
QString cletable(CleTable t, int n) {
  const QString& mot = lignetable(t).mot;
  return n < 0 ? mot : mot + QString::number(n);
}

QString lirestyle(LecturesProfil& lectures, int n, CleStyle c) {
  // clang-format off
  static const std::vector<QPair<QString, QString>> cles = {
#define CLESTYLE(nom, section, cle) {QStringLiteral(section), QStringLiteral(cle)},
#include "core/reglages.inc"
#undef CLESTYLE
  };
  // clang-format on
  const auto& [section, cle] = cles[size_t(c)];
  // The style number is padded to two digits: 7 gives "07", 12 stays "12".
  return lireregistre(lectures, section, cle.arg(n, 2, 10, QLatin1Char('0')));
}

// Reads the store directly, past the loaded value; the caller chooses the text that means the key
// is missing.
QString textemagasin(Reglage r, const QString& absent) {
  const LigneCatalogue& l = ligne(r);
  Q_ASSERT(l.groupe == 4 && l.magasin == Magasin::Utilisateur);
  return lireregistre(l.section, l.cle, absent);
}

// Writes the store only: the loaded value stays as it was until it is set or read again.
Resultat ecriremagasin(Reglage r, const QString& texte) {
  const LigneCatalogue& l = ligne(r);
  Q_ASSERT(l.groupe == 4 && l.magasin == Magasin::Utilisateur);
  return ecrireregistre(l.section, l.cle, texte);
}

// i must be below NOMBRELISTES. The caller gets the loaded text itself, so editing it edits the
// setting.
QString& listegenerateur(int i) { return std::get<QString>(valeurchargee(LISTESGENERATEUR[i])); }
