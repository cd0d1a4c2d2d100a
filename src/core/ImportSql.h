// The two shapes of downloaded SQL the imports accept, read as data and never run as text:
// a tuple of literals (bound to the import's own prepared INSERT) and a DELETE of one allowed
// table with a simple WHERE (rebuilt from the program's own text with bound values).
// Pure functions: no database, no global state.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariantList>

#include <optional>
#include <vector>

// A tuple of literals: strings in apostrophes (an apostrophe doubled inside), numbers (optional
// sign, digits, optional fraction and exponent), NULL (any case); separated by commas, blanks
// allowed between tokens. `parenthesised`: the item is "(v1,v2,...)", otherwise the bare
// "v1,v2,...". Exactly `count` values, nothing after them. Values: QString, qlonglong (an
// integer too large for 64 bits becomes a double, as the database reads it), double, or a null
// QVariant. On failure: nullopt, with the reason in *error.
std::optional<QVariantList> parseValueTuple(QStringView item, bool parenthesised, int count,
                                            QString* error = nullptr);

// Where readValueTuple hands each value as it reads it; `index` counts from 0 and can pass the
// tuple's expected number of values (the reading then fails at its end). A text is valid only
// during the call.
class TupleSink {
 public:
  virtual ~TupleSink() = default;
  virtual void text(int index, QStringView value) = 0;
  virtual void integer(int index, qlonglong value) = 0;
  virtual void real(int index, double value) = 0;
  virtual void null(int index) = 0;
};

// The same reading as parseValueTuple, with no list in between: each value to `sink` (a text
// straight from the item unless it holds doubled apostrophes). False on a refusal, with the
// reason in *error; the sink may then have had some of the values.
bool readValueTuple(QStringView item, bool parenthesised, int count, TupleSink& sink,
                    QString* error = nullptr);

struct AllowedTable {
  QString name;          // as the program writes it
  QStringList columns;   // the columns a WHERE may name
};

struct DeleteStatement {
  QString table;         // the allowed table's own name
  QString sql;           // "DELETE FROM t" or "DELETE FROM t WHERE ..." with "?" for each value
  QVariantList params;   // the values, in order
};

// DELETE FROM table [WHERE condition] [;]
// condition: columns and literals compared with = == != <> < <= > >=, [NOT] IN (literals),
// [NOT] BETWEEN x AND y, [NOT] LIKE x, IS [NOT] NULL, joined with AND, OR, NOT and parentheses.
// Keywords in any case. Anything else (a second statement, a comment, a sub-select, a function,
// an unknown table or column, quoted names) gives nullopt with the reason in *error.
std::optional<DeleteStatement> parseDeleteStatement(QStringView item,
                                                    const std::vector<AllowedTable>& allowed,
                                                    QString* error = nullptr);
