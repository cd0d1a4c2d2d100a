#include "mainwindow/StampaPrincipale.h"

#include "mainwindow/Finestre.h"
#include "mainwindow/Form1.h"
#include "mainwindow/Schedina.h"
#include "mainwindow/printing/FormStampa.h"
#include "platform/widgets/FlexGrid.h"

#include <QLabel>

namespace {

// The main window as the print preview's host. The board and the slip still keep their rows in
// their grids: their rows are copied into stores once, as the window opens (it is modal, so
// they cannot change while it is open).
class OspiteStampa : public StampaHost {
 public:
  explicit OspiteStampa(Form1& f) {
    std::vector<RigaBoard> righe;
    const FlexGrid* g = f.MSFlexGrid1;
    for (int r = 1; r < g->rows(); ++r) righe.push_back(riga(*g, r));
    board_.replaceAll(std::move(righe));
    std::vector<RigaSchedina> giocate;
    const FlexGrid* s = f.PictureQuote->GridGiocate;
    for (int r = 1; r < s->rows(); ++r) {
      RigaSchedina giocata;
      giocata.partita = riga(*s, r);
      giocata.giocata = s->textMatrix(r, board_col::Giocata);
      giocata.esito = s->textMatrix(r, board_col::Esito);
      giocata.segno = s->textMatrix(r, board_col::Segno);
      giocate.push_back(std::move(giocata));
    }
    schedina_.replaceAll(std::move(giocate));
    quotaTotale_ = f.PictureQuote->LabelQuoTot->text();
  }

  const BoardStore& Board() const override { return board_; }
  const SchedinaStore& Schedina() const override { return schedina_; }
  QString LabelQuoTot() const override { return quotaTotale_; }

 private:
  static RigaBoard riga(const FlexGrid& g, int r) {
    RigaBoard b;
    for (int c = 0; c < board_col::Colonne && c < g.cols(); ++c) b.setCella(c, g.textMatrix(r, c));
    return b;
  }

  BoardStore board_;
  SchedinaStore schedina_;
  QString quotaTotale_;
};

}  // namespace

void Apri_FormStampa(QWidget* proprietario) {
  auto* principale = qobject_cast<Form1*>(Finestre::Caricata(QStringLiteral("Form1")));
  if (!principale) return;
  OspiteStampa ospite(*principale);
  FormStampa finestra(ospite, proprietario);
  finestra.exec();
}
