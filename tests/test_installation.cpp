// The default installation shipped beside the program: resource files, the
// language list of pilote.ini, the flags, the database templates and the
// window pictures. The files are parsed here directly, line by line, so a
// fault in them is told apart from a fault of the profile reader.
#include <QtTest>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QtEndian>

namespace {

const QString racine = QStringLiteral(PILOTE_SOURCE_DIR "/installation");

// Every text number the program asks for.
QList<int> numerosutilises() {
  QList<int> n = {4,    8,    30,   31,   33,   34,   35,   105,  1103, 1118, 1122, 1203, 1206, 1207, 1212,
                  1329, 1503, 1507, 1518, 1705, 2120, 2121, 2183, 2200, 2210, 2225, 2226, 3005, 3200, 4000,
                  4001, 4210, 4400, 4401, 4407, 4409, 4500, 5000, 7000, 7002, 7005, 8350, 8400, 9130, 9131};
  const auto plage = [&n](int de, int a) {
    for (int i = de; i <= a; ++i) n << i;
  };
  plage(604, 606);
  plage(610, 612);
  plage(1241, 1243);
  plage(1322, 1325);
  plage(2150, 2152);
  plage(2230, 2233);
  plage(2400, 2407);
  plage(2410, 2414);
  plage(2601, 2604);
  plage(3100, 3103);
  plage(8010, 8018);
  plage(8200, 8208);
  plage(9000, 9003);
  plage(9100, 9106);
  plage(9110, 9113);
  plage(9120, 9127);
  plage(9400, 9403);
  plage(9200, 9202);
  plage(9250, 9254);
  plage(9120, 9127);
  plage(9500, 9512);
  plage(9120, 9127);
  plage(9450, 9460);
  plage(9920, 9937);
  n << 9350;
  plage(9300, 9302);
  plage(9980, 9982);
  n << 9600;
  plage(9700, 9703);
  plage(9720, 9725);
  plage(9840, 9843);
  n << 9770;
  plage(9850, 9858);
  plage(9880, 9896);
  plage(9900, 9903);
  std::sort(n.begin(), n.end());
  return n;
}

// Captions of command buttons and menu entries: the only texts that may carry
// a mnemonic. Every other text is a label, title, message or filter part,
// where an "&" would be shown as it stands.
const QSet<int> avecmnemonique = {4, 1103, 1118, 1122, 1203, 1206, 1207, 1507, 1518, 2406, 2407};

// Controls visible together in one window, tab or menu.
const QList<QList<int>> groupesmnemoniques = {
    {4, 1103, 2407, 1118, 1122}, // main window, language tab
    {4, 2406, 2407, 1122, 1118}, // main window, tool bar tab
    {4, 1118, 1507, 1122, 1518}, // word-list dialog
    {1206, 1207, 1203},          // pop-up menu of the resource editor
};

QByteArray lirefichier(const QString& chemin) {
  QFile f(chemin);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

// Checks that the bytes are Windows-1252 text with CR LF after every line, and
// returns the lines (decoded) through `lignes`. Empty message when sound.
QString verifiertexte(const QByteArray& octets, QStringList& lignes) {
  if (octets.isEmpty()) return QStringLiteral("empty or missing file");
  if (!octets.endsWith("\r\n")) return QStringLiteral("last line without CR LF");
  for (qsizetype i = 0; i < octets.size(); ++i) {
    const auto c = static_cast<unsigned char>(octets[i]);
    if (c == '\r' && (i + 1 >= octets.size() || octets[i + 1] != '\n'))
      return QStringLiteral("lone CR at byte %1").arg(i);
    if (c == '\n' && (i == 0 || octets[i - 1] != '\r')) return QStringLiteral("lone LF at byte %1").arg(i);
    if (c < 0x20 && c != '\r' && c != '\n') return QStringLiteral("control byte %1 at byte %2").arg(c).arg(i);
    // Bytes that Windows-1252 leaves undefined.
    if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D)
      return QStringLiteral("byte 0x%1 is not Windows-1252 text").arg(c, 0, 16);
    // A UTF-8 lead byte followed by a continuation byte: the file was written in UTF-8.
    if (c >= 0xC2 && c <= 0xF4 && i + 1 < octets.size() && (static_cast<unsigned char>(octets[i + 1]) & 0xC0) == 0x80)
      return QStringLiteral("UTF-8 sequence at byte %1").arg(i);
  }
  const QString texte = QString::fromLatin1(octets); // byte-for-byte, enough to split
  lignes = texte.left(texte.size() - 2).split(QStringLiteral("\r\n"));
  return {};
}

struct Ressource {
  QMap<int, QString> textes;
  QString erreur;
};

Ressource lireressource(const QString& chemin) {
  Ressource r;
  QStringList lignes;
  r.erreur = verifiertexte(lirefichier(chemin), lignes);
  if (!r.erreur.isEmpty()) return r;
  if (lignes.value(0) != QLatin1String("[NOVALECTOR 2000]")) {
    r.erreur = QStringLiteral("first line is \"%1\"").arg(lignes.value(0));
    return r;
  }
  static const QRegularExpression forme(QStringLiteral("^([1-9][0-9]*)=(.*)$"));
  int precedent = 0;
  for (int i = 1; i < lignes.size(); ++i) {
    const auto m = forme.match(lignes[i]);
    if (!m.hasMatch()) {
      r.erreur = QStringLiteral("line %1 is not number=text: \"%2\"").arg(i + 1).arg(lignes[i]);
      return r;
    }
    const int n = m.captured(1).toInt();
    if (n <= precedent) {
      r.erreur = QStringLiteral("text %1 after %2: numbers not ascending or repeated").arg(n).arg(precedent);
      return r;
    }
    precedent = n;
    r.textes.insert(n, m.captured(2));
  }
  return r;
}

// One [section] of a profile file, keys as written.
QMap<QString, QString> liresection(const QStringList& lignes, const QString& section) {
  QMap<QString, QString> cles;
  bool dedans = false;
  for (const QString& l : lignes) {
    const QString t = l.trimmed();
    if (t.startsWith(QLatin1Char('['))) {
      dedans = t.compare(QLatin1Char('[') + section + QLatin1Char(']'), Qt::CaseInsensitive) == 0;
    } else if (dedans && t.contains(QLatin1Char('='))) {
      const qsizetype egal = t.indexOf(QLatin1Char('='));
      cles.insert(t.left(egal).trimmed().toUpper(), t.mid(egal + 1).trimmed());
    }
  }
  return cles;
}

quint32 lu32(const QByteArray& o, int pos) { return qFromLittleEndian<quint32>(o.constData() + pos); }
quint16 lu16(const QByteArray& o, int pos) { return qFromLittleEndian<quint16>(o.constData() + pos); }

} // namespace

class TestInstallation : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    // Each part's pictures are in its own library's resources.
    Q_INIT_RESOURCE(pilote);
    Q_INIT_RESOURCE(outils);
    Q_INIT_RESOURCE(langues);
    Q_INIT_RESOURCE(reglages);
  }

  void ressource_data() {
    QTest::addColumn<QString>("fichier");
    QTest::newRow("French") << QStringLiteral("RES2000.FR");
    QTest::newRow("English") << QStringLiteral("RES2000.EN");
  }

  void ressource() {
    QFETCH(QString, fichier);
    const Ressource r = lireressource(racine + QStringLiteral("/langues/") + fichier);
    QVERIFY2(r.erreur.isEmpty(), qPrintable(r.erreur));

    const QList<int> attendus = numerosutilises();
    for (int n : attendus) {
      QVERIFY2(r.textes.contains(n), qPrintable(QStringLiteral("text %1 is missing").arg(n)));
      const QString t = r.textes.value(n);
      QVERIFY2(!t.isEmpty(), qPrintable(QStringLiteral("text %1 is empty").arg(n)));
      QVERIFY2(t == t.trimmed(), qPrintable(QStringLiteral("text %1 has blanks around it").arg(n)));
      QVERIFY2(t.size() <= 999, qPrintable(QStringLiteral("text %1 is longer than 999").arg(n)));
    }
    // A number the program never asks for is a mistyped one.
    for (auto it = r.textes.cbegin(); it != r.textes.cend(); ++it)
      QVERIFY2(attendus.contains(it.key()), qPrintable(QStringLiteral("text %1 is not used").arg(it.key())));
  }

  void mnemoniques_data() { ressource_data(); }

  void mnemoniques() {
    QFETCH(QString, fichier);
    const Ressource r = lireressource(racine + QStringLiteral("/langues/") + fichier);
    QVERIFY2(r.erreur.isEmpty(), qPrintable(r.erreur));

    QMap<int, QChar> lettre;
    for (auto it = r.textes.cbegin(); it != r.textes.cend(); ++it) {
      const QString t = it.value();
      const qsizetype nb = t.count(QLatin1Char('&'));
      if (!avecmnemonique.contains(it.key())) {
        QVERIFY2(nb == 0, qPrintable(QStringLiteral("text %1 is no button caption but holds \"&\"").arg(it.key())));
        continue;
      }
      QVERIFY2(nb == 1, qPrintable(QStringLiteral("caption %1 must hold one \"&\"").arg(it.key())));
      const qsizetype p = t.indexOf(QLatin1Char('&'));
      QVERIFY2(p + 1 < t.size() && t[p + 1].isLetter(),
               qPrintable(QStringLiteral("the \"&\" of caption %1 marks no letter").arg(it.key())));
      lettre.insert(it.key(), t[p + 1].toLower());
    }
    for (const auto& groupe : groupesmnemoniques) {
      QMap<QChar, int> prise;
      for (int n : groupe) {
        const QChar c = lettre.value(n);
        QVERIFY2(
            !prise.contains(c) || prise.value(c) == n,
            qPrintable(QStringLiteral("captions %1 and %2 share the mnemonic %3").arg(prise.value(c)).arg(n).arg(c)));
        prise.insert(c, n);
      }
    }
  }

  void languesdepiloteini() {
    QStringList lignes;
    const QString erreur = verifiertexte(lirefichier(racine + QStringLiteral("/pilote.ini")), lignes);
    QVERIFY2(erreur.isEmpty(), qPrintable(erreur));
    const auto langue = liresection(lignes, QStringLiteral("LANGUE"));

    const QString langues = racine + QStringLiteral("/langues/");
    const QString courante = langue.value(QStringLiteral("EXTENSION"));
    QCOMPARE(courante, QStringLiteral("FR"));
    QVERIFY(QFileInfo::exists(langues + QStringLiteral("RES2000.") + courante));

    int nombre = 0;
    for (int n = 1; n <= 20; ++n) {
      const QString texte = langue.value(QStringLiteral("TEXT%1").arg(n));
      if (texte.isEmpty()) continue;
      QCOMPARE(n, nombre + 1); // no gap: a gap would be shown as an empty language
      nombre = n;
      const QString ext = langue.value(QStringLiteral("EXT%1").arg(n));
      const QString drapeau = langue.value(QStringLiteral("FLAG%1").arg(n));
      QVERIFY2(!ext.isEmpty() && ext.size() <= 3, qPrintable(texte));
      QVERIFY2(QFileInfo::exists(langues + QStringLiteral("RES2000.") + ext), qPrintable(ext));
      QVERIFY2(QFileInfo(langues + drapeau).isFile(), qPrintable(drapeau));
    }
    QCOMPARE(nombre, 2);
    QCOMPARE(langue.value(QStringLiteral("EXT1")), courante); // the first language is the one in use
    QCOMPARE(langue.value(QStringLiteral("TEXT1")), QString::fromLatin1("Fran\xe7"
                                                                        "ais"));
  }

  void drapeaux() {
    const QString langues = racine + QStringLiteral("/langues/");
    const QByteArray fr = lirefichier(langues + QStringLiteral("france.bmp"));
    const QByteArray en = lirefichier(langues + QStringLiteral("anglais.rle"));
    QVERIFY(fr.size() > 54 && en.size() > 54);
    QVERIFY(fr.startsWith("BM") && en.startsWith("BM"));
    QCOMPARE(lu32(fr, 2), quint32(fr.size()));
    QCOMPARE(lu32(en, 2), quint32(en.size()));
    QCOMPARE(lu32(fr, 30), 0u); // BI_RGB
    QVERIFY(lu16(fr, 28) == 8 || lu16(fr, 28) == 24);
    QCOMPARE(lu32(en, 30), 1u); // BI_RLE8
    QCOMPARE(lu16(en, 28), quint16(8));

    // The name ends in .rle: the reader must find the format from the content.
    QImageReader lecteur(langues + QStringLiteral("anglais.rle"));
    lecteur.setDecideFormatFromContent(true);
    const QImage anglais = lecteur.read();
    QVERIFY2(!anglais.isNull(), qPrintable(lecteur.errorString()));
    QVERIFY(!QImage(langues + QStringLiteral("anglais.rle")).isNull()); // the plain loader too
    const QImage france(langues + QStringLiteral("france.bmp"));
    QVERIFY(!france.isNull());
    QCOMPARE(anglais.size(), france.size());
    QVERIFY(france.width() >= 16 && france.height() >= 10);

    // Blue, white, red from left to right; the red cross in the middle of the other.
    const int w = france.width(), h = france.height();
    const QColor gauche = france.pixelColor(1, h / 2), milieu = france.pixelColor(w / 2, h / 2),
                 droite = france.pixelColor(w - 2, h / 2);
    QVERIFY(gauche.blue() > 100 && gauche.red() < 60);
    QVERIFY(milieu.red() > 230 && milieu.green() > 230 && milieu.blue() > 230);
    QVERIFY(droite.red() > 180 && droite.blue() < 100);
    const QColor croix = anglais.pixelColor(w / 2, h / 2);
    QVERIFY(croix.red() > 150 && croix.green() < 60 && croix.blue() < 80);
    const QColor coin = anglais.pixelColor(w / 2 - 5, 1); // between the crosses: blue field
    QVERIFY(coin.blue() > 80 && coin.red() < 60);
  }

  void modeles() {
    const QByteArray base = lirefichier(racine + QStringLiteral("/empty.dat"));
    const QByteArray liens = lirefichier(racine + QStringLiteral("/linkerempty.dat"));
    QVERIFY(!base.isEmpty());
    QVERIFY(!liens.isEmpty());
    QVERIFY(base != liens); // a copy of one onto the other's place would go unseen otherwise
  }

  void images_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<int>("cote");
    QTest::newRow("logo") << QStringLiteral("logo.png") << 48;
    QTest::newRow("appicon") << QStringLiteral("appicon.png") << 64;
    for (const char* n : {"haut", "bas", "gauche", "droite", "ok", "annuler"})
      QTest::newRow(n) << QString::fromLatin1(n) + QStringLiteral(".png") << 16;
  }

  void images() {
    QFETCH(QString, nom);
    QFETCH(int, cote);
    const QImage i(QStringLiteral(":/images/") + nom);
    QVERIFY2(!i.isNull(), qPrintable(nom));
    QCOMPARE(i.size(), QSize(cote, cote));
    QVERIFY(i.hasAlphaChannel());
    // Something is drawn, and the corners stay see-through (so the picture sits on any button).
    QCOMPARE(i.pixelColor(0, 0).alpha(), 0);
    bool dessin = false;
    for (int y = 0; y < i.height() && !dessin; ++y)
      for (int x = 0; x < i.width() && !dessin; ++x) dessin = i.pixelColor(x, y).alpha() == 255;
    QVERIFY(dessin);
  }
};

QTEST_MAIN(TestInstallation)
#include "test_installation.moc"
