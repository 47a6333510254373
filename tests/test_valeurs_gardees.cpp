// Every value stays what the administrator meant: untouched values go back as
// they were stored, margins read as typed, boxes hold only what the file can,
// fonts and locations stay the ones in force from one start to the next.
#include "core/fichiers.h"
#include "core/catalogue.h"
#include "reglages_essai.h"
#include "core/profil.h"
#include "pilote_commun.h"
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolTip>
#include <QtTest>

namespace {

QList<QByteArray> lignes(const QByteArray& fichier) {
  QList<QByteArray> l = fichier.split('\n');
  if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
  return l;
}

// Every line of 'avant' is still in 'apres', in the same order (lines may
// have been added between them).
bool garde(const QByteArray& avant, const QByteArray& apres, QByteArray* perdue) {
  const QList<QByteArray> a = lignes(avant), b = lignes(apres);
  qsizetype j = 0;
  for (const QByteArray& l : a) {
    while (j < b.size() && b[j] != l) ++j;
    if (j == b.size()) {
      *perdue = l;
      return false;
    }
    ++j;
  }
  return true;
}

// A key typed as the keyboard gives it, any character included.
void taper(QWidget* w, const QString& texte) {
  for (const QChar c : texte) {
    QKeyEvent appui(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &appui);
    QKeyEvent relache(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &relache);
  }
}

QLineEdit* boite(const FenetreOuverte& f, const QString& nom) {
  QWidget* w = f.c(nom);
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->lineEdit();
  // The tool boxes wait for a tool to be chosen.
  w->setEnabled(true);
  return qobject_cast<QLineEdit*>(w);
}

const char* const BOITESINI[] = {"texteentete",        "textepied",           "texteenteted",   "textepiedd",
                                 "textenomdelaideweb", "commandemajnet",      "cheminmajnet",   "emplacementbase",
                                 "emplacementediteur", "emplacementdossiers", "cboStyle",       "lignecommande",
                                 "lignechemin",        "ligneicone",          "ligneinfobulle", "ligneparam",
                                 "Textelangue",        "extensionlangue",     "drapeau"};

QByteArray longue(const QByteArray& debut, int n, char c) { return debut + QByteArray(n, c); }

} // namespace

class TestValeursGardees : public QObject {
  Q_OBJECT

private slots:
  void cleanup() { QLocale::setDefault(QLocale::c()); }

  // One Valider with nothing changed writes each stored text back as it was.
  void valeur_intouchee_data() {
    QTest::addColumn<QStringList>("ini");
    QTest::newRow("inch margin") << L({"[EDITEUR]", "UNITE=1", "PRINTERMARGEHAUTE=567"});
    QTest::newRow("inch margin, folders") << L({"[EDITEUR]", "UNITE=1", "PRINTERMARGEGAUCHEDOSSIER= 1134"});
    QTest::newRow("cm margin between two displays") << L({"[EDITEUR]", "PRINTERMARGEBASSE=1000"});
    QTest::newRow("greyed page number") << L({"[EDITEUR]", "NOPAGEPIED=2"});
    QTest::newRow("true as -1") << L({"[WEB]", "TESTCONNECT=-1"});
    QTest::newRow("index beyond the list") << L({"[EDITEUR]", "CADRAGETEXTENTETE=7"});
    QTest::newRow("unknown unit") << L({"[EDITEUR]", "UNITE=2"});
    QTest::newRow("quoted text") << L({"[EDITEUR]", "TEXTENTETE=\"Titre\""});
    QTest::newRow("blanks around") << L({"[EDITEUR]", "TEXTPIED =  Pied  "});
    QTest::newRow("long web address") << QStringList{S("[WEB]"),
                                                     QString::fromLatin1(longue("AIDE=https://x/", 1500, 'a'))};
    QTest::newRow("long word list") << QStringList{S("[EDITEUR]"),
                                                   QString::fromLatin1(longue("GENERATEURALIAS=a", 1200, '~'))};
  }
  void valeur_intouchee() {
    QFETCH(QStringList, ini);
    FenetreOuverte f(ini);
    const QByteArray avant = f.ini();
    QVERIFY(f.fenetre->valider());
    QByteArray perdue;
    QVERIFY2(garde(avant, f.ini(), &perdue), perdue.left(200).constData());
  }

  // A box changed and changed back is untouched; a box changed writes what it shows.
  void valeur_changee() {
    FenetreOuverte f(L({"[EDITEUR]", "UNITE=1", "PRINTERMARGEHAUTE=567", "PRINTERMARGEBASSE=567"}));
    auto* haute = f.c<QLineEdit>("margehaute");
    const QString montre = haute->text();
    haute->setText(S("1"));
    haute->setText(montre);
    f.c<QLineEdit>("margebasse")->setText(S("0.5"));
    QVERIFY(f.fenetre->valider());
    QVERIFY(f.ini().contains("PRINTERMARGEHAUTE=567\r\n"));
    QVERIFY(f.ini().contains("PRINTERMARGEBASSE= 720\r\n"));
  }

  // No box bound to pilote.ini takes more than a read gives back whole.
  void longueur_bornee_data() {
    QTest::addColumn<QString>("nom");
    for (const char* n : BOITESINI) QTest::newRow(n) << S(n);
  }
  void longueur_bornee() {
    QFETCH(QString, nom);
    FenetreOuverte f;
    QLineEdit* e = boite(f, nom);
    QVERIFY(e->maxLength() <= 999);
    e->setText(QString(e->maxLength(), QLatin1Char('x')));
    e->setCursorPosition(int(e->text().size()));
    QToolTip::hideText();
    taper(e, S("y"));
    QCOMPARE(e->text().size(), qsizetype(e->maxLength()));
    QVERIFY2(QToolTip::text().contains(T(9201)), qPrintable(QToolTip::text()));
  }

  // A character the file cannot hold is refused as it is typed, and the tip
  // next to the box says which one; in a UTF-8 file it is taken.
  void caractere_refuse_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("utf8");
    for (const char* n : BOITESINI) QTest::newRow(n) << S(n) << false;
    QTest::newRow("texteentete, UTF-8 file") << S("texteentete") << true;
  }
  void caractere_refuse() {
    QFETCH(QString, nom);
    QFETCH(bool, utf8);
    FenetreOuverte f({}, false);
    if (utf8) f.inst.ecrire(S("pilote.ini"), "\xEF\xBB\xBF[EDITEUR]\r\n");
    f.ouvre();
    QLineEdit* e = boite(f, nom);
    e->clear();
    QToolTip::hideText();
    taper(e, S("a→b"));
    if (utf8) {
      QCOMPARE(e->text(), S("a→b"));
    } else {
      QCOMPARE(e->text(), S("ab"));
      QVERIFY2(QToolTip::text().contains(T(9200)) && QToolTip::text().contains(S("→")), qPrintable(QToolTip::text()));
    }
    if (nom == QLatin1String("emplacementbase")) f.dialogues.attendremessage(REPONSE_OK);
    QVERIFY(f.fenetre->valider());
    QCOMPARE(f.dialogues.verifier(), QString());
  }

  // The margin boxes take only what can be a number, with either separator,
  // and show once left the value they will store.
  void marge_saisie_data() {
    QTest::addColumn<bool>("pouces");
    QTest::addColumn<bool>("francais");
    QTest::addColumn<QString>("tape");
    QTest::addColumn<QString>("montre");
    QTest::addColumn<QByteArray>("ligne");
    QTest::newRow("comma where the display uses a point")
        << false << false << S("2,5") << S("2.50") << QByteArray("= 1418");
    QTest::newRow("point in French") << false << true << S("1.5") << S("1,50") << QByteArray("= 850");
    QTest::newRow("letters refused") << false << false << S("a1b") << S("1.00") << QByteArray("= 567");
    QTest::newRow("only letters") << false << false << S("abc") << S("1.00") << QByteArray("= 567");
    QTest::newRow("beyond the file, inches")
        << true << false << S("99999999") << S("1491308.09") << QByteArray("= 2147483647");
    QTest::newRow("beyond the file, cm") << false << false << S("99999999") << S("3787449.11")
                                         << QByteArray("= 2147483645");
    QTest::newRow("second separator refused") << false << false << S("1.2.5") << S("1.25") << QByteArray("= 709");
  }
  void marge_saisie() {
    QFETCH(bool, pouces);
    QFETCH(bool, francais);
    QFETCH(QString, tape);
    QFETCH(QString, montre);
    QFETCH(QByteArray, ligne);
    if (francais) QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    FenetreOuverte f(pouces ? L({"[EDITEUR]", "UNITE=1"}) : QStringList());
    f.fenetre->show();
    f.fenetre->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.fenetre.get()));
    f.c<QTabWidget>("onglet")->setCurrentIndex(2);
    auto* e = f.c<QLineEdit>("margehaute");
    e->setFocus();
    QTRY_VERIFY(e->hasFocus());
    e->selectAll();
    taper(e, tape);
    f.c<QLineEdit>("margebasse")->setFocus();
    QTRY_VERIFY(!e->hasFocus());
    QCOMPARE(e->text(), montre);
    QVERIFY(f.fenetre->valider());
    QVERIFY2(f.ini().contains("PRINTERMARGEHAUTE" + ligne + "\r\n"), f.ini().constData());
  }

  // A font this machine lacks stays stored when no other family is picked;
  // the dialog names it as not installed.
  void police_absente_data() {
    QTest::addColumn<bool>("choisie");
    QTest::newRow("family kept") << false;
    QTest::newRow("other family picked") << true;
  }
  void police_absente() {
    QFETCH(bool, choisie);
    FenetreOuverte f(L({"[EDITEUR]", "TEXTEENTETEFONTEDOSSIER=Famille Absente Zq"}));
    ChoixPolice c;
    c.nom = S("Sans Serif");
    c.taille = 12;
    c.famillechoisie = choisie;
    f.dialogues.attendrepolice(c);
    f.c<QPushButton>("Policetexted_1")->click();
    QCOMPARE(f.dialogues.appels.size(), 1);
    const QString titre = f.dialogues.appels[0].police.titre;
    QVERIFY2(titre.contains(S("Famille Absente Zq")) && titre.contains(T(9202)), qPrintable(titre));
    const QByteArray b = f.ini();
    QVERIFY(b.contains(choisie ? "TEXTEENTETEFONTEDOSSIER=Sans Serif\r\n"
                               : "TEXTEENTETEFONTEDOSSIER=Famille Absente Zq\r\n"));
    QVERIFY(b.contains("TEXTEENTETETAILLEDOSSIER= 12\r\n"));
    QCOMPARE(f.dialogues.verifier(), QString());
  }

  // Each documents font key comes from the per-user store where it is there.
  void polices_documents_du_magasin() {
    FenetreOuverte f({}, false);
    f.inst.ecrire(S("pilote.ini"), lignescrlf(L({"[EDITEUR]", "TEXTEENTETETAILLE=10", "TEXTEENTETEFONTE=Arial",
                                                 "TEXTEENTETEITALIQUE=1", "TEXTEENTETETAILLEDOSSIER=8"})));
    f.inst.fixerregistre(S("EDITEUR"), S("TEXTEENTETETAILLE"), S(" 14"));
    f.inst.fixerregistre(S("EDITEUR"), S("TEXTEENTETEFONTE"), S("Courier"));
    f.inst.fixerregistre(S("EDITEUR"), S("TEXTEENTETEGRAS"), S("1"));
    f.inst.fixerregistre(S("EDITEUR"), S("TEXTEENTETETAILLEDOSSIER"), S(" 20"));
    f.ouvre();
    QCOMPARE(police(Famille::Documents, 1), (descriptionpolice{14, S("Courier"), 1, 1}));
    QCOMPARE(police(Famille::Dossiers, 1).taille, qint16(8));
    QCOMPARE(police(Famille::Documents, 0), descriptionpolice{});
    f.dialogues.attendrepoliceannulee();
    f.c<QPushButton>("Police_1")->click();
    QCOMPARE(f.dialogues.appels[0].police.nom, S("Courier"));
    QCOMPARE(f.dialogues.appels[0].police.taille, 14.0);
  }

  // A changed location goes to the per-user store too: the next start shows it.
  void emplacement_au_prochain_demarrage_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("cle");
    QTest::addColumn<QString>("tape");
    QTest::addColumn<QString>("stocke");
    QTest::addColumn<QString>("montre");
    QTest::newRow("database") << S("emplacementbase") << S("BASE") << S("CHEMIN") << S("/srv/base/") << S("/srv/base/")
                              << S("/srv/base/");
    QTest::newRow("editor") << S("emplacementediteur") << S("EDITEUR") << S("CHEMIN") << S("/srv/ed") << S("/srv/ed")
                            << S("/srv/ed") + SEPARATEUR;
    QTest::newRow("folders emptied") << S("emplacementdossiers") << S("BASE") << S("DOSSIERS") << S("") << S("")
                                     << S("");
    QTest::newRow("folders") << S("emplacementdossiers") << S("BASE") << S("DOSSIERS") << S("/srv/dos/")
                             << S("/srv/dos") << S("/srv/dos") + SEPARATEUR;
  }
  void emplacement_au_prochain_demarrage() {
    QFETCH(QString, nom);
    QFETCH(QString, section);
    QFETCH(QString, cle);
    QFETCH(QString, tape);
    QFETCH(QString, stocke);
    QFETCH(QString, montre);
    FenetreOuverte f;
    f.c<QLineEdit>(nom)->setText(tape);
    if (nom == QLatin1String("emplacementbase")) f.dialogues.attendremessage(REPONSE_OK);
    QVERIFY(f.fenetre->valider());
    QVERIFY(f.inst.registrecontient(section, cle));
    QCOMPARE(f.inst.lireregistretest(section, cle), stocke);
    f.ouvre();
    QCOMPARE(f.c<QLineEdit>(nom)->text(), montre);
    QCOMPARE(f.dialogues.verifier(), QString());
  }

  // As a new user: one Valider with nothing changed keeps every line of the
  // file, and a second one leaves it byte for byte as the first did.
  void deux_validations_data() {
    QTest::addColumn<QStringList>("cles"); // section, key, value, ...
    QTest::newRow("shipped") << QStringList();
    QTest::newRow("inches") << L({"EDITEUR", "UNITE", "1", "EDITEUR", "PRINTERMARGEHAUTE", "567"});
    QTest::newRow("long web address") << QStringList{S("WEB"), S("AIDE"),
                                                     QString::fromLatin1(longue("https://aide.example/", 1200, 'p'))};
    // The documents font of the per-user store ("Arial") is the one in force.
    QTest::newRow("Arial") << L(
        {"EDITEUR", "NOPAGEENTETEFONTE", "Courier New", "EDITEUR", "NOPAGEPIEDFONTEDOSSIER", "Arial"});
    // A tool of another machine: its paths name nothing here and must not grow.
    const QStringList outil = L({"TOOLS", "NOMBRE", "1", "TOOLS", "COMMANDE1", "Outil", "TOOLS", "CHEMIN1",
                                 "C:\\Programmes\\outil.exe", "TOOLS", "ICONE1", "/srv/ailleurs/outil.ico", "TOOLS",
                                 "PARAM1", "/srv/ailleurs/modele.dot", "TOOLS", "INFO-BULLE1", "Un outil"});
    QTest::newRow("absolute tool") << outil;
    const QStringList langue =
        L({"LANGUE", "TEXT3", "English (GB)", "LANGUE", "EXT3", "ENG", "LANGUE", "FLAG3", "anglais.rle"});
    QTest::newRow("three-letter language") << langue;
    QTest::newRow("all of them") << QStringList{S("EDITEUR"),
                                                S("UNITE"),
                                                S("1"),
                                                S("EDITEUR"),
                                                S("PRINTERMARGEHAUTE"),
                                                S("567"),
                                                S("WEB"),
                                                S("AIDE"),
                                                QString::fromLatin1(longue("https://aide.example/", 1200, 'p')),
                                                S("EDITEUR"),
                                                S("NOPAGEENTETEFONTE"),
                                                S("Courier New")} +
                                        outil + langue;
  }
  void deux_validations() {
    QFETCH(QStringList, cles);
    FauxDialogues dialogues;
    InstallationTemporaire inst;
    const QString ini = inst.chemin(S("pilote.ini"));
    for (qsizetype i = 0; i + 2 < cles.size(); i += 3) QVERIFY(ecrirechaineini(cles[i], cles[i + 1], cles[i + 2], ini));
    inst.fixerregistre(S("EDITEUR"), S("NOPAGEENTETEFONTE"), S("Arial"));
    const QByteArray avant = inst.lire(S("pilote.ini"));
    std::unique_ptr<pilote> f(demarrer(inst.dossier()));
    QVERIFY(f->valider());
    const QByteArray premier = inst.lire(S("pilote.ini"));
    QByteArray perdue;
    QVERIFY2(garde(avant, premier, &perdue), perdue.left(200).constData());
    f.reset(demarrer(inst.dossier()));
    QVERIFY(f->valider());
    QCOMPARE(inst.lire(S("pilote.ini")), premier);
    QCOMPARE(police(Famille::Documents, 0).fonte, S("Arial"));
    QCOMPARE(dialogues.verifier(), QString());
  }
};

QTEST_MAIN(TestValeursGardees)
#include "test_valeurs_gardees.moc"
