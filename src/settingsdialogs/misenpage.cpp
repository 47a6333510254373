#include "settingsdialogs/misenpage.h"
#include "ui_misenpage.h"
#include "core/dialogues.h"
#include "core/numerostextes.h"
#include "core/textes.h"
#include "settingsdialogs/polices.h"
#include "core/etat.h"
#include "widgets/saisieini.h"
#include "widgets/legende.h"
#include "widgets/saisienombre.h"
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace {
using R = Reglage;
} // namespace

MisEnPage::MisEnPage(Famille f, QWidget* parent)
    : OngletReglages(parent), ui(std::make_unique<Ui::MisEnPage>()), famille_(f) {
  ui->setupUi(this);
  nommer();
  const bool documents = f == Famille::Documents;
  if (documents) {
    delete ui->repriseparamimpr;
    ui->repriseparamimpr = nullptr;
  }
  ui->texteentete->fixerselectiontotale(documents);
  ui->textepied->fixerselectiontotale(documents);
  if (!documents) {
    ui->texteentete->setMaxLength(200);
    ui->textepied->setMaxLength(200);
  }
  // The documents rows; the folders layout binds their twins.
  const Liaison desdocuments[] = {
      {R::EDITEUR_CHOIXIMPRIMANTE, ui->checkchoiximprimante},
      {R::EDITEUR_EJECTIONAUTOMATIQUE, ui->checkprintereject},
      {R::EDITEUR_LIGNESEPARATRICE, ui->checkprinterline},
      {R::EDITEUR_PRINTERMARGEGAUCHE, ui->margegauche},
      {R::EDITEUR_PRINTERMARGEHAUTE, ui->margehaute},
      {R::EDITEUR_PRINTERMARGEBASSE, ui->margebasse},
      {R::EDITEUR_PRINTERMARGEDROITE, ui->margedroite},
      {R::EDITEUR_PRINTERMARGEENTETE, ui->margentete},
      {R::EDITEUR_PRINTERMARGEPIEDDEPAGE, ui->margepiedpage},
      {R::EDITEUR_NOPAGEENTETE, ui->checknumero1},
      {R::EDITEUR_NOPAGEPIED, ui->checknumero2},
      {R::EDITEUR_TEXTENTETE, ui->texteentete},
      {R::EDITEUR_TEXTPIED, ui->textepied},
      {R::EDITEUR_CADRAGENOPAGEENTETE, ui->combocadrenoentete},
      {R::EDITEUR_CADRAGENOPAGEPIED, ui->combocadrenopied},
      {R::EDITEUR_CADRAGETEXTENTETE, ui->combocadretexteentete},
      {R::EDITEUR_CADRAGETEXTPIED, ui->combocadretextepied},
      {R::EDITEUR_POLICENOPAGEENTETE, ui->Police_0},
      {R::EDITEUR_POLICETEXTEENTETE, ui->Police_1},
      {R::EDITEUR_POLICENOPAGEPIED, ui->Police_2},
      {R::EDITEUR_POLICETEXTEPIED, ui->Police_3},
  };
  for (const Liaison& l : desdocuments) {
    liaisons.append({dansfamille(l.reglage, f), l.controle, l.conversion});
    if (conversion(l) == Conversion::Police)
      connect(qobject_cast<QPushButton*>(l.controle), &QPushButton::clicked, this,
              [this, r = liaisons.last().reglage] { changerpolice(r); });
  }
  // Whatever sets the eject box (a click, the window's initialisation, a copy
  // of the other layout), the separator line follows it.
  connect(ui->checkprintereject, &QCheckBox::stateChanged, this,
          [this](int etat) { ui->checkprinterline->setEnabled(etat == Qt::Unchecked); });

  // Margins take only what can be a number, with either decimal separator, and
  // once left show the value they will store.
  for (QLineEdit* e : marges()) {
    e->setValidator(new SaisieNombre(e));
    connect(e, &QLineEdit::editingFinished, this, [e] {
      if (!e->isModified()) return;
      // It stands for what it shows, as shown.
      const qint16 u = etat().twipsparunite;
      affichermarge(e, margeentwips(textemarge(margeentwips(e->text(), u, QLocale()), u, QLocale()), u, QLocale()), u);
      e->setModified(false);
    });
    // The unit right after the box, in the box's place in the form.
    auto* boite = new QWidget(e->parentWidget());
    auto* ligne = new QHBoxLayout(boite);
    ligne->setContentsMargins(0, 0, 0, 0);
    e->parentWidget()->layout()->replaceWidget(e, boite);
    ligne->addWidget(e);
    auto* unite = new Legende(boite);
    unite->setObjectName(QStringLiteral("unite") + e->objectName());
    unite->setTextFormat(Qt::PlainText);
    unite->setBuddy(e);
    ligne->addWidget(unite);
    unites.append(unite);
  }
  bornersaisie(ui->texteentete);
  bornersaisie(ui->textepied);
}

// Defined here because the unique_ptr needs the complete Ui::MisEnPage to delete it, and the
// header only declares that class.
MisEnPage::~MisEnPage() = default;

QList<QLineEdit*> MisEnPage::marges() const {
  QList<QLineEdit*> boites;
  for (const Liaison& l : liaisons)
    if (conversion(l) == Conversion::Marge) boites.append(qobject_cast<QLineEdit*>(l.controle));
  return boites;
}

void MisEnPage::afficherunite(const LecteurTextes& texte) {
  const QString symbole = texte(etat().twipsparunite == 1440 ? textes::SymbolePouces : textes::SymboleCentimetres);
  for (QLabel* l : std::as_const(unites)) l->setText(symbole);
}

void MisEnPage::changerunite(qint16 ancien, qint16 nouveau) {
  // The boxes show the same lengths in the new unit; what they stand for
  // changes only when the administrator types.
  // Each box read in the old unit before any is shown in the new one.
  const QList<QLineEdit*> boites = marges();
  QList<qint32> twips;
  for (const QLineEdit* e : boites) twips.append(twipsmarge(e, ancien));
  for (qsizetype i = 0; i < boites.size(); ++i) affichermarge(boites[i], twips[i], nouveau);
  afficherunite(LecteurTextes());
}

void MisEnPage::nommer() {
  // The folders layout's objects, layouts included, take a trailing "d" (its
  // font buttons are Policetexted_i), so that no two objects of the window
  // share a name.
  if (famille_ == Famille::Documents) return;
  const QString police = QStringLiteral("Police_");
  for (QObject* o : findChildren<QObject*>()) {
    const QString nom = o->objectName();
    if (nom.isEmpty() || nom.startsWith(QLatin1String("qt_")) || o == ui->repriseparamimpr) continue;
    o->setObjectName(nom.startsWith(police) ? QStringLiteral("Policetexted_") + nom.mid(police.size()) : nom + u'd');
  }
}

QPushButton* MisEnPage::boutonreprise() const { return ui->repriseparamimpr; }

void MisEnPage::legender(const LecteurTextes& texte) {
  if (ui->repriseparamimpr) legende(texte, ui->repriseparamimpr, 4407);
  const struct {
    QWidget* w;
    int n;
  } legendes[] = {{ui->checkprintereject, 4400},   {ui->checkprinterline, 4401}, {ui->Framemarges, 1325},
                  {ui->labelmargehaute, 2225},     {ui->Labelmargebassse, 2226}, {ui->labelmargegauche, 1329},
                  {ui->labelmargedroite, 1503},    {ui->frameentete, 2231},      {ui->labelmargeentete, 2225},
                  {ui->checknumero1, 2233},        {ui->labeltexte1, 2121},      {ui->framepieddepage, 2232},
                  {ui->labelmargepied, 2226},      {ui->checknumero2, 2233},     {ui->labeltexte2, 2121},
                  {ui->checkchoiximprimante, 2230}};
  for (const auto& l : legendes) legende(texte, l.w, l.n);
  afficherunite(texte);
  afficherpolices(texte);
  // The header and footer boxes start at one place, whatever the captions.
  int large = 0;
  for (const QWidget* l : {ui->labelmargeentete, ui->labeltexte1, ui->labelmargepied, ui->labeltexte2})
    large = qMax(large, l->sizeHint().width());
  ui->grilleframeentete->setColumnMinimumWidth(0, large);
  ui->grilleframepieddepage->setColumnMinimumWidth(0, large);

  QComboBox* const cadrages[] = {ui->combocadretexteentete, ui->combocadretextepied, ui->combocadrenoentete,
                                 ui->combocadrenopied};
  for (QComboBox* c : cadrages) c->clear();
  for (qint16 t = textes::CadrageGauche; t <= textes::CadrageDroite; ++t) {
    const QString item = texte(t);
    for (QComboBox* c : cadrages) c->addItem(item);
  }
}

void MisEnPage::charger(LecturesProfil& lectures) {
  OngletReglages::charger(lectures);
  afficherpolices(LecteurTextes(lectures));
  ui->checkprinterline->setEnabled(ui->checkprintereject->checkState() == Qt::Unchecked);
}

void MisEnPage::changerpolice(Reglage r) {
  bool ecritureimpossible = false;
  const bool choisie = choisirpolice(r, &ecritureimpossible);
  // Chosen but not stored, it is still the one in use.
  afficherpolices(LecteurTextes());
  if (!choisie && ecritureimpossible) signalerpolicenonecrite(r);
}

void MisEnPage::afficherpolices(const LecteurTextes& texte) {
  for (const Liaison& l : std::as_const(liaisons))
    if (conversion(l) == Conversion::Police)
      if (auto* b = qobject_cast<QPushButton*>(l.controle))
        b->setText(QString(textepolice(police(l.reglage), texte)).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

std::optional<Reglage> MisEnPage::reprendre(const MisEnPage& source) {
  // Both layouts bind the same controls in the same order.
  std::optional<Reglage> refusee;
  for (qsizetype i = 0; i < liaisons.size(); ++i) {
    const Liaison& de = source.liaisons[i];
    const Liaison& vers = liaisons[i];
    if (conversion(vers) != Conversion::Police) {
      copier(de, vers);
      continue;
    }
    // A font is stored at once; in memory it is the copy even if the store refused it.
    const descriptionpolice p = police(de.reglage);
    police(vers.reglage) = p;
    if (!ecrireimmediat(vers.reglage, Valeur(p)) && !refusee) refusee = vers.reglage;
  }
  afficherpolices(LecteurTextes());
  return refusee;
}

bool reprendremisenpage(const MisEnPage& documents, MisEnPage& dossiers) {
  if (dialogues().message(enquestion(chargetexte(textes::ReprendreMiseEnPage)), {Boutons::OuiNon, Icone::Stop},
                          chargetexte(textes::TitreReprendreMiseEnPage)) != Reponse::Oui)
    return false;
  if (const std::optional<Reglage> refusee = dossiers.reprendre(documents)) signalerpolicenonecrite(*refusee);
  return true;
}
