#include "languages/frmRessource.h"
#include "ui_frmRessource.h"
#include "core/dialogues.h"
#include "core/etat.h"
#include "core/fichiers.h"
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

QAbstractButton* boutoncoin(QTableWidget* t) { return t->findChild<QAbstractButton*>(); }

} // namespace

frmRessource::frmRessource(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmRessource>()) {
  ui->setupUi(this);
  ui->tableau->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  ui->tableau->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  ui->tableau->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  ui->tableau->verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
  ui->tableau->viewport()->installEventFilter(this);
  ui->cellule->installEventFilter(this);
  if (QAbstractButton* coin = boutoncoin(ui->tableau)) coin->installEventFilter(this);

  connect(ui->tableau, &QTableWidget::cellClicked, this, [this] { tableau_Click(); });
  connect(ui->cellule, &QLineEdit::returnPressed, this, [this] { validecellule(); });
  connect(ui->MnuCopy, &QAction::triggered, this, [this] { MnuCopy_Click(); });
  connect(ui->MnuPaste, &QAction::triggered, this, [this] { MnuPaste_Click(); });
  connect(ui->MnuPrint, &QAction::triggered, this, [this] { MnuPrint_Click(); });
  connect(ui->cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
  connect(ui->annuler, &QPushButton::clicked, this, [this] { reject(); });

  const double fx = logicalDpiX() / TWIPSPARPOUCE, fy = logicalDpiY() / TWIPSPARPOUCE;
  setMinimumSize(qCeil(3150 * fx), qCeil(955 * fy));
  resize(qRound(8625 * fx), qRound(5175 * fy));
  charge();
}

frmRessource::~frmRessource() = default;

void frmRessource::charge() {
  setWindowTitle(chargetexte(610));
  ui->MnuCopy->setText(chargetexte(1206));
  ui->MnuPaste->setText(chargetexte(1207));
  ui->MnuPrint->setText(chargetexte(1203));
  ui->cmdOk->setText(chargetexte(4));
  ui->annuler->setText(chargetexte(1118));

  const int n = qBound(0, int(etat().nombrelangues), MAXLANGUES);
  QString illisible;
  {
    CurseurOccupe occupe;
    ui->tableau->setColumnCount(n);
    if (QAbstractButton* coin = boutoncoin(ui->tableau)) coin->setText(QStringLiteral("N°"));
    affichetableau();
    QStringList noms, fichiers;
    for (int j = 1; j <= n; ++j) {
      noms.append(etat().tablelangues[j].texte);
      fichiers.append(ressource::fichierlangue(etat().tablelangues[j].extension));
    }
    ui->tableau->setHorizontalHeaderLabels(noms);
    if (n == 0) return;

    const ressource::Textes t = ressource::charger(fichiers);
    codages = t.codages;
    const int lignes = int(t.numeros.size());
    ui->tableau->setUpdatesEnabled(false);
    ui->tableau->setRowCount(lignes);
    ui->tableau->setVerticalHeaderLabels(t.numeros);
    for (int j = 0; j < n; ++j) {
      const QStringList& colonne = t.colonnes[j];
      for (int r = 0; r < lignes; ++r) ui->tableau->setItem(r, j, new QTableWidgetItem(colonne[r]));
    }
    ui->tableau->setUpdatesEnabled(true);
    if (!t.premierlu) illisible = t.raisonpremier.isEmpty() ? fichiers[0] : t.raisonpremier;
  }
  // Without the first file there are no numbers to show: say why the grid is empty.
  if (!illisible.isEmpty())
    dialogues().message(chargetexte(9124) + QStringLiteral("\r\n") + illisible, STYLE_ICONESTOP, chargetexte(610));
}

QString frmRessource::textecellule(int r, int j) const {
  if (r == 0 && j == 0) {
    const QAbstractButton* coin = boutoncoin(ui->tableau);
    return coin ? coin->text() : QString();
  }
  if (r == 0) {
    const QTableWidgetItem* it = ui->tableau->horizontalHeaderItem(j - 1);
    return it ? it->text() : QString();
  }
  if (j == 0) {
    const QTableWidgetItem* it = ui->tableau->verticalHeaderItem(r - 1);
    return it ? it->text() : QString();
  }
  const QTableWidgetItem* it = ui->tableau->item(r - 1, j - 1);
  return it ? it->text() : QString();
}

int frmRessource::nombrelignes() const { return ui->tableau->rowCount() + 1; }
int frmRessource::nombrecolonnes() const { return ui->tableau->columnCount() + 1; }

void frmRessource::affichetableau() {
  const double fx = logicalDpiX() / TWIPSPARPOUCE, fy = logicalDpiY() / TWIPSPARPOUCE;
  double largeur = width() / fx, hauteur = height() / fy;
  if (largeur < 3150 || hauteur < 955) {
    largeur = qMax(largeur, 3150.0);
    hauteur = qMax(hauteur, 955.0);
    resize(qCeil(largeur * fx), qCeil(hauteur * fy));
  }
  auto place = [&](QWidget* w, double x, double y, double l, double h) {
    w->setGeometry(qRound(x * fx), qRound(y * fy), qMax(0, int(qRound(l * fx))), qMax(0, int(qRound(h * fy))));
  };
  place(ui->cmdOk, 75, 120, 1400, 600);
  place(ui->annuler, 1550, 120, 1400, 600);
  place(ui->cellule, 3075, 180, largeur - 3150, 480);
  place(ui->tableau, 75, 880, largeur - 150, hauteur - 955);
  ui->tableau->verticalHeader()->setFixedWidth(qRound(500 * fx));
  const int n = ui->tableau->columnCount();
  if (n > 0) {
    const int colonne = qRound((largeur - 800) / n);
    for (int j = 0; j < n; ++j) ui->tableau->setColumnWidth(j, qRound(colonne * fx));
  }
}

void frmRessource::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  affichetableau();
}

bool frmRessource::eventFilter(QObject* objet, QEvent* e) {
  if (objet == ui->cellule) {
    if (e->type() == QEvent::FocusOut) {
      // A menu of the box itself or another window coming forward is not the
      // administrator leaving the cell.
      const Qt::FocusReason raison = static_cast<QFocusEvent*>(e)->reason();
      if (raison != Qt::PopupFocusReason && raison != Qt::ActiveWindowFocusReason) validecellule();
    } else if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
      abandonnecellule();
      return true;
    }
  } else if (objet == ui->tableau->viewport()) {
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
      // The right button keeps the selection that the menu acts on.
      if (static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) return true;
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

void frmRessource::tableau_Click() {
  validecellule();
  const int r = ui->tableau->currentRow(), c = ui->tableau->currentColumn();
  const QTableWidgetItem* it = ui->tableau->item(r, c);
  if (r < 0 || c < 0 || !it) return;
  ligneeditee = r + 1;
  colonneeditee = c + 1;
  ui->cellule->setText(it->text());
  ui->cellule->show();
  edition = true;
  ui->cellule->setFocus(Qt::MouseFocusReason);
}

void frmRessource::validecellule() {
  if (!edition) return;
  edition = false;
  // The cell recorded at the click, whatever cell is current now.
  if (QTableWidgetItem* it = ui->tableau->item(ligneeditee - 1, colonneeditee - 1)) {
    const QString texte = surunelignes(ui->cellule->text());
    if (texte != it->text()) {
      it->setText(texte);
      modifie = true;
    }
  }
  const bool avaitfocus = ui->cellule->hasFocus();
  ui->cellule->hide();
  if (avaitfocus) ui->tableau->setFocus(Qt::OtherFocusReason);
}

void frmRessource::abandonnecellule() {
  if (!edition) return;
  edition = false;
  ui->cellule->hide();
  ui->tableau->setFocus(Qt::OtherFocusReason);
}

QTableWidgetSelectionRange frmRessource::bloc() const {
  const QList<QTableWidgetSelectionRange> blocs = ui->tableau->selectedRanges();
  if (!blocs.isEmpty()) return blocs.first();
  const int r = ui->tableau->currentRow(), c = ui->tableau->currentColumn();
  if (r >= 0 && c >= 0) return QTableWidgetSelectionRange(r, c, r, c);
  return QTableWidgetSelectionRange();
}

QString frmRessource::textebloc(const QString& finligne) const {
  const QTableWidgetSelectionRange b = bloc();
  if (b.rowCount() <= 0 || b.columnCount() <= 0) return QString();
  QStringList lignes;
  for (int r = b.topRow(); r <= b.bottomRow(); ++r) {
    QStringList cellules;
    for (int c = b.leftColumn(); c <= b.rightColumn(); ++c) {
      const QTableWidgetItem* it = ui->tableau->item(r, c);
      cellules.append(it ? it->text() : QString());
    }
    lignes.append(cellules.join(u'\t'));
  }
  return lignes.join(finligne);
}

void frmRessource::MnuCopy_Click() {
  validecellule();
  const QTableWidgetSelectionRange b = bloc();
  if (b.rowCount() <= 0 || b.columnCount() <= 0) return;
  QGuiApplication::clipboard()->setText(textebloc(FINLIGNE));
}

void frmRessource::MnuPaste_Click() {
  validecellule();
  QString texte = QGuiApplication::clipboard()->text();
  const QTableWidgetSelectionRange b = bloc();
  if (texte.isEmpty() || b.rowCount() <= 0 || b.columnCount() <= 0) return;
  // Whatever line ends the program that copied used; the one after the last row is not a row.
  texte.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
  if (texte.endsWith(u'\n')) texte.chop(1);
  QList<QStringList> lignes;
  for (const QString& l : texte.split(u'\n')) lignes.append(l.split(u'\t'));

  int hauteur = b.rowCount(), largeur = b.columnCount();
  if (hauteur == 1 && largeur == 1) {
    // One cell selected: the block copied starts there.
    hauteur = int(lignes.size());
    largeur = 0;
    for (const QStringList& l : std::as_const(lignes)) largeur = qMax(largeur, int(l.size()));
  }
  hauteur = std::min({hauteur, int(lignes.size()), ui->tableau->rowCount() - b.topRow()});
  largeur = qMin(largeur, ui->tableau->columnCount() - b.leftColumn());
  for (int i = 0; i < hauteur; ++i) {
    const QStringList& cellules = lignes[i];
    for (int k = 0; k < qMin(largeur, int(cellules.size())); ++k) {
      QTableWidgetItem* it = ui->tableau->item(b.topRow() + i, b.leftColumn() + k);
      if (it && it->text() != cellules[k]) {
        it->setText(cellules[k]);
        modifie = true;
      }
    }
  }
}

void frmRessource::MnuPrint_Click() {
  validecellule();
  const QPrinterInfo defaut = QPrinterInfo::defaultPrinter();
  if (defaut.isNull()) {
    dialogues().message(chargetexte(9122), STYLE_OK, chargetexte(9123));
    return;
  }
  QPrinter imprimante(defaut, QPrinter::HighResolution);
  imprime(&imprimante);
}

void frmRessource::imprime(QPrinter* imprimante) {
  const QString texte = textebloc(QStringLiteral("\n"));
  if (texte.isEmpty() && bloc().rowCount() <= 0) return;
  imprimante->setDocName(windowTitle());
  QTextDocument document;
  document.setDefaultFont(font());
  document.setPlainText(texte);
  document.print(imprimante);
}

void frmRessource::cmdOk_Click() {
  validecellule();
  if (!modifie) {
    accept();
    return;
  }
  const QString question = chargetexte(611) + QStringLiteral("\r\n") + chargetexte(612) + QStringLiteral(" ?");
  if (dialogues().message(question, STYLE_OUINON + STYLE_ICONEQUESTION + STYLE_DEFAUT2, chargetexte(610)) !=
      REPONSE_OUI) {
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
  if (!copieratomique(fichier, copie, &raison)) return false;
  sauvegardes.insert(fichier);
  return true;
}

bool frmRessource::enregistre() {
  const int lignes = ui->tableau->rowCount();
  QStringList numeros;
  for (int r = 1; r <= lignes; ++r) numeros.append(textecellule(r, 0));

  QStringList echecs, avertissements;
  for (int i = 1; i < nombrecolonnes(); ++i) {
    const descriptionlangue& langue = etat().tablelangues[i];
    const QString fichier = ressource::fichierlangue(langue.extension);
    QStringList textes;
    for (int r = 1; r <= lignes; ++r) textes.append(textecellule(r, i));

    QString raison, avertissement;
    QStringList refuses;
    const std::optional<QByteArray> contenu = ressource::composer(
        numeros, textes, codages.value(i - 1, encodage::Codage::Windows1252), &refuses);
    bool ecrit = false;
    if (!contenu)
      raison = chargetexte(9127) + QLatin1Char(' ') + refuses.join(QStringLiteral(", "));
    else if (sauvegarde(fichier, ressource::fichiersauvegarde(langue.extension), raison))
      ecrit = ecrireatomique(fichier, *contenu, &raison, &avertissement);
    if (!avertissement.isEmpty()) avertissements.append(avertissement);
    if (!ecrit) {
      const QString nom = langue.texte.isEmpty() ? chargetexte(9125) : langue.texte;
      echecs.append(QStringLiteral("%1 (RES2000.%2) : %3").arg(nom, langue.extension, raison));
    }
  }
  if (!avertissements.isEmpty())
    dialogues().message(chargetexte(9300) + QStringLiteral("\r\n") + avertissements.join(QStringLiteral("\r\n")),
                        STYLE_ICONESTOP, chargetexte(9301));
  if (echecs.isEmpty()) return true;
  dialogues().message(chargetexte(9120) + QStringLiteral("\r\n") + echecs.join(QStringLiteral("\r\n")) +
                          QStringLiteral("\r\n") + chargetexte(9121),
                      STYLE_ICONESTOP, chargetexte(9102));
  return false;
}
