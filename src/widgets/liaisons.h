#pragma once
// How a tab's controls meet the loaded settings: one binding per setting, from
// its key to the control that shows it, with the one conversion used both to
// fill the control and to write it back.
#include "core/catalogue.h"
#include "core/ecriture.h"
#include "core/resultat.h"
#include <QList>
#include <QString>
#include <QWidget>

class QLineEdit;
class QLocale;

// Naturelle: the one the row's form calls for (Booleen: Coche, Etat: Etat,
// Longueur: Marge, Entier: Index, texts: Texte, Police: Police).
// Coche: ticked when non-zero; Etat: 0, 1, 2 as cleared, ticked, greyed (both
// write 1 unless cleared). Marge: twips shown in the display unit. Index: the
// selected item. Unite: an index written as 1 for the second item, else 0.
// Texte: the text of a box or of an editable list. Police: a font button,
// which shows no value.
enum class Conversion { Naturelle, Coche, Etat, Marge, Index, Unite, Texte, Police };

// What a tab's binding row names: the setting and its control; the rest
// (where and when it is written) is the catalogue row's.
struct Liaison {
  Reglage reglage;
  QWidget* controle;
  Conversion conversion = Conversion::Naturelle;
};

// The conversion the binding uses, Naturelle resolved.
Conversion conversion(const Liaison& l);
// Puts the loaded value of the binding's setting into its control.
void appliquer(const Liaison& l);
// Whether Valider writes the binding now (its row's rank and rule).
bool aecrire(const Liaison& l);
// What Valider writes for the binding.
Ecriture ecriture(const Liaison& l);
// What Valider writes for row r when its control shows 'valeur'.
Ecriture ecriture(Reglage r, const QString& valeur);
// What Valider writes for entry n of a table key (n negative: the word alone).
Ecriture ecrituretable(CleTable t, int n, const QString& valeur, bool efface = false);
// What a control shows, to tell whether it changed.
QString affichage(const QWidget* w);
// Shows in one control what another of the same binding shows.
void copier(const Liaison& de, const Liaison& vers);
// The text a box or a list holds.
QString textecontrole(const QWidget* w);

// Stores v as row r at once, in the row's store, and keeps it as the loaded
// value; a failure (the loaded value unchanged) when the store refused. The four
// keys of a font go to pilote.ini in one step, to the per-user store one by
// one, none after a failed one.
Resultat ecrireimmediat(Reglage r, const Valeur& v);

// Margins: twips shown in the display unit with two decimals, in the user's
// number format; and back, read with "." or "," (or the display's own) as
// the decimal separator, whatever the display uses.
QString textemarge(qint32 twips, qint16 twipsparunite, const QLocale& locale);
qint32 margeentwips(const QString& texte, qint16 twipsparunite, const QLocale& locale);
// A margin box keeps the twips it was given: while its text is theirs in the
// display unit, those twips are what it stands for (a change of unit only
// shows them anew); once retyped, what the text reads as.
void affichermarge(QLineEdit* boite, qint32 twips, qint16 twipsparunite);
qint32 twipsmarge(const QLineEdit* boite, qint16 twipsparunite);

// "Could not write the option" message, after an immediate write failed.
void signaleroptionnonecrite(const Resultat& ecriture);
