#pragma once
// The dialogs of the program, with Qt's own message box and colour, font and
// open-file dialogs.
#include "core/dialogues.h"
#include <QStringList>

class QFileDialog;
class QMessageBox;

class DialoguesQt : public Dialogues {
public:
  using Dialogues::message;
  int message(const QString& texte, int style, const QString& titre = QString()) override;
  quint32 couleur(quint32 initiale) override;
  bool police(ChoixPolice& police) override;
  QString ouvrirfichier(const OuvertureFichier& demande) override;

  // The parts of the work shown separately, so tests can look at a box or
  // dialog without it blocking.
  static void preparermessage(QMessageBox& boite, const QString& texte, int style, const QString& titre);
  static int reponse(const QMessageBox& boite);
  // "description|pattern|description|pattern" as Qt name filters; patterns
  // of one entry are separated by ";" as on Windows.
  static QStringList filtresqt(const QString& filtre);
  static void preparerfichier(QFileDialog& dialogue, const OuvertureFichier& demande);
};
