// Matches entered by hand through the team picker, and a team taken off the board again.
#include "prediction/board/MatchBoard.h"

#include "controls/Bandiere.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/Locale.h"
#include "core/Lookups.h"
#include "core/Texts.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/MsgBox.h"
#include "prediction/board/BoardPictures.h"

#include <QDate>
#include <QLabel>

#include <cmath>

using namespace board_col;

namespace {

const QString kBlanks = QStringLiteral("     ");  // keep the name clear of the flag

// Whether the filter's copy of the board holds a match of the team. The copy exists once the
// filter panel has set it up; before that no team is in it.
bool inTabFiltro(const QString& IDsquadra) {
  if (!Db_TabFiltro().IsOpen()) return false;
  Recordset rs = Db_TabFiltro().OpenRecordset(QStringLiteral("SELECT * FROM tabfiltro WHERE idcasa=? OR idospite=?"),
                                              {IDsquadra, IDsquadra});
  return !rs.EOF_();
}

void deleteFromTabFiltro(const QString& IDsquadra) {
  if (!Db_TabFiltro().IsOpen()) return;
  Db_TabFiltro().Execute(QStringLiteral("DELETE FROM tabfiltro WHERE idcasa=? OR idospite=?"), {IDsquadra, IDsquadra});
}

// A cell with everything it shows, to move rows up over a deleted one.
void copyCell(FlexGrid* g, int from, int to, int c) {
  g->setTextMatrix(to, c, g->textMatrix(from, c));
  g->setCellBackColor(to, c, g->cellBackColor(from, c));
  g->setCellForeColor(to, c, g->cellForeColor(from, c));
  g->setCellFontName(to, c, g->cellFontName(from, c));
  g->setCellFontSize(to, c, g->cellFontSize(from, c));
  g->setCellFontBold(to, c, g->cellFontBold(from, c));
  g->setCellPicture(to, c, g->cellPicture(from, c));
  g->setCellPictureAlignment(to, c, g->cellPictureAlignment(from, c));
  g->setCellAlignment(to, c, g->cellAlignment(from, c));
}

}  // namespace

void MatchBoard::removeBoardRow(int r) {
  FlexGrid* g = MSFlexGrid1;
  const int last = g->rows() - 1;
  for (int from = r + 1; from <= last; ++from) {
    for (int c = 0; c < g->cols(); ++c) copyCell(g, from, from - 1, c);
    g->setRowHeight(from - 1, g->rowHeight(from));
  }
  g->setRows(last);
}

void MatchBoard::Nazioni1_ClicSquadra(int& id, QString& Nazione, QString& Serie, QString& Squadra, QString& IDcamp,
                                      QString& IDsquadra, bool& Stato) {
  Q_UNUSED(id);
  Q_UNUSED(Serie);
  if (Squadra.isEmpty() || elaborando_) return;
  FlexGrid* g = MSFlexGrid1;
  // The picker hands over its own chosen nation and team.
  const QString Nazione_Scelta = Nazione;
  const QString Squadra_Scelta = Squadra;

  Stato = inTabFiltro(IDsquadra);
  if (Stato) {
    deleteFromTabFiltro(IDsquadra);
    const QString hit = Cerca_sq(Squadra, true, QString());
    if (hit != QLatin1String("-1")) {
      const int r = hit.section(QLatin1Char('|'), 0, 0).toInt();
      const int c = hit.section(QLatin1Char('|'), 1, 1).toInt();
      if (g->textMatrix(r, Pub_ColSq1).trimmed().isEmpty() && g->textMatrix(r, Pub_ColSq2).trimmed().isEmpty() &&
          r == g->rows() - 1) {
        int n = g->rows() - 1;
        Formatta_Righe(n);
        hoverRow_ = hoverCol_ = 0;
      }
      if (r < g->rows()) g->setCellPicture(r, c, QPixmap());
    }
  } else {
    g->setRedraw(false);
    const int r = Riga_Libera();
    const int c = Col_Libera();
    const int o = c == Pub_ColSq1 ? Pub_ColSq2 : Pub_ColSq1;
    if (g->textMatrix(r, o).trimmed() == Squadra.trimmed()) {
      Elabora();
      return;
    }
    g->setTextMatrix(r, c, kBlanks + Squadra);

    QString idCampionato = IDcamp, idSquadra = IDsquadra;
    Recordset rs = Db_Res().OpenRecordset(
        QStringLiteral("SELECT idcampionato,idsquadra FROM vfcalcio WHERE idspecial=?"), {IDcamp + '-' + IDsquadra});
    if (!rs.EOF_()) {
      idCampionato = rs.Field(0).toString();
      idSquadra = rs.Field(1).toString();
    }
    g->setTextMatrix(r, Pali, QStringLiteral("|") + LocaleService::formatDate(QDate::currentDate().addDays(-1)) +
                                   QStringLiteral("|||"));
    g->setTextMatrix(r, IdCampionato, idCampionato);
    const int colId = c == Pub_ColSq1 ? IdCasa : IdOspite;
    const int colIdAltro = c == Pub_ColSq1 ? IdOspite : IdCasa;
    g->setTextMatrix(r, colId, idSquadra);

    if (!g->textMatrix(r, colIdAltro).isEmpty()) {
      if (LocaleService::parseNumber(IDcamp).value_or(0) == 0) {
        g->setTextMatrix(r, c, QString());
        g->setTextMatrix(r, colId, QString());
        g->setRedraw(true);
        const QString casa = c == Pub_ColSq1 ? Squadra : g->textMatrix(r, Pub_ColSq1).trimmed();
        const QString ospite = c == Pub_ColSq2 ? Squadra : g->textMatrix(r, Pub_ColSq2).trimmed();
        MsgBox(Get_Testo(478) + Squadra + QLatin1Char('\n') + casa + Get_Testo(480) + ospite + Get_Testo(479),
               MsgButtons::Ok, MsgIcon::Information, QString(), this);
        return;
      }
      g->setTextMatrix(r, IdCampionato, IDcamp);
    }
    g->setTextMatrix(r, Numero, QString::number(r));
    g->setCellAlignment(g->rows() - 1, Numero, Qt::AlignCenter);
    g->setRow(r);
    g->setCol(c);
    if (r == g->rows() - 1 && r > 14) g->setTopRow(r);

    QString sigla = Get_Sigla_Bandiera(Nazione_Scelta, QString());
    if (Nazione_Scelta.contains(QLatin1String("WORLD")) || Nazione_Scelta == QLatin1String("NAZIONI"))
      sigla = Get_Sigla_Bandiera(Squadra_Scelta, QString());
    g->setCellPicture(r, c, flagPicture(sigla, 16));
    g->setCellPictureAlignment(r, c, Qt::AlignLeft | Qt::AlignVCenter);
    g->setRedraw(true);
    Elabora();
  }
  if (services.FF_Salva_Dati_Memory) services.FF_Salva_Dati_Memory();
}

void MatchBoard::Picdelete_Click() {
  FlexGrid* g = MSFlexGrid1;
  if (services.Filtro_Campo) {
    for (int slot = 0; slot <= 20; ++slot)
      if (!services.Filtro_Campo(slot).isEmpty()) {
        MsgBox(Get_Testo(484), MsgButtons::Ok, MsgIcon::Information, QString(), this);
        return;
      }
  }
  int r = X_Row;
  const int c = X_Col;
  if (r < 1 || r >= g->rows() || (c != Pub_ColSq1 && c != Pub_ColSq2)) return;
  if (MsgBox(Get_Testo(485) + g->textMatrix(r, c).trimmed() + QLatin1Char('?'), MsgButtons::YesNo,
             MsgIcon::Exclamation, QString(), this) == MsgResult::No)
    return;

  // The match's bet leaves the slip.
  if (services.Quote_AddCanc) services.Quote_AddCanc(1, r, true);
  g->setRedraw(true);
  if (services.RicalcolaQuote) services.RicalcolaQuote();

  g->setTextMatrix(r, c, QString());
  for (int k = Ora; k < Colonne; ++k) g->setTextMatrix(r, k, QString());
  g->setCellPicture(r, c, QPixmap());

  auto vuota = [&](int row) {
    return g->textMatrix(row, Pub_ColSq1).trimmed().isEmpty() && g->textMatrix(row, Pub_ColSq2).trimmed().isEmpty();
  };
  if (vuota(r) && r == g->rows() - 1) {
    int n = g->rows() - 1;
    Formatta_Righe(n);
    hoverRow_ = hoverCol_ = 0;
    Riga_Sel = g->rows() - 1;
    X_Row = r - 1;
    r = r - 1;
  }
  if (r >= 1 && vuota(r)) {
    if (r >= 2) {
      const double n = LocaleService::parseNumber(g->textMatrix(r, Numero)).value_or(0);
      removeBoardRow(r);
      for (int k = 1; k < g->rows(); ++k) {
        const auto v = LocaleService::parseNumber(g->textMatrix(k, Numero));
        if (v && *v > n) g->setTextMatrix(k, Numero, QString::number(static_cast<long long>(std::llround(*v - 1))));
      }
      // The selected match follows its row up; a deleted selected row leaves nothing selected.
      if (Riga_Sel > r) {
        --Riga_Sel;
      } else if (Riga_Sel == r) {
        Riga_Sel = 0;
        SqSel.clear();
      }
      if (Riga_Sel >= g->rows()) Riga_Sel = g->rows() - 1;
    }
    if (services.Inizializza_GridPalinco) services.Inizializza_GridPalinco();
  }
  Picdelete->hide();
}

QString MatchBoard::ScegliIdCampionato(const QString& Idsq1, const QString& Idsq2) {
  QString risultato;
  const auto id1 = LocaleService::parseNumber(Idsq1), id2 = LocaleService::parseNumber(Idsq2);
  if (!id1 || !id2) return risultato;
  Recordset rs = Db_Res().OpenRecordset(
      QStringLiteral("SELECT count(idcampionato),nazione,serie,idcampionato FROM vfcalcio WHERE (idsquadra=? OR "
                     "idsquadra=?) GROUP BY idcampionato ORDER BY count(idcampionato) DESC"),
      {static_cast<qlonglong>(*id1), static_cast<qlonglong>(*id2)});
  for (; !rs.EOF_(); rs.MoveNext())
    if (rs.Field(0).toInt() > 1) risultato = rs.Field(3).toString();
  return risultato;
}
