#include "settingsdialogs/ongletbase.h"
#include "ui_ongletbase.h"
#include "core/catalogue.h"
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
#include <QPainter>
#include <QStyle>
#include <QTime>

namespace {
using R = Reglage;

// One line whatever the path's length: the middle of a text too long for the
// line gives way (the whole text is the tip), so the rows below never move.
class LigneElidee : public QLabel {
public:
  using QLabel::QLabel;
  QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }
  QSize sizeHint() const override { return {0, QLabel::sizeHint().height()}; }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QRect r = contentsRect();
    const QString montre = fontMetrics().elidedText(text(), Qt::ElideMiddle, r.width());
    style()->drawItemText(&p, r, int(alignment()), palette(), isEnabled(), montre, foregroundRole());
  }
};
} // namespace

OngletBase::OngletBase(QWidget* parent) : OngletReglages(parent), ui(std::make_unique<Ui::OngletBase>()) {
  ui->setupUi(this);
  liaisons = {
      {R::BASE_CHEMIN, ui->emplacementbase},
      {R::EDITEUR_CHEMIN, ui->emplacementediteur},
      {R::BASE_DOSSIERS, ui->emplacementdossiers},
  };
  QPushButton* const parcourir[] = {ui->selectionbase_0, ui->selectionbase_1, ui->selectionbase_2};
  for (int i = 0; i < 3; ++i) {
    auto* boite = qobject_cast<QLineEdit*>(liaisons[i].controle);
    bornersaisie(boite);
    connect(parcourir[i], &QPushButton::clicked, this, [i, boite] { selectionbase(i, boite); });
  }
  connect(ui->creationbase, &QPushButton::clicked, this, &OngletBase::creerbase);
  // Said in the window once done: no box to dismiss.
  messagebase = new LigneElidee(this);
  messagebase->setObjectName(QStringLiteral("messagecreationbase"));
  messagebase->setTextFormat(Qt::PlainText);
  ui->grilleonglet3->removeWidget(ui->creationbase);
  auto* lignebase = new QHBoxLayout;
  lignebase->addWidget(ui->creationbase);
  lignebase->addWidget(messagebase, 1);
  ui->grilleonglet3->addLayout(lignebase, 1, 1);
}

OngletBase::~OngletBase() = default;

void OngletBase::legender(const LecteurTextes& texte) {
  legende(texte, ui->creationbase, 9000);
  legende(texte, ui->labelemplacementbase, 3100);
  legende(texte, ui->labelemplacementediteur, 3101);
  legende(texte, ui->Labelemplacementdossiers, 4001);
}

bool OngletBase::enregistreremplacements() const {
  // Start-up takes the locations from the per-user store: a changed one goes
  // there too, or the next start would show the old one again.
  for (const Liaison& l : liaisons) {
    QString valeur = textecontrole(l.controle);
    if (valeur == valeurtexte(l.reglage)) continue;
    if (l.controle == ui->emplacementdossiers) {
      // Start-up puts the separator after the folders location itself.
      while (valeur.size() > 1 && finitparseparateur(valeur)) valeur.chop(1);
    } else if (valeur.isEmpty()) {
      // No database or editor folder would make the next start look for its
      // files at the root: it keeps the one it knows.
      continue;
    }
    const LigneCatalogue& c = ligne(l.reglage);
    if (!ecrireregistre(c.section, c.cle, valeur)) return false;
  }
  // The database stays the one chosen at start-up until the next start.
  for (const Liaison& l : liaisons)
    if (ligne(l.reglage).quand != Quand::SiChangeAverti) fixervaleur(l.reglage, textecontrole(l.controle));
  return true;
}

void OngletBase::creerbase() {
  messagebase->clear();
  messagebase->setToolTip(QString());
  if (creationbase()) {
    messagebase->setText(chargetexte(textes::BaseVideCreee)
                             .arg(QDir::toNativeSeparators(QDir::cleanPath(dossierbase())),
                                  QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))));
    messagebase->setToolTip(Qt::convertFromPlainText(messagebase->text(), Qt::WhiteSpacePre));
  }
}
