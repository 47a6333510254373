// One profile lookup against the bare cost of opening and reading the file:
// every such lookup opens the file anew. Many lookups in a row go through the
// read-once view (core/vueprofil.h) instead, which bench_demarrage measures.
// The lookups take turns with a bare read in the same loop and report their
// ratio to it ("rapport"), so a busy machine moves both alike.
#include "core/fichiers.h"
#include "core/profil.h"
#include "lecturenue.h"
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>

namespace {

// A resource file of n texts, "[NOVALECTOR 2000]" then "number=text" lines.
const QString& fichierressource(int n) {
  static QTemporaryDir dossier;
  static std::map<int, QString> fichiers;
  auto it = fichiers.find(n);
  if (it != fichiers.end()) return it->second;
  QByteArray octets = "[NOVALECTOR 2000]\r\n";
  for (int i = 1; i <= n; ++i)
    octets +=
        QByteArray::number(i) + "=Texte num\xE9ro " + QByteArray::number(i) + " de l'interface, \xE0 traduire\r\n";
  const QString chemin = dossier.filePath(QStringLiteral("RES2000.%1").arg(n));
  QFile f(chemin);
  if (!f.open(QIODevice::WriteOnly) || f.write(octets) != octets.size()) std::abort();
  return fichiers.emplace(n, chemin).first->second;
}

void lecturenue(benchmark::State& etat) {
  const QByteArray chemin = QFile::encodeName(fichierressource(int(etat.range(0))));
  for (auto _ : etat) lirenu(chemin);
}

// The read every lookup makes: bounded, and checked not to be torn.
void lecturebornee(benchmark::State& etat) {
  const QString chemin = fichierressource(int(etat.range(0)));
  for (auto _ : etat) {
    benchmark::DoNotOptimize(lirefichierborne(chemin));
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

void lirechaine(benchmark::State& etat, bool present) {
  using horloge = std::chrono::steady_clock;
  const int n = int(etat.range(0));
  const QString chemin = fichierressource(n);
  const QByteArray natif = QFile::encodeName(chemin);
  const QString section = QStringLiteral("NOVALECTOR 2000");
  // As the text lookup asks: a blank, then the number.
  const QString cle = QLatin1Char(' ') + QString::number(present ? n - 2 : n + 1);
  std::chrono::duration<double> lookups{}, lectures{};
  for (auto _ : etat) {
    const auto t0 = horloge::now();
    lirenu(natif);
    const auto t1 = horloge::now();
    QString texte = lirechaineini(section, cle, chemin);
    const auto t2 = horloge::now();
    if (texte.isEmpty() == present) etat.SkipWithError("unexpected result");
    benchmark::DoNotOptimize(texte.data());
    lectures += t1 - t0;
    lookups += t2 - t1;
    etat.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
  }
  etat.counters["rapport"] = lectures.count() > 0 ? lookups.count() / lectures.count() : 0;
}

void clepresente(benchmark::State& etat) { lirechaine(etat, true); }
void cleabsente(benchmark::State& etat) { lirechaine(etat, false); }

void cherche(benchmark::State& etat, bool present) {
  const int n = int(etat.range(0));
  QFile f(fichierressource(n));
  f.open(QIODevice::ReadOnly);
  const QByteArray octets = f.readAll();
  const QByteArray cle = " " + QByteArray::number(present ? n - 2 : n + 1);
  QByteArray valeur;
  for (auto _ : etat) {
    if (ini::chercher(octets, "NOVALECTOR 2000", cle, valeur) != present) etat.SkipWithError("unexpected result");
  }
}

void enmemoire(benchmark::State& etat) { cherche(etat, true); }
void enmemoireabsente(benchmark::State& etat) { cherche(etat, false); }

} // namespace

#define TAILLES ->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)
BENCHMARK(lecturenue) TAILLES;
BENCHMARK(lectureqfile) TAILLES;
BENCHMARK(lecturebornee) TAILLES;
BENCHMARK(clepresente) TAILLES->UseManualTime();
BENCHMARK(cleabsente) TAILLES->UseManualTime();
BENCHMARK(enmemoire) TAILLES;
BENCHMARK(enmemoireabsente) TAILLES;

BENCHMARK_MAIN();
