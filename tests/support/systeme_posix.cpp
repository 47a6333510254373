#include "systeme.h"
#ifndef Q_OS_WIN
#include <QFile>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef Q_OS_LINUX
#include <linux/fs.h>
#endif

bool superutilisateur() { return ::geteuid() == 0; }

QString marquelectureseuleignoree(bool) {
  if (superutilisateur()) return QStringLiteral("root ignores read-only marks; scripts/test runs the suite unprivileged");
  return QString();
}

bool creertube(const QString& chemin) { return ::mkfifo(QFile::encodeName(chemin).constData(), 0644) == 0; }

bool fixerimmuable(const QString& chemin, bool oui) {
#ifdef Q_OS_LINUX
  const int fd = ::open(QFile::encodeName(chemin).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  int attributs = 0;
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &attributs) == 0;
  attributs = oui ? (attributs | FS_IMMUTABLE_FL) : (attributs & ~FS_IMMUTABLE_FL);
  ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &attributs) == 0;
  ::close(fd);
  return ok;
#else
  Q_UNUSED(chemin);
  Q_UNUSED(oui);
  return false;
#endif
}

LecteurVerrouillant::LecteurVerrouillant(const QString& d, const QString& f) {
  dossier = ::open(QFile::encodeName(d).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  fichier = ::open(QFile::encodeName(f).constData(), O_RDONLY | O_CLOEXEC);
  if (dossier < 0 || fichier < 0 || ::flock(int(dossier), LOCK_EX) != 0) return;
  struct flock l {};
  l.l_type = F_RDLCK;
  l.l_whence = SEEK_SET;
  ok = ::fcntl(int(fichier), F_OFD_SETLK, &l) == 0;
}

DetenteurSansPartage::DetenteurSansPartage(const QString&) {}
DetenteurSansPartage::~DetenteurSansPartage() = default;

LecteurVerrouillant::~LecteurVerrouillant() {
  if (fichier >= 0) ::close(int(fichier));
  if (dossier >= 0) ::close(int(dossier));
}
#endif
