// The main window as it opens: captions, initial values, hidden and disabled
// controls, lists; and what it does with the wheel, the keyboard, F1 and closing.
// Kept as one program past 400 lines: its cases share one fixture and read
// as one behaviour.
#include "core/fichiers.h"
#include "core/catalogue.h"
#include "pilote_commun.h"
#include "widgets/legende.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest>

// Runs the main window against a throwaway installation and compares what it shows, accepts and
// stores with the values expected. Most cases build a FenetreOuverte, optionally from the lines of
// a settings file, look controls up by object name through c(), and end by requiring an empty
// report from the fake dialogs, so an unexpected message fails the case. Slots ending in _data
// give the rows for the slot of the same name, and each row opens a fresh window. Settings must be
// in place before the window opens, and answers to messages must be queued before the action that
// raises them.
class TestPiloteFenetre : public QObject {
  Q_OBJECT

  static QString legende(QWidget* w) {
    // The casts go by class, so one helper serves labels, group boxes and all that derives from
    // QAbstractButton: check boxes, push buttons and tool buttons. Another kind of widget gives an
    // empty string, which fails against a non-empty caption.
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
    return QString();
  }
  // Entries in display order, so a comparison checks the order as well as the words.
  static QStringList items(QComboBox* c) {
    QStringList l;
    for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
    return l;
  }

  // A caption sized once stands for a plain label of the same state: every
  // size it gives is the one QLabel itself computes.
  static QString ecarts(const Legende& l) {
    // Stays empty when both hints agree, and callers take an empty result as success. Otherwise it
    // holds one or two fragments, each with a leading space, to be appended to the name of the
    // caption or state at fault.
    QString e;
    auto texte = [](QSize s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); };
    // The qualified call runs QLabel's own computation on the same object, with the same text,
    // font and margins, past any override in Legende.
    if (l.sizeHint() != l.QLabel::sizeHint())
      e += QStringLiteral(" size %1, not %2").arg(texte(l.sizeHint()), texte(l.QLabel::sizeHint()));
    if (l.minimumSizeHint() != l.QLabel::minimumSizeHint())
      e += QStringLiteral(" minimum %1, not %2").arg(texte(l.minimumSizeHint()), texte(l.QLabel::minimumSizeHint()));
    return e;
  }

private slots:
  // QtTest calls this after each row, failed ones included. The default locale belongs to the
  // whole process: left in French by marges_au_format_francais, it would turn the decimal points
  // later rows expect into commas.
  void cleanup() { QLocale::setDefault(QLocale::c()); }

  // Every caption of every tab, in both languages, as large as a plain label.
  void legendes_mesurees_comme_un_label_data() {
    QTest::addColumn<QString>("langue");
    QTest::newRow("FR") << S("FR");
    QTest::newRow("EN") << S("EN");
  }
  void legendes_mesurees_comme_un_label() {
    QFETCH(QString, langue);
    // Declaration order matters: the window is destroyed first, then the installation it was
    // started from, then the fake dialogs, which therefore outlive anything that could raise a
    // message.
    FauxDialogues faux;
    InstallationTemporaire inst;
    // The language is chosen before the window is started, since the captions being measured are
    // those it opens with.
    inst.choisirlangue(langue);
    std::unique_ptr<pilote> f(demarrer(inst.dossier()));
    int n = 0;
    for (const QLabel* l : f->findChildren<QLabel*>())
      if (const auto* g = dynamic_cast<const Legende*>(l)) {
        ++n;
        QVERIFY2(ecarts(*g).isEmpty(), qPrintable(l->objectName() + ecarts(*g)));
      }
    // Guards against an empty success: if the cast matched no label, the loop would check nothing
    // and the case would still pass.
    QVERIFY2(n > 50, qPrintable(QString::number(n)));
    QCOMPARE(faux.verifier(), QString());
  }

  // The same for the states a caption can be in, and after each change of
  // what sizes it; the states it leaves to QLabel too.
  void legende_dans_chaque_etat_data() {
    QTest::addColumn<QString>("etat");
    // These names are also the keys tested in legende_dans_chaque_etat. A name added here without
    // a matching line there would only repeat the "simple" case.
    for (const char* e : {"simple", "vide", "mnemonique", "mnemonique sans compagnon", "a droite", "centre", "indente",
                          "indente en haut", "marge", "marges du contenu", "largeur minimale", "droite a gauche",
                          "tabulation", "gras", "riche", "enroule", "cadre", "selectionnable"})
      QTest::newRow(e) << S(e);
  }
  void legende_dans_chaque_etat() {
    QFETCH(QString, etat);
    QWidget fenetre;
    auto* compagnon = new QLineEdit(&fenetre);
    Legende l(S("Emplacement des documents"), &fenetre);
    // QVERIFY2 returns from the lambda alone, not from the test. A failed step is recorded and the
    // later steps still run, so one run can report several of them.
    auto etape = [&](const char* quoi) {
      // QLabel keeps its own hints past a change of minimum width: they are
      // made again here, so that the comparison is with what it computes.
      l.setIndent(l.indent());
      const QString e = ecarts(l);
      // The message joins the state, the step and the sizes, enough to tell which change left a
      // hint out of date.
      QVERIFY2(e.isEmpty(), qPrintable(etat + S(", ") + S(quoi) + e));
    };
    if (etat == S("vide")) l.setText(QString());
    // The prefix matches both mnemonic rows, but only the exact name gets a buddy on the next
    // line. QLabel takes the ampersand as a mnemonic mark when there is a buddy and draws it as a
    // character when there is none, so the two widths differ.
    if (etat.startsWith(S("mnemonique"))) l.setText(S("&Emplacement des documents"));
    if (etat == S("mnemonique")) l.setBuddy(compagnon);
    if (etat == S("a droite")) l.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (etat == S("centre")) l.setAlignment(Qt::AlignCenter);
    // Applies to both indented rows. For text aligned left QLabel adds the 12 pixels to the width;
    // with the top alignment set on the next line they count in the height as well.
    if (etat.startsWith(S("indente"))) l.setIndent(12);
    if (etat == S("indente en haut")) l.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (etat == S("marge")) l.setMargin(3);
    // Four different values, so that a mix-up of sides shows: they add 2 + 7 = 9 to the width and
    // 5 + 1 = 6 to the height.
    if (etat == S("marges du contenu")) l.setContentsMargins(2, 5, 7, 1);
    if (etat == S("largeur minimale")) l.setMinimumWidth(400);
    // The text opens with letters of the Hebrew block, so its natural direction is right to left,
    // and then goes on in Latin letters.
    if (etat == S("droite a gauche")) l.setText(QString::fromUtf16(u"\u05de\u05e1\u05de\u05db\u05d9\u05dd abc"));
    if (etat == S("tabulation")) l.setText(S("Marge\tgauche"));
    if (etat == S("gras")) {
      QFont g = l.font();
      g.setBold(true);
      // Scales the current size instead of setting a fixed one, so the case holds whatever default
      // font the platform gives.
      g.setPointSizeF(g.pointSizeF() * 1.25);
      l.setFont(g);
    }
    if (etat == S("riche")) l.setText(S("<b>Emplacement</b> des documents"));
    if (etat == S("enroule")) l.setWordWrap(true);
    if (etat == S("cadre")) l.setFrameStyle(QFrame::Box | QFrame::Plain);
    if (etat == S("selectionnable")) l.setTextInteractionFlags(Qt::TextSelectableByMouse);
    // From here one label goes through all the changes in turn, and they add up: the last step is
    // measured with the new text, font and minimum width still in force. A size remembered from an
    // earlier step would show up as a difference.
    etape("first");
    // Appending keeps what made the state special, such as the ampersand, the tab or the markup.
    // The "vide" row stops being empty here.
    l.setText(l.text() + S(" et des modeles"));
    etape("text changed");
    QFont f = l.font();
    f.setPointSizeF(f.pointSizeF() + 3);
    l.setFont(f);
    etape("font changed");
    // Adds to what the state set: "largeur minimale" goes from 400 to 420.
    l.setMinimumWidth(l.minimumWidth() + 20);
    etape("minimum width changed");
    // Reverses the state's own choice: "mnemonique" loses its buddy and the other rows gain one.
    // With an ampersand in the text this changes how the caption is drawn, and so its width.
    l.setBuddy(l.buddy() ? nullptr : compagnon);
    etape("buddy changed");
  }

  // Each row pairs an object name with the number of its text, looked up through T(). Numbers may
  // repeat: Checkediteur and Frame1 both expect text 105, and the controls for documents and their
  // twins ending in "d" share theirs.
  void legendes_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("attendue");
    const struct {
      const char* nom;
      int n;
    } textes[] = {
        {"creationbase", 9000},
        {"Checkediteur", 105},
        {"Labelpilote", 5000},
        {"Frame1", 105},
        {"Frame3", 8},
        {"Checkfond", 30},
        {"Checkfond2", 30},
        {"checkrestaurefen", 31},
        {"Labelunit", 1241},
        {"Frame2", 2120},
        {"checkmarquerechercheautomatique", 2601},
        {"labelcouleurmarquage", 2602},
        {"Checkmarquebold", 2603},
        {"checkmarqueitalic", 2604},
        {"Checkquitte", 4210},
        {"repriseparamimpr", 4407},
        {"checkprintereject", 4400},
        {"checkprinterline", 4401},
        {"checkprinterejectd", 4400},
        {"checkprinterlined", 4401},
        {"Valider", 4},
        {"labelmajnet", 7000},
        {"Framemarges", 1325},
        {"labelmargehaute", 2225},
        {"Labelmargebassse", 2226},
        {"labelmargegauche", 1329},
        {"labelmargedroite", 1503},
        {"frameentete", 2231},
        {"labelmargeentete", 2225},
        {"checknumero1", 2233},
        {"labeltexte1", 2121},
        {"framepieddepage", 2232},
        {"labelmargepied", 2226},
        {"checknumero2", 2233},
        {"labeltexte2", 2121},
        {"checkchoiximprimante", 2230},
        {"Framemargesd", 1325},
        {"labelmargehauted", 2225},
        {"Labelmargebasssed", 2226},
        {"labelmargegauched", 1329},
        {"labelmargedroited", 1503},
        {"frameenteted", 2231},
        {"labelmargeenteted", 2225},
        {"checknumero1d", 2233},
        {"labeltexte1d", 2121},
        {"framepieddepaged", 2232},
        {"labelmargepiedd", 2226},
        {"checknumero2d", 2233},
        {"labeltexte2d", 2121},
        {"checkchoiximprimanted", 2230},
        {"Check1", 1705},
        {"Check2", 2183},
        {"Check3", 2200},
        {"Check4", 2210},
        {"Check5", 3005},
        {"Check6", 4500},
        {"Check7", 3200},
        {"Check8", 8400},
        {"Check9", 8350},
        {"labeltools_5", 2410},
        {"labeltools_6", 2411},
        {"labelemplacementbase", 3100},
        {"labelemplacementediteur", 3101},
        {"Labelemplacementdossiers", 4001},
        {"Labelnomdelaideweb", 7002},
        {"testconnect", 7005},
        {"framelink1", 8011},
        {"labelstylelien", 8012},
        {"labelavantelimine", 8013},
        {"labelavantconserve", 8014},
        {"labelapreselimine", 8015},
        {"labelapresconserve", 8016},
        {"Framelink2", 8200},
        {"labelàrechercher", 8201},
        {"labelaprèsélémentsupprimer", 8202},
        {"Labellienconjonctions", 8203},
        {"Labelélémentrenvoyant", 8204},
        {"Labelderniercité", 8205},
        {"Labelalias", 8206},
        {"Labelpréfixe", 8207},
        {"labelconjonctionart", 8208},
    };
    // The names are UTF-8 and some carry accents, such as "labelàrechercher", so the object name
    // is decoded explicitly; a Latin-1 reading would find no control.
    for (const auto& t : textes) QTest::newRow(t.nom) << QString::fromUtf8(t.nom) << T(t.n);
    // The font buttons say their font: here the one used when none is stored.
    for (int i = 0; i < 4; ++i) {
      // addRow formats its name printf-style, while the column value uses arg(); both give
      // Police_0 to Police_3, so a failing row names its control.
      QTest::addRow("Police_%d", i) << QStringLiteral("Police_%1").arg(i) << QStringLiteral("Arial 10");
      QTest::addRow("Policetexted_%d", i) << QStringLiteral("Policetexted_%1").arg(i) << QStringLiteral("Arial 10");
    }
    // Fixed captions.
    for (int i = 0; i < 12; ++i)
      QTest::addRow("modiflistelien_%d", i) << QStringLiteral("modiflistelien_%1").arg(i) << QStringLiteral("...");
    for (const char* n : {"selectionbase_0", "selectionbase_1", "selectionbase_2", "selectionmajnet"})
      QTest::newRow(n) << QString::fromUtf8(n) << QStringLiteral("...");
    QTest::newRow("lblProductName") << QStringLiteral("lblProductName") << QStringLiteral("NOVALECTOR 2000");
  }
  // Opens a window per row, so a wrong caption fails its own row and leaves the others to be
  // checked.
  void legendes() {
    QFETCH(QString, nom);
    QFETCH(QString, attendue);
    FenetreOuverte f;
    QCOMPARE(legende(f.c(nom)), attendue);
    QCOMPARE(f.dialogues.verifier(), QString());
  }

  void onglets_titre_et_infobulles() {
    FenetreOuverte f;
    auto* onglet = f.c<QTabWidget>("onglet");
    QCOMPARE(onglet->count(), 8);
    // The position is the tab index: text 33 names tab 2, text 4000 names tab 6.
    // fermer_avec_modification_data uses the same numbers for the tab its question must name.
    const int titres[] = {2150, 2151, 33, 2152, 35, 8010, 4000, 34};
    for (int i = 0; i < 8; ++i) QCOMPARE(onglet->tabText(i), T(titres[i]));
    QCOMPARE(onglet->currentIndex(), 0);
    QCOMPARE(f.fenetre->windowTitle(), QStringLiteral("T5000 - %1.%2.%3")
                                           .arg(PILOTE_VERSION_MAJOR)
                                           .arg(PILOTE_VERSION_MINOR)
                                           .arg(PILOTE_VERSION_PATCH));
    // Twelve buttons, but only 0 to 3 carry a tooltip; 4 to 11 must have none. The expected text
    // goes through convertFromPlainText because a tooltip is otherwise read as rich text when it
    // looks like markup.
    for (int i = 0; i < 12; ++i)
      QCOMPARE(f.c(QStringLiteral("modiflistelien_%1").arg(i))->toolTip(),
               i < 4 ? Qt::convertFromPlainText(T(8017), Qt::WhiteSpacePre) : QString()); // shown as plain text
    // Every label shows file text as it stands.
    for (QLabel* l : f.fenetre->findChildren<QLabel*>()) QCOMPARE(l->textFormat(), Qt::PlainText);
  }

  // Every rule word, over an empty file (the defaults) and over stored values,
  // including values the control cannot show.
  void valeurs_initiales_data() {
    // The ini column holds the lines of the settings file, section header first. An empty list
    // leaves the file without settings, so those rows check the defaults.
    QTest::addColumn<QStringList>("ini");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("attendue"); // check box: 0 1 2; list: index; box: text

    const QStringList vide;
    // tick
    QTest::newRow("tick default true") << vide << S("checkchoiximprimante") << S("2");
    QTest::newRow("tick 0") << L({"[EDITEUR]", "CHOIXIMPRIMANTE=0"}) << S("checkchoiximprimante") << S("0");
    // For a "tick" setting a stored 2 shows as ticked, not grey: the expected 2 is Qt::Checked.
    // The "state" rows below read the same stored number differently.
    QTest::newRow("tick 2 is ticked") << L({"[EDITEUR]", "INCLURECODESTYLE=2"}) << S("Check1") << S("2");
    QTest::newRow("tick Check6 default 0") << vide << S("Check6") << S("0");
    QTest::newRow("tick Checkediteur 0") << L({"[PILOTE]", "EDITEUR=0"}) << S("Checkediteur") << S("0");
    QTest::newRow("tick folders") << L({"[EDITEUR]", "EJECTIONAUTOMATIQUEDOSSIER=0"}) << S("checkprinterejectd")
                                  << S("0");
    // state
    QTest::newRow("state default 1") << vide << S("Checkmarquebold") << S("2");
    // The two scales cross: a stored 1 is Qt::Checked, which is 2, and a stored 2 is
    // Qt::PartiallyChecked, which is 1. Values outside the range, such as 5 or -1 in the next
    // rows, clear the box.
    QTest::newRow("state 2 greyed") << L({"[RECHERCHE]", "MARQUEBOLD=2"}) << S("Checkmarquebold") << S("1");
    QTest::newRow("state 5 cleared") << L({"[GENERALITES]", "FOND=5"}) << S("Checkfond") << S("0");
    QTest::newRow("state -1 cleared") << L({"[GENERALITES]", "CHECKQUIT=-1"}) << S("Checkquitte") << S("0");
    QTest::newRow("state page number") << L({"[EDITEUR]", "NOPAGEPIEDDOSSIER=1"}) << S("checknumero2d") << S("2");
    // margin
    QTest::newRow("margin default cm") << vide << S("margehaute") << S("1.00");
    // Stored margins are 567 to the centimetre: 1000 / 567 = 1.7637, shown as 1.76. The large row
    // below is exact, 56700000 / 567 = 100000, and shows that no group separator or exponent
    // appears.
    QTest::newRow("margin 1000 cm") << L({"[EDITEUR]", "PRINTERMARGEGAUCHE=1000"}) << S("margegauche") << S("1.76");
    // Only the unit is stored, so the default margin of 1.00 cm is shown in inches: 1 / 2.54 =
    // 0.39.
    QTest::newRow("margin inches") << L({"[EDITEUR]", "UNITE=1"}) << S("margepiedpaged") << S("0.39");
    QTest::newRow("margin large") << L({"[EDITEUR]", "PRINTERMARGEBASSE=56700000"}) << S("margebasse")
                                  << S("100000.00");
    // index
    QTest::newRow("index default 2") << vide << S("combocadrenoentete") << S("2");
    QTest::newRow("index 0") << L({"[EDITEUR]", "CADRAGETEXTPIEDDOSSIER=0"}) << S("combocadretextepiedd") << S("0");
    // The alignment lists have three entries, 0 to 2. A stored 3 selects nothing, index -1, and
    // does not fall back to the default 2 or to the nearest entry.
    QTest::newRow("index 3 none") << L({"[EDITEUR]", "CADRAGETEXTENTETE=3"}) << S("combocadretexteentete") << S("-1");
    QTest::newRow("unit default") << vide << S("listeunites") << S("0");
    QTest::newRow("unit inches") << L({"[EDITEUR]", "UNITE=1"}) << S("listeunites") << S("1");
    QTest::newRow("unit 7 none") << L({"[EDITEUR]", "UNITE=7"}) << S("listeunites") << S("-1");
    // text
    QTest::newRow("text header") << L({"[EDITEUR]", "TEXTENTETE=  Société & Cie "}) << S("texteentete")
                                 << S("Société & Cie");
    QTest::newRow("text web default") << vide << S("textenomdelaideweb") << ADRESSEAIDEWEB;
    QTest::newRow("text update") << vide << S("commandemajnet") << S("Relais.exe");
    QTest::newRow("text update set") << L({"[WEB]", "MAJCOMMANDE=maj.exe"}) << S("commandemajnet") << S("maj.exe");
  }
  void valeurs_initiales() {
    QFETCH(QStringList, ini);
    QFETCH(QString, nom);
    QFETCH(QString, attendue);
    FenetreOuverte f(ini);
    QWidget* w = f.c(nom);
    // The kind of control decides what the expected string means: the number of the check state,
    // the current index of a list, or the text itself for a line edit.
    if (auto* c = qobject_cast<QCheckBox*>(w)) QCOMPARE(QString::number(int(c->checkState())), attendue);
    else if (auto* l = qobject_cast<QComboBox*>(w)) QCOMPARE(QString::number(l->currentIndex()), attendue);
    else QCOMPARE(qobject_cast<QLineEdit*>(w)->text(), attendue);
    QCOMPARE(f.dialogues.verifier(), QString());
  }

  void marges_au_format_francais() {
    // Set before the window is built, because the margins are turned into text as it opens.
    // cleanup() puts the C locale back.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    FenetreOuverte f(L({"[EDITEUR]", "PRINTERMARGEHAUTE=1000", "PRINTERMARGEBASSEDOSSIER=1234567"}));
    // 1000 / 567 = 1.76 and 1234567 / 567 = 2177.37, the figures of the centimetre rows above but
    // with a decimal comma.
    QCOMPARE(f.c<QLineEdit>("margehaute")->text(), QStringLiteral("1,76"));
    QCOMPARE(f.c<QLineEdit>("margebassed")->text(), QStringLiteral("2177,37")); // no group separator
  }

  void emplacements_et_chemin_de_mise_a_jour() {
    // The false delays the opening: the paths have to be stored first, and ouvre() then builds the
    // window from them.
    FenetreOuverte f({}, false);
    f.inst.fixerregistre(QStringLiteral("BASE"), QStringLiteral("DOSSIERS"), QStringLiteral("/srv/dossiers/"));
    f.inst.fixerregistre(QStringLiteral("WEB"), QStringLiteral("MAJCHEMIN"), QStringLiteral("/srv/maj"));
    f.ouvre();
    // With nothing stored for these two, the boxes show the installation's folder ending in a
    // separator. The stored paths below appear as written: "/srv/maj" gains no separator.
    QCOMPARE(f.c<QLineEdit>("emplacementbase")->text(), f.inst.dossier() + SEPARATEUR);
    QCOMPARE(f.c<QLineEdit>("emplacementediteur")->text(), f.inst.dossier() + SEPARATEUR);
    QCOMPARE(f.c<QLineEdit>("emplacementdossiers")->text(), QStringLiteral("/srv/dossiers/"));
    QCOMPARE(f.c<QLineEdit>("cheminmajnet")->text(), QStringLiteral("/srv/maj"));
  }

  void cases_greyees_et_clic() {
    FenetreOuverte f(L({"[RECHERCHE]", "MARQUEBOLD=2", "[EDITEUR]", "NOPAGEENTETE=2"}));
    f.fenetre->setFocus();
    auto* gras = f.c<QCheckBox>("Checkmarquebold");
    auto* numero = f.c<QCheckBox>("checknumero1");
    QCOMPARE(gras->checkState(), Qt::PartiallyChecked);
    QCOMPARE(numero->checkState(), Qt::PartiallyChecked);
    // A click ticks or clears, and never brings the grey back.
    f.c<QTabWidget>("onglet")->setCurrentIndex(2);
    // Qt's own three-state cycle runs grey, ticked, cleared, grey. The third click is therefore
    // the telling one: it must tick the box again where the standard cycle would return to grey.
    const Qt::CheckState suite[] = {Qt::Checked, Qt::Unchecked, Qt::Checked};
    for (Qt::CheckState s : suite) {
      numero->click();
      QCOMPARE(numero->checkState(), s);
    }
    QCOMPARE(f.dialogues.verifier(), QString());
  }

  // The two flags say whether the separator line box is enabled for documents and for folders. It
  // becomes available only once automatic ejection is off, so with the defaults both are disabled.
  void ligne_separatrice_et_ejection_data() {
    QTest::addColumn<QStringList>("ini");
    QTest::addColumn<bool>("documents");
    QTest::addColumn<bool>("dossiers");
    QTest::newRow("defaults") << QStringList() << false << false;
    QTest::newRow("documents off") << L({"[EDITEUR]", "EJECTIONAUTOMATIQUE=0"}) << true << false;
    QTest::newRow("folders off") << L({"[EDITEUR]", "EJECTIONAUTOMATIQUEDOSSIER=0", "LIGNESEPARATRICEDOSSIER=0"})
                                 << false << true;
  }
  void ligne_separatrice_et_ejection() {
    QFETCH(QStringList, ini);
    QFETCH(bool, documents);
    QFETCH(bool, dossiers);
    FenetreOuverte f(ini);
    QCOMPARE(f.c("checkprinterline")->isEnabled(), documents);
    QCOMPARE(f.c("checkprinterlined")->isEnabled(), dossiers);
    // The box still shows its own stored state.
    QCOMPARE(f.c<QCheckBox>("checkprinterline")->isChecked(), true);
    // The negation works because of how the rows are built: the only one that enables the folders
    // box also stores LIGNESEPARATRICEDOSSIER=0, which unticks it. In the other rows it keeps its
    // default tick.
    QCOMPARE(f.c<QCheckBox>("checkprinterlined")->isChecked(), !dossiers);
  }

  void controles_visibles_et_actifs() {
    FenetreOuverte f;
    // isVisible() is true only when all the parents are shown too, so the window must be shown
    // before the loop and each tab made current in turn.
    f.fenetre->show();
    const auto onglet = f.c<QTabWidget>("onglet");
    // Every control of this window's own tabs is there, visible on its tab and enabled.
    for (int i : {0, 1, 2, 3, 5, 6, 7}) {
      onglet->setCurrentIndex(i);
      for (QWidget* w : onglet->widget(i)->findChildren<QWidget*>()) {
        // Leaves out what Qt builds inside its own controls: unnamed children and those named qt_
        // something.
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))) continue;
        // The separator line boxes are disabled by default, as ligne_separatrice_et_ejection
        // checks, and a child of a hidden parent cannot be visible itself.
        if (w->objectName().startsWith(QLatin1String("checkprinterline")) || !w->parentWidget()->isVisible()) continue;
        // The drop-down of a combo box is a separate window, hidden until it is opened, yet
        // findChildren still returns its widgets.
        if (w->window() != f.fenetre.get()) continue;
        if (qobject_cast<QWidget*>(w->parent()) && w->parent()->objectName().startsWith(QLatin1String("qt_"))) continue;
        if (w->objectName() == QLatin1String("listelangues") || w->objectName() == QLatin1String("ongletoutils"))
          continue;
        if (w->parentWidget()->objectName() == QLatin1String("listelangues")) continue;
        QVERIFY2(w->isVisible(), qPrintable(w->objectName()));
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
      }
    }
    // The folders' header and footer texts stop at 200 characters; the documents' header accepts
    // more.
    QCOMPARE(f.c<QLineEdit>("texteenteted")->maxLength(), 200);
    QCOMPARE(f.c<QLineEdit>("textepiedd")->maxLength(), 200);
    QVERIFY(f.c<QLineEdit>("texteentete")->maxLength() > 200);
    // An editable list can show a text that is not among its entries, which liste_des_styles
    // relies on. The unit and alignment lists are stored as an index and take no typing.
    QVERIFY(f.c<QComboBox>("cboStyle")->isEditable());
    QVERIFY(!f.c<QComboBox>("listeunites")->isEditable());
    QVERIFY(!f.c<QComboBox>("combocadrenopiedd")->isEditable());
    QVERIFY(f.c<QComboBox>("préfixe")->isEditable());
  }

  void listes_de_cadrage_et_unites() {
    FenetreOuverte f;
    // The order is part of the stored format, since the settings hold the index:
    // CADRAGETEXTPIEDDOSSIER=0 means text 1322, and the default 2 means text 1324.
    const QStringList cadrage{T(1322), T(1323), T(1324)};
    for (const char* n : {"combocadretexteentete", "combocadretextepied", "combocadrenoentete", "combocadrenopied",
                          "combocadretexteenteted", "combocadretextepiedd", "combocadrenoenteted", "combocadrenopiedd"})
      QCOMPARE(items(f.c<QComboBox>(n)), cadrage);
    QCOMPARE(items(f.c<QComboBox>("listeunites")), (QStringList{T(1242), T(1243)}));
  }

  // A word list is stored as one string cut at each tilde. "de~du" gives two entries, a lone "~"
  // gives two empty ones, which are kept, and "un seul " has no tilde and gives one entry without
  // its trailing space.
  void listes_de_mots() {
    FenetreOuverte f(
        L({"[EDITEUR]", "GENERATEURPREFIXE=de~du", "GENERATEURPRESELEMENTSUPPRIMER=~", "GENERATEURALIAS=un seul "}));
    QCOMPARE(items(f.c<QComboBox>("préfixe")), (L({"de", "du"})));
    QCOMPARE(items(f.c<QComboBox>("aprèsélémentsupprimer")), (L({"", ""})));
    QCOMPARE(items(f.c<QComboBox>("alias")), (L({"un seul"})));
    // The lists with nothing stored must stay empty, without so much as a blank entry, and none
    // may pick up the words of another.
    for (int i = 0; i < NOMBRELISTES; ++i) {
      const QString nom = QString::fromUtf8(NOMSLISTES[i]);
      if (nom != S("préfixe") && nom != S("aprèsélémentsupprimer") && nom != S("alias"))
        QVERIFY2(f.c<QComboBox>(nom)->count() == 0, qPrintable(nom));
    }
  }

  // Style 03 is stored before style 00, yet the list shows 00 first, and the unused numbers
  // between them leave no blank entries. The current style is kept and shown although it is not in
  // the list.
  void liste_des_styles() {
    FenetreOuverte f(L({"[EDITEUR]", "GENERATEURLIENSTYLE=Sans liste"}), false);
    f.inst.fixerregistre(QStringLiteral("EDITEUR"), QStringLiteral("STYLE03-NOM"), QStringLiteral("Titre"));
    f.inst.fixerregistre(QStringLiteral("EDITEUR"), QStringLiteral("STYLE00-NOM"), QStringLiteral("Normal"));
    f.ouvre();
    auto* styles = f.c<QComboBox>("cboStyle");
    QCOMPARE(items(styles), (L({"Normal", "Titre"})));
    QCOMPARE(styles->currentText(), QStringLiteral("Sans liste"));
  }

  // With no style names stored the list has no entries, but the edit field still shows the default
  // style name, text 1212.
  void style_par_defaut_sans_catalogue() {
    FenetreOuverte f;
    QCOMPARE(f.c<QComboBox>("cboStyle")->count(), 0);
    QCOMPARE(f.c<QComboBox>("cboStyle")->currentText(), T(1212));
  }

  void couleur_de_marquage() {
    FenetreOuverte f(L({"[RECHERCHE]", "MARQUECOULEUR=65280"}));
    // 65280 is 255 * 256: the middle byte is full and the other two are zero, hence the pure green
    // expected in the icon below.
    QCOMPARE(f.c("casecouleurmarque")->property("couleur").toUInt(), 65280u);
    const QImage image = f.c<QToolButton>("casecouleurmarque")
                             ->icon()
                             .pixmap(f.c<QToolButton>("casecouleurmarque")->iconSize())
                             .toImage();
    // The centre is taken from the image's own size, not from iconSize(), so the point stays
    // inside the colour, away from any border, even when the screen scaling enlarges the pixmap.
    QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2), QColor(0, 255, 0));
  }

  // The wheel changes a list only when the list has the focus.
  void molette() {
    FenetreOuverte f;
    f.fenetre->show();
    // Keyboard focus needs an active window. Without this wait the hasFocus() checks below would
    // depend on how quickly the platform activates it.
    QVERIFY(QTest::qWaitForWindowActive(f.fenetre.get()));
    // The margin box and the list are on this tab, and a widget on a hidden tab cannot take the
    // focus.
    f.c<QTabWidget>("onglet")->setCurrentIndex(2);
    auto* liste = f.c<QComboBox>("combocadrenoentete");
    f.c("margehaute")->setFocus();
    QTRY_VERIFY(f.c("margehaute")->hasFocus());
    // Sends one notch downwards, -120, straight to the list, wherever the real pointer is.
    auto tourne = [&] {
      const QPointF centre(liste->width() / 2.0, liste->height() / 2.0);
      QWheelEvent e(centre, liste->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
      QApplication::sendEvent(liste, &e);
    };
    tourne();
    QCOMPARE(liste->currentIndex(), 2);
    QVERIFY(!liste->hasFocus());
    liste->setFocus();
    QTRY_VERIFY(liste->hasFocus());
    // One notch upwards: with the focus the list moves from its default index 2 to 1.
    QWheelEvent haut(QPointF(5, 5), liste->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(liste, &haut);
    QCOMPARE(liste->currentIndex(), 1);
    // Neither does the tab bar switch tabs under the wheel.
    auto* barre = f.c<QTabWidget>("onglet")->tabBar();
    // The wheel turns over the tab bar itself; tab 2, chosen at the start, must remain current.
    QWheelEvent onglets(QPointF(5, 5), barre->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(barre, &onglets);
    QCOMPARE(f.c<QTabWidget>("onglet")->currentIndex(), 2);
  }

  // In an ordinary dialog Return presses the default button and Escape closes. Here both keys are
  // tried in a field and on the focused Valider button, and the window must stay open with its
  // settings file unchanged to the byte.
  void entree_et_echap_ne_font_rien() {
    FenetreOuverte f;
    f.fenetre->show();
    QVERIFY(QTest::qWaitForWindowActive(f.fenetre.get()));
    const QByteArray avant = f.ini();
    f.c<QTabWidget>("onglet")->setCurrentIndex(2);
    auto* marge = f.c<QLineEdit>("margehaute");
    marge->setFocus();
    QTRY_VERIFY(marge->hasFocus());
    QTest::keyClick(marge, Qt::Key_Return);
    QTest::keyClick(marge, Qt::Key_Escape);
    f.c("Valider")->setFocus();
    QTest::keyClick(f.c("Valider"), Qt::Key_Return);
    QTest::keyClick(f.c("Valider"), Qt::Key_Escape);
    QVERIFY(f.fenetre->isVisible());
    QCOMPARE(f.ini(), avant);
    QCOMPARE(f.dialogues.verifier(), QString());
  }

  // Labels lead the keyboard to the box they name; tabbing follows the rows.
  void clavier() {
    FenetreOuverte f;
    // The buddy is what the label's mnemonic gives the focus to, so a wrong one would send the
    // user to another box.
    QCOMPARE(f.c<QLabel>("labelmargehaute")->buddy(), f.c("margehaute"));
    QCOMPARE(f.c<QLabel>("labelstylelien")->buddy(), f.c("cboStyle"));
    QCOMPARE(f.c<QLabel>("Labelemplacementdossiers")->buddy(), f.c("emplacementdossiers"));
    QCOMPARE(f.c<QLabel>("labeltools_6")->buddy(), f.c("cheminmajnet"));
    // Walks the focus chain from the given control, itself included, and keeps the first n names
    // that Tab can reach. Labels and Qt's unnamed inner widgets are passed over. The chain is a
    // ring, so the walk never meets a null pointer.
    auto ordre = [&](const char* depuis, int n) {
      QStringList l;
      for (QWidget* w = f.c(depuis); l.size() < n; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty()) l << w->objectName();
      return l;
    };
    QCOMPARE(ordre("emplacementbase", 6), (L({"emplacementbase", "selectionbase_0", "creationbase",
                                              "emplacementediteur", "selectionbase_1", "emplacementdossiers"})));
    QCOMPARE(ordre("margehaute", 5),
             (L({"margehaute", "margebasse", "margegauche", "margedroite", "checkchoiximprimante"})));
    QCOMPARE(ordre("margentete", 5),
             (L({"margentete", "checknumero1", "combocadrenoentete", "Police_0", "texteentete"})));
    QCOMPARE(ordre("margehauted", 2), (L({"margehauted", "margebassed"})));
    QCOMPARE(ordre("avantsupprimer", 3), (L({"avantsupprimer", "modiflistelien_0", "avantconserver"})));
  }

  void aide_absente() {
    FenetreOuverte f;
    // The answer is queued before the key is pressed, because the message is raised and answered
    // while keyClick is still running.
    f.dialogues.attendremessage(REPONSE_OK);
    f.fenetre->show();
    QVERIFY(QTest::qWaitForWindowActive(f.fenetre.get()));
    QTest::keyClick(f.fenetre.get(), Qt::Key_F1);
    QCOMPARE(f.dialogues.appels.size(), 1);
    QVERIFY(f.dialogues.appels[0].texte.startsWith(T(9105)));
    // The message must give the full path looked for, in this installation's own folder, so that
    // the user can see where the help file was expected.
    QVERIFY(f.dialogues.appels[0].texte.contains(f.inst.dossier() + SEPARATEUR + QStringLiteral("NOVA2000.CHM")));
    QCOMPARE(f.dialogues.verifier(), QString());
  }

  // The stored 1000 is shown as 1.76, which converts back to about 998. Display rounding must not
  // pass for a change: closing asks nothing and leaves the file as it was.
  void fermer_sans_modification() {
    FenetreOuverte f(L({"[EDITEUR]", "PRINTERMARGEHAUTE=1000"}));
    f.fenetre->show();
    const QByteArray avant = f.ini();
    QVERIFY(f.fenetre->close());
    QCOMPARE(f.dialogues.appels.size(), 0);
    QCOMPARE(f.ini(), avant);
  }

  // One row for each way a change can arise: a typed text, a tick, an edited style, and two
  // changes made directly in memory, which no control reports.
  void fermer_avec_modification_data() {
    QTest::addColumn<QString>("quoi");
    QTest::addColumn<int>("titre"); // the text of the tab named in the question
    QTest::newRow("margin") << S("margin") << 4000;
    QTest::newRow("check box") << S("check") << 2151;
    QTest::newRow("style") << S("style") << 8010;
    QTest::newRow("word list in memory") << S("list") << 8010;
    QTest::newRow("tool table") << S("tool") << 35;
  }
  void fermer_avec_modification() {
    QFETCH(QString, quoi);
    QFETCH(int, titre);
    FenetreOuverte f;
    f.fenetre->show();
    const QByteArray avant = f.ini();
    if (quoi == QLatin1String("margin")) f.c<QLineEdit>("margedroited")->setText(QStringLiteral("2.5"));
    if (quoi == QLatin1String("check")) f.c<QCheckBox>("Check7")->click();
    if (quoi == QLatin1String("style")) f.c<QComboBox>("cboStyle")->setEditText(QStringLiteral("Autre"));
    // The last two changes are made once the window is open and touch only the shared data, so the
    // pending check has to compare that data too, not just the controls.
    if (quoi == QLatin1String("list")) listegenerateur(3) = QStringLiteral("a~b");
    if (quoi == QLatin1String("tool")) etat().nombreoutils = 1;
    QVERIFY(modificationsenattente(*f.fenetre));
    // No, the default, keeps the window open.
    f.dialogues.attendremessage(REPONSE_NON);
    // close() returns false when the window refuses to close. One answer is queued for each
    // attempt, as the question is asked again the next time.
    QVERIFY(!f.fenetre->close());
    QVERIFY(f.fenetre->isVisible());
    // The question names the tab holding the change: for the margin row the last part is text
    // 4000, the title of tab 6.
    QCOMPARE(f.dialogues.appels.last().texte,
             T(9103) + QStringLiteral(" ?\n\n") + T(9600) + QStringLiteral(" : ") + T(titre));
    QCOMPARE(f.dialogues.appels.last().titre, T(9104));
    QCOMPARE(f.dialogues.appels.last().style, 4 + 32 + 256);
    f.dialogues.attendremessage(REPONSE_OUI);
    QVERIFY(f.fenetre->close());
    // Yes closes without saving: the pending change is dropped and the file keeps its earlier
    // bytes.
    QCOMPARE(f.ini(), avant);
    QCOMPARE(f.dialogues.verifier(), QString());
  }

  // Options stored at once are no pending change.
  void option_immediate_nest_pas_en_attente() {
    FenetreOuverte f;
    f.fenetre->show();
    f.c<QCheckBox>("Checkquitte")->click();
    // The click has changed a setting, but the value is already stored, so nothing is left to lose
    // and the close() below must go through without a question.
    QVERIFY(!modificationsenattente(*f.fenetre));
    QVERIFY(f.fenetre->close());
    QVERIFY(f.ini().contains("CHECKQUIT=1\r\n"));
  }

  // Stored values are not tidied up on opening: even the 7 in MARQUEAUTO stays as given, and the
  // file must equal the original lines, each ended by CR LF, until the user changes something.
  void ouverture_necrit_rien() {
    const QStringList ini = L({"[GENERALITES]", "FOND=2", "[RECHERCHE]", "MARQUECOULEUR=12", "MARQUEAUTO=7"});
    FenetreOuverte f(ini);
    QCOMPARE(f.ini(), lignescrlf(ini));
  }
};

// Supplies main() with a QApplication, which widgets need, and runs the slots in the order they
// are declared. The class is defined in a .cpp file, so the moc output has to be included after
// it.
QTEST_MAIN(TestPiloteFenetre)
#include "test_pilote_fenetre.moc"
