// First run from a program folder the administrator cannot write.
#include "core/dossierpersonnel.h"
#include "core/etat.h"
#include "core/fichiers.h"
#include "fauxdialogues.h"
#include "installation.h"
#include "systeme.h"
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Checks what preparerdossierpersonnel does when the installation can or cannot be written. Each
// test builds a temporary installation, points the shared etat() at it, makes the folder or its
// pilote.ini read-only where needed, then calls the function. A returned path means that the
// personal folder was newly taken into use; an empty string means that nothing changed. The
// results are then read back from the copied files and from the BASE section of the test registry.
class TestDossierPersonnel : public QObject {
  Q_OBJECT
  static void proteger(const InstallationTemporaire& inst, bool lecture) {
    // The execute bit stays on in both modes, because without it the files inside the folder could
    // not be opened, even for reading.
    const auto rx = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
    QFile::setPermissions(inst.dossier(), lecture ? rx : rx | QFileDevice::WriteOwner);
  }

private slots:
  void dossier_inscriptible_rien_ne_change() {
    FauxDialogues f;
    InstallationTemporaire inst;
    QTemporaryDir perso;
    etat().dossierprogramme = inst.dossier();
    QCOMPARE(preparerdossierpersonnel(perso.path()), QString());
    QVERIFY(!inst.registrecontient(QStringLiteral("BASE"), QStringLiteral("APPLICATION")));
    QVERIFY(QDir(perso.path()).isEmpty());
  }

  // The copy is made from the installation: the program's folder, or the
  // shared installation the launcher names apart from it.
  void dossier_protege_copie_personnelle_data() {
    QTest::addColumn<bool>("apart");
    QTest::newRow("program's folder") << false;
    QTest::newRow("installation apart from the program") << true;
  }
  void dossier_protege_copie_personnelle() {
    QFETCH(bool, apart);
    SAUTERSILECTURESEULEIGNOREE(true);
    FauxDialogues f;
    InstallationTemporaire inst;
    QTemporaryDir racine, programme;
    // This subfolder does not exist yet, so the call has to create it as well as fill it.
    const QString perso = racine.path() + QStringLiteral("/NOVALECTOR2000");
    // In the "apart" row the program's folder is an empty, writable one: the files can only come
    // from dossierinstallation, and it is that folder's protection that counts.
    etat().dossierprogramme = apart ? programme.path() : inst.dossier();
    etat().dossierinstallation = apart ? inst.dossier() : QString();
    proteger(inst, true);
    QCOMPARE(preparerdossierpersonnel(perso), perso);
    proteger(inst, false);
    etat().dossierinstallation.clear();
    // Inside the loop f is a file name and hides the FauxDialogues f, which is checked further
    // down.
    for (const char* f : {"pilote.ini", "empty.dat", "linkerempty.dat", "langues/RES2000.FR", "langues/RES2000.EN",
                          "langues/france.bmp", "langues/anglais.rle"}) {
      QFile copie(perso + QLatin1Char('/') + QLatin1String(f));
      QVERIFY2(copie.open(QIODevice::ReadOnly), f);
      QCOMPARE(copie.readAll(), inst.lire(QLatin1String(f)));
    }
    QCOMPARE(inst.lireregistretest(QStringLiteral("BASE"), QStringLiteral("APPLICATION")), perso);
    QCOMPARE(inst.lireregistretest(QStringLiteral("BASE"), QStringLiteral("CHEMIN")), perso);
    // Start-up then reads and writes the copy.
    inst.chargercoeur();
    QCOMPARE(etat().fichierparametres, perso + SEPARATEUR + QStringLiteral("pilote.ini"));
    QVERIFY(QFileInfo(etat().fichierparametres).isWritable());
    QCOMPARE(f.verifier(), QString());
    // Chosen once: the next start says nothing.
    proteger(inst, true);
    // The folder is protected again, yet the result is empty: the choice stored by the first call
    // settles it.
    QCOMPARE(preparerdossierpersonnel(perso), QString());
    proteger(inst, false);
  }

  void dossier_de_base_deja_choisi_garde() {
    SAUTERSILECTURESEULEIGNOREE(true);
    FauxDialogues f;
    InstallationTemporaire inst;
    QTemporaryDir perso;
    inst.fixerregistre(QStringLiteral("BASE"), QStringLiteral("CHEMIN"), QStringLiteral("/srv/base"));
    inst.ecrire(QStringLiteral("pilote.ini"), "[LANGUE]\r\n");
    // Only the file loses its write permission; the folder around it stays writable.
    QFile::setPermissions(inst.chemin(QStringLiteral("pilote.ini")), QFileDevice::ReadOwner);
    etat().dossierprogramme = inst.dossier();
    QCOMPARE(preparerdossierpersonnel(perso.path()), perso.path()); // a read-only pilote.ini is enough
    // A CHEMIN already set survives, whereas the earlier test, which sets none, finds the personal
    // folder there.
    QCOMPARE(inst.lireregistretest(QStringLiteral("BASE"), QStringLiteral("CHEMIN")), QStringLiteral("/srv/base"));
    QFile copie(perso.path() + QStringLiteral("/pilote.ini"));
    QVERIFY(copie.open(QIODevice::ReadOnly));
    QCOMPARE(copie.readAll(), QByteArray("[LANGUE]\r\n"));
  }

  void copie_existante_jamais_remplacee() {
    SAUTERSILECTURESEULEIGNOREE(true);
    FauxDialogues f;
    InstallationTemporaire inst;
    QTemporaryDir perso;
    QFile ancien(perso.path() + QStringLiteral("/pilote.ini"));
    QVERIFY(ancien.open(QIODevice::WriteOnly));
    ancien.write("[EDITEUR]\r\nUNITE=1\r\n");
    // Closing flushes the text to disk before the call looks at it, and lets the same QFile be
    // reopened below.
    ancien.close();
    etat().dossierprogramme = inst.dossier();
    proteger(inst, true);
    // The folder is still taken into use and returned, even though its pilote.ini is kept as it
    // was.
    QCOMPARE(preparerdossierpersonnel(perso.path()), perso.path());
    proteger(inst, false);
    QVERIFY(ancien.open(QIODevice::ReadOnly));
    QCOMPARE(ancien.readAll(), QByteArray("[EDITEUR]\r\nUNITE=1\r\n"));
  }
};

QTEST_MAIN(TestDossierPersonnel)
#include "test_dossierpersonnel.moc"
