// Every file the program reads, fed with the bad forms it may meet: empty,
// cut short, binary, NUL bytes, a UTF-8 byte-order mark, very long lines,
// numbers beyond every range, paths where a name is expected, texts that look
// like markup. The program starts, shows what it can, says what it cannot (a
// missing text: a box with its number), and writes nothing.
// Kept as one program past 400 lines: its cases share one fixture and read
// as one behaviour.
#include "core/numerostextes.h"
#include "core/textes.h"
#include "core/utilisateur.h"
#include "languages/frmRessource.h"
#include "languages/listelangues.h"
#include "imagescouteuses.h"
#include "pilote_commun.h"
#include "systeme.h"
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>
#include <QTextDocument>
#include <QtTest>

namespace {

enum class Sorte { Parametres, Ressource, Drapeau, Programme, Icone, Registre };
enum class Mal {
  Vide,
  Tronque,
  Binaire,
  Nul,
  Bom,
  LignesLongues,
  Nombres,
  Chemins,
  Balises,
  Couteux,
  Utf16,
  Utf16Coupe
};
// Not files to read at all: they must be refused without being read.
enum class Etrange { Tube, Peripherique, Enorme };

QByteArray fichiersource(const char* relatif) {
  QFile f(QStringLiteral(PILOTE_SOURCE_DIR "/installation/") + S(relatif));
  if (!f.open(QIODevice::ReadOnly)) qFatal("no %s", relatif);
  return f.readAll();
}

QByteArray binaire() {
  QRandomGenerator g(2000);
  QByteArray b(4096, Qt::Uninitialized);
  for (char& c : b) c = char(g.bounded(256));
  return b;
}

// Numbers at the bounds of every field: 32 and 64 bits, both signs.
const QByteArray GRAND = "99999999999999999999";

// A picture whose header fields hold the largest values.
QByteArray bmpdemesure() {
  QByteArray b = fichiersource("langues/france.bmp");
  for (int off : {2, 10, 14, 18, 22, 34}) b.replace(off, 4, QByteArray("\xff\xff\xff\x7f", 4));
  return b;
}
QByteArray icodemesure() {
  QByteArray b("\0\0\1\0\xff\xff", 6);
  for (int i = 0; i < 4; ++i)
    b += QByteArray("\0\0\0\0\1\0\x20\0", 8) + QByteArray("\xff\xff\xff\x7f\xf0\xff\xff\x7f", 8);
  return b;
}
QByteArray exedemesure() {
  QByteArray b(512, '\0');
  b[0] = 'M';
  b[1] = 'Z';
  b.replace(0x3C, 4, QByteArray("\xf0\xff\xff\x7f", 4));
  b.replace(0x80, 4, QByteArray("PE\0\0", 4));
  b.replace(0x86, 2, QByteArray("\xff\xff", 2));
  return b;
}

QByteArray avecnuls(const QByteArray& b) {
  QByteArray r;
  for (const QByteArray& l : b.split('\n')) r += l.left(l.size() / 2) + '\0' + l.mid(l.size() / 2) + '\n';
  r.chop(1);
  return r;
}

QString fichierregistre() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, NOMAPPLICATION, NOMAPPLICATION).fileName();
}

// How a text shows where Qt takes it as markup when it looks like some.
QString rendu(const QString& texte, Qt::TextFormat format) {
  if (format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(texte))) return texte;
  QTextDocument d;
  d.setHtml(texte);
  return d.toPlainText();
}

void releve(const QString& racine, QMap<QString, QByteArray>& m) {
  QDirIterator it(racine, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile f(it.next());
    m.insert(f.fileName(), f.open(QIODevice::ReadOnly) ? f.readAll() : "<unreadable>");
  }
}

} // namespace

Q_DECLARE_METATYPE(Sorte)
Q_DECLARE_METATYPE(Mal)
Q_DECLARE_METATYPE(Etrange)

class TestMauvaisesEntrees : public QObject {
  Q_OBJECT

private slots:
  void demarrage_data() {
    QTest::addColumn<Sorte>("genre");
    QTest::addColumn<Mal>("forme");
    const struct {
      Sorte g;
      const char* nom;
    } genres[] = {{Sorte::Parametres, "pilote.ini"}, {Sorte::Ressource, "resource file"},
                  {Sorte::Drapeau, "flag picture"},  {Sorte::Programme, "tool program"},
                  {Sorte::Icone, "tool icon"},       {Sorte::Registre, "per-user values"}};
    const struct {
      Mal f;
      const char* nom;
    } formes[] = {{Mal::Vide, "empty"},
                  {Mal::Tronque, "truncated"},
                  {Mal::Binaire, "binary"},
                  {Mal::Nul, "NUL bytes"},
                  {Mal::Bom, "UTF-8 BOM"},
                  {Mal::LignesLongues, "very long lines"},
                  {Mal::Nombres, "numbers beyond range"},
                  {Mal::Chemins, "paths for names"},
                  {Mal::Balises, "markup"},
                  {Mal::Couteux, "crafted to cost"},
                  {Mal::Utf16, "UTF-16 with its mark"},
                  {Mal::Utf16Coupe, "UTF-16 cut in a character"}};
    for (const auto& g : genres)
      for (const auto& f : formes) QTest::newRow(qPrintable(S(g.nom) + S(", ") + S(f.nom))) << g.g << f.f;
  }

  void demarrage() {
    QFETCH(Sorte, genre);
    QFETCH(Mal, forme);
#ifdef Q_OS_WIN
    if (genre == Sorte::Registre) QSKIP("bad forms of the store's file: the store is the registry on Windows");
#endif
    FauxDialogues dlg;
    InstallationTemporaire inst(InstallationTemporaire::Contenu::Vide);
    const QString d = inst.dossier();
    const QByteArray dossier = QFile::encodeName(d);

    // The good files, each kind to be spoiled in turn.
    QByteArray ini = "[EDITEUR]\r\nTEXTPIED=sentinelle\r\nPRINTERMARGEHAUTE=1134\r\nUNITE=0\r\nCADRAGETEXTPIED=1\r\n"
                     "[LANGUE]\r\nEXTENSION=FR\r\nTEXT1=Fran\xe7"
                     "ais\r\nEXT1=FR\r\nFLAG1=france.bmp\r\n"
                     "[TOOLS]\r\nNOMBRE=2\r\nCOMMANDE1=outil.exe\r\nCHEMIN1=" +
                     dossier + "/\r\nICONE1=" + dossier +
                     "/outil.ico\r\nINFO-BULLE1=Outil\r\nCOMMANDE2=autre.exe\r\nCHEMIN2=" + dossier +
                     "/\r\nINFO-BULLE2=Autre\r\n[RECHERCHE]\r\nMARQUECOULEUR=255\r\n";
    QByteArray ressource = ressourcenumerotee();
    QByteArray drapeau = fichiersource("langues/france.bmp");
    QByteArray programme = "#!/bin/sh\nexit 0\n";
    QByteArray icone = drapeau;
    QByteArray registre = "[EDITEUR]\nSTYLE00-NOM=Normal\nSTYLE00-TAILLEDELAFONTE=12\nSTYLE00-COULEUR=255\n"
                          "STYLE01-NOM=Titre\nSTYLE01-TYPE=1\n";

    QByteArray* cible = nullptr;
    switch (genre) {
    case Sorte::Parametres: cible = &ini; break;
    case Sorte::Ressource: cible = &ressource; break;
    case Sorte::Drapeau: cible = &drapeau; break;
    case Sorte::Programme: cible = &programme; break;
    case Sorte::Icone: cible = &icone; break;
    case Sorte::Registre: cible = &registre; break;
    }
    const bool texte = genre == Sorte::Parametres || genre == Sorte::Ressource || genre == Sorte::Registre;
    QByteArray& c = *cible;
    switch (forme) {
    case Mal::Vide: c.clear(); break;
    case Mal::Tronque: c.truncate(c.size() / 2 + 3); break;
    case Mal::Binaire: c = binaire(); break;
    case Mal::Nul: c = texte ? avecnuls(c) : c.left(c.size() / 2) + QByteArray(64, '\0'); break;
    case Mal::Bom: c.prepend("\xEF\xBB\xBF"); break;
    case Mal::Utf16:
    case Mal::Utf16Coupe: {
      QByteArray u("\xFF\xFE");
      for (char o : c) u += texte ? QByteArray(1, o) + '\0' : QByteArray(1, o); // the Latin-1 letters of the file
      c = forme == Mal::Utf16Coupe ? u + 'x' : u;
      break;
    }
    case Mal::LignesLongues:
      if (genre == Sorte::Parametres)
        c.replace("TEXTPIED=sentinelle\r\n", "TEXTPIED=sentinelle\r\nTEXTENTETE=" + QByteArray(200000, 'y') + "\r\n");
      else if (genre == Sorte::Ressource)
        c.replace("\r\n5000=T5000\r\n", "\r\n5000=" + QByteArray(200000, 'y') + "\r\n");
      c.prepend(QByteArray(300000, 'z') + "\n");
      break;
    case Mal::Nombres:
      switch (genre) {
      case Sorte::Parametres:
        for (const char* k :
             {"PRINTERMARGEHAUTE=1134", "UNITE=0", "CADRAGETEXTPIED=1", "NOMBRE=2", "MARQUECOULEUR=255"}) {
          const QByteArray cle = QByteArray(k).left(QByteArray(k).indexOf('=') + 1);
          c.replace(k, cle + (cle == "UNITE=" ? "-" + GRAND : GRAND));
        }
        c.replace("TEXTPIED=sentinelle\r\n", "TEXTPIED=sentinelle\r\nNOPAGEENTETE=-" + GRAND + "\r\n");
        c += "[GENERALITES]\r\nFOND=" + GRAND + "\r\n";
        break;
      case Sorte::Ressource: c += GRAND + "=x\r\n-" + GRAND + "=y\r\n4.5e99=z\r\n"; break;
      case Sorte::Registre: c.replace("=12", "=" + GRAND).replace("=255", "=-" + GRAND + "e999"); break;
      case Sorte::Drapeau: c = bmpdemesure(); break;
      case Sorte::Icone: c = icodemesure(); break;
      case Sorte::Programme: c = exedemesure(); break;
      }
      break;
    case Mal::Chemins:
      // Names given as paths: a picture that exists, but out of reach.
      inst.ecrire(S("ailleurs/france.bmp"), fichiersource("langues/france.bmp"));
      if (genre == Sorte::Parametres) c.replace("FLAG1=france.bmp", "FLAG1=../ailleurs/france.bmp");
      else if (genre == Sorte::Drapeau) ini.replace("FLAG1=france.bmp", "FLAG1=" + dossier + "/ailleurs/france.bmp");
      else if (genre == Sorte::Programme) ini.replace("COMMANDE2=autre.exe", "COMMANDE2=../../../../../../bin/sh");
      else if (genre == Sorte::Icone)
        ini.replace("/outil.ico", "/../" + QFileInfo(d).fileName().toUtf8() + "/ailleurs/france.bmp");
      else if (genre == Sorte::Registre) c += "[BASE]\nCHEMIN=/../../nulle/part/..\n[EDITEUR]\nCHEMIN=..\n";
      else c += "../../x=y\r\n/etc/passwd=z\r\n";
      break;
    case Mal::Couteux:
      // Small files that ask for gigabytes, and names that lead out of the installation.
      if (genre == Sorte::Parametres)
        c.replace("EXT1=FR", "EXT1=OLD/../../../ESCAPED.txt")
            .replace("[RECHERCHE]", "[AIDE]\r\nNOMFICHIER=../../x\r\n[RECHERCHE]");
      else if (genre == Sorte::Drapeau) {
        QImage seize(16, 16, QImage::Format_RGB32);
        seize.fill(Qt::blue);
        c = icounique(pngavectextes(seize, 100, 65536, true), 16);
      } else if (genre == Sorte::Icone) c = rlemesure(8192, 4096);
      else if (genre == Sorte::Programme) c = rlemesure(32, 20, 2100000);
      break;
    case Mal::Balises:
      if (genre == Sorte::Parametres)
        c.replace("TEXTPIED=sentinelle", "TEXTPIED=<b>pied</b>")
            .replace("INFO-BULLE1=Outil", "INFO-BULLE1=<i>outil</i>")
            .replace("TEXT1=Fran\xe7"
                     "ais",
                     "TEXT1=<b>Langue</b>");
      else if (genre == Sorte::Ressource) c.replace("=T", "=<b>T");
      else if (genre == Sorte::Registre) c.replace("NOM=Normal", "NOM=<b>Normal</b>");
      else c = "<html><body><b>x</b><img src=\"/etc/passwd\"></body></html>";
      break;
    }

    inst.ecrire(S("pilote.ini"), ini);
    inst.ecrire(S("langues/RES2000.FR"), ressource);
    inst.ecrire(S("langues/france.bmp"), drapeau);
    inst.ecrire(S("outil.ico"), icone);
    inst.ecrire(S("autre.exe"), programme);
#ifdef Q_OS_WIN
    const QString store; // the registry there: no file of it
#else
    const QString store = fichierregistre();
    QDir().mkpath(QFileInfo(store).absolutePath());
    {
      QFile f(store);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(registre);
    }
#endif
    QMap<QString, QByteArray> avant;
    releve(d, avant);
    if (!store.isEmpty()) releve(QFileInfo(store).absolutePath(), avant);
    auto inchange = [&](const char* quand) {
      QMap<QString, QByteArray> m;
      releve(d, m);
      if (!store.isEmpty()) releve(QFileInfo(store).absolutePath(), m);
      QVERIFY2(m.keys() == avant.keys(), quand);
      for (auto it = m.cbegin(); it != m.cend(); ++it)
        QVERIFY2(it.value() == avant.value(it.key()), qPrintable(it.key()));
    };

    dlg.acceptermessagesrestants();
    std::unique_ptr<pilote> fenetre(demarrer(d));
    QVERIFY(fenetre);
    QVERIFY(fenetre->isVisible());
    inchange("after start-up");

    // Says what it cannot, in one message: the numbers of the missing texts
    // (the first ones, then how many) or the file that cannot be read, and nothing else.
    QVERIFY(dlg.appels.size() <= 1);
    const QRegularExpression ligne(QStringLiteral("^(?:.* )?(?:-?\\d+(?:, -?\\d+)*(?:, \u2026)?|") +
                                   QRegularExpression::escape(etat().fichierressource) + QStringLiteral(")$"));
    for (const FauxDialogues::Appel& a : dlg.appels) {
      QCOMPARE(a.genre, FauxDialogues::Genre::Message);
      for (const QString& l : a.texte.split(QStringLiteral("\r\n")))
        QVERIFY2(ligne.match(l).hasMatch(), qPrintable(a.texte));
    }
    const bool textesintacts = genre != Sorte::Ressource || forme == Mal::Bom || forme == Mal::Utf16 ||
                               forme == Mal::Chemins || forme == Mal::Nombres || forme == Mal::Balises ||
                               forme == Mal::LignesLongues || forme == Mal::Couteux;
    if (textesintacts) QCOMPARE(dlg.appels.size(), 0);
    else QVERIFY(!dlg.appels.isEmpty());

    // Shows what it can.
    auto* valider = fenetre->findChild<QAbstractButton*>(S("Valider"));
    auto* pied = fenetre->findChild<QLineEdit*>(S("textepied"));
    if (genre != Sorte::Ressource) QCOMPARE(valider->text(), T(4));
    else if (forme == Mal::Balises) QCOMPARE(valider->text(), S("<b>T4"));
    const bool iniintact = genre != Sorte::Parametres || forme == Mal::Bom || forme == Mal::Utf16 ||
                           forme == Mal::LignesLongues || forme == Mal::Nombres || forme == Mal::Chemins ||
                           forme == Mal::Couteux;
    if (iniintact) QCOMPARE(pied->text(), S("sentinelle"));
    if (genre == Sorte::Parametres && forme == Mal::Balises) QCOMPARE(pied->text(), S("<b>pied</b>"));
    if (genre == Sorte::Parametres && forme == Mal::LignesLongues)
      QCOMPARE(fenetre->findChild<QLineEdit*>(S("texteentete"))->text(), QString(999, QLatin1Char('y')));
    const auto* langues = fenetre->findChild<ListeLangues*>(S("listelangues"));
    const auto* liste = langues->findChild<QListWidget*>(S("langueliste"));
    if (iniintact) {
      QCOMPARE(liste->count(), 1);
      // Behind a UTF-8 mark, the file's Windows-1252 letter reads as such.
      if (forme != Mal::Balises) QCOMPARE(liste->item(0)->text(), S("Français"));
      // A flag named by a path is never looked for outside the "langues" folder.
      if (forme == Mal::Chemins && (genre == Sorte::Parametres || genre == Sorte::Drapeau))
        QVERIFY(langues->flagliste().estvide(1));
      else if (genre != Sorte::Drapeau) QVERIFY(!langues->flagliste().estvide(1));
    }
    if (genre == Sorte::Parametres && forme == Mal::Nombres) QCOMPARE(etat().nombreoutils, qint16(20));
    if (forme == Mal::Couteux) {
      // The flag's picture is shown without its texts; the names lead nowhere.
      if (genre == Sorte::Drapeau) QCOMPARE(langues->flagliste().lue(1).textKeys(), QStringList());
      if (genre == Sorte::Drapeau) QCOMPARE(langues->flagliste().lue(1).size(), QSize(16, 16));
      if (genre == Sorte::Parametres) QCOMPARE(etat().tablelangues[1].extension, S("OLD/../../../ESCAPED.txt"));
      if (genre == Sorte::Parametres) QVERIFY(!etat().fichieraide.contains(S("..")));
    }

    // Texts from files show as they are, markup included.
    if (forme == Mal::Balises) {
      int vus = 0;
      for (const QLabel* l : fenetre->findChildren<QLabel*>()) {
        if (!l->text().contains(QLatin1Char('<'))) continue;
        ++vus;
        QVERIFY2(rendu(l->text(), l->textFormat()) == l->text(), qPrintable(l->objectName() + S(": ") + l->text()));
      }
      QList<QPair<QString, QString>> bulles;
      for (const QWidget* w : fenetre->findChildren<QWidget*>()) bulles.append({w->objectName(), w->toolTip()});
      for (const QAction* a : fenetre->findChildren<QAction*>()) bulles.append({a->objectName(), a->toolTip()});
      for (const auto& [nom, bulle] : bulles) {
        if (bulle.isEmpty()) continue;
        const QString vu = rendu(bulle, Qt::AutoText);
        if (vu.contains(QLatin1Char('<'))) ++vus;
        QVERIFY2(!bulle.contains(S("<b>T")) && !bulle.contains(S("<i>outil")), qPrintable(nom + S(": ") + bulle));
      }
      if (genre == Sorte::Ressource) QVERIFY(vus > 10);
      if (genre == Sorte::Parametres) {
        QCOMPARE(liste->item(0)->text(), S("<b>Langue</b>"));
        QVERIFY(vus >= 1); // the tool's tip
      }
      if (genre == Sorte::Registre)
        QCOMPARE(fenetre->findChild<QComboBox*>(S("cboStyle"))->itemText(0), S("<b>Normal</b>"));
    }

    // Closing without saving asks nothing and writes nothing.
    const int messages = int(dlg.appels.size());
    QVERIFY(fenetre->close());
    QCOMPARE(int(dlg.appels.size()), messages);
    fenetre.reset();
    inchange("after closing");
  }

  // A named pipe, a link to an endless device, a 1 GiB sparse file in the
  // place of the settings file or of a language's file: start-up and the text
  // editor neither block nor read them, say why for the file the editor needs,
  // and write nothing.
  void saisie_sous_codage_illisible() {
    // pilote.ini in no coding the program reads: Valider says so; the boxes
    // still take what is typed, rather than refusing every key.
    FauxDialogues dlg;
    InstallationTemporaire inst;
    inst.ecrire(S("pilote.ini"), QByteArray("\xFF\xFE\0\0", 4) + "[EDITEUR]\r\n");
    dlg.acceptermessagesrestants();
    std::unique_ptr<pilote> fenetre(demarrer(inst.dossier()));
    QVERIFY(fenetre);
    auto* boite = fenetre->findChild<QLineEdit*>(S("textepied"));
    QVERIFY(boite);
    boite->clear();
    QTest::keyClicks(boite, S("ab"));
    QCOMPARE(boite->text(), S("ab"));
  }

  void fichiers_etranges_data() {
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<Etrange>("forme");
    QTest::addColumn<QString>("raison");
    const struct {
      Etrange e;
      const char* nom;
      const char* raison;
    } formes[] = {{Etrange::Tube, "named pipe", "not an ordinary file"},
                  {Etrange::Peripherique, "link to /dev/zero", "not an ordinary file"},
                  {Etrange::Enorme, "1 GiB sparse file", "64 MiB"}};
    for (const char* f : {"pilote.ini", "langues/RES2000.FR", "langues/RES2000.EN"})
      for (const auto& e : formes) QTest::newRow(qPrintable(S(f) + S(", ") + S(e.nom))) << S(f) << e.e << S(e.raison);
  }
  void fichiers_etranges() {
    QFETCH(QString, fichier);
    QFETCH(Etrange, forme);
    QFETCH(QString, raison);
#ifdef Q_OS_WIN
    if (forme != Etrange::Enorme) QSKIP("Windows folders hold neither named pipes nor device files");
#endif
    FauxDialogues dlg;
    InstallationTemporaire inst(InstallationTemporaire::Contenu::Vide);
    inst.ecrire(S("pilote.ini"), lignescrlf(L({"[LANGUE]", "TEXT1=Français", "EXT1=FR", "TEXT2=English", "EXT2=EN",
                                               "[EDITEUR]", "TEXTPIED=sentinelle"})));
    inst.ecrire(S("langues/RES2000.FR"), ressourcenumerotee());
    inst.ecrire(S("langues/RES2000.EN"), ressourcenumerotee());
    const QString chemin = inst.chemin(fichier);
    auto gater = [&] {
      inst.supprimer(fichier);
      switch (forme) {
      case Etrange::Tube: QVERIFY(creertube(chemin)); break;
      case Etrange::Peripherique: QVERIFY(QFile::link(S("/dev/zero"), chemin)); break;
      case Etrange::Enorme:
        inst.ecrire(fichier, "[NOVALECTOR 2000]\r\n1=T1\r\n");
        QVERIFY(QFile::resize(chemin, qint64(1) << 30));
        break;
      }
    };
    // The ordinary files, byte for byte; the odd one must stay what it is.
    auto ordinaires = [&] {
      QMap<QString, QByteArray> m;
      for (const char* f : {"pilote.ini", "langues/RES2000.FR", "langues/RES2000.EN"})
        if (S(f) != fichier) m.insert(S(f), inst.lire(S(f)));
      return m;
    };
    const bool ini = fichier == QLatin1String("pilote.ini");
    if (ini) gater();
    dlg.acceptermessagesrestants();
    std::unique_ptr<pilote> fenetre(demarrer(inst.dossier()));
    QVERIFY(fenetre);
    // The interface's own texts are kept apart from the language files under test.
    inst.ecrire(S("ui/RES2000.FR"), ressourcenumerotee());
    etat().fichierressource = inst.chemin(S("ui/RES2000.FR"));
    if (!ini) gater();
    QCOMPARE(fenetre->findChild<QLineEdit*>(S("textepied"))->text(), ini ? QString() : S("sentinelle"));
    const QMap<QString, QByteArray> avant = ordinaires();
    const qsizetype dits = dlg.appels.size();

    frmRessource editeur(fenetre.get());
    if (fichier == QLatin1String("langues/RES2000.FR")) {
      // Without the first file there are no rows: told why.
      QCOMPARE(dlg.appels.size(), dits + 1);
      // In the interface language (here numbered texts): the limit's text
      // takes the limit, which those lack, so it stays English.
      const QString dite = forme == Etrange::Enorme ? raison : chargetexte(textes::RaisonPasFichierOrdinaire);
      QVERIFY2(dlg.appels.last().texte.contains(dite), qPrintable(dlg.appels.last().texte));
      QCOMPARE(dlg.appels.last().texte.count(chemin), 1);
    } else if (!ini) {
      // Another language's file larger than the editor opens is named, and
      // has no column that a save would write over it.
      const bool ferme = forme == Etrange::Enorme;
      QCOMPARE(dlg.appels.size(), dits + (ferme ? 1 : 0));
      if (ferme)
        QVERIFY2(dlg.appels.last().texte.endsWith(S("\r\nEnglish (RES2000.EN)")), qPrintable(dlg.appels.last().texte));
      QCOMPARE(editeur.nombrecolonnes(), ferme ? 2 : 3);
      QCOMPARE(editeur.textecellule(1, 1), T(1));
      if (!ferme) QCOMPARE(editeur.textecellule(1, 2), QString());
    }
    QCOMPARE(ordinaires(), avant);
    QFileInfo i(chemin);
    switch (forme) {
    case Etrange::Tube: QVERIFY(!i.isSymLink() && !i.isFile() && i.exists()); break;
    case Etrange::Peripherique: QVERIFY(i.isSymLink()); break;
    case Etrange::Enorme: QCOMPARE(i.size(), qint64(1) << 30); break;
    }
  }
};

QTEST_MAIN(TestMauvaisesEntrees)
#include "test_mauvaises_entrees.moc"
