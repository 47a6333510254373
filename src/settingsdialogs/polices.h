#pragma once
// Print fonts: the font buttons of both print layouts and the copy of the
// documents fonts into the folders family.
#include "core/catalogue.h"

// Lets the administrator choose the font of item i of family f; on
// confirmation keeps it in memory and writes its four keys at once (documents:
// per-user store, folders: pilote.ini). False when cancelled or when a write
// failed (the font stays chosen in memory); 'ecritureimpossible', when given,
// tells the second case from the first.
bool choisirpolice(Famille f, int i, bool* ecritureimpossible = nullptr);

// Writes the four keys of item i of family f, in the order size, name, bold,
// italic, to the family's store. False when a write failed; for the per-user
// store the keys after a failed one are not attempted.
bool ecrirepolice(Famille f, int i);

// Tells the administrator that the fonts of family f could not all be stored,
// naming the store.
void signalerpolicenonecrite(Famille f);
