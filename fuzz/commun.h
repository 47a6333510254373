#pragma once
// What the fuzz targets share. Each target is one file that defines its check
// in a namespace of its own and, unless PILOTE_FUZZ_REJOUER is defined, the
// libFuzzer entry point: the regression test includes every target with it
// defined and replays the stored inputs through the same checks.
#include <QApplication>
#include <QByteArray>
#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace fuzzcommun {

// A broken property: libFuzzer keeps the input when the process aborts; the
// replay reports it as a failed case.
[[noreturn]] inline void echec(const char* condition, const char* fichier, int ligne, const QByteArray& detail) {
  const std::string message = std::string(fichier) + ":" + std::to_string(ligne) + ": " + condition +
                              (detail.isEmpty() ? std::string() : "\n  " + detail.toStdString());
#ifdef PILOTE_FUZZ_REJOUER
  throw std::runtime_error(message);
#else
  std::fprintf(stderr, "property broken: %s\n", message.c_str());
  std::abort();
#endif
}

// Bytes shown so that any of them can be read back from a log.
inline QByteArray montre(QByteArrayView o) { return o.toByteArray().toPercentEncoding(" []=;\"'~"); }

// Takes the fields of an input from its front; past the end, fields are empty.
struct Lecteur {
  QByteArrayView reste;
  Lecteur(const uint8_t* d, size_t n) : reste(reinterpret_cast<const char*>(d), qsizetype(n)) {}
  quint8 octet() {
    if (reste.isEmpty()) return 0;
    const quint8 o = quint8(reste.front());
    reste = reste.sliced(1);
    return o;
  }
  quint16 mot() { return quint16(octet() | octet() << 8); }
  QByteArrayView morceau(qsizetype n) {
    n = qMin(n, reste.size());
    const QByteArrayView m = reste.first(n);
    reste = reste.sliced(n);
    return m;
  }
};

// A private folder for the targets that go through files, removed at exit.
inline QString chemintemporaire(const QString& nom) {
  static QTemporaryDir dossier(QDir::tempPath() + QStringLiteral("/pilote-fuzz-XXXXXX"));
  return dossier.path() + QLatin1Char('/') + nom;
}

inline void ecrirefichier(const QString& chemin, QByteArrayView octets) {
  QFile f(chemin);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(octets.data(), octets.size()) != octets.size())
    echec("the fuzz target's own temporary file cannot be written", __FILE__, __LINE__, QFile::encodeName(chemin));
}

inline QByteArray lirefichier(const QString& chemin) {
  QFile f(chemin);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The widgets some targets fill need an application; the replay has its own.
inline void application() {
  if (QCoreApplication::instance()) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char nom[] = "fuzz";
  static char* argv[] = {nom, nullptr};
  new QApplication(argc, argv);
}

} // namespace fuzzcommun

#define FUZZ_VERIFIER(condition, detail)                                                                               \
  do {                                                                                                                 \
    if (!(condition)) fuzzcommun::echec(#condition, __FILE__, __LINE__, (detail));                                     \
  } while (0)
