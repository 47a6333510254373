#pragma once
// What every bench of the window needs: the tests' installations and
// dialogs (tests/support), dialogs that answer at once, and a main that runs
// offscreen against a throw-away per-user store.
#include "fauxdialogues.h"
#include "installation.h"
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

// Every message box is answered OK at once, and only recorded.
class DialoguesMuets : public FauxDialogues {
public:
  DialoguesMuets() { acceptermessagesrestants(); }
};

// Repeated runs of a bench also give their fastest and slowest.
inline void etendue(benchmark::internal::Benchmark* b) {
  b->ComputeStatistics("min", [](const std::vector<double>& v) {
     return *std::min_element(v.begin(), v.end());
   })->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

inline int lancerbancs(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The per-user store of a throw-away folder, not the account's own.
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
  QApplication app(argc, argv);
  DialoguesMuets dialogues;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
