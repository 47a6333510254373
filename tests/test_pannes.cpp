// Every write of the program made to fail in turn: the file read-only, its
// folder read-only, a full disk, its folder replaced by a file. After each,
// every file is its old content or its complete new content (no temporary
// left), the administrator was told, and nothing typed into the window is lost:
// once the fault is gone, the same action and Valider store it all.
// Kept as one program past 400 lines: its cases share one fixture and read
// as one behaviour.
#include "core/catalogue.h"
#include "reglages_essai.h"
#include "core/etat.h"
#include "core/fichiers.h"
#include "core/profil.h"
#include "core/utilisateur.h"
#include "languages/frmRessource.h"
#include "pilote_commun.h"
#include "settingsdialogs/basededonnees.h"
#include "settingsdialogs/polices.h"
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

enum class Chemin { Valider, Option, Couleur, PoliceDossiers, PoliceDocuments, CopieMiseEnPage, Base, Ressource };
enum class Panne { FichierLectureSeule, DossierLectureSeule, DisquePlein, DossierEnFichier, LienPerdu, TourTenue };

// Larger than this limit, every file a write replaces cannot be written whole.
constexpr rlim_t LIMITE = 1024;

QByteArray remplissage(const char* prefixe, int lignes) {
  QByteArray b;
  for (int i = 0; i < lignes; ++i) b += prefixe + QByteArray::number(i) + "=" + QByteArray(40, 'x') + "\r\n";
  return b;
}

QString fichierregistre() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, NOMAPPLICATION, NOMAPPLICATION).fileName();
}

// Every file under a folder, by path relative to it.
void releve(const QString& racine, const QString& prefixe, QMap<QString, QByteArray>& m) {
  QDirIterator it(racine, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString f = it.next();
    QFile fichier(f);
    m.insert(prefixe + QDir(racine).relativeFilePath(f),
             fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : "<illisible>");
  }
}

// A full disk for this process: files stop growing at LIMITE bytes, and the
// write that would pass it fails instead of killing the process.
class DisquePlein {
public:
  DisquePlein() {
    ancien = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &avant);
    rlimit r = avant;
    r.rlim_cur = LIMITE;
    actif = ::setrlimit(RLIMIT_FSIZE, &r) == 0;
  }
  ~DisquePlein() {
    ::setrlimit(RLIMIT_FSIZE, &avant);
    std::signal(SIGXFSZ, ancien);
  }
  bool actif = false;

private:
  rlimit avant{};
  void (*ancien)(int) = SIG_DFL;
};

void lectureseule(const QString& chemin, bool oui) {
  const QFileInfo i(chemin);
  QFileDevice::Permissions p = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
  if (i.isDir()) p |= QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
  if (oui) QVERIFY(QFile::setPermissions(chemin, p));
  else QVERIFY(QFile::setPermissions(chemin, p | QFileDevice::WriteOwner));
}

// The program as the administrator uses it: the window open over an
// installation whose files are each larger than the full disk lets through.
struct Montage {
  FauxDialogues dlg;
  InstallationTemporaire inst{InstallationTemporaire::Contenu::Vide};
  std::unique_ptr<pilote> fenetre;
  QString ini; // the settings file, relative
  const QString base = S("base");

  explicit Montage(bool inidanslabase) {
    inst.ecrire(S("langues/RES2000.FR"), ressourcenumerotee());
    QDir().mkpath(inst.chemin(base));
    inst.fixerregistre(S("BASE"), S("CHEMIN"), inst.chemin(base));
    ini = inidanslabase ? base + S("/pilote.ini") : S("pilote.ini");
    inst.ecrire(ini, lignescrlf(L({"[LANGUE]", "TEXT1=Français", "EXT1=FR", "TEXT2=English", "EXT2=EN", "[GENERALITES]",
                                   "FOND=1"})) +
                         "[REMPLISSAGE]\r\n" + remplissage("R", 40));
    inst.fixerregistre(S("REMPLISSAGE"), S("R"), QString(2000, QLatin1Char('r')));
    for (const char* modele : {"empty.dat", "linkerempty.dat"})
      inst.ecrire(base + S("/") + S(modele), remplissage("modele", 50));
    inst.ecrire(base + S("/nova2000.dat"), remplissage("ancienne", 50));
    fenetre.reset(demarrer(inst.dossier()));
    // The interface's own texts are kept apart from the language files under test.
    inst.ecrire(S("ui/RES2000.FR"), ressourcenumerotee());
    etat().fichierressource = inst.chemin(S("ui/RES2000.FR"));
    inst.ecrire(S("langues/RES2000.FR"), "[NOVALECTOR 2000]\r\n" + remplissage("1", 50));
    inst.ecrire(S("langues/RES2000.EN"), "[NOVALECTOR 2000]\r\n" + remplissage("1", 50));
  }

  QMap<QString, QByteArray> etatdisque() const {
    QMap<QString, QByteArray> m;
    releve(inst.dossier(), S("programme/"), m);
    const QString registre = QFileInfo(fichierregistre()).absolutePath();
    releve(registre, S("registre/"), m);
    return m;
  }
  QByteArray lireini() const { return inst.lire(ini); }
};

ChoixPolice policechoisie() {
  ChoixPolice p;
  p.nom = S("DejaVu Serif");
  p.taille = 14;
  p.gras = true;
  return p;
}

QTableView* tableau(frmRessource& f) { return f.findChild<QTableView*>(S("tableau")); }

// Edits cell (r, j), from 1, through the edit box as the administrator does.
void saisircellule(frmRessource& f, int r, int j, const QString& texte) {
  QTableView* t = tableau(f);
  const QRect rect = t->visualRect(t->model()->index(r - 1, j - 1));
  QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, rect.center());
  auto* cellule = f.findChild<QLineEdit*>(S("cellule"));
  cellule->selectAll();
  cellule->insert(texte);
  QTest::keyClick(cellule, Qt::Key_Return);
}

} // namespace

Q_DECLARE_METATYPE(Chemin)
Q_DECLARE_METATYPE(Panne)

class TestPannes : public QObject {
  Q_OBJECT

private slots:
  void ecriture_en_echec_data() {
    QTest::addColumn<Chemin>("chemin");
    QTest::addColumn<Panne>("panne");
    const struct {
      Chemin c;
      const char* nom;
    } chemins[] = {{Chemin::Valider, "Valider"},
                   {Chemin::Option, "immediate option"},
                   {Chemin::Couleur, "mark colour"},
                   {Chemin::PoliceDossiers, "folders font"},
                   {Chemin::PoliceDocuments, "documents font"},
                   {Chemin::CopieMiseEnPage, "copy of the print layout"},
                   {Chemin::Base, "database creation"},
                   {Chemin::Ressource, "resource texts"}};
    const struct {
      Panne p;
      const char* nom;
    } pannes[] = {{Panne::FichierLectureSeule, "file read-only"},
                  {Panne::DossierLectureSeule, "folder read-only"},
                  {Panne::DisquePlein, "full disk"},
                  {Panne::DossierEnFichier, "folder replaced by a file"},
                  {Panne::LienPerdu, "link to nothing"},
                  {Panne::TourTenue, "another writer keeps the file"}};
    for (const auto& c : chemins)
      for (const auto& p : pannes) {
        const bool surini = c.c != Chemin::PoliceDocuments && c.c != Chemin::Base && c.c != Chemin::Ressource;
        // A copy replaces a link in its place by design; the per-user store is not a file of the installation.
        if (p.p == Panne::LienPerdu && (c.c == Chemin::Base || c.c == Chemin::PoliceDocuments)) continue;
        if (p.p == Panne::TourTenue && !surini) continue;
        QTest::newRow(qPrintable(S(c.nom) + S(", ") + S(p.nom))) << c.c << p.p;
      }
  }

  void ecriture_en_echec() {
    QFETCH(Chemin, chemin);
    QFETCH(Panne, panne);
    const bool permissions = panne == Panne::FichierLectureSeule || panne == Panne::DossierLectureSeule;
    if (permissions && geteuid() == 0) QSKIP("root ignores read-only marks; scripts/test runs the suite unprivileged");

    const bool surini = chemin == Chemin::Valider || chemin == Chemin::Option || chemin == Chemin::Couleur ||
                        chemin == Chemin::PoliceDossiers || chemin == Chemin::CopieMiseEnPage;
    // A folder that can become a file without taking the interface texts with it.
    Montage m(surini && panne == Panne::DossierEnFichier);
    m.fenetre->show();
    QVERIFY(QTest::qWaitForWindowActive(m.fenetre.get()));

    // The file the write replaces, its folder, and how the program names it.
    QString fichier, dossier;
    switch (chemin) {
    case Chemin::Valider:
    case Chemin::Option:
    case Chemin::Couleur:
    case Chemin::PoliceDossiers:
    case Chemin::CopieMiseEnPage: fichier = m.inst.chemin(m.ini); break;
    case Chemin::PoliceDocuments: fichier = fichierregistre(); break;
    case Chemin::Base: fichier = m.inst.chemin(m.base + S("/nova2000.dat")); break;
    case Chemin::Ressource: fichier = m.inst.chemin(S("langues/RES2000.FR")); break;
    }
    dossier = QFileInfo(fichier).absolutePath();
    const QString nom = QFileInfo(fichier).fileName();
    QVERIFY(QFileInfo(fichier).size() > qint64(LIMITE));

    // Typed into the window, not yet stored.
    auto* pied = m.fenetre->findChild<QLineEdit*>(S("textepied"));
    pied->setText(S("après"));
    auto* fond = m.fenetre->findChild<QCheckBox*>(S("Checkfond"));
    auto* couleur = m.fenetre->findChild<QWidget*>(S("casecouleurmarque"));
    const bool fondavant = fond->isChecked();
    const quint32 couleuravant = couleur->property("couleur").toUInt();
    std::unique_ptr<frmRessource> textes;
    if (chemin == Chemin::Ressource) {
      textes = std::make_unique<frmRessource>(m.fenetre.get());
      textes->show();
      QVERIFY(QTest::qWaitForWindowActive(textes.get()));
      saisircellule(*textes, 1, 1, S("nouveau texte"));
      saisircellule(*textes, 1, 2, S("new text"));
    }

    const QMap<QString, QByteArray> avant = m.etatdisque();

    auto bouton = [&](const char* nom) {
      QTest::mouseClick(m.fenetre->findChild<QPushButton*>(S(nom)), Qt::LeftButton);
    };
    const QString fontedossier = clepolice(Famille::Dossiers, 1, 1);
    // Runs the write, expecting the message that tells of its failure when
    // 'echec'; true when it reported success.
    auto ecrire = [&](bool echec) -> bool {
      auto dire = [&] {
        if (echec) m.dlg.attendremessage(REPONSE_OK);
      };
      switch (chemin) {
      case Chemin::Valider: dire(); return m.fenetre->valider();
      case Chemin::Option:
        dire();
        fond->click();
        return fond->isChecked() != fondavant;
      case Chemin::Couleur:
        m.dlg.attendrecouleur(0x123456);
        dire();
        QTest::mouseClick(couleur, Qt::LeftButton);
        return couleur->property("couleur").toUInt() == 0x123456;
      case Chemin::PoliceDossiers:
        m.dlg.attendrepolice(policechoisie());
        dire();
        bouton("Policetexted_1");
        return lirechaineini(S("EDITEUR"), fontedossier, etat().fichierparametres) == S("DejaVu Serif");
      case Chemin::PoliceDocuments:
        m.dlg.attendrepolice(policechoisie());
        dire();
        bouton("Police_1");
        return lireregistre(S("EDITEUR"), clepolice(Famille::Documents, 1, 1)) == S("DejaVu Serif");
      case Chemin::CopieMiseEnPage:
        m.dlg.attendremessage(REPONSE_OUI);
        dire();
        bouton("repriseparamimpr");
        return lirechaineini(S("EDITEUR"), fontedossier, etat().fichierparametres) ==
               police(Famille::Documents, 1).fonte;
      case Chemin::Base:
        m.dlg.attendremessage(REPONSE_OUI);
        dire();
        bouton("creationbase");
        return m.inst.existe(m.base + S("/linker.dat")) &&
               m.inst.lire(m.base + S("/linker.dat")) == m.inst.lire(m.base + S("/linkerempty.dat"));
      case Chemin::Ressource:
        m.dlg.attendremessage(REPONSE_OUI);
        dire();
        QTest::mouseClick(textes->findChild<QPushButton*>(S("cmdOk")), Qt::LeftButton);
        return textes->result() == QDialog::Accepted;
      }
      return false;
    };

    bool reussi = true;
    const QString deplace = dossier + S(".deplace");
    switch (panne) {
    case Panne::FichierLectureSeule:
      lectureseule(fichier, true);
      reussi = ecrire(true);
      lectureseule(fichier, false);
      break;
    case Panne::DossierLectureSeule:
      lectureseule(dossier, true);
      reussi = ecrire(true);
      lectureseule(dossier, false);
      break;
    case Panne::DisquePlein: {
      DisquePlein plein;
      QVERIFY(plein.actif);
      reussi = ecrire(true);
      break;
    }
    case Panne::LienPerdu: {
      // The file is elsewhere and its link leads to nothing: nothing is
      // created where it points.
      const QString garde = dossier + S(".garde");
      QVERIFY(QFile::rename(fichier, garde));
      QVERIFY(QFile::link(dossier + S("/nulle-part"), fichier));
      reussi = ecrire(true);
      QVERIFY(!QFileInfo::exists(dossier + S("/nulle-part")));
      QVERIFY(QFile::remove(fichier));
      QVERIFY(QFile::rename(garde, fichier));
      break;
    }
    case Panne::TourTenue: {
      const TourEcriture autre(fichier);
      QVERIFY(autre.obtenu());
      reussi = ecrire(true);
      break;
    }
    case Panne::DossierEnFichier: {
      QVERIFY(QDir().rename(dossier, deplace));
      {
        QFile f(dossier);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("un fichier");
      }
      reussi = ecrire(true);
      QVERIFY(QFile::remove(dossier));
      QVERIFY(QDir().rename(deplace, dossier));
      break;
    }
    }
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY2(!reussi, "the write reported success");

    // Told, naming the file.
    QCOMPARE(m.dlg.verifier(), QString());
    const FauxDialogues::Appel& dit = m.dlg.appels.last();
    QCOMPARE(dit.genre, FauxDialogues::Genre::Message);
    QVERIFY2(dit.texte.contains(nom), qPrintable(dit.texte));
    QCOMPARE(dit.style & STYLE_ICONESTOP, int(STYLE_ICONESTOP));

    // Old content or complete new content, and no temporary left; the
    // complete new content is what the same write stores once it can.
    const QMap<QString, QByteArray> pendant = m.etatdisque();

    // Nothing typed is lost.
    QCOMPARE(pied->text(), S("après"));
    QVERIFY(m.fenetre->isVisible());
    switch (chemin) {
    case Chemin::Valider: QVERIFY(modificationsenattente(*m.fenetre)); break;
    case Chemin::Option:
      // The box shows what the file holds.
      QCOMPARE(fond->isChecked(), fondavant);
      QCOMPARE(valeurvraie(S("GENERALITES"), S("FOND")), fondavant);
      break;
    case Chemin::Couleur: QCOMPARE(couleur->property("couleur").toUInt(), couleuravant); break;
    case Chemin::PoliceDossiers:
    case Chemin::PoliceDocuments: {
      // The chosen font stays in memory.
      const Famille f = chemin == Chemin::PoliceDossiers ? Famille::Dossiers : Famille::Documents;
      QCOMPARE(police(f, 1).fonte, S("DejaVu Serif"));
      QCOMPARE(police(f, 1).taille, qint16(14));
      break;
    }
    case Chemin::CopieMiseEnPage:
      // The folders layout shows the documents one, to be stored by Valider.
      QCOMPARE(m.fenetre->findChild<QLineEdit*>(S("textepiedd"))->text(), S("après"));
      break;
    case Chemin::Base: break;
    case Chemin::Ressource:
      QVERIFY(textes->isVisible());
      QVERIFY(textes->estmodifie());
      QCOMPARE(textes->textecellule(1, 1), S("nouveau texte"));
      QCOMPARE(textes->textecellule(1, 2), S("new text"));
      break;
    }

    // The fault gone, the same action succeeds, then Valider stores the rest.
    m.dlg.oublier();
    QVERIFY(ecrire(false));
    if (chemin != Chemin::Valider) QVERIFY(m.fenetre->valider());
    QCOMPARE(m.dlg.verifier(), QString());
    const QMap<QString, QByteArray> apres = m.etatdisque();

    for (auto it = pendant.cbegin(); it != pendant.cend(); ++it) {
      QVERIFY2(!it.key().endsWith(S(".tmp")), qPrintable(S("temporary left: ") + it.key()));
      const bool ancien = avant.contains(it.key()) && avant.value(it.key()) == it.value();
      const bool nouveau = apres.contains(it.key()) && apres.value(it.key()) == it.value();
      // Valider's file also holds what the action after it wrote.
      QVERIFY2(ancien || nouveau, qPrintable(S("partly written: ") + it.key() + S("\nbefore:\n") +
                                             QString::fromLatin1(avant.value(it.key()).left(300)) + S("\nduring:\n") +
                                             QString::fromLatin1(it.value().left(300)) + S("\nafter:\n") +
                                             QString::fromLatin1(apres.value(it.key()).left(300))));
    }
    // The file of the failed write holds its old content.
    const QString cle = fichier.startsWith(m.inst.dossier())
                            ? S("programme/") + QDir(m.inst.dossier()).relativeFilePath(fichier)
                            : S("registre/") + QFileInfo(fichier).fileName();
    QCOMPARE(pendant.value(cle), avant.value(cle));

    // And once stored, everything is there.
    QVERIFY(m.lireini().contains("TEXTPIED=apr\xe8s\r\n"));
    switch (chemin) {
    case Chemin::Option: QVERIFY(m.lireini().contains(fondavant ? "FOND=0\r\n" : "FOND=1\r\n")); break;
    case Chemin::Couleur: QVERIFY(m.lireini().contains("MARQUECOULEUR= 1193046\r\n")); break;
    case Chemin::PoliceDossiers: QVERIFY(m.lireini().contains("TEXTEENTETEFONTEDOSSIER=DejaVu Serif\r\n")); break;
    case Chemin::PoliceDocuments:
      QCOMPARE(m.inst.lireregistretest(S("EDITEUR"), S("TEXTEENTETEFONTE")), S("DejaVu Serif"));
      break;
    case Chemin::CopieMiseEnPage:
      QVERIFY(m.lireini().contains("TEXTEENTETEFONTEDOSSIER=Arial\r\n"));
      QVERIFY(m.lireini().contains("TEXTPIEDDOSSIER=apr\xe8s\r\n"));
      break;
    case Chemin::Base:
      QCOMPARE(m.inst.lire(m.base + S("/nova2000.dat")), m.inst.lire(m.base + S("/empty.dat")));
      QCOMPARE(m.inst.lire(m.base + S("/linker.dat")), m.inst.lire(m.base + S("/linkerempty.dat")));
      break;
    case Chemin::Ressource:
      QVERIFY(m.inst.lire(S("langues/RES2000.FR")).contains("\r\n10=nouveau texte\r\n"));
      QVERIFY(m.inst.lire(S("langues/RES2000.EN")).contains("\r\n10=new text\r\n"));
      QCOMPARE(m.inst.lire(S("langues/RES2000FR.BAK")), avant.value(S("programme/langues/RES2000.FR")));
      break;
    case Chemin::Valider: break;
    }
  }
};

QTEST_MAIN(TestPannes)
#include "test_pannes.moc"
