// Why a write failed, told in the interface language: the settings file made
// read-only, its folder read-only, changed without end by another program,
// replaced by a link leading out, or kept by another writer's lock. The
// message names the file once, on its own line.
#include "core/dialogues.h"
#include "core/etat.h"
#include "core/textes.h"
#include "fauxdialogues.h"
#include "installation.h"
#include "systeme.h"
#include "mainwindow/demarrage_fenetre.h"
#include "mainwindow/pilote.h"
#include <QCheckBox>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <fcntl.h>
#include <memory>
#include <thread>
#include <unistd.h>

namespace {

enum class Panne { FichierLectureSeule, DossierLectureSeule, Instable, LienSortant, VerrouTenu };

// What another program does: truncate, then write, in place, without end.
// A thread of its own, and the same again at each turn of the event loop
// (which a waiting write keeps running): however loaded the machine, the
// file never stays the same as long as a reader watches it.
class EcrivainSansFin {
public:
  EcrivainSansFin(const QByteArray& chemin, const QByteArray& octets)
      : chemin(chemin), octets(octets), fil([this] {
          while (!fin && ecrire()) ::usleep(500);
        }) {
    QObject::connect(&minuterie, &QTimer::timeout, [this] { ecrire(); });
    minuterie.start(0);
  }
  ~EcrivainSansFin() {
    minuterie.stop();
    fin = true;
    fil.join();
  }

private:
  bool ecrire() {
    const int fd = ::open(chemin.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::write(fd, octets.constData(), size_t(octets.size())) >= 0;
    ::close(fd);
    return ok;
  }

  const QByteArray chemin, octets;
  std::atomic<bool> fin{false};
  QTimer minuterie;
  std::thread fil;
};

} // namespace

class TestRaisons : public QObject {
  Q_OBJECT
private slots:
  void raison_dans_la_langue_data() {
    QTest::addColumn<QString>("langue");
    QTest::addColumn<int>("panne");
    QTest::addColumn<QString>("mot"); // a word only that language's reason has
    const struct {
      Panne panne;
      const char* nom;
      const char* francais;
      const char* anglais;
    } cas[] = {
        {Panne::FichierLectureSeule, "read-only file", "lecture seule", "read-only"},
        {Panne::DossierLectureSeule, "read-only folder", "refusé", "denied"},
        {Panne::Instable, "file that keeps changing", "changer", "changing"},
        {Panne::LienSortant, "link leading out", "non suivi", "not followed"},
        {Panne::VerrouTenu, "lock held by another writer", "garde son verrou", "keeps its lock"},
    };
    for (const auto& c : cas) {
      QTest::newRow(qPrintable(QStringLiteral("FR, %1").arg(QLatin1String(c.nom))))
          << QStringLiteral("FR") << int(c.panne) << QString::fromUtf8(c.francais);
      QTest::newRow(qPrintable(QStringLiteral("EN, %1").arg(QLatin1String(c.nom))))
          << QStringLiteral("EN") << int(c.panne) << QString::fromUtf8(c.anglais);
    }
  }
  void raison_dans_la_langue() {
    QFETCH(QString, langue);
    QFETCH(int, panne);
    QFETCH(QString, mot);
    const Panne p = Panne(panne);
    if (p == Panne::FichierLectureSeule) SAUTERSILECTURESEULEIGNOREE(false);
    if (p == Panne::DossierLectureSeule) SAUTERSILECTURESEULEIGNOREE(true);

    FauxDialogues faux;
    InstallationTemporaire inst;
    inst.choisirlangue(langue);
    const QByteArray ini = inst.lire(QStringLiteral("pilote.ini"));
    std::unique_ptr<pilote> f(demarrer(inst.dossier()));
    QVERIFY(f);
    QCOMPARE(etat().extensioncourante, langue);
    const QString fichier = inst.chemin(QStringLiteral("pilote.ini"));
    QCOMPARE(etat().fichierparametres, fichier);
    const QByteArray natif = QFile::encodeName(fichier);

    QTemporaryDir ailleurs;
    std::unique_ptr<EcrivainSansFin> ecrivain;
    int verrou = -1;
    QString attendu;
    switch (p) {
    case Panne::FichierLectureSeule:
      QVERIFY(QFile(fichier).setPermissions(QFileDevice::ReadOwner));
      attendu = chargetexte(9880);
      break;
    case Panne::DossierLectureSeule:
      QVERIFY(QFile(inst.dossier()).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
      attendu = avecvaleur(inst.dossier(), chargetexte(9890));
      break;
    case Panne::Instable:
      ecrivain = std::make_unique<EcrivainSansFin>(natif, ini);
      attendu = chargetexte(9884);
      break;
    case Panne::LienSortant: {
      const QString dehors = ailleurs.filePath(QStringLiteral("pilote.ini"));
      QFile::copy(fichier, dehors);
      QVERIFY(QFile::remove(fichier));
      QVERIFY(QFile::link(dehors, fichier));
      attendu = chargetexte(9887).arg(QFileInfo(dehors).canonicalFilePath());
      break;
    }
    case Panne::VerrouTenu: {
      // An open-file lock: held against this very process's next open too.
      const QString chemin = inst.chemin(QStringLiteral(".pilote.ini.verrou"));
      verrou = ::open(QFile::encodeName(chemin).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
      QVERIFY(verrou >= 0);
      struct flock l {};
      l.l_type = F_WRLCK;
      l.l_whence = SEEK_SET;
      QCOMPARE(::fcntl(verrou, F_OFD_SETLK, &l), 0);
      // Who holds it ends the reason: the process, named by its number.
      const QString t = chargetexte(9889);
      attendu = t.left(t.indexOf(QLatin1String("%2"))).arg(chemin);
      break;
    }
    }
    QVERIFY(!attendu.isEmpty());

    f->show();
    auto* c = f->findChild<QCheckBox*>(QStringLiteral("Checkfond"));
    QVERIFY(c);
    const bool avant = c->isChecked();
    faux.attendremessage(REPONSE_OK);
    c->click();
    ecrivain.reset();
    if (verrou >= 0) ::close(verrou);
    QFile(inst.dossier()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(c->isChecked(), avant);
    QCOMPARE(faux.appels.size(), 1);
    const QString message = faux.appels[0].texte;
    const QStringList lignes = message.split(QLatin1Char('\n'));
    QCOMPARE(lignes.size(), 5);
    QCOMPARE(lignes[0], chargetexte(9100));
    QCOMPARE(lignes[1], fichier);
    const QString cause = chargetexte(9112) + QLatin1Char(' ');
    QVERIFY2(lignes[2].startsWith(cause), qPrintable(lignes[2]));
    const QString raison = lignes[2].mid(cause.size());
    if (p == Panne::VerrouTenu) {
      QVERIFY2(raison.startsWith(attendu), qPrintable(raison));
      QVERIFY2(raison.contains(QString::number(::getpid())), qPrintable(raison));
    } else {
      QCOMPARE(raison, attendu);
    }
    QVERIFY2(raison.contains(mot), qPrintable(raison));
    QCOMPARE(message.count(fichier), 1);
    QCOMPARE(faux.verifier(), QString());
  }
};

QTEST_MAIN(TestRaisons)
#include "test_raisons.moc"
