#pragma once
// The resource text editor's blocks of cells: copied, pasted and printed as a
// spreadsheet's are, a tab between cells and a line end between rows.
#include "languages/vuetextes.h"
#include <QItemSelectionRange>
#include <QList>
#include <QString>
#include <QStringList>

class QFont;
class QPrinter;
class QTableView;

namespace blocstextes {

// The selected block, or the current cell; invalid when there is neither.
QItemSelectionRange bloc(const QTableView* t);

// The texts of the block's rows shown, 'finligne' between rows.
QString texte(const QTableView* t, const vuetextes::Modele& m, const QString& finligne);

// One cell a paste gives a text to.
struct Cellule {
  int ligne = 0;
  int colonne = 0;
  QString texte;
};

// Where the clipboard's text goes in the block: one cell selected takes the
// whole copied block from there, a larger block takes what fits in it; rows a
// search hides are neither seen nor pasted over.
QList<Cellule> collage(const QTableView* t, const vuetextes::Modele& m, QString presse);

// Prints 'texte' as one document named 'titre'.
void imprimer(QPrinter* imprimante, const QString& texte, const QString& titre, const QFont& police);

} // namespace blocstextes
