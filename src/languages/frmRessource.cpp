#include "languages/frmRessource.h"

frmRessource::frmRessource(QWidget* parent) : QDialog(parent) {}
