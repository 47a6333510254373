/*
 * Stateless tests that let widgets drop events which merely resemble the one they act on.
 */
#include "widgets/evenements.h"
#include <QEvent>
#include <QFocusEvent>
#include <QWidget>

bool autreratio(const QEvent* e, const QWidget* w, double dessine) {
  return e->type() == QEvent::ScreenChangeInternal && !qFuzzyCompare(w->devicePixelRatioF(), dessine);
}

bool focusvraimentperdu(const QEvent* e) {
  if (e->type() != QEvent::FocusOut) return false;
  // Only a focus event gets here, so the cast holds.
  const Qt::FocusReason raison = static_cast<const QFocusEvent*>(e)->reason();
  return raison != Qt::ActiveWindowFocusReason && raison != Qt::PopupFocusReason;
}
