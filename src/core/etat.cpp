/*
 * Builds one shared state on first use; resets it in place.
 */
#include "core/etat.h"

Etat& etat() {
  static Etat e;
  return e;
}

void reinitialiseretat() {
  // Copied before the assignment below clears it.
  const QString dossier = etat().dossierprogramme;
  etat() = Etat{};
  etat().dossierprogramme = dossier;
}
