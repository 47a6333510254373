/*
 * Replaces the database and its linker file with blank templates once the administrator has said
 * yes. creationbase asks the question, then calls copier for each pair of files; copier builds
 * both paths in the database folder and turns a failed copy into a message naming the destination
 * and the cause.
 */
#include "settingsdialogs/basededonnees.h"
#include "core/catalogue.h"
#include "core/dialogues.h"
#include "core/etat.h"
#include "core/fichiers.h"
#include "core/numerostextes.h"
#include "core/textes.h"

namespace {
bool copier(const QString& modele, const QString& base) {
  const QString& dossier = dossierbase();
  // The file names are appended directly, so the folder must already end with a separator.
  const QString source = dossier + modele;
  const QString destination = dossier + base;
  const Resultat copie = copieratomique(source, destination);
  if (copie) return true;
  const QString& erreur = copie.raison();
  const QString crlf = QStringLiteral("\r\n");
  dialogues().message(chargetexte(textes::BaseNonCreee) + crlf + crlf + chargetexte(textes::Fichier) +
                          QLatin1Char(' ') + destination + crlf + chargetexte(textes::Cause) + QLatin1Char(' ') +
                          erreur + crlf + crlf + chargetexte(textes::BaseInchangee),
                      Icone::Stop, chargetexte(textes::TitreBaseVide));
  return false;
}
} // namespace

bool creationbase() {
  const QString deux = QStringLiteral("\r\n\r\n");
  const QString question = chargetexte(textes::BaseRemplacee) + deux + chargetexte(textes::BaseDocumentsPerdus) + deux +
                           chargetexte(textes::BaseVideQuestion);
  // The second button is the default, and an answer other than Oui leaves before a file is
  // touched.
  if (dialogues().message(question, {Boutons::OuiNon, Icone::Stop, BoutonParDefaut::Deuxieme},
                          chargetexte(textes::TitreBaseVide)) != Reponse::Oui)
    return false;
  return copier(QStringLiteral("empty.dat"), QStringLiteral("nova2000.dat")) &&
         copier(QStringLiteral("linkerempty.dat"), QStringLiteral("linker.dat"));
}
