#include "systeme.h"
#ifdef Q_OS_WIN
#include <windows.h>

bool superutilisateur() { return false; }

QString marquelectureseuleignoree(bool dossier) {
  if (dossier) return QStringLiteral("Windows does not keep a read-only folder from being written into");
  return QString();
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
  const HANDLE h = ::CreateFileW(reinterpret_cast<const wchar_t*>(f.utf16()), GENERIC_READ | GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h != INVALID_HANDLE_VALUE) poignee = reinterpret_cast<qintptr>(h);
}

DetenteurSansPartage::~DetenteurSansPartage() {
  if (poignee != -1) ::CloseHandle(reinterpret_cast<HANDLE>(poignee));
}

LecteurVerrouillant::~LecteurVerrouillant() {
  if (ok) ::CloseHandle(reinterpret_cast<HANDLE>(fichier));
}
#endif
