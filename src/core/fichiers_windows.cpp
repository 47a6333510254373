// The file layer on Windows, with the contract of fichiers.h (the POSIX side
// is in fichiers.cpp): writes beside the file then ReplaceFileW (which keeps
// its access list, attributes and streams), the writers' turn with LockFileEx
// on a lock file (works over SMB shares), the read-only attribute as the
// read-only mark. Whether a read is whole is judged in lecturecalme.cpp.
#include "core/fichiers.h"
#ifdef Q_OS_WIN
#include "core/lecturecalme.h"
#include "core/numerostextes.h"
#include "core/textes.h"
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>
#include <mutex>
#include <windows.h>

namespace {

std::wstring large(const QString& chemin) { return QDir::toNativeSeparators(chemin).toStdWString(); }

QString raison(DWORD code) {
  wchar_t* texte = nullptr;
  const DWORD n =
      ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&texte), 0, nullptr);
  QString r = n ? QString::fromWCharArray(texte, int(n)).trimmed() : QStringLiteral("error %1").arg(code);
  if (texte) ::LocalFree(texte);
  return r;
}

qint64 ns(const FILETIME& t) {
  // 100 ns steps since 1601.
  return qint64((quint64(t.dwHighDateTime) << 32 | t.dwLowDateTime) - 116444736000000000ULL) * 100;
}

qint64 maintenant() {
  FILETIME t;
  ::GetSystemTimePreciseAsFileTime(&t);
  return ns(t);
}

// The change time too where the file system keeps one (a truncate to the same
// size shows only there).
Empreinte empreinte(const BY_HANDLE_FILE_INFORMATION& i, HANDLE h = nullptr) {
  Empreinte e;
  e.existe = true;
  e.peripherique = i.dwVolumeSerialNumber;
  e.noeud = quint64(i.nFileIndexHigh) << 32 | i.nFileIndexLow;
  e.taille = qint64(quint64(i.nFileSizeHigh) << 32 | i.nFileSizeLow);
  e.modification = ns(i.ftLastWriteTime);
  FILE_BASIC_INFO b;
  if (h && ::GetFileInformationByHandleEx(h, FileBasicInfo, &b, sizeof b) && b.ChangeTime.QuadPart > 0) {
    FILETIME t;
    t.dwLowDateTime = DWORD(b.ChangeTime.QuadPart);
    t.dwHighDateTime = DWORD(quint64(b.ChangeTime.QuadPart) >> 32);
    e.changement = ns(t);
  }
  return e;
}

// Every sharing: a reader of ours never stands in the way of another writer.
HANDLE ouvrirlecture(const QString& chemin, DWORD acces, DWORD drapeaux = 0) {
  return ::CreateFileW(large(chemin).c_str(), acces, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | drapeaux, nullptr);
}

// The folder of a file, in native form; a root keeps its separator ("C:\",
// "\\server\share\"), which the system needs to name it as a folder.
QString dossierde(const QString& cible) {
  const int n = positiondernierseparateur(cible);
  if (n <= 0) return QStringLiteral(".");
  QString d = QDir::toNativeSeparators(cible.left(n - 1));
  const bool partage = d.startsWith(QLatin1String("\\\\")) && d.count(QLatin1Char('\\')) == 3;
  if (d.isEmpty() || (d.size() == 2 && d[1] == QLatin1Char(':')) || partage) d += QLatin1Char('\\');
  return d;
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

// Temporaries are ".<name>.ecriture-<pid>-<random>.tmp", held open without
// sharing by their writer: one that can be deleted is a killed write's.
const QString MARQUETEMPORAIRE = QStringLiteral(".ecriture-");

void nettoyer(const QString& dossier, const QString& nom) {
  WIN32_FIND_DATAW d;
  const QString motif = joindrechemin(dossier, QLatin1Char('.') + nom + MARQUETEMPORAIRE + QStringLiteral("*.tmp"));
  const HANDLE h = ::FindFirstFileW(large(motif).c_str(), &d);
  if (h == INVALID_HANDLE_VALUE) return;
  do {
    if (d.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) continue;
    ::DeleteFileW(large(joindrechemin(dossier, QString::fromWCharArray(d.cFileName))).c_str());
  } while (::FindNextFileW(h, &d));
  ::FindClose(h);
}

Resultat toutecrire(HANDLE h, const char* p, qint64 n) {
  while (n > 0) {
    DWORD e = 0;
    if (!::WriteFile(h, p, DWORD(qMin<qint64>(n, 1 << 30)), &e, nullptr))
      return Resultat::echec(raison(::GetLastError()));
    p += e;
    n -= e;
  }
  return {};
}

// Why a write was refused, in words the administrator reads.
bool refusexplique = false;

// A name in use by a reader of another program is released in a moment.
bool passager(DWORD e) { return e == ERROR_SHARING_VIOLATION || e == ERROR_LOCK_VIOLATION || e == ERROR_ACCESS_DENIED; }

// Writes through 'remplir' into a new file beside the target, then puts it in
// the target's place: a crash or a full disk leaves the old file whole.
Remplace remplacer(const QString& chemin, const std::function<Resultat(HANDLE)>& remplir, const Empreinte* lu) {
  refusexplique = false;
  auto echec = [](const QString& texte) { return Remplace{Remplacement::Echec, Resultat::echec(texte)}; };
  const QString cible = QDir::toNativeSeparators(chemin);
  const DWORD attributs = ::GetFileAttributesW(large(cible).c_str());
  const bool existe = attributs != INVALID_FILE_ATTRIBUTES;
  // The message names the file: the reason names only another path.
  if (existe && (attributs & FILE_ATTRIBUTE_DIRECTORY))
    return echec(texteraison(textes::RaisonPasFichierOrdinaire, "not an ordinary file"));
  if (existe && (attributs & FILE_ATTRIBUTE_READONLY))
    return echec(texteraison(textes::RaisonFichierLectureSeule, "the file is read-only"));
  const QString dossier = dossierde(cible);
  const QString nom = cible.mid(positiondernierseparateur(cible));
  const DWORD ad = ::GetFileAttributesW(large(dossier).c_str());
  if (ad == INVALID_FILE_ATTRIBUTES) return echec(avecvaleur(dossier, raison(::GetLastError())));
  if (!(ad & FILE_ATTRIBUTE_DIRECTORY))
    return echec(texteraison(textes::RaisonPasDossier, "%1 is not a folder", {dossier}));

  nettoyer(dossier, nom);
  QString temporaire;
  HANDLE h = INVALID_HANDLE_VALUE;
  const QString prefixe = joindrechemin(dossier, QLatin1Char('.') + nom + MARQUETEMPORAIRE +
                                                     QString::number(::GetCurrentProcessId()) + QLatin1Char('-'));
  for (int essai = 0; essai < 100 && h == INVALID_HANDLE_VALUE; ++essai) {
    temporaire = prefixe + QString::number(QRandomGenerator::global()->generate64(), 36) + QStringLiteral(".tmp");
    h = ::CreateFileW(large(temporaire).c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                      nullptr);
    if (h == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (h == INVALID_HANDLE_VALUE) return echec(avecvaleur(dossier, raison(::GetLastError())));

  const Resultat rempli = remplir(h);
  bool ok = bool(rempli);
  QString texte = rempli.raison();
  if (ok && !::FlushFileBuffers(h)) {
    ok = false;
    texte = raison(::GetLastError());
  }
  ::CloseHandle(h);
  const std::wstring t = large(temporaire), c = large(cible);
  if (ok && lu && empreintede(cible) != *lu) {
    // Another program wrote the file since it was read: our copy is stale.
    ::DeleteFileW(t.c_str());
    return {Remplacement::Change, Resultat::echec(texteraison(textes::RaisonChangeEnEcriture,
                                                              "changed by another program while it was written"))};
  }
  if (ok) {
    ok = false;
    for (int essai = 0; essai < 50 && !ok; ++essai) {
      // Held by a program that does not let it be replaced: waited for a
      // while, never tried (a failed ReplaceFileW can leave files of its own).
      const HANDLE sonde =
          existe ? ::CreateFileW(c.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)
                 : nullptr;
      if (sonde == INVALID_HANDLE_VALUE) {
        texte = raison(::GetLastError());
        if (!passager(::GetLastError())) break;
        ::Sleep(20);
        continue;
      }
      if (sonde) ::CloseHandle(sonde);
      // ReplaceFileW keeps the old file's access list, attributes and
      // streams; a file that is not there yet is only renamed.
      ok = existe ? ::ReplaceFileW(c.c_str(), t.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
                  : ::MoveFileExW(t.c_str(), c.c_str(), MOVEFILE_WRITE_THROUGH);
      if (!ok && existe && ::GetLastError() != ERROR_UNABLE_TO_REMOVE_REPLACED && !passager(::GetLastError()))
        ok = ::MoveFileExW(t.c_str(), c.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
      if (!ok) {
        texte = raison(::GetLastError());
        if (!passager(::GetLastError())) break;
        ::Sleep(20);
      }
    }
  }
  if (!ok) {
    ::DeleteFileW(t.c_str());
    return echec(texte);
  }
  const Empreinte enplace = empreintede(cible);
  if (enplace.existe) nosfichiers().noter(enplace);
  return {Remplacement::Fait, {}};
}

} // namespace

bool refusnomme() { return refusexplique; }

Empreinte empreintede(const QString& chemin) {
  const HANDLE h = ouvrirlecture(chemin, FILE_READ_ATTRIBUTES, FILE_FLAG_BACKUP_SEMANTICS);
  if (h == INVALID_HANDLE_VALUE) return {};
  BY_HANDLE_FILE_INFORMATION i;
  const bool ok = ::GetFileInformationByHandle(h, &i);
  const Empreinte e = ok ? empreinte(i, h) : Empreinte{};
  ::CloseHandle(h);
  return e;
}

namespace {

// One read of the file for lecturecalme::lire. No change time is trusted on
// its age here: any program may set a file's times on Windows.
Lecture lireunefois(const QString& nom, lecturecalme::Echantillon& s, QString& texte) {
  s = lecturecalme::Echantillon{};
  s.debut = lecturecalme::monotone();
  const DWORD attributs = ::GetFileAttributesW(large(nom).c_str());
  if (attributs == INVALID_FILE_ATTRIBUTES) {
    const DWORD e = ::GetLastError();
    if (e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND) return Lecture::Absent;
    texte = raison(e);
    return Lecture::Illisible;
  }
  if (attributs & FILE_ATTRIBUTE_DIRECTORY) {
    texte = lecturecalme::pasordinaire();
    return Lecture::Illisible;
  }
  const HANDLE h = ouvrirlecture(nom, GENERIC_READ);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD e = ::GetLastError();
    if (e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND) return Lecture::Absent;
    texte = raison(e);
    // Held by another program for a moment: tried again.
    return passager(e) ? Lecture::Instable : Lecture::Illisible;
  }
  // A device or a pipe under a file's name is not read.
  BY_HANDLE_FILE_INFORMATION avant, apres;
  if (::GetFileType(h) != FILE_TYPE_DISK || !::GetFileInformationByHandle(h, &avant)) {
    ::CloseHandle(h);
    texte = lecturecalme::pasordinaire();
    return Lecture::Illisible;
  }
  const Empreinte e = empreinte(avant, h);
  if (e.taille > TAILLEMAXIMALE) {
    ::CloseHandle(h);
    texte = lecturecalme::troplong();
    return Lecture::TropGrand;
  }
  // One byte more than the size: a full read says the file grew meanwhile.
  QByteArray& octets = s.octets;
  qsizetype taille = qsizetype(e.taille) + 1, lu = 0;
  octets.resize(taille);
  bool ok = true;
  for (;;) {
    DWORD n = 0;
    if (!::ReadFile(h, octets.data() + lu, DWORD(taille - lu), &n, nullptr)) {
      ok = false;
      break;
    }
    lu += n;
    if (n == 0 || lu < taille) break;
    if (lu > TAILLEMAXIMALE) {
      ::CloseHandle(h);
      texte = lecturecalme::troplong();
      return Lecture::TropGrand;
    }
    taille = qMin<qsizetype>(taille * 2, TAILLEMAXIMALE + 1);
    octets.resize(taille);
  }
  const DWORD raisonlecture = ::GetLastError();
  const bool vu = ::GetFileInformationByHandle(h, &apres);
  const Empreinte fin = vu ? empreinte(apres, h) : Empreinte{};
  ::CloseHandle(h);
  if (!ok) {
    texte = raison(raisonlecture);
    return Lecture::Illisible;
  }
  octets.truncate(lu);
  s.empreinte = e;
  // Unchanged while read and still under its name; one that we put in place
  // and nobody touched since needs no watching.
  const bool stable = vu && fin == e && empreintede(nom) == e && lu == e.taille;
  s.suffit = stable && nosfichiers().connu(e);
  s.fin = lecturecalme::monotone();
  return stable ? Lecture::Lu : Lecture::Instable;
}

} // namespace

Lu lirefichierborne(const QString& chemin, const std::function<void()>& attente, bool nommer) {
  const QString nom = QDir::toNativeSeparators(chemin);
  return lecturecalme::lire(nommer ? nom : QString(), attente,
                            [&](lecturecalme::Echantillon& e, QString& texte) { return lireunefois(nom, e, texte); });
}

Remplace remplacerfichier(const QString& chemin, const QByteArray& contenu, const Empreinte* lu) {
  return remplacer(
      chemin, [&](HANDLE h) { return toutecrire(h, contenu.constData(), contenu.size()); }, lu);
}

Resultat copieratomique(const QString& source, const QString& destination) {
  refusexplique = false;
  const HANDLE s = ouvrirlecture(source, GENERIC_READ);
  LARGE_INTEGER taille{};
  if (s == INVALID_HANDLE_VALUE || ::GetFileType(s) != FILE_TYPE_DISK || !::GetFileSizeEx(s, &taille) ||
      taille.QuadPart > TAILLEMAXIMALE) {
    const bool grand = s != INVALID_HANDLE_VALUE && taille.QuadPart > TAILLEMAXIMALE;
    const QString texte = s == INVALID_HANDLE_VALUE ? raison(::GetLastError())
                          : grand                   ? lecturecalme::troplong()
                                                    : lecturecalme::pasordinaire();
    if (s != INVALID_HANDLE_VALUE) ::CloseHandle(s);
    return Resultat::echec(avecvaleur(QDir::toNativeSeparators(source), texte));
  }
  qint64 total = 0;
  Remplace r = remplacer(
      destination,
      [&](HANDLE h) {
        char tampon[1 << 16];
        for (;;) {
          DWORD n = 0;
          if (!::ReadFile(s, tampon, sizeof tampon, &n, nullptr))
            return Resultat::echec(avecvaleur(QDir::toNativeSeparators(source), raison(::GetLastError())));
          if (n == 0) return Resultat();
          total += n;
          if (total > TAILLEMAXIMALE)
            return Resultat::echec(avecvaleur(QDir::toNativeSeparators(source), lecturecalme::troplong()));
          if (Resultat e = toutecrire(h, tampon, n); !e) return e;
        }
      },
      nullptr);
  ::CloseHandle(s);
  return r.etat == Remplacement::Fait ? Resultat() : std::move(r.resultat);
}

// The turn is a lock taken with LockFileEx on ".<name>.verrou" beside the
// file, open for writing: readers, who cannot open it so, never hold it.
TourEcriture::TourEcriture(const QString& fichier, int delai, const std::function<void()>& attente) {
  refusexplique = false;
  const QString cible = QDir::toNativeSeparators(fichier);
  const QString dossier = dossierde(cible);
  const DWORD ad = ::GetFileAttributesW(large(dossier).c_str());
  // No folder: no turn to take, the write fails on its own.
  if (ad == INVALID_FILE_ATTRIBUTES || !(ad & FILE_ATTRIBUTE_DIRECTORY)) return;
  // A read-only file is never written: no lock is left for it.
  const DWORD af = ::GetFileAttributesW(large(cible).c_str());
  if (af != INVALID_FILE_ATTRIBUTES && (af & FILE_ATTRIBUTE_READONLY)) return;
  const QString verrou = joindrechemin(dossier, QLatin1Char('.') + cible.mid(positiondernierseparateur(cible)) +
                                                    QStringLiteral(".verrou"));
  chemin = verrou.toUtf8();
  const qint64 limite = maintenant() + qint64(delai) * 1000000;
  for (;;) {
    const HANDLE h = ::CreateFileW(large(verrou).c_str(), GENERIC_READ | GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                   FILE_ATTRIBUTE_HIDDEN, nullptr);
    // Nothing can be written there: no turn to take, the write fails on its own.
    if (h == INVALID_HANDLE_VALUE) return;
    OVERLAPPED o{};
    if (::LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &o)) {
      fd = int(HandleToLong(h));
      return;
    }
    ::CloseHandle(h);
    if (maintenant() > limite) {
      ok = false;
      refusexplique = true;
      // Windows does not say who holds a lock.
      qui = texteraison(textes::RaisonTourTenue, "another program is writing it and keeps its lock %1: %2",
                        {verrou, QStringLiteral("?")});
      return;
    }
    lecturecalme::patienter(attente);
  }
}

// The lock stays for the next writer.
TourEcriture::~TourEcriture() {
  if (fd < 0) return;
  const HANDLE h = LongToHandle(fd);
  OVERLAPPED o{};
  ::UnlockFileEx(h, 0, MAXDWORD, MAXDWORD, &o);
  ::CloseHandle(h);
}
#endif
