#include "settingsdialogs/misenpage.h"
#include "ui_misenpage.h"
#include "core/dialogues.h"
#include "core/numerostextes.h"
#include "core/textes.h"
#include "settingsdialogs/polices.h"
#include "core/etat.h"
#include "widgets/saisieini.h"
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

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
  // Rank of the documents write; the folders ones come 19 later.
  const int decalage = documents ? 0 : 19;
  auto lier = [&](R r, QWidget* w, Conversion c, int rang) {
    liaisons.append({dansfamille(r, f), w, c, rang + decalage, false});
  };
  lier(R::EDITEUR_CHOIXIMPRIMANTE, ui->checkchoiximprimante, Conversion::Coche, 5);
  lier(R::EDITEUR_EJECTIONAUTOMATIQUE, ui->checkprintereject, Conversion::Coche, 6);
  lier(R::EDITEUR_LIGNESEPARATRICE, ui->checkprinterline, Conversion::Coche, 7);
  lier(R::EDITEUR_PRINTERMARGEGAUCHE, ui->margegauche, Conversion::Marge, 8);
  lier(R::EDITEUR_PRINTERMARGEHAUTE, ui->margehaute, Conversion::Marge, 9);
  lier(R::EDITEUR_PRINTERMARGEBASSE, ui->margebasse, Conversion::Marge, 10);
  lier(R::EDITEUR_PRINTERMARGEDROITE, ui->margedroite, Conversion::Marge, 11);
  lier(R::EDITEUR_PRINTERMARGEENTETE, ui->margentete, Conversion::Marge, 12);
  lier(R::EDITEUR_PRINTERMARGEPIEDDEPAGE, ui->margepiedpage, Conversion::Marge, 13);
  lier(R::EDITEUR_NOPAGEENTETE, ui->checknumero1, Conversion::Etat, 14);
  lier(R::EDITEUR_NOPAGEPIED, ui->checknumero2, Conversion::Etat, 15);
  lier(R::EDITEUR_TEXTENTETE, ui->texteentete, Conversion::Texte, 16);
  lier(R::EDITEUR_TEXTPIED, ui->textepied, Conversion::Texte, 17);
  lier(R::EDITEUR_CADRAGENOPAGEENTETE, ui->combocadrenoentete, Conversion::Index, 18);
  lier(R::EDITEUR_CADRAGENOPAGEPIED, ui->combocadrenopied, Conversion::Index, 19);
  lier(R::EDITEUR_CADRAGETEXTENTETE, ui->combocadretexteentete, Conversion::Index, 20);
  lier(R::EDITEUR_CADRAGETEXTPIED, ui->combocadretextepied, Conversion::Index, 21);

  QPushButton* const polices[NOMBREPOLICES] = {ui->Police_0, ui->Police_1, ui->Police_2, ui->Police_3};
  for (int i = 0; i < NOMBREPOLICES; ++i)
    connect(polices[i], &QPushButton::clicked, this, [this, i] { changerpolice(i); });
  // Whatever sets the eject box (a click, the window's initialisation, a copy
  // of the other layout), the separator line follows it.
  connect(ui->checkprintereject, &QCheckBox::stateChanged, this,
          [this](int etat) { ui->checkprinterline->setEnabled(etat == Qt::Unchecked); });

  // Margins take only what can be a number, with either decimal separator, and
  // once left show the value they will store.
  static const QRegularExpression nombre(QStringLiteral("\\s*[+-]?[0-9]*([.,][0-9]*)?\\s*"));
  for (QLineEdit* e : marges()) {
    e->setValidator(new QRegularExpressionValidator(nombre, e));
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
    auto* unite = new QLabel(boite);
    unite->setObjectName(QStringLiteral("unite") + e->objectName());
    unite->setTextFormat(Qt::PlainText);
    unite->setBuddy(e);
    ligne->addWidget(unite);
    unites.append(unite);
  }
  bornersaisie(ui->texteentete);
  bornersaisie(ui->textepied);
}

MisEnPage::~MisEnPage() = default;

QList<QLineEdit*> MisEnPage::marges() const {
  return {ui->margehaute, ui->margebasse, ui->margegauche, ui->margedroite, ui->margentete, ui->margepiedpage};
}

void MisEnPage::afficherunite() {
  const QString symbole =
      chargetexte(etat().twipsparunite == 1440 ? textes::SymbolePouces : textes::SymboleCentimetres);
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
  afficherunite();
}

void MisEnPage::nommer() {
  // Layouts are named too, so that no two objects of the window share a name.
  const struct {
    QObject* objet;
    const char* documents;
    const char* dossiers;
  } noms[] = {
      {ui->Framemarges, "Framemarges", "Framemargesd"},
      {ui->grillemarges, "grillemarges", "grillemargesd"},
      {ui->labelmargehaute, "labelmargehaute", "labelmargehauted"},
      {ui->margehaute, "margehaute", "margehauted"},
      {ui->Labelmargebassse, "Labelmargebassse", "Labelmargebasssed"},
      {ui->margebasse, "margebasse", "margebassed"},
      {ui->labelmargegauche, "labelmargegauche", "labelmargegauched"},
      {ui->margegauche, "margegauche", "margegauched"},
      {ui->labelmargedroite, "labelmargedroite", "labelmargedroited"},
      {ui->margedroite, "margedroite", "margedroited"},
      {ui->optionsimpression, "optionsimpression", "optionsimpressiond"},
      {ui->checkchoiximprimante, "checkchoiximprimante", "checkchoiximprimanted"},
      {ui->checkprintereject, "checkprintereject", "checkprinterejectd"},
      {ui->checkprinterline, "checkprinterline", "checkprinterlined"},
      {ui->frameentete, "frameentete", "frameenteted"},
      {ui->grilleframeentete, "grilleframeentete", "grilleframeenteted"},
      {ui->labelmargeentete, "labelmargeentete", "labelmargeenteted"},
      {ui->margentete, "margentete", "margenteted"},
      {ui->checknumero1, "checknumero1", "checknumero1d"},
      {ui->combocadrenoentete, "combocadrenoentete", "combocadrenoenteted"},
      {ui->Police_0, "Police_0", "Policetexted_0"},
      {ui->labeltexte1, "labeltexte1", "labeltexte1d"},
      {ui->texteentete, "texteentete", "texteenteted"},
      {ui->combocadretexteentete, "combocadretexteentete", "combocadretexteenteted"},
      {ui->Police_1, "Police_1", "Policetexted_1"},
      {ui->framepieddepage, "framepieddepage", "framepieddepaged"},
      {ui->grilleframepieddepage, "grilleframepieddepage", "grilleframepieddepaged"},
      {ui->labelmargepied, "labelmargepied", "labelmargepiedd"},
      {ui->margepiedpage, "margepiedpage", "margepiedpaged"},
      {ui->checknumero2, "checknumero2", "checknumero2d"},
      {ui->combocadrenopied, "combocadrenopied", "combocadrenopiedd"},
      {ui->Police_2, "Police_2", "Policetexted_2"},
      {ui->labeltexte2, "labeltexte2", "labeltexte2d"},
      {ui->textepied, "textepied", "textepiedd"},
      {ui->combocadretextepied, "combocadretextepied", "combocadretextepiedd"},
      {ui->Police_3, "Police_3", "Policetexted_3"},
      {ui->dispositionmisenpage, "dispositionmisenpage", "dispositionmisenpaged"},
      {ui->grillemisenpage, "grillemisenpage", "grillemisenpaged"},
      {ui->dispositionreprise, "dispositionreprise", "dispositionreprised"},
  };
  const bool documents = famille_ == Famille::Documents;
  for (const auto& n : noms) n.objet->setObjectName(QString::fromUtf8(documents ? n.documents : n.dossiers));
  if (ui->repriseparamimpr) ui->repriseparamimpr->setObjectName(QStringLiteral("repriseparamimpr"));
}

QPushButton* MisEnPage::boutonreprise() const { return ui->repriseparamimpr; }

void MisEnPage::initialiser(int pas) {
  switch (pas) {
  case 5:
    if (ui->repriseparamimpr) legende(ui->repriseparamimpr, 4407);
    legende(ui->checkprintereject, 4400);
    legende(ui->checkprinterline, 4401);
    break;
  case 7:
    for (QWidget* w : std::initializer_list<QWidget*>{ui->margehaute, ui->margebasse, ui->margegauche, ui->margedroite,
                                                      ui->margentete, ui->margepiedpage, ui->texteentete, ui->textepied,
                                                      ui->checknumero1, ui->checknumero2})
      valeur(w);
    break;
  case 8: {
    const struct { QWidget* w; int n; } legendes[] = {
        {ui->Framemarges, 1325},      {ui->labelmargehaute, 2225}, {ui->Labelmargebassse, 2226},
        {ui->labelmargegauche, 1329}, {ui->labelmargedroite, 1503}, {ui->frameentete, 2231},
        {ui->labelmargeentete, 2225}, {ui->checknumero1, 2233},     {ui->labeltexte1, 2121},
        {ui->framepieddepage, 2232},  {ui->labelmargepied, 2226},   {ui->checknumero2, 2233},
        {ui->labeltexte2, 2121}};
    for (const auto& l : legendes) legende(l.w, l.n);
    afficherunite();
    valeur(ui->checkchoiximprimante);
    legende(ui->checkchoiximprimante, 2230);
    // The header and footer boxes start at one place, whatever the captions.
    int large = 0;
    for (const QWidget* l : {ui->labelmargeentete, ui->labeltexte1, ui->labelmargepied, ui->labeltexte2})
      large = qMax(large, l->sizeHint().width());
    ui->grilleframeentete->setColumnMinimumWidth(0, large);
    ui->grilleframepieddepage->setColumnMinimumWidth(0, large);
    break;
  }
  case 10: {
    QComboBox* const cadrages[] = {ui->combocadretexteentete, ui->combocadretextepied, ui->combocadrenoentete,
                                   ui->combocadrenopied};
    for (QComboBox* c : cadrages) c->clear();
    for (qint16 t = textes::CadrageGauche; t <= textes::CadrageDroite; ++t) {
      const QString item = chargetexte(t);
      for (QComboBox* c : cadrages) c->addItem(item);
    }
    for (QComboBox* c : cadrages) valeur(c);
    break;
  }
  case 13:
    valeur(ui->checkprintereject);
    valeur(ui->checkprinterline);
    ui->checkprinterline->setEnabled(!valeurvraie(dansfamille(R::EDITEUR_EJECTIONAUTOMATIQUE, famille_)));
    break;
  default:
    break;
  }
}

void MisEnPage::changerpolice(int i) {
  bool ecritureimpossible = false;
  if (!choisirpolice(famille_, i, &ecritureimpossible) && ecritureimpossible) signalerpolicenonecrite(famille_);
}

void MisEnPage::reprendre(const MisEnPage& source) {
  const Ui::MisEnPage& de = *source.ui;
  Ui::MisEnPage& vers = *ui;
  // A greyed value stays greyed until clicked, as when the window opens.
  auto coche = [](QCheckBox* vers, const QCheckBox* de) {
    vers->setCheckState(de->checkState());
    vers->setTristate(de->checkState() == Qt::PartiallyChecked);
  };
  coche(vers.checkchoiximprimante, de.checkchoiximprimante);
  coche(vers.checkprintereject, de.checkprintereject);
  coche(vers.checkprinterline, de.checkprinterline);
  auto marge = [](QLineEdit* vers, const QLineEdit* de) {
    affichermarge(vers, twipsmarge(de, etat().twipsparunite), etat().twipsparunite);
    vers->setText(de->text());
  };
  marge(vers.margegauche, de.margegauche);
  marge(vers.margedroite, de.margedroite);
  marge(vers.margehaute, de.margehaute);
  marge(vers.margebasse, de.margebasse);
  marge(vers.margentete, de.margentete);
  marge(vers.margepiedpage, de.margepiedpage);
  coche(vers.checknumero1, de.checknumero1);
  coche(vers.checknumero2, de.checknumero2);
  vers.texteentete->setText(de.texteentete->text());
  vers.textepied->setText(de.textepied->text());
  vers.combocadrenoentete->setCurrentIndex(de.combocadrenoentete->currentIndex());
  vers.combocadrenopied->setCurrentIndex(de.combocadrenopied->currentIndex());
  vers.combocadretexteentete->setCurrentIndex(de.combocadretexteentete->currentIndex());
  vers.combocadretextepied->setCurrentIndex(de.combocadretextepied->currentIndex());
}

bool reprendremisenpage(const MisEnPage& documents, MisEnPage& dossiers) {
  if (dialogues().message(enquestion(chargetexte(textes::ReprendreMiseEnPage)), {Boutons::OuiNon, Icone::Stop},
                          chargetexte(textes::TitreReprendreMiseEnPage)) != Reponse::Oui)
    return false;
  dossiers.reprendre(documents);
  bool ecrit = true;
  for (int i = 0; i < NOMBREPOLICES; ++i) {
    fixerpolice(Famille::Dossiers, i, police(Famille::Documents, i));
    ecrit = ecrirepolice(Famille::Dossiers, i) && ecrit;
  }
  if (!ecrit) signalerpolicenonecrite(Famille::Dossiers);
  return true;
}
