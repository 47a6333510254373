#include "languages/vuetextes.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QTableWidget>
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

int manquantsuivant(const QTableWidget* t, int ligne, int c) {
  const int n = t->rowCount();
  if (c < 0 || c >= t->columnCount()) return -1;
  for (int k = 1; k <= n; ++k) {
    const int r = ((ligne < 0 ? -1 : ligne) + k) % n;
    if (t->isRowHidden(r)) continue;
    const QTableWidgetItem* it = t->item(r, c);
    if (!it || manquant(it->text())) return r;
  }
  return -1;
}

Delegue::Delegue(const QString& pourquoi, QObject* parent) : QStyledItemDelegate(parent), pourquoi(pourquoi) {}

void Delegue::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (!manquant(index.data().toString())) {
    QStyledItemDelegate::paint(p, option, index);
    return;
  }
  if (!(option.state & QStyle::State_Selected)) p->fillRect(option.rect, TEINTE);
  QStyledItemDelegate::paint(p, option, index);
  // A warning sign, so the mark reads without its colour too.
  const QWidget* w = option.widget;
  QStyle* style = w ? w->style() : QApplication::style();
  const int cote = qMax(8, option.rect.height() - 4);
  const QRect r(option.rect.left() + 2, option.rect.top() + (option.rect.height() - cote) / 2, cote, cote);
  style->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, w).paint(p, r);
}

bool Delegue::helpEvent(QHelpEvent* e, QAbstractItemView* vue, const QStyleOptionViewItem& option,
                        const QModelIndex& index) {
  if (!e || !vue || e->type() != QEvent::ToolTip || !index.isValid())
    return QStyledItemDelegate::helpEvent(e, vue, option, index);
  const QString texte = index.data().toString();
  QString bulle;
  if (manquant(texte))
    bulle = pourquoi.arg(vue->model()->headerData(index.column(), Qt::Horizontal, ROLENOM).toString());
  else
    bulle = texte;
  // Text from the files is plain text; rich text only for wrapping a long one.
  QToolTip::showText(e->globalPos(), QStringLiteral("<p>") + bulle.toHtmlEscaped() + QStringLiteral("</p>"),
                     vue->viewport(), vue->visualRect(index));
  return true;
}

void Filtre::preparer(const QTableWidget* t) {
  fait = true;
  lignes = t->rowCount();
  colonnes = t->columnCount();
  const int largeur = colonnes + 1;
  plies.assign(size_t(lignes) * largeur, QString());
  manques.assign(size_t(lignes) * colonnes, 0);
  cachees.assign(size_t(lignes), 0);
  for (int r = 0; r < lignes; ++r) {
    const QTableWidgetItem* numero = t->verticalHeaderItem(r);
    plies[size_t(r) * largeur] = numero ? numero->text() : QString();
    for (int c = 0; c < colonnes; ++c) {
      const QTableWidgetItem* it = t->item(r, c);
      const QString texte = it ? it->text() : QString();
      plies[size_t(r) * largeur + c + 1] = plie(texte);
      manques[size_t(r) * colonnes + c] = manquant(texte);
    }
    cachees[size_t(r)] = t->isRowHidden(r);
  }
}

void Filtre::changer(int r, int c, const QString& texte) {
  if (r < 0 || r >= lignes || c < 0 || c >= colonnes) return;
  plies[size_t(r) * (colonnes + 1) + c + 1] = plie(texte);
  manques[size_t(r) * colonnes + c] = manquant(texte);
}

int Filtre::appliquer(QTableWidget* t, const QString& cherche, bool manquantsseuls) {
  if (lignes != t->rowCount() || colonnes != t->columnCount()) preparer(t);
  const QString aiguille = plie(cherche);
  const int largeur = colonnes + 1;
  int montrees = 0;
  for (int r = 0; r < lignes; ++r) {
    bool garder = true;
    if (manquantsseuls) {
      garder = false;
      for (int c = 0; c < colonnes && !garder; ++c) garder = manques[size_t(r) * colonnes + c];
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
  return montrees;
}

} // namespace vuetextes
