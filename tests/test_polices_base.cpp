// Print fonts chosen through the font dialog, and database creation on real files.
#include "core/catalogue.h"
#include "reglages_essai.h"
#include "core/dialogues.h"
#include "core/etat.h"
#include "fauxdialogues.h"
#include "installation.h"
#include "systeme.h"
#include "settingsdialogs/basededonnees.h"
#include "settingsdialogs/polices.h"
#include <QDir>
#include <QFile>
#include <QtTest>

// Drives the font choice and the database creation with scripted dialog answers and a temporary
// installation, then checks return values, recorded dialog calls, settings and files. In each case
// the files and registry values that start-up must see are prepared first, chargercoeur() then
// loads them, and the expected answers are queued before the call under test. The font cases
// follow one choice into its store and into memory; the database cases follow the copy of two
// model files over their targets, including refusal and failure. Qt Test runs a slot once per row
// of its matching _data function.
class TestPolicesBase : public QObject {
  Q_OBJECT
  const QString E = QStringLiteral("EDITEUR");

private slots:
  void choix_de_police_data() {
    QTest::addColumn<double>("taille");
    QTest::addColumn<int>("attendue");
    QTest::addColumn<bool>("gras");
    QTest::addColumn<bool>("italique");
    // The two halves together pin rounding to the even neighbour: 10.5 gives 10 and 11.5 gives 12.
    // Rounding halves up would give 11 for the first, and cutting the fraction would give 11 for
    // the second.
    QTest::newRow("10.5 vers 10") << 10.5 << 10 << true << true;
    QTest::newRow("11.5 vers 12") << 11.5 << 12 << false << false;
    QTest::newRow("entier") << 14.0 << 14 << true << false;
  }
  void choix_de_police() {
    QFETCH(double, taille);
    QFETCH(int, attendue);
    QFETCH(bool, gras);
    QFETCH(bool, italique);
    FauxDialogues f;
    InstallationTemporaire inst;
    inst.chargercoeur();
    const QByteArray avant = inst.lire(QStringLiteral("pilote.ini"));
    ChoixPolice choisie;
    choisie.nom = QStringLiteral("DejaVu Serif");
    choisie.taille = taille;
    choisie.gras = gras;
    choisie.italique = italique;
    // Documents: per-user store only.
    f.attendrepolice(choisie);
    QVERIFY(choisirpolice(Famille::Documents, 1));
    // The recorded call holds what the dialog was opened with, not what was picked: Arial 10 here,
    // although the answer is DejaVu Serif.
    QCOMPARE(f.appels.last().police.nom, QStringLiteral("Arial"));
    QCOMPARE(f.appels.last().police.taille, 10.0);
    QCOMPARE(f.appels.last().police.options, 259);
    const QString un = QStringLiteral("1"), zero = QStringLiteral("0");
    // The size is stored as a number with a leading blank, " 10" for 10.5, while bold and italic
    // are a bare "1" or "0".
    QCOMPARE(inst.lireregistretest(E, QStringLiteral("TEXTEENTETETAILLE")), QStringLiteral(" %1").arg(attendue));
    QCOMPARE(inst.lireregistretest(E, QStringLiteral("TEXTEENTETEFONTE")), QStringLiteral("DejaVu Serif"));
    QCOMPARE(inst.lireregistretest(E, QStringLiteral("TEXTEENTETEGRAS")), gras ? un : zero);
    QCOMPARE(inst.lireregistretest(E, QStringLiteral("TEXTEENTETEITALIQUE")), italique ? un : zero);
    // The neighbouring header font must stay absent: a choice writes the keys of its own font
    // only.
    QVERIFY(!inst.registrecontient(E, QStringLiteral("NOPAGEENTETETAILLE")));
    QCOMPARE(inst.lire(QStringLiteral("pilote.ini")), avant);
    QCOMPARE(police(Famille::Documents, 1).taille, qint16(attendue));
    // Folders: pilote.ini, keys with "DOSSIER", in order.
    f.attendrepolice(choisie);
    QVERIFY(choisirpolice(Famille::Dossiers, 1));
    const QByteArray apres = inst.lire(QStringLiteral("pilote.ini"));
    // The size keeps its leading blank in the file too, so 11.5 gives "TEXTEENTETETAILLEDOSSIER=
    // 12". The test on the end of the file also fixes that the four rows are added last and next
    // to each other.
    const QByteArray attendu =
        "TEXTEENTETETAILLEDOSSIER= " + QByteArray::number(attendue) +
        "\r\nTEXTEENTETEFONTEDOSSIER=DejaVu Serif\r\nTEXTEENTETEGRASDOSSIER=" + (gras ? "1" : "0") +
        "\r\nTEXTEENTETEITALIQUEDOSSIER=" + (italique ? "1" : "0") + "\r\n";
    QVERIFY2(apres.endsWith(attendu), apres.constData());
    QVERIFY(!inst.registrecontient(E, QStringLiteral("TEXTEENTETETAILLEDOSSIER")));
    QCOMPARE(f.verifier(), QString());
  }

  void police_annulee() {
    FauxDialogues f;
    InstallationTemporaire inst;
    inst.chargercoeur();
    const QByteArray avant = inst.lire(QStringLiteral("pilote.ini"));
    f.attendrepoliceannulee();
    QVERIFY(!choisirpolice(Famille::Dossiers, 3));
    // Cancelling leaves the font in memory equal to a default-built description, so nothing from
    // the dialog may leak into it.
    QCOMPARE(police(Famille::Dossiers, 3), descriptionpolice{});
    QCOMPARE(inst.lire(QStringLiteral("pilote.ini")), avant);
    QCOMPARE(f.verifier(), QString());
  }

  // A choice cancelled, written, or kept in memory but not written (its store
  // read-only): the window tells the administrator only of the last.
  void issue_du_choix_data() {
    QTest::addColumn<bool>("annulee");
    QTest::addColumn<bool>("lectureseule");
    QTest::addColumn<int>("attendue");
    QTest::newRow("ecrite") << false << false << int(PoliceChoisie::Ecrite);
    QTest::newRow("non ecrite") << false << true << int(PoliceChoisie::NonEcrite);
    QTest::newRow("annulee") << true << false << int(PoliceChoisie::Annulee);
    // Cancelling wins over the read-only file: no write is due, so there is no failed write to
    // report.
    QTest::newRow("annulee, fichier en lecture seule") << true << true << int(PoliceChoisie::Annulee);
  }
  void issue_du_choix() {
    QFETCH(bool, annulee);
    QFETCH(bool, lectureseule);
    QFETCH(int, attendue);
    if (lectureseule) SAUTERSILECTURESEULEIGNOREE(false);
    FauxDialogues f;
    InstallationTemporaire inst;
    inst.chargercoeur();
    const QString ini = inst.chemin(QStringLiteral("pilote.ini"));
    const QByteArray avant = inst.lire(QStringLiteral("pilote.ini"));
    // The rights are noted before they are reduced, so that the same ones can be put back after
    // the call.
    const QFileDevice::Permissions droits = QFile::permissions(ini);
    if (lectureseule) QVERIFY(QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::ReadUser));
    ChoixPolice choisie;
    choisie.nom = QStringLiteral("DejaVu Serif");
    choisie.taille = 12;
    if (annulee) f.attendrepoliceannulee();
    else f.attendrepolice(choisie);
    const PoliceChoisie issue = choisirpolice(policede(Famille::Dossiers, 1));
    // Restored before any check, because a failing QCOMPARE leaves the function at once and the
    // file would stay read-only.
    QFile::setPermissions(ini, droits);
    QCOMPARE(int(issue), attendue);
    // Two booleans are compared, so this holds both ways: the file changes when the outcome is
    // Ecrite, and is byte for byte the same for the other two.
    QCOMPARE(inst.lire(QStringLiteral("pilote.ini")) != avant, issue == PoliceChoisie::Ecrite);
    // Chosen, written or not, it is the one in use.
    QCOMPARE(police(Famille::Dossiers, 1).fonte == choisie.nom, !annulee);
    QCOMPARE(f.verifier(), QString());
  }

  void creation_de_la_base() {
    FauxDialogues f;
    InstallationTemporaire inst;
    // An old database is put in place, while linker.dat is not, so one run covers both replacing a
    // target and creating one.
    inst.ecrire(QStringLiteral("nova2000.dat"), "ancienne base");
    inst.chargercoeur();
    f.attendremessage(REPONSE_OUI);
    QVERIFY(creationbase());
    QCOMPARE(f.appels[0].style, 276);
    QVERIFY(f.appels[0].texte.contains(QStringLiteral("\r\n\r\n")));
    QCOMPARE(inst.lire(QStringLiteral("nova2000.dat")), inst.lire(QStringLiteral("empty.dat")));
    QCOMPARE(inst.lire(QStringLiteral("linker.dat")), inst.lire(QStringLiteral("linkerempty.dat")));
    // Two empty contents would also compare equal above; this makes sure something was really
    // copied.
    QVERIFY(!inst.lire(QStringLiteral("linker.dat")).isEmpty());
    QCOMPARE(f.verifier(), QString());
  }

  // Answering no ends the creation with false after the single question, before either target file
  // appears.
  void creation_refusee() {
    FauxDialogues f;
    InstallationTemporaire inst;
    inst.chargercoeur();
    f.attendremessage(REPONSE_NON);
    QVERIFY(!creationbase());
    QVERIFY(!inst.existe(QStringLiteral("nova2000.dat")));
    QVERIFY(!inst.existe(QStringLiteral("linker.dat")));
  }

  void creation_dans_le_dossier_du_demarrage() {
    // The database folder is the one start-up found, whatever the window shows later.
    FauxDialogues f;
    InstallationTemporaire inst;
    // The one-letter contents differ, so swapped models would show: "E" must end in nova2000.dat
    // and "L" in linker.dat.
    inst.ecrire(QStringLiteral("base/empty.dat"), "E");
    inst.ecrire(QStringLiteral("base/linkerempty.dat"), "L");
    // Set before chargercoeur(), since the folder found while loading is the one the creation
    // uses.
    inst.fixerregistre(QStringLiteral("BASE"), QStringLiteral("CHEMIN"), inst.chemin(QStringLiteral("base")));
    inst.chargercoeur();
    f.attendremessage(REPONSE_OUI);
    QVERIFY(creationbase());
    QCOMPARE(inst.lire(QStringLiteral("base/nova2000.dat")), QByteArray("E"));
    QCOMPARE(inst.lire(QStringLiteral("base/linker.dat")), QByteArray("L"));
    QVERIFY(!inst.existe(QStringLiteral("nova2000.dat")));
  }

  void modele_absent() {
    FauxDialogues f;
    InstallationTemporaire inst;
    inst.ecrire(QStringLiteral("nova2000.dat"), "ancienne base");
    inst.ecrire(QStringLiteral("linker.dat"), "ancien lien");
    inst.supprimer(QStringLiteral("empty.dat"));
    inst.chargercoeur();
    f.attendremessage(REPONSE_OUI);
    // The second answer is for the failure message that follows the confirmation.
    f.attendremessage(REPONSE_OK);
    QVERIFY(!creationbase());
    QCOMPARE(f.appels.size(), 2);
    QCOMPARE(f.appels[1].style, int(STYLE_ICONESTOP));
    // The message names the target file, not the absent model. The folder setting is joined to the
    // name directly, so it must already end with a separator.
    QVERIFY(f.appels[1].texte.contains(parametre<Reglage::BASE_CHEMIN>() + QStringLiteral("nova2000.dat")));
    QCOMPARE(inst.lire(QStringLiteral("nova2000.dat")), QByteArray("ancienne base"));
    QCOMPARE(inst.lire(QStringLiteral("linker.dat")), QByteArray("ancien lien")); // second copy not attempted
    QCOMPARE(f.verifier(), QString());
  }

  void destination_en_lecture_seule() {
    SAUTERSILECTURESEULEIGNOREE(true);
    FauxDialogues f;
    InstallationTemporaire inst;
    inst.ecrire(QStringLiteral("base/empty.dat"), "E");
    inst.ecrire(QStringLiteral("base/linkerempty.dat"), "L");
    inst.ecrire(QStringLiteral("base/nova2000.dat"), "ancienne base");
    inst.fixerregistre(QStringLiteral("BASE"), QStringLiteral("CHEMIN"), inst.chemin(QStringLiteral("base")));
    inst.chargercoeur();
    // The folder can still be entered and read, but no entry can be added, renamed or removed in
    // it. The old nova2000.dat keeps its own rights, so its unchanged content below also shows
    // that it is not overwritten in place.
    QFile::setPermissions(inst.chemin(QStringLiteral("base")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    f.attendremessage(REPONSE_OUI);
    f.attendremessage(REPONSE_OK);
    QVERIFY(!creationbase());
    // Write access comes back before the checks, so that a failing one does not leave behind a
    // folder whose files cannot be deleted.
    QFile::setPermissions(inst.chemin(QStringLiteral("base")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(inst.lire(QStringLiteral("base/nova2000.dat")), QByteArray("ancienne base"));
    // The three files are the two models and the old database, so linker.dat was not created
    // either.
    QCOMPARE(QDir(inst.chemin(QStringLiteral("base"))).entryList(QDir::Files).size(), 3); // no temporary left
    QCOMPARE(f.verifier(), QString());
  }
};

// The class is declared in a .cpp file, so the moc output has to be included after it for the test
// slots to be found and linked.
QTEST_MAIN(TestPolicesBase)
#include "test_polices_base.moc"
