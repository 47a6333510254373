#include "core/fichiers.h"
#include "installation.h"
#include <QDir>
#include <QFile>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
mode_t mode(const QString& chemin) {
  struct stat st {};
  if (::stat(QFile::encodeName(chemin).constData(), &st) != 0) return 0;
  return st.st_mode & 07777;
}
void changermode(const QString& chemin, mode_t m) { QVERIFY(::chmod(QFile::encodeName(chemin).constData(), m) == 0); }
QStringList contenu(const QString& dossier) {
  return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}
} // namespace

class TestFichiers : public QObject {
  Q_OBJECT
private slots:
  void existence() {
    InstallationTemporaire inst(InstallationTemporaire::Contenu::Vide);
    inst.ecrire(QStringLiteral("f.ini"), "x");
    inst.ecrire(QStringLiteral("vide.ini"), QByteArray());
    QDir(inst.dossier()).mkdir(QStringLiteral("dossier"));
    QVERIFY(::mkfifo(QFile::encodeName(inst.chemin(QStringLiteral("tube"))).constData(), 0600) == 0);
    QVERIFY(QFile::link(inst.chemin(QStringLiteral("f.ini")), inst.chemin(QStringLiteral("lien"))));

    QVERIFY(existefichier(inst.chemin(QStringLiteral("f.ini"))));
    QVERIFY(existefichier(inst.chemin(QStringLiteral("vide.ini"))));
    QVERIFY(existefichier(inst.chemin(QStringLiteral("lien"))));  // a link to a file is that file
    QVERIFY(!existefichier(inst.chemin(QStringLiteral("dossier"))));
    QVERIFY(!existefichier(inst.chemin(QStringLiteral("tube"))));
    QVERIFY(!existefichier(inst.chemin(QStringLiteral("absent"))));
    QVERIFY(!existefichier(QString()));

    QCOMPARE(longueurfichier(inst.chemin(QStringLiteral("f.ini"))), 1);
    QCOMPARE(longueurfichier(inst.chemin(QStringLiteral("vide.ini"))), 0);
    QCOMPARE(longueurfichier(inst.chemin(QStringLiteral("dossier"))), -1);
    QCOMPARE(longueurfichier(inst.chemin(QStringLiteral("absent"))), -1);
  }

  void separateur_data() {
    QTest::addColumn<QString>("chemin");
    QTest::addColumn<int>("position");
    QTest::newRow("folder and file") << QStringLiteral("/a/b/RES2000.FR") << 5;
    QTest::newRow("no separator") << QStringLiteral("pilote.ini") << 0;
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("root") << QStringLiteral("/") << 1;
    QTest::newRow("trailing separator") << QStringLiteral("a/b/") << 4;
  }
  void separateur() {
    QFETCH(QString, chemin);
    QFETCH(int, position);
    QCOMPARE(positiondernierseparateur(chemin), position);
  }

  void ecritureneuveetremplacement() {
    InstallationTemporaire inst(InstallationTemporaire::Contenu::Vide);
    const QString f = inst.chemin(QStringLiteral("p.ini"));
    QString erreur = QStringLiteral("old");
    QVERIFY(ecrireatomique(f, "un", &erreur));
    QVERIFY(erreur.isEmpty());
    QCOMPARE(inst.lire(QStringLiteral("p.ini")), QByteArray("un"));

    changermode(f, 0640);
    QVERIFY(ecrireatomique(f, QByteArray("deux\0trois", 10)));
    QCOMPARE(inst.lire(QStringLiteral("p.ini")), QByteArray("deux\0trois", 10));
    QCOMPARE(mode(f), mode_t(0640));
    QCOMPARE(contenu(inst.dossier()), QStringList{QStringLiteral("p.ini")});  // no temporary left behind
  }

  // A link keeps pointing at the same file; the file behind it is replaced.
  void lien() {
    InstallationTemporaire inst(InstallationTemporaire::Contenu::Vide);
    inst.ecrire(QStringLiteral("vrai.ini"), "a");
    QVERIFY(QFile::link(inst.chemin(QStringLiteral("vrai.ini")), inst.chemin(QStringLiteral("lien.ini"))));
    QVERIFY(ecrireatomique(inst.chemin(QStringLiteral("lien.ini")), "b"));
    QVERIFY(QFileInfo(inst.chemin(QStringLiteral("lien.ini"))).isSymLink());
    QCOMPARE(inst.lire(QStringLiteral("vrai.ini")), QByteArray("b"));
  }

  // A read-only file fails even though a rename over it would succeed here.
  void fichierenlectureseule() {
    InstallationTemporaire inst(InstallationTemporaire::Contenu::Vide);
    const QString f = inst.chemin(QStringLiteral("p.ini"));
    inst.ecrire(QStringLiteral("p.ini"), "garde");
    changermode(f, 0444);
    QString erreur;
    QVERIFY(!ecrireatomique(f, "perdu", &erreur));
    QVERIFY(!erreur.isEmpty());
    QCOMPARE(inst.lire(QStringLiteral("p.ini")), QByteArray("garde"));
    QCOMPARE(mode(f), mode_t(0444));
    QCOMPARE(contenu(inst.dossier()), QStringList{QStringLiteral("p.ini")});
  }

  void dossierenlectureseule() {
    InstallationTemporaire inst(InstallationTemporaire::Contenu::Vide);
    inst.ecrire(QStringLiteral("ro/p.ini"), "garde");
    changermode(inst.chemin(QStringLiteral("ro")), 0555);
    QString erreur;
    QVERIFY(!ecrireatomique(inst.chemin(QStringLiteral("ro/p.ini")), "perdu", &erreur));
    QVERIFY(!erreur.isEmpty());
    QVERIFY(!ecrireatomique(inst.chemin(QStringLiteral("ro/neuf.ini")), "perdu"));
    changermode(inst.chemin(QStringLiteral("ro")), 0755);
    QCOMPARE(inst.lire(QStringLiteral("ro/p.ini")), QByteArray("garde"));
    QCOMPARE(contenu(inst.chemin(QStringLiteral("ro"))), QStringList{QStringLiteral("p.ini")});
  }

  // A disk that fills up while the new content is written: the old file stays
  // whole. The file-size limit stands in for the full disk.
  void disqueplein() {
    InstallationTemporaire inst(InstallationTemporaire::Contenu::Vide);
    const QString f = inst.chemin(QStringLiteral("p.ini"));
    inst.ecrire(QStringLiteral("p.ini"), "ancien");
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit avant {};
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &avant) == 0);
    struct rlimit petit = avant;
    petit.rlim_cur = 4096;
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &petit) == 0);
    QString erreur;
    const bool ok = ecrireatomique(f, QByteArray(100000, 'x'), &erreur);
    ::setrlimit(RLIMIT_FSIZE, &avant);
    QVERIFY(!ok);
    QVERIFY(!erreur.isEmpty());
    QCOMPARE(inst.lire(QStringLiteral("p.ini")), QByteArray("ancien"));
    QCOMPARE(contenu(inst.dossier()), QStringList{QStringLiteral("p.ini")});
  }

  void dossierabsentoupasunfichier() {
    InstallationTemporaire inst(InstallationTemporaire::Contenu::Vide);
    QString erreur;
    QVERIFY(!ecrireatomique(inst.chemin(QStringLiteral("absent/p.ini")), "x", &erreur));
    QVERIFY(!erreur.isEmpty());
    QDir(inst.dossier()).mkdir(QStringLiteral("d"));
    QVERIFY(!ecrireatomique(inst.chemin(QStringLiteral("d")), "x"));
    QVERIFY(QFileInfo(inst.chemin(QStringLiteral("d"))).isDir());
  }

  void copie() {
    InstallationTemporaire inst(InstallationTemporaire::Contenu::Vide);
    QByteArray gros(300000, Qt::Uninitialized);
    for (int i = 0; i < gros.size(); ++i) gros[i] = char(i * 7);
    inst.ecrire(QStringLiteral("empty.dat"), gros);
    inst.ecrire(QStringLiteral("nova2000.dat"), "ancienne base");
    changermode(inst.chemin(QStringLiteral("nova2000.dat")), 0600);
    QString erreur;
    QVERIFY(copieratomique(inst.chemin(QStringLiteral("empty.dat")), inst.chemin(QStringLiteral("nova2000.dat")), &erreur));
    QCOMPARE(inst.lire(QStringLiteral("nova2000.dat")), gros);
    QCOMPARE(mode(inst.chemin(QStringLiteral("nova2000.dat"))), mode_t(0600));
    QVERIFY(copieratomique(inst.chemin(QStringLiteral("empty.dat")), inst.chemin(QStringLiteral("neuve.dat"))));
    QCOMPARE(inst.lire(QStringLiteral("neuve.dat")), gros);
    QCOMPARE(contenu(inst.dossier()),
             (QStringList{QStringLiteral("empty.dat"), QStringLiteral("neuve.dat"), QStringLiteral("nova2000.dat")}));
  }

  void copieenechec() {
    InstallationTemporaire inst(InstallationTemporaire::Contenu::Vide);
    inst.ecrire(QStringLiteral("nova2000.dat"), "ancienne base");
    inst.ecrire(QStringLiteral("empty.dat"), "modele");
    QDir(inst.dossier()).mkdir(QStringLiteral("d"));
    QString erreur;
    QVERIFY(!copieratomique(inst.chemin(QStringLiteral("absent.dat")), inst.chemin(QStringLiteral("nova2000.dat")), &erreur));
    QVERIFY(erreur.contains(QStringLiteral("absent.dat")));
    QVERIFY(!copieratomique(inst.chemin(QStringLiteral("d")), inst.chemin(QStringLiteral("nova2000.dat"))));
    changermode(inst.chemin(QStringLiteral("nova2000.dat")), 0444);
    erreur.clear();
    QVERIFY(!copieratomique(inst.chemin(QStringLiteral("empty.dat")), inst.chemin(QStringLiteral("nova2000.dat")), &erreur));
    QVERIFY(!erreur.isEmpty());
    QCOMPARE(inst.lire(QStringLiteral("nova2000.dat")), QByteArray("ancienne base"));
    QCOMPARE(contenu(inst.dossier()),
             (QStringList{QStringLiteral("d"), QStringLiteral("empty.dat"), QStringLiteral("nova2000.dat")}));
  }
};

QTEST_GUILESS_MAIN(TestFichiers)
#include "test_fichiers.moc"
