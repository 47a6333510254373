// Past 400 lines: the atomic replace, the write lock and the clean-up of
// temporaries share the same checks (owner, links, attributes); kept together
// so one reading covers every write.
#include "core/fichiers.h"
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QtGlobal>
#include <functional>
#include <mutex>

// Windows: fichiers_windows.cpp.
#ifndef Q_OS_WIN
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

#ifndef Q_OS_WIN
namespace {

QByteArray natif(const QString& chemin) { return QFile::encodeName(chemin); }

QString raison(int erreur) { return QString::fromLocal8Bit(std::strerror(erreur)); }

// A read-only mark is honoured even by the super-user, as Windows honours the
// read-only attribute for administrators: otherwise a rename would silently
// replace a file the administrator protected.
bool ecrivable(const QByteArray& chemin, const struct stat& st) {
  if (::access(chemin.constData(), W_OK) != 0) return false;
  return ::geteuid() != 0 || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

bool toutecrire(int fd, const char* p, qint64 n) {
  while (n > 0) {
    const ssize_t e = ::write(fd, p, size_t(qMin<qint64>(n, 1 << 30)));
    if (e < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += e;
    n -= e;
  }
  return true;
}

qint64 ns(const struct timespec& t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; }

qint64 maintenant() {
  struct timespec t {};
  ::clock_gettime(CLOCK_REALTIME, &t);
  return ns(t);
}

Empreinte empreinte(const struct stat& st) {
  Empreinte e;
  e.existe = true;
  e.peripherique = quint64(st.st_dev);
  e.noeud = quint64(st.st_ino);
  e.taille = qint64(st.st_size);
  e.modification = ns(st.st_mtim);
  e.changement = ns(st.st_ctim);
  return e;
}

QString troplong(const QString& chemin) {
  return QStringLiteral("%1: larger than %2 MiB, the most a file may hold here").arg(chemin).arg(TAILLEMAXIMALE >> 20);
}

QString dossierde(const QString& cible) {
  const qsizetype barre = cible.lastIndexOf(QLatin1Char('/'));
  return barre < 0 ? QStringLiteral(".") : barre == 0 ? QStringLiteral("/") : cible.left(barre);
}

// The files this process last put in place, as they were once in place: one
// still so was not touched since, so it needs no quiet time to be trusted.
class NosFichiers {
public:
  void noter(const Empreinte& e) {
    const std::lock_guard<std::mutex> garde(verrou);
    if (liste.size() >= 16) liste.removeFirst();
    liste.append(e);
  }
  bool connu(const Empreinte& e) {
    const std::lock_guard<std::mutex> garde(verrou);
    return liste.contains(e);
  }

private:
  std::mutex verrou;
  QList<Empreinte> liste;
};

NosFichiers& nosfichiers() {
  static NosFichiers n;
  return n;
}

// Our writers mark what they put in place with its size and modification
// time: a file still bearing the mark of its own bytes was put there whole, by
// a rename, and no in-place writer touched it since (that would change its
// time), so any process can trust it without waiting for it to be quiet.
const char* const MARQUEENTIER = "user.novalector2000.entier";

QByteArray marqueentier(const struct stat& st) {
  return QByteArray::number(qint64(st.st_size)) + ' ' + QByteArray::number(qint64(st.st_mtim.tv_sec)) + '.' +
         QByteArray::number(qint64(st.st_mtim.tv_nsec));
}

void marquerentier(int fd) {
  struct stat st {};
  // A file system without user attributes only loses the shortcut.
  if (::fstat(fd, &st) != 0) return;
  const QByteArray marque = marqueentier(st);
  ::fsetxattr(fd, MARQUEENTIER, marque.constData(), size_t(marque.size()), 0);
}

bool marqueentier(int fd, const struct stat& st) {
  char lu[64];
  const ssize_t n = ::fgetxattr(fd, MARQUEENTIER, lu, sizeof lu);
  return n > 0 && QByteArrayView(lu, n) == marqueentier(st);
}

// Temporaries are ".<name>.ecriture-<pid>-<random>.tmp", locked by their
// writer for as long as it writes them.
const QByteArray MARQUETEMPORAIRE = QByteArrayLiteral(".ecriture-");

// The pid in a temporary's name, or 0 when the name is not one of ours.
pid_t pidtemporaire(const char* nom) {
  const QByteArrayView n(nom, qsizetype(std::strlen(nom)));
  if (!n.startsWith('.') || !n.endsWith(".tmp")) return 0;
  const qsizetype m = n.lastIndexOf(MARQUETEMPORAIRE);
  if (m <= 1) return 0;
  const QByteArrayView reste = n.sliced(m + MARQUETEMPORAIRE.size(), n.size() - m - MARQUETEMPORAIRE.size() - 4);
  const qsizetype tiret = reste.indexOf('-');
  if (tiret <= 0 || tiret == reste.size() - 1) return 0;
  bool ok = false;
  const qint64 pid = reste.first(tiret).toLongLong(&ok);
  return ok && pid > 0 ? pid_t(pid) : 0;
}

// Removes the temporaries of killed writes: unlocked, and of a process gone
// or old enough that no live write can still be making it.
void nettoyer(const QString& dossier) {
  DIR* d = ::opendir(natif(dossier).constData());
  if (!d) return;
  const int fdd = ::dirfd(d);
  while (const dirent* e = ::readdir(d)) {
    const pid_t pid = pidtemporaire(e->d_name);
    if (pid == 0) continue;
    const int fd = ::openat(fdd, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      const bool vivant = ::kill(pid, 0) == 0 || errno == EPERM;
      if (!vivant || maintenant() - ns(st.st_mtim) > qint64(2) * 1000000000) ::unlinkat(fdd, e->d_name, 0);
    }
    ::close(fd);
  }
  ::closedir(d);
}

// The group of the old file onto the new one: the owner only the super-user
// may give, the group any member of it.
void garderproprietaire(int fd, const struct stat& st, QStringList& perdus) {
  if (::fchown(fd, ::geteuid() == 0 ? st.st_uid : uid_t(-1), st.st_gid) == 0) return;
  struct stat nouveau {};
  if (::fstat(fd, &nouveau) != 0 || nouveau.st_gid != st.st_gid) perdus.append(QStringLiteral("its group (%1)").arg(st.st_gid));
}

// Access lists and extended attributes, after the mode (which would cut an
// access list's mask).
void copierattributs(int fd, const QByteArray& ancien, QStringList& perdus) {
  ssize_t n = ::listxattr(ancien.constData(), nullptr, 0);
  if (n <= 0) return;
  QByteArray noms(n, '\0');
  n = ::listxattr(ancien.constData(), noms.data(), size_t(noms.size()));
  if (n <= 0) return;
  noms.truncate(n);
  QByteArray valeur;
  for (const QByteArray& nom : noms.split('\0')) {
    if (nom.isEmpty()) continue;
    const ssize_t t = ::getxattr(ancien.constData(), nom.constData(), nullptr, 0);
    if (t < 0) continue;
    valeur.resize(t);
    const ssize_t lu = ::getxattr(ancien.constData(), nom.constData(), valeur.data(), size_t(valeur.size()));
    if (lu < 0) continue;
    // The security labels are the system's to set on a new file.
    if (::fsetxattr(fd, nom.constData(), valeur.constData(), size_t(lu), 0) != 0 && !nom.startsWith("security."))
      perdus.append(QString::fromUtf8(nom));
  }
}

// Writes through 'remplir' into a new file beside the target, then renames it
// over the target: a crash or a full disk leaves the old file whole. 'suivre':
// a link in the target's place leads to the file to replace (the settings and
// resource files may live elsewhere); otherwise the name itself is replaced.
Remplacement remplacer(const QString& chemin, const std::function<bool(int fd, QString& erreur)>& remplir, bool suivre,
                       const Empreinte* lu, QString* erreur, QString* avertissement) {
  auto echec = [&](const QString& texte) {
    if (erreur) *erreur = texte;
    return Remplacement::Echec;
  };
  if (avertissement) avertissement->clear();

  QString cible = chemin;
  struct stat sl {};
  const bool lien = ::lstat(natif(chemin).constData(), &sl) == 0 && S_ISLNK(sl.st_mode);
  if (lien && suivre) {
    const QFileInfo info(chemin);
    if (!info.exists()) return echec(QStringLiteral("%1: the link leads to no file (%2)").arg(chemin, info.symLinkTarget()));
    cible = info.canonicalFilePath();
  }
  const QByteArray c = natif(cible);

  struct stat st {};
  const bool existe = lien && !suivre ? false : ::stat(c.constData(), &st) == 0;
  if (existe && !S_ISREG(st.st_mode)) return echec(QStringLiteral("%1: not an ordinary file").arg(cible));
  if (existe && !ecrivable(c, st)) return echec(QStringLiteral("%1: the file is read-only").arg(cible));

  const QString dossier = dossierde(cible);
  const QString nom = cible.mid(cible.lastIndexOf(QLatin1Char('/')) + 1);
  struct stat std {};
  if (::stat(natif(dossier).constData(), &std) != 0) return echec(QStringLiteral("%1: %2").arg(dossier, raison(errno)));
  if (::geteuid() == 0 && (std.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
    return echec(QStringLiteral("%1: the folder is read-only").arg(dossier));

  nettoyer(dossier);
  QByteArray temporaire;
  int fd = -1;
  const QString prefixe = dossier + QLatin1Char('/') + QLatin1Char('.') + nom + QString::fromLatin1(MARQUETEMPORAIRE) +
                          QString::number(::getpid()) + QLatin1Char('-');
  for (int essai = 0; essai < 100 && fd < 0; ++essai) {
    temporaire = natif(prefixe + QString::number(QRandomGenerator::global()->generate64(), 36) + QStringLiteral(".tmp"));
    fd = ::open(temporaire.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                existe ? (st.st_mode & 07777) : 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return echec(QStringLiteral("%1: %2").arg(dossier, raison(errno)));
  // Held while it is written: the next write in this folder leaves it alone.
  ::flock(fd, LOCK_EX | LOCK_NB);

  QString texte;  // the reason, without the file's name
  bool ok = true;
  QStringList perdus;
  if (existe) {
    garderproprietaire(fd, st, perdus);
    // The creation mode went through the umask: put the old bits back exactly.
    ok = ::fchmod(fd, st.st_mode & 07777) == 0;
    if (ok) copierattributs(fd, c, perdus);
    else texte = raison(errno);
  }
  if (ok) {
    ok = remplir(fd, texte);
    if (!ok && texte.isEmpty()) texte = raison(errno);
  }
  if (ok) marquerentier(fd);
  if (ok && ::fsync(fd) != 0) { ok = false; texte = raison(errno); }
  struct stat ecrit {};
  if (ok && ::fstat(fd, &ecrit) != 0) ecrit.st_ino = 0;
  if (::close(fd) != 0 && ok) { ok = false; texte = raison(errno); }
  if (ok && lu && empreintede(cible) != *lu) {
    // Another program wrote the file since it was read: our copy is stale.
    ::unlink(temporaire.constData());
    if (erreur) *erreur = QStringLiteral("%1: changed by another program while it was written").arg(cible);
    return Remplacement::Change;
  }
  if (ok && ::rename(temporaire.constData(), c.constData()) != 0) { ok = false; texte = raison(errno); }
  if (!ok) {
    ::unlink(temporaire.constData());
    return echec(QStringLiteral("%1: %2").arg(cible, texte));
  }
  // Ours only while it is the file written, whole (another program may
  // already have truncated it).
  struct stat enplace {};
  if (::stat(c.constData(), &enplace) == 0 && enplace.st_ino == ecrit.st_ino && enplace.st_dev == ecrit.st_dev &&
      enplace.st_size == ecrit.st_size)
    nosfichiers().noter(empreinte(enplace));
  // The new name must reach the disk too, or a crash could bring back the old file.
  const int fdd = ::open(natif(dossier).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fdd >= 0) {
    ::fsync(fdd);
    ::close(fdd);
  }
  if (erreur) erreur->clear();
  if (avertissement && !perdus.isEmpty())
    *avertissement = QStringLiteral("%1: could not keep %2").arg(cible, perdus.join(QStringLiteral(", ")));
  return Remplacement::Fait;
}

} // namespace
#endif

bool existefichier(const QString& chemin) {
  if (chemin.isEmpty()) return false;
#ifdef Q_OS_WIN
  return QFileInfo(chemin).isFile();
#else
  struct stat st {};
  return ::stat(natif(chemin).constData(), &st) == 0 && S_ISREG(st.st_mode);
#endif
}

qint64 longueurfichier(const QString& chemin) {
  if (!existefichier(chemin)) return -1;
  return QFileInfo(chemin).size();
}

#ifndef Q_OS_WIN
Empreinte empreintede(const QString& chemin) {
  struct stat st {};
  if (::stat(natif(chemin).constData(), &st) != 0) return {};
  return empreinte(st);
}

namespace {
// A file changed this recently may be between another program's truncate and
// its write (10 ms sufficed; twice that leaves room on a busy machine).
constexpr qint64 CALME = 20 * 1000000;
// How long a read waits for a file that keeps changing.
constexpr qint64 PATIENCE = qint64(1000) * 1000000;

void patienter(const std::function<void()>& attente) {
  if (attente) attente();
  ::usleep(2000);
}
} // namespace

Lecture lirefichierborne(const QString& chemin, QByteArray& octets, Empreinte* sortie, QString* erreur,
                         const std::function<void()>& attente) {
  auto dire = [&](Lecture l, const QString& texte) {
    octets.clear();
    if (erreur) *erreur = texte;
    return l;
  };
  if (sortie) *sortie = Empreinte{};
  const QByteArray c = natif(chemin);
  const qint64 limite = maintenant() + PATIENCE;
  for (;;) {
    const qint64 debut = maintenant();
    // A device is never even opened (opening some has effects of its own).
    struct stat premier {};
    if (::stat(c.constData(), &premier) == 0 && !S_ISREG(premier.st_mode))
      return dire(Lecture::Illisible, QStringLiteral("%1: not an ordinary file").arg(chemin));
    const int fd = ::open(c.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
      if (errno == ENOENT || errno == ENOTDIR) return dire(Lecture::Absent, QString());
      return dire(Lecture::Illisible, QStringLiteral("%1: %2").arg(chemin, raison(errno)));
    }
    struct stat avant {};
    if (::fstat(fd, &avant) != 0 || !S_ISREG(avant.st_mode)) {
      ::close(fd);
      return dire(Lecture::Illisible, QStringLiteral("%1: not an ordinary file").arg(chemin));
    }
    if (avant.st_size > TAILLEMAXIMALE) {
      ::close(fd);
      return dire(Lecture::TropGrand, troplong(chemin));
    }
    // One byte more than the size: a short read is the end of the file, and a
    // full one says the file grew since fstat, so reading goes on.
    qsizetype taille = qsizetype(avant.st_size) + 1, lu = 0;
    octets.resize(taille);
    bool ok = true;
    for (;;) {
      const ssize_t n = ::read(fd, octets.data() + lu, size_t(taille - lu));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        ok = false;
        break;
      }
      lu += n;
      if (lu < taille) break;
      if (lu > TAILLEMAXIMALE) {
        ::close(fd);
        return dire(Lecture::TropGrand, troplong(chemin));
      }
      taille = qMin<qsizetype>(taille * 2, TAILLEMAXIMALE + 1);
      octets.resize(taille);
    }
    const int raisonlecture = errno;
    struct stat apres {}, nom {};
    const bool vu = ::fstat(fd, &apres) == 0;
    const bool entier = ok && marqueentier(fd, avant);
    ::close(fd);
    if (!ok) return dire(Lecture::Illisible, QStringLiteral("%1: %2").arg(chemin, raison(raisonlecture)));
    octets.truncate(lu);
    const Empreinte e = empreinte(avant);
    // Unchanged while read, still under its name, and quiet long enough before
    // the read began (a change time in the future says nothing either way).
    const bool stable = vu && empreinte(apres) == e && ::stat(c.constData(), &nom) == 0 && empreinte(nom) == e &&
                        lu == avant.st_size;
    const qint64 dernier = qMax(e.modification, e.changement);
    if (stable && (debut - dernier >= CALME || dernier > debut || entier || nosfichiers().connu(e))) {
      if (sortie) *sortie = e;
      if (erreur) erreur->clear();
      return Lecture::Lu;
    }
    if (maintenant() > limite) return dire(Lecture::Instable, QStringLiteral("%1: kept changing while it was read").arg(chemin));
    patienter(attente);
  }
}

Remplacement remplacerfichier(const QString& chemin, const QByteArray& contenu, const Empreinte* lu, QString* erreur,
                              QString* avertissement) {
  return remplacer(chemin, [&](int fd, QString&) { return toutecrire(fd, contenu.constData(), contenu.size()); }, true, lu,
                   erreur, avertissement);
}

bool copieratomique(const QString& source, const QString& destination, QString* erreur) {
  const int fs = ::open(natif(source).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat st {};
  if (fs < 0 || ::fstat(fs, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > TAILLEMAXIMALE) {
    const QString texte = fs < 0 ? raison(errno) : QStringLiteral("not an ordinary file");
    const bool grand = fs >= 0 && S_ISREG(st.st_mode) && st.st_size > TAILLEMAXIMALE;
    if (fs >= 0) ::close(fs);
    if (erreur) *erreur = grand ? troplong(source) : QStringLiteral("%1: %2").arg(source, texte);
    return false;
  }
  QString erreurlecture;
  qint64 total = 0;
  const bool ok = remplacer(destination, [&](int fd, QString&) {
    char tampon[1 << 16];
    for (;;) {
      const ssize_t n = ::read(fs, tampon, sizeof tampon);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        erreurlecture = QStringLiteral("%1: %2").arg(source, raison(errno));
        return false;
      }
      if (n == 0) return true;
      total += n;
      if (total > TAILLEMAXIMALE) {
        erreurlecture = troplong(source);
        return false;
      }
      if (!toutecrire(fd, tampon, n)) return false;
    }
  }, false, nullptr, erreur, nullptr) == Remplacement::Fait;
  ::close(fs);
  if (!ok && !erreurlecture.isEmpty() && erreur) *erreur = erreurlecture;
  return ok;
}

TourEcriture::TourEcriture(const QString& fichier, int delai, const std::function<void()>& attente) {
  QString cible = fichier;
  const QFileInfo info(fichier);
  if (info.isSymLink() && info.exists()) cible = info.canonicalFilePath();
  const QString dossier = dossierde(cible);
  // Nothing can be written there: no turn to take, the write fails on its own.
  if (::access(natif(dossier).constData(), W_OK) != 0) return;
  chemin = natif(dossier + QStringLiteral("/.") + cible.mid(cible.lastIndexOf(QLatin1Char('/')) + 1) +
                 QStringLiteral(".verrou"));
  // Co-administrators share the turn: the lock takes the file's own access.
  struct stat st {};
  const bool existe = ::stat(natif(cible).constData(), &st) == 0;
  const mode_t droits = existe ? (st.st_mode & 0666) : 0600;
  const qint64 limite = maintenant() + qint64(delai) * 1000000;
  for (;;) {
    fd = ::open(chemin.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, droits);
    if (fd < 0) {
      const int e = errno;
      struct stat sv {};
      // Nothing can be written there: no turn to take.
      if (::lstat(chemin.constData(), &sv) != 0) return;
      // Left by a writer this account may not open for writing: stale when
      // nobody holds it.
      if (e == EACCES || e == EPERM) {
        const int fl = ::open(chemin.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        struct flock l {};
        l.l_type = F_WRLCK;
        l.l_whence = SEEK_SET;
        if (fl >= 0 && ::fcntl(fl, F_OFD_GETLK, &l) == 0 && l.l_type == F_UNLCK) ::unlink(chemin.constData());
        if (fl >= 0) ::close(fl);
      } else if (!S_ISREG(sv.st_mode)) {
        ::unlink(chemin.constData());
      }
    } else {
      if (existe) {
        ::fchmod(fd, droits);
        if (::fchown(fd, uid_t(-1), st.st_gid) != 0) { /* the lock works without the group */ }
      }
      // A lock for writing needs the file open for writing: readers cannot hold it.
      struct flock l {};
      l.l_type = F_WRLCK;
      l.l_whence = SEEK_SET;
      struct stat a {}, b {};
      if (::fcntl(fd, F_OFD_SETLK, &l) == 0) {
        // The one we hold must still be the one under the name: the last
        // holder removes it on leaving.
        if (::fstat(fd, &a) == 0 && ::stat(chemin.constData(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino)
          return;
      }
      ::close(fd);
      fd = -1;
    }
    if (maintenant() > limite) {
      ok = false;
      return;
    }
    patienter(attente);
  }
}

TourEcriture::~TourEcriture() {
  if (fd < 0) return;
  ::unlink(chemin.constData());
  ::close(fd);
}
#endif

bool ecrireatomique(const QString& chemin, const QByteArray& contenu, QString* erreur, QString* avertissement) {
  return remplacerfichier(chemin, contenu, nullptr, erreur, avertissement) == Remplacement::Fait;
}

// Windows takes '/' as a separator too: a path typed or stored with it keeps it.
int positiondernierseparateur(const QString& chemin) {
#ifdef Q_OS_WIN
  return int(qMax(chemin.lastIndexOf(SEPARATEUR), chemin.lastIndexOf(QLatin1Char('/')))) + 1;
#else
  return int(chemin.lastIndexOf(SEPARATEUR)) + 1;
#endif
}

bool finitparseparateur(const QString& chemin) {
  return !chemin.isEmpty() && positiondernierseparateur(chemin) == chemin.size();
}

QString joindrechemin(const QString& dossier, const QString& nom) {
  return finitparseparateur(dossier) ? dossier + nom : dossier + SEPARATEUR + nom;
}
