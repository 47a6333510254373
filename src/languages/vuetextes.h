#pragma once
// The resource text editor's grid: the texts, which of them a language lacks,
// how many, and which rows a search keeps. The marks and the search only read
// the texts; the editor saves what the model holds.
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

// A text the program would not find in its language: absent or blank (the
// profile reader drops blanks), so French or the number is shown instead.
bool manquant(QStringView texte);

// Folded for a search that ignores case and accents: "Été" and "ete" match.
QString plie(QStringView texte);

// The texts of the grid, one column per file, with the marks of the missing
// ones and their count per language, made in one pass over the texts read.
class Modele : public QAbstractTableModel {
public:
  explicit Modele(QObject* parent = nullptr);
  // 'un' and 'plusieurs' hold %1 for the name and %2 for the count.
  void libelles(const QString& un, const QString& plusieurs);
  void remplir(QStringList numeros, QList<QStringList> colonnes, QStringList noms);
  // Changes a cell's text; false when it already held it (or is no cell).
  bool changer(int r, int c, const QString& texte);

  const QString& texte(int r, int c) const;
  const QString& numero(int r) const;
  const QString& nom(int c) const;
  bool manque(int r, int c) const;
  int manquants(int c) const { return comptes.value(c); }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
  QString entete(int c) const;

  QStringList numeros;
  QList<QStringList> colonnes;
  QStringList noms;
  std::vector<char> manquantes; // row by row, as the filter reads them
  QList<int> comptes;
  QString un, plusieurs;
};

// The next row after 'ligne' (wrapping around), among the rows shown, whose
// cell in column c is missing; -1 when there is none.
int manquantsuivant(const QTableView* t, const Modele& m, int ligne, int c);

// Draws a missing cell tinted with a mark that does not rely on colour, and
// shows a cell's whole text, or why it is missing, as its tool tip.
class Delegue : public QStyledItemDelegate {
public:
  // 'pourquoi' holds %1 for the language's name.
  Delegue(const QString& pourquoi, QObject* parent);
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool helpEvent(QHelpEvent* e, QAbstractItemView* vue, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

private:
  // The warning sign of 'style', made once per size and pixel ratio.
  const QPixmap& signe(QStyle* style, const QWidget* w, int cote, qreal ratio) const;

  QString pourquoi;
  mutable QPointer<QStyle> stylesigne;
  mutable QIcon icone;
  mutable QHash<QPair<int, qreal>, QPixmap> images;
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
  void oublier() { *this = Filtre(); }

private:
  bool fait = false;
  int lignes = 0, colonnes = 0;
  std::vector<QString> plies;   // row by row: number, then one per language
  std::vector<char> cachees;    // row hidden now
};

} // namespace vuetextes
