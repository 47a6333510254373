// Files: the atomic replace, the write lock, links and attributes kept.
// Kept as one program past 400 lines: its cases share one fixture and read
// as one behaviour.
#include "core/fichiers.h"
#include "installation.h"
#include "resultats.h"
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {
// Permission bits together with the set-id and sticky bits, read from the file behind a link since
// stat follows it. A result of 0 means that stat failed, so a missing file fails the comparison
// with the mode expected.
mode_t mode(const QString& chemin) {
  struct stat st {};
  if (::stat(QFile::encodeName(chemin).constData(), &st) != 0) return 0;
  return st.st_mode & 07777;
}
// QVERIFY returns from this helper only: when chmod fails the test is marked failed, but the
// calling slot goes on.
void changermode(const QString& chemin, mode_t m) { QVERIFY(::chmod(QFile::encodeName(chemin).constData(), m) == 0); }
// Hidden entries are listed too, because the temporaries of a save have names that start with a
// dot. Sorting by name lets a case compare the whole folder with one fixed list.
QStringList contenu(const QString& dossier) {
  return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}
// The path in the bytes that system calls take. The array returned is a temporary, so constData()
// on it is valid only until the end of the statement that calls it.
QByteArray n(const QString& chemin) { return QFile::encodeName(chemin); }

// What another program does: truncate, then write, in place.
void enplace(const QString& chemin, const QByteArray& octets) {
  // No O_CREAT, so the file must already exist. It stays the same file throughout and is empty for
  // a moment, which is what sets this apart from a rename.
  const int fd = ::open(n(chemin).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  QVERIFY(fd >= 0);
  QCOMPARE(::write(fd, octets.constData(), size_t(octets.size())), ssize_t(octets.size()));
  ::close(fd);
}

// A pid no process has (a child that has already exited and been reaped).
pid_t pidmort() {
  const pid_t p = ::fork();
  // _exit and not exit, so that the child neither runs the test program's exit handlers nor
  // flushes its buffers a second time. Until waitpid reaps it the child is a zombie, whose number
  // still counts as a process.
  if (p == 0) ::_exit(0);
  ::waitpid(p, nullptr, 0);
  return p;
}

// An account other than the super-user to save as, or 0.
uid_t autrecompte() {
  // pilotetest is preferred and nobody comes next. 0 can mean "none found" because it is the
  // super-user's own number, the one account that is of no use here.
  if (const passwd* p = ::getpwnam("pilotetest")) return p->pw_uid;
  if (const passwd* p = ::getpwnam("nobody")) return p->pw_uid;
  return 0;
}
} // namespace

class TestFichiers : public QObject {
  Q_OBJECT
private slots:
  void existence() {
    InstallationTemporaire inst(InstallationTemporaire::Contenu::Vide);
    inst.ecrire(QStringLiteral("f.ini"), "x");
    inst.ecrire(QStringLiteral("vide.ini"), QByteArray());
    QDir(inst.dossier()).mkdir(QStringLiteral("dossier"));
    QVERIFY(::mkfifo(QFile::encodeName(inst.chemin(QStringLiteral("tube"))).constData(), 0600) == 0);
    QVERIFY(QFile::link(inst.chemin(QStringLiteral("f.ini")), inst.chemin(QStringLiteral("lien"))));

    QVERIFY(existefichier(inst.chemin(QStringLiteral("f.ini"))));
    QVERIFY(existefichier(inst.chemin(QStringLiteral("vide.ini"))));
    QVERIFY(existefichier(inst.chemin(QStringLiteral("lien")))); // a link to a file is that file
    QVERIFY(!existefichier(inst.chemin(QStringLiteral("dossier"))));
    QVERIFY(!existefichier(inst.chemin(QStringLiteral("tube"))));
    QVERIFY(!existefichier(inst.chemin(QStringLiteral("absent"))));
    QVERIFY(!existefichier(QString()));

    QCOMPARE(longueurfichier(inst.chemin(QStringLiteral("f.ini"))), 1);
    QCOMPARE(longueurfichier(inst.chemin(QStringLiteral("vide.ini"))), 0);
    QCOMPARE(longueurfichier(inst.chemin(QStringLiteral("dossier"))), -1);
    QCOMPARE(longueurfichier(inst.chemin(QStringLiteral("absent"))), -1);
  }

  void separateur_data() {
    QTest::addColumn<QString>("chemin");
    QTest::addColumn<int>("position");
    // The position is one past the last slash, hence also the length of the folder part: in
    // /a/b/RES2000.FR the last slash has index 4, which gives 5. 0 means that there is no folder
    // part.
    QTest::newRow("folder and file") << QStringLiteral("/a/b/RES2000.FR") << 5;
    QTest::newRow("no separator") << QStringLiteral("pilote.ini") << 0;
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("root") << QStringLiteral("/") << 1;
    QTest::newRow("trailing separator") << QStringLiteral("a/b/") << 4;
  }
  void separateur() {
    QFETCH(QString, chemin);
    QFETCH(int, position);
    QCOMPARE(positiondernierseparateur(chemin), position);
  }

  void ecritureneuveetremplacement() {
    InstallationTemporaire inst(InstallationTemporaire::Contenu::Vide);
    const QString f = inst.chemin(QStringLiteral("p.ini"));
    QString erreur = QStringLiteral("old");
    QVERIFY(retenir(ecrireatomique(f, "un"), erreur));
    QVERIFY(erreur.isEmpty());
    QCOMPARE(inst.lire(QStringLiteral("p.ini")), QByteArray("un"));

    changermode(f, 0640);
    QVERIFY(ecrireatomique(f, QByteArray("deux\0trois", 10)));
    QCOMPARE(inst.lire(QStringLiteral("p.ini")), QByteArray("deux\0trois", 10));
    QCOMPARE(mode(f), mode_t(0640));
    QCOMPARE(contenu(inst.dossier()), QStringList{QStringLiteral("p.ini")}); // no temporary left behind
  }

  // A link keeps pointing at the same file; the file behind it is replaced.
  void lien() {
    InstallationTemporaire inst(InstallationTemporaire::Contenu::Vide);
    inst.ecrire(QStringLiteral("vrai.ini"), "a");
    QVERIFY(QFile::link(inst.chemin(QStringLiteral("vrai.ini")), inst.chemin(QStringLiteral("lien.ini"))));
    QVERIFY(ecrireatomique(inst.chemin(QStringLiteral("lien.ini")), "b"));
    // Had the rename landed on the name it was given, lien.ini would now be an ordinary file
    // holding b and vrai.ini would still hold a.
    QVERIFY(QFileInfo(inst.chemin(QStringLiteral("lien.ini"))).isSymLink());
    QCOMPARE(inst.lire(QStringLiteral("vrai.ini")), QByteArray("b"));
  }

  // A read-only file fails even though a rename over it would succeed here.
  void fichierenlectureseule() {
    InstallationTemporaire inst(InstallationTemporaire::Contenu::Vide);
    const QString f = inst.chemin(QStringLiteral("p.ini"));
    inst.ecrire(QStringLiteral("p.ini"), "garde");
    changermode(f, 0444);
    QString erreur;
    QVERIFY(!retenir(ecrireatomique(f, "perdu"), erreur));
    QVERIFY(!erreur.isEmpty());
    QCOMPARE(inst.lire(QStringLiteral("p.ini")), QByteArray("garde"));
    QCOMPARE(mode(f), mode_t(0444));
    QCOMPARE(contenu(inst.dossier()), QStringList{QStringLiteral("p.ini")});
  }

  void dossierenlectureseule() {
    InstallationTemporaire inst(InstallationTemporaire::Contenu::Vide);
    inst.ecrire(QStringLiteral("ro/p.ini"), "garde");
    changermode(inst.chemin(QStringLiteral("ro")), 0555);
    QString erreur;
    QVERIFY(!retenir(ecrireatomique(inst.chemin(QStringLiteral("ro/p.ini")), "perdu"), erreur));
    QVERIFY(!erreur.isEmpty());
    QVERIFY(!ecrireatomique(inst.chemin(QStringLiteral("ro/neuf.ini")), "perdu"));
    changermode(inst.chemin(QStringLiteral("ro")), 0755);
    QCOMPARE(inst.lire(QStringLiteral("ro/p.ini")), QByteArray("garde"));
    QCOMPARE(contenu(inst.chemin(QStringLiteral("ro"))), QStringList{QStringLiteral("p.ini")});
  }

  // A disk that fills up while the new content is written: the old file stays
  // whole. The file-size limit stands in for the full disk.
  void disqueplein() {
    InstallationTemporaire inst(InstallationTemporaire::Contenu::Vide);
    const QString f = inst.chemin(QStringLiteral("p.ini"));
    inst.ecrire(QStringLiteral("p.ini"), "ancien");
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit avant {};
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &avant) == 0);
    struct rlimit petit = avant;
    petit.rlim_cur = 4096;
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &petit) == 0);
    QString erreur;
    const bool ok = retenir(ecrireatomique(f, QByteArray(100000, 'x')), erreur);
    ::setrlimit(RLIMIT_FSIZE, &avant);
    QVERIFY(!ok);
    QVERIFY(!erreur.isEmpty());
    QCOMPARE(inst.lire(QStringLiteral("p.ini")), QByteArray("ancien"));
    QCOMPARE(contenu(inst.dossier()), QStringList{QStringLiteral("p.ini")});
  }

  void dossierabsentoupasunfichier() {
    InstallationTemporaire inst(InstallationTemporaire::Contenu::Vide);
    QString erreur;
    QVERIFY(!retenir(ecrireatomique(inst.chemin(QStringLiteral("absent/p.ini")), "x"), erreur));
    QVERIFY(!erreur.isEmpty());
    QDir(inst.dossier()).mkdir(QStringLiteral("d"));
    QVERIFY(!ecrireatomique(inst.chemin(QStringLiteral("d")), "x"));
    QVERIFY(QFileInfo(inst.chemin(QStringLiteral("d"))).isDir());
  }

  void copie() {
    InstallationTemporaire inst(InstallationTemporaire::Contenu::Vide);
    QByteArray gros(300000, Qt::Uninitialized);
    for (int i = 0; i < gros.size(); ++i) gros[i] = char(i * 7);
    inst.ecrire(QStringLiteral("empty.dat"), gros);
    inst.ecrire(QStringLiteral("nova2000.dat"), "ancienne base");
    changermode(inst.chemin(QStringLiteral("nova2000.dat")), 0600);
    QString erreur;
    QVERIFY(retenir(
        copieratomique(inst.chemin(QStringLiteral("empty.dat")), inst.chemin(QStringLiteral("nova2000.dat"))), erreur));
    QCOMPARE(inst.lire(QStringLiteral("nova2000.dat")), gros);
    QCOMPARE(mode(inst.chemin(QStringLiteral("nova2000.dat"))), mode_t(0600));
    QVERIFY(copieratomique(inst.chemin(QStringLiteral("empty.dat")), inst.chemin(QStringLiteral("neuve.dat"))));
    QCOMPARE(inst.lire(QStringLiteral("neuve.dat")), gros);
    QCOMPARE(contenu(inst.dossier()),
             (QStringList{QStringLiteral("empty.dat"), QStringLiteral("neuve.dat"), QStringLiteral("nova2000.dat")}));
  }

  void copieenechec() {
    InstallationTemporaire inst(InstallationTemporaire::Contenu::Vide);
    inst.ecrire(QStringLiteral("nova2000.dat"), "ancienne base");
    inst.ecrire(QStringLiteral("empty.dat"), "modele");
    QDir(inst.dossier()).mkdir(QStringLiteral("d"));
    QString erreur;
    QVERIFY(
        !retenir(copieratomique(inst.chemin(QStringLiteral("absent.dat")), inst.chemin(QStringLiteral("nova2000.dat"))),
                 erreur));
    QVERIFY(erreur.contains(QStringLiteral("absent.dat")));
    QVERIFY(!copieratomique(inst.chemin(QStringLiteral("d")), inst.chemin(QStringLiteral("nova2000.dat"))));
    changermode(inst.chemin(QStringLiteral("nova2000.dat")), 0444);
    erreur.clear();
    QVERIFY(!retenir(
        copieratomique(inst.chemin(QStringLiteral("empty.dat")), inst.chemin(QStringLiteral("nova2000.dat"))), erreur));
    QVERIFY(!erreur.isEmpty());
    QCOMPARE(inst.lire(QStringLiteral("nova2000.dat")), QByteArray("ancienne base"));
    QCOMPARE(contenu(inst.dossier()),
             (QStringList{QStringLiteral("d"), QStringLiteral("empty.dat"), QStringLiteral("nova2000.dat")}));
  }

  // Named pipes, devices, folders and huge files are refused at once, without
  // blocking or reading them; an ordinary file is read whole.
  void lecturebornee_data() {
    QTest::addColumn<QString>("sorte");
    QTest::addColumn<int>("attendu");
    QTest::addColumn<QString>("raison");
    QTest::newRow("ordinary file") << "fichier" << int(Lecture::Lu) << QString();
    QTest::newRow("absent") << "absent" << int(Lecture::Absent) << QString();
    QTest::newRow("named pipe") << "tube" << int(Lecture::Illisible) << "not an ordinary file";
    QTest::newRow("link to /dev/zero") << "zero" << int(Lecture::Illisible) << "not an ordinary file";
    QTest::newRow("folder") << "dossier" << int(Lecture::Illisible) << "not an ordinary file";
    QTest::newRow("1 GiB sparse file") << "creux" << int(Lecture::TropGrand) << "64 MiB";
  }
  void lecturebornee() {
    QFETCH(QString, sorte);
    QFETCH(int, attendu);
    QFETCH(QString, raison);
    InstallationTemporaire inst(InstallationTemporaire::Contenu::Vide);
    const QString f = inst.chemin(sorte);
    if (sorte == QLatin1String("fichier")) inst.ecrire(sorte, "[A]\r\nB=1\r\n");
    if (sorte == QLatin1String("tube")) QVERIFY(::mkfifo(n(f).constData(), 0600) == 0);
    if (sorte == QLatin1String("zero")) QVERIFY(QFile::link(QStringLiteral("/dev/zero"), f));
    if (sorte == QLatin1String("dossier")) QVERIFY(QDir().mkdir(f));
    if (sorte == QLatin1String("creux")) {
      inst.ecrire(sorte, "[A]\r\n");
      QVERIFY(::truncate(n(f).constData(), qint64(1) << 30) == 0);
    }
    const Lu lu = lirefichierborne(f);
    const QString erreur = lu.raison();
    const Empreinte& e = lu.empreinte;
    QCOMPARE(int(lu.etat), attendu);
    QCOMPARE(bool(lu), attendu == int(Lecture::Lu));
    if (attendu == int(Lecture::Lu)) {
      QCOMPARE(lu.octets, QByteArray("[A]\r\nB=1\r\n"));
      QCOMPARE(e, empreintede(f));
      QVERIFY(e.existe);
    } else {
      QVERIFY(lu.octets.isEmpty());
      QVERIFY(!e.existe);
    }
    QVERIFY2(erreur.contains(raison), qPrintable(erreur));
    if (!raison.isEmpty()) QVERIFY2(erreur.contains(f), qPrintable(erreur));
    // Copies read the same way.
    QCOMPARE(bool(copieratomique(f, inst.chemin(QStringLiteral("copie")))), attendu == int(Lecture::Lu));
  }

  // Another program rewrote the file after we read it: our copy is not put
  // over theirs, and the caller is told to start again.
  void changeavantremplacement() {
    InstallationTemporaire inst(InstallationTemporaire::Contenu::Vide);
    const QString f = inst.chemin(QStringLiteral("p.ini"));
    inst.ecrire(QStringLiteral("p.ini"), "ancien");
    Empreinte lu = lirefichierborne(f).empreinte;
    QVERIFY(lu.existe);
    enplace(f, "le leur");
    QCOMPARE(remplacerfichier(f, "le notre", &lu).etat, Remplacement::Change);
    QCOMPARE(inst.lire(QStringLiteral("p.ini")), QByteArray("le leur"));
    QCOMPARE(contenu(inst.dossier()), QStringList{QStringLiteral("p.ini")});
    const Lu relu = lirefichierborne(f);
    QCOMPARE(relu.etat, Lecture::Lu);
    QCOMPARE(remplacerfichier(f, "le notre", &relu.empreinte).etat, Remplacement::Fait);
    QCOMPARE(inst.lire(QStringLiteral("p.ini")), QByteArray("le notre"));
  }

  // A file another of our processes just put in place is trusted at once,
  // however recent: it arrived whole, by a rename. Rewritten in place since,
  // it waits for quiet like any other.
  void misenplaceentier() {
    InstallationTemporaire inst(InstallationTemporaire::Contenu::Vide);
    const QString f = inst.chemin(QStringLiteral("p.ini"));
    inst.ecrire(QStringLiteral("essai"), "");
    if (::setxattr(QFile::encodeName(inst.chemin(QStringLiteral("essai"))).constData(), "user.essai", "1", 1, 0) != 0)
      QSKIP("this file system keeps no user attributes");
    QVERIFY(ecrireatomique(f, "le notre"));
    // A new change time: to this process, as if someone else had written it.
    QVERIFY(::chmod(QFile::encodeName(f).constData(), 0640) == 0);
    int attentes = 0;
    const auto compter = [&] { ++attentes; };
    Lu lu = lirefichierborne(f, compter);
    QCOMPARE(lu.etat, Lecture::Lu);
    QCOMPARE(lu.octets, QByteArray("le notre"));
    QCOMPARE(attentes, 0);
    enplace(f, "le leur");
    lu = lirefichierborne(f, compter);
    QCOMPARE(lu.etat, Lecture::Lu);
    QCOMPARE(lu.octets, QByteArray("le leur"));
    QVERIFY(attentes > 0);
  }

  // The mark costs a save no block of its own: on ext4 a marked file takes
  // the room of the same bytes written plainly (an attribute that does not fit
  // the node takes a block, which every fsync then writes too).
  void marquesansbloc() {
    InstallationTemporaire inst(InstallationTemporaire::Contenu::Vide);
    const QString f = inst.chemin(QStringLiteral("p.ini")), nu = inst.chemin(QStringLiteral("nu.ini"));
    struct statfs sf {};
    if (::statfs(QFile::encodeName(inst.dossier()).constData(), &sf) != 0 || sf.f_type != 0xEF53)
      QSKIP("the room an attribute takes is known here for ext4 only");
    const QByteArray octets(2168, 'x');
    QVERIFY(ecrireatomique(f, octets));
    inst.ecrire(QStringLiteral("nu.ini"), octets);
    // Trusted at once though changed just now: the mark is there and holds.
    QVERIFY(::chmod(QFile::encodeName(f).constData(), 0640) == 0);
    int attentes = 0;
    QCOMPARE(lirefichierborne(f, [&] { ++attentes; }).etat, Lecture::Lu);
    QCOMPARE(attentes, 0);
    struct stat marque {};
    struct stat plain {};
    QVERIFY(::stat(QFile::encodeName(f).constData(), &marque) == 0);
    QVERIFY(::stat(QFile::encodeName(nu).constData(), &plain) == 0);
    QCOMPARE(marque.st_blocks, plain.st_blocks);
  }

  // Extended attributes and access lists survive a save.
  void attributs_data() {
    QTest::addColumn<QByteArray>("nom");
    QTest::addColumn<QByteArray>("valeur");
    QTest::newRow("user attribute") << QByteArray("user.pilote") << QByteArray("garde-moi");
    // version 2; owner rw, user 4242 rw, group r, mask rw, others r
    QByteArray acl("\x02\0\0\0", 4);
    auto entree = [&](quint16 tag, quint16 perm, quint32 id) {
      acl.append(char(tag & 0xFF)).append(char(tag >> 8)).append(char(perm & 0xFF)).append(char(perm >> 8));
      for (int i = 0; i < 4; ++i) acl.append(char((id >> (8 * i)) & 0xFF));
    };
    entree(0x01, 6, 0xFFFFFFFF);
    entree(0x02, 6, 4242);
    entree(0x04, 4, 0xFFFFFFFF);
    entree(0x10, 6, 0xFFFFFFFF);
    entree(0x20, 4, 0xFFFFFFFF);
    QTest::newRow("access list") << QByteArray("system.posix_acl_access") << acl;
  }
  void attributs() {
    QFETCH(QByteArray, nom);
    QFETCH(QByteArray, valeur);
    InstallationTemporaire inst(InstallationTemporaire::Contenu::Vide);
    const QString f = inst.chemin(QStringLiteral("p.ini"));
    inst.ecrire(QStringLiteral("p.ini"), "ancien");
    if (::setxattr(n(f).constData(), nom.constData(), valeur.constData(), size_t(valeur.size()), 0) != 0)
      QSKIP("this file system refuses that attribute");
    const mode_t avant = mode(f);
    QString avertissement = QStringLiteral("vieux");
    QVERIFY(retenir(ecrireatomique(f, "nouveau"), nullptr, avertissement));
    QCOMPARE(avertissement, QString());
    QCOMPARE(inst.lire(QStringLiteral("p.ini")), QByteArray("nouveau"));
    QByteArray lu(4096, '\0');
    const ssize_t t = ::getxattr(n(f).constData(), nom.constData(), lu.data(), size_t(lu.size()));
    QVERIFY2(t >= 0, "attribute lost");
    lu.truncate(t);
    QCOMPARE(lu, valeur);
    QCOMPARE(mode(f), avant);
  }

  // A co-administrator (a member of the file's group, not its owner) saves:
  // the group stays. A writer outside the group cannot keep it, and says so.
  void groupe_data() {
    QTest::addColumn<bool>("membre");
    QTest::newRow("member of the group") << true;
    QTest::newRow("not a member") << false;
  }
  void groupe() {
    QFETCH(bool, membre);
    InstallationTemporaire inst(InstallationTemporaire::Contenu::Vide);
    const QString f = inst.chemin(QStringLiteral("p.ini"));
    inst.ecrire(QStringLiteral("p.ini"), "ancien");
    gid_t groupe = 0;
    uid_t compte = 0;
    if (::geteuid() == 0) {
      // The file is root's; the save runs as another account.
      compte = autrecompte();
      if (compte == 0) QSKIP("no other account to save as");
      groupe = 4242;
      QVERIFY(::chown(n(f).constData(), 0, groupe) == 0);
      changermode(f, 0666);
      changermode(inst.dossier(), 0777);
    } else {
      QList<gid_t> groupes(::getgroups(0, nullptr));
      groupes.resize(::getgroups(int(groupes.size()), groupes.data()));
      for (gid_t g : groupes)
        if (g != ::getegid()) groupe = g;
      if (groupe == 0 || !membre) QSKIP("the test account has no supplementary group (run as root for this case)");
      QVERIFY(::chown(n(f).constData(), uid_t(-1), groupe) == 0);
      changermode(f, 0664);
    }
    const pid_t p = ::fork();
    if (p == 0) {
      if (compte != 0) {
        const gid_t supplementaires[] = {membre ? groupe : gid_t(4243)};
        if (::setgroups(1, supplementaires) != 0 || ::setgid(4244) != 0 || ::setuid(compte) != 0) ::_exit(3);
      }
      QString avertissement;
      if (!retenir(ecrireatomique(f, "nouveau"), nullptr, avertissement)) ::_exit(4);
      const bool dit = avertissement.contains(QString::number(groupe));
      ::_exit(avertissement.isEmpty() ? 0 : dit ? 1 : 2);
    }
    int statut = 0;
    QCOMPARE(::waitpid(p, &statut, 0), p);
    QVERIFY(WIFEXITED(statut));
    QCOMPARE(inst.lire(QStringLiteral("p.ini")), QByteArray("nouveau"));
    struct stat st {};
    QVERIFY(::stat(n(f).constData(), &st) == 0);
    if (membre) {
      QCOMPARE(WEXITSTATUS(statut), 0);
      QCOMPARE(st.st_gid, groupe);
    } else {
      QCOMPARE(WEXITSTATUS(statut), 1); // told, naming the group
      QVERIFY(st.st_gid != groupe);
    }
    QCOMPARE(mode(f), mode_t(compte != 0 ? 0666 : 0664));
  }

  // Copies (backups) never follow a link planted in their place: the name is
  // replaced and the file behind the link left alone.
  void copiesurlien() {
    InstallationTemporaire inst(InstallationTemporaire::Contenu::Vide);
    inst.ecrire(QStringLiteral("RES2000.FR"), "textes");
    inst.ecrire(QStringLiteral("victime"), "a garder");
    const QString copie = inst.chemin(QStringLiteral("RES2000FR.BAK"));
    QVERIFY(QFile::link(inst.chemin(QStringLiteral("victime")), copie));
    // Unlike ecrireatomique, which writes through a link to the file behind it, a copy puts an
    // ordinary file in the link's place.
    QVERIFY(copieratomique(inst.chemin(QStringLiteral("RES2000.FR")), copie));
    QCOMPARE(inst.lire(QStringLiteral("victime")), QByteArray("a garder"));
    QVERIFY(!QFileInfo(copie).isSymLink());
    QCOMPARE(inst.lire(QStringLiteral("RES2000FR.BAK")), QByteArray("textes"));
    // A dangling one is replaced too, creating nothing where it pointed.
    QVERIFY(QFile::remove(copie));
    QVERIFY(QFile::link(inst.chemin(QStringLiteral("nulle-part")), copie));
    QVERIFY(copieratomique(inst.chemin(QStringLiteral("RES2000.FR")), copie));
    QVERIFY(!inst.existe(QStringLiteral("nulle-part")));
    QVERIFY(!QFileInfo(copie).isSymLink());
  }

  // The settings file behind a link to nothing is not created where the link
  // points: the write is refused, saying why.
  void liensansfichier() {
    InstallationTemporaire inst(InstallationTemporaire::Contenu::Vide);
    const QString f = inst.chemin(QStringLiteral("pilote.ini"));
    QVERIFY(QFile::link(inst.chemin(QStringLiteral("ailleurs.ini")), f));
    QString erreur;
    QVERIFY(!retenir(ecrireatomique(f, "x"), erreur));
    QVERIFY2(erreur.contains(QStringLiteral("link")), qPrintable(erreur));
    QVERIFY(!inst.existe(QStringLiteral("ailleurs.ini")));
    QVERIFY(QFileInfo(f).isSymLink());
  }

  // Temporaries of killed saves go with the next save in that folder: only
  // this account's, named exactly as ours after a file of the folder, whose
  // writer is gone. One that a live write still holds, another account's, and
  // files that merely look alike stay.
  void temporairesabandonnes() {
    InstallationTemporaire inst(InstallationTemporaire::Contenu::Vide);
    inst.ecrire(QStringLiteral("p.ini"), "ancien");
    inst.ecrire(QStringLiteral("notes"), "autre fichier");
    const pid_t mort = pidmort();
    const auto t = [](const char* fichier, qint64 pid, const char* hasard) {
      return QStringLiteral(".%1.ecriture-%2-%3.tmp").arg(QLatin1String(fichier)).arg(pid).arg(QLatin1String(hasard));
    };
    const QStringList partis = {t("p.ini", mort, "0a9f3c"), t("notes", mort, "bbbbbb")};
    QStringList restent = {
        t("p.ini", ::getpid(), "1234ab"),              // held by a live write
        t("p.ini", ::getpid(), "5678cd"),              // of a live process, not held
        t("absent.ini", mort, "0a9f3c"),               // after no file of the folder
        t("p.ini", mort, "abc"),                       // not six digits
        t("p.ini", mort, "0a9f3c7"),                   // seven
        t("p.ini", mort, "0A9F3C"),                    // not ours: ours are in lower case
        QStringLiteral(".p.ini.ecriture--0a9f3c.tmp"), // no pid
        QStringLiteral(".p.ini.xyz.tmp"),
    };
    for (const QString& f : partis + restent) inst.ecrire(f, QByteArray(1000, 'x'));
    if (const uid_t autre = autrecompte(); ::geteuid() == 0 && autre != 0) {
      const QString etranger = t("notes", mort, "cccccc");
      inst.ecrire(etranger, "d'un membre");
      QVERIFY(::chown(n(inst.chemin(etranger)).constData(), autre, gid_t(-1)) == 0);
      restent.append(etranger);
    }
    const int fd = ::open(n(inst.chemin(restent[0])).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(fd >= 0);
    QVERIFY(::flock(fd, LOCK_EX) == 0);
    QVERIFY(ecrireatomique(inst.chemin(QStringLiteral("p.ini")), "nouveau"));
    ::close(fd);
    restent << QStringLiteral("notes") << QStringLiteral("p.ini");
    restent.sort();
    QCOMPARE(contenu(inst.dossier()), restent);
    // The names of our own temporaries are of that form.
    const QString pattern = QStringLiteral("^\\.p\\.ini\\.ecriture-%1-[0-9a-f]{6}\\.tmp$").arg(::getpid());
    const int enfant = ::fork();
    if (enfant == 0) {
      // Killed in the middle of a write: its temporary is left behind.
      struct rlimit r {
        1, 1
      };
      ::setrlimit(RLIMIT_FSIZE, &r);
      ::signal(SIGXFSZ, SIG_DFL);
      ecrireatomique(inst.chemin(QStringLiteral("p.ini")), QByteArray(100, 'y'));
      ::_exit(0);
    }
    int statut = 0;
    QCOMPARE(::waitpid(enfant, &statut, 0), enfant);
    QVERIFY(WIFSIGNALED(statut));
    const QStringList laisses = contenu(inst.dossier()).filter(QStringLiteral(".ecriture-%1-").arg(enfant));
    QCOMPARE(laisses.size(), 1);
    QVERIFY2(QRegularExpression(QString(pattern).replace(QString::number(::getpid()), QString::number(enfant)))
                 .match(laisses[0])
                 .hasMatch(),
             qPrintable(laisses[0]));
    QVERIFY(ecrireatomique(inst.chemin(QStringLiteral("p.ini")), "encore"));
    QVERIFY(contenu(inst.dossier()).filter(QStringLiteral(".ecriture-%1-").arg(enfant)).isEmpty());
  }
};

QTEST_GUILESS_MAIN(TestFichiers)
#include "test_fichiers.moc"
