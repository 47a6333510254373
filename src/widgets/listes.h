#pragma once
// Word lists ("~"-joined items) shown in Qt lists.
#include <QString>

class QComboBox;
class QListWidget;

// Empties the list and adds the items of the word list at the end.
void remplitliste(QComboBox* liste, const QString& motsliste);
void remplitliste(QListWidget* liste, const QString& motsliste);

// Makes the list editable through a line edit of its own, whose completion
// from the list's items is built the first time the list takes the focus.
void rendreeditable(QComboBox* liste);
