/*
 * Reads the number in one pass with an index that moves on only once a part is complete. The
 * separator and the exponent are tried with a second index, so a part that fails changes neither
 * the result nor the stop position.
 */
#include "core/nombres.h"

namespace {
bool chiffre(QStringView t, qsizetype k) { return k < t.size() && t[k] >= u'0' && t[k] <= u'9'; }
} // namespace

QByteArray prefixenombre(QStringView t, qsizetype debut, std::initializer_list<QStringView> separateurs,
                         qsizetype* fin) {
  qsizetype i = debut;
  QByteArray nombre;
  if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) nombre += char(t[i++].unicode());
  bool chiffres = false;
  for (; chiffre(t, i); ++i) {
    nombre += char(t[i].unicode());
    chiffres = true;
  }
  qsizetype separateur = 0;
  // The first match wins, so a separator that begins another must come after it in the list.
  for (QStringView s : separateurs)
    if (!s.isEmpty() && t.mid(i).startsWith(s)) {
      separateur = s.size();
      break;
    }
  if (separateur > 0) {
    qsizetype j = i + separateur;
    QByteArray decimales;
    for (; chiffre(t, j); ++j) decimales += char(t[j].unicode());
    // "5," gives "5." and ",5" gives ".5"; "-," has no digit, so even its sign is given back.
    if (chiffres || !decimales.isEmpty()) {
      nombre += '.' + decimales;
      chiffres = true;
      i = j;
    }
  }
  if (!chiffres) {
    if (fin) *fin = debut;
    return QByteArray();
  }
  if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
    qsizetype j = i + 1;
    QByteArray exposant = "e";
    if (j < t.size() && (t[j] == u'+' || t[j] == u'-')) exposant += char(t[j++].unicode());
    bool chiffresexposant = false;
    for (; chiffre(t, j); ++j) {
      exposant += char(t[j].unicode());
      chiffresexposant = true;
    }
    // "2e+" gives "2" and stops before the "e".
    if (chiffresexposant) {
      nombre += exposant;
      i = j;
    }
  }
  if (fin) *fin = i;
  return nombre;
}
