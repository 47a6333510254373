#include "core/dialogues.h"
#include <QtGlobal>

namespace {
Dialogues* courant = nullptr;
} // namespace

Dialogues& dialogues() {
  // Every window is built after Main or a test installed the dialogs.
  Q_ASSERT_X(courant, "dialogues", "no dialogs installed");
  return *courant;
}
void fixerdialogues(Dialogues* d) { courant = d; }
