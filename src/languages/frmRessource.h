#pragma once
// The editor of the interface texts of every language, side by side.
#include "languages/enregistrementtextes.h"
#include "languages/vuetextes.h"
#include <QDialog>
#include <memory>

class QPlainTextEdit;
class QPrinter;
namespace Ui { class frmRessource; }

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

protected:
  void resizeEvent(QResizeEvent* e) override;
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
  void allermanquant();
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
  vuetextes::Modele* modele = nullptr;
  vuetextes::Filtre filtrage;
  QString textelignes;                    // "%1 of %2 rows"
};
