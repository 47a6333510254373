/*
 * Ties the update command, its path, the web help address and the connection test to their
 * settings. Whenever the text boxes may have been filled by code, on loading or after the
 * selection button, montrerdebuts puts their cursors back at the start.
 */
#include "mainwindow/ongletinternet.h"
#include "ui_ongletinternet.h"
#include "settingsdialogs/emplacements.h"
#include "widgets/saisieini.h"

namespace {
using R = Reglage;
} // namespace

OngletInternet::OngletInternet(QWidget* parent) : OngletReglages(parent), ui(std::make_unique<Ui::OngletInternet>()) {
  ui->setupUi(this);
  liaisons = {
      {R::WEB_MAJCOMMANDE, ui->commandemajnet},
      {R::WEB_MAJCHEMIN, ui->cheminmajnet},
      {R::WEB_AIDE, ui->textenomdelaideweb},
      {R::WEB_TESTCONNECT, ui->testconnect},
  };
  for (QLineEdit* e : {ui->commandemajnet, ui->cheminmajnet, ui->textenomdelaideweb}) bornersaisie(e);
  connect(ui->selectionmajnet, &QPushButton::clicked, this, [this] {
    selectionmajnet(ui->commandemajnet, ui->cheminmajnet);
    // Comes after the selection, since a QLineEdit given a new text leaves its cursor at the end
    // and scrolls there.
    montrerdebuts();
  });
}

OngletInternet::~OngletInternet() = default;

// The base class goes first: moving the cursors before the values arrive would have no lasting
// effect.
void OngletInternet::charger(LecturesProfil& lectures) {
  OngletReglages::charger(lectures);
  montrerdebuts();
}

// An address or a path longer than its box is known by its start.
void OngletInternet::montrerdebuts() {
  for (QLineEdit* e : {ui->commandemajnet, ui->cheminmajnet, ui->textenomdelaideweb}) e->setCursorPosition(0);
}

void OngletInternet::legender(const LecteurTextes& texte) {
  const struct {
    QWidget* w;
    int n;
  } legendes[] = {{ui->labelmajnet, 7000},
                  {ui->labeltools_5, 2410},
                  {ui->labeltools_6, 2411},
                  {ui->Labelnomdelaideweb, 7002},
                  {ui->testconnect, 7005}};
  for (const auto& l : legendes) legende(texte, l.w, l.n);
}
