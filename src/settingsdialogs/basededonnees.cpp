#include "settingsdialogs/basededonnees.h"
#include "core/dialogues.h"
#include "core/etat.h"
#include "core/fichiers.h"
#include "core/textes.h"

namespace {
bool copier(const QString& modele, const QString& base) {
  const QString source = etat().cheminbase + modele;
  const QString destination = etat().cheminbase + base;
  QString erreur;
  if (copieratomique(source, destination, &erreur)) return true;
  const QString crlf = QStringLiteral("\r\n");
  dialogues().message(chargetexte(9110) + crlf + crlf + chargetexte(9111) + QLatin1Char(' ') + destination + crlf +
                          chargetexte(9112) + QLatin1Char(' ') + erreur + crlf + crlf + chargetexte(9113),
                      STYLE_ICONESTOP, chargetexte(9000));
  return false;
}
} // namespace

bool creationbase() {
  const QString deux = QStringLiteral("\r\n\r\n");
  const QString question = chargetexte(9001) + deux + chargetexte(9002) + deux + chargetexte(9003);
  if (dialogues().message(question, 276, chargetexte(9000)) != REPONSE_OUI) return false;
  return copier(QStringLiteral("empty.dat"), QStringLiteral("nova2000.dat")) &&
         copier(QStringLiteral("linkerempty.dat"), QStringLiteral("linker.dat"));
}
