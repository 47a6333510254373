// Built with the core's include path only: must not compile.
#include "core/textes.h"
#include <QComboBox>

void remplit(QComboBox* liste) { liste->addItem(chargetexte(1)); }
