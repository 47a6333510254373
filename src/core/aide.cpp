#include "core/aide.h"
#include "core/etat.h"
#include "core/fichiers.h"

QString aideaouvrir() {
  const Etat& e = etat();
  if (existefichier(e.fichieraide)) return e.fichieraide;
  const QString langue = e.extensioncourante.toLower();
  // The page ships with the program; a private copy of the settings has none.
  for (const QString& dossier : {e.cheminapplication, e.dossierprogramme}) {
    if (dossier.isEmpty()) continue;
    for (const QString& l : {langue, QStringLiteral("fr")}) {
      const QString page = dossier + SEPARATEUR + QLatin1String("aide") + SEPARATEUR + QLatin1String("pilote-") + l +
                           QLatin1String(".html");
      // The language comes from pilote.ini: a name that leaves the folder is no page of ours.
      if (l.contains(QLatin1Char('/')) || l.contains(QLatin1Char('\\')) || l.contains(QLatin1String(".."))) continue;
      if (existefichier(page)) return page;
    }
  }
  return QString();
}
