// The print layouts, locations and word lists as the administrator uses them
// on the main window: font buttons, focus selection, eject interlock, copy of
// the documents layout, browse buttons, database creation, word-list refill.
// Kept as one program past 400 lines: its cases share one fixture and read
// as one behaviour.
#include "core/catalogue.h"
#include "reglages_essai.h"
#include "core/fichiers.h"
#include "core/utilisateur.h"
#include "core/vueprofil.h"
#include "mainwindow/dialoguesqt.h"
#include "pilote_commun.h"
#include "pendantmodal.h"
#include "settingsdialogs/frmtraiteliste.h"
#include "settingsdialogs/misenpage.h"
#include "widgets/saisienombre.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {
const QString E = QStringLiteral("EDITEUR");

// The name is read as UTF-8 and the size stays a double, so a test can hand in 10.5 and see how
// the program rounds it. Fields not set here, such as options, keep their defaults.
ChoixPolice choix(const char* nom, double taille, bool gras, bool italique) {
  ChoixPolice c;
  c.nom = QString::fromUtf8(nom);
  c.taille = taille;
  c.gras = gras;
  c.italique = italique;
  return c;
}

// The lines the four keys of item i of family f take in pilote.ini.
QByteArray lignespolice(Famille f, int i, const descriptionpolice& p) {
  // Only the size is written after a blank, the form the tests also find in the per-user store.
  // Bold and italic become 1 or 0 whatever the number held: {13, DejaVu Serif, 5, 0} gives " 13",
  // "DejaVu Serif", "1" and "0".
  const QString valeurs[4] = {S(" ") + QString::number(p.taille), p.fonte, p.gras ? S("1") : S("0"),
                              p.italique ? S("1") : S("0")};
  QByteArray b;
  // The four lines follow the attribute order of clepolice: size, family, bold, italic. Each ends
  // in CR LF, which apresecriture relies on when it cuts the block up again. The names must fit
  // Latin-1, since toLatin1 cannot keep other characters.
  for (int a = 0; a < 4; ++a) b += (clepolice(f, i, a) + QLatin1Char('=') + valeurs[a]).toLatin1() + "\r\n";
  return b;
}

// A file of one section after these lines were written to it: a key already
// there keeps its place, a new one goes at the end.
QByteArray apresecriture(QByteArray ini, const QByteArray& lignes) {
  // Cutting at LF leaves the CR at the end of each piece, so adding "\n" back restores the whole
  // line end. The block ends in a line end, hence a last empty piece that is skipped.
  for (const QByteArray& l : lignes.split('\n')) {
    if (l.isEmpty()) continue;
    // The key is looked for with the line end before it and the = after it, so a shorter key
    // cannot match inside a longer one: TEXTEPIEDTAILLE= is not found in TEXTEPIEDTAILLEDOSSIER=.
    // The comparison minds case, and the first line of the file, the section header, is out of
    // reach.
    const QByteArray cle = "\n" + l.left(l.indexOf('=') + 1);
    const qsizetype debut = ini.indexOf(cle);
    if (debut < 0) {
      // With a single section, the end of the file is also the end of the section. The file must
      // already end in a line end, or the new key would run on from the last line.
      ini += l + "\n";
    } else {
      // The search starts past the line end found before the key, so fin is the end of the key's
      // own line. In "\nK=1\r\n" debut is 0 and fin is 5: the five bytes from 1 on, line end
      // included, are replaced. The key's line must therefore have a line end.
      const qsizetype fin = ini.indexOf('\n', debut + 1);
      ini.replace(debut + 1, fin - debut, l + "\n");
    }
  }
  return ini;
}

// The font keys of both families present in the per-user store.
QStringList clesdupolicesauregistre(const InstallationTemporaire& inst) {
  // The list comes out by family, then item, then attribute. Tests compare it whole with lists
  // built in the same order, so a change to these loops must be made there too.
  QStringList l;
  for (Famille f : {Famille::Documents, Famille::Dossiers})
    for (int i = 0; i < NOMBREPOLICES; ++i)
      for (int a = 0; a < 4; ++a)
        if (inst.registrecontient(E, clepolice(f, i, a))) l << clepolice(f, i, a);
  return l;
}

} // namespace

// Each case opens its own FenetreOuverte over a temporary installation. Answers are queued in
// f.dialogues before the gesture that raises the dialog, because the answer is needed while the
// click is still being handled. Afterwards appels holds what was asked, and verifier() must return
// an empty string.
class TestReglagesFenetre : public QObject {
  Q_OBJECT

  // The values of the 17 copied controls of one family, and the enabled state
  // of its separator line.
  static QStringList misenpage(const FenetreOuverte& f, bool dossiers) {
    // A folders control has the name of its documents twin with a d added, so one list of names
    // serves both families and the two results can be compared item by item.
    const QString d = dossiers ? S("d") : QString();
    QStringList l;
    // The check state is taken rather than isChecked, because the page number boxes have a third
    // state: NOPAGEENTETE=2 shows as partially checked, and a copy that turned it into a plain
    // tick would go unseen.
    for (const char* n :
         {"checkchoiximprimante", "checkprintereject", "checkprinterline", "checknumero1", "checknumero2"})
      l << QString::number(f.c<QCheckBox>(S(n) + d)->checkState());
    for (const char* n : {"margegauche", "margedroite", "margehaute", "margebasse", "margentete", "margepiedpage",
                          "texteentete", "textepied"})
      l << f.c<QLineEdit>(S(n) + d)->text();
    // The index is compared, not the text, so a list without selection counts as -1 and is told
    // apart from its first item.
    for (const char* n : {"combocadrenoentete", "combocadrenopied", "combocadretexteentete", "combocadretextepied"})
      l << QString::number(f.c<QComboBox>(S(n) + d)->currentIndex());
    // This is not a copied value: it follows from the eject box of the same family. Having it in
    // the list makes the comparison fail if a copy sets the eject box without refreshing the
    // interlock.
    l << (f.c(S("checkprinterline") + d)->isEnabled() ? S("ligne active") : S("ligne inactive"));
    return l;
  }

  template <class W>
  static W* controle(const QWidget& dans, const QString& nom) {
    // Used on a layout that stands without a window. A wrong name stops the program with that
    // name, so callers can use the result without testing it for null.
    W* w = dans.findChild<W*>(nom);
    if (!w) qFatal("no control %s", qPrintable(nom));
    return w;
  }

  // Focus and keyboard tests need an active window, so the wait comes before the tab is chosen and
  // before any gesture. A failed QVERIFY here leaves only this helper: Qt records the failure, but
  // the calling test goes on.
  static void montrer(FenetreOuverte& f, int onglet) {
    f.fenetre->show();
    f.fenetre->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.fenetre.get()));
    f.c<QTabWidget>("onglet")->setCurrentIndex(onglet);
  }

private slots:
  // ---------------------------------------------------------------- fonts

  void boutons_de_police_data() {
    QTest::addColumn<QString>("bouton");
    QTest::addColumn<bool>("dossiers");
    QTest::addColumn<int>("i");
    for (int i = 0; i < NOMBREPOLICES; ++i) {
      QTest::addRow("Police_%d", i) << QStringLiteral("Police_%1").arg(i) << false << i;
      QTest::addRow("Policetexted_%d", i) << QStringLiteral("Policetexted_%1").arg(i) << true << i;
    }
  }
  // Each button opens the dialog on its own font and stores only its four
  // keys, in its family's store.
  void boutons_de_police() {
    QFETCH(QString, bouton);
    QFETCH(bool, dossiers);
    QFETCH(int, i);
    const Famille famille = dossiers ? Famille::Dossiers : Famille::Documents;
    // Two fonts start from a stored value instead of the default: the documents font of item 1 by
    // its family, the folders font of item 2 by its size. For that last row the size line is
    // replaced in place while the three other keys are added at the end.
    FenetreOuverte f(L({"[EDITEUR]", "UNITE=0", "TEXTEENTETEFONTE=Courier", "NOPAGEPIEDTAILLEDOSSIER=8"}));
    // Read before the click, which overwrites it: this is the font the dialog must be opened on.
    const descriptionpolice avant = police(famille, i);
    const QByteArray iniavant = f.ini();
    f.dialogues.attendrepolice(choix("DejaVu Serif", 13, true, false));
    QTest::mouseClick(f.c<QPushButton>(bouton), Qt::LeftButton);
    QCOMPARE(f.dialogues.verifier(), QString());
    QCOMPARE(f.dialogues.appels.size(), 1);
    const ChoixPolice& preset = f.dialogues.appels[0].police;
    QCOMPARE(preset.nom, avant.fonte);
    QCOMPARE(preset.taille, double(avant.taille));
    QVERIFY(!preset.gras && !preset.italique);
    QCOMPARE(preset.options, 259);

    const descriptionpolice choisie{13, S("DejaVu Serif"), 1, 0};
    // The chosen font differs from what the fonts hold at the start, so finding it in another
    // item, of either family, would mean that the click wrote to the wrong place.
    for (Famille g : {Famille::Documents, Famille::Dossiers})
      for (int j = 0; j < NOMBREPOLICES; ++j)
        if (g != famille || j != i) QVERIFY(police(g, j) != choisie);
    QCOMPARE(police(famille, i), choisie);
    // Folders fonts go to pilote.ini and documents fonts to the per-user store. Each branch checks
    // the exact content of the one and that the other did not move.
    if (dossiers) {
      QCOMPARE(f.ini(), apresecriture(iniavant, lignespolice(famille, i, choisie)));
      QCOMPARE(clesdupolicesauregistre(f.inst), QStringList());
    } else {
      QCOMPARE(f.ini(), iniavant);
      QStringList attendues;
      for (int a = 0; a < 4; ++a) attendues << clepolice(famille, i, a);
      QCOMPARE(clesdupolicesauregistre(f.inst), attendues);
      QCOMPARE(f.inst.lireregistretest(E, clepolice(famille, i, 0)), S(" 13"));
      QCOMPARE(f.inst.lireregistretest(E, clepolice(famille, i, 1)), S("DejaVu Serif"));
      QCOMPARE(f.inst.lireregistretest(E, clepolice(famille, i, 2)), S("1"));
      QCOMPARE(f.inst.lireregistretest(E, clepolice(famille, i, 3)), S("0"));
    }
  }

  void tailles_et_styles_data() {
    QTest::addColumn<bool>("dossiers");
    QTest::addColumn<double>("taille");
    QTest::addColumn<bool>("gras");
    QTest::addColumn<bool>("italique");
    QTest::addColumn<int>("attendue");
    // A size is stored as a whole number, and the rows fix the rounding: halves go to the even
    // neighbour, so 10.5 gives 10 and 11.5 gives 12, while 12.4 simply goes to the nearest, 12.
    for (bool d : {false, true}) {
      const char* famille = d ? "folders" : "documents";
      QTest::addRow("%s 10.5 to 10, bold italic", famille) << d << 10.5 << true << true << 10;
      QTest::addRow("%s 11.5 to 12, regular", famille) << d << 11.5 << false << false << 12;
      QTest::addRow("%s 12.4 to 12", famille) << d << 12.4 << false << true << 12;
    }
  }
  void tailles_et_styles() {
    QFETCH(bool, dossiers);
    QFETCH(double, taille);
    QFETCH(bool, gras);
    QFETCH(bool, italique);
    QFETCH(int, attendue);
    const Famille famille = dossiers ? Famille::Dossiers : Famille::Documents;
    FenetreOuverte f(L({"[EDITEUR]", "UNITE=0"}));
    const QByteArray iniavant = f.ini();
    f.dialogues.attendrepolice(choix("Liberation Sans", taille, gras, italique));
    f.c<QPushButton>(dossiers ? "Policetexted_3" : "Police_3")->click();
    // The fields are 16 bits wide, and braces accept no narrowing from int or bool variables
    // without question, hence the explicit conversions, which also give true as 1 and false as 0.
    const descriptionpolice p{qint16(attendue), S("Liberation Sans"), qint16(gras), qint16(italique)};
    QCOMPARE(police(famille, 3), p);
    if (dossiers) {
      // The starting file holds no font key, so all four lines are new and plain appending gives
      // the expected bytes, without apresecriture.
      QCOMPARE(f.ini(), iniavant + lignespolice(famille, 3, p));
    } else {
      QCOMPARE(f.inst.lireregistretest(E, S("TEXTEPIEDTAILLE")), S(" %1").arg(attendue));
      QCOMPARE(f.inst.lireregistretest(E, S("TEXTEPIEDGRAS")), gras ? S("1") : S("0"));
      QCOMPARE(f.inst.lireregistretest(E, S("TEXTEPIEDITALIQUE")), italique ? S("1") : S("0"));
    }
    QCOMPARE(f.dialogues.verifier(), QString());
  }

  void police_annulee_data() {
    QTest::addColumn<bool>("dossiers");
    QTest::newRow("documents") << false;
    QTest::newRow("folders") << true;
  }
  // A cancel after a choice keeps that choice, in memory and in the store, and
  // the next dialog opens on it again.
  void police_annulee() {
    QFETCH(bool, dossiers);
    const Famille famille = dossiers ? Famille::Dossiers : Famille::Documents;
    FenetreOuverte f(L({"[EDITEUR]", "UNITE=0"}));
    auto* bouton = f.c<QPushButton>(dossiers ? "Policetexted_1" : "Police_1");
    // A real choice comes first. Cancelling over the defaults would not tell a kept choice from
    // one reset to the default.
    f.dialogues.attendrepolice(choix("DejaVu Sans", 9, false, true));
    bouton->click();
    const descriptionpolice choisie = police(famille, 1);
    const QByteArray ini = f.ini();
    const QStringList registre = clesdupolicesauregistre(f.inst);
    // The list of keys gives names only, so one value is read as well to notice a rewrite in the
    // per-user store. In the folders row the bytes of the file do that work.
    const QString taille = f.inst.lireregistretest(E, S("TEXTEENTETETAILLE"));
    f.dialogues.attendrepoliceannulee();
    bouton->click();
    // The last call recorded is the cancelled one; its preset shows that the dialog was opened on
    // the choice made just before and not on the starting font.
    QCOMPARE(f.dialogues.appels.last().police.nom, S("DejaVu Sans"));
    QCOMPARE(f.dialogues.appels.last().police.taille, 9.0);
    QVERIFY(f.dialogues.appels.last().police.italique);
    QCOMPARE(police(famille, 1), choisie);
    QCOMPARE(f.ini(), ini);
    QCOMPARE(clesdupolicesauregistre(f.inst), registre);
    QCOMPARE(f.inst.lireregistretest(E, S("TEXTEENTETETAILLE")), taille);
    QCOMPARE(f.dialogues.verifier(), QString());
  }

  // Underline and strike-out ticked in the system's own dialog reach neither
  // the stored keys nor the next opening of the dialog.
  void souligne_sans_trace() {
    FenetreOuverte f(L({"[EDITEUR]", "UNITE=0"}));
    montrer(f, 2);
    DialoguesQt qt;
    // The real dialogs take the place of the recording ones for this test. The object lives on the
    // stack and goes before the window does, so the recording ones must be put back before the
    // end.
    fixerdialogues(&qt);
    auto* bouton = f.c<QPushButton>("Police_2");
    QFont donnee;
    // The click does not return until the modal dialog is closed. The second function therefore
    // does its work while the dialog is open, and accept() is what lets the click go on.
    const bool vu = pendantmodal<QFontDialog>([&] { bouton->click(); },
                                              [&](QFontDialog* d) {
                                                QFont p = d->currentFont();
                                                p.setUnderline(true);
                                                p.setStrikeOut(true);
                                                p.setPointSize(16);
                                                d->setCurrentFont(p);
                                                // The font is read back from the dialog, so the
                                                // check on underline below proves that the dialog
                                                // really held it. Without this, a dialog that
                                                // dropped the style by itself would make the test
                                                // pass for nothing.
                                                donnee = d->currentFont();
                                                d->accept();
                                              });
    QVERIFY(vu);
    QVERIFY(donnee.underline());
    QCOMPARE(police(Famille::Documents, 2).taille, qint16(16));
    // The family was not changed: the stored one stays, installed here or not.
    QCOMPARE(police(Famille::Documents, 2).fonte, S("Arial"));
    QStringList attendues;
    for (int a = 0; a < 4; ++a) attendues << clepolice(Famille::Documents, 2, a);
    QCOMPARE(clesdupolicesauregistre(f.inst), attendues);
    QCOMPARE(f.inst.lireregistretest(E, S("NOPAGEPIEDTAILLE")), S(" 16"));
    QFont ouverte;
    // The second opening only notes the font shown and accepts nothing. The stored size is checked
    // once more at the end, since opening the dialog must not write.
    QVERIFY(pendantmodal<QFontDialog>([&] { bouton->click(); }, [&](QFontDialog* d) { ouverte = d->currentFont(); }));
    fixerdialogues(&f.dialogues);
    QCOMPARE(ouverte.pointSize(), 16);
    QVERIFY(!ouverte.underline());
    QVERIFY(!ouverte.strikeOut());
    QCOMPARE(f.inst.lireregistretest(E, S("NOPAGEPIEDTAILLE")), S(" 16"));
    QCOMPARE(f.dialogues.verifier(), QString());
  }

  // The system's own dialog over a font this machine lacks: its title names
  // the font as not installed, and OK without another family keeps the name;
  // a family picked in it is stored.
  void police_absente_dans_le_dialogue() {
    FenetreOuverte f(L({"[EDITEUR]", "TEXTEPIEDFONTEDOSSIER=Famille Absente Zq"}));
    montrer(f, 6);
    DialoguesQt qt;
    fixerdialogues(&qt);
    auto* bouton = f.c<QPushButton>("Policetexted_3");
    QString titre, remplacante;
    QVERIFY(pendantmodal<QFontDialog>([&] { bouton->click(); },
                                      [&](QFontDialog* d) {
                                        titre = d->windowTitle();
                                        // The dialog has to show some installed family in place of
                                        // the missing one. Its name is kept so that the second
                                        // half can pick a different one: choosing the same family
                                        // again would not count as a change.
                                        remplacante = d->currentFont().family();
                                        // Only the size is altered. The new size must be stored,
                                        // yet the missing name must stay in the file, although the
                                        // font handed back by the dialog carries the name of the
                                        // substitute.
                                        QFont p = d->currentFont();
                                        p.setPointSize(14);
                                        d->setCurrentFont(p);
                                        d->accept();
                                      }));
    QVERIFY2(titre.contains(S("Famille Absente Zq")) && titre.contains(T(9202)), qPrintable(titre));
    QVERIFY(f.ini().contains("TEXTEPIEDFONTEDOSSIER=Famille Absente Zq\r\n"));
    QVERIFY(f.ini().contains("TEXTEPIEDTAILLEDOSSIER= 14\r\n"));
    QString autre;
    // The first family other than the substitute is taken; once autre is filled, the remaining
    // families are passed over.
    for (const QString& famille : QFontDatabase::families())
      if (famille != remplacante && autre.isEmpty()) autre = famille;
    if (autre.isEmpty()) QSKIP("one font family only on this machine");
    QVERIFY(pendantmodal<QFontDialog>([&] { bouton->click(); },
                                      [&](QFontDialog* d) {
                                        QVERIFY(d->windowTitle().contains(T(9202)));
                                        d->setCurrentFont(QFont(autre, 14));
                                        d->accept();
                                      }));
    fixerdialogues(&f.dialogues);
    // The expected name goes through QFontInfo because what is stored is the family the system
    // resolves, which may differ from the name in the font list.
    QCOMPARE(police(Famille::Dossiers, 3).fonte, QFontInfo(QFont(autre)).family());
    QVERIFY(!f.ini().contains("Famille Absente Zq"));
    QCOMPARE(f.dialogues.verifier(), QString());
  }

  void police_non_ecrite_data() {
    QTest::addColumn<bool>("dossiers");
    QTest::newRow("documents: per-user store") << false;
    QTest::newRow("folders: pilote.ini") << true;
  }
  // A store that cannot be written is named to the administrator; the font
  // stays chosen in memory.
  void police_non_ecrite() {
    QFETCH(bool, dossiers);
    const Famille famille = dossiers ? Famille::Dossiers : Famille::Documents;
    // With false the window is not opened yet. The place of the settings can then be changed
    // first, and f.ouvre() starts the program on it.
    FenetreOuverte f({}, false);
    const QString base = f.inst.chemin(S("base"));
    QDir().mkpath(base);
    // The settings file beside the program is removed and the base path points to another folder,
    // so the settings file in use lies in base. Removing that folder later leaves the write with
    // nowhere to go.
    f.inst.supprimer(S("pilote.ini"));
    f.inst.fixerregistre(S("BASE"), S("CHEMIN"), base);
    f.ouvre();
    QString lieu;
    if (dossiers) {
      // The path is asked for once the program is open, since only then is it settled, and before
      // the folder goes away.
      lieu = etat().fichierparametres;
      QVERIFY(QDir(base).removeRecursively());
    } else {
#ifdef Q_OS_WIN
      QSKIP("the per-user store is a registry key on Windows, not a file");
#endif
      // The store's file replaced by a folder: no account can write it.
      lieu = emplacementregistre();
      QVERIFY(QFile::remove(lieu));
      QVERIFY(QDir().mkpath(lieu));
    }
    // Two answers, in the order the dialogs come: the font is chosen first, and only then does the
    // failed write raise its message.
    f.dialogues.attendrepolice(choix("DejaVu Serif", 12, false, false));
    f.dialogues.attendremessage(REPONSE_OK);
    f.c<QPushButton>(dossiers ? "Policetexted_0" : "Police_0")->click();
    QCOMPARE(f.dialogues.verifier(), QString());
    QCOMPARE(f.dialogues.appels.size(), 2);
    const auto& m = f.dialogues.appels[1];
    // The message shows the place cleaned and with the platform's own separators, so the expected
    // path goes through the same two steps.
    QCOMPARE(m.texte, T(9100) + S("\n") + QDir::toNativeSeparators(QDir::cleanPath(lieu)));
    QCOMPARE(m.titre, T(9102));
    QCOMPARE(m.style, 16);
    // The outer parentheses keep the commas between the braces from being taken as separators of
    // the macro's arguments.
    QCOMPARE(police(famille, 0), (descriptionpolice{12, S("DejaVu Serif"), 0, 0}));
  }

  // ------------------------------------------------------ focus selection

  void selection_au_focus_data() {
    QTest::addColumn<QString>("zone");
    QTest::addColumn<int>("onglet");
    QTest::addColumn<QString>("geste");
    QTest::addColumn<bool>("tout");
    // Twelve rows: three ways of entering each of four boxes. The two documents boxes select their
    // whole text, the two folders boxes leave it alone.
    for (const char* geste : {"tab", "backtab", "clic"}) {
      QTest::addRow("texteentete %s", geste) << S("texteentete") << 2 << S(geste) << true;
      QTest::addRow("textepied %s", geste) << S("textepied") << 2 << S(geste) << true;
      QTest::addRow("texteenteted %s", geste) << S("texteenteted") << 6 << S(geste) << false;
      QTest::addRow("textepiedd %s", geste) << S("textepiedd") << 6 << S(geste) << false;
    }
  }
  void selection_au_focus() {
    QFETCH(QString, zone);
    QFETCH(int, onglet);
    QFETCH(QString, geste);
    QFETCH(bool, tout);
    FenetreOuverte f(L({"[EDITEUR]", "TEXTENTETE=Rapport annuel", "TEXTPIED=Rapport annuel",
                        "TEXTENTETEDOSSIER=Rapport annuel", "TEXTPIEDDOSSIER=Rapport annuel"}));
    montrer(f, onglet);
    auto* boite = f.c<QLineEdit>(zone);
    // The caret is put in the middle of the text, so that a caret left alone can be told from one
    // moved to the start or to the end.
    boite->setCursorPosition(3);
    // Finds the control from which one Tab or Shift+Tab leads to the box. It passes over whatever
    // the keyboard would not stop at: no Tab focus, hidden or disabled. If there is no other such
    // control, the walk comes back to the box and ends.
    auto voisin = [&](bool avant) {
      QWidget* w = boite;
      do w = avant ? w->previousInFocusChain() : w->nextInFocusChain();
      while (w != boite && !((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()));
      return w;
    };
    if (geste == QLatin1String("clic")) {
      // The focus is first put in a margin box of the same tab, so the click really brings it into
      // the text box instead of falling on one that already has it.
      f.c("margehaute" + QString(onglet == 6 ? "d" : ""))->setFocus(Qt::OtherFocusReason);
      const QPoint point(boite->width() - 4, boite->height() / 2);
      QTest::mouseClick(boite, Qt::LeftButton, {}, point);
    } else {
      const bool arriere = geste == QLatin1String("backtab");
      // The start is on the opposite side of the gesture: Tab leaves from the control before the
      // box, Shift+Tab from the one after it. The key event is sent to that control, and Qt moves
      // the focus.
      QWidget* depart = voisin(!arriere);
      depart->setFocus(Qt::OtherFocusReason);
      QTest::keyClick(depart, arriere ? Qt::Key_Backtab : Qt::Key_Tab, arriere ? Qt::ShiftModifier : Qt::NoModifier);
    }
    QCOMPARE(QApplication::focusWidget(), boite);
    if (tout) {
      QCOMPARE(boite->selectedText(), S("Rapport annuel"));
      QCOMPARE(boite->selectionStart(), 0);
    } else {
      QVERIFY2(!boite->hasSelectedText(), qPrintable(boite->selectedText()));
      // Tabbing in leaves the caret where it was; a click puts it where it lands.
      if (geste != QLatin1String("clic")) QCOMPARE(boite->cursorPosition(), 3);
    }
    // Typing replaces the whole text only where it was selected.
    QTest::keyClicks(boite, S("X"));
    // With the whole text selected, the X replaces it and is all that remains; otherwise it goes
    // in beside the fourteen characters already there. Both outcomes are checked by one comparison
    // with the expected selection.
    QCOMPARE(boite->text() == S("X"), tout);
    QCOMPARE(f.dialogues.verifier(), QString());
  }

  // ---------------------------------------------------------- margins typed

  // A margin box takes, key by key, only what can still be read as a number:
  // blanks, a sign, digits, one point or comma, blanks; the rest is dropped.
  void marges_au_clavier_data() {
    QTest::addColumn<QString>("zone");
    QTest::addColumn<int>("onglet");
    QTest::addColumn<QString>("frappe");
    QTest::addColumn<QString>("attendu");
    // UTF-16 literals, because some rows hold a no-break space or digits from other scripts. A
    // refused character is dropped and the later ones are still judged: "1,2,3" loses its second
    // comma and keeps the 3, which gives "1,23".
    const struct {
      const char* nom;
      const char16_t* frappe;
      const char16_t* attendu;
    } cas[] = {
        {"virgule", u"2,5", u"2,5"},
        {"point", u"1.25", u"1.25"},
        {"blancs et signe", u" -3 ", u" -3 "},
        {"separateur final", u"+4,", u"+4,"},
        {"lettre", u"2a5", u"25"},
        {"second separateur", u"1,2,3", u"1,23"},
        {"chiffre apres un blanc final", u"1 2", u"1 "},
        {"deux signes", u"+-1", u"+1"},
        {"espace insecable", u"\u00a05", u"5"},
        {"chiffres d'ailleurs", u"\u0663\uff14", u""},
        {"unite", u"3 cm", u"3 "},
    };
    for (const auto& c : cas) {
      QTest::addRow("%s documents", c.nom)
          << S("margehaute") << 2 << QString::fromUtf16(c.frappe) << QString::fromUtf16(c.attendu);
      QTest::addRow("%s dossiers", c.nom)
          << S("margebassed") << 6 << QString::fromUtf16(c.frappe) << QString::fromUtf16(c.attendu);
    }
  }
  void marges_au_clavier() {
    QFETCH(QString, zone);
    QFETCH(int, onglet);
    QFETCH(QString, frappe);
    QFETCH(QString, attendu);
    FenetreOuverte f;
    montrer(f, onglet);
    auto* boite = f.c<QLineEdit>(zone);
    boite->setFocus(Qt::OtherFocusReason);
    // The box is emptied by keyboard, since it opens on the loaded margin and the characters typed
    // would otherwise be judged together with that text.
    boite->selectAll();
    QTest::keyClick(boite, Qt::Key_Delete);
    QCOMPARE(boite->text(), QString());
    // Each character as a key of its own, whatever the keyboard.
    for (QChar c : frappe) QTest::sendKeyEvent(QTest::Click, boite, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QCOMPARE(boite->text(), attendu);
    // Every expected text, even the empty one or "+4,", counts as complete. Typing therefore
    // cannot leave the box in a state that is allowed only on the way to something else.
    QVERIFY(boite->hasAcceptableInput());
    QCOMPARE(f.dialogues.verifier(), QString());
  }

  // The same rule as the pattern the boxes were first given, on every single
  // character and on every text of up to four characters from the ones that
  // matter (blanks of both kinds, signs, digits, separators, a letter).
  void marges_comme_le_motif() {
    const QRegularExpressionValidator motif(QRegularExpression(S("\\s*[+-]?[0-9]*([.,][0-9]*)?\\s*")));
    const SaisieNombre saisie;
    // Both validators may alter the text they are given, so each gets its own copy. The copies
    // must agree as well as the states, or a rule that quietly corrected the text would pass.
    auto meme = [&](QString texte) {
      QString copie = texte;
      int a = 0, b = 0;
      const QValidator::State attendu = motif.validate(texte, a);
      const QValidator::State obtenu = saisie.validate(copie, b);
      if (obtenu != attendu || copie != texte)
        qWarning("%s: %d instead of %d", qPrintable(texte.toUtf8().toPercentEncoding()), obtenu, attendu);
      return obtenu == attendu && copie == texte;
    };
    // Differences are counted instead of stopping at the first, so one run logs each text on which
    // the two rules part.
    int differents = 0;
    // Goes through every code point except the surrogates, D800 to DFFF, which are no characters
    // by themselves. Those from 0x10000 on reach the validators as two code units.
    for (char32_t c = 0; c < 0x110000; ++c)
      if (!(c >= 0xd800 && c < 0xe000)) differents += !meme(QString::fromUcs4(&c, 1));
    const QString alphabet = QString::fromUtf16(u" \t\r\u00a0\u3000+-09.,a");
    // The alphabet has twelve characters, so lengths 0 to 4 give 1 + 12 + 144 + 1728 + 20736 =
    // 22621 texts. One more character or one more length makes the test longer very quickly.
    const qsizetype n = alphabet.size();
    for (qsizetype longueur = 0; longueur <= 4; ++longueur) {
      qsizetype combinaisons = 1;
      for (qsizetype i = 0; i < longueur; ++i) combinaisons *= n;
      for (qsizetype k = 0; k < combinaisons; ++k) {
        QString texte;
        // k is read as a number in base n, lowest digit first, which gives each text of this
        // length once. With length 2 and k = 14, 14 % 12 picks the CR and 14 / 12 = 1 picks the
        // tab. For length 0 the loop does not run and the empty text is tried once.
        for (qsizetype i = 0, reste = k; i < longueur; ++i, reste /= n) texte += alphabet[reste % n];
        differents += !meme(texte);
      }
    }
    QCOMPARE(differents, 0);
  }

  // -------------------------------------------------------- eject interlock

  void verrouillage_ejection_data() {
    QTest::addColumn<QStringList>("ini");
    QTest::addColumn<bool>("documents"); // eject box ticked at opening
    QTest::addColumn<bool>("dossiers");
    QTest::newRow("both ticked") << L({"[EDITEUR]", "EJECTIONAUTOMATIQUE=1", "EJECTIONAUTOMATIQUEDOSSIER=1"}) << true
                                 << true;
    QTest::newRow("both cleared") << L({"[EDITEUR]", "EJECTIONAUTOMATIQUE=0", "EJECTIONAUTOMATIQUEDOSSIER=0"}) << false
                                  << false;
    // The two families differ here, so a line box that followed the other family's eject box would
    // be found out, which the first two rows could not show at opening.
    QTest::newRow("documents only") << L({"[EDITEUR]", "EJECTIONAUTOMATIQUE=1", "EJECTIONAUTOMATIQUEDOSSIER=0"}) << true
                                    << false;
  }
  // At opening and on every click, each line box is enabled exactly when its
  // own family's eject box is cleared; its tick never changes.
  void verrouillage_ejection() {
    QFETCH(QStringList, ini);
    QFETCH(bool, documents);
    QFETCH(bool, dossiers);
    FenetreOuverte f(ini);
    montrer(f, 2);
    auto* ejection = f.c<QCheckBox>("checkprintereject");
    auto* ejectiond = f.c<QCheckBox>("checkprinterejectd");
    auto* ligne = f.c<QCheckBox>("checkprinterline");
    auto* ligned = f.c<QCheckBox>("checkprinterlined");
    // The ticks are noted before any click: the interlock may grey a line box, but the setting
    // underneath must survive.
    const bool coche = ligne->isChecked(), cocheed = ligned->isChecked();
    auto verifier = [&] {
      QCOMPARE(ligne->isEnabled(), !ejection->isChecked());
      QCOMPARE(ligned->isEnabled(), !ejectiond->isChecked());
      QCOMPARE(ligne->isChecked(), coche);
      QCOMPARE(ligned->isChecked(), cocheed);
    };
    QCOMPARE(ejection->isChecked(), documents);
    QCOMPARE(ejectiond->isChecked(), dossiers);
    verifier();
    for (int n = 0; n < 3; ++n) {
      QTest::mouseClick(ejection, Qt::LeftButton);
      // The state flips at each click: with the box ticked at opening, n = 0 expects it cleared, n
      // = 1 ticked, n = 2 cleared again. Three clicks leave the documents box opposite to its
      // start while the folders box is tried.
      QCOMPARE(ejection->isChecked(), documents == (n % 2 == 1));
      verifier();
    }
    // The folders box is on this tab and must be visible to be used as the administrator uses it.
    // verifier() goes on checking both families, so a folders click that touched the documents
    // line box would fail.
    f.c<QTabWidget>("onglet")->setCurrentIndex(6);
    for (int n = 0; n < 2; ++n) {
      QTest::keyClick(ejectiond, Qt::Key_Space); // the keyboard's click
      QCOMPARE(ejectiond->isChecked(), dossiers == (n % 2 == 1));
      verifier();
    }
    QCOMPARE(f.dialogues.verifier(), QString());
  }

  // --------------------------------------------------- copy of the layout

  void copie_refusee() {
    FenetreOuverte f(L({"[EDITEUR]", "PRINTERMARGEPIEDDEPAGE=1134", "EJECTIONAUTOMATIQUE=1", "TEXTENTETE=doc",
                        "CADRAGETEXTPIED=0", "TEXTEPIEDGRAS=1", "EJECTIONAUTOMATIQUEDOSSIER=0"}));
    montrer(f, 6);
    const QStringList dossiers = misenpage(f, true);
    // Without a difference between the two layouts, a copy made in spite of the refusal could not
    // be noticed.
    QVERIFY(dossiers != misenpage(f, false));
    const QByteArray ini = f.ini();
    // Fonts are not among the values misenpage() lists, so they are saved apart, straight from
    // memory.
    descriptionpolice polices[NOMBREPOLICES];
    for (int i = 0; i < NOMBREPOLICES; ++i) polices[i] = police(Famille::Dossiers, i);
    f.dialogues.attendremessage(REPONSE_NON);
    QTest::mouseClick(f.c<QPushButton>("repriseparamimpr"), Qt::LeftButton);
    QCOMPARE(f.dialogues.verifier(), QString());
    QCOMPARE(f.dialogues.appels.size(), 1);
    QCOMPARE(f.dialogues.appels[0].texte, T(4409) + S(" ?"));
    QCOMPARE(f.dialogues.appels[0].titre, T(4407));
    QCOMPARE(f.dialogues.appels[0].style, 20);
    QCOMPARE(misenpage(f, true), dossiers);
    for (int i = 0; i < NOMBREPOLICES; ++i) QCOMPARE(police(Famille::Dossiers, i), polices[i]);
    QCOMPARE(f.ini(), ini);
    QCOMPARE(clesdupolicesauregistre(f.inst), QStringList());
  }

  // Fonts that cannot be written are told once; the copy itself is done.
  void copie_police_non_ecrite() {
    FenetreOuverte f({}, false);
    const QString base = f.inst.chemin(S("base"));
    QDir().mkpath(base);
    f.inst.supprimer(S("pilote.ini"));
    // The documents values must come from the file that is about to disappear: they are read at
    // opening, and the copy then works from memory alone.
    f.inst.ecrire(S("base/pilote.ini"), lignescrlf(L({"[EDITEUR]", "TEXTENTETE=doc", "TEXTEPIEDFONTE=Courier"})));
    f.inst.fixerregistre(S("BASE"), S("CHEMIN"), base);
    f.ouvre();
    const QString fichier = etat().fichierparametres;
    QVERIFY(QDir(base).removeRecursively());
    // Yes to the question, then OK to the one message expected. Several fonts fail to be written,
    // yet a second message would make the count of calls exceed two.
    f.dialogues.attendremessage(REPONSE_OUI);
    f.dialogues.attendremessage(REPONSE_OK);
    f.c<QPushButton>("repriseparamimpr")->click();
    QCOMPARE(f.dialogues.verifier(), QString());
    QCOMPARE(f.dialogues.appels.size(), 2);
    QCOMPARE(f.dialogues.appels[1].texte, T(9100) + S("\n") + QDir::toNativeSeparators(QDir::cleanPath(fichier)));
    QCOMPARE(f.dialogues.appels[1].style, 16);
    QCOMPARE(f.c<QLineEdit>("texteenteted")->text(), S("doc"));
    QCOMPARE(police(Famille::Dossiers, 3).fonte, S("Courier"));
  }

  void copie_acceptee_data() {
    QTest::addColumn<bool>("ejection");
    QTest::newRow("eject ticked") << true;
    QTest::newRow("eject cleared") << false;
  }
  void copie_acceptee() {
    QFETCH(bool, ejection);
    // Every documents value differs from its folders twin.
    FenetreOuverte f(L({"[EDITEUR]",
                        "PRINTERMARGEGAUCHE=100",
                        "PRINTERMARGEDROITE=200",
                        "PRINTERMARGEHAUTE=300",
                        "PRINTERMARGEBASSE=400",
                        "PRINTERMARGEENTETE=500",
                        "PRINTERMARGEPIEDDEPAGE=1134",
                        "PRINTERMARGEPIEDDEPAGEDOSSIER=567",
                        ejection ? "EJECTIONAUTOMATIQUE=1" : "EJECTIONAUTOMATIQUE=0",
                        ejection ? "EJECTIONAUTOMATIQUEDOSSIER=0" : "EJECTIONAUTOMATIQUEDOSSIER=1",
                        "LIGNESEPARATRICE=0",
                        "LIGNESEPARATRICEDOSSIER=1",
                        "CHOIXIMPRIMANTE=0",
                        "NOPAGEENTETE=2",
                        "NOPAGEPIED=0",
                        "TEXTENTETE=En-tête",
                        "TEXTPIED=Pied",
                        "TEXTENTETEDOSSIER=autre",
                        "CADRAGENOPAGEENTETE=0",
                        "CADRAGENOPAGEPIED=1",
                        "CADRAGETEXTENTETE=0",
                        "TEXTEENTETEGRAS=5",
                        "TEXTEENTETEFONTE=Courier New",
                        "NOPAGEPIEDTAILLE=14",
                        "TEXTEPIEDITALIQUE=1",
                        "NOPAGEENTETEFONTEDOSSIER=Times"}));
    montrer(f, 2);
    // A documents font chosen while the window runs is copied too, and a list
    // without selection clears its twin's.
    f.dialogues.attendrepolice(choix("DejaVu Sans Mono", 7, false, true));
    f.c<QPushButton>("Police_0")->click();
    // The folders twin is on item 2 at this point, as checked below, so finding it at -1 after the
    // copy proves that the missing selection was carried over.
    f.c<QComboBox>("combocadretextepied")->setCurrentIndex(-1);
    // setText does not go through the validator, so this text, which cannot be typed, gets in. The
    // copy must carry it as it stands, without reading it as a number.
    f.c<QLineEdit>("margebasse")->setText(S("3,5 cm"));
    QCOMPARE(f.c<QComboBox>("combocadretextepiedd")->currentIndex(), 2);
    const QStringList documents = misenpage(f, false);
    QVERIFY(documents != misenpage(f, true));
    // Both stores are noted after the changes above, because choosing the documents font has
    // already written to the per-user store. What differs afterwards is due to the copy alone.
    const QByteArray ini = f.ini();
    const QStringList registre = clesdupolicesauregistre(f.inst);

    f.c<QTabWidget>("onglet")->setCurrentIndex(6);
    f.dialogues.attendremessage(REPONSE_OUI);
    QTest::mouseClick(f.c<QPushButton>("repriseparamimpr"), Qt::LeftButton);
    QCOMPARE(f.dialogues.verifier(), QString());

    QCOMPARE(misenpage(f, true), documents);
    // One unit on screen is 567 in the file here: the documents margin of 1134 shows as 2.00 and
    // takes the place of the folders' 567, which was 1.00.
    QCOMPARE(f.c<QLineEdit>("margepiedpaged")->text(), S("2.00"));
    QCOMPARE(f.c<QCheckBox>("checkprinterejectd")->isChecked(), ejection);
    QCOMPARE(f.c("checkprinterlined")->isEnabled(), !ejection);
    QCOMPARE(f.c<QComboBox>("combocadretextepiedd")->currentIndex(), -1);
    QCOMPARE(f.c<QCheckBox>("checknumero1d")->checkState(), Qt::PartiallyChecked);
    QByteArray polices;
    for (int i = 0; i < NOMBREPOLICES; ++i) {
      QCOMPARE(police(Famille::Dossiers, i), police(Famille::Documents, i));
      polices += lignespolice(Famille::Dossiers, i, police(Famille::Documents, i));
    }
    // The 5 read for bold stays 5 in memory, in both families, but is written as 1: the file gets
    // only 0 or 1.
    QCOMPARE(police(Famille::Documents, 1).gras, qint16(5));
    QVERIFY(polices.contains("TEXTEENTETEGRASDOSSIER=1\r\n"));
    QVERIFY(polices.contains("NOPAGEENTETEFONTEDOSSIER=DejaVu Sans Mono\r\n"));
    // The sixteen keys at once, in order; the one already there in its place.
    QCOMPARE(f.ini(), apresecriture(ini, polices));
    // The documents fonts are only read by the copy, so no key appears in or leaves their store.
    QCOMPARE(clesdupolicesauregistre(f.inst), registre);

    // The copy reaches the file as the folders values on Valider.
    bool trouve = false;
    // Unlike the fonts, written at once, the seventeen controls wait for Valider. ecritures()
    // gives the pending writes without making them, and the margin is there in file units again,
    // after its blank.
    for (const pilote::Ecriture& w : f.fenetre->ecritures())
      if (w.cle == S("PRINTERMARGEPIEDDEPAGEDOSSIER")) {
        QCOMPARE(w.valeur, S(" 1134"));
        trouve = true;
      }
    QVERIFY(trouve);
  }

  // A print layout loads and writes itself, apart from the window: each
  // control from its family's row, each write at that row's rank; loaded
  // again, it shows the values in force now.
  void mise_en_page_seule_data() {
    QTest::addColumn<bool>("dossiers");
    QTest::newRow("documents") << false;
    QTest::newRow("folders") << true;
  }
  void mise_en_page_seule() {
    QFETCH(bool, dossiers);
    FenetreOuverte f({"[EDITEUR]", "PRINTERMARGEHAUTE=1134", "PRINTERMARGEHAUTEDOSSIER=1701", "EJECTIONAUTOMATIQUE=0",
                      "EJECTIONAUTOMATIQUEDOSSIER=1", "CADRAGETEXTPIED=0", "CADRAGETEXTPIEDDOSSIER=1", "TEXTPIED=doc",
                      "TEXTPIEDDOSSIER=dos"},
                     false);
    // The window stays unopened: only the settings are loaded, so the layout is tried with nothing
    // around it to fill its controls.
    f.inst.chargercoeur();
    const Famille famille = dossiers ? Famille::Dossiers : Famille::Documents;
    MisEnPage onglet(famille);
    onglet.initialiser();
    const QString d = dossiers ? S("d") : QString();
    QCOMPARE(controle<QLineEdit>(onglet, S("margehaute") + d)->text(), dossiers ? S("3.00") : S("2.00"));
    QCOMPARE(controle<QLineEdit>(onglet, S("textepied") + d)->text(), dossiers ? S("dos") : S("doc"));
    QCOMPARE(controle<QComboBox>(onglet, S("combocadretextepied") + d)->currentIndex(), dossiers ? 1 : 0);
    QCOMPARE(controle<QComboBox>(onglet, S("combocadretextepied") + d)->count(), 3);
    // The folders eject value is 1 and the documents one 0, so only the documents line box is
    // enabled: the interlock already holds right after loading.
    QCOMPARE(controle<QCheckBox>(onglet, S("checkprinterline") + d)->isEnabled(), !dossiers);

    const QList<Ecriture> ecrites = onglet.ecritures();
    QCOMPARE(ecrites.size(), 17); // bound in their order of writing
    // The seventeen ranks follow one another without a gap: 5 to 21 for documents, 24 to 40 for
    // folders. Adding a control to the layout shifts them, and this test with it.
    const int premier = dossiers ? 24 : 5;
    for (int i = 0; i < ecrites.size(); ++i) {
      QCOMPARE(ecrites[i].rang, premier + i);
      QCOMPARE(ecrites[i].cle.endsWith(S("DOSSIER")), dossiers);
    }
    QCOMPARE(ecrites[1].cle, dossiers ? S("EJECTIONAUTOMATIQUEDOSSIER") : S("EJECTIONAUTOMATIQUE"));
    QCOMPARE(ecrites[4].valeur, dossiers ? S(" 1701") : S(" 1134"));

    // Both families get the same value straight in memory, so one expected text serves both rows.
    // The file still holds the old margins: showing 1.00 proves that charger takes the values in
    // force, not those of the first loading.
    parametre<Reglage::EDITEUR_PRINTERMARGEHAUTE>() = 567;
    parametre<Reglage::EDITEUR_PRINTERMARGEHAUTEDOSSIER>() = 567;
    LecturesProfil lectures;
    onglet.charger(lectures);
    QCOMPARE(controle<QLineEdit>(onglet, S("margehaute") + d)->text(), S("1.00"));
    QCOMPARE(onglet.ecritures()[4].valeur, S(" 567"));
    QCOMPARE(f.dialogues.verifier(), QString());
  }

  // ------------------------------------------------------------ locations

  void selection_des_emplacements_data() {
    QTest::addColumn<int>("i");
    QTest::addColumn<QString>("boite");
    QTest::addColumn<QString>("filtre");
    QTest::addColumn<QString>("choisi");
    QTest::addColumn<QString>("attendu");
    const QString s = SEPARATEUR;
    const QString dossier = s + S("srv") + s + S("nova") + s;
    // Each filter is made of pairs, a label and its pattern split by a bar, with the pattern
    // repeated in the label. The labels come from the interface texts, so they follow the
    // language.
    const QString f0 = T(2152) + S(" (*.DAT)|*.DAT|") + T(2405) + S(" (*.*)|*.*");
    const QString f1 = T(2403) + S(" (*.exe)|*.exe|") + T(2405) + S(" (*.*)|*.*");
    const QString f2 = T(4000) + S(" (*.DAT)|*.DAT|") + T(2405) + S(" (*.*)|*.*");
    QTest::newRow("database") << 0 << S("emplacementbase") << f0 << dossier + S("nova2000.dat") << dossier;
    QTest::newRow("editor") << 1 << S("emplacementediteur") << f1 << dossier + S("editeur.exe") << dossier;
    QTest::newRow("folders") << 2 << S("emplacementdossiers") << f2 << dossier + S("dossiers.dat") << dossier;
    // The location keeps everything up to and including the last separator. A file at the root
    // leaves the separator alone, and a bare file name leaves an empty location.
    QTest::newRow("root folder") << 0 << S("emplacementbase") << f0 << s + S("base.dat") << s;
    QTest::newRow("no separator") << 2 << S("emplacementdossiers") << f2 << S("dossiers.dat") << QString();
  }
  // The folder of the chosen file becomes the location; a later cancel keeps it.
  void selection_des_emplacements() {
    QFETCH(int, i);
    QFETCH(QString, boite);
    QFETCH(QString, filtre);
    QFETCH(QString, choisi);
    QFETCH(QString, attendu);
    FenetreOuverte f;
    montrer(f, 3);
    auto* b = f.c<QLineEdit>(boite);
    const QString initial = b->text();
    const QByteArray ini = f.ini();
    auto* bouton = f.c<QPushButton>(QStringLiteral("selectionbase_%1").arg(i));
    f.dialogues.attendrefichier(choisi);
    QTest::mouseClick(bouton, Qt::LeftButton);
    QCOMPARE(b->text(), attendu);
    // An empty file name stands for a dialog that was cancelled.
    f.dialogues.attendrefichier(QString());
    QTest::mouseClick(bouton, Qt::LeftButton);
    QCOMPARE(b->text(), attendu);
    QCOMPARE(f.dialogues.verifier(), QString());
    QCOMPARE(f.dialogues.appels.size(), 2);
    for (int n = 0; n < 2; ++n) {
      const OuvertureFichier& d = f.dialogues.appels[n].fichier;
      // The first opening starts in the location shown at the start, the second in the one just
      // chosen, although nothing has been saved in between.
      QCOMPARE(d.dossierinitial, n == 0 ? initial : attendu);
      QCOMPARE(d.filtre, filtre);
      QCOMPARE(d.nominitial, QString());
      QCOMPARE(d.options, 0);
    }
    // The other boxes are untouched, and nothing is stored before Valider.
    for (const char* autre : {"emplacementbase", "emplacementediteur", "emplacementdossiers"})
      if (S(autre) != boite) QCOMPARE(f.c<QLineEdit>(autre)->text(), f.inst.dossier() + SEPARATEUR);
    QCOMPARE(f.ini(), ini);
  }

  void selection_du_programme_de_mise_a_jour_data() {
    QTest::addColumn<QString>("choisi");
    QTest::addColumn<QString>("commande");
    QTest::addColumn<QString>("chemin");
    const QString s = SEPARATEUR;
    // The chosen path is cut after its last separator: the program name goes to the command box
    // and the folder, separator included, to the path box. The blank in the folder name must not
    // cut it.
    QTest::newRow("in a folder") << s + S("opt") + s + S("maj v2") + s + S("Relais2.exe") << S("Relais2.exe")
                                 << s + S("opt") + s + S("maj v2") + s;
    QTest::newRow("no separator") << S("Relais2.exe") << S("Relais2.exe") << QString();
  }
  void selection_du_programme_de_mise_a_jour() {
    QFETCH(QString, choisi);
    QFETCH(QString, commande);
    QFETCH(QString, chemin);
    FenetreOuverte f(L({"[WEB]", "MAJCOMMANDE=Relais.exe"}), false);
    // The folder comes from the per-user store while the command comes from pilote.ini. Both have
    // to be in place before the program reads them, hence the late opening.
    f.inst.fixerregistre(S("WEB"), S("MAJCHEMIN"), S("/srv/maj/"));
    f.ouvre();
    montrer(f, 7);
    const QByteArray ini = f.ini();
    auto* bouton = f.c<QPushButton>("selectionmajnet");
    f.dialogues.attendrefichier(choisi);
    QTest::mouseClick(bouton, Qt::LeftButton);
    QCOMPARE(f.c<QLineEdit>("commandemajnet")->text(), commande);
    QCOMPARE(f.c<QLineEdit>("cheminmajnet")->text(), chemin);
    f.dialogues.attendrefichier(QString());
    QTest::mouseClick(bouton, Qt::LeftButton);
    QCOMPARE(f.c<QLineEdit>("commandemajnet")->text(), commande);
    QCOMPARE(f.c<QLineEdit>("cheminmajnet")->text(), chemin);
    QCOMPARE(f.dialogues.verifier(), QString());
    QCOMPARE(f.dialogues.appels.size(), 2);
    QCOMPARE(f.dialogues.appels[0].fichier.dossierinitial, S("/srv/maj/"));
    QCOMPARE(f.dialogues.appels[1].fichier.dossierinitial, chemin);
    for (const auto& a : f.dialogues.appels) {
      QCOMPARE(a.fichier.filtre, T(2403) + S(" (*.exe)|*.exe"));
      QCOMPARE(a.fichier.nominitial, QString());
    }
    // Neither the file nor the per-user store has changed: the two boxes are only filled, and the
    // old folder stays stored.
    QCOMPARE(f.ini(), ini);
    QCOMPARE(f.inst.lireregistretest(S("WEB"), S("MAJCHEMIN")), S("/srv/maj/"));
  }

  // --------------------------------------------------- database creation

  void creation_de_la_base_data() {
    QTest::addColumn<int>("reponse");
    QTest::newRow("yes") << int(REPONSE_OUI);
    QTest::newRow("no") << int(REPONSE_NON);
  }
  // In the folder the program started with, whatever the box shows now.
  void creation_de_la_base() {
    QFETCH(int, reponse);
    FenetreOuverte f;
    // The length is given because the content holds a NUL, which would end a plain literal early.
    // The eleven bytes must all arrive, so the copy cannot be made as text.
    f.inst.ecrire(S("empty.dat"), QByteArray("base vide\0\x01", 11));
    f.inst.ecrire(S("linkerempty.dat"), "liens vides");
    // An existing database makes both answers visible: yes must replace it, no must leave it as it
    // was.
    f.inst.ecrire(S("nova2000.dat"), "ancienne base");
    f.inst.ecrire(S("autre/empty.dat"), "autre");
    montrer(f, 3);
    // The box now points to a folder with an empty.dat of its own. If the program followed the
    // box, nova2000.dat would appear there, which the check near the end rules out.
    f.c<QLineEdit>("emplacementbase")->setText(f.inst.chemin(S("autre/")));
    f.dialogues.attendremessage(reponse);
    QTest::mouseClick(f.c<QPushButton>("creationbase"), Qt::LeftButton);
    QCOMPARE(f.dialogues.verifier(), QString());
    QCOMPARE(f.dialogues.appels.size(), 1);
    QCOMPARE(f.dialogues.appels[0].style, 276);
    QCOMPARE(f.dialogues.appels[0].titre, T(9000));
    QCOMPARE(f.dialogues.appels[0].texte, T(9001) + S("\r\n\r\n") + T(9002) + S("\r\n\r\n") + T(9003));
    if (reponse == REPONSE_OUI) {
      QCOMPARE(f.inst.lire(S("nova2000.dat")), QByteArray("base vide\0\x01", 11));
      QCOMPARE(f.inst.lire(S("linker.dat")), QByteArray("liens vides"));
    } else {
      QCOMPARE(f.inst.lire(S("nova2000.dat")), QByteArray("ancienne base"));
      QVERIFY(!f.inst.existe(S("linker.dat")));
    }
    QVERIFY(!f.inst.existe(S("autre/nova2000.dat")));
    QVERIFY(f.fenetre->isVisible());
  }

  // ------------------------------------------------------------ word lists

  void listes_de_mots_rafraichies_data() {
    QTest::addColumn<QString>("fin");
    QTest::addColumn<QString>("liste");
    QTest::newRow("accepted") << S("ok") << S("de~du~des");
    QTest::newRow("cancelled") << S("annuler") << S("de~du");
    QTest::newRow("closed from the frame") << S("fermer") << S("de~du");
  }
  // Whatever the outcome, the list of the row is refilled from the word list.
  void listes_de_mots_rafraichies() {
    QFETCH(QString, fin);
    QFETCH(QString, liste);
    FenetreOuverte f(L({"[EDITEUR]", "GENERATEURPREFIXE=de~du"}));
    montrer(f, 5);
    int index = -1;
    // The buttons are numbered by the rank of their list in NOMSLISTES, so the rank is looked up
    // by name and the test survives a change of order. It stays -1 if the name is gone, and no
    // button is then found.
    for (int i = 0; i < NOMBRELISTES; ++i)
      if (S(NOMSLISTES[i]) == S("préfixe")) index = i;
    auto* cb = f.c<QComboBox>("préfixe");
    // A stray item, put in the box only. It has to vanish even when the dialog is cancelled, which
    // shows that the box is refilled and not merely left alone.
    cb->addItem(S("tapé à la main"));
    auto* bouton = f.c<QPushButton>(QStringLiteral("modiflistelien_%1").arg(index));
    const bool vu = pendantmodal<frmtraiteliste>(
        [&] { QTest::mouseClick(bouton, Qt::LeftButton); },
        [&](frmtraiteliste* d) {
          // Adding moves the focus to where the new word is typed, so the keys go to whatever has
          // the focus, and Return ends the entry. The count of 3 confirms that the word was in the
          // dialog before it was accepted or dropped.
          QTest::mouseClick(d->findChild<QPushButton*>(S("ajouter")), Qt::LeftButton);
          QTest::keyClicks(QApplication::focusWidget(), S("des"));
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
          QCOMPARE(d->liste()->count(), 3);
          if (fin == QLatin1String("fermer")) d->close();
          else
            QTest::mouseClick(d->findChild<QPushButton*>(fin == QLatin1String("ok") ? S("cmdOk") : S("annuler")),
                              Qt::LeftButton);
        });
    QVERIFY(vu);
    QCOMPARE(listegenerateur(index), liste);
    QStringList items;
    for (int i = 0; i < cb->count(); ++i) items << cb->itemText(i);
    // The stored words are joined by ~, and the box must show exactly these, in the same order.
    QCOMPARE(items, liste.split(QLatin1Char('~')));
    QCOMPARE(f.dialogues.verifier(), QString());
  }

  // ---------------------------------------------------------------- unsaved changes in sight
  static QStringList titres(const FenetreOuverte& f) {
    auto* onglets = f.c<QTabWidget>("onglet");
    QStringList l;
    for (int i = 0; i < onglets->count(); ++i) l << onglets->tabText(i);
    return l;
  }
  static QStringList titressansmarque() {
    QStringList l;
    // The texts of the eight tabs in their order on screen; the position in this list is the tab
    // index that the other tests use.
    for (int t : {2150, 2151, 33, 2152, 35, 8010, 4000, 34}) l << T(t);
    return l;
  }
  // One change made as the administrator makes it, or undone by hand.
  static void changer(FenetreOuverte& f, const QString& quoi, bool defaire) {
    // Call it with defaire false and then true for the same control: undoing reverses the change
    // just made and does not look for the original state. A check box needs no distinction, as a
    // second click undoes the first.
    if (quoi == QLatin1String("check")) {
      f.c<QCheckBox>("Check7")->click();
    } else if (quoi == QLatin1String("text")) {
      auto* e = f.c<QLineEdit>("textepied");
      e->setFocus();
      if (defaire) QTest::keyClick(e, Qt::Key_Backspace);
      else QTest::keyClicks(e, S("x"));
    } else if (quoi == QLatin1String("margin")) {
      auto* e = f.c<QLineEdit>("margehauted");
      // Kept between the two calls, so that the undo can type the loaded margin again. It is set
      // only when the change is made.
      static QString avant;
      if (!defaire) avant = e->text();
      e->setFocus();
      e->selectAll();
      QTest::keyClicks(e, defaire ? avant : S("2.5"));
    } else if (quoi == QLatin1String("index") || quoi == QLatin1String("unit")) {
      // The unit opens on its first item, the framing on its last.
      const bool unite = quoi == QLatin1String("unit");
      auto* c = f.c<QComboBox>(unite ? "listeunites" : "combocadrenopied");
      c->setFocus();
      // The two lists move in opposite directions. For the unit, defaire == unite is false on the
      // change, so Down, and true on the undo, so Up; for the framing it is the other way round. A
      // key pressed at the end of a list would change nothing.
      QTest::keyClick(c, defaire == unite ? Qt::Key_Up : Qt::Key_Down);
    } else if (quoi == QLatin1String("list")) {
      const bool vu = pendantmodal<frmtraiteliste>(
          [&] { QTest::mouseClick(f.c<QPushButton>("modiflistelien_0"), Qt::LeftButton); },
          [&](frmtraiteliste* d) {
            if (defaire) {
              // The word added by the change is at the end of the list, so the last row is the one
              // to remove.
              d->liste()->setCurrentRow(d->liste()->count() - 1);
              QTest::mouseClick(d->findChild<QPushButton*>(S("Supprimer")), Qt::LeftButton);
            } else {
              QTest::mouseClick(d->findChild<QPushButton*>(S("ajouter")), Qt::LeftButton);
              QTest::keyClicks(QApplication::focusWidget(), S("des"));
              QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            }
            QTest::mouseClick(d->findChild<QPushButton*>(S("cmdOk")), Qt::LeftButton);
          });
      QVERIFY(vu);
    } else if (quoi == QLatin1String("tool")) {
      if (defaire) {
        const QList<QAction*> actions = f.c<QWidget>("Toolbar1")->actions();
        QVERIFY(!actions.isEmpty());
        // The tool just created is the last action of the bar. Triggering it selects it for
        // editing, and the deletion that follows asks for confirmation, so the answer is queued
        // before the click.
        actions.last()->trigger();
        f.dialogues.attendremessage(REPONSE_OUI);
        QTest::mouseClick(f.c<QPushButton>("Supprimer"), Qt::LeftButton);
      } else {
        QTest::mouseClick(f.c<QPushButton>("nouveaubouton"), Qt::LeftButton);
        QTest::keyClicks(f.c<QLineEdit>("lignecommande"), S("outil.exe"));
        QTest::mouseClick(f.c<QPushButton>("validerbouton"), Qt::LeftButton);
      }
    }
  }

  void marque_des_modifications_data() {
    QTest::addColumn<QString>("quoi");
    QTest::addColumn<int>("onglet");
    QTest::newRow("check box") << S("check") << 1;
    QTest::newRow("text box") << S("text") << 2;
    QTest::newRow("margin") << S("margin") << 6;
    QTest::newRow("list index") << S("index") << 2;
    QTest::newRow("unit") << S("unit") << 0;
    QTest::newRow("word list") << S("list") << 5;
    QTest::newRow("tool") << S("tool") << 4;
  }
  // The changed tab alone carries the mark, and loses it once the change is
  // undone by hand.
  void marque_des_modifications() {
    QFETCH(QString, quoi);
    QFETCH(int, onglet);
    FenetreOuverte f;
    montrer(f, onglet);
    const QStringList sans = titressansmarque();
    QCOMPARE(titres(f), sans);
    // The mark is a blank and a bullet after the title. Titles are compared for all the tabs at
    // once, so a mark on a wrong tab fails too.
    QStringList avec = sans;
    avec[onglet] += QStringLiteral(" \u2022");
    changer(f, quoi, false);
    QCOMPARE(titres(f), avec);
    QVERIFY(modificationsenattente(*f.fenetre));
    // After the undo the mark must go, so it cannot be a simple note that something was touched:
    // it depends on the values being equal to the starting ones again.
    changer(f, quoi, true);
    QCOMPARE(titres(f), sans);
    QVERIFY(!modificationsenattente(*f.fenetre));
    QCOMPARE(f.dialogues.verifier(), QString());
  }

  // Leaving names exactly the changed tabs, in their order; saving asks nothing.
  void question_nomme_les_onglets() {
    FenetreOuverte f;
    montrer(f, 0);
    // The changes are made from tab 2 down to tab 0, against the order on screen, so the question
    // shows that it sorts by tab. The unit is put back at once and must not be named.
    changer(f, S("index"), false); // tab 2
    changer(f, S("check"), false); // tab 1
    changer(f, S("unit"), false);  // tab 0
    changer(f, S("unit"), true);
    const QString question = T(9103) + S(" ?\n\n") + T(9600) + S(" : ");
    // Answering no to the question refuses to leave: close() returns false and the changes stay
    // pending, which lets the same window be asked again below.
    f.dialogues.attendremessage(REPONSE_NON);
    QVERIFY(!f.fenetre->close());
    QCOMPARE(f.dialogues.appels.last().texte, question + T(2151) + S(", ") + T(33));
    changer(f, S("check"), true);
    f.dialogues.attendremessage(REPONSE_NON);
    QVERIFY(!f.fenetre->close());
    QCOMPARE(f.dialogues.appels.last().texte, question + T(33));
    QCOMPARE(f.dialogues.verifier(), QString());
    const qsizetype avant = f.dialogues.appels.size();
    // The framing change on tab 2 is still pending here, so there is something to save, and the
    // number of dialogs must not grow.
    QVERIFY(f.fenetre->valider());
    QCOMPARE(f.dialogues.appels.size(), avant);
    QCOMPARE(f.dialogues.verifier(), QString());
  }
};

// This form of main creates the full application that widgets, focus and dialogs need. The
// generated file is included after the class because a class with Q_OBJECT is defined here in a
// source file and not in a header.
QTEST_MAIN(TestReglagesFenetre)
#include "test_reglages_fenetre.moc"
