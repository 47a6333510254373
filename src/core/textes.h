#pragma once
// Numbered interface texts and word lists.
#include <QString>
#include <QStringList>
#include <QtGlobal>

inline const QString SECTIONRESSOURCE = QStringLiteral("NOVALECTOR 2000");
inline const QString TITREPROGRAMME = QStringLiteral("NOVALECTOR 2000");

// The key under which text n is stored: " 12", "-5".
QString clenumero(qint32 n);

// Text n of the interface language, French as fall-back, else a message box
// showing the key and the empty text.
QString chargetexte(qint16 n);

// Punctuation of the interface language around a text: a question ("%1 ?"
// in French, "%1?" in English: text 9500) and a label before a value ("%1 : %2",
// "%1: %2": text 9501). A resource file without them keeps the French spacing.
QString enquestion(const QString& texte);
QString avecvaleur(const QString& etiquette, const QString& valeur);

// Word lists: items joined by "~".
QStringList decoupeliste(const QString& liste);
QString composeliste(const QStringList& items);

class QComboBox;
class QListWidget;
// Empties the list and adds the items of the word list at the end.
void remplitliste(QComboBox* liste, const QString& motsliste);
void remplitliste(QListWidget* liste, const QString& motsliste);
