/*
 * Ties each check box of the editor tab to one setting, then calls legende and valeur on each. The
 * constructor only fills the table of links; initialiser does the rest, at step 9 alone, and
 * ignores the other steps.
 */
#include "mainwindow/ongletediteur.h"
#include "ui_ongletediteur.h"

namespace {
using R = Reglage;
} // namespace

OngletEditeur::OngletEditeur(QWidget* parent) : OngletReglages(parent), ui(std::make_unique<Ui::OngletEditeur>()) {
  ui->setupUi(this);
  // Built after setupUi, since it stores the pointers to the check boxes made there.
  liaisons = {
      {R::EDITEUR_INCLURECODESTYLE, ui->Check1, Conversion::Coche, 46, false},
      {R::EDITEUR_CONTROLERLIENDESTRUCTION, ui->Check2, Conversion::Coche, 47, false},
      {R::EDITEUR_FERMERSIDESTRUCTION, ui->Check5, Conversion::Coche, 49, false},
      {R::EDITEUR_CONFIRMERLESREMPLACEMENTS, ui->Check4, Conversion::Coche, 50, false},
      {R::EDITEUR_DETECTIONPROPRIETES, ui->Check7, Conversion::Coche, 51, false},
      {R::EDITEUR_DETECTIONLIENS, ui->Check8, Conversion::Coche, 52, false},
      {R::EDITEUR_STYLEAUTOMATIQUE, ui->Check9, Conversion::Coche, 53, false},
      {R::EDITEUR_ENREGISTREMENTAUTOMATIQUE, ui->Check6, Conversion::Coche, 54, false},
  };
}

// Defined here, where Ui::OngletEditeur is complete: unique_ptr needs that to delete it.
OngletEditeur::~OngletEditeur() = default;

void OngletEditeur::initialiser(int pas) {
  if (pas != 9) return;
  const struct { QWidget* w; int n; } cases[] = {{ui->Check1, 1705}, {ui->Check2, 2183}, {ui->Check4, 2210},
                                                 {ui->Check5, 3005}, {ui->Check6, 4500}, {ui->Check7, 3200},
                                                 {ui->Check8, 8400}, {ui->Check9, 8350}};
  for (const auto& c : cases) {
    legende(c.w, c.n);
    valeur(c.w);
  }
}
