// The per-user store and the scripted dialogs the other tests rely on.
#include "core/textes.h"
#include "core/utilisateur.h"
#include "fauxdialogues.h"
#include "installation.h"
#include "systeme.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QtTest>

namespace {
// The store's file with these bytes, as left by hand or by another writer.
bool poser(QFile& f, const QByteArray& contenu) {
  // The store's folder may not exist before the first write.
  QDir().mkpath(QFileInfo(f.fileName()).absolutePath());
  // Opened without the Text flag, so that the line ends given by the test reach the file
  // unchanged. A partial write counts as a failure.
  const bool ok = f.open(QIODevice::WriteOnly) && f.write(contenu) == contenu.size();
  f.close();
  return ok;
}
} // namespace

// Writes and reads the per-user store through lireregistre and ecrireregistre, and checks each
// side against another reader or writer: the installation's helpers, or raw bytes put into the
// file by poser. The value goes through quotes, escapes, broken lines and refused writes. The data
// methods supply the rows, and one set of rows serves both the round trip and the older store. The
// last test turns to the dialog double, whose verifier returns an empty text when expected and
// shown boxes agree.
class TestUtilisateur : public QObject {
  Q_OBJECT
private slots:
  void lecture_et_ecriture() {
    InstallationTemporaire inst;
    const QString b = QStringLiteral("BASE");
    // The default is returned for an absent key; without one the result is empty.
    QCOMPARE(lireregistre(b, QStringLiteral("CHEMIN"), QStringLiteral("defaut")), QStringLiteral("defaut"));
    QCOMPARE(lireregistre(b, QStringLiteral("CHEMIN")), QString());
    QVERIFY(ecrireregistre(b, QStringLiteral("CHEMIN"), QStringLiteral("/srv/a, b")));
    QCOMPARE(lireregistre(b, QStringLiteral("CHEMIN"), QStringLiteral("defaut")), QStringLiteral("/srv/a, b"));
    // An empty value is still a value: the key now exists, so the default no longer applies.
    QVERIFY(ecrireregistre(b, QStringLiteral("VIDE"), QString()));
    QCOMPARE(lireregistre(b, QStringLiteral("VIDE"), QStringLiteral("defaut")), QString()); // present but empty
    QCOMPARE(inst.lireregistretest(b, QStringLiteral("CHEMIN")), QStringLiteral("/srv/a, b"));
  }

  // Values of the product's other programs are read as they wrote them, and
  // theirs read ours: on Windows plain REG_SZ values of the current user's
  // key per section, with no escape of Qt's.
  void valeurs_partagees_avec_les_autres_programmes() {
    InstallationTemporaire inst;
    // Texts that an escaping writer would alter: a leading at sign, backslashes, quotes with
    // separators, letters beyond ASCII, and nothing at all.
    const QString valeurs[] = {QStringLiteral("@x"), QStringLiteral("Z:\\srv\\nova\\internet"),
                               QStringLiteral("\"a\" ; b, c"), QStringLiteral("\u00E9t\u00E9 \u20AC"), QString()};
    int n = 0;
    for (const QString& v : valeurs) {
      // Counted before use, so the keys are CLE1 to CLE5 and "@x" is under CLE1, which the check
      // after the loop relies on.
      const QString cle = QStringLiteral("CLE") + QString::number(++n);
      inst.fixerregistre(QStringLiteral("AUTRE"), cle, v);
      QCOMPARE(lireregistre(QStringLiteral("AUTRE"), cle, QStringLiteral("defaut")), v);
      QVERIFY(ecrireregistre(QStringLiteral("NOTRE"), cle, v));
      // Checked apart from the value, because the last one is empty and could pass for an absent
      // key.
      QVERIFY(inst.registrecontient(QStringLiteral("NOTRE"), cle));
      QCOMPARE(inst.lireregistretest(QStringLiteral("NOTRE"), cle), v);
    }
    // Section and key names ignore case, as the other programs give them.
    QCOMPARE(lireregistre(QStringLiteral("autre"), QStringLiteral("cle1")), QStringLiteral("@x"));
  }

  // Whatever the text, Qt's own reader takes it back as written.
  void aller_retour_data() {
    QTest::addColumn<QString>("valeur");
    QTest::newRow("comma") << QStringLiteral("/srv/a, b");
    QTest::newRow("at sign") << QStringLiteral("@Invalid()");
    QTest::newRow("quotes and backslash") << QStringLiteral("a\\\"b\\");
    // The accent is followed by f, itself a hex digit: written as \xe9 and then f, it could be
    // read back as the single character \xe9f.
    QTest::newRow("accents then hex digits") << QString::fromUtf8("été abc 1\u00e9f");
    // The literal is cut in two because C++ would otherwise take "abc" as more digits of \x01. An
    // escape in the store's file has the same trap.
    QTest::newRow("control") << QStringLiteral("\x01"
                                               "abc\tz");
    // The first character takes two UTF-16 units in a QString, the second takes one.
    QTest::newRow("outside the BMP") << QString::fromUtf8("\xF0\x9F\x98\x80 \xE6\x97\xA5");
    QTest::newRow("blanks around") << QStringLiteral("  x  ");
    QTest::newRow("semicolon and equals") << QStringLiteral("a;b=c #d");
    // These are real backslashes: the end must stay \x41 and not turn into the letter A.
    QTest::newRow("backslashes") << QStringLiteral("C:\\dir\\x41");
    QTest::newRow("comma without blank") << QStringLiteral("/srv/nova,2000");
  }
  void aller_retour() {
    QFETCH(QString, valeur);
    InstallationTemporaire inst;
    // A neighbour in the same section, to show that writing one key leaves the others alone.
    inst.fixerregistre(QStringLiteral("EDITEUR"), QStringLiteral("AUTRE"), QStringLiteral("garde"));
    QVERIFY(ecrireregistre(QStringLiteral("EDITEUR"), QStringLiteral("TEXTEENTETEFONTE"), valeur));
    QCOMPARE(lireregistre(QStringLiteral("EDITEUR"), QStringLiteral("TEXTEENTETEFONTE")), valeur);
    QCOMPARE(inst.lireregistretest(QStringLiteral("EDITEUR"), QStringLiteral("TEXTEENTETEFONTE")), valeur);
    QCOMPARE(inst.lireregistretest(QStringLiteral("EDITEUR"), QStringLiteral("AUTRE")), QStringLiteral("garde"));
    // Changed again at once, to a text of the same length: read back anew.
    QString autre = valeur;
    // Swaps the first character for Z, or for Y if it is Z already, so the text always differs.
    // This needs a value that is not empty, which holds for every row of aller_retour_data.
    autre[0] = autre[0] == QLatin1Char('Z') ? QLatin1Char('Y') : QLatin1Char('Z');
    QVERIFY(ecrireregistre(QStringLiteral("EDITEUR"), QStringLiteral("TEXTEENTETEFONTE"), autre));
    QCOMPARE(lireregistre(QStringLiteral("EDITEUR"), QStringLiteral("TEXTEENTETEFONTE")), autre);
  }

  // What the tool writes reads back as written, whatever else the file holds.
  void relecture_data() {
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QString>("valeur");
    // Files with a line that can mislead a reader: an open quote, an unclosed header, or a final
    // backslash, which Qt's INI reader takes as joining the next line. The last holds an older
    // value of the key to be written.
    const QList<QPair<const char*, QByteArray>> fichiers = {
        {"unbalanced quote", "[EDITEUR]\nAUTRE=\"abc\n"},
        {"bracket without its end", "[EDITEUR]\n[rompu\nAUTRE=1\n"},
        {"bracket without its end first", "[rompu\n[EDITEUR]\nAUTRE=x\n"},
        {"backslash ending a line", "[EDITEUR]\nAUTRE=a\\\nTEXTEENTETETAILLE=12\n"},
        {"old value of the key", "[EDITEUR]\r\nTEXTEENTETEFONTE=\"Arial\"\r\n"},
    };
    const QStringList valeurs = {QStringLiteral("/srv/nova,2000"),
                                 QStringLiteral("a \"b\" c"),
                                 QStringLiteral(" x "),
                                 QStringLiteral("@x"),
                                 QString::fromUtf8("\xC3\xA9t\xC3\xA9 \xE2\x98\x83"),
                                 QString()};
    // Every file is paired with every value, 5 by 6, which makes 30 rows.
    for (const auto& f : fichiers)
      for (int v = 0; v < valeurs.size(); ++v) QTest::addRow("%s, value %d", f.first, v) << f.second << valeurs[v];
  }
  void relecture() {
#ifdef Q_OS_WIN
    QSKIP("the store's file on POSIX; on Windows the registry");
#endif
    QFETCH(QByteArray, contenu);
    QFETCH(QString, valeur);
    InstallationTemporaire inst;
    QFile f(emplacementregistre());
    QVERIFY(poser(f, contenu));
    QVERIFY(ecrireregistre(QStringLiteral("EDITEUR"), QStringLiteral("TEXTEENTETEFONTE"), valeur));
    QCOMPARE(lireregistre(QStringLiteral("EDITEUR"), QStringLiteral("TEXTEENTETEFONTE"), QStringLiteral("defaut")),
             valeur);
    // The other lines are left as they were.
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray apres = f.readAll();
    // Cutting at \n leaves any \r on the line, so line ends are compared too. Lines naming the
    // written key are passed over, as its old value is replaced. Only presence is checked, not
    // order.
    for (const QByteArray& ligne : contenu.split('\n'))
      if (!ligne.contains("TEXTEENTETEFONTE")) QVERIFY2(apres.contains(ligne), ligne.constData());
  }

  // Values as they stand in stores written by hand, by the profile rules or
  // by Qt's writer (the older code of this tool).
  void lecture_data() {
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QString>("attendu");
    // Qt's own reader would split an unquoted value at the comma into a list; here it stays one
    // text.
    QTest::newRow("comma") << QByteArray("[BASE]\nCHEMIN=/srv/nova,2000\n") << QStringLiteral("/srv/nova,2000");
    // Blanks around the key and the value are dropped, those inside the value stay, and the key
    // matches in lower case.
    QTest::newRow("blanks and commas") << QByteArray("[BASE]\r\n  chemin = /srv/a , b \r\n")
                                       << QStringLiteral("/srv/a , b");
    QTest::newRow("semicolon") << QByteArray("[BASE]\nCHEMIN=/srv/a;b\n") << QStringLiteral("/srv/a;b");
    QTest::newRow("quoted by Qt") << QByteArray("[BASE]\nCHEMIN=\"/srv/a, b\"\n") << QStringLiteral("/srv/a, b");
    // The file holds C:\\d\tx\x1abc. The double backslash becomes one, \t a tab, and \x takes all
    // four hex digits, giving the single character U+1ABC.
    QTest::newRow("escapes by Qt") << QByteArray("[BASE]\nCHEMIN=C:\\\\d\\tx\\x1abc\n")
                                   << QStringLiteral("C:\\d\tx\x1abc");
    QTest::newRow("UTF-8 by Qt") << QByteArray("[BASE]\nCHEMIN=/srv/\xC3\xA9t\xC3\xA9\n")
                                 << QString::fromUtf8("/srv/\xC3\xA9t\xC3\xA9");
    QTest::newRow("at sign doubled by Qt") << QByteArray("[BASE]\nCHEMIN=@@x\n") << QStringLiteral("@x");
    // A quote without its partner is part of the value.
    QTest::newRow("one quote") << QByteArray("[BASE]\nCHEMIN=\"/srv\n") << QStringLiteral("\"/srv");
    // The value begins and ends with a quote, but they are not a pair around the whole, so all
    // four stay.
    QTest::newRow("inner quotes") << QByteArray("[BASE]\nCHEMIN=\"a\" \"b\"\n") << QStringLiteral("\"a\" \"b\"");
    // An unclosed header opens no section: CHEMIN still belongs to BASE.
    QTest::newRow("after a broken header") << QByteArray("[BASE]\n[rompu\nCHEMIN=/srv\n") << QStringLiteral("/srv");
    // Quotes around nothing give an empty value and not "defaut", since the key is there.
    QTest::newRow("empty quotes") << QByteArray("[BASE]\nCHEMIN=\"\"\n") << QString();
  }
  void lecture() {
#ifdef Q_OS_WIN
    QSKIP("the store's file on POSIX; on Windows the registry");
#endif
    QFETCH(QByteArray, contenu);
    QFETCH(QString, attendu);
    InstallationTemporaire inst;
    QFile f(emplacementregistre());
    QVERIFY(poser(f, contenu));
    QCOMPARE(lireregistre(QStringLiteral("BASE"), QStringLiteral("CHEMIN"), QStringLiteral("defaut")), attendu);
  }

  // A store written by Qt's own writer (as older versions of this tool did)
  // reads the same.
  void ancienmagasin_data() {
    // Brings the columns as well as the rows, so only the empty value is added, which aller_retour
    // could not take.
    aller_retour_data();
    QTest::newRow("empty") << QString();
  }
  void ancienmagasin() {
    QFETCH(QString, valeur);
    InstallationTemporaire inst;
    inst.fixerregistre(QStringLiteral("EDITEUR"), QStringLiteral("TEXTEENTETEFONTE"), valeur);
    QCOMPARE(lireregistre(QStringLiteral("EDITEUR"), QStringLiteral("TEXTEENTETEFONTE")), valeur);
  }

  void ecriture_refusee_signalee() {
#ifdef Q_OS_WIN
    QSKIP("the store's file on POSIX; on Windows the registry");
#endif
    InstallationTemporaire inst;
    // A first write that succeeds, so that the file exists before its permissions are taken away.
    QVERIFY(ecrireregistre(QStringLiteral("EDITEUR"), QStringLiteral("A"), QStringLiteral("1")));
    const QString fichier =
        QSettings(QSettings::NativeFormat, QSettings::UserScope, NOMAPPLICATION, NOMAPPLICATION).fileName();
    QVERIFY(QFile::exists(fichier));
    QFile::setPermissions(fichier, QFileDevice::ReadOwner);
    // The folder is closed too: on POSIX, replacing a file by renaming another over it needs write
    // permission on the folder, not on the file.
    QFile::setPermissions(QFileInfo(fichier).absolutePath(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Kept for later instead of checked at once: a failing QVERIFY leaves the method, and the
    // folder would stay read-only.
    const bool ok = bool(ecrireregistre(QStringLiteral("EDITEUR"), QStringLiteral("A"), QStringLiteral("2")));
    QFile::setPermissions(QFileInfo(fichier).absolutePath(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(fichier, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Permissions do not bind every user: root can write in spite of them, and then the refusal
    // cannot be brought about.
    SAUTERSILECTURESEULEIGNOREE(false);
    QVERIFY(!ok);
  }

  void dialogue_inattendu_signale() {
    FauxDialogues f;
    InstallationTemporaire inst(InstallationTemporaire::Contenu::Vide);
    inst.chargercoeur(); // text 1212 is missing: one box nobody expected
    QVERIFY(f.verifier().contains(QStringLiteral("unexpected message box")));
    // Without this the unexpected box would still be reported by the checks below.
    f.oublier();
    // An answer with no box to use it is an error as well, until the call to message below takes
    // it. Asking verifier in between does not use it up.
    f.attendremessage(REPONSE_OUI);
    QVERIFY(f.verifier().contains(QStringLiteral("never shown")));
    QCOMPARE(f.message(QStringLiteral("q"), 4, QString()), int(REPONSE_OUI));
    QCOMPARE(f.verifier(), QString());
  }
};

QTEST_MAIN(TestUtilisateur)
#include "test_utilisateur.moc"
