// One profile lookup against the bare cost of opening and reading the file:
// every such lookup opens the file anew. Many lookups in a row go through the
// indexed view (core/vueprofil.h) instead, which bench_demarrage measures.
#include "core/profil.h"
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A resource file of n texts, "[NOVALECTOR 2000]" then "number=text" lines.
const QString& fichierressource(int n) {
  // Both are static, so a size is written once, on the first call that asks for it, and later
  // calls with the same n get the stored path. The folder goes with its files at exit.
  static QTemporaryDir dossier;
  static std::map<int, QString> fichiers;
  auto it = fichiers.find(n);
  if (it != fichiers.end()) return it->second;
  QByteArray octets = "[NOVALECTOR 2000]\r\n";
  // The accents are single bytes, 0xE9 and 0xE0, not UTF-8 pairs. Numbers run from 1 to n in
  // rising order, so a key's number also tells how deep in the file it lies.
  for (int i = 1; i <= n; ++i)
    octets += QByteArray::number(i) + "=Texte num\xE9ro " + QByteArray::number(i) + " de l'interface, \xE0 traduire\r\n";
  const QString chemin = dossier.filePath(QStringLiteral("RES2000.%1").arg(n));
  QFile f(chemin);
  if (!f.open(QIODevice::WriteOnly) || f.write(octets) != octets.size()) std::abort();
  // A map keeps its entries in place as others are added, so the returned reference stays valid
  // when another size is built.
  return fichiers.emplace(n, chemin).first->second;
}

// The floor for the other figures: one open, one size query, one read and one close per round. The
// path is encoded before the loop and so is not timed.
void lecturenue(benchmark::State& etat) {
  const QByteArray chemin = QFile::encodeName(fichierressource(int(etat.range(0))));
  for (auto _ : etat) {
    const int fd = ::open(chemin.constData(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    ::fstat(fd, &st);
    // Left uninitialized, so that filling the buffer with zeros is not added to the cost of the
    // read.
    QByteArray octets(st.st_size, Qt::Uninitialized);
    benchmark::DoNotOptimize(::read(fd, octets.data(), size_t(st.st_size)));
    ::close(fd);
    benchmark::DoNotOptimize(octets.data());
  }
}

void lectureqfile(benchmark::State& etat) {
  const QString chemin = fichierressource(int(etat.range(0)));
  for (auto _ : etat) {
    QFile f(chemin);
    f.open(QIODevice::ReadOnly);
    QByteArray octets = f.readAll();
    benchmark::DoNotOptimize(octets.data());
  }
}

// The key is n - 2 when present, 998 for n = 1000, which lies near the end of the file. When
// absent it is 32000, above the largest file built here (10000).
void lirechaine(benchmark::State& etat, bool present) {
  const int n = int(etat.range(0));
  const QString chemin = fichierressource(n);
  const QString section = QStringLiteral("NOVALECTOR 2000");
  // As the text lookup asks: a blank, then the number.
  const QString cle = QLatin1Char(' ') + QString::number(present ? n - 2 : 32000);
  for (auto _ : etat) {
    QString texte = lirechaineini(section, cle, chemin);
    // True in both wrong cases: an empty text for a key that exists, or some text for one that
    // doesn't.
    if (texte.isEmpty() == present) etat.SkipWithError("unexpected result");
    benchmark::DoNotOptimize(texte.data());
  }
}

void clepresente(benchmark::State& etat) { lirechaine(etat, true); }
void cleabsente(benchmark::State& etat) { lirechaine(etat, false); }

// The search alone: the file is read once before the loop, so the gap to clepresente, which looks
// for the same number, is mostly the cost of reaching the file.
void enmemoire(benchmark::State& etat) {
  const int n = int(etat.range(0));
  QFile f(fichierressource(n));
  f.open(QIODevice::ReadOnly);
  const QByteArray octets = f.readAll();
  const QByteArray cle = " " + QByteArray::number(n - 2);
  QByteArray valeur;
  for (auto _ : etat) {
    benchmark::DoNotOptimize(ini::chercher(octets, "NOVALECTOR 2000", cle, valeur));
  }
}

} // namespace

// The argument is the number of texts. All five benches take the same three sizes and share the
// files, so their times compare size by size.
BENCHMARK(lecturenue)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(lectureqfile)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(clepresente)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(cleabsente)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(enmemoire)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
