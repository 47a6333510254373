#pragma once
// The line under the tabs that says, for as long as the window is open, that
// this account does not edit the shared installation, why, and what to do.
#include "core/accesinstallation.h"
#include <QFrame>

class LecteurTextes;
class QLabel;
class QPushButton;

class AvisInstallation : public QFrame {
  Q_OBJECT
public:
  explicit AvisInstallation(QWidget* parent = nullptr);
  // Hidden when the installation can be written.
  void afficher(const AccesInstallation& acces, const LecteurTextes& lecteur);
  // Once the way back is recorded: what the next start uses.
  void annoncerretour(const QString& partage);

signals:
  // The administrator chose to work on a private copy.
  void copiedemandee();
  // On a private copy, the administrator asked to return to the shared installation.
  void retourdemande();

private:
  QLabel* icone;
  QLabel* texte;
  QPushButton* bouton;
  QPushButton* retour;
};
