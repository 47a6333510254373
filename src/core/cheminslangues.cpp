/*
 * Builds the languages' paths from the loaded application folder, so that setting must be read
 * before a path is asked for.
 */
#include "core/cheminslangues.h"
#include "core/catalogue.h"
#include "core/etat.h"
#include "core/fichiers.h"

QString nomfichierlangue(const QString& extension) { return QStringLiteral("RES2000.") + extension; }

QString dossierlangues() { return joindrechemin(parametre<Reglage::BASE_APPLICATION>(), DOSSIERLANGUES) + SEPARATEUR; }

QString fichierlangue(const QString& extension) { return dossierlangues() + nomfichierlangue(extension); }

// No dot precedes the extension: "FR" gives RES2000FR.BAK.
QString fichiersauvegarde(const QString& extension) {
  return dossierlangues() + QStringLiteral("RES2000") + extension + QStringLiteral(".BAK");
}
