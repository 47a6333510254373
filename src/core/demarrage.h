#pragma once
// Start-up: where everything lives, then every setting loaded.
#include <QString>
#include <QStringList>

class LecturesProfil;

// Steps 1 to 13 of start-up: folders, settings file, interface language, the
// catalogue, help file, update folder, style catalogue, link style, tools.
// Uses etat().dossierprogramme, which the caller sets first. Missing texts are
// gathered from here on: the caller tells them with annoncetextesmanquants().
void chargeparametres();
// The same, reading each file through 'lectures', which the window's creation
// goes on reading through.
void chargeparametres(LecturesProfil& lectures);

// The folder given by "--installation DIR" (or "--installation=DIR"), made
// absolute; empty when the option is absent. arguments[0] is the program.
QString optioninstallation(const QStringList& arguments);

// Appends the separator to a folder value that is not empty and lacks it.
QString normalisedossier(const QString& dossier);

// Step 13: section "TOOLS" into the tool table, with the resolution of
// "CHEMIN"n and "PARAM"n against the application folder, through start-up's reading.
void chargeoutils(LecturesProfil& lectures);

// The resolution rule: a relative value for which a search for ordinary
// entries finds nothing is joined to the application folder. Empty and
// absolute values ("/", "\", "X:") and values that already start with the
// application folder are kept.
QString resoudrechemin(const QString& valeur);

// True for a value starting with either separator or with a drive letter and ":".
bool cheminabsolu(const QString& valeur);
