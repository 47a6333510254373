#include "core/accesinstallation.h"
#include "core/etat.h"
#include "core/fichiers.h"
#include "core/utilisateur.h"
#include <QDir>
#include <QFileInfo>
#ifdef Q_OS_UNIX
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#endif

namespace {

// Where a save replaces files: the folder of pilote.ini, the file itself, and
// the folder of the resource files.
QString premiernoninscriptible() {
  const Etat& e = etat();
  const QFileInfo ini(e.fichierparametres);
  const QString dossierini = ini.absolutePath();
  if (!QFileInfo(dossierini).isWritable()) return dossierini;
  if (ini.exists() && !ini.isWritable()) return dossierini;
  const QFileInfo ressource(e.fichierressource);
  if (QFileInfo(ressource.absolutePath()).isDir() && !QFileInfo(ressource.absolutePath()).isWritable())
    return ressource.absolutePath();
  if (ressource.exists() && !ressource.isWritable()) return ressource.absolutePath();
  return QString();
}

QString propre(const QString& dossier) { return QDir::toNativeSeparators(QDir::cleanPath(dossier)); }

void decrireproprietaire(AccesInstallation& a, const QString& dossier) {
#ifdef Q_OS_UNIX
  if (const passwd* p = ::getpwuid(::geteuid())) a.utilisateur = QString::fromLocal8Bit(p->pw_name);
  struct stat st {};
  if (::stat(QFile::encodeName(dossier).constData(), &st) != 0 || (st.st_mode & S_IWGRP) == 0 || st.st_gid == 0) return;
  const group* g = ::getgrgid(st.st_gid);
  if (!g) return;
  a.groupe = QString::fromLocal8Bit(g->gr_name);
  // In the group's list but not in this session: added after logging in.
  const QByteArray nom = a.utilisateur.toLocal8Bit();
  bool liste = false;
  for (char** m = g->gr_mem; m && *m; ++m) liste = liste || nom == *m;
  if (const passwd* p = ::getpwnam(nom.constData()); p && p->pw_gid == st.st_gid) liste = true;
  const int n = ::getgroups(0, nullptr);
  std::vector<gid_t> groupes(size_t(qMax(n, 0)));
  bool session = ::getegid() == st.st_gid;
  if (n > 0 && ::getgroups(n, groupes.data()) == n)
    for (gid_t x : groupes) session = session || x == st.st_gid;
  // Already in the group and still refused: the group is not what stands in the way.
  if (session) a.groupe.clear();
  a.membreinscrit = liste && !session;
#else
  Q_UNUSED(a);
  Q_UNUSED(dossier);
#endif
}

} // namespace

AccesInstallation accesinstallation(const QString& dossierpersonnel) {
  AccesInstallation a;
  const Etat& e = etat();
  a.copiepossible = lireregistre(QStringLiteral("BASE"), QStringLiteral("APPLICATION"), QStringLiteral("\x01")) ==
                    QStringLiteral("\x01");
  const QString& partage = e.installationpardefaut();
  if (!dossierpersonnel.isEmpty() && !partage.isEmpty() &&
      QDir::cleanPath(e.cheminapplication) == QDir::cleanPath(dossierpersonnel) &&
      QDir::cleanPath(dossierpersonnel) != QDir::cleanPath(partage)) {
    a.etat = AccesInstallation::Etat::CopiePersonnelle;
    a.dossier = propre(dossierpersonnel);
    a.partage = propre(partage);
    return a;
  }
  const QString bloque = premiernoninscriptible();
  if (bloque.isEmpty()) return a;
  a.etat = AccesInstallation::Etat::LectureSeule;
  a.dossier = propre(bloque);
  decrireproprietaire(a, bloque);
  return a;
}
