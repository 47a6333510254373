// The per-user store and the scripted dialogs the other tests rely on.
#include "core/textes.h"
#include "core/utilisateur.h"
#include "fauxdialogues.h"
#include "installation.h"
#include <QFile>
#include <QSettings>
#include <QtTest>

class TestUtilisateur : public QObject {
  Q_OBJECT
private slots:
  void lecture_et_ecriture() {
    InstallationTemporaire inst;
    const QString b = QStringLiteral("BASE");
    QCOMPARE(lireregistre(b, QStringLiteral("CHEMIN"), QStringLiteral("defaut")), QStringLiteral("defaut"));
    QCOMPARE(lireregistre(b, QStringLiteral("CHEMIN")), QString());
    QVERIFY(ecrireregistre(b, QStringLiteral("CHEMIN"), QStringLiteral("/srv/a, b")));
    QCOMPARE(lireregistre(b, QStringLiteral("CHEMIN"), QStringLiteral("defaut")), QStringLiteral("/srv/a, b"));
    QVERIFY(ecrireregistre(b, QStringLiteral("VIDE"), QString()));
    QCOMPARE(lireregistre(b, QStringLiteral("VIDE"), QStringLiteral("defaut")), QString());  // present but empty
    QCOMPARE(inst.lireregistretest(b, QStringLiteral("CHEMIN")), QStringLiteral("/srv/a, b"));
  }

  // Whatever the text, Qt's own reader takes it back as written.
  void aller_retour_data() {
    QTest::addColumn<QString>("valeur");
    QTest::newRow("comma") << QStringLiteral("/srv/a, b");
    QTest::newRow("at sign") << QStringLiteral("@Invalid()");
    QTest::newRow("quotes and backslash") << QStringLiteral("a\\\"b\\");
    QTest::newRow("accents then hex digits") << QString::fromUtf8("été abc 1\u00e9f");
    QTest::newRow("control") << QStringLiteral("\x01""abc\tz");
    QTest::newRow("outside the BMP") << QString::fromUtf8("\xF0\x9F\x98\x80 \xE6\x97\xA5");
    QTest::newRow("blanks around") << QStringLiteral("  x  ");
    QTest::newRow("semicolon and equals") << QStringLiteral("a;b=c #d");
  }
  void aller_retour() {
    QFETCH(QString, valeur);
    InstallationTemporaire inst;
    inst.fixerregistre(QStringLiteral("EDITEUR"), QStringLiteral("AUTRE"), QStringLiteral("garde"));
    QVERIFY(ecrireregistre(QStringLiteral("EDITEUR"), QStringLiteral("TEXTEENTETEFONTE"), valeur));
    QCOMPARE(lireregistre(QStringLiteral("EDITEUR"), QStringLiteral("TEXTEENTETEFONTE")), valeur);
    QCOMPARE(inst.lireregistretest(QStringLiteral("EDITEUR"), QStringLiteral("TEXTEENTETEFONTE")), valeur);
    QCOMPARE(inst.lireregistretest(QStringLiteral("EDITEUR"), QStringLiteral("AUTRE")), QStringLiteral("garde"));
    // Changed again at once, to a text of the same length: read back anew.
    QString autre = valeur;
    autre[0] = autre[0] == QLatin1Char('Z') ? QLatin1Char('Y') : QLatin1Char('Z');
    QVERIFY(ecrireregistre(QStringLiteral("EDITEUR"), QStringLiteral("TEXTEENTETEFONTE"), autre));
    QCOMPARE(lireregistre(QStringLiteral("EDITEUR"), QStringLiteral("TEXTEENTETEFONTE")), autre);
  }

  void ecriture_refusee_signalee() {
    InstallationTemporaire inst;
    QVERIFY(ecrireregistre(QStringLiteral("EDITEUR"), QStringLiteral("A"), QStringLiteral("1")));
    const QString fichier = QSettings(QSettings::NativeFormat, QSettings::UserScope, NOMAPPLICATION, NOMAPPLICATION).fileName();
    QVERIFY(QFile::exists(fichier));
    QFile::setPermissions(fichier, QFileDevice::ReadOwner);
    QFile::setPermissions(QFileInfo(fichier).absolutePath(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool ok = ecrireregistre(QStringLiteral("EDITEUR"), QStringLiteral("A"), QStringLiteral("2"));
    QFile::setPermissions(QFileInfo(fichier).absolutePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(fichier, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (geteuid() == 0) QSKIP("root writes read-only files; scripts/test runs the suite unprivileged");
    QVERIFY(!ok);
  }

  void dialogue_inattendu_signale() {
    FauxDialogues f;
    InstallationTemporaire inst(InstallationTemporaire::Contenu::Vide);
    inst.chargercoeur();  // text 1212 is missing: one box nobody expected
    QVERIFY(f.verifier().contains(QStringLiteral("unexpected message box")));
    f.oublier();
    f.attendremessage(REPONSE_OUI);
    QVERIFY(f.verifier().contains(QStringLiteral("never shown")));
    QCOMPARE(f.message(QStringLiteral("q"), 4, QString()), int(REPONSE_OUI));
    QCOMPARE(f.verifier(), QString());
  }
};

QTEST_MAIN(TestUtilisateur)
#include "test_utilisateur.moc"
