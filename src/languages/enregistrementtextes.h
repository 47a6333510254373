#pragma once
// Saving the resource text editor's columns: each language's file backed up
// once per window, then written whole; what could not be written is told
// back by column and row, never lost.
#include "core/encodage.h"
#include "core/resultat.h"
#include "languages/vuetextes.h"
#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace enregistrementtextes {

// The file a column shows, as last read or written.
struct Fichier {
  QString extension;
  encodage::Codage codage = encodage::Codage::Windows1252;
  QStringList lus;        // its texts, row by row
  QByteArray original;    // a UTF-8 file's bytes: texts left alone keep them
  bool reference = false; // the rows follow its lines: read line by line, not by the profile reader
};

// A column whose file was not written, or was written with some rows kept as
// they were because its coding cannot hold what they now say.
struct Echec {
  int colonne = 0;
  QString raison;     // why the file was not written; empty when it was
  QList<int> gardees; // rows kept as the file had them
};

struct Bilan {
  QList<Echec> echecs;
  QStringList avertissements; // written, but its rights could not be kept
};

class Enregistreur {
public:
  void prendre(QList<Fichier> fichiers) { colonnes = std::move(fichiers); }
  const Fichier& fichier(int c) const { return colonnes[c]; }
  int nombre() const { return int(colonnes.size()); }

  // Writes every column's file; those written become what is compared with.
  Bilan enregistrer(const vuetextes::Modele& m);
  // How many cells differ from their file as last read or written.
  int modifiees(const vuetextes::Modele& m) const;

private:
  // Copies an existing file to its backup, once per window; fails when the
  // file cannot be replaced or its backup cannot be made.
  Resultat sauvegarde(const QString& fichier, const QString& copie);

  QList<Fichier> colonnes;
  // Files already backed up by this window: a second attempt after a failure
  // must not replace the backup with what the first attempt wrote.
  QSet<QString> sauvegardes;
};

} // namespace enregistrementtextes
