// One Valider of the shipped installation against one safe write of the same
// file through the program's writer and against a bare one (target: at most
// 1.5 times the bare one), and against the one write per row it replaced;
// start-up and Valider on a settings file grown to many megabytes.
#include "banc.h"
#include "core/dialogues.h"
#include "core/etat.h"
#include "core/fichiers.h"
#include "core/parametres.h"
#include "mainwindow/demarrage_fenetre.h"
#include "mainwindow/pilote.h"
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fcntl.h>
#include <map>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// A copy of the shipped installation; pilote.ini grown by 'megaoctets' of a
// section of its own at its end.
class Installation {
public:
  explicit Installation(int megaoctets) {
    if (megaoctets > 0) {
      QFile f(ini());
      if (!f.open(QIODevice::Append)) qFatal("cannot grow pilote.ini");
      QByteArray bloc = "[REMPLISSAGE]\r\n";
      for (int i = 0; bloc.size() < (1 << 20); ++i)
        bloc += "R" + QByteArray::number(i) + "=" + QByteArray(60, 'x') + "\r\n";
      for (int i = 0; i < megaoctets; ++i) f.write(bloc);
    }
  }
  QString chemin() const { return dossier.dossier(); }
  QString ini() const { return dossier.chemin(QStringLiteral("pilote.ini")); }

private:
  InstallationTemporaire dossier;
};

// The window opened over it, as Main opens it, and what its Valider writes.
struct Ouverte {
  std::unique_ptr<Installation> inst;
  std::unique_ptr<pilote> fenetre;
  QList<Ecriture> lot;
};

std::map<int, Ouverte>& faites() {
  static std::map<int, Ouverte> f;
  return f;
}

Ouverte& ouverte(int megaoctets) {
  // The windows go before the application does.
  if (faites().empty()) qAddPostRoutine([] { faites().clear(); });
  Ouverte& o = faites()[megaoctets];
  if (!o.inst) {
    o.inst = std::make_unique<Installation>(megaoctets);
    o.fenetre.reset(demarrer(o.inst->chemin()));
    for (const pilote::Ecriture& w : o.fenetre->ecritures())
      o.lot.append({w.section, w.cle, w.efface ? QString() : w.valeur});
  }
  etat().fichierparametres = o.inst->ini();
  return o;
}

// Each round changes one value, so every round really replaces the file.
void changer(QList<Ecriture>& lot, int i) { lot.last().valeur = QString::number(i % 2); }

void BM_valider(benchmark::State& state) {
  Ouverte& o = ouverte(int(state.range(0)));
  int i = 0;
  for (auto _ : state) {
    changer(o.lot, ++i);
    if (!ecrireparametres(o.lot)) state.SkipWithError("Valider failed");
  }
  state.counters["rows"] = double(o.lot.size());
}

// The same rows written as before: one locked read-modify-replace each.
void BM_valider_ligne_par_ligne(benchmark::State& state) {
  Ouverte& o = ouverte(int(state.range(0)));
  int i = 0;
  for (auto _ : state) {
    changer(o.lot, ++i);
    for (const Ecriture& w : o.lot) ecrireparametre(w.section, w.cle, w.valeur);
  }
}

// One safe write of the same file: the floor of any save.
void BM_une_ecriture_sure(benchmark::State& state) {
  Ouverte& o = ouverte(int(state.range(0)));
  QFile f(o.inst->ini());
  if (!f.open(QIODevice::ReadOnly)) qFatal("no pilote.ini");
  QByteArray octets = f.readAll();
  for (auto _ : state) {
    octets[octets.size() - 3] = octets[octets.size() - 3] == '0' ? '1' : '0';
    if (!ecrireatomique(o.inst->ini(), octets)) state.SkipWithError("write failed");
  }
}

// The bare floor: written beside, flushed, renamed over, the folder flushed.
bool ecriturenue(const QString& fichier, const QByteArray& octets) {
  const QByteArray cible = QFile::encodeName(fichier), temporaire = cible + ".nue";
  const QByteArray dossier = QFile::encodeName(QFileInfo(fichier).absolutePath());
  const int fd = ::open(temporaire.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const bool ok =
      fd >= 0 && ::write(fd, octets.constData(), size_t(octets.size())) == octets.size() && ::fsync(fd) == 0;
  if (fd >= 0) ::close(fd);
  if (!ok || ::rename(temporaire.constData(), cible.constData()) != 0) return false;
  const int d = ::open(dossier.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ::fsync(d);
  ::close(d);
  return true;
}

QByteArray contenu(const QString& fichier) {
  QFile f(fichier);
  if (!f.open(QIODevice::ReadOnly)) qFatal("no pilote.ini");
  return f.readAll();
}

void BM_ecriture_nue(benchmark::State& state) {
  Ouverte& o = ouverte(int(state.range(0)));
  QByteArray octets = contenu(o.inst->ini());
  for (auto _ : state) {
    octets[octets.size() - 3] = octets[octets.size() - 3] == '0' ? '1' : '0';
    if (!ecriturenue(o.inst->ini(), octets)) state.SkipWithError("write failed");
  }
}

// Valider and the bare write taken in turns, so a busy disk weighs on both
// alike: min, median and max of each, and the ratio of the medians.
void BM_valider_contre_nue(benchmark::State& state) {
  Ouverte& o = ouverte(0);
  QByteArray octets = contenu(o.inst->ini());
  std::vector<double> valider, nue;
  int i = 0;
  const auto duree = [](auto&& f) {
    const auto t = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
  };
  for (auto _ : state) {
    changer(o.lot, ++i);
    valider.push_back(duree([&] {
      if (!ecrireparametres(o.lot)) state.SkipWithError("Valider failed");
    }));
    // Beside it, of the same bytes: written over, pilote.ini would be another
    // program's fresh file, which the next read lets settle first.
    octets = contenu(o.inst->ini());
    nue.push_back(duree([&] {
      if (!ecriturenue(o.inst->ini() + QStringLiteral(".nu"), octets)) state.SkipWithError("write failed");
    }));
  }
  const auto mediane = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  state.counters["valider_min"] = *std::min_element(valider.begin(), valider.end());
  state.counters["valider_med"] = mediane(valider);
  state.counters["valider_max"] = *std::max_element(valider.begin(), valider.end());
  state.counters["nue_min"] = *std::min_element(nue.begin(), nue.end());
  state.counters["nue_med"] = mediane(nue);
  state.counters["nue_max"] = *std::max_element(nue.begin(), nue.end());
  state.counters["rapport"] = mediane(valider) / mediane(nue);
}

// Start-up as Main does it, the window shown.
void BM_demarrage(benchmark::State& state) {
  Ouverte& o = ouverte(int(state.range(0)));
  for (auto _ : state) {
    std::unique_ptr<pilote> p(demarrer(o.inst->chemin()));
    benchmark::DoNotOptimize(p.get());
    state.PauseTiming();
    p.reset();
    state.ResumeTiming();
  }
}

// A sparse file of 1 GiB: refused at once, never read.
void BM_fichier_enorme(benchmark::State& state) {
  QTemporaryDir d;
  const QString f = d.filePath(QStringLiteral("pilote.ini"));
  QFile q(f);
  if (!q.open(QIODevice::WriteOnly) || !q.resize(qint64(1) << 30)) qFatal("no sparse file");
  q.close();
  for (auto _ : state) {
    if (lirefichierborne(f).etat != Lecture::TropGrand) state.SkipWithError("read");
  }
}

} // namespace

BENCHMARK(BM_valider)->Arg(0)->Arg(5)->Arg(25)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_une_ecriture_sure)->Arg(0)->Arg(5)->Arg(25)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ecriture_nue)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_valider_contre_nue)->Iterations(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_valider_ligne_par_ligne)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_demarrage)->Arg(0)->Arg(5)->Arg(25)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_fichier_enorme)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return lancerbancs(argc, argv); }
