// The line under the tabs when this account cannot save the installation: on
// Windows it gives Windows' reason and remedy (run as administrator, or the
// share's permissions), never the Unix group's.
#include "core/accesinstallation.h"
#include "core/etat.h"
#include "core/numerostextes.h"
#include "core/textes.h"
#include "installation.h"
#include "mainwindow/avisinstallation.h"
#include <QDir>
#include <QLabel>
#include <QtTest>
#ifdef Q_OS_WIN
#include <windows.h>
#endif

class TestAvisInstallation : public QObject {
  Q_OBJECT
  InstallationTemporaire inst;

  // The line's text, empty when it is hidden.
  static QString ligne(const AccesInstallation& a) {
    AvisInstallation avis;
    avis.afficher(a, LecteurTextes());
    if (avis.isHidden()) return QString();
    auto* l = avis.findChild<QLabel*>(QStringLiteral("texteavisinstallation"));
    return l ? l->text() : QString();
  }

private slots:
  void initTestCase() { inst.chargercoeur(); }

  void windows_data() {
    QTest::addColumn<bool>("sansadministrateur");
    QTest::addColumn<bool>("reseau");
    QTest::addColumn<int>("raison");
    QTest::addColumn<int>("remede"); // 0: none
    QTest::newRow("not elevated") << true << false << int(textes::RefusSansAdministrateur)
                                  << int(textes::RemedeExecuterEnAdministrateur);
    QTest::newRow("network share") << false << true << int(textes::PartageRefuse) << int(textes::RemedeDroitsPartage);
    QTest::newRow("already administrator") << false << false << int(textes::DossierLectureSeule) << 0;
  }
  void windows() {
    QFETCH(bool, sansadministrateur);
    QFETCH(bool, reseau);
    QFETCH(int, raison);
    QFETCH(int, remede);
    AccesInstallation a;
    a.etat = AccesInstallation::Etat::LectureSeule;
    a.dossier = QStringLiteral("C:\\Program Files\\NOVALECTOR2000");
    a.utilisateur = QStringLiteral("alice");
    a.sansadministrateur = sansadministrateur;
    a.reseau = reseau;
    // Windows' reason, and its remedy; nothing of the Unix group's wording.
    QString attendu = chargetexte(textes::InstallationNonModifiable).arg(a.dossier, chargetexte(qint16(raison)));
    if (remede) attendu += QLatin1Char(' ') + chargetexte(qint16(remede));
    QCOMPARE(ligne(a), attendu);
  }

  // The platform's own answer: a pilote.ini this account may not write
  // (read-only attribute) is found by trying, and named with the folder's
  // Windows form; running as administrator would not help, so it is not advised.
  void refus_trouve() {
#ifndef Q_OS_WIN
    QSKIP("Windows' permissions and elevation: run in the Windows build (scripts/test-windows)");
#else
    const QString ini = inst.chemin(QStringLiteral("pilote.ini"));
    const std::wstring nom = QDir::toNativeSeparators(ini).toStdWString();
    QVERIFY(SetFileAttributesW(nom.c_str(), FILE_ATTRIBUTE_READONLY));
    const HANDLE h = CreateFileW(nom.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      CloseHandle(h);
      SetFileAttributesW(nom.c_str(), FILE_ATTRIBUTE_NORMAL);
      QSKIP("this account writes read-only files here (Wine run as root)");
    }
    const AccesInstallation a = accesinstallation(QString());
    SetFileAttributesW(nom.c_str(), FILE_ATTRIBUTE_NORMAL);
    QCOMPARE(a.etat, AccesInstallation::Etat::LectureSeule);
    QCOMPARE(a.dossier, QDir::toNativeSeparators(QDir::cleanPath(inst.dossier())));
    QVERIFY(!a.reseau);
    QVERIFY(!a.sansadministrateur);
    QVERIFY(a.groupe.isEmpty());
    QVERIFY(accesinstallation(QString()).etat == AccesInstallation::Etat::Inscriptible);
#endif
  }
};

QTEST_MAIN(TestAvisInstallation)
#include "test_avisinstallation.moc"
