// An installation this account cannot write: the window says so for as long
// as it is open, makes a private copy only when asked, and a save by a member
// of the installation's group keeps the group.
#include "core/catalogue.h"
#include "core/dossierpersonnel.h"
#include "core/etat.h"
#include "core/fichiers.h"
#include "core/profil.h"
#include "core/textes.h"
#include "core/utilisateur.h"
#include "fauxdialogues.h"
#include "installation.h"
#include "mainwindow/demarrage_fenetre.h"
#include "mainwindow/pilote.h"
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

QString natif(const QString& dossier) { return QDir::toNativeSeparators(QDir::cleanPath(dossier)); }

// The program's folder made read-only for the length of a test.
struct LectureSeule {
  QString dossier;
  explicit LectureSeule(const QString& d) : dossier(d) {
    QFile::setPermissions(dossier, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  }
  ~LectureSeule() {
    QFile::setPermissions(dossier, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
};

} // namespace

class TestInstallationPartagee : public QObject {
  Q_OBJECT
  QTemporaryDir donnees; // the user's data folder, where a private copy goes

  QWidget* avis(pilote* f) { return f->findChild<QWidget*>(QStringLiteral("avisinstallation")); }
  QString texteavis(pilote* f) {
    auto* l = f->findChild<QLabel*>(QStringLiteral("texteavisinstallation"));
    return l ? l->text() : QString();
  }
  QPushButton* bouton(pilote* f) { return f->findChild<QPushButton*>(QStringLiteral("copiepersonnelle")); }

private slots:
  void initTestCase() { qputenv("XDG_DATA_HOME", QFile::encodeName(donnees.path())); }

  void inscriptible_rien_a_dire() {
    FauxDialogues faux;
    InstallationTemporaire inst;
    std::unique_ptr<pilote> f(demarrer(inst.dossier()));
    QVERIFY(avis(f.get()));
    QVERIFY(avis(f.get())->isHidden());
    QCOMPARE(faux.verifier(), QString());
  }

  // Said on the window, not in a box, and nothing is copied unasked.
  void lecture_seule_dite_sous_les_onglets() {
    if (geteuid() == 0) QSKIP("root writes read-only folders; scripts/test runs the suite unprivileged");
    FauxDialogues faux;
    InstallationTemporaire inst;
    const LectureSeule protege(inst.dossier());
    std::unique_ptr<pilote> f(demarrer(inst.dossier()));
    QVERIFY(avis(f.get()));
    QVERIFY(avis(f.get())->isVisible());
    const QString t = texteavis(f.get());
    QVERIFY2(t.contains(natif(inst.dossier())), qPrintable(t));
    QVERIFY2(t.contains(chargetexte(9505)), qPrintable(t)); // why: a folder its own group cannot write
    QVERIFY(bouton(f.get())->isVisible());
    QCOMPARE(bouton(f.get())->text(), chargetexte(9508));
    // Under the tabs.
    auto* onglet = f->findChild<QWidget*>(QStringLiteral("onglet"));
    QVERIFY(avis(f.get())->geometry().top() >= onglet->geometry().bottom());
    QVERIFY(!inst.registrecontient(QStringLiteral("BASE"), QStringLiteral("APPLICATION")));
    QVERIFY(!QFileInfo::exists(dossierpersonnelpardefaut()));
    QCOMPARE(faux.verifier(), QString());
  }

  // Chosen on that line: the copy is made, the window asks to be reopened,
  // and the reopened window says it edits the copy, not the shared folder.
  void copie_personnelle_sur_demande() {
    if (geteuid() == 0) QSKIP("root writes read-only folders; scripts/test runs the suite unprivileged");
    FauxDialogues faux;
    InstallationTemporaire inst;
    QDir(dossierpersonnelpardefaut()).removeRecursively();
    {
      const LectureSeule protege(inst.dossier());
      std::unique_ptr<pilote> f(demarrer(inst.dossier()));
      f->show();
      QSignalSpy rouvrir(f.get(), &pilote::rouvrir);
      QTest::mouseClick(bouton(f.get()), Qt::LeftButton);
      QCOMPARE(rouvrir.count(), 1);
      QCOMPARE(inst.lireregistretest(QStringLiteral("BASE"), QStringLiteral("APPLICATION")),
               dossierpersonnelpardefaut());
      QVERIFY(QFileInfo::exists(dossierpersonnelpardefaut() + QStringLiteral("/pilote.ini")));
      std::unique_ptr<pilote> g(demarrer(inst.dossier()));
      QVERIFY(avis(g.get())->isVisibleTo(g.get()));
      QCOMPARE(texteavis(g.get()), chargetexte(9509).arg(natif(dossierpersonnelpardefaut()), natif(inst.dossier())));
      QVERIFY(bouton(g.get())->isHidden());
    }
    QCOMPARE(faux.verifier(), QString());
    QDir(dossierpersonnelpardefaut()).removeRecursively();
  }

  // On a private copy the notice line offers the way back: after a question,
  // the copy is no longer the application folder (nor the database folder it
  // had become), every other per-user value stays as written, the line says
  // what the next start uses, and the next start uses the shared installation.
  void retour_au_partage() {
    FauxDialogues faux;
    InstallationTemporaire inst;
    const QString copie = dossierpersonnelpardefaut();
    QDir(copie).removeRecursively();
    QVERIFY(QDir().mkpath(copie + QStringLiteral("/langues")));
    for (const char* n : {"pilote.ini", "langues/RES2000.FR", "langues/RES2000.EN"})
      QVERIFY(QFile::copy(inst.chemin(QLatin1String(n)), copie + QLatin1Char('/') + QLatin1String(n)));
    inst.fixerregistre(QStringLiteral("BASE"), QStringLiteral("APPLICATION"), copie);
    inst.fixerregistre(QStringLiteral("BASE"), QStringLiteral("CHEMIN"), copie);
    inst.fixerregistre(QStringLiteral("EDITEUR"), QStringLiteral("CHEMIN"), QStringLiteral("/ailleurs"));
    auto magasin = [] {
      QFile f(emplacementregistre());
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray avant = magasin();
    {
      std::unique_ptr<pilote> f(demarrer(inst.dossier()));
      f->show();
      QCOMPARE(texteavis(f.get()), chargetexte(9509).arg(natif(copie), natif(inst.dossier())));
      auto* retour = f->findChild<QPushButton*>(QStringLiteral("retourpartage"));
      QVERIFY(retour);
      QVERIFY(retour->isVisible());
      QCOMPARE(retour->text(), chargetexte(9854));
      faux.attendremessage(Reponse::Non);
      QTest::mouseClick(retour, Qt::LeftButton);
      QCOMPARE(magasin(), avant);
      QVERIFY(retour->isVisible());
      faux.attendremessage(Reponse::Oui);
      QTest::mouseClick(retour, Qt::LeftButton);
      QCOMPARE(faux.verifier(), QString());
      QCOMPARE(faux.appels.size(), 2);
      QCOMPARE(faux.appels[1].texte, chargetexte(9855).arg(natif(copie), natif(inst.dossier())));
      QVERIFY(!inst.registrecontient(QStringLiteral("BASE"), QStringLiteral("APPLICATION")));
      QVERIFY(!inst.registrecontient(QStringLiteral("BASE"), QStringLiteral("CHEMIN")));
      QCOMPARE(inst.lireregistretest(QStringLiteral("EDITEUR"), QStringLiteral("CHEMIN")), QStringLiteral("/ailleurs"));
      QByteArrayList restes;
      for (const QByteArray& l : avant.split('\n'))
        if (l != "APPLICATION=" + QFile::encodeName(copie) && l != "CHEMIN=" + QFile::encodeName(copie)) restes << l;
      QCOMPARE(magasin(), restes.join('\n'));
      QCOMPARE(texteavis(f.get()), chargetexte(9856).arg(natif(inst.dossier())));
      QVERIFY(retour->isHidden());
    }
    QVERIFY(QFileInfo::exists(copie + QStringLiteral("/pilote.ini"))); // the copy itself stays
    std::unique_ptr<pilote> g(demarrer(inst.dossier()));
    QCOMPARE(QDir::cleanPath(parametre<Reglage::BASE_APPLICATION>()), QDir::cleanPath(inst.dossier()));
    QCOMPARE(QDir::cleanPath(parametre<Reglage::BASE_CHEMIN>()), QDir::cleanPath(inst.dossier()));
    QVERIFY(avis(g.get())->isHidden());
    QCOMPARE(faux.verifier(), QString());
    QDir(copie).removeRecursively();
  }

  // The package's layout: a set-group-ID folder of the administrators' group.
  // A member's save replaces the file and the group stays.
  void sauvegarde_garde_le_groupe() {
    const int n = getgroups(0, nullptr);
    std::vector<gid_t> groupes(size_t(qMax(n, 0)));
    if (n > 0) getgroups(n, groupes.data());
    gid_t autre = 0;
    bool trouve = false;
    for (gid_t g : groupes)
      if (g != getegid()) {
        autre = g;
        trouve = true;
        break;
      }
    // Root may give a file to any group.
    if (!trouve && geteuid() == 0)
      for (const char* nom : {"users", "nogroup"})
        if (const group* g = getgrnam(nom); g && !trouve) {
          autre = g->gr_gid;
          trouve = true;
        }
    if (!trouve) QSKIP("the test account has no supplementary group");
    QTemporaryDir d;
    const QByteArray dossier = QFile::encodeName(d.path());
    QCOMPARE(chown(dossier.constData(), uid_t(-1), autre), 0);
    QCOMPARE(chmod(dossier.constData(), 02775), 0);
    const QString ini = d.path() + QStringLiteral("/pilote.ini");
    QFile f(ini);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[LANGUE]\r\nEXTENSION=FR\r\n");
    f.close();
    QCOMPARE(chmod(QFile::encodeName(ini).constData(), 0664), 0);
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(ini).constData(), &st), 0);
    QCOMPARE(st.st_gid, autre);
    QVERIFY(ecrirechaineini(QStringLiteral("LANGUE"), QStringLiteral("EXTENSION"), QStringLiteral("EN"), ini));
    QCOMPARE(::stat(QFile::encodeName(ini).constData(), &st), 0);
    QCOMPARE(st.st_gid, autre);
    QCOMPARE(st.st_mode & 07777, mode_t(0664));
  }
};

QTEST_MAIN(TestInstallationPartagee)
#include "test_installation_partagee.moc"
