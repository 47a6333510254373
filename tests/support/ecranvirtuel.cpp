#include "ecranvirtuel.h"
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

void ecranvirtuel(int largeur, int hauteur) {
  // Read when the application starts; removed when the test ends.
#ifdef Q_OS_WIN
  // Qt cuts the platform's arguments at every ':': no drive letter, the current folder.
  static QTemporaryFile fichier(QStringLiteral("ecran-XXXXXX.json"));
#else
  static QTemporaryFile fichier(QDir::tempPath() + QStringLiteral("/ecran-XXXXXX.json"));
#endif
  if (!fichier.open()) qFatal("cannot write the screen's description");
  fichier.resize(0);
  fichier.write(QStringLiteral(R"({"screens": [{"name": "ecran", "x": 0, "y": 0, "width": %1, "height": %2, )"
                               R"("logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                    .arg(largeur)
                    .arg(hauteur)
                    .toUtf8());
  fichier.flush();
#ifdef Q_OS_WIN
  const QString nom = QFileInfo(fichier.fileName()).fileName();
#else
  const QString nom = fichier.fileName();
#endif
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(nom));
}
