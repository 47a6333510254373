// Start-up against the shipped installation: every setting, style and tool
// loaded (the core alone), and the whole of it with the window created,
// filled and shown, as the program starts; then on a pilote.ini grown by a
// section of distinct keys, beside one bare read of that file.
#include "banc.h"
#include "core/demarrage.h"
#include "lecturenue.h"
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
#include <map>
#include <memory>

namespace {

// A copy of the shipped installation and an empty per-user store; pilote.ini
// grown by 'megaoctets' of distinct keys in a section of their own.
class Installation {
public:
  explicit Installation(int megaoctets = 0) {
    copierinstallation(QDir(programme.path()));
    if (megaoctets > 0) {
      QFile f(programme.filePath(QStringLiteral("pilote.ini")));
      if (!f.open(QIODevice::Append)) qFatal("cannot grow pilote.ini");
      QByteArray bloc = "[REMPLISSAGE]\r\n";
      for (int i = 0; bloc.size() < qsizetype(megaoctets) << 20; ++i)
        bloc += "R" + QByteArray::number(i) + "=" + QByteArray(60, 'x') + "\r\n";
      if (f.write(bloc) != bloc.size()) qFatal("cannot grow pilote.ini");
    }
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, magasin.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, magasin.path());
  }
  QString dossier() const { return programme.path(); }

private:
  QTemporaryDir programme, magasin;
};

const Installation& installation(int megaoctets = 0) {
  static std::map<int, std::unique_ptr<Installation>> faites;
  auto& i = faites[megaoctets];
  if (!i) i = std::make_unique<Installation>(megaoctets);
  return *i;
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
  const QString dossier = installation(int(state.range(0))).dossier();
  for (auto _ : state) {
    std::unique_ptr<pilote> f(demarrer(dossier));
    QApplication::processEvents();
    state.PauseTiming(); // closing is not part of starting
    f.reset();
    state.ResumeTiming();
  }
}

// The floor of any start-up on that file: opening and reading it once.
void BM_lecturenue(benchmark::State& state) {
  const QByteArray chemin =
      QFile::encodeName(installation(int(state.range(0))).dossier() + QStringLiteral("/pilote.ini"));
  for (auto _ : state) lirenu(chemin);
}

} // namespace

BENCHMARK(BM_chargeparametres)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_demarrage)->Arg(0)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_lecturenue)->Arg(0)->Arg(50)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return lancerbancs(argc, argv); }
