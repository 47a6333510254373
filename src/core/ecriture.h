#pragma once
// One write of a profile key, from the tab that makes it down to the writer.
#include <QString>
#include <optional>

enum class Reglage;

struct Ecriture {
  QString section, cle, valeur;
  bool efface = false; // an emptied key: its value is not written
  // A text as a control shows it: the writer puts it in the form that reads
  // back whole (ini::formeecrite). Otherwise the text is written as it stands
  // (a stored text, or one already in its written form).
  bool montree = false;
  // For files Qt reads too: a key added to a section that holds a line
  // opening with "[" (no header here, one for Qt) goes right after the
  // section's header, where both readers find it.
  bool commeqt = false;
  // Made only where the file lacks the key: a line already there stays as it is.
  bool siabsente = false;
  bool avertissementbase = false;                // the database location changed
  bool toujours = false;                         // its value does not come from the file: written whatever it holds
  int rang = 0;                                  // place in the order of writing
  std::optional<Reglage> reglage = std::nullopt; // the catalogue row it writes, if one
  bool operator==(const Ecriture&) const = default;
};
