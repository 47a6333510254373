// The tool bar tab: images of the preview bar, and the editing commands
// through the browsing / entering / editing states.
// Kept as one program past 400 lines: its cases share one fixture and read
// as one behaviour.
#include "core/catalogue.h"
#include "core/dialogues.h"
#include "core/etat.h"
#include "core/fichiers.h"
#include "core/textes.h"
#include "fauxdialogues.h"
#include "installation.h"
#include "mainwindow/pilote.h"
#include "pilote_commun.h"
#include "programmes.h"
#include "toolbar/ongletoutils.h"
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// ---------------------------------------------------------------- fixtures

constexpr QRgb ROUGE = 0xFFFF0000, BLEU = 0xFF0000FF, JAUNE = 0xFFFFFF00, VERT = 0xFF008000, MAGENTA = 0xFFFF00FF,
               CYAN = 0xFF00FFFF, GRIS = 0xFFC0C0C0, TRANSPARENT = 0;

// A picture of four solid quadrants.
QImage quadrants(int cote, QRgb hg, QRgb hd, QRgb bg, QRgb bd) {
  // The image is unpremultiplied ARGB, so setPixel stores each QRgb as given and TRANSPARENT stays
  // a plain zero pixel that later comparisons can read back exactly.
  QImage i(cote, cote, QImage::Format_ARGB32);
  for (int y = 0; y < cote; ++y)
    for (int x = 0; x < cote; ++x) {
      // Integer halves place the borders: with a side of 32, rows and columns 0 to 15 are top and
      // left, 16 to 31 bottom and right. An even side gives four equal squares.
      const bool haut = y < cote / 2, gauche = x < cote / 2;
      i.setPixel(x, y, haut ? (gauche ? hg : hd) : (gauche ? bg : bd));
    }
  return i;
}

// Bitmap and icon files store numbers low byte first, whatever the machine: 40 is written as 28 00
// in hexadecimal. Writing byte by byte keeps the result independent of the host's byte order.
void ajoute16(QByteArray& b, quint16 v) { b.append(char(v & 0xFF)).append(char(v >> 8)); }
// The low half goes first to keep the same byte order over four bytes: 0x00010002 comes out as 02
// 00 01 00.
void ajoute32(QByteArray& b, quint32 v) {
  ajoute16(b, quint16(v & 0xFFFF));
  ajoute16(b, quint16(v >> 16));
}

// Builds a one-image icon file: a 6-byte header, one 16-byte directory entry, then the bitmap data
// from dibicone. The fields must be appended in exactly this order, since a reader finds them by
// position alone.
QByteArray fichierico(const QImage& image) {
  const QByteArray dib = dibicone(image);
  QByteArray b;
  ajoute16(b, 0);
  ajoute16(b, 1);
  ajoute16(b, 1);
  // Width and height take one byte each in an icon directory, so the image has to be smaller than
  // 256 pixels a side. The two zero bytes are the colour count and a reserved byte.
  b.append(char(image.width())).append(char(image.height())).append('\0').append('\0');
  ajoute16(b, 1);
  ajoute16(b, 32);
  // The entry ends with the length of the image data and its offset from the start of the file: 6
  // + 16 = 22, the first byte after the directory.
  ajoute32(b, quint32(dib.size()));
  ajoute32(b, 22);
  return b + dib;
}

// An 8-bit run-length encoded bitmap of 32 x 32: top half red then light
// grey, bottom half cyan.
QByteArray fichierrle() {
  // The order matters: the runs below name colours by their index here, 0 for cyan, 1 for red and
  // 2 for light grey.
  const QList<QRgb> palette = {CYAN, ROUGE, GRIS};
  QByteArray donnees;
  // Each run is a pair of bytes, a pixel count then a palette index. The runs of a row must add up
  // to the width: 32 in one run for the lower rows, 16 + 16 for the upper ones.
  for (int y = 0; y < 32; ++y) { // bottom-up
    if (y < 16) {
      donnees.append(char(32)).append(char(0));
    } else {
      donnees.append(char(16)).append(char(1)).append(char(16)).append(char(2));
    }
    // A zero count introduces an escape: 0 0 ends the row, and 0 1 after the loop ends the whole
    // bitmap.
    donnees.append('\0').append('\0');
  }
  donnees.append('\0').append('\x01');
  QByteArray entete;
  // The information header is 40 bytes: its own size, width, height, planes, bits per pixel,
  // compression, data size, two resolutions, colours used and important colours. A positive height
  // means the rows are stored from the bottom up, which is why the loop above starts with the cyan
  // half.
  ajoute32(entete, 40);
  ajoute32(entete, 32);
  ajoute32(entete, 32);
  ajoute16(entete, 1);
  ajoute16(entete, 8);
  // Compression 1 is 8-bit run-length encoding; with 0 the runs would be read as raw pixels.
  ajoute32(entete, 1);
  ajoute32(entete, quint32(donnees.size()));
  ajoute32(entete, 0);
  ajoute32(entete, 0);
  // The number of palette entries has to be stated. With zero here an 8-bit bitmap is taken to
  // have 256 entries, and the pixel data would no longer follow where it is expected.
  ajoute32(entete, quint32(palette.size()));
  ajoute32(entete, 0);
  // Palette entries are stored blue, green, red and a reserved zero, the reverse of the order the
  // QRgb constants are written in.
  for (QRgb c : palette) entete.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c))).append('\0');
  QByteArray b("BM");
  // The pixel data starts after the 14-byte file header, the 40-byte information header and three
  // palette entries of 4 bytes: 14 + 40 + 12 = 66. The runs take 16 x 4 + 16 x 6 + 2 = 162 bytes,
  // so the file size written next is 228.
  const quint32 debut = 14 + quint32(entete.size());
  ajoute32(b, debut + quint32(donnees.size()));
  ajoute32(b, 0);
  ajoute32(b, debut);
  return b + entete + donnees;
}

// The program's icon: red, light grey, see-through, blue.
QImage imageprogramme() { return quadrants(32, ROUGE, GRIS, TRANSPARENT, BLEU); }
// The icon file's image.
QImage imageico() { return quadrants(32, JAUNE, VERT, GRIS, TRANSPARENT); }
// A bitmap twice the bar's size.
QImage imagebmp() { return quadrants(64, MAGENTA, GRIS, VERT, ROUGE); }

// The colours expected in an image, top left, top right, bottom left, bottom right, in the same
// order as the arguments of quadrants(). A value with zero alpha means see-through, whatever its
// colour bits.
struct Quatre {
  QRgb hg, hd, bg, bd;
};
// Compared with the source pictures, light grey is expected to turn see-through in the tab's
// images: imageprogramme() has GRIS at the top right, and TRANSPARENT is expected there. The same
// holds for each picture below that contains GRIS.
const Quatre ATTENDUPROGRAMME{ROUGE, TRANSPARENT, TRANSPARENT, BLEU};
const Quatre ATTENDUICO{JAUNE, VERT, TRANSPARENT, TRANSPARENT};
// The source is 64 x 64 and the result 32 x 32. The quadrant borders fall on whole pixels at both
// sizes, so the solid colours can be compared exactly after the reduction.
const Quatre ATTENDUBMP{MAGENTA, TRANSPARENT, VERT, ROUGE};
const Quatre ATTENDURLE{ROUGE, TRANSPARENT, CYAN, CYAN};
const Quatre ATTENDUVIDE{TRANSPARENT, TRANSPARENT, TRANSPARENT, TRANSPARENT};

// Tells the cases where no picture is expected, in which the button must show a placeholder
// although the stored image is blank.
bool sansimage(const Quatre& q) {
  return q.hg == TRANSPARENT && q.hd == TRANSPARENT && q.bg == TRANSPARENT && q.bd == TRANSPARENT;
}

// Something of it shows: at least one pixel that is not see-through.
bool visible(const QImage& image) {
  // Converting first makes pixel() give a true alpha for any source format, including
  // premultiplied or opaque ones.
  const QImage i = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < i.height(); ++y)
    for (int x = 0; x < i.width(); ++x)
      if (qAlpha(i.pixel(x, y)) != 0) return true;
  return false;
}

// Every pixel of each quadrant, transparent ones compared by alpha only.
QString ecart(const QImage& image, const Quatre& q) {
  // The answer is a text rather than a bool: empty for a match, otherwise the first difference
  // found. Comparing it with QString() makes a failed check print the pixel and both colours. The
  // size is tested first because the loops read a fixed 32 x 32 area.
  if (image.size() != QSize(32, 32)) return u"size %1 x %2"_s.arg(image.width()).arg(image.height());
  const QImage i = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // Picks the expected quadrant with the same halves as quadrants(): pixel (20, 3) is in the
      // top right one, so it is compared with hd.
      const QRgb a = y < 16 ? (x < 16 ? q.hg : q.hd) : (x < 16 ? q.bg : q.bd);
      const QRgb p = i.pixel(x, y);
      const bool bon = qAlpha(a) == 0 ? qAlpha(p) == 0 : p == a;
      if (!bon)
        return u"pixel (%1, %2) is %3, expected %4"_s.arg(x).arg(y).arg(QString::number(p, 16), QString::number(a, 16));
    }
  return QString();
}

// -------------------------------------------------------------- the bench

// An installation with tool files under "outils", the tab built on it.
struct Banc {
  // Members are destroyed in reverse order, so the tab goes first, while the fake dialogs and the
  // temporary installation still exist. Keep onglet last.
  InstallationTemporaire inst;
  FauxDialogues faux;
  std::unique_ptr<OngletOutils> onglet;

  // Only lays the picture files on disk. The tab does not exist until demarrer() runs, so a test
  // can add files of its own in between, as resolution() does.
  Banc() {
    inst.ecrire(u"outils/prog.exe"_s, fichierpe(imageprogramme()));
    inst.ecrire(u"outils/icone.ico"_s, fichierico(imageico()));
    inst.ecrire(u"outils/image.bmp"_s, fichierbmp(imagebmp()));
    inst.ecrire(u"outils/rle.bmp"_s, fichierrle());
    // The empty files exist but hold no picture, which is a different case from the absent names
    // used in the tests.
    inst.ecrire(u"outils/vide.exe"_s, QByteArray());
    inst.ecrire(u"outils/vide.ico"_s, QByteArray());
    inst.ecrire(u"outils/pasuneimage.ico"_s, "not a picture at all, only text");
  }
  // Ends with the separator, so a file name can be appended directly and the value can serve as a
  // CHEMIN entry.
  QString outils() const { return inst.chemin(u"outils"_s) + SEPARATEUR; }

  // Tools given as "key=value" lines of section TOOLS (without the number
  // count), started as the program does.
  void demarrer(const QStringList& lignestools) {
    // The order is needed: pilote.ini has to be on disk before the program's data is loaded, and
    // the tab is initialised from that data. An empty list leaves just the section title, which
    // gives a tab without tools.
    inst.ecrire(u"pilote.ini"_s, lignescrlf(QStringList{u"[TOOLS]"_s} + lignestools));
    inst.chargercoeur();
    onglet = std::make_unique<OngletOutils>();
    onglet->initialiser();
    onglet->show();
  }
  // n tools, numbered in their command and tool tip, the icon of the ico file.
  void demarreravec(int n, const QString& icone = QString()) {
    // Both %1 markers of a pattern are replaced by one arg() call, so tool 2 gets
    // COMMANDE2=outil2.exe. These programs do not exist in the folder, which leaves the icon file
    // as the source of the picture.
    QStringList l{u"NOMBRE=%1"_s.arg(n)};
    for (int i = 1; i <= n; ++i)
      l << u"COMMANDE%1=outil%1.exe"_s.arg(i) << u"CHEMIN%1=%2"_s.arg(i).arg(outils())
        << u"ICONE%1=%2"_s.arg(i).arg(icone.isEmpty() ? outils() + u"icone.ico"_s : icone)
        << u"INFO-BULLE%1=bulle %1"_s.arg(i) << u"PARAM%1="_s.arg(i);
    demarrer(l);
  }

  // Finds a control by its type and object name, so renaming an object in the tab breaks the tests
  // here. A missing control stops the whole program with its name: the checking macros are meant
  // for functions that return nothing, and a null pointer would crash later with no explanation.
  template <class T>
  T* w(const QString& nom) const {
    T* t = onglet->findChild<T*>(nom);
    if (!t) qFatal("no control %s", qPrintable(nom));
    return t;
  }
  QLineEdit* ligne(const char* nom) const { return w<QLineEdit>(QString::fromLatin1(nom)); }
  QPushButton* bouton(const char* nom) const { return w<QPushButton>(QString::fromLatin1(nom)); }
  QToolBar* barre() const { return w<QToolBar>(u"Toolbar1"_s); }
  QList<QAction*> actions() const { return barre()->actions(); }
  // Tools are counted from 1 as in tableoutils, while the list of actions starts at 0, hence the n
  // - 1. Asking for a button that is not there is out of range, so the tests check the number of
  // actions before they use it.
  QToolButton* boutonoutil(int n) const {
    return qobject_cast<QToolButton*>(barre()->widgetForAction(actions().at(n - 1)));
  }
  // Takes the picture from the button's own icon, not from toolsimage(): the two differ for a tool
  // without a picture, whose button shows a placeholder.
  QImage imagebouton(int n) const { return boutonoutil(n)->icon().pixmap(32, 32).toImage(); }
  QImage picture1() const { return w<QLabel>(u"Picture1"_s)->pixmap().toImage(); }
  // Reads slots 1 to nombreoutils of the global table and leaves slot 0 out. Comparing this list
  // with names checks both the count and the order of the tools.
  QStringList commandes() const {
    QStringList c;
    for (int i = 1; i <= etat().nombreoutils; ++i) c << etat().tableoutils[i].commande;
    return c;
  }
  // Goes through a real mouse event, so a disabled button does not react. Calling the tab's method
  // directly would not show that.
  void cliquer(int n) const { QTest::mouseClick(boutonoutil(n), Qt::LeftButton); }
  void cliquer(const char* nom) const { QTest::mouseClick(bouton(nom), Qt::LeftButton); }
};

// The object names of the five edit boxes, one for each text field of a tool, shared by the checks
// that apply to all of them.
const char* const BOITES[] = {"lignecommande", "lignechemin", "ligneicone", "ligneinfobulle", "ligneparam"};

// The browsing state: the bar enabled with nothing pressed, the boxes empty
// and disabled, only nouveaubouton visible (below 20 tools).
void verifienavigation(const Banc& b) {
  // A failed check returns from this function alone: the failure is recorded, but the calling test
  // goes on with its next line.
  QVERIFY(b.barre()->isEnabled());
  for (QAction* a : b.actions()) QVERIFY(!a->isChecked());
  for (const char* n : BOITES) {
    QVERIFY2(!b.ligne(n)->isEnabled(), n);
    QVERIFY2(b.ligne(n)->text().isEmpty(), n);
  }
  // isHidden() tells whether the control itself was hidden, whatever the state of its parents, so
  // the answer does not depend on the tab being on screen.
  QCOMPARE(b.bouton("nouveaubouton")->isHidden(), etat().nombreoutils == 20);
  for (const char* n : {"validerbouton", "Supprimer", "annuler", "decalgauche", "decaldroite", "selectionfichier_0",
                        "selectionfichier_1"})
    QVERIFY2(b.bouton(n)->isHidden(), n);
  // The emptied preview must still be a 32 x 32 image, fully see-through; a null pixmap would fail
  // on its size.
  QCOMPARE(ecart(b.picture1(), ATTENDUVIDE), QString());
}

// Editing tool n: its fields in the enabled boxes, its button pressed.
void verifieedition(const Banc& b, int n) {
  // The expected texts are read from the table, so this also proves that the boxes agree with the
  // stored tool after a move or a refused deletion.
  QCOMPARE(int(b.onglet->outilcourant()), n);
  QVERIFY(!b.barre()->isEnabled());
  // One button at most is pressed: checking each of them catches a previous tool left pressed as
  // well as the current one not pressed.
  for (int i = 1; i <= b.actions().size(); ++i) QCOMPARE(b.actions()[i - 1]->isChecked(), i == n);
  const descriptionoutil& t = etat().tableoutils[n];
  QCOMPARE(b.ligne("lignecommande")->text(), t.commande);
  QCOMPARE(b.ligne("lignechemin")->text(), t.chemin);
  QCOMPARE(b.ligne("ligneicone")->text(), t.icone);
  QCOMPARE(b.ligne("ligneinfobulle")->text(), t.infobulle);
  QCOMPARE(b.ligne("ligneparam")->text(), t.param);
  for (const char* nom : BOITES) QVERIFY2(b.ligne(nom)->isEnabled(), nom);
  QVERIFY(b.bouton("nouveaubouton")->isHidden());
  for (const char* nom : {"validerbouton", "Supprimer", "annuler", "selectionfichier_0", "selectionfichier_1"})
    QVERIFY2(!b.bouton(nom)->isHidden(), nom);
  // The arrows follow the neighbours: of three tools, the first has only the right arrow, the
  // second both, the third only the left one. A single tool has neither.
  QCOMPARE(b.bouton("decaldroite")->isHidden(), n >= etat().nombreoutils);
  QCOMPARE(b.bouton("decalgauche")->isHidden(), n <= 1);
  // The preview and the image kept for the tool must be identical pixel for pixel. The conversion
  // brings the label's pixmap to a common format before comparing.
  QCOMPARE(b.picture1().convertToFormat(QImage::Format_ARGB32), b.onglet->toolsimage().at(n));
}

} // namespace

// Lets QTest carry a Quatre in a data column and QFETCH read it back. The macro has to stand at
// global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Quatre)

class TestOngletOutils : public QObject {
  Q_OBJECT
private slots:
  // QTest runs the private slots in this order. A slot ending in _data fills a table first, and
  // the slot of the same name without the suffix then runs once for each row.
  void ouverture();
  void imagesdesoutils_data();
  void imagesdesoutils();
  void infobulles();
  void chargement_data();
  void chargement();
  void resolution_data();
  void resolution();
  void selection_data();
  void selection();
  void nouvelOutil();
  void nouvelOutilVide();
  void nouvelOutilIconeTapee_data();
  void nouvelOutilIconeTapee();
  void validerOutilExistant();
  void suppression_data();
  void suppression();
  void suppressionRefusee();
  void vingtOutils();
  void deplacements();
  void choixProgramme();
  void choixIcone();
  void evenementsdeschamps();
  void sauvegardeapresedition();
  void cinqdemarragesetsauvegardes();
};

void TestOngletOutils::ouverture() {
  Banc b;
  b.demarreravec(3);
  QCOMPARE(b.actions().size(), 3);
  QCOMPARE(b.barre()->iconSize(), QSize(32, 32));
  QCOMPARE(b.bouton("nouveaubouton")->text(), chargetexte(2406));
  QCOMPARE(b.bouton("annuler")->text(), chargetexte(1118));
  QCOMPARE(b.bouton("Supprimer")->text(), chargetexte(1122));
  QCOMPARE(b.bouton("validerbouton")->text(), chargetexte(2407));
  QCOMPARE(b.bouton("selectionfichier_0")->text(), u"..."_s);
  QCOMPARE(b.bouton("selectionfichier_1")->text(), u"..."_s);
  for (int i = 0; i < 5; ++i) {
    auto* l = b.w<QLabel>(u"labeltools_%1"_s.arg(i));
    // The labels are numbered from 0 and their texts follow each other in the catalogue:
    // labeltools_0 has text 2410 and labeltools_4 has 2414. Plain text format keeps a caption from
    // being read as markup.
    QCOMPARE(l->text(), chargetexte(qint16(2410 + i)));
    QCOMPARE(l->textFormat(), Qt::PlainText);
  }
  for (QAction* a : b.actions()) {
    QVERIFY(a->isCheckable());
    QVERIFY(a->text().isEmpty());
  }
  for (const char* nom : {"decalgauche", "decaldroite"}) {
    QPushButton* fleche = b.bouton(nom);
    QVERIFY(fleche->text().isEmpty());
    // The view compares the characters of the name; comparing the two char pointers would depend
    // on whether equal literals share an address.
    const QString fichier = nom == QByteArrayView("decalgauche") ? u":/images/gauche.png"_s : u":/images/droite.png"_s;
    // Without this check two missing pictures would give two equal null images, and the comparison
    // below would pass for nothing.
    QVERIFY(QFile::exists(fichier));
    QCOMPARE(fleche->icon().pixmap(16, 16).toImage(), QIcon(fichier).pixmap(16, 16).toImage());
    QVERIFY(!fleche->icon().isNull());
  }
  auto* p2 = b.w<QLabel>(u"Picture2"_s);
  QVERIFY(p2->isHidden());
  QVERIFY(!b.w<QLabel>(u"Picture1"_s)->isHidden());
  QCOMPARE(b.w<QLabel>(u"Picture1"_s)->size(), QSize(32, 32));
  verifienavigation(b);
  QCOMPARE(b.faux.verifier(), QString());
}

// Tool 2 is the case; tool 1 always has an image, so a tool that gets none
// shows whether it repeats the image before it.
void TestOngletOutils::imagesdesoutils_data() {
  QTest::addColumn<QString>("chemin");
  QTest::addColumn<QString>("commande");
  QTest::addColumn<QString>("icone");
  QTest::addColumn<Quatre>("attendu");
  // The temporary folder is not known when the rows are built, since each run makes its own bench.
  // The marker is replaced by the real path in the test itself.
  const QString o = u"<outils>"_s;
  QTest::newRow("program icon") << o << u"prog.exe"_s << QString() << ATTENDUPROGRAMME;
  QTest::newRow("icon file") << o << u"absent.exe"_s << o + u"icone.ico"_s << ATTENDUICO;
  QTest::newRow("bitmap, stretched") << QString() << QString() << o + u"image.bmp"_s << ATTENDUBMP;
  QTest::newRow("run-length bitmap") << QString() << QString() << o + u"rle.bmp"_s << ATTENDURLE;
  // In this row and the next two prog.exe does have an icon, yet no picture is expected: an icon
  // file that is named but unusable is not replaced by the program's icon.
  QTest::newRow("icon file missing") << o << u"prog.exe"_s << o + u"absent.ico"_s << ATTENDUVIDE;
  QTest::newRow("icon file empty") << o << u"prog.exe"_s << o + u"vide.ico"_s << ATTENDUVIDE;
  QTest::newRow("icon file not a picture") << o << u"prog.exe"_s << o + u"pasuneimage.ico"_s << ATTENDUVIDE;
  QTest::newRow("program missing") << o << u"absent.exe"_s << QString() << ATTENDUVIDE;
  QTest::newRow("program empty") << o << u"vide.exe"_s << QString() << ATTENDUVIDE;
  // Expects the folder and the command to be joined as they stand: without the separator they name
  // outilsprog.exe, which does not exist.
  QTest::newRow("folder without separator") << u"<outils-sans>"_s << u"prog.exe"_s << QString() << ATTENDUVIDE;
  QTest::newRow("nothing at all") << QString() << QString() << QString() << ATTENDUVIDE;
}

void TestOngletOutils::imagesdesoutils() {
  QFETCH(QString, chemin);
  QFETCH(QString, commande);
  QFETCH(QString, icone);
  QFETCH(Quatre, attendu);
  Banc b;
  const QString o = b.outils();
  // chopped(1) removes the final separator for the row that needs a folder without it.
  chemin.replace(u"<outils-sans>"_s, o.chopped(1)).replace(u"<outils>"_s, o);
  icone.replace(u"<outils>"_s, o);
  b.demarrer({u"NOMBRE=2"_s, u"COMMANDE1=a.exe"_s, u"CHEMIN1="_s, u"ICONE1=%1icone.ico"_s.arg(o),
              u"COMMANDE2="_s + commande, u"CHEMIN2="_s + chemin, u"ICONE2="_s + icone});
  // Two tools give three images, because the list is indexed by tool number and position 0 belongs
  // to no tool.
  QCOMPARE(b.onglet->toolsimage().size(), 3);
  QCOMPARE(b.actions().size(), 2);
  QCOMPARE(ecart(b.onglet->toolsimage().at(1), ATTENDUICO), QString());
  QCOMPARE(ecart(b.onglet->toolsimage().at(2), attendu), QString());
  QCOMPARE(ecart(b.imagebouton(1), ATTENDUICO), QString());
  // A tool whose files give no picture still shows a button: the placeholder.
  if (sansimage(attendu)) {
    // The stored image is blank but the button is not. The second check makes sure that what it
    // shows is not the picture of tool 1 carried over.
    QVERIFY(visible(b.imagebouton(2)));
    QVERIFY(!ecart(b.imagebouton(2), ATTENDUICO).isEmpty());
  } else {
    QCOMPARE(ecart(b.imagebouton(2), attendu), QString());
  }
  // The same source shown by the preview of the edited tool.
  b.cliquer(2);
  QCOMPARE(ecart(b.picture1(), attendu), QString());
  b.cliquer("annuler");
  // The same source is tried a third way, through a new entry. Its preview starts blank, so a
  // source without a picture must leave it blank.
  b.onglet->nouveloutil();
  b.ligne("lignechemin")->setText(chemin);
  b.ligne("lignecommande")->setText(commande);
  b.ligne("ligneicone")->setText(icone);
  // setText() does not count as the user leaving a box, so the refresh that normally follows has
  // to be asked for here.
  b.onglet->afficheicone();
  QCOMPARE(ecart(b.picture1(), attendu), QString());
  QCOMPARE(b.faux.verifier(), QString());
}

void TestOngletOutils::infobulles() {
  Banc b;
  const QString balisee = u"<b>Bold</b> & <i>co</i>  two  spaces"_s;
  // Checks the sample itself: if Qt did not take this text for markup, the test would pass even
  // with the tool tip set unescaped.
  QVERIFY(Qt::mightBeRichText(balisee));
  b.demarrer({u"NOMBRE=3"_s, u"INFO-BULLE1="_s + balisee, u"INFO-BULLE2="_s, u"INFO-BULLE3=Plain"_s});
  QCOMPARE(b.actions().size(), 3);
  QTextDocument doc;
  // The tool tip is expected to be escaped HTML, so it is rendered and read back as plain text.
  // Tags, the ampersand and the double spaces must all come back as typed.
  doc.setHtml(b.boutonoutil(1)->toolTip());
  QCOMPARE(doc.toPlainText(), balisee);
  // An empty text must stay empty and not become an empty HTML paragraph, which would no longer be
  // an empty tool tip.
  QVERIFY(b.boutonoutil(2)->toolTip().isEmpty());
  doc.setHtml(b.boutonoutil(3)->toolTip());
  QCOMPARE(doc.toPlainText(), u"Plain"_s);
}

// Reading section TOOLS at start-up.
void TestOngletOutils::chargement_data() {
  QTest::addColumn<QStringList>("lignes");
  QTest::addColumn<QStringList>("commandes");
  // Without NOMBRE the tools are not looked for at all, even though COMMANDE1 is there.
  QTest::newRow("no count") << QStringList{u"COMMANDE1=a.exe"_s} << QStringList{};
  // The value starts with a space, the form in which the count is written back on saving, so
  // reading has to accept it. Entries 3 to 5 are beyond the count and are left out.
  QTest::newRow("count 2 of 5 in the file") << QStringList{u"NOMBRE= 2"_s,   u"COMMANDE1=a"_s, u"COMMANDE2=b"_s,
                                                           u"COMMANDE3=c"_s, u"COMMANDE4=d"_s, u"COMMANDE5=e"_s}
                                            << QStringList{u"a"_s, u"b"_s};
  // The file holds 25 tools and announces them all, but only the first 20 are expected: the table
  // is cut at its limit, not refused as a whole.
  QStringList vingtcinq{u"NOMBRE=25"_s};
  QStringList vingt;
  for (int i = 1; i <= 25; ++i) {
    vingtcinq << u"COMMANDE%1=c%1"_s.arg(i);
    if (i <= 20) vingt << u"c%1"_s.arg(i);
  }
  QTest::newRow("count above 20") << vingtcinq << vingt;
  // A negative count is taken as zero tools.
  QTest::newRow("negative count") << QStringList{u"NOMBRE=-3"_s, u"COMMANDE1=a"_s} << QStringList{};
}

void TestOngletOutils::chargement() {
  QFETCH(QStringList, lignes);
  QFETCH(QStringList, commandes);
  Banc b;
  b.demarrer(lignes);
  QCOMPARE(b.commandes(), commandes);
  QCOMPARE(b.actions().size(), commandes.size());
  QCOMPARE(b.onglet->toolsimage().size(), commandes.size() + 1);
  QCOMPARE(b.bouton("nouveaubouton")->isHidden(), commandes.size() == 20);
}

// A relative CHEMIN or PARAM that a search for ordinary entries does not find
// is taken relative to the application folder; an absolute one never is.
void TestOngletOutils::resolution_data() {
  QTest::addColumn<QString>("valeur");
  QTest::addColumn<bool>("prefixe");
  QTest::newRow("empty") << QString() << false;
  QTest::newRow("folder holding files") << u"<app>outils/"_s << false;
  QTest::newRow("existing file") << u"<app>outils/prog.exe"_s << false;
  // This row and the next two name nothing that exists, so they are the ones to receive the
  // application folder in front.
  QTest::newRow("relative folder") << u"outilsrelatifsxyz/"_s << true;
  QTest::newRow("relative file") << u"docrelatifxyz.txt"_s << true;
  // The colon is the fourth character, not the second, so this is no drive letter and the path
  // counts as relative.
  QTest::newRow("relative, drive-like letter later") << u"a/b:c.exe"_s << true;
  // From here to the missing file, the rows name things that a search for ordinary files may miss,
  // yet they are already absolute. Prefixing them would put the application folder in the path
  // twice.
  QTest::newRow("folder without separator") << u"<app>outils"_s << false;
  QTest::newRow("folder holding only a folder") << u"<app>dossiers/"_s << false;
  QTest::newRow("folder holding only a hidden file") << u"<app>caches/"_s << false;
  QTest::newRow("hidden file") << u"<app>caches/.cache"_s << false;
  QTest::newRow("missing file") << u"<app>outils/absent.exe"_s << false;
  QTest::newRow("absolute, another machine") << u"/nulle/part/prog.exe"_s << false;
  // Paths in the Windows style count as absolute on each platform the test runs on, so a
  // pilote.ini brought from another machine keeps them unchanged.
  QTest::newRow("drive letter") << u"C:\\Prog\\x.exe"_s << false;
  QTest::newRow("drive letter, lower case, forward") << u"d:/outils/"_s << false;
  QTest::newRow("backslash root") << u"\\\\serveur\\partage\\x.exe"_s << false;
}

void TestOngletOutils::resolution() {
  QFETCH(QString, valeur);
  QFETCH(bool, prefixe);
  Banc b;
  // These make dossiers hold nothing but a subfolder, and caches nothing but a file whose name
  // starts with a dot.
  b.inst.ecrire(u"dossiers/sous/x.txt"_s, "x");
  b.inst.ecrire(u"caches/.cache"_s, "x");
  valeur.replace(u"<app>"_s, b.inst.dossier() + SEPARATEUR);
  b.demarrer({u"NOMBRE=1"_s, u"CHEMIN1="_s + valeur, u"PARAM1="_s + valeur});
  // The application folder ends with its separator: the join holds one.
  QVERIFY(parametre<Reglage::BASE_APPLICATION>().endsWith(SEPARATEUR));
  // With the prefix, outilsrelatifsxyz/ becomes the application folder followed by
  // outilsrelatifsxyz/. The same value is given to CHEMIN and PARAM, which must follow the same
  // rule.
  const QString attendu = prefixe ? parametre<Reglage::BASE_APPLICATION>() + valeur : valeur;
  QCOMPARE(etat().tableoutils[1].chemin, attendu);
  QCOMPARE(etat().tableoutils[1].param, attendu);
}

void TestOngletOutils::selection_data() {
  QTest::addColumn<int>("n");
  QTest::newRow("first") << 1;
  QTest::newRow("middle") << 2;
  QTest::newRow("last") << 3;
}

void TestOngletOutils::selection() {
  QFETCH(int, n);
  Banc b;
  // Each tool takes its picture from a different kind of source, a program, an icon file and a
  // run-length bitmap, so a preview showing the wrong tool is noticed.
  b.demarrer({u"NOMBRE=3"_s, u"COMMANDE1=prog.exe"_s, u"CHEMIN1="_s + b.outils(), u"INFO-BULLE1=one"_s, u"PARAM1=p1"_s,
              u"COMMANDE2=x.exe"_s, u"ICONE2="_s + b.outils() + u"icone.ico"_s, u"INFO-BULLE2=two"_s,
              u"COMMANDE3=y.exe"_s, u"ICONE3="_s + b.outils() + u"rle.bmp"_s, u"PARAM3=p3"_s});
  QCOMPARE(b.actions().size(), 3);
  b.cliquer(n);
  verifieedition(b, n);
  // The bar is disabled: another button cannot be picked.
  b.cliquer(n == 1 ? 2 : 1);
  verifieedition(b, n);
  const auto avant = etat().tableoutils;
  b.ligne("ligneinfobulle")->setText(u"changed, not validated"_s);
  b.cliquer("annuler");
  verifienavigation(b);
  // Cancelling leaves the number of the last tool in place. The browsing state is therefore
  // recognised by its controls, not by outilcourant().
  QCOMPARE(int(b.onglet->outilcourant()), n);
  QVERIFY(etat().tableoutils == avant);
  QCOMPARE(b.faux.verifier(), QString());
}

void TestOngletOutils::nouvelOutil() {
  Banc b;
  b.demarreravec(2);
  QCOMPARE(b.actions().size(), 2);
  b.cliquer("nouveaubouton");
  // -1 marks an entry that has no slot in the table yet; validating it will append a tool instead
  // of rewriting one.
  QCOMPARE(int(b.onglet->outilcourant()), -1);
  QVERIFY(!b.barre()->isEnabled());
  for (const char* n : BOITES) {
    QVERIFY2(b.ligne(n)->isEnabled(), n);
    QVERIFY2(b.ligne(n)->text().isEmpty(), n);
  }
  for (const char* n : {"validerbouton", "annuler", "selectionfichier_0", "selectionfichier_1"})
    QVERIFY2(!b.bouton(n)->isHidden(), n);
  // Deleting and moving need a tool that is already in the table, so their buttons stay hidden
  // during an entry.
  for (const char* n : {"nouveaubouton", "Supprimer", "decalgauche", "decaldroite"})
    QVERIFY2(b.bouton(n)->isHidden(), n);
  QCOMPARE(ecart(b.picture1(), ATTENDUVIDE), QString());

  b.ligne("lignecommande")->setText(u"prog.exe"_s);
  b.ligne("lignechemin")->setText(b.outils());
  b.ligne("ligneinfobulle")->setText(u"<new> tool"_s);
  b.ligne("ligneparam")->setText(u"-x"_s);
  b.onglet->afficheicone();
  QCOMPARE(ecart(b.picture1(), ATTENDUPROGRAMME), QString());
  b.cliquer("validerbouton");

  QCOMPARE(int(etat().nombreoutils), 3);
  // The fields are in the order command, folder, icon, tool tip, parameter. The icon stays empty:
  // the program's own picture is shown without its path being written as an icon.
  QCOMPARE(etat().tableoutils[3], (descriptionoutil{u"prog.exe"_s, b.outils(), QString(), u"<new> tool"_s, u"-x"_s}));
  QCOMPARE(b.actions().size(), 3);
  QCOMPARE(ecart(b.onglet->toolsimage().at(3), ATTENDUPROGRAMME), QString());
  QCOMPARE(ecart(b.imagebouton(3), ATTENDUPROGRAMME), QString());
  QTextDocument doc;
  doc.setHtml(b.boutonoutil(3)->toolTip());
  QCOMPARE(doc.toPlainText(), u"<new> tool"_s);
  verifienavigation(b);
  // The new button opens the new tool.
  b.cliquer(3);
  verifieedition(b, 3);
  QCOMPARE(b.faux.verifier(), QString());
}

void TestOngletOutils::nouvelOutilVide() {
  Banc b;
  // No lines at all, not even a count, so the bar starts empty and the entry below creates tool 1.
  b.demarrer({});
  QCOMPARE(b.actions().size(), 0);
  b.cliquer("nouveaubouton");
  b.cliquer("validerbouton");
  QCOMPARE(int(etat().nombreoutils), 1);
  // Validating an untouched entry is accepted and stores a tool whose fields are all empty.
  QCOMPARE(etat().tableoutils[1], descriptionoutil{});
  QCOMPARE(b.actions().size(), 1);
  QVERIFY(b.boutonoutil(1)->toolTip().isEmpty());
  QVERIFY(visible(b.imagebouton(1))); // the placeholder, never an empty gap
  verifienavigation(b);
  // Cancelling an entry adds nothing.
  b.cliquer("nouveaubouton");
  b.ligne("lignecommande")->setText(u"z.exe"_s);
  b.cliquer("annuler");
  QCOMPARE(int(etat().nombreoutils), 1);
  QCOMPARE(b.actions().size(), 1);
  verifienavigation(b);
}

// An icon path typed (no browsing, no focus change) shows on the new button as
// soon as the tool is validated, as the rebuilt bar would show it.
void TestOngletOutils::nouvelOutilIconeTapee_data() {
  QTest::addColumn<QString>("icone");
  QTest::addColumn<Quatre>("attendu");
  QTest::newRow("icon file") << u"icone.ico"_s << ATTENDUICO;
  QTest::newRow("bitmap") << u"image.bmp"_s << ATTENDUBMP;
}

void TestOngletOutils::nouvelOutilIconeTapee() {
  QFETCH(QString, icone);
  QFETCH(Quatre, attendu);
  Banc b;
  b.demarreravec(1);
  b.cliquer("nouveaubouton");
  // The program does not exist, so the expected picture can come from nowhere but the typed icon
  // path.
  b.ligne("lignecommande")->setText(u"absent.exe"_s);
  b.ligne("ligneicone")->setText(b.outils() + icone);
  b.cliquer("validerbouton");
  QCOMPARE(b.actions().size(), 2);
  QCOMPARE(ecart(b.imagebouton(2), attendu), QString());
  QCOMPARE(ecart(b.onglet->toolsimage().at(2), attendu), QString());
  // Rebuilding the bar from the table must give the same picture as adding the single button did;
  // otherwise the image would change at the next start.
  b.onglet->chargetoolbar();
  QCOMPARE(ecart(b.imagebouton(2), attendu), QString());
  QCOMPARE(b.faux.verifier(), QString());
}

void TestOngletOutils::validerOutilExistant() {
  Banc b;
  b.demarreravec(3);
  QCOMPARE(b.actions().size(), 3);
  b.cliquer(2);
  b.ligne("ligneicone")->setText(b.outils() + u"image.bmp"_s);
  b.ligne("ligneinfobulle")->setText(u"renamed"_s);
  b.ligne("lignecommande")->setText(u"autre.exe"_s);
  b.cliquer("validerbouton");
  QCOMPARE(int(etat().nombreoutils), 3);
  // The folder was not edited and must come back unchanged from its box, along with the three
  // fields that were.
  QCOMPARE(etat().tableoutils[2],
           (descriptionoutil{u"autre.exe"_s, b.outils(), b.outils() + u"image.bmp"_s, u"renamed"_s, QString()}));
  QCOMPARE(b.actions().size(), 3);
  QCOMPARE(b.boutonoutil(2)->toolTip(), Qt::convertFromPlainText(u"renamed"_s));
  QCOMPARE(ecart(b.imagebouton(2), ATTENDUBMP), QString());
  // The neighbours still have their old picture: only the validated tool's button is refreshed
  // with the new one.
  QCOMPARE(ecart(b.imagebouton(1), ATTENDUICO), QString());
  QCOMPARE(ecart(b.imagebouton(3), ATTENDUICO), QString());
  verifienavigation(b);
  QCOMPARE(b.faux.verifier(), QString());
}

void TestOngletOutils::suppression_data() {
  QTest::addColumn<int>("nombre");
  QTest::addColumn<int>("n");
  QTest::addColumn<QStringList>("reste");
  // The rows cover a gap in the middle, at the start and at the end of the table, and a table that
  // becomes empty.
  QTest::newRow("2 of 4") << 4 << 2 << QStringList{u"outil1.exe"_s, u"outil3.exe"_s, u"outil4.exe"_s};
  QTest::newRow("first of 2") << 2 << 1 << QStringList{u"outil2.exe"_s};
  QTest::newRow("last of 3") << 3 << 3 << QStringList{u"outil1.exe"_s, u"outil2.exe"_s};
  QTest::newRow("only tool") << 1 << 1 << QStringList{};
}

void TestOngletOutils::suppression() {
  QFETCH(int, nombre);
  QFETCH(int, n);
  QFETCH(QStringList, reste);
  Banc b;
  b.demarreravec(nombre);
  QCOMPARE(b.actions().size(), nombre);
  // Tool 3, when there is one, has its own picture, to follow it.
  if (nombre >= 3) etat().tableoutils[3].icone = b.outils() + u"rle.bmp"_s;
  // The icon was changed directly in the table, so the bar has to be rebuilt for the images to
  // follow before the tool is opened.
  b.onglet->chargetoolbar();
  b.cliquer(n);
  // The answer has to be set before the click, because the question is asked and answered while
  // the click is being handled.
  b.faux.attendremessage(REPONSE_OUI);
  b.cliquer("Supprimer");
  QCOMPARE(b.faux.appels.size(), 1);
  // The question names the tool by its command: for tool 2 it ends with " outil2.exe ?".
  QCOMPARE(b.faux.appels[0].texte, chargetexte(2400) + u" outil%1.exe ?"_s.arg(n));
  QCOMPARE(b.faux.appels[0].titre, chargetexte(2401));
  QCOMPARE(b.faux.appels[0].style, 772);
  QCOMPARE(b.commandes(), reste);
  QCOMPARE(b.actions().size(), reste.size());
  QCOMPARE(b.onglet->toolsimage().size(), reste.size() + 1);
  for (int i = 1; i <= reste.size(); ++i) {
    // The picture is looked up by command, not by position. After deleting 2 of 4, outil3.exe is
    // tool 2 and button 2 must show the run-length bitmap; an image list left unshifted would show
    // it on button 3.
    const bool rle = reste[i - 1] == u"outil3.exe"_s;
    QCOMPARE(ecart(b.imagebouton(i), rle ? ATTENDURLE : ATTENDUICO), QString());
    QCOMPARE(b.boutonoutil(i)->toolTip(), Qt::convertFromPlainText(etat().tableoutils[i].infobulle));
  }
  QVERIFY(!b.bouton("nouveaubouton")->isHidden());
  verifienavigation(b);
  // Files of the tools are never touched.
  QVERIFY(b.inst.existe(u"outils/icone.ico"_s));
  QCOMPARE(b.faux.verifier(), QString());
}

void TestOngletOutils::suppressionRefusee() {
  Banc b;
  b.demarreravec(3);
  QCOMPARE(b.actions().size(), 3);
  const auto avant = etat().tableoutils;
  b.cliquer(2);
  // Refusing keeps the tool open: the tab stays in the editing state and does not fall back to
  // browsing as it does after a deletion.
  b.faux.attendremessage(REPONSE_NON);
  b.cliquer("Supprimer");
  QCOMPARE(int(etat().nombreoutils), 3);
  QVERIFY(etat().tableoutils == avant);
  QCOMPARE(b.actions().size(), 3);
  verifieedition(b, 2);
  QCOMPARE(b.faux.verifier(), QString());
}

void TestOngletOutils::vingtOutils() {
  Banc b;
  b.demarreravec(20);
  QCOMPARE(b.actions().size(), 20);
  // Twenty is the limit of the table, so the command that would add one more is hidden.
  QVERIFY(b.bouton("nouveaubouton")->isHidden());
  verifienavigation(b);
  b.cliquer(20);
  verifieedition(b, 20);
  b.cliquer("annuler");
  // Returning to browsing would normally show the command again; at 20 tools it must stay hidden.
  QVERIFY(b.bouton("nouveaubouton")->isHidden());
  b.cliquer(5);
  b.faux.attendremessage(REPONSE_OUI);
  b.cliquer("Supprimer");
  QCOMPARE(int(etat().nombreoutils), 19);
  QVERIFY(!b.bouton("nouveaubouton")->isHidden());
  // Back to 20 through a new tool: the command hides again.
  b.cliquer("nouveaubouton");
  b.cliquer("validerbouton");
  QCOMPARE(int(etat().nombreoutils), 20);
  QCOMPARE(b.actions().size(), 20);
  QVERIFY(b.bouton("nouveaubouton")->isHidden());
  verifienavigation(b);
  QCOMPARE(b.faux.verifier(), QString());
}

void TestOngletOutils::deplacements() {
  Banc b;
  b.demarreravec(3);
  QCOMPARE(b.actions().size(), 3);
  // Gives tool 1 a picture of its own, so that the moves can be followed on the buttons and not
  // just in the table.
  etat().tableoutils[1].icone = b.outils() + u"rle.bmp"_s;
  b.onglet->chargetoolbar();
  b.cliquer(1);
  b.ligne("ligneinfobulle")->setText(u"typed, lost by the move"_s);
  // A move exchanges the tool with its neighbour and opens it again in its new slot: outil1 goes
  // from 1 to 2 and stays the edited tool. The boxes are filled again from the table, which is why
  // the typed text is gone.
  b.cliquer("decaldroite");
  QCOMPARE(b.commandes(), (QStringList{u"outil2.exe"_s, u"outil1.exe"_s, u"outil3.exe"_s}));
  QCOMPARE(etat().tableoutils[2].infobulle, u"bulle 1"_s);
  verifieedition(b, 2);
  QCOMPARE(ecart(b.imagebouton(2), ATTENDURLE), QString());
  QCOMPARE(ecart(b.imagebouton(1), ATTENDUICO), QString());
  QCOMPARE(b.boutonoutil(2)->toolTip(), Qt::convertFromPlainText(u"bulle 1"_s));

  b.cliquer("decaldroite");
  QCOMPARE(b.commandes(), (QStringList{u"outil2.exe"_s, u"outil3.exe"_s, u"outil1.exe"_s}));
  verifieedition(b, 3);
  QVERIFY(b.bouton("decaldroite")->isHidden());

  // Two moves to the left undo the two to the right: outil1 passes from 3 to 2 to 1, and the order
  // of the start is back, its picture with it.
  b.cliquer("decalgauche");
  b.cliquer("decalgauche");
  QCOMPARE(b.commandes(), (QStringList{u"outil1.exe"_s, u"outil2.exe"_s, u"outil3.exe"_s}));
  verifieedition(b, 1);
  QCOMPARE(ecart(b.imagebouton(1), ATTENDURLE), QString());
  b.cliquer("annuler");
  verifienavigation(b);

  // A bar of two: moving the first right leaves only the left arrow.
  Banc d;
  // The tools table is reached through etat() and belongs to no bench, so from here on commandes()
  // describes the two tools of this second start.
  d.demarreravec(2);
  QCOMPARE(d.actions().size(), 2);
  d.cliquer(1);
  d.cliquer("decaldroite");
  QCOMPARE(d.commandes(), (QStringList{u"outil2.exe"_s, u"outil1.exe"_s}));
  verifieedition(d, 2);
  QVERIFY(d.bouton("decaldroite")->isHidden());
  QVERIFY(!d.bouton("decalgauche")->isHidden());
  QCOMPARE(b.faux.verifier(), QString());
}

void TestOngletOutils::choixProgramme() {
  Banc b;
  b.demarrer({u"NOMBRE=1"_s, u"COMMANDE1=absent.exe"_s, u"CHEMIN1=/nowhere/"_s});
  QCOMPARE(b.actions().size(), 1);
  b.cliquer(1);
  // The filter is a row of label and pattern pairs separated by bars. The labels come from the
  // catalogue, so the comparison holds in the language that is loaded.
  const QString windows = chargetexte(2403) + u" (*.exe)|*.exe|"_s + chargetexte(2403) + u" (*.com)|*.com|"_s +
                          chargetexte(2404) + u" (*.bat)|*.bat"_s;
  // Elsewhere programs have no extension: every file comes first.
#ifdef Q_OS_WIN
  const QString filtre = windows + u'|' + chargetexte(2405) + u" (*.*)|*.*"_s;
#else
  const QString filtre = chargetexte(2405) + u" (*)|*|"_s + windows;
#endif
  // Cancelled: nothing changes.
  b.faux.attendrefichier(QString());
  b.cliquer("selectionfichier_0");
  QCOMPARE(b.faux.appels.size(), 1);
  QCOMPARE(b.faux.appels[0].fichier.filtre, filtre);
  // The recorded calls are numbered from 0: this is the cancelled dialog, and the next two clicks
  // are calls 1 and 2.
  QCOMPARE(b.faux.appels[0].fichier.dossierinitial, etat().tableoutils[1].chemin);
  QCOMPARE(b.ligne("lignecommande")->text(), u"absent.exe"_s);
  QCOMPARE(b.ligne("lignechemin")->text(), etat().tableoutils[1].chemin);

  // A full path: the name and the folder with its final separator.
  b.faux.attendrefichier(b.outils() + u"prog.exe"_s);
  b.cliquer("selectionfichier_0");
  QCOMPARE(b.ligne("lignecommande")->text(), u"prog.exe"_s);
  QCOMPARE(b.ligne("lignechemin")->text(), b.outils());
  QCOMPARE(ecart(b.picture1(), ATTENDUPROGRAMME), QString());
  // The dialog opened in the old folder, since the boxes were filled only after its answer.
  QCOMPARE(b.faux.appels[1].fichier.dossierinitial, etat().tableoutils[1].chemin);

  // The next dialog opens in the folder now shown.
  b.faux.attendrefichier(u"seul.exe"_s);
  b.cliquer("selectionfichier_0");
  QCOMPARE(b.faux.appels[2].fichier.dossierinitial, b.outils());
  QCOMPARE(b.ligne("lignecommande")->text(), u"seul.exe"_s);
  QCOMPARE(b.ligne("lignechemin")->text(), QString());
  // seul.exe does not exist: the preview stays as it was.
  QCOMPARE(ecart(b.picture1(), ATTENDUPROGRAMME), QString());
  // The table changes only on validation.
  QCOMPARE(etat().tableoutils[1].commande, u"absent.exe"_s);
  QCOMPARE(b.faux.verifier(), QString());
}

void TestOngletOutils::choixIcone() {
  Banc b;
  // The second argument replaces the usual icon file, so the tool starts with a bitmap although
  // the dialog offers only icon files.
  b.demarreravec(1, b.outils() + u"image.bmp"_s);
  QCOMPARE(b.actions().size(), 1);
  b.cliquer(1);
  QCOMPARE(ecart(b.picture1(), ATTENDUBMP), QString());
  b.faux.attendrefichier(QString());
  b.cliquer("selectionfichier_1");
  QCOMPARE(b.faux.appels[0].fichier.filtre, chargetexte(2402) + u" (*.ico)|*.ico"_s);
  // The icon's path is split for the dialog into a folder and a file name; put end to end they
  // must give back the whole path.
  QCOMPARE(b.faux.appels[0].fichier.dossierinitial + b.faux.appels[0].fichier.nominitial, b.outils() + u"image.bmp"_s);
  QCOMPARE(b.faux.appels[0].fichier.nominitial, u"image.bmp"_s);
  QCOMPARE(b.ligne("ligneicone")->text(), b.outils() + u"image.bmp"_s);
  QCOMPARE(ecart(b.picture1(), ATTENDUBMP), QString());

  b.faux.attendrefichier(b.outils() + u"icone.ico"_s);
  b.cliquer("selectionfichier_1");
  QCOMPARE(b.ligne("ligneicone")->text(), b.outils() + u"icone.ico"_s);
  QCOMPARE(ecart(b.picture1(), ATTENDUICO), QString());
  b.cliquer("validerbouton");
  QCOMPARE(etat().tableoutils[1].icone, b.outils() + u"icone.ico"_s);
  QCOMPARE(ecart(b.imagebouton(1), ATTENDUICO), QString());
  QCOMPARE(b.faux.verifier(), QString());
}

// Commits on focus loss, on a shown and active window.
void TestOngletOutils::evenementsdeschamps() {
  Banc b;
  b.demarrer({});
  b.onglet->activateWindow();
  // Focus changes happen only in an active window. Without this wait the setFocus() calls below
  // could pass without any box being left.
  QVERIFY(QTest::qWaitForWindowActive(b.onglet.get()));
  b.cliquer("nouveaubouton");
  QLineEdit* commande = b.ligne("lignecommande");
  QLineEdit* chemin = b.ligne("lignechemin");
  QLineEdit* icone = b.ligne("ligneicone");
  QLineEdit* bulle = b.ligne("ligneinfobulle");

  chemin->setFocus();
  QTest::keyClicks(chemin, b.outils());
  commande->setFocus(); // chemin loses the focus: prog.exe not typed yet
  QCOMPARE(ecart(b.picture1(), ATTENDUVIDE), QString());
  QTest::keyClicks(commande, u"prog.exe"_s);
  bulle->setFocus();
  QCOMPARE(ecart(b.picture1(), ATTENDUPROGRAMME), QString());

  // A typed icon path shows as soon as its box is left.
  icone->setFocus();
  QTest::keyClicks(icone, b.outils() + u"icone.ico"_s);
  // The icon box still has the focus, so the typed path has not been taken into account yet.
  QCOMPARE(ecart(b.picture1(), ATTENDUPROGRAMME), QString());
  commande->setFocus();
  QCOMPARE(ecart(b.picture1(), ATTENDUICO), QString());
  icone->setFocus();
  icone->setText(b.outils() + u"image.bmp"_s);
  bulle->setFocus();
  QCOMPARE(ecart(b.picture1(), ATTENDUBMP), QString());
  // Both the icon box and then the command box are left here. Leaving the command box must not
  // bring the program's icon back while an icon path is given.
  icone->setText(b.outils() + u"icone.ico"_s);
  commande->setFocus();
  bulle->setFocus();
  QCOMPARE(ecart(b.picture1(), ATTENDUICO), QString());

  // A missing icon file leaves the preview as it was.
  icone->setText(b.outils() + u"absent.ico"_s);
  // Leaves the icon box and then the folder box: neither may blank the preview or fall back to the
  // program's icon.
  chemin->setFocus();
  commande->setFocus();
  QCOMPARE(ecart(b.picture1(), ATTENDUICO), QString());

  // Emptying the icon box falls back to the program's icon at once.
  icone->setText(b.outils() + u"rle.bmp"_s);
  chemin->setFocus();
  bulle->setFocus();
  QCOMPARE(ecart(b.picture1(), ATTENDURLE), QString());
  // No box is left between this line and the check: emptying the text is enough by itself, unlike
  // typing a path. The command and folder typed earlier are still in their boxes and supply the
  // picture.
  icone->clear();
  QCOMPARE(ecart(b.picture1(), ATTENDUPROGRAMME), QString());
  QCOMPARE(b.faux.verifier(), QString());
}

// The edits reach pilote.ini through the main window's Valider: each key of
// the tools rewritten in its place, the keys above the count left as they were.
void TestOngletOutils::sauvegardeapresedition() {
  // Nothing is opened yet: pilote.ini and the tool folders have to be written before f.ouvre().
  FenetreOuverte f({}, false);
  // Folders holding a file are kept as they are at start-up; relative values
  // are not.
  const QString o = f.inst.chemin(u"outils/"_s);
  QStringList ini{u"[TOOLS]"_s, u"NOMBRE=4"_s};
  // Five tools are written but the count says 4, so the lines of the fifth are in the file without
  // being loaded.
  const char* const noms[] = {"un", "deux", "trois", "quatre", "cinq"};
  for (int n = 1; n <= 5; ++n) {
    const QString nom = QString::fromLatin1(noms[n - 1]);
    // Each tool has a folder of its own with its program in it, such as outils/un/un.exe. Tool 3
    // is nevertheless given a relative folder and document, to follow them through the save.
    f.inst.ecrire(u"outils/%1/%1.exe"_s.arg(nom), "x");
    ini << u"COMMANDE%1=%2.exe"_s.arg(n).arg(nom)
        << u"CHEMIN%1=%2"_s.arg(n).arg(n == 3 ? u"relatifxyz/"_s : o + nom + u'/') << u"ICONE%1="_s.arg(n)
        << u"INFO-BULLE%1=Bulle %2"_s.arg(n).arg(nom)
        << u"PARAM%1=%2"_s.arg(n).arg(n == 3 ? u"relatif.txt"_s : QString());
  }
  f.inst.ecrire(u"pilote.ini"_s, lignescrlf(ini));
  f.ouvre();
  auto* onglet = f.fenetre->findChild<OngletOutils*>();
  QVERIFY(onglet);
  f.fenetre->show();
  QToolBar* barre = onglet->findChild<QToolBar*>(u"Toolbar1"_s);
  QCOMPARE(barre->actions().size(), 4);
  // Takes the tool's number from 1, like cliquer() of the bench, and turns it into the position in
  // the list.
  auto cliquer = [&](int n) { QTest::mouseClick(barre->widgetForAction(barre->actions().at(n - 1)), Qt::LeftButton); };
  auto bouton = [&](const char* nom) {
    QTest::mouseClick(onglet->findChild<QPushButton*>(QString::fromLatin1(nom)), Qt::LeftButton);
  };

  cliquer(2);
  f.dialogues.attendremessage(REPONSE_OUI);
  bouton("Supprimer"); // un, trois, quatre
  cliquer(1);
  bouton("decaldroite"); // trois, un, quatre; un open again as tool 2
  // Tool 2 after the move is un.exe, so the tool tip typed below belongs to it and not to the tool
  // deleted earlier.
  QCOMPARE(int(onglet->outilcourant()), 2);
  onglet->findChild<QLineEdit*>(u"ligneinfobulle"_s)->setText(u"Un, changed"_s);
  bouton("validerbouton");
  QCOMPARE(int(etat().nombreoutils), 3);

  // In the order of writing.
  QStringList cles;
  // Collects what the window is about to write, before anything is saved. The list is compared in
  // order, and PARAM comes before INFO-BULLE there, unlike in the file above.
  for (const pilote::Ecriture& e : f.fenetre->ecritures())
    if (e.section == u"TOOLS"_s) cles << e.cle + u'=' + e.valeur;
  const QString app = parametre<Reglage::BASE_APPLICATION>();
  QCOMPARE(cles, (QStringList{u"NOMBRE= 3"_s, u"COMMANDE1=trois.exe"_s, u"CHEMIN1="_s + app + u"relatifxyz/"_s,
                              u"ICONE1="_s, u"PARAM1="_s + app + u"relatif.txt"_s, u"INFO-BULLE1=Bulle trois"_s,
                              u"COMMANDE2=un.exe"_s, u"CHEMIN2="_s + o + u"un/"_s, u"ICONE2="_s, u"PARAM2="_s,
                              u"INFO-BULLE2=Un, changed"_s, u"COMMANDE3=quatre.exe"_s, u"CHEMIN3="_s + o + u"quatre/"_s,
                              u"ICONE3="_s, u"PARAM3="_s, u"INFO-BULLE3=Bulle quatre"_s}));

  QVERIFY(f.fenetre->valider());
  // The section as it was, but the lines of the count and of tools 1 to 3.
  QStringList attendu = ini;
  attendu[1] = u"NOMBRE= 3"_s;
  // The count is already replaced, so only the fifteen lines of the three tools are left.
  const QStringList nouvelles = cles.mid(1);
  for (const QString& l : nouvelles) {
    // The key keeps its equals sign, so COMMANDE1= cannot match a longer number such as
    // COMMANDE10=. Replacing lines where they stand keeps the file's own order, and the lines of
    // tools 4 and 5 remain as they were although the count is now 3.
    const QString cle = l.left(l.indexOf(u'=') + 1);
    for (QString& a : attendu)
      if (a.startsWith(cle)) a = l;
  }
  const QByteArray fichier = f.ini();
  const QByteArray section = lignescrlf(attendu);
  QVERIFY2(fichier.startsWith(section), fichier.constData());
  // After the section comes the end of the file or the title of another section, with or without a
  // blank line. Any other text would be a key added to TOOLS.
  QVERIFY(fichier.size() == section.size() || fichier.at(section.size()) == '[' ||
          fichier.mid(section.size()).startsWith("\r\n["));
  // The relative folder came back absolute, next to the program's folder.
  QVERIFY(
      fichier.contains("\r\nCHEMIN1=" + QFile::encodeName(f.inst.dossier() + SEPARATEUR + S("relatifxyz/")) + "\r\n"));
  QCOMPARE(f.dialogues.verifier(), QString());
}

// Tool paths that name nothing here, started and saved five times: a relative
// one is resolved once, and nothing grows after that.
void TestOngletOutils::cinqdemarragesetsauvegardes() {
  FenetreOuverte f({}, false);
  const QString app = f.inst.dossier() + SEPARATEUR;
  // The values mix absolute paths of several styles with a single relative one, CHEMIN2. That one
  // alone is expected to change on saving.
  const QStringList outils{u"[TOOLS]"_s,
                           u"NOMBRE=3"_s,
                           u"COMMANDE1=a.exe"_s,
                           u"CHEMIN1=/nulle/part/"_s,
                           u"ICONE1="_s,
                           u"PARAM1=C:\\Prog\\x.exe"_s,
                           u"INFO-BULLE1=a"_s,
                           u"COMMANDE2=b.exe"_s,
                           u"CHEMIN2=relatifxyz/"_s,
                           u"ICONE2="_s,
                           u"PARAM2="_s + app + u"absent.txt"_s,
                           u"INFO-BULLE2=b"_s,
                           u"COMMANDE3=c.exe"_s,
                           u"CHEMIN3=\\\\serveur\\outils\\"_s,
                           u"ICONE3="_s,
                           u"PARAM3=d:/doc.txt"_s,
                           u"INFO-BULLE3=c"_s};
  f.inst.ecrire(u"pilote.ini"_s, lignescrlf(outils));
  QByteArray premier;
  // Each cycle opens the window on the file saved by the one before it, so a prefix added again at
  // every start would make the file grow and fail in cycle 2.
  for (int cycle = 1; cycle <= 5; ++cycle) {
    f.ouvre();
    QVERIFY(f.fenetre->valider());
    const QByteArray fichier = f.ini();
    if (cycle == 1) premier = fichier;
    // The first save sets the reference, since it is the one that resolves CHEMIN2. From then on
    // the file must be identical byte for byte.
    QCOMPARE(fichier, premier);
  }
  // The title and the count are skipped, as the count may come back with another spacing. The
  // other lines must be found whole, between two line ends.
  for (const QString& ligne : outils.mid(2)) {
    const QByteArray attendue =
        ligne == u"CHEMIN2=relatifxyz/"_s ? (u"CHEMIN2="_s + app + u"relatifxyz/"_s).toUtf8() : ligne.toLatin1();
    QVERIFY2(premier.contains("\r\n" + attendue + "\r\n"), attendue.constData());
  }
  QCOMPARE(f.dialogues.verifier(), QString());
}

// Supplies a main() with the application object that widgets need. The moc file is included after
// it because the test class, with its Q_OBJECT, is declared in a source file and not in a header.
QTEST_MAIN(TestOngletOutils)
#include "test_ongletoutils.moc"
