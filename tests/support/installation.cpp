/*
 * Gives a test its own program folder and its own per-user store, then runs the core's start-up
 * against them. The constructor redirects the store before any test code can use it, and the
 * destructor undoes what would block cleaning up. Files are reached through paths relative to the
 * folder. The store has two implementations with the same methods: the Windows registry, reached
 * directly, and QSettings elsewhere.
 */
#include "installation.h"
#include "core/demarrage.h"
#include "core/encodage.h"
#include "core/etat.h"
#include "core/textes.h"
#include "core/utilisateur.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSettings>
#include <QStringList>
#ifdef Q_OS_WIN
#include <QUuid>
#include <windows.h>
#endif

namespace {
void copierarbre(const QString& source, const QString& destination) {
  QDir().mkpath(destination);
  // Only files are iterated, so a folder exists in the copy only if a file lies somewhere below
  // it.
  QDirIterator it(source, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString f = it.next();
    const QString rel = QDir(source).relativeFilePath(f);
    const QString cible = destination + QLatin1Char('/') + rel;
    QDir().mkpath(QFileInfo(cible).absolutePath());
    QFile::copy(f, cible);
    // A copy takes its source's permissions; the owner's write right is set so that tests can
    // change files copied from a read-only tree.
    QFile(cible).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                QFileDevice::ReadOther);
  }
}

#ifdef Q_OS_WIN
// Each test's store is a key of its own under this one, removed at its end.
const QString RACINEESSAIS = QStringLiteral("Software\\NOVALECTOR2000 essais\\");

std::wstring souscle(const QString& racine, const QString& section) {
  return (racine + QLatin1Char('\\') + section).toStdWString();
}
#else
// A new object on each call picks up the path set by the constructor, since QSettings::setPath
// does not affect existing objects.
QSettings magasin() { return QSettings(QSettings::NativeFormat, QSettings::UserScope, NOMAPPLICATION, NOMAPPLICATION); }
#endif
} // namespace

InstallationTemporaire::InstallationTemporaire(Contenu c) {
  if (c == Contenu::Defaut) copierarbre(QStringLiteral(PILOTE_SOURCE_DIR "/installation"), programme.path());
#ifdef Q_OS_WIN
  // A fresh identifier for each instance keeps test programs running at the same time out of each
  // other's keys.
  cleregistre = RACINEESSAIS + QUuid::createUuid().toString(QUuid::WithoutBraces);
  // The returned key is kept so that the destructor can hand it back.
  cleprecedente = deplacerregistre(cleregistre);
#else
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config.path());
#endif
}

// This body runs before the QTemporaryDir members are destroyed, so the permissions are reset
// while the folders still exist.
InstallationTemporaire::~InstallationTemporaire() {
#ifdef Q_OS_WIN
  ::RegDeleteTreeW(HKEY_CURRENT_USER, cleregistre.toStdWString().c_str());
  ::RegDeleteKeyW(HKEY_CURRENT_USER, cleregistre.toStdWString().c_str());
  ::RegDeleteKeyW(HKEY_CURRENT_USER, QString(RACINEESSAIS).chopped(1).toStdWString().c_str()); // only once empty
  deplacerregistre(cleprecedente);
#endif
  // Undo read-only marks a test may have left, so the folders can be removed.
  QDirIterator it(programme.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  // The iterator lists only what lies below the folder, so the folder itself is handled apart.
  QFile(programme.path()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  while (it.hasNext()) {
    const QString f = it.next();
    // On Unix a folder needs the execute right to be entered, hence ExeOwner for every entry.
    QFile(f).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
}

QString InstallationTemporaire::dossier() const { return QDir::toNativeSeparators(programme.path()); }
QString InstallationTemporaire::chemin(const QString& relatif) const {
  return QDir::toNativeSeparators(programme.path() + QLatin1Char('/') + relatif);
}

// Creates missing parent folders and replaces any earlier content. The file is closed on return,
// so a following lire() sees the bytes.
void InstallationTemporaire::ecrire(const QString& relatif, const QByteArray& octets) const {
  const QString c = chemin(relatif);
  QDir().mkpath(QFileInfo(c).absolutePath());
  QFile f(c);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write test file %s", qPrintable(c));
  f.write(octets);
}

// An absent file and an empty one give the same result; existe() tells them apart.
QByteArray InstallationTemporaire::lire(const QString& relatif) const {
  QFile f(chemin(relatif));
  if (!f.open(QIODevice::ReadOnly)) return QByteArray();
  return f.readAll();
}

bool InstallationTemporaire::existe(const QString& relatif) const { return QFileInfo::exists(chemin(relatif)); }
void InstallationTemporaire::supprimer(const QString& relatif) const { QFile::remove(chemin(relatif)); }

#ifdef Q_OS_WIN
// Straight to the registry, as the product's other programs reach it.
void InstallationTemporaire::fixerregistre(const QString& section, const QString& cle, const QString& valeur) const {
  const std::wstring v = valeur.toStdWString();
  HKEY h = nullptr;
  // Another test program may be removing the shared parent key: tried again.
  LSTATUS r = ERROR_SUCCESS;
  // At most 20 tries, 10 ms apart, so about 200 ms of waiting before the test is stopped.
  for (int essai = 0; essai < 20; ++essai) {
    r = ::RegCreateKeyExW(HKEY_CURRENT_USER, souscle(cleregistre, section).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                          KEY_SET_VALUE, nullptr, &h, nullptr);
    if (r == ERROR_SUCCESS) break;
    ::Sleep(10);
  }
  // The size is in bytes and includes the final null: "ab" takes (2 + 1) * 2 = 6.
  if (r == ERROR_SUCCESS)
    r = ::RegSetValueExW(h, cle.toStdWString().c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(v.c_str()),
                         DWORD((v.size() + 1) * sizeof(wchar_t)));
  if (h) ::RegCloseKey(h);
  if (r != ERROR_SUCCESS) qFatal("cannot write the test's registry key %s", qPrintable(cleregistre));
}

// Only string values are read; another type, or a text too long for the buffer, gives a null
// string as an absent value does.
QString InstallationTemporaire::lireregistretest(const QString& section, const QString& cle) const {
  wchar_t tampon[32768];
  DWORD taille = sizeof tampon;
  if (::RegGetValueW(HKEY_CURRENT_USER, souscle(cleregistre, section).c_str(), cle.toStdWString().c_str(),
                     RRF_RT_REG_SZ, nullptr, tampon, &taille) != ERROR_SUCCESS)
    return QString();
  // RegGetValueW guarantees the final null, so no length is passed.
  return QString::fromWCharArray(tampon);
}

// Accepts a value of any type and passes no buffer, since only its existence matters.
bool InstallationTemporaire::registrecontient(const QString& section, const QString& cle) const {
  DWORD type = 0;
  return ::RegGetValueW(HKEY_CURRENT_USER, souscle(cleregistre, section).c_str(), cle.toStdWString().c_str(),
                        RRF_RT_ANY, &type, nullptr, nullptr) == ERROR_SUCCESS;
}
#else
void InstallationTemporaire::fixerregistre(const QString& section, const QString& cle, const QString& valeur) const {
  QSettings s = magasin();
  s.setValue(section + QLatin1Char('/') + cle, valeur);
  // Written out at once, so that a reader of the store sees the value without waiting for the
  // event loop.
  s.sync();
}

QString InstallationTemporaire::lireregistretest(const QString& section, const QString& cle) const {
  QSettings s = magasin();
  return s.value(section + QLatin1Char('/') + cle).toString();
}

// Unlike lireregistretest(), this distinguishes an empty value from an absent one.
bool InstallationTemporaire::registrecontient(const QString& section, const QString& cle) const {
  QSettings s = magasin();
  return s.contains(section + QLatin1Char('/') + cle);
}
#endif

void InstallationTemporaire::chargercoeur() const {
  reinitialiseretat();
  etat().dossierprogramme = dossier();
  etat().dossierinstallation.clear();
  chargeparametres();
  annoncetextesmanquants();
}

// Every line gets its ending, the last included: "a", "b" give "a\r\nb\r\n". A line that cannot be
// encoded becomes an empty one, so the number of lines is kept.
QByteArray lignescrlf(const QStringList& lignes) {
  QByteArray b;
  for (const QString& l : lignes) {
    b += encodage::encoder(l).value_or(QByteArray());
    b += "\r\n";
  }
  return b;
}

// Works on the file already in the folder and replaces the exact text EXTENSION=FR; without that
// text the file is written back as it was.
void InstallationTemporaire::choisirlangue(const QString& extension) const {
  QByteArray ini = lire(QStringLiteral("pilote.ini"));
  ini.replace("EXTENSION=FR", "EXTENSION=" + extension.toLatin1());
  ecrire(QStringLiteral("pilote.ini"), ini);
}
