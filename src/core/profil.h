#pragma once
// Profile (INI) files read and written as the Windows profile functions do,
// with the safety rules of this program: a write changes one line or adds one,
// keeps every other byte, and replaces the file atomically.
#include "core/ecriture.h"
#include "core/encodage.h"
#include "core/numerostextes.h"
#include "core/resultat.h"
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

// GetPrivateProfileIntA: leading integer of the value, default when absent or
// blank; clamped to the 32-bit range.
qint32 lireentierini(const QString& section, const QString& cle, const QString& fichier, qint32 defaut);

// GetPrivateProfileStringA with a 1000-character buffer and an empty default:
// at most 999 characters; empty when absent.
QString lirechaineini(const QString& section, const QString& cle, const QString& fichier);
// The longest text such a read returns whole.
inline constexpr int LONGUEURLUE = 999;

// The value's bytes as they stand on the key's line (blanks around them
// removed, quotes kept, nothing cut; UTF-8 for a UTF-16 file), read anew;
// nullopt when the key is absent. Written back, they leave the line as it was.
std::optional<QByteArray> lirebrutini(const QString& section, const QString& cle, const QString& fichier);

// The coding a write to the file uses (an absent or unreadable file is
// written in Windows-1252).
encodage::Codage codageini(const QString& fichier);

// WritePrivateProfileStringA. Fails when the file could not be written or the
// text would change the file's structure (line breaks, "]" in a section, "="
// in a key...) or holds a character the file's coding cannot hold. A file in
// no coding this program reads whole is never written.
// 'attente' runs while another writer keeps the file (see ecrirechainesini).
Resultat ecrirechaineini(const QString& section, const QString& cle, const QString& valeur, const QString& fichier,
                         const std::function<void()>& attente = {});

// Text that names a file in no coding this program reads whole (the
// textes:: name is the one to use).
inline constexpr qint16 TEXTECODAGEILLISIBLE = textes::CodageIllisible;

// The writes applied in order to one fresh read of the file and the file
// replaced once: all of them or none. The same bytes as one call of
// ecrirechaineini per write when nobody else writes. Waits at most two seconds
// for other writers of this program, calling 'attente' meanwhile. The result
// says why nothing was written, or what of the file's access could not be kept.
Resultat ecrirechainesini(const QList<Ecriture>& ecritures, const QString& fichier,
                          const std::function<void()>& attente = {});

// How many writes the writer above began in this process: what was read
// before the count moved may be stale.
quint64 ecrituresini();

// Writes the empty value: the key stays in the file.
Resultat effacechaineini(const QString& section, const QString& cle, const QString& fichier);

namespace ini {

// The value of a key's line (what follows its first "="), as the lookups take
// it: up to a NUL, blanks around it removed.
QByteArrayView brutdeligne(QByteArrayView ligne);
// That value as the lookups give it: an outer pair of matching quotes removed,
// cut to 'tampon' - 1 characters (whole characters in a UTF-8 file).
QByteArray valeurlue(QByteArrayView brut, bool utf8, int tampon);

// A header line as the reader takes it: "[" first on its line, the last "]"
// closing the name.
struct Entete {
  qsizetype debut = 0;    // start of the header line
  qsizetype finligne = 0; // end of its content
  qsizetype apres = 0;    // start of the next line
  QByteArrayView nom;     // blanks around it removed
};
// The first header of 'fichier' from position p on, p then past it; false
// (p at the end) when there is none. Costs a scan for "[", not one of lines.
bool entetesuivante(QByteArrayView fichier, qsizetype& p, Entete& h);

// The leading integer of a value as lireentierini takes it; 'defaut' when empty.
qint32 entier(QByteArrayView valeur, qint32 defaut);

// Lower level, on bytes already in memory (also used by the resource editor to
// read a whole language file once). Same rules as the functions above.
// Returns false when the key is absent; on success 'valeur' holds the value
// (quotes removed, cut to 'tampon' - 1 characters).
bool chercher(QByteArrayView fichier, QByteArrayView section, QByteArrayView cle, QByteArray& valeur,
              int tampon = 1000);

// The form a text is written in so that the reader gives it back whole: one
// with outer blanks or a matching pair of outer quotes gets one more pair of
// double quotes. Any other value, and the form of a number (" 12", "-3"), is
// written as it is.
QString formeecrite(const QString& valeur);
// The text a write puts after the "=": nothing for an emptied key, the form
// above for a text as shown, any other as it stands.
QString texteecrit(const Ecriture& w);

// Applies a write to the bytes of a file (which may be empty); nullopt when the
// write is refused (see ecrirechaineini).
std::optional<QByteArray> appliquerecriture(QByteArrayView fichier, const QString& section, const QString& cle,
                                            const QString& valeur);

// The writes applied in order, in one pass: the same bytes as one
// appliquerecriture of texteecrit per write. nullopt when one of them is
// refused; its index in 'refusee'.
std::optional<QByteArray> appliquerecritures(QByteArrayView fichier, const QList<Ecriture>& ecritures,
                                             qsizetype* refusee = nullptr);

} // namespace ini
