#include "core/demarrage.h"
#include "core/cheminslangues.h"
#include "core/catalogue.h"
#include "core/etat.h"
#include "core/fichiers.h"
#include "core/noms.h"
#include "core/parametres.h"
#include "core/styles.h"
#include "core/numerostextes.h"
#include "core/textes.h"
#include "core/utilisateur.h"
#include "core/vueprofil.h"
#include <QDir>
#include <QFileInfo>

QString normalisedossier(const QString& dossier) {
  if (dossier.isEmpty() || finitparseparateur(dossier)) return dossier;
  return dossier + SEPARATEUR;
}

namespace {

// A file search restricted to ordinary entries, as the platform's Dir():
// "folder/" lists the files inside it, a path names one file, and the last
// part may hold wildcards.
bool trouveentreeordinaire(const QString& motif) {
  const int n = positiondernierseparateur(motif);
  const QString dossier = n > 0 ? motif.left(n) : QStringLiteral(".");
  const QString nom = motif.mid(n);
  const QDir d(dossier);
  if (!d.exists()) return false;
  const QDir::Filters filtres = QDir::Files | QDir::NoDotAndDotDot; // no folders, no hidden entries
  if (nom.isEmpty()) return !d.entryList(filtres).isEmpty();
  if (nom.contains(QLatin1Char('*')) || nom.contains(QLatin1Char('?')))
    return !d.entryList({nom}, filtres).isEmpty(); // name filters ignore case, as on Windows
  const QFileInfo f(d, nom);
  return f.isFile() && !f.isHidden();
}

} // namespace

QString optioninstallation(const QStringList& arguments) {
  const QString nom = QStringLiteral("--installation");
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    QString valeur;
    if (arguments[i] == nom && i + 1 < arguments.size()) valeur = arguments[i + 1];
    else if (arguments[i].startsWith(nom + QLatin1Char('='))) valeur = arguments[i].mid(nom.size() + 1);
    else continue;
    if (valeur.isEmpty()) return QString();
    return QDir::cleanPath(QDir::current().absoluteFilePath(valeur));
  }
  return QString();
}

bool cheminabsolu(const QString& valeur) {
  // Either separator: the file is shared with machines of the other kind.
  if (valeur.startsWith(QLatin1Char('/')) || valeur.startsWith(QLatin1Char('\\'))) return true;
  return valeur.size() >= 2 && valeur[1] == QLatin1Char(':') && valeur[0].unicode() < 0x80 && valeur[0].isLetter();
}

QString resoudrechemin(const QString& valeur) {
  const QString& application = parametre<Reglage::BASE_APPLICATION>();
  // A value already resolved (or absolute) stays as it is, so that every start
  // and save does not prefix it once more.
#ifdef Q_OS_WIN
  const Qt::CaseSensitivity casse = Qt::CaseInsensitive;
#else
  const Qt::CaseSensitivity casse = Qt::CaseSensitive;
#endif
  if (valeur.isEmpty() || cheminabsolu(valeur) || (!application.isEmpty() && valeur.startsWith(application, casse)) ||
      trouveentreeordinaire(valeur))
    return valeur;
  return joindrechemin(application, valeur);
}

void chargeoutils(LecturesProfil& lectures) {
  Etat& e = etat();
  const auto lire = [&lectures](CleTable t, int n) {
    return lireparametre(lectures, lignetable(t).section, cletable(t, n), QString());
  };
  // The table holds 20 tools.
  const LigneTable& nombre = lignetable(CleTable::TOOLS_NOMBRE);
  e.nombreoutils = qint16(qBound(0, lireparametre(lectures, nombre.section, nombre.mot, 0), MAXOUTILS));
  for (int n = 1; n <= e.nombreoutils; ++n) {
    descriptionoutil& o = e.tableoutils[n];
    o.commande = lire(CleTable::TOOLS_COMMANDE, n);
    o.chemin = resoudrechemin(lire(CleTable::TOOLS_CHEMIN, n));
    o.icone = lire(CleTable::TOOLS_ICONE, n);
    o.infobulle = lire(CleTable::TOOLS_INFOBULLE, n);
    o.param = resoudrechemin(lire(CleTable::TOOLS_PARAM, n));
  }
}

void chargeparametres() {
  // Each file read once for the many keys that follow.
  LecturesProfil lectures;
  chargeparametres(lectures);
}

void chargeparametres(LecturesProfil& lectures) {
  Etat& e = etat();
  // Qt names the program's folder with '/': every path built from it is
  // stored and shown in the platform's own form.
  e.dossierprogramme = QDir::toNativeSeparators(e.dossierprogramme);
  e.dossierinstallation = QDir::toNativeSeparators(e.dossierinstallation);
  // One message at the end of start-up rather than one box per text.
  regroupetextesmanquants();

  chargegroupe(lectures, 0);
  e.fichierparametres = joindrechemin(parametre<Reglage::BASE_APPLICATION>(), QStringLiteral("pilote.ini"));
  if (!existefichier(e.fichierparametres))
    e.fichierparametres = joindrechemin(dossierbase(), QStringLiteral("pilote.ini"));

  chargegroupe(lectures, 1);
  QString extension = parametre<Reglage::LANGUE_EXTENSION>();
  // An extension that could name another file than a language's counts as none.
  if (!extensionpermise(extension)) extension = QStringLiteral("FR");
  e.extensioncourante = extension;
  e.fichierressource = fichierlangue(extension);

  // The help ships with the program, in a folder the installation's group cannot write.
  QString aide = parametre<Reglage::AIDE_CHEMIN>();
  if (aide.isEmpty()) aide = e.dossierprogramme;
  // The help file is opened by the desktop: a name that leaves the help folder counts as none.
  QString nomaide = parametre<Reglage::AIDE_NOMFICHIER>();
  if (!nomsimplepermis(nomaide) || nomaide.contains(QLatin1String("..")))
    nomaide = ligne(Reglage::AIDE_NOMFICHIER).defauttexte;
  e.fichieraide = joindrechemin(aide, nomaide);

  chargegroupe(lectures, 2);
  // A unit other than inches is taken as centimetres.
  e.twipsparunite = parametre<Reglage::EDITEUR_UNITE>() == 1 ? 1440 : 567;

  const QString texte1212 = LecteurTextes(lectures)(textes::StyleLien);
  chargestyles(lectures);
  chargegroupe(lectures, 3, texte1212);
  retenirtextesstockes(lectures);
  e.codageparametres = codageparametres(lectures);
  chargeoutils(lectures);
}
