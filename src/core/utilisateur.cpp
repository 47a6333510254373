#include "core/utilisateur.h"
// Windows keeps the store in the registry: utilisateur_windows.cpp.
#ifndef Q_OS_WIN
#include <QSettings>
#include <optional>

#include "core/encodage.h"
#include "core/fichiers.h"
#include "core/profil.h"
#include "core/vueprofil.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/stat.h>

namespace {
QSettings magasin() { return QSettings(QSettings::NativeFormat, QSettings::UserScope, NOMAPPLICATION, NOMAPPLICATION); }

// Where the store lies. The store is read here with the profile rules: a
// settings object of the native format would parse it (and the fallback files
// beside it) only to tell its name, and one of a format of our own would leave
// Qt's cached copy of it empty. The settings file of the same name and folders
// in the INI format is one nobody writes: only its extension differs.
QString fichiermagasin() {
  const QString ini = QSettings(QSettings::IniFormat, QSettings::UserScope, NOMAPPLICATION, NOMAPPLICATION).fileName();
  if (!ini.endsWith(QLatin1String(".ini"))) return magasin().fileName();
  return ini.chopped(4) + QLatin1String(".conf");
}

// A text value as this store holds it: quoted, in ASCII, with the escapes of
// Qt's settings files (so Qt's reader takes it back whole too).
QString valeurqt(const QString& valeur) {
  QString v = valeur;
  if (v.startsWith(QLatin1Char('@'))) v.prepend(QLatin1Char('@'));
  QString r = QStringLiteral("\"");
  bool apreshexa = false;
  for (QChar c : v) {
    const char16_t u = c.unicode();
    const bool hexa = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
    if (u == '\\' || u == '"') {
      r += QLatin1Char('\\') + c;
      apreshexa = false;
    } else if (u < 0x20 || u >= 0x7F || (apreshexa && hexa)) {
      // The reader takes every hexadecimal digit that follows an escape.
      r += QStringLiteral("\\x") + QString::number(u, 16);
      apreshexa = true;
    } else {
      r += c;
      apreshexa = false;
    }
  }
  return r + QLatin1Char('"');
}

// The escapes of Qt's settings files undone: \a \b \f \n \r \t \v \" \? \' \\,
// \x and hexadecimal digits, \ and octal digits; a backslash before any
// other character drops both. With 'guillemets', the text must be one quoted
// string, which is then taken without its quotes; nullopt when it is not.
std::optional<QString> sansechappements(QStringView t, bool guillemets) {
  qsizetype i = 0, fin = t.size();
  if (guillemets) {
    if (t.size() < 2 || t.front() != u'"') return std::nullopt;
    i = 1;
  }
  QString r;
  while (i < fin) {
    const QChar c = t[i++];
    if (c == u'"' && guillemets) {
      if (i != fin) return std::nullopt;
      return r;
    }
    if (c != u'\\') {
      r += c;
      continue;
    }
    if (i >= fin) break;
    const char16_t e = t[i++].unicode();
    static constexpr char16_t simples[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                              {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                              {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    bool fait = false;
    for (const auto& s : simples)
      if (e == s[0]) r += QChar(s[1]), fait = true;
    if (fait) continue;
    const int base = e == 'x' ? 16 : e >= '0' && e <= '7' ? 8 : 0;
    if (!base) continue;
    if (base == 8) --i;
    char32_t v = 0;
    bool chiffre = false;
    for (; i < fin; ++i) {
      const char16_t d = t[i].unicode();
      const int n = d >= '0' && d <= '9'   ? d - '0'
                    : d >= 'a' && d <= 'f' ? d - 'a' + 10
                    : d >= 'A' && d <= 'F' ? d - 'A' + 10
                                           : 99;
      if (n >= base) break;
      v = v * char32_t(base) + char32_t(n);
      if (v > 0x10FFFF) v = 0xFFFD;
      chiffre = true;
    }
    if (chiffre) r += v <= 0xFFFF ? QString(QChar(char16_t(v))) : QString::fromUcs4(&v, 1);
  }
  if (guillemets) return std::nullopt; // no closing quote
  return r;
}

// A stored value: one quoted string, or plain text, each with its escapes
// undone; a leading "@@" stands for "@".
QString lirevaleur(QByteArrayView brut) {
  // Qt writes these files in UTF-8, with no mark.
  const QString t = encodage::decoder(brut, encodage::Codage::Utf8AvecBom);
  const std::optional<QString> cite = sansechappements(t, true);
  QString r = cite ? *cite : *sansechappements(t, false);
  if (r.startsWith(QLatin1String("@@"))) r.remove(0, 1);
  return r;
}

qint64 mtimens(const QByteArray& chemin) {
  struct stat st {};
  if (::stat(chemin.constData(), &st) != 0) return -1;
  return qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}
} // namespace

QString lireregistre(const QString& section, const QString& cle, const QString& defaut) {
  const std::optional<QByteArray> brut = lirebrutini(section, cle, fichiermagasin());
  return brut ? lirevaleur(*brut) : defaut;
}

QString lireregistre(LecturesProfil& lectures, const QString& section, const QString& cle, const QString& defaut) {
  if (!lectures.fichiermagasin) lectures.fichiermagasin = fichiermagasin();
  const std::optional<QByteArray> brut = lectures.vue(*lectures.fichiermagasin).brut(section, cle);
  return brut ? lirevaleur(*brut) : defaut;
}

Resultat ecrireregistre(const QString& section, const QString& cle, const QString& valeur) {
  // Read and written with the profile rules, whatever else the file holds;
  // the profile writer replaces the file whole or not at all (Qt's save file
  // reports success over a cut file on a full disk).
  const QString fichier = fichiermagasin();
  const QByteArray natif = QFile::encodeName(fichier);
  const qint64 avant = mtimens(natif);
  if (!QFileInfo(fichier).absoluteDir().exists()) QDir().mkpath(QFileInfo(fichier).absolutePath());
  const Ecriture w{.section = section, .cle = cle, .valeur = valeurqt(valeur), .commeqt = true};
  if (Resultat r = ecrirechainesini({w}, fichier); !r) return r;
  // Another QSettings of this process re-reads a file it holds in memory only
  // when its size or time (to the millisecond) changed.
  const qint64 apres = mtimens(natif);
  if (avant >= 0 && apres >= 0 && apres / 1000000 <= avant / 1000000) {
    const qint64 t = (avant / 1000000 + 1) * 1000000;
    const struct timespec temps[2] = {{0, UTIME_OMIT}, {time_t(t / 1000000000), long(t % 1000000000)}};
    ::utimensat(AT_FDCWD, natif.constData(), temps, 0);
  }
  return {};
}

bool effaceregistre(const QString& section, const QString& cle) {
  // The key's lines taken out of its section, every other byte kept.
  const QString fichier = magasin().fileName();
  const TourEcriture tour(fichier);
  if (!tour.obtenu()) return false;
  QByteArray octets;
  Empreinte lu;
  const Lecture l = lirefichierborne(fichier, octets, &lu);
  if (l == Lecture::Absent) return true;
  if (l != Lecture::Lu) return false;
  QByteArray reste;
  bool danssection = false, retire = false;
  for (qsizetype debut = 0; debut < octets.size();) {
    qsizetype fin = octets.indexOf('\n', debut);
    fin = fin < 0 ? octets.size() : fin + 1;
    const QByteArray ligne = octets.mid(debut, fin - debut);
    const QByteArray propre = ligne.trimmed();
    debut = fin;
    if (propre.startsWith('[')) {
      const qsizetype ferme = propre.indexOf(']');
      danssection =
          ferme > 0 && QString::fromUtf8(propre.mid(1, ferme - 1)).trimmed().compare(section, Qt::CaseInsensitive) == 0;
    } else if (danssection && propre.contains('=') &&
               QString::fromUtf8(propre.left(propre.indexOf('='))).trimmed().compare(cle, Qt::CaseInsensitive) == 0) {
      retire = true;
      continue;
    }
    reste += ligne;
  }
  return !retire || remplacerfichier(fichier, reste, &lu).etat == Remplacement::Fait;
}

QString emplacementregistre() { return magasin().fileName(); }
#endif
