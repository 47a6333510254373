/*
 * Moves values between the loaded settings and the widgets that show them, and turns widget
 * contents back into writes. Both directions go through conversion(), so appliquer() and
 * ecriture() agree on how a setting is shown and read. Saving is two-step, aecrire() deciding
 * whether a binding is written and ecriture() building the write; ecrireimmediat() bypasses both
 * and stores a value at once. Margin boxes carry their exact twips in a widget property beside the
 * rounded text, which lets a value survive display and reading back unchanged.
 */
#include "widgets/liaisons.h"
#include "core/dialogues.h"
#include "core/echecs.h"
#include "core/etat.h"
#include "core/nombres.h"
#include "core/parametres.h"
#include "core/profil.h"
#include "core/numerostextes.h"
#include "core/textes.h"
#include "core/utilisateur.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// Text is trimmed and parsed as a decimal integer, and gives 0 when it does not parse. A value
// that is neither text nor a number also gives 0.
qint64 entier(const Valeur& v) {
  return std::visit(
      [](const auto& x) -> qint64 {
        using T = std::decay_t<decltype(x)>;
        // Tested before is_arithmetic_v, which bool satisfies as well.
        if constexpr (std::is_same_v<T, bool>) return x ? 1 : 0;
        else if constexpr (std::is_same_v<T, QString>) return x.trimmed().toLongLong();
        else if constexpr (std::is_arithmetic_v<T>) return qint64(x);
        else return 0;
      },
      v);
}

QString texte(const Valeur& v) {
  if (const QString* s = std::get_if<QString>(&v)) return *s;
  return QString::number(entier(v));
}

// Set by affichermarge(); its presence on a line edit is how affichage() tells a margin box from a
// plain text box.
const char* const PROPRIETETWIPS = "twips";

bool coche(const QWidget* w) {
  auto* b = qobject_cast<const QCheckBox*>(w);
  return b && b->checkState() != Qt::Unchecked;
}

} // namespace

// An explicit conversion in the binding wins over the one implied by the row's form; Unite is
// reachable only that way.
Conversion conversion(const Liaison& l) {
  if (l.conversion != Conversion::Naturelle) return l.conversion;
  switch (ligne(l.reglage).forme) {
  case Forme::Booleen: return Conversion::Coche;
  case Forme::Etat: return Conversion::Etat;
  case Forme::Longueur: return Conversion::Marge;
  case Forme::Entier: return Conversion::Index;
  case Forme::Police: return Conversion::Police;
  case Forme::Couleur:
  case Forme::Texte:
  case Forme::ListeMots:
  case Forme::Dossier: break;
  }
  return Conversion::Texte;
}

// The value is reduced to an integer up front for the numeric cases; the text case goes back to
// the original value, so text that is no number is shown as it is.
void appliquer(const Liaison& l) {
  QWidget* w = l.controle;
  const Valeur& v = valeurchargee(l.reglage);
  const qint64 n = entier(v);
  switch (conversion(l)) {
  case Conversion::Naturelle:
  case Conversion::Police: break;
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

QString textecontrole(const QWidget* w) {
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
  if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
  return QString();
}

// Rank 0 excludes a row whatever its rule. The two SiChange rules compare the control's text with
// the loaded value's text, so setting the same text again writes nothing.
bool aecrire(const Liaison& l) {
  const LigneCatalogue& c = ligne(l.reglage);
  if (c.rang == 0) return false;
  switch (c.quand) {
  case Quand::Jamais:
  case Quand::Immediat: return false;
  case Quand::SiChange:
  case Quand::SiChangeAverti: return textecontrole(l.controle) != valeurtexte(l.reglage);
  case Quand::Valider:
  case Quand::Toujours: break;
  }
  return true;
}

Ecriture ecriture(const Liaison& l) {
  QString valeur;
  switch (conversion(l)) {
  case Conversion::Naturelle:
  case Conversion::Police: break;
  case Conversion::Coche:
  case Conversion::Etat: valeur = coche(l.controle) ? QStringLiteral("1") : QStringLiteral("0"); break;
  case Conversion::Marge:
    if (auto* e = qobject_cast<const QLineEdit*>(l.controle)) valeur = formenombre(twipsmarge(e, etat().twipsparunite));
    break;
  case Conversion::Index: valeur = formenombre(qobject_cast<const QComboBox*>(l.controle)->currentIndex()); break;
  case Conversion::Unite:
    // No selection (-1) and any item other than the second are written as 0.
    valeur = formenombre(qobject_cast<const QComboBox*>(l.controle)->currentIndex() == 1 ? 1 : 0);
    break;
  case Conversion::Texte: valeur = textecontrole(l.controle); break;
  }
  return ecriture(l.reglage, valeur);
}

// The catalogue row supplies section, key, rank and rule, so a caller with a value but no binding
// gets the same write as a bound control.
Ecriture ecriture(Reglage r, const QString& valeur) {
  const LigneCatalogue& c = ligne(r);
  Ecriture e{c.section, c.cle, valeur};
  e.montree = true;
  e.rang = c.rang;
  e.reglage = r;
  e.toujours = c.quand == Quand::Toujours;
  e.avertissementbase = c.quand == Quand::SiChangeAverti;
  return e;
}

// No row is attached to the write, so OngletReglages looks up its stored text by section and key
// instead of by setting.
Ecriture ecrituretable(CleTable t, int n, const QString& valeur, bool efface) {
  const LigneTable& l = lignetable(t);
  Ecriture e{l.section, cletable(t, n), valeur, efface};
  e.montree = true;
  e.rang = l.rang;
  return e;
}

// A margin is compared by its twips, so showing it in another unit does not count as a change.
QString affichage(const QWidget* w) {
  if (auto* c = qobject_cast<const QCheckBox*>(w)) return QString::number(int(c->checkState()));
  if (auto* e = qobject_cast<const QLineEdit*>(w))
    return e->property(PROPRIETETWIPS).isValid() ? QString::number(twipsmarge(e, etat().twipsparunite)) : e->text();
  // Index and text are both kept: typing in an editable list can change the text while the index
  // stays the same.
  if (auto* c = qobject_cast<const QComboBox*>(w))
    return QString::number(c->currentIndex()) + QLatin1Char('\x01') + c->currentText();
  return QString();
}

// Both bindings must hold the same kind of control, since the casts of the source are used
// unchecked.
void copier(const Liaison& de, const Liaison& vers) {
  if (auto* c = qobject_cast<QCheckBox*>(vers.controle)) {
    // A greyed value stays greyed until clicked, as when the window opens.
    const Qt::CheckState etat = qobject_cast<const QCheckBox*>(de.controle)->checkState();
    c->setCheckState(etat);
    // Without tristate, clicks on a ticked or cleared box alternate between those two states and
    // never reach grey.
    c->setTristate(etat == Qt::PartiallyChecked);
  } else if (auto* e = qobject_cast<QLineEdit*>(vers.controle)) {
    auto* source = qobject_cast<const QLineEdit*>(de.controle);
    if (conversion(vers) == Conversion::Marge)
      affichermarge(e, twipsmarge(source, etat().twipsparunite), etat().twipsparunite);
    // For a margin this puts back the text as typed, over the two-decimal form just shown. An
    // untouched source has that very text, so the copy keeps its exact twips too.
    e->setText(source->text());
  } else if (auto* c = qobject_cast<QComboBox*>(vers.controle)) {
    c->setCurrentIndex(qobject_cast<const QComboBox*>(de.controle)->currentIndex());
  }
}

void signaleroptionnonecrite(const Resultat& ecriture) {
  signalerecritureimpossible(etat().fichierparametres, ecriture.raison(), QString(), chargetexte(textes::CaseRemise));
}

Resultat ecrireimmediat(Reglage r, const Valeur& v) {
  const LigneCatalogue& c = ligne(r);
  const QList<QPair<QString, QString>> textes = textesecrits(r, v);
  Resultat ecrit;
  if (c.magasin == Magasin::IniPuisUtilisateur) {
    for (const auto& [cle, texte] : textes)
      if (!(ecrit = ecrireregistre(c.section, cle, texte))) break;
  } else if (textes.size() == 1) {
    ecrit = ecrireparametre(c.section, textes[0].first, textes[0].second);
  } else {
    // One step: never a new size with an old name.
    QList<Ecriture> lot;
    for (const auto& [cle, texte] : textes)
      lot.append({.section = c.section, .cle = cle, .valeur = texte, .montree = true});
    ecrit = ecrireparametres(lot);
  }
  // Updated only after success, so a caller can restore the control with appliquer() when the
  // store refused.
  if (ecrit) valeurchargee(r) = v;
  return ecrit;
}

// ---------------------------------------------------------------------------
// Margins

QString textemarge(qint32 twips, qint16 twipsparunite, const QLocale& locale) {
  QLocale l = locale;
  // A grouped 1,234.50 would be read back with its comma as the decimal separator.
  l.setNumberOptions(QLocale::OmitGroupSeparator);
  const double facteur = twipsparunite > 0 ? twipsparunite : 567;
  return l.toString(double(twips) / facteur, 'f', 2);
}

void affichermarge(QLineEdit* boite, qint32 twips, qint16 twipsparunite) {
  // Stored before the text changes, so a textChanged handler calling twipsmarge() finds twips that
  // match the new text.
  boite->setProperty(PROPRIETETWIPS, twips);
  boite->setText(textemarge(twips, twipsparunite, QLocale()));
}

qint32 twipsmarge(const QLineEdit* boite, qint16 twipsparunite) {
  const QVariant donnes = boite->property(PROPRIETETWIPS);
  // Avoids rounding drift: at 567 twips per unit, 1000 twips show as 1.76, which read back would
  // give 998.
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
  // std::from_chars accepts a leading minus but not a plus.
  if (*debut == '+') ++debut;
  double valeur = 0;
  const auto [fin, erreur] = std::from_chars(debut, nombre.constData() + nombre.size(), valeur);
  Q_UNUSED(fin);
  // On this error from_chars leaves valeur untouched, so zero or a signed infinity is chosen here;
  // the limits below then clamp the infinity.
  if (erreur == std::errc::result_out_of_range) {
    const qsizetype e = nombre.indexOf('e');
    const bool petit = e >= 0 && nombre.indexOf('-', e) > e;
    valeur = petit ? 0.0 : (nombre.startsWith('-') ? -HUGE_VAL : HUGE_VAL);
  }
  const double produit = valeur * (twipsparunite > 0 ? twipsparunite : 567);
  // Nearest whole twips, halves to even; the stored field is 32 bits.
  if (std::isnan(produit)) return 0;
  // Clamped before the cast, because converting a double outside the range of qint32 is undefined.
  // With 567 twips per unit, 1.5 gives 850.5 and rounds to 850, while 2.5 gives 1417.5 and rounds
  // to 1418.
  if (produit >= double(std::numeric_limits<qint32>::max())) return std::numeric_limits<qint32>::max();
  if (produit <= double(std::numeric_limits<qint32>::min())) return std::numeric_limits<qint32>::min();
  return qint32(std::nearbyint(produit));
}
