#pragma once
// Print fonts: the font buttons of both print layouts and the copy of the
// documents fonts into the folders family.
#include "core/catalogue.h"
#include "core/etat.h"
#include <QString>

class LecteurTextes;

// Lets the administrator choose font r (a row of form Police); on
// confirmation keeps it in memory and writes its four keys at once, to its
// row's store (documents: per-user store, folders: pilote.ini). False when
// cancelled or when a write failed (the font stays chosen in memory);
// 'ecritureimpossible', when given, tells the second case from the first.
bool choisirpolice(Reglage r, bool* ecritureimpossible = nullptr);

// What a font button shows: "Arial 10, gras", in the interface language.
QString textepolice(const descriptionpolice& p, const LecteurTextes& texte);

// Tells the administrator that font r could not be stored, naming its store.
void signalerpolicenonecrite(Reglage r);
