// Start-up against temporary installations: folders, settings file, language,
// catalogue defaults and stored forms, tools, bad files.
#include "core/catalogue.h"
#include "reglages_essai.h"
#include "core/demarrage.h"
#include "core/dossierpersonnel.h"
#include "core/textes.h"
#include "core/etat.h"
#include "core/fichiers.h"
#include "core/parametres.h"
#include "core/profil.h"
#include "fauxdialogues.h"
#include "installation.h"
#include <QTemporaryDir>
#include <QtTest>

// Loads the core over throwaway installations and checks what reaches the shared state: paths,
// settings, fonts, word lists and tools. A typical test declares the fake dialogues and a
// temporary installation, writes pilote.ini or entries of the per-user store, queues the messages
// it expects, then calls chargercoeur() and reads etat() and parametre(). That order matters,
// because files, store and queued answers must be in place before the load uses them. Many tests
// end by comparing verifier() with an empty string. A slot whose name ends in _data supplies the
// rows that Qt Test feeds, one at a time, to the slot of the same name without the ending.
class TestDemarrage : public QObject {
  Q_OBJECT
  const QString E = QStringLiteral("EDITEUR");

  // Start-up over an installation without resource files: the missing-text
  // message is expected once.
  static void chargersansressources(const InstallationTemporaire& inst, FauxDialogues& f) {
    // Queued before the load, because the message comes up while chargercoeur() runs and needs its
    // answer ready.
    f.attendremessage(REPONSE_OK);
    inst.chargercoeur();
  }

private slots:
  // Names from pilote.ini that build paths: one that could leave its folder
  // counts as absent, so neither the texts, nor the Qt translations, nor the
  // help opener are pointed outside the installation.
  void nomssortants_data() {
    // The first two columns are written into pilote.ini; the last two, ending in "vue", are what
    // the state must show after the load.
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("aide");
    QTest::addColumn<QString>("extensionvue");
    QTest::addColumn<QString>("aidevue");
    QTest::newRow("kept") << QStringLiteral("EN") << QStringLiteral("AUTRE.CHM") << QStringLiteral("EN")
                          << QStringLiteral("AUTRE.CHM");
    // Both values hold separators, so both are dropped and the defaults FR and NOVA2000.CHM take
    // their place.
    QTest::newRow("parent folders") << QStringLiteral("OLD/../../../ESCAPED.txt") << QStringLiteral("../../etc/passwd")
                                    << QStringLiteral("FR") << QStringLiteral("NOVA2000.CHM");
    // Backslashes are refused on every platform, even where they do not separate folders.
    QTest::newRow("backslashes") << QStringLiteral("..\\x") << QStringLiteral("..\\secret.chm") << QStringLiteral("FR")
                                 << QStringLiteral("NOVA2000.CHM");
    // ABCD holds no separator and is refused all the same. The help name ".." is refused although
    // it has no separator either, since it names the parent folder.
    QTest::newRow("dot dot, too long") << QStringLiteral("ABCD") << QStringLiteral("..") << QStringLiteral("FR")
                                       << QStringLiteral("NOVA2000.CHM");
  }
  void nomssortants() {
    QFETCH(QString, extension);
    QFETCH(QString, aide);
    QFETCH(QString, extensionvue);
    QFETCH(QString, aidevue);
    FauxDialogues f;
    InstallationTemporaire inst;
    inst.ecrire(QStringLiteral("pilote.ini"),
                lignescrlf({QStringLiteral("[LANGUE]"), QStringLiteral("EXTENSION=") + extension,
                            QStringLiteral("[AIDE]"), QStringLiteral("NOMFICHIER=") + aide}));
    // This test judges paths only, so it accepts whatever messages come and does not call
    // verifier().
    f.acceptermessagesrestants();
    inst.chargercoeur();
    QCOMPARE(etat().extensioncourante, extensionvue);
    // The separator in front pins the whole file name: a refused extension must leave exactly
    // RES2000.FR, with nothing of the rejected text around it.
    QVERIFY(etat().fichierressource.endsWith(SEPARATEUR + QStringLiteral("RES2000.") + extensionvue));
    QCOMPARE(etat().fichieraide, inst.dossier() + SEPARATEUR + aidevue);
  }

  // With an empty installation and nothing stored, each folder falls back to the program's folder,
  // with one ending separator. The resource file is then sought in its "langues" subfolder, the
  // help file directly in it, and the update folder is its "internet" subfolder, without an ending
  // separator.
  void dossiers_par_defaut() {
    FauxDialogues f;
    InstallationTemporaire inst(InstallationTemporaire::Contenu::Vide);
    chargersansressources(inst, f);
    const QString p = inst.dossier() + SEPARATEUR;
    QCOMPARE(parametre<Reglage::BASE_CHEMIN>(), p);
    QCOMPARE(parametre<Reglage::EDITEUR_CHEMIN>(), p);
    QCOMPARE(parametre<Reglage::BASE_APPLICATION>(), p);
    QCOMPARE(parametre<Reglage::BASE_DOSSIERS>(), inst.dossier() + SEPARATEUR);
    QCOMPARE(etat().fichierparametres, p + QStringLiteral("pilote.ini"));
    QCOMPARE(etat().extensioncourante, QStringLiteral("FR"));
    QCOMPARE(etat().fichierressource, p + QStringLiteral("langues") + SEPARATEUR + QStringLiteral("RES2000.FR"));
    QCOMPARE(etat().fichieraide, inst.dossier() + SEPARATEUR + QStringLiteral("NOVA2000.CHM"));
    QCOMPARE(parametre<Reglage::WEB_MAJCHEMIN>(), p + QStringLiteral("internet"));
    // Checked before appels[0] is read: QCOMPARE leaves the test on a mismatch, so an empty list
    // is never indexed.
    QCOMPARE(f.appels.size(), 1);
    // The one start-up message names the file it could not read.
    QCOMPARE(f.appels[0].texte, etat().fichierressource);
    QCOMPARE(f.verifier(), QString());
  }

  // The program's folder comes from Qt with '/': on Windows every path the
  // tool builds from it, stores and shows is in the platform's form.
  void chemins_dans_la_forme_du_systeme() {
    FauxDialogues f;
    InstallationTemporaire inst;
    reinitialiseretat();
    // On Windows this turns the backslashes into '/', the form Qt hands out. Elsewhere it changes
    // nothing, and the test then only shows that no backslash slips in.
    etat().dossierprogramme = QDir::fromNativeSeparators(inst.dossier());
    // The folder is set after the reset and before this call, which derives the other paths from
    // it. chargercoeur() is not used here because the test must choose the form of the folder
    // itself.
    chargeparametres();
    // The separator that must not appear: a backslash where the platform uses '/', and '/' on
    // Windows.
    const QChar autre = SEPARATEUR == QLatin1String("/") ? u'\\' : u'/';
    const Etat& e = etat();
    for (const QString& c :
         {e.dossierprogramme, parametre<Reglage::BASE_CHEMIN>(), parametre<Reglage::EDITEUR_CHEMIN>(),
          parametre<Reglage::BASE_APPLICATION>(), e.fichierparametres, e.fichierressource, e.fichieraide,
          parametre<Reglage::WEB_MAJCHEMIN>(), parametre<Reglage::BASE_DOSSIERS>(), dossierpersonnelpardefaut()}) {
      QVERIFY2(!c.contains(autre), qPrintable(c));
      // Without this check an empty path would pass the one above.
      QVERIFY2(c.contains(SEPARATEUR), qPrintable(c));
    }
    QCOMPARE(parametre<Reglage::BASE_CHEMIN>(), inst.dossier() + SEPARATEUR);
    QCOMPARE(f.verifier(), QString());
  }

  // Each row stores one folder in the per-user store and gives the path expected from it. The
  // temporary folder is known only at run time, hence the "@" that the test replaces in both
  // columns.
  void dossiers_du_magasin_utilisateur_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("cle");
    QTest::addColumn<QString>("stocke");
    QTest::addColumn<QString>("attendu"); // "@" stands for the temporary folder
    const QString s = SEPARATEUR;
    // A missing ending separator is added, but the '/' inside the stored value is expected back as
    // written, on Windows too.
    QTest::newRow("base sans separateur") << "BASE"
                                          << "CHEMIN"
                                          << "@/base"
                                          << "@/base" + s;
    QTest::newRow("application deja terminee") << "BASE"
                                               << "APPLICATION"
                                               << "@/app" + s << "@/app" + s;
    // An empty folder gets no separator: a separator alone would name the root of the disk.
    QTest::newRow("editeur vide reste vide") << "EDITEUR"
                                             << "CHEMIN"
                                             << ""
                                             << "";
    QTest::newRow("dossiers termines: un separateur") << "BASE"
                                                      << "DOSSIERS"
                                                      << "@/d" + s << "@/d" + s;
    QTest::newRow("dossiers vide reste vide") << "BASE"
                                              << "DOSSIERS"
                                              << ""
                                              << "";
    // Unlike the editor's folder above, an empty help folder falls back to the program's folder,
    // since the state holds a full file path here.
    QTest::newRow("aide vide: dossier du programme") << "AIDE"
                                                     << "CHEMIN"
                                                     << ""
                                                     << "@" + s + "NOVA2000.CHM";
    QTest::newRow("aide") << "AIDE"
                          << "CHEMIN"
                          << "@/aide"
                          << "@/aide" + s + "NOVA2000.CHM";
    // The update folder gets no ending separator, unlike the base, application and binder folders.
    QTest::newRow("mise a jour") << "WEB"
                                 << "MAJCHEMIN"
                                 << "@/maj"
                                 << "@/maj";
    QTest::newRow("aide terminee: un separateur") << "AIDE"
                                                  << "CHEMIN"
                                                  << "@/aide" + s << "@/aide" + s + "NOVA2000.CHM";
    // Doubled separators, inside and at the end, come back untouched: this value is neither
    // cleaned nor shortened.
    QTest::newRow("mise a jour stockee: ses octets") << "WEB"
                                                     << "MAJCHEMIN"
                                                     << "@" + s + s + "maj" + s + s << "@" + s + s + "maj" + s + s;
  }
  void dossiers_du_magasin_utilisateur() {
    QFETCH(QString, section);
    QFETCH(QString, cle);
    QFETCH(QString, stocke);
    QFETCH(QString, attendu);
    FauxDialogues f;
    InstallationTemporaire inst;
    inst.fixerregistre(section, cle, stocke.replace(QLatin1Char('@'), inst.dossier()));
    // The texts are sought under the application folder, so only these rows move start-up away
    // from the installation's resource file and bring up a message.
    if (cle == QLatin1String("APPLICATION")) f.attendremessage(REPONSE_OK); // no resource file there
    inst.chargercoeur();
    attendu.replace(QLatin1Char('@'), inst.dossier());
    // The section is tested before the key because CHEMIN exists in AIDE, EDITEUR and BASE alike.
    // Only when the three other sections are ruled out does the key alone tell which BASE folder
    // to read. Help is read from the state, which holds the folder joined to the file name.
    const QString vu = section == QLatin1String("AIDE")      ? etat().fichieraide
                       : section == QLatin1String("WEB")     ? parametre<Reglage::WEB_MAJCHEMIN>()
                       : section == QLatin1String("EDITEUR") ? parametre<Reglage::EDITEUR_CHEMIN>()
                       : cle == QLatin1String("CHEMIN")      ? parametre<Reglage::BASE_CHEMIN>()
                       : cle == QLatin1String("APPLICATION") ? parametre<Reglage::BASE_APPLICATION>()
                                                             : parametre<Reglage::BASE_DOSSIERS>();
    QCOMPARE(vu, attendu);
    QCOMPARE(f.verifier(), QString());
  }

  // The package keeps the program apart from the shared installation its
  // launcher names: every folder but help's defaults to that installation, and
  // a folder of the per-user store still wins.
  void installation_a_part_data() {
    QTest::addColumn<bool>("applicationstockee");
    QTest::newRow("launcher's installation") << false;
    QTest::newRow("per-user folder wins") << true;
  }
  void installation_a_part() {
    QFETCH(bool, applicationstockee);
    FauxDialogues f;
    InstallationTemporaire inst;
    // Two folders distinct from the installation, so that each expected path shows which of the
    // three it came from.
    QTemporaryDir programme, autre;
    // UNITE=1 serves as a marker: it gives 1440 twips per unit instead of the default 567, which
    // shows that the shared installation's pilote.ini was really read.
    inst.ecrire(QStringLiteral("pilote.ini"), lignescrlf({QStringLiteral("[EDITEUR]"), QStringLiteral("UNITE=1")}));
    if (applicationstockee) {
      inst.fixerregistre(QStringLiteral("BASE"), QStringLiteral("APPLICATION"), autre.path());
      f.attendremessage(REPONSE_OK); // no resource file there
    }
    // The steps are done by hand because the program's folder and the installation must differ.
    // Both are set after the reset and before the load that reads them.
    reinitialiseretat();
    etat().dossierprogramme = programme.path();
    etat().dossierinstallation = inst.dossier();
    chargeparametres();
    // Loading and announcing are separate calls here; the message queued above for the stored
    // folder must have been used by the end of this one.
    annoncetextesmanquants();
    // The state outlives the test, so the installation is cleared for the tests that follow. This
    // comes before the comparisons because a failing QCOMPARE returns at once and would skip it.
    etat().dossierinstallation.clear();
    const QString p = inst.dossier() + SEPARATEUR;
    // Only the application folder moves when one is stored; the base, editor and binder folders
    // stay with the installation in both rows.
    const QString a = applicationstockee ? autre.path() + SEPARATEUR : p;
    QCOMPARE(parametre<Reglage::BASE_CHEMIN>(), p);
    QCOMPARE(parametre<Reglage::EDITEUR_CHEMIN>(), p);
    QCOMPARE(parametre<Reglage::BASE_DOSSIERS>(), p);
    QCOMPARE(parametre<Reglage::BASE_APPLICATION>(), a);
    QCOMPARE(etat().fichierparametres, p + QStringLiteral("pilote.ini"));
    QCOMPARE(etat().twipsparunite, qint16(1440));
    QCOMPARE(etat().fichierressource, a + QStringLiteral("langues") + SEPARATEUR + QStringLiteral("RES2000.FR"));
    // Help stays beside the program. QTemporaryDir gives its path with '/', so the expected value
    // is converted to the platform's form.
    QCOMPARE(etat().fichieraide,
             QDir::toNativeSeparators(programme.path()) + SEPARATEUR + QStringLiteral("NOVA2000.CHM"));
    QCOMPARE(f.verifier(), QString());
  }

  // The option is accepted with its value as the next argument or joined by '='. The result is an
  // absolute path without an ending separator, or an empty string when there is no usable value.
  void option_installation_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("attendu"); // "@": the current folder
    QTest::newRow("none") << QStringList{QStringLiteral("pilote")} << QString();
    QTest::newRow("separate value") << QStringList{QStringLiteral("pilote"), QStringLiteral("--installation"),
                                                   QStringLiteral("/var/lib/x/")}
                                    << QStringLiteral("/var/lib/x");
    // An option meant for Qt comes first, to show that unknown arguments are passed over.
    QTest::newRow("joined value") << QStringList{QStringLiteral("pilote"), QStringLiteral("-style=x"),
                                                 QStringLiteral("--installation=/srv/n")}
                                  << QStringLiteral("/srv/n");
    QTest::newRow("relative") << QStringList{QStringLiteral("pilote"), QStringLiteral("--installation"),
                                             QStringLiteral("partage")}
                              << QStringLiteral("@/partage");
    QTest::newRow("no value") << QStringList{QStringLiteral("pilote"), QStringLiteral("--installation")} << QString();
    QTest::newRow("empty value") << QStringList{QStringLiteral("pilote"), QStringLiteral("--installation=")}
                                 << QString();
    // The first argument is the program's name and is not searched, even when it looks like the
    // option.
    QTest::newRow("program name only") << QStringList{QStringLiteral("--installation=/x")} << QString();
  }
  void option_installation() {
#ifdef Q_OS_WIN
    QSKIP("the option of the Debian package's launcher");
#endif
    QFETCH(QStringList, arguments);
    QFETCH(QString, attendu);
    // A relative folder is resolved against the current folder, which "@" stands for; rows without
    // "@" are compared as they are.
    QCOMPARE(optioninstallation(arguments), attendu.replace(QLatin1Char('@'), QDir::currentPath()));
  }

  // A base folder from the per-user store also decides where pilote.ini is read. The stored path
  // has no ending separator, and the expected path shows one added.
  void fichier_de_parametres_du_dossier_de_la_base() {
    FauxDialogues f;
    InstallationTemporaire inst;
    inst.ecrire(QStringLiteral("base/pilote.ini"),
                lignescrlf({QStringLiteral("[EDITEUR]"), QStringLiteral("UNITE=1")}));
    inst.fixerregistre(QStringLiteral("BASE"), QStringLiteral("CHEMIN"), inst.chemin(QStringLiteral("base")));
    // With the installation's own pilote.ini gone, the 1440 checked below can only come from the
    // one in the base folder.
    inst.supprimer(QStringLiteral("pilote.ini"));
    inst.chargercoeur();
    QCOMPARE(etat().fichierparametres, inst.chemin(QStringLiteral("base")) + SEPARATEUR + QStringLiteral("pilote.ini"));
    QCOMPARE(etat().twipsparunite, qint16(1440));
    QCOMPARE(f.verifier(), QString());
  }

  // A missing key and an empty one must both give FR; EN shows that a usable value is taken.
  void langue_de_l_interface_data() {
    QTest::addColumn<QByteArray>("ligne");
    QTest::addColumn<QString>("extension");
    QTest::newRow("absente") << QByteArray() << "FR";
    QTest::newRow("vide") << QByteArray("EXTENSION=") << "FR";
    QTest::newRow("anglais") << QByteArray("EXTENSION=EN") << "EN";
  }
  void langue_de_l_interface() {
    QFETCH(QByteArray, ligne);
    QFETCH(QString, extension);
    FauxDialogues f;
    InstallationTemporaire inst;
    // For the missing key the line is empty, so the section is there but holds only a blank line.
    inst.ecrire(QStringLiteral("pilote.ini"), "[LANGUE]\r\n" + ligne + "\r\n");
    inst.chargercoeur();
    QCOMPARE(etat().extensioncourante, extension);
    QVERIFY(etat().fichierressource.endsWith(SEPARATEUR + QStringLiteral("langues") + SEPARATEUR +
                                             QStringLiteral("RES2000.") + extension));
    QCOMPARE(f.verifier(), QString());
  }

  // pilote.ini is emptied, so what is read comes from the catalogue's defaults. The resource files
  // stay, because one default is itself a text taken from them.
  void valeurs_par_defaut() {
    FauxDialogues f;
    InstallationTemporaire inst;
    inst.ecrire(QStringLiteral("pilote.ini"), QByteArray());
    inst.chargercoeur();
    // The empty suffix gives the keys for documents, DOSSIER those for binders: both families must
    // have the same defaults.
    for (const char* sfx : {"", "DOSSIER"}) {
      // 567 is also the twips per unit checked further down, so each margin defaults to one unit,
      // a centimetre.
      for (const char* m : {"HAUTE", "BASSE", "DROITE", "GAUCHE", "ENTETE", "PIEDDEPAGE"})
        QCOMPARE(valeurentiere(E, QStringLiteral("PRINTERMARGE") + QLatin1String(m) + QLatin1String(sfx)), 567);
      for (const char* c : {"CADRAGENOPAGEENTETE", "CADRAGENOPAGEPIED", "CADRAGETEXTENTETE", "CADRAGETEXTPIED"})
        QCOMPARE(valeurentiere(E, QLatin1String(c) + QLatin1String(sfx)), 2);
      // std::get<bool> throws if the row holds another type, so this checks the type of the value
      // as well as the value.
      for (const char* b : {"CHOIXIMPRIMANTE", "EJECTIONAUTOMATIQUE", "LIGNESEPARATRICE"})
        QVERIFY(std::get<bool>(parametre(E, QLatin1String(b) + QLatin1String(sfx))));
    }
    // A default-constructed description is the reference, so the catalogue's font defaults and the
    // type's own member defaults must stay equal.
    for (Famille fam : {Famille::Documents, Famille::Dossiers})
      for (int i = 0; i < NOMBREPOLICES; ++i) QCOMPARE(police(fam, i), descriptionpolice{});
    QVERIFY(std::get<bool>(parametre(QStringLiteral("WEB"), QStringLiteral("TESTCONNECT"))));
    QVERIFY(std::get<bool>(parametre(QStringLiteral("PILOTE"), QStringLiteral("EDITEUR"))));
    QCOMPARE(valeurentiere(QStringLiteral("RECHERCHE"), QStringLiteral("MARQUECOULEUR")), 8388863);
    QCOMPARE(valeurtexte(QStringLiteral("WEB"), QStringLiteral("MAJCOMMANDE")), QStringLiteral("Relais.exe"));
    QCOMPARE(valeurtexte(QStringLiteral("WEB"), QStringLiteral("AIDE")), ADRESSEAIDEWEB);
    QCOMPARE(valeurentiere(E, QStringLiteral("ENREGISTREMENTAUTOMATIQUE")), 0);
    QCOMPARE(valeurentiere(E, QStringLiteral("INCLURECODESTYLE")), 1);
    QCOMPARE(valeurentiere(QStringLiteral("GENERALITES"), QStringLiteral("FOND")), 1);
    QCOMPARE(valeurentiere(QStringLiteral("GENERALITES"), QStringLiteral("CHECKQUIT")), 0);
    QCOMPARE(etat().twipsparunite, qint16(567));
    QCOMPARE(etat().nombreoutils, qint16(0));
    for (int i = 0; i < NOMBRELISTES; ++i) QCOMPARE(listegenerateur(i), QString());
    // The link style defaults to text 1212 of the shipped resource file.
    QVERIFY(!valeurtexte(E, QStringLiteral("GENERATEURLIENSTYLE")).isEmpty());
    QCOMPARE(f.verifier(), QString());
  }

  // Each row writes one key as text and gives the number expected after conversion to the type of
  // its catalogue row: leading spaces are skipped, out-of-range numbers stop at the limit and
  // booleans become 0 or 1.
  void formes_stockees_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("cle");
    QTest::addColumn<QByteArray>("valeur");
    QTest::addColumn<qint32>("attendu");
    QTest::newRow("unite pouces") << "EDITEUR"
                                  << "UNITE" << QByteArray(" 1") << 1;
    // Text that is not a number reads as 0, which for the unit means centimetres.
    QTest::newRow("unite lettres") << "EDITEUR"
                                   << "UNITE" << QByteArray("abc") << 0;
    QTest::newRow("booleen 0") << "EDITEUR"
                               << "CHOIXIMPRIMANTE" << QByteArray("0") << 0;
    // A boolean accepts any non-zero number and comes back as 1, so the 2 is not kept. FOND below
    // is not a boolean and keeps its 2.
    QTest::newRow("booleen 2 est vrai") << "EDITEUR"
                                        << "CHOIXIMPRIMANTE" << QByteArray("2") << 1;
    QTest::newRow("etat 2 garde") << "GENERALITES"
                                  << "FOND" << QByteArray("2") << 2;
    // Limited, not wrapped: cutting 99999 down to 16 bits would give -31073 instead of 32767.
    QTest::newRow("16 bits borne haut") << "EDITEUR"
                                        << "CADRAGETEXTPIED" << QByteArray("99999") << 32767;
    QTest::newRow("16 bits borne bas") << "EDITEUR"
                                       << "NOPAGEENTETE" << QByteArray("-99999") << -32768;
    // The number does not even fit in 32 bits, so the conversion must cope with the overflow
    // before it applies the limit.
    QTest::newRow("32 bits borne") << "EDITEUR"
                                   << "PRINTERMARGEHAUTE" << QByteArray("99999999999") << 2147483647;
    QTest::newRow("marge negative") << "EDITEUR"
                                    << "PRINTERMARGEBASSE" << QByteArray("-20") << -20;
    QTest::newRow("couleur") << "RECHERCHE"
                             << "MARQUECOULEUR" << QByteArray(" 255") << 255;
    // A font is stored as one value, but each of its attributes can still be read through its own
    // section and key, here and in the next row.
    QTest::newRow("gras dossier") << "EDITEUR"
                                  << "NOPAGEPIEDGRASDOSSIER" << QByteArray("1") << 1;
    QTest::newRow("taille") << "EDITEUR"
                            << "TEXTEPIEDTAILLE" << QByteArray(" 14") << 14;
  }
  void formes_stockees() {
    QFETCH(QString, section);
    QFETCH(QString, cle);
    QFETCH(QByteArray, valeur);
    QFETCH(qint32, attendu);
    FauxDialogues f;
    InstallationTemporaire inst;
    inst.ecrire(QStringLiteral("pilote.ini"),
                "[" + section.toLatin1() + "]\r\n" + cle.toLatin1() + "=" + valeur + "\r\n");
    inst.chargercoeur();
    QCOMPARE(valeurentiere(section, cle), attendu);
    // The unit also sets a derived number in the state: 1440 twips for an inch when it is 1, 567
    // for a centimetre when it is 0.
    if (cle == QLatin1String("UNITE")) QCOMPARE(etat().twipsparunite, qint16(attendu == 1 ? 1440 : 567));
    QCOMPARE(f.verifier(), QString());
  }

  // A unit other than the known ones is not an error: 7 gives the 567 twips of a centimetre, so
  // later divisions by the unit never meet a zero from here.
  void unite_inconnue_vaut_centimetres() {
    FauxDialogues f;
    InstallationTemporaire inst;
    inst.ecrire(QStringLiteral("pilote.ini"), "[EDITEUR]\r\nUNITE=7\r\n");
    inst.chargercoeur();
    QCOMPARE(etat().twipsparunite, qint16(567));
  }

  // Documents and binders keep separate fonts, told apart by the DOSSIER suffix after the
  // attribute. The indexes checked follow the key names: 1 for TEXTEENTETE, 2 for NOPAGEPIED, 3
  // for TEXTEPIED.
  void polices_des_deux_familles() {
    FauxDialogues f;
    InstallationTemporaire inst;
    inst.ecrire(QStringLiteral("pilote.ini"),
                lignescrlf({QStringLiteral("[EDITEUR]"), QStringLiteral("NOPAGEPIEDGRASDOSSIER=1"),
                            QStringLiteral("NOPAGEPIEDGRAS=0"), QStringLiteral("TEXTEENTETEFONTE=Times New Roman"),
                            QStringLiteral("TEXTEENTETEFONTEDOSSIER="), QStringLiteral("TEXTEPIEDTAILLEDOSSIER= 12")}));
    inst.chargercoeur();
    // The same attribute is set to 1 for one family and 0 for the other, so a mix-up of the two
    // keys would show.
    QCOMPARE(police(Famille::Dossiers, 2).gras, qint16(1));
    QCOMPARE(police(Famille::Documents, 2).gras, qint16(0));
    QCOMPARE(police(Famille::Documents, 1).fonte, QStringLiteral("Times New Roman"));
    QCOMPARE(police(Famille::Dossiers, 1).fonte, QStringLiteral("Arial")); // empty reads as the default
    QCOMPARE(police(Famille::Dossiers, 3).taille, qint16(12));
  }

  // A setting's value has its row's type at compile time, whatever store it
  // comes from; a documents font is one value, its attributes found in the
  // per-user store over those of pilote.ini.
  void valeurs_typees() {
    using R = Reglage;
    // These are checked by the compiler: a catalogue row whose type changes stops the build here.
    // The types are references, so parametre<>() gives access to the stored value itself.
    static_assert(std::is_same_v<decltype(parametre<R::EDITEUR_UNITE>()), qint16&>);
    static_assert(std::is_same_v<decltype(parametre<R::WEB_TESTCONNECT>()), bool&>);
    static_assert(std::is_same_v<decltype(parametre<R::EDITEUR_PRINTERMARGEHAUTE>()), qint32&>);
    static_assert(std::is_same_v<decltype(parametre<R::RECHERCHE_MARQUECOULEUR>()), qint32&>);
    static_assert(std::is_same_v<decltype(parametre<R::BASE_CHEMIN>()), QString&>);
    static_assert(std::is_same_v<decltype(parametre<R::EDITEUR_POLICETEXTEPIED>()), descriptionpolice&>);
    FauxDialogues f;
    InstallationTemporaire inst;
    inst.ecrire(
        QStringLiteral("pilote.ini"),
        lignescrlf({QStringLiteral("[EDITEUR]"), QStringLiteral("UNITE= 1"), QStringLiteral("PRINTERMARGEHAUTE=-20"),
                    QStringLiteral("TEXTEPIEDFONTE=Times"), QStringLiteral("TEXTEPIEDTAILLE= 9"),
                    QStringLiteral("TEXTEPIEDGRAS=1"), QStringLiteral("[WEB]"), QStringLiteral("MAJCHEMIN=ignore")}));
    // The store holds only the size and the italic flag, so the expected font has to be put
    // together from both sources.
    inst.fixerregistre(QStringLiteral("EDITEUR"), QStringLiteral("TEXTEPIEDTAILLE"), QStringLiteral("15"));
    inst.fixerregistre(QStringLiteral("EDITEUR"), QStringLiteral("TEXTEPIEDITALIQUE"), QStringLiteral("1"));
    const QString classeurs = inst.dossier() + SEPARATEUR + QStringLiteral("classeurs");
    inst.fixerregistre(QStringLiteral("BASE"), QStringLiteral("DOSSIERS"), classeurs);
    inst.chargercoeur();
    QCOMPARE(parametre<R::EDITEUR_UNITE>(), qint16(1));
    QCOMPARE(parametre<R::EDITEUR_PRINTERMARGEHAUTE>(), -20);
    // 15 from the store wins over the 9 of pilote.ini, Times and bold come from pilote.ini alone,
    // and italic from the store alone.
    QCOMPARE(parametre<R::EDITEUR_POLICETEXTEPIED>(), (descriptionpolice{15, QStringLiteral("Times"), 1, 1}));
    // The binders' font stays at its defaults: attributes set for documents do not spill over.
    QCOMPARE(parametre<R::EDITEUR_POLICETEXTEPIEDDOSSIER>(), descriptionpolice{});
    QCOMPARE(parametre<R::BASE_DOSSIERS>(), classeurs + SEPARATEUR);
    // The update folder is the per-user store's, never pilote.ini's.
    QCOMPARE(parametre<R::WEB_MAJCHEMIN>(), parametre<R::BASE_APPLICATION>() + QStringLiteral("internet"));
    // What Valider will compare with is pilote.ini's text, whatever store the value came from.
    QCOMPARE(textestocke(R::WEB_MAJCHEMIN), std::optional<QString>(QStringLiteral("ignore")));
    QCOMPARE(textestocke(R::EDITEUR_PRINTERMARGEHAUTE), std::optional<QString>(QStringLiteral("-20")));
    // A key absent from pilote.ini gives an empty optional, which is distinct from a key that is
    // present with no text.
    QCOMPARE(textestocke(R::EDITEUR_PRINTERMARGEBASSE), std::optional<QString>());
    QCOMPARE(f.verifier(), QString());
  }

  // The list is 300 times "mot~", 1200 characters, and is cut at 999. That is 249 whole entries
  // (996 characters) plus "mot", so the cut falls on a character count, not on a separator. Index
  // 9 is the list stored under GENERATEURALIAS.
  void liste_de_mots_coupee_a_999() {
    FauxDialogues f;
    InstallationTemporaire inst;
    const QByteArray longue = QByteArray("mot~").repeated(300);
    inst.ecrire(QStringLiteral("pilote.ini"), "[EDITEUR]\r\nGENERATEURALIAS=" + longue + "\r\n");
    inst.chargercoeur();
    QCOMPARE(listegenerateur(9), QString::fromLatin1(longue.left(999)));
  }

  // NOMBRE alone decides how many tools are loaded, held between 0 and 20; keys present beyond
  // that number are ignored.
  void outils_data() {
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<int>("nombre");
    QTest::newRow("pas de NOMBRE") << QByteArray("COMMANDE1=a.exe\r\n") << 0;
    QTest::newRow("NOMBRE 0 avec des cles") << QByteArray("NOMBRE=0\r\nCOMMANDE1=a.exe\r\n") << 0;
    QTest::newRow("NOMBRE 2 sur 5") << QByteArray("NOMBRE= 2\r\n") << 2;
    QTest::newRow("au-dela de 20") << QByteArray("NOMBRE=25\r\n") << 20;
    QTest::newRow("negatif") << QByteArray("NOMBRE=-3\r\n") << 0;
  }
  void outils() {
    QFETCH(QByteArray, section);
    QFETCH(int, nombre);
    FauxDialogues f;
    InstallationTemporaire inst;
    QByteArray cles;
    // 25 numbered tools are written whatever the row, so there are always more keys than tools to
    // load, even past the limit of 20.
    for (int n = 1; n <= 25; ++n)
      cles += "COMMANDE" + QByteArray::number(n) + "=c" + QByteArray::number(n) + "\r\nINFO-BULLE" +
              QByteArray::number(n) + "=bulle " + QByteArray::number(n) + "\r\n";
    inst.ecrire(QStringLiteral("pilote.ini"), "[TOOLS]\r\n" + section + cles);
    inst.chargercoeur();
    QCOMPARE(int(etat().nombreoutils), nombre);
    // Tools are numbered from 1 in the table as in the keys: entry n holds COMMANDEn.
    for (int n = 1; n <= nombre; ++n) {
      QCOMPARE(etat().tableoutils[n].commande, QStringLiteral("c%1").arg(n));
      QCOMPARE(etat().tableoutils[n].infobulle, QStringLiteral("bulle %1").arg(n));
    }
  }

  // CHEMIN and PARAM are resolved alike: a relative value that is not found gets the application
  // folder in front, other values stay as written. ICONE is not resolved.
  void resolution_des_chemins_d_outils() {
    FauxDialogues f;
    InstallationTemporaire inst;
    inst.ecrire(QStringLiteral("prog/x.exe"), "MZ");
    // The leading dot hides the file on POSIX, so a plain listing would take this folder for an
    // empty one.
    inst.ecrire(QStringLiteral("cache/.invisible"), "x");
    QDir().mkpath(inst.chemin(QStringLiteral("vide")));
    const QString s = SEPARATEUR;
    const QString prog = inst.chemin(QStringLiteral("prog")) + s;
    // An absolute value is never prefixed, found or not.
    const QStringList valeurs = {prog,                                     // folder with a file: kept
                                 inst.chemin(QStringLiteral("prog")),      // folder without separator: kept
                                 QStringLiteral("outils") + s,             // relative, not found: prefixed
                                 inst.chemin(QStringLiteral("cache")) + s, // only a hidden entry: kept
                                 inst.chemin(QStringLiteral("vide")) + s,  // empty folder: kept
                                 prog + QStringLiteral("x.exe"),           // a file: kept
                                 prog + QStringLiteral("*.EXE"),           // a pattern, any case: kept
                                 QString()};                               // empty: kept
    // NOMBRE must match the list, or the last values would not be loaded. There are 8 of them,
    // under the limit of 20.
    QStringList lignes = {QStringLiteral("[TOOLS]"), QStringLiteral("NOMBRE=%1").arg(valeurs.size())};
    for (int n = 0; n < valeurs.size(); ++n) {
      // The value is inserted last, so a '%' followed by a digit in the temporary path is not
      // taken for a place marker.
      lignes << QStringLiteral("CHEMIN%1=%2").arg(n + 1).arg(valeurs[n]);
      lignes << QStringLiteral("PARAM%1=%2").arg(n + 1).arg(valeurs[n]);
      // The icon always gets the very value that is prefixed for CHEMIN3, so a resolved icon could
      // not go unnoticed.
      lignes << QStringLiteral("ICONE%1=%2").arg(n + 1).arg(QStringLiteral("outils") + s);
    }
    inst.ecrire(QStringLiteral("pilote.ini"), lignescrlf(lignes));
    inst.chargercoeur();
    // One entry for each value above, in the same order; only the relative "outils" is prefixed.
    // Change the two lists together.
    const QList<bool> garde = {true, true, false, true, true, true, true, true};
    const QString app = parametre<Reglage::BASE_APPLICATION>();
    for (int n = 0; n < valeurs.size(); ++n) {
      // The application folder already ends with a separator, so the two parts are simply joined.
      const QString attendu = garde[n] ? valeurs[n] : app + valeurs[n];
      QCOMPARE(etat().tableoutils[n + 1].chemin, attendu);
      QCOMPARE(etat().tableoutils[n + 1].param, attendu);
      QCOMPARE(etat().tableoutils[n + 1].icone, QStringLiteral("outils") + s); // never resolved
    }
  }

  // The type of the default chooses the reading: a number gives a number, a text gives the text.
  // LETTRES and ABSENTE show what happens with letters and with a missing key.
  void lecture_par_lireparametre() {
    FauxDialogues f;
    InstallationTemporaire inst;
    inst.ecrire(QStringLiteral("pilote.ini"),
                "[EDITEUR]\r\nUNITE=1\r\nTEXTENTETE=\r\nNOPAGEENTETEFONTE=\r\nLETTRES=abc\r\n");
    inst.chargercoeur();
    QCOMPARE(lireparametre(E, QStringLiteral("UNITE"), 0), 1);
    QCOMPARE(lireparametre(E, QStringLiteral("ABSENTE"), 0), 0);
    QCOMPARE(lireparametre(E, QStringLiteral("LETTRES"), 0), 0);
    QCOMPARE(lireparametre(E, QStringLiteral("TEXTENTETE"), QString()), QString());
    // A key that is present but empty gives the default, just as a missing key does.
    QCOMPARE(lireparametre(E, QStringLiteral("NOPAGEENTETEFONTE"), QStringLiteral("Arial")), QStringLiteral("Arial"));
    QCOMPARE(lireparametre(E, QStringLiteral("ABSENTE"), -1), -1); // a boolean true as default
    QCOMPARE(lireparametre(E, QStringLiteral("UNITE"), QStringLiteral("5")),
             QStringLiteral("1")); // numeric text default
  }

  // Erasing empties the value and keeps the key with its '='. The whole file is compared, so the
  // neighbouring line and the CRLF endings must survive too.
  void effacer_garde_la_cle() {
    FauxDialogues f;
    InstallationTemporaire inst;
    inst.ecrire(QStringLiteral("pilote.ini"), "[LANGUE]\r\nTEXT3=Deutsch\r\nEXT3=DE\r\n");
    inst.chargercoeur();
    QVERIFY(effacechaineini(QStringLiteral("LANGUE"), QStringLiteral("TEXT3"), etat().fichierparametres));
    QCOMPARE(inst.lire(QStringLiteral("pilote.ini")), QByteArray("[LANGUE]\r\nTEXT3=\r\nEXT3=DE\r\n"));
    // A positive number is written with a space where the minus sign would be, which is why stored
    // values such as " 1" must be readable.
    QCOMPARE(formenombre(567), QStringLiteral(" 567"));
    QCOMPARE(formenombre(-1), QStringLiteral("-1"));
  }

  // Each row is written both as pilote.ini and as the French resource file. Start-up must get
  // through them, leave them as they are and keep usable settings.
  void fichiers_abimes_data() {
    QTest::addColumn<QByteArray>("contenu");
    QTest::newRow("vide") << QByteArray();
    QTest::newRow("binaire") << QByteArray::fromHex("00ff10fe5b5d3d0d0a1a00").repeated(5000);
    // The explicit length is needed because QByteArray would otherwise stop at the NUL. The 22
    // bytes also take in the literal's own terminator, so the file ends with a second NUL.
    QTest::newRow("NUL") << QByteArray("[EDITEUR]\r\nUNITE=1\0\r\n", 22);
    // UNITE comes after the million characters, so the reader has to get past the long line to
    // find it.
    QTest::newRow("ligne d'un million") << QByteArray("[EDITEUR]\r\nTEXTPIED=") + QByteArray(1000000, 'x') +
                                               "\r\nUNITE=1\r\n";
    QTest::newRow("LF seuls") << QByteArray("[EDITEUR]\nUNITE=1\n");
    QTest::newRow("CR seuls") << QByteArray("[EDITEUR]\rUNITE=1\r");
    QTest::newRow("BOM") << QByteArray("\xEF\xBB\xBF[EDITEUR]\r\nUNITE=1\r\n");
  }
  void fichiers_abimes() {
    QFETCH(QByteArray, contenu);
    FauxDialogues f;
    InstallationTemporaire inst;
    inst.ecrire(QStringLiteral("pilote.ini"), contenu);
    inst.ecrire(QStringLiteral("langues/RES2000.FR"), contenu);
    f.attendremessage(REPONSE_OK); // text 1212 cannot be found in such a file
    inst.chargercoeur();
    // Start-up only reads these files: both must come back byte for byte, without repaired line
    // endings or a removed mark.
    QCOMPARE(inst.lire(QStringLiteral("pilote.ini")), contenu);
    QCOMPARE(inst.lire(QStringLiteral("langues/RES2000.FR")), contenu);
    // The rows differ in whether UNITE=1 can still be found, so either unit is accepted. A zero or
    // any other number is not.
    QVERIFY(etat().twipsparunite == 567 || etat().twipsparunite == 1440);
    // No row names this margin, so damaged content must not disturb its default.
    QCOMPARE(valeurentiere(E, QStringLiteral("PRINTERMARGEHAUTE")), 567);
  }
};

// Provides main(), which runs the private slots. The .moc file is included after it because a
// Q_OBJECT class defined in a .cpp file needs its generated code in the same unit.
QTEST_MAIN(TestDemarrage)
#include "test_demarrage.moc"
