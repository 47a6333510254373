/*
 * Ties eight check boxes to editor settings through the inherited liaisons table and gives each
 * its caption by text number. Loading and storing are not overridden here, so an option takes part
 * only through its row in that table.
 */
#include "mainwindow/ongletediteur.h"
#include "ui_ongletediteur.h"

namespace {
using R = Reglage;
} // namespace

OngletEditeur::OngletEditeur(QWidget* parent) : OngletReglages(parent), ui(std::make_unique<Ui::OngletEditeur>()) {
  // Must run first: it creates the boxes whose pointers the table below copies.
  ui->setupUi(this);
  // The boxes show a greyed value ticked.
  liaisons = {
      {R::EDITEUR_INCLURECODESTYLE, ui->Check1, Conversion::Coche},
      {R::EDITEUR_CONTROLERLIENDESTRUCTION, ui->Check2, Conversion::Coche},
      {R::EDITEUR_FERMERSIDESTRUCTION, ui->Check5, Conversion::Coche},
      {R::EDITEUR_CONFIRMERLESREMPLACEMENTS, ui->Check4, Conversion::Coche},
      {R::EDITEUR_DETECTIONPROPRIETES, ui->Check7, Conversion::Coche},
      {R::EDITEUR_DETECTIONLIENS, ui->Check8, Conversion::Coche},
      {R::EDITEUR_STYLEAUTOMATIQUE, ui->Check9, Conversion::Coche},
      {R::EDITEUR_ENREGISTREMENTAUTOMATIQUE, ui->Check6, Conversion::Coche},
  };
}

// Defined here because unique_ptr needs the complete Ui type, which the header only declares.
OngletEditeur::~OngletEditeur() = default;

void OngletEditeur::legender(const LecteurTextes& texte) {
  const struct {
    QWidget* w;
    int n;
  } cases[] = {{ui->Check1, 1705}, {ui->Check2, 2183}, {ui->Check4, 2210}, {ui->Check5, 3005},
               {ui->Check6, 4500}, {ui->Check7, 3200}, {ui->Check8, 8400}, {ui->Check9, 8350}};
  for (const auto& c : cases) legende(texte, c.w, c.n);
}
