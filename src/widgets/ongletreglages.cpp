#include "widgets/ongletreglages.h"
#include "core/parametres.h"
#include "core/textes.h"
#include "core/vueprofil.h"
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QGroupBox>
#include <QLabel>

namespace {
QString cleecriture(const Ecriture& w) { return w.section.toUpper() + QLatin1Char('\x01') + w.cle.toUpper(); }
} // namespace

void OngletReglages::legender(const LecteurTextes&) {}

void OngletReglages::charger(LecturesProfil&) {
  for (const Liaison& l : std::as_const(liaisons)) appliquer(l);
}

void OngletReglages::initialiser() {
  LecturesProfil lectures;
  legender(LecteurTextes(lectures));
  charger(lectures);
}

QList<Ecriture> OngletReglages::ecritures() const {
  QList<Ecriture> liste;
  for (const Liaison& l : liaisons)
    if (aecrire(l)) liste.append(gardee(ecriture(l), l.reglage, affichage(l.controle)));
  liste.append(autresecritures());
  return liste;
}

Ecriture OngletReglages::gardee(Ecriture e, Reglage r, const QString& montre) const {
  if (releve) {
    (*releve)[r] = montre;
    return e;
  }
  // Only a value loaded from pilote.ini has its stored text there; an absent
  // key keeps the form written today.
  const std::optional<QString>& stocke = textestocke(r);
  const auto vu = affiches.find(r);
  if (ligne(r).magasin == Magasin::Ini && stocke && !e.efface && vu != affiches.end() && vu->second == montre) {
    e.valeur = *stocke;
    e.montree = false;
  }
  return e;
}

QList<Ecriture> OngletReglages::ecrituresavalider() const {
  QList<Ecriture> liste = ecritures();
  // What the window was filled with may come from a torn read of the file:
  // only what the administrator changed is put over the file as it is now,
  // and what the window puts right in a stored text (a path made absolute...).
  for (Ecriture& w : liste) {
    if (w.toujours || !instantane || (w.montree && !instantane->contains(w))) continue;
    const std::optional<QString> lu = w.reglage ? textestocke(*w.reglage) : lus.value(cleecriture(w));
    w.siabsente = !lu || *lu == (w.efface ? QString() : w.valeur);
  }
  return liste;
}

void OngletReglages::memoriser(LecturesProfil& lectures) {
  std::map<Reglage, QString> vus;
  releve = &vus;
  ecritures();
  releve = nullptr;
  affiches = std::move(vus);
  instantane = ecritures();
  lus.clear();
  for (const Ecriture& w : *instantane)
    if (!w.reglage) lus.insert(cleecriture(w), lireparametrebrut(lectures, w.section, w.cle));
  // What was just remembered is what the tab shows: it is unchanged, without
  // making its writes a third time to compare them.
  if (dejamodifie) {
    dejamodifie = false;
    emit modificationchangee(false);
  }
}

bool OngletReglages::modifie() const { return instantane && *instantane != ecritures(); }

void OngletReglages::surveiller() {
  // Connected last, so these see what the tab's own handlers changed.
  for (QLineEdit* l : findChildren<QLineEdit*>()) connect(l, &QLineEdit::textChanged, this, &OngletReglages::reevaluer);
  // Typing in an editable list is caught through its inner QLineEdit, found above.
  for (QComboBox* c : findChildren<QComboBox*>())
    connect(c, &QComboBox::currentIndexChanged, this, &OngletReglages::reevaluer);
  for (QAbstractButton* b : findChildren<QAbstractButton*>()) {
    if (auto* c = qobject_cast<QCheckBox*>(b)) connect(c, &QCheckBox::stateChanged, this, &OngletReglages::reevaluer);
    else connect(b, &QAbstractButton::clicked, this, &OngletReglages::reevaluer);
  }
}

void OngletReglages::reevaluer() {
  const bool m = modifie();
  if (m == dejamodifie) return;
  dejamodifie = m;
  emit modificationchangee(m);
}

void OngletReglages::connecterimmediats() {
  for (const Liaison& l : std::as_const(liaisons)) {
    auto* c = qobject_cast<QCheckBox*>(l.controle);
    if (ligne(l.reglage).quand != Quand::Immediat || !c) continue;
    connect(c, &QCheckBox::clicked, this, [this, l, c] { optionimmediate(l, c); });
  }
}

void OngletReglages::optionimmediate(const Liaison& l, QCheckBox* c) {
  if (const Resultat r = ecrireimmediat(l.reglage, enforme(l.reglage, c->checkState() != Qt::Unchecked ? 1 : 0)); !r) {
    // The box goes back to what the file still holds.
    appliquer(l);
    if (c->checkState() != Qt::PartiallyChecked) c->setTristate(false);
    signaleroptionnonecrite(r);
  }
}

void OngletReglages::legende(const LecteurTextes& texte, QWidget* w, int numero) {
  const QString t = texte(qint16(numero));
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

void OngletReglages::infobulle(const LecteurTextes& texte, QWidget* w, int numero) {
  // A tip that looks like markup would be taken as rich text: keep it literal.
  const QString t = texte(qint16(numero));
  w->setToolTip(t.isEmpty() ? QString() : Qt::convertFromPlainText(t, Qt::WhiteSpacePre));
}
