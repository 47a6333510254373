// Start-up against the shipped installation: every setting, style and tool
// loaded (the core alone), and the whole of it with the window created,
// filled and shown, as the program starts; then on a pilote.ini grown by a
// section of distinct keys, beside one bare read of that file.
#include "banc.h"
#include "core/greffons.h"
#include "core/demarrage.h"
#include "lecturenue.h"
#include "core/dialogues.h"
#include "core/etat.h"
#include "mainwindow/demarrage_fenetre.h"
#include "mainwindow/pilote.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

namespace {

// A copy of the shipped installation and an empty per-user store; pilote.ini
// grown by 'megaoctets' of distinct keys in a section of their own.
const InstallationTemporaire& installation(int megaoctets = 0) {
  static std::map<int, std::unique_ptr<InstallationTemporaire>> faites;
  auto& i = faites[megaoctets];
  if (i) return *i;
  i = std::make_unique<InstallationTemporaire>();
  if (megaoctets > 0) {
    QFile f(i->chemin(QStringLiteral("pilote.ini")));
    if (!f.open(QIODevice::Append)) qFatal("cannot grow pilote.ini");
    QByteArray bloc = "[REMPLISSAGE]\r\n";
    for (int n = 0; bloc.size() < qsizetype(megaoctets) << 20; ++n)
      bloc += "R" + QByteArray::number(n) + "=" + QByteArray(60, 'x') + "\r\n";
    if (f.write(bloc) != bloc.size()) qFatal("cannot grow pilote.ini");
  }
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

// Start-up as the program makes it: its icon, then the window created, filled,
// shown and painted.
void BM_demarrage(benchmark::State& state) {
  const QString dossier = installation(int(state.range(0))).dossier();
  for (auto _ : state) {
    iconeprogramme();
    std::unique_ptr<pilote> f(demarrer(dossier));
    QApplication::processEvents();
    state.PauseTiming(); // closing is not part of starting
    f.reset();
    state.ResumeTiming();
  }
}

// The floor: a bare window of eight empty tabs, of the program's size when given.
std::unique_ptr<QWidget> fenetrenue(QSize taille = QSize()) {
  auto f = std::make_unique<QWidget>();
  if (taille.isValid()) f->resize(taille);
  auto* onglets = new QTabWidget(f.get());
  for (int i = 0; i < 8; ++i) onglets->addTab(new QWidget, QStringLiteral("Onglet %1").arg(i + 1));
  (new QVBoxLayout(f.get()))->addWidget(onglets);
  f->show();
  return f;
}

// The same in a running process, shown and painted.
void BM_fenetrenue(benchmark::State& state) {
  for (auto _ : state) {
    auto f = fenetrenue();
    QApplication::processEvents();
    state.PauseTiming();
    f.reset();
    state.ResumeTiming();
  }
}

// A whole process, from its start to its window on screen and painted: the
// program as its main starts it, or the bare window. The bench runs itself
// with "--une-fois=programme FOLDER" or "--une-fois=nue".
constexpr const char* UNEFOIS = "--une-fois=";

[[noreturn]] void unefois(int argc, char** argv) {
  const std::string quoi = argv[1] + std::strlen(UNEFOIS);
  if (quoi == "programme" && !chargementsur()) std::_Exit(2);
  QApplication app(argc, argv);
  DialoguesMuets muets;
  std::unique_ptr<QWidget> f;
  if (quoi == "programme" && argc > 2) {
    QGuiApplication::setDesktopFileName(QStringLiteral("novalector2000-admin"));
    iconeprogramme();
    f.reset(demarrer(QString::fromLocal8Bit(argv[2])));
  } else {
    f = fenetrenue(argc > 3 ? QSize(std::atoi(argv[2]), std::atoi(argv[3])) : QSize());
  }
  QElapsedTimer attente;
  attente.start();
  while (!(f->windowHandle() && f->windowHandle()->isExposed()) && attente.elapsed() < 5000)
    QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  QApplication::processEvents();
  std::fflush(nullptr);
  std::_Exit(f->windowHandle() && f->windowHandle()->isExposed() ? 0 : 1);
}

void lancer(benchmark::State& state, const std::vector<std::string>& args) {
  static const QTemporaryDir magasin = [] {
    // A per-user store that exists, as it does once the tool has been used.
    QTemporaryDir d;
    QDir(d.path()).mkpath(QStringLiteral("NOVALECTOR2000"));
    QFile f(d.filePath(QStringLiteral("NOVALECTOR2000/NOVALECTOR2000.conf")));
    if (!f.open(QIODevice::WriteOnly) || f.write("[frmRessource]\nTaille=\"8625,5175\"\n") < 0)
      qFatal("cannot write the store");
    return d;
  }();
  const std::string xdg = "XDG_CONFIG_HOME=" + magasin.path().toStdString();
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "XDG_CONFIG_HOME=", 16) != 0) env.emplace_back(*e);
  env.push_back(xdg);
  std::vector<char*> envp, argv;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> a = args;
  for (auto& x : a) argv.push_back(x.data());
  argv.push_back(nullptr);
  // The time given is the processor time of the process (the figure a busy
  // machine disturbs least); the wall time is the counter "mur".
  double mur = 0;
  for (auto _ : state) {
    QElapsedTimer chrono;
    chrono.start();
    pid_t pid = 0;
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv.data(), envp.data()) != 0) {
      state.SkipWithError("cannot start the process");
      return;
    }
    int statut = 0;
    struct rusage r {};
    wait4(pid, &statut, 0, &r);
    mur += double(chrono.nsecsElapsed()) / 1e6;
    if (!WIFEXITED(statut) || WEXITSTATUS(statut) != 0) {
      state.SkipWithError("the window never showed");
      return;
    }
    state.SetIterationTime(double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
                           double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6);
  }
  state.counters["mur"] = benchmark::Counter(mur, benchmark::Counter::kAvgIterations);
}

void BM_processusnu(benchmark::State& state) {
  // As large as the program's window, which has as much to paint.
  const std::unique_ptr<pilote> f(demarrer(installation().dossier()));
  lancer(state,
         {"bench_demarrage", std::string(UNEFOIS) + "nue", std::to_string(f->width()), std::to_string(f->height())});
}

void BM_processusprogramme(benchmark::State& state) {
  lancer(state, {"bench_demarrage", std::string(UNEFOIS) + "programme", installation().dossier().toStdString()});
}

// The floor of any start-up on that file: opening and reading it once.
void BM_lecturenue(benchmark::State& state) {
  const QByteArray chemin =
      QFile::encodeName(installation(int(state.range(0))).dossier() + QStringLiteral("/pilote.ini"));
  for (auto _ : state) lirenu(chemin);
}

} // namespace

BENCHMARK(BM_chargeparametres)->Apply(etendue)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_fenetrenue)->Apply(etendue)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_demarrage)->Apply(etendue)->Arg(0)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_lecturenue)->Apply(etendue)->Arg(0)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_processusnu)->Apply(etendue)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_processusprogramme)->Apply(etendue)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (argc > 1 && std::strncmp(argv[1], UNEFOIS, std::strlen(UNEFOIS)) == 0) unefois(argc, argv);
  return lancerbancs(argc, argv);
}
