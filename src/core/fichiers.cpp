// Past 400 lines: the atomic replace, the write lock and the clean-up of
// temporaries share the same checks (owner, links, attributes); kept together
// so one reading covers every write.
#include "core/fichiers.h"
#include "core/catalogue.h"
#include "core/etat.h"
#include "core/lecturecalme.h"
#include "core/numerostextes.h"
#include "core/textes.h"
#include <QFile>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QtGlobal>
#include <functional>
#include <mutex>

// Windows: fichiers_windows.cpp.
#ifndef Q_OS_WIN
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <optional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#ifdef __linux__
#include <sys/vfs.h>
#endif
#include <unistd.h>
#endif

#ifndef Q_OS_WIN
namespace {

QByteArray natif(const QString& chemin) { return QFile::encodeName(chemin); }

QString texte(qint16 numero, const char* anglais, const QStringList& parties = {});

// The common failures in the interface language; the system's words for the rest.
QString raison(int erreur) {
  switch (erreur) {
  case EACCES:
  case EPERM: return ::texte(textes::RaisonAccesRefuse, "permission denied");
  case ENOSPC: return ::texte(textes::RaisonDisquePlein, "no space left on the disk");
  case EROFS: return ::texte(textes::RaisonSystemeLectureSeule, "read-only file system");
  case ENOENT: return ::texte(textes::RaisonAbsent, "no such file or folder");
  case EDQUOT: return ::texte(textes::RaisonQuota, "disk quota exceeded");
  case EFBIG: return ::texte(textes::RaisonTropGros, "file too large");
  default: return QString::fromLocal8Bit(std::strerror(erreur));
  }
}

// A read-only mark is honoured even by the super-user, as Windows honours the
// read-only attribute for administrators: otherwise a rename would silently
// replace a file the administrator protected.
bool ecrivable(const QByteArray& chemin, const struct stat& st) {
  if (::access(chemin.constData(), W_OK) != 0) return false;
  return ::geteuid() != 0 || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

Resultat toutecrire(int fd, const char* p, qint64 n) {
  while (n > 0) {
    const ssize_t e = ::write(fd, p, size_t(qMin<qint64>(n, 1 << 30)));
    if (e < 0) {
      if (errno == EINTR) continue;
      return Resultat::echec(raison(errno));
    }
    p += e;
    n -= e;
  }
  return {};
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

QString dossierde(const QString& cible) {
  const qsizetype barre = cible.lastIndexOf(QLatin1Char('/'));
  return barre < 0 ? QStringLiteral(".") : barre == 0 ? QStringLiteral("/") : cible.left(barre);
}

using lecturecalme::condense;

// Our writers mark what they put in place with its size, its modification
// time and the digest of its bytes, before the rename: bytes read under that
// mark are that whole file, so any process trusts them at once. Another
// program's in-place write stamps a new time and tears the bytes away from
// the digest. The mark is 32 bytes, so that it stays inside the file's node:
// one more block would make every save's fsync write it too.
const char* const MARQUEENTIER = "user.novalector2000.entier";

// The mark's size and time, 8 bytes each, least significant first.
QByteArray debutmarque(const Empreinte& e) {
  QByteArray d(16, Qt::Uninitialized);
  for (int i = 0; i < 8; ++i) {
    d[i] = char(quint64(e.taille) >> (8 * i));
    d[8 + i] = char(quint64(e.modification) >> (8 * i));
  }
  return d;
}

// A file system without user attributes only loses the shortcut.
void marquerentier(int fd, const struct stat& st) {
  if (st.st_size > TAILLEMAXIMALE) return;
  QByteArray octets(qsizetype(st.st_size), Qt::Uninitialized);
  for (qsizetype lu = 0; lu < octets.size();) {
    const ssize_t n = ::pread(fd, octets.data() + lu, size_t(octets.size() - lu), off_t(lu));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    lu += n;
  }
  const QByteArray marque = debutmarque(empreinte(st)) + lecturecalme::partmarquee(condense(octets));
  ::fsetxattr(fd, MARQUEENTIER, marque.constData(), size_t(marque.size()), 0);
}

// The mark the file open on 'fd' bears when it has one of its size and time.
// Marks of another form (older ones were text) are none.
QByteArray marquede(int fd, const Empreinte& e) {
  char lu[160];
  const ssize_t n = ::fgetxattr(fd, MARQUEENTIER, lu, sizeof lu);
  const QByteArray debut = debutmarque(e);
  if (n <= debut.size() || !QByteArrayView(lu, n).startsWith(debut)) return QByteArray();
  return QByteArray(lu + debut.size(), n - debut.size());
}

// Temporaries are ".<name>.ecriture-<pid>-<six hexadecimal digits>.tmp",
// locked by their writer for as long as it writes them.
const QByteArray MARQUETEMPORAIRE = QByteArrayLiteral(".ecriture-");

QByteArray hasard6() {
  return QByteArray::number(QRandomGenerator::global()->bounded(1 << 24) | (1 << 24), 16).sliced(1);
}

// The file a temporary was made for and its writer, when the name is exactly one of ours.
bool nomtemporaire(QByteArrayView n, QByteArrayView& fichier, pid_t& pid) {
  if (!n.startsWith('.') || !n.endsWith(".tmp")) return false;
  const qsizetype m = n.lastIndexOf(MARQUETEMPORAIRE);
  if (m <= 1) return false;
  const QByteArrayView reste = n.sliced(m + MARQUETEMPORAIRE.size(), n.size() - m - MARQUETEMPORAIRE.size() - 4);
  if (reste.size() < 8 || reste.size() > 17 || reste[reste.size() - 7] != '-') return false;
  for (char c : reste.last(6))
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  const QByteArrayView chiffres = reste.first(reste.size() - 7);
  if (chiffres[0] == '0') return false;
  for (char c : chiffres)
    if (c < '0' || c > '9') return false;
  pid = pid_t(chiffres.toLongLong());
  fichier = n.sliced(1, m - 1);
  return pid > 0;
}

// Removes the temporaries of killed writes of this account: named after a
// file of the folder, their writer gone, and unlocked.
void nettoyer(const QByteArray& dossier) {
  DIR* d = ::opendir(dossier.constData());
  if (!d) return;
  const int fdd = ::dirfd(d);
  QSet<QByteArray> noms;
  QList<QByteArray> temporaires;
  while (const dirent* e = ::readdir(d)) {
    const QByteArray nom(e->d_name);
    QByteArrayView f;
    pid_t pid = 0;
    if (nomtemporaire(nom, f, pid)) temporaires.append(nom);
    else noms.insert(nom);
  }
  for (const QByteArray& t : std::as_const(temporaires)) {
    QByteArrayView f;
    pid_t pid = 0;
    nomtemporaire(t, f, pid);
    if (!noms.contains(f.toByteArray()) || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
    const int fd = ::openat(fdd, t.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      ::unlinkat(fdd, t.constData(), 0);
    ::close(fd);
  }
  ::closedir(d);
}

QString texte(qint16 numero, const char* anglais, const QStringList& parties) {
  return texteraison(numero, anglais, parties);
}

// Why a write was refused, in words the administrator reads.
bool refusexplique = false;
QString refus(qint16 numero, const char* anglais, const QString& a, const QString& b = QString()) {
  refusexplique = true;
  return texte(numero, anglais, b.isNull() ? QStringList{a} : QStringList{a, b});
}

QString nomcompte(uid_t u) {
  const passwd* p = ::getpwuid(u);
  return p ? QString::fromLocal8Bit(p->pw_name) : QString::number(u);
}
QString nomgroupe(gid_t g) {
  const group* p = ::getgrgid(g);
  return p ? QString::fromLocal8Bit(p->gr_name) : QString::number(g);
}

// The folder whose links guard a path: the installation, when the path lies in it.
QString gardien(const QString& chemin) {
  QString racine = parametre<Reglage::BASE_APPLICATION>();
  while (racine.size() > 1 && racine.endsWith(QLatin1Char('/'))) racine.chop(1);
  return !racine.isEmpty() && chemin.startsWith(racine + QLatin1Char('/')) ? racine : QString();
}

// Where a write of 'chemin' lands and what stands there now ('st', mode 0
// when nothing). A link on the way, below the installation (or the last name
// of a file outside it), is followed only when this account or the super-user
// made it, and only to a place inside the installation: an account that may
// write a shared folder could otherwise turn the super-user's write onto any
// file. 'suivre': a link in the last name's place leads to the file;
// otherwise the name itself is replaced.
Resultat ciblede(const QString& chemin, bool suivre, QString& cible, struct stat& st, bool& existe) {
  const QString racine = gardien(chemin);
  const qsizetype nom = positiondernierseparateur(chemin);
  bool lien = false, absent = false;
  st = {};
  for (qsizetype i = racine.isEmpty() ? nom : racine.size() + 1; !absent;) {
    const qsizetype j = chemin.indexOf(QLatin1Char('/'), i);
    const bool dernier = j < 0;
    const QString partie = dernier ? chemin : chemin.left(j);
    struct stat sl {};
    if (::lstat(natif(partie).constData(), &sl) != 0) absent = true;
    else if (S_ISLNK(sl.st_mode) && (suivre || !dernier)) {
      // The file itself is named by the message; a folder on the way is not.
      if (sl.st_uid != ::geteuid() && sl.st_uid != 0)
        return Resultat::echec(dernier
                                   ? refus(textes::RaisonLienEtranger,
                                           "link made by another account (%1), not followed", nomcompte(sl.st_uid))
                                   : refus(textes::LienEtranger, "Link made by another account (%2), not followed: %1",
                                           partie, nomcompte(sl.st_uid)),
                               true);
      lien = true;
    }
    if (dernier) {
      if (!absent) st = sl;
      break;
    }
    i = j + 1;
  }
  cible = chemin;
  existe = !absent && !S_ISLNK(st.st_mode);
  if (!lien) return {};
  if (S_ISLNK(st.st_mode) && suivre) {
    const QFileInfo info(chemin);
    if (!info.exists())
      return Resultat::echec(::texte(textes::RaisonLienVide, "the link leads to no file (%1)", {info.symLinkTarget()}));
    cible = info.canonicalFilePath();
    existe = ::stat(natif(cible).constData(), &st) == 0;
  } else {
    const QString dossier = QFileInfo(chemin.left(qMax<qsizetype>(nom - 1, 1))).canonicalFilePath();
    if (!dossier.isEmpty()) cible = joindrechemin(dossier, chemin.mid(nom));
  }
  const QString borne = racine.isEmpty() ? QString() : QFileInfo(racine).canonicalFilePath();
  if (!borne.isEmpty() && !cible.startsWith(borne + QLatin1Char('/')))
    return Resultat::echec(
        refus(textes::RaisonLienSortant, "link leading out of the installation, to %1, not followed", cible), true);
  return {};
}

// The group (and, for the super-user, the owner) of the model onto the new
// file, when the file did not get them on its own: the owner only the
// super-user may give, the group any member of it.
// True when it changed them (which clears the set-id bits).
bool garderproprietaire(int fd, const struct stat& modele, const struct stat& nouveau, QStringList& perdus) {
  const bool proprietaire = modele.st_uid != nouveau.st_uid && ::geteuid() == 0;
  if (!proprietaire && modele.st_gid == nouveau.st_gid) return false;
  if (::fchown(fd, proprietaire ? modele.st_uid : uid_t(-1), modele.st_gid) == 0) return true;
  if (modele.st_gid != nouveau.st_gid)
    perdus.append(texte(textes::PerteGroupe, "its group (%1)", {QString::number(modele.st_gid)}));
  return false;
}

// Access lists and extended attributes, after the mode (which would cut an
// access list's mask). Our own mark is put anew once the file is written.
void copierattributs(int fd, const QByteArray& ancien, QStringList& perdus) {
  QByteArray noms(1024, '\0');
  ssize_t n = ::listxattr(ancien.constData(), noms.data(), size_t(noms.size()));
  if (n < 0 && errno == ERANGE) {
    n = ::listxattr(ancien.constData(), nullptr, 0);
    if (n > 0) noms.resize(n), n = ::listxattr(ancien.constData(), noms.data(), size_t(noms.size()));
  }
  if (n <= 0) return;
  noms.truncate(n);
  QByteArray valeur;
  for (const QByteArray& nom : noms.split('\0')) {
    if (nom.isEmpty() || nom == MARQUEENTIER) continue;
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

// The new name must reach the disk too, or a crash could bring back the old file.
void confirmerdossier(const QByteArray& dossier) {
  const int fdd = ::open(dossier.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fdd < 0) return;
  ::fsync(fdd);
  ::close(fdd);
}

// Writes through 'remplir' into a new file beside the target, then renames it
// over the target: a crash or a full disk leaves the old file whole. The new
// file takes the owner, group, mode and attributes of 'modele' (by default
// the file it replaces). Only what would change something is done.
Remplace remplacer(const QString& chemin, const std::function<Resultat(int fd)>& remplir, bool suivre,
                   const struct stat* modele, const QByteArray& cheminmodele, const Empreinte* lu) {
  refusexplique = false;
  auto echec = [](const QString& texte) { return Remplace{Remplacement::Echec, Resultat::echec(texte)}; };

  QString cible;
  struct stat st {};
  bool existe = false;
  if (Resultat r = ciblede(chemin, suivre, cible, st, existe); !r) return {Remplacement::Echec, std::move(r)};
  const QByteArray c = natif(cible);
  // The message names the file: the reason names only another path.
  if (existe && !S_ISREG(st.st_mode)) return echec(::texte(textes::RaisonPasFichierOrdinaire, "not an ordinary file"));
  if (existe && !ecrivable(c, st)) return echec(::texte(textes::RaisonFichierLectureSeule, "the file is read-only"));

  const QString dossier = dossierde(cible);
  const QByteArray d = natif(dossier);
  const QString nom = cible.mid(cible.lastIndexOf(QLatin1Char('/')) + 1);
  struct stat std {};
  if (::stat(d.constData(), &std) != 0) return echec(avecvaleur(dossier, raison(errno)));
  if (::geteuid() == 0 && (std.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
    return echec(::texte(textes::RaisonDossierLectureSeule, "the folder %1 is read-only", {dossier}));
  nettoyer(d);

  const struct stat* m = modele ? modele : existe ? &st : nullptr;
  const QByteArray source = modele ? cheminmodele : c;
  // A copy is never more readable than its source, nor than the file it replaces.
  const mode_t droits = !m        ? 0666
                        : !modele ? (st.st_mode & 07777)
                                  : (modele->st_mode & 0777) & (existe ? st.st_mode : 0777);
  QByteArray temporaire;
  int fd = -1;
  const QString prefixe = dossier + QLatin1Char('/') + QLatin1Char('.') + nom + QString::fromLatin1(MARQUETEMPORAIRE) +
                          QString::number(::getpid()) + QLatin1Char('-');
  for (int essai = 0; essai < 100 && fd < 0; ++essai) {
    temporaire = natif(prefixe) + hasard6() + ".tmp";
    // Read back for the mark of its bytes.
    fd = ::open(temporaire.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, droits);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return echec(avecvaleur(dossier, raison(errno)));
  // Held while it is written: the next write in this folder leaves it alone.
  ::flock(fd, LOCK_EX | LOCK_NB);

  QStringList perdus;
  const Resultat rempli = remplir(fd);
  bool ok = bool(rempli);
  QString texte = rempli.raison();
  struct stat ecrit {};
  if (ok && ::fstat(fd, &ecrit) != 0) {
    ok = false;
    texte = raison(errno);
  }
  const bool change = ok && m && garderproprietaire(fd, *m, ecrit, perdus);
  // The creation mode went through the umask: the old bits are put back exactly.
  if (ok && m && (change || (ecrit.st_mode & 07777) != droits) && ::fchmod(fd, droits) != 0) {
    ok = false;
    texte = raison(errno);
  }
  if (ok && m) copierattributs(fd, source, perdus);
  if (ok) marquerentier(fd, ecrit);
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    texte = raison(errno);
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    texte = raison(errno);
  }
  if (ok && lu && empreintede(cible) != *lu) {
    // Another program wrote the file since it was read: our copy is stale.
    ::unlink(temporaire.constData());
    return {Remplacement::Change, Resultat::echec(::texte(textes::RaisonChangeEnEcriture,
                                                          "changed by another program while it was written"))};
  }
  if (ok && ::rename(temporaire.constData(), c.constData()) != 0) {
    ok = false;
    texte = raison(errno);
  }
  if (!ok) {
    ::unlink(temporaire.constData());
    return echec(texte);
  }
  confirmerdossier(d);
  Remplace fait{Remplacement::Fait, {}};
  if (!perdus.isEmpty())
    fait.resultat.avertir(
        avecvaleur(cible, ::texte(textes::RaisonNonGarde, "could not keep %1", {perdus.join(QStringLiteral(", "))})));
  return fait;
}

} // namespace

bool refusnomme() { return refusexplique; }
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
// A change time this old is trusted from one read (see ancien).
constexpr qint64 ANCIEN = qint64(2000) * 1000000;

// Whether the file system stamps a file's times from this machine's clock
// (a network server's clock may lag ours by any amount).
bool horlogelocale(int fd, dev_t peripherique) {
#ifdef __linux__
  // A disk's file system stays what it is while mounted, so its answer is
  // kept; a device number without a disk (network, memory) may be given to
  // another file system later, and is asked each time.
  static std::mutex verrou;
  static QList<QPair<dev_t, bool>> disques;
  const bool disque = major(peripherique) != 0;
  if (disque) {
    const std::lock_guard<std::mutex> garde(verrou);
    for (const auto& [d, local] : std::as_const(disques))
      if (d == peripherique) return local;
  }
  struct statfs sf {};
  if (::fstatfs(fd, &sf) != 0) return false;
  bool local = false;
  switch (static_cast<unsigned long>(sf.f_type)) {
  case 0xEF53:     // ext2, ext3, ext4
  case 0x58465342: // xfs
  case 0x9123683E: // btrfs
  case 0x01021994: // tmpfs
  case 0xF2F52010: // f2fs
  case 0x794C7630: // overlay
    local = true;
  }
  if (disque) {
    const std::lock_guard<std::mutex> garde(verrou);
    if (disques.size() < 16) disques.append({peripherique, local});
  }
  return local;
#else
  Q_UNUSED(fd);
  Q_UNUSED(peripherique);
  return false;
#endif
}

// One read is enough when the file's change time is old (on a file system that
// stamps it from our clock, horlogelocale): the kernel stamps it when each step of a writer
// (a truncate, a write) begins, and no program can set it back, so a writer
// caught between two steps would have spent ANCIEN in one of them, twenty
// times what the double read watches for.
bool ancien(const Empreinte& e, qint64 debut) { return e.changement <= debut && debut - e.changement >= ANCIEN; }

using lecturecalme::Echantillon;
using lecturecalme::monotone;
using lecturecalme::patienter;

Lecture lireunefois(const QString& chemin, Echantillon& e, QString& texte) {
  const QByteArray c = natif(chemin);
  e = Echantillon{};
  e.debut = monotone();
  const qint64 reel = maintenant();
  const auto introuvable = [&](int erreur) {
    if (erreur == ENOENT || erreur == ENOTDIR) return Lecture::Absent;
    texte = raison(erreur);
    return Lecture::Illisible;
  };
  // A device is never even opened (opening some has effects of its own).
  // This look at the name also opens the window the read must fit in: the
  // open file seen unchanged after the read was this one all along.
  struct stat avant {};
  if (::stat(c.constData(), &avant) != 0) return introuvable(errno);
  if (!S_ISREG(avant.st_mode)) {
    texte = lecturecalme::pasordinaire();
    return Lecture::Illisible;
  }
  if (avant.st_size > TAILLEMAXIMALE) {
    texte = lecturecalme::troplong();
    return Lecture::TropGrand;
  }
  const int fd = ::open(c.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return introuvable(errno);
  // One byte more than the size: a short read is the end of the file, and a
  // full one says the file grew since, so reading goes on.
  qsizetype taille = qsizetype(avant.st_size) + 1, lu = 0;
  QByteArray& octets = e.octets;
  octets.resize(taille);
  for (;;) {
    const ssize_t n = ::read(fd, octets.data() + lu, size_t(taille - lu));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Something else put under the name between the look and the open.
      const int erreur = errno;
      struct stat ouvert {};
      texte = ::fstat(fd, &ouvert) == 0 && !S_ISREG(ouvert.st_mode) ? lecturecalme::pasordinaire() : raison(erreur);
      ::close(fd);
      return Lecture::Illisible;
    }
    lu += n;
    if (lu < taille) break;
    if (lu > TAILLEMAXIMALE) {
      ::close(fd);
      texte = lecturecalme::troplong();
      return Lecture::TropGrand;
    }
    taille = qMin<qsizetype>(taille * 2, TAILLEMAXIMALE + 1);
    octets.resize(taille);
  }
  octets.truncate(lu);
  // The file read is the one the name held before the open (same device and
  // node), and unchanged from then until after the read: its bytes are those
  // the name held at the open.
  struct stat apres {};
  const bool vu = ::fstat(fd, &apres) == 0;
  if (vu && !S_ISREG(apres.st_mode)) {
    ::close(fd);
    texte = lecturecalme::pasordinaire();
    return Lecture::Illisible;
  }
  e.empreinte = empreinte(avant);
  const bool stable = vu && empreinte(apres) == e.empreinte && lu == avant.st_size;
  // The file system is asked only about a file old enough to count.
  e.suffit = stable && ancien(e.empreinte, reel) && horlogelocale(fd, avant.st_dev);
  // The mark serves only a file one read is not enough for.
  if (stable && !e.suffit) e.marque = marquede(fd, e.empreinte);
  ::close(fd);
  e.fin = monotone();
  return stable ? Lecture::Lu : Lecture::Instable;
}
} // namespace

Lu lirefichierborne(const QString& chemin, const std::function<void()>& attente, bool nommer) {
  return lecturecalme::lire(nommer ? chemin : QString(), attente,
                            [&](Echantillon& e, QString& texte) { return lireunefois(chemin, e, texte); });
}

Remplace remplacerfichier(const QString& chemin, const QByteArray& contenu, const Empreinte* lu) {
  return remplacer(
      chemin, [&](int fd) { return toutecrire(fd, contenu.constData(), contenu.size()); }, true, nullptr, QByteArray(),
      lu);
}

Resultat copieratomique(const QString& source, const QString& destination) {
  refusexplique = false;
  // The source is followed as a write would follow it: a copy never takes in
  // a file another account's link leads to.
  QString lue;
  struct stat st {};
  bool existe = false;
  if (Resultat r = ciblede(source, true, lue, st, existe); !r) return r;
  const QByteArray s = natif(lue);
  const int fs = ::open(s.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fs < 0 || ::fstat(fs, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > TAILLEMAXIMALE) {
    const bool grand = fs >= 0 && S_ISREG(st.st_mode) && st.st_size > TAILLEMAXIMALE;
    const QString texte = fs < 0 ? raison(errno) : grand ? lecturecalme::troplong() : lecturecalme::pasordinaire();
    if (fs >= 0) ::close(fs);
    return Resultat::echec(avecvaleur(source, texte));
  }
  qint64 total = 0;
  // The copy is never readable by more than the file it copies.
  Remplace r = remplacer(
      destination,
      [&](int fd) {
        char tampon[1 << 16];
        for (;;) {
          const ssize_t n = ::read(fs, tampon, sizeof tampon);
          if (n < 0 && errno == EINTR) continue;
          if (n < 0) return Resultat::echec(avecvaleur(source, raison(errno)));
          if (n == 0) return Resultat();
          total += n;
          if (total > TAILLEMAXIMALE) return Resultat::echec(avecvaleur(source, lecturecalme::troplong()));
          if (Resultat e = toutecrire(fd, tampon, n); !e) return e;
        }
      },
      false, &st, s, nullptr);
  ::close(fs);
  return r.etat == Remplacement::Fait ? Resultat() : std::move(r.resultat);
}

namespace {

struct flock verrouecriture() {
  struct flock l {};
  l.l_type = F_WRLCK;
  l.l_whence = SEEK_SET;
  return l;
}

// A lock for writing needs the file open for writing: readers cannot hold it.
bool prendre(int fd) {
  struct flock l = verrouecriture();
  return ::fcntl(fd, F_OFD_SETLK, &l) == 0;
}

// The kind of lock someone else keeps on the file, F_UNLCK when none.
short tenu(int fd) {
  struct flock l = verrouecriture();
  return ::fcntl(fd, F_OFD_GETLK, &l) == 0 ? l.l_type : short(F_WRLCK);
}

bool meme(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The lock's access brought back to the file's when this account may change it
// (a killed save of an older version left them open to all).
void arranger(int fd, const struct stat& v, mode_t droits, gid_t groupe) {
  if (v.st_uid != ::geteuid() && ::geteuid() != 0) return;
  if (groupe != gid_t(-1) && v.st_gid != groupe &&
      ::fchown(fd, uid_t(-1), groupe) != 0) { /* the lock works without it */
  }
  if ((v.st_mode & 07777) != droits) ::fchmod(fd, droits);
}

// A fresh lock, already held, put in the place of 'ancien' (judged stale: no
// writer holds it). Exchanged in one step, then checked: when what went aside
// is not 'ancien', or a writer took 'ancien' meanwhile, everything goes back
// and the turn is tried again.
int remplacerverrou(const QByteArray& chemin, const struct stat& ancien, int fdancien, mode_t droits, gid_t groupe) {
  const qsizetype barre = chemin.lastIndexOf('/');
  const QByteArray cote = chemin.left(barre + 1) + '.' + chemin.mid(barre + 1) + MARQUETEMPORAIRE +
                          QByteArray::number(::getpid()) + '-' + hasard6() + ".tmp";
  const int fd = ::open(cote.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, droits);
  if (fd < 0) return -1;
  struct stat v {};
  if (::fstat(fd, &v) == 0) arranger(fd, v, droits, groupe);
  if (!prendre(fd) || ::renameat2(AT_FDCWD, cote.constData(), AT_FDCWD, chemin.constData(), RENAME_EXCHANGE) != 0) {
    ::unlink(cote.constData());
    ::close(fd);
    return -1;
  }
  struct stat mis {};
  const bool bon =
      ::lstat(cote.constData(), &mis) == 0 && meme(mis, ancien) && (fdancien < 0 || tenu(fdancien) != F_WRLCK);
  if (!bon) ::renameat2(AT_FDCWD, cote.constData(), AT_FDCWD, chemin.constData(), RENAME_EXCHANGE);
  ::unlink(cote.constData());
  if (bon) return fd;
  ::close(fd);
  return -1;
}

// Who may keep the lock: the processes this account sees holding it open,
// else the accounts allowed to open it for writing.
QString tenants(const QByteArray& chemin) {
  struct stat v {};
  if (::stat(chemin.constData(), &v) != 0) return QString();
  QStringList vus;
  if (DIR* p = ::opendir("/proc")) {
    while (const dirent* e = ::readdir(p)) {
      const QByteArray pid(e->d_name);
      bool nombre = false;
      pid.toLongLong(&nombre);
      const QByteArray fds = "/proc/" + pid + "/fd";
      DIR* f = nombre ? ::opendir(fds.constData()) : nullptr;
      if (!f) continue;
      bool trouve = false;
      while (const dirent* g = ::readdir(f)) {
        struct stat o {};
        trouve = g->d_name[0] != '.' && ::stat((fds + '/' + g->d_name).constData(), &o) == 0 && meme(o, v);
        if (trouve) break;
      }
      ::closedir(f);
      if (!trouve) continue;
      QFile comm(QString::fromLatin1("/proc/" + pid + "/comm"));
      const QString nom = comm.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(comm.readAll().trimmed()) : QString();
      struct stat proprietaire {};
      ::stat(("/proc/" + pid).constData(), &proprietaire);
      vus.append(texte(textes::TenuParProcessus, "process %1 (%2) of account %3",
                       {QString::fromLatin1(pid), nom, nomcompte(proprietaire.st_uid)}));
    }
    ::closedir(p);
  }
  if (!vus.isEmpty()) return vus.join(QStringLiteral(", "));
  if (v.st_mode & S_IWGRP)
    return texte(textes::TenuParCompteOuGroupe, "a program of account %1 or of a member of group %2",
                 {nomcompte(v.st_uid), nomgroupe(v.st_gid)});
  return texte(textes::TenuParCompte, "a program of account %1", {nomcompte(v.st_uid)});
}

} // namespace

TourEcriture::TourEcriture(const QString& fichier, int delai, const std::function<void()>& attente) {
  refusexplique = false;
  QString cible;
  struct stat st {};
  bool existe = false;
  // A link that is not followed is the write's to refuse.
  if (!ciblede(fichier, true, cible, st, existe)) return;
  const QString dossier = dossierde(cible);
  // A file nobody may write, or a folder the super-user is kept out of: the
  // write fails on its own, and no lock is left there.
  if (existe && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return;
  struct stat std {};
  if (::geteuid() == 0 && ::stat(natif(dossier).constData(), &std) == 0 &&
      (std.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
    return;
  chemin = natif(dossier + QStringLiteral("/.") + cible.mid(cible.lastIndexOf(QLatin1Char('/')) + 1) +
                 QStringLiteral(".verrou"));
  // Only those who may write the file share the turn: its owner, and its
  // group when the group may write it. The lock stays for the next writer.
  const bool partage = existe && (st.st_mode & S_IWGRP);
  const mode_t droits = partage ? 0660 : 0600;
  const gid_t groupe = partage ? st.st_gid : gid_t(-1);
  const qint64 limite = maintenant() + qint64(delai) * 1000000;
  for (;;) {
    struct stat vu {};
    int ancien = -1; // the lock under the name, when it must be replaced
    bool perime = false;
    fd = ::open(chemin.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, droits);
    if (fd >= 0) {
      if (::fstat(fd, &vu) == 0) {
        arranger(fd, vu, droits, groupe);
        struct stat nom {};
        // The one held must still be the one under the name.
        if (prendre(fd) && ::stat(chemin.constData(), &nom) == 0 && meme(nom, vu)) return;
        // A lock for reading is no writer's: an account that could only read it.
        if (tenu(fd) == F_RDLCK) perime = true, ancien = std::exchange(fd, -1);
      }
      if (fd >= 0) ::close(std::exchange(fd, -1));
    } else {
      const int e = errno;
      // Nothing can be written there: no turn to take, the write fails on its own.
      if (::lstat(chemin.constData(), &vu) != 0 || ::access(natif(dossier).constData(), W_OK) != 0) return;
      if (!S_ISREG(vu.st_mode)) perime = true;
      else if (e == EACCES || e == EPERM) {
        // Left by an account whose lock this one may not open for writing:
        // stale unless a writer holds it.
        ancien = ::open(chemin.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        struct stat o {};
        perime = ancien >= 0 && ::fstat(ancien, &o) == 0 && meme(o, vu) && tenu(ancien) != F_WRLCK;
      }
    }
    if (perime) fd = remplacerverrou(chemin, vu, ancien, droits, groupe);
    if (ancien >= 0) ::close(ancien);
    if (fd >= 0) return;
    if (maintenant() > limite) {
      ok = false;
      refusexplique = true;
      qui = ::texte(textes::RaisonTourTenue, "another program is writing it and keeps its lock %1: %2",
                    {QFile::decodeName(chemin), tenants(chemin)});
      return;
    }
    patienter(attente);
  }
}

TourEcriture::~TourEcriture() {
  if (fd >= 0) ::close(fd);
}
#endif

QString Lu::raison() const { return nom.isEmpty() || cause.isEmpty() ? cause : avecvaleur(nom, cause); }

Resultat ecrireatomique(const QString& chemin, const QByteArray& contenu) {
  return remplacerfichier(chemin, contenu).resultat;
}

// A text of the interface language when it has one, else the English one;
// the parts fill %1, %2, ...
QString texteraison(qint16 numero, const char* anglais, const QStringList& parties) {
  QString t = textesansavis(numero);
  if (t.isEmpty() || (!parties.isEmpty() && !t.contains(QLatin1String("%") + QString::number(parties.size()))))
    t = QString::fromLatin1(anglais);
  switch (parties.size()) {
  case 0: return t;
  case 1: return t.arg(parties[0]);
  case 2: return t.arg(parties[0], parties[1]);
  default: return t.arg(parties.value(0), parties.value(1), parties.value(2));
  }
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
