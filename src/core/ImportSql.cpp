/*
 * Reads two kinds of downloaded SQL item as data. scanTuple reads value tuples character by
 * character and hands each literal to a TupleSink. parseValueTuple collects the values with
 * VariantSink, while readValueTuple passes them to the caller's sink. DELETE statements go through
 * three stages: Lexer cuts the text into tokens, Parser keeps one token of lookahead and the first
 * error, and ConditionParser rebuilds the WHERE. The rebuilt WHERE uses the allowed table's column
 * names and "?" marks, and each literal is appended to the parameters in the same order as its
 * mark. Every refusal text comes from motivo.
 */
#include "core/ImportSql.h"

#include "core/Texts.h"

#include <charconv>
#include <limits>

namespace {

// Why an item is refused, in the interface language (it ends up in the import's error box);
// "%1" and "%2" in the text stand for the given values.
QString motivo(int id, QStringView a = {}, QStringView b = {}) {
  // The text is formatted with as many arguments as it has placeholders. A text with none comes
  // back as it stands.
  const QString text = Get_Testo(id);
  if (text.contains(QLatin1String("%2"))) return text.arg(a, b);
  if (text.contains(QLatin1String("%1"))) return text.arg(a);
  return text;
}

// An integer literal's digits read as at most 2^63, with its sign: 2^63 only when negative.
qlonglong negated(quint64 v, bool negative) {
  if (!negative) return static_cast<qlonglong>(v);
  // Negating v - 1 and then subtracting 1 reaches the smallest qlonglong without overflow.
  // Example: v = 2^63 gives -(2^63 - 1) - 1, and v = 5 gives -5.
  return v == 0 ? 0 : -static_cast<qlonglong>(v - 1) - 1;
}

// Bad marks a refused token. The Lexer keeps the reason and has already moved to the end of the
// item.
enum class Tok { End, Ident, String, Number, Punct, Bad };

struct Token {
  Tok kind = Tok::End;
  QStringView text;  // identifier, punctuation or number, as it stands in the item
  QString str;       // a text literal, unquoted
  // Offset of the token's first character in the item, taken after the blanks are skipped.
  qsizetype pos = 0;
};

class Lexer {
 public:
  explicit Lexer(QStringView s) : s_(s) {}

  // Each call returns one token. After the end of the item, every later call returns End.
  Token next() {
    skipBlanks();
    Token t;
    t.pos = i_;
    if (i_ >= s_.size()) return t;
    const QChar c = s_[i_];
    if (c == '\'') return string(t);
    // A dot starts a number only before a digit, so ".5" is a number while a lone "." is refused
    // below.
    if (c.isDigit() || (c == '.' && i_ + 1 < s_.size() && s_[i_ + 1].isDigit())) return number(t);
    if (isIdentStart(c)) {
      const qsizetype b = i_;
      while (i_ < s_.size() && isIdentPart(s_[i_])) ++i_;
      t.kind = Tok::Ident;
      t.text = s_.mid(b, i_ - b);
      return t;
    }
    // Comment openers are refused before the punctuation test, which would otherwise read "--" as
    // two minus signs.
    if ((c == '-' && peek(1) == '-') || (c == '/' && peek(1) == '*'))
      return bad(t, motivo(3201));
    // Two-character operators are tried first, so "<=" is not read as "<" followed by "=".
    static const char* twoChar[] = {"==", "!=", "<>", "<=", ">="};
    for (const char* p : twoChar) {
      if (c == QLatin1Char(p[0]) && peek(1) == QLatin1Char(p[1])) {
        t.kind = Tok::Punct;
        t.text = s_.mid(i_, 2);
        i_ += 2;
        return t;
      }
    }
    if (QStringView(u"(),;=<>+-").contains(c)) {
      t.kind = Tok::Punct;
      t.text = s_.mid(i_, 1);
      ++i_;
      return t;
    }
    return bad(t, motivo(3202, QString(c)));
  }

  // Holds the reason for the last Bad token. Parser::fail prefers it to its own.
  QString error;

 private:
  static bool isIdentStart(QChar c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
  }
  static bool isIdentPart(QChar c) { return isIdentStart(c) || (c >= '0' && c <= '9'); }
  QChar peek(int k) const { return i_ + k < s_.size() ? s_[i_ + k] : QChar(); }
  void skipBlanks() {
    while (i_ < s_.size() &&
           (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\r' || s_[i_] == '\n'))
      ++i_;
  }
  Token bad(Token t, const QString& why) {
    t.kind = Tok::Bad;
    error = why;
    // Moving to the end stops the parse: every later next() returns End.
    i_ = s_.size();
    return t;
  }
  Token string(Token t) {
    ++i_;
    // Most texts hold no doubled apostrophe: taken in one piece.
    const qsizetype b = i_;
    while (i_ < s_.size() && s_[i_] != '\'') ++i_;
    // The first apostrophe not followed by another closes the text in one slice. Otherwise the
    // loop starts from that slice and goes on. Example: 'it''s' gives it's. An unclosed text is
    // refused.
    if (i_ < s_.size() && peek(1) != '\'') {
      t.kind = Tok::String;
      t.str = s_.mid(b, i_ - b).toString();
      ++i_;
      return t;
    }
    QString out = s_.mid(b, i_ - b).toString();
    for (;;) {
      if (i_ >= s_.size()) return bad(t, motivo(3203));
      if (s_[i_] == '\'') {
        if (peek(1) == '\'') {
          out += '\'';
          i_ += 2;
          continue;
        }
        ++i_;
        break;
      }
      out += s_[i_++];
    }
    t.kind = Tok::String;
    t.str = out;
    return t;
  }
  Token number(Token t) {
    // Takes digits, an optional dot with optional digits, then an optional exponent that must have
    // digits. "1." and "2e+3" pass, but "2e" and "12ab" are refused.
    const qsizetype b = i_;
    auto digits = [&] {
      const qsizetype d = i_;
      while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') ++i_;
      return i_ > d;
    };
    digits();
    if (i_ < s_.size() && s_[i_] == '.') {
      ++i_;
      digits();
    }
    if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
      ++i_;
      if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) ++i_;
      if (!digits()) return bad(t, motivo(3204));
    }
    if (i_ < s_.size() && isIdentPart(s_[i_])) return bad(t, motivo(3204));
    t.kind = Tok::Number;
    t.text = s_.mid(b, i_ - b);
    return t;
  }

  QStringView s_;
  qsizetype i_ = 0;
};

// Reads the tokens one ahead; every parser below works on it.
class Parser {
 public:
  // Reads the first token, so cur() is valid at once.
  explicit Parser(QStringView s) : lex_(s) { advance(); }

  const Token& cur() const { return cur_; }
  void advance() { cur_ = lex_.next(); }
  bool failed() const { return !error_.isEmpty(); }
  const QString& error() const { return error_; }

  bool fail(const QString& why) {
    // Only the first reason is kept, and a lexer reason wins over the parser's own. Returns false
    // so callers can write return fail(...).
    if (error_.isEmpty()) error_ = lex_.error.isEmpty() ? why : lex_.error;
    return false;
  }
  bool isPunct(const char* p) const {
    return cur_.kind == Tok::Punct && cur_.text == QLatin1String(p);
  }
  bool isKeyword(const char* k) const {
    return cur_.kind == Tok::Ident && cur_.text.compare(QLatin1String(k), Qt::CaseInsensitive) == 0;
  }
  bool expectPunct(const char* p) {
    if (!isPunct(p)) return fail(motivo(3205, QString::fromLatin1(p)));
    advance();
    return true;
  }
  bool expectKeyword(const char* k) {
    if (!isKeyword(k)) return fail(motivo(3206, QString::fromLatin1(k)));
    advance();
    return true;
  }

  // A literal at the current token: [+|-] number, text, NULL.
  bool literal(QVariant* out) {
    bool negative = false;
    // A sign applies only to a number. Blanks may stand between the sign and the number, since
    // they are separate tokens.
    if (isPunct("+") || isPunct("-")) {
      negative = isPunct("-");
      advance();
      if (cur_.kind != Tok::Number) return fail(motivo(3207));
    }
    if (cur_.kind == Tok::Number) {
      const QStringView text = cur_.text;
      const bool real = text.contains('.') || text.contains('e') || text.contains('E');
      bool ok = false;
      if (!real) {
        const qulonglong v = text.toULongLong(&ok);
        // The limit is 2^63 for a negative integer and the largest qlonglong otherwise. Example:
        // -9223372036854775808 stays an integer, while 9223372036854775808 becomes a double.
        // toULongLong also fails past 2^64, so such a text is read as a real too.
        if (ok && v > (negative ? quint64(1) << 63 : quint64(std::numeric_limits<qlonglong>::max())))
          ok = false;  // past 64 bits: a real, as the database reads it
        if (ok) *out = QVariant(negated(v, negative));
      }
      if (!ok) {
        const double v = text.toDouble(&ok);
        if (!ok) return fail(motivo(3204));
        *out = QVariant(negative ? -v : v);
      }
      advance();
      return true;
    }
    if (cur_.kind == Tok::String) {
      *out = QVariant(cur_.str);
      advance();
      return true;
    }
    if (isKeyword("NULL")) {
      *out = QVariant();
      advance();
      return true;
    }
    return fail(cur_.kind == Tok::End ? motivo(3208)
                                      : motivo(3209, cur_.text));
  }

 private:
  Lexer lex_;
  Token cur_;
  QString error_;
};

// The tokens that can start a literal. Callers test this first so that they can give their own
// reason.
bool isLiteralStart(const Parser& p) {
  return p.cur().kind == Tok::Number || p.cur().kind == Tok::String || p.isKeyword("NULL") ||
         p.isPunct("+") || p.isPunct("-");
}

// The WHERE condition, rebuilt fully parenthesised so that the rebuilt text means what the
// original meant whatever the operators' precedence.
class ConditionParser {
 public:
  // params is the statement's own list. Each literal is appended when its "?" is written, which
  // keeps the two in order.
  ConditionParser(Parser& p, const AllowedTable& table, QVariantList& params)
      : p_(p), table_(table), params_(params) {}

  // OR binds loosest, then AND, then NOT, all left to right. Example: a=1 OR b=2 AND c=3 becomes
  // ((a = ?) OR ((b = ?) AND (c = ?))) with params 1, 2, 3.
  bool orExpr(QString* out, int depth) {
    // depth grows with each parenthesis and each NOT, so kMaxDepth bounds the recursion however
    // deeply the input nests.
    if (depth > kMaxDepth) return p_.fail(motivo(3210));
    QString left;
    if (!andExpr(&left, depth)) return false;
    while (p_.isKeyword("OR")) {
      p_.advance();
      QString right;
      if (!andExpr(&right, depth)) return false;
      left = QStringLiteral("(%1 OR %2)").arg(left, right);
    }
    *out = left;
    return true;
  }

 private:
  static constexpr int kMaxDepth = 64;

  bool andExpr(QString* out, int depth) {
    QString left;
    if (!notExpr(&left, depth)) return false;
    while (p_.isKeyword("AND")) {
      p_.advance();
      QString right;
      if (!notExpr(&right, depth)) return false;
      left = QStringLiteral("(%1 AND %2)").arg(left, right);
    }
    *out = left;
    return true;
  }

  bool notExpr(QString* out, int depth) {
    if (p_.isKeyword("NOT")) {
      if (depth > kMaxDepth) return p_.fail(motivo(3210));
      p_.advance();
      QString inner;
      if (!notExpr(&inner, depth + 1)) return false;
      *out = QStringLiteral("(NOT %1)").arg(inner);
      return true;
    }
    return predicate(out, depth);
  }

  bool operand(QString* out) {
    // Any name except NULL must be one of the table's columns. The match ignores case, and the
    // name is written back as the table lists it.
    if (p_.cur().kind == Tok::Ident && !p_.isKeyword("NULL")) {
      for (const QString& col : table_.columns) {
        if (col.compare(p_.cur().text, Qt::CaseInsensitive) == 0) {
          *out = col;
          p_.advance();
          return true;
        }
      }
      return p_.fail(motivo(3211, p_.cur().text));
    }
    if (!isLiteralStart(p_))
      return p_.fail(motivo(3212));
    QVariant v;
    if (!p_.literal(&v)) return false;
    params_.append(v);
    *out = QStringLiteral("?");
    return true;
  }

  bool predicate(QString* out, int depth) {
    if (p_.isPunct("(")) {
      p_.advance();
      QString inner;
      if (!orExpr(&inner, depth + 1)) return false;
      if (!p_.expectPunct(")")) return false;
      *out = inner;
      return true;
    }
    QString left;
    if (!operand(&left)) return false;

    // "==", "!=" and "<=" arrive as single tokens, so "=" and "<" never match only their first
    // character. The operator is written back as it came.
    static const char* compare[] = {"=", "==", "!=", "<>", "<", "<=", ">", ">="};
    for (const char* op : compare) {
      if (p_.isPunct(op)) {
        p_.advance();
        QString right;
        if (!operand(&right)) return false;
        *out = QStringLiteral("(%1 %2 %3)").arg(left, QLatin1String(op), right);
        return true;
      }
    }
    if (p_.isKeyword("IS")) {
      p_.advance();
      QString what = QStringLiteral("IS NULL");
      if (p_.isKeyword("NOT")) {
        p_.advance();
        what = QStringLiteral("IS NOT NULL");
      }
      if (!p_.expectKeyword("NULL")) return false;
      *out = QStringLiteral("(%1 %2)").arg(left, what);
      return true;
    }
    QString neg;
    // NOT after an operand can only prefix IN, BETWEEN or LIKE. Anything else ends in the refusal
    // below.
    if (p_.isKeyword("NOT")) {
      p_.advance();
      neg = QStringLiteral("NOT ");
    }
    if (p_.isKeyword("IN")) {
      p_.advance();
      if (!p_.expectPunct("(")) return false;
      QStringList marks;
      for (;;) {
        // The list holds at least one literal and no columns. Each literal is bound in order.
        if (!isLiteralStart(p_)) return p_.fail(motivo(3213));
        QVariant v;
        if (!p_.literal(&v)) return false;
        params_.append(v);
        marks << QStringLiteral("?");
        if (p_.isPunct(",")) {
          p_.advance();
          continue;
        }
        break;
      }
      if (!p_.expectPunct(")")) return false;
      *out = QStringLiteral("(%1 %2IN (%3))").arg(left, neg, marks.join(','));
      return true;
    }
    if (p_.isKeyword("BETWEEN")) {
      p_.advance();
      QString low, high;
      if (!operand(&low)) return false;
      // This AND is consumed here, so the andExpr loop never sees it.
      if (!p_.expectKeyword("AND")) return false;
      if (!operand(&high)) return false;
      *out = QStringLiteral("(%1 %2BETWEEN %3 AND %4)").arg(left, neg, low, high);
      return true;
    }
    if (p_.isKeyword("LIKE")) {
      p_.advance();
      QString pattern;
      if (!operand(&pattern)) return false;
      *out = QStringLiteral("(%1 %2LIKE %3)").arg(left, neg, pattern);
      return true;
    }
    return p_.fail(motivo(3214));
  }

  Parser& p_;
  const AllowedTable& table_;
  QVariantList& params_;
};

// The text holds only digits, ".", "e", "E", "+" and "-" here, all in Latin-1.
double toDouble(QStringView digits, bool* ok) {
  char buf[128];
  if (digits.size() >= static_cast<qsizetype>(sizeof buf)) return digits.toDouble(ok);
  for (qsizetype i = 0; i < digits.size(); ++i) buf[i] = static_cast<char>(digits[i].unicode());
  double v = 0;
  const auto r = std::from_chars(buf, buf + digits.size(), v);
  *ok = r.ec == std::errc() && r.ptr == buf + digits.size();
  if (!*ok && r.ec == std::errc::result_out_of_range) return digits.toDouble(ok);
  return v;
}

// Accepts a null pointer for error and returns false, so callers can return its result directly.
bool setError(QString* error, const QString& text) {
  if (error) *error = text;
  return false;
}

}  // namespace

namespace {

// The tuple reader runs once per downloaded row, so it scans the characters directly instead of
// going through the statement parser's tokens; it accepts exactly the literals that parser does.
// Each value goes to `sink` as it is read; false (with the reason in *error) on a refusal.
bool scanTuple(QStringView item, bool parenthesised, int count, TupleSink& sink, QString* error) {
  // p walks the item directly. Each branch below leaves it just past the value it read.
  const QChar* p = item.data();
  const QChar* const end = p + item.size();
  auto blanks = [&] {
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')) ++p;
  };
  auto digit = [](QChar c) { return c >= '0' && c <= '9'; };
  auto identPart = [&](QChar c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || digit(c);
  };
  auto fail = [&](const QString& why) { return setError(error, why); };

  int values = 0;
  blanks();
  if (parenthesised) {
    if (p == end || *p != '(') return fail(motivo(3205, QStringLiteral("(")));
    ++p;
  }
  for (;;) {
    blanks();
    if (p == end) return fail(motivo(3208));
    const QChar c = *p;
    if (c == '\'') {
      ++p;
      const QChar* piece = p;
      QString text;  // only for a text with doubled apostrophes; the others are read in place
      bool doubled = false;
      for (;;) {
        if (p == end) return fail(motivo(3203));
        if (*p == '\'') {
          if (p + 1 < end && p[1] == '\'') {
            // On a doubled apostrophe, the text up to and including the first apostrophe is kept
            // and the second is skipped. Example: 'it''s' collects "it'" and then "s".
            text.append(QStringView(piece, p + 1));  // keeps one of the two apostrophes
            p += 2;
            piece = p;
            doubled = true;
            continue;
          }
          break;
        }
        ++p;
      }
      if (doubled) {
        text.append(QStringView(piece, p));
        sink.text(values++, text);
      } else {
        // A text without doubled apostrophes reaches the sink as a view into the item, valid only
        // during the call.
        sink.text(values++, QStringView(piece, p));
      }
      ++p;
    } else if (c == '+' || c == '-' || digit(c) || c == '.') {
      const bool negative = c == '-';
      // Here the sign must touch the digits, because no blanks are skipped after it.
      if (c == '+' || c == '-') ++p;
      const QChar* b = p;
      bool real = false;
      while (p < end && digit(*p)) ++p;
      const bool intDigits = p > b;
      bool fracDigits = false;
      if (p < end && *p == '.') {
        real = true;
        ++p;
        const QChar* f = p;
        while (p < end && digit(*p)) ++p;
        fracDigits = p > f;
      }
      // A number needs at least one digit before or after the dot.
      if (!intDigits && !fracDigits)
        return fail(c == '+' || c == '-' ? motivo(3207)
                                         : motivo(3204));
      if (p < end && (*p == 'e' || *p == 'E')) {
        real = true;
        ++p;
        if (p < end && (*p == '+' || *p == '-')) ++p;
        const QChar* e = p;
        while (p < end && digit(*p)) ++p;
        if (p == e) return fail(motivo(3204));
      }
      if (p < end && identPart(*p)) return fail(motivo(3204));
      const QStringView digits(b, p);
      bool ok = false;
      if (!real) {
        // The database reads "-9223372036854775808" as its smallest integer, not as a real.
        const quint64 limit = negative ? quint64(1) << 63 : quint64(std::numeric_limits<qlonglong>::max());
        quint64 v = 0;
        ok = true;
        for (QChar d : digits) {
          // Tests v * 10 + d > limit without overflow. Example: for 9223372036854775808 the last
          // step has v = 922337203685477580 and d = 8. The positive limit gives
          // 922337203685477579, so the value becomes a real. The negative limit gives
          // 922337203685477580, so it stays an integer.
          if (v > (limit - (d.unicode() - '0')) / 10) {
            ok = false;  // past 64 bits: read as a real, as the database does
            break;
          }
          v = v * 10 + (d.unicode() - '0');
        }
        if (ok) sink.integer(values++, negated(v, negative));
      }
      if (!ok) {  // a fraction, an exponent, or an integer past 64 bits
        const double v = toDouble(digits, &ok);
        if (!ok) return fail(motivo(3204));
        sink.real(values++, negative ? -v : v);
      }
    } else if (identPart(c) && !digit(c)) {
      const QChar* b = p;
      while (p < end && identPart(*p)) ++p;
      const QStringView word(b, p);
      // NULL, in any case, is the only word accepted as a literal.
      if (word.compare(QLatin1String("NULL"), Qt::CaseInsensitive) != 0)
        return fail(motivo(3209, word));
      sink.null(values++);
    } else {
      return fail(motivo(3209, QString(c)));
    }
    blanks();
    // A comma starts another value. Anything else ends the list.
    if (p < end && *p == ',') {
      ++p;
      continue;
    }
    break;
  }
  if (parenthesised) {
    if (p == end || *p != ')') return fail(motivo(3205, QStringLiteral(")")));
    ++p;
  }
  blanks();
  if (p != end) return fail(motivo(3215));
  // The count is checked last, so by then the sink may have received more or fewer values than
  // count.
  if (values != count) return fail(motivo(3216, QString::number(values), QString::number(count)));
  return true;
}

// Collects the values as variants.
class VariantSink : public TupleSink {
 public:
  explicit VariantSink(int count) { values.reserve(count); }
  // The view is copied into a QString because it is valid only during the call.
  void text(int, QStringView value) override { values.append(QVariant(value.toString())); }
  void integer(int, qlonglong value) override { values.append(QVariant(value)); }
  void real(int, double value) override { values.append(QVariant(value)); }
  void null(int) override { values.append(QVariant()); }
  QVariantList values;
};

}  // namespace

std::optional<QVariantList> parseValueTuple(QStringView item, bool parenthesised, int count,
                                            QString* error) {
  VariantSink sink(count);
  if (!scanTuple(item, parenthesised, count, sink, error)) return std::nullopt;
  return std::move(sink.values);
}

bool readValueTuple(QStringView item, bool parenthesised, int count, TupleSink& sink,
                    QString* error) {
  return scanTuple(item, parenthesised, count, sink, error);
}

std::optional<DeleteStatement> parseDeleteStatement(QStringView item,
                                                    const std::vector<AllowedTable>& allowed,
                                                    QString* error) {
  Parser p(item);
  auto failed = [&]() -> std::optional<DeleteStatement> {
    setError(error, p.error());
    return std::nullopt;
  };
  // DELETE and FROM must be the first two tokens.
  if (!p.expectKeyword("DELETE") || !p.expectKeyword("FROM")) return failed();
  if (p.cur().kind != Tok::Ident) {
    p.fail(motivo(3217));
    return failed();
  }
  const AllowedTable* table = nullptr;
  // The loop does not stop at a match, so with duplicate names the last matching entry wins.
  for (const AllowedTable& t : allowed)
    if (t.name.compare(p.cur().text, Qt::CaseInsensitive) == 0) table = &t;
  if (!table) {
    p.fail(motivo(3218, p.cur().text));
    return failed();
  }
  p.advance();

  DeleteStatement st;
  st.table = table->name;
  // The SQL uses the allowed list's spelling of the table, never the item's.
  st.sql = QStringLiteral("DELETE FROM ") + table->name;
  if (p.isKeyword("WHERE")) {
    p.advance();
    QString cond;
    ConditionParser cp(p, *table, st.params);
    if (!cp.orExpr(&cond, 0)) return failed();
    st.sql += QStringLiteral(" WHERE ") + cond;
  }
  bool closed = false;
  if (p.isPunct(";")) {  // a closing ";" alone is harmless
    p.advance();
    closed = true;
  }
  // Anything left after the statement or after its ";" is refused, with a different reason for
  // each of the two cases.
  if (p.cur().kind != Tok::End) {
    p.fail(closed ? motivo(3219)
                  : motivo(3220, p.cur().text));
    return failed();
  }
  return st;
}
