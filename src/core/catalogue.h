#pragma once
// The catalogue of every setting that start-up loads: one table of data, in
// load order, read by one loop per group. Each setting has one typed key; the
// window binds its controls to these keys.
#include "etat.h"
#include <QString>
#include <vector>

// Stored form, and so the type of the loaded value:
// Booleen -> bool; Entier, Etat -> qint16; Longueur, Couleur -> qint32;
// Texte, ListeMots -> QString.
enum class Forme { Booleen, Entier, Etat, Longueur, Couleur, Texte, ListeMots };

// Where a default comes from when it is not a plain value.
enum class DefautSpecial { Aucun, Texte1212 };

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
  qint32 defautnumerique;  // numeric forms
  QString defauttexte;     // text forms
  DefautSpecial defautspecial;
  int groupe;              // 1, 2: the two groups of start-up; 3: the style of generated links
};

const std::vector<LigneCatalogue>& catalogue();

// Row index of a setting, or -1.
int indexcatalogue(const QString& section, const QString& cle);

// Loads the rows of one group from the settings file into etat().parametres.
// texte1212: the default of the link style (text 1212), fetched once by start-up.
void chargegroupe(int groupe, const QString& texte1212 = QString());

const LigneCatalogue& ligne(Reglage r);
// The folders twin of a documents print setting ("...DOSSIER"); r itself for Documents.
Reglage dansfamille(Reglage r, Famille f);

// Loaded values, by key.
Valeur& parametre(Reglage r);
qint32 valeurentiere(Reglage r); // a boolean gives 1 or 0
bool valeurvraie(Reglage r);     // non-zero
QString valeurtexte(Reglage r);
void fixervaleur(Reglage r, qint32 valeur);

// Loaded values, by section and key (the setting must be in the catalogue).
Valeur& parametre(const QString& section, const QString& cle);
qint32 valeurentiere(const QString& section, const QString& cle); // a boolean gives 1 or 0
bool valeurvraie(const QString& section, const QString& cle);     // non-zero
QString valeurtexte(const QString& section, const QString& cle);
// Replaces a loaded value, converted to the row's type.
void fixervaleur(const QString& section, const QString& cle, qint32 valeur);
void fixervaleur(const QString& section, const QString& cle, const QString& valeur);

// Print fonts: four items, documents and folders families.
inline constexpr int NOMBREPOLICES = 4;
extern const char* const ITEMSPOLICE[NOMBREPOLICES];   // NOPAGEENTETE, TEXTEENTETE, NOPAGEPIED, TEXTEPIED
extern const char* const ATTRIBUTSPOLICE[4];           // TAILLE, FONTE, GRAS, ITALIQUE
// Key of attribute a (0..3) of item i, with "DOSSIER" for the folders family.
QString clepolice(Famille f, int i, int a);
descriptionpolice police(Famille f, int i);           // policesdocuments[i] / policesdossiers[i]
void fixerpolice(Famille f, int i, const descriptionpolice& p);

// The twelve link-generator word lists, by index of the modiflistelien buttons.
inline constexpr int NOMBRELISTES = 12;
extern const Reglage LISTESGENERATEUR[NOMBRELISTES];
QString& listegenerateur(int i); // listesgenerateur[i]

// Default of "WEB"/"AIDE".
inline const QString ADRESSEAIDEWEB = QStringLiteral("https://www.novalector2000.com/aide/");
