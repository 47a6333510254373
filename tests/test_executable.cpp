// The program as built, started as a user starts it: what it takes from the
// folder beside its executable.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestExecutable : public QObject {
  Q_OBJECT
private slots:
  // A qt.conf beside the executable would choose the folders Qt loads its
  // plugins from: the program never reads one. Here it names a folder without
  // the display plugin, so a program that read it could not start.
  void qtconf_voisin_ignore_data() {
    QTest::addColumn<QByteArray>("qtconf");
    QTest::newRow("none") << QByteArray();
    QTest::newRow("plugins elsewhere") << QByteArray("[Paths]\nPlugins=greffons\n");
    QTest::newRow("prefix elsewhere") << QByteArray("[Paths]\nPrefix=/nonexistent\n");
  }
  void qtconf_voisin_ignore() {
    QFETCH(QByteArray, qtconf);
    QTemporaryDir dossier, maison;
    const QString programme = dossier.filePath(QStringLiteral("pilote"));
    QVERIFY(QFile::copy(QStringLiteral(PILOTE_EXECUTABLE), programme));
    QVERIFY(QDir(dossier.path()).mkpath(QStringLiteral("greffons/platforms")));
    if (!qtconf.isEmpty()) {
      QFile f(dossier.filePath(QStringLiteral("qt.conf")));
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(qtconf);
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), maison.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), maison.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("QT_PLUGIN_PATH"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programme, {});
    QVERIFY(p.waitForStarted());
    // Started: still running with its window after a while.
    const bool fini = p.waitForFinished(1500);
    const QString sortie = QString::fromLocal8Bit(p.readAll());
    QVERIFY2(!fini, qPrintable(QStringLiteral("ended with %1: %2").arg(p.exitCode()).arg(sortie)));
    p.kill();
    p.waitForFinished();
  }
};

QTEST_MAIN(TestExecutable)
#include "test_executable.moc"
