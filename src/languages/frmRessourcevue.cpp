// The resource text editor as a translator works in it: keyboard, marks of the
// missing texts, search, and the window's remembered size.
#include "languages/frmRessource.h"
#include "ui_frmRessource.h"
#include "core/numerostextes.h"
#include "core/textes.h"
#include "core/utilisateur.h"
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QTextCursor>
#include <QToolButton>

namespace {

// The last size of the window, per user, in twips: "width,height".
const QString SECTIONFENETRE = QStringLiteral("frmRessource");
const QString CLETAILLE = QStringLiteral("Taille");
constexpr double TWIPSPARPOUCE = 1440.0;
// At 96 dpi the first size is 8625 * 96 / 1440 = 575 by 345 pixels. The maximum bounds what is
// accepted from the store.
constexpr int LARGEURINITIALE = 8625, HAUTEURINITIALE = 5175, TWIPSMAX = 200000;

} // namespace

void frmRessource::preparevue() {
  // Owned by the window. It must exist before textesvue(), called at the end, gives it its
  // captions.
  modele = new vuetextes::Modele(this);
  ui->tableau->setModel(modele);
  // The languages share the width; below a readable width they scroll instead.
  ui->tableau->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  // Twelve average characters, in the grid's own font, are the least a column may shrink to.
  ui->tableau->horizontalHeader()->setMinimumSectionSize(ui->tableau->fontMetrics().averageCharWidth() * 12);
  ui->tableau->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  // A bold current header would no longer fit the width its text was given.
  ui->tableau->horizontalHeader()->setHighlightSections(false);
  ui->tableau->verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // One line of text per row.
  const int hauteurligne = ui->tableau->fontMetrics().height() + 4;
  ui->tableau->verticalHeader()->setMinimumSectionSize(hauteurligne);
  ui->tableau->verticalHeader()->setDefaultSectionSize(hauteurligne);
  ui->tableau->installEventFilter(this);
  // The band keeps its place while the box is hidden, so the buttons do not move.
  QSizePolicy politique = ui->cellule->sizePolicy();
  politique.setRetainSizeWhenHidden(true);
  ui->cellule->setSizePolicy(politique);
  // A child of the window outside any layout: placeetendue() alone gives it its place, over the
  // grid.
  etendue = new QPlainTextEdit(this);
  etendue->setObjectName(QStringLiteral("celluleetendue"));
  etendue->setPalette(ui->cellule->palette());
  etendue->setTabChangesFocus(true);
  etendue->hide();
  etendue->installEventFilter(this);
  // Also fires when ouvrecellule() fills the box while hidden; placeetendue() does nothing then.
  connect(etendue, &QPlainTextEdit::textChanged, this, [this] { placeetendue(); });
  ui->recherche->installEventFilter(this);
  // Added to the window itself so that their shortcuts work wherever the focus is in it.
  addAction(ui->actionrecherche);
  addAction(ui->actionmanquantsuivant);
  ui->actionmanquantsuivant->setShortcuts({QKeySequence(Qt::Key_F3), QKeySequence(Qt::CTRL | Qt::Key_J)});
  connect(ui->actionrecherche, &QAction::triggered, this, [this] { ouvrerecherche(); });
  connect(ui->actionmanquantsuivant, &QAction::triggered, this, [this] { allermanquant(); });
  connect(ui->manquantsuivant, &QToolButton::clicked, this, [this] { allermanquant(); });
  connect(ui->fermerrecherche, &QToolButton::clicked, this, [this] { fermerecherche(); });
  connect(ui->recherche, &QLineEdit::textChanged, this, [this] { filtre(); });
  connect(ui->manquantsseuls, &QCheckBox::toggled, this, [this] { filtre(); });
  // Changing a flag hides a window already shown, so this belongs to construction.
  setWindowFlag(Qt::WindowMaximizeButtonHint);
  textesvue();
}

// The table does not take ownership of a delegate, so the table is given as its parent to free it.
// The connection carries both typed and pasted changes to the search.
void frmRessource::marquemanquants() {
  // The model marked and counted them as it took the texts.
  ui->tableau->setItemDelegate(new vuetextes::Delegue(chargetexte(textes::TexteManquant), ui->tableau));
  connect(modele, &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex& haut, const QModelIndex& bas) { celluleschangees(haut, bas); });
}

bool frmRessource::toucherecherche(QKeyEvent* e) {
  const int touche = e->key();
  if (touche == Qt::Key_Escape) {
    // Escape first empties the field, and closes the bar when pressed on an empty one.
    if (ui->recherche->text().isEmpty()) fermerecherche();
    else ui->recherche->clear();
    return true;
  }
  // Handled here, Enter goes to the rows found and does not press the dialog's default button.
  if (touche == Qt::Key_Return || touche == Qt::Key_Enter || touche == Qt::Key_Down) {
    ui->tableau->setFocus(Qt::OtherFocusReason);
    return true;
  }
  return false;
}

void frmRessource::textesvue() {
  modele->libelles(chargetexte(textes::LangueManquantUn), chargetexte(textes::LangueManquantsPlusieurs));
  textelignes = chargetexte(textes::LignesMontrees);
  ui->recherche->setPlaceholderText(chargetexte(textes::RechercheIndication));
  ui->recherche->setToolTip(chargetexte(textes::BulleRecherche));
  ui->manquantsseuls->setText(chargetexte(textes::ManquantsSeuls));
  ui->manquantsseuls->setToolTip(chargetexte(textes::BulleManquantsSeuls));
  ui->manquantsuivant->setText(chargetexte(textes::ManquantSuivant));
  ui->manquantsuivant->setToolTip(chargetexte(textes::BulleManquantSuivant));
  ui->fermerrecherche->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, this));
  ui->fermerrecherche->setToolTip(chargetexte(textes::BulleFermerRecherche));
}

// Turns the stored twips into pixels for the current screen: "9000,6000" at 96 dpi gives 600 by
// 400. A missing value splits into a single part, and like a malformed one leaves the initial
// size.
QSize frmRessource::taillememorisee() const {
  const double fx = logicalDpiX() / TWIPSPARPOUCE, fy = logicalDpiY() / TWIPSPARPOUCE;
  int largeur = LARGEURINITIALE, hauteur = HAUTEURINITIALE;
  // The store is the user's to edit: anything but two sensible numbers is ignored.
  const QStringList valeurs = lireregistre(SECTIONFENETRE, CLETAILLE).split(u',');
  if (valeurs.size() == 2) {
    bool okl = false, okh = false;
    const int l = valeurs[0].trimmed().toInt(&okl), h = valeurs[1].trimmed().toInt(&okh);
    // Both numbers must pass, or neither is used: "9000,abc" changes nothing.
    if (okl && okh && l > 0 && h > 0 && l <= TWIPSMAX && h <= TWIPSMAX) {
      largeur = l;
      hauteur = h;
    }
  }
  QSize taille(qRound(largeur * fx), qRound(hauteur * fy));
  if (const QScreen* ecran = screen()) taille = taille.boundedTo(ecran->availableGeometry().size());
  // Applied last, so the minimum wins over a screen smaller than it.
  return taille.expandedTo(minimumSize());
}

void frmRessource::memorisetaille() const {
  // A maximized window stores the size it would return to, not that of the screen.
  QSize taille = isMaximized() || isFullScreen() ? normalGeometry().size() : size();
  if (!taille.isValid() || taille.isEmpty()) taille = size();
  const double fx = logicalDpiX() / TWIPSPARPOUCE, fy = logicalDpiY() / TWIPSPARPOUCE;
  const QString valeur = QStringLiteral("%1,%2").arg(qRound(taille.width() / fx)).arg(qRound(taille.height() / fy));
  // The text is compared first, so closing at an unchanged size writes nothing.
  if (valeur != lireregistre(SECTIONFENETRE, CLETAILLE)) ecrireregistre(SECTIONFENETRE, CLETAILLE, valeur);
}

// accept() and reject() both end here, so the size is kept however the window closes. A window not
// on screen has no size worth keeping.
void frmRessource::done(int r) {
  if (isVisible()) memorisetaille();
  QDialog::done(r);
}

void frmRessource::keyPressEvent(QKeyEvent* e) {
  // Escape is the end of an edit; with changes made it must not throw them all away too.
  if (e->key() == Qt::Key_Escape && modifie) {
    // Without changes, Escape goes on to QDialog, which closes the window.
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

void frmRessource::ouvrecellule(int r, int c, const QString* saisie) {
  // With no current cell the row and column are -1, and a search may have hidden the row: neither
  // opens a box.
  if (r < 0 || c < 0 || r >= modele->rowCount() || c >= modele->columnCount() || ui->tableau->isRowHidden(r)) return;
  // Recorded from 1, headers counted, for validecellule() to find the cell whatever becomes
  // current.
  ligneeditee = r + 1;
  colonneeditee = c + 1;
  const QString texte = saisie ? *saisie : modele->texte(r, c);
  // The mouse opens the box as it always did; the keyboard leaves the caret at the end.
  const Qt::FocusReason raison = saisie || ui->tableau->hasFocus() ? Qt::OtherFocusReason : Qt::MouseFocusReason;
  edition = true;
  const QModelIndex i = modele->index(r, c);
  ui->tableau->scrollTo(i);
  // The room for text inside the frame, less 8 pixels: a box of 500 with a frame of 2 leaves 500 -
  // 4 - 8 = 488. The hidden box keeps its place in the layout, so its width can be used here.
  const int place = ui->cellule->width() - 2 * ui->cellule->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) - 8;
  if (ui->cellule->fontMetrics().horizontalAdvance(texte) > place) {
    etendue->setPlainText(texte);
    // Shown before it is placed, because placeetendue() ignores a hidden box.
    etendue->show();
    etendue->raise();
    placeetendue();
    // The box lies over the top of the grid: the cell edited stays in sight below it.
    const QRect vue = ui->tableau->visualRect(i).translated(ui->tableau->viewport()->mapTo(this, QPoint()));
    if (vue.top() < etendue->geometry().bottom()) ui->tableau->scrollTo(i, QAbstractItemView::PositionAtCenter);
    etendue->moveCursor(QTextCursor::End);
    etendue->setFocus(raison);
  } else {
    // setText() leaves the caret at the end, so a typed first character is followed by the next
    // ones.
    ui->cellule->setText(texte);
    ui->cellule->show();
    ui->cellule->setFocus(raison);
  }
}

void frmRessource::placeetendue() {
  // A resize can come before the box is created, or while it is hidden.
  if (!etendue || etendue->isHidden()) return;
  const QRect bande = ui->cellule->geometry();
  const int marges = 2 * etendue->frameWidth() + 2 * int(etendue->document()->documentMargin()) + 2;
  // Measures the text wrapped to the inner width; the height of 1 << 20 is just room enough not to
  // limit it.
  const QRect texte = etendue->fontMetrics().boundingRect(QRect(0, 0, qMax(1, bande.width() - marges), 1 << 20),
                                                          Qt::TextWordWrap, etendue->toPlainText());
  // One line more than the text needs, and never less than the band. A text of 60 with margins of
  // 12 and lines of 16 gives 88 pixels.
  const int hauteur = qMax(bande.height(), texte.height() + marges + etendue->fontMetrics().height());
  // Stops 5 pixels above the bottom of the window; a longer text scrolls inside.
  etendue->setGeometry(bande.left(), bande.top(), bande.width(), qMin(hauteur, height() - bande.top() - 5));
}

bool frmRessource::touchecellule(QKeyEvent* e) {
  // Moves start from the cell being edited, not from the current one. validecellule() comes before
  // each move, so the text is stored and the grid has the focus again.
  const int r = ligneeditee - 1, c = colonneeditee - 1;
  switch (e->key()) {
  case Qt::Key_Escape:
    abandonnecellule();
    return true;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    validecellule();
    deplace(r, c, 1, 0);
    return true;
  case Qt::Key_Tab:
    validecellule();
    deplace(r, c, 0, 1);
    return true;
  case Qt::Key_Backtab:
    validecellule();
    deplace(r, c, 0, -1);
    return true;
  case Qt::Key_Up:
  case Qt::Key_Down:
    // Within a long text the arrows move between its lines.
    if (!etendue->isHidden()) return false;
    validecellule();
    deplace(r, c, e->key() == Qt::Key_Down ? 1 : -1, 0);
    return true;
  default:
    return false;
  }
}

bool frmRessource::touchetableau(QKeyEvent* e) {
  const int r = ui->tableau->currentIndex().row(), c = ui->tableau->currentIndex().column();
  // The Enter of the numeric pad carries this modifier and must count as a plain Enter.
  const Qt::KeyboardModifiers touches = e->modifiers() & ~Qt::KeypadModifier;
  if (e->key() == Qt::Key_F2 || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    if (touches != Qt::NoModifier) return false;
    ouvrecellule(r, c);
    return true;
  }
  // Typing over a cell starts its edit with what is typed.
  const QString texte = e->text();
  // Keys that give no printable text, such as the arrows, and shortcuts are left to the grid.
  if (texte.isEmpty() || !texte.at(0).isPrint() ||
      (touches & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
    return false;
  // What is typed replaces the text in the box; the model keeps the old one, so Escape brings it
  // back.
  ouvrecellule(r, c, &texte);
  return true;
}

// Moves along the row by colonnes, or by lignes over the hidden rows, one step at a time. With
// three columns, Tab on (4, 2) goes to (5, 0) and the way back from (5, 0) to (4, 2), if those
// rows are shown.
void frmRessource::deplace(int r, int c, int lignes, int colonnes) {
  QTableView* t = ui->tableau;
  const int n = modele->rowCount(), m = modele->columnCount();
  if (r < 0 || c < 0 || r >= n || c >= m) return;
  int ligne = r, colonne = c + colonnes;
  // Across the end of a row, on to the next row shown, as Tab does in the grid.
  if (colonne >= m || colonne < 0) {
    // Leaving the row sets its own direction, whatever lignes was.
    lignes = colonne < 0 ? -1 : 1;
    colonne = colonne < 0 ? m - 1 : 0;
  }
  if (lignes != 0) {
    int k = r + lignes;
    while (k >= 0 && k < n && t->isRowHidden(k)) k += lignes;
    if (k >= 0 && k < n) ligne = k;
    else colonne = c; // nowhere further: stay
  }
  t->setCurrentIndex(modele->index(ligne, colonne));
  t->scrollTo(modele->index(ligne, colonne));
}

// Both corners are included, and the model already holds the new texts. filtre() is not run here,
// so the line count stays as it was until the next search.
void frmRessource::celluleschangees(const QModelIndex& haut, const QModelIndex& bas) {
  for (int r = haut.row(); r <= bas.row(); ++r)
    for (int c = haut.column(); c <= bas.column(); ++c) filtrage.changer(r, c, modele->texte(r, c));
}

void frmRessource::ouvrerecherche() {
  // Stored first, as the filter may hide the row being edited.
  validecellule();
  ui->barrerecherche->show();
  // Run again even with the same words, so that edits made since the last search count.
  filtre();
  ui->recherche->setFocus(Qt::ShortcutFocusReason);
  ui->recherche->selectAll();
}

void frmRessource::fermerecherche() {
  {
    // Emptying the field and unticking the box would each run the filter; with their signals
    // blocked it runs once, below.
    const QSignalBlocker b1(ui->recherche), b2(ui->manquantsseuls);
    ui->recherche->clear();
    ui->manquantsseuls->setChecked(false);
  }
  filtre();
  ui->barrerecherche->hide();
  ui->tableau->setFocus(Qt::OtherFocusReason);
}

void frmRessource::filtre() {
  QTableView* t = ui->tableau;
  // Hides and shows the rows, and returns how many remain for the count beside the field.
  const int montrees = filtrage.appliquer(t, *modele, ui->recherche->text(), ui->manquantsseuls->isChecked());
  ui->comptelignes->setText(textelignes.arg(montrees).arg(modele->rowCount()));
  // The current cell stays among the rows shown, for the keys that act on it.
  const int r = t->currentIndex().row();
  if (r >= 0 && t->isRowHidden(r)) {
    // The first row shown takes over, in the same column. When no row matches, the current one
    // stays hidden, and ouvrecellule() refuses it.
    for (int k = 0; k < modele->rowCount(); ++k)
      if (!t->isRowHidden(k)) {
        t->setCurrentIndex(modele->index(k, qMax(0, t->currentIndex().column())));
        break;
      }
  }
}

void frmRessource::allermanquant() {
  validecellule();
  QTableView* t = ui->tableau;
  // Without a current cell the search is made in the first column, from row -1.
  const int c = qMax(0, t->currentIndex().column());
  const int r = vuetextes::manquantsuivant(t, *modele, t->currentIndex().row(), c);
  // A negative row means none was found: the current cell stays where it is.
  if (r < 0) {
    QApplication::beep();
    return;
  }
  t->setCurrentIndex(modele->index(r, c));
  t->scrollTo(modele->index(r, c));
  t->setFocus(Qt::OtherFocusReason);
}
