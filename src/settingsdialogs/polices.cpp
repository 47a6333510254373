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
#include <QDir>
#include <QFontDatabase>
#include <limits>

bool ecrirepolice(Famille f, int i) {
  const descriptionpolice p = police(f, i);
  const QString valeurs[4] = {formenombre(p.taille), p.fonte, p.gras ? QStringLiteral("1") : QStringLiteral("0"),
                              p.italique ? QStringLiteral("1") : QStringLiteral("0")};
  const QString s = QStringLiteral("EDITEUR");
  if (f == Famille::Documents) {
    for (int a = 0; a < 4; ++a)
      if (!ecrireregistre(s, clepolice(f, i, a), valeurs[a])) return false;
    return true;
  }
  // The four attributes of one font in one step: never a new size with an old name.
  QList<ini::Ecriture> lot;
  for (int a = 0; a < 4; ++a) lot.append({s, clepolice(f, i, a), ini::formeecrite(valeurs[a])});
  return bool(ecrireparametres(lot));
}

bool choisirpolice(Famille f, int i, bool* ecritureimpossible) {
  if (ecritureimpossible) *ecritureimpossible = false;
  descriptionpolice p = police(f, i);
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
  if (!dialogues().police(choix)) return false;
  if (choix.famillechoisie) p.fonte = choix.nom;
  p.taille = borne16(arrondipair(choix.taille));
  p.gras = choix.gras ? 1 : 0;
  p.italique = choix.italique ? 1 : 0;
  fixerpolice(f, i, p);
  if (ecrirepolice(f, i)) return true;
  if (ecritureimpossible) *ecritureimpossible = true;
  return false;
}

void signalerpolicenonecrite(Famille f) {
  const QString lieu = f == Famille::Documents ? emplacementregistre() : etat().fichierparametres;
  signalerecritureimpossible(lieu);
}
