// The language list of the first tab: reading section "LANGUE", the flags in
// their two picture formats, and every command with the state it leaves.
// The tables of cases read best as plain UTF-8 literals.
// Kept as one program past 400 lines: its cases share one fixture and read
// as one behaviour.
#undef QT_NO_CAST_FROM_ASCII
#include "core/catalogue.h"
#include "core/fichiers.h"
#include "core/etat.h"
#include "core/textes.h"
#include "fauxdialogues.h"
#include "installation.h"
#include "languages/frmRessource.h"
#include "languages/listelangues.h"
#include "programmes.h"

#include <QApplication>
#include <QBuffer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtEndian>
#include <QtTest>
#include <memory>

namespace {
// Number of pictures that were really read.
int nombrelues(const ListeDrapeaux& d) {
  // Slots are numbered from 1. A picture shared by several slots counts once for each slot, so the
  // four languages of drapeaupartage give 4 although only two pictures lie behind them.
  int n = 0;
  for (int i = 1; i <= d.nombre(); ++i)
    if (!d.lue(i).isNull()) ++n;
  return n;
}

// A plain bitmap of one colour, written by Qt.
QByteArray bitmap(QSize taille, QColor couleur) {
  // RGB32 has no alpha channel, so the pixels read back opaque and a loaded flag cannot be taken
  // for an empty picture by imagevide.
  QImage image(taille, QImage::Format_RGB32);
  image.fill(couleur);
  QByteArray octets;
  QBuffer tampon(&octets);
  tampon.open(QIODevice::WriteOnly);
  image.save(&tampon, "BMP");
  return octets;
}

// Low byte first, as the bitmap format wants whatever the machine's own order: 8 is written 08 00.
void ajoute16(QByteArray& b, quint16 v) { b.append(char(v & 0xFF)).append(char(v >> 8)); }
// Same order over four bytes, built by shifting so that the host's byte order plays no part: 62 is
// written 3E 00 00 00.
void ajoute32(QByteArray& b, quint32 v) {
  for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xFF));
}

// A run-length encoded 8-bit bitmap of one colour: each row one run.
QByteArray bitmaprle8(int largeur, int hauteur, QColor couleur) {
  // The encoded rows are built first because the file header holds their size. The run length is a
  // single byte and zero is the escape code, so largeur must stay within 1 to 255. Each row takes
  // four bytes: an 8 by 4 picture gives 08 01 00 00 three times, then 08 01 00 01, 16 bytes in
  // all.
  QByteArray donnees;
  for (int y = 0; y < hauteur; ++y) {
    donnees.append(char(largeur)).append(char(1));                  // run of index 1
    donnees.append(char(0)).append(char(y + 1 == hauteur ? 1 : 0)); // end of line / of bitmap
  }
  QByteArray b("BM");
  // Offset of the pixel data: file header, information header and two palette entries of four
  // bytes, 62 in all. With the 16 data bytes of an 8 by 4 picture the file size written next is
  // 78.
  const quint32 debut = 14 + 40 + 2 * 4;
  ajoute32(b, debut + quint32(donnees.size()));
  ajoute32(b, 0);
  ajoute32(b, debut);
  ajoute32(b, 40);
  ajoute32(b, quint32(largeur));
  // A positive height means rows stored from the bottom up. With a single colour the order does
  // not show in the result.
  ajoute32(b, quint32(hauteur));
  ajoute16(b, 1);
  ajoute16(b, 8);
  ajoute32(b, 1); // BI_RLE8
  ajoute32(b, quint32(donnees.size()));
  ajoute32(b, 2835);
  ajoute32(b, 2835);
  // Number of palette entries. It must agree with the 2 * 4 in debut and with the two entries
  // appended below, or a reader would look for the pixels in the wrong place.
  ajoute32(b, 2);
  ajoute32(b, 0);
  b.append(char(0)).append(char(0)).append(char(0)).append(char(0));
  // Entry 1, the index each run uses. A palette entry is stored blue, green, red, then a reserved
  // byte, so red is 00 00 FF 00.
  b.append(char(couleur.blue())).append(char(couleur.green())).append(char(couleur.red())).append(char(0));
  b.append(donnees);
  return b;
}

// Size of france.bmp. It differs from the 8 by 4 of anglais.rle and the 10 by 10 of vert.bmp, so
// the size of the flag list tells which picture it was taken from.
const QSize TAILLE(20, 14);

} // namespace

// Each case gets a fresh installation folder and fresh fake dialogues from init, then writes its
// settings and opens the list through demarrer, demarrertrois or ouvrirliste. It acts through real
// mouse and key events, and compares three things that can differ: the entries in etat(), the rows
// shown, and the pictures in flagliste(). Language numbers start at 1, list rows at 0.
class TestListeLangues : public QObject {
  Q_OBJECT

  std::unique_ptr<InstallationTemporaire> installation;
  // Answers are queued with attendremessage or attendrefichier before the click that opens the
  // dialogue; what was asked is then read from appels.
  std::unique_ptr<FauxDialogues> faux;
  // Null until ouvrirliste has run. The helpers below go through it, so a case must open the list
  // before it uses them.
  std::unique_ptr<ListeLangues> liste;

  // Finds a control by object name and type. It never returns null: a wrong name or type ends the
  // whole test program through qFatal, so callers use the result unchecked.
  template <class T>
  T* controle(const char* nom) {
    T* c = liste->findChild<T*>(QLatin1String(nom));
    if (!c) qFatal("no control %s", nom);
    return c;
  }
  QListWidget* langueliste() { return controle<QListWidget>("langueliste"); }
  QLineEdit* champ(const char* nom) { return controle<QLineEdit>(nom); }
  // Checks that a user could really press the button before sending the click. A failed check
  // returns from this helper only; the calling case goes on with the failure recorded.
  void cliquer(const char* nom) {
    QPushButton* b = controle<QPushButton>(nom);
    QVERIFY2(b->isVisible() && b->isEnabled(), nom);
    QTest::mouseClick(b, Qt::LeftButton);
  }
  void ouvrir(int n) {
    QListWidget* l = langueliste();
    QVERIFY(n >= 1 && n <= l->count());
    // A row scrolled out of sight has its rectangle outside the viewport, and the click would miss
    // it. This matters with long lists.
    l->scrollToItem(l->item(n - 1));
    const QPoint centre = l->visualItemRect(l->item(n - 1)).center();
    // The events go to the viewport, the child widget in which a scrolling view receives its mouse
    // input, and visualItemRect is in the same coordinates.
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, centre);
  }
  QStringList textes() {
    QStringList t;
    for (int i = 0; i < langueliste()->count(); ++i) t << langueliste()->item(i)->text();
    return t;
  }
  // The stored entries, as opposed to textes(), which gives what the list shows. Comparing both
  // catches an entry changed without its row, as a refused validation leaves it. An empty slot
  // gives "||".
  QStringList table() {
    QStringList t;
    for (int n = 1; n <= etat().nombrelangues; ++n) {
      const descriptionlangue& d = etat().tablelangues[n];
      t << d.texte + QLatin1Char('|') + d.extension + QLatin1Char('|') + d.fichierdrapeau;
    }
    return t;
  }

  // The installation's flags: two bitmaps and one run-length encoded bitmap,
  // each of its own colour.
  void ecriredrapeaux() {
    // One colour for each file lets couleurimage tell which picture ended up in a slot after a
    // change, a move or a deletion.
    installation->ecrire(QStringLiteral("langues/france.bmp"), bitmap(TAILLE, Qt::blue));
    installation->ecrire(QStringLiteral("langues/anglais.rle"), bitmaprle8(8, 4, Qt::red));
    installation->ecrire(QStringLiteral("langues/vert.bmp"), bitmap(QSize(10, 10), Qt::green));
  }

  // pilote.ini with the given lines of section "LANGUE"; then start-up and the
  // list, shown.
  void demarrer(const QStringList& langue) {
    QStringList lignes{QStringLiteral("[LANGUE]"), QStringLiteral("EXTENSION=FR")};
    lignes += langue;
    // The file has to be in place before ouvrirliste, which loads the core. installationlivree
    // calls ouvrirliste directly to keep the settings that come with the installation.
    installation->ecrire(QStringLiteral("pilote.ini"), lignescrlf(lignes));
    ouvrirliste();
  }
  void ouvrirliste() {
    // The core is loaded before the list is built, so that initialiser finds the languages already
    // in etat().
    installation->chargercoeur();
    liste = std::make_unique<ListeLangues>();
    liste->initialiser();
    liste->show();
    // The clicks need a shown and laid out window: cliquer demands visible buttons, and ouvrir
    // takes the place of a row on screen.
    QVERIFY(QTest::qWaitForWindowExposed(liste.get()));
  }
  // The usual starting point: flags blue, red and green, of 20 by 14, 8 by 4 and 10 by 10, in that
  // order.
  void demarrertrois() {
    demarrer({QStringLiteral("TEXT1=Français"), QStringLiteral("EXT1=FR"), QStringLiteral("FLAG1=france.bmp"),
              QStringLiteral("TEXT2=English"), QStringLiteral("EXT2=EN"), QStringLiteral("FLAG2=anglais.rle"),
              QStringLiteral("TEXT3=Vert"), QStringLiteral("EXT3=VE"), QStringLiteral("FLAG3=vert.bmp")});
  }

  // Which controls show in list mode and in edit mode.
  void verifiermode(bool edition) {
    // A control named here must be visible in its own mode and hidden in the other, so both halves
    // are checked on each call. Looking them up as QWidget finds them whatever their real class.
    static const char* const liste_[] = {"nouveaulangue", "editionressource"};
    static const char* const edition_[] = {"Labellangue",     "Labelextension",  "labelflag",        "Textelangue",
                                           "extensionlangue", "drapeau",         "selectiondrapeau", "validerlangue",
                                           "annulerlangue",   "supprimerlangue", "hautlangue",       "baslangue"};
    for (const char* n : liste_) QVERIFY2(controle<QWidget>(n)->isVisible() == !edition, n);
    for (const char* n : edition_) QVERIFY2(controle<QWidget>(n)->isVisible() == edition, n);
    // The list stays visible in edit mode too; ouvertureautre depends on this to open a second
    // language without leaving the first.
    QVERIFY(langueliste()->isVisible());
    QVERIFY(controle<QWidget>("Line2")->isVisible());
  }
  void verifierfleches(bool haut, bool bas) {
    QCOMPARE(controle<QPushButton>("hautlangue")->isEnabled(), haut);
    QCOMPARE(controle<QPushButton>("baslangue")->isEnabled(), bas);
  }
  // True when no pixel has any opacity. A null pixmap has no pixels and passes as well, which is
  // why drapeaux compares the size before calling this.
  bool imagevide(const QPixmap& p) {
    const QImage i = p.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < i.height(); ++y)
      for (int x = 0; x < i.width(); ++x)
        if (qAlpha(i.pixel(x, y)) != 0) return false;
    return true;
  }
  // The flags are of one colour, so a single pixel is enough. The point (2, 2) lies inside even
  // the smallest list size used here, 8 by 4.
  QColor couleurimage(int n) { return liste->flagliste().image(n).toImage().pixelColor(2, 2); }

private slots:
  void init() {
    installation = std::make_unique<InstallationTemporaire>();
    faux = std::make_unique<FauxDialogues>();
    // Written before a case opens the list, since the pictures are read at that time. Cases that
    // need other files add them before calling demarrer.
    ecriredrapeaux();
  }
  void cleanup() {
    // The list is destroyed while the fake dialogues and the folder still exist. verifier() is
    // asked after that, for every case, and an empty string is the passing answer.
    liste.reset();
    QCOMPARE(faux->verifier(), QString());
    faux.reset();
    installation.reset();
  }

  void captionsetmodeliste() {
    demarrertrois();
    QCOMPARE(controle<QPushButton>("nouveaulangue")->text(), chargetexte(1103));
    QCOMPARE(controle<QLabel>("Labellangue")->text(), chargetexte(604));
    QCOMPARE(controle<QLabel>("Labelextension")->text(), chargetexte(605));
    QCOMPARE(controle<QLabel>("labelflag")->text(), chargetexte(606));
    QCOMPARE(controle<QPushButton>("annulerlangue")->text(), chargetexte(1118));
    QCOMPARE(controle<QPushButton>("supprimerlangue")->text(), chargetexte(1122));
    QCOMPARE(controle<QPushButton>("validerlangue")->text(), chargetexte(2407));
    QCOMPARE(controle<QPushButton>("editionressource")->text(), chargetexte(610));
    QCOMPARE(controle<QPushButton>("selectiondrapeau")->text(), QStringLiteral("..."));
    // As plain text, a caption holding characters that look like markup is shown as it stands.
    for (const char* n : {"Labellangue", "Labelextension", "labelflag"})
      QCOMPARE(controle<QLabel>(n)->textFormat(), Qt::PlainText);
    QVERIFY(!controle<QPushButton>("hautlangue")->icon().isNull());
    QVERIFY(!controle<QPushButton>("baslangue")->icon().isNull());
    verifiermode(false);
  }

  // The shipped installation: a bitmap flag and a run-length encoded one.
  void installationlivree() {
    // Replaces the installation made by init, in which ecriredrapeaux has overwritten the flags,
    // with an untouched one.
    installation = std::make_unique<InstallationTemporaire>();
    ouvrirliste();
    QCOMPARE(table(), (QStringList{"Français|FR|france.bmp", "English|EN|anglais.rle"}));
    QCOMPARE(textes(), (QStringList{"Français", "English"}));
    QCOMPARE(nombrelues(liste->flagliste()), 2);
    // The size of the first flag that comes with the installation, not that of the test bitmaps;
    // it shows that the replacement above took effect.
    QCOMPARE(liste->flagliste().taille(), QSize(32, 20));
    QVERIFY(!imagevide(liste->flagliste().image(1)));
    QVERIFY(!imagevide(liste->flagliste().image(2)));
  }

  void lecture_data() {
    QTest::addColumn<QStringList>("ini");
    QTest::addColumn<QStringList>("attendu"); // the table, "texte|extension|drapeau"
    QTest::addColumn<QList<int>>("trous");    // items marked as empty slots

    // The spaces around "Vert" are expected to be gone from the entry.
    QTest::newRow("three") << QStringList{"TEXT1=Français", "EXT1=FR", "FLAG1=france.bmp",
                                          "TEXT2=English",  "EXT2=EN", "FLAG2=anglais.rle",
                                          "TEXT3= Vert ",   "EXT3=VE", "FLAG3=vert.bmp"}
                           << QStringList{"Français|FR|france.bmp", "English|EN|anglais.rle", "Vert|VE|vert.bmp"}
                           << QList<int>{};
    // Slot 2 has no text, so its extension and flag are dropped: the entry reads "||". It still
    // counts, because slot 3 after it is filled.
    QTest::newRow("gap") << QStringList{"TEXT1=Français", "EXT1=FR",    "FLAG1=france.bmp", "TEXT2=",        "EXT2=XX",
                                        "FLAG2=vert.bmp", "TEXT3=Vert", "EXT3=VE",          "FLAG3=vert.bmp"}
                         << QStringList{"Français|FR|france.bmp", "||", "Vert|VE|vert.bmp"} << QList<int>{2};
    QTest::newRow("first slot empty") << QStringList{"EXT1=FR", "FLAG1=france.bmp", "TEXT2=English", "EXT2=EN",
                                                     "FLAG2=anglais.rle"}
                                      << QStringList{"||", "English|EN|anglais.rle"} << QList<int>{1};
    // The count ends at the last slot with a text. EXT2 and FLAG5 have none beside them, so they
    // neither lengthen the list nor stay in the table: one language remains.
    QTest::newRow("empty after the last")
        << QStringList{"TEXT1=Français", "EXT1=FR", "FLAG1=france.bmp", "TEXT2=", "EXT2=EN", "TEXT3=", "FLAG5=vert.bmp"}
        << QStringList{"Français|FR|france.bmp"} << QList<int>{};
    QTest::newRow("none") << QStringList{} << QStringList{} << QList<int>{};
    QStringList vingt, tablevingt;
    // Writes 21 languages to the file but expects only the first 20 in the table.
    for (int n = 1; n <= 21; ++n) {
      vingt << QStringLiteral("TEXT%1=L%1").arg(n) << QStringLiteral("EXT%1=E%1").arg(n)
            << QStringLiteral("FLAG%1=vert.bmp").arg(n);
      if (n <= 20) tablevingt << QStringLiteral("L%1|E%1|vert.bmp").arg(n);
    }
    QTest::newRow("twenty, a 21st ignored") << vingt << tablevingt << QList<int>{};
  }
  void lecture() {
    QFETCH(QStringList, ini);
    QFETCH(QStringList, attendu);
    QFETCH(QList<int>, trous);
    demarrer(ini);
    QCOMPARE(table(), attendu);
    // Slots past the count must equal a default entry. This is what catches a leftover from the
    // "empty after the last" case, which table() cannot show as it stops at the count.
    for (int n = etat().nombrelangues + 1; n <= MAXLANGUES; ++n) QCOMPARE(etat().tablelangues[n], descriptionlangue{});
    QCOMPARE(langueliste()->count(), attendu.size());
    QCOMPARE(liste->flagliste().nombre(), attendu.size());
    for (int n = 1; n <= attendu.size(); ++n) {
      QListWidgetItem* item = langueliste()->item(n - 1);
      if (trous.contains(n)) {
        // Shown, so the administrator sees the slot and can fill or delete it.
        QCOMPARE(item->text(), chargetexte(9125));
        QVERIFY(item->font().italic());
        // The hint is compared in its escaped form, since the tool tip holds it as HTML.
        QVERIFY(item->toolTip().contains(chargetexte(9126).toHtmlEscaped()));
        QVERIFY(liste->flagliste().estvide(n));
      } else {
        QCOMPARE(item->text(), etat().tablelangues[n].texte);
        QVERIFY(!item->font().italic());
        QVERIFY(!liste->flagliste().estvide(n));
      }
      // Checked for both kinds of row: an empty slot has no flag, yet its row still carries an
      // icon.
      QVERIFY(!item->icon().isNull());
    }
    verifiermode(false);
  }

  // Both picture formats; the list's size is the first picture's; a missing
  // or unreadable flag keeps its place with an empty picture.
  void drapeaux_data() {
    QTest::addColumn<QStringList>("fichiers");
    QTest::addColumn<QSize>("taille");
    QTest::addColumn<QList<QColor>>("couleurs"); // invalid: empty picture

    // A default QColor is invalid. drapeaux reads it as a slot whose picture must be fully
    // transparent.
    const QColor vide;
    QTest::newRow("bmp then rle") << QStringList{"france.bmp", "anglais.rle"} << TAILLE
                                  << QList<QColor>{Qt::blue, Qt::red};
    QTest::newRow("rle first") << QStringList{"anglais.rle", "france.bmp", "vert.bmp"} << QSize(8, 4)
                               << QList<QColor>{Qt::red, Qt::blue, Qt::green};
    QTest::newRow("missing in the middle")
        << QStringList{"france.bmp", "absent.bmp", "anglais.rle"} << TAILLE << QList<QColor>{Qt::blue, vide, Qt::red};
    // The size comes from the first picture that could be read, not from the first slot: slot 1
    // fails, so vert.bmp in slot 2 sets 10 by 10.
    QTest::newRow("first missing") << QStringList{"absent.rle", "vert.bmp", "france.bmp"} << QSize(10, 10)
                                   << QList<QColor>{vide, Qt::green, Qt::blue};
    // casse.bmp exists and starts with the bitmap signature "BM" but holds no picture, so it tests
    // the decoding and not just the presence of the file.
    QTest::newRow("unreadable and empty name") << QStringList{"france.bmp", "casse.bmp", "", "anglais.rle"} << TAILLE
                                               << QList<QColor>{Qt::blue, vide, vide, Qt::red};
    // With nothing read the list has no size. QSize() is invalid, and drapeaux then skips the
    // checks on pictures and icons.
    QTest::newRow("none readable") << QStringList{"absent.bmp", "casse.bmp"} << QSize() << QList<QColor>{vide, vide};
    // The file is 1024 by 512. It is reduced to COTEMAX in width and half of that in height,
    // keeping its proportions of two to one; the next flag then takes that size too.
    QTest::newRow("first one large") << QStringList{"grand.bmp", "france.bmp"}
                                     << QSize(ListeDrapeaux::COTEMAX, ListeDrapeaux::COTEMAX / 2)
                                     << QList<QColor>{Qt::black, Qt::blue};
  }
  void drapeaux() {
    QFETCH(QStringList, fichiers);
    QFETCH(QSize, taille);
    QFETCH(QList<QColor>, couleurs);
    installation->ecrire(QStringLiteral("langues/casse.bmp"), QByteArray("BM not a picture"));
    ecrirebmpcreux(installation->chemin(QStringLiteral("langues/grand.bmp")), 1024, 512);
    QStringList ini;
    for (int n = 1; n <= fichiers.size(); ++n)
      ini << QStringLiteral("TEXT%1=L%1").arg(n) << QStringLiteral("FLAG%1=").arg(n) + fichiers[n - 1];
    demarrer(ini);

    QCOMPARE(etat().nombrelangues, qint16(fichiers.size()));
    QCOMPARE(langueliste()->count(), fichiers.size());
    QCOMPARE(liste->flagliste().taille(), taille);
    for (int n = 1; n <= fichiers.size(); ++n) {
      QCOMPARE(langueliste()->item(n - 1)->text(), QStringLiteral("L%1").arg(n));
      if (!taille.isValid()) continue;
      const QPixmap p = liste->flagliste().image(n);
      // Each slot has the list's size, whatever the size of its own file and even when its picture
      // is missing.
      QCOMPARE(p.size(), taille);
      if (couleurs[n - 1].isValid()) {
        QCOMPARE(couleurimage(n), couleurs[n - 1]);
      } else {
        QVERIFY(imagevide(p));
      }
      QCOMPARE(langueliste()->item(n - 1)->icon().availableSizes().value(0), taille);
    }
    if (taille.isValid()) QCOMPARE(langueliste()->iconSize(), taille);
  }

  void ouverture_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("haut");
    QTest::addColumn<bool>("bas");
    QTest::newRow("first") << 1 << false << true;
    QTest::newRow("middle") << 2 << true << true;
    QTest::newRow("last") << 3 << true << false;
  }
  void ouverture() {
    QFETCH(int, n);
    QFETCH(bool, haut);
    QFETCH(bool, bas);
    demarrertrois();
    ouvrir(n);
    QCOMPARE(liste->langueeditee(), qint16(n));
    verifiermode(true);
    verifierfleches(haut, bas);
    const descriptionlangue& d = etat().tablelangues[n];
    QCOMPARE(champ("Textelangue")->text(), d.texte);
    QCOMPARE(champ("extensionlangue")->text(), d.extension);
    QCOMPARE(champ("drapeau")->text(), d.fichierdrapeau);
  }

  // Another language opened while one is edited: its fields replace the
  // unvalidated ones.
  void ouvertureautre() {
    demarrertrois();
    ouvrir(1);
    champ("Textelangue")->setText(QStringLiteral("changé"));
    // Opening works from edit mode because the list is still shown. The typed text was never
    // validated, so entry 1 must keep "Français".
    ouvrir(3);
    QCOMPARE(liste->langueeditee(), qint16(3));
    QCOMPARE(champ("Textelangue")->text(), QStringLiteral("Vert"));
    QCOMPARE(etat().tablelangues[1].texte, QStringLiteral("Français"));
    verifiermode(true);
  }

  void extensiontroiscaracteres() {
    demarrertrois();
    cliquer("nouveaulangue");
    champ("extensionlangue")->setFocus();
    // Four keys for a box that holds three characters: the last one is dropped and "ABC" stays.
    QTest::keyClicks(champ("extensionlangue"), QStringLiteral("ABCD"));
    QCOMPARE(champ("extensionlangue")->text(), QStringLiteral("ABC"));
  }

  void nouvellelangue() {
    demarrertrois();
    cliquer("nouveaulangue");
    // The new entry is given the number after the last one, 4 for three languages, while the count
    // stays at 3 until the validation succeeds.
    QCOMPARE(liste->langueeditee(), qint16(4));
    verifiermode(true);
    // Not in the list yet: nothing to swap it with.
    verifierfleches(false, false);
    QCOMPARE(champ("Textelangue")->text(), QString());
    QCOMPARE(champ("drapeau")->text(), QString());
    champ("Textelangue")->setText(QStringLiteral("Deutsch"));
    champ("extensionlangue")->setText(QStringLiteral("DE"));
    champ("drapeau")->setText(QStringLiteral("anglais.rle"));
    cliquer("validerlangue");
    verifiermode(false);
    QCOMPARE(etat().nombrelangues, qint16(4));
    QCOMPARE(table().last(), QStringLiteral("Deutsch|DE|anglais.rle"));
    QCOMPARE(textes(), (QStringList{"Français", "English", "Vert", "Deutsch"}));
    QCOMPARE(couleurimage(4), QColor(Qt::red));
  }

  void nouvellelanguedansunelistevide() {
    demarrer({});
    cliquer("nouveaulangue");
    QCOMPARE(liste->langueeditee(), qint16(1));
    verifierfleches(false, false);
    champ("Textelangue")->setText(QStringLiteral("Vert"));
    champ("drapeau")->setText(QStringLiteral("vert.bmp"));
    cliquer("validerlangue");
    // No extension was typed and the entry is accepted all the same. As the first picture of the
    // list, vert.bmp also sets its size.
    QCOMPARE(table(), QStringList{"Vert||vert.bmp"});
    QCOMPARE(liste->flagliste().taille(), QSize(10, 10));
  }

  void nouvellelanguerefuseeavingt() {
    QStringList ini;
    for (int n = 1; n <= 20; ++n)
      ini << QStringLiteral("TEXT%1=L%1").arg(n) << QStringLiteral("FLAG%1=vert.bmp").arg(n);
    demarrer(ini);
    const QStringList avant = table();
    // At twenty languages the click changes nothing: the window stays in list mode, and
    // langueeditee() is 0, the value for no language being edited.
    cliquer("nouveaulangue");
    verifiermode(false);
    QCOMPARE(liste->langueeditee(), qint16(0));
    QCOMPARE(table(), avant);
    QCOMPARE(langueliste()->count(), 20);
  }

  void modification() {
    demarrertrois();
    ouvrir(2);
    champ("Textelangue")->setText(QStringLiteral("Anglais"));
    champ("extensionlangue")->setText(QStringLiteral("ANG"));
    champ("drapeau")->setText(QStringLiteral("vert.bmp"));
    cliquer("validerlangue");
    verifiermode(false);
    QCOMPARE(table(), (QStringList{"Français|FR|france.bmp", "Anglais|ANG|vert.bmp", "Vert|VE|vert.bmp"}));
    QCOMPARE(textes(), (QStringList{"Français", "Anglais", "Vert"}));
    QCOMPARE(couleurimage(2), QColor(Qt::green));
  }

  // A flag that names no file of the "langues" folder blocks the validation:
  // the focus goes back to the flag box and the fields stay open.
  void validationsansdrapeau_data() {
    QTest::addColumn<bool>("nouvelle");
    QTest::addColumn<QString>("nom");
    QTest::newRow("new, missing") << true << QStringLiteral("absent.bmp");
    QTest::newRow("new, empty") << true << QString();
    QTest::newRow("existing, missing") << false << QStringLiteral("absent.rle");
    QTest::newRow("existing, a folder") << false << QStringLiteral("dossier.bmp");
  }
  void validationsansdrapeau() {
    QFETCH(bool, nouvelle);
    QFETCH(QString, nom);
    // A folder with a picture's name: being present in "langues" is not enough, it has to be a
    // file.
    QDir().mkpath(installation->chemin(QStringLiteral("langues/dossier.bmp")));
    demarrertrois();
    liste->activateWindow();
    // QApplication::focusWidget() is null while no window of the program is active, so the focus
    // check below needs an active window.
    QVERIFY(QTest::qWaitForWindowActive(liste.get()));
    if (nouvelle) cliquer("nouveaulangue");
    else ouvrir(2);
    const qint16 editee = liste->langueeditee();
    champ("Textelangue")->setText(QStringLiteral("Nom"));
    champ("drapeau")->setText(nom);
    // The focus is put in another box first, so that finding it in the flag box shows that the
    // validation moved it there.
    champ("Textelangue")->setFocus();
    cliquer("validerlangue");
    verifiermode(true);
    QCOMPARE(QApplication::focusWidget(), champ("drapeau"));
    QCOMPARE(liste->langueeditee(), editee);
    // Still 3, even for a new language: its entry is number 4, past the count, and is written
    // there without joining the list. annulation and suppressionnouvelle build on this.
    QCOMPARE(etat().nombrelangues, qint16(3));
    // The texts are kept in the entry, without being shown in the list.
    QCOMPARE(etat().tablelangues[editee].texte, QStringLiteral("Nom"));
    QCOMPARE(etat().tablelangues[editee].fichierdrapeau, nom);
    QCOMPARE(textes(), (QStringList{"Français", "English", "Vert"}));
  }

  // The extension names the language's file: one that could name another
  // file, or the file of another language, is refused with a message and
  // nothing typed is kept.
  void extensionrefusee_data() {
    QTest::addColumn<bool>("nouvelle");
    QTest::addColumn<QString>("extension");
    // Number of the expected message, given to chargetexte: 9400 for an extension refused for its
    // characters, 9401 for one already taken.
    QTest::addColumn<int>("texte");
    QTest::newRow("parent folder") << false << QStringLiteral("../") << 9400;
    QTest::newRow("sub-folder") << true << QStringLiteral("a/b") << 9400;
    QTest::newRow("backslash") << false << QStringLiteral("..\\") << 9400;
    QTest::newRow("dot dot") << true << QStringLiteral("..") << 9400;
    QTest::newRow("blank") << false << QStringLiteral("F R") << 9400;
    QTest::newRow("accented letter") << true << QStringLiteral("É") << 9400;
    QTest::newRow("another language's") << true << QStringLiteral("EN") << 9401;
    // Language 1 is the one edited and "VE" belongs to language 3, so the comparison has to ignore
    // case to refuse "ve".
    QTest::newRow("another language's, other case") << false << QStringLiteral("ve") << 9401;
  }
  void extensionrefusee() {
    QFETCH(bool, nouvelle);
    QFETCH(QString, extension);
    QFETCH(int, texte);
    demarrertrois();
    liste->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(liste.get()));
    if (nouvelle) cliquer("nouveaulangue");
    else ouvrir(1);
    const QStringList avant = table();
    champ("Textelangue")->setText(QStringLiteral("Nom"));
    champ("extensionlangue")->setText(extension);
    champ("drapeau")->setText(QStringLiteral("vert.bmp"));
    // Queued before the click, because the message opens and is answered while the click is being
    // handled.
    faux->attendremessage(REPONSE_OK);
    cliquer("validerlangue");
    QCOMPARE(faux->verifier(), QString());
    QVERIFY2(faux->appels[0].texte.startsWith(chargetexte(qint16(texte))), qPrintable(faux->appels[0].texte));
    // The message names the language that holds the extension: "EN" leads to "English", "ve" to
    // "Vert".
    if (texte == 9401) QVERIFY(faux->appels[0].texte.endsWith(extension == QLatin1String("EN") ? "English" : "Vert"));
    QCOMPARE(faux->appels[0].titre, chargetexte(9402));
    verifiermode(true);
    QCOMPARE(QApplication::focusWidget(), champ("extensionlangue"));
    // Unlike a refused flag, which leaves the typed texts in the entry, a refused extension leaves
    // the table as it was.
    QCOMPARE(table(), avant);
    QCOMPARE(etat().nombrelangues, qint16(3));
  }

  // Its own extension, in any case, is no other language's.
  void extensiongardee() {
    demarrertrois();
    ouvrir(2);
    // Only the case changes from "EN". The entry being edited must be left out of the search for
    // duplicates, and the extension is stored as typed.
    champ("extensionlangue")->setText(QStringLiteral("en"));
    cliquer("validerlangue");
    verifiermode(false);
    QCOMPARE(table(), (QStringList{"Français|FR|france.bmp", "English|en|anglais.rle", "Vert|VE|vert.bmp"}));
  }

  // A flag named by several languages, by one name or through a link, is
  // read once: the languages share one picture.
  void drapeaupartage() {
#ifdef Q_OS_WIN
    QSKIP("a link takes a privilege on Windows (QFile::link makes a shortcut there)");
#endif
    QFile::link(installation->chemin(QStringLiteral("langues/france.bmp")),
                installation->chemin(QStringLiteral("langues/lien.bmp")));
    demarrer({QStringLiteral("TEXT1=Français"), QStringLiteral("EXT1=FR"), QStringLiteral("FLAG1=france.bmp"),
              QStringLiteral("TEXT2=Belge"), QStringLiteral("EXT2=BE"), QStringLiteral("FLAG2=france.bmp"),
              QStringLiteral("TEXT3=Suisse"), QStringLiteral("EXT3=CH"), QStringLiteral("FLAG3=lien.bmp"),
              QStringLiteral("TEXT4=English"), QStringLiteral("EXT4=EN"), QStringLiteral("FLAG4=anglais.rle")});
    const ListeDrapeaux& d = liste->flagliste();
    QCOMPARE(nombrelues(d), 4);
    // Equal cache keys mean that both slots refer to the same picture data. Reading the file a
    // second time would give another key even with the same pixels, so this proves one single
    // read.
    QCOMPARE(d.lue(2).cacheKey(), d.lue(1).cacheKey());
    QCOMPARE(d.lue(3).cacheKey(), d.lue(1).cacheKey());
    QVERIFY(d.lue(4).cacheKey() != d.lue(1).cacheKey());
    QCOMPARE(couleurimage(3), QColor(Qt::blue));
  }

  // Cancel undoes nothing: a refused new entry is shown again by the next
  // new language.
  void annulation() {
    demarrertrois();
    cliquer("nouveaulangue");
    champ("Textelangue")->setText(QStringLiteral("Deutsch"));
    champ("drapeau")->setText(QStringLiteral("absent.bmp"));
    // Refused because absent.bmp does not exist, but the texts are already in entry 4. The cancel
    // that follows leaves them there, and the next new language opens on them.
    cliquer("validerlangue");
    cliquer("annulerlangue");
    verifiermode(false);
    QCOMPARE(etat().nombrelangues, qint16(3));
    QCOMPARE(langueliste()->count(), 3);
    cliquer("nouveaulangue");
    QCOMPARE(champ("Textelangue")->text(), QStringLiteral("Deutsch"));

    cliquer("annulerlangue");
    ouvrir(1);
    champ("Textelangue")->setText(QStringLiteral("jamais validé"));
    // Here nothing was validated, so the entry was not written and still holds its old text after
    // the cancel.
    cliquer("annulerlangue");
    verifiermode(false);
    QCOMPARE(etat().tablelangues[1].texte, QStringLiteral("Français"));
  }

  void suppression_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<QStringList>("reste");
    QTest::newRow("1 of 3") << 1 << QStringList{"English|EN|anglais.rle", "Vert|VE|vert.bmp"};
    QTest::newRow("2 of 3") << 2 << QStringList{"Français|FR|france.bmp", "Vert|VE|vert.bmp"};
    QTest::newRow("3 of 3") << 3 << QStringList{"Français|FR|france.bmp", "English|EN|anglais.rle"};
  }
  void suppression() {
    QFETCH(int, n);
    QFETCH(QStringList, reste);
    demarrertrois();
    ouvrir(n);
    cliquer("supprimerlangue");
    verifiermode(false);
    QCOMPARE(table(), reste);
    // The entries after the deleted one move down, and the last slot is cleared instead of keeping
    // a copy of the entry that moved.
    QCOMPARE(etat().tablelangues[3], descriptionlangue{});
    QCOMPARE(langueliste()->count(), 2);
    QCOMPARE(textes().value(0), reste[0].section(QLatin1Char('|'), 0, 0));
    QCOMPARE(textes().value(1), reste[1].section(QLatin1Char('|'), 0, 0));
    // The flags follow their languages.
    QCOMPARE(liste->flagliste().nombre(), 2);
    // Flag 1 is red only when language 1 was deleted and English took its place; in the other two
    // cases it remains blue.
    QCOMPARE(liste->flagliste().image(1).toImage().pixelColor(2, 2),
             QColor(reste[0].endsWith(QLatin1String("france.bmp")) ? Qt::blue : Qt::red));
    // Files are left alone.
    QVERIFY(installation->existe(QStringLiteral("langues/france.bmp")));
    QVERIFY(installation->existe(QStringLiteral("langues/anglais.rle")));
  }

  void suppressionnouvelle() {
    demarrertrois();
    cliquer("nouveaulangue");
    champ("Textelangue")->setText(QStringLiteral("Deutsch"));
    champ("drapeau")->setText(QStringLiteral("absent.bmp"));
    cliquer("validerlangue");
    // Deleting an entry that never joined the list clears its kept texts. This is the difference
    // with cancelling: the next new language starts with empty boxes.
    cliquer("supprimerlangue");
    verifiermode(false);
    QCOMPARE(table(), (QStringList{"Français|FR|france.bmp", "English|EN|anglais.rle", "Vert|VE|vert.bmp"}));
    QCOMPARE(langueliste()->count(), 3);
    cliquer("nouveaulangue");
    QCOMPARE(champ("Textelangue")->text(), QString());
  }

  // A move swaps two entries; the fields follow the moved language without
  // being re-read, and the arrows follow its place.
  void deplacement() {
    demarrertrois();
    ouvrir(3);
    // Typed but not validated. The moves swap the stored entries, so the table goes on showing
    // "Vert" while the box keeps this text.
    champ("Textelangue")->setText(QStringLiteral("en cours"));
    cliquer("hautlangue");
    QCOMPARE(liste->langueeditee(), qint16(2));
    QCOMPARE(table(), (QStringList{"Français|FR|france.bmp", "Vert|VE|vert.bmp", "English|EN|anglais.rle"}));
    QCOMPARE(textes(), (QStringList{"Français", "Vert", "English"}));
    QCOMPARE(couleurimage(2), QColor(Qt::green));
    QCOMPARE(champ("Textelangue")->text(), QStringLiteral("en cours"));
    verifiermode(true);
    verifierfleches(true, true);
    // Language 2 is row 1: the current row moves along with the language.
    QCOMPARE(langueliste()->currentRow(), 1);

    cliquer("hautlangue");
    QCOMPARE(liste->langueeditee(), qint16(1));
    QCOMPARE(table(), (QStringList{"Vert|VE|vert.bmp", "Français|FR|france.bmp", "English|EN|anglais.rle"}));
    verifierfleches(false, true);

    // Twice down, from place 1 to place 3, which restores the starting order and disables the down
    // arrow.
    cliquer("baslangue");
    cliquer("baslangue");
    QCOMPARE(liste->langueeditee(), qint16(3));
    QCOMPARE(table(), (QStringList{"Français|FR|france.bmp", "English|EN|anglais.rle", "Vert|VE|vert.bmp"}));
    verifierfleches(true, false);
    // The list's size is the new first picture's.
    cliquer("hautlangue");
    cliquer("hautlangue");
    QCOMPARE(liste->flagliste().taille(), QSize(10, 10));

    // Validate stores the fields into the moved entry.
    cliquer("validerlangue");
    // The text typed at the start is stored at the place the entry has now, 1, and not at 3 where
    // it was opened.
    QCOMPARE(table().first(), QStringLiteral("en cours|VE|vert.bmp"));
  }

  void choixdrapeau() {
    demarrertrois();
    ouvrir(2);
    faux->attendrefichier(installation->chemin(QStringLiteral("langues/vert.bmp")));
    cliquer("selectiondrapeau");
    QCOMPARE(faux->appels.size(), 1);
    const OuvertureFichier& d = faux->appels[0].fichier;
    QCOMPARE(d.nominitial, QStringLiteral("anglais.rle"));
    // "langues" is joined with no separator in between, so the application folder in the settings
    // has to end with one.
    QCOMPARE(d.dossierinitial, parametre<Reglage::BASE_APPLICATION>() + QStringLiteral("langues") + SEPARATEUR);
    QCOMPARE(d.filtre, QStringLiteral("RLE (*.rle)|*.rle|BMP (*.bmp)|*.bmp"));
    QCOMPARE(d.options, 8);
    // Only the name is kept, stored at once and shown.
    QCOMPARE(champ("drapeau")->text(), QStringLiteral("vert.bmp"));
    // The choice goes into the entry without waiting for the validation, which is why the cancel
    // below cannot take it back.
    QCOMPARE(etat().tablelangues[2].fichierdrapeau, QStringLiteral("vert.bmp"));
    QCOMPARE(couleurimage(2), QColor(Qt::green));
    verifiermode(true);
    // A later cancel does not undo it.
    cliquer("annulerlangue");
    QCOMPARE(etat().tablelangues[2].fichierdrapeau, QStringLiteral("vert.bmp"));
  }

  void choixdrapeauannule() {
    demarrertrois();
    ouvrir(2);
    // An empty path stands for a file dialogue that was cancelled.
    faux->attendrefichier(QString());
    cliquer("selectiondrapeau");
    QCOMPARE(champ("drapeau")->text(), QStringLiteral("anglais.rle"));
    QCOMPARE(etat().tablelangues[2].fichierdrapeau, QStringLiteral("anglais.rle"));
    verifiermode(true);
  }

  // A picture chosen outside the "langues" folder is copied into it, so the
  // language is added in one go: under its own name, or the first free one
  // when another picture has it; one with the same bytes is taken as it is.
  // Nothing there is replaced.
  void choixdrapeauailleurs_data() {
    QTest::addColumn<QString>("present"); // already in "langues" under that name: "" none, "meme", "autre"
    QTest::addColumn<QString>("attendu"); // name stored
    QTest::newRow("free name") << QString() << QStringLiteral("drapeau.bmp");
    QTest::newRow("same picture there") << QStringLiteral("meme") << QStringLiteral("drapeau.bmp");
    QTest::newRow("another picture there") << QStringLiteral("autre") << QStringLiteral("drapeau_2.bmp");
  }
  void choixdrapeauailleurs() {
    QFETCH(QString, present);
    QFETCH(QString, attendu);
    // Both pictures have the same size and differ in colour, so only a comparison of their
    // contents can tell "meme" from "autre".
    const QByteArray jaune = bitmap(TAILLE, Qt::yellow);
    installation->ecrire(QStringLiteral("ailleurs/drapeau.bmp"), jaune);
    const QByteArray autre = bitmap(TAILLE, Qt::cyan);
    if (!present.isEmpty())
      installation->ecrire(QStringLiteral("langues/drapeau.bmp"), present == QLatin1String("meme") ? jaune : autre);
    demarrertrois();
    ouvrir(1);
    faux->attendrefichier(installation->chemin(QStringLiteral("ailleurs/drapeau.bmp")));
    cliquer("selectiondrapeau");
    QCOMPARE(champ("drapeau")->text(), attendu);
    // The file under the stored name must match the chosen one byte for byte: it is copied as it
    // is, not encoded again.
    QCOMPARE(installation->lire(QStringLiteral("langues/") + attendu), jaune);
    if (present == QLatin1String("autre")) QCOMPARE(installation->lire(QStringLiteral("langues/drapeau.bmp")), autre);
    // No temporary file may be left in "langues" once the copy is done.
    QCOMPARE(QDir(installation->chemin(QStringLiteral("langues"))).entryList({QStringLiteral("*.tmp")}, QDir::Files),
             QStringList());
    cliquer("validerlangue");
    verifiermode(false);
    QCOMPARE(etat().tablelangues[1].fichierdrapeau, attendu);
    QCOMPARE(couleurimage(1), QColor(Qt::yellow));
    QCOMPARE(faux->verifier(), QString());
  }

  // Enter on the selected language opens it, as a double click does; with
  // nothing selected it opens nothing.
  void entreeouvrelangue() {
    demarrertrois();
    QListWidget* l = langueliste();
    l->setFocus();
    // This removes the selection but not the current row, so Enter must go by the selection to
    // open nothing.
    l->clearSelection();
    QTest::keyClick(l, Qt::Key_Return);
    verifiermode(false);
    l->setCurrentRow(1);
    // The main key and the one of the numeric pad are separate key codes; both must work. The
    // second turn also shows that the row is still selected after a cancel.
    for (const Qt::Key touche : {Qt::Key_Return, Qt::Key_Enter}) {
      l->setFocus();
      QTest::keyClick(l, touche);
      verifiermode(true);
      QCOMPARE(liste->langueeditee(), qint16(2));
      QCOMPARE(champ("Textelangue")->text(), QStringLiteral("English"));
      cliquer("annulerlangue");
    }
  }

  // What cannot be copied is told with its reason; the entry keeps its flag.
  void choixdrapeauailleursrefuse() {
    // The name ends in .bmp but the content is no picture, so the refusal has to come from reading
    // it.
    installation->ecrire(QStringLiteral("ailleurs/drapeau.bmp"), QByteArray("pas une image"));
    demarrertrois();
    ouvrir(1);
    // Two dialogues follow one click: the choice of the file, then the message that refuses it.
    // Both answers must be waiting.
    faux->attendrefichier(installation->chemin(QStringLiteral("ailleurs/drapeau.bmp")));
    faux->attendremessage(REPONSE_OK);
    cliquer("selectiondrapeau");
    QCOMPARE(faux->verifier(), QString());
    const QString texte = faux->appels.last().texte;
    QVERIFY2(texte.contains(chargetexte(9853)) &&
                 texte.contains(installation->chemin(QStringLiteral("ailleurs/drapeau.bmp"))),
             qPrintable(texte));
    QVERIFY(!installation->existe(QStringLiteral("langues/drapeau.bmp")));
    QCOMPARE(champ("drapeau")->text(), QStringLiteral("france.bmp"));
    QCOMPARE(etat().tablelangues[1].fichierdrapeau, QStringLiteral("france.bmp"));
    verifiermode(true);
  }

  // A flag name with a folder part never opens a file outside "langues": it
  // reads as missing, and validating with it is refused.
  void cheminsortant_data() {
    QTest::addColumn<QString>("nom");
    QTest::newRow("parent") << QStringLiteral("../secret.bmp");
    // A marker, replaced in cheminsortant by the real path of the temporary installation.
    QTest::newRow("absolute") << QStringLiteral("@absolu");
    QTest::newRow("sub-folder") << QStringLiteral("sous/vert.bmp");
    QTest::newRow("backslash") << QStringLiteral("..\\secret.bmp");
    QTest::newRow("dot dot") << QStringLiteral("..");
  }
  void cheminsortant() {
    QFETCH(QString, nom);
    // Real, readable pictures are placed where the names lead. An empty slot then shows that the
    // path was refused, not that the file was missing. Yellow appears in no other flag of this
    // case.
    installation->ecrire(QStringLiteral("secret.bmp"), bitmap(TAILLE, Qt::yellow));
    installation->ecrire(QStringLiteral("langues/sous/vert.bmp"), bitmap(TAILLE, Qt::yellow));
    // The absolute path is only known once the folder exists.
    const QString vrainom = nom == QLatin1String("@absolu") ? installation->chemin(QStringLiteral("secret.bmp")) : nom;
    demarrer({QStringLiteral("TEXT1=Français"), QStringLiteral("FLAG1=france.bmp"), QStringLiteral("TEXT2=Piège"),
              QStringLiteral("FLAG2=") + vrainom});
    QCOMPARE(etat().nombrelangues, qint16(2));
    QVERIFY(liste->flagliste().estvide(2));
    QVERIFY(imagevide(liste->flagliste().image(2)));
    QVERIFY(ListeLangues::chemindrapeau(vrainom).isEmpty());

    ouvrir(1);
    champ("drapeau")->setText(vrainom);
    cliquer("validerlangue");
    verifiermode(true);
    // As with any refused flag, the typed name stays in the entry while the boxes remain open.
    QCOMPARE(etat().tablelangues[1].fichierdrapeau, vrainom);
    // The picture shown stays the one read from the folder before.
    QCOMPARE(couleurimage(1), QColor(Qt::blue));
  }

  void editionressources() {
    demarrertrois();
    // A QPointer turns null by itself when its object is destroyed, which lets the end of the case
    // check that the window was deleted and not just hidden.
    QPointer<frmRessource> ouverte;
    QWidget* parent = nullptr;
    // Set up before the click because the click does not return while the modal window is open.
    // The timer fires inside that window's event loop, notes its parent, and closes it so that the
    // case can go on.
    QTimer::singleShot(0, this, [&] {
      ouverte = qobject_cast<frmRessource*>(QApplication::activeModalWidget());
      if (!ouverte) return;
      parent = ouverte->parentWidget();
      ouverte->reject();
    });
    cliquer("editionressource");
    // This check comes first for a reason: had the window never been found, parent would still be
    // null and fail here, whereas the pointer tested next would be null in either case.
    QVERIFY(parent == liste->window());
    QVERIFY(ouverte.isNull()); // discarded once closed
    verifiermode(false);
  }
};

QTEST_MAIN(TestListeLangues)
#include "test_listelangues.moc"
