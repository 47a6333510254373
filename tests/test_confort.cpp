// Where the hands and eyes expect things: the focus after "Nouvelle langue",
// what a failed immediate option says, the database creation told in the
// window, punctuation in the interface language, and which help F1 opens.
#include "core/aide.h"
#include "core/dialogues.h"
#include "core/etat.h"
#include "core/fichiers.h"
#include "core/textes.h"
#include "ecranvirtuel.h"
#include "fauxdialogues.h"
#include "installation.h"
#include "systeme.h"
#include "mainwindow/demarrage_fenetre.h"
#include "mainwindow/pilote.h"
#include "pendantmodal.h"
#include "languages/frmRessource.h"
#include "settingsdialogs/frmtraiteliste.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QGroupBox>
#include <QToolBar>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>
#include <memory>
#include <unistd.h>

namespace {

// The shipped installation in one interface language, the window shown and active.
struct Fenetre {
  FauxDialogues faux;
  InstallationTemporaire inst;
  std::unique_ptr<pilote> f;
  explicit Fenetre(const QString& langue = QStringLiteral("FR")) { inst.choisirlangue(langue); }
  void ouvrir() {
    f.reset(demarrer(inst.dossier()));
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
  }
  template <class W>
  W* c(const char* nom) const {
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
    w.faux.attendremessage(REPONSE_OUI); // the confirmation, and nothing after it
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
    QTest::addColumn<QString>("attendu"); // relative to the installation; empty: the message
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

  // The page that ships with the program comes first: the shared installation
  // the launcher names may hold one its members put there.
  void aide_f1_page_du_programme() {
    Fenetre w;
    QTemporaryDir programme;
    QVERIFY(QDir(programme.path()).mkpath(QStringLiteral("aide")));
    QVERIFY(QFile::copy(w.inst.chemin(QStringLiteral("aide/pilote-fr.html")),
                        programme.filePath(QStringLiteral("aide/pilote-fr.html"))));
    QStringList ouverts;
    const auto ancien = pilote::ouvreurdocument;
    pilote::ouvreurdocument = [&ouverts](const QUrl& u) {
      ouverts << u.toLocalFile();
      return true;
    };
    w.f.reset(demarrer(programme.path(), w.inst.dossier()));
    w.f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.f.get()));
    QTest::keyClick(w.f.get(), Qt::Key_F1);
    pilote::ouvreurdocument = ancien;
    QCOMPARE(ouverts, QStringList{programme.filePath(QStringLiteral("aide/pilote-fr.html"))});
    QCOMPARE(w.faux.verifier(), QString());
  }

  // F1 opens the section of the page for the window it is pressed in: the
  // text editor's, the word-list dialog's, the tab shown; both pages have
  // every section.
  void aide_f1_section_data() {
    QTest::addColumn<QString>("fenetre");
    QTest::addColumn<QString>("section");
    QTest::newRow("text editor") << QStringLiteral("textes") << QStringLiteral("textes");
    QTest::newRow("word lists") << QStringLiteral("listes") << QStringLiteral("listes");
    QTest::newRow("tools tab") << QString() << QStringLiteral("outils");
  }
  void aide_f1_section() {
    QFETCH(QString, fenetre);
    QFETCH(QString, section);
    Fenetre w;
    QList<QUrl> ouverts;
    const auto ancien = ouvreuraide;
    ouvreuraide = [&ouverts](const QUrl& u) {
      ouverts << u;
      return true;
    };
    w.ouvrir();
    std::unique_ptr<QDialog> d;
    if (fenetre == QLatin1String("textes")) d = std::make_unique<frmRessource>(w.f.get());
    else if (fenetre == QLatin1String("listes")) d = std::make_unique<frmtraiteliste>(w.f.get());
    else w.c<QTabWidget>("onglet")->setCurrentIndex(4);
    QWidget* cible = w.f.get();
    if (d) {
      d->show();
      d->activateWindow();
      QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(d.get()));
      cible = d.get();
    }
    QTest::keyClick(cible, Qt::Key_F1);
    ouvreuraide = ancien;
    QCOMPARE(ouverts.size(), 1);
    QCOMPARE(ouverts[0].fragment(), section);
    QCOMPARE(QDir::cleanPath(ouverts[0].toLocalFile()),
             QDir::cleanPath(w.inst.chemin(QStringLiteral("aide/pilote-fr.html"))));
    for (const char* page : {"aide/pilote-fr.html", "aide/pilote-en.html"}) {
      QFile f(w.inst.chemin(QString::fromLatin1(page)));
      QVERIFY(f.open(QIODevice::ReadOnly));
      const QByteArray contenu = f.readAll();
      for (const char* s :
           {"general", "editeur", "documents", "base", "outils", "liens", "dossiers", "internet", "textes", "listes"})
        QVERIFY2(contenu.contains(QByteArray("id=\"") + s + '"'),
                 qPrintable(QString::fromLatin1(page) + QLatin1Char(' ') + QLatin1String(s)));
    }
    QCOMPARE(w.faux.verifier(), QString());
  }

  // With no viewer, the message names the page found once, as the system
  // writes it: the application folder's own separator is not doubled.
  void aide_f1_sans_visionneuse() {
    Fenetre w;
    QTemporaryDir programme;
    QStringList ouverts;
    const auto ancien = ouvreuraide;
    ouvreuraide = [&ouverts](const QUrl& u) {
      ouverts << u.toLocalFile();
      return false;
    };
    w.f.reset(demarrer(programme.path(), w.inst.dossier()));
    w.f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.f.get()));
    w.faux.attendremessage(REPONSE_OK);
    QTest::keyClick(w.f.get(), Qt::Key_F1);
    ouvreuraide = ancien;
    const QString page =
        w.inst.dossier() + SEPARATEUR + QStringLiteral("aide") + SEPARATEUR + QStringLiteral("pilote-fr.html");
    QVERIFY(!ouverts.isEmpty());
    for (const QString& o : std::as_const(ouverts)) QCOMPARE(QDir::toNativeSeparators(o), page);
    QCOMPARE(w.faux.appels.size(), 1);
    QCOMPARE(w.faux.appels[0].texte, chargetexte(9106) + QLatin1Char('\n') + page);
    QCOMPARE(w.faux.verifier(), QString());
  }

  // Run as root, F1 opens only a file of root's in a folder of root's, and
  // opens that file itself rather than a link another account could turn.
  void aide_f1_root_data() {
    QTest::addColumn<QString>("lien");    // NOVA2000.CHM made a link to this, empty: none
    QTest::addColumn<QString>("attendu"); // the file opened; empty: refused with the reason
    QTest::newRow("page of another account") << QString() << QString();
    QTest::newRow("product help of another account") << QStringLiteral("aide/pilote-fr.html") << QString();
    QTest::newRow("link to a file of root's") << QStringLiteral("/etc/passwd") << QStringLiteral("/etc/passwd");
  }
  void aide_f1_root() {
    QFETCH(QString, lien);
    QFETCH(QString, attendu);
    // The fixture's files must belong to an account other than root.
#ifdef Q_OS_WIN
    QSKIP("accounts owning files, and root, are POSIX's");
#endif
    if (superutilisateur()) QSKIP("needs an account other than root (scripts/test runs the suite as one)");
    Fenetre w;
    if (!lien.isEmpty())
      QVERIFY(QFile::link(QDir::isAbsolutePath(lien) ? lien : w.inst.chemin(lien),
                          w.inst.chemin(QStringLiteral("NOVA2000.CHM"))));
    QStringList ouverts;
    const auto ancien = pilote::ouvreurdocument;
    pilote::ouvreurdocument = [&ouverts](const QUrl& u) {
      ouverts << u.toLocalFile();
      return true;
    };
    const auto compte = compteeffectif;
    compteeffectif = [] { return 0u; };
    w.ouvrir();
    if (attendu.isEmpty()) w.faux.attendremessage(REPONSE_OK);
    QTest::keyClick(w.f.get(), Qt::Key_F1);
    compteeffectif = compte;
    pilote::ouvreurdocument = ancien;
    if (attendu.isEmpty()) {
      QVERIFY(ouverts.isEmpty());
      const QString page = QDir::toNativeSeparators(
          w.inst.chemin(lien.isEmpty() ? QStringLiteral("aide/pilote-fr.html") : QStringLiteral("NOVA2000.CHM")));
      const QString proprietaire = QFileInfo(w.inst.chemin(QStringLiteral("aide/pilote-fr.html"))).owner();
      QCOMPARE(w.faux.appels.at(0).texte,
               chargetexte(9700) + QLatin1Char('\n') + page + QLatin1Char('\n') + chargetexte(9701).arg(proprietaire));
    } else {
      QCOMPARE(ouverts, QStringList{attendu});
    }
    QCOMPARE(w.faux.verifier(), QString());
  }

  // Layouts that hold: at the default size and at 1600 x 1000, in both
  // languages, every control of a tab keeps its natural size (the room to
  // spare goes below or to the right), no frame is taller than its contents,
  // and opening an edit block moves nothing already shown.
  void dispositions_data() {
    QTest::addColumn<QString>("langue");
    QTest::addColumn<int>("onglet");
    for (const char* langue : {"FR", "EN"})
      for (int i = 0; i < 8; ++i) QTest::addRow("%s tab %d", langue, i) << QString::fromLatin1(langue) << i;
  }
  void dispositions() {
    QFETCH(QString, langue);
    QFETCH(int, onglet);
    Fenetre w(langue);
    w.ouvrir();
    auto* onglets = w.c<QTabWidget>("onglet");
    onglets->setCurrentIndex(onglet);
    QWidget* page = onglets->currentWidget();
    // Opens the edit block of the tabs that have one.
    auto ouvrirsaisie = [&] {
      if (onglet == 0) QTest::mouseClick(w.c<QPushButton>("nouveaulangue"), Qt::LeftButton);
      if (onglet == 4) QTest::mouseClick(w.c<QPushButton>("nouveaubouton"), Qt::LeftButton);
      mettreenplace();
    };
    // Where each named control of the tab stands; lists and the tool bar may
    // use the room they are given.
    auto releve = [&] {
      QMap<QString, QRect> r;
      for (QWidget* c : page->findChildren<QWidget*>()) {
        if (c->objectName().isEmpty() || c->objectName().startsWith(QLatin1String("qt_")) || !c->isVisible()) continue;
        if (qobject_cast<QAbstractItemView*>(c) || qobject_cast<QToolBar*>(c) ||
            qobject_cast<QToolBar*>(c->parentWidget()))
          continue;
        r.insert(c->objectName(), QRect(c->mapTo(page, QPoint(0, 0)), c->size()));
      }
      return r;
    };
    mettreenplace();
    const QMap<QString, QRect> defaut = releve();
    QVERIFY(!defaut.isEmpty());

    if (onglet == 0) {
      auto* liste = w.c<QWidget>("langueliste");
      const QRect avant = liste->geometry();
      const QPoint options = w.c<QWidget>("Frame1")->mapTo(page, QPoint(0, 0));
      ouvrirsaisie();
      QCOMPARE(liste->geometry(), avant);
      QCOMPARE(w.c<QWidget>("Frame1")->mapTo(page, QPoint(0, 0)), options);
    }
    if (onglet == 4) {
      ouvrirsaisie();
      // Editing keeps the boxes as they were, and their rows evenly spaced.
      const char* boites[] = {"lignecommande", "lignechemin", "ligneicone", "ligneinfobulle", "ligneparam"};
      QList<int> ecarts;
      for (int i = 0; i < 5; ++i) {
        auto* b = w.c<QLineEdit>(boites[i]);
        QCOMPARE(QRect(b->mapTo(page, QPoint(0, 0)), b->size()), defaut.value(QString::fromLatin1(boites[i])));
        if (i > 0) ecarts << b->y() - w.c<QLineEdit>(boites[i - 1])->y();
      }
      for (int e : std::as_const(ecarts)) QCOMPARE(e, ecarts.first());
    }

    // The browse buttons are all as wide as one another.
    QSet<int> larges;
    for (QPushButton* b : w.f->findChildren<QPushButton*>())
      if (b->text() == QLatin1String("...") && !b->isHidden()) larges.insert(b->width());
    QVERIFY2(larges.size() == 1, qPrintable(QStringLiteral("%1 widths").arg(larges.size())));

    // The header and footer boxes line up.
    if (onglet == 2 || onglet == 6) {
      const QString d = onglet == 6 ? QStringLiteral("d") : QString();
      for (const auto& paire : {std::pair{"margentete", "margepiedpage"}, std::pair{"texteentete", "textepied"}}) {
        auto* haut = w.c<QWidget>((QString::fromLatin1(paire.first) + d).toUtf8().constData());
        auto* bas = w.c<QWidget>((QString::fromLatin1(paire.second) + d).toUtf8().constData());
        QCOMPARE(haut->mapTo(page, QPoint(0, 0)).x(), bas->mapTo(page, QPoint(0, 0)).x());
        QCOMPARE(haut->width(), bas->width());
      }
    }

    const QMap<QString, QRect> ouvert = releve();
    w.f->resize(1600, 1000);
    mettreenplace();
    QCOMPARE(page->width() > 1400, true);
    const QMap<QString, QRect> grand = releve();
    QCOMPARE(grand.keys(), ouvert.keys());
    for (auto it = ouvert.cbegin(); it != ouvert.cend(); ++it) {
      QRect r = grand.value(it.key());
      // A check box is as wide as its column: the room beyond its text shows nothing.
      if (qobject_cast<QCheckBox*>(page->findChild<QWidget*>(it.key()))) r.setWidth(it.value().width());
      QVERIFY2(r == it.value(), qPrintable(QStringLiteral("%1: %2,%3 %4x%5")
                                               .arg(it.key())
                                               .arg(grand.value(it.key()).x())
                                               .arg(grand.value(it.key()).y())
                                               .arg(grand.value(it.key()).width())
                                               .arg(grand.value(it.key()).height())));
    }
    for (QGroupBox* g : page->findChildren<QGroupBox*>())
      QVERIFY2(
          g->height() <= g->sizeHint().height(),
          qPrintable(QStringLiteral("%1: %2 > %3").arg(g->objectName()).arg(g->height()).arg(g->sizeHint().height())));
    QCOMPARE(w.faux.verifier(), QString());
  }

  // The unit stands beside every margin; a change of unit shows the same
  // lengths in the new one at once. What is typed after it is read in it; a
  // margin left alone keeps its stored text, an absent one its default.
  void unite_des_marges_data() {
    QTest::addColumn<QString>("langue");
    QTest::newRow("FR") << QStringLiteral("FR");
    QTest::newRow("EN") << QStringLiteral("EN");
  }
  void unite_des_marges() {
    QFETCH(QString, langue);
    Fenetre w(langue);
    w.inst.ecrire(QStringLiteral("pilote.ini"),
                  w.inst.lire(QStringLiteral("pilote.ini")) +
                      "[EDITEUR]\r\nPRINTERMARGEBASSE=1000\r\nPRINTERMARGEBASSEDOSSIER=1000\r\n");
    w.ouvrir();
    const char* const marges[] = {"margehaute",  "margebasse", "margegauche",
                                  "margedroite", "margentete", "margepiedpage"};
    auto unites = [&](const QString& attendu) {
      for (const char* famille : {"", "d"})
        for (const char* m : marges) {
          const QString nom = QLatin1String(m) + QLatin1String(famille);
          auto* l = w.f->findChild<QLabel*>(QStringLiteral("unite") + nom);
          QVERIFY2(l, qPrintable(nom));
          QCOMPARE(l->text(), attendu);
          // On the box's right, on its line, on the tab shown.
          auto* b = w.c<QLineEdit>(nom.toLatin1().constData());
          if (!b->isVisible()) continue;
          const QPoint pl = l->mapTo(w.f.get(), QPoint(0, l->height() / 2));
          const QPoint pb = b->mapTo(w.f.get(), QPoint(b->width(), b->height() / 2));
          QVERIFY2(pl.x() >= pb.x() && qAbs(pl.y() - pb.y()) <= b->height() / 2, qPrintable(nom));
        }
    };
    auto* haute = w.c<QLineEdit>("margehaute");
    auto* basse = w.c<QLineEdit>("margebasse");
    auto* bassed = w.c<QLineEdit>("margebassed");
    auto* liste = w.c<QComboBox>("listeunites");
    for (int onglet : {2, 6}) {
      w.c<QTabWidget>("onglet")->setCurrentIndex(onglet);
      mettreenplace();
      unites(chargetexte(9850));
    }
    QCOMPARE(haute->text(), QStringLiteral("1.00"));
    QCOMPARE(basse->text(), QStringLiteral("1.76"));
    liste->setCurrentIndex(1);
    unites(chargetexte(9851));
    QCOMPARE(haute->text(), QStringLiteral("0.39"));
    QCOMPARE(basse->text(), QStringLiteral("0.69"));
    QCOMPARE(bassed->text(), QStringLiteral("0.69"));
    // Back and forth, the lengths stay what they were.
    liste->setCurrentIndex(0);
    QCOMPARE(basse->text(), QStringLiteral("1.76"));
    unites(chargetexte(9850));
    liste->setCurrentIndex(1);

    w.c<QTabWidget>("onglet")->setCurrentIndex(2);
    haute->setFocus();
    QTRY_VERIFY(haute->hasFocus());
    haute->selectAll();
    QTest::keyClicks(haute, QStringLiteral("1.50"));
    w.c<QLineEdit>("margegauche")->setFocus();
    QTRY_VERIFY(!haute->hasFocus());
    QCOMPARE(haute->text(), QStringLiteral("1.50"));
    QVERIFY(w.f->valider());
    const QByteArray ini = w.inst.lire(QStringLiteral("pilote.ini"));
    for (const char* ligne :
         {"PRINTERMARGEHAUTE= 2160\r\n", "PRINTERMARGEBASSE=1000\r\n", "PRINTERMARGEBASSEDOSSIER=1000\r\n",
          "PRINTERMARGEGAUCHE= 567\r\n", "PRINTERMARGEHAUTEDOSSIER= 567\r\n", "UNITE= 1\r\n"})
      QVERIFY2(ini.contains(ligne), ligne);
    QCOMPARE(w.faux.verifier(), QString());
  }

  // After "Nouveau" on the tools tab, what is typed goes into the command.
  void nouvel_outil_commande_en_premier() {
    Fenetre w;
    w.ouvrir();
    w.c<QTabWidget>("onglet")->setCurrentIndex(4);
    QTest::mouseClick(w.c<QPushButton>("nouveaubouton"), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), w.c<QLineEdit>("lignecommande"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("edit.exe"));
    QCOMPARE(w.c<QLineEdit>("lignecommande")->text(), QStringLiteral("edit.exe"));
    QCOMPARE(w.faux.verifier(), QString());
  }

  // A web address longer than its box is known by its start.
  void adresse_longue_vue_du_debut() {
    Fenetre w;
    const QString adresse = QStringLiteral("https://aide.exemple.org/") + QString(150, QLatin1Char('x'));
    w.inst.ecrire(QStringLiteral("pilote.ini"),
                  w.inst.lire(QStringLiteral("pilote.ini")) +
                      lignescrlf({QStringLiteral("[WEB]"), QStringLiteral("AIDE=") + adresse}));
    w.ouvrir();
    w.c<QTabWidget>("onglet")->setCurrentIndex(7);
    auto* boite = w.c<QLineEdit>("textenomdelaideweb");
    QCOMPARE(boite->text(), adresse);
    QCOMPARE(boite->cursorPosition(), 0);
    QCOMPARE(w.faux.verifier(), QString());
  }

  // Each font button says the font it stands for, in the interface language,
  // from the start and once another is chosen.
  void polices_dites_sur_les_boutons_data() {
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QString>("gras");
    QTest::addColumn<QString>("italique");
    QTest::newRow("French") << QStringLiteral("FR") << QStringLiteral("gras") << QStringLiteral("italique");
    QTest::newRow("English") << QStringLiteral("EN") << QStringLiteral("bold") << QStringLiteral("italic");
  }
  void polices_dites_sur_les_boutons() {
    QFETCH(QString, langue);
    QFETCH(QString, gras);
    QFETCH(QString, italique);
    Fenetre w(langue);
    QStringList ini{QStringLiteral("[EDITEUR]")};
    for (const char* l : {"NOPAGEENTETEFONTEDOSSIER=Times New Roman", "NOPAGEENTETETAILLEDOSSIER=12",
                          "NOPAGEENTETEGRASDOSSIER=1", "TEXTEPIEDFONTEDOSSIER=Courier", "TEXTEPIEDTAILLEDOSSIER=8",
                          "TEXTEPIEDGRASDOSSIER=1", "TEXTEPIEDITALIQUEDOSSIER=1"})
      ini << QString::fromLatin1(l);
    w.inst.ecrire(QStringLiteral("pilote.ini"), w.inst.lire(QStringLiteral("pilote.ini")) + lignescrlf(ini));
    w.ouvrir();
    QCOMPARE(w.c<QPushButton>("Policetexted_0")->text(), QStringLiteral("Times New Roman 12, ") + gras);
    QCOMPARE(w.c<QPushButton>("Policetexted_3")->text(), QStringLiteral("Courier 8, %1, %2").arg(gras, italique));
    QCOMPARE(w.c<QPushButton>("Policetexted_1")->text(), QStringLiteral("Arial 10"));
    QCOMPARE(w.c<QPushButton>("Police_1")->text(), QStringLiteral("Arial 10"));
    w.c<QTabWidget>("onglet")->setCurrentIndex(2);
    ChoixPolice choisie;
    choisie.nom = QStringLiteral("DejaVu Sans");
    choisie.taille = 9;
    choisie.italique = true;
    w.faux.attendrepolice(choisie);
    QTest::mouseClick(w.c<QPushButton>("Police_1"), Qt::LeftButton);
    QCOMPARE(w.c<QPushButton>("Police_1")->text(), QStringLiteral("DejaVu Sans 9, ") + italique);
    QCOMPARE(w.c<QPushButton>("Police_0")->text(), QStringLiteral("Arial 10"));
    QCOMPARE(w.faux.verifier(), QString());
  }

  // The word-list dialog says which list it edits.
  void liste_de_mots_nommee_data() {
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QString>("bouton");
    QTest::addColumn<QString>("titre");
    QTest::newRow("French, prefixes") << QStringLiteral("FR") << QStringLiteral("modiflistelien_8")
                                      << QStringLiteral("Liste de mots : Préfixes");
    QTest::newRow("French, conjunctions")
        << QStringLiteral("FR") << QStringLiteral("modiflistelien_5") << QStringLiteral("Liste de mots : Conjonctions");
    QTest::newRow("English, prefixes") << QStringLiteral("EN") << QStringLiteral("modiflistelien_8")
                                       << QStringLiteral("Word list: Prefixes");
  }
  void liste_de_mots_nommee() {
    QFETCH(QString, langue);
    QFETCH(QString, bouton);
    QFETCH(QString, titre);
    Fenetre w(langue);
    w.ouvrir();
    w.c<QTabWidget>("onglet")->setCurrentIndex(5);
    QString vu;
    QVERIFY(pendantmodal<frmtraiteliste>(
        [&] { QTest::mouseClick(w.c<QPushButton>(bouton.toUtf8().constData()), Qt::LeftButton); },
        [&](frmtraiteliste* d) { vu = d->windowTitle(); }));
    QCOMPARE(vu, titre);
    QCOMPARE(w.faux.verifier(), QString());
  }

  // The line saying the database was created keeps to one line, the rows
  // below where they were, the whole message in its tip.
  void base_creee_sur_une_ligne() {
    Fenetre w;
    w.ouvrir();
    w.c<QTabWidget>("onglet")->setCurrentIndex(3);
    w.f->resize(w.f->minimumSizeHint());
    mettreenplace();
    auto* dessous = w.c<QLineEdit>("emplacementediteur");
    const QRect avant = dessous->geometry();
    const QSize taille = w.f->size();
    w.faux.attendremessage(REPONSE_OUI);
    QTest::mouseClick(w.c<QPushButton>("creationbase"), Qt::LeftButton);
    mettreenplace();
    auto* ligne = w.c<QLabel>("messagecreationbase");
    QVERIFY(!ligne->text().isEmpty());
    QCOMPARE(dessous->geometry(), avant);
    QCOMPARE(w.f->size(), taille);
    QVERIFY2(ligne->height() < 2 * ligne->fontMetrics().lineSpacing(), qPrintable(QString::number(ligne->height())));
    QVERIFY(ligne->toolTip().contains(QDir::toNativeSeparators(w.inst.dossier())));
    QCOMPARE(w.faux.verifier(), QString());
  }

  // Tab reaches every control of a tab once, in the screen's order: of two
  // controls one after the other, compared in the nearest widget that holds
  // both by the parts of it holding each, the second is lower down, or on the
  // same line and further right. With the edit blocks open too.
  void tabulation_data() {
    QTest::addColumn<QString>("langue");
    QTest::addColumn<int>("onglet");
    QTest::addColumn<bool>("saisie");
    for (const char* langue : {"FR", "EN"}) {
      for (int i = 0; i < 8; ++i) QTest::addRow("%s tab %d", langue, i) << QString::fromLatin1(langue) << i << false;
      for (int i : {0, 4}) QTest::addRow("%s tab %d, editing", langue, i) << QString::fromLatin1(langue) << i << true;
    }
  }
  void tabulation() {
    QFETCH(QString, langue);
    QFETCH(int, onglet);
    QFETCH(bool, saisie);
    Fenetre w(langue);
    w.ouvrir();
    auto* onglets = w.c<QTabWidget>("onglet");
    onglets->setCurrentIndex(onglet);
    if (saisie) QTest::mouseClick(w.c<QPushButton>(onglet == 0 ? "nouveaulangue" : "nouveaubouton"), Qt::LeftButton);
    mettreenplace();
    QWidget* page = onglets->currentWidget();
    QWidget* barre = onglets->tabBar();
    barre->setFocus();
    QTRY_VERIFY(barre->hasFocus());
    auto nom = [](const QWidget* c) {
      return c->objectName().isEmpty() ? QString::fromLatin1(c->metaObject()->className()) : c->objectName();
    };
    QList<QWidget*> parcours;
    for (int i = 0;; ++i) {
      QVERIFY2(i < 300, "Tab never comes back to the tab bar");
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QWidget* f = QApplication::focusWidget();
      QVERIFY(f);
      // The box of an editable list stands for the list.
      if (qobject_cast<QComboBox*>(f->parentWidget())) f = f->parentWidget();
      if (f == barre) break;
      QVERIFY2(!parcours.contains(f), qPrintable(nom(f) + QStringLiteral(" reached twice")));
      parcours.append(f);
    }
    for (QWidget* c : page->findChildren<QWidget*>())
      if (c->isVisibleTo(w.f.get()) && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus) &&
          !qobject_cast<QComboBox*>(c->parentWidget()))
        QVERIFY2(parcours.contains(c), qPrintable(nom(c) + QStringLiteral(" never reached")));
    for (qsizetype i = 1; i < parcours.size(); ++i) {
      QWidget *a = parcours[i - 1], *b = parcours[i];
      QList<QWidget*> ancetres;
      for (QWidget* p = a->parentWidget(); p; p = p->parentWidget()) ancetres.append(p);
      QWidget* commun = b->parentWidget();
      while (commun && !ancetres.contains(commun)) commun = commun->parentWidget();
      QVERIFY(commun);
      QWidget *pa = a, *pb = b;
      while (pa->parentWidget() != commun) pa = pa->parentWidget();
      while (pb->parentWidget() != commun) pb = pb->parentWidget();
      const QRect ra = pa->geometry(), rb = pb->geometry();
      const int ligne = qMax(1, qMin(ra.height(), rb.height()) / 2);
      const bool apres = qAbs(rb.top() - ra.top()) <= ligne ? rb.left() > ra.left() : rb.top() > ra.top();
      QVERIFY2(apres, qPrintable(QStringLiteral("%1 then %2").arg(nom(a), nom(b))));
    }
    QCOMPARE(w.faux.verifier(), QString());
  }

private:
  static void mettreenplace() {
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
      QCoreApplication::processEvents();
    }
  }
};

int main(int argc, char** argv) {
  // The window opens at its own size on a screen of today.
  ecranvirtuel(1920, 1200);
  QApplication app(argc, argv);
  TestConfort t;
  return QTest::qExec(&t, argc, argv);
}
#include "test_confort.moc"
