/*
 * Opens the word-list dialog on a joined list and writes the result back into the caller's string.
 * The text is split into the dialog's rows, edited there, then joined again only after an
 * acceptance.
 */
#include "settingsdialogs/modifieliste.h"
#include "settingsdialogs/frmtraiteliste.h"
#include "core/numerostextes.h"
#include "core/textes.h"
#include "widgets/listes.h"
#include <QListWidget>
#include <QScreen>
#include <QStringList>
#include <QWidget>

namespace {
// A twip is 1/1440 inch: at 96 dots per inch, 200 twips give 13 pixels and 750 give 50.
int pixelsdetwips(int twips, qreal pointsparpouce) { return qRound(twips * pointsparpouce / 1440.0); }

// A caption without its shortcut mark and its closing colon ("&&" is an "&").
QString nomdeliste(QString legende) {
  // Doubled marks are set aside first so that removing the single ones spares them: "&Mots && noms
  // :" becomes "Mots & noms". The last trim drops the space left before the colon.
  legende.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&'));
  legende.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  legende = legende.trimmed();
  if (legende.endsWith(QLatin1Char(':'))) legende.chop(1);
  return legende.trimmed();
}
} // namespace

void modifieliste(QString& liste, QWidget* fenetreprincipale, const QString& nom) {
  frmtraiteliste dialogue(fenetreprincipale);
  if (const QString n = nomdeliste(nom); !n.isEmpty())
    dialogue.setWindowTitle(chargetexte(textes::TitreListeNommee).arg(n));
  remplitliste(dialogue.liste(), liste);
  if (fenetreprincipale) {
    const QScreen* ecran = fenetreprincipale->screen();
    const QPoint coin = fenetreprincipale->frameGeometry().topLeft();
    dialogue.move(coin + QPoint(pixelsdetwips(200, ecran->logicalDotsPerInchX()),
                                pixelsdetwips(750, ecran->logicalDotsPerInchY())));
  }
  // Closing from the window frame rejects, like Cancel.
  if (dialogue.exec() != QDialog::Accepted) return;
  // The rows belong to the dialog, so their texts are copied out before it is destroyed on return.
  QStringList entrees;
  for (int i = 0; i < dialogue.liste()->count(); ++i) entrees.append(dialogue.liste()->item(i)->text());
  liste = composeliste(entrees);
}
