#pragma once
// The tests name a setting as the file does, by section and key, and a print
// font as its button does, by family and index.
#include "core/catalogue.h"
#include "settingsdialogs/polices.h"
#include <QtGlobal>

inline Reglage reglage(const QString& section, const QString& cle) {
  for (const LigneCatalogue& l : catalogue())
    if (l.section.compare(section, Qt::CaseInsensitive) == 0 && l.cle.compare(cle, Qt::CaseInsensitive) == 0)
      return l.reglage;
  qFatal("no row %s/%s", qPrintable(section), qPrintable(cle));
  return Reglage{};
}

inline Valeur& parametre(const QString& section, const QString& cle) { return valeurchargee(reglage(section, cle)); }
inline qint32 valeurentiere(const QString& section, const QString& cle) {
  // A font's size, bold or italic key reads as that attribute.
  for (const LigneCatalogue& l : catalogue()) {
    if (l.forme != Forme::Police || l.section.compare(section, Qt::CaseInsensitive) != 0) continue;
    const descriptionpolice& p = police(l.reglage);
    if (l.cle.arg(QStringLiteral("TAILLE")).compare(cle, Qt::CaseInsensitive) == 0) return p.taille;
    if (l.cle.arg(QStringLiteral("GRAS")).compare(cle, Qt::CaseInsensitive) == 0) return p.gras;
    if (l.cle.arg(QStringLiteral("ITALIQUE")).compare(cle, Qt::CaseInsensitive) == 0) return p.italique;
  }
  return valeurentiere(reglage(section, cle));
}
inline bool valeurvraie(const QString& section, const QString& cle) { return valeurvraie(reglage(section, cle)); }
inline QString valeurtexte(const QString& section, const QString& cle) { return valeurtexte(reglage(section, cle)); }

// Font i (the button Police_i) of family f.
inline Reglage policede(Famille f, int i) {
  static const Reglage documents[NOMBREPOLICES] = {Reglage::EDITEUR_POLICENOPAGEENTETE,
                                                   Reglage::EDITEUR_POLICETEXTEENTETE,
                                                   Reglage::EDITEUR_POLICENOPAGEPIED, Reglage::EDITEUR_POLICETEXTEPIED};
  return dansfamille(documents[i], f);
}
inline descriptionpolice& police(Famille f, int i) { return police(policede(f, i)); }
// Key of attribute a (0 size, 1 name, 2 bold, 3 italic) of that font.
inline QString clepolice(Famille f, int i, int a) {
  static const char* const attributs[4] = {"TAILLE", "FONTE", "GRAS", "ITALIQUE"};
  return ligne(policede(f, i)).cle.arg(QLatin1String(attributs[a]));
}
inline bool choisirpolice(Famille f, int i) { return choisirpolice(policede(f, i)) == PoliceChoisie::Ecrite; }
