/*
 * Holds the single shared state, built on first use; resetting it spares both folder paths.
 */
#include "core/etat.h"

Etat& etat() {
  static Etat e;
  return e;
}

void reinitialiseretat() {
  const QString dossier = etat().dossierprogramme;
  const QString installation = etat().dossierinstallation;
  etat() = Etat{};
  etat().dossierprogramme = dossier;
  etat().dossierinstallation = installation;
}
