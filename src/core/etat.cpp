#include "core/etat.h"

Etat& etat() {
  static Etat e;
  return e;
}

void reinitialiseretat() {
  const QString dossier = etat().dossierprogramme;
  const QString installation = etat().dossierinstallation;
  LecturesProfil* const lectures = etat().lectures; // its owner still reads through it
  etat() = Etat{};
  etat().lectures = lectures;
  etat().dossierprogramme = dossier;
  etat().dossierinstallation = installation;
}
