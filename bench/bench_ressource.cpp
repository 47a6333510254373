// Opening the resource text editor on 20 languages: every file read once and
// looked up in memory, against one profile read per cell.
#include "banc.h"
#include "core/catalogue.h"
#include "core/dialogues.h"
#include "chargementparcellule.h"
#include "core/cheminslangues.h"
#include "core/encodage.h"
#include "core/etat.h"
#include "languages/frmRessource.h"
#include "languages/textesressource.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QItemSelectionModel>
#include <QTableView>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <tuple>
#include <memory>

namespace {

constexpr int LANGUES = 20;

void ecrire(const QString& chemin, const QString& texte) {
  QFile f(chemin);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(chemin));
  f.write(encodage::encoder(texte).value_or(QByteArray()));
}

// How many texts the languages lack.
enum class Manques {
  Dixieme, // the last language a tenth of them, as real translations do
  Aucun,   // none: no cell is marked
  Moitie,  // every language but the first one text in two: marks all over the screen
};

// An installation of 'langues' languages of n texts each.
class Installation {
public:
  Installation(int n, Manques manques, int langues) : langues(langues) {
    QDir().mkpath(dossier.filePath(QStringLiteral("langues")));
    QDir().mkpath(dossier.filePath(QStringLiteral("ui")));
    ecrire(dossier.filePath(QStringLiteral("ui/RES2000.FR")),
           QStringLiteral("[NOVALECTOR 2000]\r\n4=OK\r\n610=Textes\r\n1118=Annuler\r\n1203=Imprimer\r\n"
                          "1206=Copier\r\n1207=Coller\r\n9450=%1 - %2 manquant\r\n9451=%1 - %2 manquants\r\n"
                          "9452=Manquant (%1)\r\n9453=Chercher\r\n9454=Manquants\r\n9455=Lignes\r\n9456=Suivant\r\n"
                          "9457=F3\r\n9458=%1 sur %2\r\n9459=Fermer\r\n9460=Ctrl+F\r\n"));
    for (int j = 1; j <= langues; ++j) {
      const QString ext = j == 1 ? QStringLiteral("FR") : QStringLiteral("L%1").arg(j);
      extensions.append(ext);
      QString texte = QStringLiteral("[NOVALECTOR 2000]\r\n");
      for (int k = 0; k < n; ++k) {
        if (manques == Manques::Dixieme && j == langues && k % 10 == 3) continue;
        if (manques == Manques::Moitie && j > 1 && k % 2 == 1) continue;
        texte += QStringLiteral("%1=Texte numéro %1 de la langue %2, avec quelques mots de plus\r\n").arg(k + 4).arg(j);
      }
      ecrire(dossier.filePath(QStringLiteral("langues/RES2000.") + ext), texte);
    }
  }
  void activer() const {
    reinitialiseretat();
    parametre<Reglage::BASE_APPLICATION>() = dossier.path();
    etat().fichierressource = dossier.filePath(QStringLiteral("ui/RES2000.FR"));
    etat().nombrelangues = qint16(langues);
    for (int j = 1; j <= langues; ++j) {
      etat().tablelangues[j].extension = extensions[j - 1];
      etat().tablelangues[j].texte = QStringLiteral("Langue %1").arg(j);
    }
  }
  QStringList fichiers() const {
    QStringList f;
    for (const QString& e : extensions) f.append(fichierlangue(e));
    return f;
  }

private:
  QTemporaryDir dossier;
  QStringList extensions;
  int langues;
};

const Installation& installation(int n, Manques manques = Manques::Dixieme, int langues = LANGUES) {
  static std::map<std::tuple<int, Manques, int>, std::unique_ptr<Installation>> faites;
  auto& i = faites[{n, manques, langues}];
  if (!i) i = std::make_unique<Installation>(n, manques, langues);
  i->activer();
  return *i;
}

// A bench never measures a window that left some language out.
void entiere(const frmRessource& f, int n, int langues = LANGUES) {
  if (f.nombrecolonnes() != langues + 1 || f.nombrelignes() != n + 1)
    qFatal("the window shows %d x %d cells", f.nombrelignes(), f.nombrecolonnes());
}

// Argument 0: texts per language; argument 1, where given: languages.
int langues(const benchmark::State& state) { return state.range(1) > 0 ? int(state.range(1)) : LANGUES; }

void BM_chargement_unelectureparfichier(benchmark::State& state) {
  const QStringList fichiers = installation(int(state.range(0)), Manques::Dixieme, langues(state)).fichiers();
  for (auto _ : state) {
    ressource::Textes t = ressource::charger(fichiers);
    benchmark::DoNotOptimize(t);
  }
}

void BM_chargement_unelectureparcellule(benchmark::State& state) {
  const QStringList fichiers = installation(int(state.range(0))).fichiers();
  for (auto _ : state) {
    ressource::Textes t = chargerparcellule(fichiers);
    benchmark::DoNotOptimize(t);
  }
}

// The whole opening: captions, files, the grid filled, the missing texts
// counted and marked, laid out and shown.
void BM_ouverturefenetre(benchmark::State& state) {
  installation(int(state.range(0)), Manques::Dixieme, langues(state));
  for (auto _ : state) {
    auto f = std::make_unique<frmRessource>();
    f->show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(f->nombrelignes());
    state.PauseTiming(); // closing is not part of opening
    entiere(*f, int(state.range(0)), langues(state));
    f.reset();
    state.ResumeTiming();
  }
}

// The window until it is painted and idle, on texts of which none are missing
// (argument 0) or half of every language's (1): the cost of the marks on screen.
void BM_ouverturemarques(benchmark::State& state) {
  installation(1000, state.range(0) ? Manques::Moitie : Manques::Aucun);
  for (auto _ : state) {
    auto f = std::make_unique<frmRessource>();
    f->show();
    QApplication::processEvents();
    auto* t = f->findChild<QTableView*>(QStringLiteral("tableau"));
    t->viewport()->repaint(); // painted at least once, whatever the platform deferred
    benchmark::DoNotOptimize(f->nombrelignes());
    state.PauseTiming();
    f.reset();
    state.ResumeTiming();
  }
  state.SetLabel(state.range(0) ? "half the cells marked" : "no cell marked");
}

// The grid painted again, with or without marks.
void BM_peinturemarques(benchmark::State& state) {
  installation(1000, state.range(0) ? Manques::Moitie : Manques::Aucun);
  auto f = std::make_unique<frmRessource>();
  f->show();
  QApplication::processEvents();
  auto* t = f->findChild<QTableView*>(QStringLiteral("tableau"));
  for (auto _ : state) t->viewport()->repaint();
  state.SetLabel(state.range(0) ? "half the cells marked" : "no cell marked");
}

// The window shown on n texts of each language with its search open.
std::unique_ptr<frmRessource> ouvertsurrecherche(int n, int langues = LANGUES) {
  installation(n, Manques::Dixieme, langues);
  auto f = std::make_unique<frmRessource>();
  f->show();
  QApplication::processEvents();
  f->findChild<QAction*>(QStringLiteral("actionrecherche"))->trigger();
  entiere(*f, n, langues);
  return f;
}

// One keystroke in the search field: every row tested,
// the rows that change shown or hidden. The field is typed into and emptied
// again, key by key, as an administrator does.
void BM_filtrefrappe(benchmark::State& state) {
  const auto f = ouvertsurrecherche(int(state.range(0)), langues(state));
  auto* champ = f->findChild<QLineEdit*>(QStringLiteral("recherche"));
  const QString mot = QStringLiteral("NUMERO 49");
  QStringList frappes;
  for (int k = 1; k <= mot.size(); ++k) frappes << mot.left(k);
  for (int k = mot.size() - 1; k >= 0; --k) frappes << mot.left(k);
  qsizetype i = 0;
  for (auto _ : state) {
    champ->setText(frappes[i++ % frappes.size()]);
    benchmark::DoNotOptimize(f->nombrelignes());
  }
  state.counters["cellules"] = double(state.range(0)) * langues(state);
}

// The "missing only" toggle, switched on and off.
void BM_filtremanquants(benchmark::State& state) {
  const auto f = ouvertsurrecherche(int(state.range(0)), langues(state));
  auto* seuls = f->findChild<QCheckBox*>(QStringLiteral("manquantsseuls"));
  for (auto _ : state) seuls->toggle();
}

// Opening the search: the folded copy of every text is made once.
void BM_ouvrerecherche(benchmark::State& state) {
  installation(int(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto f = std::make_unique<frmRessource>();
    f->show();
    QApplication::processEvents();
    state.ResumeTiming();
    f->findChild<QAction*>(QStringLiteral("actionrecherche"))->trigger();
    state.PauseTiming();
    f.reset();
    state.ResumeTiming();
  }
}

// Pasting a whole language's column: every cell changed, the counts kept up.
void BM_collercolonne(benchmark::State& state) {
  const int n = int(state.range(0));
  const auto f = ouvertsurrecherche(n);
  auto* t = f->findChild<QTableView*>(QStringLiteral("tableau"));
  QStringList a, b;
  for (int k = 0; k < n; ++k) {
    a << QStringLiteral("Texte collé %1").arg(k);
    b << (k % 3 ? QStringLiteral("Autre %1").arg(k) : QString());
  }
  const QString textes[2] = {a.join(u'\n'), b.join(u'\n')};
  QAction* coller = f->findChild<QAction*>(QStringLiteral("MnuPaste"));
  int i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    t->clearSelection();
    t->selectionModel()->setCurrentIndex(t->model()->index(0, 1), QItemSelectionModel::NoUpdate);
    t->selectionModel()->select(QItemSelection(t->model()->index(0, 1), t->model()->index(n - 1, 1)),
                                QItemSelectionModel::Select);
    QGuiApplication::clipboard()->setText(textes[i++ % 2]);
    state.ResumeTiming();
    coller->trigger();
  }
}

} // namespace

// Text numbers stop at 32767, and the editor's cap on what it takes in keeps
// 20 languages to about 7,000 texts: the large case is 30,000 texts in 2
// languages, beside 3,000 in the same 2.
void tailles(benchmark::internal::Benchmark* b) {
  b->Args({1000, 20})->Args({5000, 20})->Args({3000, 2})->Args({30000, 2});
}

BENCHMARK(BM_chargement_unelectureparfichier)->Apply(etendue)->Apply(tailles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_chargement_unelectureparcellule)->Apply(etendue)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_chargement_unelectureparcellule)->Apply(etendue)->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ouverturefenetre)->Apply(etendue)->Apply(tailles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ouverturemarques)->Apply(etendue)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_peinturemarques)->Apply(etendue)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ouvrerecherche)->Apply(etendue)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_filtrefrappe)
    ->Apply(etendue)
    ->Args({5000, 20})
    ->Args({3000, 2})
    ->Args({30000, 2})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_filtremanquants)
    ->Apply(etendue)
    ->Args({5000, 20})
    ->Args({3000, 2})
    ->Args({30000, 2})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_collercolonne)->Apply(etendue)->Arg(5000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return lancerbancs(argc, argv); }
