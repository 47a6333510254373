// The editor's style catalogue from the per-user store.
#include "core/etat.h"
#include "core/styles.h"
#include "fauxdialogues.h"
#include "installation.h"
#include <QtTest>

// Plants STYLEnn values in a temporary store, loads the core and compares the resulting style
// table, then tries the text conversions and the rounding on their own. In the two store tests the
// values must be planted before chargercoeur, because the table they read back through etat() is
// filled by then. The conversion tests need no installation.
class TestStyles : public QObject {
  Q_OBJECT
  const QString E = QStringLiteral("EDITEUR");

private slots:
  void un_seul_style() {
    FauxDialogues f;
    InstallationTemporaire inst;
    // Just the key with two digits counts: STYLE05 names slot 5, while STYLE5 and STYLE100 must
    // leave no name in any slot.
    inst.fixerregistre(E, QStringLiteral("STYLE05-NOM"), QStringLiteral("Titre"));
    inst.fixerregistre(E, QStringLiteral("STYLE5-NOM"), QStringLiteral("un chiffre"));
    inst.fixerregistre(E, QStringLiteral("STYLE100-NOM"), QStringLiteral("trois chiffres"));
    inst.chargercoeur();
    for (int i = 0; i < MAXSTYLES; ++i) {
      const descriptionstyle& s = etat().tablestyles[i];
      if (i == 5) {
        QCOMPARE(s.nom, QStringLiteral("Titre"));
        // A style given a name and nothing else has every other attribute checked here at false,
        // zero or empty.
        QVERIFY(!s.type && !s.gras && !s.souligne && !s.italique && !s.barre && !s.puce);
        QCOMPARE(s.tailledelafonte, qint16(0));
        QCOMPARE(s.couleur, 0);
        QCOMPARE(s.nomdelafonte, QString());
      } else {
        QCOMPARE(s.nom, QString());
      }
    }
  }

  void attributs() {
    FauxDialogues f;
    InstallationTemporaire inst;
    auto st = [&](const char* k, const char* v) { inst.fixerregistre(E, QLatin1String(k), QLatin1String(v)); };
    st("STYLE07-NOM", "Caractere");
    st("STYLE07-TYPE", "True");
    st("STYLE07-TAILLEDELAFONTE", "10.5");
    st("STYLE07-GRAS", "-1");
    // Both styles get the same PUCE and TABULATIONS, so that only TYPE can explain why style 7
    // loses them and style 42 keeps them.
    st("STYLE07-PUCE", "1");
    st("STYLE07-TABULATIONS", "100;200");
    st("STYLE42-NOM", "Paragraphe");
    st("STYLE42-TYPE", "false");
    st("STYLE42-TAILLEDELAFONTE", "12pt");
    st("STYLE42-COULEUR", "255");
    st("STYLE42-PUCE", "1");
    // Halves go to the even neighbour: 2.5 gives 2 here, and 11.5 below gives 12.
    st("STYLE42-ALIGNEMENT", "2.5");
    st("STYLE42-RETRAITGAUCHE", "11.5");
    st("STYLE42-EXPOSANT", "abc");
    st("STYLE42-TABULATIONS", "100;200");
    inst.chargercoeur();
    const descriptionstyle& c = etat().tablestyles[7];
    QVERIFY(c.type);
    QCOMPARE(c.tailledelafonte, qint16(10));
    QVERIFY(c.gras);
    QVERIFY(!c.puce); // character styles have no paragraph attributes
    QCOMPARE(c.tabulations, QString());
    const descriptionstyle& p = etat().tablestyles[42];
    QVERIFY(!p.type);
    QCOMPARE(p.tailledelafonte, qint16(12));
    QCOMPARE(p.couleur, 255);
    QVERIFY(p.puce);
    QCOMPARE(p.alignement, qint16(2));
    QCOMPARE(p.retraitgauche, 12);
    QCOMPARE(p.exposant, qint16(0));
    QCOMPARE(p.tabulations, QStringLiteral("100;200"));
  }

  void conversions_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<double>("nombre");
    QTest::addColumn<bool>("booleen");
    QTest::newRow("vide") << "" << 0.0 << false;
    QTest::newRow("zero") << "0" << 0.0 << false;
    QTest::newRow("entier") << "12" << 12.0 << true;
    QTest::newRow("decimal") << "10.5" << 10.5 << true;
    // A number may be followed by other text, a boolean may not: "12pt" is 12 but false.
    QTest::newRow("unite") << "12pt" << 12.0 << false;
    QTest::newRow("negatif") << "-3" << -3.0 << true;
    QTest::newRow("exposant") << "1e3" << 1000.0 << true;
    // The words true and false are taken in any case and have no numeric value.
    QTest::newRow("vrai") << "TRUE" << 0.0 << true;
    QTest::newRow("faux") << "False" << 0.0 << false;
    QTest::newRow("lettres") << "abc" << 0.0 << false;
  }
  void conversions() {
    QFETCH(QString, texte);
    QFETCH(double, nombre);
    QFETCH(bool, booleen);
    QCOMPARE(styleversnombre(texte), nombre);
    QCOMPARE(styleversbooleen(texte), booleen);
  }

  void arrondi_au_pair() {
    QCOMPARE(arrondipair(0.5), 0);
    QCOMPARE(arrondipair(1.5), 2);
    QCOMPARE(arrondipair(2.5), 2);
    QCOMPARE(arrondipair(-2.5), -2);
    QCOMPARE(arrondipair(2.6), 3);
    // Out of range values stop at the limits of int, since a plain cast of such a double is
    // undefined in C++.
    QCOMPARE(arrondipair(1e20), 2147483647);
    QCOMPARE(arrondipair(-1e20), -2147483647 - 1);
    QCOMPARE(arrondipair(std::nan("")), 0);
  }
};

QTEST_MAIN(TestStyles)
#include "test_styles.moc"
