#pragma once
// The catalogue of every setting that start-up loads: one table of data, in
// load order, read by one loop per group. Each setting has one typed key and
// one row that says all there is to know of it; the window binds its controls
// to these keys.
#include "etat.h"
#include "resultat.h"
#include <QList>
#include <QPair>
#include <QString>
#include <optional>
#include <vector>

// Stored form, and so the type of the loaded value (TypeForme below):
// Booleen -> bool; Entier, Etat -> qint16; Longueur, Couleur -> qint32;
// Texte, ListeMots, Dossier -> QString (a Dossier ends with the separator once
// loaded); Police -> descriptionpolice (four keys).
enum class Forme { Booleen, Entier, Etat, Longueur, Couleur, Texte, ListeMots, Dossier, Police };

// Where a default comes from when it is not a plain value: the link style's
// text 1212, the installation's folder, the program's folder, the "internet"
// folder of the application folder.
enum class DefautSpecial { Aucun, Texte1212, Installation, Programme, DossierInternet };

// Where start-up reads a setting (see reglages.inc).
enum class Magasin { Ini, Utilisateur, IniPuisUtilisateur };

// When a setting is written (see reglages.inc).
enum class Quand { Jamais, Immediat, Valider, SiChange, SiChangeAverti, Toujours };

// The two print layouts: documents, and folders (keys ending in "DOSSIER").
enum class Famille { Documents, Dossiers };

// One key per setting, named after its section and key, in load order.
enum class Reglage {
#define REGLAGE(nom, ...) nom,
#include "core/reglages.inc"
#undef REGLAGE
};

struct LigneCatalogue {
  Reglage reglage;
  QString section;
  QString cle;
  Forme forme;
  qint32 defautnumerique; // numeric forms, a font's size
  QString defauttexte;    // text forms, a font's name
  DefautSpecial defautspecial;
  int groupe;
  Magasin magasin;
  int rang; // place in the order of writing; 0: Valider does not write it
  Quand quand;
  Reglage jumeau;
};

// clang-format off
template <Forme> struct TypeForme;
template <> struct TypeForme<Forme::Booleen> { using type = bool; };
template <> struct TypeForme<Forme::Entier> { using type = qint16; };
template <> struct TypeForme<Forme::Etat> { using type = qint16; };
template <> struct TypeForme<Forme::Longueur> { using type = qint32; };
template <> struct TypeForme<Forme::Couleur> { using type = qint32; };
template <> struct TypeForme<Forme::Texte> { using type = QString; };
template <> struct TypeForme<Forme::ListeMots> { using type = QString; };
template <> struct TypeForme<Forme::Dossier> { using type = QString; };
template <> struct TypeForme<Forme::Police> { using type = descriptionpolice; };

// The stored form of each row, known to the compiler.
inline constexpr Forme FORMES[] = {
#define REGLAGE(nom, section, cle, forme, ...) Forme::forme,
#include "core/reglages.inc"
#undef REGLAGE
};

template <Reglage r> using TypeReglage = typename TypeForme<FORMES[size_t(r)]>::type;
// clang-format on

const std::vector<LigneCatalogue>& catalogue();
const LigneCatalogue& ligne(Reglage r);

class LecturesProfil;

// Loads the rows of one group into etat().parametres, through start-up's reading.
// texte1212: the default of the link style (text 1212), fetched once by start-up.
void chargegroupe(LecturesProfil& lectures, int groupe, const QString& texte1212 = QString());
// Keeps the stored text in pilote.ini of every row Valider writes, as it is
// now (start-up calls it once every row is loaded).
void retenirtextesstockes(LecturesProfil& lectures);
// That stored text, whole and as written; none when the key is absent.
const std::optional<QString>& textestocke(Reglage r);

// The folders twin of a documents print setting; r itself for Documents.
Reglage dansfamille(Reglage r, Famille f);

// Loaded value, of the row's type.
Valeur& valeurchargee(Reglage r);
template <Reglage r>
TypeReglage<r>& parametre() {
  return std::get<TypeReglage<r>>(valeurchargee(r));
}

// The database folder's setting: start-up looks for pilote.ini there, a
// private copy sets it, and the database is created in the folder loaded.
inline constexpr Reglage REGLAGEBASE = Reglage::BASE_CHEMIN;
// The database folder chosen at start-up, whatever the window now shows.
inline const QString& dossierbase() { return parametre<REGLAGEBASE>(); }

// Loaded values whatever their type.
qint32 valeurentiere(Reglage r); // a boolean gives 1 or 0
bool valeurvraie(Reglage r);     // non-zero
QString valeurtexte(Reglage r);
descriptionpolice& police(Reglage r);
// A number as a value of row r's type.
Valeur enforme(Reglage r, qint32 valeur);
// Replaces a loaded value, converted to the row's type.
void fixervaleur(Reglage r, qint32 valeur);
void fixervaleur(Reglage r, const QString& valeur);

// The keys a value of row r is stored under and their texts, in the order
// they are written: one key, or the four of a font.
QList<QPair<QString, QString>> textesecrits(Reglage r, const Valeur& v);

// The keys of the language and tool tables.
enum class CleTable {
#define TABLE(nom, ...) nom,
#include "core/reglages.inc"
#undef TABLE
};
struct LigneTable {
  QString section, mot;
  int rang; // place in the order of writing
};
const LigneTable& lignetable(CleTable t);
// The key of entry n ("TEXT", 3: "TEXT3"); the word alone when n is negative.
QString cletable(CleTable t, int n = -1);

// The keys of the editor's styles.
enum class CleStyle {
#define CLESTYLE(nom, ...) nom,
#include "core/reglages.inc"
#undef CLESTYLE
};
// Attribute c of style n (0 to MAXSTYLES - 1) as the per-user store holds it;
// empty when it holds none.
QString lirestyle(LecturesProfil& lectures, int n, CleStyle c);

// A row of load group 4, read anew from the per-user store where it is used:
// its text, 'absent' when the store holds none; and that text stored.
QString textemagasin(Reglage r, const QString& absent = QString());
Resultat ecriremagasin(Reglage r, const QString& texte);

// Print fonts: four items in each family.
inline constexpr int NOMBREPOLICES = 4;

// The twelve link-generator word lists, by index of the modiflistelien buttons.
inline constexpr int NOMBRELISTES = 12;
extern const Reglage LISTESGENERATEUR[NOMBRELISTES];
QString& listegenerateur(int i); // listesgenerateur[i]

// Default of "WEB"/"AIDE".
inline const QString ADRESSEAIDEWEB = QStringLiteral("https://www.novalector2000.com/aide/");
