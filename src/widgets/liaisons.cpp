#include "widgets/liaisons.h"
#include "core/dialogues.h"
#include "core/echecs.h"
#include "core/etat.h"
#include "core/nombres.h"
#include "core/parametres.h"
#include "core/profil.h"
#include "core/numerostextes.h"
#include "core/textes.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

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

const char* const PROPRIETETWIPS = "twips";

QString clesauvegarde(const QString& section, const QString& cle) {
  return section.toUpper() + QLatin1Char('\x01') + cle.toUpper();
}

} // namespace

void appliquer(const Liaison& l) {
  QWidget* w = l.controle;
  const Valeur& v = parametre(l.reglage);
  const qint64 n = entier(v);
  switch (l.conversion) {
  case Conversion::Coche:
    if (auto* c = qobject_cast<QCheckBox*>(w)) c->setCheckState(n != 0 ? Qt::Checked : Qt::Unchecked);
    break;
  case Conversion::Etat:
    // A state the box cannot show leaves it cleared.
    if (auto* c = qobject_cast<QCheckBox*>(w))
      c->setCheckState(n == 1 ? Qt::Checked : n == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    break;
  case Conversion::Marge:
    if (auto* e = qobject_cast<QLineEdit*>(w)) affichermarge(e, qint32(n), etat().twipsparunite);
    break;
  case Conversion::Index:
  case Conversion::Unite:
    // An index outside the list leaves it without a selection.
    if (auto* c = qobject_cast<QComboBox*>(w)) c->setCurrentIndex(n >= 0 && n < c->count() ? int(n) : -1);
    break;
  case Conversion::Texte:
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(texte(v));
    else if (auto* c = qobject_cast<QComboBox*>(w)) c->setEditText(texte(v));
    break;
  }
}

namespace {

// The text a control holds: a box's text, a list's current text.
QString textecontrole(const QWidget* w) {
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
  if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
  return QString();
}

} // namespace

Ecriture ecriture(const Liaison& l) {
  const LigneCatalogue& c = ligne(l.reglage);
  QString valeur;
  switch (l.conversion) {
  case Conversion::Coche:
  case Conversion::Etat: {
    auto* b = qobject_cast<const QCheckBox*>(l.controle);
    valeur = b && b->checkState() != Qt::Unchecked ? QStringLiteral("1") : QStringLiteral("0");
    break;
  }
  case Conversion::Marge:
    if (auto* e = qobject_cast<const QLineEdit*>(l.controle)) valeur = formenombre(twipsmarge(e, etat().twipsparunite));
    break;
  case Conversion::Index:
    valeur = formenombre(qobject_cast<const QComboBox*>(l.controle)->currentIndex());
    break;
  case Conversion::Unite:
    valeur = formenombre(qobject_cast<const QComboBox*>(l.controle)->currentIndex() == 1 ? 1 : 0);
    break;
  case Conversion::Texte:
    valeur = textecontrole(l.controle);
    break;
  }
  Ecriture e{c.section, c.cle, valeur};
  e.rang = l.rang;
  return e;
}

QString affichage(const QWidget* w) {
  if (auto* c = qobject_cast<const QCheckBox*>(w)) return QString::number(int(c->checkState()));
  if (auto* e = qobject_cast<const QLineEdit*>(w))
    return e->property(PROPRIETETWIPS).isValid() ? QString::number(twipsmarge(e, etat().twipsparunite)) : e->text();
  if (auto* c = qobject_cast<const QComboBox*>(w)) return QString::number(c->currentIndex()) + QLatin1Char('\x01') + c->currentText();
  return QString();
}

void signaleroptionnonecrite(const Resultat& ecriture) {
  signalerecritureimpossible(etat().fichierparametres, ecriture.raison(), QString(), chargetexte(textes::CaseRemise));
}

void Origines::retenir(const QString& section, const QString& cle, std::function<QString()> montre) {
  // An absent key keeps the form written today.
  const auto brut = lireparametrebrut(section, cle);
  if (!brut) return;
  Origine o{std::move(montre), QString(), *brut};
  o.affiche = o.montre();
  table.insert(clesauvegarde(section, cle), o);
}

void Origines::appliquer(QList<Ecriture>& liste) const {
  // Untouched since the window was filled: the stored text goes back as it was.
  for (Ecriture& w : liste) {
    const auto o = table.constFind(clesauvegarde(w.section, w.cle));
    if (!w.efface && o != table.constEnd() && o->montre() == o->affiche) {
      w.valeur = o->brut;
      w.brut = true;
    }
  }
}

// ---------------------------------------------------------------------------
// Margins

QString textemarge(qint32 twips, qint16 twipsparunite, const QLocale& locale) {
  QLocale l = locale;
  l.setNumberOptions(QLocale::OmitGroupSeparator);
  const double facteur = twipsparunite > 0 ? twipsparunite : 567;
  return l.toString(double(twips) / facteur, 'f', 2);
}

void affichermarge(QLineEdit* boite, qint32 twips, qint16 twipsparunite) {
  boite->setProperty(PROPRIETETWIPS, twips);
  boite->setText(textemarge(twips, twipsparunite, QLocale()));
}

qint32 twipsmarge(const QLineEdit* boite, qint16 twipsparunite) {
  const QVariant donnes = boite->property(PROPRIETETWIPS);
  if (donnes.isValid() && boite->text() == textemarge(donnes.toInt(), twipsparunite, QLocale())) return donnes.toInt();
  return margeentwips(boite->text(), twipsparunite, QLocale());
}

qint32 margeentwips(const QString& texte, qint16 twipsparunite, const QLocale& locale) {
  // The longest leading part that reads as a number: sign, digits, one decimal
  // separator (".", "," or the one margins are shown with), exponent.
  const QString propre = locale.decimalPoint();
  qsizetype i = 0;
  while (i < texte.size() && (texte[i] == QLatin1Char(' ') || texte[i] == QLatin1Char('\t'))) ++i;
  const QByteArray nombre = prefixenombre(texte, i, {u".", u",", propre});
  if (nombre.isEmpty()) return 0;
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
