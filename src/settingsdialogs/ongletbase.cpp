#include "settingsdialogs/ongletbase.h"
#include "ui_ongletbase.h"
#include "core/etat.h"
#include "core/fichiers.h"
#include "core/numerostextes.h"
#include "core/textes.h"
#include "core/utilisateur.h"
#include "settingsdialogs/basededonnees.h"
#include "settingsdialogs/emplacements.h"
#include "widgets/saisieini.h"
#include <QDir>
#include <QLabel>
#include <QTime>

OngletBase::OngletBase(QWidget* parent) : OngletReglages(parent), ui(std::make_unique<Ui::OngletBase>()) {
  ui->setupUi(this);
  QLineEdit* const emplacements[] = {ui->emplacementbase, ui->emplacementediteur, ui->emplacementdossiers};
  QPushButton* const parcourir[] = {ui->selectionbase_0, ui->selectionbase_1, ui->selectionbase_2};
  for (int i = 0; i < 3; ++i) {
    bornersaisie(emplacements[i]);
    connect(parcourir[i], &QPushButton::clicked, this, [i, boite = emplacements[i]] { selectionbase(i, boite); });
  }
  connect(ui->creationbase, &QPushButton::clicked, this, &OngletBase::creerbase);
  // Said in the window once done: no box to dismiss.
  messagebase = new QLabel(this);
  messagebase->setObjectName(QStringLiteral("messagecreationbase"));
  messagebase->setTextFormat(Qt::PlainText);
  messagebase->setWordWrap(true);
  ui->grilleonglet3->removeWidget(ui->creationbase);
  auto* lignebase = new QHBoxLayout;
  lignebase->addWidget(ui->creationbase);
  lignebase->addWidget(messagebase, 1);
  ui->grilleonglet3->addLayout(lignebase, 1, 1);
}

OngletBase::~OngletBase() = default;

void OngletBase::initialiser(int pas) {
  switch (pas) {
  case 1:
    legende(ui->creationbase, 9000);
    break;
  case 13:
    legende(ui->labelemplacementbase, 3100);
    legende(ui->labelemplacementediteur, 3101);
    legende(ui->Labelemplacementdossiers, 4001);
    ui->emplacementbase->setText(etat().cheminbase);
    ui->emplacementediteur->setText(etat().cheminediteur);
    ui->emplacementdossiers->setText(etat().chemindossiers);
    break;
  default:
    break;
  }
}

QString OngletBase::emplacementediteur() const { return ui->emplacementediteur->text(); }
QString OngletBase::emplacementdossiers() const { return ui->emplacementdossiers->text(); }

QList<Ecriture> OngletBase::autresecritures() const {
  // Locations come from the per-user store, not from pilote.ini: they have no
  // stored text of their own to keep.
  const Etat& e = etat();
  QList<Ecriture> liste;
  if (ui->emplacementbase->text() != e.cheminbase) {
    Ecriture w{QStringLiteral("BASE"), QStringLiteral("CHEMIN"), ui->emplacementbase->text(), false, true};
    w.rang = 43;
    liste.append(w);
  }
  Ecriture editeur{QStringLiteral("EDITEUR"), QStringLiteral("CHEMIN"), ui->emplacementediteur->text()};
  editeur.rang = 44;
  liste.append(editeur);
  if (ui->emplacementdossiers->text() != e.chemindossiers) {
    Ecriture w{QStringLiteral("BASE"), QStringLiteral("DOSSIERS"), ui->emplacementdossiers->text()};
    w.rang = 45;
    liste.append(w);
  }
  return liste;
}

bool OngletBase::enregistreremplacements() const {
  // Start-up takes the locations from the per-user store: a changed one goes
  // there too, or the next start would show the old one again.
  const Etat& e = etat();
  const struct {
    QLineEdit* boite;
    const QString& avant;
    const char* section;
    const char* cle;
  } lieux[] = {{ui->emplacementbase, e.cheminbase, "BASE", "CHEMIN"},
               {ui->emplacementediteur, e.cheminediteur, "EDITEUR", "CHEMIN"},
               {ui->emplacementdossiers, e.chemindossiers, "BASE", "DOSSIERS"}};
  for (const auto& l : lieux) {
    QString valeur = l.boite->text();
    if (valeur == l.avant) continue;
    if (l.boite == ui->emplacementdossiers) {
      // Start-up puts the separator after the folders location itself.
      while (valeur.size() > 1 && finitparseparateur(valeur)) valeur.chop(1);
    } else if (valeur.isEmpty()) {
      // No database or editor folder would make the next start look for its
      // files at the root: it keeps the one it knows.
      continue;
    }
    if (!ecrireregistre(QString::fromUtf8(l.section), QString::fromUtf8(l.cle), valeur)) return false;
  }
  return true;
}

void OngletBase::creerbase() {
  messagebase->clear();
  if (creationbase())
    messagebase->setText(chargetexte(textes::BaseVideCreee).arg(QDir::toNativeSeparators(QDir::cleanPath(etat().cheminbase)),
                                               QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))));
}
