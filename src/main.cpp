#include "core/greffons.h"
#include "mainwindow/demarrage_fenetre.h"
#include <QApplication>
#include <QIcon>

int main(int argc, char** argv) {
  if (!chargementsur()) return 1;
  QApplication app(argc, argv);
  // Ties the windows to the installed menu entry and its icon, so the task
  // bar shows them (the icon theme's sizes stay sharp on high-density screens).
  QGuiApplication::setDesktopFileName(QStringLiteral("novalector2000-admin"));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("novalector2000-admin"),
                                               QIcon(QStringLiteral(":/images/appicon.png"))));
  Main();
  return app.exec();
}
