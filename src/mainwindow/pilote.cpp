#include "mainwindow/pilote.h"
#include "ui_pilote.h"

#include "core/dialogues.h"
#include "core/etat.h"
#include "core/fichiers.h"
#include "core/parametres.h"
#include "core/textes.h"
#include "languages/listelangues.h"
#include "settingsdialogs/basededonnees.h"
#include "settingsdialogs/emplacements.h"
#include "settingsdialogs/misenpage.h"
#include "settingsdialogs/modifieliste.h"
#include "toolbar/ongletoutils.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QToolButton>
#include <QUrl>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// ---------------------------------------------------------------------------
// Initialisation, in order. A caption is text n; a value follows the rule word
// of the control's catalogue row; the steps that are not a plain caption or
// value are numbered procedures.
enum Action { LEGENDE, VALEUR, INFOBULLE, ONGLET, ETAPE };
enum Etape {
  TITRE, UNITES, LANGUES, CADRAGES, EMPLACEMENTS, EJECTION_DOCUMENTS, EJECTION_DOSSIERS,
  MAJCHEMIN, LISTES, COULEUR, OUTILS
};
struct Pas {
  Action action;
  const char* nom;
  int numero;
};

const Pas INITIALISATION[] = {
  // 1 (the language block captions its own controls with its step below)
  {LEGENDE, "creationbase", 9000}, {LEGENDE, "Checkediteur", 105},
  // 2
  {ONGLET, "0", 2150}, {ONGLET, "1", 2151}, {ONGLET, "2", 33},
  {ONGLET, "3", 2152}, {ONGLET, "4", 35}, {ONGLET, "5", 8010},
  {ONGLET, "6", 4000}, {ONGLET, "7", 34},
  // 3
  {ETAPE, "", TITRE}, {LEGENDE, "Labelpilote", 5000},
  // 4
  {LEGENDE, "Frame1", 105}, {LEGENDE, "Frame3", 8}, {LEGENDE, "Checkfond", 30}, {LEGENDE, "Checkfond2", 30},
  {LEGENDE, "checkrestaurefen", 31}, {LEGENDE, "Labelunit", 1241}, {ETAPE, "", UNITES}, {VALEUR, "listeunites", 0},
  // 5
  {LEGENDE, "Frame2", 2120}, {LEGENDE, "checkmarquerechercheautomatique", 2601},
  {LEGENDE, "labelcouleurmarquage", 2602}, {LEGENDE, "Checkmarquebold", 2603},
  {LEGENDE, "checkmarqueitalic", 2604}, {LEGENDE, "Checkquitte", 4210}, {LEGENDE, "repriseparamimpr", 4407},
  {LEGENDE, "checkprintereject", 4400}, {LEGENDE, "checkprinterline", 4401},
  {LEGENDE, "checkprinterejectd", 4400}, {LEGENDE, "checkprinterlined", 4401}, {LEGENDE, "Valider", 4},
  // 6
  {ETAPE, "", LANGUES},
  // 7
  {VALEUR, "Checkediteur", 0},
  {VALEUR, "margehaute", 0}, {VALEUR, "margebasse", 0}, {VALEUR, "margegauche", 0}, {VALEUR, "margedroite", 0},
  {VALEUR, "margentete", 0}, {VALEUR, "margepiedpage", 0}, {VALEUR, "texteentete", 0}, {VALEUR, "textepied", 0},
  {VALEUR, "checknumero1", 0}, {VALEUR, "checknumero2", 0},
  {VALEUR, "margehauted", 0}, {VALEUR, "margebassed", 0}, {VALEUR, "margegauched", 0}, {VALEUR, "margedroited", 0},
  {VALEUR, "margenteted", 0}, {VALEUR, "margepiedpaged", 0}, {VALEUR, "texteenteted", 0}, {VALEUR, "textepiedd", 0},
  {VALEUR, "checknumero1d", 0}, {VALEUR, "checknumero2d", 0},
  // 8
  {LEGENDE, "labelmajnet", 7000},
  {LEGENDE, "Framemarges", 1325}, {LEGENDE, "labelmargehaute", 2225}, {LEGENDE, "Labelmargebassse", 2226},
  {LEGENDE, "labelmargegauche", 1329}, {LEGENDE, "labelmargedroite", 1503}, {LEGENDE, "frameentete", 2231},
  {LEGENDE, "labelmargeentete", 2225}, {LEGENDE, "checknumero1", 2233}, {LEGENDE, "labeltexte1", 2121},
  {LEGENDE, "framepieddepage", 2232}, {LEGENDE, "labelmargepied", 2226}, {LEGENDE, "checknumero2", 2233},
  {LEGENDE, "labeltexte2", 2121},
  {LEGENDE, "Framemargesd", 1325}, {LEGENDE, "labelmargehauted", 2225}, {LEGENDE, "Labelmargebasssed", 2226},
  {LEGENDE, "labelmargegauched", 1329}, {LEGENDE, "labelmargedroited", 1503}, {LEGENDE, "frameenteted", 2231},
  {LEGENDE, "labelmargeenteted", 2225}, {LEGENDE, "checknumero1d", 2233}, {LEGENDE, "labeltexte1d", 2121},
  {LEGENDE, "framepieddepaged", 2232}, {LEGENDE, "labelmargepiedd", 2226}, {LEGENDE, "checknumero2d", 2233},
  {LEGENDE, "labeltexte2d", 2121},
  {VALEUR, "checkchoiximprimante", 0}, {LEGENDE, "checkchoiximprimante", 2230},
  {VALEUR, "checkchoiximprimanted", 0}, {LEGENDE, "checkchoiximprimanted", 2230},
  // 9
  {LEGENDE, "Check1", 1705}, {VALEUR, "Check1", 0}, {LEGENDE, "Check2", 2183}, {VALEUR, "Check2", 0},
  {LEGENDE, "Check3", 2200}, {VALEUR, "Check3", 0}, {LEGENDE, "Check4", 2210}, {VALEUR, "Check4", 0},
  {LEGENDE, "Check5", 3005}, {VALEUR, "Check5", 0}, {LEGENDE, "Check6", 4500}, {VALEUR, "Check6", 0},
  {LEGENDE, "Check7", 3200}, {VALEUR, "Check7", 0}, {LEGENDE, "Check8", 8400}, {VALEUR, "Check8", 0},
  {LEGENDE, "Check9", 8350}, {VALEUR, "Check9", 0},
  // 10
  {ETAPE, "", CADRAGES},
  {VALEUR, "combocadretexteentete", 0}, {VALEUR, "combocadretextepied", 0}, {VALEUR, "combocadrenoentete", 0},
  {VALEUR, "combocadrenopied", 0}, {VALEUR, "combocadretexteenteted", 0}, {VALEUR, "combocadretextepiedd", 0},
  {VALEUR, "combocadrenoenteted", 0}, {VALEUR, "combocadrenopiedd", 0},
  // 11
  {VALEUR, "Checkfond", 0}, {VALEUR, "Checkfond2", 0}, {VALEUR, "Checkquitte", 0}, {VALEUR, "checkrestaurefen", 0},
  // 12 (the tool tab captions its own controls with its step below)
  {LEGENDE, "labeltools_5", 2410}, {LEGENDE, "labeltools_6", 2411},
  // 13
  {LEGENDE, "labelemplacementbase", 3100}, {LEGENDE, "labelemplacementediteur", 3101},
  {LEGENDE, "Labelemplacementdossiers", 4001}, {ETAPE, "", EMPLACEMENTS},
  {LEGENDE, "Labelnomdelaideweb", 7002}, {VALEUR, "textenomdelaideweb", 0},
  {LEGENDE, "testconnect", 7005}, {VALEUR, "testconnect", 0},
  {VALEUR, "checkprintereject", 0}, {VALEUR, "checkprinterline", 0}, {ETAPE, "", EJECTION_DOCUMENTS},
  {VALEUR, "checkprinterejectd", 0}, {VALEUR, "checkprinterlined", 0}, {ETAPE, "", EJECTION_DOSSIERS},
  {VALEUR, "commandemajnet", 0}, {ETAPE, "", MAJCHEMIN},
  // 14
  {LEGENDE, "framelink1", 8011}, {LEGENDE, "labelstylelien", 8012}, {LEGENDE, "labelavantelimine", 8013},
  {LEGENDE, "labelavantconserve", 8014}, {LEGENDE, "labelapreselimine", 8015},
  {LEGENDE, "labelapresconserve", 8016}, {LEGENDE, "Framelink2", 8200}, {LEGENDE, "labelàrechercher", 8201},
  {LEGENDE, "labelaprèsélémentsupprimer", 8202}, {LEGENDE, "Labellienconjonctions", 8203},
  {LEGENDE, "Labelélémentrenvoyant", 8204}, {LEGENDE, "Labelderniercité", 8205}, {LEGENDE, "Labelalias", 8206},
  {LEGENDE, "Labelpréfixe", 8207}, {LEGENDE, "labelconjonctionart", 8208},
  {INFOBULLE, "modiflistelien_0", 8017}, {INFOBULLE, "modiflistelien_1", 8017},
  {INFOBULLE, "modiflistelien_2", 8017}, {INFOBULLE, "modiflistelien_3", 8017}, {ETAPE, "", LISTES},
  // 15
  {VALEUR, "checkmarquerechercheautomatique", 0}, {VALEUR, "Checkmarquebold", 0},
  {VALEUR, "checkmarqueitalic", 0}, {ETAPE, "", COULEUR},
  // 16
  {ETAPE, "", OUTILS},
};

// The framing lists, in the order they receive their items.
const char* const LISTESCADRAGE[] = {
  "combocadretexteentete", "combocadretextepied", "combocadrenoentete", "combocadrenopied",
  "combocadretexteenteted", "combocadretextepiedd", "combocadrenoenteted", "combocadrenopiedd",
};

// ---------------------------------------------------------------------------
// Saving, in the order of writing. Rows that are not one control and one key
// are procedures of their own form.
enum class FormeEcrite {
  Drapeau, Marge, Index, Unite, Texte,
  Langues, ExtensionLangue, NombreOutils, Outils,
  EmplacementBase, EmplacementEditeur, EmplacementDossiers, ListeMots
};
struct LigneSauvegarde {
  int rang;
  const char* controle;
  const char* section;
  const char* cle;
  FormeEcrite forme;
};

using F = FormeEcrite;
const LigneSauvegarde SAUVEGARDE[] = {
  {1, "", "LANGUE", "", F::Langues},
  {2, "", "LANGUE", "EXTENSION", F::ExtensionLangue},
  {3, "commandemajnet", "WEB", "MAJCOMMANDE", F::Texte},
  {4, "cheminmajnet", "WEB", "MAJCHEMIN", F::Texte},
  {5, "checkchoiximprimante", "EDITEUR", "CHOIXIMPRIMANTE", F::Drapeau},
  {6, "checkprintereject", "EDITEUR", "EJECTIONAUTOMATIQUE", F::Drapeau},
  {7, "checkprinterline", "EDITEUR", "LIGNESEPARATRICE", F::Drapeau},
  {8, "margegauche", "EDITEUR", "PRINTERMARGEGAUCHE", F::Marge},
  {9, "margehaute", "EDITEUR", "PRINTERMARGEHAUTE", F::Marge},
  {10, "margebasse", "EDITEUR", "PRINTERMARGEBASSE", F::Marge},
  {11, "margedroite", "EDITEUR", "PRINTERMARGEDROITE", F::Marge},
  {12, "margentete", "EDITEUR", "PRINTERMARGEENTETE", F::Marge},
  {13, "margepiedpage", "EDITEUR", "PRINTERMARGEPIEDDEPAGE", F::Marge},
  {14, "checknumero1", "EDITEUR", "NOPAGEENTETE", F::Drapeau},
  {15, "checknumero2", "EDITEUR", "NOPAGEPIED", F::Drapeau},
  {16, "texteentete", "EDITEUR", "TEXTENTETE", F::Texte},
  {17, "textepied", "EDITEUR", "TEXTPIED", F::Texte},
  {18, "combocadrenoentete", "EDITEUR", "CADRAGENOPAGEENTETE", F::Index},
  {19, "combocadrenopied", "EDITEUR", "CADRAGENOPAGEPIED", F::Index},
  {20, "combocadretexteentete", "EDITEUR", "CADRAGETEXTENTETE", F::Index},
  {21, "combocadretextepied", "EDITEUR", "CADRAGETEXTPIED", F::Index},
  {22, "textenomdelaideweb", "WEB", "AIDE", F::Texte},
  {23, "testconnect", "WEB", "TESTCONNECT", F::Drapeau},
  {24, "checkchoiximprimanted", "EDITEUR", "CHOIXIMPRIMANTEDOSSIER", F::Drapeau},
  {25, "checkprinterejectd", "EDITEUR", "EJECTIONAUTOMATIQUEDOSSIER", F::Drapeau},
  {26, "checkprinterlined", "EDITEUR", "LIGNESEPARATRICEDOSSIER", F::Drapeau},
  {27, "margegauched", "EDITEUR", "PRINTERMARGEGAUCHEDOSSIER", F::Marge},
  {28, "margehauted", "EDITEUR", "PRINTERMARGEHAUTEDOSSIER", F::Marge},
  {29, "margebassed", "EDITEUR", "PRINTERMARGEBASSEDOSSIER", F::Marge},
  {30, "margedroited", "EDITEUR", "PRINTERMARGEDROITEDOSSIER", F::Marge},
  {31, "margenteted", "EDITEUR", "PRINTERMARGEENTETEDOSSIER", F::Marge},
  {32, "margepiedpaged", "EDITEUR", "PRINTERMARGEPIEDDEPAGEDOSSIER", F::Marge},
  {33, "checknumero1d", "EDITEUR", "NOPAGEENTETEDOSSIER", F::Drapeau},
  {34, "checknumero2d", "EDITEUR", "NOPAGEPIEDDOSSIER", F::Drapeau},
  {35, "texteenteted", "EDITEUR", "TEXTENTETEDOSSIER", F::Texte},
  {36, "textepiedd", "EDITEUR", "TEXTPIEDDOSSIER", F::Texte},
  {37, "combocadrenoenteted", "EDITEUR", "CADRAGENOPAGEENTETEDOSSIER", F::Index},
  {38, "combocadrenopiedd", "EDITEUR", "CADRAGENOPAGEPIEDDOSSIER", F::Index},
  {39, "combocadretexteenteted", "EDITEUR", "CADRAGETEXTENTETEDOSSIER", F::Index},
  {40, "combocadretextepiedd", "EDITEUR", "CADRAGETEXTPIEDDOSSIER", F::Index},
  {41, "", "TOOLS", "NOMBRE", F::NombreOutils},
  {42, "", "TOOLS", "", F::Outils},
  {43, "emplacementbase", "BASE", "CHEMIN", F::EmplacementBase},
  {44, "emplacementediteur", "EDITEUR", "CHEMIN", F::EmplacementEditeur},
  {45, "emplacementdossiers", "BASE", "DOSSIERS", F::EmplacementDossiers},
  {46, "Check1", "EDITEUR", "INCLURECODESTYLE", F::Drapeau},
  {47, "Check2", "EDITEUR", "CONTROLERLIENDESTRUCTION", F::Drapeau},
  {48, "Check3", "EDITEUR", "DOCUMENTVIDEDEMARRAGE", F::Drapeau},
  {49, "Check5", "EDITEUR", "FERMERSIDESTRUCTION", F::Drapeau},
  {50, "Check4", "EDITEUR", "CONFIRMERLESREMPLACEMENTS", F::Drapeau},
  {51, "Check7", "EDITEUR", "DETECTIONPROPRIETES", F::Drapeau},
  {52, "Check8", "EDITEUR", "DETECTIONLIENS", F::Drapeau},
  {53, "Check9", "EDITEUR", "STYLEAUTOMATIQUE", F::Drapeau},
  {54, "Check6", "EDITEUR", "ENREGISTREMENTAUTOMATIQUE", F::Drapeau},
  {55, "listeunites", "EDITEUR", "UNITE", F::Unite},
  {56, "cboStyle", "EDITEUR", "GENERATEURLIENSTYLE", F::Texte},
  // The word lists held in memory, not the list controls.
  {57, "", "EDITEUR", "GENERATEURLIENAVANTCONSERVE", F::ListeMots},
  {57, "", "EDITEUR", "GENERATEURLIENAVANTSUPPRIME", F::ListeMots},
  {57, "", "EDITEUR", "GENERATEURLIENAPRESCONSERVE", F::ListeMots},
  {57, "", "EDITEUR", "GENERATEURLIENAPRESSUPPRIME", F::ListeMots},
  {57, "", "EDITEUR", "GENERATEURARECHERCHER", F::ListeMots},
  {57, "", "EDITEUR", "GENERATEURPRESELEMENTSUPPRIMER", F::ListeMots},
  {57, "", "EDITEUR", "GENERATEURCONJONCTIONS", F::ListeMots},
  {57, "", "EDITEUR", "GENERATEURELEMENTRENVOYANT", F::ListeMots},
  {57, "", "EDITEUR", "GENERATEURDERNIERCITE", F::ListeMots},
  {57, "", "EDITEUR", "GENERATEURALIAS", F::ListeMots},
  {57, "", "EDITEUR", "GENERATEURPREFIXE", F::ListeMots},
  {57, "", "EDITEUR", "GENERATEURCONJONCTIONSART", F::ListeMots},
};

// The options stored the moment they are clicked.
struct OptionImmediate {
  const char* controle;
  const char* section;
  const char* cle;
};
const OptionImmediate OPTIONSIMMEDIATES[] = {
  {"Checkediteur", "PILOTE", "EDITEUR"},
  {"Checkfond", "GENERALITES", "FOND"},
  {"Checkfond2", "EDITEUR", "FOND"},
  {"Checkquitte", "GENERALITES", "CHECKQUIT"},
  {"checkrestaurefen", "GENERALITES", "RESTAUREFEN"},
  {"checkmarquerechercheautomatique", "RECHERCHE", "MARQUEAUTO"},
  {"Checkmarquebold", "RECHERCHE", "MARQUEBOLD"},
  {"checkmarqueitalic", "RECHERCHE", "MARQUEITALIC"},
};

qint64 entier(const Valeur& v) {
  return std::visit([](const auto& x) -> qint64 {
    using T = std::decay_t<decltype(x)>;
    if constexpr (std::is_same_v<T, bool>) return x ? 1 : 0;
    else if constexpr (std::is_same_v<T, QString>) return x.trimmed().toLongLong();
    else return qint64(x);
  }, v);
}

QString texte(const Valeur& v) {
  if (const QString* s = std::get_if<QString>(&v)) return *s;
  return QString::number(entier(v));
}

// The catalogue row of each control, by objectName.
const QHash<QString, int>& lignesparcontrole() {
  static const QHash<QString, int> table = [] {
    QHash<QString, int> t;
    const auto& c = catalogue();
    for (int i = 0; i < int(c.size()); ++i)
      if (!c[i].controle.isEmpty()) t.insert(c[i].controle, i);
    return t;
  }();
  return table;
}

void fixerlegende(QWidget* w, const QString& t) {
  if (auto* l = qobject_cast<QLabel*>(w)) {
    l->setTextFormat(Qt::PlainText);
    l->setText(t);
  } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    b->setText(t);
  } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
    g->setTitle(t);
  } else if (w) {
    w->setWindowTitle(t);
  }
}

QColor couleurbgr(quint32 c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

QString version() {
  return QStringLiteral("%1.%2.%3").arg(PILOTE_VERSION_MAJOR).arg(PILOTE_VERSION_MINOR).arg(PILOTE_VERSION_PATCH);
}

} // namespace

// ---------------------------------------------------------------------------

static void chargeimages() {
  // The pictures live in a static library: their registration must be asked for.
  Q_INIT_RESOURCE(pilote);
}

pilote::pilote(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::pilote>()) {
  chargeimages();
  ui->setupUi(this);
  ui->misenpagedossiers->fixerfamille(Famille::Dossiers);

  afficherlogo();
  // An icon made from the file name also takes its @2x picture.
  const QIcon icone(QStringLiteral(":/images/appicon.png"));
  if (!icone.availableSizes().isEmpty()) setWindowIcon(icone);
  QFont grand = ui->Labelpilote->font();
  grand.setBold(true);
  grand.setPointSizeF(grand.pointSizeF() * 1.25);
  ui->Labelpilote->setFont(grand);

  initialiser();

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

  for (const OptionImmediate& o : OPTIONSIMMEDIATES) {
    auto* c = findChild<QCheckBox*>(u(o.controle));
    const QString section = u(o.section), cle = u(o.cle);
    connect(c, &QCheckBox::clicked, this, [this, c, section, cle] { optionimmediate(c, section, cle); });
  }
  connect(ui->casecouleurmarque, &QToolButton::clicked, this, &pilote::choisircouleur);
  connect(ui->Valider, &QPushButton::clicked, this, &pilote::valider);
  for (int i = 0; i < NOMBRELISTES; ++i) {
    auto* b = findChild<QPushButton*>(QStringLiteral("modiflistelien_%1").arg(i));
    connect(b, &QPushButton::clicked, this, [this, i] { modifieliste_(i); });
  }
  connect(ui->repriseparamimpr, &QPushButton::clicked, this,
          [this] { reprendremisenpage(*ui->misenpagedocuments, *ui->misenpagedossiers); });
  QLineEdit* const emplacements[] = {ui->emplacementbase, ui->emplacementediteur, ui->emplacementdossiers};
  QPushButton* const parcourir[] = {ui->selectionbase_0, ui->selectionbase_1, ui->selectionbase_2};
  for (int i = 0; i < 3; ++i)
    connect(parcourir[i], &QPushButton::clicked, this, [i, boite = emplacements[i]] { selectionbase(i, boite); });
  connect(ui->selectionmajnet, &QPushButton::clicked, this,
          [this] { selectionmajnet(ui->commandemajnet, ui->cheminmajnet); });
  connect(ui->creationbase, &QPushButton::clicked, this, [] { creationbase(); });

  auto* aide = new QShortcut(QKeySequence::HelpContents, this);
  aide->setContext(Qt::WindowShortcut);
  connect(aide, &QShortcut::activated, this, &pilote::afficheaide);

  // All eight tabs stay readable in one row, whatever the language.
  ui->onglet->setMinimumWidth(ui->onglet->tabBar()->sizeHint().width() + 8);
  ui->onglet->setCurrentIndex(0);
  // Opens large enough for every text of the interface language.
  resize(size().expandedTo(minimumSizeHint()));
}

pilote::~pilote() = default;

QWidget* pilote::controle(const QString& nom) const { return findChild<QWidget*>(nom); }

void pilote::initialiser() {
  for (const Pas& p : INITIALISATION) appliquerpas(p.action, p.nom, p.numero);
}

void pilote::appliquerpas(int action, const char* nom, int numero) {
  const QString n = u(nom);
  switch (action) {
  case LEGENDE:
    fixerlegende(controle(n), chargetexte(qint16(numero)));
    break;
  case INFOBULLE:
    // A tip that looks like markup would be taken as rich text: keep it literal.
    if (QWidget* w = controle(n)) {
      const QString t = chargetexte(qint16(numero));
      w->setToolTip(t.isEmpty() ? QString() : Qt::convertFromPlainText(t, Qt::WhiteSpacePre));
    }
    break;
  case ONGLET:
    ui->onglet->setTabText(n.toInt(), chargetexte(qint16(numero)));
    break;
  case VALEUR: {
    const auto it = lignesparcontrole().constFind(n);
    QWidget* w = controle(n);
    if (it == lignesparcontrole().constEnd() || !w) {
      qWarning("pilote: no setting for control %s", nom);
      break;
    }
    const LigneCatalogue& l = catalogue()[*it];
    appliquerregle(w, l.regle, etat().parametres.at(*it));
    break;
  }
  case ETAPE:
    etapespeciale(numero);
    break;
  }
}

void pilote::appliquerregle(QWidget* w, Regle r, const Valeur& v) {
  const qint64 n = entier(v);
  switch (r) {
  case Regle::Coche:
    if (auto* c = qobject_cast<QCheckBox*>(w)) c->setCheckState(n != 0 ? Qt::Checked : Qt::Unchecked);
    break;
  case Regle::Etat:
    // A state the box cannot show leaves it cleared.
    if (auto* c = qobject_cast<QCheckBox*>(w))
      c->setCheckState(n == 1 ? Qt::Checked : n == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    break;
  case Regle::Marge:
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(textemarge(qint32(n), etat().twipsparunite, QLocale()));
    break;
  case Regle::Index:
    // An index outside the list leaves it without a selection.
    if (auto* c = qobject_cast<QComboBox*>(w)) c->setCurrentIndex(n >= 0 && n < c->count() ? int(n) : -1);
    break;
  case Regle::Texte:
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(texte(v));
    else if (auto* c = qobject_cast<QComboBox*>(w)) c->setEditText(texte(v));
    break;
  case Regle::Aucune:
    break;
  }
}

void pilote::etapespeciale(int etape) {
  switch (etape) {
  case TITRE:
    setWindowTitle(chargetexte(5000) + QStringLiteral(" - ") + version());
    break;
  case UNITES:
    ui->listeunites->clear();
    ui->listeunites->addItem(chargetexte(1242));
    ui->listeunites->addItem(chargetexte(1243));
    break;
  case LANGUES:
    ui->listelangues->initialiser();
    break;
  case CADRAGES:
    for (const char* nom : LISTESCADRAGE) findChild<QComboBox*>(u(nom))->clear();
    for (qint16 t = 1322; t <= 1324; ++t) {
      const QString item = chargetexte(t);
      for (const char* nom : LISTESCADRAGE) findChild<QComboBox*>(u(nom))->addItem(item);
    }
    break;
  case EMPLACEMENTS:
    ui->emplacementbase->setText(etat().cheminbase);
    ui->emplacementediteur->setText(etat().cheminediteur);
    ui->emplacementdossiers->setText(etat().chemindossiers);
    break;
  case EJECTION_DOCUMENTS:
    controle(QStringLiteral("checkprinterline"))->setEnabled(!valeurvraie(QStringLiteral("EDITEUR"), QStringLiteral("EJECTIONAUTOMATIQUE")));
    break;
  case EJECTION_DOSSIERS:
    controle(QStringLiteral("checkprinterlined"))->setEnabled(!valeurvraie(QStringLiteral("EDITEUR"), QStringLiteral("EJECTIONAUTOMATIQUEDOSSIER")));
    break;
  case MAJCHEMIN:
    ui->cheminmajnet->setText(etat().majchemin);
    break;
  case LISTES:
    for (int i = 0; i < NOMBRELISTES; ++i)
      remplitliste(findChild<QComboBox*>(u(CONTROLESLISTESGENERATEUR[i])), listegenerateur(i));
    break;
  case COULEUR:
    affichecouleur(quint32(valeurentiere(QStringLiteral("RECHERCHE"), QStringLiteral("MARQUECOULEUR"))));
    break;
  case OUTILS:
    ui->ongletoutils->initialiser();
    break;
  }
}

// ---------------------------------------------------------------------------
// Margins

QString pilote::textemarge(qint32 twips, qint16 twipsparunite, const QLocale& locale) {
  QLocale l = locale;
  l.setNumberOptions(QLocale::OmitGroupSeparator);
  const double facteur = twipsparunite > 0 ? twipsparunite : 567;
  return l.toString(double(twips) / facteur, 'f', 2);
}

qint32 pilote::margeentwips(const QString& texte, qint16 twipsparunite, const QLocale& locale) {
  // The longest leading part that reads as a number: sign, digits, one decimal
  // separator (the one margins are shown with), exponent.
  const QString separateur = locale.decimalPoint();
  int i = 0;
  const int n = int(texte.size());
  while (i < n && (texte[i] == QLatin1Char(' ') || texte[i] == QLatin1Char('\t'))) ++i;
  QByteArray nombre;
  if (i < n && (texte[i] == QLatin1Char('+') || texte[i] == QLatin1Char('-'))) nombre += char(texte[i++].unicode());
  bool chiffres = false;
  while (i < n && texte[i] >= QLatin1Char('0') && texte[i] <= QLatin1Char('9')) {
    nombre += char(texte[i++].unicode());
    chiffres = true;
  }
  if (!separateur.isEmpty() && QStringView(texte).mid(i).startsWith(separateur)) {
    int j = i + int(separateur.size());
    QByteArray decimales;
    while (j < n && texte[j] >= QLatin1Char('0') && texte[j] <= QLatin1Char('9')) decimales += char(texte[j++].unicode());
    if (chiffres || !decimales.isEmpty()) {
      nombre += '.' + decimales;
      chiffres = true;
      i = j;
    }
  }
  if (!chiffres) return 0;
  if (i < n && (texte[i] == QLatin1Char('e') || texte[i] == QLatin1Char('E'))) {
    int j = i + 1;
    QByteArray exposant = "e";
    if (j < n && (texte[j] == QLatin1Char('+') || texte[j] == QLatin1Char('-'))) exposant += char(texte[j++].unicode());
    bool chiffresexposant = false;
    while (j < n && texte[j] >= QLatin1Char('0') && texte[j] <= QLatin1Char('9')) {
      exposant += char(texte[j++].unicode());
      chiffresexposant = true;
    }
    if (chiffresexposant) nombre += exposant;
  }
  // Read without the process's locale; beyond the range of a double, the sign
  // of the exponent tells an overflow from an underflow.
  const char* debut = nombre.constData();
  if (*debut == '+') ++debut;
  double valeur = 0;
  const auto [fin, erreur] = std::from_chars(debut, nombre.constData() + nombre.size(), valeur);
  Q_UNUSED(fin);
  if (erreur == std::errc::result_out_of_range) {
    const qsizetype e = nombre.indexOf('e');
    const bool petit = e >= 0 && nombre.indexOf('-', e) > e;
    valeur = petit ? 0.0 : (nombre.startsWith('-') ? -HUGE_VAL : HUGE_VAL);
  }
  const double produit = valeur * (twipsparunite > 0 ? twipsparunite : 567);
  // Nearest whole twips, halves to even; the stored field is 32 bits.
  if (std::isnan(produit)) return 0;
  if (produit >= double(std::numeric_limits<qint32>::max())) return std::numeric_limits<qint32>::max();
  if (produit <= double(std::numeric_limits<qint32>::min())) return std::numeric_limits<qint32>::min();
  return qint32(std::nearbyint(produit));
}

// ---------------------------------------------------------------------------
// Saving

QString pilote::textecontrole(const QString& nom) const {
  QWidget* w = controle(nom);
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
  return QString();
}

QList<pilote::Ecriture> pilote::ecritures() const {
  QList<Ecriture> liste;
  const Etat& e = etat();
  for (const LigneSauvegarde& l : SAUVEGARDE) {
    const QString section = u(l.section), cle = u(l.cle), nom = u(l.controle);
    auto ecrire = [&](const QString& s, const QString& k, const QString& v) { liste.append({s, k, v}); };
    switch (l.forme) {
    case F::Drapeau: {
      auto* c = findChild<QCheckBox*>(nom);
      ecrire(section, cle, c && c->checkState() != Qt::Unchecked ? QStringLiteral("1") : QStringLiteral("0"));
      break;
    }
    case F::Marge:
      ecrire(section, cle, formenombre(margeentwips(textecontrole(nom), e.twipsparunite, QLocale())));
      break;
    case F::Index:
      ecrire(section, cle, formenombre(findChild<QComboBox*>(nom)->currentIndex()));
      break;
    case F::Unite:
      ecrire(section, cle, formenombre(findChild<QComboBox*>(nom)->currentIndex() == 1 ? 1 : 0));
      break;
    case F::Texte:
      ecrire(section, cle, textecontrole(nom));
      break;
    case F::Langues:
      for (int n = 1; n <= MAXLANGUES; ++n) {
        const QString num = QString::number(n);
        if (n <= e.nombrelangues) {
          const descriptionlangue& d = e.tablelangues[n];
          ecrire(section, QStringLiteral("TEXT") + num, d.texte);
          ecrire(section, QStringLiteral("EXT") + num, d.extension);
          ecrire(section, QStringLiteral("FLAG") + num, d.fichierdrapeau);
        } else {
          for (const char* k : {"TEXT", "EXT", "FLAG"}) liste.append({section, u(k) + num, QString(), true});
        }
      }
      break;
    case F::ExtensionLangue:
      if (e.nombrelangues > 0) ecrire(section, cle, e.tablelangues[1].extension);
      break;
    case F::NombreOutils:
      ecrire(section, cle, formenombre(e.nombreoutils));
      break;
    case F::Outils:
      for (int n = 1; n <= e.nombreoutils && n <= MAXOUTILS; ++n) {
        const QString num = QString::number(n);
        const descriptionoutil& d = e.tableoutils[n];
        ecrire(section, QStringLiteral("COMMANDE") + num, d.commande);
        ecrire(section, QStringLiteral("CHEMIN") + num, d.chemin);
        ecrire(section, QStringLiteral("ICONE") + num, d.icone);
        ecrire(section, QStringLiteral("PARAM") + num, d.param);
        ecrire(section, QStringLiteral("INFO-BULLE") + num, d.infobulle);
      }
      break;
    case F::EmplacementBase:
      if (textecontrole(nom) != e.cheminbase) liste.append({section, cle, textecontrole(nom), false, true});
      break;
    case F::EmplacementEditeur:
      ecrire(section, cle, textecontrole(nom));
      break;
    case F::EmplacementDossiers:
      if (textecontrole(nom) != e.chemindossiers) ecrire(section, cle, textecontrole(nom));
      break;
    case F::ListeMots:
      for (int i = 0; i < NOMBRELISTES; ++i)
        if (u(CLESLISTESGENERATEUR[i]) == cle) ecrire(section, cle, listegenerateur(i));
      break;
    }
  }
  return liste;
}

void pilote::memoriseretat() { instantane = ecritures(); }

bool pilote::modificationsenattente() const { return instantane && *instantane != ecritures(); }

bool pilote::valider() {
  const QList<Ecriture> liste = ecritures();
  QList<ini::Ecriture> lot;
  for (const Ecriture& w : liste) lot.append({w.section, w.cle, w.efface ? QString() : w.valeur});
  // One step, every row or none. While another writer keeps the file the
  // window is still drawn, but takes no clicks.
  QString avertissement;
  const bool echec = !ecrireparametres(lot, &avertissement, [] {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  });
  if (!echec) {
    for (const Ecriture& w : liste)
      if (w.avertissementbase) dialogues().message(chargetexte(3102), STYLE_ICONESTOP, chargetexte(3103));
    if (!avertissement.isEmpty())
      dialogues().message(chargetexte(9300) + QLatin1Char('\n') + avertissement, STYLE_ICONESTOP, chargetexte(9301));
  }
  if (echec) {
    // Ending now would drop what could not be stored: keep everything shown.
    signalerechec(true);
    return false;
  }
  etat().cheminediteur = ui->emplacementediteur->text();
  etat().chemindossiers = ui->emplacementdossiers->text();
  fini = true;
  emit termine();
  close();
  QCoreApplication::quit();
  return true;
}

void pilote::signalerechec(bool restefenetre) {
  QString message = chargetexte(9100) + QLatin1Char('\n') + QDir::toNativeSeparators(QDir::cleanPath(etat().fichierparametres));
  if (longueurfichier(etat().fichierparametres) > TAILLEMAXIMALE)
    message += QLatin1Char('\n') + chargetexte(9302).arg(TAILLEMAXIMALE >> 20);
  if (restefenetre) message += QStringLiteral("\n\n") + chargetexte(9101);
  dialogues().message(message, STYLE_ICONESTOP, chargetexte(9102));
}

// ---------------------------------------------------------------------------
// Immediate options

void pilote::optionimmediate(QCheckBox* c, const QString& section, const QString& cle) {
  const bool coche = c->checkState() != Qt::Unchecked;
  if (ecrireparametre(section, cle, coche ? QStringLiteral("1") : QStringLiteral("0"))) {
    fixervaleur(section, cle, coche ? 1 : 0);
  } else {
    // The box goes back to what the file still holds.
    const int ligne = indexcatalogue(section, cle);
    appliquerregle(c, catalogue()[ligne].regle, etat().parametres.at(ligne));
    if (c->checkState() != Qt::PartiallyChecked) c->setTristate(false);
    signalerechec(false);
  }
}

void pilote::afficherlogo() {
  // Loaded as an icon: a plain pixmap would never take the @2x picture.
  const QIcon logo(QStringLiteral(":/images/logo.png"));
  const QList<QSize> tailles = logo.availableSizes();
  if (tailles.isEmpty()) return;
  ratioimages = devicePixelRatioF();
  ui->Picture3->setPixmap(logo.pixmap(tailles.first(), ratioimages));
}

void pilote::affichecouleur(quint32 couleur) {
  couleurmarque = couleur & 0xFFFFFF;
  const QColor c = couleurbgr(couleurmarque);
  const QSize taille = ui->casecouleurmarque->iconSize();
  // Drawn in device pixels, so the frame stays sharp at any ratio.
  const qreal ratio = devicePixelRatioF();
  const QSize pixels = taille * ratio;
  const int trait = qMax(1, qRound(ratio));
  QPixmap p(pixels);
  p.fill(palette().color(QPalette::WindowText));
  QPainter peintre(&p);
  peintre.fillRect(trait, trait, pixels.width() - 2 * trait, pixels.height() - 2 * trait, c);
  peintre.end();
  p.setDevicePixelRatio(ratio);
  ui->casecouleurmarque->setIcon(QIcon(p));
  ui->casecouleurmarque->setProperty("couleur", couleurmarque);
  ui->casecouleurmarque->setAccessibleDescription(c.name());
}

void pilote::choisircouleur() {
  const quint32 ancienne = couleurmarque;
  const quint32 choisie = dialogues().couleur(ancienne) & 0xFFFFFF;
  affichecouleur(choisie);
  if (ecrireparametre(QStringLiteral("RECHERCHE"), QStringLiteral("MARQUECOULEUR"), formenombre(choisie))) {
    fixervaleur(QStringLiteral("RECHERCHE"), QStringLiteral("MARQUECOULEUR"), qint32(choisie));
  } else {
    affichecouleur(ancienne);
    signalerechec(false);
  }
}

// ---------------------------------------------------------------------------

void pilote::modifieliste_(int i) {
  modifieliste(listegenerateur(i), this);
  remplitliste(findChild<QComboBox*>(u(CONTROLESLISTESGENERATEUR[i])), listegenerateur(i));
}

void pilote::afficheaide() {
  const QString fichier = etat().fichieraide;
  if (!existefichier(fichier)) {
    dialogues().message(chargetexte(9105) + QLatin1Char('\n') + QDir::toNativeSeparators(fichier), STYLE_ICONESTOP);
    return;
  }
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(fichier)))
    dialogues().message(chargetexte(9106) + QLatin1Char('\n') + QDir::toNativeSeparators(fichier), STYLE_ICONESTOP);
}

void pilote::closeEvent(QCloseEvent* e) {
  if (!fini && modificationsenattente()) {
    const int r = dialogues().message(chargetexte(9103) + QStringLiteral(" ?"),
                                      STYLE_OUINON + STYLE_ICONEQUESTION + STYLE_DEFAUT2, chargetexte(9104));
    if (r != REPONSE_OUI) {
      e->ignore();
      return;
    }
  }
  e->accept();
}

bool pilote::event(QEvent* e) {
  // Moved to a screen of another ratio: the pictures are drawn again for it.
  if (e->type() == QEvent::ScreenChangeInternal && !qFuzzyCompare(devicePixelRatioF(), ratioimages)) {
    afficherlogo();
    affichecouleur(couleurmarque);
  }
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
