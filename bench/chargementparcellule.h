#pragma once
// The resource editor's loading done the naive way, one profile read per cell
// (each lirechaineini opens and reads its file and scans to the key, as the
// Windows profile function does): what the indexed loading and the opening are
// measured against, and what the fuzzer checks the indexed loading against.
#include "core/encodage.h"
#include "core/profil.h"
#include "core/textes.h"
#include "languages/textesressource.h"
#include <QFile>
#include <QStringList>

inline ressource::Textes chargerparcellule(const QStringList& fichiers) {
  // The first file gives the numbers, read as the editor reads it.
  ressource::Textes t = ressource::charger(fichiers.mid(0, 1));
  for (qsizetype j = 1; j < fichiers.size(); ++j) {
    QStringList colonne;
    for (const QString& n : std::as_const(t.numeros)) colonne.append(lirechaineini(SECTIONRESSOURCE, n, fichiers[j]));
    t.colonnes.append(colonne);
    QFile f(fichiers[j]);
    const QByteArray octets = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    t.codages.append(encodage::detecter(octets));
    t.originaux.append(t.codages.back() == encodage::Codage::Utf8AvecBom ? octets : QByteArray());
  }
  return t;
}
