/*
 * Ties three web settings to their controls through the base class's table and handles the update
 * folder apart: initialiser shows it from etat(), and autresecritures hands its text to Valider.
 */
#include "mainwindow/ongletinternet.h"
#include "ui_ongletinternet.h"
#include "core/etat.h"
#include "settingsdialogs/emplacements.h"
#include "widgets/saisieini.h"

namespace {
using R = Reglage;
} // namespace

OngletInternet::OngletInternet(QWidget* parent) : OngletReglages(parent), ui(std::make_unique<Ui::OngletInternet>()) {
  ui->setupUi(this);
  liaisons = {
      {R::WEB_MAJCOMMANDE, ui->commandemajnet, Conversion::Texte, 3, false},
      {R::WEB_AIDE, ui->textenomdelaideweb, Conversion::Texte, 22, false},
      {R::WEB_TESTCONNECT, ui->testconnect, Conversion::Coche, 23, false},
  };
  for (QLineEdit* e : {ui->commandemajnet, ui->cheminmajnet, ui->textenomdelaideweb}) bornersaisie(e);
  // The handler gets both fields, as the command and its folder belong to one choice.
  connect(ui->selectionmajnet, &QPushButton::clicked, this,
          [this] { selectionmajnet(ui->commandemajnet, ui->cheminmajnet); });
}

OngletInternet::~OngletInternet() = default;

void OngletInternet::initialiser(int pas) {
  switch (pas) {
  case 8:
    legende(ui->labelmajnet, 7000);
    break;
  case 12:
    legende(ui->labeltools_5, 2410);
    legende(ui->labeltools_6, 2411);
    break;
  case 13:
    legende(ui->Labelnomdelaideweb, 7002);
    valeur(ui->textenomdelaideweb);
    legende(ui->testconnect, 7005);
    valeur(ui->testconnect);
    valeur(ui->commandemajnet);
    // Read from etat() because this field has no row in liaisons for valeur to use.
    ui->cheminmajnet->setText(etat().majchemin);
    break;
  default:
    break;
  }
}

QList<Ecriture> OngletInternet::autresecritures() const {
  // The update folder is not a loaded setting: it has no stored text to keep.
  Ecriture w{QStringLiteral("WEB"), QStringLiteral("MAJCHEMIN"), ui->cheminmajnet->text()};
  // pilote::ecritures sorts by rank, so this row comes after the general tab's language rows,
  // ranked 1 and 2.
  w.rang = 4;
  return {w};
}
