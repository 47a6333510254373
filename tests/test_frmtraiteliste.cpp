// The word-list editor, driven with real key presses and mouse clicks while it
// runs modally from modifieliste.
// Kept as one program past 400 lines: its cases share one fixture and read
// as one behaviour.
#include "settingsdialogs/frmtraiteliste.h"
#include "settingsdialogs/modifieliste.h"
#include "core/etat.h"
#include "core/profil.h"
#include "core/textes.h"
#include "fauxdialogues.h"
#include "installation.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

namespace {
// Order matters: actives() walks this list, so the strings expected in etats_data name the
// controls in the same order. Moving a name here means rewriting them.
const QStringList CONTROLES = {QStringLiteral("cmdOk"),       QStringLiteral("annuler"),  QStringLiteral("ajouter"),
                               QStringLiteral("Supprimer"),   QStringLiteral("renommer"), QStringLiteral("zonedit"),
                               QStringLiteral("Listetypedoc")};

// Searches by object name and type through all descendants. A missing or wrongly typed control
// aborts the whole run through qFatal, because callers use the pointer at once and QVERIFY cannot
// return from a function that yields a value.
template <class T>
T* controle(QWidget* d, const QString& nom) {
  T* w = d->findChild<T*>(nom);
  if (!w) qFatal("control %s missing", qPrintable(nom));
  return w;
}
QListWidget* liste(QWidget* d) { return controle<QListWidget>(d, QStringLiteral("Listetypedoc")); }
QLineEdit* zonedit(QWidget* d) { return controle<QLineEdit>(d, QStringLiteral("zonedit")); }

// Row order is kept, so the result can be compared directly with what decoupeliste returns.
QStringList entrees(QWidget* d) {
  QStringList e;
  for (int i = 0; i < liste(d)->count(); ++i) e.append(liste(d)->item(i)->text());
  return e;
}

// The enabled controls, in a fixed order, joined by blanks.
QString actives(QWidget* d) {
  QStringList a;
  for (const QString& n : CONTROLES)
    if (controle<QWidget>(d, n)->isEnabled()) a.append(n);
  return a.join(QLatin1Char(' '));
}

// Counts the focus losses of a widget.
class EspionFocus : public QObject {
public:
  int pertes = 0;
  // Returns false so that the event still reaches the watched widget: the spy counts without
  // changing the behaviour under test.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::FocusOut) ++pertes;
    return false;
  }
};

// Keys go where a real keyboard would send them, to the focused widget. The dialog itself receives
// them when nothing has the focus.
QWidget* cibleclavier(QWidget* d) {
  QWidget* f = QApplication::focusWidget();
  return f ? f : d;
}

// The two checks leave only this function when they fail; executer then sees the failure through
// currentTestFailed and stops the script. n is a row of the list as it stands now, not as it was
// when the dialog opened.
void cliquerentree(QWidget* d, int n, bool double_) {
  QListWidget* l = liste(d);
  QVERIFY2(n < l->count(), "no such entry");
  // visualItemRect is expressed in viewport coordinates, which is why the clicks are sent to the
  // viewport and not to the list.
  const QRect r = l->visualItemRect(l->item(n));
  QVERIFY2(!r.isEmpty(), "entry not visible");
  QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center());
  if (double_) {
    // What the platform sends for the second press of a double click.
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, r.center());
    // The double click event counts as a press, so a release must follow or the button would stay
    // down for the next step.
    QTest::mouseRelease(l->viewport(), Qt::LeftButton, {}, r.center());
  }
}

// One step of a script played on the open dialog:
//  "+" "r" "s" "ok" "annuler": click ajouter, renommer, Supprimer, cmdOk, annuler
//  "t:text" typed; "entree" "echap" "tab" "bksp" pressed
//  "i:n" / "d:n": click / double click entry n; "f:name": focus put on a control
//  "fermer": closed from the window frame; "n:k": the list must hold k entries
void etape(QWidget* d, const QString& e) {
  static const QHash<QString, QString> boutons = {{QStringLiteral("+"), QStringLiteral("ajouter")},
                                                  {QStringLiteral("r"), QStringLiteral("renommer")},
                                                  {QStringLiteral("s"), QStringLiteral("Supprimer")},
                                                  {QStringLiteral("ok"), QStringLiteral("cmdOk")},
                                                  {QStringLiteral("annuler"), QStringLiteral("annuler")}};
  static const QHash<QString, Qt::Key> touches = {{QStringLiteral("entree"), Qt::Key_Return},
                                                  {QStringLiteral("echap"), Qt::Key_Escape},
                                                  {QStringLiteral("tab"), Qt::Key_Tab},
                                                  {QStringLiteral("bksp"), Qt::Key_Backspace}};
  // Drops the two-character prefix: "t:c d" gives "c d" and "d:1" gives "1". For whole-word steps
  // such as "ok" the value is meaningless and not used.
  const QString arg = e.mid(2);
  // Whole words are tried before prefixes. The prefix tests include the colon, so "tab" cannot be
  // taken for a text to type.
  if (boutons.contains(e)) QTest::mouseClick(controle<QPushButton>(d, boutons.value(e)), Qt::LeftButton);
  else if (touches.contains(e)) QTest::keyClick(cibleclavier(d), touches.value(e));
  else if (e.startsWith(QLatin1String("t:"))) QTest::keyClicks(cibleclavier(d), arg);
  else if (e.startsWith(QLatin1String("i:"))) cliquerentree(d, arg.toInt(), false);
  else if (e.startsWith(QLatin1String("d:"))) cliquerentree(d, arg.toInt(), true);
  else if (e.startsWith(QLatin1String("f:"))) controle<QWidget>(d, arg)->setFocus(Qt::OtherFocusReason);
  else if (e.startsWith(QLatin1String("n:"))) QCOMPARE(liste(d)->count(), arg.toInt());
  else if (e == QLatin1String("fermer")) d->close();
  else QFAIL(qPrintable(QStringLiteral("unknown step ") + e));
}
} // namespace

// The installation, the fake dialogs and the parent window are built once and shared by all cases.
// Each data row opens its own dialog through executer, and cleanup wipes the recorded messages
// between rows.
class TestFrmtraiteliste : public QObject {
  Q_OBJECT
  std::unique_ptr<InstallationTemporaire> installation;
  // Stands in for the message boxes: refus queues its answers here and then reads back which texts
  // and styles were shown.
  std::unique_ptr<FauxDialogues> faux;
  std::unique_ptr<QWidget> fenetre;
  bool texteslisibles = false;

  // Runs modifieliste on 'texte' and plays the steps on its dialog once it is
  // active; 'verifier' then looks at the dialog if it is still open, after
  // which it is cancelled so that a failed step never leaves it running.
  void executer(QString& texte, const QStringList& etapes, std::function<void(frmtraiteliste*)> verifier = {}) {
    // Shared because the timer's lambda captures by copy: a plain bool would be set in the copy
    // and the check after modifieliste would still read false.
    auto vu = std::make_shared<bool>(false);
    auto* minuteur = new QTimer(this);
    minuteur->setInterval(10);
    QElapsedTimer attente;
    attente.start();
    // modifieliste blocks until its dialog closes, so the script has to run from inside the
    // dialog's own event loop. The timer polls every 10 ms for a modal window of the right type.
    connect(minuteur, &QTimer::timeout, this, [=]() mutable {
      auto* d = qobject_cast<frmtraiteliste*>(QApplication::activeModalWidget());
      if (!d) {
        if (attente.elapsed() > 10000) minuteur->stop();
        return;
      }
      // Stopped before any step is played: the steps and checks run the event loop, and another
      // tick would start the script again on the same dialog. deleteLater is used because the
      // timer is still emitting this signal.
      minuteur->stop();
      minuteur->deleteLater();
      *vu = true;
      // The test macros return when they fail. Inside this inner lambda they leave just the
      // script, so the reject below is still reached and modifieliste can return.
      [&] {
        QVERIFY(QTest::qWaitForWindowActive(d));
        for (const QString& e : etapes) {
          // A step that closes the dialog too early is reported with the name of the step that
          // could not be played.
          if (!d->isVisible()) QFAIL(qPrintable(QStringLiteral("dialog closed before step ") + e));
          etape(d, e);
          // A failed check inside etape returns from etape alone, so the failure has to be looked
          // up here.
          if (QTest::currentTestFailed()) return;
        }
        // Not called once the last step has closed the dialog. Callers therefore set a flag in it
        // to learn whether it ran.
        if (verifier && d->isVisible()) verifier(d);
      }();
      if (d->isVisible()) d->reject();
    });
    // Must be started before the blocking call; the ticks are delivered once the dialog's event
    // loop runs.
    minuteur->start();
    modifieliste(texte, fenetre.get());
    QVERIFY2(*vu, "the dialog never showed");
  }

private slots:
  // The fake dialogs are in place before the core is loaded, so that start-up messages are
  // recorded there and then forgotten.
  void initTestCase() {
    Q_INIT_RESOURCE(reglages);
    installation = std::make_unique<InstallationTemporaire>();
    faux = std::make_unique<FauxDialogues>();
    installation->chargercoeur();
    // Start-up's own messages are not this dialog's business.
    faux->oublier();
    // Probes one text, the number 4 that presentation also expects on cmdOk. If it cannot be read,
    // cleanup does not check for unexpected messages.
    texteslisibles = !lirechaineini(SECTIONRESSOURCE, QStringLiteral("4"), etat().fichierressource).isEmpty();
    fenetre = std::make_unique<QWidget>();
    fenetre->resize(640, 480);
    fenetre->move(120, 90);
    fenetre->show();
    // The parent must be shown and active before any case runs: the dialogs are opened over it and
    // placement measures from its frame.
    QVERIFY(QTest::qWaitForWindowActive(fenetre.get()));
  }

  // Runs after each data row. Forgetting the messages here keeps one row's boxes from being
  // counted in the next.
  void cleanup() {
    // With the shipped resource files every text exists, so no message box.
    if (texteslisibles) QCOMPARE(faux->verifier(), QString());
    faux->oublier();
  }

  // Released in the reverse order of creation, so the window goes while the fake dialogs and the
  // installation still exist.
  void cleanupTestCase() {
    fenetre.reset();
    faux.reset();
    installation.reset();
  }

  // n separators give n + 1 entries, empty ones included: "~a~" has two separators and three
  // entries. The empty string is the exception and gives none.
  void acceptesanschangement_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("nombre");
    QTest::newRow("empty list") << QString() << 0;
    QTest::newRow("one entry") << QStringLiteral("a") << 1;
    QTest::newRow("unsorted") << QStringLiteral("z~b~a") << 3;
    QTest::newRow("empty piece between") << QStringLiteral("a~~b") << 3;
    QTest::newRow("lone separator") << QStringLiteral("~") << 2;
    QTest::newRow("empty first and last") << QStringLiteral("~a~") << 3;
    QTest::newRow("blanks kept") << QStringLiteral(" a ~ b c ~  ") << 3;
    QTest::newRow("markup shown as text") << QStringLiteral("<b>x</b>~&amp;") << 2;
  }
  void acceptesanschangement() {
    QFETCH(QString, texte);
    QFETCH(int, nombre);
    const QString avant = texte;
    QStringList vues;
    // The entries are read while the dialog exists, since nothing of it can be inspected after
    // modifieliste returns. The row count is checked first, by the n: step.
    executer(texte, {QStringLiteral("n:") + QString::number(nombre)}, [&](frmtraiteliste* d) {
      vues = entrees(d);
      // Clicked here and not as a last step, because executer skips this function once the dialog
      // is closed.
      QTest::mouseClick(controle<QPushButton>(d, QStringLiteral("cmdOk")), Qt::LeftButton);
      QVERIFY(!d->isVisible());
    });
    QCOMPARE(texte, avant);
    QCOMPARE(vues, decoupeliste(avant));
  }

  // Each script is one string split at "|", so a typed text cannot contain that character. Every
  // row ends with ok, annuler or fermer, as scenarios requires the dialog to be closed.
  void scenarios_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QStringList>("etapes");
    QTest::addColumn<QString>("attendu");
    auto s = [](const char* t) { return QString::fromUtf8(t).split(QLatin1Char('|')); };
    // Tab leaves the empty field and adds an entry without text, hence n:1. Joined, one empty
    // entry is the empty string again.
    QTest::newRow("single empty entry accepted") << QString() << s("+|tab|n:1|ok") << QString();
    QTest::newRow("only entry renamed to empty") << QStringLiteral("a") << s("i:0|r|bksp|entree|n:1|ok") << QString();
    // Rows shift after each deletion: a goes first, leaving b and c; row 1 is then c; row 0 is
    // finally b.
    QTest::newRow("every entry deleted") << QStringLiteral("a~b~c") << s("i:0|s|i:1|s|i:0|s|n:0|ok") << QString();
    // Deleting a leaves nothing selected, so the second click on Supprimer must not touch b.
    QTest::newRow("delete with nothing selected") << QStringLiteral("a~b") << s("i:0|s|s|ok") << QStringLiteral("b");
    QTest::newRow("added to two entries")
        << QStringLiteral("a~b") << s("+|t:c d|entree|ok") << QStringLiteral("a~b~c d");
    QTest::newRow("added after a selection")
        << QStringLiteral("a~b") << s("i:0|+|t:c|entree|ok") << QStringLiteral("a~b~c");
    // The second click on ajouter both takes the focus from the field and asks for a new addition.
    // b must be added once, so the count is 2 and not 3.
    QTest::newRow("ajouter again commits once")
        << QStringLiteral("a") << s("+|t:b|+|n:2|t:c|entree|n:3|ok") << QStringLiteral("a~b~c");
    // Enter has already committed x; the focus moves that follow must not commit it again.
    QTest::newRow("Enter then focus moves: one commit")
        << QStringLiteral("a") << s("+|t:x|entree|n:2|tab|tab|n:2|ok") << QStringLiteral("a~x");
    QTest::newRow("Tab commits an addition") << QStringLiteral("a") << s("+|t:x|tab|n:2|ok") << QStringLiteral("a~x");
    // Enter on an empty field adds nothing and keeps the addition open, so the count stays 1. The
    // next row shows the contrast: clicking ajouter again does add the empty entry.
    QTest::newRow("Enter in empty field stays adding")
        << QStringLiteral("a") << s("+|entree|entree|n:1|t:b|entree|ok") << QStringLiteral("a~b");
    QTest::newRow("focus loss adds an empty entry")
        << QStringLiteral("a") << s("+|+|n:2|t:b|entree|ok") << QStringLiteral("a~~b");
    QTest::newRow("renamed to empty") << QStringLiteral("a~b") << s("i:0|r|bksp|entree|ok") << QStringLiteral("~b");
    // Renaming starts with the old text selected, so typing x replaces b instead of extending it.
    QTest::newRow("renamed by double click")
        << QStringLiteral("a~b") << s("d:1|t:x|entree|ok") << QStringLiteral("a~x");
    QTest::newRow("empty entry renamed") << QStringLiteral("~") << s("i:1|r|t:x|entree|i:0|r|t:y|entree|ok")
                                         << QStringLiteral("y~x");
    QTest::newRow("Enter keeps the text") << QStringLiteral("a~b") << s("i:1|r|entree|ok") << QStringLiteral("a~b");
    // The second click on renommer stores x and reopens the same entry with x selected; y then
    // replaces it, giving "y~b".
    QTest::newRow("renommer again commits then renames")
        << QStringLiteral("a~b") << s("i:0|r|t:x|r|n:2|t:y|entree|ok") << QStringLiteral("y~b");
    QTest::newRow("Tab commits a renaming") << QStringLiteral("a~b") << s("i:1|r|t:z|tab|ok") << QStringLiteral("a~z");
    QTest::newRow("duplicates") << QStringLiteral("a~b") << s("+|t:a|entree|+|t:a|entree|n:4|ok")
                                << QStringLiteral("a~b~a~a");
    // Had Enter or Escape closed the dialog, the next step would fail as played on a closed
    // dialog. Adding z at the end shows that the editor still works.
    QTest::newRow("Enter and Escape press no button")
        << QStringLiteral("a") << s("f:cmdOk|entree|f:annuler|entree|echap|i:0|echap|entree|+|t:z|entree|ok")
        << QStringLiteral("a~z");
    // Before the cancel the list has become y, c, x. The caller's string must still come back as
    // it went in.
    QTest::newRow("cancel after changes")
        << QStringLiteral("a~b~c") << s("i:1|s|+|t:x|entree|i:0|r|t:y|entree|annuler") << QStringLiteral("a~b~c");
    QTest::newRow("cancel while adding") << QStringLiteral("a") << s("+|t:x|annuler") << QStringLiteral("a");
    QTest::newRow("cancel while renaming") << QStringLiteral("a") << s("i:0|r|t:x|annuler") << QStringLiteral("a");
    QTest::newRow("closed from the frame")
        << QStringLiteral("a~b") << s("i:0|s|+|t:x|entree|fermer") << QStringLiteral("a~b");
    QTest::newRow("closed while adding") << QStringLiteral("a") << s("+|t:x|fermer") << QStringLiteral("a");
    QTest::newRow("closed with the field empty")
        << QStringLiteral("a") << s("+|t:x|entree|i:0|s|fermer") << QStringLiteral("a");
  }
  void scenarios() {
    QFETCH(QString, texte);
    QFETCH(QStringList, etapes);
    QFETCH(QString, attendu);
    // executer rejects a dialog that is still open, which would look like a cancel. Without this
    // flag a script that failed to close the dialog could pass whenever the text is expected
    // unchanged.
    bool ouvert = false;
    executer(texte, etapes, [&](frmtraiteliste*) { ouvert = true; });
    QVERIFY2(!ouvert, "the dialog was still open after the last step");
    QCOMPARE(texte, attendu);
  }

  // An entry that the next read would split ("~") or cut (a list longer than
  // a read returns) is refused with a message and stays in the field; a focus
  // leaving the field keeps it there untold.
  void refus_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QStringList>("etapes");
    QTest::addColumn<QList<int>>("messages");
    QTest::addColumn<QString>("attendu");
    const auto s = [](const char* e) { return QString::fromLatin1(e).split(QLatin1Char('|')); };
    const QString a997(997, QLatin1Char('a')), x996(996, QLatin1Char('x'));
    // The two backspaces remove "c" and "~" from the refused "b~c", which shows that the text was
    // left in the field; "b" is then accepted.
    QTest::newRow("tilde added") << QStringLiteral("a") << s("+|t:b~c|entree|n:1|bksp|bksp|entree|n:2|ok")
                                 << QList<int>{9254} << QStringLiteral("a~b");
    QTest::newRow("tilde in a new text") << QStringLiteral("a~b") << s("i:0|r|t:x~y|entree|bksp|bksp|entree|ok")
                                         << QList<int>{9254} << QStringLiteral("x~b");
    // 997 characters plus "~b" make 999, still accepted.
    QTest::newRow("exactly 999 accepted")
        << a997 << s("+|t:b|entree|ok") << QList<int>{} << a997 + QStringLiteral("~b");
    // b brings the list to 999 characters; "~c" would make 1001, so c is refused and the count
    // stays at 2.
    QTest::newRow("1001 refused") << a997 << s("+|t:b|entree|+|t:c|entree|n:2|annuler") << QList<int>{9253} << a997;
    // "abc~" and 996 characters make 1000, refused. One backspace gives "ab~" and 999 characters,
    // accepted. With the row above this puts the limit between 999 and 1000.
    QTest::newRow("renamed longer refused, shorter accepted")
        << QStringLiteral("a~") + x996 << s("i:0|r|t:abc|entree|bksp|entree|ok") << QList<int>{9253}
        << QStringLiteral("ab~") + x996;
    // The click also takes the focus from the field, yet one message must appear, not one for the
    // focus and one for the button.
    QTest::newRow("the button again tells once")
        << QStringLiteral("a") << s("+|t:b~|+|bksp|entree|ok") << QList<int>{9254} << QStringLiteral("a~b");
    QTest::newRow("Tab keeps it untold") << QStringLiteral("a") << s("+|t:b~|tab|n:1|annuler") << QList<int>{}
                                         << QStringLiteral("a");
  }
  void refus() {
    QFETCH(QString, texte);
    QFETCH(QStringList, etapes);
    QFETCH(QList<int>, messages);
    QFETCH(QString, attendu);
    // One OK answer is queued for each expected message before the dialog opens, since the boxes
    // come up while executer is running.
    for (qsizetype i = 0; i < messages.size(); ++i) faux->attendremessage(REPONSE_OK);
    bool ouvert = false;
    executer(texte, etapes, [&](frmtraiteliste*) { ouvert = true; });
    QVERIFY2(!ouvert, "the dialog was still open after the last step");
    QCOMPARE(faux->verifier(), QString());
    // Checks the exact number, so a row with no expected message fails if any box appears, and the
    // loop below cannot index past the recorded calls.
    QCOMPARE(faux->appels.size(), messages.size());
    for (qsizetype i = 0; i < messages.size(); ++i) {
      QCOMPARE(faux->appels[i].texte, chargetexte(qint16(messages[i])));
      QCOMPARE(faux->appels[i].style, int(STYLE_ICONESTOP));
    }
    QCOMPARE(texte, attendu);
    QVERIFY(texte.size() <= LONGUEURLUE);
  }

  // A list made of one empty entry has none.
  void relecture() {
    QString texte = QStringLiteral("x");
    executer(texte, {QStringLiteral("i:0"), QStringLiteral("r"), QStringLiteral("bksp"), QStringLiteral("entree"),
                     QStringLiteral("ok")});
    QCOMPARE(texte, QString());
    // The first run ended with one entry, an empty one, saved as the empty string. Opened again,
    // that string gives no entry at all, so the count goes from 1 to 0.
    executer(texte, {QStringLiteral("n:0"), QStringLiteral("ok")});
    QCOMPARE(texte, QString());
  }

  void etats_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QStringList>("etapes");
    QTest::addColumn<QString>("actives");
    QTest::addColumn<QChar>("mode");
    QTest::addColumn<int>("choisie");   // selected entry, -1 for none
    QTest::addColumn<QString>("focus"); // object name of the focus widget, empty: not checked
    QTest::addColumn<QString>("champ"); // text of zonedit
    // Splitting an empty string would give one empty step, which etape rejects as unknown; no
    // steps must mean an empty list.
    auto s = [](const char* t) { return t[0] ? QString::fromUtf8(t).split(QLatin1Char('|')) : QStringList(); };
    // The four states of the controls, named in the order of CONTROLES. While adding or renaming,
    // cmdOk and the list are disabled, and the button that started the edit stays enabled so that
    // it can be clicked again.
    const QString repos = QStringLiteral("cmdOk annuler ajouter Listetypedoc");
    const QString choix = QStringLiteral("cmdOk annuler ajouter Supprimer renommer Listetypedoc");
    const QString ajout = QStringLiteral("annuler ajouter zonedit");
    const QString renommage = QStringLiteral("annuler renommer zonedit");
    // The values modeedition returns: a blank at rest, A while adding, R while renaming.
    const QChar blanc = QLatin1Char(' '), a = QLatin1Char('A'), r = QLatin1Char('R');
    QTest::newRow("opened") << QStringLiteral("a~b") << s("") << repos << blanc << -1 << QString() << QString();
    QTest::newRow("opened empty") << QString() << s("") << repos << blanc << -1 << QString() << QString();
    QTest::newRow("entry clicked") << QStringLiteral("a~b") << s("i:1") << choix << blanc << 1 << QString()
                                   << QString();
    // After a deletion Supprimer and renommer stay enabled although nothing is selected, so a
    // click on renommer has to be harmless and leave the mode blank.
    QTest::newRow("renommer with nothing selected")
        << QStringLiteral("a~b") << s("i:0|s|r") << choix << blanc << -1 << QString() << QString();
    QTest::newRow("adding") << QStringLiteral("a~b") << s("+") << ajout << a << -1 << QStringLiteral("zonedit")
                            << QString();
    QTest::newRow("adding from a selection")
        << QStringLiteral("a~b") << s("i:0|+") << ajout << a << 0 << QStringLiteral("zonedit") << QString();
    QTest::newRow("Enter in empty field")
        << QStringLiteral("a") << s("+|entree") << ajout << a << -1 << QStringLiteral("zonedit") << QString();
    // A committed addition becomes the selected entry, here row 2 after a and b, which is why
    // Supprimer and renommer are enabled.
    QTest::newRow("addition committed") << QStringLiteral("a~b") << s("+|t:c|entree") << choix << blanc << 2
                                        << QString() << QString();
    QTest::newRow("renaming") << QStringLiteral("a~bc") << s("i:1|r") << renommage << r << 1
                              << QStringLiteral("zonedit") << QStringLiteral("bc");
    QTest::newRow("renaming by double click") << QStringLiteral("a~bc") << s("d:0") << renommage << r << 0
                                              << QStringLiteral("zonedit") << QStringLiteral("a");
    QTest::newRow("renaming committed") << QStringLiteral("a~b") << s("i:0|r|t:z|entree") << choix << blanc << 0
                                        << QString() << QString();
    QTest::newRow("renaming again") << QStringLiteral("a~b") << s("i:1|r|t:z|r") << renommage << r << 1
                                    << QStringLiteral("zonedit") << QStringLiteral("z");
    QTest::newRow("entry deleted") << QStringLiteral("a~b") << s("i:0|s") << choix << blanc << -1 << QString()
                                   << QString();
  }
  void etats() {
    QFETCH(QString, texte);
    QFETCH(QStringList, etapes);
    QFETCH(QString, actives);
    QFETCH(QChar, mode);
    QFETCH(int, choisie);
    QFETCH(QString, focus);
    QFETCH(QString, champ);
    bool vu = false;
    executer(texte, etapes, [&](frmtraiteliste* d) {
      vu = true;
      // The :: is needed: the fetched column of the same name hides the function.
      QCOMPARE(::actives(d), actives);
      QCOMPARE(d->modeedition(), mode);
      const QList<QListWidgetItem*> choisies = liste(d)->selectedItems();
      // The selection is read and not the current row, because a list can have a current row that
      // is not selected, for instance after a deletion.
      QCOMPARE(choisies.isEmpty() ? -1 : liste(d)->row(choisies.first()), choisie);
      QCOMPARE(zonedit(d)->text(), champ);
      // The text offered for renaming must be entirely selected, which the scripts rely on when
      // they type a replacement straight away.
      if (!champ.isEmpty()) QCOMPARE(zonedit(d)->selectedText(), champ);
      if (!focus.isEmpty()) {
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
      }
    });
    // Without this, a dialog closed by a step would skip every comparison and the row would pass.
    QVERIFY(vu);
  }

  // A menu opening or another window taking the activation takes the focus
  // from the field without moving it within the dialog: no commit.
  void focushorsdudialogue_data() {
    QTest::addColumn<bool>("menu");
    QTest::newRow("menu") << true;
    QTest::newRow("other window") << false;
  }
  void focushorsdudialogue() {
    QFETCH(bool, menu);
    QString texte = QStringLiteral("a");
    bool vu = false;
    executer(texte, {QStringLiteral("+"), QStringLiteral("t:x")}, [&](frmtraiteliste* d) {
      vu = true;
      QCOMPARE(QApplication::focusWidget(), zonedit(d));
      // Proves that the field really lost the focus; otherwise the absence of a commit would show
      // nothing.
      EspionFocus espion;
      zonedit(d)->installEventFilter(&espion);
      if (menu) {
        QMenu m(d);
        m.addAction(QStringLiteral("m"));
        // popup returns at once, unlike exec, so the checks can run while the menu is open.
        m.popup(zonedit(d)->mapToGlobal(QPoint(2, 2)));
        QTRY_VERIFY(m.isVisible());
        QCOMPARE(d->modeedition(), QLatin1Char('A'));
        QCOMPARE(liste(d)->count(), 1);
        QTRY_COMPARE(espion.pertes, 1);
        m.close();
      } else {
        // Made a child of the dialog because a modal dialog blocks the other windows of the
        // application, but not its own children.
        QWidget autre(d, Qt::Window);
        autre.resize(100, 100);
        autre.show();
        autre.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&autre));
        QTRY_COMPARE(espion.pertes, 1);
        QCOMPARE(d->modeedition(), QLatin1Char('A'));
        QCOMPARE(liste(d)->count(), 1);
      }
      d->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(d));
      QTRY_COMPARE(QApplication::focusWidget(), zonedit(d));
      // A commit would have emptied the field, so the text still being there shows that the
      // addition was merely suspended. Enter then completes it, once.
      QCOMPARE(zonedit(d)->text(), QStringLiteral("x"));
      QTest::keyClick(zonedit(d), Qt::Key_Return);
      QCOMPARE(entrees(d), QStringList({QStringLiteral("a"), QStringLiteral("x")}));
    });
    QVERIFY(vu);
  }

  void presentation() {
    QString texte = QStringLiteral("a");
    bool vu = false;
    executer(texte, {}, [&](frmtraiteliste* d) {
      vu = true;
      QVERIFY(d->isModal());
      QCOMPARE(d->windowTitle(), chargetexte(8018));
      const QList<std::pair<const char*, qint16>> boutons = {
          {"cmdOk", 4}, {"annuler", 1118}, {"ajouter", 1507}, {"Supprimer", 1122}, {"renommer", 1518}};
      // Every text the dialog shows is in the shipped French file.
      const QByteArray francais = installation->lire(QStringLiteral("langues/RES2000.FR"));
      // The leading newline ties the number to the start of a line: without it "4=" would also be
      // found inside a longer number ending in 4.
      for (int numero : {4, 1118, 1507, 1122, 1518, 8018})
        QVERIFY2(francais.contains("\n" + QByteArray::number(numero) + '='), qPrintable(QString::number(numero)));
      for (const auto& [nom, numero] : boutons) {
        auto* b = controle<QPushButton>(d, QString::fromLatin1(nom));
        QCOMPARE(b->text(), chargetexte(numero));
        QCOMPARE(b->font().bold(), numero == 4 || numero == 1118);
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then
        // press one. The Enter and Escape scenario depends on this being off.
        QVERIFY(!b->autoDefault());
        QVERIFY(!b->isDefault());
      }
      QCOMPARE(zonedit(d)->palette().color(QPalette::Base), QColor(255, 255, 192));
      QCOMPARE(liste(d)->selectionMode(), QAbstractItemView::SingleSelection);
      // The order of the entries is part of the saved string; sorting would turn "z~b~a" into
      // another list on a plain OK.
      QVERIFY(!liste(d)->isSortingEnabled());
      for (const char* image : {"Picture1", "Picture2"}) {
        const QLabel* l = controle<QLabel>(d, QString::fromLatin1(image));
        QVERIFY2(!l->pixmap().isNull(), image);
      }
      // Laid out, so the window can be resized.
      QVERIFY(d->layout());
      // A fixed size would make the two equal.
      QVERIFY(d->minimumSize() != d->maximumSize());
    });
    QVERIFY(vu);
  }

  // Two parent positions, so that a dialog opening at a fixed place on the screen cannot pass both
  // rows.
  void placement_data() {
    QTest::addColumn<QPoint>("coin");
    QTest::addColumn<QString>("texte");
    QTest::newRow("empty list") << QPoint(120, 90) << QString();
    QTest::newRow("elsewhere, with entries") << QPoint(300, 40) << QStringLiteral("a~b~c");
  }
  void placement() {
    QFETCH(QPoint, coin);
    QFETCH(QString, texte);
    fenetre->move(coin);
    // The window system may move the window later than asked, so the position is awaited before
    // anything is measured from it.
    QTRY_COMPARE(fenetre->frameGeometry().topLeft(), coin);
    const QScreen* ecran = fenetre->screen();
    // Converts lengths in 1/1440 inch to pixels at the screen's resolution. At 96 dots per inch,
    // 200 gives 13.3, rounded to 13, and 750 gives exactly 50.
    const QPoint decalage(qRound(200 * ecran->logicalDotsPerInchX() / 1440.0),
                          qRound(750 * ecran->logicalDotsPerInchY() / 1440.0));
    QPoint vu;
    executer(texte, {}, [&](frmtraiteliste* d) { vu = d->frameGeometry().topLeft(); });
    QCOMPARE(vu, fenetre->frameGeometry().topLeft() + decalage);
    if (qFuzzyCompare(ecran->logicalDotsPerInchY(), 96.0)) QCOMPARE(decalage, QPoint(13, 50));
  }
};

QTEST_MAIN(TestFrmtraiteliste)
#include "test_frmtraiteliste.moc"
