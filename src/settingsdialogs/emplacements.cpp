/*
 * Lets a file dialog fill the location boxes. Both entry points build a filter with filtre, open
 * the dialog through choisir in the folder the box already shows, and cut the chosen path at its
 * last separator.
 */
#include "settingsdialogs/emplacements.h"
#include "core/dialogues.h"
#include "core/fichiers.h"
#include "core/numerostextes.h"
#include "core/textes.h"
#include <QLineEdit>

namespace {
QString filtre(qint16 description, const char* motif, bool touslesfichiers) {
  // A single arg call fills both %1: "Programs" with "*.exe" gives "Programs (*.exe)|*.exe".
  QString f = chargetexte(description) + QStringLiteral(" (%1)|%1").arg(QLatin1String(motif));
  if (touslesfichiers) f += QLatin1Char('|') + chargetexte(textes::TousLesFichiers) + QStringLiteral(" (*.*)|*.*");
  return f;
}

// The chosen file, or an empty text when the dialog was cancelled.
QString choisir(const QString& dossier, const QString& filtre) {
  OuvertureFichier demande;
  demande.dossierinitial = dossier;
  demande.filtre = filtre;
  return dialogues().ouvrirfichier(demande);
}
} // namespace

void selectionbase(int i, QLineEdit* boite) {
  static const struct {
    qint16 description;
    const char* motif;
  } lignes[] = {
      {textes::TitreOngletBase, "*.DAT"}, {textes::FiltreProgrammes, "*.exe"}, {textes::TitreOngletDossiers, "*.DAT"}};
  // Checked first because i indexes the three rows of the table.
  if (i < 0 || i > 2 || !boite) return;
  const QString choisi = choisir(boite->text(), filtre(lignes[i].description, lignes[i].motif, true));
  if (choisi.isEmpty()) return;
  boite->setText(choisi.left(positiondernierseparateur(choisi)));
}

void selectionmajnet(QLineEdit* commande, QLineEdit* chemin) {
  const QString choisi = choisir(chemin->text(), filtre(2403, "*.exe", false));
  if (choisi.isEmpty()) return;
  const int n = positiondernierseparateur(choisi);
  // Both cuts use the same n, so folder and name joined give back the chosen path.
  commande->setText(choisi.mid(n));
  chemin->setText(choisi.left(n));
}
