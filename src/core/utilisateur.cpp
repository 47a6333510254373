#include "core/utilisateur.h"
#include <QSettings>
#include <QStringList>

#ifndef Q_OS_WIN
#include "core/profil.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace {
QSettings magasin() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, NOMAPPLICATION, NOMAPPLICATION);
}
QString chemincle(const QString& section, const QString& cle) { return section + QLatin1Char('/') + cle; }

#ifndef Q_OS_WIN
// Names Qt writes as they stand in its settings files.
bool nomsimple(const QString& nom) {
  if (nom.isEmpty()) return false;
  for (QChar c : nom)
    if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != QLatin1Char('_') && c != QLatin1Char('-') && c != QLatin1Char('.'))
      return false;
  return true;
}

// A text value as Qt's settings reader takes it back whole: quoted, in ASCII,
// with the escapes of that reader.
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

qint64 mtimens(const QByteArray& chemin) {
  struct stat st {};
  if (::stat(chemin.constData(), &st) != 0) return -1;
  return qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}
#endif
} // namespace

QString lireregistre(const QString& section, const QString& cle, const QString& defaut) {
  QSettings s = magasin();
  const QString c = chemincle(section, cle);
  if (!s.contains(c)) return defaut;
  const QVariant v = s.value(c);
  // An unquoted value with commas comes back from the file as a list.
  if (v.userType() == QMetaType::QStringList) return v.toStringList().join(QStringLiteral(", "));
  return v.toString();
}

bool ecrireregistre(const QString& section, const QString& cle, const QString& valeur) {
#ifndef Q_OS_WIN
  // Qt writes its settings files through a save file that, on a full disk,
  // reports success over a cut file, and keeps a failed change pending for a
  // later use to write behind our back: the line goes in through the profile
  // writer instead, which replaces the file whole or not at all.
  if (nomsimple(section) && nomsimple(cle)) {
    const QString fichier = magasin().fileName();
    const QByteArray natif = QFile::encodeName(fichier);
    const qint64 avant = mtimens(natif);
    if (!QFileInfo(fichier).absoluteDir().exists()) QDir().mkpath(QFileInfo(fichier).absolutePath());
    if (!ecrirechaineini(section, cle, valeurqt(valeur), fichier)) return false;
    // Qt re-reads a file it holds in memory only when its size or time
    // (to the millisecond) changed.
    const qint64 apres = mtimens(natif);
    if (avant >= 0 && apres >= 0 && apres / 1000000 <= avant / 1000000) {
      const qint64 t = (avant / 1000000 + 1) * 1000000;
      const struct timespec temps[2] = {{0, UTIME_OMIT}, {time_t(t / 1000000000), long(t % 1000000000)}};
      ::utimensat(AT_FDCWD, natif.constData(), temps, 0);
    }
    return true;
  }
#endif
  QSettings s = magasin();
  s.setValue(chemincle(section, cle), valeur);
  s.sync();
  return s.status() == QSettings::NoError;
}

QString emplacementregistre() { return magasin().fileName(); }
