#include "settingsdialogs/misenpage.h"
#include "ui_misenpage.h"
#include "core/dialogues.h"
#include "core/textes.h"
#include "settingsdialogs/polices.h"
#include <QLayout>

MisEnPage::MisEnPage(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::misenpage>()) {
  ui->setupUi(this);
  QPushButton* const polices[NOMBREPOLICES] = {ui->Police_0, ui->Police_1, ui->Police_2, ui->Police_3};
  for (int i = 0; i < NOMBREPOLICES; ++i)
    connect(polices[i], &QPushButton::clicked, this, [this, i] { choisirpolice_(i); });
  // Whatever sets the eject box (a click, the window's initialisation, a copy
  // of the other layout), the separator line follows it.
  connect(ui->checkprintereject, &QCheckBox::stateChanged, this,
          [this](int etat) { ui->checkprinterline->setEnabled(etat == Qt::Unchecked); });
}

MisEnPage::~MisEnPage() = default;

QString MisEnPage::nomdansfamille(const QString& nom, Famille f) {
  if (f == Famille::Documents || nom.isEmpty()) return nom;
  static const QString police = QStringLiteral("Police_");
  if (nom.startsWith(police)) return QStringLiteral("Policetexted_") + nom.mid(police.size());
  return nom + QLatin1Char('d');
}

void MisEnPage::fixerfamille(Famille f) {
  if (f == famille_) return;
  famille_ = f;
  // Layouts are renamed too, so that no two objects of the window share a name.
  for (QObject* o : findChildren<QObject*>()) o->setObjectName(nomdansfamille(o->objectName(), f));
  const bool documents = f == Famille::Documents;
  ui->texteentete->fixerselectiontotale(documents);
  ui->textepied->fixerselectiontotale(documents);
  if (!documents) {
    ui->texteentete->setMaxLength(200);
    ui->textepied->setMaxLength(200);
  }
}

void MisEnPage::choisirpolice_(int i) {
  bool ecritureimpossible = false;
  if (!choisirpolice(famille_, i, &ecritureimpossible) && ecritureimpossible) signalerpolicenonecrite(famille_);
}

void MisEnPage::reprendre(const MisEnPage& source) {
  const Ui::misenpage& de = *source.ui;
  Ui::misenpage& vers = *ui;
  // A greyed value stays greyed until clicked, as when the window opens.
  auto coche = [](QCheckBox* vers, const QCheckBox* de) {
    vers->setCheckState(de->checkState());
    vers->setTristate(de->checkState() == Qt::PartiallyChecked);
  };
  coche(vers.checkchoiximprimante, de.checkchoiximprimante);
  coche(vers.checkprintereject, de.checkprintereject);
  coche(vers.checkprinterline, de.checkprinterline);
  vers.margegauche->setText(de.margegauche->text());
  vers.margedroite->setText(de.margedroite->text());
  vers.margehaute->setText(de.margehaute->text());
  vers.margebasse->setText(de.margebasse->text());
  vers.margentete->setText(de.margentete->text());
  vers.margepiedpage->setText(de.margepiedpage->text());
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
  if (dialogues().message(enquestion(chargetexte(4409)), STYLE_OUINON + STYLE_ICONESTOP,
                          chargetexte(4407)) != REPONSE_OUI)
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
