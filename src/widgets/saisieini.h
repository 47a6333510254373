#pragma once
// Text boxes whose text goes to pilote.ini: they take no more characters than
// a read gives back whole, and no character the file cannot hold. A refused
// key is told in a tip next to the box, not in a message box.

class QLineEdit;

void bornersaisie(QLineEdit* boite);
