#pragma once
// The line grammar of profile files as the Windows reader has it, the one
// every reader and writer of them here follows (the lookups, the indexed
// view, the writers, the resource files): what a blank is, how names compare,
// where a line ends and where its key does.
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QtGlobal>

namespace grammaire {

// The blanks the Windows reader trims: 0xA0 is not one of them.
constexpr bool blanc(char16_t c) { return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f' || c == 0x1A; }
constexpr bool blanc(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1A'; }
inline bool blanc(QChar c) { return blanc(c.unicode()); }

// CR, LF and CR LF all end a line.
constexpr bool finligne(char c) { return c == '\r' || c == '\n'; }
constexpr bool finligne(char16_t c) { return c == u'\r' || c == u'\n'; }
inline bool finligne(QChar c) { return finligne(c.unicode()); }

constexpr char minuscule(char c) { return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c; }

// Names match without regard to ASCII case only, byte for byte.
inline bool memesnoms(const char* a, const char* b, qsizetype n) {
  for (qsizetype i = 0; i < n; ++i)
    if (minuscule(a[i]) != minuscule(b[i])) return false;
  return true;
}
inline bool memesnoms(QByteArrayView a, QByteArrayView b) {
  return a.size() == b.size() && memesnoms(a.data(), b.data(), a.size());
}

// Without the blanks around it.
inline QByteArrayView rogner(QByteArrayView v) {
  qsizetype debut = 0, fin = v.size();
  while (debut < fin && blanc(v[debut])) ++debut;
  while (fin > debut && blanc(v[fin - 1])) --fin;
  return v.sliced(debut, fin - debut);
}
inline QString rogner(const QString& t) {
  qsizetype debut = 0, fin = t.size();
  while (debut < fin && blanc(t[debut])) ++debut;
  while (fin > debut && blanc(t[fin - 1])) --fin;
  return t.mid(debut, fin - debut);
}

// One line of d[0, n) from p on: its content ends at 'fin', its first "="
// is at 'egal' (-1 when it has none: no key there) and the next line starts
// at 'suivante'. Byte by byte, so a line costs its own length.
struct Ligne {
  qsizetype fin = 0, egal = -1, suivante = 0;
};
template <typename Ch>
Ligne ligne(const Ch* d, qsizetype p, qsizetype n) {
  Ligne l;
  qsizetype q = p;
  for (; q < n && !finligne(d[q]); ++q)
    if (d[q] == u'=' && l.egal < 0) l.egal = q;
  l.fin = q;
  l.suivante = q >= n ? n : q + (d[q] == u'\r' && q + 1 < n && d[q + 1] == u'\n' ? 2 : 1);
  return l;
}

} // namespace grammaire
