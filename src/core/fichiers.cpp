#include "core/fichiers.h"
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QtGlobal>
#include <functional>

#ifdef Q_OS_WIN
#include <QSaveFile>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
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

// Writes through 'remplir' into a new file beside the target, then renames it
// over the target: a crash or a full disk leaves the old file whole.
bool remplacer(const QString& chemin, const std::function<bool(int fd, QString& erreur)>& remplir, QString* erreur) {
  auto echec = [&](const QString& texte) {
    if (erreur) *erreur = texte;
    return false;
  };

  // A link keeps pointing at the file it names: the file is what gets replaced.
  QString cible = chemin;
  const QFileInfo info(chemin);
  if (info.isSymLink()) cible = info.exists() ? info.canonicalFilePath() : info.symLinkTarget();
  const QByteArray c = natif(cible);

  struct stat st {};
  const bool existe = ::stat(c.constData(), &st) == 0;
  if (existe && !S_ISREG(st.st_mode)) return echec(QStringLiteral("%1: not an ordinary file").arg(cible));
  if (existe && !ecrivable(c, st)) return echec(QStringLiteral("%1: the file is read-only").arg(cible));

  const qsizetype barre = cible.lastIndexOf(QLatin1Char('/'));
  const QString dossier = barre < 0 ? QStringLiteral(".") : barre == 0 ? QStringLiteral("/") : cible.left(barre);
  const QString nom = cible.mid(barre + 1);
  struct stat std {};
  if (::stat(natif(dossier).constData(), &std) != 0) return echec(QStringLiteral("%1: %2").arg(dossier, raison(errno)));
  if (::geteuid() == 0 && (std.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
    return echec(QStringLiteral("%1: the folder is read-only").arg(dossier));

  QByteArray temporaire;
  int fd = -1;
  for (int essai = 0; essai < 100 && fd < 0; ++essai) {
    temporaire = natif(dossier + QLatin1Char('/') + QLatin1Char('.') + nom + QLatin1Char('.')
                       + QString::number(QRandomGenerator::global()->generate64(), 36) + QStringLiteral(".tmp"));
    fd = ::open(temporaire.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, existe ? (st.st_mode & 07777) : 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return echec(QStringLiteral("%1: %2").arg(dossier, raison(errno)));

  QString texte;  // the reason, without the file's name
  bool ok = true;
  if (existe) {
    // The creation mode went through the umask: put the old bits back exactly.
    if (::fchown(fd, st.st_uid, st.st_gid) != 0) { /* only the owner's own group may be kept */ }
    ok = ::fchmod(fd, st.st_mode & 07777) == 0;
    if (!ok) texte = raison(errno);
  }
  if (ok) {
    ok = remplir(fd, texte);
    if (!ok && texte.isEmpty()) texte = raison(errno);
  }
  if (ok && ::fsync(fd) != 0) { ok = false; texte = raison(errno); }
  if (::close(fd) != 0 && ok) { ok = false; texte = raison(errno); }
  if (ok && ::rename(temporaire.constData(), c.constData()) != 0) { ok = false; texte = raison(errno); }
  if (!ok) {
    ::unlink(temporaire.constData());
    return echec(QStringLiteral("%1: %2").arg(cible, texte));
  }
  // The new name must reach the disk too, or a crash could bring back the old file.
  const int fdd = ::open(natif(dossier).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fdd >= 0) {
    ::fsync(fdd);
    ::close(fdd);
  }
  if (erreur) erreur->clear();
  return true;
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

#ifdef Q_OS_WIN
bool ecrireatomique(const QString& chemin, const QByteArray& contenu, QString* erreur) {
  QSaveFile f(chemin);
  if (!f.open(QIODevice::WriteOnly) || f.write(contenu) != contenu.size() || !f.commit()) {
    if (erreur) *erreur = f.errorString();
    return false;
  }
  return true;
}

bool copieratomique(const QString& source, const QString& destination, QString* erreur) {
  QFile s(source);
  if (!s.open(QIODevice::ReadOnly)) {
    if (erreur) *erreur = s.errorString();
    return false;
  }
  return ecrireatomique(destination, s.readAll(), erreur);
}
#else
bool ecrireatomique(const QString& chemin, const QByteArray& contenu, QString* erreur) {
  return remplacer(chemin, [&](int fd, QString&) { return toutecrire(fd, contenu.constData(), contenu.size()); }, erreur);
}

bool copieratomique(const QString& source, const QString& destination, QString* erreur) {
  const int fs = ::open(natif(source).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat st {};
  if (fs < 0 || ::fstat(fs, &st) != 0 || !S_ISREG(st.st_mode)) {
    const QString texte = fs < 0 ? raison(errno) : QStringLiteral("not an ordinary file");
    if (fs >= 0) ::close(fs);
    if (erreur) *erreur = QStringLiteral("%1: %2").arg(source, texte);
    return false;
  }
  QString erreurlecture;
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
      if (!toutecrire(fd, tampon, n)) return false;
    }
  }, erreur);
  ::close(fs);
  if (!ok && !erreurlecture.isEmpty() && erreur) *erreur = erreurlecture;
  return ok;
}
#endif

int positiondernierseparateur(const QString& chemin) { return int(chemin.lastIndexOf(SEPARATEUR)) + 1; }

QString joindrechemin(const QString& dossier, const QString& nom) {
  return dossier.endsWith(SEPARATEUR) ? dossier + nom : dossier + SEPARATEUR + nom;
}
