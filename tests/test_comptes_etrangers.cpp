// What other accounts leave in a shared installation: links to follow, a lock
// to take, a backup to read. Cases that need the super-user and a second
// account (ctest label "racine", which scripts/test runs as root) skip
// otherwise, saying so.
#include "core/etat.h"
#include "core/fichiers.h"
#include "core/profil.h"
#include "core/textes.h"
#include "core/utilisateur.h"
#include "pilote_commun.h"
#include "resultats.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
QByteArray n(const QString& chemin) { return QFile::encodeName(chemin); }

mode_t mode(const QString& chemin) {
  struct stat st {};
  return ::stat(n(chemin).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

QByteArray lire(const QString& chemin) {
  QFile f(chemin);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void poser(const QString& chemin, const QByteArray& octets, mode_t m) {
  QFile f(chemin);
  QVERIFY(f.open(QIODevice::WriteOnly) && f.write(octets) == octets.size());
  f.close();
  QVERIFY(::chmod(n(chemin).constData(), m) == 0);
}

// The second account, when this process may act as it.
uid_t membre() {
  if (::geteuid() != 0) return 0;
  const passwd* p = ::getpwnam("pilotetest");
  return p ? p->pw_uid : 0;
}

// A child that takes the write turn of 'fichier' and keeps it until killed;
// its pid once it holds the turn.
pid_t garderletour(const QString& fichier) {
  int tube[2];
  if (::pipe(tube) != 0) return -1;
  const pid_t p = ::fork();
  if (p == 0) {
    const TourEcriture tour(fichier, 0);
    const char c = tour.obtenu() ? 'o' : 'n';
    if (::write(tube[1], &c, 1) != 1) ::_exit(1);
    ::pause();
    ::_exit(0);
  }
  ::close(tube[1]);
  char c = 0;
  const bool pris = ::read(tube[0], &c, 1) == 1 && c == 'o';
  ::close(tube[0]);
  return pris ? p : -1;
}

void finir(pid_t p) {
  ::kill(p, SIGKILL);
  ::waitpid(p, nullptr, 0);
}
} // namespace

class TestComptesEtrangers : public QObject {
  Q_OBJECT
private slots:
  // Links of the installation's files are followed only to a place inside it:
  // one leading out is refused, naming it, and what it leads to stays as it was.
  void lienssortants_data() {
    QTest::addColumn<QString>("lien");  // in the installation
    QTest::addColumn<QString>("ecrit"); // the file written through it
    QTest::addColumn<bool>("dedans");   // the link leads inside the installation
    QTest::newRow("settings out") << "pilote.ini"
                                  << "pilote.ini" << false;
    QTest::newRow("resource out") << "langues/RES2000.EN"
                                  << "langues/RES2000.EN" << false;
    QTest::newRow("folder of the resources out") << "langues"
                                                 << "langues/RES2000.EN" << false;
    QTest::newRow("settings inside") << "pilote.ini"
                                     << "pilote.ini" << true;
    QTest::newRow("folder inside") << "langues"
                                   << "langues/RES2000.EN" << true;
  }
  void lienssortants() {
    QFETCH(QString, lien);
    QFETCH(QString, ecrit);
    QFETCH(bool, dedans);
    FenetreOuverte f;
    QTemporaryDir ailleurs;
    const QString cible = dedans ? f.inst.chemin(S("reel")) : ailleurs.path();
    QDir().mkpath(cible);
    const bool dossier = lien == S("langues");
    const QString vise = dossier ? cible + S("/RES2000.EN") : cible + S("/victime");
    poser(vise, "a garder\r\n", 0640);
    if (dossier) QVERIFY(QDir(f.inst.chemin(S("langues"))).removeRecursively());
    else QFile::remove(f.inst.chemin(lien));
    QVERIFY(QFile::link(dossier ? cible : vise, f.inst.chemin(lien)));
    QString erreur;
    const bool fait = retenir(ecrireatomique(f.inst.chemin(ecrit), "[NOVALECTOR 2000]\r\n4=x\r\n"), erreur);
    QCOMPARE(fait, dedans);
    QCOMPARE(lire(vise), dedans ? QByteArray("[NOVALECTOR 2000]\r\n4=x\r\n") : QByteArray("a garder\r\n"));
    if (!dedans) {
      // The caller names the file written: the reason names where the link leads.
      QVERIFY2(erreur.contains(QFileInfo(vise).canonicalFilePath()) && !erreur.contains(f.inst.chemin(ecrit)),
               qPrintable(erreur));
      QVERIFY(refusnomme());
      // Nor is it copied into a backup.
      QVERIFY(!retenir(copieratomique(f.inst.chemin(ecrit), f.inst.chemin(S("copie.BAK"))), erreur));
      QVERIFY(!QFile::exists(f.inst.chemin(S("copie.BAK"))));
    }
    QVERIFY(QFileInfo(f.inst.chemin(lien)).isSymLink());
  }

  // A copy's failure says whether its reason is one of this program's own (a
  // link not followed) or the system's, whatever the write before it was told.
  void raisondelacopie_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("fait");
    QTest::addColumn<bool>("dite");
    QTest::newRow("source absente") << "absent.dat" << false << false;
    QTest::newRow("source par un lien sortant") << "lien.dat" << false << true;
    QTest::newRow("source lisible") << "empty.dat" << true << false;
  }
  void raisondelacopie() {
    QFETCH(QString, source);
    QFETCH(bool, fait);
    QFETCH(bool, dite);
    InstallationTemporaire inst;
    inst.chargercoeur();
    QTemporaryDir ailleurs;
    const QString vise = ailleurs.path() + S("/victime");
    poser(vise, "a garder\r\n", 0644);
    QVERIFY(QFile::link(vise, inst.chemin(S("lien.dat"))));
    const Resultat refuse = ecrireatomique(inst.chemin(S("lien.dat")), "x");
    QVERIFY(!refuse && refuse.dite());
    const Resultat copie = copieratomique(inst.chemin(source), inst.chemin(S("copie.BAK")));
    QCOMPARE(bool(copie), fait);
    QCOMPARE(copie.dite(), dite);
    QCOMPARE(inst.existe(S("copie.BAK")), fait);
    QCOMPARE(lire(vise), QByteArray("a garder\r\n"));
  }

  // Valider through a link leading out of the installation writes nothing
  // and says which link it did not follow.
  void validerparunlien() {
    FenetreOuverte f(L({"[EDITEUR]", "TEXTPIED=avant"}), false);
    QTemporaryDir ailleurs;
    const QString victime = ailleurs.filePath(S("profile"));
    poser(victime, lignescrlf(L({"[EDITEUR]", "TEXTPIED=avant"})), 0644);
    QFile::remove(f.inst.chemin(S("pilote.ini")));
    QVERIFY(QFile::link(victime, f.inst.chemin(S("pilote.ini"))));
    f.ouvre();
    f.c<QLineEdit>("textepied")->setText(S("après"));
    f.dialogues.attendremessage(REPONSE_OK);
    QVERIFY(!f.fenetre->valider());
    QCOMPARE(f.dialogues.verifier(), QString());
    QVERIFY2(f.dialogues.appels[0].texte.contains(f.inst.chemin(S("pilote.ini"))),
             qPrintable(f.dialogues.appels[0].texte));
    QVERIFY2(f.dialogues.appels[0].texte.contains(victime), qPrintable(f.dialogues.appels[0].texte));
    QCOMPARE(lire(victime), lignescrlf(L({"[EDITEUR]", "TEXTPIED=avant"})));
  }

  // As the super-user: a link another account made in the shared folders is
  // never followed, even to a file inside the installation; the super-user's
  // own is.
  void lienduncompte_data() {
    QTest::addColumn<QString>("lien");
    QTest::addColumn<bool>("etranger");
    QTest::newRow("settings, by a member") << "pilote.ini" << true;
    QTest::newRow("resource, by a member") << "langues/RES2000.EN" << true;
    QTest::newRow("resource folder, by a member") << "langues" << true;
    QTest::newRow("settings, by root") << "pilote.ini" << false;
  }
  void lienduncompte() {
    QFETCH(QString, lien);
    QFETCH(bool, etranger);
    const uid_t autre = membre();
    if (autre == 0) QSKIP("needs the super-user and the account pilotetest (ctest -L racine as root)");
    FenetreOuverte f;
    const bool dossier = lien == S("langues");
    const QString reel = f.inst.chemin(S("reel"));
    QDir().mkpath(reel);
    const QString vise = reel + (dossier ? S("/RES2000.EN") : S("/secret"));
    poser(vise, "a root-only file\n", 0600);
    if (dossier) QVERIFY(QDir(f.inst.chemin(S("langues"))).removeRecursively());
    else QFile::remove(f.inst.chemin(lien));
    // The shared folders, writable by the other account.
    for (const QString& d : {f.inst.dossier(), f.inst.chemin(S("langues"))})
      if (QFileInfo::exists(d)) QVERIFY(::chmod(n(d).constData(), 0777) == 0);
    const pid_t p = ::fork();
    if (p == 0) {
      if (etranger && ::setuid(autre) != 0) ::_exit(2);
      ::_exit(::symlink(n(dossier ? reel : vise).constData(), n(f.inst.chemin(lien)).constData()) == 0 ? 0 : 3);
    }
    int statut = 0;
    QCOMPARE(::waitpid(p, &statut, 0), p);
    QCOMPARE(WEXITSTATUS(statut), 0);
    const QString ecrit = dossier ? S("langues/RES2000.EN") : lien;
    QString erreur;
    QCOMPARE(retenir(ecrireatomique(f.inst.chemin(ecrit), "4=x\r\n"), erreur), !etranger);
    if (etranger) {
      QCOMPARE(lire(vise), QByteArray("a root-only file\n"));
      // A folder on the way is named; the file written is the caller's to name.
      QVERIFY2(erreur.contains(f.inst.chemin(lien)) == dossier && erreur.contains(S("pilotetest")), qPrintable(erreur));
      QVERIFY(!retenir(copieratomique(f.inst.chemin(ecrit), f.inst.chemin(S("RES2000EN.BAK"))), erreur));
      QVERIFY(!QFile::exists(f.inst.chemin(S("RES2000EN.BAK"))));
    } else {
      QCOMPARE(lire(vise), QByteArray("4=x\r\n"));
      QCOMPARE(mode(vise), mode_t(0600));
    }
  }

  // A backup is never more readable than the file it copies, nor than the
  // backup it replaces.
  void sauvegarde_data() {
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("ancienne"); // 0: no backup yet, -1: a link in its place
    QTest::addColumn<int>("attendu");
    QTest::newRow("first backup") << 0640 << 0 << 0640;
    QTest::newRow("private file") << 0600 << 0 << 0600;
    QTest::newRow("over a wider backup") << 0600 << 0644 << 0600;
    QTest::newRow("over a narrower backup") << 0644 << 0600 << 0600;
    QTest::newRow("over a planted link") << 0640 << -1 << 0640;
  }
  void sauvegarde() {
    QFETCH(int, source);
    QFETCH(int, ancienne);
    QFETCH(int, attendu);
    InstallationTemporaire inst(InstallationTemporaire::Contenu::Vide);
    const QString fichier = inst.chemin(S("RES2000.EN")), copie = inst.chemin(S("RES2000EN.BAK"));
    poser(fichier, "[NOVALECTOR 2000]\r\n4=OK\r\n", mode_t(source));
    if (ancienne > 0) poser(copie, "old", mode_t(ancienne));
    if (ancienne < 0) QVERIFY(QFile::link(inst.chemin(S("ailleurs")), copie));
    QString erreur;
    QVERIFY2(retenir(copieratomique(fichier, copie), erreur), qPrintable(erreur));
    QCOMPARE(lire(copie), QByteArray("[NOVALECTOR 2000]\r\n4=OK\r\n"));
    QCOMPARE(mode(copie), mode_t(attendu));
  }

  // The lock of the write turn opens to those who may write the file only:
  // its owner, and its group when the group may write the file.
  void modeduverrou_data() {
    QTest::addColumn<int>("fichier");
    QTest::addColumn<int>("verrou");
    QTest::newRow("private") << 0644 << 0600;
    QTest::newRow("shared with the group") << 0664 << 0660;
  }
  void modeduverrou() {
    QFETCH(int, fichier);
    QFETCH(int, verrou);
    InstallationTemporaire inst(InstallationTemporaire::Contenu::Vide);
    const QString f = inst.chemin(S("p.ini"));
    poser(f, "[s]\r\nk=1\r\n", mode_t(fichier));
    // One left open to everybody by a killed save is closed again.
    poser(inst.chemin(S(".p.ini.verrou")), QByteArray(), 0666);
    QVERIFY(ecrirechaineini(S("s"), S("k"), S("2"), f));
    QCOMPARE(lire(f), QByteArray("[s]\r\nk=2\r\n"));
    QCOMPARE(mode(inst.chemin(S(".p.ini.verrou"))), mode_t(verrou));
  }

  // An account that could open an old lock only for reading, and locked it,
  // holds up no save: the lock is replaced at once.
  void lecteurduverrou() {
    InstallationTemporaire inst(InstallationTemporaire::Contenu::Vide);
    const QString f = inst.chemin(S("p.ini")), verrou = inst.chemin(S(".p.ini.verrou"));
    poser(f, "[s]\r\nk=1\r\n", 0644);
    poser(verrou, QByteArray(), 0644);
    // Once read, the file has settled: a read has no more reason to wait.
    QCOMPARE(lirefichierborne(f).etat, Lecture::Lu);
    const int lecteur = ::open(n(verrou).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(lecteur >= 0);
    struct flock l {};
    l.l_type = F_RDLCK;
    l.l_whence = SEEK_SET;
    QVERIFY(::fcntl(lecteur, F_OFD_SETLK, &l) == 0);
    int attentes = 0;
    const Resultat premiere = ecrirechainesini({{S("s"), S("k"), S("2")}}, f, [&] { ++attentes; });
    QVERIFY2(premiere, qPrintable(premiere.raison()));
    QCOMPARE(attentes, 0);
    QCOMPARE(lire(f), QByteArray("[s]\r\nk=2\r\n"));
    // The turn is still one: a writer holding it keeps the next one out.
    const pid_t p = garderletour(f);
    QVERIFY(p > 0);
    QVERIFY(!ecrirechainesini({{S("s"), S("k"), S("3")}}, f, [&] { ++attentes; }));
    finir(p);
    QVERIFY(attentes > 0);
    QCOMPARE(lire(f), QByteArray("[s]\r\nk=2\r\n"));
    ::close(lecteur);
    QCOMPARE(mode(verrou), mode_t(0600));
    QCOMPARE(QDir(inst.dossier()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{S(".p.ini.verrou"), S("p.ini")}));
  }

  // A turn kept by another writer: the refusal names the lock and the process
  // that holds it.
  void quitientletour() {
    InstallationTemporaire inst(InstallationTemporaire::Contenu::Vide);
    const QString f = inst.chemin(S("p.ini"));
    poser(f, "[s]\r\nk=1\r\n", 0644);
    const pid_t p = garderletour(f);
    QVERIFY(p > 0);
    const Resultat ecrit = ecrirechainesini({{S("s"), S("k"), S("2")}}, f);
    finir(p);
    QVERIFY(!ecrit);
    const QString erreur = ecrit.raison();
    QVERIFY2(erreur.contains(inst.chemin(S(".p.ini.verrou"))), qPrintable(erreur));
    QVERIFY2(erreur.contains(QString::number(p)), qPrintable(erreur));
    QVERIFY(refusnomme());
    QVERIFY(ecrit.dite());
  }

  // While another writer keeps the turn, an immediate option leaves the
  // window living (its timers run), then puts the box back saying who holds it.
  void optionpendantletour() {
    FenetreOuverte f(L({"[PILOTE]", "EDITEUR=0"}));
    f.fenetre->show();
    QVERIFY(QTest::qWaitForWindowActive(f.fenetre.get()));
    const pid_t p = garderletour(f.inst.chemin(S("pilote.ini")));
    QVERIFY(p > 0);
    int pendant = -1;
    QTimer::singleShot(100, f.fenetre.get(), [&] { pendant = int(f.dialogues.appels.size()); });
    f.dialogues.attendremessage(REPONSE_OK);
    auto* c = f.c<QCheckBox>("Checkediteur");
    c->click();
    finir(p);
    QCOMPARE(pendant, 0); // ran before the message, while the write waited
    QCOMPARE(f.dialogues.verifier(), QString());
    QVERIFY2(f.dialogues.appels[0].texte.contains(QString::number(p)), qPrintable(f.dialogues.appels[0].texte));
    QVERIFY(!c->isChecked());
    QCOMPARE(f.ini(), lignescrlf(L({"[PILOTE]", "EDITEUR=0"})));
  }

  // A NUL inside a value the administrator did not change survives Valider,
  // whatever the file's coding.
  void nuldansunevaleur_data() {
    QTest::addColumn<QString>("codage");
    for (const char* c : {"Windows-1252", "UTF-16 LE", "UTF-16 BE"}) QTest::newRow(c) << S(c);
  }
  void nuldansunevaleur() {
    QFETCH(QString, codage);
    FenetreOuverte f(L({"[EDITEUR]", "TEXTPIED=x"}));
    QVERIFY(f.fenetre->valider());
    const QByteArray complet = f.ini().replace("TEXTPIED=x", QByteArray("TEXTPIED=a\0b", 12));
    QByteArray fichier = complet;
    if (codage != S("Windows-1252")) {
      const bool le = codage == S("UTF-16 LE");
      fichier = le ? "\xFF\xFE" : "\xFE\xFF";
      for (char c : complet) fichier += le ? QByteArray(1, c) + '\0' : '\0' + QByteArray(1, c);
    }
    f.inst.ecrire(S("pilote.ini"), fichier);
    f.ouvre();
    QCOMPARE(f.c<QLineEdit>("textepied")->text(), S("a"));
    QVERIFY(f.fenetre->valider());
    QCOMPARE(f.dialogues.verifier(), QString());
    QCOMPARE(f.ini(), fichier);
  }

  // A line of the per-user store that opens with "[" and has no "]" is no
  // header to the profile rules, but is one to Qt's reader: a key the tool
  // adds is still seen by both.
  void crochetdanslemagasin_data() {
    QTest::addColumn<QByteArray>("contenu");
    QTest::newRow("in the section") << QByteArray("[BASE]\r\nA=1\r\n[sans fin\r\nB=2\r\n[AUTRE]\r\nC=3\r\n");
    QTest::newRow("at the end") << QByteArray("[AUTRE]\r\nC=3\r\n[BASE]\r\nA=1\r\n[sans fin");
    QTest::newRow("header last, no line end") << QByteArray("[AUTRE]\r\n[x\r\nC=3\r\n[BASE]");
  }
  void crochetdanslemagasin() {
    QFETCH(QByteArray, contenu);
    InstallationTemporaire inst;
    inst.fixerregistre(S("AUTRE"), S("C"), S("3"));
    const QString magasin = emplacementregistre();
    poser(magasin, contenu, 0600);
    QVERIFY(ecrireregistre(S("BASE"), S("NOUVEAU"), S("neuf")));
    QCOMPARE(lireregistre(S("BASE"), S("NOUVEAU")), S("neuf"));
    QCOMPARE(inst.lireregistretest(S("BASE"), S("NOUVEAU")), S("neuf"));
    QCOMPARE(lireregistre(S("AUTRE"), S("C")), S("3"));
    if (contenu.contains("A=1")) QCOMPARE(lireregistre(S("BASE"), S("A")), S("1"));
  }

  // A save that could not keep the file's group says so in the interface
  // language, naming the file once. Needs root, to give the file a group the
  // saving account (pilotetest or nobody) is not a member of.
  void groupe_perdu_dans_la_langue_data() {
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QString>("mot");
    QTest::newRow("FR") << QStringLiteral("FR") << QStringLiteral("groupe");
    QTest::newRow("EN") << QStringLiteral("EN") << QStringLiteral("group");
  }
  void groupe_perdu_dans_la_langue() {
    QFETCH(QString, langue);
    QFETCH(QString, mot);
    const passwd* autre = ::getpwnam("pilotetest");
    if (!autre) autre = ::getpwnam("nobody");
    if (::geteuid() != 0 || !autre) QSKIP("needs root and a second account (label racine)");
    const uid_t compte = autre->pw_uid;
    InstallationTemporaire inst;
    inst.choisirlangue(langue);
    inst.chargercoeur();
    QCOMPARE(etat().extensioncourante, langue);
    const QString f = inst.chemin(QStringLiteral("p.ini"));
    inst.ecrire(QStringLiteral("p.ini"), "ancien");
    QVERIFY(::chown(QFile::encodeName(f).constData(), 0, 4242) == 0);
    QVERIFY(::chmod(QFile::encodeName(f).constData(), 0666) == 0);
    QVERIFY(::chmod(QFile::encodeName(inst.dossier()).constData(), 0777) == 0);
    const QString attendu = avecvaleur(f, chargetexte(9901).arg(chargetexte(9902).arg(4242)));
    QVERIFY2(attendu.contains(mot), qPrintable(attendu));
    const pid_t p = ::fork();
    if (p == 0) {
      const gid_t supplementaires[] = {4243};
      if (::setgroups(1, supplementaires) != 0 || ::setgid(4244) != 0 || ::setuid(compte) != 0) ::_exit(3);
      QString avertissement;
      if (!retenir(ecrireatomique(f, "nouveau"), nullptr, avertissement)) ::_exit(4);
      ::_exit(avertissement == attendu && avertissement.count(f) == 1 ? 0 : 1);
    }
    int statut = 0;
    QCOMPARE(::waitpid(p, &statut, 0), p);
    QVERIFY(WIFEXITED(statut));
    QCOMPARE(WEXITSTATUS(statut), 0);
    QCOMPARE(inst.lire(QStringLiteral("p.ini")), QByteArray("nouveau"));
  }
};

QTEST_MAIN(TestComptesEtrangers)
#include "test_comptes_etrangers.moc"
