/*
 * Runs the font dialog on a working copy of a stored font, commits the result to memory and then
 * to its store, and supplies the button caption and the write-failure message.
 */
#include "settingsdialogs/polices.h"
#include "core/dialogues.h"
#include "core/echecs.h"
#include "core/etat.h"
#include "core/nombres.h"
#include "core/parametres.h"
#include "core/styles.h"
#include "core/numerostextes.h"
#include "core/textes.h"
#include "core/utilisateur.h"
#include "widgets/liaisons.h"
#include <QDir>
#include <QFontDatabase>
#include <limits>

bool choisirpolice(Reglage r, bool* ecritureimpossible) {
  // Cleared before the dialog opens, so a cancel cannot leave the caller with an old true.
  if (ecritureimpossible) *ecritureimpossible = false;
  descriptionpolice p = police(r);
  ChoixPolice choix;
  choix.nom = p.fonte;
  choix.taille = p.taille;
  choix.gras = p.gras != 0;
  choix.italique = p.italique != 0;
  choix.options = 259;
  // The Windows machines that read the file may have a font this one lacks:
  // the dialog says so, and its stand-in is never stored in its place.
  if (!QFontDatabase::hasFamily(p.fonte))
    choix.titre = p.fonte + QStringLiteral(" (") + chargetexte(textes::PoliceAbsente) + QLatin1Char(')');
  // p is a copy, so cancelling here leaves the font in memory untouched.
  if (!dialogues().police(choix)) return false;
  if (choix.famillechoisie) p.fonte = choix.nom;
  p.taille = borne16(arrondipair(choix.taille));
  p.gras = choix.gras ? 1 : 0;
  p.italique = choix.italique ? 1 : 0;
  police(r) = p;
  if (ecrireimmediat(r, Valeur(p))) return true;
  if (ecritureimpossible) *ecritureimpossible = true;
  return false;
}

// A nonzero flag counts as set: Arial, 10, gras 1, italique 0 gives "Arial 10, " followed by the
// PoliceGras text alone.
QString textepolice(const descriptionpolice& p, const LecteurTextes& texte) {
  QString t = p.fonte + QLatin1Char(' ') + QString::number(p.taille);
  if (p.gras != 0) t += QStringLiteral(", ") + texte(textes::PoliceGras);
  if (p.italique != 0) t += QStringLiteral(", ") + texte(textes::PoliceItalique);
  return t;
}

void signalerpolicenonecrite(Reglage r) {
  // A store other than Ini is reported by what emplacementregistre() returns.
  const QString lieu = ligne(r).magasin == Magasin::Ini ? etat().fichierparametres : emplacementregistre();
  signalerecritureimpossible(lieu);
}
