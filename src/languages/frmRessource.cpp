#include "languages/frmRessource.h"
#include "ui_frmRessource.h"
#include "core/cheminslangues.h"
#include "core/dialogues.h"
#include "core/etat.h"
#include "core/fichiers.h"
#include "core/noms.h"
#include "core/profil.h"
#include "core/numerostextes.h"
#include "core/textes.h"
#include "languages/textesressource.h"
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStyleOptionHeader>
#include <QTextDocument>

namespace {

// Sizes of this window are given in twips, 1/1440 inch.
constexpr double TWIPSPARPOUCE = 1440.0;

#ifdef Q_OS_WIN
const QString FINLIGNE = QStringLiteral("\r\n");
#else
const QString FINLIGNE = QStringLiteral("\n");
#endif

// A text is one line of its file.
QString surunelignes(QString t) {
  return t.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
}

class CurseurOccupe {
public:
  CurseurOccupe() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~CurseurOccupe() { QApplication::restoreOverrideCursor(); }
};

QAbstractButton* boutoncoin(QTableView* t) { return t->findChild<QAbstractButton*>(); }

} // namespace

frmRessource::frmRessource(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmRessource>()) {
  ui->setupUi(this);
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

  const double fx = logicalDpiX() / TWIPSPARPOUCE, fy = logicalDpiY() / TWIPSPARPOUCE;
  setMinimumSize(qCeil(3150 * fx), qCeil(955 * fy));
  ui->cmdOk->setMinimumWidth(qRound(1400 * fx));
  ui->annuler->setMinimumWidth(qRound(1400 * fx));
  resize(taillememorisee());
  charge();
  marquemanquants();
}

frmRessource::~frmRessource() = default;

void frmRessource::charge() {
  setWindowTitle(chargetexte(textes::TextesDesLangues));
  ui->MnuCopy->setText(chargetexte(textes::Copier));
  ui->MnuPaste->setText(chargetexte(textes::Coller));
  ui->MnuPrint->setText(chargetexte(textes::Imprimer));
  ui->cmdOk->setText(chargetexte(textes::Valider));
  ui->annuler->setText(chargetexte(textes::Annuler));

  const int langues = qBound(0, int(etat().nombrelangues), MAXLANGUES);
  QString illisible;
  QStringList refusees, tropgrandes;
  {
    CurseurOccupe occupe;
    // One column a file: a language whose extension could name another file
    // is never opened, and languages that share a file share its column (two
    // columns would each overwrite the other's edits).
    QStringList noms, fichiers;
    QHash<QString, int> colonnedufichier;
    extensionscolonnes.clear();
    for (int j = 1; j <= langues; ++j) {
      const descriptionlangue& d = etat().tablelangues[j];
      if (!extensionpermise(d.extension)) {
        refusees.append(QStringLiteral("%1 (%2)").arg(d.texte.isEmpty() ? chargetexte(textes::LangueSansNom) : d.texte, d.extension));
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
    if (!fichiers.isEmpty()) {
      t = ressource::charger(fichiers);
      if (!t.premierlu && t.ouverts.value(0)) illisible = t.raisonpremier.isEmpty() ? fichiers[0] : t.raisonpremier;
      // A file past the cap gets no column: it is neither shown nor written.
      for (qsizetype k = fichiers.size() - 1; k >= 0; --k) {
        if (t.ouverts.value(k)) continue;
        tropgrandes.prepend(QStringLiteral("%1 (%2)").arg(noms[k], nomfichierlangue(extensionscolonnes[k])));
        for (auto* liste : {&noms, &fichiers, &extensionscolonnes}) liste->removeAt(k);
        t.colonnes.removeAt(k);
        t.codages.removeAt(k);
        t.originaux.removeAt(k);
      }
      codages = t.codages;
      lus = t.colonnes;
      originaux = t.originaux;
    }
    // The grid shows the texts read, sharing them until one is edited.
    QList<QStringList> colonnes = t.colonnes;
    colonnes.resize(fichiers.size());
    modele->remplir(std::move(t.numeros), std::move(colonnes), std::move(noms));
  }
  if (!refusees.isEmpty())
    dialogues().message(chargetexte(textes::LanguesNonOuvertes) + QStringLiteral("\r\n") + refusees.join(QStringLiteral("\r\n")),
                        Icone::Stop, chargetexte(textes::TextesDesLangues));
  if (!tropgrandes.isEmpty())
    dialogues().message(chargetexte(textes::LanguesTropGrandes).arg(ressource::PLAFONDLANGUES >> 20) +
                            QStringLiteral("\r\n") + tropgrandes.join(QStringLiteral("\r\n")),
                        Icone::Stop, chargetexte(textes::TextesDesLangues));
  // Without the first file there are no numbers to show: say why the grid is empty.
  if (!illisible.isEmpty())
    dialogues().message(chargetexte(textes::PremiereLangueIllisible) + QStringLiteral("\r\n") + illisible, Icone::Stop, chargetexte(textes::TextesDesLangues));
}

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
  // The layouts place the band and the grid; the box of a long text lies over them.
  placeetendue();
}

bool frmRessource::eventFilter(QObject* objet, QEvent* e) {
  if (objet == ui->cellule || objet == etendue) {
    if (e->type() == QEvent::FocusOut) {
      // A menu of the box itself or another window coming forward is not the
      // administrator leaving the cell.
      const Qt::FocusReason raison = static_cast<QFocusEvent*>(e)->reason();
      if (raison != Qt::PopupFocusReason && raison != Qt::ActiveWindowFocusReason) validecellule();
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
  if (modele->changer(ligneeditee - 1, colonneeditee - 1, texte)) modifie = true;
  const bool avaitfocus = ui->cellule->hasFocus() || etendue->hasFocus();
  ui->cellule->hide();
  etendue->hide();
  if (avaitfocus) ui->tableau->setFocus(Qt::OtherFocusReason);
}

void frmRessource::abandonnecellule() {
  if (!edition) return;
  edition = false;
  ui->cellule->hide();
  etendue->hide();
  ui->tableau->setFocus(Qt::OtherFocusReason);
}

QItemSelectionRange frmRessource::bloc() const {
  const QItemSelection blocs = ui->tableau->selectionModel()->selection();
  if (!blocs.isEmpty()) return blocs.first();
  const QModelIndex i = ui->tableau->currentIndex();
  return i.isValid() ? QItemSelectionRange(i) : QItemSelectionRange();
}

QString frmRessource::textebloc(const QString& finligne) const {
  const QItemSelectionRange b = bloc();
  if (!b.isValid()) return QString();
  QStringList lignes;
  for (int r = b.top(); r <= b.bottom(); ++r) {
    if (ui->tableau->isRowHidden(r)) continue; // a search hides what it leaves out
    QStringList cellules;
    for (int c = b.left(); c <= b.right(); ++c) cellules.append(modele->texte(r, c));
    lignes.append(cellules.join(u'\t'));
  }
  return lignes.join(finligne);
}

void frmRessource::copier() {
  validecellule();
  if (!bloc().isValid()) return;
  QGuiApplication::clipboard()->setText(textebloc(FINLIGNE));
}

void frmRessource::coller() {
  validecellule();
  QString texte = QGuiApplication::clipboard()->text();
  const QItemSelectionRange b = bloc();
  if (texte.isEmpty() || !b.isValid()) return;
  // Whatever line ends the program that copied used; the one after the last row is not a row.
  texte.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
  if (texte.endsWith(u'\n')) texte.chop(1);
  QList<QStringList> lignes;
  for (const QString& l : texte.split(u'\n')) lignes.append(l.split(u'\t'));

  int largeur = b.width();
  int fin = b.bottom();
  if (b.height() == 1 && largeur == 1) {
    // One cell selected: the block copied starts there.
    fin = modele->rowCount() - 1;
    largeur = 0;
    for (const QStringList& l : std::as_const(lignes)) largeur = qMax(largeur, int(l.size()));
  }
  // Rows a search hides are neither seen nor pasted over.
  QList<int> rangs;
  for (int r = b.top(); r <= fin && rangs.size() < lignes.size(); ++r)
    if (!ui->tableau->isRowHidden(r)) rangs.append(r);
  const int hauteur = int(rangs.size());
  largeur = qMin(largeur, modele->columnCount() - b.left());
  for (int i = 0; i < hauteur; ++i) {
    const QStringList& cellules = lignes[i];
    for (int k = 0; k < qMin(largeur, int(cellules.size())); ++k)
      if (modele->changer(rangs[i], b.left() + k, cellules[k])) modifie = true;
  }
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
  const QString texte = textebloc(QStringLiteral("\n"));
  if (texte.isEmpty() && !bloc().isValid()) return;
  imprimante->setDocName(windowTitle());
  QTextDocument document;
  document.setDefaultFont(font());
  document.setPlainText(texte);
  document.print(imprimante);
}

void frmRessource::enregistreretfermer() {
  validecellule();
  if (!modifie) {
    accept();
    return;
  }
  const QString question = chargetexte(textes::TextesReecrits) + QStringLiteral("\r\n") + enquestion(chargetexte(textes::EnregistrerModifications));
  if (dialogues().message(question, {Boutons::OuiNon, Icone::Question, BoutonParDefaut::Deuxieme}, chargetexte(textes::TextesDesLangues)) !=
      Reponse::Oui) {
    reject();
    return;
  }
  if (enregistre()) accept();
}

bool frmRessource::sauvegarde(const QString& fichier, const QString& copie, QString& raison) {
  if (!existefichier(fichier)) return true;
  // A read-only file stays as it is, even in a folder that would let it be replaced.
  QFile essai(fichier);
  if (!essai.open(QIODevice::WriteOnly | QIODevice::Append)) {
    raison = essai.errorString();
    return false;
  }
  essai.close();
  if (sauvegardes.contains(fichier)) return true;
  if (const Resultat r = copieratomique(fichier, copie); !r) {
    raison = r.raison();
    return false;
  }
  sauvegardes.insert(fichier);
  return true;
}

bool frmRessource::enregistre() {
  const int lignes = modele->rowCount();
  QStringList numeros;
  for (int r = 1; r <= lignes; ++r) numeros.append(textecellule(r, 0));

  QStringList echecs, avertissements;
  for (int i = 1; i < nombrecolonnes(); ++i) {
    // Only files of checked extensions have columns.
    const QString extension = extensionscolonnes.value(i - 1);
    if (!extensionpermise(extension)) continue;
    const QString fichier = fichierlangue(extension);
    QStringList textes;
    for (int r = 1; r <= lignes; ++r) textes.append(textecellule(r, i));

    QString raison;
    QStringList refuses;
    const encodage::Codage codage = codages.value(i - 1, encodage::Codage::Windows1252);
    // The rows the file's coding can hold are written; the others keep their
    // old text and are named.
    const QByteArray contenu =
        ressource::composer(numeros, textes, codage, &refuses, lus.value(i - 1), i > 1, originaux.value(i - 1));
    bool ecrit = false;
    if (codage == encodage::Codage::Illisible)
      raison = chargetexte(TEXTECODAGEILLISIBLE);
    else if (!contenu.isEmpty() && sauvegarde(fichier, fichiersauvegarde(extension), raison)) {
      const Resultat r = ecrireatomique(fichier, contenu);
      ecrit = bool(r);
      raison = r.raison();
      if (!r.avertissement().isEmpty()) avertissements.append(r.avertissement());
    }
    if (!refuses.isEmpty()) {
      const QString lignesrefusees = chargetexte(textes::CaracteresImpossibles) + QLatin1Char(' ') + refuses.join(QStringLiteral(", "));
      raison = ecrit ? lignesrefusees : lignesrefusees + QStringLiteral(" ; ") + raison;
    }
    if (!ecrit || !refuses.isEmpty()) {
      const QString titre = textecellule(0, i);
      const QString nom = titre.isEmpty() ? chargetexte(textes::LangueSansNom) : titre;
      echecs.append(avecvaleur(QStringLiteral("%1 (%2)").arg(nom, nomfichierlangue(extension)), raison));
    }
  }
  if (!avertissements.isEmpty())
    dialogues().message(chargetexte(textes::DroitsPerdus) + QStringLiteral("\r\n") + avertissements.join(QStringLiteral("\r\n")),
                        Icone::Stop, chargetexte(textes::TitreDroitsPerdus));
  if (echecs.isEmpty()) return true;
  dialogues().message(chargetexte(textes::TextesNonEnregistres) + QStringLiteral("\r\n") + echecs.join(QStringLiteral("\r\n")) +
                          QStringLiteral("\r\n") + chargetexte(textes::ModificationsAffichees),
                      Icone::Stop, chargetexte(textes::TitreEcritureImpossible));
  return false;
}
