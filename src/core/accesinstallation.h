#pragma once
// Whether this account can save into the installation it edits, and if not,
// what stands in the way: the window says it for as long as it is open.
#include <QString>

class LecturesProfil;

struct AccesInstallation {
  enum class Etat {
    Inscriptible,     // saves go where the product's programs read
    LectureSeule,     // the folder or its files refuse this account's writes
    CopiePersonnelle, // the settings are a private copy, not the shared installation
  };
  Etat etat = Etat::Inscriptible;
  QString dossier;            // the folder concerned (for a private copy: the copy)
  QString partage;            // for a private copy: the shared installation it came from
  QString utilisateur;        // this account's name
  QString groupe;             // the group of the folder, when it lets its group write
  bool membreinscrit = false; // listed in that group, but not in this session's groups
  bool copiepossible = false; // no application folder chosen: a private copy can be made
  // Windows: the tool runs without administrator rights (a standard account,
  // or an administrator's session not elevated) on a folder of this computer.
  bool sansadministrateur = false;
  bool reseau = false; // Windows: the folder is on a network share
};

// From the paths fixed at start-up; 'dossierpersonnel' is where a private copy lives.
AccesInstallation accesinstallation(const QString& dossierpersonnel);
// The same, the per-user store read through start-up's reading.
AccesInstallation accesinstallation(LecturesProfil& lectures, const QString& dossierpersonnel);
