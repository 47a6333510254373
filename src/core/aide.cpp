#include "core/aide.h"
#include "core/catalogue.h"
#include "core/dialogues.h"
#include "core/etat.h"
#include "core/fichiers.h"
#include "core/numerostextes.h"
#include "core/textes.h"
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QShortcut>
#include <QUrl>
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
    // The application folder is stored with its separator at the end.
    const QString racine = dossier.endsWith(SEPARATEUR) ? dossier.chopped(SEPARATEUR.size()) : dossier;
    for (const QString& l : {langue, QStringLiteral("fr")}) {
      const QString page = racine + SEPARATEUR + QLatin1String("aide") + SEPARATEUR + QLatin1String("pilote-") + l +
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

std::function<bool(const QUrl&)> ouvreuraide = [](const QUrl& u) { return QDesktopServices::openUrl(u); };

void ouvriraide(const QString& ancre) {
  const QString fichier = aideaouvrir();
  if (fichier.isEmpty()) {
    dialogues().message(chargetexte(textes::AideIntrouvable) + QLatin1Char('\n') +
                            QDir::toNativeSeparators(etat().fichieraide),
                        Icone::Stop);
    return;
  }
  if (const QString refus = refusaide(fichier); !refus.isEmpty()) {
    dialogues().message(chargetexte(textes::AideRefuseeRoot) + QLatin1Char('\n') + QDir::toNativeSeparators(fichier) +
                            QLatin1Char('\n') + refus,
                        Icone::Stop);
    return;
  }
  // As root the file judged is the one opened, whatever a link there says later.
  QUrl url = QUrl::fromLocalFile(compteeffectif() == 0 ? QFileInfo(fichier).canonicalFilePath() : fichier);
  // Only this tool's pages have our sections; the product's help file has its own.
  const bool page = fichier.endsWith(QLatin1String(".html"), Qt::CaseInsensitive);
  if (page && !ancre.isEmpty()) url.setFragment(ancre);
  if (ouvreuraide(url)) return;
  // A viewer that takes no section still shows the page.
  if (url.hasFragment() && ouvreuraide(url.adjusted(QUrl::RemoveFragment))) return;
  dialogues().message(chargetexte(textes::AideSansProgramme) + QLatin1Char('\n') + QDir::toNativeSeparators(fichier),
                      Icone::Stop);
}

void installeraide(QObject* fenetre, const QString& ancre) {
  auto* touche = new QShortcut(QKeySequence::HelpContents, fenetre);
  touche->setContext(Qt::WindowShortcut);
  QObject::connect(touche, &QShortcut::activated, fenetre, [ancre] { ouvriraide(ancre); });
}
