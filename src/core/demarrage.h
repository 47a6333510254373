#pragma once
// Start-up: where everything lives, then every setting loaded.
#include <QString>

// Steps 1 to 13 of start-up: folders, settings file, interface language, the
// catalogue, help file, update folder, style catalogue, link style, tools.
// Uses etat().dossierprogramme, which the caller sets first.
void chargeparametres();

// Appends the separator to a folder value that is not empty and lacks it.
QString normalisedossier(const QString& dossier);

// Step 13: section "TOOLS" into the tool table, with the resolution of
// "CHEMIN"n and "PARAM"n against the application folder.
void chargeoutils();

// The resolution rule: when the value is not empty and a search for ordinary
// entries with it as pattern finds nothing, the application folder, the
// separator and the value.
QString resoudrechemin(const QString& valeur);
