// Where the hands and eyes expect things: the focus after "Nouvelle langue",
// what a failed immediate option says, the database creation told in the
// window, punctuation in the interface language, and which help F1 opens.
#include "core/dialogues.h"
#include "core/etat.h"
#include "core/textes.h"
#include "fauxdialogues.h"
#include "installation.h"
#include "mainwindow/demarrage_fenetre.h"
#include "mainwindow/pilote.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QRegularExpression>
#include <QUrl>
#include <QtTest>
#include <memory>

namespace {

// The shipped installation in one interface language, the window shown and active.
struct Fenetre {
  FauxDialogues faux;
  InstallationTemporaire inst;
  std::unique_ptr<pilote> f;
  explicit Fenetre(const QString& langue = QStringLiteral("FR")) {
    QByteArray ini = inst.lire(QStringLiteral("pilote.ini"));
    ini.replace("EXTENSION=FR", "EXTENSION=" + langue.toLatin1());
    inst.ecrire(QStringLiteral("pilote.ini"), ini);
  }
  void ouvrir() {
    f.reset(demarrer(inst.dossier()));
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
  }
  template <class W> W* c(const char* nom) const {
    W* w = f->findChild<W*>(QString::fromUtf8(nom));
    if (!w) qFatal("no control %s", nom);
    return w;
  }
};

} // namespace

class TestConfort : public QObject {
  Q_OBJECT
private slots:
  void nouvellelangue_nom_en_premier() {
    Fenetre w;
    w.ouvrir();
    QTest::mouseClick(w.c<QPushButton>("nouveaulangue"), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), w.c<QLineEdit>("Textelangue"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Deutsch"));
    QCOMPARE(w.c<QLineEdit>("Textelangue")->text(), QStringLiteral("Deutsch"));
    QCOMPARE(w.faux.verifier(), QString());
  }

  // Done when said: a line beside the button, no box to dismiss.
  void base_vide_dite_dans_la_fenetre() {
    Fenetre w;
    w.ouvrir();
    w.c<QTabWidget>("onglet")->setCurrentIndex(3);
    auto* ligne = w.c<QLabel>("messagecreationbase");
    QVERIFY(ligne->text().isEmpty());
    w.faux.attendremessage(REPONSE_OUI);  // the confirmation, and nothing after it
    QTest::mouseClick(w.c<QPushButton>("creationbase"), Qt::LeftButton);
    QCOMPARE(w.faux.verifier(), QString());
    QCOMPARE(w.inst.lire(QStringLiteral("nova2000.dat")), w.inst.lire(QStringLiteral("empty.dat")));
    QVERIFY(ligne->isVisible());
    const QString attendu = chargetexte(9511);
    const QString t = ligne->text();
    QVERIFY2(t.contains(QDir::toNativeSeparators(w.inst.dossier())), qPrintable(t));
    QVERIFY2(QRegularExpression(QStringLiteral("\\d\\d:\\d\\d:\\d\\d")).match(t).hasMatch(), qPrintable(t));
    QVERIFY2(t.startsWith(attendu.left(attendu.indexOf(QLatin1Char('%')))), qPrintable(t));
    // Refused: nothing is said to be done.
    w.faux.attendremessage(REPONSE_NON);
    QTest::mouseClick(w.c<QPushButton>("creationbase"), Qt::LeftButton);
    QVERIFY(ligne->text().isEmpty());
    QCOMPARE(w.faux.verifier(), QString());
  }

  // The question mark follows the language's own spacing.
  void ponctuation_de_la_langue_data() {
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QString>("fin");
    QTest::newRow("French") << QStringLiteral("FR") << QStringLiteral(" ?");
    QTest::newRow("English") << QStringLiteral("EN") << QStringLiteral("?");
  }
  void ponctuation_de_la_langue() {
    QFETCH(QString, langue);
    QFETCH(QString, fin);
    Fenetre w(langue);
    w.ouvrir();
    QCOMPARE(etat().extensioncourante, langue);
    w.c<QLineEdit>("textepied")->setText(QStringLiteral("changed"));
    w.faux.attendremessage(REPONSE_NON);
    QVERIFY(!w.f->close());
    QCOMPARE(w.faux.appels.size(), 1);
    QCOMPARE(w.faux.appels[0].texte,
             chargetexte(9103) + fin + QStringLiteral("\n\n") + avecvaleur(chargetexte(9600), chargetexte(33)));
    QCOMPARE(avecvaleur(QStringLiteral("a"), QStringLiteral("b")),
             langue == QLatin1String("FR") ? QStringLiteral("a : b") : QStringLiteral("a: b"));
    QCOMPARE(w.faux.verifier(), QString());
  }

  // No French spacing anywhere in the English texts.
  void anglais_sans_espace_francaise() {
    QFile f(QStringLiteral(PILOTE_SOURCE_DIR "/installation/langues/RES2000.EN"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString tout = QString::fromLatin1(f.readAll());
    const QRegularExpression espace(QStringLiteral("^(\\d+)=.*\\s[?:;!]"), QRegularExpression::MultilineOption);
    const auto m = espace.match(tout);
    QVERIFY2(!m.hasMatch(), qPrintable(QStringLiteral("text %1").arg(m.captured(1))));
  }

  // F1: the product's help file when present, else this tool's page in the
  // interface language, else the message that none exists.
  void aide_f1_data() {
    QTest::addColumn<QString>("langue");
    QTest::addColumn<bool>("aideproduit");
    QTest::addColumn<QString>("attendu");  // relative to the installation; empty: the message
    QTest::newRow("product help wins") << QStringLiteral("EN") << true << QStringLiteral("NOVA2000.CHM");
    QTest::newRow("French page") << QStringLiteral("FR") << false << QStringLiteral("aide/pilote-fr.html");
    QTest::newRow("English page") << QStringLiteral("EN") << false << QStringLiteral("aide/pilote-en.html");
    QTest::newRow("no page in that language") << QStringLiteral("DE") << false << QStringLiteral("aide/pilote-fr.html");
    QTest::newRow("nothing at all") << QStringLiteral("FR") << false << QString();
  }
  void aide_f1() {
    QFETCH(QString, langue);
    QFETCH(bool, aideproduit);
    QFETCH(QString, attendu);
    Fenetre w(langue);
    if (aideproduit) w.inst.ecrire(QStringLiteral("NOVA2000.CHM"), "ITSF");
    if (!aideproduit && attendu.isEmpty()) {
      w.inst.supprimer(QStringLiteral("aide/pilote-fr.html"));
      w.inst.supprimer(QStringLiteral("aide/pilote-en.html"));
    }
    QStringList ouverts;
    const auto ancien = pilote::ouvreurdocument;
    pilote::ouvreurdocument = [&ouverts](const QUrl& u) {
      ouverts << u.toLocalFile();
      return true;
    };
    w.ouvrir();
    if (attendu.isEmpty()) w.faux.attendremessage(REPONSE_OK);
    QTest::keyClick(w.f.get(), Qt::Key_F1);
    pilote::ouvreurdocument = ancien;
    if (attendu.isEmpty()) {
      QVERIFY(ouverts.isEmpty());
      QVERIFY(w.faux.appels.at(0).texte.startsWith(chargetexte(9105)));
    } else {
      QCOMPARE(ouverts.size(), 1);
      QCOMPARE(QDir::cleanPath(ouverts[0]), QDir::cleanPath(w.inst.chemin(attendu)));
    }
    QCOMPARE(w.faux.verifier(), QString());
  }
};

QTEST_MAIN(TestConfort)
#include "test_confort.moc"
