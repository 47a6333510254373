// Every input the fuzzers ever found at fault, and every seed, replayed through
// the same checks as the fuzz targets, without libFuzzer: a fault once fixed
// stays fixed in the ordinary build.
#define PILOTE_FUZZ_REJOUER
#include "../fuzz/fuzz_encodage.cpp"
#include "../fuzz/fuzz_icones.cpp"
#include "../fuzz/fuzz_images.cpp"
#include "../fuzz/fuzz_listemots.cpp"
#include "../fuzz/fuzz_profil.cpp"
#include "../fuzz/fuzz_ressource.cpp"

#include <QDir>
#include <QtTest>

using Cible = int (*)(const uint8_t*, size_t);
// Lets the function pointer travel through a QVariant, as addColumn and QFETCH need for a data
// column.
Q_DECLARE_METATYPE(Cible)

class TestFuzzRegressions : public QObject {
  Q_OBJECT

private slots:
  void rejouer_data() {
    QTest::addColumn<Cible>("cible");
    QTest::addColumn<QString>("fichier");
    // Each name serves twice, as the subfolder to read and as part of the row name.
    const std::pair<const char*, Cible> cibles[] = {
        {"encodage", fuzz_encodage::executer}, {"icones", fuzz_icones::executer},
        {"images", fuzz_images::executer},     {"listemots", fuzz_listemots::executer},
        {"profil", fuzz_profil::executer},     {"ressource", fuzz_ressource::executer}};
    int regressions = 0;
    for (const auto& [nom, cible] : cibles) {
      for (const char* sorte : {"regressions", "corpus"}) {
        const QDir dossier(
            QStringLiteral(PILOTE_SOURCE_DIR "/fuzz/%1/%2").arg(QLatin1String(sorte), QLatin1String(nom)));
        const QStringList fichiers = dossier.entryList(QDir::Files, QDir::Name);
        // A missing folder lists as empty too, so a wrong path stops the run instead of quietly
        // replaying nothing. A target may have no regressions folder; the total is checked after
        // the loops.
        if (QLatin1String(sorte) == QLatin1String("corpus") && fichiers.isEmpty())
          qFatal("no seed for the fuzz target %s", nom);
        for (const QString& f : fichiers) {
#ifdef Q_OS_WIN
          if (f.compare(QLatin1String("nul"), Qt::CaseInsensitive) == 0) continue; // a device's name there
#endif
          // The row name gives the folder, the target and the file, which is enough to find the
          // input that failed.
          QTest::addRow("%s/%s/%s", sorte, nom, qPrintable(f)) << cible << dossier.filePath(f);
          if (QLatin1String(sorte) == QLatin1String("regressions")) ++regressions;
        }
      }
    }
    if (regressions == 0) qFatal("no regression case found under %s", PILOTE_SOURCE_DIR "/fuzz/regressions");
  }

  // The target's return value is ignored: a row passes when the target returns without crashing,
  // throwing or failing a check of its own.
  void rejouer() {
    QFETCH(Cible, cible);
    QFETCH(QString, fichier);
    QFile f(fichier);
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(fichier));
    const QByteArray octets = f.readAll();
    try {
      // The size is passed along, so zero bytes inside the file are replayed like the others.
      cible(reinterpret_cast<const uint8_t*>(octets.constData()), size_t(octets.size()));
    } catch (const std::exception& e) {
      QFAIL(e.what());
    }
  }
};

QTEST_MAIN(TestFuzzRegressions)
#include "test_fuzz_regressions.moc"
