/*
 * Holds the texts of several languages in a table model, marks the cells that are missing, unsaved
 * or at odds with the reference column, and draws, explains and searches them. Modele::remplir
 * works out the marks and the counts per column afresh, and Modele::changer then keeps them
 * current for the edited row. Delegue reads the marks back through the model's roles to tint a
 * cell and put a sign in it. Filtre searches its own folded copy of the texts, so an edit must
 * also reach Filtre::changer, or the old text would still be found.
 */
#include "languages/vuetextes.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>
#include <QTableView>
#include <QToolTip>
#include <array>

namespace vuetextes {

namespace {

// The base letter of a character, folded: 'É' -> 'e'.
char16_t basepliee(char16_t u) {
  // Decomposition splits an accented letter into its base and combining marks: U+00C9 becomes "E"
  // and U+0301, and the loop returns "e" from the first part that is not a mark.
  const QString d = QString(QChar(u)).normalized(QString::NormalizationForm_KD);
  for (const QChar c : d)
    if (c.category() != QChar::Mark_NonSpacing) {
      const QString f = QString(c).toCaseFolded();
      // A folding that takes several characters is dropped for the character itself, since one
      // unit must give one unit: plie() sizes its buffer on that.
      return f.size() == 1 ? f[0].unicode() : c.unicode();
    }
  // Reached when the decomposition holds nothing but marks.
  return u;
}

// Latin letters are nearly every text here: their folding is looked up, not
// worked out at every keystroke.
constexpr int TABLE = 0x250;
const std::array<char16_t, TABLE>& tablelatine() {
  // Built at the first call, then shared by all later ones.
  static const std::array<char16_t, TABLE> table = [] {
    std::array<char16_t, TABLE> t{};
    for (int u = 0; u < TABLE; ++u) t[u] = basepliee(char16_t(u));
    return t;
  }();
  return table;
}

// One tint and one sign per kind of mark, the graver kind first.
struct Genre {
  char marque;
  QColor teinte;
  QStyle::StandardPixmap signe;
};
const Genre GENRES[] = {
    {NonEnregistre, QColor(255, 200, 200), QStyle::SP_MessageBoxCritical},
    {Manque, QColor(255, 226, 196), QStyle::SP_MessageBoxWarning},
    {AVerifier, QColor(210, 228, 255), QStyle::SP_MessageBoxInformation},
};

// The first match wins, so a cell both unsaved and missing gets the tint and sign of
// NonEnregistre. Null means the cell is painted plainly.
const Genre* genre(char marques) {
  for (const Genre& g : GENRES)
    if (marques & g.marque) return &g;
  return nullptr;
}

bool blanc(QChar c) { return c == u' ' || c == u'\t'; }

// What the checks compare of a text: its placeholders %1 to %99, how many
// accelerator marks it has (a "&" before a letter or digit; "&&" is an
// ampersand), and its blanks at each end.
struct Signature {
  // One bit per placeholder number over two words: %70 is bit 6 of the second word (70 - 64). A
  // placeholder used twice therefore counts as once, and order does not matter.
  quint64 marques[2] = {0, 0};
  int raccourcis = 0;
  bool debut = false, fin = false;
};

Signature signature(QStringView t) {
  Signature s;
  if (t.isEmpty()) return s;
  s.debut = blanc(t.front());
  s.fin = blanc(t.back());
  // Most texts hold neither sign: one quick search each passes them over.
  for (qsizetype i = t.indexOf(u'%'); i >= 0 && i + 1 < t.size(); i = t.indexOf(u'%', i + 1)) {
    int n = 0;
    // At most two digits are read, so "%123" counts as %12. "%0" and a "%" without a digit leave n
    // at 0 and set no bit.
    qsizetype k = i + 1;
    while (k < t.size() && k < i + 3 && t[k] >= u'0' && t[k] <= u'9') n = n * 10 + (t[k++].unicode() - u'0');
    if (n >= 1) s.marques[n / 64] |= quint64(1) << (n % 64);
  }
  for (qsizetype i = t.indexOf(u'&'); i >= 0 && i + 1 < t.size(); i = t.indexOf(u'&', i + 1)) {
    if (t[i + 1] == u'&') {
      // Steps over the second "&" so that it does not start a mark of its own: "&&F" counts none,
      // while "&&&F" counts one, for its third sign.
      ++i;
      continue;
    }
    if (t[i + 1].isLetterOrNumber()) ++s.raccourcis;
  }
  return s;
}

// The result is a set of flags, 0 when nothing differs. Accelerators are compared only when the
// reference has exactly one, and end blanks only when the translation adds them, not when it lacks
// them.
int ecarts(const Signature& ref, const Signature& s) {
  int e = 0;
  if (ref.marques[0] != s.marques[0] || ref.marques[1] != s.marques[1]) e |= Marques;
  if (ref.raccourcis == 1 && s.raccourcis == 0) e |= RaccourciAbsent;
  if (ref.raccourcis == 1 && s.raccourcis > 1) e |= RaccourciDouble;
  if ((s.debut && !ref.debut) || (s.fin && !ref.fin)) e |= Blancs;
  return e;
}

} // namespace

bool manquant(QStringView texte) { return texte.trimmed().isEmpty(); }

// A missing text has no deviation to report: it is already marked Manque, and the two marks stay
// exclusive.
int ecarts(QStringView reference, QStringView texte) {
  return manquant(texte) ? 0 : ecarts(signature(reference), signature(texte));
}

QString marques(QStringView texte) {
  const Signature s = signature(texte);
  QStringList l;
  // Going through the bits lists the numbers in ascending order, without repeats: "%2 of %1, %2"
  // gives "%1, %2".
  for (int n = 1; n < 128; ++n)
    if (s.marques[n / 64] & (quint64(1) << (n % 64))) l.append(QStringLiteral("%") + QString::number(n));
  return l.join(QStringLiteral(", "));
}

// Folds case and accents, so that a search matches whichever way either was typed. Each unit read
// gives one unit or none, so a buffer of the text's length is enough and is cut to what was
// written.
QString plie(QStringView texte) {
  const auto& table = tablelatine();
  QString r(texte.size(), Qt::Uninitialized);
  char16_t* o = reinterpret_cast<char16_t*>(r.data());
  qsizetype n = 0;
  for (const QChar c : texte) {
    const char16_t u = c.unicode();
    if (u < TABLE) {
      // Combining marks lie above the table's range, so this branch has none to drop.
      o[n++] = table[u];
    } else if (c.category() != QChar::Mark_NonSpacing) {
      // Half of a surrogate pair cannot be decomposed alone; both halves are copied as they are.
      o[n++] = c.isSurrogate() ? u : basepliee(u);
    }
  }
  r.truncate(n);
  return r;
}

Modele::Modele(QObject* parent) : QAbstractTableModel(parent) {}

void Modele::libelles(const Libelles& libelles) { l = libelles; }

void Modele::remplir(QStringList n, QList<QStringList> c, QStringList t, QStringList f, int reference) {
  beginResetModel();
  // Must come before the move below, which empties c. A reference outside the columns is brought
  // to the nearest one.
  colonnereference = qBound(0, reference, qMax(0, int(c.size()) - 1));
  numeros = std::move(n);
  colonnes = std::move(c);
  noms = std::move(t);
  fichiers = std::move(f);
  const qsizetype lignes = numeros.size();
  // Brought to one length, the columns can all be indexed by any row. Cells added to a short
  // column are empty and so count as missing.
  for (QStringList& colonne : colonnes)
    if (colonne.size() != lignes) colonne.resize(lignes);
  noms.resize(colonnes.size());
  fichiers.resize(colonnes.size());
  // One flat array, row after row: cell (r, c) is at r * columns + c, so with 3 columns cell (2,
  // 1) is at 7. Clearing it also drops the unsaved marks.
  marquescellules.assign(size_t(lignes) * size_t(colonnes.size()), 0);
  comptes.fill(0, colonnes.size());
  verifications.fill(0, colonnes.size());
  const size_t largeur = size_t(colonnes.size());
  // The reference's signature once per row, then every translation against it.
  std::vector<Signature> references;
  // With a single column there is nothing to compare, and the test on j below keeps the empty list
  // from being read.
  if (largeur > 1) {
    references.reserve(size_t(lignes));
    for (const QString& texte : std::as_const(colonnes[colonnereference])) references.push_back(signature(texte));
  }
  for (qsizetype j = 0; j < colonnes.size(); ++j) {
    char* marque = marquescellules.data() + j;
    int manques = 0, averifier = 0;
    size_t r = 0;
    for (const QString& texte : std::as_const(colonnes[j])) {
      if (manquant(texte)) {
        *marque = Manque;
        ++manques;
      } else if (j != colonnereference && ecarts(references[r], signature(texte))) {
        *marque = AVerifier;
        ++averifier;
      }
      marque += largeur;
      ++r;
    }
    comptes[j] = manques;
    verifications[j] = averifier;
  }
  endResetModel();
}

// Works out the marks of one cell again from its text, leaving NonEnregistre as it was. The
// indexes must be valid, and signals are left to the caller. True means that a count moved too: a
// missing text filled in with a wrong placeholder takes one from comptes and adds one to
// verifications.
bool Modele::marquer(int r, int c) {
  char& marque = marquescellules[size_t(r) * size_t(colonnes.size()) + size_t(c)];
  const QString& t = colonnes[c][r];
  char nouvelle = marque & NonEnregistre;
  if (manquant(t)) nouvelle |= Manque;
  else if (c != colonnereference && ecarts(colonnes[colonnereference][r], t)) nouvelle |= AVerifier;
  if (nouvelle == marque) return false;
  comptes[c] += ((nouvelle & Manque) != 0) - ((marque & Manque) != 0);
  verifications[c] += ((nouvelle & AVerifier) != 0) - ((marque & AVerifier) != 0);
  marque = nouvelle;
  return true;
}

bool Modele::changer(int r, int c, const QString& texte) {
  if (r < 0 || r >= numeros.size() || c < 0 || c >= colonnes.size() || colonnes[c][r] == texte) return false;
  colonnes[c][r] = texte;
  // A new text is no longer the one marked as unsaved. Since marquer() keeps that bit and does not
  // report its removal, it is cleared first and the cell's dataChanged is sent in any case.
  marquescellules[size_t(r) * size_t(colonnes.size()) + size_t(c)] &= ~NonEnregistre;
  // Counted by difference: a pasted column must not recount every row at each cell.
  bool recompte = marquer(r, c);
  const QModelIndex i = index(r, c);
  emit dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole, ROLEMANQUANT, ROLEMARQUES});
  if (recompte) emit headerDataChanged(Qt::Horizontal, c, c);
  // The reference changed: its translations are checked against it again.
  if (c == colonnereference)
    for (int j = 0; j < colonnes.size(); ++j)
      if (j != c && marquer(r, j)) {
        emit dataChanged(index(r, j), index(r, j), {ROLEMANQUANT, ROLEMARQUES});
        emit headerDataChanged(Qt::Horizontal, j, j);
      }
  return true;
}

// Sets or clears the unsaved mark alone. It enters neither count, so the headers need no signal.
void Modele::garder(int r, int c, bool garde) {
  if (r < 0 || r >= numeros.size() || c < 0 || c >= colonnes.size()) return;
  char& marque = marquescellules[size_t(r) * size_t(colonnes.size()) + size_t(c)];
  if (bool(marque & NonEnregistre) == garde) return;
  marque = garde ? char(marque | NonEnregistre) : char(marque & ~NonEnregistre);
  emit dataChanged(index(r, c), index(r, c), {ROLEMARQUES});
}

// Outside the grid this returns a shared empty string, so callers may pass an index of -1.
// Otherwise the reference points into the model and must not be kept across a call to remplir() or
// changer().
const QString& Modele::texte(int r, int c) const {
  static const QString rien;
  if (c < 0 || c >= colonnes.size() || r < 0 || r >= colonnes[c].size()) return rien;
  return colonnes[c][r];
}

const QString& Modele::numero(int r) const {
  static const QString rien;
  return r >= 0 && r < numeros.size() ? numeros[r] : rien;
}

const QString& Modele::nom(int c) const {
  static const QString rien;
  return c >= 0 && c < noms.size() ? noms[c] : rien;
}

char Modele::marques(int r, int c) const {
  if (r < 0 || r >= numeros.size() || c < 0 || c >= colonnes.size()) return 0;
  return marquescellules[size_t(r) * size_t(colonnes.size()) + size_t(c)];
}

int Modele::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(numeros.size()); }

int Modele::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(colonnes.size()); }

QVariant Modele::data(const QModelIndex& i, int role) const {
  if (!i.isValid()) return QVariant();
  switch (role) {
  case Qt::DisplayRole:
  case Qt::EditRole: return texte(i.row(), i.column());
  case ROLEMANQUANT: return manque(i.row(), i.column());
  case ROLEMARQUES: return int(marques(i.row(), i.column()));
  case Qt::ToolTipRole: return bulle(i.row(), i.column());
  default: return QVariant();
  }
}

QString Modele::entete(int c) const {
  const int n = comptes.value(c), v = verifications.value(c);
  const QString manques = n == 0 ? nom(c) : (n == 1 ? l.un : l.plusieurs).arg(nom(c)).arg(n);
  if (v == 0) return manques;
  // Both values go in through a single arg() call, so a "%2" inside the first is not taken for a
  // place to fill.
  return (n == 0 ? l.averifier : l.etaverifier).arg(manques, QString::number(v));
}

QString Modele::bulle(int r, int c) const {
  const char m = marques(r, c);
  const QString& t = texte(r, c);
  // The unsaved mark comes first, since it can stand beside either of the others, which are then
  // not explained.
  if (m & NonEnregistre) return l.nonenregistre.arg(fichiers.value(c)) + QStringLiteral("\n") + t;
  if (m & Manque) return l.pourquoi.arg(nom(c));
  if (!(m & AVerifier)) return t;
  const QString& reference = texte(r, colonnereference);
  // The cell's mark says that something differs but not what, so the comparison is made again
  // here.
  const int e = ecarts(reference, t);
  QStringList raisons{l.verifier.arg(nom(c))};
  const auto liste = [this](QStringView x) {
    // Qualified because Modele::marques would otherwise hide the free function.
    const QString n = vuetextes::marques(x);
    return n.isEmpty() ? l.aucunemarque : n;
  };
  if (e & Marques) raisons.append(l.ecartmarques.arg(liste(t), liste(reference)));
  if (e & RaccourciAbsent) raisons.append(l.raccourciabsent);
  if (e & RaccourciDouble) raisons.append(l.raccourcidouble);
  if (e & Blancs) raisons.append(l.blancs);
  // The first entry is the heading, so the separator puts a dash before each reason and none
  // before the heading.
  return raisons.join(QStringLiteral("\n- ")) + QStringLiteral("\n\n") + t;
}

QVariant Modele::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Vertical) {
    if (role == Qt::DisplayRole && section >= 0 && section < numeros.size()) return numeros[section];
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  if (section < 0 || section >= colonnes.size()) return QVariant();
  switch (role) {
  case Qt::DisplayRole:
  case Qt::ToolTipRole: return entete(section);
  case ROLENOM: return nom(section);
  default: return QVariant();
  }
}

Qt::ItemFlags Modele::flags(const QModelIndex& i) const {
  // Cells are edited in the band above the grid, never in place.
  return i.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// Looks for the next visible row to stop at, going round the end of the grid. In a translation's
// column that is a missing or doubtful text; in the reference's column, a row where any language
// lacks its text.
Suivant suivant(const QTableView* t, const Modele& m, int ligne, int c, int sens) {
  const int n = m.rowCount();
  if (c < 0 || c >= m.columnCount() || n == 0) return {};
  const auto arret = [&](int r) {
    if (c != m.reference()) return (m.marques(r, c) & (Manque | AVerifier)) != 0;
    for (int j = 0; j < m.columnCount(); ++j)
      if (m.manque(r, j)) return true;
    return false;
  };
  // Without a current row, the start lies just outside the grid, so the first row tried is 0 going
  // down or n - 1 going up.
  const int depart = ligne < 0 ? (sens > 0 ? -1 : n) : ligne;
  for (int k = 1; k <= n; ++k) {
    const int brut = depart + sens * k;
    // Adding n keeps the remainder positive when going up. With 5 rows, going down from row 3
    // tries 4, then 5, which becomes row 0 and is returned as wrapped. The starting row itself is
    // tried last.
    const int r = ((brut % n) + n) % n;
    if (!t->isRowHidden(r) && arret(r)) return {r, brut != r};
  }
  return {};
}

Delegue::Delegue(QObject* parent) : QStyledItemDelegate(parent) {}

void Delegue::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const Genre* g = genre(char(index.data(ROLEMARQUES).toInt()));
  if (!g) {
    QStyledItemDelegate::paint(p, option, index);
    return;
  }
  const int cote = qMax(8, option.rect.height() - 4);
  p->fillRect(option.rect, option.state & QStyle::State_Selected ? option.palette.highlight() : QBrush(g->teinte));
  // The text starts after the sign, which would hide its first letters.
  QStyleOptionViewItem apres(option);
  apres.rect.setLeft(option.rect.left() + cote + 4);
  QStyledItemDelegate::paint(p, apres, index);
  // A sign, so the mark reads without its colour too.
  const QWidget* w = option.widget;
  const QRect r(option.rect.left() + 2, option.rect.top() + (option.rect.height() - cote) / 2, cote, cote);
  const QPixmap& image =
      signe(g->signe, w ? w->style() : QApplication::style(), w, cote, p->device()->devicePixelRatio());
  // Centred in its square, as the icon itself would paint it.
  const QSize taille = (QSizeF(image.size()) / image.devicePixelRatio()).toSize();
  p->drawPixmap(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, taille, r), image);
}

const QPixmap& Delegue::signe(QStyle::StandardPixmap genre, QStyle* style, const QWidget* w, int cote,
                              qreal ratio) const {
  // The style's icon is looked up in the icon theme's folders at each call: a
  // grid full of marked texts would search them again for every cell painted.
  if (style != stylesigne) {
    stylesigne = style;
    icones.clear();
    images.clear();
  }
  auto icone = icones.find(genre);
  if (icone == icones.end()) icone = icones.insert(genre, style->standardIcon(genre, nullptr, w));
  // Kept by side and pixel ratio as well, so another row height or a move to another screen gets
  // its own picture instead of a stretched one.
  QHash<QPair<int, qreal>, QPixmap>& tailles = images[genre];
  const auto cle = qMakePair(cote, ratio);
  auto i = tailles.find(cle);
  if (i == tailles.end()) i = tailles.insert(cle, icone->pixmap(QSize(cote, cote), ratio));
  return *i;
}

bool Delegue::helpEvent(QHelpEvent* e, QAbstractItemView* vue, const QStyleOptionViewItem& option,
                        const QModelIndex& index) {
  if (!e || !vue || e->type() != QEvent::ToolTip || !index.isValid())
    return QStyledItemDelegate::helpEvent(e, vue, option, index);
  // Text from the files is plain text; rich text only for wrapping a long one.
  const QString bulle = index.data(Qt::ToolTipRole).toString().toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
  QToolTip::showText(e->globalPos(), QStringLiteral("<p>") + bulle + QStringLiteral("</p>"), vue->viewport(),
                     vue->visualRect(index));
  return true;
}

void Filtre::preparer(const Modele& m) {
  fait = true;
  lignes = m.rowCount();
  colonnes = m.columnCount();
  // One more slot than there are columns: slot 0 holds the text number, so that a search finds it
  // too, and column c is at c + 1. With 2 columns, cell (4, 1) is at 4 * 3 + 2 = 14.
  const int largeur = colonnes + 1;
  plies.assign(size_t(lignes) * largeur, QString());
  cachees.assign(size_t(lignes), 0);
  for (int r = 0; r < lignes; ++r) {
    plies[size_t(r) * largeur] = m.numero(r);
    for (int c = 0; c < colonnes; ++c) plies[size_t(r) * largeur + c + 1] = plie(m.texte(r, c));
  }
}

void Filtre::changer(int r, int c, const QString& texte) {
  if (r < 0 || r >= lignes || c < 0 || c >= colonnes) return;
  plies[size_t(r) * (colonnes + 1) + c + 1] = plie(texte);
}

// Both conditions must hold when both are asked for. The needle must already be folded like the
// copy it is sought in, while missing texts are read from the model itself.
bool Filtre::garde(const Modele& m, int r, const QString& aiguille, bool manquantsseuls) const {
  bool garder = true;
  if (manquantsseuls) {
    garder = false;
    for (int c = 0; c < colonnes && !garder; ++c) garder = m.manque(r, c);
  }
  if (garder && !aiguille.isEmpty()) {
    const int largeur = colonnes + 1;
    garder = false;
    for (int c = 0; c < largeur && !garder; ++c) garder = plies[size_t(r) * largeur + c].contains(aiguille);
  }
  return garder;
}

// Counts the rows a search would show without touching the view. -1 means that the folded copy is
// not ready or has other dimensions than the model.
int Filtre::compter(const Modele& m, const QString& cherche, bool manquantsseuls) {
  if (!fait || lignes != m.rowCount() || colonnes != m.columnCount()) return -1;
  const QString aiguille = plie(cherche);
  int n = 0;
  for (int r = 0; r < lignes; ++r) n += garde(m, r, aiguille, manquantsseuls);
  return n;
}

int Filtre::appliquer(QTableView* t, const Modele& m, const QString& cherche, bool manquantsseuls) {
  if (!fait || lignes != m.rowCount() || colonnes != m.columnCount()) {
    preparer(m);
    // Starts from what the view really shows, since the loop below calls setRowHidden() only where
    // the state differs from cachees.
    for (int r = 0; r < lignes; ++r) cachees[size_t(r)] = t->isRowHidden(r);
  }
  const QString aiguille = plie(cherche);
  int montrees = 0;
  // Each row hidden or shown while the row header paints has it work out
  // every row's position again, the whole search growing with the square of
  // the rows; held, the view lays the rows out once, after the pass.
  QHeaderView* entete = t->verticalHeader();
  const bool active = entete->updatesEnabled();
  entete->setUpdatesEnabled(false);
  for (int r = 0; r < lignes; ++r) {
    const bool garder = garde(m, r, aiguille, manquantsseuls);
    if (char(!garder) != cachees[size_t(r)]) {
      cachees[size_t(r)] = !garder;
      t->setRowHidden(r, !garder);
    }
    montrees += garder;
  }
  // Puts back the state found, not plain true, in case the caller was already holding updates.
  entete->setUpdatesEnabled(active);
  return montrees;
}

} // namespace vuetextes
