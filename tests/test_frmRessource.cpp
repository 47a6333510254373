// Test tables are easier to read with plain literals (UTF-8, as Qt 6 takes them).
#undef QT_NO_CAST_FROM_ASCII
#include "core/catalogue.h"
#include "core/etat.h"
#include "core/profil.h"
#include "core/textes.h"
#include "core/vueprofil.h"
#include "fauxdialogues.h"
#include "installation.h"
#include "systeme.h"
#include "languages/frmRessource.h"
#include "languages/enregistrementtextes.h"
#include "languages/textesressource.h"
#include "languages/vuetextes.h"
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QCheckBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QToolTip>
#include <QLineEdit>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProxyStyle>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QItemSelectionModel>
#include <QTableView>
#include <QToolButton>
#include <QFileInfo>
#include <QtTest>

namespace {

using Langues = QList<QPair<QString, QString>>; // extension, display name

// The interface texts, kept apart from the language files under test.
// clang-format off
const QStringList TEXTESINTERFACE = {
    QStringLiteral("[NOVALECTOR 2000]"), QStringLiteral("4=OK"), QStringLiteral("1118=Annuler"),
    QStringLiteral("610=Textes des langues"), QStringLiteral("611=Les textes vont être enregistrés."),
    QStringLiteral("612=Continuer"), QStringLiteral("1203=Imprimer"), QStringLiteral("1206=Copier"),
    QStringLiteral("1207=Coller"), QStringLiteral("9102=Enregistrement impossible"),
    QStringLiteral("9120=Textes non enregistrés :"), QStringLiteral("9121=Corrigez et validez à nouveau."),
    QStringLiteral("9122=Aucune imprimante."), QStringLiteral("9123=Impression"),
    QStringLiteral("9124=Fichier illisible :"), QStringLiteral("9125=(sans nom)"),
    QStringLiteral("9127=Caractères impossibles dans les textes"), QStringLiteral("9350=Codage illisible"),
    QStringLiteral("9403=Langues non ouvertes :"),
    QStringLiteral("9450=%1 — %2 manquant"), QStringLiteral("9451=%1 — %2 manquants"),
    QStringLiteral("9452=Texte manquant (%1)"), QStringLiteral("9453=Chercher"), QStringLiteral("9454=Manquants seulement"),
    QStringLiteral("9455=Lignes incomplètes"), QStringLiteral("9456=Manquant suivant"), QStringLiteral("9457=F3"),
    QStringLiteral("9458=%1 lignes sur %2"), QStringLiteral("9459=Fermer"), QStringLiteral("9460=Ctrl+F"),
    QStringLiteral("9770=Langues non ouvertes (plus de %1 Mio) :"),
    QStringLiteral("9920=Enregistrer"), QStringLiteral("9921=%1 — %2 à vérifier"), QStringLiteral("9922=%1, %2 à vérifier"),
    QStringLiteral("9923=Abandonner les modifications de %1 textes"), QStringLiteral("9924=Abandonner la modification d'un texte"),
    QStringLiteral("9925=À vérifier (%1) :"), QStringLiteral("9926=marques %1 au lieu de %2"),
    QStringLiteral("9927=raccourci absent"), QStringLiteral("9928=raccourci en double"), QStringLiteral("9929=blancs aux bouts"),
    QStringLiteral("9930=aucune"), QStringLiteral("9931=Le fichier (%1) ne peut pas contenir ce caractère :"),
    QStringLiteral("9932=Textes gardés tels qu'ils étaient :"), QStringLiteral("9933=Non enregistré (%1)"),
    QStringLiteral("9934=%1 (%2) n'existe pas encore ; lignes de %3"), QStringLiteral("9935=Reprise au début"),
    QStringLiteral("9936=Reprise à la fin"), QStringLiteral("9937=Ctrl+S"),
};
// clang-format on

// An installation with its language table set as the language tab leaves it.
class Montage {
public:
  explicit Montage(const Langues& langues) {
    inst.ecrire(QStringLiteral("ui/RES2000.FR"), lignescrlf(TEXTESINTERFACE));
    QDir().mkpath(inst.chemin(QStringLiteral("langues")));
    reinitialiseretat();
    parametre<Reglage::BASE_APPLICATION>() = inst.dossier();
    etat().fichierressource = inst.chemin(QStringLiteral("ui/RES2000.FR"));
    etat().nombrelangues = qint16(langues.size());
    for (int j = 1; j <= langues.size(); ++j) {
      etat().tablelangues[j].extension = langues[j - 1].first;
      etat().tablelangues[j].texte = langues[j - 1].second;
    }
  }
  static QString fichier(const QString& ext) { return QStringLiteral("langues/RES2000.") + ext; }
  static QString copie(const QString& ext) { return QStringLiteral("langues/RES2000") + ext + QStringLiteral(".BAK"); }
  void langue(const QString& ext, const QStringList& lignes) const { inst.ecrire(fichier(ext), lignescrlf(lignes)); }
  QByteArray lire(const QString& ext) const { return inst.lire(fichier(ext)); }
  QByteArray lirecopie(const QString& ext) const { return inst.lire(copie(ext)); }
  QStringList entrees() const {
    return QDir(inst.chemin(QStringLiteral("langues")))
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  }

  InstallationTemporaire inst{InstallationTemporaire::Contenu::Vide};
  // Stands in for the message boxes. A case queues its answers with attendremessage before the
  // action that asks, then expects verifier() to return an empty string; appels keeps the text,
  // style and title of each message in the order shown.
  FauxDialogues dlg;
};

const Langues FR_EN = {{QStringLiteral("FR"), QStringLiteral("Français")},
                       {QStringLiteral("EN"), QStringLiteral("English")}};
const QStringList FR_EXEMPLE = {QStringLiteral("[NOVALECTOR 2000]"), QStringLiteral("4=OK"),
                                QStringLiteral("5=Annuler")};
const QStringList EN_EXEMPLE = {QStringLiteral("[NOVALECTOR 2000]"), QStringLiteral("4=Ok")};

// These four look a widget up by its object name. A name changed in the window makes them return
// null, which the cases do not test before use.
QTableView* tableau(frmRessource& f) { return f.findChild<QTableView*>(QStringLiteral("tableau")); }
QLineEdit* cellule(frmRessource& f) { return f.findChild<QLineEdit*>(QStringLiteral("cellule")); }
QPushButton* bouton(frmRessource& f, const char* nom) { return f.findChild<QPushButton*>(QLatin1String(nom)); }
QAction* action(frmRessource& f, const char* nom) { return f.findChild<QAction*>(QLatin1String(nom)); }

// All that the window holds, rows hidden by a search included. Row 0 has the headings and column 0
// the numbers, so the first text of the first language is g[1][1].
QList<QStringList> grille(const frmRessource& f) {
  QList<QStringList> g;
  for (int r = 0; r < f.nombrelignes(); ++r) {
    QStringList l;
    for (int j = 0; j < f.nombrecolonnes(); ++j) l.append(f.textecellule(r, j));
    g.append(l);
  }
  return g;
}

// Clicks grid cell (r, j), r and j from 1 as the window numbers them.
void cliquer(frmRessource& f, int r, int j) {
  QTableView* t = tableau(f);
  // The table's model has neither the heading row nor the number column, hence the two
  // subtractions: grid cell (2, 1) is model index (1, 0). visualRect answers in viewport
  // coordinates, which is why the click goes to the viewport and not to the table.
  const QRect rect = t->visualRect(t->model()->index(r - 1, j - 1));
  QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, rect.center());
}

void selectionner(frmRessource& f, int r1, int j1, int r2, int j2) {
  QTableView* t = tableau(f);
  t->clearSelection();
  t->selectionModel()->setCurrentIndex(t->model()->index(r1 - 1, j1 - 1), QItemSelectionModel::NoUpdate);
  t->selectionModel()->select(QItemSelection(t->model()->index(r1 - 1, j1 - 1), t->model()->index(r2 - 1, j2 - 1)),
                              QItemSelectionModel::Select);
}

// Edits a cell through the edit box as the administrator does, ending with Enter.
void saisir(frmRessource& f, int r, int j, const QString& texte) {
  // The click opens the edit box on the cell, and selecting all first makes the new text replace
  // the old one. This goes through the one-line box, so the cell's present text must be short
  // enough for it: a long one opens the tall box instead, as textelong shows.
  cliquer(f, r, j);
  cellule(f)->selectAll();
  cellule(f)->insert(texte); // as typed (key clicks only know ASCII)
  QTest::keyClick(cellule(f), Qt::Key_Return);
}

// Rows copied to the clipboard end as the platform's text lines do.
QString lignespressepapiers(const char* lignes) {
  QString t = QString::fromUtf8(lignes);
#ifdef Q_OS_WIN
  t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
#endif
  return t;
}

// Edits one cell of the window shown, then validates and answers Yes.
void saisiretvalider(frmRessource& f, FauxDialogues& dlg, int r, int j, const QString& texte) {
  f.show();
  QVERIFY(QTest::qWaitForWindowActive(&f));
  saisir(f, r, j, texte);
  dlg.attendremessage(REPONSE_OUI);
  QTest::mouseClick(bouton(f, "cmdOk"), Qt::LeftButton);
  QCOMPARE(dlg.verifier(), QString());
  QVERIFY(!f.isVisible());
}

// Marks a file or folder read-only; for root, whom modes do not stop, immutable too.
// Not active where the mark stops no write (a folder on Windows).
class Protection {
public:
  explicit Protection(const QString& chemin) : chemin(chemin) {
    QFile::setPermissions(chemin, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                      QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
    if (superutilisateur()) actif = fixerimmuable(chemin, true);
    else actif = marquelectureseuleignoree(QFileInfo(chemin).isDir()).isEmpty();
  }
  ~Protection() {
    if (superutilisateur()) fixerimmuable(chemin, false);
    QFile::setPermissions(chemin, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  bool actif = false;

private:
  QString chemin;
};

// A twip is 1/1440 inch: at 96 dots per inch, 8625 twips give 8625 * 96 / 1440 = 575 pixels and
// 5175 give 345.
int px(double twips, int dpi) { return qRound(twips * dpi / 1440.0); }

// Three languages, English with gaps: 5 and 12 absent, 7 blank.
const Langues FR_EN_DE = {{QStringLiteral("FR"), QStringLiteral("Français")},
                          {QStringLiteral("EN"), QStringLiteral("English")},
                          {QStringLiteral("DE"), QStringLiteral("Deutsch")}};
// The order of this first file sets the rows: grid rows 1 to 5 hold texts 4, 5, 6, 7 and 12.
// English lacks rows 2 and 5, and row 4 has only blanks, which count as missing. The cases on
// counts, search and F3 all rest on these three gaps.
const QStringList FR_TROUS = {"[NOVALECTOR 2000]", "4=OK", "5=Annuler", "6=Aide", "7=Fermer", "12=Été"};
const QStringList EN_TROUS = {"[NOVALECTOR 2000]", "4=Ok", "6=Help", "7=   "};
const QStringList DE_TROUS = {"[NOVALECTOR 2000]", "4=Gut", "5=Abbrechen", "6=Hilfe", "7=Schließen", "12=Sommer"};

void trous(const Montage& m) {
  m.langue(QStringLiteral("FR"), FR_TROUS);
  m.langue(QStringLiteral("EN"), EN_TROUS);
  m.langue(QStringLiteral("DE"), DE_TROUS);
}

// The heading as the table shows it, with its count of missing texts, whereas textecellule(0, j)
// gives the bare name.
QString entete(frmRessource& f, int j) { return tableau(f)->model()->headerData(j - 1, Qt::Horizontal).toString(); }

// The numbers of the rows shown.
QStringList montrees(frmRessource& f) {
  // Starts at 1 to leave out the heading row, which the table's model does not have: grid row r is
  // table row r - 1.
  QStringList n;
  for (int r = 1; r < f.nombrelignes(); ++r)
    if (!tableau(f)->isRowHidden(r - 1)) n << f.textecellule(r, 0);
  return n;
}

QWidget* focus() { return QApplication::focusWidget(); }

// Shows the window and opens its search with Ctrl+F; false when it never became active.
bool ouvrirrecherche(frmRessource& f) {
  f.show();
  // Key and focus handling need an active window, so a case must stop here rather than send keys
  // that would go nowhere.
  if (!QTest::qWaitForWindowActive(&f)) return false;
  tableau(f)->setFocus();
  QTest::keyClick(tableau(f), Qt::Key_F, Qt::ControlModifier);
  return true;
}

QString bulle(frmRessource& f, int r, int j) {
  QTableView* t = tableau(f);
  QToolTip::hideText();
  const QPoint p = t->visualRect(t->model()->index(r - 1, j - 1)).center();
  // The event a resting mouse would cause, sent directly so that no hover delay has to pass.
  // sendEvent returns once it has been handled, so the tip's text can be read straight away;
  // hideText before it keeps an earlier tip from being taken for this one.
  QHelpEvent e(QEvent::ToolTip, p, t->viewport()->mapToGlobal(p));
  QApplication::sendEvent(t->viewport(), &e);
  return QToolTip::text();
}

// The tool tip of language j's header, which a narrow column cuts short.
QString bulleentete(frmRessource& f, int j) {
  QHeaderView* h = tableau(f)->horizontalHeader();
  QToolTip::hideText();
  // The middle of the section, in the coordinates of the header's own viewport, which move with a
  // horizontal scroll.
  const QPoint p(h->sectionViewportPosition(j - 1) + h->sectionSize(j - 1) / 2, h->height() / 2);
  QHelpEvent e(QEvent::ToolTip, p, h->viewport()->mapToGlobal(p));
  QApplication::sendEvent(h->viewport(), &e);
  return QToolTip::text();
}

// A style whose warning sign is a square of one colour, counting how often it is asked for it.
class StyleSigne : public QProxyStyle {
public:
  explicit StyleSigne(const QColor& couleur)
      : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), couleur(couleur) {}
  QIcon standardIcon(StandardPixmap s, const QStyleOption* o, const QWidget* w) const override {
    if (s != SP_MessageBoxWarning) return QProxyStyle::standardIcon(s, o, w);
    ++appels;
    QPixmap p(64, 64);
    p.fill(couleur);
    return QIcon(p);
  }
  const QColor couleur;
  mutable int appels = 0;
};

} // namespace

class TestFrmRessource : public QObject {
  Q_OBJECT
private slots:
  void numerotexte_data();
  void numerotexte();
  void indexcommeprofil_data();
  void indexcommeprofil();
  void chargementetenregistrement_data();
  void chargementetenregistrement();
  void tailles();
  void vingtlangues();
  void taillememorisee();
  void clavier();
  void marquesetcomptes();
  void signeunefoisparstyle();
  void averti_data();
  void averti();
  void avertissements();
  void recherche_data();
  void recherche();
  void filtreetenregistrement();
  void filtreapresedition();
  void filtreafrappesrepetees();
  void manquantsuivant();
  void clavierfin();
  void boitegrandit();
  void comptesuivi();
  void textelong();
  void edition();
  void editionparlefocus();
  void menucontextuel();
  void copier();
  void coller_data();
  void coller();
  void impression();
  void validationsansecriture_data();
  void validationsansecriture();
  void abandon_data();
  void abandon();
  void enregistrersansfermer();
  void enregistrerdeuxfois();
  void textesrelustelsquels();
  void fichierenlectureseule();
  void dossierenlectureseule();
  void caractereimpossible();
  void lignesgardees();
  void fichierutf8();
  void codages_data();
  void codages();
  void premierfichierillisible();
  void premierfichierabsent();
  void aucunelangue();
  void extensionsortante_data();
  void extensionsortante();
  void fichierpartage();
  void numeroimpossible();
  void plafond_data();
  void plafond();
};

void TestFrmRessource::numerotexte_data() {
  QTest::addColumn<QString>("partie");
  QTest::addColumn<QString>("numero");
  // clang-format off
  QTest::newRow("plain") << "4" << "4";
  QTest::newRow("leading zeros") << "0012" << "12";
  QTest::newRow("blanks around") << " \t4 " << "4";
  QTest::newRow("blanks inside") << "1 2" << "12";
  QTest::newRow("no number") << "abc" << "";
  QTest::newRow("empty") << "" << "";
  QTest::newRow("digits then letters") << "12abc" << "12";
  QTest::newRow("negative") << "-5" << "";
  QTest::newRow("zero") << "0" << "";
  QTest::newRow("plus sign") << "+7" << "7";
  QTest::newRow("half rounds to even down") << "2.5" << "2";
  QTest::newRow("half rounds to even up") << "3.5" << "4";
  QTest::newRow("above half") << "2.51" << "3";
  QTest::newRow("half of one rounds to nothing") << "0.5" << "";
  QTest::newRow("largest") << "32767" << "32767";
  QTest::newRow("smallest") << "1" << "1";
  QTest::newRow("just beyond") << "32768" << "";
  QTest::newRow("rounds beyond") << "32767.5" << "";
  QTest::newRow("below") << " -32769 " << "";
  QTest::newRow("beyond with zeros") << "070000" << "";
  QTest::newRow("huge") << "99999999999999999999999" << "";
  QTest::newRow("beyond, then a shell line") << "9999999;id>/tmp/x;#" << "";
  // clang-format on
}

void TestFrmRessource::numerotexte() {
  QFETCH(QString, partie);
  QFETCH(QString, numero);
  QCOMPARE(ressource::numerotexte(partie), numero);
}

// The rows hold no expected values: each file is read in two ways that must agree, so any odd
// shape of line can be added without working out what it should give.
void TestFrmRessource::indexcommeprofil_data() {
  QTest::addColumn<QByteArray>("fichier");
  const QByteArray entete = "[NOVALECTOR 2000]\r\n";
  QTest::newRow("blanks around keys and values") << entete + "  4  =  quatre  \r\n\t5\t=\tcinq\r\n6 =\r\n7=   \r\n";
  QTest::newRow("first of duplicate keys") << entete + "4=premier\r\n 4 =second\r\n";
  QTest::newRow("other sections") << QByteArray("[AUTRE]\r\n4=autre\r\n") + entete + "5=cinq\r\n[SUITE]\r\n4=suite\r\n";
  QTest::newRow("section twice") << entete + "4=a\r\n[X]\r\n[NOVALECTOR 2000]\r\n4=b\r\n5=c\r\n";
  QTest::newRow("section case and blanks") << QByteArray("[ novalector 2000\t]\r\n4=bas de casse\r\n");
  QTest::newRow("header with junk") << QByteArray("[NOVALECTOR 2000]junk\r\n4=ok\r\n[sans fin\r\n5=dedans\r\n");
  // One value well past 999 characters and one of exactly 999, so that the two readers cannot
  // differ by one at the limit without its showing.
  QTest::newRow("cut at 999") << entete + "4=" + QByteArray(1500, 'x') + "\r\n5=" + QByteArray(999, 'y') + "\r\n";
  QTest::newRow("quotes") << entete + "4=\"a b\"\r\n5='c'\r\n6=\"\"d\"\"\r\n7=\"e\r\n8=f\"\r\n9=\" g \"\r\n10=\"\"\r\n";
  QTest::newRow("comment and keys alike") << entete + ";4=commentaire\r\n04=zero\r\n4 5=espace\r\n5=cinq\r\n";
  QTest::newRow("line ends") << entete + "4=lf\n5=cr\r6=lfcr\n\r7=fin";
  QTest::newRow("nul in value") << entete + QByteArray("4=ab\0cd\r\n5=e\r\n", 15);
  QTest::newRow("high bytes") << entete + "4=\xE9t\xE9 \x80\r\n";
  QTest::newRow("utf-8 mark") << QByteArray("\xEF\xBB\xBF") + entete + "4=\xC3\xA9t\xC3\xA9\r\n";
  QTest::newRow("empty file") << QByteArray();
  QTest::newRow("no section") << QByteArray("4=hors section\r\n");
}

// Each language file is read once into an index; every key must read as the
// profile reader reads it from the file.
void TestFrmRessource::indexcommeprofil() {
  QFETCH(QByteArray, fichier);
  InstallationTemporaire inst(InstallationTemporaire::Contenu::Vide);
  inst.ecrire(QStringLiteral("RES2000.EN"), fichier);
  const QString chemin = inst.chemin(QStringLiteral("RES2000.EN"));
  const VueProfil index(inst.lire(QStringLiteral("RES2000.EN")));
  QStringList cles;
  // The keys go beyond what the files hold, since the two readers must agree on an absent key as
  // well. 04 and 4 5 are asked for next to 4 and 5 to show that both treat such look-alikes in the
  // same way.
  for (int n = 0; n <= 12; ++n) cles << QString::number(n);
  cles << QStringLiteral("04") << QStringLiteral("4 5") << QStringLiteral("-5") << QStringLiteral("70000");
  for (const QString& cle : std::as_const(cles))
    QVERIFY2(index.chaine(SECTIONRESSOURCE, cle) == lirechaineini(SECTIONRESSOURCE, cle, chemin), qPrintable(cle));
}

void TestFrmRessource::chargementetenregistrement_data() {
  QTest::addColumn<QStringList>("fr");
  QTest::addColumn<QStringList>("en");
  QTest::addColumn<QList<QStringList>>("lignes"); // grid rows from 1: number, FR, EN
  QTest::addColumn<QStringList>("frecrit");
  QTest::addColumn<QStringList>("enecrit");
  const QString h = QStringLiteral("[NOVALECTOR 2000]");

  QTest::newRow("two languages") << FR_EXEMPLE << EN_EXEMPLE
                                 << QList<QStringList>{{"4", "OK", "Ok"}, {"5", "Annuler", ""}} << FR_EXEMPLE
                                 << QStringList{h, "4=Ok", "5="};
  QTest::newRow("text only in the second file goes")
      << QStringList{h, "4=OK"} << QStringList{h, "4=Ok", "9=Seul"} << QList<QStringList>{{"4", "OK", "Ok"}}
      << QStringList{h, "4=OK"} << QStringList{h, "4=Ok"};
  QTest::newRow("leading zeros") << QStringList{h, "0012=Texte"} << QStringList{h, "12=Text"}
                                 << QList<QStringList>{{"12", "Texte", "Text"}} << QStringList{h, "12=Texte"}
                                 << QStringList{h, "12=Text"};
  QTest::newRow("equals inside a text") << QStringList{h, "4=a=b", "5 = c "} << QStringList{h, "4=x=y"}
                                        << QList<QStringList>{{"4", "a=b", "x=y"}, {"5", " c ", ""}}
                                        << QStringList{h, "4=a=b", "5= c "} << QStringList{h, "4=x=y", "5="};
  QTest::newRow("comments blank lines other headers")
      << QStringList{"; en-tête", h, "", "4=OK", "[AUTRE]", "   ", "5=Non"} << QStringList{h, "5=No"}
      << QList<QStringList>{{"4", "OK", ""}, {"5", "Non", "No"}} << QStringList{h, "4=OK", "5=Non"}
      << QStringList{h, "4=", "5=No"};
  QTest::newRow("number on two lines") << QStringList{h, "4=Un", "4=Deux"} << QStringList{h, "4=One", "4=Two"}
                                       << QList<QStringList>{{"4", "Un", "One"}, {"4", "Deux", "One"}}
                                       << QStringList{h, "4=Un", "4=Deux"} << QStringList{h, "4=One", "4=One"};
  QTest::newRow("numbers outside 1-32767 are no rows")
      << QStringList{h, "70000=Grand", "-5=Moins", "4=OK"} << QStringList{h, "70000=Big", "-5=Minus"}
      << QList<QStringList>{{"4", "OK", ""}} << QStringList{h, "4=OK"} << QStringList{h, "4="};
  QTest::newRow("second file missing") << FR_EXEMPLE << QStringList()
                                       << QList<QStringList>{{"4", "OK", ""}, {"5", "Annuler", ""}} << FR_EXEMPLE
                                       << QStringList{h, "4=", "5="};
  QTest::newRow("accented letters") << QStringList{h, "4=Été à Noël"} << QStringList{h, "4=Straße €"}
                                    << QList<QStringList>{{"4", "Été à Noël", "Straße €"}}
                                    << QStringList{h, "4=Été à Noël"} << QStringList{h, "4=Straße €"};
}

// What the grid shows, then what validating it writes back, byte for byte,
// with each old file kept as its backup.
void TestFrmRessource::chargementetenregistrement() {
  QFETCH(QStringList, fr);
  QFETCH(QStringList, en);
  QFETCH(QList<QStringList>, lignes);
  QFETCH(QStringList, frecrit);
  QFETCH(QStringList, enecrit);
  Montage m(FR_EN);
  m.langue(QStringLiteral("FR"), fr);
  if (!en.isEmpty()) m.langue(QStringLiteral("EN"), en);
  // Taken before the window exists, to be compared with the backup after the save.
  const QByteArray enavant = m.lire(QStringLiteral("EN"));

  frmRessource f;
  QList<QStringList> attendu{{QStringLiteral("N°"), QStringLiteral("Français"), QStringLiteral("English")}};
  attendu += lignes;
  QCOMPARE(grille(f), attendu);
  QVERIFY(!f.estmodifie());

  // A change, then its undoing: the window has been changed, the texts are as loaded.
  f.show();
  QVERIFY(QTest::qWaitForWindowActive(&f));
  // The old text is typed back on purpose. estmodifie() records that an edit was made, not that a
  // text differs, so the question is still asked and the files are rewritten from what the grid
  // holds.
  const QString avant = f.textecellule(1, 1);
  saisir(f, 1, 1, QStringLiteral("X"));
  saisir(f, 1, 1, avant);
  QVERIFY(f.estmodifie());
  // The answer has to be queued before the click, because the question is asked while the click is
  // being handled.
  m.dlg.attendremessage(REPONSE_OUI);
  QSignalSpy accepte(&f, &QDialog::accepted);
  QTest::mouseClick(bouton(f, "cmdOk"), Qt::LeftButton);
  QCOMPARE(accepte.size(), 1);
  QCOMPARE(m.dlg.verifier(), QString());
  QCOMPARE(m.dlg.appels.size(), 1);
  QCOMPARE(m.dlg.appels[0].texte, QStringLiteral("Les textes vont être enregistrés.\r\nContinuer ?"));
  QCOMPARE(m.dlg.appels[0].style, 292);
  QCOMPARE(m.dlg.appels[0].titre, QStringLiteral("Textes des langues"));

  QCOMPARE(m.lire(QStringLiteral("FR")), lignescrlf(frecrit));
  QCOMPARE(m.lire(QStringLiteral("EN")), lignescrlf(enecrit));
  QCOMPARE(m.lirecopie(QStringLiteral("FR")), lignescrlf(fr));
  // A backup needs an old file to copy: when the save creates the English file, there is none.
  QCOMPARE(m.inst.existe(Montage::copie(QStringLiteral("EN"))), !en.isEmpty());
  if (!en.isEmpty()) QCOMPARE(m.lirecopie(QStringLiteral("EN")), enavant);
}

// Opens at its given size, then the grid takes whatever the window gives it:
// the languages share the width, the numbers fit their column, rows are one
// line high, and a horizontal scroll bar only comes when columns cannot fit.
void TestFrmRessource::tailles() {
  Montage m({{QStringLiteral("FR"), QStringLiteral("Français")},
             {QStringLiteral("EN"), QStringLiteral("English")},
             {QStringLiteral("DE"), QStringLiteral("Deutsch")}});
  QStringList fr{"[NOVALECTOR 2000]"};
  for (int n = 1; n <= 40; ++n) fr << QStringLiteral("%1=Texte %1").arg(n * 1000);
  m.langue(QStringLiteral("FR"), fr);
  frmRessource f;
  QTableView* t = tableau(f);
  const int dx = f.logicalDpiX(), dy = f.logicalDpiY();
  QCOMPARE(f.width(), px(8625, dx));
  QCOMPARE(f.height(), px(5175, dy));
  QVERIFY(cellule(f)->isHidden());
  QCOMPARE(cellule(f)->palette().color(QPalette::Base), QColor(255, 255, 192));

  auto verifier = [&] {
    const QRect g = t->geometry();
    QVERIFY(g.top() > bouton(f, "cmdOk")->geometry().bottom());
    QVERIFY(f.height() - g.bottom() <= 8);
    QVERIFY(f.width() - g.width() <= 12);
    int somme = 0;
    for (int j = 0; j < 3; ++j) somme += t->columnWidth(j);
    QVERIFY2(qAbs(somme - t->viewport()->width()) <= 3,
             qPrintable(QStringLiteral("%1 %2").arg(somme).arg(t->viewport()->width())));
    QVERIFY(qAbs(t->columnWidth(0) - t->columnWidth(2)) <= 1);
    QVERIFY(!t->horizontalScrollBar()->isVisible());
    // The number column fits "40000" and no more than a little room around it.
    const int numeros = t->fontMetrics().horizontalAdvance(QStringLiteral("40000"));
    QVERIFY(t->verticalHeader()->width() >= numeros);
    QVERIFY(t->verticalHeader()->width() <= numeros + 30);
    QVERIFY(t->rowHeight(0) <= t->fontMetrics().height() + 6);
  };
  f.show();
  QVERIFY(QTest::qWaitForWindowExposed(&f));
  verifier();
  // At the opening size, a dozen rows show, not eight.
  QVERIFY(t->rowAt(t->viewport()->height() - 1) >= 11 || t->rowAt(t->viewport()->height() - 1) < 0);
  f.resize(px(12000, dx), px(7000, dy));
  QTRY_COMPARE(f.width(), px(12000, dx));
  QTRY_COMPARE(t->width() + 10, f.width());
  verifier();
  // Never smaller than the buttons and one row of the grid need.
  f.resize(10, 10);
  QTRY_VERIFY(f.width() >= px(3150, dx) - 1 && f.height() >= px(955, dy) - 1);
}

// Twenty languages cannot share the opening width readably: they scroll; a
// wide window shows them all without the scroll bar.
void TestFrmRessource::vingtlangues() {
  Langues langues;
  for (int j = 1; j <= 20; ++j)
    langues.append({j == 1 ? QStringLiteral("FR") : QStringLiteral("L%1").arg(j), QStringLiteral("Langue %1").arg(j)});
  Montage m(langues);
  m.langue(QStringLiteral("FR"), FR_EXEMPLE);
  frmRessource f;
  f.show();
  QVERIFY(QTest::qWaitForWindowExposed(&f));
  QTableView* t = tableau(f);
  QTRY_VERIFY(t->horizontalScrollBar()->isVisible());
  f.resize(t->horizontalHeader()->minimumSectionSize() * 20 + 200, f.height());
  QTRY_VERIFY(!t->horizontalScrollBar()->isVisible());
}

// The size the administrator last gave the window, per user; a value of the
// store that is not a size is ignored.
void TestFrmRessource::taillememorisee() {
  Montage m(FR_EN);
  m.langue(QStringLiteral("FR"), FR_EXEMPLE);
  QSize donnee;
  {
    frmRessource f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.resize(f.width() + 120, f.height() + 80);
    QTRY_COMPARE(f.width(), px(8625, f.logicalDpiX()) + 120);
    donnee = f.size();
    QTest::mouseClick(bouton(f, "annuler"), Qt::LeftButton);
  }
  QVERIFY(m.inst.registrecontient(QStringLiteral("frmRessource"), QStringLiteral("Taille")));
  {
    frmRessource f;
    QVERIFY(qAbs(f.width() - donnee.width()) <= 1 && qAbs(f.height() - donnee.height()) <= 1);
  }
  for (const QString& mauvaise :
       {QStringLiteral("abc"), QStringLiteral("-5,100"), QStringLiteral("99999999,5"), QStringLiteral("1,2,3")}) {
    m.inst.fixerregistre(QStringLiteral("frmRessource"), QStringLiteral("Taille"), mauvaise);
    frmRessource f;
    QVERIFY2(f.width() == px(8625, f.logicalDpiX()) && f.height() == px(5175, f.logicalDpiY()), qPrintable(mauvaise));
  }
}

// The steps run one after the other on the same window, and each ends with the edit box closed.
// Row 1 is text 4 and row 2 is text 5, which English lacks at the start.
void TestFrmRessource::edition() {
  Montage m(FR_EN);
  m.langue(QStringLiteral("FR"), FR_EXEMPLE);
  m.langue(QStringLiteral("EN"), EN_EXEMPLE);
  frmRessource f;
  f.show();
  QVERIFY(QTest::qWaitForWindowActive(&f));
  QLineEdit* c = cellule(f);

  // Enter on an unchanged text changes nothing.
  cliquer(f, 2, 1);
  QVERIFY(c->isVisible());
  QTRY_VERIFY(c->hasFocus());
  QCOMPARE(c->text(), QStringLiteral("Annuler"));
  QTest::keyClick(c, Qt::Key_Return);
  QVERIFY(c->isHidden());
  QVERIFY(!f.estmodifie());
  QVERIFY(f.isVisible()); // Enter is not the window's validation

  saisir(f, 2, 2, QStringLiteral("Cancel"));
  QCOMPARE(f.textecellule(2, 2), QStringLiteral("Cancel"));
  QVERIFY(c->isHidden());
  QVERIFY(f.estmodifie());

  // The commit goes to the cell of the click even when another one is current by then.
  cliquer(f, 1, 2);
  // Makes grid cell (2, 1) current while the box is still open on (1, 2). A commit that looked at
  // the current cell would put Okay over Annuler.
  tableau(f)->setCurrentIndex(tableau(f)->model()->index(1, 0));
  c->setText(QStringLiteral("Okay"));
  QTest::keyClick(c, Qt::Key_Return);
  QCOMPARE(f.textecellule(1, 2), QStringLiteral("Okay"));
  QCOMPARE(f.textecellule(2, 1), QStringLiteral("Annuler"));

  // Escape leaves the cell as it was and the window open.
  cliquer(f, 1, 1);
  c->setText(QStringLiteral("abandon"));
  QTest::keyClick(c, Qt::Key_Escape);
  QVERIFY(c->isHidden());
  QVERIFY(f.isVisible());
  QCOMPARE(f.textecellule(1, 1), QStringLiteral("OK"));

  // A line break can never reach a text: it would split the file's line.
  cliquer(f, 1, 1);
  c->setText(QStringLiteral("a\nb"));
  QTest::keyClick(c, Qt::Key_Return);
  QCOMPARE(f.textecellule(1, 1), QStringLiteral("a b"));
  QCOMPARE(m.dlg.verifier(), QString());
}

// Three ways for the edit box to lose the focus without Enter: a click on another cell, Tab, and a
// click on cmdOk. Each must commit what was typed, or the text would be lost without a word.
void TestFrmRessource::editionparlefocus() {
  Montage m(FR_EN);
  m.langue(QStringLiteral("FR"), FR_EXEMPLE);
  m.langue(QStringLiteral("EN"), EN_EXEMPLE);
  frmRessource f;
  f.show();
  QVERIFY(QTest::qWaitForWindowActive(&f));
  QLineEdit* c = cellule(f);

  // Clicking another cell commits the one being edited, then opens the new one.
  cliquer(f, 1, 2);
  QTRY_VERIFY(c->hasFocus());
  // Typed after what is there: Ok becomes Okay. This also shows that a click opens the box without
  // selecting its text, since ay would otherwise replace it.
  QTest::keyClicks(c, QStringLiteral("ay"));
  cliquer(f, 2, 1);
  QCOMPARE(f.textecellule(1, 2), QStringLiteral("Okay"));
  QVERIFY(c->isVisible());
  QCOMPARE(c->text(), QStringLiteral("Annuler"));

  // Leaving the box with Tab commits it too.
  cliquer(f, 1, 1);
  // The focus is waited for each time, because a box that never had it could not lose it, and no
  // commit would follow.
  QTRY_VERIFY(c->hasFocus());
  c->setText(QStringLiteral("Bien"));
  QTest::keyClick(c, Qt::Key_Tab);
  QVERIFY(!c->hasFocus());
  QCOMPARE(f.textecellule(1, 1), QStringLiteral("Bien"));
  QVERIFY(c->isHidden());
  // Puts the first text back, so that Abandon is the one French change left for the file check at
  // the end.
  cliquer(f, 1, 1);
  c->setText(QStringLiteral("OK"));
  QTest::keyClick(c, Qt::Key_Return);
  cliquer(f, 2, 1);
  QTRY_VERIFY(c->hasFocus());

  // Clicking cmdOk while editing commits first, so the question is asked and the text saved.
  c->selectAll();
  QTest::keyClicks(c, QStringLiteral("Abandon"));
  m.dlg.attendremessage(REPONSE_OUI);
  QTest::mouseClick(bouton(f, "cmdOk"), Qt::LeftButton);
  QCOMPARE(m.dlg.verifier(), QString());
  QCOMPARE(m.lire(QStringLiteral("FR")), lignescrlf({"[NOVALECTOR 2000]", "4=OK", "5=Abandon"}));
  // The English edit was made three steps earlier, by the first click, and is written by this same
  // save, with the empty line for 5.
  QCOMPARE(m.lire(QStringLiteral("EN")), lignescrlf({"[NOVALECTOR 2000]", "4=Okay", "5="}));
}

// The grid edits as a spreadsheet does, through the same edit box and commit.
void TestFrmRessource::clavier() {
  Montage m(FR_EN_DE);
  trous(m);
  frmRessource f;
  f.show();
  QVERIFY(QTest::qWaitForWindowActive(&f));
  QTableView* t = tableau(f);
  QLineEdit* c = cellule(f);
  t->setFocus();
  // currentIndex() counts from 0 over the table's model, textecellule from 1 over the grid:
  // current row 1, column 0 is the cell read as textecellule(2, 1).
  t->setCurrentIndex(t->model()->index(0, 0));

  // Typing starts the edit with what is typed; Enter commits and moves down.
  QTest::keyClick(t, 'B');
  QVERIFY(c->isVisible());
  QCOMPARE(focus(), c);
  QTest::keyClicks(c, QStringLiteral("ien"));
  QCOMPARE(c->text(), QStringLiteral("Bien"));
  QTest::keyClick(c, Qt::Key_Return);
  QCOMPARE(f.textecellule(1, 1), QStringLiteral("Bien"));
  QVERIFY(c->isHidden());
  QVERIFY(f.estmodifie());
  QCOMPARE(focus(), t);
  QCOMPARE(t->currentIndex().row(), 1);
  QCOMPARE(t->currentIndex().column(), 0);

  // F2 opens the cell with its text; Tab commits and moves across.
  QTest::keyClick(t, Qt::Key_F2);
  QCOMPARE(c->text(), QStringLiteral("Annuler"));
  // No selection on F2, so the next key adds to the text; a cell opened by typing starts over with
  // that key instead.
  QVERIFY(!c->hasSelectedText());
  QTest::keyClicks(c, QStringLiteral("!"));
  QTest::keyClick(c, Qt::Key_Tab);
  QCOMPARE(f.textecellule(2, 1), QStringLiteral("Annuler!"));
  QCOMPARE(t->currentIndex().row(), 1);
  QCOMPARE(t->currentIndex().column(), 1);

  // Enter opens it too; Shift+Tab commits and moves back.
  QTest::keyClick(t, Qt::Key_Return);
  QVERIFY(c->isVisible());
  QCOMPARE(c->text(), QString());
  QTest::keyClicks(c, QStringLiteral("Cancel"));
  // Shift+Tab reaches a Qt widget as the key Backtab, so sending Tab with Shift would not be the
  // same key.
  QTest::keyClick(c, Qt::Key_Backtab, Qt::ShiftModifier);
  QCOMPARE(f.textecellule(2, 2), QStringLiteral("Cancel"));
  QCOMPARE(t->currentIndex().column(), 0);

  // Escape gives up the edit, and with changes made it does not close the window.
  QTest::keyClick(t, Qt::Key_X);
  // The typed letter replaces the cell's text in the box: x and not Annuler!x.
  QCOMPARE(c->text(), QStringLiteral("x"));
  QTest::keyClick(c, Qt::Key_Escape);
  QVERIFY(c->isHidden());
  QCOMPARE(f.textecellule(2, 1), QStringLiteral("Annuler!"));
  QTest::keyClick(t, Qt::Key_Escape);
  QVERIFY(f.isVisible());

  // Tab at the end of a row goes on to the next row; Enter on the last row stays there.
  t->setCurrentIndex(t->model()->index(3, 2));
  QTest::keyClick(t, Qt::Key_F2);
  QTest::keyClick(c, Qt::Key_Tab);
  // The edit was on model cell (3, 2), the last language of its row, so Tab lands on (4, 0), the
  // first language of the next. Row 4 is the last of the five, which is why Enter from there stays
  // where it is.
  QCOMPARE(t->currentIndex().row(), 4);
  QCOMPARE(t->currentIndex().column(), 0);
  QTest::keyClick(t, Qt::Key_F2);
  QTest::keyClick(c, Qt::Key_Return);
  QCOMPARE(t->currentIndex().row(), 4);
  QCOMPARE(f.textecellule(5, 1), QStringLiteral("Été"));

  // A shortcut is not typing.
  QTest::keyClick(t, Qt::Key_C, Qt::ControlModifier);
  QVERIFY(c->isHidden());
  QCOMPARE(m.dlg.verifier(), QString());
}

// Each language's header tells how many texts it lacks, following the edits;
// the grid's own cell (0, j) stays the language's name.
void TestFrmRessource::marquesetcomptes() {
  Montage m(FR_EN_DE);
  trous(m);
  frmRessource f;
  QCOMPARE(entete(f, 1), QStringLiteral("Français"));
  QCOMPARE(entete(f, 2), QStringLiteral("English — 3 manquants"));
  QCOMPARE(entete(f, 3), QStringLiteral("Deutsch"));
  QCOMPARE(f.textecellule(0, 2), QStringLiteral("English"));
  f.show();
  QVERIFY(QTest::qWaitForWindowActive(&f));
  saisir(f, 2, 2, QStringLiteral("Cancel"));
  QCOMPARE(entete(f, 2), QStringLiteral("English — 2 manquants"));
  QCOMPARE(bulleentete(f, 2), QStringLiteral("English — 2 manquants"));
  saisir(f, 3, 2, QStringLiteral(" "));
  QCOMPARE(entete(f, 2), QStringLiteral("English — 3 manquants"));
  saisir(f, 3, 2, QStringLiteral("Help"));
  saisir(f, 4, 2, QStringLiteral("Close"));
  QCOMPARE(entete(f, 2), QStringLiteral("English — 1 manquant"));
  selectionner(f, 1, 3, 1, 3);
  QGuiApplication::clipboard()->setText(QStringLiteral("\n"));
  action(f, "MnuPaste")->trigger();
  QCOMPARE(entete(f, 3), QStringLiteral("Deutsch — 1 manquant"));
  QCOMPARE(grille(f)[0], (QStringList{"N°", "Français", "English", "Deutsch"}));

  // Missing cells are tinted and carry a mark; filled ones are plain.
  QTableView* t = tableau(f);
  t->clearSelection();
  t->selectionModel()->setCurrentIndex(t->model()->index(0, 0), QItemSelectionModel::NoUpdate);
  const QImage image = t->viewport()->grab().toImage();
  auto point = [&](int r, int j, bool droite) {
    const QRect cel = t->visualRect(t->model()->index(r - 1, j - 1));
    const qreal ratio = image.devicePixelRatio();
    const QPoint p =
        droite ? QPoint(cel.right() - 3, cel.center().y()) : QPoint(cel.left() + cel.height() / 2, cel.center().y());
    return image.pixelColor(QPoint(qRound(p.x() * ratio), qRound(p.y() * ratio)));
  };
  const QColor teinte = point(5, 2, true);
  QVERIFY(teinte != point(4, 2, true));
  QCOMPARE(point(1, 3, true), teinte);
  QCOMPARE(point(2, 3, true), point(4, 2, true));
  QVERIFY(point(5, 2, false) != teinte); // the mark, seen without colour too
  QVERIFY(point(4, 2, false) == point(4, 2, true));

  // A missing cell says why; a filled one shows its whole text, as plain text.
  QVERIFY(bulle(f, 5, 2).contains(QStringLiteral("Texte manquant (English)")));
  saisir(f, 4, 2, QStringLiteral("<b>Close</b>"));
  QVERIFY(bulle(f, 4, 2).contains(QStringLiteral("&lt;b&gt;Close&lt;/b&gt;")));
  QCOMPARE(m.dlg.verifier(), QString());
}

// The warning sign of the missing cells is asked of the style once, however many
// cells and paintings show it, and follows the style and the row height.
void TestFrmRessource::signeunefoisparstyle() {
  Montage m(FR_EN_DE);
  trous(m);
  frmRessource f;
  f.show();
  QVERIFY(QTest::qWaitForWindowExposed(&f));
  QTableView* t = tableau(f);
  t->clearSelection();
  t->setCurrentIndex(QModelIndex());
  // Inside the sign's square at the left of cell (r, j), and at its right, past it.
  auto couleurs = [&](int r, int j) {
    const QImage image = t->viewport()->grab().toImage();
    const QRect cel = t->visualRect(t->model()->index(r - 1, j - 1));
    const qreal ratio = image.devicePixelRatio();
    auto pixel = [&](QPoint p) { return image.pixelColor(QPoint(qRound(p.x() * ratio), qRound(p.y() * ratio))); };
    return qMakePair(pixel(QPoint(cel.left() + cel.height() / 2, cel.center().y())),
                     pixel(QPoint(cel.right() - 3, cel.center().y())));
  };
  StyleSigne rouge(Qt::red), bleu(Qt::blue);
  t->setStyle(&rouge);
  for (int r : {2, 4, 5}) QCOMPARE(couleurs(r, 2).first, QColor(Qt::red)); // English lacks 5, 7 and 12
  QVERIFY(couleurs(2, 2).second != QColor(Qt::red));
  for (int r : {1, 3}) QVERIFY(couleurs(r, 2).first != QColor(Qt::red));
  for (int r = 1; r <= 5; ++r) QVERIFY(couleurs(r, 3).first != QColor(Qt::red));
  QCOMPARE(rouge.appels, 1);

  t->setStyle(&bleu);
  QCOMPARE(couleurs(4, 2).first, QColor(Qt::blue));
  const int hauteur = t->verticalHeader()->defaultSectionSize();
  t->verticalHeader()->setDefaultSectionSize(hauteur * 3);
  // The taller sign reaches a point the small one left tinted.
  const QRect cel = t->visualRect(t->model()->index(3, 1));
  const QImage image = t->viewport()->grab().toImage();
  const qreal ratio = image.devicePixelRatio();
  QCOMPARE(image.pixelColor(QPoint(qRound((cel.left() + hauteur + 4) * ratio), qRound(cel.center().y() * ratio))),
           QColor(Qt::blue));
  QCOMPARE(bleu.appels, 1);
  t->setStyle(nullptr);
  QCOMPARE(m.dlg.verifier(), QString());
}

// A translation is checked against the reference text: the same
// placeholders, one accelerator mark where the reference has one, no blanks
// at an end where the reference has none.
void TestFrmRessource::averti_data() {
  QTest::addColumn<QString>("reference");
  QTest::addColumn<QString>("traduction");
  QTest::addColumn<int>("ecarts");
  QTest::addColumn<QString>("raison"); // in the tool tip
  using namespace vuetextes;
  // clang-format off
  QTest::newRow("placeholders lost") << "%1 of %2 rows" << "Zeilen" << int(Marques) << "marques aucune au lieu de %1, %2";
  QTest::newRow("placeholder changed") << "%1 files" << "%2 Dateien" << int(Marques) << "marques %2 au lieu de %1";
  QTest::newRow("placeholders moved") << "%1 of %2" << "%2 von %1" << 0 << "";
  QTest::newRow("ten and more") << "%1 %10" << "%10 %1" << 0 << "";
  QTest::newRow("accelerator missing") << "&Open" << "Öffnen" << int(RaccourciAbsent) << "raccourci absent";
  QTest::newRow("accelerator doubled") << "&Open" << "Ö&ff&nen" << int(RaccourciDouble) << "raccourci en double";
  QTest::newRow("accelerator kept") << "&Open" << "Ö&ffnen" << 0 << "";
  QTest::newRow("an ampersand is no accelerator") << "Tom && Jerry" << "Tom und Jerry" << 0 << "";
  QTest::newRow("blank added at the end") << "Open" << "Öffnen " << int(Blancs) << "blancs aux bouts";
  QTest::newRow("blank added at the start") << "Open:" << " Öffnen:" << int(Blancs) << "blancs aux bouts";
  QTest::newRow("blank as the reference has") << " Open" << " Öffnen" << 0 << "";
  QTest::newRow("two at once") << "&Save %1" << "Sichern" << int(Marques | RaccourciAbsent) << "raccourci absent";
  QTest::newRow("missing is not to check") << "%1 rows" << "" << 0 << "";
  // clang-format on
}

void TestFrmRessource::averti() {
  QFETCH(QString, reference);
  QFETCH(QString, traduction);
  QFETCH(int, ecarts);
  QFETCH(QString, raison);
  Montage m({{QStringLiteral("FR"), QStringLiteral("Français")}, {QStringLiteral("DE"), QStringLiteral("Deutsch")}});
  m.langue(QStringLiteral("FR"), {"[NOVALECTOR 2000]", "4=" + reference, "5=Fermer"});
  // Quoted, so the profile reader keeps its blanks.
  m.langue(QStringLiteral("DE"), {"[NOVALECTOR 2000]", "4=\"" + traduction + "\"", "5=Schließen"});
  frmRessource f;
  QCOMPARE(f.textecellule(1, 2), traduction);
  QCOMPARE(vuetextes::ecarts(reference, traduction), ecarts);
  const QModelIndex i = tableau(f)->model()->index(0, 1);
  QCOMPARE(bool(i.data(vuetextes::ROLEMARQUES).toInt() & vuetextes::AVerifier), ecarts != 0);
  QCOMPARE(entete(f, 2), ecarts                 ? QStringLiteral("Deutsch — 1 à vérifier")
                         : traduction.isEmpty() ? QStringLiteral("Deutsch — 1 manquant")
                                                : QStringLiteral("Deutsch"));
  f.show();
  QVERIFY(QTest::qWaitForWindowActive(&f));
  if (ecarts) {
    QVERIFY2(bulle(f, 1, 2).contains(QStringLiteral("À vérifier (Deutsch) :")), qPrintable(bulle(f, 1, 2)));
    QVERIFY2(bulle(f, 1, 2).contains(raison.toHtmlEscaped()), qPrintable(bulle(f, 1, 2)));
  }
  QVERIFY(!bulle(f, 1, 1).contains(QStringLiteral("À vérifier")));
}

// The warnings on a shown window: typed, counted in the header beside the
// missing texts, tinted apart from them with a sign of their own, followed by
// F3 and Shift+F3, checked again when the reference changes, never in the way
// of a save.
void TestFrmRessource::avertissements() {
  Montage m({{QStringLiteral("FR"), QStringLiteral("Français")}, {QStringLiteral("DE"), QStringLiteral("Deutsch")}});
  m.langue(QStringLiteral("FR"),
           {"[NOVALECTOR 2000]", "4=%1 lignes sur %2", "5=&Ouvrir", "6=Fermer", "7=Aide", "8=Quitter"});
  m.langue(QStringLiteral("DE"), {"[NOVALECTOR 2000]", "4=%1 von %2 Zeilen", "5=Öffnen", "6=Schließen", "8=Beenden"});
  frmRessource f;
  f.show();
  QVERIFY(QTest::qWaitForWindowActive(&f));
  QTableView* t = tableau(f);
  QCOMPARE(entete(f, 2), QStringLiteral("Deutsch — 1 manquant, 1 à vérifier"));
  saisir(f, 1, 2, QStringLiteral("Zeilen"));
  QCOMPARE(entete(f, 2), QStringLiteral("Deutsch — 1 manquant, 2 à vérifier"));
  QVERIFY(bulle(f, 1, 2).contains(QStringLiteral("marques aucune au lieu de %1, %2")));

  // Its own tint, apart from a missing text's and a plain cell's, and a sign.
  t->clearSelection();
  t->setCurrentIndex(QModelIndex());
  const QImage image = t->viewport()->grab().toImage();
  const auto point = [&](int r, bool droite) {
    const QRect cel = t->visualRect(t->model()->index(r - 1, 1));
    const qreal ratio = image.devicePixelRatio();
    const QPoint p =
        droite ? QPoint(cel.right() - 3, cel.center().y()) : QPoint(cel.left() + cel.height() / 2, cel.center().y());
    return image.pixelColor(QPoint(qRound(p.x() * ratio), qRound(p.y() * ratio)));
  };
  const QColor averti = point(1, true), manque = point(4, true), simple = point(3, true);
  QVERIFY(averti != manque);
  QVERIFY(averti != simple);
  QCOMPARE(point(2, true), averti);
  QVERIFY(point(1, false) != averti);

  // F3 stops at the missing and the warned texts; Shift+F3 goes back.
  t->setFocus();
  t->setCurrentIndex(t->model()->index(2, 1));
  QTest::keyClick(t, Qt::Key_F3);
  QCOMPARE(t->currentIndex().row(), 3);
  QTest::keyClick(t, Qt::Key_F3);
  QCOMPARE(t->currentIndex().row(), 0);
  QTest::keyClick(t, Qt::Key_F3, Qt::ShiftModifier);
  QCOMPARE(t->currentIndex().row(), 3);
  QTest::keyClick(t, Qt::Key_F3, Qt::ShiftModifier);
  QCOMPARE(t->currentIndex().row(), 1);

  // The reference edited: its translations are checked again.
  saisir(f, 2, 1, QStringLiteral("Ouvrir"));
  QCOMPARE(entete(f, 2), QStringLiteral("Deutsch — 1 manquant, 1 à vérifier"));
  saisir(f, 3, 1, QStringLiteral("Fermer %1"));
  QCOMPARE(entete(f, 2), QStringLiteral("Deutsch — 1 manquant, 2 à vérifier"));

  // Saving is never refused for them.
  m.dlg.attendremessage(REPONSE_OUI);
  QTest::mouseClick(bouton(f, "cmdOk"), Qt::LeftButton);
  QCOMPARE(m.dlg.verifier(), QString());
  QVERIFY(!f.isVisible());
  QCOMPARE(m.lire(QStringLiteral("DE")),
           lignescrlf({"[NOVALECTOR 2000]", "4=Zeilen", "5=Öffnen", "6=Schließen", "7=", "8=Beenden"}));
}

// A row stays when its number or its text in any language holds what is typed, without regard to
// case or accents: "er" keeps 12 through the German Sommer. With "missing only" ticked as well,
// both conditions must hold: "fer" is found in Fermer alone, and 7 has a gap in English.
void TestFrmRessource::recherche_data() {
  QTest::addColumn<QString>("cherche");
  QTest::addColumn<bool>("manquants");
  QTest::addColumn<QStringList>("lignes");
  QTest::newRow("nothing") << "" << false << QStringList{"4", "5", "6", "7", "12"};
  QTest::newRow("accent blind") << "ete" << false << QStringList{"12"};
  QTest::newRow("case blind") << "ÉTÉ" << false << QStringList{"12"};
  QTest::newRow("a number") << "12" << false << QStringList{"12"};
  QTest::newRow("another language") << "HELP" << false << QStringList{"6"};
  QTest::newRow("many") << "e" << false << QStringList{"5", "6", "7", "12"};
  QTest::newRow("sharp s") << "ß" << false << QStringList{"7"};
  QTest::newRow("none") << "zzz" << false << QStringList{};
  QTest::newRow("missing only") << "" << true << QStringList{"5", "7", "12"};
  QTest::newRow("missing and found") << "er" << true << QStringList{"5", "7", "12"};
  QTest::newRow("missing and found, fewer") << "fer" << true << QStringList{"7"};
}

// Ctrl+F opens the search above the grid; what is typed keeps the rows that hold it.
void TestFrmRessource::recherche() {
  QFETCH(QString, cherche);
  QFETCH(bool, manquants);
  QFETCH(QStringList, lignes);
  Montage m(FR_EN_DE);
  trous(m);
  frmRessource f;
  f.show();
  QVERIFY(QTest::qWaitForWindowActive(&f));
  auto* champ = f.findChild<QLineEdit*>(QStringLiteral("recherche"));
  auto* seuls = f.findChild<QCheckBox*>(QStringLiteral("manquantsseuls"));
  QVERIFY(!champ->isVisible());
  tableau(f)->setFocus();
  QTest::keyClick(tableau(f), Qt::Key_F, Qt::ControlModifier);
  QVERIFY(champ->isVisible());
  QCOMPARE(focus(), champ);
  bool ascii = true;
  for (const QChar ch : cherche) ascii = ascii && ch.unicode() < 0x80;
  // Plain text is typed key by key, as a user would; the rows with an accent or a sharp s have to
  // be inserted whole.
  if (ascii) QTest::keyClicks(champ, cherche);
  else champ->insert(cherche);
  // Clicks on the box itself, 5 pixels in: a check box can be wider than its label, and a click at
  // its centre might then miss the part that reacts.
  if (manquants) QTest::mouseClick(seuls, Qt::LeftButton, {}, QPoint(5, seuls->height() / 2));
  QCOMPARE(seuls->isChecked(), manquants);
  QCOMPARE(montrees(f), lignes);
  // The count gives the rows shown out of all rows: 1 of 5 for "ete".
  QCOMPARE(f.findChild<QLabel*>(QStringLiteral("comptelignes"))->text(),
           QStringLiteral("%1 lignes sur 5").arg(lignes.size()));
  // Escape empties the field, then closes the search and every row is back.
  if (!cherche.isEmpty()) {
    QTest::keyClick(champ, Qt::Key_Escape);
    QCOMPARE(champ->text(), QString());
    QVERIFY(champ->isVisible());
  }
  QTest::keyClick(champ, Qt::Key_Escape);
  QVERIFY(!champ->isVisible());
  QVERIFY(!seuls->isChecked());
  QCOMPARE(montrees(f).size(), 5);
  QVERIFY(f.isVisible());
  QVERIFY(!f.estmodifie());
}

// A filter hides rows from the eye only: edits and pastes reach the rows shown,
// and saving writes every row.
void TestFrmRessource::filtreetenregistrement() {
  Montage m(FR_EN_DE);
  trous(m);
  frmRessource f;
  QVERIFY(ouvrirrecherche(f));
  f.findChild<QCheckBox*>(QStringLiteral("manquantsseuls"))->setChecked(true);
  QCOMPARE(montrees(f), (QStringList{"5", "7", "12"}));
  // Two lines pasted from row 5 land on 5 and 7, not on the hidden 6.
  selectionner(f, 2, 2, 2, 2);
  QGuiApplication::clipboard()->setText(QStringLiteral("Cancel\nClose"));
  action(f, "MnuPaste")->trigger();
  QCOMPARE(f.textecellule(3, 2), QStringLiteral("Help"));
  QCOMPARE(f.textecellule(4, 2), QStringLiteral("Close"));
  selectionner(f, 2, 1, 4, 2);
  action(f, "MnuCopy")->trigger();
  QCOMPARE(QGuiApplication::clipboard()->text(), lignespressepapiers("Annuler\tCancel\nFermer\tClose"));
  m.dlg.attendremessage(REPONSE_OUI);
  QTest::mouseClick(bouton(f, "cmdOk"), Qt::LeftButton);
  QCOMPARE(m.dlg.verifier(), QString());
  QCOMPARE(m.lire(QStringLiteral("FR")), lignescrlf(FR_TROUS));
  QCOMPARE(m.lire(QStringLiteral("EN")),
           lignescrlf({"[NOVALECTOR 2000]", "4=Ok", "5=Cancel", "6=Help", "7=Close", "12="}));
  QCOMPARE(m.lire(QStringLiteral("DE")), lignescrlf(DE_TROUS));
}

// Edits made while a search is open reach what it compares: a text typed or
// pasted is found by its new words, and a text filled in leaves "missing only".
void TestFrmRessource::filtreapresedition() {
  Montage m(FR_EN_DE);
  trous(m);
  frmRessource f;
  QVERIFY(ouvrirrecherche(f));
  auto* champ = f.findChild<QLineEdit*>(QStringLiteral("recherche"));
  auto* seuls = f.findChild<QCheckBox*>(QStringLiteral("manquantsseuls"));
  champ->setText(QStringLiteral("ete"));
  QCOMPARE(montrees(f), QStringList{"12"});
  // Row 5 is text 12, the one row on view at this point. It leaves English with two gaps, 5 and 7.
  saisir(f, 5, 2, QStringLiteral("Summer"));
  QCOMPARE(entete(f, 2), QStringLiteral("English — 2 manquants"));
  champ->setText(QStringLiteral("summer"));
  QCOMPARE(montrees(f), QStringList{"12"});
  champ->clear();
  seuls->setChecked(true);
  QCOMPARE(montrees(f), (QStringList{"5", "7"}));
  selectionner(f, 2, 2, 2, 2);
  // With "missing only" ticked, rows 2 and 4 are on view, so the second line goes to row 4 and
  // fills text 7, passing over the hidden row 3. English is then complete, and its heading loses
  // the count.
  QGuiApplication::clipboard()->setText(QStringLiteral("Cancel\nClôture"));
  action(f, "MnuPaste")->trigger();
  QCOMPARE(entete(f, 2), QStringLiteral("English"));
  seuls->setChecked(false);
  // Capitals without the accent must find Clôture, pasted a moment ago: the text that the search
  // compares has to follow each edit.
  champ->setText(QStringLiteral("CLOTURE"));
  QCOMPARE(montrees(f), QStringList{"7"});
  champ->clear();
  // The box is unticked and ticked again so that the filter is worked out afresh: this time no row
  // has a gap.
  seuls->setChecked(true);
  QCOMPARE(montrees(f), QStringList{});
  QCOMPARE(f.findChild<QLabel*>(QStringLiteral("comptelignes"))->text(), QStringLiteral("0 lignes sur 5"));
  QCOMPARE(m.dlg.verifier(), QString());
}

// Key after key, with "missing only" switched on and off between them, the rows
// shown are exactly those that hold what is typed, and the grid lays them out
// one under the other, the last one reachable.
void TestFrmRessource::filtreafrappesrepetees() {
  constexpr int N = 600;
  const QStringList mots = {"alpha", "beta", "gamma", "delta", "epsilon"};
  QStringList fr = {"[NOVALECTOR 2000]"}, en = {"[NOVALECTOR 2000]"}, de = {"[NOVALECTOR 2000]"};
  QList<QStringList> textes; // number, then the three texts ("" when missing)
  for (int k = 0; k < N; ++k) {
    const QString n = QString::number(100 + k);
    const QString a = QStringLiteral("Texte %1 %2").arg(mots[k % 5]).arg(k);
    const QString b = k % 3 == 0 ? QString() : QStringLiteral("Text %1").arg(mots[(k / 5) % 5]);
    const QString c = k % 7 == 0 ? QString() : QStringLiteral("Wort %1").arg(mots[(k / 25) % 5]);
    fr << n + "=" + a;
    if (!b.isEmpty()) en << n + "=" + b;
    if (!c.isEmpty()) de << n + "=" + c;
    textes.append({n, a, b, c});
  }
  Montage m(FR_EN_DE);
  m.langue(QStringLiteral("FR"), fr);
  m.langue(QStringLiteral("EN"), en);
  m.langue(QStringLiteral("DE"), de);
  frmRessource f;
  QVERIFY(ouvrirrecherche(f));
  auto* champ = f.findChild<QLineEdit*>(QStringLiteral("recherche"));
  auto* seuls = f.findChild<QCheckBox*>(QStringLiteral("manquantsseuls"));
  QTableView* t = tableau(f);
  QHeaderView* h = t->verticalHeader();
  auto attendues = [&] {
    QStringList n;
    const QString cherche = champ->text().toLower();
    for (const QStringList& l : std::as_const(textes)) {
      if (seuls->isChecked() && !l[2].isEmpty() && !l[3].isEmpty()) continue;
      bool trouve = cherche.isEmpty();
      for (const QString& x : l) trouve = trouve || x.toLower().contains(cherche);
      if (trouve) n << l[0];
    }
    return n;
  };
  const QList<QPair<QString, bool>> etapes = {
      {"a", false},     {"al", false},  {"alp", false},    {"al", true},   {"a", true},       {"", true},
      {"", false},      {"t", false},   {"te", false},     {"tex", false}, {"text b", false}, {"text be", true},
      {"text b", true}, {"text", true}, {"tex", false},    {"1", false},   {"12", false},     {"12", true},
      {"1", true},      {"", false},    {"wort g", false}, {"wort", true}, {"w", false},      {"", true},
      {"zzz", false},   {"", false}};
  for (const auto& [texte, manquants] : etapes) {
    if (seuls->isChecked() != manquants) QTest::mouseClick(seuls, Qt::LeftButton, {}, QPoint(5, seuls->height() / 2));
    if (texte.startsWith(champ->text())) {
      QTest::keyClicks(champ, texte.mid(champ->text().size()));
    } else {
      while (!texte.startsWith(champ->text())) QTest::keyClick(champ, Qt::Key_Backspace);
      QTest::keyClicks(champ, texte.mid(champ->text().size()));
    }
    QCOMPARE(champ->text(), texte);
    const QStringList voulues = attendues();
    QCOMPARE(montrees(f), voulues);
    QCOMPARE(f.findChild<QLabel*>(QStringLiteral("comptelignes"))->text(),
             QStringLiteral("%1 lignes sur %2").arg(voulues.size()).arg(N));
    QApplication::processEvents();
    QCOMPARE(h->length(), int(voulues.size()) * h->defaultSectionSize());
    int y = 0;
    for (int r = 0; r < N; ++r)
      if (!t->isRowHidden(r)) {
        QCOMPARE(h->sectionPosition(r), y);
        y += h->sectionSize(r);
      }
    if (!voulues.isEmpty()) {
      const QModelIndex derniere = t->model()->index(voulues.back().toInt() - 100, 1);
      t->scrollTo(derniere);
      QApplication::processEvents();
      QVERIFY(t->viewport()->rect().contains(t->visualRect(derniere)));
      QCOMPARE(t->indexAt(t->visualRect(derniere).center()), derniere);
    }
  }
  QCOMPARE(m.dlg.verifier(), QString());
}

// F3 and Ctrl+J go to the next missing text of the current column, among the rows shown.
void TestFrmRessource::manquantsuivant() {
  Montage m(FR_EN_DE);
  trous(m);
  frmRessource f;
  f.show();
  QVERIFY(QTest::qWaitForWindowActive(&f));
  QTableView* t = tableau(f);
  t->setFocus();
  t->setCurrentIndex(t->model()->index(0, 1));
  QTest::keyClick(t, Qt::Key_F3);
  QCOMPARE(t->currentIndex().row(), 1);
  QTest::keyClick(t, Qt::Key_J, Qt::ControlModifier);
  QCOMPARE(t->currentIndex().row(), 3);
  QTest::keyClick(t, Qt::Key_F3);
  QCOMPARE(t->currentIndex().row(), 4);
  QTest::keyClick(t, Qt::Key_F3);
  QCOMPARE(t->currentIndex().row(), 1); // round again
  QCOMPARE(t->currentIndex().column(), 1);
  // While editing: the edit is committed, then the jump made.
  QTest::keyClick(t, Qt::Key_F2);
  QTest::keyClicks(cellule(f), QStringLiteral("Cancel"));
  QTest::keyClick(cellule(f), Qt::Key_F3);
  QCOMPARE(f.textecellule(2, 2), QStringLiteral("Cancel"));
  QCOMPARE(t->currentIndex().row(), 3);
  // Hidden rows are passed over.
  QTest::keyClick(t, Qt::Key_F, Qt::ControlModifier);
  QTest::keyClicks(focus(), QStringLiteral("i"));
  QCOMPARE(montrees(f), (QStringList{"6", "7"}));
  t->setCurrentIndex(t->model()->index(2, 1));
  QTest::keyClick(t, Qt::Key_F3);
  QCOMPARE(t->currentIndex().row(), 3);
  // A column with nothing missing: the cell stays.
  t->setCurrentIndex(t->model()->index(2, 2));
  QTest::keyClick(t, Qt::Key_F3);
  QCOMPARE(t->currentIndex().row(), 2);
  QCOMPARE(t->currentIndex().column(), 2);
}

// The keyboard as in a spreadsheet: the grid has the focus at opening, on the
// first text the first translation lacks; Ctrl+C and Ctrl+V copy and paste
// blocks; Shift+F3 goes back; F3 in the reference column goes to the next row
// some language lacks, and the band says when a search went round; Ctrl+Enter
// starts a translation from the reference text.
void TestFrmRessource::clavierfin() {
  Montage m(FR_EN_DE);
  trous(m);
  frmRessource f;
  f.show();
  QVERIFY(QTest::qWaitForWindowActive(&f));
  QTableView* t = tableau(f);
  QLineEdit* c = cellule(f);
  auto* etat = f.findChild<QLabel*>(QStringLiteral("ligneetat"));
  QCOMPARE(focus(), t);
  QCOMPARE(t->currentIndex(), t->model()->index(1, 1));
  QVERIFY(etat->isHidden());

  // Ctrl+C copies the block; Ctrl+V pastes one from its first cell.
  selectionner(f, 1, 1, 2, 2);
  QTest::keyClick(t, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QGuiApplication::clipboard()->text(), lignespressepapiers("OK\tOk\nAnnuler\t"));
  selectionner(f, 3, 2, 3, 2);
  QGuiApplication::clipboard()->setText(QStringLiteral("Help!\tHilfe!\nClose\tZu"));
  QTest::keyClick(t, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(grille(f)[3], (QStringList{"6", "Aide", "Help!", "Hilfe!"}));
  QCOMPARE(grille(f)[4], (QStringList{"7", "Fermer", "Close", "Zu"}));
  QVERIFY(f.estmodifie());
  QVERIFY(c->isHidden());

  // Shift+F3 goes to the previous missing text, round the top with a word.
  t->setCurrentIndex(t->model()->index(4, 1));
  QTest::keyClick(t, Qt::Key_F3, Qt::ShiftModifier);
  QCOMPARE(t->currentIndex().row(), 1);
  QVERIFY(etat->isHidden());
  QTest::keyClick(t, Qt::Key_F3, Qt::ShiftModifier);
  QCOMPARE(t->currentIndex().row(), 4);
  QVERIFY(etat->isVisible());
  QCOMPARE(etat->text(), QStringLiteral("Reprise à la fin"));
  QTest::keyClick(t, Qt::Key_F3);
  QCOMPARE(t->currentIndex().row(), 1);
  QCOMPARE(etat->text(), QStringLiteral("Reprise au début"));
  QCOMPARE(t->currentIndex().column(), 1);

  // In the reference column, F3 goes to the rows where any language lacks its text.
  saisir(f, 1, 3, QStringLiteral(" "));
  t->setCurrentIndex(t->model()->index(1, 0));
  QTest::keyClick(t, Qt::Key_F3);
  QCOMPARE(t->currentIndex(), t->model()->index(4, 0));
  QTest::keyClick(t, Qt::Key_F3);
  QCOMPARE(t->currentIndex(), t->model()->index(0, 0));
  QCOMPARE(etat->text(), QStringLiteral("Reprise au début"));
  QTest::keyClick(t, Qt::Key_F3);
  QCOMPARE(t->currentIndex(), t->model()->index(1, 0));

  // Ctrl+Enter starts from the reference text, in the grid and in the box.
  t->setCurrentIndex(t->model()->index(1, 1));
  QTest::keyClick(t, Qt::Key_Return, Qt::ControlModifier);
  QVERIFY(c->isVisible());
  QCOMPARE(c->text(), QStringLiteral("Annuler"));
  QCOMPARE(f.textecellule(2, 2), QString());
  QTest::keyClicks(c, QStringLiteral(" x"));
  QTest::keyClick(c, Qt::Key_Return, Qt::ControlModifier);
  QCOMPARE(c->text(), QStringLiteral("Annuler"));
  QTest::keyClick(c, Qt::Key_Return);
  QCOMPARE(f.textecellule(2, 2), QStringLiteral("Annuler"));
  QCOMPARE(m.dlg.verifier(), QString());
}

// A text that grows past the one-line box while typed goes on in the tall box,
// caret and focus kept; the tall box pushes the search bar down, never over it.
void TestFrmRessource::boitegrandit() {
  Montage m(FR_EN);
  m.langue(QStringLiteral("FR"), FR_EXEMPLE);
  frmRessource f;
  QVERIFY(ouvrirrecherche(f));
  auto* etendue = f.findChild<QPlainTextEdit*>(QStringLiteral("celluleetendue"));
  QWidget* barre = f.findChild<QWidget*>(QStringLiteral("barrerecherche"));
  QLineEdit* c = cellule(f);
  QVERIFY(barre->isVisible());
  cliquer(f, 1, 2);
  QTRY_VERIFY(c->hasFocus());
  // Key by key to whatever box has the focus, as the keyboard does.
  QString tape;
  while (etendue->isHidden() && tape.size() < 2000)
    for (const char k : {'m', 'o', 't', ' '}) {
      QTest::keyClick(focus(), k);
      tape += QLatin1Char(k);
    }
  QVERIFY(etendue->isVisible());
  QVERIFY(c->isHidden());
  QCOMPARE(focus(), etendue);
  QCOMPARE(etendue->toPlainText(), tape);
  QTest::keyClicks(etendue, QStringLiteral("fin"));
  QApplication::processEvents();
  const QRect boite(etendue->mapTo(&f, QPoint()), etendue->size());
  const QRect recherche(barre->mapTo(&f, QPoint()), barre->size());
  QVERIFY(!boite.intersects(recherche));
  QVERIFY(recherche.top() >= boite.bottom());
  QVERIFY(tableau(f)->geometry().top() > recherche.bottom());
  QVERIFY(etendue->height() > 2 * c->height());
  QTest::keyClick(etendue, Qt::Key_Return);
  QCOMPARE(f.textecellule(1, 2), tape + QStringLiteral("fin"));
  QVERIFY(etendue->isHidden());
  // Closed, the band is one line again and the search bar back up under it.
  QApplication::processEvents();
  QVERIFY(QRect(barre->mapTo(&f, QPoint()), barre->size()).top() < boite.bottom());
}

// Under "missing only" the count of rows follows the texts filled in, the row
// staying in sight; the number column keeps its width whatever rows are shown.
void TestFrmRessource::comptesuivi() {
  Montage m(FR_EN_DE);
  QStringList fr = FR_TROUS;
  fr << QStringLiteral("23456=Loin");
  m.langue(QStringLiteral("FR"), fr);
  m.langue(QStringLiteral("EN"), EN_TROUS);
  m.langue(QStringLiteral("DE"), DE_TROUS);
  frmRessource f;
  QVERIFY(ouvrirrecherche(f));
  auto* seuls = f.findChild<QCheckBox*>(QStringLiteral("manquantsseuls"));
  auto* compte = f.findChild<QLabel*>(QStringLiteral("comptelignes"));
  auto* champ = f.findChild<QLineEdit*>(QStringLiteral("recherche"));
  QHeaderView* numeros = tableau(f)->verticalHeader();
  QApplication::processEvents();
  const int largeur = numeros->width();
  seuls->setChecked(true);
  QCOMPARE(compte->text(), QStringLiteral("4 lignes sur 6"));
  saisir(f, 2, 2, QStringLiteral("Cancel"));
  QCOMPARE(compte->text(), QStringLiteral("3 lignes sur 6"));
  QVERIFY(!tableau(f)->isRowHidden(1));
  selectionner(f, 4, 2, 4, 2);
  QGuiApplication::clipboard()->setText(QStringLiteral("Close\nSummer"));
  action(f, "MnuPaste")->trigger();
  QCOMPARE(compte->text(), QStringLiteral("1 lignes sur 6"));
  saisir(f, 2, 2, QString());
  QCOMPARE(compte->text(), QStringLiteral("2 lignes sur 6"));
  seuls->setChecked(false);
  champ->setText(QStringLiteral("Aide"));
  QCOMPARE(montrees(f), QStringList{"6"});
  QApplication::processEvents();
  QCOMPARE(numeros->width(), largeur);
  QVERIFY(numeros->width() >= numeros->fontMetrics().horizontalAdvance(QStringLiteral("23456")));
  QCOMPARE(m.dlg.verifier(), QString());
}

// A text longer than the box edits in a taller box that shows it whole.
void TestFrmRessource::textelong() {
  Montage m(FR_EN);
  QString longue;
  // Thirty words, mot0 to mot29, come to 169 characters with the blanks between them, far more
  // than the cell's width. The last blank is trimmed, since the first file's texts are read with
  // their blanks and it would become part of the text.
  for (int k = 0; k < 30; ++k) longue += QStringLiteral("mot%1 ").arg(k);
  longue = longue.trimmed();
  m.langue(QStringLiteral("FR"), {"[NOVALECTOR 2000]", "4=" + longue, "5=Court"});
  frmRessource f;
  f.show();
  QVERIFY(QTest::qWaitForWindowActive(&f));
  auto* etendue = f.findChild<QPlainTextEdit*>(QStringLiteral("celluleetendue"));
  QVERIFY(etendue);
  cliquer(f, 2, 1);
  QVERIFY(cellule(f)->isVisible());
  QVERIFY(etendue->isHidden());
  QTest::keyClick(cellule(f), Qt::Key_Return);

  cliquer(f, 1, 1);
  QVERIFY(etendue->isVisible());
  QVERIFY(cellule(f)->isHidden());
  QCOMPARE(etendue->toPlainText(), longue);
  QVERIFY(etendue->height() > 2 * cellule(f)->height());
  // A maximum of 0 means that there is nothing to scroll to, so the box is tall enough for the
  // wrapped text.
  QVERIFY(etendue->verticalScrollBar()->maximum() == 0); // all of it in view
  QCOMPARE(etendue->palette().color(QPalette::Base), QColor(255, 255, 192));
  QTRY_COMPARE(focus(), etendue);
  // The words land at the end of the text, so the tall box, like the small one, opens with the
  // cursor after the last character. Enter then commits and moves down a row instead of adding a
  // line.
  QTest::keyClicks(etendue, QStringLiteral(" fin"));
  QTest::keyClick(etendue, Qt::Key_Return);
  QVERIFY(etendue->isHidden());
  QCOMPARE(f.textecellule(1, 1), longue + QStringLiteral(" fin"));
  QCOMPARE(tableau(f)->currentIndex().row(), 1);
  QVERIFY(bulle(f, 1, 1).contains(longue + QStringLiteral(" fin")));
  // Escape in the tall box gives the edit up as well.
  cliquer(f, 1, 1);
  QTest::keyClicks(etendue, QStringLiteral("x"));
  QTest::keyClick(etendue, Qt::Key_Escape);
  QCOMPARE(f.textecellule(1, 1), longue + QStringLiteral(" fin"));
  QVERIFY(f.isVisible());
}

void TestFrmRessource::menucontextuel() {
  Montage m(FR_EN);
  m.langue(QStringLiteral("FR"), FR_EXEMPLE);
  frmRessource f;
  f.show();
  QVERIFY(QTest::qWaitForWindowActive(&f));
  auto* menu = f.findChild<QMenu*>(QStringLiteral("ContextMenu"));
  // The order matters as well as the content: copy, paste, print.
  QCOMPARE(menu->actions(), (QList<QAction*>{action(f, "MnuCopy"), action(f, "MnuPaste"), action(f, "MnuPrint")}));
  QCOMPARE(action(f, "MnuCopy")->text(), QStringLiteral("Copier"));
  QCOMPARE(action(f, "MnuPaste")->text(), QStringLiteral("Coller"));
  QCOMPARE(action(f, "MnuPrint")->text(), QStringLiteral("Imprimer"));
  QCOMPARE(f.windowTitle(), QStringLiteral("Textes des langues"));
  QCOMPARE(bouton(f, "cmdOk")->text(), QStringLiteral("OK"));
  QCOMPARE(bouton(f, "annuler")->text(), QStringLiteral("Annuler"));

  // The right button inside the selection keeps it and opens the menu on release.
  selectionner(f, 1, 1, 2, 1);
  QTableView* t = tableau(f);
  const QPoint dedans = t->visualRect(t->model()->index(1, 0)).center();
  QTest::mousePress(t->viewport(), Qt::RightButton, {}, dedans);
  // A press must not open the menu yet; it opens on the release.
  QVERIFY(!menu->isVisible());
  QTest::mouseRelease(t->viewport(), Qt::RightButton, {}, dedans);
  QTRY_VERIFY(menu->isVisible());
  QCOMPARE(t->selectionModel()->selection().size(), 1);
  // Still the one range of two rows that was selected before the press; a lost selection would
  // leave a single cell for the menu to act on.
  QCOMPARE(t->selectionModel()->selection()[0].height(), 2);
  QCOMPARE(t->selectionModel()->selection()[0].left(), 0);
  QVERIFY(cellule(f)->isHidden());
  // An open menu takes the mouse, so it has to be gone before the next click on the grid.
  menu->close();
  QTRY_VERIFY(!menu->isVisible());

  // Over another cell it first selects that cell, so the menu acts on what it points at.
  const QPoint ailleurs = t->visualRect(t->model()->index(0, 1)).center();
  QTest::mousePress(t->viewport(), Qt::RightButton, {}, ailleurs);
  QTest::mouseRelease(t->viewport(), Qt::RightButton, {}, ailleurs);
  QTRY_VERIFY(menu->isVisible());
  QCOMPARE(t->selectionModel()->selection().size(), 1);
  QCOMPARE(t->selectionModel()->selection()[0].height(), 1);
  QCOMPARE(t->selectionModel()->selection()[0].width(), 1);
  QCOMPARE(t->currentIndex().row(), 0);
  QCOMPARE(t->currentIndex().column(), 1);
  menu->close();
}

void TestFrmRessource::copier() {
  Montage m({{QStringLiteral("FR"), QStringLiteral("Français")},
             {QStringLiteral("EN"), QStringLiteral("English")},
             {QStringLiteral("DE"), QStringLiteral("Deutsch")}});
  m.langue(QStringLiteral("FR"), {"[NOVALECTOR 2000]", "4=OK", "5=Annuler", "6=Aide"});
  m.langue(QStringLiteral("EN"), {"[NOVALECTOR 2000]", "4=Ok", "6=Help"});
  m.langue(QStringLiteral("DE"), {"[NOVALECTOR 2000]", "5=Abbrechen"});
  frmRessource f;
  selectionner(f, 1, 2, 3, 3);
  action(f, "MnuCopy")->trigger();
  QCOMPARE(QGuiApplication::clipboard()->text(), lignespressepapiers("Ok\t\n\tAbbrechen\nHelp\t"));
  // Nothing selected: the current cell alone.
  tableau(f)->clearSelection();
  tableau(f)->selectionModel()->setCurrentIndex(tableau(f)->model()->index(1, 0), QItemSelectionModel::NoUpdate);
  action(f, "MnuCopy")->trigger();
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Annuler"));
  QVERIFY(!f.estmodifie());
}

void TestFrmRessource::coller_data() {
  QTest::addColumn<QString>("pressepapiers");
  QTest::addColumn<QRect>("selection");            // grid cells, from 1: x = column, y = row
  QTest::addColumn<QList<QStringList>>("attendu"); // texts of rows 1 to 3, columns 1 and 2
  const QList<QStringList> avant{{"a1", "b1"}, {"a2", "b2"}, {"a3", "b3"}};
  const QRect bloc22(1, 1, 2, 2);
  QTest::newRow("CR LF") << "x\ty\r\nz\tw" << bloc22 << QList<QStringList>{{"x", "y"}, {"z", "w"}, {"a3", "b3"}};
  QTest::newRow("LF") << "x\ty\nz\tw" << bloc22 << QList<QStringList>{{"x", "y"}, {"z", "w"}, {"a3", "b3"}};
  QTest::newRow("CR") << "x\ty\rz\tw" << bloc22 << QList<QStringList>{{"x", "y"}, {"z", "w"}, {"a3", "b3"}};
  QTest::newRow("one trailing line end ignored")
      << "x\ty\r\nz\tw\r\n"
      << QRect(1, 1, 2, 3) << QList<QStringList>{{"x", "y"}, {"z", "w"}, {"a3", "b3"}};
  QTest::newRow("empty line kept before the trailing one")
      << "x\n\n"
      << QRect(1, 1, 1, 3) << QList<QStringList>{{"x", "b1"}, {"", "b2"}, {"a3", "b3"}};
  QTest::newRow("more than the block: the block only")
      << "x\ty\tq\nz\tw\tq\nq\tq" << bloc22 << QList<QStringList>{{"x", "y"}, {"z", "w"}, {"a3", "b3"}};
  QTest::newRow("less than the block: the rest stays")
      << "x" << bloc22 << QList<QStringList>{{"x", "b1"}, {"a2", "b2"}, {"a3", "b3"}};
  QTest::newRow("one cell selected: the whole copied block from there")
      << "x\ty\nz\tw" << QRect(1, 2, 1, 1) << QList<QStringList>{{"a1", "b1"}, {"x", "y"}, {"z", "w"}};
  QTest::newRow("one cell near the edge: what fits")
      << "x\ty\nz\tw\nq\tq" << QRect(2, 3, 1, 1) << QList<QStringList>{{"a1", "b1"}, {"a2", "b2"}, {"a3", "x"}};
  QTest::newRow("same texts: nothing changes") << "a1\tb1" << bloc22 << avant;
}

void TestFrmRessource::coller() {
  QFETCH(QString, pressepapiers);
  QFETCH(QRect, selection);
  QFETCH(QList<QStringList>, attendu);
  Montage m(FR_EN);
  m.langue(QStringLiteral("FR"), {"[NOVALECTOR 2000]", "1=a1", "2=a2", "3=a3"});
  m.langue(QStringLiteral("EN"), {"[NOVALECTOR 2000]", "1=b1", "2=b2", "3=b3"});
  frmRessource f;
  // bottom() and right() of a QRect are the last row and column inside it, top + height - 1, which
  // is what selectionner takes.
  selectionner(f, selection.top(), selection.left(), selection.bottom(), selection.right());
  QGuiApplication::clipboard()->setText(pressepapiers);
  action(f, "MnuPaste")->trigger();
  QList<QStringList> obtenu;
  for (int r = 1; r <= 3; ++r) obtenu.append({f.textecellule(r, 1), f.textecellule(r, 2)});
  QCOMPARE(obtenu, attendu);
  // A paste counts as a change only when it alters a text; the row that pastes the same texts
  // leaves the window unmodified.
  QCOMPARE(f.estmodifie(), attendu != QList<QStringList>({{"a1", "b1"}, {"a2", "b2"}, {"a3", "b3"}}));
  QCOMPARE(f.textecellule(1, 0), QStringLiteral("1")); // the numbers are never pasted over
}

void TestFrmRessource::impression() {
  Montage m(FR_EN);
  m.langue(QStringLiteral("FR"), FR_EXEMPLE);
  m.langue(QStringLiteral("EN"), EN_EXEMPLE);
  frmRessource f;
  selectionner(f, 1, 1, 2, 2);
  QTemporaryDir d;
  const QString pdf = d.filePath(QStringLiteral("textes.pdf"));
  {
    // The printer lives in a block of its own, so that it is destroyed, and its file finished,
    // before the file is read.
    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setOutputFormat(QPrinter::PdfFormat);
    imprimante.setOutputFileName(pdf);
    f.imprime(&imprimante);
  }
  QFile fichier(pdf);
  QVERIFY(fichier.open(QIODevice::ReadOnly));
  const QByteArray octets = fichier.readAll();
  QVERIFY(octets.startsWith("%PDF"));
  QVERIFY(octets.size() > 500);

  // The menu action goes to the default printer. Where there is one, the rest of the case would
  // print on paper, so it runs only on a machine without a printer, where the message is what is
  // expected.
  if (!QPrinterInfo::defaultPrinter().isNull()) QSKIP("a printer is installed: not printing on it");
  m.dlg.attendremessage(REPONSE_OK);
  action(f, "MnuPrint")->trigger();
  QCOMPARE(m.dlg.verifier(), QString());
  QCOMPARE(m.dlg.appels[0].texte, QStringLiteral("Aucune imprimante."));
  QCOMPARE(m.dlg.appels[0].style, 0);
  QCOMPARE(m.dlg.appels[0].titre, QStringLiteral("Impression"));
}

// Three ways to leave without writing: validating an untouched window, answering No to the
// question, and the cancel button with an edit made. Only the second asks anything.
void TestFrmRessource::validationsansecriture_data() {
  QTest::addColumn<bool>("changer");
  QTest::addColumn<bool>("annulerbouton");
  QTest::newRow("validate without change") << false << false;
  QTest::newRow("answer No") << true << false;
  QTest::newRow("cancel button") << true << true;
}

void TestFrmRessource::validationsansecriture() {
  QFETCH(bool, changer);
  QFETCH(bool, annulerbouton);
  Montage m(FR_EN);
  m.langue(QStringLiteral("FR"), FR_EXEMPLE);
  m.langue(QStringLiteral("EN"), EN_EXEMPLE);
  const QStringList entrees = m.entrees();
  frmRessource f;
  f.show();
  QVERIFY(QTest::qWaitForWindowActive(&f));
  if (changer) saisir(f, 1, 1, QStringLiteral("Changé"));
  QSignalSpy fini(&f, &QDialog::finished);
  if (annulerbouton) {
    if (changer) m.dlg.attendremessage(REPONSE_OUI); // drop the change
    QTest::mouseClick(bouton(f, "annuler"), Qt::LeftButton);
  } else {
    if (changer) m.dlg.attendremessage(REPONSE_NON);
    QTest::mouseClick(bouton(f, "cmdOk"), Qt::LeftButton);
  }
  QCOMPARE(fini.size(), 1);
  QVERIFY(!f.isVisible());
  QCOMPARE(m.dlg.verifier(), QString());
  QCOMPARE(m.dlg.appels.size(), changer ? 1 : 0);
  QCOMPARE(m.entrees(), entrees);
  QCOMPARE(m.lire(QStringLiteral("FR")), lignescrlf(FR_EXEMPLE));
  QCOMPARE(m.lire(QStringLiteral("EN")), lignescrlf(EN_EXEMPLE));
}

// Annuler and the window's close button ask before dropping changed texts,
// saying how many; No goes back to the grid with them; with nothing changed,
// or changed back, they close at once.
void TestFrmRessource::abandon_data() {
  QTest::addColumn<QStringList>("textes"); // typed into cells (1, 1), (2, 2)...; empty: none
  QTest::addColumn<bool>("fermeture");     // the close button rather than Annuler
  QTest::addColumn<QString>("question");   // empty: none asked
  QTest::newRow("nothing changed") << QStringList() << false << QString();
  QTest::newRow("changed back") << QStringList{"OK"} << true << QString();
  QTest::newRow("one text, Annuler") << QStringList{"Bien"} << false << "Abandonner la modification d'un texte ?";
  QTest::newRow("two texts, close button")
      << QStringList{"Bien", "Cancel"} << true << "Abandonner les modifications de 2 textes ?";
  QTest::newRow("two texts, Annuler") << QStringList{"Bien", "Cancel"} << false
                                      << "Abandonner les modifications de 2 textes ?";
}

void TestFrmRessource::abandon() {
  QFETCH(QStringList, textes);
  QFETCH(bool, fermeture);
  QFETCH(QString, question);
  Montage m(FR_EN);
  m.langue(QStringLiteral("FR"), FR_EXEMPLE);
  m.langue(QStringLiteral("EN"), EN_EXEMPLE);
  const QStringList entrees = m.entrees();
  frmRessource f;
  f.show();
  QVERIFY(QTest::qWaitForWindowActive(&f));
  for (int k = 0; k < textes.size(); ++k) saisir(f, k + 1, k + 1, textes[k]);
  QSignalSpy fini(&f, &QDialog::finished);
  const auto fermer = [&] {
    if (fermeture) f.close();
    else QTest::mouseClick(bouton(f, "annuler"), Qt::LeftButton);
  };
  if (!question.isEmpty()) {
    // No: back to the grid, the edits still there.
    m.dlg.attendremessage(REPONSE_NON);
    fermer();
    QCOMPARE(m.dlg.verifier(), QString());
    QCOMPARE(m.dlg.appels[0].texte, question);
    QCOMPARE(m.dlg.appels[0].style, 292);
    QCOMPARE(m.dlg.appels[0].titre, QStringLiteral("Textes des langues"));
    QVERIFY(f.isVisible());
    QCOMPARE(fini.size(), 0);
    QCOMPARE(f.textecellule(1, 1), textes[0]);
    m.dlg.oublier();
    m.dlg.attendremessage(REPONSE_OUI);
  }
  fermer();
  QCOMPARE(m.dlg.verifier(), QString());
  QCOMPARE(m.dlg.appels.size(), question.isEmpty() ? 0 : 1);
  QVERIFY(!f.isVisible());
  QCOMPARE(fini.size(), 1);
  QCOMPARE(m.entrees(), entrees);
  QCOMPARE(m.lire(QStringLiteral("FR")), lignescrlf(FR_EXEMPLE));
  QCOMPARE(m.lire(QStringLiteral("EN")), lignescrlf(EN_EXEMPLE));
}

// Ctrl+S and the Enregistrer button write the files as OK does and keep the
// window open; what they wrote is no longer a change to ask about.
void TestFrmRessource::enregistrersansfermer() {
  Montage m(FR_EN);
  m.langue(QStringLiteral("FR"), FR_EXEMPLE);
  m.langue(QStringLiteral("EN"), EN_EXEMPLE);
  frmRessource f;
  f.show();
  QVERIFY(QTest::qWaitForWindowActive(&f));
  auto* enregistrer = f.findChild<QToolButton*>(QStringLiteral("enregistrer"));
  QCOMPARE(enregistrer->text(), QStringLiteral("Enregistrer"));
  // Nothing changed: nothing written.
  QTest::keyClick(tableau(f), Qt::Key_S, Qt::ControlModifier);
  QCOMPARE(m.entrees(), QStringList({"RES2000.EN", "RES2000.FR"}));

  saisir(f, 2, 2, QStringLiteral("Cancel"));
  QTest::keyClick(tableau(f), Qt::Key_S, Qt::ControlModifier);
  QVERIFY(f.isVisible());
  QVERIFY(!f.estmodifie());
  QCOMPARE(m.lire(QStringLiteral("EN")), lignescrlf({"[NOVALECTOR 2000]", "4=Ok", "5=Cancel"}));
  QCOMPARE(m.lirecopie(QStringLiteral("EN")), lignescrlf(EN_EXEMPLE));

  // While a cell is edited, its text is taken first.
  cliquer(f, 1, 2);
  QTRY_VERIFY(cellule(f)->hasFocus());
  cellule(f)->selectAll();
  cellule(f)->insert(QStringLiteral("Fine"));
  QTest::mouseClick(enregistrer, Qt::LeftButton);
  QVERIFY(f.isVisible());
  QCOMPARE(m.lire(QStringLiteral("EN")), lignescrlf({"[NOVALECTOR 2000]", "4=Fine", "5=Cancel"}));
  // The backup still holds the file from before this window.
  QCOMPARE(m.lirecopie(QStringLiteral("EN")), lignescrlf(EN_EXEMPLE));
  QCOMPARE(m.lire(QStringLiteral("FR")), lignescrlf(FR_EXEMPLE));

  // Saved: Annuler closes without a question.
  QTest::mouseClick(bouton(f, "annuler"), Qt::LeftButton);
  QVERIFY(!f.isVisible());
  QCOMPARE(m.dlg.verifier(), QString());
  QCOMPARE(m.dlg.appels.size(), 0);
}

void TestFrmRessource::enregistrerdeuxfois() {
  Montage m(FR_EN);
  m.langue(QStringLiteral("FR"), FR_EXEMPLE);
  m.langue(QStringLiteral("EN"), EN_EXEMPLE);
  QByteArray apres1;
  for (const QString& texte : {QStringLiteral("Premier"), QStringLiteral("Second")}) {
    frmRessource f;
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    saisir(f, 1, 1, texte);
    m.dlg.attendremessage(REPONSE_OUI);
    QTest::mouseClick(bouton(f, "cmdOk"), Qt::LeftButton);
    QCOMPARE(m.dlg.verifier(), QString());
    // Keeps the file as the first save left it. The backup after the second save must equal this,
    // and not the original: each new window saves the state that it found.
    if (apres1.isEmpty()) apres1 = m.lire(QStringLiteral("FR"));
  }
  QCOMPARE(apres1, lignescrlf({"[NOVALECTOR 2000]", "4=Premier", "5=Annuler"}));
  QCOMPARE(m.lirecopie(QStringLiteral("FR")), apres1);
  QCOMPARE(m.lire(QStringLiteral("FR")), lignescrlf({"[NOVALECTOR 2000]", "4=Second", "5=Annuler"}));
}

// Texts with quotes or blanks around them, saved five times: every language
// shows them as loaded, and the files stay as the first save wrote them.
void TestFrmRessource::textesrelustelsquels() {
  Montage m(FR_EN);
  const QString h = QStringLiteral("[NOVALECTOR 2000]");
  // The first file is read as it stands; the second through the profile reader.
  m.langue(QStringLiteral("FR"), {h, "4=OK", "5= x ", "6=\"q\"", "7=a", "8=b", "9=c", "10=d", "11=e", "12=f"});
  m.langue(QStringLiteral("EN"), {h, "4=\"\"x\"\"", "5=\" x \"", "6=\"\"\"y\"\"\"", "7=\"", "8=", "9=a \"b\" c",
                                  "10='z'", "11=plain", "12=\"\t\""});
  const QList<QStringList> lignes = {{"4", "OK", "\"x\""}, {"5", " x ", " x "},  {"6", "\"q\"", "\"\"y\"\""},
                                     {"7", "a", "\""},     {"8", "b", ""},       {"9", "c", "a \"b\" c"},
                                     {"10", "d", "z"},     {"11", "e", "plain"}, {"12", "f", "\t"}};
  QList<QStringList> attendu{{QStringLiteral("N°"), QStringLiteral("Français"), QStringLiteral("English")}};
  attendu += lignes;
  const QByteArray fr = m.lire(QStringLiteral("FR"));
  QByteArray en;
  for (int fois = 1; fois <= 5; ++fois) {
    frmRessource f;
    QCOMPARE(grille(f), attendu);
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    const QString avant = f.textecellule(1, 1);
    saisir(f, 1, 1, QStringLiteral("X"));
    saisir(f, 1, 1, avant);
    m.dlg.attendremessage(REPONSE_OUI);
    QTest::mouseClick(bouton(f, "cmdOk"), Qt::LeftButton);
    QCOMPARE(m.dlg.verifier(), QString());
    m.dlg.oublier();
    QCOMPARE(m.lire(QStringLiteral("FR")), fr);
    if (fois == 1) en = m.lire(QStringLiteral("EN"));
    QCOMPARE(m.lire(QStringLiteral("EN")), en);
  }
  QCOMPARE(en, lignescrlf({h, "4=\"\"x\"\"", "5=\" x \"", "6=\"\"\"y\"\"\"", "7=\"", "8=", "9=a \"b\" c", "10=z",
                           "11=plain", "12=\"\t\""}));
}

// One language's file cannot be replaced: the others are written whole, the
// administrator is told which one and why, the window stays open with the edits.
void TestFrmRessource::fichierenlectureseule() {
  // German, the one that will fail, stands in the middle: English after it shows that a failure
  // does not end the loop over the languages.
  Montage m({{QStringLiteral("FR"), QStringLiteral("Français")},
             {QStringLiteral("DE"), QStringLiteral("Deutsch")},
             {QStringLiteral("EN"), QStringLiteral("English")}});
  m.langue(QStringLiteral("FR"), FR_EXEMPLE);
  m.langue(QStringLiteral("DE"), {"[NOVALECTOR 2000]", "4=Gut"});
  m.langue(QStringLiteral("EN"), EN_EXEMPLE);
  const QByteArray de = m.lire(QStringLiteral("DE"));
  frmRessource f;
  f.show();
  QVERIFY(QTest::qWaitForWindowActive(&f));
  saisir(f, 1, 2, QStringLiteral("Gut!"));
  saisir(f, 1, 3, QStringLiteral("Fine"));
  {
    Protection p(m.inst.chemin(Montage::fichier(QStringLiteral("DE"))));
    if (!p.actif) QSKIP("this file system cannot make a file read-only for root");
    m.dlg.attendremessage(REPONSE_OUI);
    // The second answer is for the report of what failed, which comes after the question.
    m.dlg.attendremessage(REPONSE_OK);
    QSignalSpy fini(&f, &QDialog::finished);
    QTest::mouseClick(bouton(f, "cmdOk"), Qt::LeftButton);
    QCOMPARE(m.dlg.verifier(), QString());
    QCOMPARE(fini.size(), 0);
    QVERIFY(f.isVisible());
    QVERIFY(f.estmodifie());
    QCOMPARE(f.textecellule(1, 2), QStringLiteral("Gut!"));

    // appels[0] is the question; the report is the second message.
    const FauxDialogues::Appel& echec = m.dlg.appels[1];
    QVERIFY(echec.texte.startsWith(QStringLiteral("Textes non enregistrés :\r\n")));
    QVERIFY(echec.texte.contains(QStringLiteral("Deutsch (RES2000.DE) : ")));
    QVERIFY(echec.texte.endsWith(QStringLiteral("\r\nCorrigez et validez à nouveau.")));
    QVERIFY(!echec.texte.contains(QStringLiteral("English")));
    QVERIFY(!echec.texte.contains(QStringLiteral("Français")));
    QCOMPARE(echec.style, 16);
    QCOMPARE(echec.titre, QStringLiteral("Enregistrement impossible"));

    QCOMPARE(m.lire(QStringLiteral("DE")), de);
    QCOMPARE(m.lire(QStringLiteral("EN")), lignescrlf({"[NOVALECTOR 2000]", "4=Fine", "5="}));
    QCOMPARE(m.lire(QStringLiteral("FR")), lignescrlf(FR_EXEMPLE));
    // There is no RES2000DE.BAK: the language that was not replaced leaves neither a backup nor a
    // temporary. French has a backup although no French text was edited, because the save writes
    // each language.
    QCOMPARE(m.entrees(), QStringList({"RES2000.DE", "RES2000.EN", "RES2000.FR", "RES2000EN.BAK", "RES2000FR.BAK"}));
  }
  // Fixed, validated again: everything is written, and the backups still hold
  // the files as they were before this window changed them.
  m.dlg.oublier();
  // The protection ended with the block above, so the same window can now write the German file.
  m.dlg.attendremessage(REPONSE_OUI);
  QTest::mouseClick(bouton(f, "cmdOk"), Qt::LeftButton);
  QCOMPARE(m.dlg.verifier(), QString());
  QVERIFY(!f.isVisible());
  QCOMPARE(m.lire(QStringLiteral("DE")), lignescrlf({"[NOVALECTOR 2000]", "4=Gut!", "5="}));
  QCOMPARE(m.lirecopie(QStringLiteral("DE")), de);
  // English has been written twice by now, and its backup still holds the text from before the
  // first time. A second copy would have replaced it with the file that already says Fine.
  QCOMPARE(m.lirecopie(QStringLiteral("EN")), lignescrlf(EN_EXEMPLE));
}

void TestFrmRessource::dossierenlectureseule() {
  Montage m(FR_EN);
  m.langue(QStringLiteral("FR"), FR_EXEMPLE);
  m.langue(QStringLiteral("EN"), EN_EXEMPLE);
  frmRessource f;
  f.show();
  QVERIFY(QTest::qWaitForWindowActive(&f));
  saisir(f, 2, 2, QStringLiteral("Cancel"));
  Protection p(m.inst.chemin(QStringLiteral("langues")));
  if (!p.actif) QSKIP("no read-only folder here: root on this file system, or Windows");
  m.dlg.attendremessage(REPONSE_OUI);
  m.dlg.attendremessage(REPONSE_OK);
  QTest::mouseClick(bouton(f, "cmdOk"), Qt::LeftButton);
  QCOMPARE(m.dlg.verifier(), QString());
  QVERIFY(f.isVisible());
  QVERIFY(m.dlg.appels[1].texte.contains(QStringLiteral("Français (RES2000.FR) : ")));
  QVERIFY(m.dlg.appels[1].texte.contains(QStringLiteral("English (RES2000.EN) : ")));
  QCOMPARE(m.lire(QStringLiteral("FR")), lignescrlf(FR_EXEMPLE));
  QCOMPARE(m.lire(QStringLiteral("EN")), lignescrlf(EN_EXEMPLE));
  QCOMPARE(m.entrees(), QStringList({"RES2000.EN", "RES2000.FR"}));
  QCOMPARE(f.textecellule(2, 2), QStringLiteral("Cancel"));
}

// A character a Windows-1252 file cannot hold is refused as it is typed or
// pasted, in either edit box and over the grid, with a tip naming it; a UTF-8
// file takes it; nothing refused reaches a file.
void TestFrmRessource::caractereimpossible() {
  Montage m(FR_EN);
  QString longue;
  for (int k = 0; k < 30; ++k) longue += QStringLiteral("word%1 ").arg(k);
  longue = longue.trimmed();
  m.inst.ecrire(Montage::fichier(QStringLiteral("FR")),
                "\xEF\xBB\xBF[NOVALECTOR 2000]\r\n4=OK\r\n5=Annuler\r\n6=" + longue.toUtf8() + "\r\n");
  m.langue(QStringLiteral("EN"), {"[NOVALECTOR 2000]", "4=Ok", "5=Cancel", "6=" + longue});
  frmRessource f;
  f.show();
  QVERIFY(QTest::qWaitForWindowActive(&f));
  QLineEdit* c = cellule(f);
  const QString tip = QStringLiteral("Le fichier (RES2000.EN) ne peut pas contenir ce caractère : \"→\" (U+2192)");
  const auto vutip = [&] {
    const bool vu = QToolTip::text() == tip;
    QToolTip::hideText();
    return vu;
  };

  // Typed, then pasted, into the one-line box.
  cliquer(f, 1, 2);
  QTRY_VERIFY(c->hasFocus());
  c->end(false);
  c->insert(QStringLiteral("→"));
  QCOMPARE(c->text(), QStringLiteral("Ok"));
  QVERIFY(vutip());
  QGuiApplication::clipboard()->setText(QStringLiteral(" a → b"));
  c->paste();
  QCOMPARE(c->text(), QStringLiteral("Ok"));
  QVERIFY(vutip());
  c->insert(QStringLiteral(" fine"));
  QTest::keyClick(c, Qt::Key_Return);
  QCOMPARE(f.textecellule(1, 2), QStringLiteral("Ok fine"));

  // Typed over a cell of the grid: no edit starts.
  QTableView* t = tableau(f);
  t->setFocus();
  t->setCurrentIndex(t->model()->index(1, 1));
  QKeyEvent touche(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("→"));
  QApplication::sendEvent(t, &touche);
  QVERIFY(c->isHidden());
  QVERIFY(vutip());

  // Pasted into the tall box.
  cliquer(f, 3, 2);
  auto* etendue = f.findChild<QPlainTextEdit*>(QStringLiteral("celluleetendue"));
  QVERIFY(etendue->isVisible());
  etendue->moveCursor(QTextCursor::End);
  etendue->insertPlainText(QStringLiteral(" →"));
  QCOMPARE(etendue->toPlainText(), longue);
  QVERIFY(vutip());
  QTest::keyClick(etendue, Qt::Key_Escape);

  // Pasted over a block of the grid: none of it is taken.
  selectionner(f, 1, 2, 2, 2);
  QGuiApplication::clipboard()->setText(QStringLiteral("Fine\nSnow →"));
  action(f, "MnuPaste")->trigger();
  QCOMPARE(f.textecellule(1, 2), QStringLiteral("Ok fine"));
  QCOMPARE(f.textecellule(2, 2), QStringLiteral("Cancel"));
  QVERIFY(vutip());

  // The UTF-8 file holds it.
  saisir(f, 2, 1, QStringLiteral("Annuler →"));
  QCOMPARE(f.textecellule(2, 1), QStringLiteral("Annuler →"));
  m.dlg.attendremessage(REPONSE_OUI);
  QTest::mouseClick(bouton(f, "cmdOk"), Qt::LeftButton);
  QCOMPARE(m.dlg.verifier(), QString());
  QVERIFY(!f.isVisible());
  QCOMPARE(m.lire(QStringLiteral("EN")), lignescrlf({"[NOVALECTOR 2000]", "4=Ok fine", "5=Cancel", "6=" + longue}));
  QCOMPARE(m.lire(QStringLiteral("FR")),
           "\xEF\xBB\xBF[NOVALECTOR 2000]\r\n4=OK\r\n5=Annuler \xE2\x86\x92\r\n6=" + longue.toUtf8() + "\r\n");
}

// A row that its file still cannot hold is kept there as it was, the others
// written; it stays a change, and its cell is marked until it is edited.
void TestFrmRessource::lignesgardees() {
  Montage m(FR_EN);
  m.langue(QStringLiteral("FR"), FR_EXEMPLE);
  m.langue(QStringLiteral("EN"), {"[NOVALECTOR 2000]", "4=Ok", "5=Cancel"});
  vuetextes::Modele modele;
  vuetextes::Libelles libelles;
  libelles.nonenregistre = QStringLiteral("Non enregistré (%1)");
  modele.libelles(libelles);
  modele.remplir({"4", "5"}, {{"OK", "Annuler"}, {"Fine", "Snow →"}}, {"Français", "English"},
                 {"RES2000.FR", "RES2000.EN"});
  enregistrementtextes::Enregistreur e;
  e.prendre({{"FR", encodage::Codage::Windows1252, {"OK", "Annuler"}, {}, true},
             {"EN", encodage::Codage::Windows1252, {"Ok", "Cancel"}, {}, false}});
  QCOMPARE(e.modifiees(modele), 2);
  const enregistrementtextes::Bilan bilan = e.enregistrer(modele);
  QCOMPARE(bilan.echecs.size(), 1);
  QCOMPARE(bilan.echecs[0].colonne, 1);
  QCOMPARE(bilan.echecs[0].raison, QString());
  QCOMPARE(bilan.echecs[0].gardees, QList<int>{1});
  QCOMPARE(m.lire(QStringLiteral("EN")), lignescrlf({"[NOVALECTOR 2000]", "4=Fine", "5=Cancel"}));
  QCOMPARE(m.lire(QStringLiteral("FR")), lignescrlf(FR_EXEMPLE));
  QCOMPARE(e.modifiees(modele), 1);

  modele.garder(1, 1, true);
  QVERIFY(modele.marques(1, 1) & vuetextes::NonEnregistre);
  QVERIFY(modele.data(modele.index(1, 1), Qt::ToolTipRole)
              .toString()
              .startsWith(QStringLiteral("Non enregistré (RES2000.EN)")));
  QVERIFY(modele.changer(1, 1, QStringLiteral("Snow")));
  QCOMPARE(int(modele.marques(1, 1)), 0);
}

// A file that starts with a UTF-8 mark is read as UTF-8 and written back so, mark kept.
void TestFrmRessource::fichierutf8() {
  Montage m(FR_EN);
  const QByteArray marque("\xEF\xBB\xBF");
  m.inst.ecrire(Montage::fichier(QStringLiteral("FR")), marque + "[NOVALECTOR 2000]\r\n4=\xC3\xA9t\xC3\xA9\r\n");
  m.inst.ecrire(Montage::fichier(QStringLiteral("EN")), marque + "[NOVALECTOR 2000]\r\n4=\xE2\x98\x83\r\n");
  frmRessource f;
  QCOMPARE(grille(f), QList<QStringList>({{"N°", "Français", "English"}, {"4", "été", "\u2603"}}));
  f.show();
  QVERIFY(QTest::qWaitForWindowActive(&f));
  // The character refused in a Windows-1252 file goes through here: the coding is that of the file
  // as it was read.
  saisir(f, 1, 1, QStringLiteral("hiver \u2603"));
  m.dlg.attendremessage(REPONSE_OUI);
  QTest::mouseClick(bouton(f, "cmdOk"), Qt::LeftButton);
  QCOMPARE(m.dlg.verifier(), QString());
  QCOMPARE(m.lire(QStringLiteral("FR")), marque + "[NOVALECTOR 2000]\r\n4=hiver \xE2\x98\x83\r\n");
  QCOMPARE(m.lire(QStringLiteral("EN")), marque + "[NOVALECTOR 2000]\r\n4=\xE2\x98\x83\r\n");
}

// A text edited in one file: the others keep their coding and mark, the texts
// left alone keep their bytes, and a file in no coding read whole stays as it
// is, named in the message.
void TestFrmRessource::codages_data() {
  QTest::addColumn<QByteArray>("fr");
  QTest::addColumn<QByteArray>("en");
  QTest::addColumn<int>("colonne");  // the cell (row 2 = text 5) changed to "neige €"
  QTest::addColumn<QString>("vuen"); // what the grid shows for text 4 in English
  QTest::addColumn<QByteArray>("frapres");
  QTest::addColumn<QByteArray>("enapres");
  QTest::addColumn<QString>("message");
  const auto u16 = [](const QString& t, bool le) {
    QByteArray o = le ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (QChar c : t)
      o += le ? QByteArray(1, char(c.unicode() & 0xFF)) + char(c.unicode() >> 8)
              : QByteArray(1, char(c.unicode() >> 8)) + char(c.unicode() & 0xFF);
    return o;
  };
  const QByteArray bom("\xEF\xBB\xBF"), neige("neige \xE2\x82\xAC"), neige1252("neige \x80");
  const QByteArray fr = lignescrlf(FR_EXEMPLE), en = lignescrlf(EN_EXEMPLE);
  QTest::newRow("UTF-8 with Windows-1252 bytes")
      << bom + "[NOVALECTOR 2000]\r\n4=caf\xE9\r\n5=\x93x\x94\r\n"
      << bom + "[NOVALECTOR 2000]\r\n4=th\xE9\r\n"
      << 1 << "thé" << bom + "[NOVALECTOR 2000]\r\n4=caf\xE9\r\n5=" + neige + "\r\n"
      << bom + "[NOVALECTOR 2000]\r\n4=th\xE9\r\n5=\r\n"
      << QString();
  // The first file is read line by line, blanks kept: so are its bytes.
  QTest::newRow("UTF-8 first file, blanks around a Windows-1252 byte")
      << bom + "[NOVALECTOR 2000]\r\n4= caf\xE9 \r\n5=x\r\n"
      << en << 1 << "Ok" << bom + "[NOVALECTOR 2000]\r\n4= caf\xE9 \r\n5=" + neige + "\r\n"
      << en + "5=\r\n"
      << QString();
  QTest::newRow("UTF-16 LE") << u16("[NOVALECTOR 2000]\r\n4=été\r\n5=x\r\n", true) << en << 1 << "Ok"
                             << u16("[NOVALECTOR 2000]\r\n4=été\r\n5=neige \u20AC\r\n", true) << en + "5=\r\n"
                             << QString();
  QTest::newRow("UTF-16 BE") << fr << u16("[NOVALECTOR 2000]\r\n4=Ok \U0001F600\r\n", false) << 2 << "Ok \U0001F600"
                             << fr << u16("[NOVALECTOR 2000]\r\n4=Ok \U0001F600\r\n5=neige \u20AC\r\n", false)
                             << QString();
  const QByteArray coupe = u16("[NOVALECTOR 2000]\r\n4=Ok\r\n", true) + QByteArray(1, 'x');
  QTest::newRow("UTF-16 cut in a character") << fr << coupe << 1 << ""
                                             << "[NOVALECTOR 2000]\r\n4=OK\r\n5=" + neige1252 + "\r\n"
                                             << coupe << "English (RES2000.EN) : Codage illisible";
  const QByteArray utf32("\xFF\xFE\0\0[\0\0\0", 8);
  QTest::newRow("UTF-32") << fr << utf32 << 1 << ""
                          << "[NOVALECTOR 2000]\r\n4=OK\r\n5=" + neige1252 + "\r\n"
                          << utf32 << "English (RES2000.EN) : Codage illisible";
}

void TestFrmRessource::codages() {
  QFETCH(QByteArray, fr);
  QFETCH(QByteArray, en);
  QFETCH(int, colonne);
  QFETCH(QString, vuen);
  QFETCH(QByteArray, frapres);
  QFETCH(QByteArray, enapres);
  QFETCH(QString, message);
  Montage m(FR_EN);
  m.inst.ecrire(Montage::fichier(QStringLiteral("FR")), fr);
  m.inst.ecrire(Montage::fichier(QStringLiteral("EN")), en);
  frmRessource f;
  QCOMPARE(f.textecellule(1, 2), vuen);
  f.show();
  QVERIFY(QTest::qWaitForWindowActive(&f));
  saisir(f, 2, colonne, QStringLiteral("neige \u20AC"));
  m.dlg.attendremessage(REPONSE_OUI);
  // Rows with a message meet a second dialog, the report; the others must show the question alone.
  if (!message.isEmpty()) m.dlg.attendremessage(REPONSE_OK);
  QTest::mouseClick(bouton(f, "cmdOk"), Qt::LeftButton);
  QCOMPARE(m.dlg.verifier(), QString());
  if (!message.isEmpty()) QVERIFY2(m.dlg.appels[1].texte.contains(message), qPrintable(m.dlg.appels[1].texte));
  QCOMPARE(m.lire(QStringLiteral("FR")), frapres);
  QCOMPARE(m.lire(QStringLiteral("EN")), enapres);
}

// No language has a file: there are no numbers to show, and the grid says why.
void TestFrmRessource::premierfichierillisible() {
  Montage m(FR_EN);
  m.dlg.attendremessage(REPONSE_OK);
  bool occupe = true;
  m.dlg.pendant([&] { occupe = QApplication::overrideCursor() != nullptr; });
  frmRessource f;
  QCOMPARE(m.dlg.verifier(), QString());
  QVERIFY(!occupe);
  QCOMPARE(m.dlg.appels[0].texte,
           QStringLiteral("Fichier illisible :\r\n") + m.inst.chemin(Montage::fichier(QStringLiteral("FR"))));
  QCOMPARE(m.dlg.appels[0].style, 16);
  QCOMPARE(grille(f), QList<QStringList>({{"N°", "Français", "English"}}));
  // Nothing to change, so nothing can be written.
  QTest::mouseClick(bouton(f, "cmdOk"), Qt::LeftButton);
  QCOMPARE(m.dlg.verifier(), QString());
  QCOMPARE(m.entrees(), QStringList());
}

// The first language's file does not exist yet (English moved to the top to
// make it the interface language), nor the second's: the rows are those of
// the first language that has a file, the new one's column lacks every text, and the first save
// makes its file, numbers in that order, in Windows-1252.
void TestFrmRessource::premierfichierabsent() {
  Montage m({{QStringLiteral("EN"), QStringLiteral("English")},
             {QStringLiteral("DE"), QStringLiteral("Deutsch")},
             {QStringLiteral("FR"), QStringLiteral("Français")}});
  m.langue(QStringLiteral("FR"), {"[NOVALECTOR 2000]", "5=Annuler", "4=OK", "6=Aide"});
  const QByteArray fr = m.lire(QStringLiteral("FR"));
  m.dlg.attendremessage(REPONSE_OK);
  frmRessource f;
  QCOMPARE(m.dlg.verifier(), QString());
  QCOMPARE(m.dlg.appels[0].texte, QStringLiteral("English (RES2000.EN) n'existe pas encore ; lignes de Français"));
  QCOMPARE(m.dlg.appels[0].style, 64);
  QCOMPARE(grille(f), QList<QStringList>({{"N°", "English", "Deutsch", "Français"},
                                          {"5", "", "", "Annuler"},
                                          {"4", "", "", "OK"},
                                          {"6", "", "", "Aide"}}));
  QCOMPARE(entete(f, 1), QStringLiteral("English — 3 manquants"));
  QCOMPARE(entete(f, 3), QStringLiteral("Français"));
  f.show();
  QVERIFY(QTest::qWaitForWindowActive(&f));
  // The work starts on the new language's first text.
  QCOMPARE(focus(), tableau(f));
  QCOMPARE(tableau(f)->currentIndex(), tableau(f)->model()->index(0, 0));
  saisir(f, 1, 1, QStringLiteral("Cancel"));
  saisir(f, 2, 3, QStringLiteral("D'accord"));
  m.dlg.attendremessage(REPONSE_OUI);
  QTest::mouseClick(bouton(f, "cmdOk"), Qt::LeftButton);
  QCOMPARE(m.dlg.verifier(), QString());
  QCOMPARE(m.lire(QStringLiteral("EN")), lignescrlf({"[NOVALECTOR 2000]", "5=Cancel", "4=", "6="}));
  QCOMPARE(m.lire(QStringLiteral("DE")), lignescrlf({"[NOVALECTOR 2000]", "5=", "4=", "6="}));
  // The file giving the rows is written line by line, as it was read.
  QCOMPARE(m.lire(QStringLiteral("FR")), lignescrlf({"[NOVALECTOR 2000]", "5=Annuler", "4=D'accord", "6=Aide"}));
  QCOMPARE(m.lirecopie(QStringLiteral("FR")), fr);
  QVERIFY(!m.inst.existe(Montage::copie(QStringLiteral("EN"))));
}

void TestFrmRessource::aucunelangue() {
  // With no language in the table there is nothing to open and nothing to report: the grid has the
  // number column alone, and no busy cursor is left behind.
  Montage m({});
  frmRessource f;
  QCOMPARE(m.dlg.verifier(), QString());
  QCOMPARE(m.dlg.appels.size(), 0);
  QCOMPARE(grille(f), QList<QStringList>({{"N°"}}));
  QCOMPARE(QApplication::overrideCursor(), nullptr);
}

// An extension that could name a file outside the "langues" folder: the
// language is never opened, nothing is read or written through it, and the
// administrator is told which one.
void TestFrmRessource::extensionsortante_data() {
  QTest::addColumn<QString>("extension");
  // After the file name this reads langues/RES2000.OLD/../../../ESCAPED.txt. From
  // a/b/langues/RES2000.OLD the three steps up pass langues and a/b and end in a, so the file
  // would be a/ESCAPED.txt, which the case looks for at the end.
  QTest::newRow("out of the installation") << QStringLiteral("OLD/../../../ESCAPED.txt");
  QTest::newRow("into a sub-folder") << QStringLiteral("OLD/x");
  QTest::newRow("too long") << QStringLiteral("ABCD");
}

void TestFrmRessource::extensionsortante() {
  QFETCH(QString, extension);
  Montage m({{QStringLiteral("FR"), QStringLiteral("Français")},
             {extension, QStringLiteral("Piège")},
             {QStringLiteral("EN"), QStringLiteral("English")}});
  // The application folder two levels down, so "../../../" stays in the test's own folder.
  parametre<Reglage::BASE_APPLICATION>() = m.inst.chemin(QStringLiteral("a/b"));
  const auto ecrire = [&](const QString& relatif, const QStringList& lignes) {
    m.inst.ecrire(QStringLiteral("a/b/langues/") + relatif, lignescrlf(lignes));
  };
  ecrire(QStringLiteral("RES2000.FR"), FR_EXEMPLE);
  ecrire(QStringLiteral("RES2000.EN"), EN_EXEMPLE);
  ecrire(QStringLiteral("RES2000.OLD/x"), {"[NOVALECTOR 2000]", "4=Dedans"});
  ecrire(QStringLiteral("RES2000.ABCD"), {"[NOVALECTOR 2000]", "4=Long"});
  const auto releve = [&] {
    QMap<QString, QByteArray> r;
    QDirIterator it(m.inst.dossier(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString c = it.next();
      if (!c.contains(QLatin1String("/a/b/langues/RES2000.FR")) &&
          !c.contains(QLatin1String("/a/b/langues/RES2000.EN")) && !c.endsWith(QLatin1String(".BAK")))
        r.insert(c, m.inst.lire(QDir(m.inst.dossier()).relativeFilePath(c)));
    }
    return r;
  };
  const QMap<QString, QByteArray> avant = releve();

  m.dlg.attendremessage(REPONSE_OK);
  frmRessource f;
  QCOMPARE(m.dlg.verifier(), QString());
  QCOMPARE(m.dlg.appels[0].texte, QStringLiteral("Langues non ouvertes :\r\nPiège (") + extension + QLatin1Char(')'));
  QCOMPARE(grille(f), QList<QStringList>({{"N°", "Français", "English"}, {"4", "OK", "Ok"}, {"5", "Annuler", ""}}));
  saisiretvalider(f, m.dlg, 1, 2, QStringLiteral("Fine"));
  QCOMPARE(m.inst.lire(QStringLiteral("a/b/langues/RES2000.EN")), lignescrlf({"[NOVALECTOR 2000]", "4=Fine", "5="}));
  QVERIFY(!m.inst.existe(QStringLiteral("a/ESCAPED.txt")));
  QCOMPARE(releve(), avant);
}

// Two languages naming one file, by the same extension or through a link,
// share one column: an edit made there is saved, never overwritten by the
// other language's copy of the old text.
void TestFrmRessource::fichierpartage() {
#ifdef Q_OS_WIN
  QSKIP("a link takes a privilege on Windows (QFile::link makes a shortcut there)");
#endif
  Montage m({{QStringLiteral("FR"), QStringLiteral("Français")},
             {QStringLiteral("EN"), QStringLiteral("English")},
             {QStringLiteral("FR"), QStringLiteral("Belge")},
             {QStringLiteral("CH"), QStringLiteral("Suisse")}});
  m.langue(QStringLiteral("FR"), FR_EXEMPLE);
  m.langue(QStringLiteral("EN"), EN_EXEMPLE);
  QVERIFY(QFile::link(QStringLiteral("RES2000.FR"), m.inst.chemin(Montage::fichier(QStringLiteral("CH")))));
  frmRessource f;
  QCOMPARE(grille(f), QList<QStringList>(
                          {{"N°", "Français / Belge / Suisse", "English"}, {"4", "OK", "Ok"}, {"5", "Annuler", ""}}));
  f.show();
  QVERIFY(QTest::qWaitForWindowActive(&f));
  saisir(f, 1, 1, QStringLiteral("D'accord"));
  m.dlg.attendremessage(REPONSE_OUI);
  QTest::mouseClick(bouton(f, "cmdOk"), Qt::LeftButton);
  QCOMPARE(m.dlg.verifier(), QString());
  QCOMPARE(m.lire(QStringLiteral("FR")), lignescrlf({"[NOVALECTOR 2000]", "4=D'accord", "5=Annuler"}));
  QCOMPARE(m.lirecopie(QStringLiteral("FR")), lignescrlf(FR_EXEMPLE));
  QCOMPARE(m.lire(QStringLiteral("CH")), m.lire(QStringLiteral("FR")));
  QCOMPARE(m.entrees(), QStringList({"RES2000.CH", "RES2000.EN", "RES2000.FR", "RES2000EN.BAK", "RES2000FR.BAK"}));
}

// A line of the first file whose number is no text number (beyond 16 bits,
// whatever follows it, or none at all) is no row, as a line without "=" is
// not: it is neither shown nor ever copied into another language's file.
void TestFrmRessource::numeroimpossible() {
  Montage m(FR_EN);
  const QByteArray marque("\xEF\xBB\xBF");
  m.inst.ecrire(Montage::fichier(QStringLiteral("FR")),
                marque + "[NOVALECTOR 2000]\r\n4=OK\r\n99999999\xE2\x98\x83=Neige\r\n9999999;id>/tmp/x;#=x\r\n"
                         "0=zero\r\n-5=moins\r\n32768=loin\r\n5=Annuler\r\n");
  m.langue(QStringLiteral("EN"), EN_EXEMPLE);
  frmRessource f;
  QCOMPARE(grille(f), QList<QStringList>({{"N°", "Français", "English"}, {"4", "OK", "Ok"}, {"5", "Annuler", ""}}));
  f.show();
  QVERIFY(QTest::qWaitForWindowActive(&f));
  saisir(f, 1, 2, QStringLiteral("Fine"));
  saisir(f, 2, 2, QStringLiteral("Cancel"));
  m.dlg.attendremessage(REPONSE_OUI);
  QTest::mouseClick(bouton(f, "cmdOk"), Qt::LeftButton);
  QCOMPARE(m.dlg.verifier(), QString());
  QCOMPARE(m.lire(QStringLiteral("EN")), lignescrlf({"[NOVALECTOR 2000]", "4=Fine", "5=Cancel"}));
  QCOMPARE(m.lire(QStringLiteral("FR")), marque + "[NOVALECTOR 2000]\r\n4=OK\r\n5=Annuler\r\n");
}

// The files of every language together are read up to a cap, their cells
// counted too: a language that would take them past it is not opened, is
// named, and its file is left as it is when the others are saved; past it
// from the first file on, nothing is opened.
void TestFrmRessource::plafond_data() {
  const qint64 plafond = ressource::PLAFONDLANGUES;
  const QStringList tous = {"Français (RES2000.FR)", "English (RES2000.EN)", "Deutsch (RES2000.DE)"};
  QTest::addColumn<QByteArray>("motif"); // the first file's filler, repeated; a comment line when empty
  QTest::addColumn<qint64>("remplifr");  // filler of each file, in bytes
  QTest::addColumn<qint64>("remplien");
  QTest::addColumn<qint64>("remplide");
  QTest::addColumn<QStringList>("colonnes");
  QTest::addColumn<QStringList>("fermees");
  QTest::newRow("all within") << QByteArray() << qint64(0) << plafond / 3 << plafond / 3
                              << QStringList{"Français", "English", "Deutsch"} << QStringList();
  QTest::newRow("the third past it") << QByteArray() << qint64(0) << plafond * 3 / 5 << plafond * 3 / 5
                                     << QStringList{"Français", "English"} << QStringList{"Deutsch (RES2000.DE)"};
  QTest::newRow("the second past it alone")
      << QByteArray() << qint64(0) << plafond + 1 << qint64(0) << QStringList{"Français", "Deutsch"}
      << QStringList{"English (RES2000.EN)"};
  QTest::newRow("the first past it") << QByteArray() << plafond << qint64(0) << qint64(0) << QStringList() << tous;
  // A tenth of the cap in bytes, but more rows than its cells hold.
  QTest::newRow("short lines in the first")
      << QByteArray("1=a\r\n") << plafond / 10 << qint64(0) << qint64(0) << QStringList() << tous;
  // Rows enough for two columns, not for three.
  QTest::newRow("short lines for the third")
      << QByteArray("1=a\r\n") << plafond / 25 << qint64(0) << qint64(0) << QStringList{"Français", "English"}
      << QStringList{"Deutsch (RES2000.DE)"};
}

void TestFrmRessource::plafond() {
  QFETCH(QByteArray, motif);
  QFETCH(qint64, remplifr);
  QFETCH(qint64, remplien);
  QFETCH(qint64, remplide);
  QFETCH(QStringList, colonnes);
  QFETCH(QStringList, fermees);
  Montage m(FR_EN_DE);
  // A comment line makes the size; the texts are those of the examples.
  const auto ecrire = [&](const QString& ext, const QStringList& lignes, qint64 rempli, const QByteArray& unite = {}) {
    QByteArray o = lignescrlf(lignes);
    if (rempli > 0 && unite.isEmpty()) o += "; " + QByteArray(rempli, 'x') + "\r\n";
    if (rempli > 0 && !unite.isEmpty()) o += unite.repeated(rempli / unite.size());
    m.inst.ecrire(Montage::fichier(ext), o);
    return o;
  };
  ecrire(QStringLiteral("FR"), FR_EXEMPLE, remplifr, motif);
  const QByteArray en = ecrire(QStringLiteral("EN"), EN_EXEMPLE, remplien);
  const QByteArray de = ecrire(QStringLiteral("DE"), {"[NOVALECTOR 2000]", "4=Gut", "5=Abbrechen"}, remplide);
  if (!fermees.isEmpty()) m.dlg.attendremessage(REPONSE_OK);
  frmRessource f;
  QCOMPARE(m.dlg.verifier(), QString());
  if (!fermees.isEmpty()) {
    QCOMPARE(m.dlg.appels.size(), 1);
    QCOMPARE(m.dlg.appels[0].texte,
             QStringLiteral("Langues non ouvertes (plus de 16 Mio) :\r\n") + fermees.join("\r\n"));
  } else {
    QCOMPARE(m.dlg.appels.size(), 0);
  }
  QCOMPARE(grille(f).value(0), QStringList{"N°"} + colonnes);
  if (colonnes.isEmpty()) {
    QCOMPARE(f.nombrelignes(), 1);
    return;
  }
  QCOMPARE(grille(f).value(1).value(1), QStringLiteral("OK"));
  saisiretvalider(f, m.dlg, 1, 1, QStringLiteral("D'accord"));
  // A comment is not kept; short lines are rows, written back as they were.
  const QByteArray lignes = motif.isEmpty() ? QByteArray() : motif.repeated(remplifr / motif.size());
  QCOMPARE(m.lire(QStringLiteral("FR")), lignescrlf({"[NOVALECTOR 2000]", "4=D'accord", "5=Annuler"}) + lignes);
  // Each file not opened is as it was, with no backup made of it.
  const QMap<QString, QByteArray> avant = {{"EN", en}, {"DE", de}};
  for (auto i = avant.cbegin(); i != avant.cend(); ++i) {
    const bool ferme = std::any_of(fermees.cbegin(), fermees.cend(),
                                   [&](const QString& n) { return n.contains("RES2000." + i.key()); });
    if (!ferme) continue;
    QVERIFY(m.lire(i.key()) == i.value());
    QVERIFY(!m.inst.existe(Montage::copie(i.key())));
  }
}

// Widgets need a QApplication, which the guiless form of this macro does not create.
QTEST_MAIN(TestFrmRessource)
#include "test_frmRessource.moc"
