/*
 * Describes one screen in a temporary JSON file and points Qt's offscreen platform at it through
 * the environment.
 */
#include "ecranvirtuel.h"
#include <QByteArray>
#include <QFile>
#include <QTemporaryFile>

void ecranvirtuel(int largeur, int hauteur) {
  // Read when the application starts; removed when the test ends.
  static QTemporaryFile fichier(QStringLiteral("/tmp/ecran-XXXXXX.json"));
  if (!fichier.open()) qFatal("cannot write the screen's description");
  // The static file serves later calls too, so an earlier description is cleared.
  fichier.resize(0);
  fichier.write(QStringLiteral(R"({"screens": [{"name": "ecran", "x": 0, "y": 0, "width": %1, "height": %2, )"
                               R"("logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                    .arg(largeur)
                    .arg(hauteur)
                    .toUtf8());
  // The platform reads the file by name, while this handle is still open.
  fichier.flush();
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(fichier.fileName()));
}
