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
