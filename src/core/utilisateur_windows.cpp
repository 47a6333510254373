// The per-user store on Windows: the current user's registry where the
// platform's application settings live, so the product's other programs read
// what the tool writes and the reverse. One key per section, REG_SZ values.
#include "core/utilisateur.h"
#ifdef Q_OS_WIN
#include <windows.h>
#include <vector>

namespace {

const QString RACINEPARDEFAUT = QStringLiteral("Software\\VB and VBA Program Settings\\") + NOMAPPLICATION;

QString& racine() {
  static QString r = RACINEPARDEFAUT;
  return r;
}

std::wstring souscle(const QString& section) { return (racine() + QLatin1Char('\\') + section).toStdWString(); }

} // namespace

QString lireregistre(const QString& section, const QString& cle, const QString& defaut) {
  const std::wstring sous = souscle(section);
  const std::wstring nom = cle.toStdWString();
  // Another program may grow the value between the two calls: asked again then.
  for (int essai = 0; essai < 4; ++essai) {
    DWORD taille = 0;
    LSTATUS r = ::RegGetValueW(HKEY_CURRENT_USER, sous.c_str(), nom.c_str(), RRF_RT_REG_SZ, nullptr, nullptr, &taille);
    if (r != ERROR_SUCCESS) return defaut;
    std::vector<wchar_t> tampon(taille / sizeof(wchar_t) + 1);
    taille = DWORD(tampon.size() * sizeof(wchar_t));
    r = ::RegGetValueW(HKEY_CURRENT_USER, sous.c_str(), nom.c_str(), RRF_RT_REG_SZ, nullptr, tampon.data(), &taille);
    if (r == ERROR_MORE_DATA) continue;
    if (r != ERROR_SUCCESS) return defaut;
    return QString::fromWCharArray(tampon.data());
  }
  return defaut;
}

// The registry is asked at each lookup: there is no file to read once.
QString lireregistre(LecturesProfil&, const QString& section, const QString& cle, const QString& defaut) {
  return lireregistre(section, cle, defaut);
}

Resultat ecrireregistre(const QString& section, const QString& cle, const QString& valeur) {
  HKEY h = nullptr;
  if (::RegCreateKeyExW(HKEY_CURRENT_USER, souscle(section).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                        nullptr, &h, nullptr) != ERROR_SUCCESS)
    return Resultat::echec(QString());
  // A REG_SZ ends at its first null: a value holding one is kept up to it.
  const std::wstring v =
      valeur.left(valeur.indexOf(QChar(0)) < 0 ? valeur.size() : valeur.indexOf(QChar(0))).toStdWString();
  const LSTATUS r = ::RegSetValueExW(h, cle.toStdWString().c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(v.c_str()),
                                     DWORD((v.size() + 1) * sizeof(wchar_t)));
  ::RegCloseKey(h);
  return r == ERROR_SUCCESS ? Resultat() : Resultat::echec(QString());
}

bool effaceregistre(const QString& section, const QString& cle) {
  HKEY h = nullptr;
  const LSTATUS o = ::RegOpenKeyExW(HKEY_CURRENT_USER, souscle(section).c_str(), 0, KEY_SET_VALUE, &h);
  if (o == ERROR_FILE_NOT_FOUND) return true;
  if (o != ERROR_SUCCESS) return false;
  const LSTATUS r = ::RegDeleteValueW(h, cle.toStdWString().c_str());
  ::RegCloseKey(h);
  return r == ERROR_SUCCESS || r == ERROR_FILE_NOT_FOUND;
}

QString emplacementregistre() { return QStringLiteral("HKEY_CURRENT_USER\\") + racine(); }

QString deplacerregistre(const QString& cle) {
  const QString avant = racine();
  racine() = cle.isEmpty() ? RACINEPARDEFAUT : cle;
  return avant;
}
#endif
