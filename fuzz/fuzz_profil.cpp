// The profile reader and writer on any file, section, key and value.
// Input: flags, the lengths of section, key (one byte each) and value (two
// bytes), then section, key and value, then the file's bytes.
// The reader must agree with the rules stated line by line below; a write must
// be refused exactly when it would change the file's structure or cannot be
// coded, and otherwise change the one line of the key (or add it, or add the
// section) leaving every other byte as it was, and read back as written.
// Section, key and value cut at each "|" also make a batch of writes (the
// i-th of each, taken in turn, then the first again), which must give the
// bytes of its writes made one after another.
#include "commun.h"
#include "core/encodage.h"
#include "core/profil.h"
#include "core/vueprofil.h"
#include <QList>
#include <climits>
#include <optional>

namespace fuzz_profil {

using fuzzcommun::montre;

const QByteArray BOM = QByteArrayLiteral("\xEF\xBB\xBF");

bool blanc(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1A'; }
char minuscule(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

QByteArray rogner(QByteArrayView v) {
  while (!v.isEmpty() && blanc(v.front())) v = v.sliced(1);
  while (!v.isEmpty() && blanc(v.back())) v.chop(1);
  return v.toByteArray();
}

QString rognertexte(const QString& t) {
  qsizetype a = 0, b = t.size();
  while (a < b && t[a].unicode() < 0x80 && blanc(char(t[a].unicode()))) ++a;
  while (b > a && t[b - 1].unicode() < 0x80 && blanc(char(t[b - 1].unicode()))) --b;
  return t.mid(a, b - a);
}

bool memenom(QByteArrayView a, QByteArrayView b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (minuscule(a[i]) != minuscule(b[i])) return false;
  return true;
}

// A line: its content and its end ("\r\n", "\r", "\n", or none at the end).
struct Ligne {
  QByteArrayView contenu, fin;
};

QList<Ligne> decoupe(QByteArrayView f) {
  QList<Ligne> lignes;
  qsizetype i = 0;
  while (i < f.size()) {
    qsizetype j = i;
    while (j < f.size() && f[j] != '\r' && f[j] != '\n') ++j;
    qsizetype k = j;
    if (k < f.size()) k += f[k] == '\r' && k + 1 < f.size() && f[k + 1] == '\n' ? 2 : 1;
    lignes.append({f.sliced(i, j - i), f.sliced(j, k - j)});
    i = k;
  }
  return lignes;
}

bool estentete(QByteArrayView contenu, QByteArray* nom = nullptr) {
  const QByteArray l = rogner(contenu);
  if (!l.startsWith('[') || l.lastIndexOf(']') <= 0) return false;
  if (nom) *nom = rogner(QByteArrayView(l).sliced(1, l.lastIndexOf(']') - 1));
  return true;
}

bool videoublancs(QByteArrayView contenu) { return rogner(contenu).isEmpty(); }

// What the reader finds, told plainly line by line.
struct Trouve {
  QList<Ligne> lignes; // of the file without its byte-order mark
  bool section = false, cle = false;
  qsizetype entete = -1;    // line of the section's header (-1: the lines before any header)
  qsizetype finsection = 0; // first line after the section
  qsizetype lignecle = -1;
  QByteArray brut;   // the key line after its first "="
  QByteArray valeur; // as read, before the cut to the buffer
};

Trouve modele(QByteArrayView f, QByteArrayView section, QByteArrayView cle) {
  Trouve t;
  const bool utf8 = f.startsWith(BOM);
  t.lignes = decoupe(utf8 ? f.sliced(3) : f);
  const QByteArray nomsection = rogner(section), c = rogner(cle);
  section = nomsection;
  qsizetype i = 0;
  if (section.isEmpty()) {
    t.section = true;
  } else {
    for (; i < t.lignes.size() && !t.section; ++i) {
      QByteArray nom;
      if (estentete(t.lignes[i].contenu, &nom) && memenom(nom, section)) t.section = true, t.entete = i;
    }
    if (!t.section) return t;
  }
  for (; i < t.lignes.size(); ++i) {
    const QByteArray l = rogner(t.lignes[i].contenu);
    if (estentete(l)) break;
    if (t.cle || c.isEmpty() || l.startsWith(';')) continue;
    const qsizetype egal = l.indexOf('=');
    if (egal < 0 || !memenom(rogner(QByteArrayView(l).first(egal)), c)) continue;
    t.cle = true;
    t.lignecle = i;
    t.brut = t.lignes[i].contenu.sliced(t.lignes[i].contenu.indexOf('=') + 1).toByteArray();
    QByteArray v = t.brut;
    if (v.contains('\0')) v.truncate(v.indexOf('\0'));
    v = rogner(v);
    if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0]) v = v.mid(1, v.size() - 2);
    t.valeur = v;
  }
  t.finsection = i;
  return t;
}

// The cut to a buffer: bytes, or whole characters in a UTF-8 file.
QByteArray coupe(const QByteArray& v, int tampon, bool utf8) {
  const qsizetype limite = tampon > 0 ? qsizetype(tampon) - 1 : 0;
  if (!utf8) return v.left(limite);
  qsizetype n = 0;
  for (qsizetype i = 0; i < v.size(); ++i) {
    if ((uchar(v[i]) & 0xC0) == 0x80) continue;
    if (n == limite) return v.left(i);
    ++n;
  }
  return v;
}

qint32 entier(const std::optional<QByteArray>& v, qint32 defaut) {
  if (!v || v->isEmpty()) return defaut;
  qsizetype i = 0;
  while (i < v->size() && blanc(v->at(i))) ++i;
  int signe = 1;
  if (i < v->size() && (v->at(i) == '+' || v->at(i) == '-')) signe = v->at(i++) == '-' ? -1 : 1;
  qint64 n = 0;
  for (; i < v->size() && v->at(i) >= '0' && v->at(i) <= '9'; ++i)
    n = qMin<qint64>(n * 10 + (v->at(i) - '0'), 1LL << 40);
  return qint32(qBound(qint64(INT_MIN), qint64(signe) * n, qint64(INT_MAX)));
}

QString texte(QByteArrayView o, int mode, encodage::Codage codage) {
  switch (mode) {
  case 1: return QString::fromUtf8(o);
  case 2: {
    QString t(o.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < t.size(); ++i) t[i] = QChar(char16_t(uchar(o[2 * i]) | uchar(o[2 * i + 1]) << 8));
    return t;
  }
  case 3: return QString::fromLatin1(o);
  default: return encodage::decoder(o, codage);
  }
}

bool tient(const QString& t, const char* interdits) {
  for (const char* i = interdits; *i; ++i)
    if (t.contains(QLatin1Char(*i))) return true;
  return t.contains(QChar(0));
}

QByteArray assemble(const QList<Ligne>& lignes) {
  QByteArray o;
  for (const Ligne& l : lignes) o.append(l.contenu).append(l.fin);
  return o;
}

int executer(const uint8_t* donnees, size_t taille) {
  fuzzcommun::Lecteur lecteur(donnees, taille);
  const quint8 drapeaux = lecteur.octet();
  const qsizetype ls = lecteur.octet(), lk = lecteur.octet(), lv = lecteur.mot();
  const QByteArrayView sb = lecteur.morceau(ls), kb = lecteur.morceau(lk), vb = lecteur.morceau(lv);
  const QByteArrayView f = lecteur.reste;
  static const int tampons[16] = {1000, 1000, 1000, 1000, 0, 1, 2, 3, 4, 7, 999, 1001, -1, INT_MIN, INT_MAX, 100};
  const int tampon = tampons[drapeaux >> 4];
  const bool utf8 = f.startsWith(BOM);
  const auto codage = encodage::detecter(f);

  // The reader on the raw names, against the model.
  {
    const Trouve m = modele(f, sb, kb);
    QByteArray v("unchanged");
    const bool lu = ini::chercher(f, sb, kb, v, tampon);
    FUZZ_VERIFIER(lu == m.cle, "file " + montre(f) + " section " + montre(sb) + " key " + montre(kb));
    if (lu)
      FUZZ_VERIFIER(v == coupe(m.valeur, tampon, utf8),
                    "read " + montre(v) + " expected " + montre(coupe(m.valeur, tampon, utf8)));
    else FUZZ_VERIFIER(v == "unchanged", "a failed lookup changed the value");
  }

  // The writer.
  const int mode = drapeaux & 3;
  const QString s = texte(sb, mode, codage), k = texte(kb, mode, codage), val = texte(vb, mode, codage);
  const QString st = rognertexte(s), kt = rognertexte(k);
  const auto os = encodage::encoder(st, codage), ok = encodage::encoder(kt, codage),
             ov = encodage::encoder(val, codage);
  const bool refus = st.isEmpty() || tient(st, "\r\n]") || kt.isEmpty() || tient(kt, "\r\n=") ||
                     kt.startsWith(QLatin1Char('[')) || kt.startsWith(QLatin1Char(';')) || tient(val, "\r\n") || !os ||
                     !ok || !ov;
  const std::optional<QByteArray> r = ini::appliquerecriture(f, s, k, val);
  FUZZ_VERIFIER(r.has_value() == !refus, "write of " + montre(s.toUtf8()) + " / " + montre(k.toUtf8()) + " = " +
                                             montre(val.toUtf8()) + (refus ? " accepted" : " refused"));
  if (r) {
    const Trouve m = modele(f, *os, *ok);
    QByteArray attendu;
    if (m.cle) {
      if (rogner(m.brut) == rogner(*ov)) {
        attendu = f.toByteArray();
      } else {
        QList<Ligne> lignes = m.lignes;
        const QByteArray nouvelle =
            lignes[m.lignecle].contenu.first(lignes[m.lignecle].contenu.indexOf('=') + 1).toByteArray() + *ov;
        lignes[m.lignecle].contenu = nouvelle;
        attendu = (utf8 ? BOM : QByteArray()) + assemble(lignes);
      }
    } else {
      QList<Ligne> lignes = m.lignes;
      const QByteArray ajout = *ok + '=' + *ov;
      qsizetype position = lignes.size(); // the line the new one goes before
      QByteArray entete;
      if (m.section) {
        position = m.finsection;
        while (position > m.entete + 1 && videoublancs(lignes[position - 1].contenu)) --position;
      } else {
        entete = '[' + *os + ']';
      }
      // The line before gets a line end when it was the last one without one.
      if (position > 0 && lignes[position - 1].fin.isEmpty()) lignes[position - 1].fin = "\r\n";
      if (!entete.isEmpty()) lignes.insert(position++, {entete, "\r\n"});
      lignes.insert(position, {ajout, "\r\n"});
      attendu = (utf8 ? BOM : QByteArray()) + assemble(lignes);
    }
    FUZZ_VERIFIER(*r == attendu, "file " + montre(f) + "\n  write " + montre(*os) + " / " + montre(*ok) + " = " +
                                     montre(*ov) + "\n  gave " + montre(*r) + "\n  expected " + montre(attendu));

    // Read back as the reader returns it, here and by the model.
    QByteArray lu;
    const Trouve apres = modele(*r, *os, *ok);
    FUZZ_VERIFIER(ini::chercher(*r, *os, *ok, lu, INT_MAX) && apres.cle, "written key not found in " + montre(*r));
    QByteArray normal = rogner(*ov);
    if (normal.size() >= 2 && (normal[0] == '"' || normal[0] == '\'') && normal.back() == normal[0])
      normal = normal.mid(1, normal.size() - 2);
    FUZZ_VERIFIER(lu == normal && apres.valeur == normal, "read back " + montre(lu) + " after writing " + montre(*ov));
    // Writing the same again changes nothing.
    const auto encore = ini::appliquerecriture(*r, s, k, val);
    FUZZ_VERIFIER(encore && *encore == *r, "a second identical write changed " + montre(*r));
  }

  // A batch against its writes one after another.
  QList<Ecriture> lot;
  {
    const QList<QByteArray> ps = sb.toByteArray().split('|'), pk = kb.toByteArray().split('|'),
                            pv = vb.toByteArray().split('|');
    const qsizetype n = qMax(ps.size(), qMax(pk.size(), pv.size()));
    for (qsizetype i = 0; i <= n; ++i) {
      const qsizetype j = i < n ? i : 0;
      lot.append({texte(ps[j % ps.size()], mode, codage), texte(pk[j % pk.size()], mode, codage),
                  texte(pv[j % pv.size()], mode, codage)});
    }
  }
  std::optional<QByteArray> uneapreslautre = f.toByteArray();
  qsizetype refus1 = -1, refus2 = -1;
  for (qsizetype i = 0; i < lot.size() && uneapreslautre; ++i) {
    uneapreslautre = ini::appliquerecriture(*uneapreslautre, lot[i].section, lot[i].cle, lot[i].valeur);
    if (!uneapreslautre) refus1 = i;
  }
  const auto toutes = ini::appliquerecritures(f, lot, &refus2);
  FUZZ_VERIFIER(toutes == uneapreslautre && refus1 == refus2,
                "file " + montre(f) + "\n  batch of " + QByteArray::number(lot.size()) + " gave " +
                    montre(toutes.value_or("refused at " + QByteArray::number(refus2))) + "\n  one by one " +
                    montre(uneapreslautre.value_or("refused at " + QByteArray::number(refus1))));

  // The same through files.
  if (drapeaux & 4) {
    const QString chemin = fuzzcommun::chemintemporaire(QStringLiteral("profil.ini"));
    fuzzcommun::ecrirefichier(chemin, f);
    const auto es = encodage::encoder(s, codage), ek = encodage::encoder(k, codage);
    std::optional<QByteArray> v;
    QByteArray brut;
    if (es && ek && ini::chercher(f, *es, *ek, brut)) v = brut;
    FUZZ_VERIFIER(lirechaineini(s, k, chemin) == (v ? encodage::decoder(*v, codage) : QString()), "lirechaineini");
    const qint32 defaut = qint32(quint32(drapeaux) * 0x01010101u);
    FUZZ_VERIFIER(lireentierini(s, k, chemin, defaut) == entier(v, defaut),
                  "lireentierini of " + montre(v.value_or("absent")));
    // The file read once and indexed answers as the lookups that read it each time.
    const VueProfil vue = VueProfil::dufichier(chemin);
    FUZZ_VERIFIER(vue.chaine(s, k) == lirechaineini(s, k, chemin), "the indexed view's text in " + montre(f));
    FUZZ_VERIFIER(vue.entier(s, k, defaut) == lireentierini(s, k, chemin, defaut),
                  "the indexed view's number in " + montre(f));
    FUZZ_VERIFIER(vue.brut(s, k) == lirebrutini(s, k, chemin), "the indexed view's stored text in " + montre(f));
    FUZZ_VERIFIER(vue.codage() == codageini(chemin), "the indexed view's coding");
    FUZZ_VERIFIER(bool(ecrirechaineini(s, k, val, chemin)) == r.has_value(), "ecrirechaineini's result");
    FUZZ_VERIFIER(fuzzcommun::lirefichier(chemin) == r.value_or(f.toByteArray()), "ecrirechaineini's file");
    // The batch replaces the file once, or leaves it as it was.
    fuzzcommun::ecrirefichier(chemin, f);
    FUZZ_VERIFIER(bool(ecrirechainesini(lot, chemin)) == toutes.has_value(), "ecrirechainesini's result");
    FUZZ_VERIFIER(fuzzcommun::lirefichier(chemin) == toutes.value_or(f.toByteArray()), "ecrirechainesini's file");
  }
  return 0;
}

} // namespace fuzz_profil

#ifndef PILOTE_FUZZ_REJOUER
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  return fuzz_profil::executer(donnees, taille);
}
#endif
