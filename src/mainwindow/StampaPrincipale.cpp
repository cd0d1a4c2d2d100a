#include "mainwindow/StampaPrincipale.h"

#include "mainwindow/Finestre.h"
#include "mainwindow/Form1.h"
#include "mainwindow/Schedina.h"
#include "mainwindow/printing/FormStampa.h"
#include "prediction/board/MatchBoard.h"

#include <QLabel>

namespace {

// The main window as the print preview's host: the board's and the slip's own stores (the window
// is modal, so they cannot change while it is open).
class OspiteStampa : public StampaHost {
 public:
  explicit OspiteStampa(Form1& f) : f_(f) {}

  const BoardStore& Board() const override { return f_.Board->store(); }
  const SchedinaStore& Schedina() const override { return f_.PictureQuote->store(); }
  QString LabelQuoTot() const override { return f_.PictureQuote->LabelQuoTot->text(); }

 private:
  Form1& f_;
};

}  // namespace

void Apri_FormStampa(QWidget* proprietario) {
  auto* principale = qobject_cast<Form1*>(Finestre::Caricata(QStringLiteral("Form1")));
  if (!principale) return;
  OspiteStampa ospite(*principale);
  FormStampa finestra(ospite, proprietario);
  finestra.exec();
}
