// The conditions of a match filter and what they become: the vocabulary of codes (E1-E7 the
// prediction percentages, Q1-Q10 the odds, V1-V6 the team strengths), the operators "<", "=", ">",
// the SQL condition over the board copy, the filter text `DatiFiltro` that named filters and
// filter files keep, and its older form.
//
// A condition reaches SQL only through `Testo_Filtro`: the code picks a fixed column from the
// vocabulary, the operator is one of the three, and the value is either a number (a bound "?")
// or one of the six strength column names (a fixed identifier). A condition that is none of
// these is refused by `Condizione_Valida` and never stored, wherever it came from.
#pragma once

#include "platform/Database.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// One row of `filtroapplicato`.
struct Condizione {
  QString idcampo;  // the code: "E1" … "E7", "Q1" … "Q10", "V1" … "V6"
  QString val1;     // the label shown in the conditions grid; never tested
  QString segno;    // "<", "=" or ">"
  QString val2;     // the value: a number (an E value may carry "%"), or a strength column name
  qint64 id = 0;    // the table's id, 0 before the row is stored
  bool operator==(const Condizione& o) const {
    return idcampo == o.idcampo && val1 == o.val1 && segno == o.segno && val2 == o.val2;
  }
};

// The copy's column a code tests (E5 and E7 test "und" and "gol" with the reversed operator and
// 100 minus the value); empty for a code outside the vocabulary.
QString Colonna_Condizione(const QString& idcampo);
// The strength column a value names ("VF1", "vfcasa2" …, any case), or empty.
QString Colonna_Forza(const QString& valore);
// The number a value stands for ("%" dropped, "." as the decimal point, digits only): nothing
// when it is not one.
std::optional<double> Numero_Condizione(const QString& valore);
// Whether a condition may be stored and applied.
bool Condizione_Valida(const Condizione& c);

// The SQL condition of a filter, flat: "( C1) AND ( C2) AND …", every value a "?" or a fixed
// column name, with its bound values in order. It keeps the rows that meet every condition, as
// many conditions as there may be: comparisons that cannot change the result (repeated, or a
// looser bound on a column already bounded) are left out, and so are invalid conditions.
struct FiltroSql {
  QString where;    // empty when no condition
  DbParams params;  // one per "?"
};
FiltroSql Testo_Filtro(const std::vector<Condizione>& condizioni);

// The filter text (current form): "idcampo|val1|segno|val2|#" for every condition, joined.
QString Dati_Filtro(const std::vector<Condizione>& condizioni);
// The current form read back: one condition per piece ended by "#" (what follows the last "#"
// is ignored), its first four "|" fields. A piece with fewer than four fields is left out.
std::vector<Condizione> Leggi_Dati_Filtro(const QString& testo);
// The old form (stored before version 2.2.3): numeric codes, the operator glued to the value,
// away strengths named "VF(OSPITE)", "VFC(OSPITE)", "VFF(OSPITE)", decimal commas.
std::vector<Condizione> Leggi_Dati_Filtro_Vecchio(const QString& testo);
// A stored version text ("2.3.2", "223", NULL or empty) as the number that picks the form.
int Versione_Filtro(const QVariant& versione);
constexpr int kVersioneFormaNuova = 223;
