// Matches entered by hand through the team picker, and a team taken off the board again.
#include "prediction/board/MatchBoard.h"

#include "controls/Bandiere.h"
#include "core/Clock.h"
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
  // Any match with the team on either side counts, so a single returned row is enough to report
  // the team as present.
  Recordset rs = Db_TabFiltro().OpenRecordset(QStringLiteral("SELECT * FROM tabfiltro WHERE idcasa=? OR idospite=?"),
                                              {IDsquadra, IDsquadra});
  return !rs.EOF_();
}

// Every match of the team leaves the filter's copy, whichever side it plays on.
void deleteFromTabFiltro(const QString& IDsquadra) {
  if (!Db_TabFiltro().IsOpen()) return;
  Db_TabFiltro().Execute(QStringLiteral("DELETE FROM tabfiltro WHERE idcasa=? OR idospite=?"), {IDsquadra, IDsquadra});
}

}  // namespace

// The rows below move up whole, with their formats (the view follows the store's removal).
void MatchBoard::removeBoardRow(int r) { store_.remove(r - 1); }

// The picker's click toggles the team: if the filter's copy holds it, it is taken off; otherwise
// it goes into the free cell that Riga_Libera and Col_Libera give. Stato comes back true only in
// the first case.
void MatchBoard::Nazioni1_ClicSquadra(int& id, QString& Nazione, QString& Serie, QString& Squadra, QString& IDcamp,
                                      QString& IDsquadra, bool& Stato) {
  Q_UNUSED(id);
  Q_UNUSED(Serie);
  // Clicks are ignored while the board is being processed, and when no team was picked.
  if (Squadra.isEmpty() || elaborando_) return;
  FlexGrid* g = MSFlexGrid1;
  // The picker hands over its own chosen nation and team.
  const QString Nazione_Scelta = Nazione;
  const QString Squadra_Scelta = Squadra;

  Stato = inTabFiltro(IDsquadra);
  if (Stato) {
    deleteFromTabFiltro(IDsquadra);
    const QString hit = Cerca_sq(Squadra, true, QString());
    // Cerca_sq answers "-1" when the team is not on the board, or "row|column" of its cell
    // otherwise.
    if (hit != QLatin1String("-1")) {
      const int r = hit.section(QLatin1Char('|'), 0, 0).toInt();
      const int c = hit.section(QLatin1Char('|'), 1, 1).toInt();
      if (testo(r, Pub_ColSq1).trimmed().isEmpty() && testo(r, Pub_ColSq2).trimmed().isEmpty() &&
          r == g->rows() - 1) {
        int n = g->rows() - 1;
        Formatta_Righe(n);
        hoverRow_ = hoverCol_ = 0;
      }
      // Grid row r is store row r - 1, because grid row 0 is the header.
      if (store_.riga(r))
        store_.modifica(
            r - 1, [&](RigaBoard& x) { (c == Pub_ColSq1 ? x.siglaCasa : x.siglaOspite).clear(); });
    }
  } else {
    g->setRedraw(false);
    const int r = Riga_Libera();
    const int c = Col_Libera();
    // o is the other team column of the same row.
    const int o = c == Pub_ColSq1 ? Pub_ColSq2 : Pub_ColSq1;
    // The same team on both sides of a match is not written: the board is only processed again.
    if (testo(r, o).trimmed() == Squadra.trimmed()) {
      Elabora();
      return;
    }
    scrivi(r, c, kBlanks + Squadra);

    QString idCampionato = IDcamp, idSquadra = IDsquadra;
    // The key is the picker's championship and team joined by "-", for example "12-345". When
    // vfcalcio knows that key, its own championship and team ids replace the picker's.
    Recordset rs = Db_Res().OpenRecordset(
        QStringLiteral("SELECT idcampionato,idsquadra FROM vfcalcio WHERE idspecial=?"), {IDcamp + '-' + IDsquadra});
    if (!rs.EOF_()) {
      idCampionato = rs.Field(0).toString();
      idSquadra = rs.Field(1).toString();
    }
    // The Pali cell gets yesterday's date between bars, with the bars after it left empty.
    scrivi(r, Pali,
           QStringLiteral("|") + LocaleService::formatDate(Oggi().addDays(-1)) +
               QStringLiteral("|||"));
    scrivi(r, IdCampionato, idCampionato);
    const int colId = c == Pub_ColSq1 ? IdCasa : IdOspite;
    const int colIdAltro = c == Pub_ColSq1 ? IdOspite : IdCasa;
    scrivi(r, colId, idSquadra);

    // Once both sides are filled, the match needs the picker's championship. A zero or non-numeric
    // one undoes this side's team and id and shows both teams in the message, so the row keeps
    // only its first team.
    if (!testo(r, colIdAltro).isEmpty()) {
      if (LocaleService::parseNumber(IDcamp).value_or(0) == 0) {
        scrivi(r, c, QString());
        scrivi(r, colId, QString());
        g->setRedraw(true);
        const QString casa = c == Pub_ColSq1 ? Squadra : testo(r, Pub_ColSq1).trimmed();
        const QString ospite = c == Pub_ColSq2 ? Squadra : testo(r, Pub_ColSq2).trimmed();
        MsgBox(Get_Testo(478) + Squadra + QLatin1Char('\n') + casa + Get_Testo(480) + ospite + Get_Testo(479),
               MsgButtons::Ok, MsgIcon::Information, QString(), this);
        return;
      }
      scrivi(r, IdCampionato, IDcamp);
    }
    scrivi(r, Numero, QString::number(r));
    g->setCellAlignment(g->rows() - 1, Numero, Qt::AlignCenter);
    g->setRow(r);
    g->setCol(c);
    // The grid scrolls only when the new match lands on the last row past row 14.
    if (r == g->rows() - 1 && r > 14) g->setTopRow(r);

    QString sigla = Get_Sigla_Bandiera(Nazione_Scelta, QString());
    // For world or national-team lists, the flag follows the team rather than the nation.
    if (Nazione_Scelta.contains(QLatin1String("WORLD")) || Nazione_Scelta == QLatin1String("NAZIONI"))
      sigla = Get_Sigla_Bandiera(Squadra_Scelta, QString());
    store_.modifica(r - 1,
                    [&](RigaBoard& x) { (c == Pub_ColSq1 ? x.siglaCasa : x.siglaOspite) = sigla; });
    g->setRedraw(true);
    Elabora();
  }
  // Both branches save here. The two early returns above (same team twice, missing championship)
  // do not.
  host_.FF_Salva_Dati_Memory();
}

void MatchBoard::Picdelete_Click() {
  FlexGrid* g = MSFlexGrid1;
  // A team cannot be deleted while any of filter slots 0 to 20 holds a value.
  for (int slot = 0; slot <= 20; ++slot)
    if (!host_.Filtro_Campo(slot).isEmpty()) {
      MsgBox(Get_Testo(484), MsgButtons::Ok, MsgIcon::Information, QString(), this);
      return;
    }

  int r = X_Row;
  const int c = X_Col;
  // Only a team cell of a data row can be deleted.
  if (r < 1 || r >= g->rows() || (c != Pub_ColSq1 && c != Pub_ColSq2)) return;
  if (MsgBox(Get_Testo(485) + testo(r, c).trimmed() + QLatin1Char('?'), MsgButtons::YesNo,
             MsgIcon::Exclamation, QString(), this) == MsgResult::No)
    return;

  // The match's bet leaves the slip.
  host_.Quote_AddCanc(1, r, true);
  g->setRedraw(true);
  host_.RicalcolaQuote();

  // The team, the time, the figures, the odds and the keys go; the bet went with the slip row.
  store_.modifica(r - 1, [&](RigaBoard& x) {
    for (int k = Ora; k < Colonne; ++k) x.setCella(k, QString());
    x.setCella(c, QString());
    (c == Pub_ColSq1 ? x.siglaCasa : x.siglaOspite).clear();
    // -1 means no odd of the match is bet.
    x.giocata = -1;
  });

  auto vuota = [&](int row) {
    return testo(row, Pub_ColSq1).trimmed().isEmpty() && testo(row, Pub_ColSq2).trimmed().isEmpty();
  };
  // If the emptied row is the last, the selection and the working row move to the row above, and
  // that row is then tested for emptiness too.
  if (vuota(r) && r == g->rows() - 1) {
    int n = g->rows() - 1;
    Formatta_Righe(n);
    hoverRow_ = hoverCol_ = 0;
    Riga_Sel = g->rows() - 1;
    X_Row = r - 1;
    r = r - 1;
  }
  if (r >= 1 && vuota(r)) {
    // Row 1 is never removed, only emptied.
    if (r >= 2) {
      const double n = LocaleService::parseNumber(testo(r, Numero)).value_or(0);
      removeBoardRow(r);
      // Match numbers above the removed one close the gap. For example, removing match 3 of 5
      // turns 4 and 5 into 3 and 4.
      for (int k = 1; k < g->rows(); ++k) {
        const auto v = LocaleService::parseNumber(testo(k, Numero));
        if (v && *v > n)
          scrivi(k, Numero, QString::number(static_cast<long long>(std::llround(*v - 1))));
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
    host_.Inizializza_GridPalinco();
  }
  Picdelete->hide();
}

QString MatchBoard::ScegliIdCampionato(const QString& Idsq1, const QString& Idsq2) {
  QString risultato;
  const auto id1 = LocaleService::parseNumber(Idsq1), id2 = LocaleService::parseNumber(Idsq2);
  // Either id not being a number gives an empty answer.
  if (!id1 || !id2) return risultato;
  Recordset rs = Db_Res().OpenRecordset(
      QStringLiteral("SELECT count(idcampionato),nazione,serie,idcampionato FROM vfcalcio WHERE (idsquadra=? OR "
                     "idsquadra=?) GROUP BY idcampionato ORDER BY count(idcampionato) DESC"),
      {static_cast<qlonglong>(*id1), static_cast<qlonglong>(*id2)});
  // The rows come in falling count. Each count above 1 overwrites the result, so the last such row
  // wins. With counts 3, 2 and 1 that is the championship counted 2. With no count above 1 the
  // answer stays empty.
  for (; !rs.EOF_(); rs.MoveNext())
    if (rs.Field(0).toInt() > 1) risultato = rs.Field(3).toString();
  return risultato;
}
