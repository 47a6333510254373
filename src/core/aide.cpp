#include "core/aide.h"
#include "core/catalogue.h"
#include "core/etat.h"
#include "core/fichiers.h"
#include "core/numerostextes.h"
#include "core/textes.h"
#include <QDir>
#include <QFileInfo>
#ifdef Q_OS_UNIX
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#ifdef Q_OS_UNIX
unsigned (*compteeffectif)() = [] { return unsigned(::geteuid()); };
#else
unsigned (*compteeffectif)() = [] { return 1u; };
#endif

QString aideaouvrir() {
  const Etat& e = etat();
  if (existefichier(e.fichieraide)) return e.fichieraide;
  const QString langue = e.extensioncourante.toLower();
  // The page ships with the program, in a folder only root may change; a
  // private copy of the settings has none.
  for (const QString& dossier : {e.dossierprogramme, parametre<Reglage::BASE_APPLICATION>()}) {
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

QString refusaide(const QString& fichier) {
#ifdef Q_OS_UNIX
  if (compteeffectif() != 0) return QString();
  // Judged where the links lead: that is what the viewer reads.
  const QString cible = QFileInfo(fichier).canonicalFilePath();
  struct stat f = {};
  struct stat d = {};
  if (cible.isEmpty() || ::stat(QFile::encodeName(cible).constData(), &f) != 0)
    return chargetexte(textes::AideModifiable);
  if (f.st_uid != 0) {
    const passwd* p = ::getpwuid(f.st_uid);
    return chargetexte(textes::AideAutreCompte).arg(p ? QString::fromLocal8Bit(p->pw_name) : QString::number(f.st_uid));
  }
  if (f.st_mode & (S_IWGRP | S_IWOTH)) return chargetexte(textes::AideModifiable);
  // A folder others may write lets them put another file in its place.
  const QString dossier = QFileInfo(cible).absolutePath();
  if (::stat(QFile::encodeName(dossier).constData(), &d) != 0 || d.st_uid != 0 || (d.st_mode & (S_IWGRP | S_IWOTH)))
    return chargetexte(textes::AideDossierModifiable).arg(QDir::toNativeSeparators(dossier));
#else
  Q_UNUSED(fichier);
#endif
  return QString();
}
