/*
 * Carries out the same requests with the Win32 API; its code is left out on other platforms. Open
 * handles are kept in qintptr members, where -1 stands for none, and the destructors close what
 * the constructors opened. Named pipes, immutable marks and counted readings are stubs that answer
 * false or zero.
 */
#include "systeme.h"
#ifdef Q_OS_WIN
#include <windows.h>

bool superutilisateur() { return false; }

QString marquelectureseuleignoree(bool dossier) {
  if (dossier) return QStringLiteral("Windows does not keep a read-only folder from being written into");
  return QString();
}

bool ecrireenplace(const QString& chemin, const QByteArray& octets, int pause) {
  const HANDLE h = ::CreateFileW(reinterpret_cast<const wchar_t*>(chemin.utf16()), GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  // A new handle's file pointer is at 0, so ending the file there empties it before the first
  // write.
  bool ok = ::SetEndOfFile(h) != 0;
  auto ecrire = [&](const char* p, qsizetype n) {
    DWORD e = 0;
    return ::WriteFile(h, p, DWORD(n), &e, nullptr) && qsizetype(e) == n;
  };
  const qsizetype moitie = pause ? octets.size() / 2 : octets.size();
  ok = ecrire(octets.constData(), moitie) && ok;
  if (pause) {
    // Sleep counts whole milliseconds: a waitable timer counts 100 ns steps.
    const HANDLE minuterie = ::CreateWaitableTimerW(nullptr, TRUE, nullptr);
    LARGE_INTEGER delai;
    // Negative means relative to now: a pause of 250 microseconds becomes -2500 steps.
    delai.QuadPart = -qint64(pause) * 10;
    // Without a timer, Sleep gets the pause rounded up: 1500 microseconds become 2 ms, and 1
    // becomes 1 ms, not 0.
    if (minuterie && ::SetWaitableTimer(minuterie, &delai, 0, nullptr, nullptr, FALSE))
      ::WaitForSingleObject(minuterie, INFINITE);
    else ::Sleep(DWORD((pause + 999) / 1000));
    if (minuterie) ::CloseHandle(minuterie);
    ok = ecrire(octets.constData() + moitie, octets.size() - moitie) && ok;
  }
  ::CloseHandle(h);
  return ok;
}

bool creertube(const QString&) { return false; }

bool fixerimmuable(const QString&, bool) { return false; }

// Windows has no lock on folders; a reader holds the file open with every
// sharing, as the product's other programs read it.
LecteurVerrouillant::LecteurVerrouillant(const QString&, const QString& f) {
  const HANDLE h = ::CreateFileW(reinterpret_cast<const wchar_t*>(f.utf16()), GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
  ok = h != INVALID_HANDLE_VALUE;
  if (ok) fichier = reinterpret_cast<qintptr>(h);
}

DetenteurSansPartage::DetenteurSansPartage(const QString& f) {
  // Reading and writing stay shared, so others can still change the contents in place; deleting or
  // renaming the file is refused while this handle is open.
  const HANDLE h =
      ::CreateFileW(reinterpret_cast<const wchar_t*>(f.utf16()), GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h != INVALID_HANDLE_VALUE) poignee = reinterpret_cast<qintptr>(h);
}

DetenteurSansPartage::~DetenteurSansPartage() {
  if (poignee != -1) ::CloseHandle(reinterpret_cast<HANDLE>(poignee));
}

LecturesFichier::LecturesFichier(const QString&) {}
LecturesFichier::~LecturesFichier() = default;
int LecturesFichier::compter() { return lues; }

// Tests ok because fichier holds a handle only after a successful open.
LecteurVerrouillant::~LecteurVerrouillant() {
  if (ok) ::CloseHandle(reinterpret_cast<HANDLE>(fichier));
}
#endif
