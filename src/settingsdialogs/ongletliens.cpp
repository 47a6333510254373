#include "settingsdialogs/ongletliens.h"
#include "ui_ongletliens.h"
#include "core/textes.h"
#include "widgets/listes.h"
#include "settingsdialogs/modifieliste.h"
#include "widgets/saisieini.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {
// The word lists in the order they are written.
const int ORDREECRITURE[NOMBRELISTES] = {1, 0, 3, 2, 7, 6, 5, 4, 10, 9, 8, 11};
} // namespace

OngletLiens::OngletLiens(QWidget* parent) : OngletReglages(parent), ui(std::make_unique<Ui::OngletLiens>()) {
  ui->setupUi(this);
  QComboBox* const l[NOMBRELISTES] = {
      ui->avantsupprimer,   ui->avantconserver, ui->aprèssupprimer,        ui->aprèsconserver,
      ui->élémentrenvoyant, ui->conjonctions,   ui->aprèsélémentsupprimer, ui->arechercher,
      ui->préfixe,          ui->alias,          ui->derniercité,           ui->conjonctionart};
  QPushButton* const boutons[NOMBRELISTES] = {ui->modiflistelien_0, ui->modiflistelien_1,  ui->modiflistelien_2,
                                              ui->modiflistelien_3, ui->modiflistelien_4,  ui->modiflistelien_5,
                                              ui->modiflistelien_6, ui->modiflistelien_7,  ui->modiflistelien_8,
                                              ui->modiflistelien_9, ui->modiflistelien_10, ui->modiflistelien_11};
  // Editable through their own line edit: making them editable through the
  // property would also build each one's list popup at once, long before it opens.
  for (QComboBox* c : l) rendreeditable(c);
  rendreeditable(ui->cboStyle);
  for (int i = 0; i < NOMBRELISTES; ++i) {
    listes[i] = l[i];
    connect(boutons[i], &QPushButton::clicked, this, [this, i] { editerliste(i); });
  }
  // The style list is filled and given its text by start-up.
  liaisons = {{Reglage::EDITEUR_GENERATEURLIENSTYLE, ui->cboStyle}};
  if (QLineEdit* e = ui->cboStyle->lineEdit()) bornersaisie(e);
}

OngletLiens::~OngletLiens() = default;

void OngletLiens::legender(const LecteurTextes& texte) {
  const struct {
    QWidget* w;
    int n;
  } legendes[] = {{ui->framelink1, 8011},
                  {ui->labelstylelien, 8012},
                  {ui->labelavantelimine, 8013},
                  {ui->labelavantconserve, 8014},
                  {ui->labelapreselimine, 8015},
                  {ui->labelapresconserve, 8016},
                  {ui->Framelink2, 8200},
                  {ui->labelàrechercher, 8201},
                  {ui->labelaprèsélémentsupprimer, 8202},
                  {ui->Labellienconjonctions, 8203},
                  {ui->Labelélémentrenvoyant, 8204},
                  {ui->Labelderniercité, 8205},
                  {ui->Labelalias, 8206},
                  {ui->Labelpréfixe, 8207},
                  {ui->labelconjonctionart, 8208}};
  for (const auto& l : legendes) legende(texte, l.w, l.n);
  for (QWidget* b : {ui->modiflistelien_0, ui->modiflistelien_1, ui->modiflistelien_2, ui->modiflistelien_3})
    infobulle(texte, b, 8017);
}

void OngletLiens::charger(LecturesProfil&) {
  // The style list is start-up's (affichestyles), not the tab's.
  for (int i = 0; i < NOMBRELISTES; ++i) remplitliste(listes[i], listegenerateur(i));
}

QList<Ecriture> OngletLiens::autresecritures() const {
  // The word lists held in memory, not the list controls.
  QList<Ecriture> liste;
  for (int i : ORDREECRITURE) {
    const Reglage r = LISTESGENERATEUR[i];
    liste.append(gardee(ecriture(r, listegenerateur(i)), r, listegenerateur(i)));
  }
  return liste;
}

void OngletLiens::editerliste(int i) {
  // The dialog is named after the list's caption, as the tab shows it.
  QString nom;
  for (const QLabel* l : findChildren<QLabel*>())
    if (l->buddy() == listes[i]) nom = l->text();
  modifieliste(listegenerateur(i), window(), nom);
  remplitliste(listes[i], listegenerateur(i));
}

void OngletLiens::affichestyles(const QStringList& noms, const QString& choisi) {
  // Items first: the first one added to an empty combo box becomes current and would replace the
  // text shown.
  ui->cboStyle->addItems(noms);
  ui->cboStyle->setEditText(choisi);
}
