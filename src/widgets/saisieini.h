#pragma once
// Text boxes whose text goes to pilote.ini: they take no more characters than
// a read gives back whole, and no character the file cannot hold. A refused
// key is told in a tip next to the box, not in a message box.

#include "core/encodage.h"
#include <QString>

class QLineEdit;

void bornersaisie(QLineEdit* boite);

// The first character of 'texte' that 'codage' cannot hold; empty when there
// is none (or the coding is unread, when the save says why).
QString caractereimpossible(const QString& texte, encodage::Codage codage);
// A character as a tip names it: "→" (U+2192).
QString nomcaractere(const QString& c);
