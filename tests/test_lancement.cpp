// scripts/run: what it builds and what it says without a display, with the
// build tools and the virtual display replaced by ones that only record.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

void ecrireexecutable(const QString& chemin, const QByteArray& contenu) {
  QDir().mkpath(QFileInfo(chemin).absolutePath());
  QFile f(chemin);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(contenu);
  f.close();
  QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

void copierscript(const QString& nom, const QString& arbre) {
  QFile source(QStringLiteral(PILOTE_SOURCE_DIR "/scripts/") + nom);
  QVERIFY(source.open(QIODevice::ReadOnly));
  ecrireexecutable(arbre + QStringLiteral("/scripts/") + nom, source.readAll());
}

} // namespace

class TestLancement : public QObject {
  Q_OBJECT
private slots:
  void sansaffichage() {
    QTemporaryDir arbre, outils;
    const QString journal = outils.path() + QStringLiteral("/appels");
    // The tree as checked out, with nothing to install.
    for (const char* s : {"run", "build"}) copierscript(QString::fromLatin1(s), arbre.path());
    ecrireexecutable(arbre.path() + QStringLiteral("/scripts/setup"), "#!/bin/sh\nexit 0\n");
    for (const char* c : {"cmake", "xvfb-run"})
      ecrireexecutable(outils.path() + QLatin1Char('/') + QLatin1String(c),
                       QByteArray("#!/bin/sh\necho \"") + c + " $*\" >>\"" + journal.toUtf8() + "\"\n");

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("PATH"), outils.path() + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("bash"), {arbre.path() + QStringLiteral("/scripts/run")});
    QVERIFY(p.waitForFinished(60000));
    const QString sortie = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    QCOMPARE(p.exitCode(), 0);

    QFile f(journal);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QStringList appels = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList constructions = appels.filter(QStringLiteral("cmake --build"));
    // One build, of the program alone: the tests and benchmarks wait for scripts/test.
    QCOMPARE(constructions.size(), 1);
    QVERIFY2(constructions[0].contains(QStringLiteral("--target pilote")), qPrintable(constructions[0]));
    QCOMPARE(appels.last(), QStringLiteral("xvfb-run -a build/pilote"));
    // Said plainly: no display, what happens instead, and how to see the window.
    for (const char* mot : {"No display", "DISPLAY", "virtual display", "Ctrl+C", "desktop session"})
      QVERIFY2(sortie.contains(QLatin1String(mot)), qPrintable(sortie));
  }
};

QTEST_MAIN(TestLancement)
#include "test_lancement.moc"
