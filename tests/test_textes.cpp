// Numbered texts with the French fall-back, and the word-list encoding.
#include "core/etat.h"
#include "core/textes.h"
#include "fauxdialogues.h"
#include "installation.h"
#include <QComboBox>
#include <QListWidget>
#include <QtTest>

class TestTextes : public QObject {
  Q_OBJECT

  // An installation with a French file holding text 4 and a second file.
  static void preparer(const InstallationTemporaire& inst, const QString& extension, const QByteArray& autre) {
    inst.ecrire(QStringLiteral("langues/RES2000.FR"), "[NOVALECTOR 2000]\r\n4=Valider\r\n5=Annuler\r\n1212=Lien\r\n");
    if (!autre.isNull()) inst.ecrire(QStringLiteral("langues/RES2000.") + extension, autre);
    inst.ecrire(QStringLiteral("pilote.ini"), "[LANGUE]\r\nEXTENSION=" + extension.toLatin1() + "\r\n");
    inst.chargercoeur();
  }

private slots:
  void repli_sur_le_francais_data() {
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QByteArray>("fichier");  // null: no file for that language
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("attendu");
    QTest::addColumn<bool>("message");
    const QByteArray en("[NOVALECTOR 2000]\r\n4=OK\r\n5=\r\n1212=Link\r\n");
    QTest::newRow("present") << "EN" << en << 4 << "OK" << false;
    QTest::newRow("vide: francais") << "EN" << en << 5 << "Annuler" << false;
    QTest::newRow("absent des deux") << "EN" << en << 6 << "" << true;
    QTest::newRow("pas de fichier: francais") << "DE" << QByteArray() << 4 << "Valider" << false;
    QTest::newRow("minuscules: repli construit") << "fr" << QByteArray() << 4 << "Valider" << false;
    QTest::newRow("trois lettres") << "ENG" << QByteArray("[NOVALECTOR 2000]\r\n1212=x\r\n") << 5 << "" << true;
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
    f.oublier();
    if (message) f.attendremessage(REPONSE_OK);
    QCOMPARE(chargetexte(qint16(numero)), attendu);
    QCOMPARE(f.verifier(), QString());
    if (message) {
      QCOMPARE(f.appels[0].texte, QStringLiteral(" %1").arg(numero));
      QCOMPARE(f.appels[0].style, 0);
    }
  }

  void trois_lettres_garde_la_premiere() {
    // RES2000.ENG falls back to RES2000.EFR: only the last two characters change.
    FauxDialogues f;
    InstallationTemporaire inst(InstallationTemporaire::Contenu::Vide);
    inst.ecrire(QStringLiteral("langues/RES2000.EFR"), "[NOVALECTOR 2000]\r\n7=sept\r\n");
    preparer(inst, QStringLiteral("ENG"), QByteArray("[NOVALECTOR 2000]\r\n1212=x\r\n"));
    QCOMPARE(chargetexte(7), QStringLiteral("sept"));
    QCOMPARE(f.verifier(), QString());
  }

  void cle_des_numeros() {
    QCOMPARE(clenumero(4), QStringLiteral(" 4"));
    QCOMPARE(clenumero(-5), QStringLiteral("-5"));
  }

  void listes_de_mots_data() {
    QTest::addColumn<QString>("liste");
    QTest::addColumn<QStringList>("items");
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
    QCOMPARE(composeliste({QString()}), QString());
    QCOMPARE(decoupeliste(composeliste({QString()})).size(), 0);
    QCOMPARE(composeliste({}), QString());
  }
};

QTEST_MAIN(TestTextes)
#include "test_textes.moc"
