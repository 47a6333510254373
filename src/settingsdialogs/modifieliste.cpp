/*
 * Opens the word-list dialog offset from the main window's top left corner and, once accepted,
 * rebuilds the joined text from the dialog's items in their order.
 */
#include "settingsdialogs/modifieliste.h"
#include "settingsdialogs/frmtraiteliste.h"
#include "core/textes.h"
#include "widgets/listes.h"
#include <QListWidget>
#include <QScreen>
#include <QStringList>
#include <QWidget>

namespace {
// An inch holds 1440 twips. At 96 dots per inch, the offsets of 200 and 750 twips become 13 and 50
// pixels.
int pixelsdetwips(int twips, qreal pointsparpouce) { return qRound(twips * pointsparpouce / 1440.0); }
} // namespace

void modifieliste(QString& liste, QWidget* fenetreprincipale) {
  frmtraiteliste dialogue(fenetreprincipale);
  remplitliste(dialogue.liste(), liste);
  if (fenetreprincipale) {
    const QScreen* ecran = fenetreprincipale->screen();
    const QPoint coin = fenetreprincipale->frameGeometry().topLeft();
    dialogue.move(coin + QPoint(pixelsdetwips(200, ecran->logicalDotsPerInchX()),
                                pixelsdetwips(750, ecran->logicalDotsPerInchY())));
  }
  // Closing from the window frame rejects, like Cancel.
  if (dialogue.exec() != QDialog::Accepted) return;
  QStringList entrees;
  for (int i = 0; i < dialogue.liste()->count(); ++i) entrees.append(dialogue.liste()->item(i)->text());
  liste = composeliste(entrees);
}
