#include "core/accesinstallation.h"
#include "core/catalogue.h"
#include "core/etat.h"
#include "core/fichiers.h"
#include "core/utilisateur.h"
#include "core/vueprofil.h"
#include <QDir>
#include <QFileInfo>
#ifdef Q_OS_UNIX
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#endif
#ifdef Q_OS_WIN
#include <string>
#include <windows.h>
#endif

namespace {

#ifdef Q_OS_WIN
// Windows' permissions are not in the file's attributes that QFileInfo reads:
// the one sure answer is trying. A folder: create a file there that the
// system removes when it is closed, whatever happens to the program. A file:
// open it for writing without changing it.
bool inscriptible(const QString& chemin) {
  const std::wstring nom = QDir::toNativeSeparators(chemin).toStdWString();
  if (QFileInfo(chemin).isDir()) {
    for (int i = 0; i < 100; ++i) {
      const std::wstring essai =
          nom + L"\\.pilote-essai-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(i) + L".tmp";
      const HANDLE h =
          CreateFileW(essai.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                      FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
      if (h != INVALID_HANDLE_VALUE) {
        CloseHandle(h);
        return true;
      }
      if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) return false;
    }
    return false;
  }
  const HANDLE h = CreateFileW(nom.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h != INVALID_HANDLE_VALUE) {
    CloseHandle(h);
    return true;
  }
  // Held open by another program: a matter for the save's lock, not of rights.
  return GetLastError() == ERROR_SHARING_VIOLATION;
}

bool eleve() {
  HANDLE jeton = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &jeton)) return false;
  TOKEN_ELEVATION elevation{};
  DWORD n = 0;
  const bool ok = GetTokenInformation(jeton, TokenElevation, &elevation, sizeof elevation, &n);
  CloseHandle(jeton);
  return ok && elevation.TokenIsElevated;
}

// The read-only attribute on the file a save replaces: it refuses
// administrators as well.
bool attributlectureseule() {
  const Etat& e = etat();
  for (const QString& f : {e.fichierparametres, e.fichierressource}) {
    const DWORD a = GetFileAttributesW(QDir::toNativeSeparators(f).toStdWString().c_str());
    if (a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_READONLY)) return true;
  }
  return false;
}

bool surreseau(const QString& dossier) {
  const QString natif = QDir::toNativeSeparators(QDir::cleanPath(dossier));
  if (natif.startsWith(QLatin1String("\\\\"))) return true;
  if (natif.size() < 2 || natif[1] != QLatin1Char(':')) return false;
  const std::wstring racine = natif.left(2).toStdWString() + L"\\";
  return GetDriveTypeW(racine.c_str()) == DRIVE_REMOTE;
}
#else
bool inscriptible(const QString& chemin) { return QFileInfo(chemin).isWritable(); }
#endif

// Where a save replaces files: the folder of pilote.ini, the file itself, and
// the folder of the resource files.
QString premiernoninscriptible() {
  const Etat& e = etat();
  const QFileInfo ini(e.fichierparametres);
  const QString dossierini = ini.absolutePath();
  if (!inscriptible(dossierini)) return dossierini;
  if (ini.exists() && !inscriptible(ini.filePath())) return dossierini;
  const QFileInfo ressource(e.fichierressource);
  if (QFileInfo(ressource.absolutePath()).isDir() && !inscriptible(ressource.absolutePath()))
    return ressource.absolutePath();
  if (ressource.exists() && !inscriptible(ressource.filePath())) return ressource.absolutePath();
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
#elif defined(Q_OS_WIN)
  if (attributlectureseule()) return;
  a.reseau = surreseau(dossier);
  // Elevation does not open a share: its own permissions decide.
  a.sansadministrateur = !a.reseau && !eleve();
#else
  Q_UNUSED(a);
  Q_UNUSED(dossier);
#endif
}

} // namespace

AccesInstallation accesinstallation(const QString& dossierpersonnel) {
  LecturesProfil lectures;
  return accesinstallation(lectures, dossierpersonnel);
}

AccesInstallation accesinstallation(LecturesProfil& lectures, const QString& dossierpersonnel) {
  AccesInstallation a;
  const Etat& e = etat();
  const LigneCatalogue& application = ligne(Reglage::BASE_APPLICATION);
  a.copiepossible =
      lireregistre(lectures, application.section, application.cle, QStringLiteral("\x01")) == QStringLiteral("\x01");
  const QString& partage = e.installationpardefaut();
  if (!dossierpersonnel.isEmpty() && !partage.isEmpty() &&
      QDir::cleanPath(parametre<Reglage::BASE_APPLICATION>()) == QDir::cleanPath(dossierpersonnel) &&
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
