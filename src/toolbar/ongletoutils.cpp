#include "toolbar/ongletoutils.h"

OngletOutils::OngletOutils(QWidget* parent) : QWidget(parent) {}
void OngletOutils::initialiser() {}
