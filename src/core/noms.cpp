/*
 * Checks names character by character, refusing at the first bad one, and turns a file's state on
 * disk into a string, so that two paths can be compared as text.
 */
#include "core/noms.h"
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

bool extensionpermise(const QString& extension) {
  if (extension.isEmpty() || extension.size() > 3) return false;
  for (const QChar c : extension) {
    const char16_t u = c.unicode();
    // Explicit ranges, since QChar's own letter test would let accented letters through.
    if (!((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z'))) return false;
  }
  return true;
}

bool nomsimplepermis(const QString& nom) {
  // Both separators count: the settings file is shared with the Windows programs.
  if (nom.isEmpty() || nom == QLatin1String(".") || nom == QLatin1String("..")) return false;
  for (const QChar c : nom) {
    if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
#ifdef Q_OS_WIN
    if (c == u':') return false;
#endif
  }
  return true;
}

QString identitefichier(const QString& chemin) {
#ifdef Q_OS_UNIX
  struct stat s {};
  // stat follows links, so a link and its target give the same string. A write that changes the
  // size or the time gives another one.
  if (chemin.isEmpty() || ::stat(QFile::encodeName(chemin).constData(), &s) != 0) return QString();
  return QStringLiteral("%1:%2:%3:%4.%5")
      .arg(quint64(s.st_dev))
      .arg(quint64(s.st_ino))
      .arg(qint64(s.st_size))
      .arg(qint64(s.st_mtim.tv_sec))
      .arg(qint64(s.st_mtim.tv_nsec));
#else
  const QFileInfo f(chemin);
  if (!f.exists()) return QString();
  // Folding the case makes two spellings of one path equal; the time counts in milliseconds here,
  // in nanoseconds on Unix.
  return f.canonicalFilePath().toCaseFolded() + QLatin1Char(':') + QString::number(f.size()) + QLatin1Char(':') +
         QString::number(f.lastModified().toMSecsSinceEpoch());
#endif
}
