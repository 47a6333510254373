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

QColor couleurbgr(quint32 c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }
} // namespace

OngletGeneral::OngletGeneral(QWidget* parent) : OngletReglages(parent), ui(std::make_unique<Ui::OngletGeneral>()) {
  ui->setupUi(this);
  liaisons = {
      {R::PILOTE_EDITEUR, ui->Checkediteur, Conversion::Coche, 0, true},
      {R::GENERALITES_FOND, ui->Checkfond, Conversion::Etat, 0, true},
      {R::EDITEUR_FOND, ui->Checkfond2, Conversion::Etat, 0, true},
      {R::GENERALITES_CHECKQUIT, ui->Checkquitte, Conversion::Etat, 0, true},
      {R::GENERALITES_RESTAUREFEN, ui->checkrestaurefen, Conversion::Etat, 0, true},
      {R::RECHERCHE_MARQUEAUTO, ui->checkmarquerechercheautomatique, Conversion::Etat, 0, true},
      {R::RECHERCHE_MARQUEBOLD, ui->Checkmarquebold, Conversion::Etat, 0, true},
      {R::RECHERCHE_MARQUEITALIC, ui->checkmarqueitalic, Conversion::Etat, 0, true},
      {R::EDITEUR_DOCUMENTVIDEDEMARRAGE, ui->Check3, Conversion::Coche, 48, false},
      {R::EDITEUR_UNITE, ui->listeunites, Conversion::Unite, 55, false},
  };
  connect(ui->casecouleurmarque, &QToolButton::clicked, this, &OngletGeneral::choisircouleur);
  connect(ui->listeunites, &QComboBox::currentIndexChanged, this,
          [this](int index) { emit unitechangee(index == 1 ? 1440 : 567); });
}

OngletGeneral::~OngletGeneral() = default;

void OngletGeneral::initialiser(int pas) {
  switch (pas) {
  case 1:
    legende(ui->Checkediteur, 105);
    break;
  case 4:
    legende(ui->Frame1, 105);
    legende(ui->Frame3, 8);
    legende(ui->Checkfond, 30);
    legende(ui->Checkfond2, 30);
    legende(ui->checkrestaurefen, 31);
    legende(ui->Labelunit, 1241);
    ui->listeunites->clear();
    ui->listeunites->addItem(chargetexte(textes::Centimetres));
    ui->listeunites->addItem(chargetexte(textes::Pouces));
    valeur(ui->listeunites);
    break;
  case 5:
    legende(ui->Frame2, 2120);
    legende(ui->checkmarquerechercheautomatique, 2601);
    legende(ui->labelcouleurmarquage, 2602);
    legende(ui->Checkmarquebold, 2603);
    legende(ui->checkmarqueitalic, 2604);
    legende(ui->Checkquitte, 4210);
    break;
  case 6:
    ui->listelangues->initialiser();
    break;
  case 7:
    valeur(ui->Checkediteur);
    break;
  case 9:
    legende(ui->Check3, 2200);
    valeur(ui->Check3);
    break;
  case 11:
    for (QWidget* w : std::initializer_list<QWidget*>{ui->Checkfond, ui->Checkfond2, ui->Checkquitte, ui->checkrestaurefen})
      valeur(w);
    break;
  case 15:
    valeur(ui->checkmarquerechercheautomatique);
    valeur(ui->Checkmarquebold);
    valeur(ui->checkmarqueitalic);
    affichecouleur(quint32(valeurentiere(R::RECHERCHE_MARQUECOULEUR)));
    break;
  default:
    break;
  }
}

QList<Ecriture> OngletGeneral::autresecritures() const {
  QList<Ecriture> liste;
  const Etat& e = etat();
  const QString section = QStringLiteral("LANGUE");
  auto ecrire = [&](const QString& k, const QString& v, bool efface, int rang) {
    Ecriture w{section, k, v, efface};
    w.rang = rang;
    liste.append(w);
  };
  for (int n = 1; n <= MAXLANGUES; ++n) {
    const QString num = QString::number(n);
    if (n <= e.nombrelangues) {
      const descriptionlangue& d = e.tablelangues[n];
      ecrire(QStringLiteral("TEXT") + num, d.texte, false, 1);
      ecrire(QStringLiteral("EXT") + num, d.extension, false, 1);
      ecrire(QStringLiteral("FLAG") + num, d.fichierdrapeau, false, 1);
    } else {
      for (const char* k : {"TEXT", "EXT", "FLAG"}) ecrire(QLatin1String(k) + num, QString(), true, 1);
    }
  }
  if (e.nombrelangues > 0) ecrire(QStringLiteral("EXTENSION"), e.tablelangues[1].extension, false, 2);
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

void OngletGeneral::choisircouleur() {
  const quint32 ancienne = couleurmarque;
  const quint32 choisie = dialogues().couleur(ancienne) & 0xFFFFFF;
  affichecouleur(choisie);
  if (const Resultat r =
          ecrireparametre(QStringLiteral("RECHERCHE"), QStringLiteral("MARQUECOULEUR"), formenombre(choisie))) {
    fixervaleur(R::RECHERCHE_MARQUECOULEUR, qint32(choisie));
  } else {
    affichecouleur(ancienne);
    signaleroptionnonecrite(r);
  }
}

bool OngletGeneral::event(QEvent* e) {
  // Moved to a screen of another ratio: the colour box is drawn again for it.
  if (autreratio(e, this, ratiocouleur))
    affichecouleur(couleurmarque);
  return OngletReglages::event(e);
}
