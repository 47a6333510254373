// pilote.ini is shared with the product's other programs. Another process
// rewrites it between our reads and our writes: each write of ours changes only
// its own key, on the file as it is at that moment, and never puts back an
// older copy of it.
#include "core/catalogue.h"
#include "core/fichiers.h"
#include "core/lecturecalme.h"
#include "core/profil.h"
#include "pilote_commun.h"
#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <thread>

namespace {

const char* const VARFICHIER = "PILOTE_ECRIVAIN";
const char* const VARECRITURES = "PILOTE_ECRITURES";
const char* const VARARRET = "PILOTE_ARRET";

// The other program. Its writes, "section|key|value" a line, once; or, with a
// stop file named, its counter "AUTRE"/"COMPTEUR" raised again and again until
// that file appears (at most 20 s). Each round first checks that the file still
// holds its last value: the exit code counts the rounds where it did not.
int ecrivain(const QString& fichier) {
  const QString arret = qEnvironmentVariable(VARARRET);
  if (arret.isEmpty()) {
    for (const QString& l : qEnvironmentVariable(VARECRITURES).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
      const QStringList p = l.split(QLatin1Char('|'));
      if (p.size() != 3 || !ecrirechaineini(p[0], p[1], p[2], fichier)) return 100;
    }
    return 0;
  }
  int perdus = 0;
  const QDeadlineTimer limite(20000);
  for (int n = 1; n <= 100000 && !limite.hasExpired(); ++n) {
    if (lireentierini(S("AUTRE"), S("COMPTEUR"), fichier, 0) != n - 1) ++perdus;
    if (!ecrirechaineini(S("AUTRE"), S("COMPTEUR"), QString::number(n), fichier)) return 100;
    if (n > 1 && QFile::exists(arret)) break;
  }
  return qMin(perdus, 99);
}

QProcess* lancerecrivain(const QString& fichier, const QString& ecritures, const QString& arret = QString()) {
  auto* p = new QProcess;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QString::fromLatin1(VARFICHIER), fichier);
  env.insert(QString::fromLatin1(VARECRITURES), ecritures);
  if (!arret.isEmpty()) env.insert(QString::fromLatin1(VARARRET), arret);
  p->setProcessEnvironment(env);
  p->setProcessChannelMode(QProcess::ForwardedChannels);
  p->start(QCoreApplication::applicationFilePath(), {});
  return p;
}

// Another process writes, and is done.
void autreprogramme(const QString& fichier, const QString& ecritures) {
  std::unique_ptr<QProcess> p(lancerecrivain(fichier, ecritures));
  QVERIFY(p->waitForFinished(10000));
  QCOMPARE(p->exitStatus(), QProcess::NormalExit);
  QCOMPARE(p->exitCode(), 0);
}

QString valeur(const QString& fichier, const char* section, const char* cle) {
  return lirechaineini(S(section), S(cle), fichier);
}

// The file as it would be had our writes been applied, one by one, to 'depart'
// (one left as the window was filled only where the key is missing).
QByteArray appliquees(QByteArray depart, const QList<pilote::Ecriture>& ecritures) {
  for (const pilote::Ecriture& w : ecritures) {
    QByteArray v;
    if (w.siabsente && ini::chercher(depart, w.section.toLatin1(), w.cle.toLatin1(), v)) continue;
    const auto apres = ini::appliquerecriture(depart, w.section, w.cle, w.efface ? QString() : w.valeur);
    if (apres) depart = *apres;
  }
  return depart;
}

// The other program as the Windows functions and the product's own programs
// write: in place, truncating first, unbuffered. 'tronque' is raised between
// the truncate and the write.
void ecrireenplace(const QString& fichier, const QByteArray& octets, std::atomic<bool>& tronque) {
  QFile f(fichier);
  const bool ouvert = f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
  tronque = true;
  if (!ouvert) return;
  QThread::usleep(1000);
  if (f.write(octets) != octets.size()) qWarning("short write");
}

enum class Nous { Ecriture, Lecture, Valider, Demarrage };

} // namespace

Q_DECLARE_METATYPE(Nous)

class TestEcrivainsConcurrents : public QObject {
  Q_OBJECT

private slots:
  // Between start-up and Valider, the other program changes keys of its own
  // and two of ours, and rewrites the file in a layout of its own.
  void entre_demarrage_et_valider() {
    FenetreOuverte f(L({"[GENERALITES]", "FOND=1", "INCONNU=ancien", "[EDITEUR]", "TEXTPIED=pied"}));
    const QString ini = etat().fichierparametres;
    f.c<QLineEdit>("textepied")->setText(S("tapé"));
    autreprogramme(ini, S("GENERALITES|INCONNU|nouveau\nAUTRE|CLE|valeur\nEDITEUR|TEXTENTETE|leur en-tête\n"
                          "EDITEUR|TEXTPIED|leur pied"));
    // Its own layout: LF line ends, a comment, sections in another order.
    QByteArray leur = f.ini();
    leur.replace("\r\n", "\n");
    leur.prepend("; rewritten by another program\n[AUTRE2]\nA=1\n");
    QVERIFY(ecrireatomique(ini, leur));

    const QList<pilote::Ecriture> nos = f.fenetre->ecritures();
    QVERIFY(f.fenetre->valider());
    // Exactly their file with our keys changed, nothing else.
    QCOMPARE(f.ini(), appliquees(leur, nos));
    QCOMPARE(valeur(ini, "GENERALITES", "INCONNU"), S("nouveau"));
    QCOMPARE(valeur(ini, "AUTRE", "CLE"), S("valeur"));
    QCOMPARE(valeur(ini, "AUTRE2", "A"), S("1"));
    QCOMPARE(valeur(ini, "EDITEUR", "TEXTPIED"), S("tapé"));
    // A key the administrator changed takes the value typed; one left as the
    // window showed it keeps the file's.
    QCOMPARE(valeur(ini, "EDITEUR", "TEXTENTETE"), S("leur en-tête"));
    QVERIFY(f.ini().startsWith("; rewritten by another program\n"));
    QCOMPARE(f.dialogues.verifier(), QString());
  }

  // Between two clicks on options stored at once, and while the colour dialog
  // is open, the other program changes keys: one of them the first click wrote.
  void entre_deux_options() {
    FenetreOuverte f(L({"[GENERALITES]", "FOND=0", "CHECKQUIT=0", "[RECHERCHE]", "MARQUEBOLD=0"}));
    const QString ini = etat().fichierparametres;
    f.fenetre->show();
    f.c<QCheckBox>("Checkfond")->click();
    QCOMPARE(valeur(ini, "GENERALITES", "FOND"), S("1"));
    autreprogramme(ini, S("GENERALITES|FOND|0\nRECHERCHE|MARQUEBOLD|1\nAUTRE|CLE|valeur"));
    QByteArray leur = f.ini();
    f.c<QCheckBox>("Checkquitte")->click();
    QCOMPARE(f.ini(), *ini::appliquerecriture(leur, S("GENERALITES"), S("CHECKQUIT"), S("1")));
    // The first click's value is not put back over theirs.
    QCOMPARE(valeur(ini, "GENERALITES", "FOND"), S("0"));
    QCOMPARE(valeur(ini, "RECHERCHE", "MARQUEBOLD"), S("1"));

    f.dialogues.pendant([&] { autreprogramme(ini, S("RECHERCHE|MARQUEITALIC|1\nAUTRE|CLE|pendant")); });
    f.dialogues.attendrecouleur(0xFF);
    QTest::mouseClick(f.c("casecouleurmarque"), Qt::LeftButton);
    QCOMPARE(valeur(ini, "RECHERCHE", "MARQUECOULEUR"), S("255"));
    QCOMPARE(valeur(ini, "RECHERCHE", "MARQUEITALIC"), S("1"));
    QCOMPARE(valeur(ini, "AUTRE", "CLE"), S("pendant"));
    QCOMPARE(valeur(ini, "GENERALITES", "FOND"), S("0"));
    QCOMPARE(f.dialogues.verifier(), QString());
  }

  // A real second process raising its counter as fast as it can for the whole
  // of a Valider: neither side's writes are ever lost.
  void pendant_valider() {
#ifdef Q_OS_WIN
    QSKIP("no whole-file mark on Windows: a file another process rewrites without a pause is never quiet long "
          "enough for this process to read it");
#endif
    FenetreOuverte f;
    const QString ini = etat().fichierparametres;
    f.c<QLineEdit>("textepied")->setText(S("tapé"));
    const QString arret = f.inst.chemin(S("arret"));
    std::unique_ptr<QProcess> autre(lancerecrivain(ini, QString(), arret));
    QVERIFY(autre->waitForStarted(10000));
    // It is writing before we start.
    QTRY_VERIFY_WITH_TIMEOUT(lireentierini(S("AUTRE"), S("COMPTEUR"), ini, 0) >= 2, 10000);
    const QList<pilote::Ecriture> nos = f.fenetre->ecritures();
    const int avant = lireentierini(S("AUTRE"), S("COMPTEUR"), ini, 0);
    QVERIFY(f.fenetre->valider());
    const int pendant = lireentierini(S("AUTRE"), S("COMPTEUR"), ini, 0);
    f.inst.ecrire(S("arret"), "");
    QVERIFY(autre->waitForFinished(30000));
    QCOMPARE(autre->exitStatus(), QProcess::NormalExit);
    QCOMPARE(autre->exitCode(), 0); // it always found its last value
    const int fin = lireentierini(S("AUTRE"), S("COMPTEUR"), ini, 0);
    QVERIFY(fin >= pendant);
    qInfo("the other program wrote %d times, %d of them during Valider", fin, pendant - avant);
    for (const pilote::Ecriture& w : nos) {
      const QString attendu = w.efface ? QString() : w.valeur;
      // The reader trims blanks, as the product's programs do.
      QVERIFY2(lirechaineini(w.section, w.cle, ini) == attendu.trimmed(),
               qPrintable(w.section + S("/") + w.cle + S(" lost")));
    }
    QVERIFY(f.ini().contains("TEXTPIED=tap\xe9\r\n"));
  }

  // Each round, the other program truncates the file and writes it a moment
  // later; we act in between. What it wrote is never lost, what we read is
  // its file, never the empty one.
  void en_place_data() {
    QTest::addColumn<Nous>("nous");
    QTest::addColumn<int>("tours");
    QTest::newRow("one write") << Nous::Ecriture << 100;
    QTest::newRow("one read") << Nous::Lecture << 100;
    QTest::newRow("Valider") << Nous::Valider << 30;
    QTest::newRow("start-up") << Nous::Demarrage << 20;
  }
  void en_place() {
    QFETCH(Nous, nous);
    QFETCH(int, tours);
    int perdus = 0;
    for (int n = 1; n <= tours; ++n) {
      FenetreOuverte f(L({"[EDITEUR]", "TEXTPIED=pied", "[AUTRE]", "COMPTEUR=0"}), nous == Nous::Valider);
      const QString ini = f.inst.chemin(S("pilote.ini"));
      QList<pilote::Ecriture> nos;
      if (nous == Nous::Valider) {
        f.c<QLineEdit>("textepied")->setText(S("tapé"));
        nos = f.fenetre->ecritures();
      }
      const QByteArray leur =
          lignescrlf(L({"[EDITEUR]", "TEXTPIED=pied", "[AUTRE]"})) + "COMPTEUR=" + QByteArray::number(n) + "\r\n";
      std::atomic<bool> tronque{false};
      std::thread autre([&] { ecrireenplace(ini, leur, tronque); });
      while (!tronque) std::this_thread::yield();
      bool garde = true;
      switch (nous) {
      case Nous::Ecriture: QVERIFY(ecrirechaineini(S("NOUS"), S("CLE"), QString::number(n), ini)); break;
      case Nous::Lecture: garde = lirechaineini(S("AUTRE"), S("COMPTEUR"), ini) == QString::number(n); break;
      case Nous::Valider: QVERIFY(f.fenetre->valider()); break;
      case Nous::Demarrage:
        f.ouvre();
        garde = f.c<QLineEdit>("textepied")->text() == S("pied");
        break;
      }
      autre.join();
      const QByteArray fin = f.ini();
      if (nous == Nous::Ecriture) garde = fin == leur + "[NOUS]\r\nCLE=" + QByteArray::number(n) + "\r\n";
      if (nous == Nous::Valider) garde = fin == appliquees(leur, nos);
      if (!garde) ++perdus;
    }
    qInfo("rounds lost: %d of %d", perdus, tours);
    QCOMPARE(perdus, 0);
  }

  // The other program never stops rewriting the file in place: each time our
  // read waits for it to settle, it truncates the file or writes it again.
  // Our write is refused and said so, never made from a torn read.
  void sans_repit() {
    InstallationTemporaire inst(InstallationTemporaire::Contenu::Vide);
    const QString ini = inst.chemin(S("pilote.ini"));
    const QByteArray leur = "[AUTRE]\r\nCOMPTEUR=1\r\n";
    inst.ecrire(S("pilote.ini"), leur);
    int tours = 0;
    const Resultat ecrit = ecrirechainesini({{S("NOUS"), S("CLE"), S("1")}}, ini, [&] {
      QFile f(ini);
      if (f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered) && tours++ % 2 == 1 &&
          f.write(leur) != leur.size())
        qWarning("short write");
    });
    QVERIFY(!ecrit);
    QVERIFY(tours > 2);
    QVERIFY2(ecrit.raison().contains(S("kept changing")), qPrintable(ecrit.raison()));
    QVERIFY(!inst.lire(S("pilote.ini")).contains("NOUS"));
  }

  // On a loaded machine the first read of a quiet file can itself outlast the
  // patience: the file is still watched once more and trusted, while one that
  // changes at every read is still given up. Each row: how long the first read
  // takes, whether each read sees other bytes, what comes of it.
  void lecture_lente_data() {
    QTest::addColumn<int>("lenteur");
    QTest::addColumn<bool>("change");
    QTest::addColumn<bool>("lu");
    QTest::newRow("quiet, quick") << 0 << false << true;
    QTest::newRow("quiet, first read past the patience") << 1100 << false << true;
    QTest::newRow("changing, first read past the patience") << 1100 << true << false;
  }
  void lecture_lente() {
    QFETCH(int, lenteur);
    QFETCH(bool, change);
    QFETCH(bool, lu);
    // A file of its own per row: what this process once saw whole it trusts again.
    static quint64 noeud = 1000;
    ++noeud;
    int lectures = 0;
    const Lu resultat = lecturecalme::lire(S("pilote.ini"), {}, [&](lecturecalme::Echantillon& e, QString&) {
      e = lecturecalme::Echantillon{};
      e.debut = lecturecalme::monotone();
      if (lectures == 0) QThread::msleep(lenteur);
      ++lectures;
      e.octets = change ? QByteArray::number(lectures) : QByteArray("[A]\r\nB=1\r\n");
      e.empreinte = {true, 1, noeud, e.octets.size(), 3, 4};
      e.fin = lecturecalme::monotone();
      return Lecture::Lu;
    });
    QCOMPARE(resultat.etat == Lecture::Lu, lu);
    QCOMPARE(resultat.octets, lu ? QByteArray("[A]\r\nB=1\r\n") : QByteArray());
    QVERIFY(lectures >= 2);
    if (!lu) QVERIFY2(resultat.raison().contains(S("pilote.ini")), qPrintable(resultat.raison()));
  }
};

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsSet(VARFICHIER)) return ecrivain(qEnvironmentVariable(VARFICHIER));
  QApplication app(argc, argv);
  TestEcrivainsConcurrents t;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&t, argc, argv);
}

#include "test_ecrivains_concurrents.moc"
