#include "languages/listelangues.h"
#include "ui_listelangues.h"
#include "widgets/icones.h"
#include "widgets/saisieini.h"

#include "core/catalogue.h"
#include "core/cheminslangues.h"
#include "core/dialogues.h"
#include "core/encodage.h"
#include "core/etat.h"
#include "core/fichiers.h"
#include "core/noms.h"
#include "core/parametres.h"
#include "core/numerostextes.h"
#include "core/tableaux.h"
#include "core/textes.h"
#include "core/vueprofil.h"
#include "languages/frmRessource.h"
#include "pictures/images.h"
#include "widgets/evenements.h"

#include <QEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QFont>
#include <QKeyEvent>
#include <QListWidgetItem>
#include <algorithm>
#include <QStyle>
#include <utility>

namespace {

QString lire(LecturesProfil& lectures, CleTable t, int n) {
  return lireparametre(lectures, lignetable(t).section, cletable(t, n), QString());
}

// Tool tips take rich text when it looks like markup: keep file texts literal.
QString infobullesimple(const QString& texte) {
  return QStringLiteral("<p style='white-space:pre-wrap'>") + texte.toHtmlEscaped() + QStringLiteral("</p>");
}

// A flag chosen outside the "langues" folder, copied into it under its own
// name, or the first free one ("nom_2.bmp"...) when another file holds that
// name; a file there with the same bytes is taken as it is. Nothing there is
// ever replaced. 'raison' says why it could not be done.
bool importerdrapeau(const QString& source, QString& nom, QString& raison) {
  const QString dossier = dossierlangues();
  const QFileInfo info(source);
  if (QFileInfo(info.absolutePath()).canonicalFilePath() == QFileInfo(dossier).canonicalFilePath()) {
    nom = info.fileName();
    return true;
  }
  QByteArray octets;
  if (lirefichierborne(source, octets, nullptr, &raison) != Lecture::Lu) {
    if (raison.isEmpty()) raison = chargetexte(textes::DrapeauIllisible);
    return false;
  }
  if (chargeimage(source).isNull()) {
    raison = chargetexte(textes::DrapeauIllisible);
    return false;
  }
  // The name goes into pilote.ini: one its coding cannot hold gets a plain one.
  QString base = info.completeBaseName();
  const QString suffixe = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
  if (!nomsimplepermis(info.fileName()) || !encodage::encoder(info.fileName())) base = QStringLiteral("drapeau");
  for (int n = 1; n <= 99; ++n) {
    const QString candidat = n == 1 ? base + suffixe : QStringLiteral("%1_%2%3").arg(base).arg(n).arg(suffixe);
    const QString cible = dossier + candidat;
    if (QFileInfo::exists(cible) || QFileInfo(cible).isSymLink()) {
      QByteArray present;
      if (lirefichierborne(cible, present) == Lecture::Lu && present == octets) {
        nom = candidat;
        return true;
      }
      continue;
    }
    // Written beside, then given its name only if nothing took it meanwhile.
    QTemporaryFile temporaire(dossier + QStringLiteral("drapeau-XXXXXX.tmp"));
    if (!temporaire.open() || temporaire.write(octets) != octets.size() || !temporaire.flush()) {
      raison = temporaire.errorString();
      return false;
    }
    temporaire.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                              QFileDevice::ReadOther);
    if (temporaire.rename(cible)) {
      temporaire.setAutoRemove(false);
      nom = candidat;
      return true;
    }
    if (!QFileInfo::exists(cible)) {
      raison = temporaire.errorString();
      return false;
    }
  }
  raison = chargetexte(textes::DrapeauIllisible);
  return false;
}

} // namespace

// ---------------------------------------------------------------------------

void ListeDrapeaux::vider() {
  images.clear();
  dimension = QSize();
}

void ListeDrapeaux::ajouter(const QImage& image) {
  images.append(image);
  // Every language's icon takes this size: a large first picture would make
  // twenty pictures of its size. Larger ones are shown reduced to fit.
  if (!dimension.isValid() && !image.isNull()) {
    dimension = image.size();
    if (dimension.width() > COTEMAX || dimension.height() > COTEMAX)
      dimension = dimension.scaled(COTEMAX, COTEMAX, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
  }
}

bool ListeDrapeaux::estvide(int n) const { return n < 1 || n > nombre() || images.at(n - 1).isNull(); }

QPixmap ListeDrapeaux::image(int n, qreal ratio) const {
  if (!dimension.isValid() || n < 1 || n > nombre()) return QPixmap();
  if (!(ratio > 0)) ratio = 1.0;
  const QSize pixels(qMax(1, qRound(dimension.width() * ratio)), qMax(1, qRound(dimension.height() * ratio)));
  const QImage& source = images.at(n - 1);
  QImage etiree;
  if (source.isNull()) {
    etiree = QImage(pixels, QImage::Format_ARGB32);
    etiree.fill(Qt::transparent);
  } else if (source.size() == dimension || source.size() == pixels) {
    // A flag is pixel art: nearest pixel keeps it crisp at any ratio.
    etiree = source.scaled(pixels, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  } else if (source.width() >= pixels.width() && source.height() >= pixels.height()) {
    // Like an image list, every picture is stretched to the list's size.
    etiree = source.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  } else {
    // Smaller than the screen needs: the picture of 100 %, its pixels enlarged.
    etiree = source.scaled(dimension, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                 .scaled(pixels, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  }
  QPixmap p = QPixmap::fromImage(etiree);
  p.setDevicePixelRatio(ratio);
  return p;
}

// ---------------------------------------------------------------------------

ListeLangues::ListeLangues(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::ListeLangues>()) {
  // The arrow pictures live in this part's resources, linked from a library.
  Q_INIT_RESOURCE(langues);
  ui->setupUi(this);
  for (QLineEdit* l : {ui->Textelangue, ui->extensionlangue, ui->drapeau}) bornersaisie(l);
  // Hidden, the edit block keeps its room: the list does not move nor change
  // width when it opens.
  for (QWidget* w :
       std::initializer_list<QWidget*>{ui->Labellangue, ui->Labelextension, ui->labelflag, ui->Textelangue,
                                       ui->extensionlangue, ui->drapeau, ui->selectiondrapeau, ui->validerlangue,
                                       ui->annulerlangue, ui->supprimerlangue, ui->hautlangue, ui->baslangue}) {
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
  }
  ui->hautlangue->setIcon(imagebouton(QStringLiteral(":/images/haut.png"), QStyle::SP_ArrowUp, style()));
  ui->baslangue->setIcon(imagebouton(QStringLiteral(":/images/bas.png"), QStyle::SP_ArrowDown, style()));

  connect(ui->langueliste, &QListWidget::itemDoubleClicked, this, &ListeLangues::ouvrirlangue);
  ui->langueliste->installEventFilter(this);
  connect(ui->nouveaulangue, &QPushButton::clicked, this, &ListeLangues::nouvellelangue);
  connect(ui->validerlangue, &QPushButton::clicked, this, &ListeLangues::validerlangue);
  connect(ui->annulerlangue, &QPushButton::clicked, this, &ListeLangues::cachelangue);
  connect(ui->supprimerlangue, &QPushButton::clicked, this, &ListeLangues::supprimerlangue);
  connect(ui->hautlangue, &QPushButton::clicked, this, [this] { deplacerlangue(-1); });
  connect(ui->baslangue, &QPushButton::clicked, this, [this] { deplacerlangue(+1); });
  connect(ui->selectiondrapeau, &QPushButton::clicked, this, &ListeLangues::choisirdrapeau);
  connect(ui->editionressource, &QPushButton::clicked, this, &ListeLangues::editerressources);

  cachelangue();
}

ListeLangues::~ListeLangues() = default;

void ListeLangues::initialiser(LecturesProfil& lectures) {
  const LecteurTextes texte(lectures);
  ui->nouveaulangue->setText(texte(textes::NouvelleLangue));
  ui->Labellangue->setText(texte(textes::EtiquetteLangue));
  ui->Labelextension->setText(texte(textes::EtiquetteExtension));
  ui->labelflag->setText(texte(textes::EtiquetteDrapeau));
  ui->annulerlangue->setText(texte(textes::Annuler));
  ui->supprimerlangue->setText(texte(textes::Supprimer));
  ui->validerlangue->setText(texte(textes::Appliquer));
  ui->editionressource->setText(texte(textes::TextesDesLangues));
  lirelangues(lectures);
}

void ListeLangues::initialiser() {
  LecturesProfil lectures;
  initialiser(lectures);
}

QString ListeLangues::chemindrapeau(const QString& nom) {
  if (!nomsimplepermis(nom)) return QString();
  return dossierlangues() + nom;
}

void ListeLangues::lirelangues(LecturesProfil& lectures) {
  Etat& e = etat();
  e.nombrelangues = 0;
  for (int n = 1; n <= MAXLANGUES; ++n) {
    descriptionlangue& d = e.tablelangues[n];
    d = descriptionlangue{};
    d.texte = lire(lectures, CleTable::LANGUE_TEXT, n);
    if (d.texte.isEmpty()) continue;
    d.extension = lire(lectures, CleTable::LANGUE_EXT, n);
    d.fichierdrapeau = lire(lectures, CleTable::LANGUE_FLAG, n);
    e.nombrelangues = qint16(n);
  }
  recomposelangue(LecteurTextes(lectures));
}

void ListeLangues::recomposelangue(const LecteurTextes& texte) {
  const Etat& e = etat();
  ui->langueliste->clear();
  drapeaux.vider();
  ratiodrapeaux = ui->langueliste->devicePixelRatioF();
  // An unreadable flag only leaves its picture empty: the rebuild goes on.
  const BudgetImages budget;
  ImagesChargees lues;
  for (int n = 1; n <= e.nombrelangues; ++n) {
    const QString chemin = chemindrapeau(e.tablelangues[n].fichierdrapeau);
    QImage image;
    if (!chemin.isEmpty() && existefichier(chemin)) image = lues.charger(chemin);
    drapeaux.ajouter(image);
  }
  if (drapeaux.taille().isValid()) ui->langueliste->setIconSize(drapeaux.taille());

  for (int n = 1; n <= e.nombrelangues; ++n) {
    const descriptionlangue& d = e.tablelangues[n];
    auto* item = new QListWidgetItem(ui->langueliste);
    item->setIcon(QIcon(drapeaux.image(n, ratiodrapeaux)));
    if (d.texte.isEmpty()) {
      // An empty slot (left in the file or validated so): marked, not hidden,
      // so it can be filled in or deleted.
      item->setText(texte(textes::LangueSansNom));
      QFont f = item->font();
      f.setItalic(true);
      item->setFont(f);
      item->setToolTip(infobullesimple(texte(textes::LangueVide)));
    } else {
      item->setText(d.texte);
    }
  }
  if (!ui->validerlangue->isHidden() && editee >= 1 && editee <= e.nombrelangues)
    ui->langueliste->setCurrentRow(editee - 1);
}

void ListeLangues::affichelangue() {
  ui->nouveaulangue->hide();
  ui->editionressource->hide();
  ui->Labellangue->show();
  ui->labelflag->show();
  ui->Labelextension->show();
  ui->Textelangue->show();
  ui->drapeau->show();
  ui->extensionlangue->show();
  ui->validerlangue->show();
  ui->annulerlangue->show();
  ui->supprimerlangue->show();
  ui->hautlangue->show();
  ui->baslangue->show();
  activerfleches();
  const descriptionlangue d = (editee >= 1 && editee <= MAXLANGUES) ? etat().tablelangues[editee] : descriptionlangue{};
  ui->extensionlangue->setText(d.extension);
  ui->drapeau->setText(d.fichierdrapeau);
  ui->Textelangue->setText(d.texte);
  ui->selectiondrapeau->show();
}

void ListeLangues::cachelangue() {
  ui->nouveaulangue->show();
  ui->editionressource->show();
  ui->Labellangue->hide();
  ui->labelflag->hide();
  ui->Labelextension->hide();
  ui->Textelangue->hide();
  ui->drapeau->hide();
  ui->extensionlangue->hide();
  ui->validerlangue->hide();
  ui->annulerlangue->hide();
  ui->supprimerlangue->hide();
  ui->hautlangue->hide();
  ui->baslangue->hide();
  ui->selectiondrapeau->hide();
}

void ListeLangues::activerfleches() {
  const int nombre = etat().nombrelangues;
  // A new entry is not in the list yet: nothing to swap it with.
  ui->hautlangue->setEnabled(editee > 1 && editee <= nombre);
  ui->baslangue->setEnabled(editee >= 1 && editee < nombre);
}

void ListeLangues::ouvrirlangue(QListWidgetItem* item) {
  if (!item) return;
  const int rang = ui->langueliste->row(item);
  if (rang < 0 || rang >= etat().nombrelangues) return;
  editee = qint16(rang + 1);
  affichelangue();
}

void ListeLangues::nouvellelangue() {
  if (etat().nombrelangues >= MAXLANGUES) return;
  editee = qint16(etat().nombrelangues + 1);
  affichelangue();
  // The button that had the focus is hidden now: the name is typed first.
  ui->Textelangue->setFocus(Qt::OtherFocusReason);
}

void ListeLangues::validerlangue() {
  if (editee < 1 || editee > MAXLANGUES) return;
  Etat& e = etat();
  // The extension names the language's file: refused before anything is kept.
  const QString extension = ui->extensionlangue->text();
  // An empty one is accepted, as it always was: it names no file, so the
  // language is listed but its texts are never opened.
  QString refus;
  if (!extension.isEmpty() && !extensionpermise(extension)) {
    refus = chargetexte(textes::ExtensionInvalide);
  } else if (!extension.isEmpty()) {
    for (int n = 1; n <= e.nombrelangues && refus.isEmpty(); ++n)
      if (n != editee && e.tablelangues[n].extension.compare(extension, Qt::CaseInsensitive) == 0)
        refus = chargetexte(textes::ExtensionPrise) + QLatin1Char(' ') +
                (e.tablelangues[n].texte.isEmpty() ? chargetexte(textes::LangueSansNom) : e.tablelangues[n].texte);
  }
  if (!refus.isEmpty()) {
    dialogues().message(refus, Icone::Stop, chargetexte(textes::TitreExtensionRefusee));
    ui->extensionlangue->setFocus();
    return;
  }
  descriptionlangue& d = e.tablelangues[editee];
  d.extension = extension;
  d.fichierdrapeau = ui->drapeau->text();
  d.texte = ui->Textelangue->text();
  const QString chemin = chemindrapeau(d.fichierdrapeau);
  if (chemin.isEmpty() || !existefichier(chemin)) {
    ui->drapeau->setFocus();
    return;
  }
  if (e.nombrelangues < editee) e.nombrelangues = editee;
  recomposelangue(LecteurTextes());
  cachelangue();
}

void ListeLangues::supprimerlangue() {
  Etat& e = etat();
  if (supprimerentree(e.tablelangues, e.nombrelangues, editee)) {
    recomposelangue(LecteurTextes());
  } else if (editee >= 1 && editee <= MAXLANGUES) {
    // Deleting a new entry discards what was typed into it.
    e.tablelangues[editee] = descriptionlangue{};
  }
  cachelangue();
}

void ListeLangues::deplacerlangue(int sens) {
  Etat& e = etat();
  if (!echangervoisin(e.tablelangues, e.nombrelangues, editee, sens)) return;
  editee = qint16(editee + sens);
  recomposelangue(LecteurTextes());
  activerfleches();
}

void ListeLangues::choisirdrapeau() {
  if (editee < 1 || editee > MAXLANGUES) return;
  OuvertureFichier demande;
  demande.nominitial = ui->drapeau->text();
  demande.dossierinitial = dossierlangues();
  demande.filtre = QStringLiteral("RLE (*.rle)|*.rle|BMP (*.bmp)|*.bmp");
  demande.options = 8;
  const QString choisi = dialogues().ouvrirfichier(demande);
  if (choisi.isEmpty()) return;
  // Only the name is kept: the flag is always looked for in the "langues"
  // folder, where one from elsewhere is copied first.
  QString nom, raison;
  if (!importerdrapeau(choisi, nom, raison)) {
    dialogues().message(chargetexte(textes::DrapeauNonCopie).arg(QDir::toNativeSeparators(dossierlangues())) +
                            QLatin1Char('\n') + QDir::toNativeSeparators(choisi) + QLatin1Char('\n') + raison,
                        Icone::Stop);
    ui->drapeau->setFocus();
    return;
  }
  ui->drapeau->setText(nom);
  etat().tablelangues[editee].fichierdrapeau = nom;
  recomposelangue(LecteurTextes());
}

bool ListeLangues::event(QEvent* evenement) {
  // Moved to a screen of another ratio: the flags are drawn again for it; the
  // list and its selection stay as they are.
  if (autreratio(evenement, ui->langueliste, ratiodrapeaux)) {
    ratiodrapeaux = ui->langueliste->devicePixelRatioF();
    for (int i = 0; i < ui->langueliste->count(); ++i)
      ui->langueliste->item(i)->setIcon(QIcon(drapeaux.image(i + 1, ratiodrapeaux)));
  }
  return QWidget::event(evenement);
}

bool ListeLangues::eventFilter(QObject* objet, QEvent* evenement) {
  // Enter on the selected language opens it, as a double click does.
  if (objet == ui->langueliste && evenement->type() == QEvent::KeyPress) {
    const int touche = static_cast<QKeyEvent*>(evenement)->key();
    if ((touche == Qt::Key_Return || touche == Qt::Key_Enter) && ui->langueliste->currentItem() &&
        ui->langueliste->currentItem()->isSelected()) {
      ouvrirlangue(ui->langueliste->currentItem());
      return true;
    }
  }
  return QWidget::eventFilter(objet, evenement);
}

void ListeLangues::editerressources() {
  frmRessource f(window());
  f.exec();
}
