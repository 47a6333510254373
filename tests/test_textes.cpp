// Numbered texts with the French fall-back, and the word-list encoding.
#include "core/etat.h"
#include "core/fichiers.h"
#include "core/textes.h"
#include "widgets/listes.h"
#include "fauxdialogues.h"
#include "installation.h"
#include "mainwindow/demarrage_fenetre.h"
#include "mainwindow/pilote.h"
#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>
#include <QtTest>
#include <memory>

class TestTextes : public QObject {
  Q_OBJECT

  // An installation with a French file holding text 4 and a second file.
  static void preparer(const InstallationTemporaire& inst, const QString& extension, const QByteArray& autre) {
    // Text 1212 is asked for while the core loads, so it is given here and in the other files to
    // keep that step silent.
    inst.ecrire(QStringLiteral("langues/RES2000.FR"), "[NOVALECTOR 2000]\r\n4=Valider\r\n5=Annuler\r\n1212=Lien\r\n");
    // A null array means no file at all, while an empty one would still create it. With extension
    // FR a file given here would take the French file's own path.
    if (!autre.isNull()) inst.ecrire(QStringLiteral("langues/RES2000.") + extension, autre);
    inst.ecrire(QStringLiteral("pilote.ini"), "[LANGUE]\r\nEXTENSION=" + extension.toLatin1() + "\r\n");
    inst.chargercoeur();
  }

private slots:
  void repli_sur_le_francais_data() {
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QByteArray>("fichier"); // null: no file for that language
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("attendu");
    QTest::addColumn<bool>("message");
    const QByteArray en("[NOVALECTOR 2000]\r\n4=OK\r\n5=\r\n1212=Link\r\n");
    QTest::newRow("present") << "EN" << en << 4 << "OK" << false;
    // A key present with an empty value counts as missing: 5 is "Annuler", from the French file.
    QTest::newRow("vide: francais") << "EN" << en << 5 << "Annuler" << false;
    QTest::newRow("absent des deux") << "EN" << en << 6 << "" << true;
    QTest::newRow("pas de fichier: francais") << "DE" << QByteArray() << 4 << "Valider" << false;
    QTest::newRow("minuscules: repli construit") << "fr" << QByteArray() << 4 << "Valider" << false;
    QTest::newRow("trois lettres: francais")
        << "ENG" << QByteArray("[NOVALECTOR 2000]\r\n1212=x\r\n") << 5 << "Annuler" << false;
    // Ending in FR does not make a language French: XFR has its own file and still falls back to
    // RES2000.FR.
    QTest::newRow("trois lettres finissant par FR: francais")
        << "XFR" << QByteArray("[NOVALECTOR 2000]\r\n1212=x\r\n") << 5 << "Annuler" << false;
    QTest::newRow("une lettre") << "E" << QByteArray() << 4 << "Valider" << false;
    QTest::newRow("trois lettres, absent des deux")
        << "ENG" << QByteArray("[NOVALECTOR 2000]\r\n1212=x\r\n") << 6 << "" << true;
    QTest::newRow("francais absent") << "FR" << QByteArray() << 6 << "" << true;
  }
  void repli_sur_le_francais() {
    QFETCH(QString, extension);
    QFETCH(QByteArray, fichier);
    QFETCH(int, numero);
    QFETCH(QString, attendu);
    QFETCH(bool, message);
    FauxDialogues f;
    InstallationTemporaire inst(InstallationTemporaire::Contenu::Vide);
    preparer(inst, extension, fichier);
    // Drops what loading recorded, so that appels[0] below can only come from chargetexte.
    f.oublier();
    // The answer must be queued before the call that opens the box. Rows without a message queue
    // none, so a box there makes verifier fail.
    if (message) f.attendremessage(REPONSE_OK);
    QCOMPARE(chargetexte(qint16(numero)), attendu);
    QCOMPARE(f.verifier(), QString());
    if (message) {
      QCOMPARE(f.appels[0].texte, QStringLiteral(" %1").arg(numero));
      QCOMPARE(f.appels[0].style, 0);
    }
  }

  void trois_lettres_repli_sur_res2000_fr() {
    // Not RES2000.EFR: only RES2000.FR is the French file.
    FauxDialogues f;
    InstallationTemporaire inst(InstallationTemporaire::Contenu::Vide);
    // Text 4 differs between this file and the French one, and text 7 is only here. A fall-back
    // that kept the first letter of ENG and put FR after it would return "autre" and "sept".
    inst.ecrire(QStringLiteral("langues/RES2000.EFR"), "[NOVALECTOR 2000]\r\n7=sept\r\n4=autre\r\n");
    preparer(inst, QStringLiteral("ENG"), QByteArray("[NOVALECTOR 2000]\r\n1212=x\r\n"));
    f.oublier();
    QCOMPARE(chargetexte(4), QStringLiteral("Valider"));
    // Queued only after text 4 has been read, so that a box for 4 would count as unexpected.
    f.attendremessage(REPONSE_OK);
    QCOMPARE(chargetexte(7), QString());
    QCOMPARE(f.verifier(), QString());
  }

  // Start-up with the window: every text it misses in one message.
  void un_seul_message_au_demarrage_data() {
    QTest::addColumn<QString>("extension");
    QTest::addColumn<bool>("francais");      // RES2000.FR present
    QTest::addColumn<bool>("langue");        // the language's own file present (when not FR)
    QTest::addColumn<QStringList>("lignes"); // "@" stands for the langues folder
    // Without the French file there are no texts to word the message with, so it holds bare paths.
    QTest::newRow("francais absent") << "FR" << false << false << QStringList{"@RES2000.FR"};
    QTest::newRow("trois lettres, aucun fichier")
        << "ENG" << false << false << QStringList{"@RES2000.ENG", "@RES2000.FR"};
    // T9250, T9251 and T9252 are themselves numbered texts, used as headings: the missing file,
    // the missing numbers, and their total. Ten of the twelve numbers are listed before the
    // ellipsis.
    QTest::newRow("trois lettres, francais incomplet")
        << "ENG" << true << false
        << QStringList{"T9250 @RES2000.ENG", "T9251 4, 8, 30, 31, 33, 34, 35, 105, 604, 605, \u2026", "T9252 12"};
    // The EN file exists, so no file is named, and its empty text 4 is still listed as missing.
    QTest::newRow("numeros manquants des deux")
        << "EN" << true << true << QStringList{"T9251 4, 8, 30, 31, 33, 34, 35, 105, 604, 605, \u2026", "T9252 12"};
  }
  void un_seul_message_au_demarrage() {
    QFETCH(QString, extension);
    QFETCH(bool, francais);
    QFETCH(bool, langue);
    QFETCH(QStringList, lignes);
    FauxDialogues f;
    InstallationTemporaire inst(InstallationTemporaire::Contenu::Vide);
    // The numbered texts less twelve that the window asks for.
    const QList<int> absents = {4, 8, 30, 31, 33, 34, 35, 105, 604, 605, 606, 610};
    // Each text n reads "Tn", which shows in the expected lines which number was used.
    QByteArray numerotee = "[NOVALECTOR 2000]\r\n";
    for (int n = 1; n <= 9999; ++n)
      if (!absents.contains(n)) numerotee += QByteArray::number(n) + "=T" + QByteArray::number(n) + "\r\n";
    if (francais) inst.ecrire(QStringLiteral("langues/RES2000.FR"), numerotee);
    if (langue) inst.ecrire(QStringLiteral("langues/RES2000.") + extension, "[NOVALECTOR 2000]\r\n4=\r\n9999=x\r\n");
    inst.ecrire(QStringLiteral("pilote.ini"), "[LANGUE]\r\nEXTENSION=" + extension.toLatin1() + "\r\n");
    // One answer for the whole start-up: a second box would be unexpected.
    f.attendremessage(REPONSE_OK);
    // Declared after the installation and the dialog double, so the window is destroyed before
    // them.
    std::unique_ptr<pilote> fenetre(demarrer(inst.dossier()));
    QCOMPARE(f.verifier(), QString());
    QCOMPARE(f.appels.size(), 1);
    const QString dossier = inst.chemin(QStringLiteral("langues")) + SEPARATEUR;
    QCOMPARE(f.appels[0].texte, lignes.replaceInStrings(QStringLiteral("@"), dossier).join(QStringLiteral("\r\n")));
    QCOMPARE(f.appels[0].style, 0);
    // Captions stay as they are: empty.
    QCOMPARE(fenetre->findChild<QAbstractButton*>(QStringLiteral("Valider"))->text(), QString());

    // After start-up, each number is told once, and never one already told.
    f.oublier();
    // No answer is queued: start-up has already told of 4, even in the rows where it named only
    // files.
    QCOMPARE(chargetexte(4), QString());
    f.attendremessage(REPONSE_OK);
    // The first call for -7 uses the queued answer, the second must stay silent and return the
    // same empty text.
    QCOMPARE(chargetexte(-7), QString());
    QCOMPARE(chargetexte(-7), QString());
    QCOMPARE(f.verifier(), QString());
    QCOMPARE(f.appels.size(), 1);
    QCOMPARE(f.appels[0].texte, QStringLiteral("-7"));
  }

  void cle_des_numeros() {
    // A positive number keeps a blank where the minus sign would stand.
    QCOMPARE(clenumero(4), QStringLiteral(" 4"));
    QCOMPARE(clenumero(-5), QStringLiteral("-5"));
  }

  void listes_de_mots_data() {
    QTest::addColumn<QString>("liste");
    QTest::addColumn<QStringList>("items");
    // The empty text is a list of no items, not of one empty item. Otherwise n tildes give n + 1
    // items, so "~" gives two empty ones.
    QTest::newRow("vide") << "" << QStringList();
    QTest::newRow("un tilde") << "~" << QStringList{"", ""};
    QTest::newRow("deux mots") << "le~la" << QStringList{"le", "la"};
    QTest::newRow("vide au milieu") << "a~~b" << QStringList{"a", "", "b"};
    QTest::newRow("tilde final") << "a~" << QStringList{"a", ""};
    QTest::newRow("blancs gardes") << " a ~ b" << QStringList{" a ", " b"};
  }
  void listes_de_mots() {
    QFETCH(QString, liste);
    QFETCH(QStringList, items);
    QComboBox combo;
    // An item from before, which must be gone once the list is filled.
    combo.addItem(QStringLiteral("ancien"));
    remplitliste(&combo, liste);
    QStringList vus;
    for (int i = 0; i < combo.count(); ++i) vus << combo.itemText(i);
    QCOMPARE(vus, items);
    QListWidget lw;
    lw.addItem(QStringLiteral("ancien"));
    remplitliste(&lw, liste);
    QCOMPARE(lw.count(), items.size());
    QCOMPARE(composeliste(decoupeliste(liste)), liste);
  }

  void un_seul_item_vide_donne_la_liste_vide() {
    // The one loss in the encoding: a single empty item is written like no item at all, and so
    // reads back as none.
    QCOMPARE(composeliste({QString()}), QString());
    QCOMPARE(decoupeliste(composeliste({QString()})).size(), 0);
    QCOMPARE(composeliste({}), QString());
  }
};

QTEST_MAIN(TestTextes)
#include "test_textes.moc"
