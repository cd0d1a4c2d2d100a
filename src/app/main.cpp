// The program: nothing here but start-up.
#include <QApplication>

#include "mainwindow/Avvio.h"
#include "platform/widgets/Fonts.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("velmorandixtesk");
  installFontSubstitutions();
  installCaptionElision();
  // A start-up that stopped (No in its error box, a database file that does not open) ends
  // the program with an error code; otherwise it runs until the main window closes.
  if (!Main()) return 1;
  return app.exec();
}
