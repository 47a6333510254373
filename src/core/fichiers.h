#pragma once
// File-system helpers shared by every subsystem.
#include "core/resultat.h"
#include <QString>
#include <QStringList>
#include <QByteArray>
#include <QtGlobal>
#include <functional>

// The path separator written "\" in the product's own texts: the platform's.
#ifdef Q_OS_WIN
inline const QString SEPARATEUR = QStringLiteral("\\");
#else
inline const QString SEPARATEUR = QStringLiteral("/");
#endif

// True for an ordinary file only (not a folder).
bool existefichier(const QString& chemin);

// Length of the file, or -1 when it does not exist or is not a file.
qint64 longueurfichier(const QString& chemin);

// The most any reader of an outside file takes in: far above any real profile
// or resource file, so a huge or endless file is refused at once.
inline constexpr qint64 TAILLEMAXIMALE = qint64(64) << 20;

// Who a file is and when it last changed (times in nanoseconds): two equal
// ones say nobody wrote the file in between.
struct Empreinte {
  bool existe = false;
  quint64 peripherique = 0, noeud = 0;
  qint64 taille = 0, modification = 0, changement = 0;
  bool operator==(const Empreinte&) const = default;
};

// The file a path names now, links followed.
Empreinte empreintede(const QString& chemin);

enum class Lecture { Absent, Lu, Illisible, TropGrand, Instable };

// How long, in ms, a reader must itself see a file stay the same before it
// trusts it: other programs rewrite it in place, and one truncate alone was
// seen to take 64 ms while the old bytes went to disk (the file's times are
// stamped, and its size is 0, from when it begins), a pause between two
// writes of theirs a millisecond.
inline constexpr int CALMELECTURE = 100;

// What a read found: the bytes and the file they came from ('empreinte'), or
// why not.
struct Lu {
  Lecture etat = Lecture::Absent;
  QByteArray octets;
  Empreinte empreinte;
  explicit operator bool() const { return etat == Lecture::Lu; }
  // Why not, in the interface language (empty for an absent file), after the
  // file's name when there is one. Put together only when asked: most
  // readers have no use for it.
  QString raison() const;
  QString cause, nom; // the reason alone, and the file it is told of
};

// Reads a whole outside file. Refuses what is not an ordinary file (a named
// pipe never blocks) and what is larger than TAILLEMAXIMALE. Other programs
// rewrite files in place (truncate, then write): a file changed in the last
// seconds is trusted only once two reads CALMELECTURE apart found the same
// times and bytes. One that never settles is Instable. 'attente'
// is called between tries (a window keeps living); the reason names the file
// unless 'nommer' is false (a caller that names it itself).
Lu lirefichierborne(const QString& chemin, const std::function<void()>& attente = {}, bool nommer = true);

enum class Remplacement { Fait, Echec, Change };

// Replaces the whole content of a file in one step: written beside, then
// renamed over the old one, keeping its owner where allowed, group, mode,
// access lists and extended attributes ('avertissement' says what could not be
// kept). A link to a file is followed and kept; a link to nothing is refused.
// A link on the way is followed only when this account or the super-user made
// it, and, in the installation's folder, only when it leads back inside it.
// With 'lu', the file must still be that one just before the rename, else
// nothing is written and Change is returned. Temporaries left by a killed write
// in that folder are removed. On failure the old file is left whole and the
// result says why.
struct Remplace {
  Remplacement etat;
  Resultat resultat; // why not, or what of the access could not be kept
};
Remplace remplacerfichier(const QString& chemin, const QByteArray& contenu, const Empreinte* lu = nullptr);

// remplacerfichier without a file to compare with.
Resultat ecrireatomique(const QString& chemin, const QByteArray& contenu);

// Copies a file onto another in the same way (the destination is replaced whole
// or not at all), with the source's owner, group and mode. The destination is a
// copy of this program's own: a link in its place is replaced, never followed.
Resultat copieratomique(const QString& source, const QString& destination);

// Writers of a file take turns through a lock beside it that only an account
// allowed to write the file can open (a lock held open for writing; one that a
// reader managed to lock is replaced). Waits at most 'delai' ms in small steps,
// calling 'attente' between them. A folder where nothing can be written needs
// no turn: the write fails on its own.
class TourEcriture {
public:
  explicit TourEcriture(const QString& fichier, int delai = 2000, const std::function<void()>& attente = {});
  ~TourEcriture();
  TourEcriture(const TourEcriture&) = delete;
  TourEcriture& operator=(const TourEcriture&) = delete;
  // False when another writer kept the turn for the whole delay.
  bool obtenu() const { return ok; }
  // When not obtained: the file, its lock and who may be keeping it.
  QString raison() const { return qui; }

private:
  int fd = -1;
  bool ok = true;
  QByteArray chemin;
  QString qui;
};

// Whether the last refused write was refused for a reason told in the
// interface language (a link not followed), rather than a system error.
bool refusnomme();
// A reason in the interface language when it has the text, else in English;
// the parts fill %1, %2, ...
QString texteraison(qint16 numero, const char* anglais, const QStringList& parties = {});

// Index just past the last separator of a path (0 when there is none): the
// length of its folder part, separator included.
int positiondernierseparateur(const QString& chemin);

// True when the path ends with a separator (on Windows '\\' or '/').
bool finitparseparateur(const QString& chemin);

// A folder and a name inside it with one separator between them, whether the
// folder already ends with one or not (an empty folder gives the root).
QString joindrechemin(const QString& dossier, const QString& nom);
