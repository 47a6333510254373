/*
 * Builds a framed notice of an icon, a text and two buttons, and fills it from the state of access
 * to the installation. The constructor makes the widgets once and passes their clicks on as
 * signals, so the work itself is left to whoever connects. afficher then hides the notice, or
 * presents a private copy or an installation that cannot be changed; annoncerretour rewords a
 * notice already on screen.
 */
#include "mainwindow/avisinstallation.h"
#include "core/numerostextes.h"
#include "core/textes.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

AvisInstallation::AvisInstallation(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("avisinstallation"));
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::ToolTipBase);
  setForegroundRole(QPalette::ToolTipText);
  icone = new QLabel(this);
  icone->setTextFormat(Qt::PlainText);
  texte = new QLabel(this);
  texte->setObjectName(QStringLiteral("texteavisinstallation"));
  // Plain text shows folder and group names as they are, with no character read as markup.
  texte->setTextFormat(Qt::PlainText);
  texte->setWordWrap(true);
  texte->setTextInteractionFlags(Qt::TextSelectableByMouse);
  bouton = new QPushButton(this);
  bouton->setObjectName(QStringLiteral("copiepersonnelle"));
  retour = new QPushButton(this);
  retour->setObjectName(QStringLiteral("retourpartage"));
  auto* disposition = new QHBoxLayout(this);
  disposition->addWidget(icone, 0, Qt::AlignTop);
  disposition->addWidget(texte, 1);
  disposition->addWidget(bouton, 0, Qt::AlignVCenter);
  disposition->addWidget(retour, 0, Qt::AlignVCenter);
  connect(bouton, &QPushButton::clicked, this, &AvisInstallation::copiedemandee);
  connect(retour, &QPushButton::clicked, this, &AvisInstallation::retourdemande);
  // Stays hidden, even when the parent is shown, until afficher has something to say.
  hide();
}

// Can be called again: each visible outcome sets the visibility of both buttons, so none lingers
// from an earlier state.
void AvisInstallation::afficher(const AccesInstallation& a, const LecteurTextes& lecteur) {
  using E = AccesInstallation::Etat;
  if (a.etat == E::Inscriptible) {
    hide();
    return;
  }
  const int cote = style()->pixelMetric(QStyle::PM_SmallIconSize);
  if (a.etat == E::CopiePersonnelle) {
    icone->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(cote, cote));
    texte->setText(lecteur(textes::CopiePersonnelle).arg(a.dossier, a.partage));
    bouton->hide();
    retour->setText(lecteur(textes::RevenirAuPartage));
    retour->show();
  } else {
    icone->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(cote, cote));
    QString raison, remede;
    // The first matching cause wins. The empty group is tested before the two messages that name
    // it, and is the one case that sets no remedy.
    if (a.reseau) {
      raison = lecteur(textes::PartageRefuse);
      remede = lecteur(textes::RemedeDroitsPartage);
    } else if (a.sansadministrateur) {
      raison = lecteur(textes::RefusSansAdministrateur);
      remede = lecteur(textes::RemedeExecuterEnAdministrateur);
    } else if (a.groupe.isEmpty()) {
      raison = lecteur(textes::DossierLectureSeule);
    } else if (a.membreinscrit) {
      raison = lecteur(textes::GroupeAjouteApresSession).arg(a.groupe, a.utilisateur);
      remede = lecteur(textes::RemedeRouvrirSession);
    } else {
      raison = lecteur(textes::GroupeNonMembre).arg(a.groupe, a.utilisateur);
      remede = lecteur(textes::RemedeAjouterAuGroupe).arg(a.groupe, a.utilisateur);
    }
    // Both values go in with one arg call, so a "%1" inside the folder's name is not replaced in
    // turn.
    QString ligne = lecteur(textes::InstallationNonModifiable).arg(a.dossier, raison);
    if (!remede.isEmpty()) ligne += QLatin1Char(' ') + remede;
    texte->setText(ligne);
    bouton->setText(lecteur(textes::TravaillerSurCopie));
    bouton->setVisible(a.copiepossible);
    retour->hide();
  }
  show();
}

void AvisInstallation::annoncerretour(const QString& partage) {
  texte->setText(chargetexte(textes::RetourAuPartageFait).arg(partage));
  retour->hide();
}
