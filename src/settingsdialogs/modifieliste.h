#pragma once
#include <QString>
class QWidget;

// Edits one word list ("~"-joined) in the word-list dialog: replaced on
// acceptance, unchanged when cancelled or closed from the window frame.
// 'nom', the list's caption, names it in the dialog's title.
void modifieliste(QString& liste, QWidget* fenetreprincipale, const QString& nom = QString());
