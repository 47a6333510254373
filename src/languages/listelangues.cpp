#include "languages/listelangues.h"

ListeLangues::ListeLangues(QWidget* parent) : QWidget(parent) {}
void ListeLangues::initialiser() {}
