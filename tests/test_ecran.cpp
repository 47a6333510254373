// A screen at 200 % of 1920 x 1200 pixels (960 x 600 points): the window opens
// within its free area, every control on it, though the window's natural size
// is larger.
#include "ecranvirtuel.h"
#include "fauxdialogues.h"
#include "installation.h"
#include "mainwindow/demarrage_fenetre.h"
#include "mainwindow/pilote.h"
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include <memory>

class TestEcran : public QObject {
  Q_OBJECT
private slots:
  void fenetre_dans_l_ecran_data() {
    QTest::addColumn<QString>("langue");
    QTest::newRow("FR") << QStringLiteral("FR");
    QTest::newRow("EN") << QStringLiteral("EN");
  }
  void fenetre_dans_l_ecran() {
    QFETCH(QString, langue);
    FauxDialogues faux;
    InstallationTemporaire inst;
    inst.choisirlangue(langue);
    std::unique_ptr<pilote> f(demarrer(inst.dossier()));
    QVERIFY(QTest::qWaitForWindowExposed(f.get()));
    const QRect libre = f->screen()->availableGeometry();
    QCOMPARE(libre.size(), QSize(960, 600));
    // The case that matters: the window can fit, but would not at its own size.
    QVERIFY(f->minimumSizeHint().width() <= libre.width() && f->minimumSizeHint().height() <= libre.height());
    QVERIFY(f->sizeHint().height() > libre.height() || f->sizeHint().width() > libre.width());
    QVERIFY2(libre.contains(f->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                .arg(f->frameGeometry().x())
                                                                .arg(f->frameGeometry().y())
                                                                .arg(f->frameGeometry().width())
                                                                .arg(f->frameGeometry().height())));
    auto* valider = f->findChild<QPushButton*>(QStringLiteral("Valider"));
    QVERIFY(valider);
    QVERIFY(libre.contains(QRect(valider->mapToGlobal(QPoint(0, 0)), valider->size())));
    QCOMPARE(faux.verifier(), QString());
  }
};

int main(int argc, char** argv) {
  qputenv("QT_SCALE_FACTOR", "2");
  ecranvirtuel(1920, 1200);
  QApplication app(argc, argv);
  TestEcran t;
  return QTest::qExec(&t, argc, argv);
}
#include "test_ecran.moc"
