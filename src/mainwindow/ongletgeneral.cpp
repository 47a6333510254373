/*
 * Ties the general options to their settings and handles apart what that table does not cover: the
 * language list and the marking colour, drawn as an icon on its button. legender refills the unit
 * list, so it has to run before charger gives the controls their values. The language rows leave
 * through autresecritures, while a chosen colour is written at once.
 */
#include "mainwindow/ongletgeneral.h"
#include "ui_ongletgeneral.h"
#include "core/dialogues.h"
#include "core/etat.h"
#include "core/parametres.h"
#include "core/numerostextes.h"
#include "core/textes.h"
#include "languages/listelangues.h"
#include "widgets/evenements.h"
#include <QPainter>
#include <QPixmap>

namespace {
using R = Reglage;

// Red is in the lowest byte, unlike QRgb: 0xFF8000 gives red 0, green 128, blue 255.
QColor couleurbgr(quint32 c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }
} // namespace

OngletGeneral::OngletGeneral(QWidget* parent) : OngletReglages(parent), ui(std::make_unique<Ui::OngletGeneral>()) {
  ui->setupUi(this);
  liaisons = {
      {R::PILOTE_EDITEUR, ui->Checkediteur},
      {R::GENERALITES_FOND, ui->Checkfond},
      {R::EDITEUR_FOND, ui->Checkfond2},
      {R::GENERALITES_CHECKQUIT, ui->Checkquitte},
      {R::GENERALITES_RESTAUREFEN, ui->checkrestaurefen},
      {R::RECHERCHE_MARQUEAUTO, ui->checkmarquerechercheautomatique},
      {R::RECHERCHE_MARQUEBOLD, ui->Checkmarquebold},
      {R::RECHERCHE_MARQUEITALIC, ui->checkmarqueitalic},
      {R::EDITEUR_DOCUMENTVIDEDEMARRAGE, ui->Check3, Conversion::Coche},
      {R::EDITEUR_UNITE, ui->listeunites, Conversion::Unite},
  };
  connect(ui->casecouleurmarque, &QToolButton::clicked, this, &OngletGeneral::choisircouleur);
  // Index 1 is inches, 1440 twips; any other index, even the -1 of an emptied list, gives 567, a
  // centimetre. Filling the list emits this too, but the window connects to the signal only after
  // its initialisation.
  connect(ui->listeunites, &QComboBox::currentIndexChanged, this,
          [this](int index) { emit unitechangee(index == 1 ? 1440 : 567); });
}

OngletGeneral::~OngletGeneral() = default;

void OngletGeneral::legender(const LecteurTextes& texte) {
  const struct {
    QWidget* w;
    int n;
  } legendes[] = {{ui->Checkediteur, 105},
                  {ui->Frame1, 105},
                  {ui->Frame3, 8},
                  {ui->Checkfond, 30},
                  {ui->Checkfond2, 30},
                  {ui->checkrestaurefen, 31},
                  {ui->Labelunit, 1241},
                  {ui->Frame2, 2120},
                  {ui->checkmarquerechercheautomatique, 2601},
                  {ui->labelcouleurmarquage, 2602},
                  {ui->Checkmarquebold, 2603},
                  {ui->checkmarqueitalic, 2604},
                  {ui->Checkquitte, 4210},
                  {ui->Check3, 2200}};
  for (const auto& l : legendes) legende(texte, l.w, l.n);
  // The order of the items is a rule: the constructor's handler takes index 1 for inches.
  ui->listeunites->clear();
  ui->listeunites->addItem(texte(textes::Centimetres));
  ui->listeunites->addItem(texte(textes::Pouces));
}

void OngletGeneral::charger(LecturesProfil& lectures) {
  OngletReglages::charger(lectures);
  ui->listelangues->initialiser(lectures);
  affichecouleur(quint32(parametre<R::RECHERCHE_MARQUECOULEUR>()));
}

QList<Ecriture> OngletGeneral::autresecritures() const {
  QList<Ecriture> liste;
  const Etat& e = etat();
  // Entries count from 1, and every row up to MAXLANGUES is listed. With three languages, rows 1
  // to 3 carry their values and the rest go out empty with efface set, so rows of a longer,
  // earlier list do not linger.
  for (int n = 1; n <= MAXLANGUES; ++n) {
    const descriptionlangue& d = e.tablelangues[n];
    const bool efface = n > e.nombrelangues;
    liste.append(ecrituretable(CleTable::LANGUE_TEXT, n, efface ? QString() : d.texte, efface));
    liste.append(ecrituretable(CleTable::LANGUE_EXT, n, efface ? QString() : d.extension, efface));
    liste.append(ecrituretable(CleTable::LANGUE_FLAG, n, efface ? QString() : d.fichierdrapeau, efface));
  }
  // The first language's extension is also stored by itself; with no language, no such entry is
  // added.
  if (e.nombrelangues > 0) liste.append(ecriture(R::LANGUE_EXTENSION, e.tablelangues[1].extension));
  return liste;
}

void OngletGeneral::affichecouleur(quint32 couleur) {
  couleurmarque = couleur & 0xFFFFFF;
  const QColor c = couleurbgr(couleurmarque);
  const QSize taille = ui->casecouleurmarque->iconSize();
  // Drawn in device pixels, so the frame stays sharp at any ratio.
  const qreal ratio = devicePixelRatioF();
  ratiocouleur = ratio;
  const QSize pixels = taille * ratio;
  // The frame is at least one device pixel thick: ratio 1 gives 1, ratio 2 gives 2.
  const int trait = qMax(1, qRound(ratio));
  QPixmap p(pixels);
  // The whole picture takes the text colour first; the smaller rectangle painted over it leaves
  // the frame.
  p.fill(palette().color(QPalette::WindowText));
  QPainter peintre(&p);
  peintre.fillRect(trait, trait, pixels.width() - 2 * trait, pixels.height() - 2 * trait, c);
  peintre.end();
  // Set only after painting, or the painter would scale the device pixel coordinates a second
  // time.
  p.setDevicePixelRatio(ratio);
  ui->casecouleurmarque->setIcon(QIcon(p));
  ui->casecouleurmarque->setProperty("couleur", couleurmarque);
  ui->casecouleurmarque->setAccessibleDescription(c.name());
}

void OngletGeneral::choisircouleur() {
  const quint32 ancienne = couleurmarque;
  const quint32 choisie = dialogues().couleur(ancienne) & 0xFFFFFF;
  affichecouleur(choisie);
  // The new colour is already shown; if it cannot be stored, the old one comes back before the
  // failure is told, so the button matches the setting.
  if (const Resultat r = ecrireimmediat(R::RECHERCHE_MARQUECOULEUR, Valeur(qint32(choisie))); !r) {
    affichecouleur(ancienne);
    signaleroptionnonecrite(r);
  }
}

bool OngletGeneral::event(QEvent* e) {
  // Moved to a screen of another ratio: the colour box is drawn again for it.
  if (autreratio(e, this, ratiocouleur)) affichecouleur(couleurmarque);
  return OngletReglages::event(e);
}
