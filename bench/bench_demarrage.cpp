// Start-up against the shipped installation: every setting, style and tool
// loaded (the core alone), and the whole of it with the window created,
// filled and shown, as the program starts.
#include "banc.h"
#include "core/demarrage.h"
#include "core/dialogues.h"
#include "core/etat.h"
#include "mainwindow/demarrage_fenetre.h"
#include "mainwindow/pilote.h"
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// A copy of the shipped installation and an empty per-user store.
class Installation {
public:
  Installation() {
    copierinstallation(QDir(programme.path()));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, magasin.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, magasin.path());
  }
  QString dossier() const { return programme.path(); }

private:
  QTemporaryDir programme, magasin;
};

const Installation& installation() {
  static const Installation i;
  return i;
}

void BM_chargeparametres(benchmark::State& state) {
  const QString dossier = installation().dossier();
  for (auto _ : state) {
    reinitialiseretat();
    etat().dossierprogramme = dossier;
    chargeparametres();
    benchmark::DoNotOptimize(etat().nombreoutils);
  }
}

void BM_demarrage(benchmark::State& state) {
  const QString dossier = installation().dossier();
  for (auto _ : state) {
    std::unique_ptr<pilote> f(demarrer(dossier));
    QApplication::processEvents();
    state.PauseTiming(); // closing is not part of starting
    f.reset();
    state.ResumeTiming();
  }
}

} // namespace

BENCHMARK(BM_chargeparametres)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_demarrage)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return lancerbancs(argc, argv); }
