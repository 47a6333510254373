#include "core/greffons.h"
#include "mainwindow/demarrage_fenetre.h"
#include <QApplication>

int main(int argc, char** argv) {
  if (!chargementsur()) return 1;
  QApplication app(argc, argv);
  // Ties the windows to the installed menu entry and its icon, so the task
  // bar shows them.
  QGuiApplication::setDesktopFileName(QStringLiteral("novalector2000-admin"));
  iconeprogramme();
  Main();
  return app.exec();
}
