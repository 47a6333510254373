/*
 * Checks the byte coder in both directions: reading Windows-1252 loses no byte, writing yields no
 * value for a character the coding cannot hold, and the first bytes of a file choose between
 * Windows-1252 and UTF-8. A table-driven case is a pair of slots: Qt Test runs the one ending in
 * _data first to fill the rows, then the slot of the same name once per row. The cases share no
 * state, so their order does not matter.
 */
#include "core/encodage.h"
#include <QtTest>

using encodage::Codage;

class TestEncodage : public QObject {
  Q_OBJECT
private slots:
  // Every byte has a character and comes back as itself: a file read and
  // written back is never altered by the coder.
  void touslesoctetsfontlallerretour() {
    QByteArray tous;
    // The values 0x00 to 0xFF in order, so a wrong entry shows at its own index. NUL is among
    // them: the length has to come from the array, not from a terminator.
    for (int i = 0; i < 256; ++i) tous.append(char(i));
    const QString texte = encodage::decoder(tous);
    QCOMPARE(texte.size(), 256);
    const auto retour = encodage::encoder(texte);
    QVERIFY(retour.has_value());
    QCOMPARE(*retour, tous);
  }

  void caracteres_data() {
    QTest::addColumn<QByteArray>("octet");
    QTest::addColumn<QString>("caractere");
    QTest::newRow("euro") << QByteArray("\x80") << QStringLiteral("\u20AC");
    QTest::newRow("oe") << QByteArray("\x9C") << QStringLiteral("\u0153");
    QTest::newRow("Y trema") << QByteArray("\x9F") << QStringLiteral("\u0178");
    QTest::newRow("guillemet") << QByteArray("\x93") << QStringLiteral("\u201C");
    // 0x81 and 0x9D have no character in Windows-1252. They read as the control of the same value,
    // which is what lets all 256 bytes come back.
    QTest::newRow("undefined 0x81") << QByteArray("\x81") << QStringLiteral("\u0081");
    QTest::newRow("undefined 0x9D") << QByteArray("\x9D") << QStringLiteral("\u009D");
    QTest::newRow("nbsp") << QByteArray("\xA0") << QStringLiteral("\u00A0");
    QTest::newRow("e acute") << QByteArray("\xE9") << QStringLiteral("\u00E9");
    QTest::newRow("y trema") << QByteArray("\xFF") << QStringLiteral("\u00FF");
  }
  void caracteres() {
    QFETCH(QByteArray, octet);
    QFETCH(QString, caractere);
    QCOMPARE(encodage::decoder(octet), caractere);
    // A refused character becomes "?" here, a byte that no row expects, so the comparison fails
    // instead of reading an empty optional.
    QCOMPARE(encodage::encoder(caractere).value_or(QByteArray("?")), octet);
  }

  // A character outside the code page is refused, never written as "?" or as
  // a look-alike letter.
  void horsdelapage_data() {
    QTest::addColumn<QString>("texte");
    QTest::newRow("A macron") << QStringLiteral("Caf\u0100");
    QTest::newRow("o double acute") << QStringLiteral("\u0151");
    // Byte 0x80 already stands for the euro sign: U+0080 written as 0x80 would read back as
    // U+20AC.
    QTest::newRow("C1 control that 1252 maps") << QStringLiteral("\u0080");
    QTest::newRow("cyrillic") << QStringLiteral("\u0416");
    QTest::newRow("emoji") << QStringLiteral("ok \U0001F600");
    QTest::newRow("replacement mark") << QStringLiteral("\uFFFD");
  }
  void horsdelapage() {
    QFETCH(QString, texte);
    QVERIFY(!encodage::encoder(texte, Codage::Windows1252).has_value());
  }

  void utf8() {
    const QString texte = QStringLiteral("\u0151 \u0416 \U0001F600 \u20AC");
    const auto octets = encodage::encoder(texte, Codage::Utf8AvecBom);
    QVERIFY(octets.has_value());
    // toUtf8() adds no mark, so encoder must not add one either, even for Utf8AvecBom.
    QCOMPARE(*octets, texte.toUtf8());
    QCOMPARE(encodage::decoder(*octets, Codage::Utf8AvecBom), texte);
    // A lone surrogate has no UTF-8 form.
    QString seul = QStringLiteral("a");
    seul.append(QChar(0xD800));
    QVERIFY(!encodage::encoder(seul, Codage::Utf8AvecBom).has_value());
  }

  void detection_data() {
    QTest::addColumn<QByteArray>("fichier");
    QTest::addColumn<int>("bom");
    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("bom only") << QByteArray("\xEF\xBB\xBF") << 3;
    QTest::newRow("bom and header") << QByteArray("\xEF\xBB\xBF[s]\r\n") << 3;
    QTest::newRow("cut bom") << QByteArray("\xEF\xBB") << 0;
    // 0xEF and 0xBB are ordinary letters in Windows-1252; without 0xBF in third place they are
    // text.
    QTest::newRow("1252 letters that look like a bom") << QByteArray("\xEF\xBB[s]") << 0;
    QTest::newRow("bom not at start") << QByteArray(" \xEF\xBB\xBF") << 0;
    QTest::newRow("plain") << QByteArray("[s]\r\nk=v\r\n") << 0;
  }
  void detection() {
    QFETCH(QByteArray, fichier);
    QFETCH(int, bom);
    QCOMPARE(encodage::longueurBom(fichier), bom);
    QCOMPARE(encodage::detecter(fichier), bom ? Codage::Utf8AvecBom : Codage::Windows1252);
  }
};

QTEST_GUILESS_MAIN(TestEncodage)
#include "test_encodage.moc"
