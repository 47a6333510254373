// The memory of reading profile files, whatever their shape: start-up, the
// read-once view and the text editor's loading stay within a small multiple
// of the file's size. Measured as the peak resident memory of a child process
// that does the work, so every allocation counts, whoever makes it.
#include "core/profil.h"
#include "core/textes.h"
#include "core/vueprofil.h"
#include "installation.h"
#include "languages/textesressource.h"
#include <QFile>
#include <QtTest>
#include <functional>
#include <malloc.h>
#include <fstream>
#include <new>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define PILOTE_SANS_MESURE 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PILOTE_SANS_MESURE 1
#endif
#endif

namespace {

// A line of /proc/self/status, in bytes.
qint64 statut(const char* champ) {
  std::ifstream f("/proc/self/status");
  std::string nom;
  qint64 valeur = 0;
  while (f >> nom) {
    if (nom == champ) {
      f >> valeur;
      return valeur * 1024;
    }
    f.ignore(1 << 16, '\n');
  }
  return -1;
}

// The peak of resident memory 'travail' adds, in a child process whose
// address space is bounded (so a runaway fails fast instead of swapping);
// -1 when it ran out, -3 when the kernel does not let the peak start again.
qint64 pic(const std::function<void()>& travail) {
  int tube[2];
  if (::pipe(tube) != 0) return -2;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(tube[0]);
    qint64 r = -1;
    const rlimit plafond{rlim_t(statut("VmSize:") + (qint64(1) << 30)), RLIM_INFINITY};
    // Freed memory still resident would be reused unseen: given back first.
    ::malloc_trim(0);
    std::ofstream remise("/proc/self/clear_refs");
    remise << "5" << std::flush; // the peak starts again from now
    const qint64 avant = statut("VmRSS:");
    if (!remise) r = -3;
    else if (::setrlimit(RLIMIT_AS, &plafond) == 0 && avant > 0) {
      try {
        travail();
        r = statut("VmHWM:") - avant;
      } catch (const std::bad_alloc&) {}
    }
    (void)!::write(tube[1], &r, sizeof r);
    ::_exit(0);
  }
  ::close(tube[1]);
  qint64 r = -2;
  if (::read(tube[0], &r, sizeof r) != sizeof r) r = -2;
  ::close(tube[0]);
  int etat = 0;
  ::waitpid(pid, &etat, 0);
  return r;
}

QByteArray repete(int n, const std::function<QByteArray(int)>& ligne) {
  QByteArray o;
  for (int i = 0; i < n; ++i) o += ligne(i);
  return o;
}

// Room for what any run adds whatever the file (pages of the heap, Qt's own).
constexpr qint64 MARGE = 1 << 20;

} // namespace

class TestMemoire : public QObject {
  Q_OBJECT

  InstallationTemporaire* inst = nullptr;

  void verifier(const char* quoi, qsizetype taille, const std::function<void()>& travail, int fois = 10) {
    const qint64 p = pic(travail);
    if (p == -3) QSKIP("this kernel does not let a process reset its peak of memory (/proc/self/clear_refs)");
    QVERIFY2(p != -2, "the child did not report");
    QVERIFY2(p >= 0, qPrintable(QStringLiteral("%1: out of memory under a limit of 1 GiB for a file of %2 bytes")
                                    .arg(QString::fromLatin1(quoi))
                                    .arg(taille)));
    QVERIFY2(
        p <= fois * qint64(taille) + MARGE,
        qPrintable(QStringLiteral("%1: %2 bytes for a file of %3").arg(QString::fromLatin1(quoi)).arg(p).arg(taille)));
  }

private slots:
  void init() { inst = new InstallationTemporaire(InstallationTemporaire::Contenu::Defaut); }
  void cleanup() { delete inst; }

  // clang-format off
  void formes_data() {
    QTest::addColumn<QByteArray>("octets");
    QTest::newRow("many empty sections") << repete(100000, [](int i) { return "[s" + QByteArray::number(i) + "]\r\n"; });
    QTest::newRow("one key in each of many sections") << repete(50000, [](int i) { return "[s" + QByteArray::number(i) + "]\r\nk=v\r\n"; });
    QTest::newRow("many keys in one section") << "[s]\r\n" + repete(100000, [](int i) { return "k" + QByteArray::number(i) + "=\r\n"; });
    QTest::newRow("many texts") << "[NOVALECTOR 2000]\r\n" + repete(100000, [](int i) { return QByteArray::number(i) + "=t\r\n"; });
    QTest::newRow("long lines") << "[s]\r\n" + repete(200, [](int i) { return "k" + QByteArray::number(i) + "=" + QByteArray(5000, 'x') + "\r\n"; });
    QTest::newRow("one huge line") << "[s]\r\nk=" + QByteArray(2 << 20, 'x');
    QTest::newRow("headers without end") << repete(100000, [](int i) { return "[s" + QByteArray::number(i) + "\r\n"; });
  }
  // clang-format on

  // The lookups in sections at the start, the middle and the end, and absent
  // ones, which make the reader go through everything.
  void formes() {
    QFETCH(QByteArray, octets);
    inst->ecrire(QStringLiteral("pilote.ini"), octets);
    const QString fichier = inst->chemin(QStringLiteral("pilote.ini"));
    verifier("the view", octets.size(), [&] {
      const VueProfil v = VueProfil::dufichier(fichier);
      for (const char* s : {"s", "s0", "s25000", "s49999", "s99999", "NOVALECTOR 2000", "absente"})
        for (const char* c : {"k", "k0", "k99999", "99999", "absente"})
          v.valeur(QString::fromLatin1(s), QString::fromLatin1(c));
    });
    verifier("start-up", octets.size(), [&] { inst->chargercoeur(); });

    // A language of that shape in the text editor, beside the first one.
    inst->ecrire(QStringLiteral("langues/RES2000.EN"), octets);
    const QStringList fichiers{inst->chemin(QStringLiteral("langues/RES2000.FR")),
                               inst->chemin(QStringLiteral("langues/RES2000.EN"))};
    const qsizetype premier = inst->lire(QStringLiteral("langues/RES2000.FR")).size();
    verifier("the editor's loading", octets.size() + premier, [&] { ressource::charger(fichiers); });
  }

  // A big section that start-up never asks costs a scan, not an index: its
  // memory is the file's bytes, read once.
  void sectionnondemandee() {
    QByteArray octets = inst->lire(QStringLiteral("pilote.ini")) + "[REMPLISSAGE]\r\n";
    for (int i = 0; octets.size() < (4 << 20); ++i) octets += "R" + QByteArray::number(i) + "=\r\n";
    inst->ecrire(QStringLiteral("pilote.ini"), octets);
    verifier(
        "start-up", octets.size(), [&] { inst->chargercoeur(); }, 2);
  }

  // The measure itself: a child that holds what it allocates is seen.
  void mesure() {
    QByteArray garde;
    const qint64 p = pic([&] { garde = QByteArray(8 << 20, 'x'); });
    if (p == -3) QSKIP("this kernel does not let a process reset its peak of memory (/proc/self/clear_refs)");
    QVERIFY2(p >= 8 << 20, qPrintable(QString::number(p)));
    QVERIFY(pic([] { throw std::bad_alloc(); }) == -1);
  }

  void initTestCase() {
#ifdef PILOTE_SANS_MESURE
    QSKIP("a sanitizer keeps freed memory aside: resident memory says nothing of the program's own there");
#endif
  }
};

QTEST_GUILESS_MAIN(TestMemoire)
#include "test_memoire.moc"
