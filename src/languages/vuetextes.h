#pragma once
// The resource text editor's grid: the texts, which of them a language lacks
// or should have checked, how many, and which rows a search keeps. The marks
// and the search only read the texts; the editor saves what the model holds.
#include <QAbstractTableModel>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QPair>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QStyle>
#include <QStyledItemDelegate>
#include <vector>

class QTableView;

namespace vuetextes {

// Role of a language header holding the language's name alone, while its
// shown text also tells how many texts it lacks.
constexpr int ROLENOM = Qt::UserRole + 1;
// Role of a cell: true when its text is missing.
constexpr int ROLEMANQUANT = Qt::UserRole + 2;
// Role of a cell: its marks, as the Marque bits.
constexpr int ROLEMARQUES = Qt::UserRole + 3;

enum Marque : char {
  Manque = 1,        // missing
  AVerifier = 2,     // differs from the reference text in a way a translator checks
  NonEnregistre = 4, // its file could not take it: the file keeps its old text
};

// What a translation does not keep of its reference text.
enum Ecart : int {
  Marques = 1,         // placeholders %1, %2...
  RaccourciAbsent = 2, // the reference has an accelerator mark (&), the translation none
  RaccourciDouble = 4, // ... or more than one
  Blancs = 8,          // blanks at an end where the reference has none
};
// The differences of 'texte' from 'reference'; 0 for a missing text.
int ecarts(QStringView reference, QStringView texte);
// The placeholders of a text, in order of number: "%1, %2".
QString marques(QStringView texte);

// A text the program would not find in its language: absent or blank (the
// profile reader drops blanks), so French or the number is shown instead.
bool manquant(QStringView texte);

// Folded for a search that ignores case and accents: "Été" and "ete" match.
QString plie(QStringView texte);

// The texts of the grid, one column per file, with the marks of the missing
// ones and their count per language, made in one pass over the texts read.
// The captions the model shows in its headers and tool tips.
struct Libelles {
  QString un, plusieurs; // header of a language lacking texts: %1 the name, %2 the count
  QString averifier;     // header of one with texts to check and none missing: %1 the name, %2 the count
  QString etaverifier;   // %1 the header with its missing texts, %2 the count to check
  QString pourquoi;      // tool tip of a missing cell: %1 the language
  QString verifier;      // heading of a warned cell's tool tip: %1 the language
  QString ecartmarques;  // %1 the translation's placeholders, %2 the reference's
  QString aucunemarque, raccourciabsent, raccourcidouble, blancs;
  QString nonenregistre; // tool tip of a cell its file kept: %1 the file
};

class Modele : public QAbstractTableModel {
public:
  explicit Modele(QObject* parent = nullptr);
  void libelles(const Libelles& l);
  // Column 'reference', whose file gives the rows, is the one the others are
  // checked against. 'fichiers': the file of each column, named in the tool tips.
  void remplir(QStringList numeros, QList<QStringList> colonnes, QStringList noms, QStringList fichiers = {},
               int reference = 0);
  int reference() const { return colonnereference; }
  // Changes a cell's text; false when it already held it (or is no cell).
  bool changer(int r, int c, const QString& texte);
  // Marks a cell whose file kept its old text, until it is changed or saved.
  void garder(int r, int c, bool garde);

  const QString& texte(int r, int c) const;
  const QString& numero(int r) const;
  const QString& nom(int c) const;
  bool manque(int r, int c) const { return marques(r, c) & Manque; }
  char marques(int r, int c) const;
  int manquants(int c) const { return comptes.value(c); }
  int averifier(int c) const { return verifications.value(c); }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
  QString entete(int c) const;
  QString bulle(int r, int c) const;
  // Sets a cell's missing and warning marks from its text, keeping the counts.
  // True when they changed.
  bool marquer(int r, int c);

  QStringList numeros;
  QList<QStringList> colonnes;
  QStringList noms, fichiers;
  int colonnereference = 0;
  std::vector<char> marquescellules; // row by row, as the filter reads them
  QList<int> comptes, verifications;
  Libelles l;
};

// The next row from 'ligne' in direction 'sens' (1 or -1, wrapping around),
// among the rows shown, whose cell in column c is missing or to check; in
// the reference column, one where any language lacks its text. -1 when
// there is none; 'repris' tells whether the search went round the end.
struct Suivant {
  int ligne = -1;
  bool repris = false;
};
Suivant suivant(const QTableView* t, const Modele& m, int ligne, int c, int sens = 1);

// Draws a marked cell tinted with a sign that does not rely on colour, one
// tint and sign per kind of mark, and shows a cell's whole text, or why it is
// marked, as its tool tip.
class Delegue : public QStyledItemDelegate {
public:
  explicit Delegue(QObject* parent);
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool helpEvent(QHelpEvent* e, QAbstractItemView* vue, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

private:
  // The sign of 'style' for a kind of mark, made once per size and pixel ratio.
  const QPixmap& signe(QStyle::StandardPixmap genre, QStyle* style, const QWidget* w, int cote, qreal ratio) const;

  mutable QPointer<QStyle> stylesigne;
  mutable QHash<int, QIcon> icones;
  mutable QHash<int, QHash<QPair<int, qreal>, QPixmap>> images; // by kind, then size and ratio
};

// Keeps the rows whose number or any text holds what is sought, and, when
// asked, only those where some language lacks its text. The folded texts are
// made once, when the search opens, so a keystroke only compares.
class Filtre {
public:
  bool pret() const { return fait; }
  void preparer(const Modele& m);
  // Keeps the folded copy of an edited cell up to date.
  void changer(int r, int c, const QString& texte);
  // Shows and hides the rows; gives how many are shown.
  int appliquer(QTableView* t, const Modele& m, const QString& cherche, bool manquantsseuls);
  // How many rows it would keep now, hiding or showing none; -1 before it
  // was first applied to this model.
  int compter(const Modele& m, const QString& cherche, bool manquantsseuls);
  void oublier() { *this = Filtre(); }

private:
  bool garde(const Modele& m, int r, const QString& aiguille, bool manquantsseuls) const;

  bool fait = false;
  int lignes = 0, colonnes = 0;
  std::vector<QString> plies; // row by row: number, then one per language
  std::vector<char> cachees;  // row hidden now
};

} // namespace vuetextes
