#pragma once
// The numbers of the interface texts the code asks for by name, grouped by
// where they are shown. The numbers are the keys of the resource files
// (RES2000.*): never renumber one. Captions set from a table next to their
// controls (a tab's labels) keep their numbers in that table.
#include <QtGlobal>

namespace textes {

// Shared by several windows.
inline constexpr qint16 Valider = 4;            // "&Valider"
inline constexpr qint16 Annuler = 1118;         // "&Annuler"
inline constexpr qint16 Supprimer = 1122;       // "&Supprimer"
inline constexpr qint16 Appliquer = 2407;       // "A&ppliquer"
inline constexpr qint16 TousLesFichiers = 2405; // open-file filter "Tous les fichiers"
inline constexpr qint16 Question = 9500;        // "%1 ?": punctuation of a question
inline constexpr qint16 EtiquetteValeur = 9501; // "%1 : %2": a label before its value

// Main window: title and the tabs' captions, in tab order.
inline constexpr qint16 TitrePilote = 5000;
inline constexpr qint16 TitreOngletGeneral = 2150;
inline constexpr qint16 TitreOngletEditeur = 2151;
inline constexpr qint16 TitreOngletDocuments = 33;
inline constexpr qint16 TitreOngletBase = 2152; // also the database file filter
inline constexpr qint16 TitreOngletOutils = 35;
inline constexpr qint16 TitreOngletLiens = 8010;
inline constexpr qint16 TitreOngletDossiers = 4000; // also the folders file filter
inline constexpr qint16 TitreOngletInternet = 34;

// Saving and leaving.
inline constexpr qint16 EcritureImpossible = 9100;  // "the following file could not be written:"
inline constexpr qint16 FenetreResteOuverte = 9101; // nothing lost, the window stays open
inline constexpr qint16 TitreEcritureImpossible = 9102;
inline constexpr qint16 QuitterSansEnregistrer = 9103;
inline constexpr qint16 TitreQuitterSansEnregistrer = 9104;
inline constexpr qint16 OngletsModifies = 9600;
inline constexpr qint16 Cause = 9112;        // "Cause :" before a failure's reason
inline constexpr qint16 DroitsPerdus = 9300; // saved, but the file lost access rights
inline constexpr qint16 TitreDroitsPerdus = 9301;
inline constexpr qint16 FichierTropGrand = 9302; // "%1 Mio" at most
inline constexpr qint16 CodageIllisible = 9350;  // no known coding reads the whole file
inline constexpr qint16 CaseRemise = 9512;       // an immediate option was put back
inline constexpr qint16 LienEtranger = 9720;     // "%1": link not followed, "%2": the account that made it
inline constexpr qint16 LienSortant = 9721;      // "%1": link not followed, "%2": where it leads
inline constexpr qint16 TourTenue = 9722;        // "%1": file, "%2": its lock, "%3": who may hold it
inline constexpr qint16 TenuParProcessus = 9723; // "%1": pid, "%2": program, "%3": account
inline constexpr qint16 TenuParCompteOuGroupe = 9724;
inline constexpr qint16 TenuParCompte = 9725;
// Why a file could not be written, the file itself named by the message.
inline constexpr qint16 RaisonFichierLectureSeule = 9880;
inline constexpr qint16 RaisonDossierLectureSeule = 9881; // "%1": the folder
inline constexpr qint16 RaisonPasFichierOrdinaire = 9882;
inline constexpr qint16 RaisonChangeEnEcriture = 9883;
inline constexpr qint16 RaisonInstableEnLecture = 9884;
inline constexpr qint16 RaisonInstableEnEcriture = 9885;
inline constexpr qint16 RaisonLienEtranger = 9886; // "%1": the account that made the link
inline constexpr qint16 RaisonLienSortant = 9887;  // "%1": where the link leads
inline constexpr qint16 RaisonLienVide = 9888;     // "%1": where the link leads
inline constexpr qint16 RaisonTourTenue = 9889;    // "%1": the lock, "%2": who may hold it
inline constexpr qint16 RaisonAccesRefuse = 9890;
inline constexpr qint16 RaisonDisquePlein = 9891;
inline constexpr qint16 RaisonSystemeLectureSeule = 9892;
inline constexpr qint16 RaisonAbsent = 9893;
inline constexpr qint16 RaisonQuota = 9894;
inline constexpr qint16 RaisonTropGros = 9895;
inline constexpr qint16 RaisonPasDossier = 9896;       // "%1": the folder
inline constexpr qint16 RaisonTropGrandLecture = 9900; // "%1": the most a file may hold, in MiB
inline constexpr qint16 RaisonNonGarde = 9901;         // "%1": what of the file's access was lost
inline constexpr qint16 PerteGroupe = 9902;            // "%1": the group's number
inline constexpr qint16 RaisonCleRefusee = 9903;       // "%1": the section, "%2": the key

// Help.
inline constexpr qint16 AideIntrouvable = 9105;
inline constexpr qint16 AideSansProgramme = 9106;
inline constexpr qint16 AideRefuseeRoot = 9700;       // as root, a file of root's only; then the path and why
inline constexpr qint16 AideAutreCompte = 9701;       // "%1": the account it belongs to
inline constexpr qint16 AideModifiable = 9702;        // other accounts may write the file
inline constexpr qint16 AideDossierModifiable = 9703; // "%1": its folder, which others may write

// Shared installation and the personal copy.
inline constexpr qint16 InstallationNonModifiable = 9502; // "%1": folder, "%2": reason
inline constexpr qint16 GroupeNonMembre = 9503;
inline constexpr qint16 GroupeAjouteApresSession = 9504;
inline constexpr qint16 DossierLectureSeule = 9505;
inline constexpr qint16 RemedeAjouterAuGroupe = 9506;
inline constexpr qint16 RemedeRouvrirSession = 9507;
inline constexpr qint16 TravaillerSurCopie = 9508;
inline constexpr qint16 CopiePersonnelle = 9509;
inline constexpr qint16 CopieImpossible = 9510;
inline constexpr qint16 RevenirAuPartage = 9854;
inline constexpr qint16 QuestionRevenirAuPartage = 9855; // "%1": the copy, "%2": the shared installation
inline constexpr qint16 RetourAuPartageFait = 9856;      // "%1": the shared installation
inline constexpr qint16 RetourAuPartageImpossible = 9857;
inline constexpr qint16 TitreRetourAuPartage = 9858;
// Windows: why the folder refuses this account, and what to do.
inline constexpr qint16 RefusSansAdministrateur = 9840;
inline constexpr qint16 RemedeExecuterEnAdministrateur = 9841;
inline constexpr qint16 PartageRefuse = 9842;
inline constexpr qint16 RemedeDroitsPartage = 9843;

// General tab.
inline constexpr qint16 Centimetres = 1242;
inline constexpr qint16 Pouces = 1243;
// The unit shown after each margin box.
inline constexpr qint16 SymboleCentimetres = 9850;
inline constexpr qint16 SymbolePouces = 9851;

// Database tab.
inline constexpr qint16 TitreBaseVide = 9000;
inline constexpr qint16 BaseRemplacee = 9001;
inline constexpr qint16 BaseDocumentsPerdus = 9002;
inline constexpr qint16 BaseVideQuestion = 9003;
inline constexpr qint16 BaseNonCreee = 9110;
inline constexpr qint16 Fichier = 9111;
inline constexpr qint16 BaseInchangee = 9113;
inline constexpr qint16 BaseVideCreee = 9511;
inline constexpr qint16 EmplacementBaseAuDemarrage = 3102;
inline constexpr qint16 TitreEmplacementBase = 3103;
inline constexpr qint16 FiltreProgrammes = 2403; // also the editor file filter

// Link generator: the default link style.
inline constexpr qint16 StyleLien = 1212;

// Documents and folders print layouts.
inline constexpr qint16 CadrageGauche = 1322; // then centred (1323) and right (1324)
inline constexpr qint16 CadrageDroite = 1324;
inline constexpr qint16 ReprendreMiseEnPage = 4409;
inline constexpr qint16 TitreReprendreMiseEnPage = 4407;

// Fonts and text boxes checked against the settings file.
inline constexpr qint16 CaractereRefuse = 9200;
inline constexpr qint16 LongueurMaximale = 9201; // "%1" characters at most
inline constexpr qint16 PoliceAbsente = 9202;

// Word-list window.
inline constexpr qint16 TitreListeMots = 8018;
inline constexpr qint16 Ajouter = 1507;
inline constexpr qint16 Renommer = 1518;
inline constexpr qint16 ListeTropLongue = 9253;
inline constexpr qint16 SeparateurRefuse = 9254;

// Tools tab.
inline constexpr qint16 SupprimerOutil = 2400;
inline constexpr qint16 TitreSupprimerOutil = 2401;
inline constexpr qint16 FiltreIcones = 2402;
inline constexpr qint16 FiltreCommandes = 2404;
inline constexpr qint16 NouvelOutil = 2406;
inline constexpr qint16 EtiquetteCommande = 2410; // then path, icon, tool tip, parameter (2411-2414)

// Languages tab.
inline constexpr qint16 NouvelleLangue = 1103;
inline constexpr qint16 EtiquetteLangue = 604;
inline constexpr qint16 EtiquetteExtension = 605;
inline constexpr qint16 EtiquetteDrapeau = 606;
inline constexpr qint16 TextesDesLangues = 610;
inline constexpr qint16 LangueSansNom = 9125;
inline constexpr qint16 LangueVide = 9126;
inline constexpr qint16 ExtensionInvalide = 9400;
inline constexpr qint16 ExtensionPrise = 9401;
inline constexpr qint16 TitreExtensionRefusee = 9402;
inline constexpr qint16 DrapeauNonCopie = 9852; // "%1": the languages folder; the reason follows
inline constexpr qint16 DrapeauIllisible = 9853;

// Language texts editor: its title is TextesDesLangues.
inline constexpr qint16 TextesReecrits = 611; // every language's file is written anew
inline constexpr qint16 EnregistrerModifications = 612;
inline constexpr qint16 Imprimer = 1203;
inline constexpr qint16 Copier = 1206;
inline constexpr qint16 Coller = 1207;
inline constexpr qint16 TextesNonEnregistres = 9120;
inline constexpr qint16 ModificationsAffichees = 9121; // the edits stay on screen: fix and save again
inline constexpr qint16 AucuneImprimante = 9122;
inline constexpr qint16 TitreImpression = 9123;
inline constexpr qint16 PremiereLangueIllisible = 9124;
inline constexpr qint16 CaracteresImpossibles = 9127; // then the numbers of the texts
inline constexpr qint16 LanguesNonOuvertes = 9403;    // their extension is not 1 to 3 letters or digits
inline constexpr qint16 LanguesTropGrandes = 9770;    // past the editor's total, "%1": its MiB
inline constexpr qint16 LangueManquantUn = 9450;      // "%1 — %2 manquant": name, count
inline constexpr qint16 LangueManquantsPlusieurs = 9451;
inline constexpr qint16 TexteManquant = 9452; // a missing cell's tool tip, "%1": the language
inline constexpr qint16 RechercheIndication = 9453;
inline constexpr qint16 ManquantsSeuls = 9454;
inline constexpr qint16 BulleManquantsSeuls = 9455;
inline constexpr qint16 ManquantSuivant = 9456;
inline constexpr qint16 BulleManquantSuivant = 9457;
inline constexpr qint16 LignesMontrees = 9458; // "%1 lignes sur %2"
inline constexpr qint16 BulleFermerRecherche = 9459;
inline constexpr qint16 BulleRecherche = 9460;
inline constexpr qint16 Enregistrer = 9920;
inline constexpr qint16 BulleEnregistrer = 9937;
inline constexpr qint16 LangueAVerifier = 9921;          // "%1 — %2 à vérifier": name, count
inline constexpr qint16 LangueManquantsAVerifier = 9922; // "%1, %2 à vérifier": the header with its missing, count
inline constexpr qint16 AbandonnerModifications = 9923;  // "%1": how many texts changed
inline constexpr qint16 AbandonnerModification = 9924;
inline constexpr qint16 TexteAVerifier = 9925;     // a warned cell's tool tip, "%1": the language; the reasons follow
inline constexpr qint16 MarquesDifferentes = 9926; // "%1": the translation's placeholders, "%2": the reference's
inline constexpr qint16 RaccourciAbsent = 9927;
inline constexpr qint16 RaccourciDouble = 9928;
inline constexpr qint16 BlancsAuxBouts = 9929;
inline constexpr qint16 AucuneMarque = 9930;
inline constexpr qint16 CaractereRefuseLangue = 9931; // "%1": the file; the character follows
inline constexpr qint16 TextesGardes = 9932;          // then "language (file) : numbers" per file
inline constexpr qint16 TexteNonEnregistre = 9933;    // a kept cell's tool tip, "%1": the file
inline constexpr qint16 PremiereLangueAbsente =
    9934; // "%1": the language, "%2": its file, "%3": the language giving the rows
inline constexpr qint16 RepriseAuDebut = 9935;
inline constexpr qint16 RepriseALaFin = 9936;

// Texts missing from the resource files, told at the end of start-up.
inline constexpr qint16 RessourceIllisible = 9250;
inline constexpr qint16 TextesIntrouvables = 9251;
inline constexpr qint16 NombreTextesIntrouvables = 9252;
inline constexpr qint16 PoliceGras = 9980; // a font button's "Arial 10, gras"
inline constexpr qint16 PoliceItalique = 9981;
inline constexpr qint16 TitreListeNommee = 9982; // %1: the list's caption

} // namespace textes
