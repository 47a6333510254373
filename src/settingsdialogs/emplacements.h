#pragma once
// The browse buttons of the locations and of the update program: the
// administrator picks a file, and its folder (and for the update program its
// name) goes into the boxes. A cancelled dialog changes nothing.
class QLineEdit;

// Location i (0 database, 1 editor, 2 document folders) into 'boite'.
void selectionbase(int i, QLineEdit* boite);

// The update program: its file name into 'commande', its folder into 'chemin'.
void selectionmajnet(QLineEdit* commande, QLineEdit* chemin);
