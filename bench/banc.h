#pragma once
// What every bench of the window needs: dialogs that answer at once, and a
// main that runs offscreen against a throw-away per-user store.
#include "core/dialogues.h"
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

class DialoguesMuets : public Dialogues {
public:
  int message(const QString&, int, const QString&) override { return REPONSE_OK; }
  quint32 couleur(quint32 i) override { return i; }
  bool police(ChoixPolice&) override { return false; }
  QString ouvrirfichier(const OuvertureFichier&) override { return QString(); }
};

#ifdef PILOTE_SOURCE_DIR
// The shipped installation copied into 'cible': a bench never runs on less.
inline void copierinstallation(const QDir& cible) {
  const QString source = QStringLiteral(PILOTE_SOURCE_DIR "/installation");
  QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString f = it.next();
    const QString copie = cible.filePath(QDir(source).relativeFilePath(f));
    QDir().mkpath(QFileInfo(copie).absolutePath());
    if (!QFile::copy(f, copie)) qFatal("cannot copy %s", qPrintable(f));
  }
}
#endif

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
  fixerdialogues(&dialogues);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
