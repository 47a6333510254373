#include "settingsdialogs/modifieliste.h"

void modifieliste(QString&, QWidget*) {}
