// The language list as the main window stores it: after the list's commands,
// Valider writes section "LANGUE" of pilote.ini, which the next start reads.
#include "core/encodage.h"
#include "core/etat.h"
#include "core/profil.h"
#include "fauxdialogues.h"
#include "installation.h"
#include "languages/listelangues.h"
#include "mainwindow/demarrage_fenetre.h"
#include "mainwindow/pilote.h"

#include <QBuffer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// Encodes in memory as BMP whatever name the bytes are stored under: init() also writes them as
// anglais.rle.
QByteArray bitmap(QSize taille, QColor couleur) {
  QImage image(taille, QImage::Format_RGB32);
  image.fill(couleur);
  QByteArray octets;
  QBuffer tampon(&octets);
  tampon.open(QIODevice::WriteOnly);
  image.save(&tampon, "BMP");
  return octets;
}

// What is done in the language list between start-up and the click on Valider. A new value needs
// its case in the switch of sauvegarde() and a row in sauvegarde_data().
enum class Scenario { Rien, SupprimePremiere, MonteDerniere, SupprimeTout, NouvelleSansNom, Modifie };

} // namespace
Q_DECLARE_METATYPE(Scenario)

class TestListeLanguesSauvegarde : public QObject {
  Q_OBJECT

  std::unique_ptr<InstallationTemporaire> installation;
  // Declared before the window, so it outlives it even when the members are destroyed in reverse
  // order.
  std::unique_ptr<FauxDialogues> faux;
  std::unique_ptr<pilote> fenetre;

  // Finds a control by object name and type. A missing name or another type ends the whole run
  // through qFatal, so callers use the result without a null check.
  template <class T>
  T* controle(const char* nom) {
    T* c = fenetre->findChild<T*>(S(nom));
    if (!c) qFatal("no control %s", nom);
    return c;
  }
  QLineEdit* champ(const char* nom) { return controle<QLineEdit>(nom); }
  // A disabled button would ignore the click, so its state is checked first and a failure shows
  // the button's name.
  void cliquer(const char* nom) {
    QPushButton* b = controle<QPushButton>(nom);
    QVERIFY2(b->isVisible() && b->isEnabled(), nom);
    QTest::mouseClick(b, Qt::LeftButton);
  }
  // n counts from 1 like the keys of the file: ouvrir(3) acts on item 2, the language of TEXT3.
  // The clicks go to the viewport because visualItemRect() gives its coordinates.
  void ouvrir(int n) {
    auto* l = controle<QListWidget>("langueliste");
    QVERIFY(n >= 1 && n <= l->count());
    const QPoint centre = l->visualItemRect(l->item(n - 1)).center();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, centre);
  }

  // The file must be written before the window is created, since start-up reads it. EXTENSION
  // starts as EN, so a row expecting FR or VE proves that Valider rewrote the key.
  void demarrer(const QStringList& langue) {
    QStringList lignes{S("[LANGUE]"), S("EXTENSION=EN")};
    lignes += langue;
    installation->ecrire(S("pilote.ini"), lignescrlf(lignes));
    // The leading :: is needed: this method hides the free function of the same name.
    fenetre.reset(::demarrer(installation->dossier()));
    QVERIFY(fenetre);
    QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
  }
  static QStringList trois() {
    return {S("TEXT1=Français"),    S("EXT1=FR"),    S("FLAG1=france.bmp"), S("TEXT2=English"), S("EXT2=EN"),
            S("FLAG2=anglais.rle"), S("TEXT3=Vert"), S("EXT3=VE"),          S("FLAG3=vert.bmp")};
  }

  // Every key of the section as written: "texte|extension|drapeau" for 1 to
  // 20, a key that is absent shows as "?".
  QStringList sectionecrite() {
    const QByteArray fichier = installation->lire(S("pilote.ini"));
    // Telling an absent key from an empty one matters here: an emptied slot reads "||", while a
    // slot whose keys are gone reads "?|?|?" and fails the comparison.
    auto valeur = [&](const QString& cle) {
      QByteArray v;
      if (!ini::chercher(fichier, "LANGUE", cle.toLatin1(), v)) return S("?");
      return encodage::decoder(v);
    };
    QStringList t;
    for (int n = 1; n <= MAXLANGUES; ++n) {
      const QString num = QString::number(n);
      t << valeur(S("TEXT") + num) + QLatin1Char('|') + valeur(S("EXT") + num) + QLatin1Char('|') +
               valeur(S("FLAG") + num);
    }
    // The interface language comes last, after the MAXLANGUES slots; sauvegarde() appends its
    // expected value at the same place.
    t << valeur(S("EXTENSION"));
    return t;
  }

private slots:
  void init() {
    installation = std::make_unique<InstallationTemporaire>();
    faux = std::make_unique<FauxDialogues>();
    installation->ecrire(S("langues/france.bmp"), bitmap(QSize(20, 14), Qt::blue));
    installation->ecrire(S("langues/anglais.rle"), bitmap(QSize(20, 14), Qt::red));
    installation->ecrire(S("langues/vert.bmp"), bitmap(QSize(20, 14), Qt::green));
  }
  void cleanup() {
    // The window goes first, so that dialogs raised while it is destroyed still count in
    // verifier(); the folder it was started from goes last.
    fenetre.reset();
    QCOMPARE(faux->verifier(), QString());
    faux.reset();
    installation.reset();
  }

  void sauvegarde_data() {
    QTest::addColumn<QStringList>("ini");
    QTest::addColumn<Scenario>("scenario");
    QTest::addColumn<QStringList>("attendu"); // languages written, in order
    QTest::addColumn<QString>("extension");
    // Not always the size of "attendu": the nameless fourth language is written but not counted
    // (3), while the empty slot in the middle of "gap" is counted (3 for two named languages).
    QTest::addColumn<int>("relues"); // languages counted at the next start

    // Even without a change EXTENSION goes from EN to FR, the extension of the first language.
    QTest::newRow("unchanged") << trois() << Scenario::Rien
                               << QStringList{S("Français|FR|france.bmp"), S("English|EN|anglais.rle"),
                                              S("Vert|VE|vert.bmp")}
                               << S("FR") << 3;
    QTest::newRow("delete 1 of 3") << trois() << Scenario::SupprimePremiere
                                   << QStringList{S("English|EN|anglais.rle"), S("Vert|VE|vert.bmp")} << S("EN") << 2;
    // The language moved to the top is the interface language of the next start.
    QTest::newRow("last moved to the top")
        << trois() << Scenario::MonteDerniere
        << QStringList{S("Vert|VE|vert.bmp"), S("Français|FR|france.bmp"), S("English|EN|anglais.rle")} << S("VE") << 3;
    // No language: every key emptied, the interface language left as it was.
    QTest::newRow("all deleted") << trois() << Scenario::SupprimeTout << QStringList{} << S("EN") << 0;
    // Validated without a name: written empty, skipped by the next start.
    QTest::newRow("new without a name") << trois() << Scenario::NouvelleSansNom
                                        << QStringList{S("Français|FR|france.bmp"), S("English|EN|anglais.rle"),
                                                       S("Vert|VE|vert.bmp"), S("|DE|vert.bmp")}
                                        << S("FR") << 3;
    QTest::newRow("changed") << trois() << Scenario::Modifie
                             << QStringList{S("Français|FR|france.bmp"), S("Anglais|ANG|vert.bmp"),
                                            S("Vert|VE|vert.bmp")}
                             << S("FR") << 3;
    // A gap is written as an empty slot; the languages after it keep their number.
    QTest::newRow("gap") << QStringList{S("TEXT1=Français"), S("EXT1=FR"),        S("FLAG1=france.bmp"),
                                        S("EXT2=XX"),        S("FLAG2=vert.bmp"), S("TEXT3=Vert"),
                                        S("EXT3=VE"),        S("FLAG3=vert.bmp")}
                         << Scenario::Rien << QStringList{S("Français|FR|france.bmp"), S("||"), S("Vert|VE|vert.bmp")}
                         << S("FR") << 3;
  }
  // Plays one scenario in the real window, compares the whole section written by Valider, then
  // reloads the file to check what the next start makes of it.
  void sauvegarde() {
    QFETCH(QStringList, ini);
    QFETCH(Scenario, scenario);
    QFETCH(QStringList, attendu);
    QFETCH(QString, extension);
    QFETCH(int, relues);
    demarrer(ini);

    switch (scenario) {
    case Scenario::Rien: break;
    case Scenario::SupprimePremiere:
      ouvrir(1);
      cliquer("supprimerlangue");
      break;
    case Scenario::MonteDerniere:
      ouvrir(3);
      cliquer("hautlangue");
      cliquer("hautlangue");
      // Each click on hautlangue moves the language up one place, 3 to 2 to 1. Cancelling the edit
      // afterwards must not undo the moves: the row expects Vert first.
      cliquer("annulerlangue");
      break;
    case Scenario::SupprimeTout:
      for (int i = 0; i < 3; ++i) {
        // Row 1 each time, because the remaining languages move up after a deletion.
        ouvrir(1);
        cliquer("supprimerlangue");
      }
      break;
    case Scenario::NouvelleSansNom:
      // Textelangue is left alone, which gives the fourth slot "|DE|vert.bmp".
      cliquer("nouveaulangue");
      champ("extensionlangue")->setText(S("DE"));
      champ("drapeau")->setText(S("vert.bmp"));
      cliquer("validerlangue");
      break;
    case Scenario::Modifie:
      ouvrir(2);
      champ("Textelangue")->setText(S("Anglais"));
      champ("extensionlangue")->setText(S("ANG"));
      champ("drapeau")->setText(S("vert.bmp"));
      cliquer("validerlangue");
      break;
    }
    cliquer("Valider");

    QStringList lu = sectionecrite();
    // Pads to the full number of slots, so stale keys are caught too: after deleting 1 of 3, slot
    // 3 must read "||" and not still hold Vert.
    QStringList voulu = attendu;
    while (voulu.size() < MAXLANGUES) voulu << S("||");
    voulu << extension;
    QCOMPARE(lu, voulu);

    // The window is destroyed before the core is loaded again, so the checks below rest on the
    // saved file. The languages are counted only after initialiser() has run.
    fenetre.reset();
    installation->chargercoeur();
    QCOMPARE(etat().extensioncourante, extension);
    ListeLangues relue;
    relue.initialiser();
    QCOMPARE(int(etat().nombrelangues), relues);
  }
};

QTEST_MAIN(TestListeLanguesSauvegarde)
#include "test_listelangues_sauvegarde.moc"
