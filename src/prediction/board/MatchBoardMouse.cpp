// How the user works the board with the mouse (header sort, row selection, odds into and out
// of the bet slip, the odds editor in edit mode) and the odds editor's keys.
#include "prediction/board/MatchBoard.h"

#include "controls/CBalloonToolTip.h"
#include "core/Globals.h"
#include "core/Texts.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/MsgBox.h"
#include "platform/widgets/Twips.h"

#include <QLabel>
#include <QRadioButton>

#include <stdexcept>

using namespace board_col;

namespace {

template <class F>
void passo(F f) {
  try {
    f();
  } catch (const std::exception&) {
  }
}

bool colonnaQuota(int c) { return c >= Prima_Col_Quote && c <= Ultima_Col_Quote; }

}  // namespace

void MatchBoard::MSFlexGrid1_MouseMove() {
  FlexGrid* g = MSFlexGrid1;
  X_Col = g->mouseCol();
  X_Row = g->mouseRow();
  const int oldRow = hoverRow_, oldCol = hoverCol_;
  if ((X_Col == Pub_ColSq1 || X_Col == Pub_ColSq2) && X_Row >= 1) {
    hoverRow_ = std::min(X_Row, g->rows() - 1);
    hoverCol_ = X_Col;
  } else {
    hoverRow_ = hoverCol_ = 0;
  }
  bool vuota = true;
  if (hoverRow_ >= 1) vuota = testo(hoverRow_, hoverCol_).trimmed().isEmpty();
  if (hoverRow_ != oldRow || hoverCol_ != oldCol || vuota) {
    Picdelete->hide();
    TT1->Destroy();
  }
}

void MatchBoard::MSFlexGrid1_MouseDown() {
  FlexGrid* g = MSFlexGrid1;
  passo([&] { emit Rilascia_Pulsanti(); });
  if (elaborando_) return;
  // A board without any match ignores clicks. (A first row left incomplete by the manual entry
  // does not stop clicks on the matches below it.)
  if (!hasAnyMatch()) return;

  g->setRedraw(false);
  Riga_Cliccata = X_Row;

  if (X_Row == 0) {
    if (X_Col > Pub_ColSq2 && X_Col <= Ultima_Col_Quote) {
      passo([&] { Sort_Colonna(X_Col, sortDesc_ ? QStringLiteral("DESC") : QStringLiteral("ASC")); });
      sortDesc_ = !sortDesc_;
    }
    g->setRedraw(true);
    return;
  }
  if (X_Row >= 1 && X_Row < g->rows() && X_Col >= 0) {
    passo([&] { emit Label30(testo(X_Row, Pub_ColSq1), testo(X_Row, Pub_ColSq2)); });
    Col_Down = X_Col;
    Row_Down = X_Row;
    if (colonnaQuota(X_Col) && GridMod == 1) {
      passo([&] {
        if (store_.riga(Row_Down) && store_.riga(Row_Down)->giocata == Col_Down - Prima_Col_Quote)
          MsgBox(Get_Testo(475) + QLatin1Char('\n') + Get_Testo(476), MsgButtons::Ok, MsgIcon::Information,
                 QString(), this);
      });
      passo([&] { apriEditor(Row_Down, Col_Down); });
    }
    if (X_Col < Prima_Col_Quote) passo([&] { selezionaRigaCliccata(X_Row); });
    if (GridMod == 0 && colonnaQuota(X_Col)) {
      // A bet needs an odd above 1 (an odd typed as 0 would wipe the multiple); a cell already
      // selected can always be taken out.
      bool giocabile = false;
      passo([&] {
        const RigaBoard* x = store_.riga(Row_Down);
        giocabile = x && (x->giocata == Col_Down - Prima_Col_Quote ||
                          Quota_Giocabile(x->testoQuota(Col_Down - Prima_Col_Quote)));
      });
      if (giocabile) passo([&] { toggleQuota(); });
    }
  }
  passo([&] { host_.Ricolora_Sel_Quote(); });
  g->setRedraw(true);
}

void MatchBoard::selezionaRigaCliccata(int r) {
  int p = 1;
  if (!SqSel.isEmpty()) {
    try {
      p = Get_Row_Sel(testo(Riga_Sel, Numero));
      if (p < 1) p = 1;
    } catch (const std::exception&) {
      p = 1;
    }
  }
  passo([&] { unpaintRow(p); });
  passo([&] { paintSelectedRow(r); });
  SqSel = testo(r, Pub_ColSq1).trimmed();
  Riga_Sel = r;
  passo([&] { caricaTab(r); });
  passo([&] { apriPannelloSeChiuso(QStringLiteral("SSActiveTabs1")); });
}

void MatchBoard::toggleQuota() {
  const int r = Row_Down, k = Col_Down;
  if (!store_.riga(r)) return;
  // One bet per match: the pressed odd becomes the bet, or pressed again takes it off.
  const bool rimozione = store_.at(r - 1).giocata == k - Prima_Col_Quote;
  store_.modifica(r - 1, [&](RigaBoard& x) { x.giocata = rimozione ? -1 : k - Prima_Col_Quote; });
  host_.Quote_AddCanc(rimozione ? 1 : 0, r, false);
  RigeneraGridSel();
  host_.RicalcolaQuote();
  apriPannelloSeChiuso(QStringLiteral("PictureQuote"));
}

void MatchBoard::MSFlexGrid1_DblClick() {
  if (elaborando_) return;
  if ((X_Col == Pub_ColSq1 || X_Col == Pub_ColSq2) && X_Row >= 1) Picdelete_Click();
}

// --- odds editor -----------------------------------------------------------------------------

void MatchBoard::Option1_Click(int Index) {
  if (Index == 0) {
    GridMod = 1;
  } else {
    GridMod = 0;
    Text_Edit->hide();
  }
  Option1[Index == 0 ? 0 : 1]->setChecked(true);
}

void MatchBoard::apriEditor(int r, int c) {
  FlexGrid* g = MSFlexGrid1;
  const QString testo = this->testo(r, c);
  Row_Down = r;
  Col_Down = c;
  X_Row = r;
  X_Col = c;
  Text_Edit->show();
  Text_Edit->raise();
  Text_Edit->setText(testo);
  Text_Edit->selectAll();
  passo([&] {
    if (r >= 1 && !g->rowIsVisible(r)) g->setTopRow(r);
    g->setRow(r);
    g->setCol(c);
  });
  const QRect cella = g->cellRect(r, c);
  if (!cella.isEmpty()) {
    const QPoint tl = g->viewport()->mapTo(Text_Edit->parentWidget(), cella.topLeft());
    const int h = std::max(twips::toPx(g->rowHeight(std::min(1, g->rows() - 1)) - 110), 8);
    Text_Edit->setGeometry(tl.x(), tl.y() + twips::toPx(90), cella.width(), h);
  }
  Text_Edit->setFocus();
}

void MatchBoard::editorKeyDown(int KeyCode, bool& consumed) {
  FlexGrid* g = MSFlexGrid1;
  switch (KeyCode) {
    case 37:
      if (!colonnaQuota(Col_Down)) return;
      Col_Down = std::max(Col_Down - 1, Prima_Col_Quote);
      break;
    case 39:
      if (!colonnaQuota(Col_Down)) return;
      Col_Down = std::min(Col_Down + 1, Ultima_Col_Quote);
      break;
    case 38: Row_Down = std::max(Row_Down - 1, 1); break;
    case 40: Row_Down = std::min(Row_Down + 1, g->rows() - 1); break;
    default: return;
  }
  consumed = true;
  X_Col = Col_Down;
  X_Row = Row_Down;
  apriEditor(Row_Down, Col_Down);
}

void MatchBoard::editorKeyPress(int KeyAscii) {
  FlexGrid* g = MSFlexGrid1;
  int k = KeyAscii;
  if (k == 46) k = 44;  // a full stop is the decimal comma
  if (k == 27) {
    Text_Edit->hide();
    return;
  }
  QString t = Text_Edit->text();
  // A refused key (a letter, a second comma) changes nothing: typed right after the editor
  // opened it must not wipe the odd, which Enter would then write back empty.
  const bool ammesso = (k >= '0' && k <= '9') || k == 44 || k == 8 || k == 13;
  if (!ammesso || (k == 44 && t.contains(QLatin1Char(',')))) return;
  bool tuttoSelezionato = Text_Edit->hasSelectedText() && Text_Edit->selectedText() == t;
  if (k == 8) {
    if (!t.isEmpty()) t.chop(1);
    tuttoSelezionato = false;  // the shortened text is no longer selected
    k = 0;
  }
  if (tuttoSelezionato && k != 13) t.clear();
  if (k == 13) {
    // An odd goes only into an odds cell: a click elsewhere while the editor was open must not
    // turn a team, time or prediction cell into the typed number.
    if (colonnaQuota(Col_Down) && Row_Down >= 1 && Row_Down < g->rows()) {
      store_.modifica(Row_Down - 1,
                      [&](RigaBoard& x) { x.setQuota(Col_Down - Prima_Col_Quote, t); });
      Text_Edit->hide();
      bool consumed = false;
      editorKeyDown(39, consumed);
    } else {
      Text_Edit->hide();
    }
    return;
  }
  if (k != 0) t += QChar(k);
  if (t == QLatin1String(",")) t.clear();
  // At most two decimals after a one- or two-digit whole part.
  if ((t.size() == 5 && t[1] == QLatin1Char(',')) || (t.size() == 6 && t[2] == QLatin1Char(','))) t.chop(1);
  Text_Edit->setText(t);
  Text_Edit->setCursorPosition(t.size());
}
