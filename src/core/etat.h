#pragma once
// The process-wide values that start-up fills and the windows read and change.
// Held in one structure that start-up resets as a whole, so a test can start the
// program afresh against another installation in the same process.
#include "core/encodage.h"
#include <QString>
#include <array>
#include <optional>
#include <variant>
#include <vector>

struct descriptionpolice {
  qint16 taille = 10;
  QString fonte = QStringLiteral("Arial");
  qint16 gras = 0;
  qint16 italique = 0;
  bool operator==(const descriptionpolice&) const = default;
};

struct descriptionoutil {
  QString commande, chemin, icone, infobulle, param;
  bool operator==(const descriptionoutil&) const = default;
};

struct descriptionlangue {
  QString texte, extension, fichierdrapeau;
  bool operator==(const descriptionlangue&) const = default;
};

struct descriptionstyle {
  QString nom;
  bool type = false;
  QString nomdelafonte;
  qint16 tailledelafonte = 0;
  bool gras = false, souligne = false, italique = false, barre = false;
  qint16 exposant = 0;
  qint32 couleur = 0;
  bool puce = false;
  qint32 retraitgauche = 0, retraitdroit = 0;
  qint16 alignement = 0;
  qint16 retrait1ligne = 0;
  qint32 indentpuce = 0;
  QString tabulations;
};

// One loaded setting, of the type its catalogue row gives.
using Valeur = std::variant<bool, qint16, qint32, QString, descriptionpolice>;

inline constexpr int MAXOUTILS = 20;
inline constexpr int MAXLANGUES = 20;
inline constexpr int MAXSTYLES = 100;

struct Etat {
  // The folder of the executable (set by Main, or by a test).
  QString dossierprogramme;
  // The shared installation the launcher names (option --installation); empty:
  // the program's folder is one. Help stays with the program.
  QString dossierinstallation;
  const QString& installationpardefaut() const {
    return dossierinstallation.isEmpty() ? dossierprogramme : dossierinstallation;
  }

  QString fichierparametres, extensioncourante, fichierressource, fichieraide;
  qint16 twipsparunite = 567;

  // Settings of the catalogue, by row (see catalogue.h), and the text each
  // row Valider writes had in pilote.ini when it was loaded.
  std::vector<Valeur> parametres;
  std::vector<std::optional<QString>> textesstockes;

  std::array<descriptionoutil, MAXOUTILS + 1> tableoutils{}; // 1-based
  qint16 nombreoutils = 0;
  std::array<descriptionlangue, MAXLANGUES + 1> tablelangues{}; // 1-based
  qint16 nombrelangues = 0;
  std::array<descriptionstyle, MAXSTYLES> tablestyles{};

  // The coding of pilote.ini as start-up read it: the text boxes take only
  // what it can hold.
  encodage::Codage codageparametres = encodage::Codage::Windows1252;
};

Etat& etat();
// Forgets every value but the program's folder.
void reinitialiseretat();
