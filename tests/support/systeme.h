#pragma once
// What the tests ask of the system beyond Qt, on either platform: the POSIX
// side in systeme_posix.cpp, the Windows side in systeme_windows.cpp.
#include <QByteArray>
#include <QString>

// True for an account that read-only marks do not stop (root on POSIX).
bool superutilisateur();

// Why a read-only mark on a folder (or on a file) cannot show here: empty when
// it can. Root ignores both; Windows never keeps a read-only folder from being
// written into.
QString marquelectureseuleignoree(bool dossier);

// Makes a named pipe at 'chemin'; false where the platform puts none in its
// file system (Windows).
bool creertube(const QString& chemin);

// Another program's rewrite in place: truncates the file, then writes 'octets'
// into it, in two writes 'pause' microseconds apart when 'pause' is not 0. The
// file stays open to every sharing, as the product's other programs keep it.
// False when it could not be opened or written.
bool ecrireenplace(const QString& chemin, const QByteArray& octets, int pause);

// Marks a file or folder immutable (or no longer), which stops root as well;
// false where it cannot be done.
bool fixerimmuable(const QString& chemin, bool oui);

// Another program reading the installation, holding every lock a reader can
// take there: on POSIX an exclusive flock on the folder and an open-file read
// lock on the file; on Windows the file open for reading, sharing everything.
class LecteurVerrouillant {
public:
  LecteurVerrouillant(const QString& dossier, const QString& fichier);
  ~LecteurVerrouillant();
  LecteurVerrouillant(const LecteurVerrouillant&) = delete;
  LecteurVerrouillant& operator=(const LecteurVerrouillant&) = delete;
  bool obtenu() const { return ok; }

private:
  bool ok = false;
  qintptr dossier = -1;
  qintptr fichier = -1;
};

// Another program holding a file open without letting it be replaced, as some
// editors do on Windows (no FILE_SHARE_DELETE). POSIX has no such hold: never
// obtained there.
class DetenteurSansPartage {
public:
  explicit DetenteurSansPartage(const QString& fichier);
  ~DetenteurSansPartage();
  DetenteurSansPartage(const DetenteurSansPartage&) = delete;
  DetenteurSansPartage& operator=(const DetenteurSansPartage&) = delete;
  bool obtenu() const { return poignee != -1; }

private:
  qintptr poignee = -1;
};

// Counts the readings of one file while it lives: the openings during which
// something was read from it (an opening only to look at it is no reading).
// Linux's inotify tells them; elsewhere not ready.
class LecturesFichier {
public:
  explicit LecturesFichier(const QString& fichier);
  ~LecturesFichier();
  LecturesFichier(const LecturesFichier&) = delete;
  LecturesFichier& operator=(const LecturesFichier&) = delete;
  bool pret() const { return fd >= 0; }
  int compter();

private:
  int fd = -1;
  bool lu = false;
  int lues = 0;
};

// Skips the test where that mark cannot show.
#define SAUTERSILECTURESEULEIGNOREE(dossier)                                                                           \
  do {                                                                                                                 \
    const QString raison_ = marquelectureseuleignoree(dossier);                                                        \
    if (!raison_.isEmpty()) QSKIP(qPrintable(raison_));                                                                \
  } while (false)
