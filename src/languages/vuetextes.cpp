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
  const QString d = QString(QChar(u)).normalized(QString::NormalizationForm_KD);
  for (const QChar c : d)
    if (c.category() != QChar::Mark_NonSpacing) {
      const QString f = QString(c).toCaseFolded();
      return f.size() == 1 ? f[0].unicode() : c.unicode();
    }
  return u;
}

// Latin letters are nearly every text here: their folding is looked up, not
// worked out at every keystroke.
constexpr int TABLE = 0x250;
const std::array<char16_t, TABLE>& tablelatine() {
  static const std::array<char16_t, TABLE> table = [] {
    std::array<char16_t, TABLE> t{};
    for (int u = 0; u < TABLE; ++u) t[u] = basepliee(char16_t(u));
    return t;
  }();
  return table;
}

const QColor TEINTE(255, 226, 196);

} // namespace

bool manquant(QStringView texte) { return texte.trimmed().isEmpty(); }

QString plie(QStringView texte) {
  const auto& table = tablelatine();
  QString r(texte.size(), Qt::Uninitialized);
  char16_t* o = reinterpret_cast<char16_t*>(r.data());
  qsizetype n = 0;
  for (const QChar c : texte) {
    const char16_t u = c.unicode();
    if (u < TABLE) {
      o[n++] = table[u];
    } else if (c.category() != QChar::Mark_NonSpacing) {
      o[n++] = c.isSurrogate() ? u : basepliee(u);
    }
  }
  r.truncate(n);
  return r;
}

Modele::Modele(QObject* parent) : QAbstractTableModel(parent) {}

void Modele::libelles(const QString& u, const QString& p) {
  un = u;
  plusieurs = p;
}

void Modele::remplir(QStringList n, QList<QStringList> c, QStringList t) {
  beginResetModel();
  numeros = std::move(n);
  colonnes = std::move(c);
  noms = std::move(t);
  const qsizetype lignes = numeros.size();
  for (QStringList& colonne : colonnes)
    if (colonne.size() != lignes) colonne.resize(lignes);
  noms.resize(colonnes.size());
  manquantes.assign(size_t(lignes) * size_t(colonnes.size()), 0);
  comptes.fill(0, colonnes.size());
  const size_t largeur = size_t(colonnes.size());
  for (qsizetype j = 0; j < colonnes.size(); ++j) {
    char* marque = manquantes.data() + j;
    int n = 0;
    for (const QString& texte : std::as_const(colonnes[j])) {
      n += *marque = manquant(texte);
      marque += largeur;
    }
    comptes[j] = n;
  }
  endResetModel();
}

bool Modele::changer(int r, int c, const QString& texte) {
  if (r < 0 || r >= numeros.size() || c < 0 || c >= colonnes.size() || colonnes[c][r] == texte) return false;
  colonnes[c][r] = texte;
  // Counted by difference: a pasted column must not recount every row at each cell.
  char& marque = manquantes[size_t(r) * size_t(colonnes.size()) + size_t(c)];
  const char manque = manquant(texte);
  const bool recompte = marque != manque;
  if (recompte) {
    marque = manque;
    comptes[c] += manque ? 1 : -1;
  }
  const QModelIndex i = index(r, c);
  emit dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole, ROLEMANQUANT});
  if (recompte) emit headerDataChanged(Qt::Horizontal, c, c);
  return true;
}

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

bool Modele::manque(int r, int c) const {
  if (r < 0 || r >= numeros.size() || c < 0 || c >= colonnes.size()) return false;
  return manquantes[size_t(r) * size_t(colonnes.size()) + size_t(c)];
}

int Modele::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(numeros.size()); }

int Modele::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(colonnes.size()); }

QVariant Modele::data(const QModelIndex& i, int role) const {
  if (!i.isValid()) return QVariant();
  switch (role) {
  case Qt::DisplayRole:
  case Qt::EditRole:
    return texte(i.row(), i.column());
  case ROLEMANQUANT:
    return manque(i.row(), i.column());
  default:
    return QVariant();
  }
}

QString Modele::entete(int c) const {
  const int n = comptes.value(c);
  return n == 0 ? nom(c) : (n == 1 ? un : plusieurs).arg(nom(c)).arg(n);
}

QVariant Modele::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Vertical) {
    if (role == Qt::DisplayRole && section >= 0 && section < numeros.size()) return numeros[section];
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  if (section < 0 || section >= colonnes.size()) return QVariant();
  switch (role) {
  case Qt::DisplayRole:
  case Qt::ToolTipRole:
    return entete(section);
  case ROLENOM:
    return nom(section);
  default:
    return QVariant();
  }
}

Qt::ItemFlags Modele::flags(const QModelIndex& i) const {
  // Cells are edited in the band above the grid, never in place.
  return i.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

int manquantsuivant(const QTableView* t, const Modele& m, int ligne, int c) {
  const int n = m.rowCount();
  if (c < 0 || c >= m.columnCount()) return -1;
  for (int k = 1; k <= n; ++k) {
    const int r = ((ligne < 0 ? -1 : ligne) + k) % n;
    if (!t->isRowHidden(r) && m.manque(r, c)) return r;
  }
  return -1;
}

Delegue::Delegue(const QString& pourquoi, QObject* parent) : QStyledItemDelegate(parent), pourquoi(pourquoi) {}

void Delegue::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (!index.data(ROLEMANQUANT).toBool()) {
    QStyledItemDelegate::paint(p, option, index);
    return;
  }
  if (!(option.state & QStyle::State_Selected)) p->fillRect(option.rect, TEINTE);
  QStyledItemDelegate::paint(p, option, index);
  // A warning sign, so the mark reads without its colour too.
  const QWidget* w = option.widget;
  const int cote = qMax(8, option.rect.height() - 4);
  const QRect r(option.rect.left() + 2, option.rect.top() + (option.rect.height() - cote) / 2, cote, cote);
  const QPixmap& image = signe(w ? w->style() : QApplication::style(), w, cote, p->device()->devicePixelRatio());
  // Centred in its square, as the icon itself would paint it.
  const QSize taille = (QSizeF(image.size()) / image.devicePixelRatio()).toSize();
  p->drawPixmap(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, taille, r), image);
}

const QPixmap& Delegue::signe(QStyle* style, const QWidget* w, int cote, qreal ratio) const {
  // The style's icon is looked up in the icon theme's folders at each call: a
  // grid full of missing texts would search them again for every cell painted.
  if (style != stylesigne) {
    stylesigne = style;
    icone = style->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, w);
    images.clear();
  }
  const auto cle = qMakePair(cote, ratio);
  auto i = images.find(cle);
  if (i == images.end()) i = images.insert(cle, icone.pixmap(QSize(cote, cote), ratio));
  return *i;
}

bool Delegue::helpEvent(QHelpEvent* e, QAbstractItemView* vue, const QStyleOptionViewItem& option,
                        const QModelIndex& index) {
  if (!e || !vue || e->type() != QEvent::ToolTip || !index.isValid())
    return QStyledItemDelegate::helpEvent(e, vue, option, index);
  const QString texte = index.data().toString();
  QString bulle;
  if (index.data(ROLEMANQUANT).toBool())
    bulle = pourquoi.arg(vue->model()->headerData(index.column(), Qt::Horizontal, ROLENOM).toString());
  else
    bulle = texte;
  // Text from the files is plain text; rich text only for wrapping a long one.
  QToolTip::showText(e->globalPos(), QStringLiteral("<p>") + bulle.toHtmlEscaped() + QStringLiteral("</p>"),
                     vue->viewport(), vue->visualRect(index));
  return true;
}

void Filtre::preparer(const Modele& m) {
  fait = true;
  lignes = m.rowCount();
  colonnes = m.columnCount();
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

int Filtre::appliquer(QTableView* t, const Modele& m, const QString& cherche, bool manquantsseuls) {
  if (!fait || lignes != m.rowCount() || colonnes != m.columnCount()) {
    preparer(m);
    for (int r = 0; r < lignes; ++r) cachees[size_t(r)] = t->isRowHidden(r);
  }
  const QString aiguille = plie(cherche);
  const int largeur = colonnes + 1;
  int montrees = 0;
  // Each row hidden or shown while the row header paints has it work out
  // every row's position again, the whole search growing with the square of
  // the rows; held, the view lays the rows out once, after the pass.
  QHeaderView* entete = t->verticalHeader();
  const bool active = entete->updatesEnabled();
  entete->setUpdatesEnabled(false);
  for (int r = 0; r < lignes; ++r) {
    bool garder = true;
    if (manquantsseuls) {
      garder = false;
      for (int c = 0; c < colonnes && !garder; ++c) garder = m.manque(r, c);
    }
    if (garder && !aiguille.isEmpty()) {
      garder = false;
      for (int c = 0; c < largeur && !garder; ++c) garder = plies[size_t(r) * largeur + c].contains(aiguille);
    }
    if (char(!garder) != cachees[size_t(r)]) {
      cachees[size_t(r)] = !garder;
      t->setRowHidden(r, !garder);
    }
    montrees += garder;
  }
  entete->setUpdatesEnabled(active);
  return montrees;
}

} // namespace vuetextes
