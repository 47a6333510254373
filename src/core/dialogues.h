#pragma once
// The modal services every window asks for: message boxes and the colour, font
// and open-file dialogs. One Qt implementation for the program, one scripted
// fake for the tests.
#include <QString>
#include <QtGlobal>

// A message box's parts. The numbers are those of the stored and documented
// style numbers, so a typed style and a summed one mean the same box.
enum class Boutons {
  Ok = 0,
  OkAnnuler = 1,
  AbandonReessayerIgnorer = 2,
  OuiNonAnnuler = 3,
  OuiNon = 4,
  ReessayerAnnuler = 5
};
enum class Icone { Aucune = 0, Stop = 16, Question = 32, Attention = 48, Information = 64 };
enum class BoutonParDefaut { Premier = 0, Deuxieme = 256, Troisieme = 512, Quatrieme = 768 };
enum class Reponse { Ok = 1, Annuler = 2, Abandon = 3, Reessayer = 4, Ignorer = 5, Oui = 6, Non = 7 };

struct StyleMessage {
  Boutons boutons = Boutons::Ok;
  Icone icone = Icone::Aucune;
  BoutonParDefaut defaut = BoutonParDefaut::Premier;
  constexpr StyleMessage() = default;
  constexpr StyleMessage(Icone i) : icone(i) {}
  constexpr StyleMessage(Boutons b, Icone i = Icone::Aucune, BoutonParDefaut d = BoutonParDefaut::Premier)
      : boutons(b), icone(i), defaut(d) {}
  // The summed style number (buttons + icon + default button).
  constexpr int numero() const { return int(boutons) + int(icone) + int(defaut); }
};

// The numeric style, for a number that is stored or given as such: the parts
// above as plain numbers to add, and the answers as numbers.
inline constexpr int STYLE_OK = int(Boutons::Ok);
inline constexpr int STYLE_OUINON = int(Boutons::OuiNon);
inline constexpr int STYLE_ICONESTOP = int(Icone::Stop);
inline constexpr int STYLE_ICONEQUESTION = int(Icone::Question);
inline constexpr int STYLE_DEFAUT2 = int(BoutonParDefaut::Deuxieme);
inline constexpr int STYLE_DEFAUT4 = int(BoutonParDefaut::Quatrieme);
inline constexpr int REPONSE_OK = int(Reponse::Ok);
inline constexpr int REPONSE_OUI = int(Reponse::Oui);
inline constexpr int REPONSE_NON = int(Reponse::Non);

struct ChoixPolice {
  QString nom;
  double taille = 10;
  bool gras = false;
  bool italique = false;
  int options = 259; // screen and printer fonts, effects group
  QString titre;     // the dialog's title; empty: the system's own
  // Back from the dialog: whether the user picked a family, rather than
  // keeping the one the dialog opened on (which, for a font this machine
  // lacks, is a stand-in and not the preset name).
  bool famillechoisie = true;
};

struct OuvertureFichier {
  QString dossierinitial;
  QString nominitial; // optional file name preset
  QString filtre;     // "description|pattern|description|pattern..."
  int options = 0;    // 8: leave the current folder unchanged
};

class Dialogues {
public:
  virtual ~Dialogues() = default;
  // Numeric style: 'titre' empty means the program's title; returns the
  // answer's number (see Reponse).
  virtual int message(const QString& texte, int style, const QString& titre = QString()) = 0;
  // The same box from its typed parts.
  Reponse message(const QString& texte, StyleMessage style, const QString& titre = QString()) {
    return Reponse(message(texte, style.numero(), titre));
  }
  // Colour dialog opened on 'initiale' (0x00BBGGRR); returns the chosen colour,
  // or 'initiale' when cancelled.
  virtual quint32 couleur(quint32 initiale) = 0;
  // Font dialog preset from 'police'; false when cancelled ('police' untouched).
  virtual bool police(ChoixPolice& police) = 0;
  // Open-file dialog; the full path chosen, or an empty text when cancelled.
  virtual QString ouvrirfichier(const OuvertureFichier& demande) = 0;
};

// The dialogs in use; set by Main (Qt) or by a test (fake).
Dialogues& dialogues();
void fixerdialogues(Dialogues* d);
