#include "mainwindow/pilote.h"
#include "ui_pilote.h"

#include "core/accesinstallation.h"
#include "core/aide.h"
#include "core/dialogues.h"
#include "core/dossierpersonnel.h"
#include "core/echecs.h"
#include "core/etat.h"
#include "core/fichiers.h"
#include "core/parametres.h"
#include "core/numerostextes.h"
#include "core/textes.h"
#include "core/utilisateur.h"
#include "mainwindow/avisinstallation.h"
#include "mainwindow/ongletediteur.h"
#include "mainwindow/ongletgeneral.h"
#include "mainwindow/ongletinternet.h"
#include "settingsdialogs/misenpage.h"
#include "settingsdialogs/ongletbase.h"
#include "settingsdialogs/ongletliens.h"
#include "toolbar/ongletoutils.h"
#include "widgets/evenements.h"
#include "widgets/tabulation.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QStyle>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTabBar>
#include <QUrl>
#include <algorithm>

namespace {

QString version() {
  return QStringLiteral("%1.%2.%3").arg(PILOTE_VERSION_MAJOR).arg(PILOTE_VERSION_MINOR).arg(PILOTE_VERSION_PATCH);
}

} // namespace

static void chargeimages() {
  // The pictures live in a static library: their registration must be asked for.
  Q_INIT_RESOURCE(pilote);
}

pilote::pilote(LecturesProfil& lectures, QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::pilote>()) {
  chargeimages();
  ui->setupUi(this);
  base = new OngletBase;
  liens = new OngletLiens;
  documents = new MisEnPage(Famille::Documents);
  dossiers = new MisEnPage(Famille::Dossiers);
  auto* general = new OngletGeneral;
  onglets = {general, new OngletEditeur, documents, base, new OngletOutils, liens, dossiers, new OngletInternet};
  const char* const noms[] = {"ongletpage_0", "ongletpage_1", "misenpagedocuments", "ongletpage_3",
                              "ongletoutils", "ongletpage_5", "misenpagedossiers",  "ongletpage_7"};
  // The tool tab's form has no margins of its own: it gets those of a tab page.
  if (QLayout* l = onglets[4]->layout()) {
    const int m = 9;
    l->setContentsMargins(l->contentsMargins() + QMargins(m, m, m, m));
  }
  for (int i = 0; i < onglets.size(); ++i) {
    onglets[i]->setObjectName(QString::fromUtf8(noms[i]));
    ui->onglet->addTab(onglets[i], QString());
  }

  afficherlogo();
  // An icon made from the file name also takes its @2x picture.
  const QIcon icone(QStringLiteral(":/images/appicon.png"));
  if (!icone.availableSizes().isEmpty()) setWindowIcon(icone);
  QFont grand = ui->Labelpilote->font();
  grand.setBold(true);
  grand.setPointSizeF(grand.pointSizeF() * 1.25);
  ui->Labelpilote->setFont(grand);

  initialiser(lectures);

  // A user's click only ticks or clears; greyed comes only from the file. A
  // greyed box stays three-state until its first click (connected before any
  // other handler, so they see the box already ticked).
  for (QCheckBox* c : findChildren<QCheckBox*>()) {
    if (c->checkState() != Qt::PartiallyChecked) c->setTristate(false);
    connect(c, &QCheckBox::clicked, this, [c] {
      if (!c->isTristate()) return;
      if (c->checkState() == Qt::PartiallyChecked) c->setCheckState(Qt::Checked);
      c->setTristate(false);
    });
  }

  // Lists and boxes change under the wheel only when they have the focus.
  for (QWidget* w : findChildren<QWidget*>()) {
    if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QTabBar*>(w)) {
      if (w->focusPolicy() == Qt::WheelFocus) w->setFocusPolicy(Qt::StrongFocus);
      w->installEventFilter(this);
    }
  }

  for (OngletReglages* o : std::as_const(onglets)) o->connecterimmediats();
  connect(ui->Valider, &QPushButton::clicked, this, &pilote::valider);
  connect(general, &OngletGeneral::unitechangee, this, [this](qint16 nouveau) {
    // Margins are read and written in the unit shown from now on.
    const qint16 ancien = etat().twipsparunite;
    if (nouveau == ancien) return;
    etat().twipsparunite = nouveau;
    documents->changerunite(ancien, nouveau);
    dossiers->changerunite(ancien, nouveau);
  });
  connect(dossiers->boutonreprise(), &QPushButton::clicked, this,
          [this] { reprendremisenpage(*documents, *dossiers); });

  avis = new AvisInstallation(this);
  ui->dispositionpilote->insertWidget(ui->dispositionpilote->indexOf(ui->onglet) + 1, avis);
  avis->afficher(accesinstallation(lectures, dossierpersonnelpardefaut()), LecteurTextes(lectures));
  connect(avis, &AvisInstallation::copiedemandee, this, &pilote::choisircopiepersonnelle);
  connect(avis, &AvisInstallation::retourdemande, this, &pilote::revenirpartage);

  auto* aide = new QShortcut(QKeySequence::HelpContents, this);
  aide->setContext(Qt::WindowShortcut);
  connect(aide, &QShortcut::activated, this, &pilote::afficheaide);

  for (int i = 0; i < onglets.size(); ++i) {
    onglets[i]->surveiller();
    connect(onglets[i], &OngletReglages::modificationchangee, this, [this, i](bool m) { marqueronglet(i, m); });
  }

  // All eight tabs stay readable in one row, whatever the language, each
  // marked as changed or not.
  for (int i = 0; i < onglets.size(); ++i) marqueronglet(i, true);
  ui->onglet->setMinimumWidth(ui->onglet->tabBar()->sizeHint().width() + 8);
  for (int i = 0; i < onglets.size(); ++i) marqueronglet(i, false);
  ui->onglet->setCurrentIndex(0);
  placersurecran(true);
}

void pilote::placersurecran(bool centrer) {
  // Large enough for every text of the interface language, but never past the
  // screen's free area, its frame included, and on it. Before the window is
  // shown its frame is only the title bar's height, guessed.
  QSize voulu = size().expandedTo(minimumSizeHint());
  const QScreen* ecran = screen();
  if (!ecran) {
    resize(voulu);
    return;
  }
  const QRect libre = ecran->availableGeometry();
  const QSize bord = centrer ? QSize(0, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this))
                             : frameGeometry().size() - size();
  voulu = voulu.boundedTo(libre.size() - bord).expandedTo(minimumSizeHint());
  if (voulu != size()) resize(voulu);
  QRect cadre(frameGeometry().topLeft(), voulu + bord);
  if (centrer) cadre.moveCenter(libre.center());
  if (cadre.right() > libre.right()) cadre.moveRight(libre.right());
  if (cadre.bottom() > libre.bottom()) cadre.moveBottom(libre.bottom());
  if (cadre.left() < libre.left()) cadre.moveLeft(libre.left());
  if (cadre.top() < libre.top()) cadre.moveTop(libre.top());
  if (cadre.topLeft() != frameGeometry().topLeft()) move(cadre.topLeft());
}

bool pilote::focusNextPrevChild(bool suivant) {
  // Made again at each press: what a tab shows changes with what is edited.
  ordonnertabulation(this);
  return QWidget::focusNextPrevChild(suivant);
}

pilote::~pilote() = default;

void pilote::initialiser(LecturesProfil& lectures) {
  const LecteurTextes texte(lectures);
  const qint16 legendesonglets[] = {textes::TitreOngletGeneral,   textes::TitreOngletEditeur,
                                    textes::TitreOngletDocuments, textes::TitreOngletBase,
                                    textes::TitreOngletOutils,    textes::TitreOngletLiens,
                                    textes::TitreOngletDossiers,  textes::TitreOngletInternet};
  for (int i = 0; i < 8; ++i) {
    titres.append(texte(legendesonglets[i]));
    ui->onglet->setTabText(i, titres[i]);
  }
  setWindowTitle(texte(textes::TitrePilote) + QStringLiteral(" - ") + version());
  ui->Labelpilote->setText(texte(textes::TitrePilote));
  ui->Valider->setText(texte(textes::Valider));
  // Every list has its items before any control takes its value.
  for (OngletReglages* o : std::as_const(onglets)) o->legender(texte);
  for (OngletReglages* o : std::as_const(onglets)) o->charger(lectures);
}

QList<Ecriture> pilote::ecritures() const {
  QList<Ecriture> liste;
  for (const OngletReglages* o : onglets) liste.append(o->ecrituresavalider());
  std::stable_sort(liste.begin(), liste.end(), [](const Ecriture& a, const Ecriture& b) { return a.rang < b.rang; });
  return liste;
}

void pilote::memoriseretat(LecturesProfil& lectures) {
  for (OngletReglages* o : std::as_const(onglets)) o->memoriser(lectures);
}

bool pilote::valider() {
  const QList<Ecriture> liste = ecritures();
  // One step, every row or none. While another writer keeps the file the
  // window is still drawn, but takes no clicks.
  const Resultat ecrit =
      ecrireparametres(liste, [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
  if (!ecrit) {
    // Ending now would drop what could not be stored: keep everything shown.
    // Only a file in no coding the program reads, a link not followed and a
    // turn kept by another writer are named as the cause.
    signalerechec(true, QString(), ecrit.dite() ? ecrit.raison() : QString());
    return false;
  }
  for (const Ecriture& w : liste)
    if (w.avertissementbase)
      dialogues().message(chargetexte(textes::EmplacementBaseAuDemarrage), Icone::Stop,
                          chargetexte(textes::TitreEmplacementBase));
  if (!ecrit.avertissement().isEmpty())
    dialogues().message(chargetexte(textes::DroitsPerdus) + QLatin1Char('\n') + ecrit.avertissement(), Icone::Stop,
                        chargetexte(textes::TitreDroitsPerdus));
  if (!base->enregistreremplacements()) {
    signalerechec(true, emplacementregistre());
    return false;
  }
  fini = true;
  emit termine();
  close();
  QCoreApplication::quit();
  return true;
}

void pilote::signalerechec(bool restefenetre, const QString& lieu, const QString& raison) {
  const QString fichier = lieu.isEmpty() ? etat().fichierparametres : lieu;
  const bool tropgrand = lieu.isEmpty() && longueurfichier(etat().fichierparametres) > TAILLEMAXIMALE;
  signalerecritureimpossible(fichier, raison,
                             tropgrand ? chargetexte(textes::FichierTropGrand).arg(TAILLEMAXIMALE >> 20) : QString(),
                             restefenetre ? chargetexte(textes::FenetreResteOuverte) : QString());
}

bool pilote::abandonaccepte() {
  if (fini) return true;
  QStringList modifies;
  for (int i = 0; i < onglets.size(); ++i)
    if (onglets[i]->modifie()) modifies.append(titres.value(i));
  if (modifies.isEmpty()) return true;
  const QString texte = enquestion(chargetexte(textes::QuitterSansEnregistrer)) + QStringLiteral("\n\n") +
                        avecvaleur(chargetexte(textes::OngletsModifies), modifies.join(QStringLiteral(", ")));
  return dialogues().message(texte, {Boutons::OuiNon, Icone::Question, BoutonParDefaut::Deuxieme},
                             chargetexte(textes::TitreQuitterSansEnregistrer)) == Reponse::Oui;
}

void pilote::marqueronglet(int i, bool modifie) {
  ui->onglet->setTabText(i, modifie ? titres.value(i) + QStringLiteral(" \u2022") : titres.value(i));
}

void pilote::choisircopiepersonnelle() {
  if (!abandonaccepte()) return;
  const QString dossier = dossierpersonnelpardefaut();
  if (preparerdossierpersonnel(dossier).isEmpty()) {
    dialogues().message(chargetexte(textes::CopieImpossible) + QLatin1Char('\n') + QDir::toNativeSeparators(dossier),
                        Icone::Stop);
    return;
  }
  fini = true;
  emit rouvrir();
}

void pilote::revenirpartage() {
  const AccesInstallation a = accesinstallation(dossierpersonnelpardefaut());
  if (a.etat != AccesInstallation::Etat::CopiePersonnelle) return;
  // This session goes on with the copy: only the next start changes.
  if (dialogues().message(chargetexte(textes::QuestionRevenirAuPartage).arg(a.dossier, a.partage),
                          {Boutons::OuiNon, Icone::Question, BoutonParDefaut::Deuxieme},
                          chargetexte(textes::TitreRetourAuPartage)) != Reponse::Oui)
    return;
  if (!oublierdossierpersonnel(dossierpersonnelpardefaut())) {
    dialogues().message(chargetexte(textes::RetourAuPartageImpossible) + QLatin1Char('\n') +
                            QDir::toNativeSeparators(emplacementregistre()),
                        Icone::Stop, chargetexte(textes::TitreRetourAuPartage));
    return;
  }
  avis->annoncerretour(a.partage);
}

void pilote::afficherlogo() {
  // Loaded as an icon: a plain pixmap would never take the @2x picture.
  const QIcon logo(QStringLiteral(":/images/logo.png"));
  const QList<QSize> tailles = logo.availableSizes();
  if (tailles.isEmpty()) return;
  ratioimages = devicePixelRatioF();
  ui->Picture3->setPixmap(logo.pixmap(tailles.first(), ratioimages));
}

std::function<bool(const QUrl&)>& pilote::ouvreurdocument = ouvreuraide;

void pilote::afficheaide() {
  static const char* const sections[] = {"general", "editeur", "documents", "base",
                                         "outils",  "liens",   "dossiers",  "internet"};
  const int i = ui->onglet->currentIndex();
  ouvriraide(i >= 0 && i < int(std::size(sections)) ? QString::fromLatin1(sections[i]) : QString());
}

void pilote::closeEvent(QCloseEvent* e) {
  if (!abandonaccepte()) {
    e->ignore();
    return;
  }
  e->accept();
}

bool pilote::event(QEvent* e) {
  // Shown, the window's frame is known: it is brought within the screen again.
  if (e->type() == QEvent::Show && !place) {
    place = true;
    placersurecran(false);
  }
  // Moved to a screen of another ratio: the logo is drawn again for it.
  if (autreratio(e, this, ratioimages)) afficherlogo();
  return QWidget::event(e);
}

bool pilote::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::Wheel) {
    auto* w = qobject_cast<QWidget*>(o);
    if (w && !w->hasFocus()) {
      e->ignore();
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}

void pilote::affichestyles(const QStringList& noms, const QString& choisi) { liens->affichestyles(noms, choisi); }
