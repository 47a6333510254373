/*
 * Runs the dialog that edits a word list, with one text field shared by adding and renaming.
 * commencerajout and commencerrenommage set the mode, open the field and lock the list and the
 * other commands. Enter, the field losing focus, or the same command called again in that mode
 * commits through ajoutealaliste or renommeliste. These check the text with refuse, change the
 * list, blank the mode and end in finengagement, which unlocks everything. The caller reads the
 * result from liste().
 */
#include "settingsdialogs/frmtraiteliste.h"
#include "ui_frmtraiteliste.h"
#include "core/aide.h"
#include "core/dialogues.h"
#include "core/profil.h"
#include "core/numerostextes.h"
#include "core/textes.h"
#include "widgets/evenements.h"
#include <QFocusEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QListWidget>

namespace {
const QChar VIDE = QLatin1Char(' ');
const QChar AJOUT = QLatin1Char('A');
const QChar RENOMMAGE = QLatin1Char('R');
} // namespace

frmtraiteliste::frmtraiteliste(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmtraiteliste>()) {
  // Its pictures live in this part's resources, linked from a library.
  Q_INIT_RESOURCE(reglages);
  ui->setupUi(this);
  installeraide(this, QStringLiteral("listes"));
  afficherimages();
  setWindowTitle(chargetexte(textes::TitreListeMots));
  ui->cmdOk->setText(chargetexte(textes::Valider));
  ui->annuler->setText(chargetexte(textes::Annuler));
  ui->ajouter->setText(chargetexte(textes::Ajouter));
  ui->Supprimer->setText(chargetexte(textes::Supprimer));
  ui->renommer->setText(chargetexte(textes::Renommer));

  ui->zonedit->installEventFilter(this);
  connect(ui->Listetypedoc, &QListWidget::itemSelectionChanged, this, &frmtraiteliste::choisirentree);
  // A click on the entry already selected changes no selection, so the first signal alone would
  // miss it.
  connect(ui->Listetypedoc, &QListWidget::itemClicked, this, &frmtraiteliste::choisirentree);
  connect(ui->Listetypedoc, &QListWidget::itemDoubleClicked, this, [this] {
    // A double click obeys the same lock as the button, which is disabled while an entry is being
    // added.
    if (ui->renommer->isEnabled()) commencerrenommage();
  });
  connect(ui->ajouter, &QPushButton::clicked, this, &frmtraiteliste::commencerajout);
  connect(ui->renommer, &QPushButton::clicked, this, &frmtraiteliste::commencerrenommage);
  connect(ui->Supprimer, &QPushButton::clicked, this, &frmtraiteliste::supprimerdelaliste);
  connect(ui->cmdOk, &QPushButton::clicked, this, [this] {
    ui->zonedit->clear();
    accept();
  });
  // modifieliste reads the entries only after an acceptance, so additions, renamings and deletions
  // made before this are dropped with the dialog.
  connect(ui->annuler, &QPushButton::clicked, this, [this] {
    ui->zonedit->setText(QStringLiteral(" "));
    reject();
  });
}

frmtraiteliste::~frmtraiteliste() = default;

void frmtraiteliste::afficherimages() {
  // As icons, so a high-resolution screen gets the @2x pictures; the form's
  // plain pixmaps would be enlarged and blurred.
  ratioimages = devicePixelRatioF();
  for (auto [label, nom] :
       {std::pair{ui->Picture2, ":/images/ok.png"}, std::pair{ui->Picture1, ":/images/annuler.png"}}) {
    const QIcon icone(QString::fromLatin1(nom));
    // An icon without sizes has no picture to give: the label then keeps what the form put there.
    if (!icone.availableSizes().isEmpty()) label->setPixmap(icone.pixmap(label->maximumSize(), ratioimages));
  }
}

bool frmtraiteliste::event(QEvent* evenement) {
  // afficherimages records the ratio it drew for, which is what the next event is compared with.
  if (autreratio(evenement, this, ratioimages)) afficherimages();
  return QDialog::event(evenement);
}

QListWidget* frmtraiteliste::liste() const { return ui->Listetypedoc; }

// Row of the first selected entry, or -1 when none is; callers test for -1 before using it as an
// index.
int frmtraiteliste::entreeselectionnee() const {
  const QList<QListWidgetItem*> choisies = ui->Listetypedoc->selectedItems();
  return choisies.isEmpty() ? -1 : ui->Listetypedoc->row(choisies.first());
}

// Also the way out of a mode: it enables again the buttons that commencerajout or
// commencerrenommage disabled. Without a selection it leaves them as they are.
void frmtraiteliste::choisirentree() {
  if (entreeselectionnee() < 0) return;
  ui->renommer->setEnabled(true);
  ui->Supprimer->setEnabled(true);
  ui->cmdOk->setEnabled(true);
  ui->ajouter->setEnabled(true);
}

void frmtraiteliste::commencerajout() {
  // Already adding: this call commits the entry instead of clearing the field.
  if (mode == AJOUT) {
    ajoutealaliste();
    return;
  }
  ui->zonedit->clear();
  ui->zonedit->setEnabled(true);
  ui->cmdOk->setEnabled(false);
  ui->Supprimer->setEnabled(false);
  ui->renommer->setEnabled(false);
  mode = AJOUT;
  ui->Listetypedoc->setEnabled(false);
  ui->zonedit->setFocus(Qt::OtherFocusReason);
}

void frmtraiteliste::commencerrenommage() {
  const int n = entreeselectionnee();
  if (n < 0) return;
  if (mode == RENOMMAGE) {
    renommeliste();
    return;
  }
  ui->zonedit->setText(ui->Listetypedoc->item(n)->text());
  // Typing then replaces the old text at once, while an arrow key keeps it for a small correction.
  ui->zonedit->selectAll();
  ui->zonedit->setEnabled(true);
  ui->cmdOk->setEnabled(false);
  ui->Supprimer->setEnabled(false);
  ui->ajouter->setEnabled(false);
  mode = RENOMMAGE;
  // renommeliste looks up the selected row again at commit time, so the selection must not move in
  // the meantime.
  ui->Listetypedoc->setEnabled(false);
  ui->zonedit->setFocus(Qt::OtherFocusReason);
}

void frmtraiteliste::supprimerdelaliste() {
  const int n = entreeselectionnee();
  if (n < 0) return;
  // takeItem hands the item over to the caller, so it must be deleted here. With the selection
  // cleared below, entreeselectionnee gives -1 and a second press does not delete the neighbour.
  delete ui->Listetypedoc->takeItem(n);
  // The view would otherwise move the current entry to a neighbour.
  ui->Listetypedoc->clearSelection();
  ui->Listetypedoc->setCurrentRow(-1, QItemSelectionModel::Clear);
}

qint16 frmtraiteliste::refus(const QString& texte, int remplacee) const {
  // No escape exists for the separator: the entry would come back as two.
  if (texte.contains(QLatin1Char('~'))) return textes::SeparateurRefuse;
  // Counts the joined list, one separator for each other entry. Adding "bois" to "eau" and "feu"
  // gives 4 + (3 + 1) + (3 + 1) = 12, the length of "eau~feu~bois". A renamed entry's old text is
  // skipped, since the new one takes its place.
  qsizetype longueur = texte.size();
  for (int i = 0; i < ui->Listetypedoc->count(); ++i)
    if (i != remplacee) longueur += ui->Listetypedoc->item(i)->text().size() + 1;
  // A longer list would come back cut at the next read.
  return longueur > LONGUEURLUE ? textes::ListeTropLongue : 0;
}

// True means the caller must stop; mode and field are left untouched, so the text can be corrected
// and committed again.
bool frmtraiteliste::refuse(int remplacee, bool dire) {
  const qint16 n = refus(ui->zonedit->text(), remplacee);
  if (n == 0) return false;
  // A focus leaving the field keeps the entry there, untold: the next commit
  // asked for says why.
  if (dire) {
    // The message box takes the focus from the field; the flag keeps that loss from starting
    // another commit while the box is open.
    engagementencours = true;
    dialogues().message(chargetexte(n), Icone::Stop);
    engagementencours = false;
    ui->zonedit->setFocus(Qt::OtherFocusReason);
  }
  return true;
}

void frmtraiteliste::ajoutealaliste(bool dire) {
  // -1 matches no row, so the length check counts every existing entry.
  if (engagementencours || refuse(-1, dire)) return;
  engagementencours = true;
  // Read before the field is disabled, which takes its focus away.
  const bool avaitlefocus = ui->zonedit->hasFocus();
  ui->Listetypedoc->addItem(ui->zonedit->text());
  ui->zonedit->clear();
  ui->zonedit->setEnabled(false);
  // The new entry must be selected before finengagement, because choisirentree enables the buttons
  // only when there is a selection.
  ui->Listetypedoc->setCurrentRow(ui->Listetypedoc->count() - 1, QItemSelectionModel::ClearAndSelect);
  mode = VIDE;
  finengagement(avaitlefocus);
}

void frmtraiteliste::renommeliste(bool dire) {
  const int n = entreeselectionnee();
  if (engagementencours || refuse(n, dire)) return;
  engagementencours = true;
  const bool avaitlefocus = ui->zonedit->hasFocus();
  if (n >= 0) ui->Listetypedoc->item(n)->setText(ui->zonedit->text());
  ui->zonedit->clear();
  ui->zonedit->setEnabled(false);
  mode = VIDE;
  finengagement(avaitlefocus);
}

void frmtraiteliste::finengagement(bool avaitlefocus) {
  // The list has to be enabled before it can take the focus below.
  ui->Listetypedoc->setEnabled(true);
  choisirentree();
  // Committed with Enter: the focus, pushed out of the disabled field onto
  // whatever button came next, goes to the list rather than to Cancel.
  if (avaitlefocus) ui->Listetypedoc->setFocus(Qt::OtherFocusReason);
  // Cleared last, so that focus changes made during the commit find it still set.
  engagementencours = false;
}

bool frmtraiteliste::eventFilter(QObject* objet, QEvent* evenement) {
  if (objet == ui->zonedit) {
    if (evenement->type() == QEvent::KeyPress) {
      const auto* touche = static_cast<QKeyEvent*>(evenement);
      if (touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter) {
        if (mode == AJOUT) {
          // Enter on an empty field adds nothing and leaves the addition open.
          if (!ui->zonedit->text().isEmpty()) ajoutealaliste();
          else ui->zonedit->setFocus(Qt::OtherFocusReason);
        } else if (mode == RENOMMAGE) {
          renommeliste();
        }
        // Enter stops here, in whatever mode, and does not reach the field or the dialog.
        return true;
      }
    } else if (focusvraimentperdu(evenement)) {
      // The focus event itself still goes on to the base class, so the field handles its loss
      // normally.
      if (mode == AJOUT) ajoutealaliste(false);
      else if (mode == RENOMMAGE) renommeliste(false);
    }
  }
  return QDialog::eventFilter(objet, evenement);
}

void frmtraiteliste::keyPressEvent(QKeyEvent* evenement) {
  // Escape does not close the dialog, nor does Enter press a button.
  if (evenement->key() == Qt::Key_Escape || evenement->key() == Qt::Key_Return || evenement->key() == Qt::Key_Enter) {
    // Returning without calling QDialog is what counts: its own handler would reject on Escape and
    // press the default button on Enter.
    evenement->accept();
    return;
  }
  QDialog::keyPressEvent(evenement);
}
