// The product's other programs rewrite pilote.ini in place: they truncate it,
// then write it, some in several writes with a pause between them. While one
// does so again and again, no read of ours takes a torn file for a whole one,
// and a window whose start-up saw a torn file never writes that view back over
// the real values.
#include "core/fichiers.h"
#include "core/profil.h"
#include "pilote_commun.h"
#include "systeme.h"
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

// A path as Valider writes it on this platform.
QByteArray natif(const QString& chemin) { return QFile::encodeName(QDir::toNativeSeparators(chemin)); }

// A settings file holding every key Valider writes, none at its default: a
// default written over any of them shows.
QByteArray fichierreel(const QString& dossier) {
  QFile f(QStringLiteral(PILOTE_FIXTURES_DIR "/pilote_valide_vide.ini"));
  if (!f.open(QIODevice::ReadOnly)) qFatal("no fixture");
  QByteArray sortie;
  for (QByteArray l : f.readAll().split('\n')) {
    if (l.isEmpty()) continue;
    l.chop(l.endsWith('\r') ? 1 : 0);
    const qsizetype egal = l.indexOf('=');
    if (egal > 0) {
      const QByteArray cle = l.left(egal), v = l.mid(egal + 1);
      const bool langue =
          cle.startsWith("TEXT") ? cle.mid(4).toInt() > 0 : cle.startsWith("EXT") || cle.startsWith("FLAG");
      QByteArray r = v;
      if (cle == "TEXT1" || cle == "TEXT2")
        r = cle == "TEXT1" ? "Fran\xe7"
                             "ais"
                           : "English";
      else if (cle == "EXT1" || cle == "EXT2") r = cle == "EXT1" ? "FR" : "EN";
      else if (cle == "FLAG1" || cle == "FLAG2") r = cle == "FLAG1" ? "france.bmp" : "anglais.rle";
      else if (langue || cle == "UNITE" || cle == "CHEMIN") r = v;
      else if (v == "1") r = "0";
      else if (v == "0") r = "1";
      else if (v == " 567") r = " 1134";
      else if (v == " 2") r = " 1";
      else if (v.isEmpty())
        r = "r\xe9"
            "el " +
            cle.toLower() + (cle.startsWith("GENERATEUR") ? "~b" : "");
      else if (cle == "NOMBRE") r = " 1";
      else if (!v.contains('@'))
        r = "r\xe9"
            "el " +
            v;
      l = cle + '=' + r;
    }
    sortie += l + "\r\n";
    if (l == "FLAG20=") sortie += "EXTENSION=FR\r\n";
    if (l == "NOMBRE= 1")
      sortie += "COMMANDE1=Outil\r\nCHEMIN1=" + natif("/bin/true") + "\r\nICONE1=\r\nPARAM1=" + natif("/dev/null") +
                "\r\nINFO-BULLE1=Bulle\r\n";
  }
  sortie.replace("@DOSSIER@/", natif(dossier + S("/")));
  return sortie;
}

// Version n of the other program's file.
QByteArray version(const QByteArray& reel, int n) {
  return reel + "[AUTRE]\r\nCOMPTEUR=" + QByteArray::number(n) + "\r\n";
}

// The number of the version these bytes are, whole; -1 for anything else.
int numeroversion(const QByteArray& reel, const QByteArray& octets) {
  const QByteArray marque = "[AUTRE]\r\nCOMPTEUR=";
  if (!octets.startsWith(reel + marque) || !octets.endsWith("\r\n")) return -1;
  bool ok = false;
  const int n = octets.mid(reel.size() + marque.size()).chopped(2).toInt(&ok);
  return ok && octets == version(reel, n) ? n : -1;
}

// Truncates, then writes; with 'pause', in two writes 1 ms apart. Returns how
// long the file was torn.
std::chrono::steady_clock::duration reecrire(const QString& chemin, const QByteArray& octets, bool pause) {
  const auto debut = std::chrono::steady_clock::now();
  if (!ecrireenplace(chemin, octets, pause ? 1000 : 0)) qWarning("in-place write failed");
  return std::chrono::steady_clock::now() - debut;
}

// The other program, on a thread of its own: for 0.3 s, versions 1, 2, ...
// each 0 to 0.5 ms after the last. A reader cannot tell a file left torn for
// as long as it watches from a quiet one: a round where this thread itself was
// held that long (a busy machine) proves nothing.
class AutreProgramme {
public:
  AutreProgramme(const QString& fichier, const QByteArray& reel, bool pause)
      : fil([this, c = fichier, reel, pause] {
          const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
          while (std::chrono::steady_clock::now() < fin) {
            if (reecrire(c, version(reel, ++derniere), pause) >= std::chrono::milliseconds(CALMELECTURE)) retenu = true;
            std::this_thread::sleep_for(std::chrono::microseconds(QRandomGenerator::global()->bounded(500)));
          }
          fini = true;
        }) {}
  ~AutreProgramme() { attendre(); }
  void attendre() {
    if (fil.joinable()) fil.join();
  }
  bool termine() const { return fini; }
  bool probant() const { return !retenu; }
  int versionfinale() const { return derniere; }

private:
  std::atomic<int> derniere{0};
  std::atomic<bool> fini{false}, retenu{false};
  std::thread fil;
};

void duree(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

QByteArray avecnotrepied(const QByteArray& v) {
  return *ini::appliquerecriture(v, S("EDITEUR"), S("TEXTPIED"), ini::formeecrite(S("tap\u00e9")));
}

// What Valider may have left: a whole version of theirs, written after ours,
// or a whole one with our one change.
QString verifierfinal(const QByteArray& reel, const QByteArray& fin) {
  if (numeroversion(reel, fin) >= 0) return QString();
  QByteArray sansnous = fin;
  sansnous.replace("TEXTPIED=tap\xe9\r\n", "TEXTPIED=r\xe9"
                                           "el textpied\r\n");
  const int n = numeroversion(reel, sansnous);
  if (n >= 0 && fin == avecnotrepied(version(reel, n))) return QString();
  return QStringLiteral("neither their file nor theirs with our change:\n") + QString::fromLatin1(fin);
}

} // namespace

class TestEcrivainEnPlace : public QObject {
  Q_OBJECT

private slots:
  // Read again and again while the other program writes: every read that is
  // trusted is one of its versions, whole; once it stopped, its last one.
  void lectures_data() {
    QTest::addColumn<bool>("pause");
    QTest::newRow("one write") << false;
    QTest::newRow("a pause mid-write") << true;
  }
  void lectures() {
    QFETCH(bool, pause);
    InstallationTemporaire inst(InstallationTemporaire::Contenu::Vide);
    const QByteArray reel = fichierreel(inst.dossier());
    const QString ini = inst.chemin(S("pilote.ini"));
    int lues = 0, dechirees = 0, probants = 0;
    for (int tour = 0; tour < 25; ++tour) {
      inst.ecrire(S("pilote.ini"), version(reel, 0));
      AutreProgramme autre(ini, reel, pause);
      int l = 0, d = 0;
      while (!autre.termine()) {
        const Lu lu = lirefichierborne(ini);
        if (!lu) continue;
        const QByteArray& octets = lu.octets;
        ++l;
        if (numeroversion(reel, octets) < 0) ++d;
      }
      autre.attendre();
      const Lu lu = lirefichierborne(ini);
      QCOMPARE(lu.etat, Lecture::Lu);
      QCOMPARE(numeroversion(reel, lu.octets), autre.versionfinale());
      if (!autre.probant()) continue;
      ++probants;
      lues += l;
      dechirees += d;
    }
    qInfo("torn reads trusted: %d of %d, in %d rounds of 25", dechirees, lues, probants);
    if (probants == 0) QSKIP("the writer was held up in every round");
    QCOMPARE(dechirees, 0);
  }

  // While the other program writes, start-up then one change and Valider, or
  // Valider alone: no real value is replaced by a default, no torn file is
  // written back.
  void valider_data() {
    QTest::addColumn<bool>("pause");
    QTest::addColumn<bool>("demarrage");
    QTest::newRow("start-up, one write") << false << true;
    QTest::newRow("start-up, a pause mid-write") << true << true;
    QTest::newRow("Valider, one write") << false << false;
    QTest::newRow("Valider, a pause mid-write") << true << false;
  }
  void valider() {
    QFETCH(bool, pause);
    QFETCH(bool, demarrage);
    int perdus = 0, probants = 0;
    for (int tour = 0; tour < 16 && probants < 8; ++tour) {
      FenetreOuverte f({}, false);
      const QByteArray reel = fichierreel(f.inst.dossier());
      f.inst.ecrire(S("pilote.ini"), version(reel, 0));
      if (!demarrage) f.ouvre();
      AutreProgramme autre(f.inst.chemin(S("pilote.ini")), reel, pause);
      duree(QRandomGenerator::global()->bounded(250));
      if (demarrage) f.ouvre();
      f.c<QLineEdit>("textepied")->setText(S("tap\u00e9"));
      QVERIFY(f.fenetre->valider());
      autre.attendre();
      if (!autre.probant()) continue;
      ++probants;
      const QString faute = verifierfinal(reel, f.ini());
      if (!faute.isEmpty()) {
        ++perdus;
        qWarning("%s", qPrintable(faute.left(600)));
      }
    }
    qInfo("rounds lost: %d of %d", perdus, probants);
    if (probants == 0) QSKIP("the writer was held up in every round");
    QCOMPARE(perdus, 0);
  }

  // Start-up saw a torn file (whatever the reason), the whole one is back by
  // Valider: only the changed row is written over it, every other line stays.
  void demarrage_dechire_data() {
    QTest::addColumn<int>("garde"); // bytes of the whole file start-up saw, in per cent
    QTest::addColumn<bool>("change");
    QTest::newRow("whole, no change") << 100 << false;
    QTest::newRow("empty, one change") << 0 << true;
    QTest::newRow("empty, no change") << 0 << false;
    QTest::newRow("cut mid-line, one change") << 37 << true;
    QTest::newRow("last part missing, no change") << 80 << false;
  }
  void demarrage_dechire() {
    QFETCH(int, garde);
    QFETCH(bool, change);
    FenetreOuverte f({}, false);
    const QByteArray reel = version(fichierreel(f.inst.dossier()), 1);
    f.inst.ecrire(S("pilote.ini"), reel.left(reel.size() * garde / 100));
    f.ouvre();
    f.inst.ecrire(S("pilote.ini"), reel);
    if (change) f.c<QLineEdit>("textepied")->setText(S("tap\u00e9"));
    QVERIFY(f.fenetre->valider());
    QCOMPARE(f.ini(), change ? avecnotrepied(reel) : reel);
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  TestEcrivainEnPlace t;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&t, argc, argv);
}

#include "test_ecrivain_en_place.moc"
