// Valider: every row written in order, in its stored form; the margin
// conversion; locations, languages and tools; a write that fails; and the
// options stored at once.
// Kept as one program past 400 lines: its cases share one fixture and read
// as one behaviour.
#include "widgets/liaisons.h"
#include "core/catalogue.h"
#include "reglages_essai.h"
#include "core/fichiers.h"
#include "core/parametres.h"
#include "core/profil.h"
#include "pilote_commun.h"
#include "systeme.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {
QByteArray fixture(const char* nom) {
  QFile f(QStringLiteral(PILOTE_FIXTURES_DIR "/") + QString::fromUtf8(nom));
  if (!f.open(QIODevice::ReadOnly)) qFatal("no fixture %s", nom);
  return f.readAll();
}
bool contientligne(const QByteArray& fichier, const QByteArray& ligne) {
  return fichier.contains("\n" + ligne + "\r\n") || fichier.startsWith(ligne + "\r\n");
}
// The value of a key of the file, blanks around it ignored as the reader does.
QByteArray valeurdans(const QByteArray& fichier, const QByteArray& section, const QByteArray& cle) {
  bool dedans = false;
  for (QByteArray l : fichier.split('\n')) {
    l = l.trimmed();
    if (l.startsWith('[')) dedans = l == "[" + section + "]";
    else if (dedans && l.startsWith(cle + "=")) return l.mid(cle.size() + 1).trimmed();
  }
  return "<absent>";
}
QByteArray livre() {
  QFile f(QStringLiteral(PILOTE_SOURCE_DIR "/installation/pilote.ini"));
  if (!f.open(QIODevice::ReadOnly)) qFatal("no shipped pilote.ini");
  return f.readAll();
}
} // namespace

class TestPiloteSauvegarde : public QObject {
  Q_OBJECT

private slots:
  void cleanup() { QLocale::setDefault(QLocale::c()); }

  // A window opened over an empty pilote.ini and validated at once writes
  // every row, in order, in its stored form.
  void fichier_complet_apres_ouverture() {
    FenetreOuverte f;
    QSignalSpy fin(f.fenetre.get(), &pilote::termine);
    f.fenetre->show();
    QTest::mouseClick(f.c("Valider"), Qt::LeftButton);
    QCOMPARE(fin.count(), 1);
    QVERIFY(!f.fenetre->isVisible());
    QByteArray attendu = fixture("pilote_valide_vide.ini");
    // The folder as the platform writes it, its separator too.
    attendu.replace("@DOSSIER@/", QFile::encodeName(f.inst.dossier() + SEPARATEUR));
    QCOMPARE(f.ini(), attendu);
    QCOMPARE(f.dialogues.verifier(), QString());
  }

  // Saving right after opening gives back each stored text as it stands (a
  // greyed box, a margin the display would round, an index the list lacks);
  // an absent key gets the form of what its control shows, an absent margin
  // its default whatever the unit.
  void aller_retour() {
    const QStringList ini = L({"[EDITEUR]", "PRINTERMARGEHAUTE=1000", "NOPAGEENTETE=2", "CADRAGETEXTPIED=0",
                               "CADRAGENOPAGEPIEDDOSSIER=9", "UNITE=1", "TEXTPIEDDOSSIER=Page", "GENERATEURALIAS=a~b",
                               "GENERATEURLIENSTYLE=Lien", "ENREGISTREMENTAUTOMATIQUE=1"});
    FenetreOuverte f(ini);
    QVERIFY(f.fenetre->valider());
    const QByteArray b = f.ini();
    const struct {
      const char* cle;
      const char* valeur;
    } attendus[] = {{"PRINTERMARGEHAUTE", "1000"},
                    {"NOPAGEENTETE", "2"},
                    {"CADRAGETEXTPIED", "0"},
                    {"CADRAGENOPAGEPIEDDOSSIER", "9"},
                    {"UNITE", "1"},
                    {"TEXTPIEDDOSSIER", "Page"},
                    {"GENERATEURALIAS", "a~b"},
                    {"GENERATEURLIENSTYLE", "Lien"},
                    {"ENREGISTREMENTAUTOMATIQUE", "1"},
                    {"PRINTERMARGEGAUCHE", "567"}};
    for (const auto& a : attendus) QCOMPARE(valeurdans(b, "EDITEUR", a.cle), QByteArray(a.valeur));
  }

  void conversion_des_marges_data() {
    QTest::addColumn<int>("twipsparunite");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("twips");
    const QString c = QStringLiteral("C"), fr = QStringLiteral("fr_FR");
    QTest::newRow("cm 1.00") << 567 << c << S("1.00") << 567;
    QTest::newRow("cm 1.76") << 567 << c << S("1.76") << 998;
    QTest::newRow("cm 2.00") << 567 << c << S("2.00") << 1134;
    QTest::newRow("cm half down to even") << 567 << c << S("1.5") << 850;
    QTest::newRow("cm half up to even") << 567 << c << S("0.5") << 284;
    QTest::newRow("inches 0.39") << 1440 << c << S("0.39") << 562;
    QTest::newRow("inches 1") << 1440 << c << S("1") << 1440;
    QTest::newRow("letters") << 567 << c << S("abc") << 0;
    QTest::newRow("empty") << 567 << c << S("") << 0;
    QTest::newRow("2abc") << 567 << c << S("2abc") << 1134;
    QTest::newRow("blanks first") << 567 << c << S("  3") << 1701;
    QTest::newRow("sign") << 567 << c << S("-1") << -567;
    QTest::newRow("plus") << 567 << c << S("+1") << 567;
    QTest::newRow("point first") << 567 << c << S(".5") << 284;
    QTest::newRow("exponent") << 567 << c << S("1e2") << 56700;
    QTest::newRow("exponent without digits") << 567 << c << S("3e") << 1701;
    QTest::newRow("second point ignored") << 567 << c << S("1.5.5") << 850;
    QTest::newRow("beyond 32 bits") << 567 << c << S("99999999") << 2147483647;
    QTest::newRow("beyond a double") << 567 << c << S("1e999") << 2147483647;
    QTest::newRow("below 32 bits") << 1440 << c << S("-99999999") << int(-2147483647 - 1);
    QTest::newRow("tiny") << 567 << c << S("1e-999") << 0;
    QTest::newRow("French comma") << 567 << fr << S("1,76") << 998;
    QTest::newRow("French point") << 567 << fr << S("1.76") << 998;
    QTest::newRow("comma where the display uses a point") << 567 << c << S("2,5") << 1418;
    QTest::newRow("second comma ignored") << 567 << fr << S("1,5,5") << 850;
    QTest::newRow("French half") << 567 << fr << S("0,5") << 284;
  }
  void conversion_des_marges() {
    QFETCH(int, twipsparunite);
    QFETCH(QString, locale);
    QFETCH(QString, texte);
    QFETCH(int, twips);
    QCOMPARE(margeentwips(texte, qint16(twipsparunite), QLocale(locale)), twips);
  }

  // Through the window: what is typed in a margin box reaches its key, with
  // the unit loaded at start-up and the display's decimal separator.
  void marges_par_la_fenetre_data() {
    QTest::addColumn<bool>("pouces");
    QTest::addColumn<bool>("francais");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QByteArray>("ligne");
    QTest::newRow("cm") << false << false << S("2.00") << QByteArray("PRINTERMARGEHAUTE= 1134");
    QTest::newRow("inches") << true << false << S("0.5") << QByteArray("PRINTERMARGEHAUTE= 720");
    QTest::newRow("French") << false << true << S("1,5") << QByteArray("PRINTERMARGEHAUTE= 850");
    QTest::newRow("letters") << false << false << S("abc") << QByteArray("PRINTERMARGEHAUTE= 0");
  }
  void marges_par_la_fenetre() {
    QFETCH(bool, pouces);
    QFETCH(bool, francais);
    QFETCH(QString, texte);
    QFETCH(QByteArray, ligne);
    if (francais) QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    FenetreOuverte f(pouces ? L({"[EDITEUR]", "UNITE=1"}) : QStringList());
    QCOMPARE(f.c<QLineEdit>("margebassed")->text(), pouces ? S("0.39") : francais ? S("1,00") : S("1.00"));
    f.c<QLineEdit>("margehaute")->setText(texte);
    // A new unit applies from the next start only.
    f.c<QComboBox>("listeunites")->setCurrentIndex(pouces ? 0 : 1);
    QVERIFY(f.fenetre->valider());
    QVERIFY2(contientligne(f.ini(), ligne), f.ini().constData());
    QVERIFY(contientligne(f.ini(), pouces ? "UNITE= 0" : "UNITE= 1"));
  }

  void emplacement_de_la_base_data() {
    QTest::addColumn<QString>("texte"); // empty: unchanged; "-": cleared
    QTest::newRow("unchanged") << QString();
    QTest::newRow("changed") << S("/srv/base/");
    QTest::newRow("cleared") << S("-");
  }
  void emplacement_de_la_base() {
    QFETCH(QString, texte);
    FenetreOuverte f;
    if (texte == QLatin1String("-")) f.c<QLineEdit>("emplacementbase")->clear();
    else if (!texte.isEmpty()) f.c<QLineEdit>("emplacementbase")->setText(texte);
    if (!texte.isEmpty()) f.dialogues.attendremessage(REPONSE_OK);
    QVERIFY(f.fenetre->valider());
    const QByteArray b = f.ini();
    if (texte.isEmpty()) {
      QVERIFY(!b.contains("[BASE]"));
      QCOMPARE(f.dialogues.appels.size(), 0);
    } else {
      const QByteArray attendu =
          "[BASE]\r\nCHEMIN=" + (texte == QLatin1String("-") ? QByteArray() : texte.toUtf8()) + "\r\n";
      QVERIFY2(b.contains(attendu), b.constData());
      QCOMPARE(f.dialogues.appels.size(), 1);
      QCOMPARE(f.dialogues.appels[0].texte, T(3102));
      QCOMPARE(f.dialogues.appels[0].titre, T(3103));
      QCOMPARE(f.dialogues.appels[0].style, 16);
    }
    // The editor folder is written on every save, the document folders only when changed.
    QVERIFY(contientligne(b, "CHEMIN=" + QFile::encodeName(f.inst.dossier() + SEPARATEUR)));
    QVERIFY(!b.contains("DOSSIERS="));
    QCOMPARE(f.dialogues.verifier(), QString());
  }

  void emplacement_des_dossiers() {
    FenetreOuverte f;
    f.c<QLineEdit>("emplacementdossiers")->setText(S("/srv/dossiers/"));
    QVERIFY(f.fenetre->valider());
    QVERIFY(f.ini().contains("[BASE]\r\nDOSSIERS=/srv/dossiers/\r\n"));
  }

  void langues_data() {
    QTest::addColumn<int>("nombre");
    QTest::newRow("none") << 0;
    QTest::newRow("three") << 3;
    QTest::newRow("twenty") << 20;
  }
  void langues() {
    QFETCH(int, nombre);
    FenetreOuverte f(L({"[LANGUE]", "EXTENSION=FR", "TEXT5=Ancien", "EXT5=XX"}));
    etat().nombrelangues = qint16(nombre);
    for (int n = 1; n <= nombre; ++n)
      etat().tablelangues[n] = {QStringLiteral("Langue %1").arg(n), QStringLiteral("L%1").arg(n),
                                QStringLiteral("d%1.bmp").arg(n)};
    QVERIFY(f.fenetre->valider());
    // Keys already in the file change in place; the others follow in the
    // order written: TEXTn, EXTn, FLAGn for n = 1 to 20.
    auto valeur = [&](const char* k, int n) -> QByteArray {
      if (n > nombre) return QByteArray();
      const QByteArray num = QByteArray::number(n);
      return qstrcmp(k, "TEXT") == 0 ? "Langue " + num : qstrcmp(k, "EXT") == 0 ? "L" + num : "d" + num + ".bmp";
    };
    QByteArray attendu = "[LANGUE]\r\nEXTENSION=" + QByteArray(nombre ? "L1" : "FR") +
                         "\r\nTEXT5=" + valeur("TEXT", 5) + "\r\nEXT5=" + valeur("EXT", 5) + "\r\n";
    for (int n = 1; n <= 20; ++n)
      for (const char* k : {"TEXT", "EXT", "FLAG"})
        if (n != 5 || qstrcmp(k, "FLAG") == 0) attendu += k + QByteArray::number(n) + "=" + valeur(k, n) + "\r\n";
    const QByteArray b = f.ini();
    QVERIFY2(b.startsWith(attendu + "["), b.constData());
    QCOMPARE(f.dialogues.verifier(), QString());
  }

  void outils() {
    FenetreOuverte f(L({"[TOOLS]", "NOMBRE=3", "COMMANDE3=garde.exe", "CHEMIN3=/garde/"}));
    etat().nombreoutils = 2;
    etat().tableoutils[1] = {S("un.exe"), S("/un/"), S("un.ico"), S("Premier"), S("-a")};
    etat().tableoutils[2] = {S("deux.exe"), S("/deux/"), S(""), S("Second"), S("")};
    QVERIFY(f.fenetre->valider());
    const QByteArray b = f.ini();
    const QByteArray attendu =
        "[TOOLS]\r\nNOMBRE= 2\r\nCOMMANDE3=garde.exe\r\nCHEMIN3=/garde/\r\n"
        "COMMANDE1=un.exe\r\nCHEMIN1=/un/\r\nICONE1=un.ico\r\nPARAM1=-a\r\nINFO-BULLE1=Premier\r\n"
        "COMMANDE2=deux.exe\r\nCHEMIN2=/deux/\r\nICONE2=\r\nPARAM2=\r\nINFO-BULLE2=Second\r\n";
    QVERIFY2(b.startsWith(attendu), b.constData());
  }

  void listes_de_mots_en_memoire() {
    FenetreOuverte f(L({"[EDITEUR]", "GENERATEURPREFIXE=de~du"}));
    // The lists held in memory are written, not what the list controls show.
    f.c<QComboBox>("préfixe")->setEditText(S("tapé"));
    listegenerateur(0) = S("x~y");
    QVERIFY(f.fenetre->valider());
    QVERIFY(contientligne(f.ini(), "GENERATEURPREFIXE=de~du"));
    QVERIFY(contientligne(f.ini(), "GENERATEURLIENAVANTSUPPRIME=x~y"));
  }

  // A write that fails is told, the window stays with what was typed, and a
  // later Valider stores everything.
  // Valider over a file in UTF-8 holding Windows-1252 bytes, or in UTF-16,
  // gives back the same bytes when nothing changed; a file in no coding read
  // whole is not written, and the message says why.
  void codages_du_fichier_data() {
    QTest::addColumn<QString>("codage");
    for (const char* c : {"Windows-1252", "UTF-8 with Windows-1252 bytes", "UTF-16 LE", "UTF-16 BE", "UTF-32"})
      QTest::newRow(c) << S(c);
  }
  void codages_du_fichier() {
    QFETCH(QString, codage);
    FenetreOuverte f(L({"[EDITEUR]", "TEXTPIED=café"}));
    QVERIFY(f.fenetre->valider());
    const QByteArray complet = "; r\xE9glages\r\n" + f.ini();
    const QString texte = QString::fromLatin1(complet); // ASCII and "é": the same in Windows-1252
    const auto unites = [&](int taille, bool le) {
      QByteArray b;
      for (QChar c : texte)
        for (int i = 0; i < taille; ++i) b += char(c.unicode() >> (8 * (le ? i : taille - 1 - i)) & 0xFF);
      return b;
    };
    QByteArray fichier = complet;
    if (codage == S("UTF-8 with Windows-1252 bytes")) fichier = "\xEF\xBB\xBF" + complet;
    if (codage == S("UTF-16 LE")) fichier = "\xFF\xFE" + unites(2, true);
    if (codage == S("UTF-16 BE")) fichier = "\xFE\xFF" + unites(2, false);
    if (codage == S("UTF-32")) fichier = QByteArray("\xFF\xFE\0\0", 4) + unites(4, true);
    f.inst.ecrire(S("pilote.ini"), fichier);
    f.ouvre();
    if (codage == S("UTF-32")) {
      f.dialogues.attendremessage(REPONSE_OK);
      QVERIFY(!f.fenetre->valider());
      QCOMPARE(f.dialogues.verifier(), QString());
      QCOMPARE(f.dialogues.appels[0].texte, T(9100) + S("\n") + f.inst.chemin(S("pilote.ini")) + S("\n") + T(9112) +
                                                S(" ") + T(9350) + S("\n\n") + T(9101));
    } else {
      QCOMPARE(f.c<QLineEdit>("textepied")->text(), S("café"));
      QVERIFY(f.fenetre->valider());
      QCOMPARE(f.dialogues.verifier(), QString());
    }
    QCOMPARE(f.ini(), fichier);
  }

  void ecriture_impossible_data() {
    QTest::addColumn<QString>("cas");
    QTest::newRow("folder gone") << S("dossier");
    QTest::newRow("read-only file") << S("lecture");
  }
  void ecriture_impossible() {
    QFETCH(QString, cas);
    const bool dossier = cas == QLatin1String("dossier");
    if (!dossier) SAUTERSILECTURESEULEIGNOREE(false);
    FenetreOuverte f({}, false);
    // The settings file in a database folder of its own, which can disappear.
    const QString base = f.inst.chemin(S("base"));
    QDir().mkpath(base);
    f.inst.supprimer(S("pilote.ini"));
    f.inst.ecrire(S("base/pilote.ini"), lignescrlf(L({"[EDITEUR]", "TEXTPIED=avant"})));
    f.inst.fixerregistre(S("BASE"), S("CHEMIN"), base);
    f.ouvre();
    QCOMPARE(etat().fichierparametres, base + SEPARATEUR + S("pilote.ini"));
    QSignalSpy fin(f.fenetre.get(), &pilote::termine);
    f.fenetre->show();
    f.c<QLineEdit>("textepied")->setText(S("après"));
    if (dossier) {
      QVERIFY(QDir(base).removeRecursively());
    } else {
      QFile(base + S("/pilote.ini")).setPermissions(QFileDevice::ReadOwner);
      QFile(base).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    f.dialogues.attendremessage(REPONSE_OK);
    QVERIFY(!f.fenetre->valider());
    QCOMPARE(fin.count(), 0);
    QVERIFY(f.fenetre->isVisible());
    QCOMPARE(f.c<QLineEdit>("textepied")->text(), S("après"));
    QCOMPARE(f.dialogues.appels.size(), 1);
    const auto& m = f.dialogues.appels[0];
    QCOMPARE(m.texte, T(9100) + S("\n") + base + SEPARATEUR + S("pilote.ini") + S("\n\n") + T(9101));
    QCOMPARE(m.titre, T(9102));
    QCOMPARE(m.style, 16);
    // Closing still asks, since nothing was stored.
    f.dialogues.attendremessage(REPONSE_NON);
    QVERIFY(!f.fenetre->close());
    // Once the folder is back, everything is stored and the program ends.
    if (dossier) {
      QDir().mkpath(base);
    } else {
      QFile(base).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
      QFile(base + S("/pilote.ini")).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    QVERIFY(f.fenetre->valider());
    QCOMPARE(fin.count(), 1);
    QVERIFY(!f.fenetre->isVisible());
    const QByteArray b = f.inst.lire(S("base/pilote.ini"));
    QVERIFY(b.contains("TEXTPIED=apr\xe8s\r\n"));
    QVERIFY(b.contains("GENERATEURPREFIXE=\r\n"));
    QCOMPARE(f.dialogues.verifier(), QString());
  }

  // The eight boxes and the colour write at once, on the user's click only.
  void options_immediates_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("cle");
    QTest::newRow("Checkediteur") << S("Checkediteur") << S("PILOTE") << S("EDITEUR");
    QTest::newRow("Checkfond") << S("Checkfond") << S("GENERALITES") << S("FOND");
    QTest::newRow("Checkfond2") << S("Checkfond2") << S("EDITEUR") << S("FOND");
    QTest::newRow("Checkquitte") << S("Checkquitte") << S("GENERALITES") << S("CHECKQUIT");
    QTest::newRow("checkrestaurefen") << S("checkrestaurefen") << S("GENERALITES") << S("RESTAUREFEN");
    QTest::newRow("checkmarquerechercheautomatique")
        << S("checkmarquerechercheautomatique") << S("RECHERCHE") << S("MARQUEAUTO");
    QTest::newRow("Checkmarquebold") << S("Checkmarquebold") << S("RECHERCHE") << S("MARQUEBOLD");
    QTest::newRow("checkmarqueitalic") << S("checkmarqueitalic") << S("RECHERCHE") << S("MARQUEITALIC");
  }
  void options_immediates() {
    QFETCH(QString, nom);
    QFETCH(QString, section);
    QFETCH(QString, cle);
    FenetreOuverte f;
    f.fenetre->show();
    auto* c = f.c<QCheckBox>(nom);
    const bool depart = c->isChecked();
    c->click();
    const QByteArray une = "[" + section.toLatin1() + "]\r\n" + cle.toLatin1() + "=" + (depart ? "0" : "1") + "\r\n";
    QCOMPARE(f.ini(), une);
    QCOMPARE(valeurvraie(section, cle), !depart);
    c->click();
    QCOMPARE(f.ini(), "[" + section.toLatin1() + "]\r\n" + cle.toLatin1() + "=" + (depart ? "1" : "0") + "\r\n");
    // Closing keeps them and asks nothing.
    QVERIFY(f.fenetre->close());
    QCOMPARE(f.dialogues.verifier(), QString());
  }

  void couleur_de_marquage_data() {
    QTest::addColumn<uint>("choisie");
    QTest::addColumn<QByteArray>("stockee");
    QTest::newRow("blue") << 0xFF0000u << QByteArray(" 16711680");
    QTest::newRow("red") << 0x0000FFu << QByteArray(" 255");
    QTest::newRow("black") << 0u << QByteArray(" 0");
    QTest::newRow("cancelled") << 8388863u << QByteArray(" 8388863");
  }
  void couleur_de_marquage() {
    QFETCH(uint, choisie);
    QFETCH(QByteArray, stockee);
    FenetreOuverte f;
    f.fenetre->show();
    f.dialogues.attendrecouleur(choisie);
    QTest::mouseClick(f.c("casecouleurmarque"), Qt::LeftButton);
    QCOMPARE(f.dialogues.appels.size(), 1);
    QCOMPARE(f.dialogues.appels[0].couleur, 8388863u);
    QCOMPARE(f.ini(), "[RECHERCHE]\r\nMARQUECOULEUR=" + stockee + "\r\n");
    QCOMPARE(f.c("casecouleurmarque")->property("couleur").toUInt(), choisie);
    QCOMPARE(valeurentiere(S("RECHERCHE"), S("MARQUECOULEUR")), qint32(choisie));
    QCOMPARE(f.dialogues.verifier(), QString());
  }

  // A box whose write fails goes back to what the file holds, and says so.
  void option_immediate_impossible() {
    FenetreOuverte f({}, false);
    const QString base = f.inst.chemin(S("base"));
    QDir().mkpath(base);
    f.inst.supprimer(S("pilote.ini"));
    f.inst.fixerregistre(S("BASE"), S("CHEMIN"), base);
    f.ouvre();
    QVERIFY(QDir(base).removeRecursively());
    f.fenetre->show();
    auto* c = f.c<QCheckBox>("Checkfond");
    QVERIFY(c->isChecked());
    f.dialogues.attendremessage(REPONSE_OK);
    c->click();
    QVERIFY(c->isChecked());
    QVERIFY(valeurvraie(S("GENERALITES"), S("FOND")));
    QCOMPARE(f.dialogues.appels.size(), 1);
    // The file, why it failed, and that the box was put back.
    const QStringList lignes = f.dialogues.appels[0].texte.split(QLatin1Char('\n'));
    QCOMPARE(lignes.size(), 5);
    QCOMPARE(lignes.mid(0, 2), QStringList({T(9100), base + SEPARATEUR + S("pilote.ini")}));
    QVERIFY2(lignes[2].startsWith(T(9112) + S(" ") + base) && lignes[2].size() > T(9112).size() + base.size() + 3,
             qPrintable(lignes[2]));
    QCOMPARE(lignes.mid(3), QStringList({QString(), T(9512)}));
    QCOMPARE(f.dialogues.verifier(), QString());
  }

  // Valider writes all its rows in one step, yet the file is byte for byte
  // what one write per row would have made.
  void un_seul_pas_data() {
    QTest::addColumn<QByteArray>("depart");
    QTest::newRow("shipped pilote.ini") << livre();
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("UTF-8 with a mark, LF, a section twice")
        << QByteArray("\xEF\xBB\xBF[EDITEUR]\nTEXTPIED=x\n[AUTRE]\nA=1\n[EDITEUR]\nTEXTPIED=y\n");
  }
  void un_seul_pas() {
    QFETCH(QByteArray, depart);
    FenetreOuverte f({}, false);
    f.inst.ecrire(S("pilote.ini"), depart);
    f.ouvre();
    f.c<QLineEdit>("textepied")->setText(S("après"));
    f.c<QCheckBox>("Checkfond")->setCheckState(Qt::Unchecked);
    f.inst.ecrire(S("une-a-une.ini"), f.ini());
    for (const pilote::Ecriture& w : f.fenetre->ecritures())
      QVERIFY(ecrirechaineini(w.section, w.cle, w.efface ? QString() : w.valeur, f.inst.chemin(S("une-a-une.ini"))));
    QVERIFY(f.fenetre->valider());
    QCOMPARE(f.ini(), f.inst.lire(S("une-a-une.ini")));
    QCOMPARE(f.dialogues.verifier(), QString());
  }

  // One row that cannot be written: no row is, the file stays as it was.
  void tout_ou_rien() {
    FenetreOuverte f(L({"[EDITEUR]", "TEXTPIED=avant", "TEXTENTETE=avant"}));
    const QByteArray avant = f.ini();
    f.c<QLineEdit>("texteentete")->setText(S("changé"));
    f.c<QLineEdit>("textepied")->setText(S("中文")); // not in Windows-1252
    f.dialogues.attendremessage(REPONSE_OK);
    QVERIFY(!f.fenetre->valider());
    QCOMPARE(f.ini(), avant);
    QCOMPARE(f.dialogues.verifier(), QString());
  }

  // Another writer of this program keeps the file (readers locking the folder
  // and the file as well): the whole save waits for it once, the window is
  // still drawn meanwhile, and nothing is written.
  void fichier_garde() {
    FenetreOuverte f(L({"[EDITEUR]", "TEXTPIED=avant"}));
    const QByteArray avant = f.ini();
    f.fenetre->show();
    f.c<QLineEdit>("textepied")->setText(S("après"));
    auto lecteur = std::make_unique<LecteurVerrouillant>(f.inst.dossier(), etat().fichierparametres);
    QVERIFY(lecteur->obtenu());
    int tours = 0;
    QTimer horloge;
    QObject::connect(&horloge, &QTimer::timeout, [&] { ++tours; });
    horloge.start(20);
    {
      const TourEcriture autre(etat().fichierparametres);
      QVERIFY(autre.obtenu());
      f.dialogues.attendremessage(REPONSE_OK);
      QVERIFY(!f.fenetre->valider());
    }
    QVERIFY2(tours > 0, "the window froze while waiting");
    QCOMPARE(f.ini(), avant);
    QCOMPARE(f.dialogues.appels.last().texte.left(T(9100).size()), T(9100));
    // A reader's locks alone hold nothing up.
    QVERIFY(f.fenetre->valider());
    lecteur.reset();
    QVERIFY(f.ini().contains("TEXTPIED=apr\xe8s\r\n"));
    QCOMPARE(f.dialogues.verifier(), QString());
  }

  // A settings file far larger than any real one is refused at once, the
  // limit named; the file is left alone.
  void fichier_trop_grand() {
    FenetreOuverte f(L({"[EDITEUR]", "TEXTPIED=avant"}), false);
    const QString ini = f.inst.chemin(S("pilote.ini"));
    QVERIFY(QFile::resize(ini, qint64(1) << 30));
    f.ouvre();
    f.dialogues.attendremessage(REPONSE_OK);
    QVERIFY(!f.fenetre->valider());
    QVERIFY2(f.dialogues.appels.last().texte.contains(T(9302)), qPrintable(f.dialogues.appels.last().texte));
    QCOMPARE(QFileInfo(ini).size(), qint64(1) << 30);
    QCOMPARE(f.dialogues.verifier(), QString());
  }
};

QTEST_MAIN(TestPiloteSauvegarde)
#include "test_pilote_sauvegarde.moc"
