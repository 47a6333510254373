// Past 400 lines: the tab's editing states, its preview bar and the drawing
// of the tools' images are one state machine over etat().tableoutils; split,
// each part would reach into the others' members.
#include "toolbar/ongletoutils.h"
#include "ui_ongletoutils.h"
#include "widgets/icones.h"
#include "widgets/saisieini.h"
#include "core/dialogues.h"
#include "core/etat.h"
#include "core/parametres.h"
#include "core/fichiers.h"
#include "core/numerostextes.h"
#include "core/tableaux.h"
#include "core/textes.h"
#include "pictures/images.h"
#include "widgets/evenements.h"
#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QFile>
#include <QFocusEvent>
#include <QPainter>
#include <QStyle>

namespace {

// Side of a tool image as seen on screen. Scaled by cotepixels, it gives 40 device pixels at a
// ratio of 1.25 and 48 at 1.5.
constexpr int COTE = 32;

// Side in device pixels of a 32 x 32 image on a screen of this ratio.
int cotepixels(qreal ratio) { return qMax(1, qRound(COTE * ratio)); }

// A picture box freshly emptied: its light grey background, which the mask
// then turns transparent. Everything is drawn in device pixels; the ratio is
// set last, so the image keeps 32 x 32 as its size on screen.
QImage surfacevide(qreal ratio) {
  const int cote = cotepixels(ratio);
  QImage s(cote, cote, QImage::Format_ARGB32);
  s.fill(OngletOutils::COULEURMASQUE);
  return s;
}

// Clears the pixels of the mask colour to full transparency. Only the 24 colour bits are compared,
// so a half-transparent pixel of that colour goes too. The conversion to ARGB32 gives the 32-bit
// pixels that the QRgb cast needs, with colours not multiplied by alpha, which would spoil the
// comparison.
QImage masquer(QImage image, qreal ratio) {
  image = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if ((ligne[x] & 0x00FFFFFF) == (OngletOutils::COULEURMASQUE & 0x00FFFFFF)) ligne[x] = 0;
  }
  image.setDevicePixelRatio(ratio);
  return image;
}

// The whole surface has the mask colour, so the result is fully transparent; iconebouton takes it
// as invisible and shows the replacement icon.
QImage imagevide(qreal ratio) { return masquer(surfacevide(ratio), ratio); }

// An icon keeps its size and is drawn at the top left corner.
QImage imagedicone(QImage icone, qreal ratio) {
  QImage s = surfacevide(ratio);
  // At a ratio of 1 the icon is drawn pixel for pixel; one marked with a ratio of 2 would come out
  // at half its size. What exceeds the surface is cut: of a 64-pixel icon on a 32-pixel side, only
  // the top left quarter shows.
  icone.setDevicePixelRatio(1.0);
  QPainter p(&s);
  p.drawImage(0, 0, icone);
  // The drawing must be finished before the image is handed on and copied.
  p.end();
  return masquer(s, ratio);
}

// A picture is stretched to the image size; nearest pixel, so the mask colour
// stays exact and pixel art stays crisp on a high-resolution screen.
QImage imagedepicture(const QImage& picture, qreal ratio) {
  const int cote = cotepixels(ratio);
  QImage s = surfacevide(ratio);
  QImage etiree = picture.scaled(cote, cote, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  etiree.setDevicePixelRatio(1.0);
  QPainter p(&s);
  p.drawImage(QRect(0, 0, cote, cote), etiree);
  p.end();
  return masquer(s, ratio);
}

// Nothing of it would show on the bar.
bool invisible(const QImage& image) {
  // A null image counts as invisible. Otherwise the first pixel with any alpha at all, even 1,
  // settles the answer.
  if (image.isNull()) return true;
  const QImage i = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < i.height(); ++y) {
    const auto* ligne = reinterpret_cast<const QRgb*>(i.constScanLine(y));
    for (int x = 0; x < i.width(); ++x)
      if (qAlpha(ligne[x]) != 0) return false;
  }
  return true;
}

// Stands for a tool whose files give no picture, so its button never leaves
// an empty gap: the desktop's icon of a program, else a small window of ours.
QIcon iconeremplacement(qreal ratio) {
  const QIcon theme = QIcon::fromTheme(QStringLiteral("application-x-executable"));
  if (!theme.isNull()) return theme;
  const int cote = cotepixels(ratio);
  QPixmap p(cote, cote);
  p.fill(Qt::transparent);
  QPainter peintre(&p);
  peintre.setRenderHint(QPainter::Antialiasing);
  const qreal u = cote / 32.0;
  const QRectF fenetre(3 * u, 5 * u, 26 * u, 22 * u);
  peintre.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.5 * u));
  peintre.setBrush(QColor(0xF4, 0xF4, 0xF4));
  peintre.drawRoundedRect(fenetre, 2 * u, 2 * u);
  peintre.fillRect(QRectF(fenetre.left() + u, fenetre.top() + u, fenetre.width() - 2 * u, 5 * u),
                   QColor(0x3A, 0x6E, 0xA5));
  peintre.setPen(QPen(QColor(0x30, 0x30, 0x30), 2 * u));
  peintre.drawLine(QPointF(8 * u, 15 * u), QPointF(12 * u, 18.5 * u));
  peintre.drawLine(QPointF(12 * u, 18.5 * u), QPointF(8 * u, 22 * u));
  peintre.drawLine(QPointF(14 * u, 22 * u), QPointF(20 * u, 22 * u));
  peintre.end();
  p.setDevicePixelRatio(ratio);
  return QIcon(p);
}

QIcon iconebouton(const QImage& image, qreal ratio) {
  return invisible(image) ? iconeremplacement(ratio) : QIcon(QPixmap::fromImage(image));
}

// A missing file and an empty one both fail.
bool passeletest(const QString& fichier) { return longueurfichier(fichier) > 0; }

// Qt would take a tool tip that looks like markup as rich text.
QString infobulletexte(const QString& texte) {
  // An empty text must stay empty, since its conversion would give paragraph tags and no longer an
  // empty string. WhiteSpacePre keeps runs of spaces as typed.
  return texte.isEmpty() ? QString() : Qt::convertFromPlainText(texte, Qt::WhiteSpacePre);
}

QString filtreprogrammes() {
  const QString programmes = chargetexte(textes::FiltreProgrammes);
  const QString windows = programmes + QStringLiteral(" (*.exe)|*.exe|") + programmes +
                          QStringLiteral(" (*.com)|*.com|") + chargetexte(textes::FiltreCommandes) +
                          QStringLiteral(" (*.bat)|*.bat");
#ifdef Q_OS_WIN
  return windows + QLatin1Char('|') + chargetexte(textes::TousLesFichiers) + QStringLiteral(" (*.*)|*.*");
#else
  // Programs here have no extension, and "*.*" would hide the dotless names.
  return chargetexte(textes::TousLesFichiers) + QStringLiteral(" (*)|*|") + windows;
#endif
}

QString filtreicones() { return chargetexte(textes::FiltreIcones) + QStringLiteral(" (*.ico)|*.ico"); }

} // namespace

OngletOutils::OngletOutils(QWidget* parent) : OngletReglages(parent), ui(std::make_unique<Ui::OngletOutils>()) {
  // The arrow pictures live in this part's resources, linked from a library.
  Q_INIT_RESOURCE(outils);
  ui->setupUi(this);
  groupe = new QActionGroup(this);
  groupe->setExclusive(true);

  ui->decalgauche->setIcon(imagebouton(QStringLiteral(":/images/gauche.png"), QStyle::SP_ArrowLeft, style()));
  ui->decaldroite->setIcon(imagebouton(QStringLiteral(":/images/droite.png"), QStyle::SP_ArrowRight, style()));

  for (QWidget* w : {static_cast<QWidget*>(ui->validerbouton), static_cast<QWidget*>(ui->Supprimer),
                     static_cast<QWidget*>(ui->annuler), static_cast<QWidget*>(ui->decalgauche),
                     static_cast<QWidget*>(ui->decaldroite), static_cast<QWidget*>(ui->selectionfichier_0),
                     static_cast<QWidget*>(ui->selectionfichier_1), static_cast<QWidget*>(ui->Picture2)})
    w->hide();
  // The browse buttons keep their room when hidden: the boxes keep their width
  // when editing starts.
  for (QWidget* w : {ui->selectionfichier_0, ui->selectionfichier_1}) {
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
  }
  for (QLineEdit* l : {ui->lignecommande, ui->lignechemin, ui->ligneicone, ui->ligneinfobulle, ui->ligneparam}) {
    l->setEnabled(false);
    bornersaisie(l);
  }
  images = {QImage()};
  ratioimages = ratio();
  fixerpicture1(imagevide(ratioimages));
  fixerpicture2(imagevide(ratioimages));

  connect(ui->nouveaubouton, &QPushButton::clicked, this, &OngletOutils::nouveloutil);
  connect(ui->validerbouton, &QPushButton::clicked, this, &OngletOutils::valideroutil);
  connect(ui->Supprimer, &QPushButton::clicked, this, &OngletOutils::supprimeroutil);
  connect(ui->annuler, &QPushButton::clicked, this, &OngletOutils::annuleroutil);
  connect(ui->decalgauche, &QPushButton::clicked, this, &OngletOutils::decalergauche);
  connect(ui->decaldroite, &QPushButton::clicked, this, &OngletOutils::decalerdroite);
  connect(ui->selectionfichier_0, &QPushButton::clicked, this, [this] { choisirfichier(0); });
  connect(ui->selectionfichier_1, &QPushButton::clicked, this, [this] { choisirfichier(1); });
  connect(ui->ligneicone, &QLineEdit::textChanged, this, [this](const QString& texte) {
    // Emptied: fall back to the program's own icon.
    if (texte.isEmpty()) afficheicone();
  });
  for (QLineEdit* l : {ui->lignecommande, ui->lignechemin, ui->ligneicone}) l->installEventFilter(this);
}

OngletOutils::~OngletOutils() = default;

void OngletOutils::legender(const LecteurTextes& texte) {
  ui->nouveaubouton->setText(texte(textes::NouvelOutil));
  ui->annuler->setText(texte(textes::Annuler));
  ui->Supprimer->setText(texte(textes::Supprimer));
  ui->validerbouton->setText(texte(textes::Appliquer));
  QLabel* const labels[] = {ui->labeltools_0, ui->labeltools_1, ui->labeltools_2, ui->labeltools_3, ui->labeltools_4};
  for (int i = 0; i < 5; ++i) labels[i]->setText(texte(qint16(textes::EtiquetteCommande + i)));
}

void OngletOutils::charger(LecturesProfil&) {
  chargetoolbar();
  ui->nouveaubouton->setVisible(etat().nombreoutils != MAXOUTILS);
}

bool OngletOutils::eventFilter(QObject* objet, QEvent* evenement) {
  if ((objet == ui->lignecommande || objet == ui->lignechemin || objet == ui->ligneicone) &&
      focusvraimentperdu(evenement))
    afficheicone();
  return OngletReglages::eventFilter(objet, evenement);
}

void OngletOutils::fixerpicture1(const QImage& image) { ui->Picture1->setPixmap(QPixmap::fromImage(image)); }

void OngletOutils::fixerpicture2(const QImage& image) { ui->Picture2->setPixmap(QPixmap::fromImage(image)); }

void OngletOutils::chargetoolbar() {
  const auto anciennes = groupe->actions();
  for (QAction* a : anciennes) {
    groupe->removeAction(a);
    ui->Toolbar1->removeAction(a);
    delete a;
  }
  images = {QImage()};

  const int nombre = qBound(0, int(etat().nombreoutils), MAXOUTILS);
  const qreal r = ratio();
  const BudgetImages budget;
  for (int n = 1; n <= nombre; ++n) {
    images.append(imageoutil(n, r));
    fixerpicture2(images.last());
  }
  for (int n = 1; n <= nombre; ++n) ajouterbouton(n);
  ratioimages = r;
  ui->Toolbar1->update();
}

qreal OngletOutils::ratio() const { return devicePixelRatioF(); }

// Gives the image of tool n from its files, transparent when they yield nothing. An icon path,
// once filled in, decides alone: if it cannot be read, the program's own icon is not tried.
QImage OngletOutils::imageoutil(int n, qreal r) const {
  const descriptionoutil& outil = etat().tableoutils[n];
  // Each tool starts from an empty image of its own, so a tool whose files
  // fail never shows the image of the tool before it.
  QImage image = imagevide(r);
  if (!outil.icone.isEmpty()) {
    if (passeletest(outil.icone)) {
      const QImage picture = chargeimage(outil.icone, cotepixels(r));
      if (!picture.isNull()) image = imagedepicture(picture, r);
    }
  } else {
    // The two parts are joined as they stand, so chemin must end with its own separator.
    const QString programme = outil.chemin + outil.commande;
    if (passeletest(programme)) {
      const QImage icone = extraireicone(programme, cotepixels(r));
      if (!icone.isNull()) image = imagedicone(icone, r);
    }
  }
  return image;
}

bool OngletOutils::event(QEvent* evenement) {
  // Moved to a screen of another ratio: the images are drawn again for it,
  // without touching the tools, the selection or the text boxes.
  if (autreratio(evenement, this, ratioimages)) {
    const qreal r = ratio();
    const BudgetImages budget;
    const auto actions = groupe->actions();
    for (int n = 1; n < images.size(); ++n) {
      if (n <= etat().nombreoutils) images[n] = imageoutil(n, r);
      if (n <= actions.size()) actions[n - 1]->setIcon(iconebouton(images[n], r));
    }
    ratioimages = r;
    if (ui->lignecommande->isEnabled()) afficheicone();
    else fixerpicture1(imagevide(r));
  }
  return OngletReglages::event(evenement);
}

// Buttons must be added in tool order, because other methods read the group's list as actions[n -
// 1] for tool n.
void OngletOutils::ajouterbouton(int n) {
  auto* action = new QAction(this);
  action->setCheckable(true);
  action->setData(n);
  // A tool without an image yet gets a null one, which iconebouton turns into the replacement
  // icon.
  action->setIcon(iconebouton(n < images.size() ? images[n] : QImage(), ratio()));
  action->setToolTip(infobulletexte(etat().tableoutils[n].infobulle));
  groupe->addAction(action);
  ui->Toolbar1->addAction(action);
  connect(action, &QAction::triggered, this, [this, action] { selectionneoutil(action->data().toInt()); });
}

// Draws Picture1 from the text boxes and not from the table, so it shows choices not yet applied.
// A file that is missing or empty, or a picture that cannot be read, leaves the previous image in
// place; a program without an icon clears it.
void OngletOutils::afficheicone() {
  const QString icone = ui->ligneicone->text();
  if (icone.isEmpty()) {
    const QString programme = ui->lignechemin->text() + ui->lignecommande->text();
    if (!passeletest(programme)) return;
    const QImage image = extraireicone(programme, cotepixels(ratio()));
    fixerpicture1(image.isNull() ? imagevide(ratio()) : imagedicone(image, ratio()));
  } else {
    if (!passeletest(icone)) return;
    const QImage picture = chargeimage(icone, cotepixels(ratio()));
    if (picture.isNull()) return;
    fixerpicture1(imagedepicture(picture, ratio()));
  }
}

// Opens tool n for editing: its fields go into the boxes and the editing buttons appear. A number
// outside the table is ignored.
void OngletOutils::selectionneoutil(int n) {
  Etat& e = etat();
  if (n < 1 || n > e.nombreoutils) return;
  courant = qint16(n);
  const descriptionoutil& outil = e.tableoutils[n];
  ui->lignecommande->setText(outil.commande);
  ui->lignechemin->setText(outil.chemin);
  ui->ligneicone->setText(outil.icone);
  ui->ligneinfobulle->setText(outil.infobulle);
  ui->ligneparam->setText(outil.param);
  fixerpicture1(n < images.size() ? images[n] : imagevide(ratio()));
  for (QLineEdit* l : {ui->lignecommande, ui->lignechemin, ui->ligneicone, ui->ligneinfobulle, ui->ligneparam})
    l->setEnabled(true);
  ui->selectionfichier_0->show();
  ui->selectionfichier_1->show();
  ui->nouveaubouton->hide();
  ui->validerbouton->show();
  ui->Supprimer->show();
  ui->annuler->show();
  // An arrow shows only where there is a neighbour to swap with: of three tools, the first can
  // only go right, the third only left, the second both ways.
  ui->decaldroite->setVisible(n < e.nombreoutils);
  ui->decalgauche->setVisible(n > 1);
  const auto actions = groupe->actions();
  // Checked explicitly, because decaler also comes here, without any click on the button.
  if (n <= actions.size()) actions[n - 1]->setChecked(true);
  // No other tool can be picked until annuleroutil enables the bar again.
  ui->Toolbar1->setEnabled(false);
}

void OngletOutils::nouveloutil() {
  courant = -1;
  ui->Toolbar1->setEnabled(false);
  for (QLineEdit* l : {ui->lignecommande, ui->lignechemin, ui->ligneicone, ui->ligneinfobulle, ui->ligneparam}) {
    l->clear();
    l->setEnabled(true);
  }
  ui->selectionfichier_0->show();
  ui->selectionfichier_1->show();
  fixerpicture1(imagevide(ratio()));
  ui->nouveaubouton->hide();
  ui->validerbouton->show();
  ui->annuler->show();
  // The button that had the focus is hidden now: the command is typed first.
  ui->lignecommande->setFocus(Qt::OtherFocusReason);
}

void OngletOutils::valideroutil() {
  Etat& e = etat();
  // The values must follow the field order of descriptionoutil: command, path, icon, tool tip,
  // parameters.
  const descriptionoutil saisi{ui->lignecommande->text(), ui->lignechemin->text(), ui->ligneicone->text(),
                               ui->ligneinfobulle->text(), ui->ligneparam->text()};
  if (courant == -1) {
    if (e.nombreoutils < MAXOUTILS) {
      ++e.nombreoutils;
      e.tableoutils[e.nombreoutils] = saisi;
      while (images.size() < e.nombreoutils) images.append(imagevide(ratio()));
      // Brings the list to exactly the images before the new tool. Going from 4 tools to 5, it
      // keeps indexes 0 to 4, and the append below puts the new image at 5.
      images.resize(e.nombreoutils);
      // What the bar would show once rebuilt: a typed icon path counts even
      // when Picture1 was not drawn from it.
      images.append(imageoutil(e.nombreoutils, ratio()));
      ajouterbouton(e.nombreoutils);
    }
    annuleroutil();
  } else if (courant >= 1 && courant <= e.nombreoutils) {
    e.tableoutils[courant] = saisi;
    // An edit may change the icon and the tool tip, so the bar is rebuilt, whereas a new tool only
    // adds its button.
    chargetoolbar();
    annuleroutil();
    ui->Toolbar1->update();
  }
}

void OngletOutils::supprimeroutil() {
  Etat& e = etat();
  if (courant < 1 || courant > e.nombreoutils) return;
  const QString question =
      enquestion(chargetexte(textes::SupprimerOutil) + QStringLiteral(" ") + ui->lignecommande->text());
  // Only an explicit Yes deletes.
  if (dialogues().message(question, {Boutons::OuiNon, Icone::Aucune, BoutonParDefaut::Quatrieme},
                          chargetexte(textes::TitreSupprimerOutil)) != Reponse::Oui)
    return;
  supprimerentree(e.tableoutils, e.nombreoutils, courant);
  chargetoolbar();
  annuleroutil();
  ui->Toolbar1->update();
}

// Brings the tab back to idle without touching the table. It therefore serves both as the cancel
// button and as the last stage of applying, deleting or moving a tool.
void OngletOutils::annuleroutil() {
  const Etat& e = etat();
  const auto actions = groupe->actions();
  // courant is not reset when a tool goes, so after deleting the last one it may lie past the end;
  // the checks keep it from indexing the list.
  if (courant >= 1 && courant <= e.nombreoutils && courant <= actions.size()) {
    actions[courant - 1]->setChecked(false);
    ui->Toolbar1->update();
  }
  ui->nouveaubouton->setVisible(e.nombreoutils != MAXOUTILS);
  for (QLineEdit* l : {ui->lignecommande, ui->lignechemin, ui->ligneicone, ui->ligneparam, ui->ligneinfobulle}) {
    l->clear();
    l->setEnabled(false);
  }
  ui->selectionfichier_0->hide();
  ui->selectionfichier_1->hide();
  fixerpicture1(imagevide(ratio()));
  ui->Toolbar1->setEnabled(true);
  ui->validerbouton->hide();
  ui->decaldroite->hide();
  ui->decalgauche->hide();
  ui->Supprimer->hide();
  ui->annuler->hide();
  for (QAction* a : actions) a->setChecked(false);
}

// Swaps the current tool with its neighbour, -1 for left and +1 for right, and keeps it selected.
// Moving tool 2 right swaps entries 2 and 3, rebuilds the bar and reopens the tool as number 3.
// The boxes are filled again from the table, so text typed but not applied is dropped.
void OngletOutils::decaler(int sens) {
  Etat& e = etat();
  const int autre = courant + sens;
  // Nothing changes when the swap is refused.
  if (!echangervoisin(e.tableoutils, e.nombreoutils, courant, sens)) return;
  chargetoolbar();
  annuleroutil();
  courant = qint16(autre);
  selectionneoutil(courant);
  ui->Toolbar1->update();
}

void OngletOutils::decalergauche() { decaler(-1); }
void OngletOutils::decalerdroite() { decaler(+1); }

// Index 0 picks the program, any other the icon file. Cancelling returns an empty name and leaves
// the boxes as they were.
void OngletOutils::choisirfichier(int index) {
  OuvertureFichier demande;
  demande.options = 8;
  if (index == 0) {
    demande.dossierinitial = ui->lignechemin->text();
    demande.filtre = filtreprogrammes();
    const QString choisi = dialogues().ouvrirfichier(demande);
    if (choisi.isEmpty()) return;
    const int p = positiondernierseparateur(choisi);
    // Both boxes are cut at the same position, so path followed by command gives back the chosen
    // file.
    ui->lignecommande->setText(choisi.mid(p));
    ui->lignechemin->setText(choisi.left(p));
  } else {
    // The box holds a file: its folder opens with the file preset.
    const QString icone = ui->ligneicone->text();
    const int p = positiondernierseparateur(icone);
    demande.dossierinitial = icone.left(p);
    demande.nominitial = icone.mid(p);
    demande.filtre = filtreicones();
    const QString choisi = dialogues().ouvrirfichier(demande);
    if (choisi.isEmpty()) return;
    ui->ligneicone->setText(choisi);
  }
  // After a new program is picked, the preview still shows the icon file if that box is filled.
  afficheicone();
}

QList<Ecriture> OngletOutils::autresecritures() const {
  const Etat& e = etat();
  QList<Ecriture> liste{ecrituretable(CleTable::TOOLS_NOMBRE, -1, formenombre(e.nombreoutils))};
  for (int n = 1; n <= e.nombreoutils && n <= MAXOUTILS; ++n) {
    const descriptionoutil& d = e.tableoutils[n];
    liste.append(ecrituretable(CleTable::TOOLS_COMMANDE, n, d.commande));
    liste.append(ecrituretable(CleTable::TOOLS_CHEMIN, n, d.chemin));
    liste.append(ecrituretable(CleTable::TOOLS_ICONE, n, d.icone));
    liste.append(ecrituretable(CleTable::TOOLS_PARAM, n, d.param));
    liste.append(ecrituretable(CleTable::TOOLS_INFOBULLE, n, d.infobulle));
  }
  return liste;
}
