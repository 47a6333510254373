// The helpers every window shares: the 16-bit clamp, the leading number of a
// text, moves on the 1-based tables, and the events that tell a widget to
// draw again or that a box was really left.
#include "core/nombres.h"
#include "core/tableaux.h"
#include "widgets/evenements.h"
#include <QFocusEvent>
#include <QWidget>
#include <QtTest>
#include <array>

// Checks small free functions against fixed expectations, with no window shown. Qt Test calls the
// private slots in order of declaration; a slot with a _data twin runs once per row of it, and
// QFETCH reads the columns by name, so names and types must match in both. The other slots hold
// their values inline, and tables_base_un works on one array from step to step, so its order
// matters.
class TestOutilsCommuns : public QObject {
  Q_OBJECT

private slots:
  void borne16_data() {
    QTest::addColumn<qint64>("v");
    QTest::addColumn<int>("attendu");
    QTest::newRow("dans") << qint64(-12) << -12;
    QTest::newRow("haut") << qint64(32767) << 32767;
    QTest::newRow("au-dela") << qint64(32768) << 32767;
    QTest::newRow("en deca") << qint64(-40000) << -32768;
    // Cutting 2147483647 down to its low 16 bits would give -1, so this row tells a clamp from a
    // plain cast.
    QTest::newRow("32 bits") << qint64(std::numeric_limits<qint32>::max()) << 32767;
  }
  void borne16() {
    QFETCH(qint64, v);
    QFETCH(int, attendu);
    // The leading :: is needed: inside the class, the slot of the same name hides the free
    // function.
    QCOMPARE(int(::borne16(v)), attendu);
  }

  void prefixe_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<bool>("virgule");
    QTest::addColumn<QByteArray>("nombre");
    // Index of the first character not read: "-3.5x" stops at 4, on the x, and 0 goes with an
    // empty result.
    QTest::addColumn<int>("fin");
    QTest::newRow("entier") << "12abc" << false << QByteArray("12") << 2;
    QTest::newRow("signe") << "-3.5x" << false << QByteArray("-3.5") << 4;
    QTest::newRow("plus") << "+7" << false << QByteArray("+7") << 2;
    QTest::newRow("point final") << "5." << false << QByteArray("5.") << 2;
    QTest::newRow("sans entier") << ".25" << false << QByteArray(".25") << 3;
    QTest::newRow("point seul") << "." << false << QByteArray() << 0;
    QTest::newRow("signe seul") << "-" << false << QByteArray() << 0;
    QTest::newRow("exposant") << "1.5e3cm" << false << QByteArray("1.5e3") << 5;
    QTest::newRow("exposant signe") << "2E-2" << false << QByteArray("2e-2") << 4;
    // An exponent without digits is given back whole: reading stops at 1, before the e, not after
    // the sign.
    QTest::newRow("exposant sans chiffre") << "4e+" << false << QByteArray("4") << 1;
    QTest::newRow("virgule refusee") << "1,5" << false << QByteArray("1") << 1;
    // The accepted comma comes out as a point, while the stop index still counts characters of the
    // source text.
    QTest::newRow("virgule admise") << "1,5" << true << QByteArray("1.5") << 3;
    QTest::newRow("chiffre non ascii") << QString::fromUtf8("\u0663") << false << QByteArray() << 0;
  }
  void prefixe() {
    QFETCH(QString, texte);
    QFETCH(bool, virgule);
    QFETCH(QByteArray, nombre);
    QFETCH(int, fin);
    // No row expects -1, so a call that leaves the index unset fails.
    qsizetype arret = -1;
    const QByteArray lu =
        virgule ? prefixenombre(texte, 0, {u".", u","}, &arret) : prefixenombre(texte, 0, {u"."}, &arret);
    QCOMPARE(lu, nombre);
    QCOMPARE(int(arret), fin);
  }
  void prefixe_depuis() {
    qsizetype arret = 0;
    QCOMPARE(prefixenombre(u"ab 42", 3, {u"."}, &arret), QByteArray("42"));
    // The index counts from the start of the text, not from the starting position: 3 plus two
    // digits gives 5.
    QCOMPARE(int(arret), 5);
  }

  void tables_base_un() {
    // Entries 1 to 4 are in use; slots 0 and 5 exist in the array but must be refused as entries.
    std::array<int, 6> t{0, 10, 20, 30, 40, 0};
    qint16 nombre = 4;
    QVERIFY(!echangervoisin(t, nombre, 1, -1));
    QVERIFY(!echangervoisin(t, nombre, 4, +1));
    QVERIFY(!echangervoisin(t, nombre, 0, +1));
    QCOMPARE(t, (std::array<int, 6>{0, 10, 20, 30, 40, 0}));
    QVERIFY(echangervoisin(t, nombre, 2, +1));
    QCOMPARE(t, (std::array<int, 6>{0, 10, 30, 20, 40, 0}));
    QVERIFY(!supprimerentree(t, nombre, 5));
    QVERIFY(!supprimerentree(t, nombre, 0));
    QCOMPARE(nombre, qint16(4));
    QVERIFY(supprimerentree(t, nombre, 2));
    QCOMPARE(nombre, qint16(3));
    // The place freed at the end is empty again, not a copy of the last one.
    QCOMPARE(t, (std::array<int, 6>{0, 10, 20, 40, 0, 0}));
    // Entry 3 is now the last: nothing moves down, its slot is only cleared.
    QVERIFY(supprimerentree(t, nombre, 3));
    QCOMPARE(t, (std::array<int, 6>{0, 10, 20, 0, 0, 0}));
  }

  void focus_perdu_data() {
    QTest::addColumn<int>("genre");
    QTest::addColumn<int>("raison");
    QTest::addColumn<bool>("perdu");
    QTest::newRow("tab") << int(QEvent::FocusOut) << int(Qt::TabFocusReason) << true;
    QTest::newRow("souris") << int(QEvent::FocusOut) << int(Qt::MouseFocusReason) << true;
    // Focus lost to another window or a popup does not count as leaving the box.
    QTest::newRow("autre programme") << int(QEvent::FocusOut) << int(Qt::ActiveWindowFocusReason) << false;
    QTest::newRow("menu") << int(QEvent::FocusOut) << int(Qt::PopupFocusReason) << false;
    QTest::newRow("entree") << int(QEvent::FocusIn) << int(Qt::TabFocusReason) << false;
  }
  void focus_perdu() {
    QFETCH(int, genre);
    QFETCH(int, raison);
    QFETCH(bool, perdu);
    const QFocusEvent e{QEvent::Type(genre), Qt::FocusReason(raison)};
    QCOMPARE(focusvraimentperdu(&e), perdu);
  }

  void autre_ecran() {
    QWidget w;
    // Taken from the widget, so the test holds at whatever scale the screen has.
    const double ratio = w.devicePixelRatioF();
    const QEvent ecran(QEvent::ScreenChangeInternal);
    const QEvent autre(QEvent::Show);
    QVERIFY(!autreratio(&ecran, &w, ratio));
    QVERIFY(autreratio(&ecran, &w, ratio * 2));
    // A different ratio is not enough; the event must also be the screen change.
    QVERIFY(!autreratio(&autre, &w, ratio * 2));
  }
};

QTEST_MAIN(TestOutilsCommuns)
#include "test_outilscommuns.moc"
