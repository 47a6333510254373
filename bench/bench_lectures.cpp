// Start-up against installations crafted to cost: twenty tools whose program
// files are 256 MiB, twenty flags of 1024 x 1024, twenty progressive JPEG
// flags of thousands of scans; and the text editor opened on twenty languages
// of 63 MiB. Each also reports the process's peak memory: run one case per
// process (--benchmark_filter) to read it.
#include "banc.h"
#include "core/catalogue.h"
#include "core/etat.h"
#include "installation.h"
#include "languages/frmRessource.h"
#include "mainwindow/demarrage_fenetre.h"
#include "mainwindow/pilote.h"
#include "programmes.h"
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <memory>
#include <sys/resource.h>

namespace {

constexpr int NOMBRE = 20;

double memoiremaximale() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return double(r.ru_maxrss) / 1024.0; // MiB
}

void ecrire(const QString& chemin, const QByteArray& octets) {
  QFile f(chemin);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(octets) != octets.size()) qFatal("not written");
}

enum class Cas { Outils, Drapeaux, Jpeg200k, Jpeg4m, IniGeant, RessourceGeante };

// A shipped-like installation with twenty tools and twenty languages whose
// program files or flags are the crafted ones.
std::unique_ptr<InstallationTemporaire> installation(Cas cas) {
  auto inst = std::make_unique<InstallationTemporaire>();
  QDir().mkpath(inst->chemin(QStringLiteral("outils")));
  QStringList ini = {QStringLiteral("[TOOLS]"), QStringLiteral("NOMBRE=%1").arg(NOMBRE)};
  QImage icone(32, 32, QImage::Format_ARGB32);
  icone.fill(Qt::blue);
  for (int n = 1; n <= NOMBRE; ++n) {
    const QString programme = inst->chemin(QStringLiteral("outils/outil%1.exe").arg(n));
    if (cas == Cas::Outils) ecrireprogrammecreux(programme, icone, qint64(256) << 20);
    else ecrire(programme, fichierpe(icone));
    ini << QStringLiteral("COMMANDE%1=outil%1.exe").arg(n)
        << QStringLiteral("CHEMIN%1=%2/").arg(n).arg(inst->chemin(QStringLiteral("outils")));
  }
  ini << QStringLiteral("[LANGUE]");
  const QByteArray jpeg = cas == Cas::Jpeg200k ? jpegprogressif(1024, 200 * 1024 / 12)
                          : cas == Cas::Jpeg4m ? jpegprogressif(1024, 4 * 1000 * 1000 / 12)
                                               : QByteArray();
  for (int n = 1; n <= NOMBRE; ++n) {
    const QString nom = QStringLiteral("drapeau%1.%2").arg(n).arg(jpeg.isEmpty() ? "bmp" : "jpg");
    const QString drapeau = inst->chemin(QStringLiteral("langues/") + nom);
    if (cas == Cas::Drapeaux) ecrirebmpcreux(drapeau, 1024, 1024);
    else if (!jpeg.isEmpty()) ecrire(drapeau, jpeg);
    ini << QStringLiteral("TEXT%1=Langue %1").arg(n) << QStringLiteral("EXT%1=%2").arg(n).arg(n == 1 ? "FR" : "EN")
        << QStringLiteral("FLAG%1=%2").arg(n).arg(nom);
  }
  inst->ecrire(QStringLiteral("pilote.ini"), lignescrlf(ini));
  // The settings file or the interface's texts just within what a reader takes.
  const QString geant = cas == Cas::IniGeant          ? QStringLiteral("pilote.ini")
                        : cas == Cas::RessourceGeante ? QStringLiteral("langues/RES2000.FR")
                                                      : QString();
  if (!geant.isEmpty()) {
    QFile f(inst->chemin(geant));
    if (!f.open(QIODevice::Append)) qFatal("not written");
    const QByteArray x(1 << 20, 'x');
    f.write("; ");
    for (int i = 0; i < 62; ++i) f.write(x);
    f.write("\r\n");
  }
  return inst;
}

void BM_demarragefabrique(benchmark::State& state) {
  const auto inst = installation(Cas(state.range(0)));
  for (auto _ : state) {
    std::unique_ptr<pilote> f(demarrer(inst->dossier()));
    QApplication::processEvents();
    state.PauseTiming();
    f.reset();
    state.ResumeTiming();
  }
  state.counters["maxrss_MiB"] = memoiremaximale();
}

// The editor on twenty languages of so many KiB each (a first file of real
// texts, then one long comment line): 63 MiB, and 1 MiB, where the first
// sixteen fill the editor's cap.
void BM_editeurgeant(benchmark::State& state) {
  InstallationTemporaire inst;
  QByteArray texte = "[NOVALECTOR 2000]\r\n";
  for (int n = 1; n <= 3000; ++n) texte += QByteArray::number(n) + "=Texte " + QByteArray::number(n) + "\r\n";
  texte += "; ";
  // Written a mebibyte at a time, so that making them is not the peak measured.
  const auto ecrirelangue = [&](const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("not written");
    f.write(texte);
    // One long comment line, or short texts, the most rows a file can make.
    QByteArray x(1 << 20, 'x');
    if (state.range(1)) {
      x.clear();
      while (x.size() < (1 << 20)) x += "1=a\r\n";
    }
    qint64 reste = qint64(state.range(0)) * 1024 - texte.size() - 2;
    for (; reste > 0; reste -= x.size()) f.write(x.constData(), qMin<qint64>(reste, x.size()));
    f.write("\r\n");
  };
  reinitialiseretat();
  parametre<Reglage::BASE_APPLICATION>() = inst.dossier();
  etat().fichierressource = inst.chemin(QStringLiteral("langues/RES2000.FR"));
  etat().nombrelangues = NOMBRE;
  for (int j = 1; j <= NOMBRE; ++j) {
    const QString ext = QStringLiteral("L%1").arg(j);
    ecrirelangue(inst.chemin(QStringLiteral("langues/RES2000.") + ext));
    etat().tablelangues[j].extension = ext;
    etat().tablelangues[j].texte = QStringLiteral("Langue %1").arg(j);
  }
  state.counters["maxrss_avant_MiB"] = memoiremaximale();
  for (auto _ : state) {
    auto f = std::make_unique<frmRessource>();
    f->show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(f->nombrecolonnes());
    state.PauseTiming();
    f.reset();
    state.ResumeTiming();
  }
  state.counters["maxrss_MiB"] = memoiremaximale();
}

} // namespace

// 0: tools of 256 MiB, 1: flags of 1024 x 1024, 2 and 3: progressive JPEG
// flags of 200 KB and 4 MB of 12-byte scans; 4 and 5: a settings file and an
// interface resource file of 62 MiB.
BENCHMARK(BM_demarragefabrique)->DenseRange(0, 5)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_editeurgeant)
    ->Args({63 * 1024, 0})
    ->Args({1024, 0})
    ->Args({800, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return lancerbancs(argc, argv); }
