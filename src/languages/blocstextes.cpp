/*
 * Turns a rectangle of the grid into tab-separated text, turns such text back into cell
 * assignments, and prints plain text. Copying and pasting take their rectangle from the same
 * selection rule. Pasting changes nothing here: it returns the cells with their new texts, for the
 * caller to apply.
 */
#include "languages/blocstextes.h"
#include <QItemSelectionModel>
#include <QPrinter>
#include <QTableView>
#include <QTextDocument>

namespace blocstextes {

QItemSelectionRange bloc(const QTableView* t) {
  const QItemSelection blocs = t->selectionModel()->selection();
  // Of several separate ranges, only the first counts.
  if (!blocs.isEmpty()) return blocs.first();
  const QModelIndex i = t->currentIndex();
  return i.isValid() ? QItemSelectionRange(i) : QItemSelectionRange();
}

QString texte(const QTableView* t, const vuetextes::Modele& m, const QString& finligne) {
  const QItemSelectionRange b = bloc(t);
  // One empty cell gives an empty string too; only bloc tells the two cases apart.
  if (!b.isValid()) return QString();
  QStringList lignes;
  for (int r = b.top(); r <= b.bottom(); ++r) {
    if (t->isRowHidden(r)) continue; // a search hides what it leaves out
    QStringList cellules;
    for (int c = b.left(); c <= b.right(); ++c) cellules.append(m.texte(r, c));
    lignes.append(cellules.join(u'\t'));
  }
  return lignes.join(finligne);
}

QList<Cellule> collage(const QTableView* t, const vuetextes::Modele& m, QString presse) {
  const QItemSelectionRange b = bloc(t);
  if (presse.isEmpty() || !b.isValid()) return {};
  // Whatever line ends the program that copied used; the one after the last row is not a row.
  presse.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
  // Just one line end is dropped: "a\n\n" still gives two rows, the second empty.
  if (presse.endsWith(u'\n')) presse.chop(1);
  QList<QStringList> lignes;
  for (const QString& l : presse.split(u'\n')) lignes.append(l.split(u'\t'));

  int largeur = b.width();
  int fin = b.bottom();
  if (b.height() == 1 && largeur == 1) {
    // One cell selected: the block copied starts there.
    fin = m.rowCount() - 1;
    largeur = 0;
    for (const QStringList& l : std::as_const(lignes)) largeur = qMax(largeur, int(l.size()));
  }
  QList<int> rangs;
  // Lines go to shown rows in turn: three lines pasted on one cell at row 3, with row 4 hidden,
  // land on rows 3, 5 and 6.
  for (int r = b.top(); r <= fin && rangs.size() < lignes.size(); ++r)
    if (!t->isRowHidden(r)) rangs.append(r);
  largeur = qMin(largeur, m.columnCount() - b.left());
  QList<Cellule> cellules;
  for (qsizetype i = 0; i < rangs.size(); ++i) {
    const QStringList& textes = lignes[i];
    // A line shorter than the block leaves the cells beyond it untouched.
    for (int k = 0; k < qMin(largeur, int(textes.size())); ++k) cellules.append({rangs[i], b.left() + k, textes[k]});
  }
  return cellules;
}

void imprimer(QPrinter* imprimante, const QString& texte, const QString& titre, const QFont& police) {
  imprimante->setDocName(titre);
  QTextDocument document;
  document.setDefaultFont(police);
  document.setPlainText(texte);
  document.print(imprimante);
}

} // namespace blocstextes
