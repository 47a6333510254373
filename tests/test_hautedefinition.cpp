// A screen at 200 %: every picture of the program is drawn with twice the
// pixels at its usual size on screen. The whole program runs here with a scale
// factor of 2 (set before the application starts), as on such a screen.
#include "core/etat.h"
#include "fauxdialogues.h"
#include "installation.h"
#include "languages/listelangues.h"
#include "mainwindow/demarrage_fenetre.h"
#include "mainwindow/pilote.h"
#include "settingsdialogs/frmtraiteliste.h"
#include "pictures/images.h"
#include "toolbar/ongletoutils.h"

#include <QApplication>
#include <QBuffer>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// ----------------------------------------------------------------- pictures

QImage argb(const QImage& i) { return i.convertToFormat(QImage::Format_ARGB32_Premultiplied); }

QImage pixels(const QPixmap& p) { return argb(p.toImage()); }

// Sum of the squared steps of alpha between neighbours: an edge drawn over one
// pixel counts about twice one spread over two.
double nettete(const QImage& i) {
  double e = 0;
  for (int y = 0; y < i.height(); ++y)
    for (int x = 0; x < i.width(); ++x) {
      const int a = qAlpha(i.pixel(x, y));
      if (x + 1 < i.width()) e += std::pow(a - qAlpha(i.pixel(x + 1, y)), 2);
      if (y + 1 < i.height()) e += std::pow(a - qAlpha(i.pixel(x, y + 1)), 2);
    }
  return e;
}

// Every 2 x 2 block of one colour: a picture only enlarged.
bool parblocs(const QImage& i, int bloc) {
  for (int y = 0; y < i.height(); ++y)
    for (int x = 0; x < i.width(); ++x)
      if (i.pixel(x, y) != i.pixel(x - x % bloc, y - y % bloc)) return false;
  return true;
}

// Mean difference of alpha, and of colour where both are opaque, once the
// large picture is brought down to the size of the small one.
struct Ecart {
  double alpha = 0, couleur = 0;
};
Ecart ecart(const QImage& petite, const QImage& grande) {
  const QImage a = argb(petite).convertToFormat(QImage::Format_ARGB32);
  const QImage b = argb(grande)
                       .scaled(petite.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_ARGB32);
  Ecart e;
  int opaques = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      e.alpha += std::abs(qAlpha(p) - qAlpha(q));
      if (qAlpha(p) == 255 && qAlpha(q) == 255) {
        e.couleur +=
            (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q))) / 3.0;
        ++opaques;
      }
    }
  e.alpha /= a.width() * a.height();
  if (opaques) e.couleur /= opaques;
  return e;
}

QByteArray png(const QImage& i) {
  QByteArray o;
  QBuffer b(&o);
  b.open(QIODevice::WriteOnly);
  i.save(&b, "PNG");
  return o;
}

// An icon file of PNG images.
QByteArray ico(const QList<QImage>& images) {
  QByteArray o;
  auto le16 = [&o](int v) {
    o.append(char(v & 0xFF));
    o.append(char(v >> 8 & 0xFF));
  };
  auto le32 = [&](quint32 v) {
    le16(int(v & 0xFFFF));
    le16(int(v >> 16));
  };
  le16(0);
  le16(1);
  le16(int(images.size()));
  QList<QByteArray> donnees;
  for (const QImage& i : images) donnees << png(i);
  quint32 decalage = quint32(6 + 16 * images.size());
  for (int n = 0; n < images.size(); ++n) {
    o.append(char(images[n].width() % 256));
    o.append(char(images[n].height() % 256));
    o.append('\0');
    o.append('\0');
    le16(1);
    le16(32);
    le32(quint32(donnees[n].size()));
    le32(decalage);
    decalage += quint32(donnees[n].size());
  }
  for (const QByteArray& d : donnees) o += d;
  return o;
}

// A disc of one colour on a transparent square: the size tells which image
// of an icon file was taken.
QImage disque(int cote, QColor couleur) {
  QImage i(cote, cote, QImage::Format_ARGB32);
  i.fill(Qt::transparent);
  QPainter p(&i);
  p.setPen(Qt::NoPen);
  p.setBrush(couleur);
  p.drawEllipse(QRectF(cote * 0.1, cote * 0.1, cote * 0.8, cote * 0.8));
  return i;
}

const QColor C16(0, 160, 0), C32(200, 0, 0), C64(0, 64, 192);

// 16 x 16 pixel art on the light grey the tool images drop.
QImage pixelart() {
  QImage i(16, 16, QImage::Format_RGB32);
  i.fill(QColor(192, 192, 192));
  for (int y = 2; y < 14; ++y)
    for (int x = 2; x < 14; ++x) i.setPixel(x, y, (x + y) % 3 ? qRgb(0, 128, 0) : qRgb(255, 255, 0));
  return i;
}

void verifieimageoutil(const QImage& i) {
  QCOMPARE(i.size(), QSize(64, 64));
  QCOMPARE(i.devicePixelRatio(), 2.0);
  QCOMPARE(i.deviceIndependentSize(), QSizeF(32, 32));
}

} // namespace

class TestHauteDefinition : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { QCOMPARE(qApp->devicePixelRatio(), 2.0); }

  // Each picture has its @2x companion, drawn anew at that size (not its
  // small picture enlarged), of the same drawing; the program's way of
  // loading (as an icon) takes it.
  void images_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<int>("cote");
    QTest::newRow("logo") << u"logo"_s << 48;
    QTest::newRow("appicon") << u"appicon"_s << 64;
    for (const char* n : {"haut", "bas", "gauche", "droite", "ok", "annuler"})
      QTest::newRow(n) << QString::fromLatin1(n) << 16;
  }
  void images() {
    QFETCH(QString, nom);
    QFETCH(int, cote);
    Q_INIT_RESOURCE(pilote);
    Q_INIT_RESOURCE(outils);
    Q_INIT_RESOURCE(langues);
    Q_INIT_RESOURCE(reglages);
    const QImage petite(u":/images/"_s + nom + u".png"_s);
    const QImage grande(u":/images/"_s + nom + u"@2x.png"_s);
    QVERIFY(!grande.isNull());
    QCOMPARE(grande.size(), QSize(2 * cote, 2 * cote));
    QCOMPARE(qAlpha(grande.pixel(0, 0)), 0);

    // The same drawing: the small pictures were drawn on their own, so the
    // edges differ by a little (a wrong or shifted picture differs by far more).
    const Ecart e = ecart(petite, grande);
    QVERIFY2(e.alpha < 10 && e.couleur < 16, qPrintable(u"alpha %1, colour %2"_s.arg(e.alpha).arg(e.couleur)));
    QVERIFY(!parblocs(argb(grande), 2));
    // Sharper than the small picture enlarged, which spreads each edge over
    // twice the pixels.
    const double agrandie =
        nettete(argb(argb(petite).scaled(grande.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    QVERIFY2(nettete(argb(grande)) > 2 * agrandie,
             qPrintable(u"sharpness %1 against %2 enlarged"_s.arg(nettete(argb(grande))).arg(agrandie)));

    const QPixmap choisie = QIcon(u":/images/"_s + nom + u".png"_s).pixmap(QSize(cote, cote), 2.0);
    QCOMPARE(choisie.devicePixelRatio(), 2.0);
    QCOMPARE(pixels(choisie), argb(grande));
  }

  // The main window: logo, window icon, arrows, colour box and flags.
  void fenetre() {
    FauxDialogues faux;
    InstallationTemporaire inst;
    std::unique_ptr<pilote> f(demarrer(inst.dossier()));
    QVERIFY(f);
    QVERIFY(QTest::qWaitForWindowExposed(f.get()));
    QCOMPARE(f->devicePixelRatioF(), 2.0);

    const QPixmap logo = f->findChild<QLabel*>(u"Picture3"_s)->pixmap();
    QCOMPARE(logo.devicePixelRatio(), 2.0);
    QCOMPARE(logo.deviceIndependentSize(), QSizeF(48, 48));
    QCOMPARE(pixels(logo), argb(QImage(u":/images/logo@2x.png"_s)));
    QCOMPARE(f->windowIcon().pixmap(QSize(64, 64), 2.0).size(), QSize(128, 128));

    for (const char* n : {"hautlangue", "baslangue", "decalgauche", "decaldroite"}) {
      auto* b = f->findChild<QPushButton*>(QString::fromLatin1(n));
      QVERIFY2(b, n);
      QCOMPARE(b->iconSize(), QSize(16, 16));
      QCOMPARE(b->icon().pixmap(b->iconSize(), 2.0).size(), QSize(32, 32));
    }

    // The colour box: its frame one point wide, sharp (two whole pixels).
    auto* boite = f->findChild<QToolButton*>(u"casecouleurmarque"_s);
    const QSize taille = boite->iconSize();
    const QImage couleur = pixels(boite->icon().pixmap(taille, 2.0));
    QCOMPARE(couleur.size(), taille * 2);
    const QRgb trait = f->palette().color(QPalette::WindowText).rgba();
    const QRgb fond = couleur.pixel(couleur.width() / 2, couleur.height() / 2);
    QVERIFY(fond != trait);
    for (int x : {0, 1, couleur.width() - 2, couleur.width() - 1}) QCOMPARE(couleur.pixel(x, 10), trait);
    for (int y : {0, 1, couleur.height() - 2, couleur.height() - 1}) QCOMPARE(couleur.pixel(20, y), trait);
    QCOMPARE(couleur.pixel(2, 10), fond);
    QCOMPARE(couleur.pixel(20, 2), fond);

    // The flags: the list keeps their size on screen; each pixel of a flag
    // becomes a sharp 2 x 2 block.
    auto* liste = f->findChild<QListWidget*>(u"langueliste"_s);
    auto* langues = f->findChild<ListeLangues*>();
    QVERIFY(liste && langues);
    const QSize drapeau = langues->flagliste().taille();
    QVERIFY(drapeau.isValid());
    QCOMPARE(liste->iconSize(), drapeau);
    QCOMPARE(liste->count(), int(etat().nombrelangues));
    for (int n = 1; n <= etat().nombrelangues; ++n) {
      const QImage source = chargeimage(ListeLangues::chemindrapeau(etat().tablelangues[n].fichierdrapeau));
      QVERIFY(!source.isNull());
      const QImage montre = pixels(liste->item(n - 1)->icon().pixmap(drapeau, 2.0));
      QCOMPARE(montre.size(), drapeau * 2);
      QVERIFY(parblocs(montre, 2));
      if (source.size() == drapeau)
        for (int y = 0; y < drapeau.height(); ++y)
          for (int x = 0; x < drapeau.width(); ++x) QCOMPARE(montre.pixel(2 * x + 1, 2 * y), argb(source).pixel(x, y));
    }
    QCOMPARE(faux.verifier(), QString());
  }

  // The tool images: 32 x 32 on screen, 64 x 64 pixels. An icon file gives
  // its 64 x 64 image; a small picture is enlarged pixel by pixel; the
  // desktop's icon fills the whole image.
  void outils() {
    FauxDialogues faux;
    InstallationTemporaire inst;
    inst.ecrire(u"outils/trois.ico"_s, ico({disque(16, C16), disque(32, C32), disque(64, C64)}));
    QByteArray bmp;
    {
      QBuffer b(&bmp);
      b.open(QIODevice::WriteOnly);
      pixelart().save(&b, "BMP");
    }
    inst.ecrire(u"outils/image.bmp"_s, bmp);
    const QString outils = inst.chemin(u"outils"_s) + u"/"_s;
    const QFileInfo moi(QCoreApplication::applicationFilePath());
    inst.ecrire(u"pilote.ini"_s,
                lignescrlf({u"[TOOLS]"_s, u"NOMBRE=4"_s, u"COMMANDE1=trois.ico"_s, u"CHEMIN1="_s + outils,
                            u"COMMANDE2=a.exe"_s, u"CHEMIN2="_s + outils, u"ICONE2="_s + outils + u"image.bmp"_s,
                            u"COMMANDE3=b.exe"_s, u"CHEMIN3="_s + outils, u"ICONE3="_s + outils + u"trois.ico"_s,
                            u"COMMANDE4="_s + moi.fileName(), u"CHEMIN4="_s + moi.absolutePath() + u"/"_s}));
    inst.chargercoeur();
    OngletOutils onglet;
    onglet.initialiser();
    onglet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&onglet));

    const QList<QImage>& images = onglet.toolsimage();
    QCOMPARE(images.size(), 5);
    for (int n = 1; n <= 4; ++n) verifieimageoutil(images[n]);
    for (int n : {1, 3}) {
      QCOMPARE(images[n].pixelColor(32, 32), C64);
      QCOMPARE(images[n].pixelColor(1, 1).alpha(), 0);
    }
    const QImage art = pixelart();
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const QRgb attendu = art.pixel(x / 4, y / 4) == qRgb(192, 192, 192) ? 0u : art.pixel(x / 4, y / 4);
        QCOMPARE(images[2].pixel(x, y), attendu);
      }
#ifndef Q_OS_WIN // the test program built for Windows holds no icon of its own
    bool basdroite = false;
    for (int y = 40; y < 64 && !basdroite; ++y)
      for (int x = 40; x < 64 && !basdroite; ++x) basdroite = qAlpha(images[4].pixel(x, y)) != 0;
    QVERIFY(basdroite);
#endif

    auto* barre = onglet.findChild<QToolBar*>(u"Toolbar1"_s);
    QCOMPARE(barre->iconSize(), QSize(32, 32));
#ifdef Q_OS_WIN
    const int dernier = 3; // the fourth, an executable without an icon, is left out above
#else
    const int dernier = 4;
#endif
    for (int n = 1; n <= dernier; ++n) {
      auto* b = qobject_cast<QToolButton*>(barre->widgetForAction(barre->actions().at(n - 1)));
      QCOMPARE(pixels(b->icon().pixmap(QSize(32, 32), 2.0)), argb(images[n]));
    }

    auto* picture1 = onglet.findChild<QLabel*>(u"Picture1"_s);
    onglet.selectionneoutil(1);
    QCOMPARE(picture1->size(), QSize(32, 32));
    QCOMPARE(picture1->pixmap().devicePixelRatio(), 2.0);
    QCOMPARE(pixels(picture1->pixmap()), argb(images[1]));
    // Drawn again from the text boxes: the same image.
    onglet.afficheicone();
    QCOMPARE(pixels(picture1->pixmap()), argb(images[1]));
    onglet.annuleroutil();
    QCOMPARE(picture1->pixmap().devicePixelRatio(), 2.0);
    QCOMPARE(faux.verifier(), QString());
  }

  // The word-list editor's pictures beside its two commands.
  void traiteliste() {
    FauxDialogues faux;
    InstallationTemporaire inst;
    inst.chargercoeur();
    frmtraiteliste d;
    for (const auto& [label, nom] : {std::pair{"Picture2", "ok"}, std::pair{"Picture1", "annuler"}}) {
      auto* l = d.findChild<QLabel*>(QString::fromLatin1(label));
      QVERIFY2(l, label);
      QCOMPARE(l->maximumSize(), QSize(16, 16));
      QCOMPARE(l->pixmap().devicePixelRatio(), 2.0);
      QCOMPARE(pixels(l->pixmap()), argb(QImage(u":/images/"_s + QString::fromLatin1(nom) + u"@2x.png"_s)));
    }
  }
};

int main(int argc, char** argv) {
  // As a screen at 200 %: the ratio is fixed before the application starts.
  qputenv("QT_SCALE_FACTOR", "2");
  QApplication app(argc, argv);
  TestHauteDefinition test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_hautedefinition.moc"
