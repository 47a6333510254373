#pragma once
// The editor of the interface texts of every language, side by side.
#include "languages/enregistrementtextes.h"
#include "languages/vuetextes.h"
#include <QDialog>
#include <memory>

class QPlainTextEdit;
class QTimer;
class ValidateurLangue;
class QPrinter;
namespace Ui {
class frmRessource;
} // namespace Ui

class frmRessource : public QDialog {
  Q_OBJECT
public:
  explicit frmRessource(QWidget* parent = nullptr);
  ~frmRessource() override;

  // Cell (r, j) of the grid: row 0 holds "N°" and the language names, column 0
  // the text numbers.
  QString textecellule(int r, int j) const;
  int nombrelignes() const;   // header row included
  int nombrecolonnes() const; // header column included
  bool estmodifie() const { return modifie; }

  // Prints the selected block as one document.
  void imprime(QPrinter* imprimante);

  void done(int r) override;
  // Closing without saving, by Annuler, the window's close button or Escape:
  // asks first when texts were changed.
  void reject() override;

protected:
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* objet, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

private:
  void charge();
  void cliquecellule();
  // Opens the edit box on cell (r, c) of the grid, from 0, with its text or
  // with what was typed to start the edit.
  void ouvrecellule(int r, int c, const QString* saisie = nullptr);
  void validecellule();
  void abandonnecellule();
  void fermerboites();
  // Keys of the edit boxes, as in a spreadsheet; true when handled.
  bool touchecellule(QKeyEvent* e);
  bool touchetableau(QKeyEvent* e);
  // Makes the cell so many rows down and columns across the current one,
  // among the rows shown.
  void deplace(int r, int c, int lignes, int colonnes);
  void placeetendue();
  // Keeps the search's folded copies of the cells edited.
  void celluleschangees(const QModelIndex& haut, const QModelIndex& bas);
  void ouvrerecherche();
  void fermerecherche();
  void filtre();
  // The count of rows the search keeps follows the edits.
  void refiltre();
  // Goes to the next (sens 1) or previous (-1) cell missing or to check.
  void allermarque(int sens);
  // A short word in the band, gone after a while.
  void montreretat(const QString& texte);
  // When column c's file cannot hold a character of 'texte': says which, by
  // a tip next to 'ou', and gives true.
  bool refuse(int c, const QString& texte, QWidget* ou);
  // The reference text of the row, to start a translation from.
  QString textereference(int r) const;
  // The edit box grows into the tall one once its text no longer fits.
  void grandir();
  void montreretendue(const QString& texte);
  int placecellule() const;
  // The number column as wide as the widest number, whatever rows are shown.
  void largeurnumeros();
  // The grid, the edit boxes and the search bar set up for the keyboard and the marks.
  void preparevue();
  void marquemanquants();
  bool toucherecherche(QKeyEvent* e);
  // Captions of the search bar and the marks.
  void textesvue();
  QSize taillememorisee() const;
  void memorisetaille() const;
  void copier();
  void coller();
  void imprimer();
  void enregistreretfermer();
  void enregistrersansfermer();
  // Backs up and writes every language's file; false when some could not be.
  bool enregistre();

  std::unique_ptr<Ui::frmRessource> ui;
  int ligneeditee = 0;
  int colonneeditee = 0;
  bool modifie = false;
  bool edition = false;
  // Column j - 1 shows one file, shared by the languages that name it.
  enregistrementtextes::Enregistreur enregistreur;
  QPlainTextEdit* etendue = nullptr; // the edit box of a text longer than one line
  QString etenduevalide;             // its text as last accepted
  bool bascule = false;              // moving the edit from one box to the other
  bool premiereapparition = true;
  ValidateurLangue* validateur = nullptr; // the edit box takes what its language's file can hold
  QTimer* minuterieetat = nullptr;
  vuetextes::Modele* modele = nullptr;
  vuetextes::Filtre filtrage;
  QString textelignes; // "%1 of %2 rows"
};
