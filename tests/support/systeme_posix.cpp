/*
 * Carries out the tests' system requests with POSIX calls; its code is left out on Windows.
 * LecteurVerrouillant takes its locks when built and holds them until its destructor closes both
 * descriptors. LecturesFichier queues inotify events from its construction on, and compter()
 * drains them into a running total; outside Linux that total stays at zero.
 */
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
#include <sys/inotify.h>
#endif

bool superutilisateur() { return ::geteuid() == 0; }

QString marquelectureseuleignoree(bool) {
  if (superutilisateur())
    return QStringLiteral("root ignores read-only marks; scripts/test runs the suite unprivileged");
  return QString();
}

bool ecrireenplace(const QString& chemin, const QByteArray& octets, int pause) {
  const int fd = ::open(QFile::encodeName(chemin).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return false;
  // With a pause the first write takes half, rounded down: 5 bytes go out as 2, then 3.
  const qsizetype moitie = pause ? octets.size() / 2 : octets.size();
  bool ok = ::write(fd, octets.constData(), size_t(moitie)) == moitie;
  if (pause) {
    ::usleep(useconds_t(pause));
    ok = ::write(fd, octets.constData() + moitie, size_t(octets.size() - moitie)) == octets.size() - moitie && ok;
  }
  ::close(fd);
  return ok;
}

bool creertube(const QString& chemin) { return ::mkfifo(QFile::encodeName(chemin).constData(), 0644) == 0; }

bool fixerimmuable(const QString& chemin, bool oui) {
#ifdef Q_OS_LINUX
  const int fd = ::open(QFile::encodeName(chemin).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  int attributs = 0;
  // Reads the present flags first, so that setting them back changes the immutable bit alone.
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
  // A failure here leaves ok false; the destructor still closes whatever was opened.
  if (dossier < 0 || fichier < 0 || ::flock(int(dossier), LOCK_EX) != 0) return;
  // Zeroed start and length with SEEK_SET cover the whole file, however it grows; an open-file
  // lock also requires l_pid to be 0.
  struct flock l {};
  l.l_type = F_RDLCK;
  l.l_whence = SEEK_SET;
  ok = ::fcntl(int(fichier), F_OFD_SETLK, &l) == 0;
}

DetenteurSansPartage::DetenteurSansPartage(const QString&) {}
DetenteurSansPartage::~DetenteurSansPartage() = default;

#ifdef Q_OS_LINUX
LecturesFichier::LecturesFichier(const QString& fichier) : fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
  // Closings watched too: two events alike in a row, unread, would make one.
  if (fd >= 0) inotify_add_watch(fd, QFile::encodeName(fichier).constData(), IN_OPEN | IN_ACCESS | IN_CLOSE);
}

LecturesFichier::~LecturesFichier() {
  if (fd >= 0) ::close(fd);
}

int LecturesFichier::compter() {
  alignas(inotify_event) char tampon[4096];
  // The descriptor does not block: read returns -1 once the queue is empty, which ends the loop.
  for (ssize_t n; (n = ::read(fd, tampon, sizeof tampon)) > 0;)
    for (ssize_t i = 0; i < n;
         i += ssize_t(sizeof(inotify_event) + reinterpret_cast<inotify_event*>(tampon + i)->len)) {
      const quint32 m = reinterpret_cast<inotify_event*>(tampon + i)->mask;
      if (m & IN_OPEN) lu = false;
      // Counts the first access after an opening: open, access, access, close, open, access gives
      // 2. Since lu is a member, a reading spread over two calls still counts once.
      if ((m & IN_ACCESS) && !lu) lu = true, ++lues;
    }
  return lues;
}
#else
LecturesFichier::LecturesFichier(const QString&) {}
LecturesFichier::~LecturesFichier() = default;
int LecturesFichier::compter() { return lues; }
#endif

LecteurVerrouillant::~LecteurVerrouillant() {
  if (fichier >= 0) ::close(int(fichier));
  if (dossier >= 0) ::close(int(dossier));
}
#endif
