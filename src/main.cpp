#include "mainwindow/demarrage_fenetre.h"
#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Main();
  return app.exec();
}
