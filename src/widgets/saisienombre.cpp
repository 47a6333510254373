#include "widgets/saisienombre.h"

namespace {

// The blanks of the C locale: space, tab, line feed, vertical tab, form feed
// and carriage return.
bool blanc(QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
bool chiffre(QChar c) { return c >= u'0' && c <= u'9'; }

} // namespace

// A plain scan: a regular expression would be compiled for it at the
// window's first start, which costs more than all the boxes' checks.
QValidator::State SaisieNombre::validate(QString& texte, int& position) const {
  const qsizetype n = texte.size();
  qsizetype i = 0;
  while (i < n && blanc(texte[i])) ++i;
  if (i < n && (texte[i] == u'+' || texte[i] == u'-')) ++i;
  while (i < n && chiffre(texte[i])) ++i;
  if (i < n && (texte[i] == u'.' || texte[i] == u',')) {
    ++i;
    while (i < n && chiffre(texte[i])) ++i;
  }
  while (i < n && blanc(texte[i])) ++i;
  if (i == n) return Acceptable;
  position = int(n);
  return Invalid;
}
