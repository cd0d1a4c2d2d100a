// The program: nothing here but start-up.
#include <QApplication>
#include <QLabel>

#include "core/Globals.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("velmorandixtesk");
  QLabel label("Velmorandix Tesk" + Versione_Programma);
  label.resize(400, 100);
  label.show();
  return app.exec();
}
