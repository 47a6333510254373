// What start-up reads of the pictures an installation names: a program
// file's icon costs its headers, directory and icon whatever the file's size;
// the tool icons and flags of one start-up together stay within one budget;
// a JPEG made of thousands of scans is refused before it is decoded. Bytes
// read are the kernel's count for this process.
#include "core/fichiers.h"
#include "languages/listelangues.h"
#include "pictures/images.h"
#include "pictures/imagesinternes.h"
#include "pilote_commun.h"
#include "programmes.h"
#include "toolbar/ongletoutils.h"
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr qint64 GEANT = qint64(256) << 20; // the largest program file read whole until now
constexpr QRgb ROUGE = 0xFFFF0000, BLEU = 0xFF0000FF, VERT = 0xFF00FF00;

QImage uni(int cote, QRgb c) {
  QImage i(cote, cote, QImage::Format_ARGB32);
  i.fill(c);
  return i;
}

void ecrire(const QString& chemin, const QByteArray& octets) {
  QFile f(chemin);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(octets) != octets.size())
    qFatal("fixture not written");
}

} // namespace

class TestLecturesBornees : public QObject {
  Q_OBJECT
private slots:
  void programmegeant();
  void demarrageborne();
  void jpegprogressif_data();
  void jpegprogressif();
};

// The icon of a program file lies at its very end, past a hole of 256 MiB:
// found, for a few kilobytes read.
void TestLecturesBornees::programmegeant() {
  QTemporaryDir d;
  const QString petit = d.filePath(QStringLiteral("petit.exe")), grand = d.filePath(QStringLiteral("grand.exe"));
  ecrire(petit, fichierpe(uni(32, BLEU)));
  ecrireprogrammecreux(grand, uni(32, BLEU), GEANT);
  QCOMPARE(QFileInfo(grand).size(), GEANT);
  const QImage attendu = extraireicone(petit);
  QCOMPARE(attendu.pixel(16, 16), BLEU);
  const qint64 avant = octetslus();
  const QImage image = extraireicone(grand);
  const qint64 lus = octetslus() - avant;
  QCOMPARE(image, attendu);
#ifndef Q_OS_WIN // Linux's /proc/self/io counts the bytes; under Wine it counts Wine's own reads too
  QVERIFY2(lus < 64 * 1024, qPrintable(QStringLiteral("%1 bytes read").arg(lus)));
#else
  Q_UNUSED(lus);
#endif
}

// Twenty tools, the first ten from program files of 256 MiB (the first one
// small), the others from pictures of 3 MiB, and twenty flags of 3 MiB (the
// first one small): every program's icon shows; the large pictures, tools'
// and flags' alike, are read until the one budget they share is spent, the
// rest keep their default picture; and start-up reads no more than that
// budget beyond what it reads without those files.
void TestLecturesBornees::demarrageborne() {
  QStringList ini = {QStringLiteral("[TOOLS]"), QStringLiteral("NOMBRE=20")};
  FenetreOuverte f({}, false);
  const QString outils = f.inst.chemin(QStringLiteral("outils")) + SEPARATEUR;
  for (int n = 1; n <= 20; ++n) {
    ini << QStringLiteral("COMMANDE%1=outil%1.exe").arg(n) << QStringLiteral("CHEMIN%1=%2").arg(n).arg(outils);
    if (n > 10) ini << QStringLiteral("ICONE%1=%2image%1.bmp").arg(n).arg(outils);
  }
  ini << QStringLiteral("[LANGUE]");
  for (int n = 1; n <= 20; ++n)
    ini << QStringLiteral("TEXT%1=Langue %1").arg(n) << QStringLiteral("EXT%1=L%1").arg(n)
        << QStringLiteral("FLAG%1=drapeau%1.bmp").arg(n);
  f.inst.ecrire(QStringLiteral("pilote.ini"), lignescrlf(ini));

  // The same start-up with no picture to read: what the rest of it costs.
  f.ouvre();
  f.fenetre.reset();
  qint64 avant = octetslus();
  f.ouvre();
  const qint64 sansimages = octetslus() - avant;
  f.fenetre.reset();

  QDir().mkpath(f.inst.chemin(QStringLiteral("outils")));
  ecrire(f.inst.chemin(QStringLiteral("outils/outil1.exe")), fichierpe(uni(32, ROUGE)));
  for (int n = 2; n <= 10; ++n)
    ecrireprogrammecreux(f.inst.chemin(QStringLiteral("outils/outil%1.exe").arg(n)), uni(32, BLEU), GEANT);
  for (int n = 11; n <= 20; ++n) ecrirebmpcreux(f.inst.chemin(QStringLiteral("outils/image%1.bmp").arg(n)), 1024, 1024);
  f.inst.ecrire(QStringLiteral("langues/drapeau1.bmp"), fichierbmp(uni(16, VERT)));
  for (int n = 2; n <= 20; ++n)
    ecrirebmpcreux(f.inst.chemin(QStringLiteral("langues/drapeau%1.bmp").arg(n)), 1024, 1024);

  avant = octetslus();
  f.ouvre();
  const qint64 lus = octetslus() - avant - sansimages;
  QVERIFY2(lus <= BudgetImages::OCTETS, qPrintable(QStringLiteral("%1 bytes read for the pictures").arg(lus)));

  const QList<QImage>& icones = f.fenetre->findChild<OngletOutils*>()->toolsimage();
  QCOMPARE(icones.size(), 21);
  QCOMPARE(icones[1].pixel(16, 16), ROUGE);
  for (int n = 2; n <= 10; ++n) QCOMPARE(icones[n].pixel(16, 16), BLEU);
  int grandes = 0;
  for (int n = 11; n <= 20; ++n) {
    const QRgb p = icones[n].pixel(16, 16);
    QVERIFY2(p == 0xFF000000 || p == 0, qPrintable(QString::number(p, 16))); // the black picture, or none
    grandes += p != 0;
  }
  const ListeDrapeaux& drapeaux = f.fenetre->findChild<ListeLangues*>()->flagliste();
  QCOMPARE(drapeaux.nombre(), 20);
  QCOMPARE(drapeaux.lue(1).pixel(8, 8), VERT);
  for (int n = 2; n <= 20; ++n) grandes += !drapeaux.estvide(n);
  // As many as the budget's pixels hold beside the small ones, in all.
  QCOMPARE(grandes, int(BudgetImages::PIXELS / (1024 * 1024)) - 1);
}

// A progressive JPEG as an encoder writes it loads, also with a few scans
// more; one of thousands of scans is refused (decoding it took seconds).
void TestLecturesBornees::jpegprogressif_data() {
  QTest::addColumn<int>("ajoutees");
  QTest::addColumn<bool>("charge");
  QTest::newRow("as written") << 0 << true;
  QTest::newRow("a few more scans") << 40 << true;
  QTest::newRow("past the scans allowed") << int(JPEGMAXPASSES) << false;
  QTest::newRow("200 KB of 12-byte scans") << 200 * 1024 / 12 << false;
}

void TestLecturesBornees::jpegprogressif() {
  QFETCH(int, ajoutees);
  QFETCH(bool, charge);
  QTemporaryDir d;
  const QString normal = d.filePath(QStringLiteral("normal.jpg")), essai = d.filePath(QStringLiteral("essai.jpg"));
  ecrire(normal, ::jpegprogressif(1024));
  ecrire(essai, ::jpegprogressif(1024, ajoutees));
  const QImage reference = chargeimage(normal);
  QCOMPARE(reference.size(), QSize(1024, 1024));
  const QImage image = chargeimage(essai);
  if (charge) QCOMPARE(image, reference);
  else QVERIFY(image.isNull());
}

QTEST_MAIN(TestLecturesBornees)
#include "test_lecturesbornees.moc"
