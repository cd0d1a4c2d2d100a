/*
 * Holds the built-in championship table as short text lines and expands them into one
 * NazionePredefinita row per series. Each line gives a nation's two names, its flag code and a
 * default season; expandLines splits the series field and reads an optional bracket after each
 * entry. The expanded list is built once, on the first call of Nazioni_Predefinite, and every
 * later call returns that same list. Rows keep the table's order, with each line's series in the
 * order they are written.
 */
#include "core/Nazioni_Predefinite.h"


namespace {

// One line per nation: its series in order, "; " between them. A bracket after a series holds
// that series' own season (when it has a "/") or its `adegua` value (when it is a number).
struct NationLine {
  const char* nazione;
  const char* nazioneuk;
  const char* sigla;
  // The season each series of the line gets, unless that series' bracket holds a text with a "/".
  const char* season;
  // Split on "; " exactly (semicolon then space), so a separator written without the space would
  // leave two series in one entry.
  const char* series;
};

// Read only by expandLines. A line such as {"BELARUS", ..., "P.L."} becomes a single row with
// serie "P.L.", season "2015/2015" and adegua left at 100.
const NationLine kNationLines[] = {
    {"AFRICA", "AFRICA", "noflag", "2015/2015", "CUP; N.CUP (2015/2017)"},
    {"AFRICA CH.LEAGUE", "AFRICA CH.LEAGUE", "noflag", "2015/2016", "CAF"},
    {"ALGERIA", "ALGERIA", "DZ", "2015/2016", "P.L. (70)"},
    {"ARABIA SAUDITA", "SAUDI ARABIA", "SA", "2015/2016", "P.L."},
    {"ARGENTINA", "ARGENTINA", "AR", "2015/2015", "P.A; P.B/M; P.B/N"},
    {"ASIA CUP", "ASIA CUP", "noflag", "2015/2015", "AFC"},
    {"AUSTRALIA", "AUSTRALIA", "AU", "2015/2015", "B.P.L.; L.A (2014/2015); NPL/NSW; NPL/QUEEN; NPL/SOUTH; NPL/VICTO; NPL/WEST"},
    {"AUSTRIA", "AUSTRIA", "AT", "2015/2016", "DIV.1 (75); P.L."},
    {"BELARUS", "BELARUS", "BY", "2015/2015", "P.L."},
    {"BELGIO", "BELGIUM", "BE", "2015/2016", "DIV.2 (75); P.L."},
    {"BOLIVIA", "BOLIVIA", "BO", "2015/2016", "AP"},
    {"BOSNIA HERZ.", "BOSNIA AND HERZEGOVINA", "BA", "2015/2016", "P.L."},
    {"BRASILE", "BRAZIL", "BR", "2015/2015", "B; P.L."},
    {"BULGARIA", "BULGARIA", "BG", "2015/2016", "P.L."},
    {"CECA REP.", "CZECH REPUBLIC", "CZ", "2015/2016", "DIV.2; P.L."},
    {"CILE", "CHILE", "CL", "2015/2016", "AP; P.B/AP"},
    {"CINA", "CHINA", "CN", "2015/2015", "DIV.1; P.L."},
    {"CIPRO", "CYPRUS", "CY", "2015/2016", "DIV.1"},
    {"COLOMBIA", "COLOMBIA", "CO", "2015/2015", "CL"},
    {"CONCACAF", "CONCACAF", "noflag", "2015/2016", "C.L."},
    {"COPA AMERICA", "COPA AMERICA", "noflag", "2015/2015", "CUP"},
    {"COSTA RICA", "COSTA RICA", "noflag", "2015/2016", "P.L."},
    {"CROAZIA", "CROATIA", "HR", "2015/2016", "DIV.2; P.L."},
    {"DANIMARCA", "DENMARK", "DK", "2015/2016", "DIV.1 (75); DIV.2; P.L."},
    {"ECUADOR", "ECUADOR", "EC", "2015/2015", "P.A"},
    {"EGITTO", "EGYPT", "EG", "2014/2015", "P.L."},
    {"ENGLAND", "ENGLAND", "GB", "2015/2016", "C.NORD; C.S. (75); C.SUD; CONF (30); DIV.1 (60); DIV.2 (45); P.L."},
    {"ESTONIA", "ESTONIA", "noflag", "2015/2015", "P.L."},
    {"EURO 2016", "EURO 2016", "noflag", "2014/2016", "UEFA"},
    {"EURO U19", "EURO U19", "noflag", "2014/2015", "UEFA"},
    {"FINLANDIA", "FINLAND", "FI", "2015/2015", "D3/E; D3/N; D3/S; D3/W; DIV.2 (75); P.L."},
    {"FRANCIA", "FRANCE", "FR", "2015/2016", "DIV.2 (75); DIV.3 (50); P.L."},
    {"FRIENDLIES", "FRIENDLIES", "noflag", "2014/2015", "CLUB; INT"},
    {"GALLES", "WALES", "WA", "2015/2016", "P.L."},
    {"GEORGIA", "GEORGIA", "GE", "2015/2016", "P.L."},
    {"GERMANIA", "GERMANY", "DE", "2015/2016", "DIV.2 (75); DIV.3 (60); P.L.; P.L./W (2014/2015); R.Bayern; R.N. (45); R.N.O.; R.S.; R.W."},
    {"GIAPPONE", "JAPAN", "JP", "2015/2015", "J2; NCUP (2014/2014); P.L."},
    {"GIORDANIA", "JORDAN", "noflag", "2014/2014", "P.L."},
    {"GRECIA", "GREECE", "GR", "2014/2015", "DIV.2; P.L. (2015/2016)"},
    {"GUATEMALA", "GUATEMALA", "GT", "2015/2016", "AP"},
    {"HONDURAS", "HONDURAS", "noflag", "2015/2016", "AP"},
    {"INDIA", "INDIA", "noflag", "2014/2015", "S.L."},
    {"IRLANDA", "IRELAND", "IE", "2015/2015", "DIV.1 (75); P.L."},
    {"IRLANDA DEL NORD", "NORTHERN IRELAND", "noflag", "2015/2016", "P.L."},
    {"ISLANDA", "ICELAND", "IS", "2015/2015", "DIV.2; P.L."},
    {"ISRAELE", "ISRAEL", "IL", "2015/2016", "DIV.2; P.L. (10)"},
    {"ITALIA", "ITALY", "IT", "2015/2016", "A; A/W (2014/2015); B; D/A; D/B; D/C; D/D; D/E; D/F; D/G; D/H; D/I; LP1/A (50); LP1/B (50); LP1/C (25)"},
    {"JAMAICA", "JAMAICA", "noflag", "2014/2015", "P.L."},
    {"KAZAKISTAN", "KAZAKHSTAN", "KZ", "2015/2015", "P.L."},
    {"LATVIA", "LATVIA", "LV", "2015/2016", "P.L."},
    {"LITUANIA", "LITHUANIA", "LT", "2015/2015", "P.L."},
    {"MAROCCO", "MOROCCO", "MA", "2015/2016", "P.L."},
    {"MESSICO", "MEXICO", "MX", "2015/2015", "AP; P.A/AP (2015/2016)"},
    {"MOLDOVA", "MOLDOVA, REPUBLIC OF", "MD", "2015/2016", "P.L."},
    {"MONTENEGRO", "MONTENEGRO", "noflag", "2015/2016", "P.L."},
    {"NCA GOLD CUP", "NCA GOLD CUP", "noflag", "2013/2013", "FIFA; FIFA (2015/2015)"},
    {"NEW ZEALAND", "NEW ZEALAND", "noflag", "2014/2015", "P.L."},
    {"NORVEGIA", "NORWAY", "NO", "2015/2015", "DIV.1 (75); DIV.2; P.L."},
    {"OLANDA", "NETHERLANDS", "NL", "2015/2016", "DIV.2 (75); P.L."},
    {"OMAN", "OMAN", "noflag", "2014/2015", "P.L."},
    {"PAKISTAN", "PAKISTAN", "noflag", "2014/2015", "P.L."},
    {"PARAGUAY", "PARAGUAY", "PY", "2015/2015", "CL"},
    {"PERU", "PERU", "PE", "2015/2015", "CL"},
    {"POLONIA", "POLAND", "PL", "2015/2016", "DIV.1; P.L."},
    {"PORTOGALLO", "PORTUGAL", "PT", "2015/2016", "DIV.2 (75); P.L."},
    {"QATAR", "QATAR", "QA", "2014/2015", "S.L."},
    {"ROMANIA", "ROMANIA", "RO", "2015/2016", "DIV.1"},
    {"RUSSIA", "RUSSIA", "RU", "2015/2016", "DIV.1 (75); P.L."},
    {"SCOZIA", "SCOTLAND", "SS", "2015/2016", "DIV.1 (75); DIV.2 (60); DIV.3 (45); P.L."},
    {"SERBIA", "SERBIA", "RS", "2015/2016", "P.L."},
    {"SLOVAKIA", "SLOVAKIA", "SK", "2015/2016", "P.L."},
    {"SLOVENIA", "SLOVENIA", "SI", "2015/2016", "P.L."},
    {"SPAGNA", "SPAIN", "ES", "2015/2016", "D2/B1; D2/B2; D2/B3; D2/B4; DIV.2 (75); P.L.; P.L./W (2014/2015)"},
    {"SUD AFRICA", "SOUTH AFRICA", "ZA", "2015/2016", "P.L."},
    {"SUD AMERICA", "SOUTH AMERICA", "noflag", "2015/2015", "NCUP; U20"},
    {"SUD KOREA", "KOREA, REPUBLIC OF", "KR", "2015/2015", "KLC; P.L."},
    {"SVEZIA", "SWEDEN", "SE", "2015/2015", "DIV.2 (75); DIV.3; P.L."},
    {"SVIZZERA", "SWITZERLAND", "CH", "2015/2016", "DIV.2 (75); P.L."},
    {"TUNISIA", "TUNISIA", "TN", "2014/2015", "P.L."},
    {"TURCHIA", "TURKEY", "TR", "2015/2016", "DIV.A; DIV.B (2014/2015); P.L."},
    {"UKRAINA", "UKRAINE", "UA", "2015/2016", "P.L."},
    {"UNGHERIA", "HUNGARY", "HU", "2015/2016", "NB2; P.L."},
    {"UNITED ARAB EMIRATES", "UNITED ARAB EMIRATES", "noflag", "2015/2016", "P.L."},
    {"URUGUAY", "URUGUAY", "UY", "2015/2016", "AP"},
    {"USA", "UNITED STATES", "US", "2015/2015", "NAS (75); P.L."},
    {"VENEZUELA", "VENEZUELA", "VE", "2015/2015", "ADE"},
    {"VIETNAM", "VIETNAM", "noflag", "2015/2015", "P.L."},
    {"WOMENS WORLD CUP", "WOMENS WORLD CUP", "noflag", "2015/2015", "FIFA"},
    {"WORLD CLUB", "WORLD CLUB", "noflag", "2013/2013", "FIFA"},
    {"WORLD CUP", "WORLD CUP", "WC", "2014/2014", "FIFA"},
    {"WORLD CUP AFRICA", "WORLD CUP AFRICA", "noflag", "2014/2014", "FIFA"},
    {"WORLD CUP ASIA", "WORLD CUP ASIA", "noflag", "2018/2018", "FIFA"},
    {"WORLD CUP EURO", "WORLD CUP EURO", "noflag", "2014/2014", "FIFA"},
    {"WORLD CUP NC AMERICA E C.", "WORLD CUP NC AMERICA E C.", "noflag", "2018/2018", "FIFA"},
    {"WORLD CUP OCEANIA", "WORLD CUP OCEANIA", "noflag", "2014/2014", "FIFA"},
    {"WORLD U20", "WORLD U20", "noflag", "2015/2015", "CUP"},
};

// Builds a new list on each call; in this file its only caller is the static initialiser in
// Nazioni_Predefinite.
QList<NazionePredefinita> expandLines() {
  QList<NazionePredefinita> rows;
  for (const NationLine& line : kNationLines) {
    // "DIV.1 (75); DIV.2; P.L." gives three entries: "DIV.1 (75)", "DIV.2" and "P.L.".
    const QStringList series = QString::fromLatin1(line.series).split(QStringLiteral("; "));
    for (const QString& entry : series) {
      NazionePredefinita row;
      // Each row of a line repeats the line's names, flag code and season; the season may be
      // replaced below. `demo` keeps its default empty value.
      row.nazione = QString::fromLatin1(line.nazione);
      row.nazioneuk = QString::fromLatin1(line.nazioneuk);
      row.annocampionato = QString::fromLatin1(line.season);
      row.sigla = QString::fromLatin1(line.sigla);
      // Looks for " (", a space followed by an open parenthesis, so a parenthesis inside a series
      // name with no space before it stays part of the name.
      const qsizetype open = entry.indexOf(QLatin1String(" ("));
      // With no bracket, the row keeps the line's season and adegua 100.
      if (open < 0) {
        row.serie = entry;
      } else {
        row.serie = entry.left(open);
        // Skips the two characters " (" and drops the last character, taken to be the closing ")".
        // For example, "L.A (2014/2015)" gives serie "L.A" and inside "2014/2015".
        const QString inside = entry.mid(open + 2).chopped(1);
        // A "/" marks a season, which replaces the line's own; any other text is read as adegua.
        // So "DIV.1 (75)" yields adegua 75 with the line's season, and a bracket never sets both
        // values.
        if (inside.contains(QLatin1Char('/')))
          row.annocampionato = inside;
        else
          row.adegua = inside.toInt();
      }
      // Each entry gives exactly one row, even when a series repeats. "FIFA; FIFA (2015/2015)"
      // under the default "2013/2013" yields two FIFA rows, one with each season.
      rows.append(row);
    }
  }
  return rows;
}

}  // namespace

const QList<NazionePredefinita>& Nazioni_Predefinite() {
  // A function-local static, so C++ runs the expansion on the first call only, once even with
  // concurrent first callers. The list then lives until the program exits.
  static const QList<NazionePredefinita> rows = expandLines();
  return rows;
}
