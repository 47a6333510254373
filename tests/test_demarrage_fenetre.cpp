// What start-up does before the window is seen: the program's icon, the
// per-user store read once, the word-list boxes ready to type into, and
// nothing built that can wait.
#include "core/demarrage.h"
#include "core/etat.h"
#include "core/numerostextes.h"
#include "core/textes.h"
#include "core/utilisateur.h"
#include "core/vueprofil.h"
#include "fauxdialogues.h"
#include "installation.h"
#include "systeme.h"
#include "mainwindow/demarrage_fenetre.h"
#include "mainwindow/pilote.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QIcon>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// An icon theme in 'racine': its index and the program's icon, all of one colour.
void theme(const QString& racine, const QString& nom, const QColor& couleur) {
  QDir(racine).mkpath(nom + QStringLiteral("/64x64/apps"));
  QFile index(racine + u'/' + nom + QStringLiteral("/index.theme"));
  QVERIFY(index.open(QIODevice::WriteOnly));
  index.write("[Icon Theme]\nName=" + nom.toUtf8() + "\nDirectories=64x64/apps\n\n[64x64/apps]\nSize=64\nType=Fixed\n");
  index.close();
  QImage image(64, 64, QImage::Format_ARGB32);
  image.fill(couleur);
  QVERIFY(image.save(racine + u'/' + nom + QStringLiteral("/64x64/apps/novalector2000-admin.png")));
}

QImage image(const QIcon& icone) {
  return icone.pixmap(QSize(64, 64), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestDemarrageFenetre : public QObject {
  Q_OBJECT
private slots:
  void cleanup() {
    QIcon::setThemeName(QString());
    QApplication::setWindowIcon(QIcon());
  }

  // The desktop's own icon theme gives the program's icon; without one (only
  // the fallback theme, or a theme named but not installed) it is the picture
  // shipped inside the program, with no search of the theme's folders.
  void iconeprogramme_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("dutheme");
    QTest::newRow("desktop theme") << QStringLiteral("Bureau") << true;
    QTest::newRow("fallback theme only") << QStringLiteral("hicolor") << false;
    QTest::newRow("named, not installed") << QStringLiteral("Absent") << false;
    QTest::newRow("no theme") << QString() << false;
  }
  void iconeprogramme() {
    QFETCH(QString, nom);
    QFETCH(bool, dutheme);
    QTemporaryDir themes;
    theme(themes.path(), QStringLiteral("hicolor"), Qt::green);
    theme(themes.path(), QStringLiteral("Bureau"), Qt::blue);
    const QStringList chemins = QIcon::themeSearchPaths();
    QIcon::setThemeSearchPaths({themes.path()});
    QIcon::setThemeName(nom);
    ::iconeprogramme();
    const QImage vue = image(QApplication::windowIcon());
    QIcon::setThemeSearchPaths(chemins);
    if (dutheme) {
      QCOMPARE(vue.pixelColor(32, 32), QColor(Qt::blue));
    } else {
      QCOMPARE(vue, image(QIcon(QStringLiteral(":/images/appicon.png"))));
    }
  }

  // The window takes its captions, its lists and the stored texts from the
  // files start-up read: those files gone before it is made, it misses
  // nothing and tells nothing.
  void fenetredeslectures() {
    FauxDialogues faux;
    InstallationTemporaire inst;
    reinitialiseretat();
    etat().dossierprogramme = inst.dossier();
    LecturesProfil lectures;
    chargeparametres(lectures);
    const LecteurTextes texte(lectures);
    const QString valider = texte(textes::Valider);
    QVERIFY(!valider.isEmpty());
    for (const QString& f : {etat().fichierressource, etat().fichierparametres}) QVERIFY(QFile::remove(f));
    {
      const pilote p(lectures);
      annoncetextesmanquants(texte);
      QCOMPARE(p.findChild<QPushButton*>(QStringLiteral("Valider"))->text(), valider);
      QVERIFY(p.findChild<QListWidget*>(QStringLiteral("langueliste"))->count() > 0);
    }
    QCOMPARE(faux.verifier(), QString());
  }

  // Start-up reads the per-user store once (where it lies is not found by
  // reading it), however many values it takes from it, and takes them as written.
  void magasinluunefois() {
#ifdef Q_OS_WIN
    QSKIP("the store's file on POSIX; on Windows the registry");
#endif
    FauxDialogues faux;
    InstallationTemporaire inst;
    const QString fichier = emplacementregistre();
    QDir().mkpath(QFileInfo(fichier).absolutePath());
    QFile f(fichier);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[frmRessource]\nTaille=\"9000,6000\"\n[EDITEUR]\nTEXTEENTETEFONTE=\"Courier\"\n");
    f.close();
    // Quiet for a while, as a store is: a file changed in the last two seconds
    // is read again until it is seen to have settled.
    QTest::qWait(2100);
    LecturesFichier lectures(fichier);
    QVERIFY2(lectures.pret(), "inotify is needed to count the readings");
    {
      const std::unique_ptr<pilote> p(demarrer(inst.dossier()));
      QVERIFY(p);
      QCOMPARE(lectures.compter(), 1);
      LecturesProfil unefois;
      QCOMPARE(lireregistre(unefois, QStringLiteral("frmRessource"), QStringLiteral("Taille")),
               QStringLiteral("9000,6000"));
      QCOMPARE(lireregistre(unefois, QStringLiteral("EDITEUR"), QStringLiteral("TEXTEENTETEFONTE")),
               QStringLiteral("Courier"));
      QCOMPARE(lireregistre(unefois, QStringLiteral("EDITEUR"), QStringLiteral("ABSENTE"), QStringLiteral("d")),
               QStringLiteral("d"));
      QCOMPARE(lectures.compter(), 2); // a new reading reads it anew, once
    }
    QCOMPARE(faux.verifier(), QString());
  }

  // What no one needs before the window shows is not built for it: the
  // word-list boxes' completions wait for a box's first focus, and the
  // alignment lists of both print tabs build no popup; they are still sized
  // to their items.
  void rienavant() {
    FauxDialogues faux;
    InstallationTemporaire inst;
    const std::unique_ptr<pilote> p(demarrer(inst.dossier()));
    QVERIFY(p);
    QVERIFY(QTest::qWaitForWindowExposed(p.get()));
    for (const QCompleter* c : p->findChildren<QCompleter*>())
      QVERIFY2(!c->model(), qPrintable(c->parent()->objectName()));
    for (const char* nom :
         {"combocadrenoentete", "combocadretexteentete", "combocadrenopied", "combocadretextepied",
          "combocadrenoenteted", "combocadretexteenteted", "combocadrenopiedd", "combocadretextepiedd"}) {
      const auto* c = p->findChild<QComboBox*>(QString::fromLatin1(nom));
      QVERIFY2(c, nom);
      QVERIFY2(c->findChildren<QFrame*>(Qt::FindDirectChildrenOnly).isEmpty(), nom);
      QCOMPARE(c->count(), 3);
      // As wide as a list sized to its items at each change.
      QComboBox ajustee;
      ajustee.setSizeAdjustPolicy(QComboBox::AdjustToContents);
      ajustee.setFont(c->font());
      for (int i = 0; i < c->count(); ++i) ajustee.addItem(c->itemText(i));
      QCOMPARE(c->minimumSizeHint(), ajustee.minimumSizeHint());
      QCOMPARE(c->sizeHint(), ajustee.sizeHint());
    }

    // Its first focus gives a box the completion the list would have made.
    auto* liste = p->findChild<QComboBox*>(QStringLiteral("alias"));
    QVERIFY(liste);
    liste->setFocus();
    QVERIFY(QTest::qWaitFor([&] { return liste->hasFocus(); }));
    const QCompleter* c = liste->lineEdit()->completer();
    QVERIFY(c);
    QCOMPARE(c->model(), liste->model());
    QCOMPARE(c->completionMode(), QCompleter::InlineCompletion);
    QCOMPARE(c->caseSensitivity(), Qt::CaseInsensitive);
    QCOMPARE(c->completionColumn(), liste->modelColumn());
    QCOMPARE(faux.verifier(), QString());
  }

  // The word-list boxes and the style box take typing and complete it from
  // their lists; each one's list pops up when asked, built only then.
  void listesmodifiables() {
    FauxDialogues faux;
    InstallationTemporaire inst;
    const std::unique_ptr<pilote> p(demarrer(inst.dossier()));
    QVERIFY(p);
    QVERIFY(QTest::qWaitForWindowActive(p.get()));
    const QStringList noms = {"cboStyle",       "avantsupprimer",   "avantconserver", "aprèssupprimer",
                              "aprèsconserver", "élémentrenvoyant", "conjonctions",   "aprèsélémentsupprimer",
                              "arechercher",    "préfixe",          "alias",          "derniercité",
                              "conjonctionart"};
    for (const QString& nom : noms) {
      auto* c = p->findChild<QComboBox*>(nom);
      QVERIFY2(c, qPrintable(nom));
      QVERIFY2(c->isEditable() && c->lineEdit(), qPrintable(nom));
      QVERIFY2(c->findChildren<QFrame*>(Qt::FindDirectChildrenOnly).isEmpty(), qPrintable(nom));
      c->clear();
      c->addItems({QStringLiteral("Premier"), QStringLiteral("second"), QStringLiteral("Préface")});
      c->lineEdit()->clear();
      c->setFocus();
      QTest::keyClicks(c, QStringLiteral("SE"));
      QCOMPARE(c->lineEdit()->text(), QStringLiteral("SEcond"));
      QCOMPARE(c->lineEdit()->selectedText(), QStringLiteral("cond"));
      c->showPopup();
      QVERIFY(c->view()->isVisible());
      QCOMPARE(c->view()->model()->rowCount(), 3);
      c->hidePopup();
    }
    QCOMPARE(faux.verifier(), QString());
  }
};

QTEST_MAIN(TestDemarrageFenetre)
#include "test_demarrage_fenetre.moc"
