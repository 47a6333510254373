// Past 400 lines: the profile rules themselves (finding a section and a key,
// taking a value from its line, applying one write or a batch in one pass)
// share one line scanner; kept together so a read and a write never disagree.
#include "core/profil.h"
#include "core/encodage.h"
#include "core/fichiers.h"
#include "core/grammaire.h"
#include "core/numerostextes.h"
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <utility>

namespace {

using grammaire::blanc;
using grammaire::finligne;
using grammaire::memesnoms;
using grammaire::minuscule;
using grammaire::rogner;

// The file's bytes after any byte-order mark, walked by index.
struct Texte {
  const char* d;
  qsizetype debut, fin;

  qsizetype chercher(char c, qsizetype de, qsizetype a) const {
    const void* p = std::memchr(d + de, c, size_t(a - de));
    return p ? static_cast<const char*>(p) - d : a;
  }
  grammaire::Ligne ligne(qsizetype p) const { return grammaire::ligne(d, p, fin); }
  qsizetype finde(qsizetype p) const { return ligne(p).fin; }
  // Start of the line when only blanks stand before position q on it.
  bool endebut(qsizetype q) const {
    while (q > debut && blanc(d[q - 1])) --q;
    return q == debut || finligne(d[q - 1]);
  }
  qsizetype debutde(qsizetype q) const {
    while (q > debut && blanc(d[q - 1])) --q;
    return q;
  }
};

using ini::Entete;

// Whether the line of the "[" at q is a header: "[" first on its line and a
// "]" after it; the last "]" closes the name and what follows it is ignored.
bool entetea(const Texte& t, qsizetype q, Entete& h) {
  if (!t.endebut(q)) return false;
  const grammaire::Ligne l = t.ligne(q + 1);
  const qsizetype fl = l.fin;
  qsizetype f = fl;
  while (f > q + 1 && t.d[f - 1] != ']') --f;
  if (f == q + 1) return false; // no "]": an ordinary line
  h.debut = t.debutde(q);
  h.finligne = fl;
  h.apres = l.suivante;
  h.nom = rogner(QByteArrayView(t.d + q + 1, f - 1 - (q + 1)));
  return true;
}

// Next header from p on. Only "[" bytes are visited, at memchr speed.
bool entetesuivante(const Texte& t, qsizetype& p, Entete& h) {
  while (p < t.fin) {
    const qsizetype q = t.chercher('[', p, t.fin);
    if (q >= t.fin) break;
    p = q + 1;
    if (entetea(t, q, h)) {
      p = h.apres;
      return true;
    }
  }
  p = t.fin;
  return false;
}

// The first, middle and last bytes of a key, folded: a letter matches in
// either case through "| 0x20", which maps only 'A' and 'a' onto 'a'.
struct Motif {
  char premier = 0, ou0 = 0, milieu = 0, oum = 0, dernier = 0, oun = 0;
  qsizetype n = 1, moitie = 0;
};

char pli(char c, char& ou) {
  const char m = minuscule(c);
  ou = m >= 'a' && m <= 'z' ? 0x20 : 0;
  return m;
}

inline bool correspond(const char* d, qsizetype q, const Motif& m) {
  return char(d[q] | m.ou0) == m.premier && char(d[q + m.n - 1] | m.oun) == m.dernier &&
         char(d[q + m.moitie] | m.oum) == m.milieu;
}

// First position q in [p, limite) where the key's first, middle and last
// bytes stand at q, q + n / 2 and q + n - 1, or where a "[" stands (the next header may end the
// section there); limite when there is none. Bytes up to limite + n - 2 are
// read. Keys only start lines, so a position whose previous byte is neither a
// line end nor a blank is dropped at once: a text that repeats its own key
// costs nothing.
inline bool debutpossible(const char* d, qsizetype q, qsizetype base) {
  return q == base || finligne(d[q - 1]) || blanc(d[q - 1]);
}

// Blocks of positions are first sifted whole, without a branch per byte: a
// plain loop of a fixed length over byte masks (0 or 0xFF), and'ed and or'ed,
// that compilers turn into a few wide compares per vector. Only a block where
// something stands is looked at byte by byte. A key without letters skips the
// folding.
// Blocks are sifted on the first and last bytes only, their parts on the
// middle byte too: a block that holds a false candidate costs a few parts.
template <bool lettres, bool milieu, qsizetype taille>
inline bool rien(const unsigned char* b, qsizetype decalage, const Motif& m) {
  const unsigned char premier = quint8(m.premier), centre = quint8(m.milieu), dernier = quint8(m.dernier),
                      ou0 = quint8(m.ou0), oum = quint8(m.oum), oun = quint8(m.oun);
  const qsizetype moitie = m.moitie;
  unsigned char vu = 0;
  for (qsizetype j = 0; j < taille; ++j) {
    const unsigned char x = b[j], y = b[j + moitie], z = b[j + decalage];
    const auto masque = [](bool v) { return static_cast<unsigned char>(-static_cast<int>(v)); };
    unsigned char a = masque((lettres ? x | ou0 : x) == premier);
    if constexpr (milieu) a &= masque((lettres ? y | oum : y) == centre);
    const unsigned char e = masque((lettres ? z | oun : z) == dernier);
    vu |= (a & e) | masque(x == '[');
  }
  return vu == 0;
}

template <bool lettres>
inline qsizetype candidat(const char* d, qsizetype base, qsizetype p, qsizetype limite, const Motif& m) {
  constexpr qsizetype BLOC = 512, PART = 64;
  const auto* u = reinterpret_cast<const unsigned char*>(d);
  const qsizetype decalage = m.n - 1;
  while (p < limite) {
    if (limite - p >= BLOC && rien<lettres, false, BLOC>(u + p, decalage, m)) {
      p += BLOC;
      continue;
    }
    // Then the block's parts, then the bytes of a part where they stand.
    const qsizetype finbloc = qMin(p + BLOC, limite);
    while (p < finbloc) {
      if (finbloc - p >= PART && rien<lettres, true, PART>(u + p, decalage, m)) {
        p += PART;
        continue;
      }
      for (const qsizetype fin = qMin(p + PART, finbloc); p < fin; ++p)
        if (d[p] == '[' || (correspond(d, p, m) && debutpossible(d, p, base))) return p;
    }
  }
  return limite;
}

// Where the compiler can pick the widest vectors the processor has when the
// program starts, it does: twice the positions per compare.
#if defined(__linux__) && defined(__x86_64__) && defined(__has_attribute)
#if __has_attribute(target_clones)
#define LARGEURCHOISIE __attribute__((target_clones("avx2", "default")))
#endif
#endif
#ifndef LARGEURCHOISIE
#define LARGEURCHOISIE
#endif

LARGEURCHOISIE qsizetype candidatlettres(const char* d, qsizetype base, qsizetype p, qsizetype limite, const Motif& m) {
  return candidat<true>(d, base, p, limite, m);
}
LARGEURCHOISIE qsizetype candidatsimple(const char* d, qsizetype base, qsizetype p, qsizetype limite, const Motif& m) {
  return candidat<false>(d, base, p, limite, m);
}

struct Lieu {
  bool section = false, cle = false;
  qsizetype finentete = 0;                    // end of the header line's content
  // The lines of the section's first copy; its end is looked for only when
  // the key is not in it.
  qsizetype debutsection = 0, finsection = 0;
  qsizetype egal = 0, finvaleur = 0;          // the key line's "=" and the end of its value
};

// Where a section and a key stand, as the Windows reader sees them: the first
// copy of a section is the section, the first line of a key is the key.
Lieu localiser(const Texte& t, QByteArrayView section, QByteArrayView cle) {
  section = rogner(section);
  cle = rogner(cle);
  Lieu l;
  qsizetype p = t.debut;
  Entete h;
  if (section.isEmpty()) {
    // The lines before the first header form the section without a name.
    l.section = true;
    l.debutsection = l.finentete = t.debut;
  } else {
    while (entetesuivante(t, p, h)) {
      if (h.nom.size() == section.size() && memesnoms(h.nom.data(), section.data(), section.size())) {
        l.section = true;
        l.finentete = h.finligne;
        l.debutsection = h.apres;
        break;
      }
    }
    if (!l.section) return l;
  }
  // The section ends at the next header.
  const auto finsection = [&](qsizetype de) {
    l.finsection = entetesuivante(t, de, h) ? h.debut : t.fin;
    return l;
  };
  // A name that no key line can hold is never found: keys end at the first
  // "=", and a line starting with ";" is a comment.
  if (cle.isEmpty() || cle[0] == ';' || cle.contains('=') || cle.contains('\r') || cle.contains('\n'))
    return finsection(l.debutsection);

  // Only the positions that hold the key's first and last bytes, or a "[",
  // are looked at closely: one pass over the section finds the key or the
  // header that ends it.
  Motif m;
  m.n = cle.size();
  m.premier = pli(cle[0], m.ou0);
  m.moitie = m.n / 2;
  m.milieu = pli(cle[m.moitie], m.oum);
  m.dernier = pli(cle[m.n - 1], m.oun);
  const qsizetype limite = t.fin - m.n + 1;
  const auto suivant = m.ou0 || m.oum || m.oun ? candidatlettres : candidatsimple;
  for (p = l.debutsection; p < limite;) {
    const qsizetype q = suivant(t.d, t.debut, p, limite, m);
    if (q >= limite) break;
    p = q + 1;
    if (t.d[q] == '[' && entetea(t, q, h)) {
      l.finsection = h.debut;
      return l;
    }
    if (!correspond(t.d, q, m) || !debutpossible(t.d, q, t.debut)) continue;
    if (!memesnoms(t.d + q, cle.data(), cle.size()) || !t.endebut(q)) continue;
    qsizetype s = q + cle.size();
    while (s < t.fin && blanc(t.d[s])) ++s;
    if (s < t.fin && t.d[s] == '=') {
      // The section's end is not looked for: nothing needs it then.
      l.cle = true;
      l.egal = s;
      l.finvaleur = t.finde(s + 1);
      return l;
    }
  }
  // No key can start in the last bytes, but a header can.
  return finsection(qMax(limite, l.debutsection));
}

Texte texte(QByteArrayView fichier) { return Texte{fichier.data(), encodage::longueurBom(fichier), fichier.size()}; }

// The key's value as it stands on its line, up to a NUL, blanks around it removed.
bool valeurbrute(const Texte& t, QByteArrayView section, QByteArrayView cle, QByteArrayView& v) {
  const Lieu l = localiser(t, section, cle);
  if (!l.cle) return false;
  v = ini::brutdeligne(QByteArrayView(t.d + l.egal, l.finvaleur - l.egal));
  return true;
}

// A key's value as it stands in the file, and the coding to read it in.
struct ValeurTrouvee {
  QByteArray octets;
  encodage::Codage codage;
};

std::optional<ValeurTrouvee> valeurcle(const QString& section, const QString& cle, const QString& fichier) {
  Lu lu = lirefichierborne(fichier);
  if (!lu) return std::nullopt;
  QByteArray& contenu = lu.octets;
  // A UTF-16 file is read in UTF-8, so numbers are read from its digits.
  if (encodage::utf16(encodage::detecter(contenu))) contenu = encodage::versutf8(contenu);
  const auto codage = encodage::detecter(contenu);
  const auto s = encodage::encoder(section, codage);
  const auto c = encodage::encoder(cle, codage);
  QByteArray octets;
  if (!s || !c || !ini::chercher(contenu, *s, *c, octets)) return std::nullopt;
  return ValeurTrouvee{std::move(octets), codage};
}

// Whether a write of these names (blanks around them removed) and this value
// keeps the file's structure: no line break, no "]" in a section, no "=" in a
// key nor a key that reads as a header or a comment.
bool permise(const QString& s, const QString& c, const QString& valeur) {
  auto tient = [](const QString& t, const char* interdits) {
    for (const char* i = interdits; *i; ++i)
      if (t.contains(QLatin1Char(*i))) return true;
    return t.contains(QChar(0));
  };
  if (s.isEmpty() || tient(s, "\r\n]")) return false;
  if (c.isEmpty() || tient(c, "\r\n=") || c.startsWith(QLatin1Char('[')) || c.startsWith(QLatin1Char(';')))
    return false;
  return !tient(valeur, "\r\n");
}

// Whether writing 'valeur' (coded 'ov') over the value 'ancienne' of a key's
// line leaves the line as it is. In UTF-8, bytes outside any sequence read as
// their Windows-1252 letters: the same text written back keeps them.
// A NUL ends a value for the reader: what follows it on the line stays.
bool inchangee(QByteArrayView ancienne, QByteArrayView ov, const QString& valeur, encodage::Codage codage) {
  const qsizetype nul = ancienne.indexOf('\0');
  if (nul >= 0 && !ov.contains('\0') && rogner(ancienne.first(nul)) == rogner(ov)) return true;
  return rogner(ancienne) == rogner(ov) ||
         (codage == encodage::Codage::Utf8AvecBom && encodage::decoder(rogner(ancienne), codage) == rogner(valeur));
}

// Where a key is added to a section: after its last non-blank line, so blank
// lines that set sections apart stay where they are; 'finligne' when that
// line has no line end yet.
struct Insertion {
  qsizetype position;
  bool finligne;
};
Insertion insertion(const Texte& t, qsizetype debutsection, qsizetype finsection, qsizetype finentete) {
  qsizetype p = finsection;
  while (p > debutsection && (blanc(t.d[p - 1]) || finligne(t.d[p - 1]))) --p;
  const grammaire::Ligne l = t.ligne(p > debutsection ? p : finentete);
  return {l.suivante, l.suivante == l.fin};
}

// Whether a line of [debut, fin) opens with "[" (blanks before it aside).
bool crochetdans(const Texte& t, qsizetype debut, qsizetype fin) {
  for (qsizetype p = debut; p < fin;) {
    qsizetype q = p;
    while (q < fin && blanc(t.d[q])) ++q;
    if (q < fin && t.d[q] == '[') return true;
    p = t.ligne(q).suivante;
  }
  return false;
}

// A file with text after its mark whose last line has no line end.
bool sansfinligne(QByteArrayView fichier, qsizetype debut) {
  return fichier.size() > debut && !finligne(fichier.back());
}

// The index 'nom' has in 'index', given 'suivant' when it had none.
qsizetype rang(QHash<QByteArray, qsizetype>& index, const QByteArray& nom, qsizetype suivant) {
  auto i = index.find(nom);
  if (i == index.end()) i = index.insert(nom, suivant);
  return *i;
}

// A name as the reader compares names: ASCII letters in lower case.
QByteArray plie(QByteArrayView nom) {
  QByteArray o(nom.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < nom.size(); ++i) o[i] = minuscule(nom[i]);
  return o;
}

} // namespace

qint32 lireentierini(const QString& section, const QString& cle, const QString& fichier, qint32 defaut) {
  const auto v = valeurcle(section, cle, fichier);
  return v ? ini::entier(v->octets, defaut) : defaut;
}

qint32 ini::entier(QByteArrayView v, qint32 defaut) {
  if (v.isEmpty()) return defaut;
  qsizetype i = 0;
  while (i < v.size() && blanc(v[i])) ++i;
  bool negatif = false;
  if (i < v.size() && (v[i] == '+' || v[i] == '-')) negatif = v[i++] == '-';
  // Decimal only; beyond the 32-bit range the value stops at its bound.
  qint64 n = 0;
  for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i) n = qMin<qint64>(n * 10 + (v[i] - '0'), qint64(1) << 32);
  if (negatif) n = -n;
  return qint32(qBound(qint64(std::numeric_limits<qint32>::min()), n, qint64(std::numeric_limits<qint32>::max())));
}

QString lirechaineini(const QString& section, const QString& cle, const QString& fichier) {
  const auto v = valeurcle(section, cle, fichier);
  return v ? encodage::decoder(v->octets, v->codage) : QString();
}

encodage::Codage codageini(const QString& fichier) {
  const Lu lu = lirefichierborne(fichier);
  return lu ? encodage::detecter(lu.octets) : encodage::Codage::Windows1252;
}
namespace {
std::atomic<quint64> ecrituresfaites{0};
} // namespace

quint64 ecrituresini() { return ecrituresfaites.load(); }

Resultat ecrirechaineini(const QString& section, const QString& cle, const QString& valeur, const QString& fichier,
                         const std::function<void()>& attente) {
  return ecrirechainesini({{section, cle, valeur}}, fichier, attente);
}

Resultat ecrirechainesini(const QList<Ecriture>& ecritures, const QString& fichier,
                          const std::function<void()>& attente) {
  // A refusal of the file layer's own (a link not followed) is told as the cause.
  auto echec = [&](const QString& texte, bool dite = false) { return Resultat::echec(texte, dite || refusnomme()); };
  ++ecrituresfaites;
  // Writers of this code take turns: another one's change can never fall
  // between our read and our rename.
  const TourEcriture tour(fichier, 2000, attente);
  if (!tour.obtenu()) return echec(tour.raison(), true);
  // Other programs do not take turns: a file they changed before our rename
  // is read anew and the writes applied to it again.
  for (int essai = 0; essai < 20; ++essai) {
    const Lu lu = lirefichierborne(fichier, attente, false);
    const QByteArray& avant = lu.octets;
    const Lecture lecture = lu.etat;
    // Never replace what could not be read.
    if (lecture != Lecture::Lu && lecture != Lecture::Absent) return echec(lu.raison());
    if (encodage::detecter(avant) == encodage::Codage::Illisible)
      return echec(texteraison(textes::CodageIllisible, "in no coding this program reads whole"), true);
    qsizetype refusee = 0;
    auto e = ini::appliquerecritures(avant, ecritures, &refusee);
    if (!e) {
      const Ecriture& w = ecritures[refusee];
      return echec(texteraison(textes::RaisonCleRefusee, "[%1] %2 cannot be written", {w.section, w.cle}));
    }
    const QByteArray apres = std::move(*e);
    if (lecture == Lecture::Lu && apres == avant) return {};
    // A file absent when read must still be absent: one created meanwhile is read.
    if (Remplace r = remplacerfichier(fichier, apres, &lu.empreinte); r.etat != Remplacement::Change)
      return std::move(r.resultat);
  }
  return echec(texteraison(textes::RaisonInstableEnEcriture, "kept changing while it was written"));
}

std::optional<QByteArray> lirebrutini(const QString& section, const QString& cle, const QString& fichier) {
  Lu lu = lirefichierborne(fichier);
  if (!lu) return std::nullopt;
  QByteArray& contenu = lu.octets;
  if (encodage::utf16(encodage::detecter(contenu))) contenu = encodage::versutf8(contenu);
  const auto codage = encodage::detecter(contenu);
  const auto s = encodage::encoder(section, codage), c = encodage::encoder(cle, codage);
  QByteArrayView v;
  if (!s || !c || !valeurbrute(texte(contenu), *s, *c, v)) return std::nullopt;
  return v.toByteArray();
}

Resultat effacechaineini(const QString& section, const QString& cle, const QString& fichier) {
  return ecrirechaineini(section, cle, QString(), fichier);
}

namespace ini {

bool chercher(QByteArrayView fichier, QByteArrayView section, QByteArrayView cle, QByteArray& valeur, int tampon) {
  const auto codage = encodage::detecter(fichier);
  if (codage == encodage::Codage::Illisible) return false;
  if (encodage::utf16(codage)) {
    // Looked up in the same text in UTF-8, and given back in the file's coding.
    const auto utf8 = [&](QByteArrayView o) {
      return encodage::encoder(encodage::decoder(o, codage), encodage::Codage::Utf8AvecBom);
    };
    const auto s = utf8(section), c = utf8(cle);
    QByteArray v;
    if (!s || !c || !chercher(encodage::versutf8(fichier), *s, *c, v, tampon)) return false;
    valeur = encodage::encoder(encodage::decoder(v, encodage::Codage::Utf8AvecBom), codage).value_or(QByteArray());
    return true;
  }
  const Texte t = texte(fichier);
  QByteArrayView v;
  if (!valeurbrute(t, section, cle, v)) return false;
  valeur = valeurlue(v, t.debut > 0, tampon);
  return true;
}

bool entetesuivante(QByteArrayView fichier, qsizetype& p, Entete& h) { return ::entetesuivante(texte(fichier), p, h); }

QByteArrayView brutdeligne(QByteArrayView ligne) {
  QByteArrayView v = ligne.sliced(ligne.indexOf('=') + 1);
  if (const qsizetype nul = v.indexOf('\0'); nul >= 0) v.truncate(nul);
  return rogner(v);
}

QByteArray valeurlue(QByteArrayView v, bool utf8, int tampon) {
  if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0]) v = v.sliced(1, v.size() - 2);
  const qsizetype limite = tampon > 0 ? qsizetype(tampon) - 1 : 0;
  if (utf8) {
    // In a UTF-8 file the cut counts characters and never splits one.
    qsizetype n = 0, i = 0;
    for (; i < v.size(); ++i) {
      if ((static_cast<unsigned char>(v[i]) & 0xC0) == 0x80) continue;
      if (n == limite) break;
      ++n;
    }
    v.truncate(i);
  } else if (v.size() > limite) {
    v.truncate(limite);
  }
  return v.toByteArray();
}

QString formeecrite(const QString& valeur) {
  // The form of a number (formenombre): its blank is dropped on purpose.
  const qsizetype signe = valeur.startsWith(u' ') || valeur.startsWith(u'-') ? 1 : 0;
  bool nombre = valeur.size() > signe;
  for (qsizetype i = signe; nombre && i < valeur.size(); ++i) nombre = valeur[i] >= u'0' && valeur[i] <= u'9';
  const bool guillemets = valeur.size() >= 2 && (valeur[0] == u'"' || valeur[0] == u'\'') && valeur.back() == valeur[0];
  if (nombre || (!guillemets && rogner(valeur).size() == valeur.size())) return valeur;
  return QLatin1Char('"') + valeur + QLatin1Char('"');
}

QString texteecrit(const Ecriture& w) {
  if (w.efface) return QString();
  return w.montree ? formeecrite(w.valeur) : w.valeur;
}

std::optional<QByteArray> appliquerecriture(QByteArrayView fichier, const QString& section, const QString& cle,
                                            const QString& valeur) {
  const QString s = rogner(section), c = rogner(cle);
  if (!permise(s, c, valeur)) return std::nullopt;

  const auto codage = encodage::detecter(fichier);
  if (encodage::utf16(codage)) {
    // Written in the same text in UTF-8: the lines it leaves alone come back
    // as they were, new ones end with CR LF in UTF-16.
    const auto r = appliquerecriture(encodage::versutf8(fichier), section, cle, valeur);
    if (!r) return std::nullopt;
    return encodage::depuisutf8(*r, codage);
  }
  const auto os = encodage::encoder(s, codage), oc = encodage::encoder(c, codage),
             ov = encodage::encoder(valeur, codage);
  if (!os || !oc || !ov) return std::nullopt;

  const Texte t = texte(fichier);
  const Lieu l = localiser(t, *os, *oc);
  QByteArray apres;
  apres.reserve(fichier.size() + os->size() + oc->size() + ov->size() + 8);

  if (l.cle) {
    const QByteArrayView ancienne(t.d + l.egal + 1, l.finvaleur - l.egal - 1);
    // In UTF-8, bytes outside any sequence read as their Windows-1252 letters:
    // the same text written back keeps them.
    if (inchangee(ancienne, *ov, valeur, codage)) return fichier.toByteArray();
    // The line keeps everything up to its "=", the key's own spelling included.
    apres.append(fichier.first(l.egal + 1)).append(*ov).append(fichier.sliced(l.finvaleur));
    return apres;
  }

  if (l.section) {
    const Insertion i = insertion(t, l.debutsection, l.finsection, l.finentete);
    apres.append(fichier.first(i.position));
    if (i.finligne) apres.append("\r\n");
    apres.append(*oc).append('=').append(*ov).append("\r\n").append(fichier.sliced(i.position));
    return apres;
  }

  apres.append(fichier);
  if (sansfinligne(apres, t.debut)) apres.append("\r\n");
  apres.append('[').append(*os).append("]\r\n").append(*oc).append('=').append(*ov).append("\r\n");
  return apres;
}

std::optional<QByteArray> appliquerecritures(QByteArrayView fichier, const QList<Ecriture>& ecritures,
                                             qsizetype* refusee) {
  if (ecritures.isEmpty()) return fichier.toByteArray();
  auto refus = [&](qsizetype i) -> std::optional<QByteArray> {
    if (refusee) *refusee = i;
    return std::nullopt;
  };
  const auto codage = encodage::detecter(fichier);
  if (encodage::utf16(codage)) {
    // As one write does: the whole batch on the same text in UTF-8.
    const auto r = appliquerecritures(encodage::versutf8(fichier), ecritures, refusee);
    if (!r) return std::nullopt;
    return encodage::depuisutf8(*r, codage);
  }

  // The sections and keys written, in the order of their first write; each
  // key's value as it stands after the writes so far.
  struct Cle {
    QByteArray nom, valeur;
    qsizetype egal = -1, finvaleur = 0; // its line in the file, when there
    bool ajoutee = false;
  };
  struct Section {
    QByteArray nom;
    bool trouvee = false, ajoutee = false, commeqt = false;
    qsizetype finentete = 0, debut = 0, fin = 0;
    QList<Cle> cles;
    QHash<QByteArray, qsizetype> index;
  };
  struct Faite {
    qsizetype section, cle;
    QByteArray valeur;
    QString texte;
    bool siabsente;
  };
  QList<Section> sections;
  QHash<QByteArray, qsizetype> parnom;
  QList<Faite> faites;
  faites.reserve(ecritures.size());
  for (qsizetype i = 0; i < ecritures.size(); ++i) {
    const Ecriture& w = ecritures[i];
    QString valeur = texteecrit(w);
    if (!permise(rogner(w.section), rogner(w.cle), valeur)) return refus(i);
    const auto os = encodage::encoder(rogner(w.section), codage), oc = encodage::encoder(rogner(w.cle), codage),
               ov = encodage::encoder(valeur, codage);
    if (!os || !oc || !ov) return refus(i);
    const qsizetype si = rang(parnom, plie(*os), sections.size());
    if (si == sections.size()) sections.emplace_back().nom = *os;
    Section& s = sections[si];
    const qsizetype ci = rang(s.index, plie(*oc), s.cles.size());
    if (ci == s.cles.size()) s.cles.emplace_back().nom = *oc;
    s.commeqt = s.commeqt || w.commeqt;
    faites.append({si, ci, *ov, std::move(valeur), w.siabsente});
  }

  // One pass over the headers: each section's first copy, up to the next header.
  const Texte t = texte(fichier);
  {
    qsizetype p = t.debut, restantes = sections.size(), ouverte = -1;
    Entete h;
    while ((restantes > 0 || ouverte >= 0) && entetesuivante(t, p, h)) {
      if (ouverte >= 0) sections[std::exchange(ouverte, -1)].fin = h.debut;
      const auto n = parnom.constFind(plie(h.nom));
      if (n == parnom.cend() || sections[*n].trouvee) continue;
      Section& s = sections[*n];
      s.trouvee = true;
      s.finentete = h.finligne;
      s.debut = h.apres;
      ouverte = *n;
      --restantes;
    }
    if (ouverte >= 0) sections[ouverte].fin = t.fin;
  }
  // One pass over the lines of each section found: a key is its first line
  // whose part before the first "=" is the key, blanks around it removed.
  for (Section& s : sections) {
    if (!s.trouvee) continue;
    qsizetype restantes = s.cles.size();
    for (qsizetype p = s.debut; p < s.fin && restantes > 0;) {
      const grammaire::Ligne l = t.ligne(p);
      const qsizetype e = l.fin, egal = l.egal;
      if (egal >= 0) {
        const auto c = s.index.constFind(plie(rogner(QByteArrayView(t.d + p, egal - p))));
        if (c != s.index.cend() && s.cles[*c].egal < 0) {
          Cle& k = s.cles[*c];
          k.egal = egal;
          k.finvaleur = e;
          k.valeur = QByteArray(t.d + egal + 1, e - egal - 1);
          --restantes;
        }
      }
      p = l.suivante;
    }
  }

  // The writes in order, each on the value the ones before it left.
  QList<qsizetype> nouvelles;
  for (const Faite& f : faites) {
    Section& s = sections[f.section];
    Cle& k = s.cles[f.cle];
    if (k.egal >= 0 || k.ajoutee) {
      if (!f.siabsente && !inchangee(k.valeur, f.valeur, f.texte, codage)) k.valeur = f.valeur;
      continue;
    }
    k.ajoutee = true;
    k.valeur = f.valeur;
    if (!s.trouvee && !s.ajoutee) s.ajoutee = true, nouvelles.append(f.section);
  }

  // The changes in file order: values replaced, keys added at the end of
  // their section; new sections at the end of the file.
  struct Morceau {
    qsizetype debut, fin;
    QByteArray octets;
    bool ajout = false;
  };
  auto lignes = [](const Section& s, QByteArray& o) {
    for (const Cle& k : s.cles)
      if (k.ajoutee) o.append(k.nom).append('=').append(k.valeur).append("\r\n");
  };
  QList<Morceau> morceaux;
  for (const Section& s : sections) {
    if (!s.trouvee) continue;
    bool ajoutees = false;
    for (const Cle& k : s.cles) {
      if (k.egal >= 0) morceaux.append({k.egal + 1, k.finvaleur, k.valeur, false});
      ajoutees = ajoutees || k.ajoutee;
    }
    if (!ajoutees) continue;
    const Insertion i = s.commeqt && crochetdans(t, s.debut, s.fin) ? Insertion{s.debut, s.debut == s.finentete}
                                                                    : insertion(t, s.debut, s.fin, s.finentete);
    Morceau m{i.position, i.position, i.finligne ? QByteArrayLiteral("\r\n") : QByteArray(), true};
    lignes(s, m.octets);
    morceaux.append(std::move(m));
  }
  // An empty value at the end of the line where keys are added comes first.
  std::sort(morceaux.begin(), morceaux.end(), [](const Morceau& a, const Morceau& b) {
    return a.debut != b.debut ? a.debut < b.debut : !a.ajout && b.ajout;
  });
  QByteArray queue;
  for (qsizetype n : nouvelles) {
    queue.append('[').append(sections[n].nom).append("]\r\n");
    lignes(sections[n], queue);
  }
  qsizetype taille = fichier.size() + queue.size() + 2;
  for (const Morceau& m : morceaux) taille += m.octets.size();
  QByteArray apres;
  apres.reserve(taille);
  qsizetype p = 0;
  for (const Morceau& m : morceaux) {
    apres.append(fichier.sliced(p, m.debut - p)).append(m.octets);
    p = m.fin;
  }
  apres.append(fichier.sliced(p));
  if (!queue.isEmpty() && sansfinligne(apres, t.debut)) apres.append("\r\n");
  return apres.append(queue);
}

} // namespace ini
