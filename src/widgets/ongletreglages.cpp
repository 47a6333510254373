#include "widgets/ongletreglages.h"
#include "core/parametres.h"
#include "core/textes.h"
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QGroupBox>
#include <QLabel>
#include <algorithm>

namespace {
QString cleecriture(const Ecriture& w) { return w.section.toUpper() + QLatin1Char('\x01') + w.cle.toUpper(); }
} // namespace

QList<Ecriture> OngletReglages::ecritures() const {
  QList<Ecriture> liste;
  for (const Liaison& l : liaisons)
    if (l.rang > 0) liste.append(ecriture(l));
  liste.append(autresecritures());
  std::stable_sort(liste.begin(), liste.end(), [](const Ecriture& a, const Ecriture& b) { return a.rang < b.rang; });
  origines.appliquer(liste);
  return liste;
}

QList<Ecriture> OngletReglages::ecrituresavalider() const {
  QList<Ecriture> liste = ecritures();
  // What the window was filled with may come from a torn read of the file:
  // only what the administrator changed is put over the file as it is now,
  // and what the window puts right in a stored text (a path made absolute...).
  for (Ecriture& w : liste) {
    if (w.toujours || !instantane || !(w.brut || instantane->contains(w))) continue;
    const std::optional<QString> lu = lus.value(cleecriture(w));
    w.laissee = !lu || *lu == (w.efface ? QString() : w.valeur);
  }
  return liste;
}

void OngletReglages::memoriser() {
  origines.vider();
  for (const Liaison& l : liaisons) {
    if (l.rang == 0) continue;
    const LigneCatalogue& c = ligne(l.reglage);
    origines.retenir(c.section, c.cle, [w = l.controle] { return affichage(w); });
  }
  retenirautres(origines);
  instantane = ecritures();
  lus.clear();
  for (const Ecriture& w : *instantane) lus.insert(cleecriture(w), lireparametrebrut(w.section, w.cle));
  reevaluer();
}

bool OngletReglages::modifie() const { return instantane && *instantane != ecritures(); }

void OngletReglages::surveiller() {
  // Connected last, so these see what the tab's own handlers changed.
  for (QLineEdit* l : findChildren<QLineEdit*>()) connect(l, &QLineEdit::textChanged, this, &OngletReglages::reevaluer);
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
    if (!l.immediat || !c) continue;
    connect(c, &QCheckBox::clicked, this, [this, l, c] { optionimmediate(l, c); });
  }
}

void OngletReglages::optionimmediate(const Liaison& l, QCheckBox* c) {
  const LigneCatalogue& ligne_ = ligne(l.reglage);
  const bool coche = c->checkState() != Qt::Unchecked;
  if (const Resultat r =
          ecrireparametre(ligne_.section, ligne_.cle, coche ? QStringLiteral("1") : QStringLiteral("0"))) {
    fixervaleur(l.reglage, coche ? 1 : 0);
  } else {
    // The box goes back to what the file still holds.
    appliquer(l);
    if (c->checkState() != Qt::PartiallyChecked) c->setTristate(false);
    signaleroptionnonecrite(r);
  }
}

void OngletReglages::valeur(QWidget* controle) {
  for (const Liaison& l : std::as_const(liaisons))
    if (l.controle == controle) return appliquer(l);
  qWarning("no setting for control %s", qPrintable(controle->objectName()));
}

void OngletReglages::legende(QWidget* w, int numero) {
  const QString t = chargetexte(qint16(numero));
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

void OngletReglages::infobulle(QWidget* w, int numero) {
  // A tip that looks like markup would be taken as rich text: keep it literal.
  const QString t = chargetexte(qint16(numero));
  w->setToolTip(t.isEmpty() ? QString() : Qt::convertFromPlainText(t, Qt::WhiteSpacePre));
}
