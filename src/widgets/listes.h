#pragma once
// Word lists ("~"-joined items) shown in Qt lists.
#include <QString>

class QComboBox;
class QListWidget;

// Empties the list and adds the items of the word list at the end.
void remplitliste(QComboBox* liste, const QString& motsliste);
void remplitliste(QListWidget* liste, const QString& motsliste);
