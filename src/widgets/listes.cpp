/*
 * Fills combo boxes and list widgets alike, replacing their items with those decoupeliste() cuts
 * from one string.
 */
#include "widgets/listes.h"
#include "core/textes.h"
#include <QComboBox>
#include <QListWidget>

void remplitliste(QComboBox* liste, const QString& motsliste) {
  liste->clear();
  for (const QString& item : decoupeliste(motsliste)) liste->addItem(item);
}

void remplitliste(QListWidget* liste, const QString& motsliste) {
  liste->clear();
  for (const QString& item : decoupeliste(motsliste)) liste->addItem(item);
}
