// The Qt dialogs: message boxes by style number, the open-file filter and its
// matching regardless of case, and Qt's own texts in the interface language.
#include "core/fichiers.h"
#include "core/etat.h"
#include "core/textes.h"
#include "mainwindow/demarrage_fenetre.h"
#include "mainwindow/dialoguesqt.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {
QString S(const char* s) { return QString::fromUtf8(s); }

// Runs 'action' on the modal dialog of type D once it is shown.
template <class D>
void pendantdialogue(std::function<void(D*)> action) {
  // The dialog calls under test block in their own event loop until the box closes, so this must
  // be called before them: the timer then fires inside that loop. On the heap, because this
  // function returns long before the dialog appears.
  auto* minuterie = new QTimer;
  minuterie->setInterval(20);
  // The captures are copies, since 'action' as a parameter is gone when the timer fires. A modal
  // dialog of another type is left alone and the polling goes on.
  QObject::connect(minuterie, &QTimer::timeout, [minuterie, action] {
    if (auto* d = qobject_cast<D*>(QApplication::activeModalWidget())) {
      // Stopped before the action runs, so that events processed by the action cannot start it a
      // second time on the same dialog. deleteLater, not delete: this lambda belongs to the
      // connection of the very timer being disposed of.
      minuterie->stop();
      minuterie->deleteLater();
      action(d);
    }
  });
  minuterie->start();
}

// Reads the names from the list inside Qt's own file dialog, which a native dialog would not have.
// Only rows under the view's root index count, that is, the folder on display. The sort is by
// character code, so capitals come first: "LINKER.DAT" before "nova2000.dat".
QStringList nomsvisibles(QFileDialog& d) {
  QStringList noms;
  for (QAbstractItemView* v : d.findChildren<QAbstractItemView*>(S("listView"))) {
    QAbstractItemModel* m = v->model();
    for (int i = 0; i < m->rowCount(v->rootIndex()); ++i) noms << m->index(i, 0, v->rootIndex()).data().toString();
  }
  noms.sort();
  return noms;
}
} // namespace

class TestPiloteDialogues : public QObject {
  Q_OBJECT

private slots:
  // A style number is a sum of parts: 276 = 256 (second button as default) + 16 (stop icon) + 4
  // (Yes and No), and 292 has 32, the question icon, in place of 16. With no button part the box
  // has OK alone.
  void styles_des_messages_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("icone");
    QTest::addColumn<int>("boutons");
    QTest::addColumn<int>("defaut");
    QTest::newRow("0") << 0 << int(QMessageBox::NoIcon) << int(QMessageBox::Ok) << int(QMessageBox::Ok);
    QTest::newRow("16") << 16 << int(QMessageBox::Critical) << int(QMessageBox::Ok) << int(QMessageBox::Ok);
    const int ouinon = int(QMessageBox::Yes | QMessageBox::No);
    QTest::newRow("20") << 20 << int(QMessageBox::Critical) << ouinon << int(QMessageBox::Yes);
    QTest::newRow("276") << 276 << int(QMessageBox::Critical) << ouinon << int(QMessageBox::No);
    QTest::newRow("292") << 292 << int(QMessageBox::Question) << ouinon << int(QMessageBox::No);
    // The fourth of two buttons: the one that changes nothing.
    QTest::newRow("772") << 772 << int(QMessageBox::NoIcon) << ouinon << int(QMessageBox::No);
  }
  void styles_des_messages() {
    QFETCH(int, style);
    QFETCH(int, icone);
    QFETCH(int, boutons);
    QFETCH(int, defaut);
    QMessageBox b;
    // The tags in the text are there for the format check below: they must be shown as typed, not
    // turned into bold.
    DialoguesQt::preparermessage(b, S("<b>texte</b>"), style, S("Titre"));
    QCOMPARE(int(b.icon()), icone);
    QCOMPARE(int(b.standardButtons()), boutons);
    QCOMPARE(int(b.standardButton(b.defaultButton())), defaut);
    QCOMPARE(b.textFormat(), Qt::PlainText);
    QCOMPARE(b.windowTitle(), S("Titre"));
    // An empty title falls back to the program's own.
    QMessageBox sanstitre;
    DialoguesQt::preparermessage(sanstitre, S("x"), style, QString());
    QCOMPARE(sanstitre.windowTitle(), TITREPROGRAMME);
  }

  // The answers, through the keyboard on a real box: Enter takes the default,
  // Escape the answer that changes nothing.
  void reponses_des_messages_data() {
    // The expected answers are numbers: 1 for OK, 6 for Yes, 7 for No.
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("touche");
    QTest::addColumn<int>("reponse");
    QTest::newRow("OK Enter") << 16 << int(Qt::Key_Return) << 1;
    QTest::newRow("20 Enter") << 20 << int(Qt::Key_Return) << 6;
    QTest::newRow("276 Enter") << 276 << int(Qt::Key_Return) << 7;
    QTest::newRow("292 Escape") << 292 << int(Qt::Key_Escape) << 7;
    // Yes is the default of style 20, yet Escape must still answer No.
    QTest::newRow("20 Escape") << 20 << int(Qt::Key_Escape) << 7;
  }
  void reponses_des_messages() {
    QFETCH(int, style);
    QFETCH(int, touche);
    QFETCH(int, reponse);
    DialoguesQt d;
    bool vu = false;
    // Capturing 'vu' by reference holds because message() returns only after the box is closed,
    // while this frame is still alive.
    pendantdialogue<QMessageBox>([&](QMessageBox* b) {
      vu = true;
      QTest::keyClick(b, Qt::Key(touche));
    });
    QCOMPARE(d.message(S("Question"), style, S("Titre")), reponse);
    // Without this, an answer given with no box shown would pass as well.
    QVERIFY(vu);
  }

  // A box asked for by its typed parts is the box of the number they sum to,
  // and its answer comes back typed.
  void messages_types_data() {
    QTest::addColumn<int>("boutons");
    QTest::addColumn<int>("icone");
    QTest::addColumn<int>("defaut");
    QTest::addColumn<int>("numero");
    QTest::addColumn<int>("touche");
    QTest::addColumn<int>("reponse");
    QTest::newRow("stop") << int(Boutons::Ok) << int(Icone::Stop) << int(BoutonParDefaut::Premier) << 16
                          << int(Qt::Key_Return) << 1;
    QTest::newRow("oui non") << int(Boutons::OuiNon) << int(Icone::Stop) << int(BoutonParDefaut::Premier) << 20
                             << int(Qt::Key_Return) << 6;
    QTest::newRow("non par defaut") << int(Boutons::OuiNon) << int(Icone::Stop) << int(BoutonParDefaut::Deuxieme) << 276
                                    << int(Qt::Key_Return) << 7;
    QTest::newRow("question") << int(Boutons::OuiNon) << int(Icone::Question) << int(BoutonParDefaut::Deuxieme) << 292
                              << int(Qt::Key_Escape) << 7;
    // 768 + 4 = 772: the default asked for is beyond the two buttons, and Enter must then give No.
    QTest::newRow("quatrieme") << int(Boutons::OuiNon) << int(Icone::Aucune) << int(BoutonParDefaut::Quatrieme) << 772
                               << int(Qt::Key_Return) << 7;
  }
  void messages_types() {
    QFETCH(int, boutons);
    QFETCH(int, icone);
    QFETCH(int, defaut);
    QFETCH(int, numero);
    QFETCH(int, touche);
    QFETCH(int, reponse);
    const StyleMessage style{Boutons(boutons), Icone(icone), BoutonParDefaut(defaut)};
    QCOMPARE(style.numero(), numero);
    // Never shown: it is built from the number, as the reference against which the box opened from
    // the typed parts is compared.
    QMessageBox attendue;
    DialoguesQt::preparermessage(attendue, S("Question"), numero, S("Titre"));
    DialoguesQt d;
    bool vu = false;
    pendantdialogue<QMessageBox>([&](QMessageBox* b) {
      vu = true;
      QCOMPARE(b->icon(), attendue.icon());
      QCOMPARE(b->standardButtons(), attendue.standardButtons());
      QCOMPARE(b->standardButton(b->defaultButton()), attendue.standardButton(attendue.defaultButton()));
      QTest::keyClick(b, Qt::Key(touche));
    });
    const Reponse r = d.message(S("Question"), style, S("Titre"));
    QCOMPARE(int(r), reponse);
    QVERIFY(vu);
  }

  // The input alternates descriptions and patterns, separated by '|', with ';' between patterns.
  // Qt wants one string per pair, the patterns in brackets and separated by spaces. "*.*" becomes
  // "*", because in Qt it would leave out names without a dot.
  void filtres_data() {
    QTest::addColumn<QString>("filtre");
    QTest::addColumn<QStringList>("qt");
    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("one") << S("Base|*.dat") << QStringList{S("Base (*.dat)")};
    QTest::newRow("two") << S("Programmes|*.exe;*.com|Tous|*.*")
                         << QStringList{S("Programmes (*.exe *.com)"), S("Tous (*)")};
    // The description already ends with its patterns, which must not be added a second time.
    QTest::newRow("patterns shown once") << S("Images (*.bmp;*.rle)|*.bmp;*.rle")
                                         << QStringList{S("Images (*.bmp *.rle)")};
    QTest::newRow("odd part dropped") << S("Base|*.dat|Seul") << QStringList{S("Base (*.dat)")};
  }
  void filtres() {
    QFETCH(QString, filtre);
    QFETCH(QStringList, qt);
    QCOMPARE(DialoguesQt::filtresqt(filtre), qt);
  }

  void motifs_sans_casse() {
    QTemporaryDir dossier;
    // Two names match the filter in different cases, one has another extension and one has none.
    for (const char* n : {"nova2000.dat", "LINKER.DAT", "notes.txt", "editeur"}) {
      QFile f(dossier.filePath(S(n)));
      QVERIFY(f.open(QIODevice::WriteOnly));
    }
    OuvertureFichier demande;
    demande.dossierinitial = dossier.path();
    demande.filtre = S("Base|*.DAT|Tous|*.*");
    QFileDialog d;
    DialoguesQt::preparerfichier(d, demande);
    QVERIFY(d.testOption(QFileDialog::DontUseNativeDialog));
    d.show();
    // Retried until it holds, since the dialog's model reads the folder in the background.
    QTRY_COMPARE(nomsvisibles(d), (QStringList{S("LINKER.DAT"), S("nova2000.dat")}));
    // "*.*" shows every file, as on Windows, a program without extension too.
    d.selectNameFilter(S("Tous (*)"));
    QTRY_COMPARE(nomsvisibles(d).size(), 4);
  }

  void fichier_choisi_ou_annule() {
    QTemporaryDir dossier;
    QFile f(dossier.filePath(S("nova2000.dat")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    DialoguesQt d;
    OuvertureFichier demande;
    demande.dossierinitial = dossier.path();
    demande.nominitial = S("nova2000.dat");
    demande.filtre = S("Base|*.DAT");
    // QFileDialog::accept is protected, but the one of QDialog is public and virtual, so the cast
    // still runs the file dialog's own code. The choice is the initial name, already filled in.
    pendantdialogue<QFileDialog>([](QFileDialog* fd) { static_cast<QDialog*>(fd)->accept(); });
    QCOMPARE(d.ouvrirfichier(demande), QDir::toNativeSeparators(dossier.filePath(S("nova2000.dat"))));
    // A name left from before is no choice once cancelled.
    pendantdialogue<QFileDialog>([](QFileDialog* fd) { fd->reject(); });
    QCOMPARE(d.ouvrirfichier(demande), QString());
  }

  void couleur_annulee_ou_choisie() {
    DialoguesQt d;
    pendantdialogue<QColorDialog>([](QColorDialog* c) {
      // Red is in the low byte and blue in the high one: 8388863 is 0x8000FF, so red 255, green 0,
      // blue 128.
      QCOMPARE(c->currentColor(), QColor(255, 0, 128));
      c->reject();
    });
    // Cancelling gives back the colour passed in.
    QCOMPARE(d.couleur(8388863u), 8388863u);
    pendantdialogue<QColorDialog>([](QColorDialog* c) {
      c->setCurrentColor(QColor(0, 0, 255));
      c->accept();
    });
    // Pure blue fills the high byte alone, hence 0xFF0000.
    QCOMPARE(d.couleur(8388863u), 0xFF0000u);
  }

  void textes_de_qt_dans_la_langue() {
    // The language is not an argument: chargetraductionsqt() takes it from this shared state,
    // which must be set before each call.
    etat().extensioncourante = S("FR");
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + S("/qtbase_fr.qm")))
      QSKIP("the system has no French translation of Qt");
    QVERIFY(chargetraductionsqt());
    QMessageBox b;
    DialoguesQt::preparermessage(b, S("x"), 292, S("t"));
    // The '&' marking a keyboard shortcut is removed, as its place may vary with the translation.
    QCOMPARE(b.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), S("Oui"));
    QCOMPARE(b.button(QMessageBox::No)->text().remove(QLatin1Char('&')), S("Non"));
    etat().extensioncourante = S("EN");
    chargetraductionsqt();
    QMessageBox e;
    DialoguesQt::preparermessage(e, S("x"), 292, S("t"));
    // Still "Oui" here if the French texts loaded above had stayed in force.
    QCOMPARE(e.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), S("Yes"));
    // A language Qt has no file for leaves Qt's texts as they are.
    etat().extensioncourante = S("XQ");
    QVERIFY(!chargetraductionsqt());
  }
};

QTEST_MAIN(TestPiloteDialogues)
#include "test_pilote_dialogues.moc"
