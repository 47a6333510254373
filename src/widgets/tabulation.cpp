/*
 * Lists the controls Tab should visit under a root in reading order, then links them in pairs.
 * Each level of the widget tree has its shown children sorted, cut into lines and then listed or
 * entered in turn, so the contents of a container stay together at its place.
 */
#include "widgets/tabulation.h"
#include <QRect>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>

namespace {

// Half the smaller height, and at least 1: heights 20 and 31 give 10.
int tolerance(const QRect& a, const QRect& b) { return qMax(1, qMin(a.height(), b.height()) / 2); }

bool prendlefocus(const QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) && w->isEnabled(); }

void parcourir(QWidget* w, QWidget* racine, QList<QWidget*>& ordre) {
  if (auto* t = qobject_cast<QTabWidget*>(w)) {
    if (prendlefocus(t->tabBar())) ordre.append(t->tabBar());
    if (QWidget* page = t->currentWidget()) parcourir(page, racine, ordre);
    return;
  }
  QList<QWidget*> enfants;
  for (QObject* o : w->children()) {
    auto* c = qobject_cast<QWidget*>(o);
    if (c && !c->isWindow() && c->isVisibleTo(racine)) enfants.append(c);
  }
  // Sorting by top first makes each line a contiguous run for the loop below.
  std::stable_sort(enfants.begin(), enfants.end(), [](const QWidget* a, const QWidget* b) {
    return a->geometry().top() != b->geometry().top() ? a->geometry().top() < b->geometry().top()
                                                      : a->geometry().left() < b->geometry().left();
  });
  // Lines: each begins with its highest control; within one, left to right.
  QList<QWidget*> lignes;
  // Tops are compared with the line's first control, not the previous one, so a staircase of
  // controls cannot merge into one line.
  for (qsizetype debut = 0; debut < enfants.size();) {
    const QRect tete = enfants[debut]->geometry();
    qsizetype fin = debut + 1;
    while (fin < enfants.size() &&
           enfants[fin]->geometry().top() - tete.top() <= tolerance(tete, enfants[fin]->geometry()))
      ++fin;
    std::stable_sort(enfants.begin() + debut, enfants.begin() + fin,
                     [](const QWidget* a, const QWidget* b) { return a->geometry().left() < b->geometry().left(); });
    debut = fin;
  }
  for (QWidget* c : std::as_const(enfants)) {
    // A listed control's own children are not entered.
    if (prendlefocus(c) && !qobject_cast<QTabWidget*>(c)) ordre.append(c);
    else parcourir(c, racine, ordre);
  }
}

} // namespace

QList<QWidget*> ordrelecture(QWidget* racine) {
  QList<QWidget*> ordre;
  parcourir(racine, racine, ordre);
  return ordre;
}

void ordonnertabulation(QWidget* racine) {
  const QList<QWidget*> ordre = ordrelecture(racine);
  for (qsizetype i = 0; i + 1 < ordre.size(); ++i) QWidget::setTabOrder(ordre[i], ordre[i + 1]);
}
