// The profile functions: reads and writes as the Windows ones do, byte for byte.
// Kept as one program past 400 lines: its cases share one fixture and read
// as one behaviour.
#include "core/encodage.h"
#include "core/etat.h"
#include "core/parametres.h"
#include "core/fichiers.h"
#include "core/profil.h"
#include "core/textes.h"
#include "core/vueprofil.h"
#include "core/noms.h"
#include "installation.h"
#include "resultats.h"
#include "systeme.h"
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QtTest>
#include <climits>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {
// Byte literals that may hold NUL bytes.
template <std::size_t N>
QByteArray O(const char (&s)[N]) {
  // N counts the NUL the compiler puts after a literal, so N - 1 keeps exactly the bytes written
  // between the quotes, inner NULs included. O("[s]\r\nk=ab\0cd\r\n") therefore has 14 bytes,
  // where a QByteArray made from the pointer alone would end after "ab".
  return QByteArray(s, qsizetype(N - 1));
}

// The reader's rules stated plainly, line by line: the fast reader must agree
// with it on any file.
std::optional<QByteArray> modele(QByteArray f, QByteArray section, QByteArray cle) {
  // CR and LF are not in this list because they end a line before any trimming takes place. 0xA0
  // and NUL are left out on purpose of the rules: both stay part of a name or value at its ends.
  auto blanc = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1A'; };
  auto rogner = [&](QByteArray t) {
    while (!t.isEmpty() && blanc(t.front())) t.remove(0, 1);
    while (!t.isEmpty() && blanc(t.back())) t.chop(1);
    return t;
  };
  // The mark counts at the very start of the file. The same three bytes on a later line stay there
  // and become part of that line's key name.
  if (f.startsWith("\xEF\xBB\xBF")) f.remove(0, 3);
  // QByteArray::toLower folds ASCII letters alone, so "KEY" meets "key" while the bytes of an
  // accented capital and of its small letter stay different.
  section = rogner(section).toLower();
  cle = rogner(cle).toLower();
  QList<QByteArray> lignes;
  QByteArray ligne;
  // Each CR and each LF ends a line by itself, so one reading covers CR LF, LF CR, CR and LF
  // files. A CR LF pair gives one extra empty line, which has no bracket and no "=" and so changes
  // nothing.
  for (char c : f) {
    if (c == '\r' || c == '\n') {
      lignes.append(ligne);
      ligne.clear();
    } else {
      ligne.append(c);
    }
  }
  // The bytes after the last line end are a line too; without this append, "k=v" at the end of a
  // file without a final line end would be lost.
  lignes.append(ligne);
  // An empty section name stands for the lines before the first header. The search then starts
  // inside, and the first header met ends it.
  bool dedans = section.isEmpty(), vue = dedans;
  for (QByteArray l : lignes) {
    l = rogner(l);
    // A header needs a "[" first and a "]" somewhere after it, and the last "]" closes the name:
    // "[a]b]" is named "a]b" and "[s]junk" is named "s". A line such as "[t" fails this test and
    // goes on as an ordinary line of the current section.
    if (l.startsWith('[') && l.lastIndexOf(']') > 0) {
      // Any header met while inside ends the search, even one that repeats the section's own name.
      // This is what makes a second copy of a section unreadable.
      if (dedans) return std::nullopt;
      if (!vue && rogner(l.mid(1, l.lastIndexOf(']') - 1)).toLower() == section) dedans = vue = true;
      continue;
    }
    // The line was trimmed above, so an indented ";" marks a comment as well. A line without "="
    // is passed over and does not end the section.
    if (!dedans || l.startsWith(';') || !l.contains('=')) continue;
    const qsizetype egal = l.indexOf('=');
    // An empty key finds nothing, even on a line like "=v". Otherwise the first line whose name
    // matches returns at once, so the first of several equal keys wins.
    if (cle.isEmpty() || rogner(l.left(egal)).toLower() != cle) continue;
    QByteArray v = l.mid(egal + 1);
    // The order of the next steps matters: cut at the first NUL, trim, remove the quotes, then cut
    // the length. Trimming before unquoting is what lets blanks inside quotes survive: k=" a "
    // gives a value of three characters.
    if (v.contains('\0')) v.truncate(v.indexOf('\0'));
    v = rogner(v);
    // One pair goes at most, and both ends must be the same quote character. The size test keeps a
    // lone quote, which is its own first and last byte, as it stands; ""a"" becomes "a" with one
    // pair left.
    if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0]) v = v.mid(1, v.size() - 2);
    return v.left(999);
  }
  return std::nullopt;
}

// Hidden entries are listed so that a lock or a temporary file whose name starts with a dot shows
// up in a comparison. Sorting by name gives the lists a fixed order to compare with.
QStringList contenu(const QString& dossier) {
  return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A text as a UTF-16 file with its mark, little or big end first.
QByteArray utf16(const QString& texte, bool petitbout = true) {
  QByteArray o = petitbout ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
  // The loop takes UTF-16 units, not characters. A character beyond U+FFFF goes out as its two
  // surrogates, and a lone surrogate goes out as it is, which lets the tests build files that are
  // not valid UTF-16.
  for (QChar c : texte) {
    const char16_t u = c.unicode();
    // The byte order is made by hand, whatever the machine's own order: U+00E9 gives E9 00 with
    // the little end first and 00 E9 with the big end first.
    o += petitbout ? char(u & 0xFF) : char(u >> 8);
    o += petitbout ? char(u >> 8) : char(u & 0xFF);
  }
  return o;
}
const QByteArray BOM8 = QByteArrayLiteral("\xEF\xBB\xBF");

// Writes given as "section|key|value" triples.
QList<Ecriture> ecritures(const QStringList& triples) {
  QList<Ecriture> lot;
  for (const QString& t : triples) {
    // Every triple must hold both bars, since three parts are taken by index, and no part may hold
    // a bar of its own. Blanks are kept: "m|x| v" asks for the value " v" with its blank.
    const QStringList p = t.split(u'|');
    lot.append({p[0], p[1], p[2]});
  }
  return lot;
}

// The writes applied one after another, the reference of a batch.
std::optional<QByteArray> uneapreslautre(QByteArray f, const QList<Ecriture>& lot, qsizetype* refusee) {
  // Each result is the input of the next write. The first refusal gives up the whole batch,
  // earlier writes included, and notes its index. When nothing is refused, the caller's index is
  // left untouched, which is why callers start it at -1.
  for (qsizetype i = 0; i < lot.size(); ++i) {
    const auto r = ini::appliquerecriture(f, lot[i].section, lot[i].cle, lot[i].valeur);
    if (!r) {
      *refusee = i;
      return std::nullopt;
    }
    f = *r;
  }
  return f;
}
} // namespace

// Qt Test runs each private slot as a test, once for each row that the slot of the same name
// ending in _data adds, with init and cleanup around every row. Each row thus starts in an empty
// folder without pilote.ini. The paths kept in etat() do not belong to the fixture, so a test that
// goes through the settings functions sets fichierparametres first.
class TestProfil : public QObject {
  Q_OBJECT

  InstallationTemporaire* inst = nullptr;
  QString fichier() const { return inst->chemin(QStringLiteral("pilote.ini")); }
  // poser and relire move raw bytes through the fixture and not through the profile functions. A
  // test can so prepare a file, or judge one, without leaning on the code it tests.
  void poser(const QByteArray& octets) const { inst->ecrire(QStringLiteral("pilote.ini"), octets); }
  QByteArray relire() const { return inst->lire(QStringLiteral("pilote.ini")); }

private slots:
  // The folder is made without contents: a test that calls no poser works on a missing file, which
  // some of them want.
  void init() { inst = new InstallationTemporaire(InstallationTemporaire::Contenu::Vide); }
  void cleanup() {
    delete inst;
    inst = nullptr;
  }

  // A text written to pilote.ini reads back as it was, whatever the reader
  // would strip; any other value keeps the form it always had.
  void textes_relus_tels_quels_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QByteArray>("ligne");
    QTest::addColumn<QString>("relu");
    // The text read back is the text written unless a row names another one, as the row for a
    // number with its blank does.
    const auto R = [](const char* nom, const char* texte, const QByteArray& ligne, const char* relu = nullptr) {
      QTest::newRow(nom) << QString::fromUtf8(texte) << ligne << QString::fromUtf8(relu ? relu : texte);
    };
    // The reader removes one outer pair of quotes, so a text that begins and ends with the same
    // quote gets one more pair around it: ""x"" is stored as """x""" and comes back as ""x"".
    R("two pairs of quotes", "\"\"x\"\"", "k=\"\"\"x\"\"\"");
    R("one pair of quotes", "\"x\"", "k=\"\"x\"\"");
    R("single quotes", "'x'", "k=\"'x'\"");
    R("blanks around", " x ", "k=\" x \"");
    R("a tab after", "x\t", "k=\"x\t\"");
    // The reader leaves a lone quote or two unlike quotes alone, so these texts need no added pair
    // and are stored as they are.
    R("a lone quote", "\"", "k=\"");
    R("unmatched quotes", "\"x'", "k=\"x'");
    R("quotes inside", "a \"b\" c", "k=a \"b\" c");
    R("empty", "", "k=");
    R("plain", "abc", "k=abc");
    // A number with a leading blank is stored without quotes and reads back as 1134. The later
    // rounds then write "1134" over "k= 1134"; the file already reads so, and the line keeps its
    // blank.
    R("number with its blank", " 1134", "k= 1134", "1134");
    R("negative number", "-1", "k=-1");
  }
  void textes_relus_tels_quels() {
    QFETCH(QString, texte);
    QFETCH(QByteArray, ligne);
    QFETCH(QString, relu);
    etat().fichierparametres = fichier();
    poser("[s]\r\nk=avant\r\n");
    // The first round writes the text and the next four write back what was just read. A form that
    // did not survive the trip would show here, for instance as one more or one less pair of
    // quotes at each round.
    for (int fois = 0; fois < 5; ++fois) {
      QVERIFY(ecrireparametre(QStringLiteral("s"), QStringLiteral("k"),
                              fois == 0 ? texte : lireparametre(QStringLiteral("s"), QStringLiteral("k"), QString())));
      QCOMPARE(relire(), "[s]\r\n" + ligne + "\r\n");
      QCOMPARE(lirechaineini(QStringLiteral("s"), QStringLiteral("k"), fichier()), relu);
    }
    // The form is also checked by itself; mid(2) drops the "k=" of the expected line.
    QCOMPARE(ini::formeecrite(texte).toUtf8(), ligne.mid(2));
  }

  void lecture_data() {
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("cle");
    QTest::addColumn<bool>("trouve");
    QTest::addColumn<QString>("attendu");
    // The names come as UTF-8 literals whatever the coding of the file bytes, and lecture() turns
    // them into the file's own coding. The flag t tells an empty value from an absent key, since
    // both rows expect an empty text.
    auto L = [](const char* nom, const QByteArray& o, const char* s, const char* c, bool t, const QString& v) {
      QTest::newRow(nom) << o << QString::fromUtf8(s) << QString::fromUtf8(c) << t << v;
    };
    const QString rien;
    L("blanks around key, = and value", "[s]\r\nk  =  v  \r\n", "s", "k", true, QStringLiteral("v"));
    L("tab, VT, FF, 0x1A are blanks", "[s]\r\n\tk\t=\v\fv\x1A\t\r\n", "s", "k", true, QStringLiteral("v"));
    // In Windows-1252 the byte 0xA0 is the no-break space. It stays at both ends of the value as
    // U+00A0.
    L("0xA0 is not a blank", "[s]\r\nk=\xA0v\xA0\r\n", "s", "k", true, QStringLiteral("\u00A0v\u00A0"));
    L("blanks inside a value kept", "[s]\r\nk= a  b \r\n", "s", "k", true, QStringLiteral("a  b"));
    L("blanks only is empty, not absent", "[s]\r\nk=   \r\n", "s", "k", true, rien);
    L("k= is empty, not absent", "[s]\r\nk=\r\n", "s", "k", true, rien);
    L("indented header and key", "  [s]\r\n\tk=v\r\n", "s", "k", true, QStringLiteral("v"));
    L("blanks inside brackets", "[  s\t ]\r\nk=v\r\n", "s", "k", true, QStringLiteral("v"));
    L("names asked for are trimmed", "[s]\r\nk=v\r\n", " s\t", " k ", true, QStringLiteral("v"));
    L("number key with leading blank", "[NOVALECTOR 2000]\r\n4=Fichier\r\n", "NOVALECTOR 2000", " 4", true,
      QStringLiteral("Fichier"));
    L("blanks inside a name count", "[s]\r\nmy key=v\r\n", "s", "mykey", false, rien);
    L("name with inner blank", "[s]\r\nmy key=v\r\n", "s", "my key", true, QStringLiteral("v"));
    L("ASCII case ignored, value keeps case", "[SeCtIoN]\r\nKEY=VaL\r\n", "section", "key", true,
      QStringLiteral("VaL"));
    // The file's key begins with the byte C9, a capital accented letter, and the name asked for
    // begins with the small one. Only ASCII case is ignored, so they differ; the next row asks
    // with the capital and finds the key.
    L("accented letters not folded", "[s]\r\n\xC9t\xE9=v\r\n", "s", "\xC3\xA9t\xC3\xA9", false, rien);
    L("accented key in Windows-1252", "[s]\r\n\xC9t\xE9=v\r\n", "s", "\xC3\x89t\xC3\xA9", true, QStringLiteral("v"));
    L("double quotes removed", "[s]\r\nk=\"a b\"\r\n", "s", "k", true, QStringLiteral("a b"));
    L("single quotes removed", "[s]\r\nk='a b'\r\n", "s", "k", true, QStringLiteral("a b"));
    L("blanks inside quotes kept", "[s]\r\nk=\" a \"\r\n", "s", "k", true, QStringLiteral(" a "));
    L("unmatched quote kept", "[s]\r\nk=\"ab\r\n", "s", "k", true, QStringLiteral("\"ab"));
    L("one-sided quote kept", "[s]\r\nk=ab\"\r\n", "s", "k", true, QStringLiteral("ab\""));
    L("mixed quotes kept", "[s]\r\nk='ab\"\r\n", "s", "k", true, QStringLiteral("'ab\""));
    L("lone quote kept", "[s]\r\nk=\"\r\n", "s", "k", true, QStringLiteral("\""));
    L("inner quotes kept", "[s]\r\nk=a \"b\" c\r\n", "s", "k", true, QStringLiteral("a \"b\" c"));
    L("only the outer pair goes", "[s]\r\nk=\"\"a\"\"\r\n", "s", "k", true, QStringLiteral("\"a\""));
    L("empty quotes", "[s]\r\nk=\"\"\r\n", "s", "k", true, rien);
    L("quotes around a key are its name", "[s]\r\n\"k\"=v\r\n", "s", "k", false, rien);
    L("quoted key asked with its quotes", "[s]\r\n\"k\"=v\r\n", "s", "\"k\"", true, QStringLiteral("v"));
    L("; line is a comment", "[s]\r\n;k=v\r\n", "s", "k", false, rien);
    // The question is the comment's own text, ";k", and still finds nothing: a line that starts
    // with ";" is dropped before its name is looked at.
    L("indented ; line is a comment", "[s]\r\n  ;k=v\r\n", "s", ";k", false, rien);
    L("# is not a comment", "[s]\r\n#k=v\r\n", "s", "#k", true, QStringLiteral("v"));
    L("; after the value is part of it", "[s]\r\nk=v ; note\r\n", "s", "k", true, QStringLiteral("v ; note"));
    L("line without = does not end its section", "[s]\r\nodd line\r\nk=v\r\n", "s", "k", true, QStringLiteral("v"));
    L("line without = is not a key", "[s]\r\nk\r\nk=v\r\n", "s", "k", true, QStringLiteral("v"));
    L("only the first = splits", "[s]\r\nk=a=b\r\n", "s", "k", true, QStringLiteral("a=b"));
    // The line splits at its first "=", which makes the name "k" and the value "a=b". A name that
    // holds "=" can thus match no line.
    L("a name holding = is no key", "[s]\r\nk=a=b\r\n", "s", "k=a", false, rien);
    L("first of a duplicate key wins", "[s]\r\nK=1\r\nk=2\r\n", "s", "k", true, QStringLiteral("1"));
    L("second copy of a section not read", "[s]\r\na=1\r\n[t]\r\n[s]\r\nb=2\r\n", "s", "b", false, rien);
    L("first copy of a section read", "[s]\r\na=1\r\n[t]\r\n[s]\r\na=2\r\n", "s", "a", true, QStringLiteral("1"));
    L("header without ] keeps the section", "[s]\r\n[t\r\nk=v\r\n", "s", "k", true, QStringLiteral("v"));
    L("header without ] opens nothing", "[s]\r\n[t\r\nk=v\r\n", "t", "k", false, rien);
    L("text after ] ignored", "[s]junk\r\nk=v\r\n", "s", "k", true, QStringLiteral("v"));
    L("last ] closes the name", "[a]b]\r\nk=v\r\n", "a]b", "k", true, QStringLiteral("v"));
    L("last ] closes the name, not the first", "[a]b]\r\nk=v\r\n", "a", "k", false, rien);
    L("[ inside a value opens nothing", "[s]\r\nk=[t]\r\nj=2\r\n", "s", "j", true, QStringLiteral("2"));
    L("key not at line start", "[s]\r\nx k=v\r\n", "s", "k", false, rien);
    L("key of the next section", "[s]\r\na=1\r\n[t]\r\nk=v\r\n", "s", "k", false, rien);
    L("missing section", "[s]\r\nk=v\r\n", "t", "k", false, rien);
    L("missing key", "[s]\r\nk=v\r\n", "s", "j", false, rien);
    L("section without keys", "[s]\r\n[t]\r\nk=v\r\n", "s", "k", false, rien);
    L("empty file", "", "s", "k", false, rien);
    L("last line without line end", "[s]\r\nk=v", "s", "k", true, QStringLiteral("v"));
    L("LF only", "[s]\nx=1\nk=v\n", "s", "k", true, QStringLiteral("v"));
    L("CR only", "[s]\rx=1\rk=v\r", "s", "k", true, QStringLiteral("v"));
    // Each of the two bytes ends a line, so this order gives empty lines between the real ones and
    // nothing else changes.
    L("LF CR", "[s]\n\rx=1\n\rk=v\n\r", "s", "k", true, QStringLiteral("v"));
    L("blank lines anywhere", "\r\n\r\n[s]\r\n\r\n \r\nk=v\r\n\r\n", "s", "k", true, QStringLiteral("v"));
    L("bytes 0x80-0xFF pass", "[s]\r\nk=\x80\xE9\xFF\r\n", "s", "k", true, QStringLiteral("\u20AC\u00E9\u00FF"));
    L("NUL ends a value", O("[s]\r\nk=ab\0cd\r\n"), "s", "k", true, QStringLiteral("ab"));
    // A NUL cuts the value it stands in and nothing more. The lines after it are still read, so a
    // file must not be handled as a C string.
    L("NULs elsewhere", O("\0\0\r\n[s]\r\n\0junk\0\r\nx=\0\r\nk=v\r\n"), "s", "k", true, QStringLiteral("v"));
    // Windows keeps the mark in line 1 and loses the header; ours reads the file as UTF-8.
    L("UTF-8 byte-order mark", "\xEF\xBB\xBF[s]\r\nk=\xC3\xA9t\xC3\xA9 \xC5\x91\r\n", "s", "k", true,
      QStringLiteral("\u00E9t\u00E9 \u0151"));
    L("UTF-8 file, accented key", "\xEF\xBB\xBF[s]\r\n\xC3\xA9=v\r\n", "s", "\xC3\xA9", true, QStringLiteral("v"));
    L("lines before any header", "k=v\r\n[s]\r\nk=w\r\n", "", "k", true, QStringLiteral("v"));
    // Without a mark at the start of the file, the bytes EF BB BF are three Windows-1252 letters.
    // The name asked for spells these same letters in UTF-8.
    L("a mark's bytes starting a later line", "x\r\n\xEF\xBB\xBFk=v\r\n", "", "\xC3\xAF\xC2\xBB\xC2\xBFk", true,
      QStringLiteral("v"));
    L("UTF-16 mark's bytes starting a later line", "x\r\n\xFF\xFEk=v\r\n", "", "\xC3\xBF\xC3\xBEk", true,
      QStringLiteral("v"));
    L("70,000-byte line hides nothing", "[s]\r\nx=" + QByteArray(70000, 'a') + "\r\nk=v\r\n", "s", "k", true,
      QStringLiteral("v"));
    // Fifty lines of five bytes put the next header 255 bytes into the file. A search that has
    // gone that far must still stop at it; the following row asks for the same key in the section
    // where it really is.
    L("key of the next section after a long section", "[s]\r\n" + QByteArray("x=1\r\n").repeated(50) + "[t]\r\nk=v\r\n",
      "s", "k", false, rien);
    L("key of a section after a long one", "[s]\r\n" + QByteArray("x=1\r\n").repeated(50) + "[t]\r\nk=v\r\n", "t", "k",
      true, QStringLiteral("v"));
    L("long key name", "[s]\r\n" + QByteArray(5000, 'n') + "=v\r\n", "s", QByteArray(5000, 'N').constData(), true,
      QStringLiteral("v"));
  }
  void lecture() {
    QFETCH(QByteArray, octets);
    QFETCH(QString, section);
    QFETCH(QString, cle);
    QFETCH(bool, trouve);
    QFETCH(QString, attendu);
    poser(octets);
    QCOMPARE(lirechaineini(section, cle, fichier()), attendu);

    // lirechaineini gives an empty text both for an absent key and for an empty value, so the byte
    // search is asked as well, for its yes or no. It compares bytes: the names must first be put
    // in the file's coding, and every row's names must exist in that coding.
    const auto codage = encodage::detecter(octets);
    QByteArray valeur("unchanged");
    QCOMPARE(ini::chercher(octets, *encodage::encoder(section, codage), *encodage::encoder(cle, codage), valeur),
             trouve);
    // The value comes back in the file's bytes and is decoded before it is compared. Nothing is
    // asked of it when the key was not found.
    if (trouve) QCOMPARE(encodage::decoder(valeur, codage), attendu);

    // The file read once and indexed finds the same, with the same value,
    // number and stored text.
    const VueProfil v = VueProfil::dufichier(fichier());
    QCOMPARE(v.chaine(section, cle), attendu);
    QCOMPARE(v.valeur(section, cle).has_value(), trouve);
    QCOMPARE(v.brut(section, cle), lirebrutini(section, cle, fichier()));
    // -7 stands in no row's file, so a default given back cannot be mistaken for a number that was
    // read.
    QCOMPARE(v.entier(section, cle, -7), lireentierini(section, cle, fichier(), -7));
    QCOMPARE(v.codage(), codageini(fichier()));
  }

  // Random files of the bytes that matter, against the reader itself.
  void vue_commelelecteur() {
    const char* morceaux[] = {"[",   "]",   "s",      "S",      "t",  "k",     "K",   "kk",          "=", " ",
                              "\t",  "\r",  "\n",     "\r\n",   ";",  "\"",    "'",   "x",           "9", "[s]",
                              "[t]", "[ ]", "\r\nk=", "\nkk =", "\0", "x k=7", "a[b", "\xEF\xBB\xBF"};
    const char* cles[] = {"k", "kk", " K ", "9", "x k", ";k", ""};
    const char* sections[] = {"s", "t", "", "S ", "a[b"};
    // A fixed seed gives the same files on every run, so a failure can be met again and studied.
    QRandomGenerator aleas(1999);
    for (int essai = 0; essai < 4000; ++essai) {
      // About one file in six starts with the UTF-8 mark. The mark is also one of the pieces, so
      // it turns up inside lines too, where it is ordinary bytes.
      QByteArray f = aleas.bounded(6) == 0 ? QByteArray("\xEF\xBB\xBF") : QByteArray();
      const int n = int(aleas.bounded(1, 120));
      for (int i = 0; i < n; ++i) {
        const char* m = morceaux[aleas.bounded(int(std::size(morceaux)))];
        // The piece "\0" has a length of 0 as a C string. Taking at least one byte appends the NUL
        // itself, so these files hold NULs too.
        f.append(m, qMax<qsizetype>(qstrlen(m), 1));
      }
      // The view is built once for each file and then answers all 35 pairs of a section and a key,
      // which also shows that one answer does not disturb the next.
      const VueProfil v(f);
      for (const char* s : sections)
        for (const char* c : cles) {
          // The sizes run from 1 to 11. A size leaves room for one byte less of value, so the cuts
          // fall between 0 and 10 bytes, within the short values these files hold.
          const int tampon = int(aleas.bounded(1, 12));
          QByteArray attendu("absent");
          const bool trouve = ini::chercher(f, s, c, attendu, tampon);
          const std::optional<QByteArray> lu = v.valeur(QString::fromLatin1(s), QString::fromLatin1(c), tampon);
          // Both must agree on whether the key is there, and on the value when it is. The file is
          // printed percent-encoded in the message, since it may hold line ends, NULs and bytes
          // that cannot be shown.
          if (lu.has_value() != trouve || (trouve && *lu != attendu))
            QFAIL(qPrintable(QStringLiteral("file %1, section '%2', key '%3': got %4, expected %5")
                                 .arg(QString::fromLatin1(f.toPercentEncoding()), QString::fromLatin1(s),
                                      QString::fromLatin1(c), QString::fromLatin1(lu.value_or("absent")),
                                      QString::fromLatin1(trouve ? attendu : "absent"))));
        }
    }
  }

  // While start-up reads, each file is read once: a change made behind the
  // program's back is seen only by the reads that come after; a write of the
  // program is seen at once. Without it every read reads the file anew.
  void lectureunique() {
    // The settings functions take their path from etat().fichierparametres, while poser writes the
    // same file without telling them. This is how the test plays the part of another program.
    poser("[s]\r\nk=1\r\n");
    etat().fichierparametres = fichier();
    {
      LecturesProfil lectures;
      QCOMPARE(lireparametre(lectures, QStringLiteral("s"), QStringLiteral("k"), 0), 1);
      poser("[s]\r\nk=2\r\nj=3\r\n");
      // The file now holds 2, but the reading was made when it held 1 and goes on answering from
      // there. The key j, added by the same change, is absent for it as well.
      QCOMPARE(lireparametre(lectures, QStringLiteral("s"), QStringLiteral("k"), 0), 1);
      QCOMPARE(lireparametre(lectures, QStringLiteral("s"), QStringLiteral("j"), QStringLiteral("absent")),
               QStringLiteral("absent"));
      // A write made through the program renews what the reading holds. The next lines find not
      // only the new key i but also k=2 and j=3, which had been in the file unseen since the
      // change above.
      QVERIFY(ecrireparametre(QStringLiteral("s"), QStringLiteral("i"), QStringLiteral("4")));
      QCOMPARE(lireparametre(lectures, QStringLiteral("s"), QStringLiteral("k"), 0), 2);
      QCOMPARE(lireparametre(lectures, QStringLiteral("s"), QStringLiteral("i"), 0), 4);
      QCOMPARE(lireparametrebrut(lectures, QStringLiteral("s"), QStringLiteral("j")),
               std::optional<QString>(QStringLiteral("3")));
    }
    poser("[s]\r\nk=5\r\n");
    // The call without a LecturesProfil keeps nothing between two reads: 5 and then 6 are each
    // found right after the file was changed.
    QCOMPARE(lireparametre(QStringLiteral("s"), QStringLiteral("k"), 0), 5);
    poser("[s]\r\nk=6\r\n");
    QCOMPARE(lireparametre(QStringLiteral("s"), QStringLiteral("k"), 0), 6);

    // A reading belongs to whoever made it: one made while another is in use
    // reads the file for itself, and the first one answers as before.
    {
      LecturesProfil premiere;
      QCOMPARE(lireparametre(premiere, QStringLiteral("s"), QStringLiteral("k"), 0), 6);
      poser("[s]\r\nk=7\r\n");
      {
        LecturesProfil seconde;
        // The second reading opens the file for itself and finds 7, while the first, made earlier,
        // still answers 6. Nothing read may therefore be shared between two readings in use.
        QCOMPARE(lireparametre(seconde, QStringLiteral("s"), QStringLiteral("k"), 0), 7);
        // Both in use at once, each answers from its own read.
        QCOMPARE(lireparametre(premiere, QStringLiteral("s"), QStringLiteral("k"), 0), 6);
        QCOMPARE(lireparametre(seconde, QStringLiteral("s"), QStringLiteral("k"), 0), 7);
      }
      // The end of the inner reading must not take away or renew what the outer one holds.
      QCOMPARE(lireparametre(premiere, QStringLiteral("s"), QStringLiteral("k"), 0), 6);
    }

    // The interface texts alike.
    etat().fichierressource = inst->chemin(QStringLiteral("RES2000.FR"));
    inst->ecrire(QStringLiteral("RES2000.FR"), "[NOVALECTOR 2000]\r\n4=Un\r\n");
    {
      LecturesProfil lectures;
      // The reader of texts answers from the reading it is given. It keeps "Un" after the file has
      // changed, while chargetexte, called without a reading, finds "Deux".
      const LecteurTextes texte(lectures);
      QCOMPARE(texte(4), QStringLiteral("Un"));
      inst->ecrire(QStringLiteral("RES2000.FR"), "[NOVALECTOR 2000]\r\n4=Deux\r\n");
      QCOMPARE(texte(4), QStringLiteral("Un"));
    }
    QCOMPARE(chargetexte(4), QStringLiteral("Deux"));
  }

  // Random files made of the bytes that matter, at every length and alignment,
  // against the plain statement of the rules.
  void commelemodele() {
    const char* morceaux[] = {"[",  "]",  "s",    "S", "t",  "k", "K", "kk", "kK",  "ab",  "=",      " ",      "\t",
                              "\r", "\n", "\r\n", ";", "\"", "x", "9", "99", "[s]", "[t]", "\r\nk=", "\nkk =", "\0"};
    // The keys go from one to three bytes, some with blanks around or inside, and "kkk" is in no
    // piece, though pieces side by side can form it. Short names that begin alike are the ones a
    // fast search could confuse.
    const char* cles[] = {"k", "kk", " K ", "kkk", "9", "99", "ab", "x k"};
    const char* sections[] = {"s", "t", "", "S "};
    QRandomGenerator aleas(1252);
    for (int essai = 0; essai < 4000; ++essai) {
      QByteArray f;
      const int n = int(aleas.bounded(1, 120));
      for (int i = 0; i < n; ++i) {
        const char* m = morceaux[aleas.bounded(int(std::size(morceaux)))];
        f.append(m, qMax<qsizetype>(qstrlen(m), 1));
      }
      // One file in four gets a first line of up to 199 "x", which moves everything after it by
      // any amount. That line stands before the headers and has no "=", so it gives no key itself.
      if (aleas.bounded(4) == 0) f.prepend(QByteArray(int(aleas.bounded(200)), 'x') + "\r\n");
      const QByteArray s = sections[aleas.bounded(int(std::size(sections)))];
      const QByteArray c = cles[aleas.bounded(int(std::size(cles)))];
      QByteArray v("unchanged");
      const bool trouve = ini::chercher(f, s, c, v);
      const auto attendu = modele(f, s, c);
      // The value counts only when the key was found; otherwise the two sides need only agree that
      // it is absent.
      if (trouve != attendu.has_value() || (trouve && v != *attendu))
        QFAIL(qPrintable(QStringLiteral("file %1, section '%2', key '%3': got %4, expected %5")
                             .arg(QString::fromLatin1(f.toPercentEncoding()), QString::fromLatin1(s),
                                  QString::fromLatin1(c), trouve ? QString::fromLatin1(v) : QStringLiteral("absent"),
                                  attendu ? QString::fromLatin1(*attendu) : QStringLiteral("absent"))));
      // A new key lands in the section it was written to.
      const auto ecrit = ini::appliquerecriture(f, QStringLiteral("s"), QStringLiteral("neuve"), QStringLiteral("1"));
      // No piece holds the letter "n", so "neuve" cannot be in the file beforehand. The section
      // may be missing, open or repeated: the write must go through in each case, and the plain
      // model, not the fast reader, then looks for the key.
      QVERIFY(ecrit.has_value());
      QCOMPARE(modele(*ecrit, "s", "neuve").value_or("absent"), QByteArray("1"));
    }
  }

  // Long files where the key's bytes and "[" often stand inside lines, so the
  // scan's wide blocks meet candidates to drop in each of their parts and
  // lines to keep anywhere among them.
  void commelemodele_longs() {
    const char* morceaux[] = {"[s]", "[t]",   "[s",     "] [",  "\r\n", "\n",   "\r",    " ",
                              "k=1", "kk =2", "K\t= 3", "99=4", "9=5",  "ab=6", "x k=7", " k",
                              "k ",  "kk",    "9x9",    "a[b",  ";k=8", "=",    "\"q\""};
    const char* cles[] = {"k", "kk", "9", "99", "ab", "x k"};
    const char* sections[] = {"s", "t", ""};
    QRandomGenerator aleas(2000);
    for (int essai = 0; essai < 3000; ++essai) {
      // A run of 0 to 63 "x" moves the rest of the file to every position within 64 bytes. Since
      // it may join the first piece, a "[s]" there is a header only when the run is empty or a
      // line end came between.
      QByteArray f(int(aleas.bounded(64)), 'x');
      const int n = int(aleas.bounded(1, 200));
      for (int i = 0; i < n; ++i) {
        if (aleas.bounded(3) == 0) {
          // These runs carry the first or last bytes of the keys, or "[", up to 119 times without
          // a line end. Each one looks like the start of a key or header to a search by bytes, and
          // has to be rejected for where it stands.
          const char* bourre[] = {"z", "zk", "z9", "k", "9", "[", "ab", "z k"};
          f.append(QByteArray(bourre[aleas.bounded(int(std::size(bourre)))]).repeated(int(aleas.bounded(1, 120))));
          continue;
        }
        f.append(morceaux[aleas.bounded(int(std::size(morceaux)))]);
      }
      const QByteArray s = sections[aleas.bounded(int(std::size(sections)))];
      const QByteArray c = cles[aleas.bounded(int(std::size(cles)))];
      QByteArray v("unchanged");
      const bool trouve = ini::chercher(f, s, c, v);
      const auto attendu = modele(f, s, c);
      if (trouve != attendu.has_value() || (trouve && v != *attendu))
        QFAIL(qPrintable(QStringLiteral("file %1, section '%2', key '%3': got %4, expected %5")
                             .arg(QString::fromLatin1(f.toPercentEncoding()), QString::fromLatin1(s),
                                  QString::fromLatin1(c), trouve ? QString::fromLatin1(v) : QStringLiteral("absent"),
                                  attendu ? QString::fromLatin1(*attendu) : QStringLiteral("absent"))));
    }
  }

  // The key's line and the next header at every distance from the section's
  // start and from each other, across the scan's blocks: the key is found
  // only before the header, a new key lands before it, and a "[" inside a
  // line ends nothing.
  void bords_des_blocs() {
    const char* cles[] = {"k9K", "9k9", "99", "k", "9kk9", "kkk9kkkk"};
    for (const char* nom : cles) {
      const QByteArray cle(nom);
      // Steps of 7 share no factor with 64, so the 158 lengths from 0 to 1099 reach every position
      // within 64 bytes without trying all 1100.
      for (int avant = 0; avant < 1100; avant += 7) {
        // The lengths stand just below, at and just above 64 and 512, where an error of one byte
        // at a block's edge would show, with 0 and 1 for the shortest line.
        for (int entre : {0, 1, 63, 64, 65, 511, 512, 513}) {
          const QByteArray bourre = QByteArray(avant, 'z') + "\r\n";
          const QByteArray ligne = cle + "=1\r\n";
          // This line holds a "[" that is not at its start and then a run of the key's last byte.
          // It must neither end the section nor pass for the key.
          const QByteArray milieu = "y[" + QByteArray(entre, cle.back()) + "\r\n";
          const QByteArray entete = "[t]\r\n";
          for (bool cleavant : {true, false}) {
            // The same lines come in two orders. With the key's line first, the key belongs to
            // [s]; with the header first, it belongs to [t] and must not be found in [s].
            const QByteArray f = "[s]\r\n" + bourre + (cleavant ? ligne + milieu + entete : milieu + entete + ligne);
            QByteArray v("unchanged");
            QCOMPARE(ini::chercher(f, "s", cle, v), cleavant);
            // The model is asked the same question, so a wrong expectation about the file itself
            // would show up as well.
            QCOMPARE(modele(f, "s", cle).has_value(), cleavant);
            // A name longer than the header line: the header stands where no key can start.
            const auto ecrit =
                ini::appliquerecriture(f, QStringLiteral("s"), QStringLiteral("nouvellecle"), QStringLiteral("2"));
            QVERIFY(ecrit.has_value());
            // The model stops at [t], so finding the new key in [s] proves that it was put before
            // that header.
            QCOMPARE(modele(*ecrit, "s", "nouvellecle").value_or("absent"), QByteArray("2"));
          }
        }
      }
    }
  }

  // A batch gives the bytes of its writes made one after another.
  void lot_data() {
    QTest::addColumn<QByteArray>("avant");
    QTest::addColumn<QStringList>("lot");
    QTest::addColumn<QByteArray>("apres");
    QTest::addColumn<int>("refusee"); // -1: none
    // The three names differ in case and blanks and still mean one key. The line keeps its own
    // spelling and takes the last value, 4.
    QTest::newRow("same key, last value wins")
        << O("[s]\r\nk=1\r\n") << QStringList{"s|k|2", "S|K|3", " s | k |4"} << O("[s]\r\nk=4\r\n") << -1;
    // Three steps are traced here: writing 1 changes nothing, since "k = 1 " already reads 1;
    // writing 2 gives "k =2"; writing " 2" changes nothing again, since the line reads 2. A batch
    // that looked only at the last value would write "k = 2".
    QTest::newRow("value already there, then changed")
        << O("[s]\r\nk = 1 \r\n") << QStringList{"s|k|1", "s|k|2", "s|k| 2"} << O("[s]\r\nk =2\r\n") << -1;
    // The key b exists, but in the second copy of the section, which is never read. It is added to
    // the first copy, and the line b=2 further down stays.
    QTest::newRow("first copy of a section")
        << O("[s]\r\na=1\r\n[t]\r\n[S]\r\nb=2\r\n") << QStringList{"s|b|3", "s|a|4"}
        << O("[s]\r\na=4\r\nb=3\r\n[t]\r\n[S]\r\nb=2\r\n") << -1;
    // The last write, to B, meets the key b that the same batch has just added. It changes the
    // value to 5 and keeps the place and the spelling of the first write.
    QTest::newRow("absent keys in order, blank lines kept")
        << O("[s]\r\na=1\r\n\r\n[t]\r\nx=1\r\n") << QStringList{"s|b|2", "t|y|3", "s|c|4", "s|B|5"}
        << O("[s]\r\na=1\r\nb=5\r\nc=4\r\n\r\n[t]\r\nx=1\r\ny=3\r\n") << -1;
    // The third write names the section N, which the first write created as [n]: it joins that
    // section instead of opening another. The value " v" keeps its blank in the file.
    QTest::newRow("new sections, no final line end")
        << O("[s]\r\na=1") << QStringList{"n|k|1", "s|b|2", "N|j|3", "m|x| v"}
        << O("[s]\r\na=1\r\nb=2\r\n[n]\r\nk=1\r\nj=3\r\n[m]\r\nx= v\r\n") << -1;
    QTest::newRow("keys after a last line without end")
        << O("[s]\r\na=1") << QStringList{"s|b|2", "s|c|3"} << O("[s]\r\na=1\r\nb=2\r\nc=3\r\n") << -1;
    QTest::newRow("empty value at the end, then a key")
        << O("[s]\r\na=") << QStringList{"s|a|1", "s|b|2"} << O("[s]\r\na=1\r\nb=2\r\n") << -1;
    QTest::newRow("header alone at the end") << O("[s]") << QStringList{"s|a|1", "S|A|2"} << O("[s]\r\na=2\r\n") << -1;
    QTest::newRow("empty file") << QByteArray() << QStringList{"s|a|1", "t|b|2", "s|c|3"}
                                << O("[s]\r\na=1\r\nc=3\r\n[t]\r\nb=2\r\n") << -1;
    // The new key goes after a=1, the last line with text, and so before the line of two blanks.
    // That last line has no end, and it gets one when the new section is put after it.
    QTest::newRow("blank last line without end") << O("[s]\r\na=1\r\n  ") << QStringList{"n|k|1", "s|b|2"}
                                                 << O("[s]\r\na=1\r\nb=2\r\n  \r\n[n]\r\nk=1\r\n") << -1;
    // Lines added to a file end in CR LF whatever the others use. The line b=2 had no end and gets
    // a CR LF when d=4 is added after it, while the old CR and LF stay as they were.
    QTest::newRow("CR and LF line ends") << O("[s]\ra=1\r[t]\nb=2") << QStringList{"s|c|3", "t|d|4", "t|b|5"}
                                         << O("[s]\ra=1\rc=3\r\n[t]\nb=5\r\nd=4\r\n") << -1;
    QTest::newRow("spelling of the first write")
        << O("[S]\r\nKey=1\r\n") << QStringList{"s|key|2", "s|New|1", "s|NEW|2"} << O("[S]\r\nKey=2\r\nNew=2\r\n")
        << -1;
    QTest::newRow("Windows-1252") << O("[s]\r\nk=\x80\r\n") << QStringList{"s|k|\u20AC", "s|e|\u00E9"}
                                  << O("[s]\r\nk=\x80\r\ne=\xE9\r\n") << -1;
    // The stray byte E9 reads as the letter being written, so the first write finds its value
    // already there and leaves the byte. The new key n gets the proper UTF-8 form, C3 A9.
    QTest::newRow("UTF-8 stray byte kept")
        << BOM8 + "[s]\r\nk=\xE9\r\n"
        << QStringList{"s|k|\u00E9", "s|n|\u00E9"} << BOM8 + "[s]\r\nk=\xE9\r\nn=\xC3\xA9\r\n"
        << -1;
    QTest::newRow("UTF-16 LE") << utf16(u"[s]\r\nk=1\r\n"_s) << QStringList{"s|k|2", "s|m|\u03A9", "t|a|1"}
                               << utf16(u"[s]\r\nk=2\r\nm=\u03A9\r\n[t]\r\na=1\r\n"_s) << -1;
    QTest::newRow("UTF-16 BE, no final end")
        << utf16(u"[s]\nk=1"_s, false) << QStringList{"s|j|2", "s|k|3"} << utf16(u"[s]\nk=3\r\nj=2\r\n"_s, false) << -1;
    // A refused batch gives no bytes, so the expected result is left empty and only the index
    // counts: 1 is the second write. The first write, good by itself, is given up with it.
    QTest::newRow("a key that is no key")
        << O("[s]\r\n") << QStringList{"s|a|1", "s|b=c|2", "s|d|3"} << QByteArray() << 1;
    QTest::newRow("a letter the coding lacks")
        << O("[s]\r\n") << QStringList{"s|a|1", "s|b|2", "s|c|\u03A9"} << QByteArray() << 2;
    QTest::newRow("a section that is no section") << QByteArray() << QStringList{"a]|a|1"} << QByteArray() << 0;
    // The two bytes of the mark are followed by three more, so the last character is cut in half.
    // The file cannot be read whole, and even the first write is refused.
    QTest::newRow("UTF-16 cut in a character") << O("\xFF\xFE[\0s") << QStringList{"s|a|1"} << QByteArray() << 0;
  }

  void lot() {
    QFETCH(QByteArray, avant);
    QFETCH(QStringList, lot);
    QFETCH(QByteArray, apres);
    QFETCH(int, refusee);
    const auto ws = ecritures(lot);
    // Both indexes start at -1, the value that stands for no refusal in the rows. The single
    // writes and the batch each have their own, so that they can be compared.
    qsizetype r1 = -1, r2 = -1;
    const auto une = uneapreslautre(avant, ws, &r1);
    const auto toutes = ini::appliquerecritures(avant, ws, &r2);
    QCOMPARE(toutes.has_value(), refusee < 0);
    QCOMPARE(une.has_value(), refusee < 0);
    if (refusee >= 0) {
      QCOMPARE(r2, qsizetype(refusee));
      QCOMPARE(r1, qsizetype(refusee));
      return;
    }
    // Both results are held against the expected bytes and not just against each other, so an
    // error common to the two ways would still be seen.
    QCOMPARE(*toutes, apres);
    QCOMPARE(*une, apres);
  }

  // A write carries how its text goes to the file: a text as shown takes the
  // form that reads back whole, a stored one goes as it stands, an emptied key
  // loses whatever text it still holds.
  void lot_formes_data() {
    QTest::addColumn<QString>("valeur");
    QTest::addColumn<bool>("montree");
    QTest::addColumn<bool>("efface");
    QTest::addColumn<QByteArray>("ligne");
    // The reader would strip the blanks, so a text as shown gets a pair of quotes to hold them.
    QTest::newRow("shown, blanks around") << u" x "_s << true << false << O("k=\" x \"");
    QTest::newRow("shown, quoted") << u"\"x\""_s << true << false << O("k=\"\"x\"\"");
    QTest::newRow("shown, number with its blank") << u" 12"_s << true << false << O("k= 12");
    QTest::newRow("shown, plain") << u"abc"_s << true << false << O("k=abc");
    // The same text as above, but stored: its single pair goes to the file as it is, with no
    // second pair around it.
    QTest::newRow("stored, quoted") << u"\"x\""_s << false << false << O("k=\"x\"");
    QTest::newRow("stored, blanks around") << u" x "_s << false << false << O("k= x ");
    // The value of an emptied key is ignored, whichever form it has: " x " is asked for and "k="
    // is written.
    QTest::newRow("shown, emptied") << u" x "_s << true << true << O("k=");
    QTest::newRow("stored, emptied") << u"abc"_s << false << true << O("k=");
  }
  void lot_formes() {
    QFETCH(QString, valeur);
    QFETCH(bool, montree);
    QFETCH(bool, efface);
    QFETCH(QByteArray, ligne);
    Ecriture w{u"s"_s, u"k"_s, valeur, efface};
    w.montree = montree;
    // The lines before and after the key are part of the expected bytes, so a change that spilled
    // over to them would fail too.
    const QByteArray attendu = "[s]\r\na=1\r\n" + ligne + "\r\nz=2\r\n";
    QCOMPARE(ini::appliquerecritures("[s]\r\na=1\r\nk=avant\r\nz=2\r\n", {w}).value_or("refused"), attendu);
    // The file's writer and the settings file's take the same form.
    poser("[s]\r\na=1\r\nk=avant\r\nz=2\r\n");
    QVERIFY(ecrirechainesini({w}, fichier()));
    QCOMPARE(relire(), attendu);
    poser("[s]\r\na=1\r\nk=avant\r\nz=2\r\n");
    etat().fichierparametres = fichier();
    // The same write now goes through the settings file's own function, which finds the path in
    // etat(). It must come to the same bytes as the two ways above.
    QVERIFY(ecrireparametres({w}));
    QCOMPARE(relire(), attendu);
  }

  // Random files and random batches: the batch and the writes one after
  // another give the same bytes, or refuse the same write.
  void lot_commeuneapreslautre() {
    const char* morceaux[] = {"[s]", "[t]", "[S ]", "[u]",   "[s",    "]",        "\r\n", "\n",
                              "\r",  " ",   "\t",   "k=1",   "kk =2", "K\t= 3",   "n=4",  "x k=5",
                              "k",   "=",   ";k=6", "\"q\"", "\xE9",  "\xC3\xA9", "\x80", "a[b"};
    const char* sections[] = {"s", "S", "t", " u ", "v", "a]", ""};
    const char* cles[] = {"k", "K", " k ", "kk", "n", "x k", "new", "New", "b=c", ";c", "[c"};
    const QString valeurs[] = {u"1"_s,      u"2"_s,      u" 2"_s,  u"\"q\""_s, QString(), u"\u00E9"_s,
                               u"\u20AC"_s, u"\u03A9"_s, u"x=y"_s, u"a\r"_s,   u"3 "_s};
    QRandomGenerator aleas(124);
    int ecrits = 0;
    for (int essai = 0; essai < 6000; ++essai) {
      QByteArray f;
      const int n = int(aleas.bounded(0, 40));
      for (int i = 0; i < n; ++i) f.append(morceaux[aleas.bounded(int(std::size(morceaux)))]);
      // Case 0 gives a UTF-8 file with its mark, case 1 a UTF-16 file in either byte order, and
      // case 2, one time in eight, a UTF-16 file with one byte too many, which must refuse every
      // write. The rest stay as bytes without a mark.
      switch (aleas.bounded(6)) {
      case 0: f.prepend(BOM8); break;
      case 1: f = utf16(QString::fromLatin1(f), aleas.bounded(2) == 0); break;
      case 2:
        if (aleas.bounded(8) == 0) f = utf16(QString::fromLatin1(f)) + 'x';
        break;
      default: break;
      }
      QList<Ecriture> lot;
      // A batch holds 0 to 13 writes, so the empty batch is tried as well: it must give back the
      // file's own bytes, as no write at all does.
      const int m = int(aleas.bounded(0, 14));
      for (int i = 0; i < m; ++i) {
        // Refused names and values stay rare, so most batches are written.
        const int ns = aleas.bounded(10) == 0 ? int(std::size(sections)) : 5;
        // The ordinary choice stops before the odd entries at the end of each table: 5 of the 7
        // sections, 8 of the 11 keys and 6 of the 11 values. About one time in ten the whole table
        // is open. New entries must be put on the right side of these limits.
        const int nc = aleas.bounded(10) == 0 ? int(std::size(cles)) : 8;
        const int nv = aleas.bounded(10) == 0 ? int(std::size(valeurs)) : 6;
        lot.append({QString::fromLatin1(sections[aleas.bounded(ns)]), QString::fromLatin1(cles[aleas.bounded(nc)]),
                    valeurs[aleas.bounded(nv)]});
      }
      qsizetype r1 = -1, r2 = -1;
      const auto une = uneapreslautre(f, lot, &r1);
      const auto toutes = ini::appliquerecritures(f, lot, &r2);
      QString texte;
      // The writes are listed in the failure message, since the file alone would not be enough to
      // play the case again.
      for (const Ecriture& w : lot) texte += u"\n  ["_s + w.section + u"] "_s + w.cle + u" = "_s + w.valeur;
      QVERIFY2(une == toutes && r1 == r2,
               qPrintable(u"file "_s + QString::fromLatin1(f.toPercentEncoding()) + texte + u"\n  one by one "_s +
                          QString::fromLatin1(une.value_or("refused").toPercentEncoding()) + u"\n  batch "_s +
                          QString::fromLatin1(toutes.value_or("refused").toPercentEncoding())));
      // An absent result also counts as different from f, so has_value() is needed to keep refused
      // batches out of the count.
      ecrits += une.has_value() && une != f;
    }
    // The cases that matter were met: most batches changed their file.
    QVERIFY2(ecrits > 3000, qPrintable(QString::number(ecrits)));
  }

  void entier_data() {
    QTest::addColumn<QByteArray>("valeur");
    QTest::addColumn<int>("attendu");
    QTest::newRow("plus") << QByteArray("+5") << 5;
    QTest::newRow("minus") << QByteArray("-5") << -5;
    QTest::newRow("leading blank, trailing letters") << QByteArray(" 42abc") << 42;
    QTest::newRow("stops at the point") << QByteArray("3.9") << 3;
    QTest::newRow("leading zeros") << QByteArray("007") << 7;
    // The key is there and holds text, so the default is not used: reading stops at the first
    // letter, with no digit taken, and gives 0.
    QTest::newRow("letters give 0, not the default") << QByteArray("abc") << 0;
    QTest::newRow("blank after sign") << QByteArray("- 5") << 0;
    QTest::newRow("two signs") << QByteArray("--5") << 0;
    QTest::newRow("quotes removed first") << QByteArray("\"42\"") << 42;
    QTest::newRow("blank inside quotes") << QByteArray("\" 42\"") << 42;
    // The digits stop at the "x", which leaves the 0 before it.
    QTest::newRow("decimal only") << QByteArray("0x10") << 0;
    QTest::newRow("largest") << QByteArray("2147483647") << INT_MAX;
    QTest::newRow("smallest") << QByteArray("-2147483648") << INT_MIN;
    QTest::newRow("beyond, clamped") << QByteArray("2147483648") << INT_MAX;
    // This is 2^32 + 1. Kept to 32 bits it would come out as 1, a number that looks right, so the
    // row tells a clamp from a wrap.
    QTest::newRow("beyond 2^32, clamped, not wrapped") << QByteArray("4294967297") << INT_MAX;
    QTest::newRow("far beyond") << QByteArray(40, '9') << INT_MAX;
    QTest::newRow("below, clamped") << QByteArray("-99999999999") << INT_MIN;
    // An empty value counts as no number at all and gives the default, unlike a value of letters.
    // Blanks alone and empty quotes come to the same once they are stripped.
    QTest::newRow("empty gives the default") << QByteArray() << 77;
    QTest::newRow("blanks give the default") << QByteArray("   ") << 77;
    QTest::newRow("empty quotes give the default") << QByteArray("\"\"") << 77;
  }
  void entier() {
    QFETCH(QByteArray, valeur);
    QFETCH(int, attendu);
    poser("[EDITEUR]\r\nUNITE=" + valeur + "\r\n");
    QCOMPARE(lireentierini(QStringLiteral("EDITEUR"), QStringLiteral("UNITE"), fichier(), 77), attendu);
  }

  void entierabsent() {
    // No file has been written yet in this row. Two different defaults are asked for, so a fixed 0
    // or -1 could not pass for both.
    QCOMPARE(lireentierini(QStringLiteral("EDITEUR"), QStringLiteral("UNITE"), fichier(), 0), 0);
    QCOMPARE(lireentierini(QStringLiteral("EDITEUR"), QStringLiteral("UNITE"), fichier(), -1), -1);
    poser("[EDITEUR]\r\nUNITE=1\r\n");
    QCOMPARE(lireentierini(QStringLiteral("EDITEUR"), QStringLiteral("UNITE"), fichier(), 0), 1);
    QCOMPARE(lireentierini(QStringLiteral("EDITEUR"), QStringLiteral("AUTRE"), fichier(), 3), 3);
    QCOMPARE(lireentierini(QStringLiteral("AUTRE"), QStringLiteral("UNITE"), fichier(), 3), 3);
  }

  void coupure() {
    QByteArray longue(1500, 'x');
    // The letters run through the alphabet instead of repeating one, so a value cut at the wrong
    // end shows as well as one of the wrong length. The last letter kept, at index 998, is "k",
    // since 998 is 38 times 26 plus 10.
    for (int i = 0; i < longue.size(); ++i) longue[i] = char('a' + i % 26);
    // Three lengths meet here: a bare value of 1500 letters, the same one in quotes, and one of
    // exactly 999, which must come back whole.
    poser("[s]\r\nk=" + longue + "\r\nj=\"" + longue + "\"\r\nm=" + longue.left(999) + "\r\n");
    QCOMPARE(lirechaineini(QStringLiteral("s"), QStringLiteral("k"), fichier()), QString::fromLatin1(longue.left(999)));
    // The quotes go before the cut.
    QCOMPARE(lirechaineini(QStringLiteral("s"), QStringLiteral("j"), fichier()), QString::fromLatin1(longue.left(999)));
    QCOMPARE(lirechaineini(QStringLiteral("s"), QStringLiteral("m"), fichier()), QString::fromLatin1(longue.left(999)));

    QByteArray v;
    // The size passed counts a place the value cannot use: 10 gives the nine letters "abcdefghi".
    // A size of 1 leaves no room, and the key is still reported as found, with an empty value.
    QVERIFY(ini::chercher("[s]\r\nk=abcdefghijkl\r\n", "s", "k", v, 10));
    QCOMPARE(v, QByteArray("abcdefghi"));
    QVERIFY(ini::chercher("[s]\r\nk=abc\r\n", "s", "k", v, 1));
    QCOMPARE(v, QByteArray());

    // In a UTF-8 file the cut counts characters and never splits one.
    QByteArray utf8 = "\xEF\xBB\xBF[s]\r\nk=";
    // The value has 1200 characters in 2400 bytes. Cut at 999 bytes it would keep 499 letters and
    // half of another; cut by characters it keeps 999.
    for (int i = 0; i < 1200; ++i) utf8 += "\xC3\xA9";
    poser(utf8 + "\r\n");
    QCOMPARE(lirechaineini(QStringLiteral("s"), QStringLiteral("k"), fichier()), QString(999, QChar(0xE9)));
  }

  // Whatever the file holds, reads end with the defaults: no crash, no hang.
  void mauvaisfichiers_data() {
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QString>("attendu");
    QByteArray binaire(200000, Qt::Uninitialized);
    QRandomGenerator aleas(2000);
    // The seed is fixed, so the 200,000 bytes are the same on every run and the two rows that use
    // them keep their expected result.
    for (char& c : binaire) c = char(aleas.bounded(256));
    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("binary") << binaire << QString();
    QTest::newRow("binary then the key") << binaire + "\r\n[s]\r\nk=v\r\n" << QStringLiteral("v");
    QTest::newRow("only NULs") << QByteArray(100000, '\0') << QString();
    QTest::newRow("million-byte line") << QByteArray(1000000, 'a') << QString();
    QTest::newRow("million-byte line before the key")
        << "[s]\r\n" + QByteArray(1000000, 'k') + "\r\nk=v" << QStringLiteral("v");
    // The first line is made of "[" with no "]" anywhere, so it is an ordinary line however long,
    // and the real header after it is still found.
    QTest::newRow("million-byte header") << "[" + QByteArray(1000000, '[') + "\r\n[s]\r\nk=v" << QStringLiteral("v");
    // Every one of the 300,000 lines starts like a header and has no "]". The section goes on to
    // the end of the file, and looking for the missing bracket must not run through the rest of
    // the file for each line.
    QTest::newRow("many empty header lines") << "[s]\r\n" + QByteArray("[\n").repeated(300000) << QString();
    QTest::newRow("many empty header lines, CR only") << "[s]\r" + QByteArray("[\r").repeated(300000) << QString();
    QTest::newRow("many headers, CR only") << QByteArray("[a]\r").repeated(200000) + "[s]\rk=v" << QStringLiteral("v");
    // Each line begins with the key's name and a blank but has no "=", so the search has to drop
    // 300,000 candidates before it reaches the real key.
    QTest::newRow("many lines that look like the key")
        << "[s]\r\n" + QByteArray("k \n").repeated(300000) + "k=v" << QStringLiteral("v");
    QTest::newRow("many keys starting with the key")
        << "[s]\r\n" + QByteArray("kk=1\n").repeated(200000) + "k=v" << QStringLiteral("v");
    QTest::newRow("CR only, no header") << QByteArray(500000, '\r') << QString();
    QTest::newRow("LF only, no header") << QByteArray(500000, '\n') << QString();
    QTest::newRow("byte-order mark only") << QByteArray("\xEF\xBB\xBF") << QString();
    // Bytes outside any sequence read as the Windows functions read them.
    QTest::newRow("invalid UTF-8 after a mark")
        << QByteArray("\xEF\xBB\xBF[s]\r\nk=\xFF\xFEv\r\n") << QStringLiteral("\u00FF\u00FEv");
  }
  void mauvaisfichiers() {
    QFETCH(QByteArray, octets);
    QFETCH(QString, attendu);
    poser(octets);
    QCOMPARE(lirechaineini(QStringLiteral("s"), QStringLiteral("k"), fichier()), attendu);
    // No expected text here begins with a digit: a key that is found gives 0 and one that is
    // absent gives the default 5.
    QCOMPARE(lireentierini(QStringLiteral("s"), QStringLiteral("k"), fichier(), 5), attendu.isEmpty() ? 5 : 0);
  }

  void pasunfichier() {
    QCOMPARE(lirechaineini(QStringLiteral("s"), QStringLiteral("k"), fichier()), QString()); // absent
    // The folder "a" does not exist either; a path that cannot be reached reads like a missing
    // file.
    QCOMPARE(lireentierini(QStringLiteral("s"), QStringLiteral("k"), inst->chemin(QStringLiteral("a/b.ini")), 9), 9);
    // A folder takes the name of the file. Reads must give their defaults, and the write must fail
    // without replacing the folder.
    QDir(inst->dossier()).mkdir(QStringLiteral("pilote.ini"));
    QCOMPARE(lirechaineini(QStringLiteral("s"), QStringLiteral("k"), fichier()), QString());
    QCOMPARE(lireentierini(QStringLiteral("s"), QStringLiteral("k"), fichier(), 9), 9);
    QVERIFY(!ecrirechaineini(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("v"), fichier()));
    QVERIFY(QFileInfo(fichier()).isDir());
    // A pipe would block a plain open: it reads as nothing and is never written.
#ifndef Q_OS_WIN // no named pipe in a Windows folder
    const QString tube = inst->chemin(QStringLiteral("tube.ini"));
    QVERIFY(creertube(tube));
    QCOMPARE(lirechaineini(QStringLiteral("s"), QStringLiteral("k"), tube), QString());
    QVERIFY(!ecrirechaineini(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("v"), tube));
#endif
  }

  void ecriture_data() {
    QTest::addColumn<QByteArray>("avant");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("cle");
    QTest::addColumn<QString>("valeur");
    QTest::addColumn<QByteArray>("apres");
    auto E = [](const char* nom, const QByteArray& a, const char* s, const char* c, const char* v,
                const QByteArray& p) {
      QTest::newRow(nom) << a << QString::fromUtf8(s) << QString::fromUtf8(c) << QString::fromUtf8(v) << p;
    };
    E("new file", "", "EDITEUR", "UNITE", "1", "[EDITEUR]\r\nUNITE=1\r\n");
    E("replace keeps the key's spelling", "[S]\r\nKey=old\r\nz=1\r\n", "s", "key", "new", "[S]\r\nKey=new\r\nz=1\r\n");
    // All that stands before and at the "=" is kept, and all that follows up to the line end is
    // replaced, blanks included: "  k = old  " becomes "  k =new".
    E("replace keeps what stands before =", "[s]\r\n  k = old  \r\nz=1\r\n", "s", "k", "new",
      "[s]\r\n  k =new\r\nz=1\r\n");
    // Replacing a value adds no line end to a last line that has none; adding a key or a section
    // after such a line does.
    E("replace on the last line without line end", "[s]\r\nk=old", "s", "k", "new", "[s]\r\nk=new");
    E("names trimmed when matching", "[S]\r\nK=1\r\n", " s\t", "\tk ", "2", "[S]\r\nK=2\r\n");
    E("names trimmed when added", "", " s\t", "\tk ", "v", "[s]\r\nk=v\r\n");
    // The new key goes after the section's last line that is not blank, so the empty line that
    // sets the two sections apart stays between them.
    E("new key after the last non-blank line", "[a]\r\nx=1\r\n\r\n[b]\r\ny=2\r\n", "a", "k", "v",
      "[a]\r\nx=1\r\nk=v\r\n\r\n[b]\r\ny=2\r\n");
    // The odd line and the comment count as text, and the line of a blank and a tab counts as
    // empty: the key goes between them.
    E("new key after a comment and an odd line", "[a]\r\nx=1\r\nodd\r\n;note\r\n \t\r\n[b]\r\n", "a", "k", "v",
      "[a]\r\nx=1\r\nodd\r\n;note\r\nk=v\r\n \t\r\n[b]\r\n");
    E("new key in a section without keys", "[a]\r\n\r\n[b]\r\n", "a", "k", "v", "[a]\r\nk=v\r\n\r\n[b]\r\n");
    E("new key after a header without line end", "[a]", "a", "k", "v", "[a]\r\nk=v\r\n");
    E("new key after a last line without line end", "[a]\r\nx=1", "a", "k", "v", "[a]\r\nx=1\r\nk=v\r\n");
    // The name added is longer than the four or five bytes a header can take at the end. A search
    // that looks for headers only where the key's name could still fit would miss this one and put
    // the key after it.
    E("header in the last bytes of the file", "[s]\r\nx=1\r\n[t]", "s", "cle longue", "v",
      "[s]\r\nx=1\r\ncle longue=v\r\n[t]");
    E("new section at the end", "[a]\r\nx=1\r\n", "b", "k", "v", "[a]\r\nx=1\r\n[b]\r\nk=v\r\n");
    E("new section after trailing blank lines", "[a]\r\nx=1\r\n\r\n", "b", "k", "v",
      "[a]\r\nx=1\r\n\r\n[b]\r\nk=v\r\n");
    E("new section after a last line without line end", "[a]\r\nx=1", "b", "k", "v", "[a]\r\nx=1\r\n[b]\r\nk=v\r\n");
    E("LF-only file keeps its lines, new line in CR LF", "[s]\nx=1\n\n[t]\ny=2\n", "s", "k", "v",
      "[s]\nx=1\nk=v\r\n\n[t]\ny=2\n");
    E("LF-only replace", "[s]\nk=1\nz=2\n", "s", "k", "9", "[s]\nk=9\nz=2\n");
    E("CR-only file", "[s]\rx=1\r", "s", "k", "v", "[s]\rx=1\rk=v\r\n");
    E("NUL bytes and odd lines kept", O("; c\r\n\0\0\r\n[s]\r\nodd line\r\n\0x\0\r\nk=1\r\n#y\r\n"), "s", "k", "2",
      O("; c\r\n\0\0\r\n[s]\r\nodd line\r\n\0x\0\r\nk=2\r\n#y\r\n"));
    // What follows the NUL is not read but belongs to the same value, so it goes with it when the
    // value is replaced.
    E("NUL after the value replaced with it", O("[s]\r\nk=ab\0cd\r\n"), "s", "k", "x", "[s]\r\nk=x\r\n");
    E("first copy of a duplicate key updated", "[s]\r\nk=1\r\nK=2\r\n", "s", "k", "9", "[s]\r\nk=9\r\nK=2\r\n");
    // The second copy of a section is never read: the write goes to the first
    // one, where a read will find it; the second copy's lines stay untouched.
    E("duplicate section: first copy receives", "[s]\r\na=1\r\n[t]\r\n[s]\r\nb=2\r\n", "s", "b", "3",
      "[s]\r\na=1\r\nb=3\r\n[t]\r\n[s]\r\nb=2\r\n");
    E("keys after a header without ] stay in the section", "[s]\r\n[t\r\nk=1\r\n", "s", "k", "2",
      "[s]\r\n[t\r\nk=2\r\n");
    E("header with text after ]", "[s] junk\r\nk=1\r\n", "s", "k", "2", "[s] junk\r\nk=2\r\n");
    E("a line without = is not the key", "[s]\r\nk\r\n", "s", "k", "v", "[s]\r\nk\r\nk=v\r\n");
    E("a comment is not the key", "[s]\r\n;k=1\r\n", "s", "k", "2", "[s]\r\n;k=1\r\nk=2\r\n");
    E("empty value stays as k=", "[LANGUE]\r\nTEXT3=abc\r\n", "LANGUE", "TEXT3", "", "[LANGUE]\r\nTEXT3=\r\n");
    E("value with a leading blank written as given", "", "EDITEUR", "PRINTERMARGEHAUTE", " 1134",
      "[EDITEUR]\r\nPRINTERMARGEHAUTE= 1134\r\n");
    E("quotes written as given", "", "s", "k", "\"a\"", "[s]\r\nk=\"a\"\r\n");
    // The value is compared as a reader would get it, without its blanks. When it is the same, the
    // line keeps its spelling and spacing.
    E("value already there: byte-identical", "[s]\r\n  K =  v  \r\n", "s", "k", "v", "[s]\r\n  K =  v  \r\n");
    E("value already there with blanks: byte-identical", "[s]\nk=1\n", "s", "k", " 1", "[s]\nk=1\n");
    E("Windows-1252 letters", "", "s", "k", "\xE2\x82\xAC\xC3\xA9\xC3\xBF", "[s]\r\nk=\x80\xE9\xFF\r\n");
    E("UTF-8 file keeps its mark", "\xEF\xBB\xBF[s]\r\nk=1\r\n", "s", "k", "\xC5\x91",
      "\xEF\xBB\xBF[s]\r\nk=\xC5\x91\r\n");
    E("UTF-8 file, new section", "\xEF\xBB\xBF", "s", "k", "v", "\xEF\xBB\xBF[s]\r\nk=v\r\n");
  }
  void ecriture() {
    QFETCH(QByteArray, avant);
    QFETCH(QString, section);
    QFETCH(QString, cle);
    QFETCH(QString, valeur);
    QFETCH(QByteArray, apres);
    // The change is first made in memory, then again through the file, and both must give the same
    // bytes. The in-memory result must exist even when nothing needed changing.
    const auto enmemoire = ini::appliquerecriture(avant, section, cle, valeur);
    QVERIFY(enmemoire.has_value());
    QCOMPARE(*enmemoire, apres);

    if (!avant.isEmpty()) poser(avant); // an empty "before" is a missing file
    QVERIFY(ecrirechaineini(section, cle, valeur, fichier()));
    QCOMPARE(relire(), apres);
    // What was written reads back.
    QCOMPARE(lirechaineini(section, cle, fichier()), valeur.trimmed().remove(QLatin1Char('"')));
  }

  // Structure-changing or unencodable text is refused and the file kept as it was.
  void refus_data() {
    QTest::addColumn<QByteArray>("avant");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("cle");
    QTest::addColumn<QString>("valeur");
    // The two files differ in their mark alone: f is handled as Windows-1252 and u as UTF-8. What
    // can be encoded, and so what is refused, depends on which one a row uses.
    const QByteArray f = "[s]\r\nk=1\r\n";
    const QByteArray u = "\xEF\xBB\xBF[s]\r\nk=1\r\n";
    auto R = [](const char* nom, const QByteArray& a, const QString& s, const QString& c, const QString& v) {
      QTest::newRow(nom) << a << s << c << v;
    };
    const QString s = QStringLiteral("s"), k = QStringLiteral("k"), v = QStringLiteral("v");
    // Windows writes these raw: "a CR LF b=c" becomes k=a and a new key b.
    R("CR LF in the value", f, s, k, QStringLiteral("a\r\nb=c"));
    R("LF in the value", f, s, k, QStringLiteral("a\nb"));
    R("CR in the value", f, s, k, QStringLiteral("a\rb"));
    R("NUL in the value", f, s, k, QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
    R("LF in the key", f, s, QStringLiteral("k\nj"), v);
    R("= in the key", f, s, QStringLiteral("k=j"), v);
    // The leading blank is trimmed before the check, so it does not hide the "[" that would make
    // the line look like a header.
    R("[ leading the key", f, s, QStringLiteral(" [k"), v);
    R("; leading the key", f, s, QStringLiteral(";k"), v);
    R("empty key", f, s, QString(), v);
    R("blank key", f, s, QStringLiteral(" \t"), v);
    R("] in the section", f, QStringLiteral("a]b"), k, v);
    R("CR in the section", f, QStringLiteral("s\r"), k, v);
    R("empty section", f, QString(), k, v);
    R("blank section", f, QStringLiteral("  "), k, v);
    R("value outside Windows-1252", f, s, k, QStringLiteral("\u0151"));
    R("key outside Windows-1252", f, s, QStringLiteral("\u0416"), v);
    R("section outside Windows-1252", f, QStringLiteral("\u0416"), k, v);
    QString seul = QStringLiteral("a");
    // Half of a surrogate pair is no character and has no UTF-8 form, so even a coding that covers
    // all of Unicode has to refuse it.
    seul.append(QChar(0xD800));
    R("lone surrogate in a UTF-8 file", u, s, k, seul);
  }
  void refus() {
    QFETCH(QByteArray, avant);
    QFETCH(QString, section);
    QFETCH(QString, cle);
    QFETCH(QString, valeur);
    // The refusal is checked in memory and then through the file, where the bytes must be the same
    // as before.
    QVERIFY(!ini::appliquerecriture(avant, section, cle, valeur).has_value());
    poser(avant);
    QVERIFY(!ecrirechaineini(section, cle, valeur, fichier()));
    QCOMPARE(relire(), avant);
  }

  // Files in UTF-16 are read as such; the bytes of a UTF-8 file that belong to
  // no sequence read as the Windows functions read them; files in no coding
  // read whole give the default.
  void lecturecodages_data() {
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("cle");
    QTest::addColumn<QString>("attendu");
    const QString s = QStringLiteral("s"), k = QStringLiteral("k");
    QTest::newRow("UTF-16 LE") << utf16(u"[s]\r\nk=\u00e9t\u00e9 \U0001F600\r\n"_s) << s << k
                               << u"\u00e9t\u00e9 \U0001F600"_s;
    QTest::newRow("UTF-16 BE") << utf16(u"[s]\r\nk=\u00e9t\u00e9\r\n"_s, false) << s << k << u"\u00e9t\u00e9"_s;
    QTest::newRow("UTF-16 names with accents")
        << utf16(u"[s\u00e9]\r\nK\u00fc = v \r\n"_s) << u"s\u00e9"_s << u" k\u00fc"_s << u"v"_s;
    QTest::newRow("UTF-16 quotes, no final line end") << utf16(u"[s]\rk=\"a b\""_s) << s << k << u"a b"_s;
    // The cut counts characters here also: 999 letters of two bytes each, out of 1200.
    QTest::newRow("UTF-16 cut to 999") << utf16(u"[s]\r\nk="_s + QString(1200, QChar(0x416))) << s << k
                                       << QString(999, QChar(0x416));
    QTest::newRow("UTF-16 other section") << utf16(u"[t]\r\nk=1\r\n"_s) << s << k << QString();
    QTest::newRow("UTF-8 byte outside a sequence") << BOM8 + "[s]\r\nk=caf\xE9 \xC3\xA9t\xC3\xA9\r\n"
                                                   << s << k << u"caf\u00e9 \u00e9t\u00e9"_s;
    // One byte is left over at the end. The key itself is intact, yet a file that cannot be read
    // whole gives the default instead of a partial answer.
    QTest::newRow("UTF-16 cut in a character")
        << utf16(u"[s]\r\nk=v\r\n"_s) + QByteArray(1, '\0') << s << k << QString();
    QTest::newRow("UTF-16 lone surrogate") << utf16(u"[s]\r\nk=v"_s + QChar(0xD800) + u"\r\n"_s) << s << k << QString();
    // UTF-32 with the little end first begins with FF FE, as UTF-16 does, and is told apart by the
    // two zero bytes that follow. The length is given because the literal holds NULs.
    QTest::newRow("UTF-32 LE") << QByteArray("\xFF\xFE\0\0[\0\0\0", 8) << s << k << QString();
    QTest::newRow("UTF-32 BE") << QByteArray("\0\0\xFE\xFF\0\0\0[", 8) << s << k << QString();
  }
  void lecturecodages() {
    QFETCH(QByteArray, octets);
    QFETCH(QString, section);
    QFETCH(QString, cle);
    QFETCH(QString, attendu);
    poser(octets);
    QCOMPARE(lirechaineini(section, cle, fichier()), attendu);
  }

  void entierutf16() {
    poser(utf16(u"[EDITEUR]\r\nUNITE= 42\r\n"_s, false));
    QCOMPARE(lireentierini(QStringLiteral("editeur"), QStringLiteral("UNITE"), fichier(), 7), 42);
  }

  // A write changes only the bytes it must, in the file's own coding, and a
  // file in no coding read whole is left as it is.
  void ecriturecodages_data() {
    QTest::addColumn<QByteArray>("avant");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("cle");
    QTest::addColumn<QString>("valeur");
    QTest::addColumn<QByteArray>("apres"); // empty: refused, the file stays as it was
    const QString s = QStringLiteral("s"), a = QStringLiteral("a");
    // The stray byte E9 stands in a comment and in a value. Decoding the whole file and encoding
    // it again would turn both into C3 A9, which the rows below would show.
    const QByteArray errant = BOM8 + "; r\xE9glages\r\n[s]\r\na=caf\xE9\r\nb=1\r\n";
    QTest::newRow("UTF-8: stray bytes kept beside a change")
        << errant << s << u"b"_s << u"2"_s << BOM8 + "; r\xE9glages\r\n[s]\r\na=caf\xE9\r\nb=2\r\n";
    // The byte E9 reads as the very letter being written, so the value is already there and the
    // file stays the same, stray bytes included.
    QTest::newRow("UTF-8: the text read written back") << errant << s << a << u"caf\u00e9"_s << errant;
    // The new value is written in proper UTF-8, while the stray byte in the comment above it is
    // left alone.
    QTest::newRow("UTF-8: a new text") << errant << s << a << u"th\u00e9"_s
                                       << BOM8 + "; r\xE9glages\r\n[s]\r\na=th\xC3\xA9\r\nb=1\r\n";
    QTest::newRow("UTF-16 LE: new key") << utf16(u"[s]\r\na=1\r\n"_s) << s << u"b"_s << u"\u00e9\u2603"_s
                                        << utf16(u"[s]\r\na=1\r\nb=\u00e9\u2603\r\n"_s);
    QTest::newRow("UTF-16 LE: value replaced") << utf16(u"; x\r\n[s]\r\na=1\r\nz=\U0001F600\r\n"_s) << s << a << u"22"_s
                                               << utf16(u"; x\r\n[s]\r\na=22\r\nz=\U0001F600\r\n"_s);
    QTest::newRow("UTF-16 LE: same value")
        << utf16(u"[s]\na = 1 \n"_s) << s << a << u"1"_s << utf16(u"[s]\na = 1 \n"_s);
    QTest::newRow("UTF-16 BE: new section") << utf16(u"[s]\r\na=1"_s, false) << u"t"_s << u"k"_s << u"v"_s
                                            << utf16(u"[s]\r\na=1\r\n[t]\r\nk=v\r\n"_s, false);
    QTest::newRow("UTF-16 BE: mark only")
        << utf16(QString(), false) << s << a << u"1"_s << utf16(u"[s]\r\na=1\r\n"_s, false);
    QTest::newRow("UTF-16: lone surrogate in the value")
        << utf16(u"[s]\r\n"_s) << s << a << QString(QChar(0xDC00)) << QByteArray();
    QTest::newRow("UTF-16 cut in a character")
        << utf16(u"[s]\r\na=1\r\n"_s) + QByteArray(1, '\0') << s << a << u"2"_s << QByteArray();
    QTest::newRow("UTF-16 lone surrogate in the file")
        << utf16(u"[s]\r\nz="_s + QChar(0xDBFF) + u"\r\n"_s) << s << a << u"2"_s << QByteArray();
    QTest::newRow("UTF-32 LE") << QByteArray("\xFF\xFE\0\0[\0\0\0", 8) << s << a << u"2"_s << QByteArray();
    QTest::newRow("UTF-32 BE") << QByteArray("\0\0\xFE\xFF\0\0\0[", 8) << s << a << u"2"_s << QByteArray();
  }
  void ecriturecodages() {
    QFETCH(QByteArray, avant);
    QFETCH(QString, section);
    QFETCH(QString, cle);
    QFETCH(QString, valeur);
    QFETCH(QByteArray, apres);
    const auto enmemoire = ini::appliquerecriture(avant, section, cle, valeur);
    // An empty expected result stands for a refusal, in memory and through the file alike. No
    // write that succeeds leaves an empty file, so the two cannot be confused.
    QCOMPARE(enmemoire.has_value(), !apres.isEmpty());
    if (enmemoire) QCOMPARE(*enmemoire, apres);
    poser(avant);
    QCOMPARE(bool(ecrirechaineini(section, cle, valeur, fichier())), !apres.isEmpty());
    QCOMPARE(relire(), apres.isEmpty() ? avant : apres);
    if (!apres.isEmpty()) QCOMPARE(lirechaineini(section, cle, fichier()), valeur);
  }

  void effacer() {
    poser("[LANGUE]\r\nTEXT2=a\r\nTEXT3=b\r\n");
    QVERIFY(effacechaineini(QStringLiteral("LANGUE"), QStringLiteral("TEXT3"), fichier()));
    // Clearing keeps the line and the name and drops only the value. The byte search below
    // confirms it: the key is still found, with nothing in it, where lirechaineini could not tell
    // this from an absent key.
    QCOMPARE(relire(), QByteArray("[LANGUE]\r\nTEXT2=a\r\nTEXT3=\r\n"));
    QCOMPARE(lirechaineini(QStringLiteral("LANGUE"), QStringLiteral("TEXT3"), fichier()), QString());
    QByteArray v("x");
    QVERIFY(ini::chercher(relire(), "LANGUE", "TEXT3", v));
    QVERIFY(v.isEmpty());
  }

  // Another program changed the file between two writes: its change stays.
  void relitavantdecrire() {
    // The file does not exist yet, so this write creates it along with its section.
    QVERIFY(ecrirechaineini(QStringLiteral("s"), QStringLiteral("a"), QStringLiteral("1"), fichier()));
    poser(relire() + "; added elsewhere\r\nb=2\r\n");
    // The write must start from the file as it is now, not from what the first write left. The key
    // c then goes after b=2, the last line the other program added.
    QVERIFY(ecrirechaineini(QStringLiteral("s"), QStringLiteral("c"), QStringLiteral("3"), fichier()));
    QCOMPARE(relire(), QByteArray("[s]\r\na=1\r\n; added elsewhere\r\nb=2\r\nc=3\r\n"));
  }

  // A write that changes nothing does not touch the file at all.
  void ecritureinutile() {
    poser("[s]\r\nk= 5\r\n");
    // The file is identified before the write and again after it. The write asks for " 5" under
    // other capitals, which reads as the 5 already there, so there is nothing to do.
    const QString avant = identitefichier(fichier());
    QTest::qWait(20); // a rewrite would show in the file's time
    QVERIFY(ecrirechaineini(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral(" 5"), fichier()));
    QCOMPARE(identitefichier(fichier()), avant);
    QCOMPARE(relire(), QByteArray("[s]\r\nk= 5\r\n"));
  }

  void permissionsgardees() {
    poser("[s]\r\nk=1\r\n");
    // The rights are set after the file is made, and then read back from the system: the
    // comparison is with what the system reports, not with what was asked for.
    QVERIFY(
        QFile::setPermissions(fichier(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
    const QFileDevice::Permissions avant = QFile::permissions(fichier());
    QVERIFY(ecrirechaineini(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("2"), fichier()));
    QCOMPARE(relire(), QByteArray("[s]\r\nk=2\r\n"));
    QCOMPARE(QFile::permissions(fichier()), avant);
  }

  // Read-only even to the super-user, for whom a rename over it would work.
  void fichierenlectureseule() {
    poser("[s]\r\nk=1\r\n");
    QVERIFY(QFile::setPermissions(fichier(), QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    QVERIFY(!ecrirechaineini(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("2"), fichier()));
    QVERIFY(!effacechaineini(QStringLiteral("s"), QStringLiteral("k"), fichier()));
    QCOMPARE(relire(), QByteArray("[s]\r\nk=1\r\n"));
    QCOMPARE(lirechaineini(QStringLiteral("s"), QStringLiteral("k"), fichier()), QStringLiteral("1"));
    // Both refusals come without a trace: neither a temporary nor a lock is left beside the file.
    QCOMPARE(contenu(inst->dossier()), QStringList{QStringLiteral("pilote.ini")});
  }

  // The reasons of the file layer in the interface language, the path named
  // once: by the read's reason when the caller names no file, never by a
  // write's (its message names the file it writes).
  void raisons_dans_la_langue_data() {
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QString>("cas");
    QTest::addColumn<QString>("mot"); // a word only that language's reason has
    // Each case gives one word for each language. The word is looked for in the reason at the end,
    // so a message in the wrong language fails even if the expected text was loaded wrong in the
    // same way.
    const struct {
      const char* cas;
      const char* francais;
      const char* anglais;
    } cas[] = {
        {"read of a named pipe", "ordinaire", "ordinary"},
        {"read of a huge file", "Mio", "MiB"},
        {"copy of a huge file", "Mio", "MiB"},
        {"write of a huge file", "Mio", "MiB"},
        {"write in no coding", "codage", "coding"},
        {"value the coding cannot hold", "écrit", "written"},
    };
    // Six cases in two languages make twelve rows. The case name is also the value that the test
    // uses to choose its branch, so a name changed here must be changed there.
    for (const auto& c : cas)
      for (const char* l : {"FR", "EN"})
        QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(l), QLatin1String(c.cas))))
            << QString::fromLatin1(l) << QString::fromLatin1(c.cas)
            << QString::fromUtf8(QByteArrayView(l) == "FR" ? c.francais : c.anglais);
  }
  void raisons_dans_la_langue() {
    QFETCH(QString, langue);
    QFETCH(QString, cas);
    QFETCH(QString, mot);
    // The member inst is made without contents, so this test has an installation of its own, with
    // the language chosen before the core is loaded.
    InstallationTemporaire installation;
    installation.choisirlangue(langue);
    installation.chargercoeur();
    QCOMPARE(etat().extensioncourante, langue);
    const QString f = installation.chemin(QStringLiteral("p.ini"));
    // The reasons show the path with the system's own separators, so it is this form that is
    // expected and counted.
    const QString natif = QDir::toNativeSeparators(f);
    // The number 64 fills the one place in the text, the limit given in the unit whose name the
    // rows look for.
    const QString troplong = chargetexte(9900).arg(64);
    QString raison, attendu;
    if (cas.startsWith(u"read of a named pipe")) {
      if (!creertube(f)) QSKIP("no named pipe in this platform's folders");
      const Lu lu = lirefichierborne(f);
      QCOMPARE(lu.etat, Lecture::Illisible);
      raison = lu.raison();
      attendu = avecvaleur(natif, chargetexte(9882));
    } else if (cas.contains(u"huge")) {
      installation.ecrire(QStringLiteral("p.ini"), "[s]\r\nk=1\r\n");
      // The file is stretched to 1 GiB without writing its contents, well past the limit of 64
      // that the message names. The read has to refuse it by size.
      QVERIFY(QFile::resize(f, qint64(1) << 30));
      if (cas.startsWith(u"read")) {
        const Lu lu = lirefichierborne(f);
        QCOMPARE(lu.etat, Lecture::TropGrand);
        raison = lu.raison();
        attendu = avecvaleur(natif, troplong);
      } else if (cas.startsWith(u"copy")) {
        // retenir takes the result and leaves its reason in raison; the copy has to fail for the
        // same cause as the read, with the path in front.
        QVERIFY(!retenir(copieratomique(f, installation.chemin(QStringLiteral("copie.ini"))), raison));
        attendu = avecvaleur(natif, troplong);
      } else {
        raison = ecrirechainesini({{u"s"_s, u"k"_s, u"2"_s}}, f).raison();
        // A write's reason has no path in it, since the caller names the file it writes. This is
        // the difference from the read and the copy above.
        attendu = troplong;
      }
    } else if (cas.contains(u"no coding")) {
      installation.ecrire(QStringLiteral("p.ini"), O("\xFF\xFE\0\0[s]\r\n"));
      // The detection is checked by itself first, so that a refusal for some other cause does not
      // pass for this one.
      QCOMPARE(encodage::detecter(installation.lire(QStringLiteral("p.ini"))), encodage::Codage::Illisible);
      raison = ecrirechainesini({{u"s"_s, u"k"_s, u"2"_s}}, f).raison();
      attendu = chargetexte(9350);
    } else {
      installation.ecrire(QStringLiteral("p.ini"), "[EDITEUR]\r\nTEXTPIED=1\r\n");
      raison = ecrirechainesini({{u"EDITEUR"_s, u"TEXTPIED"_s, u"\u4E2D"_s}}, f).raison();
      // The character cannot be written in a file without a mark, and the message names the
      // section and the key it was meant for, in that order.
      attendu = chargetexte(9903).arg(u"EDITEUR"_s, u"TEXTPIED"_s);
    }
    QCOMPARE(raison, attendu);
    QVERIFY2(raison.contains(mot), qPrintable(raison));
    // The path must be there exactly once when the expected text starts with it, and not at all
    // otherwise. A layer that put it in front a second time would give 2.
    QCOMPARE(raison.count(natif), attendu.startsWith(natif) ? 1 : 0);
  }

  // Another program holds the file open without letting it be replaced (some
  // Windows editors do): the write is refused and names the file, which stays
  // whole, and no temporary is left behind.
  void fichiertenusanspartage() {
#ifndef Q_OS_WIN
    QSKIP("a file held open never stands in the way of a rename on POSIX");
#endif
    poser("[s]\r\nk=1\r\n");
    QString erreur;
    {
      // The file is held for as long as this object lives. The block ends before the last write of
      // the test, which needs the file free again.
      const DetenteurSansPartage autre(fichier());
      QVERIFY(autre.obtenu());
      const Resultat r = ecrirechainesini({{QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("2")}}, fichier());
      QVERIFY(!r);
      erreur = r.raison();
    }
    // The system's reason; the file is the caller's to name.
    QVERIFY2(!erreur.isEmpty() && !erreur.contains(fichier()), qPrintable(erreur));
    // The refused write must leave the old contents whole, not a file that is empty or half
    // written.
    QCOMPARE(relire(), QByteArray("[s]\r\nk=1\r\n"));
    // The writers' lock stays for the next one; no temporary does.
    QCOMPARE(contenu(inst->dossier()),
             (QStringList{QStringLiteral(".pilote.ini.verrou"), QStringLiteral("pilote.ini")}));
    // Let go, the next write goes through.
    QVERIFY(ecrirechaineini(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("2"), fichier()));
    QCOMPARE(relire(), QByteArray("[s]\r\nk=2\r\n"));
  }

  void dossierenlectureseule() {
#ifdef Q_OS_WIN
    QSKIP("Windows does not keep a read-only folder from being written into");
#endif
    inst->ecrire(QStringLiteral("ro/pilote.ini"), "[s]\r\nk=1\r\n");
    const QString dossier = inst->chemin(QStringLiteral("ro"));
    // Reading and entering the folder stay allowed and writing into it does not, so the file can
    // still be opened but nothing can be created beside it.
    const QFileDevice::Permissions lecture = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                             QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    QVERIFY(QFile::setPermissions(dossier, lecture));
    QVERIFY(!ecrirechaineini(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("2"),
                             dossier + QStringLiteral("/pilote.ini")));
    // A file that does not exist yet is tried as well as one that does, since creating and
    // replacing can fail at different steps.
    QVERIFY(!ecrirechaineini(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("2"),
                             dossier + QStringLiteral("/neuf.ini")));
    // The owner's right to write is given back so that the fixture can remove the folder
    // afterwards.
    QVERIFY(QFile::setPermissions(dossier, lecture | QFileDevice::WriteOwner));
    QCOMPARE(inst->lire(QStringLiteral("ro/pilote.ini")), QByteArray("[s]\r\nk=1\r\n"));
    QCOMPARE(contenu(dossier), QStringList{QStringLiteral("pilote.ini")});
    // A write does not create the missing folder of its path: it is refused.
    QVERIFY(!ecrirechaineini(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("2"),
                             inst->chemin(QStringLiteral("absent/pilote.ini"))));
  }

  // The turn of writers can only be held by one allowed to write: an account
  // that may only read the folder, locking the folder and the file as it can,
  // holds up no write. Another writer keeps it for two seconds at most, and
  // the wait lets the caller go on living.
  void tour_des_ecrivains() {
    // This local installation hides the member of the same name, so init's folder plays no part in
    // the test.
    InstallationTemporaire inst(InstallationTemporaire::Contenu::Vide);
    const QString f = inst.chemin(QStringLiteral("pilote.ini"));
    inst.ecrire(QStringLiteral("pilote.ini"), "[A]\r\nB=1\r\n");
    // Once read, the file has settled: a read has no more reason to wait.
    QCOMPARE(lirefichierborne(f).etat, Lecture::Lu);
    // The reader is held by a pointer so that its locks can be let go before the end of the test,
    // while the writes above that point meet them.
    auto lecteur = std::make_unique<LecteurVerrouillant>(inst.dossier(), f);
    QVERIFY(lecteur->obtenu());
    int attentes = 0;
    QVERIFY(
        ecrirechainesini({{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("2")}}, f, [&] { ++attentes; }));
    QString erreur;
    // The count of the wait callback is still 0: the write went straight through, although the
    // reader holds its locks on the folder and the file.
    QCOMPARE(attentes, 0);
    QCOMPARE(inst.lire(QStringLiteral("pilote.ini")), QByteArray("[A]\r\nB=2\r\n"));
    {
      // This stands for another writer that has the turn. It keeps it until the end of the block,
      // so the write inside can only wait and then give up.
      const TourEcriture autre(f);
      QVERIFY(autre.obtenu());
      const Resultat r =
          ecrirechainesini({{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("3")}}, f, [&] { ++attentes; });
      QVERIFY(!r);
      erreur = r.raison();
    }
    // The callback ran during the wait, which is how a caller can go on with its own work
    // meanwhile.
    QVERIFY(attentes > 0);
    // The lock kept, and who keeps it.
    QVERIFY2(erreur.contains(QDir::toNativeSeparators(inst.chemin(QStringLiteral(".pilote.ini.verrou")))),
             qPrintable(erreur));
#ifndef Q_OS_WIN
    // The turn is held by this very process, so its number is the one the reason has to give.
    QVERIFY2(erreur.contains(QString::number(::getpid())), qPrintable(erreur));
#endif
    QCOMPARE(inst.lire(QStringLiteral("pilote.ini")), QByteArray("[A]\r\nB=2\r\n"));
    lecteur.reset();
    // The turn leaves only its lock, for the next writer, which no reader may open.
    QCOMPARE(QDir(inst.dossier()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral(".pilote.ini.verrou"), QStringLiteral("pilote.ini")}));
#ifndef Q_OS_WIN // modes are POSIX's
    // permissions() also reports the rights of the current user in bits of their own. The mask
    // keeps those of the owner, the group and the others, so the comparison does not depend on who
    // runs the test.
    const QFileDevice::Permissions tous = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                          QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // Only the owner may read or write the lock file. An account that cannot open it cannot lock
    // it either, and so cannot hold up the writers.
    QCOMPARE(QFile::permissions(inst.chemin(QStringLiteral(".pilote.ini.verrou"))) & tous,
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);
#endif
  }
};

// The guiless main makes an application object without any window system, so the tests also run
// where there is no display. The moc file is included below because the class with Q_OBJECT is
// declared in this source and not in a header.
QTEST_GUILESS_MAIN(TestProfil)
#include "test_profil.moc"
