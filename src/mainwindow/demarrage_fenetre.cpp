#include "mainwindow/demarrage_fenetre.h"
#include "core/catalogue.h"
#include "core/demarrage.h"
#include "core/dialogues.h"
#include "core/textes.h"
#include "core/etat.h"
#include "core/noms.h"
#include "core/vueprofil.h"
#include "mainwindow/dialoguesqt.h"
#include "mainwindow/pilote.h"
#include "pictures/images.h"
#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

pilote* creerfenetre(LecturesProfil& lectures) {
  // The tool icons and flags of one start-up share one budget.
  const BudgetImages images;
  // The window fills each control from the files start-up read.
  auto* fenetre = new pilote(lectures);
  // The style names go in once the window is initialised.
  QStringList styles;
  for (int i = 0; i < MAXSTYLES; ++i)
    if (!etat().tablestyles[i].nom.isEmpty()) styles.append(etat().tablestyles[i].nom);
  fenetre->affichestyles(styles, parametre<Reglage::EDITEUR_GENERATEURLIENSTYLE>());
  fenetre->memoriseretat(lectures);
  fenetre->show();
  annoncetextesmanquants(LecteurTextes(lectures));
  return fenetre;
}

} // namespace

void iconeprogramme() {
  // An icon made from the file name also takes its @2x picture.
  const QIcon propre(QStringLiteral(":/images/appicon.png"));
  // The desktop's icon theme, when it has one, keeps its sizes sharp on
  // high-density screens. Without one there is only the fallback theme, whose
  // folders a search would go through at every start (over a thousand failed
  // lookups) for nothing better than the picture above.
  const QString theme = QIcon::themeName();
  bool installe = false;
  if (!theme.isEmpty() && theme != QLatin1String("hicolor"))
    for (const QString& d : QIcon::themeSearchPaths())
      installe = installe || QFileInfo::exists(d + u'/' + theme + QLatin1String("/index.theme"));
  QApplication::setWindowIcon(installe ? QIcon::fromTheme(QStringLiteral("novalector2000-admin"), propre) : propre);
}

bool chargetraductionsqt() {
  static QTranslator traducteur;
  QCoreApplication::removeTranslator(&traducteur);
  const QString langue = etat().extensioncourante.toLower();
  if (!extensionpermise(langue) ||
      !traducteur.load(QStringLiteral("qtbase_") + langue, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return false;
  return QCoreApplication::installTranslator(&traducteur);
}

namespace {

// The program's window; opened anew, from a fresh start-up, once the
// administrator has chosen to work on a private copy.
pilote* ouvrirprincipale(LecturesProfil& lectures) {
  pilote* fenetre = creerfenetre(lectures);
  fenetre->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(fenetre, &pilote::rouvrir, fenetre, [fenetre] {
    const QString programme = etat().dossierprogramme;
    reinitialiseretat();
    etat().dossierprogramme = programme;
    LecturesProfil lectures; // for start-up and the window alike, as at the first start
    chargeparametres(lectures);
    chargetraductionsqt();
    ouvrirprincipale(lectures);
    fenetre->close();
  });
  return fenetre;
}

} // namespace

pilote* Main() {
  etat().dossierprogramme = QCoreApplication::applicationDirPath();
  etat().dossierinstallation = optioninstallation(QCoreApplication::arguments());
  static DialoguesQt dialoguesqt;
  fixerdialogues(&dialoguesqt);
  // An installation this account cannot write is said on the window itself;
  // a private copy is made only when asked for there.
  LecturesProfil lectures; // for start-up and the window alike
  chargeparametres(lectures);
  chargetraductionsqt();
  return ouvrirprincipale(lectures);
}

pilote* demarrer(const QString& dossierprogramme, const QString& dossierinstallation) {
  reinitialiseretat();
  etat().dossierprogramme = dossierprogramme;
  etat().dossierinstallation = dossierinstallation;
  LecturesProfil lectures; // for start-up and the window alike
  chargeparametres(lectures);
  return creerfenetre(lectures);
}
