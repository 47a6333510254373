/*
 * Puts together one message from the language's texts and the caller's optional parts, then shows
 * it in a modal stop box.
 */
#include "core/echecs.h"
#include "core/dialogues.h"
#include "core/numerostextes.h"
#include "core/textes.h"
#include <QDir>

void signalerecritureimpossible(const QString& fichier, const QString& raison, const QString& detail,
                                const QString& suite) {
  // chargetexte supplies the fixed wording, while raison, detail and suite are shown as the caller
  // wrote them.
  QString message =
      chargetexte(textes::EcritureImpossible) + QLatin1Char('\n') + QDir::toNativeSeparators(QDir::cleanPath(fichier));
  if (!raison.isEmpty()) message += QLatin1Char('\n') + chargetexte(textes::Cause) + QLatin1Char(' ') + raison;
  if (!detail.isEmpty()) message += QLatin1Char('\n') + detail;
  if (!suite.isEmpty()) message += QStringLiteral("\n\n") + suite;
  dialogues().message(message, Icone::Stop, chargetexte(textes::TitreEcritureImpossible));
}
