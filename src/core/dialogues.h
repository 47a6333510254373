#pragma once
// The modal services every window asks for: message boxes and the colour, font
// and open-file dialogs. One Qt implementation for the program, one scripted
// fake for the tests.
#include <QString>
#include <QtGlobal>

// Answers of a message box.
enum ReponseMessage { REPONSE_OK = 1, REPONSE_OUI = 6, REPONSE_NON = 7 };

// Style numbers: buttons (0 OK, 4 Yes/No) + icon (16 stop, 32 question) +
// default button (0 first, 256 second, 768 fourth).
enum StyleMessage {
  STYLE_OK = 0, STYLE_OUINON = 4,
  STYLE_ICONESTOP = 16, STYLE_ICONEQUESTION = 32,
  STYLE_DEFAUT2 = 256, STYLE_DEFAUT4 = 768
};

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
  QString nominitial;  // optional file name preset
  QString filtre;      // "description|pattern|description|pattern..."
  int options = 0;     // 8: leave the current folder unchanged
};

class Dialogues {
public:
  virtual ~Dialogues() = default;
  // 'titre' empty means the program's title. Returns 1, 6 or 7.
  virtual int message(const QString& texte, int style, const QString& titre = QString()) = 0;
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
