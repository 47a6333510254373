#pragma once
// What the resource text editor shows beyond the texts themselves: which texts
// a language lacks, how many, and which rows a search keeps. Nothing here
// changes a text, so nothing here can change what is saved.
#include <QString>
#include <QStringView>
#include <QStyledItemDelegate>
#include <vector>

class QTableWidget;

namespace vuetextes {

// Role of a language header holding the language's name alone, while its
// shown text also tells how many texts it lacks.
constexpr int ROLENOM = Qt::UserRole + 1;

// A text the program would not find in its language: absent or blank (the
// profile reader drops blanks), so French or the number is shown instead.
bool manquant(QStringView texte);

// Folded for a search that ignores case and accents: "Été" and "ete" match.
QString plie(QStringView texte);

// The next row after 'ligne' (wrapping around), among the rows shown, whose
// cell in column c is missing; -1 when there is none.
int manquantsuivant(const QTableWidget* t, int ligne, int c);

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
  QString pourquoi;
};

// Keeps the rows whose number or any text holds what is sought, and, when
// asked, only those where some language lacks its text. The folded texts are
// made once, when the search opens, so a keystroke only compares.
class Filtre {
public:
  bool pret() const { return fait; }
  void preparer(const QTableWidget* t);
  // Keeps the folded copy of an edited cell up to date.
  void changer(int r, int c, const QString& texte);
  // Shows and hides the rows; gives how many are shown.
  int appliquer(QTableWidget* t, const QString& cherche, bool manquantsseuls);
  void oublier() { *this = Filtre(); }

private:
  bool fait = false;
  int lignes = 0, colonnes = 0;
  std::vector<QString> plies;   // row by row: number, then one per language
  std::vector<char> manques;    // row by row, one per language
  std::vector<char> cachees;    // row hidden now
};

} // namespace vuetextes
