#include "settingsdialogs/zoneentete.h"
#include <QFocusEvent>
#include <QMouseEvent>

void ZoneEntete::focusInEvent(QFocusEvent* e) {
  const int curseur = cursorPosition();
  const bool parclavier = e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason ||
                          e->reason() == Qt::ShortcutFocusReason;
  QLineEdit::focusInEvent(e);
  if (selectiontotale) {
    selectAll();
    cliquedonnantfocus = e->reason() == Qt::MouseFocusReason;
  } else if (parclavier) {
    // Qt selects everything on these reasons; putting the caret back where it
    // was clears that selection.
    setCursorPosition(curseur);
  }
}

void ZoneEntete::focusOutEvent(QFocusEvent* e) {
  cliquedonnantfocus = false;
  QLineEdit::focusOutEvent(e);
}

void ZoneEntete::mouseReleaseEvent(QMouseEvent* e) {
  QLineEdit::mouseReleaseEvent(e);
  if (!cliquedonnantfocus) return;
  cliquedonnantfocus = false;
  // A selection dragged with that first click is the administrator's own.
  if (selectiontotale && !hasSelectedText()) selectAll();
}
