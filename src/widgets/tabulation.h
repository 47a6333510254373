#pragma once
// The order Tab follows on a window: the screen's, top to bottom and then left
// to right, the controls of a frame together in the frame's place, and of a
// tab widget only its tab bar and the page shown.
#include <QList>

class QWidget;

// The controls Tab reaches under 'racine', in that order.
QList<QWidget*> ordrelecture(QWidget* racine);
// Puts the window's focus chain in that order (hidden controls keep a place
// outside it, so the order is made again when the window changes).
void ordonnertabulation(QWidget* racine);
