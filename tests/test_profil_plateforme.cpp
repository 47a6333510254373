// Our profile reader and writer against the platform's own profile functions,
// called in the same program on the same bytes. Only the Windows build has
// them; elsewhere the whole program is skipped.
//
// Under Wine the platform is Wine's implementation. Where Wine is known to
// part from Windows, the row says so and the comparison that Wine would fail
// is kept for Windows only (see Octets).
#include "core/encodage.h"
#include "core/etat.h"
#include "core/parametres.h"
#include "core/profil.h"
#include "core/vueprofil.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>
#ifdef Q_OS_WIN
#include <windows.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// Byte literals that may hold NUL bytes.
template <std::size_t N>
QByteArray O(const char (&s)[N]) {
  return QByteArray(s, qsizetype(N - 1));
}

// Which file bytes a write must leave alike on both sides.
enum class Octets {
  Egaux,       // the same bytes everywhere
  SousWindows, // Windows edits the file in place as we do; Wine rewrites it from its parsed form
  SousWine,    // as Wine writes it; Windows ignores the UTF-8 mark, or its form is not established
  Lecture,     // only what both readers read from them (ours differs on purpose or the form is not fixed)
};

// A file that may be absent.
using Contenu = std::optional<QByteArray>;

QString texte(const QByteArray& ansi) { return encodage::decoder(ansi); }
QByteArray ansi(const QString& t) { return encodage::encoder(t).value(); }

bool ecrirefichier(const QString& chemin, const Contenu& octets) {
  if (!octets) return true;
  QFile f(chemin);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(*octets) == octets->size();
}
Contenu lirefichier(const QString& chemin) {
  QFile f(chemin);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  return f.readAll();
}

// The platform's functions, in the ANSI code page, as the product's other
// programs call them.
namespace plateforme {
#ifdef Q_OS_WIN
QByteArray nom(const QString& chemin) { return ansi(QDir::toNativeSeparators(chemin)); }

QByteArray chaine(const QByteArray& section, const QByteArray& cle, const QString& fichier, int tampon = 1000) {
  QByteArray b(tampon, '\x7F');
  const DWORD n = GetPrivateProfileStringA(section.constData(), cle.constData(), "", b.data(), DWORD(tampon),
                                           nom(fichier).constData());
  return b.left(qsizetype(n));
}
qint32 entier(const QByteArray& section, const QByteArray& cle, const QString& fichier, qint32 defaut) {
  return qint32(GetPrivateProfileIntA(section.constData(), cle.constData(), defaut, nom(fichier).constData()));
}
bool ecrire(const QByteArray& section, const QByteArray& cle, const QByteArray& valeur, const QString& fichier) {
  return WritePrivateProfileStringA(section.constData(), cle.constData(), valeur.constData(), nom(fichier).constData());
}
// A NUL-separated list the functions return when asked for every name.
QList<QByteArray> liste(const QByteArray& b) {
  QList<QByteArray> l = b.split('\0');
  while (!l.isEmpty() && l.back().isEmpty()) l.removeLast();
  return l;
}
// Everything the platform's reader sees in a file: "section/key=value", in file order.
QList<QByteArray> contenu(const QString& fichier) {
  QList<QByteArray> tout;
  QByteArray b(1 << 16, '\0');
  const DWORD n = GetPrivateProfileSectionNamesA(b.data(), DWORD(b.size()), nom(fichier).constData());
  for (const QByteArray& s : liste(b.left(n))) {
    QByteArray c(1 << 16, '\0');
    const DWORD m =
        GetPrivateProfileStringA(s.constData(), nullptr, "", c.data(), DWORD(c.size()), nom(fichier).constData());
    for (const QByteArray& k : liste(c.left(m))) tout.append(s + '/' + k + '=' + chaine(s, k, fichier));
  }
  return tout;
}
bool wine() {
  const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
}
#else
[[noreturn]] void absente() { qFatal("the platform's profile functions exist only in the Windows build"); }
QByteArray chaine(const QByteArray&, const QByteArray&, const QString&, int = 1000) { absente(); }
qint32 entier(const QByteArray&, const QByteArray&, const QString&, qint32) { absente(); }
bool ecrire(const QByteArray&, const QByteArray&, const QByteArray&, const QString&) { absente(); }
QList<QByteArray> contenu(const QString&) { absente(); }
bool wine() { absente(); }
#endif
} // namespace plateforme

} // namespace

class TestProfilPlateforme : public QObject {
  Q_OBJECT

  QTemporaryDir dossier;
  int numero = 0;
  // A file name never used before in this run: the platform keeps the files
  // it read in a cache that it checks by their time of last write, which two
  // writes in the same clock tick do not change.
  QString nouveau(const char* quoi) { return dossier.filePath(u"%1-%2.ini"_s.arg(++numero).arg(QLatin1String(quoi))); }

private slots:
  void initTestCase() {
#ifndef Q_OS_WIN
    QSKIP("needs the platform's profile functions: run in the Windows build (scripts/test-windows)");
#else
    QVERIFY(dossier.isValid());
    // Our files are Windows-1252; the platform's A functions speak the ANSI code page.
    QCOMPARE(GetACP(), 1252u);
    qInfo("platform: %s", plateforme::wine() ? "Wine" : "Windows");
#endif
  }

  void lecture_data() {
    QTest::addColumn<Contenu>("octets");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("cle");
    QTest::addColumn<QString>("ecartwine"); // why Wine's answer is not the Windows one
    auto L = [](const char* nom, const Contenu& o, const QByteArray& s, const QByteArray& c,
                const char* ecartwine = "") { QTest::newRow(nom) << o << s << c << QString::fromUtf8(ecartwine); };
    const QByteArray s = "s", k = "k";
    L("blanks around key, = and value", "[s]\r\nk  =  v  \r\n", s, k);
    L("tab, VT, FF, 0x1A are blanks", "[s]\r\n\tk\t=\v\fv\x1A\t\r\n", s, k);
    L("0xA0 is not a blank", "[s]\r\nk=\xA0v\xA0\r\n", s, k);
    L("blanks inside a value kept", "[s]\r\nk= a  b \r\n", s, k);
    L("blanks only", "[s]\r\nk=   \r\n", s, k);
    L("empty value", "[s]\r\nk=\r\n", s, k);
    L("indented header and key", "  [s]\r\n\tk=v\r\n", s, k);
    L("blanks inside brackets", "[  s\t ]\r\nk=v\r\n", s, k);
    L("names asked for are trimmed", "[s]\r\nk=v\r\n", " s\t", " k ");
    L("text number asked with a blank", "[NOVALECTOR 2000]\r\n4=Fichier\r\n", "NOVALECTOR 2000", " 4");
    L("blanks inside a name count", "[s]\r\nmy key=v\r\n", s, "mykey");
    L("name with an inner blank", "[s]\r\nmy key=v\r\n", s, "my key");
    L("ASCII case of names", "[SeCtIoN]\r\nKEY=VaL\r\n", "section", "key");
    L("accented key, same case", "[s]\r\n\xC9t\xE9=v\r\n", s, "\xC9t\xE9");
    L("accented key, other case", "[s]\r\n\xC9t\xE9=v\r\n", s, "\xE9t\xE9");
    L("double quotes", "[s]\r\nk=\"a b\"\r\n", s, k);
    L("single quotes", "[s]\r\nk='a b'\r\n", s, k);
    L("blanks inside quotes", "[s]\r\nk=\" a \"\r\n", s, k);
    L("blanks outside quotes", "[s]\r\nk=  \"a\"  \r\n", s, k);
    L("unmatched quote", "[s]\r\nk=\"ab\r\n", s, k);
    L("one-sided quote", "[s]\r\nk=ab\"\r\n", s, k);
    L("mixed quotes", "[s]\r\nk='ab\"\r\n", s, k);
    L("lone quote", "[s]\r\nk=\"\r\n", s, k);
    L("inner quotes", "[s]\r\nk=a \"b\" c\r\n", s, k);
    L("two pairs of quotes", "[s]\r\nk=\"\"a\"\"\r\n", s, k);
    L("empty quotes", "[s]\r\nk=\"\"\r\n", s, k);
    L("quoted key asked plainly", "[s]\r\n\"k\"=v\r\n", s, k);
    L("quoted key asked with its quotes", "[s]\r\n\"k\"=v\r\n", s, "\"k\"");
    L("quoted section", "[\"s\"]\r\nk=v\r\n", s, k);
    L("commented key", "[s]\r\n;k=v\r\n", s, k);
    L("comment before the key", "[s]\r\n;k=v\r\nk=w\r\n", s, k);
    L("indented comment", "[s]\r\n  ;k=v\r\n", s, k);
    L("# is no comment", "[s]\r\n#k=v\r\n", s, "#k");
    L("; after the value", "[s]\r\nk=v ; note\r\n", s, k);
    L("line without = before the key", "[s]\r\nodd line\r\nk=v\r\n", s, k);
    L("line without = named as the key", "[s]\r\nk\r\nk=v\r\n", s, k,
      "Wine takes the line k as the key, without a value, and stops there; Windows does not count a line without = "
      "as a key (its own functions do not list it among the keys)");
    L("line without = asked for", "[s]\r\nodd\r\n", s, "odd");
    L("only the first = splits", "[s]\r\nk=a=b\r\n", s, k);
    L("a name holding =", "[s]\r\nk=a=b\r\n", s, "k=a");
    L("duplicate key", "[s]\r\nK=1\r\nk=2\r\n", s, k);
    L("second copy of a section", "[s]\r\na=1\r\n[t]\r\n[s]\r\nb=2\r\n", s, "b");
    L("first copy of a section", "[s]\r\na=1\r\n[t]\r\n[s]\r\na=2\r\n", s, "a");
    L("header without ], earlier section", "[s]\r\n[t\r\nk=v\r\n", s, k);
    L("header without ], its name", "[s]\r\n[t\r\nk=v\r\n", "t", k);
    L("text after ]", "[s]junk\r\nk=v\r\n", s, k);
    L("last ] closes the name", "[a]b]\r\nk=v\r\n", "a]b", k);
    L("first ] does not", "[a]b]\r\nk=v\r\n", "a", k);
    L("[ inside a value", "[s]\r\nk=[t]\r\nj=2\r\n", s, "j");
    L("key of the next section", "[s]\r\na=1\r\n[t]\r\nk=v\r\n", s, k);
    L("missing section", "[s]\r\nk=v\r\n", "t", k);
    L("missing key", "[s]\r\nk=v\r\n", s, "j");
    L("section without keys", "[s]\r\n[t]\r\nk=v\r\n", s, k);
    L("missing file", std::nullopt, s, k);
    L("empty file", QByteArray(""), s, k);
    L("key before any section, asked in one", "k=v\r\n[s]\r\nj=2\r\n", s, k);
    L("same key before and in the section", "k=v\r\n[s]\r\nk=w\r\n", s, k);
    L("last line without line end", "[s]\r\nk=v", s, k);
    L("LF only", "[s]\nx=1\nk=v\n", s, k);
    L("CR only", "[s]\rx=1\rk=v\r", s, k);
    L("LF CR", "[s]\n\rx=1\n\rk=v\n\r", s, k);
    L("blank lines anywhere", "\r\n\r\n[s]\r\n\r\n \r\nk=v\r\n\r\n", s, k);
    L("bytes 0x80-0xFF", "[s]\r\nk=\x80\xE9\x81\x8D\x9D\xFF\r\n", s, k);
    L("NUL ends a value", O("[s]\r\nk=ab\0cd\r\n"), s, k);
    L("NULs elsewhere", O("\0\0\r\n[s]\r\n\0junk\0\r\nx=\0\r\nk=v\r\n"), s, k);
    // Windows keeps the mark in line 1 and loses the header there; Wine skips
    // the mark and reads UTF-8, as we do.
    L("UTF-8 mark", "\xEF\xBB\xBF[s]\r\nk=\xC3\xA9t\xC3\xA9\r\n", s, k);
    L("UTF-16 file", QByteArray("\xFF\xFE[\0s\0]\0\r\0\n\0k\0=\0\xE9\0t\0\xE9\0\r\0\n\0", 28), s, k);
    L("70,000-byte line", "[s]\r\nx=" + QByteArray(70000, 'a') + "\r\nk=v\r\n", s, k);
    L("long key name", "[s]\r\n" + QByteArray(300, 'n') + "=v\r\n", s, QByteArray(300, 'N'));
    L("long section name", "[" + QByteArray(300, 's') + "]\r\nk=v\r\n", QByteArray(300, 'S'), k);
    // Lengths around the 1000-character buffer, plain and quoted.
    for (int n : {998, 999, 1000, 1001, 1500}) {
      const QByteArray v = QByteArray(n - 1, 'a') + 'z';
      QTest::newRow(qPrintable(u"value of %1"_s.arg(n))) << Contenu("[s]\r\nk=" + v + "\r\n") << s << k << QString();
      // Wine cuts a quoted value of exactly 999 characters one short: it
      // drops the last character copied, taking it for the closing quote.
      QTest::newRow(qPrintable(u"quoted value of %1"_s.arg(n)))
          << Contenu("[s]\r\nk=\"" + v + "\"\r\n") << s << k
          << (n == 999 ? u"a quoted value one short of the buffer loses its last character"_s : QString());
    }
    // The integer reader's own cases.
    for (const char* v : {"+5", "-5", " 42abc", "3.9", "abc", "- 5", "--5", "+", "\"42\"", "'-7'", "007", "2147483647",
                          "-2147483648", "12 34", "\t9\t"})
      QTest::newRow(qPrintable(u"number %1"_s.arg(QLatin1String(v))))
          << Contenu("[s]\r\nk=" + QByteArray(v) + "\r\n") << s << k << QString();
  }

  // The same text and number from every reader of ours as from the platform.
  void lecture() {
    QFETCH(Contenu, octets);
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, cle);
    QFETCH(QString, ecartwine);
    const QString fichier = nouveau("lecture");
    QVERIFY(ecrirefichier(fichier, octets));
    const QString s = texte(section), c = texte(cle);

    // Where Wine is known to answer otherwise than Windows, it must still do
    // so (else the mark is stale), and our readers must agree among themselves.
    const bool ecart = !ecartwine.isEmpty() && plateforme::wine();
    const QString lu = texte(plateforme::chaine(section, cle, fichier));
    const QString attendu = ecart ? lirechaineini(s, c, fichier) : lu;
    if (ecart) {
      QVERIFY2(lu != attendu, "Wine now answers as Windows: drop the row's mark");
      qInfo("Wine differs from Windows: %s", qPrintable(ecartwine));
    }
    QCOMPARE(lirechaineini(s, c, fichier), attendu);
    const VueProfil vue = VueProfil::dufichier(fichier);
    QCOMPARE(vue.chaine(s, c), attendu);
    etat().fichierparametres = fichier;
    QCOMPARE(lireparametre(s, c, QString()), attendu);

    for (qint32 defaut : {77, -1, 0}) {
      const qint32 nombre =
          ecart ? lireentierini(s, c, fichier, defaut) : plateforme::entier(section, cle, fichier, defaut);
      QCOMPARE(lireentierini(s, c, fichier, defaut), nombre);
      QCOMPARE(vue.entier(s, c, defaut), nombre);
      QCOMPARE(lireparametre(s, c, defaut), nombre);
    }
  }

  void ecriture_data() {
    QTest::addColumn<Contenu>("avant");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("cle");
    QTest::addColumn<QString>("valeur");
    QTest::addColumn<Octets>("octets");
    auto E = [](const char* nom, const Contenu& avant, const char* s, const char* c, const QString& v, Octets o) {
      QTest::newRow(nom) << avant << QString::fromUtf8(s) << QString::fromUtf8(c) << v << o;
    };
    const QByteArray propre = "[a]\r\nx=1\r\ny=2\r\n[b]\r\nz=3\r\n";
    E("new file", std::nullopt, "S", "k", u"v"_s, Octets::Egaux);
    E("empty file", QByteArray(""), "S", "k", u"v"_s, Octets::Egaux);
    E("new section at the end", propre, "c", "k", u"v"_s, Octets::Egaux);
    E("new key at the end of its section", propre, "a", "k", u"v"_s, Octets::Egaux);
    E("new key in the last section", propre, "b", "k", u"v"_s, Octets::Egaux);
    E("value replaced", propre, "a", "x", u"new"_s, Octets::Egaux);
    E("names found whatever their case", "[Sec]\r\nKey=1\r\n", "SEC", "kEY", u"2"_s, Octets::Egaux);
    E("names asked for trimmed", propre, " a ", " y\t", u"9"_s, Octets::Egaux);
    E("empty value stays", propre, "a", "x", QString(), Octets::Egaux);
    E("empty value of a new key", propre, "b", "k", QString(), Octets::Egaux);
    E("trailing blanks written", propre, "a", "x", u"v  "_s, Octets::Egaux);
    E("quotes written as given", propre, "a", "x", u"\"q\""_s, Octets::Egaux);
    E("= and ; inside a value", propre, "a", "x", u"a=b;c"_s, Octets::Egaux);
    E("Windows-1252 letters", propre, "a", "x", u"\u00E9t\u00E9 \u20AC"_s, Octets::Egaux);
    E("long value", propre, "a", "x", QString(1500, u'w'), Octets::Egaux);
    E("first of a duplicate key", "[a]\r\nx=1\r\nX=2\r\n", "a", "x", u"3"_s, Octets::Egaux);
    E("first copy of a duplicate section", "[a]\r\nx=1\r\n[b]\r\nz=3\r\n[a]\r\ny=2\r\n", "a", "y", u"4"_s,
      Octets::Egaux);
    E("keys before any section kept", "k=0\r\n[a]\r\nx=1\r\n", "a", "x", u"2"_s, Octets::Egaux);
    // Nothing to change: the file stays as it was, odd lines and all.
    E("the value already there", "; note\r\n[a]\r\n  x =  1 \r\n\r\nodd\r\n", "a", "x", u"1"_s, Octets::Egaux);
    // The window writes numbers after a blank: Wine drops it on writing.
    E("value after a blank", propre, "a", "x", u" 567"_s, Octets::SousWindows);
    E("new number after a blank", propre, "b", "k", u" 567"_s, Octets::SousWindows);
    // Windows edits in place; Wine rewrites every line from what it parsed
    // (blanks around names and values dropped, comments kept).
    E("untouched lines kept", "; note\r\n[a]\r\n  x =  1 \r\nodd\r\n\ty\t= 2\r\n", "a", "x", u"5"_s,
      Octets::SousWindows);
    E("NUL bytes kept", O("[a]\r\nx=1\r\nn=a\0b\r\n"), "a", "x", u"5"_s, Octets::SousWindows);
    E("UTF-8 file", "\xEF\xBB\xBF[a]\r\nx=1\r\n", "a", "x", u"\u00E9"_s, Octets::SousWine);
    E("UTF-8 file, new key", "\xEF\xBB\xBF[a]\r\nx=1\r\n", "a", "k", u"v"_s, Octets::SousWine);
    // Ours puts a new key after its section's last non-blank line, so the
    // blank line before the next section stays there.
    E("new key before a blank line", "[a]\r\nx=1\r\n\r\n[b]\r\nz=3\r\n", "a", "k", u"v"_s, Octets::Lecture);
    // LF line ends: Windows keeps them on the lines it does not touch, Wine
    // rewrites them all as CR LF; what Windows puts on the new line is not
    // established. Wine's form is the one checked for a last line without
    // an end and for a UTF-16 file.
    E("LF file, value replaced", "[a]\nx=1\ny=2\n", "a", "x", u"5"_s, Octets::Lecture);
    E("LF file, new key", "[a]\nx=1\n", "a", "k", u"v"_s, Octets::Lecture);
    E("no line end at the end", "[a]\r\nx=1", "a", "k", u"v"_s, Octets::SousWine);
    E("UTF-16 file", QByteArray("\xFF\xFE[\0a\0]\0\r\0\n\0x\0=\0\x31\0\r\0\n\0", 22), "a", "x", u"\u00E9"_s,
      Octets::SousWine);
  }

  // The same write through ecrirechaineini and the platform gives files that
  // read alike, and the same bytes where both edit alike. ecrireparametre
  // writes the form that reads back whole (quotes around outer blanks or
  // quotes): the platform writing that form gives its file.
  void ecriture() {
    QFETCH(Contenu, avant);
    QFETCH(QString, section);
    QFETCH(QString, cle);
    QFETCH(QString, valeur);
    QFETCH(Octets, octets);
    const QString notre = nouveau("notre"), sien = nouveau("plateforme");
    const QString parametres = nouveau("parametres"), siensparametres = nouveau("plateforme-parametres");
    for (const QString& f : {notre, sien, parametres, siensparametres}) QVERIFY(ecrirefichier(f, avant));

    QVERIFY(ecrirechaineini(section, cle, valeur, notre));
    QVERIFY(plateforme::ecrire(ansi(section), ansi(cle), ansi(valeur), sien));
    etat().fichierparametres = parametres;
    QVERIFY(ecrireparametre(section, cle, valeur));
    QVERIFY(plateforme::ecrire(ansi(section), ansi(cle), ansi(ini::formeecrite(valeur)), siensparametres));

    const bool wine = plateforme::wine();
    const bool memesoctets =
        octets == Octets::Egaux || (octets == Octets::SousWindows && !wine) || (octets == Octets::SousWine && wine);
    for (const auto& [nos, siens] : {std::pair{notre, sien}, std::pair{parametres, siensparametres}}) {
      const Contenu a = lirefichier(nos), b = lirefichier(siens);
      QVERIFY(a && b);
      if (memesoctets) QCOMPARE(*a, *b);
      // Read back by the platform, both files hold the same; and each of
      // their keys reads the same through ours.
      const QList<QByteArray> contenu = plateforme::contenu(siens);
      QCOMPARE(plateforme::contenu(nos), contenu);
      QVERIFY(!contenu.isEmpty());
      for (const QByteArray& e : contenu) {
        const qsizetype barre = e.indexOf('/'), egal = e.indexOf('=', barre);
        QCOMPARE(lirechaineini(texte(e.left(barre)), texte(e.mid(barre + 1, egal - barre - 1)), nos),
                 texte(e.mid(egal + 1)));
      }
    }
  }
};

QTEST_GUILESS_MAIN(TestProfilPlateforme)
#include "test_profil_plateforme.moc"
