// The resource text editor's window and its keys: loading, the edit boxes,
// the search bar and the remembered size. Its model and marks, its saving and
// its blocks of cells live in their own files; what is left is one window's
// handlers, which share its state and read best together.
#include "languages/frmRessource.h"
#include "ui_frmRessource.h"
#include "core/aide.h"
#include "core/catalogue.h"
#include "core/cheminslangues.h"
#include "core/dialogues.h"
#include "core/etat.h"
#include "core/fichiers.h"
#include "core/noms.h"
#include "core/profil.h"
#include "core/numerostextes.h"
#include "core/textes.h"
#include "languages/blocstextes.h"
#include "languages/textesressource.h"
#include "widgets/saisieini.h"
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStyleOptionHeader>
#include <QToolButton>
#include <QTextCursor>
#include <QStyle>
#include <QScreen>
#include <QCheckBox>
#include <QFileInfo>
#include <QTimer>
#include <QToolTip>
#include <QValidator>

namespace {

// Sizes of this window are given in twips, 1/1440 inch.
constexpr double TWIPSPARPOUCE = 1440.0;

// The last size of the window, per user, in twips: "width,height".
constexpr Reglage TAILLE = Reglage::FRMRESSOURCE_TAILLE;
constexpr int LARGEURINITIALE = 8625, HAUTEURINITIALE = 5175, TWIPSMAX = 200000;

#ifdef Q_OS_WIN
const QString FINLIGNE = QStringLiteral("\r\n");
#else
const QString FINLIGNE = QStringLiteral("\n");
#endif

// A text is one line of its file.
QString surunelignes(QString t) {
  // The pair goes first, so that a CRLF becomes one space and not two.
  return t.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
}

// Qt stacks override cursors, so each set needs its restore; the destructor gives it on every way
// out of the block.
class CurseurOccupe {
public:
  CurseurOccupe() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~CurseurOccupe() { QApplication::restoreOverrideCursor(); }
};

// The table has no accessor for its corner button, hence the search among its children. Callers
// must accept null.
QAbstractButton* boutoncoin(QTableView* t) { return t->findChild<QAbstractButton*>(); }

// Nothing at all by that name: a folder or a broken link is no file yet to make.
bool absent(const QString& chemin) {
  const QFileInfo i(chemin);
  return !i.exists() && !i.isSymLink();
}

} // namespace

// Refuses what the file of the column edited cannot hold, as it is typed or pasted.
class ValidateurLangue : public QValidator {
public:
  using QValidator::QValidator;
  State validate(QString& texte, int&) const override {
    refuse = caractereimpossible(texte, codage);
    return refuse.isEmpty() ? Acceptable : Invalid;
  }
  encodage::Codage codage = encodage::Codage::Windows1252;
  mutable QString refuse;
};

frmRessource::frmRessource(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmRessource>()) {
  ui->setupUi(this);
  installeraide(this, QStringLiteral("textes"));
  ui->tableau->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  preparevue();
  ui->tableau->viewport()->installEventFilter(this);
  ui->cellule->installEventFilter(this);
  if (QAbstractButton* coin = boutoncoin(ui->tableau)) coin->installEventFilter(this);

  connect(ui->tableau, &QTableView::clicked, this, [this] { cliquecellule(); });
  connect(ui->MnuCopy, &QAction::triggered, this, [this] { copier(); });
  connect(ui->MnuPaste, &QAction::triggered, this, [this] { coller(); });
  connect(ui->MnuPrint, &QAction::triggered, this, [this] { imprimer(); });
  connect(ui->cmdOk, &QPushButton::clicked, this, [this] { enregistreretfermer(); });
  connect(ui->annuler, &QPushButton::clicked, this, [this] { reject(); });
  connect(ui->enregistrer, &QToolButton::clicked, this, [this] { enregistrersansfermer(); });
  addAction(ui->actionenregistrer);
  connect(ui->actionenregistrer, &QAction::triggered, this, [this] { enregistrersansfermer(); });
  // Copy and paste as in a spreadsheet, from the grid only: the edit boxes keep their own.
  ui->MnuCopy->setShortcut(QKeySequence::Copy);
  ui->MnuPaste->setShortcut(QKeySequence::Paste);
  for (QAction* a : {ui->MnuCopy, ui->MnuPaste}) {
    a->setShortcutContext(Qt::WidgetShortcut);
    ui->tableau->addAction(a);
  }
  validateur = new ValidateurLangue(ui->cellule);
  ui->cellule->setValidator(validateur);
  connect(ui->cellule, &QLineEdit::inputRejected, this, [this] {
    if (!validateur->refuse.isEmpty()) refuse(colonneeditee - 1, validateur->refuse, ui->cellule);
  });
  connect(ui->cellule, &QLineEdit::textEdited, this, [this] { grandir(); });
  minuterieetat = new QTimer(this);
  minuterieetat->setSingleShot(true);
  minuterieetat->setInterval(6000);
  connect(minuterieetat, &QTimer::timeout, ui->ligneetat, &QWidget::hide);

  const double fx = logicalDpiX() / TWIPSPARPOUCE, fy = logicalDpiY() / TWIPSPARPOUCE;
  setMinimumSize(qCeil(3150 * fx), qCeil(955 * fy));
  ui->cmdOk->setMinimumWidth(qRound(1400 * fx));
  ui->annuler->setMinimumWidth(qRound(1400 * fx));
  // A picture only: the edit box keeps the band's width for the texts.
  ui->enregistrer->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton, nullptr, this));
  resize(taillememorisee());
  charge();
  marquemanquants();
}

// Defined here because the unique_ptr needs the complete Ui::frmRessource to delete it.
frmRessource::~frmRessource() = default;

void frmRessource::charge() {
  setWindowTitle(chargetexte(textes::TextesDesLangues));
  ui->MnuCopy->setText(chargetexte(textes::Copier));
  ui->MnuPaste->setText(chargetexte(textes::Coller));
  ui->MnuPrint->setText(chargetexte(textes::Imprimer));
  ui->cmdOk->setText(chargetexte(textes::Valider));
  ui->annuler->setText(chargetexte(textes::Annuler));
  ui->enregistrer->setText(chargetexte(textes::Enregistrer));
  ui->enregistrer->setToolTip(chargetexte(textes::BulleEnregistrer));

  const int langues = qBound(0, int(etat().nombrelangues), MAXLANGUES);
  QString illisible;
  QStringList absente; // the first language, its file, the language giving the rows
  QStringList refusees, tropgrandes;
  {
    CurseurOccupe occupe;
    // One column a file: a language whose extension could name another file
    // is never opened, and languages that share a file share its column (two
    // columns would each overwrite the other's edits).
    QStringList noms, fichiers, extensionscolonnes;
    QHash<QString, int> colonnedufichier;
    for (int j = 1; j <= langues; ++j) {
      const descriptionlangue& d = etat().tablelangues[j];
      if (!extensionpermise(d.extension)) {
        refusees.append(QStringLiteral("%1 (%2)").arg(d.texte.isEmpty() ? chargetexte(textes::LangueSansNom) : d.texte,
                                                      d.extension));
        continue;
      }
      const QString fichier = fichierlangue(d.extension);
      const QString identite = identitefichier(fichier);
      const QString cle = identite.isEmpty() ? fichier : identite;
      if (const auto c = colonnedufichier.constFind(cle); c != colonnedufichier.cend()) {
        noms[*c] += QStringLiteral(" / ") + d.texte;
        continue;
      }
      colonnedufichier.insert(cle, int(fichiers.size()));
      extensionscolonnes.append(d.extension);
      noms.append(d.texte);
      fichiers.append(fichier);
    }
    if (QAbstractButton* coin = boutoncoin(ui->tableau)) coin->setText(QStringLiteral("N°"));
    ressource::Textes t;
    int reference = 0;
    if (!fichiers.isEmpty()) {
      // The rows follow the first language's file; while it does not exist
      // yet, the first one that does gives them, and it is made at the save.
      if (absent(fichiers[0]))
        for (qsizetype k = 1; k < fichiers.size(); ++k)
          if (existefichier(fichiers[k])) {
            reference = int(k);
            break;
          }
      QStringList ordre = fichiers;
      ordre.move(reference, 0);
      t = ressource::charger(ordre);
      if (reference > 0) {
        absente = {noms[0], nomfichierlangue(extensionscolonnes[0]), noms[reference]};
        t.colonnes.move(0, reference);
        t.codages.move(0, reference);
        t.originaux.move(0, reference);
        t.ouverts.move(0, reference);
      }
      if (!t.premierlu && t.ouverts.value(reference))
        illisible = t.raisonpremier.isEmpty() ? ordre[0] : t.raisonpremier;
      // A file past the cap gets no column: it is neither shown nor written.
      for (qsizetype k = fichiers.size() - 1; k >= 0; --k) {
        if (t.ouverts.value(k)) continue;
        tropgrandes.prepend(QStringLiteral("%1 (%2)").arg(noms[k], nomfichierlangue(extensionscolonnes[k])));
        for (auto* liste : {&noms, &fichiers, &extensionscolonnes}) liste->removeAt(k);
        t.colonnes.removeAt(k);
        t.codages.removeAt(k);
        t.originaux.removeAt(k);
        if (k < reference) --reference;
      }
      QList<enregistrementtextes::Fichier> colonnes;
      for (qsizetype k = 0; k < fichiers.size(); ++k) {
        // A file made by the save is in the installation's own coding.
        const encodage::Codage codage = absent(fichiers[k]) ? encodage::Codage::Windows1252 : t.codages[k];
        colonnes.append({extensionscolonnes[k], codage, t.colonnes[k], t.originaux[k], k == reference});
      }
      enregistreur.prendre(std::move(colonnes));
    }
    QStringList nomsfichiers;
    for (const QString& e : std::as_const(extensionscolonnes)) nomsfichiers.append(nomfichierlangue(e));
    // The grid shows the texts read, sharing them until one is edited.
    QList<QStringList> colonnes = t.colonnes;
    colonnes.resize(fichiers.size());
    modele->remplir(std::move(t.numeros), std::move(colonnes), std::move(noms), std::move(nomsfichiers), reference);
  }
  largeurnumeros();
  if (!refusees.isEmpty())
    dialogues().message(chargetexte(textes::LanguesNonOuvertes) + QStringLiteral("\r\n") +
                            refusees.join(QStringLiteral("\r\n")),
                        Icone::Stop, chargetexte(textes::TextesDesLangues));
  if (!tropgrandes.isEmpty())
    dialogues().message(chargetexte(textes::LanguesTropGrandes).arg(ressource::PLAFONDLANGUES >> 20) +
                            QStringLiteral("\r\n") + tropgrandes.join(QStringLiteral("\r\n")),
                        Icone::Stop, chargetexte(textes::TextesDesLangues));
  if (!absente.isEmpty())
    dialogues().message(chargetexte(textes::PremiereLangueAbsente).arg(absente[0], absente[1], absente[2]),
                        Icone::Information, chargetexte(textes::TextesDesLangues));
  // Without the first file there are no numbers to show: say why the grid is empty.
  if (!illisible.isEmpty())
    dialogues().message(chargetexte(textes::PremiereLangueIllisible) + QStringLiteral("\r\n") + illisible, Icone::Stop,
                        chargetexte(textes::TextesDesLangues));
}

// The model counts from 0 without its headers, so cell (3, 2) of the grid is texte(2, 1).
QString frmRessource::textecellule(int r, int j) const {
  if (r == 0 && j == 0) {
    const QAbstractButton* coin = boutoncoin(ui->tableau);
    return coin ? coin->text() : QString();
  }
  if (r == 0) return modele->nom(j - 1);
  if (j == 0) return modele->numero(r - 1);
  return modele->texte(r - 1, j - 1);
}

int frmRessource::nombrelignes() const { return modele->rowCount() + 1; }
int frmRessource::nombrecolonnes() const { return modele->columnCount() + 1; }

void frmRessource::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  // The tall box's height follows its width.
  placeetendue();
}

bool frmRessource::eventFilter(QObject* objet, QEvent* e) {
  if (objet == ui->cellule || objet == etendue) {
    if (e->type() == QEvent::FocusOut) {
      // A menu of the box itself or another window coming forward is not the
      // administrator leaving the cell.
      const Qt::FocusReason raison = static_cast<QFocusEvent*>(e)->reason();
      if (!bascule && raison != Qt::PopupFocusReason && raison != Qt::ActiveWindowFocusReason) validecellule();
    } else if (e->type() == QEvent::KeyPress && touchecellule(static_cast<QKeyEvent*>(e))) {
      return true;
    }
  } else if (objet == ui->tableau) {
    if (e->type() == QEvent::KeyPress && touchetableau(static_cast<QKeyEvent*>(e))) return true;
  } else if (objet == ui->recherche) {
    if (e->type() == QEvent::KeyPress && toucherecherche(static_cast<QKeyEvent*>(e))) return true;
  } else if (objet == ui->tableau->viewport()) {
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
      auto* m = static_cast<QMouseEvent*>(e);
      if (m->button() == Qt::RightButton) {
        // The menu acts on the selection: inside it the block stays, elsewhere
        // the cell under the pointer is selected first.
        const QModelIndex i = ui->tableau->indexAt(m->position().toPoint());
        if (i.isValid() && !ui->tableau->selectionModel()->isSelected(i)) {
          validecellule();
          ui->tableau->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
        }
        return true;
      }
    } else if (e->type() == QEvent::MouseButtonRelease) {
      auto* m = static_cast<QMouseEvent*>(e);
      if (m->button() == Qt::RightButton) {
        validecellule();
        ui->ContextMenu->popup(m->globalPosition().toPoint());
        return true;
      }
    }
  } else if (e->type() == QEvent::Paint) {
    // The corner of the two headers is cell (0, 0): paint it as a header with its text.
    auto* coin = qobject_cast<QAbstractButton*>(objet);
    if (coin) {
      QPainter p(coin);
      QStyleOptionHeader opt;
      opt.initFrom(coin);
      opt.rect = coin->rect();
      opt.position = QStyleOptionHeader::OnlyOneSection;
      opt.text = coin->text();
      opt.textAlignment = Qt::AlignCenter;
      if (coin->isDown()) opt.state |= QStyle::State_Sunken;
      coin->style()->drawControl(QStyle::CE_Header, &opt, &p, coin);
      return true;
    }
  }
  return QDialog::eventFilter(objet, e);
}

// At this point the current cell is already the one clicked, while the open box still belongs to
// the former. It is stored first because ouvrecellule() overwrites the recorded position.
void frmRessource::cliquecellule() {
  validecellule();
  const QModelIndex i = ui->tableau->currentIndex();
  ouvrecellule(i.row(), i.column());
}

void frmRessource::validecellule() {
  if (!edition) return;
  edition = false;
  // The cell recorded at the click, whatever cell is current now.
  const QString texte = surunelignes(etendue->isHidden() ? ui->cellule->text() : etendue->toPlainText());
  const bool change = modele->changer(ligneeditee - 1, colonneeditee - 1, texte);
  if (change) modifie = true;
  const bool avaitfocus = ui->cellule->hasFocus() || etendue->hasFocus();
  fermerboites();
  if (avaitfocus) ui->tableau->setFocus(Qt::OtherFocusReason);
  if (change) refiltre();
}

void frmRessource::abandonnecellule() {
  if (!edition) return;
  edition = false;
  fermerboites();
  ui->tableau->setFocus(Qt::OtherFocusReason);
}

void frmRessource::fermerboites() {
  ui->cellule->hide();
  etendue->hide();
  // The band keeps its place while the box is hidden, so the buttons do not move.
  QSizePolicy politique = ui->cellule->sizePolicy();
  politique.setRetainSizeWhenHidden(true);
  ui->cellule->setSizePolicy(politique);
}

bool frmRessource::refuse(int c, const QString& texte, QWidget* ou) {
  if (c < 0 || c >= enregistreur.nombre()) return false;
  const QString caractere = caractereimpossible(texte, enregistreur.fichier(c).codage);
  if (caractere.isEmpty()) return false;
  const QString tip =
      chargetexte(textes::CaractereRefuseLangue).arg(nomfichierlangue(enregistreur.fichier(c).extension)) +
      QLatin1Char(' ') + nomcaractere(caractere);
  QToolTip::showText(ou->mapToGlobal(QPoint(0, ou->height())), tip, ou);
  return true;
}

QString frmRessource::textereference(int r) const { return modele->texte(r, modele->reference()); }

void frmRessource::copier() {
  validecellule();
  if (!blocstextes::bloc(ui->tableau).isValid()) return;
  QGuiApplication::clipboard()->setText(blocstextes::texte(ui->tableau, *modele, FINLIGNE));
}

void frmRessource::coller() {
  validecellule();
  const QList<blocstextes::Cellule> cellules =
      blocstextes::collage(ui->tableau, *modele, QGuiApplication::clipboard()->text());
  // All or nothing: a block pasted in part would be hard to tell from one pasted whole.
  for (const blocstextes::Cellule& k : cellules)
    if (refuse(k.colonne, k.texte, ui->tableau)) return;
  bool change = false;
  for (const blocstextes::Cellule& k : cellules) change = modele->changer(k.ligne, k.colonne, k.texte) || change;
  if (!change) return;
  modifie = true;
  refiltre();
}

void frmRessource::imprimer() {
  validecellule();
  const QPrinterInfo defaut = QPrinterInfo::defaultPrinter();
  if (defaut.isNull()) {
    dialogues().message(chargetexte(textes::AucuneImprimante), Boutons::Ok, chargetexte(textes::TitreImpression));
    return;
  }
  QPrinter imprimante(defaut, QPrinter::HighResolution);
  imprime(&imprimante);
}

void frmRessource::imprime(QPrinter* imprimante) {
  const QString texte = blocstextes::texte(ui->tableau, *modele, QStringLiteral("\n"));
  if (texte.isEmpty() && !blocstextes::bloc(ui->tableau).isValid()) return;
  blocstextes::imprimer(imprimante, texte, windowTitle(), font());
}

void frmRessource::enregistreretfermer() {
  validecellule();
  if (!modifie) {
    accept();
    return;
  }
  const QString question = chargetexte(textes::TextesReecrits) + QStringLiteral("\r\n") +
                           enquestion(chargetexte(textes::EnregistrerModifications));
  if (dialogues().message(question, {Boutons::OuiNon, Icone::Question, BoutonParDefaut::Deuxieme},
                          chargetexte(textes::TextesDesLangues)) != Reponse::Oui) {
    QDialog::reject();
    return;
  }
  if (enregistre()) accept();
}

void frmRessource::enregistrersansfermer() {
  validecellule();
  if (!modifie) return;
  enregistre();
}

void frmRessource::reject() {
  validecellule();
  if (const int n = enregistreur.modifiees(*modele); n > 0) {
    const QString question = enquestion(n == 1 ? chargetexte(textes::AbandonnerModification)
                                               : chargetexte(textes::AbandonnerModifications).arg(n));
    if (dialogues().message(question, {Boutons::OuiNon, Icone::Question, BoutonParDefaut::Deuxieme},
                            chargetexte(textes::TextesDesLangues)) != Reponse::Oui)
      return;
  }
  QDialog::reject();
}

bool frmRessource::enregistre() {
  const enregistrementtextes::Bilan bilan = enregistreur.enregistrer(*modele);
  const auto nomde = [this](int c) {
    const QString titre = modele->nom(c);
    return QStringLiteral("%1 (%2)").arg(titre.isEmpty() ? chargetexte(textes::LangueSansNom) : titre,
                                         nomfichierlangue(enregistreur.fichier(c).extension));
  };
  // Cells saved lose the mark of a text their file kept; those kept again take it.
  QList<QList<int>> gardees(modele->columnCount());
  for (const enregistrementtextes::Echec& e : bilan.echecs) gardees[e.colonne] = e.gardees;
  QStringList echecs, lignesgardees;
  for (const enregistrementtextes::Echec& e : bilan.echecs) {
    if (!e.raison.isEmpty()) {
      echecs.append(avecvaleur(nomde(e.colonne), e.raison));
      gardees[e.colonne].clear();
      continue;
    }
    QStringList numeros;
    for (int r : e.gardees) numeros.append(modele->numero(r));
    lignesgardees.append(avecvaleur(nomde(e.colonne), numeros.join(QStringLiteral(", "))));
  }
  QSet<int> nonecrites;
  for (const enregistrementtextes::Echec& e : bilan.echecs)
    if (!e.raison.isEmpty()) nonecrites.insert(e.colonne);
  for (int c = 0; c < modele->columnCount(); ++c) {
    if (nonecrites.contains(c)) continue;
    for (int r = 0; r < modele->rowCount(); ++r) modele->garder(r, c, gardees[c].contains(r));
  }
  if (!bilan.avertissements.isEmpty())
    dialogues().message(chargetexte(textes::DroitsPerdus) + QStringLiteral("\r\n") +
                            bilan.avertissements.join(QStringLiteral("\r\n")),
                        Icone::Stop, chargetexte(textes::TitreDroitsPerdus));
  // What is still unsaved keeps the window open and asks before it is dropped.
  modifie = !bilan.echecs.isEmpty();
  if (bilan.echecs.isEmpty()) return true;
  QStringList parties;
  if (!echecs.isEmpty())
    parties.append(chargetexte(textes::TextesNonEnregistres) + QStringLiteral("\r\n") +
                   echecs.join(QStringLiteral("\r\n")));
  if (!lignesgardees.isEmpty())
    parties.append(chargetexte(textes::TextesGardes) + QStringLiteral("\r\n") +
                   lignesgardees.join(QStringLiteral("\r\n")));
  dialogues().message(parties.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n") +
                          chargetexte(textes::ModificationsAffichees),
                      Icone::Stop, chargetexte(textes::TitreEcritureImpossible));
  return false;
}

void frmRessource::preparevue() {
  modele = new vuetextes::Modele(this);
  ui->tableau->setModel(modele);
  // The languages share the width; below a readable width they scroll instead.
  ui->tableau->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  ui->tableau->horizontalHeader()->setMinimumSectionSize(ui->tableau->fontMetrics().averageCharWidth() * 12);
  ui->tableau->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  // A bold current header would no longer fit the width its text was given.
  ui->tableau->horizontalHeader()->setHighlightSections(false);
  ui->tableau->verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // One line of text per row.
  const int hauteurligne = ui->tableau->fontMetrics().height() + 4;
  ui->tableau->verticalHeader()->setMinimumSectionSize(hauteurligne);
  ui->tableau->verticalHeader()->setDefaultSectionSize(hauteurligne);
  ui->tableau->installEventFilter(this);
  // The band keeps its place while the box is hidden, so the buttons do not move.
  QSizePolicy politique = ui->cellule->sizePolicy();
  politique.setRetainSizeWhenHidden(true);
  ui->cellule->setSizePolicy(politique);
  // The tall box takes the one-line box's place in the band, which grows down
  // with it: the search bar and the grid move down, never hidden under it.
  etendue = new QPlainTextEdit(this);
  etendue->setObjectName(QStringLiteral("celluleetendue"));
  etendue->setPalette(ui->cellule->palette());
  etendue->setTabChangesFocus(true);
  etendue->setSizePolicy(ui->cellule->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
  etendue->hide();
  etendue->installEventFilter(this);
  ui->bande->insertWidget(ui->bande->indexOf(ui->cellule) + 1, etendue, 1);
  for (QWidget* w : {static_cast<QWidget*>(ui->cmdOk), static_cast<QWidget*>(ui->annuler),
                     static_cast<QWidget*>(ui->enregistrer), static_cast<QWidget*>(ui->ligneetat)})
    ui->bande->setAlignment(w, Qt::AlignTop);
  connect(etendue, &QPlainTextEdit::textChanged, this, [this] {
    // What the language's file cannot hold is refused, typed or pasted.
    const QString texte = etendue->toPlainText();
    if (edition && refuse(colonneeditee - 1, texte, etendue)) {
      const int curseur = etendue->textCursor().position() - int(texte.size() - etenduevalide.size());
      const QSignalBlocker b(etendue);
      etendue->setPlainText(etenduevalide);
      QTextCursor c = etendue->textCursor();
      c.setPosition(qBound(0, curseur, int(etenduevalide.size())));
      etendue->setTextCursor(c);
    } else {
      etenduevalide = texte;
    }
    placeetendue();
  });
  ui->recherche->installEventFilter(this);
  addAction(ui->actionrecherche);
  addAction(ui->actionmanquantsuivant);
  addAction(ui->actionprecedent);
  ui->actionmanquantsuivant->setShortcuts({QKeySequence(Qt::Key_F3), QKeySequence(Qt::CTRL | Qt::Key_J)});
  connect(ui->actionrecherche, &QAction::triggered, this, [this] { ouvrerecherche(); });
  connect(ui->actionmanquantsuivant, &QAction::triggered, this, [this] { allermarque(1); });
  connect(ui->actionprecedent, &QAction::triggered, this, [this] { allermarque(-1); });
  connect(ui->manquantsuivant, &QToolButton::clicked, this, [this] { allermarque(1); });
  connect(ui->fermerrecherche, &QToolButton::clicked, this, [this] { fermerecherche(); });
  connect(ui->recherche, &QLineEdit::textChanged, this, [this] { filtre(); });
  connect(ui->manquantsseuls, &QCheckBox::toggled, this, [this] { filtre(); });
  setWindowFlag(Qt::WindowMaximizeButtonHint);
  textesvue();
}

void frmRessource::marquemanquants() {
  // The model marked and counted them as it took the texts.
  ui->tableau->setItemDelegate(new vuetextes::Delegue(ui->tableau));
  connect(modele, &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex& haut, const QModelIndex& bas) { celluleschangees(haut, bas); });
}

bool frmRessource::toucherecherche(QKeyEvent* e) {
  const int touche = e->key();
  if (touche == Qt::Key_Escape) {
    if (ui->recherche->text().isEmpty()) fermerecherche();
    else ui->recherche->clear();
    return true;
  }
  if (touche == Qt::Key_Return || touche == Qt::Key_Enter || touche == Qt::Key_Down) {
    ui->tableau->setFocus(Qt::OtherFocusReason);
    return true;
  }
  return false;
}

void frmRessource::textesvue() {
  vuetextes::Libelles l;
  l.un = chargetexte(textes::LangueManquantUn);
  l.plusieurs = chargetexte(textes::LangueManquantsPlusieurs);
  l.averifier = chargetexte(textes::LangueAVerifier);
  l.etaverifier = chargetexte(textes::LangueManquantsAVerifier);
  l.pourquoi = chargetexte(textes::TexteManquant);
  l.verifier = chargetexte(textes::TexteAVerifier);
  l.ecartmarques = chargetexte(textes::MarquesDifferentes);
  l.aucunemarque = chargetexte(textes::AucuneMarque);
  l.raccourciabsent = chargetexte(textes::RaccourciAbsent);
  l.raccourcidouble = chargetexte(textes::RaccourciDouble);
  l.blancs = chargetexte(textes::BlancsAuxBouts);
  l.nonenregistre = chargetexte(textes::TexteNonEnregistre);
  modele->libelles(l);
  textelignes = chargetexte(textes::LignesMontrees);
  ui->recherche->setPlaceholderText(chargetexte(textes::RechercheIndication));
  ui->recherche->setToolTip(chargetexte(textes::BulleRecherche));
  ui->manquantsseuls->setText(chargetexte(textes::ManquantsSeuls));
  ui->manquantsseuls->setToolTip(chargetexte(textes::BulleManquantsSeuls));
  ui->manquantsuivant->setText(chargetexte(textes::ManquantSuivant));
  ui->manquantsuivant->setToolTip(chargetexte(textes::BulleManquantSuivant));
  ui->fermerrecherche->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, this));
  ui->fermerrecherche->setToolTip(chargetexte(textes::BulleFermerRecherche));
}

QSize frmRessource::taillememorisee() const {
  const double fx = logicalDpiX() / TWIPSPARPOUCE, fy = logicalDpiY() / TWIPSPARPOUCE;
  int largeur = LARGEURINITIALE, hauteur = HAUTEURINITIALE;
  // The store is the user's to edit: anything but two sensible numbers is ignored.
  const QStringList valeurs = textemagasin(TAILLE).split(u',');
  if (valeurs.size() == 2) {
    bool okl = false, okh = false;
    const int l = valeurs[0].trimmed().toInt(&okl), h = valeurs[1].trimmed().toInt(&okh);
    if (okl && okh && l > 0 && h > 0 && l <= TWIPSMAX && h <= TWIPSMAX) {
      largeur = l;
      hauteur = h;
    }
  }
  QSize taille(qRound(largeur * fx), qRound(hauteur * fy));
  if (const QScreen* ecran = screen()) taille = taille.boundedTo(ecran->availableGeometry().size());
  return taille.expandedTo(minimumSize());
}

void frmRessource::memorisetaille() const {
  QSize taille = isMaximized() || isFullScreen() ? normalGeometry().size() : size();
  if (!taille.isValid() || taille.isEmpty()) taille = size();
  const double fx = logicalDpiX() / TWIPSPARPOUCE, fy = logicalDpiY() / TWIPSPARPOUCE;
  const QString valeur = QStringLiteral("%1,%2").arg(qRound(taille.width() / fx)).arg(qRound(taille.height() / fy));
  if (valeur != textemagasin(TAILLE)) ecriremagasin(TAILLE, valeur);
}

void frmRessource::done(int r) {
  if (isVisible()) memorisetaille();
  QDialog::done(r);
}

void frmRessource::keyPressEvent(QKeyEvent* e) {
  // Escape is the end of an edit; with changes made it must not throw them all away too.
  if (e->key() == Qt::Key_Escape && modifie) {
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

int frmRessource::placecellule() const {
  return ui->cellule->width() - 2 * ui->cellule->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) - 8;
}

void frmRessource::ouvrecellule(int r, int c, const QString* saisie) {
  if (r < 0 || c < 0 || r >= modele->rowCount() || c >= modele->columnCount() || ui->tableau->isRowHidden(r)) return;
  ligneeditee = r + 1;
  colonneeditee = c + 1;
  validateur->codage = c < enregistreur.nombre() ? enregistreur.fichier(c).codage : encodage::Codage::Illisible;
  const QString texte = saisie ? *saisie : modele->texte(r, c);
  // The mouse opens the box as it always did; the keyboard leaves the caret at the end.
  const Qt::FocusReason raison = saisie || ui->tableau->hasFocus() ? Qt::OtherFocusReason : Qt::MouseFocusReason;
  edition = true;
  const QModelIndex i = modele->index(r, c);
  ui->tableau->scrollTo(i);
  if (ui->cellule->fontMetrics().horizontalAdvance(texte) > placecellule()) {
    ui->cellule->hide();
    montreretendue(texte);
    // The grid is lower while the box is open: the cell edited stays in sight.
    layout()->activate();
    ui->tableau->scrollTo(i);
    etendue->moveCursor(QTextCursor::End);
    etendue->setFocus(raison);
  } else {
    ui->cellule->setText(texte);
    ui->cellule->show();
    ui->cellule->setFocus(raison);
  }
}

void frmRessource::montreretendue(const QString& texte) {
  etenduevalide = texte;
  {
    const QSignalBlocker b(etendue);
    etendue->setPlainText(texte);
  }
  // The band grows down to the tall box's height, in the one-line box's place.
  QSizePolicy politique = ui->cellule->sizePolicy();
  politique.setRetainSizeWhenHidden(false);
  ui->cellule->setSizePolicy(politique);
  etendue->show();
  placeetendue();
}

void frmRessource::grandir() {
  if (!edition || !etendue->isHidden() ||
      ui->cellule->fontMetrics().horizontalAdvance(ui->cellule->text()) <= placecellule())
    return;
  const QString texte = ui->cellule->text();
  const int curseur = ui->cellule->cursorPosition();
  // The edit goes on in the tall box, caret where it was; the one-line box
  // losing the focus is not the administrator leaving the cell.
  bascule = true;
  montreretendue(texte);
  QTextCursor c = etendue->textCursor();
  c.setPosition(curseur);
  etendue->setTextCursor(c);
  etendue->setFocus(Qt::OtherFocusReason);
  ui->cellule->hide();
  bascule = false;
  layout()->activate();
  ui->tableau->scrollTo(modele->index(ligneeditee - 1, colonneeditee - 1));
}

void frmRessource::placeetendue() {
  if (!etendue || etendue->isHidden()) return;
  const int largeur = qMax(ui->cellule->width(), etendue->width());
  const int marges = 2 * etendue->frameWidth() + 2 * int(etendue->document()->documentMargin()) + 2;
  const QRect texte = etendue->fontMetrics().boundingRect(QRect(0, 0, qMax(1, largeur - marges), 1 << 20),
                                                          Qt::TextWordWrap, etendue->toPlainText());
  const int hauteur = qMax(ui->cellule->sizeHint().height(), texte.height() + marges + etendue->fontMetrics().height());
  // Half the window at most, so the grid keeps rows in sight below it.
  etendue->setFixedHeight(qMin(hauteur, height() / 2));
}

bool frmRessource::touchecellule(QKeyEvent* e) {
  const int r = ligneeditee - 1, c = colonneeditee - 1;
  const bool controle = (e->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
  if (controle && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
    // The reference text as a start, in place of what the box holds.
    const QString reference = textereference(r);
    if (refuse(c, reference, etendue->isHidden() ? static_cast<QWidget*>(ui->cellule) : etendue)) return true;
    if (etendue->isHidden()) {
      ui->cellule->setText(reference);
      grandir();
    } else {
      etendue->setPlainText(reference);
      etendue->moveCursor(QTextCursor::End);
    }
    return true;
  }
  switch (e->key()) {
  case Qt::Key_Escape: abandonnecellule(); return true;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    validecellule();
    deplace(r, c, 1, 0);
    return true;
  case Qt::Key_Tab:
    validecellule();
    deplace(r, c, 0, 1);
    return true;
  case Qt::Key_Backtab:
    validecellule();
    deplace(r, c, 0, -1);
    return true;
  case Qt::Key_Up:
  case Qt::Key_Down:
    // Within a long text the arrows move between its lines.
    if (!etendue->isHidden()) return false;
    validecellule();
    deplace(r, c, e->key() == Qt::Key_Down ? 1 : -1, 0);
    return true;
  default: return false;
  }
}

bool frmRessource::touchetableau(QKeyEvent* e) {
  const int r = ui->tableau->currentIndex().row(), c = ui->tableau->currentIndex().column();
  const Qt::KeyboardModifiers touches = e->modifiers() & ~Qt::KeypadModifier;
  if (e->key() == Qt::Key_F2 || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    if (touches == Qt::ControlModifier && e->key() != Qt::Key_F2) {
      // Ctrl+Enter starts the translation from the reference text.
      const QString reference = textereference(r);
      if (r >= 0 && !refuse(c, reference, ui->tableau)) ouvrecellule(r, c, &reference);
      return true;
    }
    if (touches != Qt::NoModifier) return false;
    ouvrecellule(r, c);
    return true;
  }
  // Typing over a cell starts its edit with what is typed.
  const QString texte = e->text();
  if (texte.isEmpty() || !texte.at(0).isPrint() ||
      (touches & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
    return false;
  if (!refuse(c, texte, ui->tableau)) ouvrecellule(r, c, &texte);
  return true;
}

void frmRessource::deplace(int r, int c, int lignes, int colonnes) {
  QTableView* t = ui->tableau;
  const int n = modele->rowCount(), m = modele->columnCount();
  if (r < 0 || c < 0 || r >= n || c >= m) return;
  int ligne = r, colonne = c + colonnes;
  // Across the end of a row, on to the next row shown, as Tab does in the grid.
  if (colonne >= m || colonne < 0) {
    lignes = colonne < 0 ? -1 : 1;
    colonne = colonne < 0 ? m - 1 : 0;
  }
  if (lignes != 0) {
    int k = r + lignes;
    while (k >= 0 && k < n && t->isRowHidden(k)) k += lignes;
    if (k >= 0 && k < n) ligne = k;
    else colonne = c; // nowhere further: stay
  }
  t->setCurrentIndex(modele->index(ligne, colonne));
  t->scrollTo(modele->index(ligne, colonne));
}

void frmRessource::celluleschangees(const QModelIndex& haut, const QModelIndex& bas) {
  for (int r = haut.row(); r <= bas.row(); ++r)
    for (int c = haut.column(); c <= bas.column(); ++c) filtrage.changer(r, c, modele->texte(r, c));
}

void frmRessource::ouvrerecherche() {
  validecellule();
  ui->barrerecherche->show();
  filtre();
  ui->recherche->setFocus(Qt::ShortcutFocusReason);
  ui->recherche->selectAll();
}

void frmRessource::fermerecherche() {
  {
    const QSignalBlocker b1(ui->recherche), b2(ui->manquantsseuls);
    ui->recherche->clear();
    ui->manquantsseuls->setChecked(false);
  }
  filtre();
  ui->barrerecherche->hide();
  ui->tableau->setFocus(Qt::OtherFocusReason);
}

void frmRessource::filtre() {
  QTableView* t = ui->tableau;
  const int montrees = filtrage.appliquer(t, *modele, ui->recherche->text(), ui->manquantsseuls->isChecked());
  ui->comptelignes->setText(textelignes.arg(montrees).arg(modele->rowCount()));
  // The current cell stays among the rows shown, for the keys that act on it.
  const int r = t->currentIndex().row();
  if (r >= 0 && t->isRowHidden(r)) {
    for (int k = 0; k < modele->rowCount(); ++k)
      if (!t->isRowHidden(k)) {
        t->setCurrentIndex(modele->index(k, qMax(0, t->currentIndex().column())));
        break;
      }
  }
}

void frmRessource::refiltre() {
  // A row edited stays in sight until the search changes; the count already
  // says how many rows it keeps now.
  if (!ui->barrerecherche->isVisible()) return;
  const int n = filtrage.compter(*modele, ui->recherche->text(), ui->manquantsseuls->isChecked());
  if (n < 0) return filtre();
  ui->comptelignes->setText(textelignes.arg(n).arg(modele->rowCount()));
}

void frmRessource::montreretat(const QString& texte) {
  ui->ligneetat->setText(texte);
  ui->ligneetat->show();
  minuterieetat->start();
}

void frmRessource::allermarque(int sens) {
  validecellule();
  QTableView* t = ui->tableau;
  const int c = qMax(0, t->currentIndex().column());
  bool repris = false;
  const int r = vuetextes::suivant(t, *modele, t->currentIndex().row(), c, sens, &repris);
  if (r < 0) {
    QApplication::beep();
    return;
  }
  if (repris) montreretat(chargetexte(sens > 0 ? textes::RepriseAuDebut : textes::RepriseALaFin));
  else ui->ligneetat->hide();
  t->setCurrentIndex(modele->index(r, c));
  t->scrollTo(modele->index(r, c));
  t->setFocus(Qt::OtherFocusReason);
}

void frmRessource::largeurnumeros() {
  QHeaderView* h = ui->tableau->verticalHeader();
  QString large;
  for (int r = 0; r < modele->rowCount(); ++r)
    if (modele->numero(r).size() > large.size()) large = modele->numero(r);
  QStyleOptionHeader opt;
  opt.initFrom(h);
  opt.text = large;
  opt.fontMetrics = h->fontMetrics();
  const QSize taille = h->style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), h);
  h->setMinimumWidth(qMax(taille.width(), h->sizeHint().width()));
}

void frmRessource::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!premiereapparition) return;
  premiereapparition = false;
  // The work starts on the first text the first translation lacks.
  const int n = modele->rowCount(), m = modele->columnCount();
  if (n == 0 || m == 0) return;
  const int c = m > 1 ? (modele->reference() == 0 ? 1 : 0) : 0;
  int r = 0;
  while (r < n && !modele->manque(r, c)) ++r;
  if (r == n) r = 0;
  ui->tableau->setCurrentIndex(modele->index(r, c));
  ui->tableau->scrollTo(modele->index(r, c));
  ui->tableau->setFocus(Qt::OtherFocusReason);
}
