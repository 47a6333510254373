#pragma once
// How a tab's controls meet the loaded settings: one binding per setting, from
// its key to the control that shows it, with the one conversion used both to
// fill the control and to write it back.
#include "core/catalogue.h"
#include "core/ecriture.h"
#include "core/resultat.h"
#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

class QLineEdit;
class QLocale;

// Coche: ticked when non-zero; Etat: 0, 1, 2 as cleared, ticked, greyed (both
// write 1 unless cleared). Marge: twips shown in the display unit. Index: the
// selected item. Unite: an index written as 1 for the second item, else 0.
// Texte: the text of a box or of an editable list.
enum class Conversion { Coche, Etat, Marge, Index, Unite, Texte };

struct Liaison {
  Reglage reglage;
  QWidget* controle;
  Conversion conversion;
  int rang;        // place in the order of writing; 0: not written by Valider
  bool immediat;   // stored the moment it is clicked
};

// Puts the loaded value of the binding's setting into its control.
void appliquer(const Liaison& l);
// What Valider writes for the binding.
Ecriture ecriture(const Liaison& l);
// What a control shows, to tell whether it changed.
QString affichage(const QWidget* w);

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

// The stored texts the controls were filled from: a write whose control still
// shows what it showed then writes that text back, as it stands.
class Origines {
public:
  // 'montre' tells what the control shows now.
  void retenir(const QString& section, const QString& cle, std::function<QString()> montre);
  void appliquer(QList<Ecriture>& liste) const;
  void vider() { table.clear(); }

private:
  struct Origine {
    std::function<QString()> montre;
    QString affiche, brut;
  };
  QHash<QString, Origine> table; // by section and key
};
