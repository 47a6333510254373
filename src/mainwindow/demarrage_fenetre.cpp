#include "mainwindow/demarrage_fenetre.h"

pilote* Main() { return nullptr; }
pilote* demarrer(const QString&) { return nullptr; }
