#pragma once
// One write of the saving: a key of pilote.ini and what goes there.
#include "core/catalogue.h"
#include <QString>
#include <optional>

struct Ecriture {
  QString section, cle, valeur;
  bool efface = false;            // an emptied key
  bool avertissementbase = false; // the database location changed
  bool brut = false;              // the stored text itself, written as it stands
  bool toujours = false;          // its value does not come from the file: written whatever it holds
  bool laissee = false;           // left as the window was filled: written only where the file lacks the key
  int rang = 0;                   // place in the order of writing
  std::optional<Reglage> reglage = std::nullopt; // the catalogue row it writes, if one
  bool operator==(const Ecriture&) const = default;
};
