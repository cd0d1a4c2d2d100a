/*
 * Builds a reproducible football world from a seed and a date, then renders it as the quoted value
 * tuples and DELETE statements that the server's data, schedule and live replies carry. The
 * constructor runs four steps in order: championships from the built-in list, teams with strength
 * ratings, a double round-robin season placed around today, and tallies of the results before
 * today. All draws come from one Rng in a fixed order, so the same seed, today and championship
 * limit give the same texts, and one added or removed draw changes everything drawn after it.
 * Every fixture's score and events are drawn up front. Dates before today show them in tables and
 * standings, and liveRows reveals them minute by minute against a clock.
 */
#include "tools/SyntheticData.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace localserver {

namespace {

// Nations treated as international competitions, together with any name starting with "WORLD" or
// "WOMENS". inList compares exactly and is case-sensitive, so a name must match the list's
// spelling.
const char* const kInternational[] = {"AFRICA", "AFRICA CH.LEAGUE", "ASIA CUP", "CONCACAF",
                                      "COPA AMERICA", "EURO 2016", "EURO U19", "FRIENDLIES",
                                      "NCA GOLD CUP", "SUD AMERICA"};
const char* const kEurope[] = {
    "AUSTRIA", "BELARUS", "BELGIO", "BOSNIA HERZ.", "BULGARIA", "CECA REP.", "CIPRO", "CROAZIA",
    "DANIMARCA", "ENGLAND", "ESTONIA", "FINLANDIA", "FRANCIA", "GALLES", "GEORGIA", "GERMANIA",
    "GRECIA", "IRLANDA", "IRLANDA DEL NORD", "ISLANDA", "ISRAELE", "KAZAKISTAN", "LATVIA",
    "LITUANIA", "MOLDOVA", "MONTENEGRO", "NORVEGIA", "OLANDA", "POLONIA", "PORTOGALLO",
    "ROMANIA", "RUSSIA", "SCOZIA", "SERBIA", "SLOVAKIA", "SLOVENIA", "SPAGNA", "SVEZIA",
    "SVIZZERA", "TURCHIA", "UKRAINA", "UNGHERIA"};
const char* const kSouthAmerica[] = {"ARGENTINA", "BOLIVIA", "BRASILE", "CILE", "COLOMBIA",
                                     "ECUADOR", "PARAGUAY", "PERU", "URUGUAY", "VENEZUELA"};

// Club names join two or three of these syllables, so two championships can end up with the same
// draws and need the uniqueness loop below.
const char* const kSyllables[] = {"vel", "mo", "ran", "dix", "bra", "sca", "lo", "ter", "mi",
                                  "na", "cor", "ve", "sa", "pol", "gia", "ren", "tor", "ri",
                                  "al", "ba", "mon", "te", "lu", "ci", "ser", "go", "ca",
                                  "stel", "va", "ra", "do", "fi", "ren", "zo", "bel", "la"};
// The empty entries make bare names common: four of the thirteen prefixes and five of the nine
// suffixes add nothing.
const char* const kPrefixes[] = {"AC ", "FC ", "Real ", "Sporting ", "Atletico ", "Dinamo ",
                                 "Union ", "Olimpia ", "Racing ", "", "", "", ""};
const char* const kSuffixes[] = {" United", " City", " Calcio", " 1909", "", "", "", "", ""};
const char* const kSurnames[] = {"Rossi", "Bianchi", "Ferrari", "Esposito", "Romano",
                                 "Colombo", "Ricci", "Marino", "Greco", "Bruno", "Gallo",
                                 "Conti", "De Luca", "Costa", "Giordano", "Mancini", "Rizzo",
                                 "Lombardi", "Moretti", "D'Angelo", "Fontana", "Santoro"};
// Kick-off times as zero-padded "HH:mm" strings, so sorting them as text gives time order.
// makeFixtures indexes this list modulo 10.
const char* const kKickOffs[] = {"12:30", "14:00", "15:00", "16:00", "18:00",
                                 "18:30", "19:45", "20:00", "20:45", "21:00"};

template <size_t N>
bool inList(const char* const (&list)[N], const QString& value) {
  for (const char* item : list)
    if (value == QLatin1String(item)) return true;
  return false;
}

template <size_t N>
const char* pick(Rng& rng, const char* const (&list)[N]) {
  // Uniform over the whole list, because range includes both ends.
  return list[rng.range(0, int(N) - 1)];
}

QString sqlDate(const QDate& d) { return d.toString(QStringLiteral("yyyy/MM/dd")); }

// "1" for a home win, "2" for an away win, "X" for a draw.
QString signOf(int home, int away) {
  return home > away ? QStringLiteral("1") : home < away ? QStringLiteral("2") : QStringLiteral("X");
}

// Poisson probability e^-λ·λ^k/k!, with tgamma(k+1) giving k!.
double poissonP(int k, double lambda) {
  return std::exp(-lambda) * std::pow(lambda, k) / std::tgamma(k + 1.0);
}

// A season written "first/last" moved to the years around `today`.
QString shiftSeason(const QString& season, const QDate& today) {
  // Expects "yyyy/yyyy", with the second year starting at index 5. For "2015/2016", first is 2015
  // and last is 2016.
  const int first = season.left(4).toInt();
  const int last = season.mid(5, 4).toInt();
  // A one-year season takes today's year. A two-year season starts this year from July on, else
  // last year. For "2015/2016", today in August 2024 gives "2024/2025" and today in March 2024
  // gives "2023/2024".
  const int newFirst = first == last ? today.year() : (today.month() >= 7 ? today.year() : today.year() - 1);
  return QStringLiteral("%1/%2").arg(newFirst).arg(newFirst + (last - first));
}

// Capitalises the first letter of each run of letters, so "IRLANDA DEL NORD" becomes "Irlanda Del
// Nord" and "BOSNIA HERZ." becomes "Bosnia Herz.".
QString titleCase(const QString& upper) {
  QString out = upper.toLower();
  bool start = true;
  for (QChar& c : out) {
    if (start && c.isLetter()) c = c.toUpper();
    start = !c.isLetter();
  }
  return out;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

quint64 Rng::next() {
  // Adds a fixed odd step to the state, then scrambles a copy with two xor-shift-and-multiply
  // rounds and a final xor-shift. The sequence depends only on the starting state.
  quint64 z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Keeps the top 53 bits and scales them into [0, 1), so 1.0 itself never comes out.
double Rng::uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }

// Inclusive at both ends and expects hi >= lo. range(-3, 3) gives one of seven values.
int Rng::range(int lo, int hi) { return lo + int(next() % quint64(hi - lo + 1)); }

// Multiplies uniform draws until the product falls to e^-λ or below, and returns the number of
// draws minus one. The cap of 12 draws limits a result to 11. If the first draw is already at or
// below e^-λ, the result is 0.
int Rng::poisson(double lambda) {
  const double limit = std::exp(-lambda);
  int k = 0;
  double p = 1.0;
  do {
    ++k;
    p *= uniform();
  } while (p > limit && k < 12);
  return k - 1;
}

QString sqlText(const QString& text) {
  // Doubles each single quote, then wraps the text in quotes. D'Angelo becomes 'D''Angelo' and an
  // empty text becomes ''.
  QString doubled = text;
  doubled.replace(QLatin1Char('\''), QLatin1String("''"));
  return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

QString sqlNumber(double value, int decimals) {
  // Writes fixed decimals, then trims trailing zeros and a bare point. With two decimals, 2.5
  // gives "2.5", 3.0 gives "3", and -0.001 gives "-0.00", then "-0", which the next check turns
  // into "0".
  QString s = QString::number(value, 'f', decimals);
  if (s.contains(QLatin1Char('.'))) {
    while (s.endsWith(QLatin1Char('0'))) s.chop(1);
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
  }
  if (s == QLatin1String("-0")) s = QStringLiteral("0");
  return s;
}

// Championship id and team id joined by a dash, as in "3-1005".
QString Team::idSpecial(int champId) const { return QStringLiteral("%1-%2").arg(champId).arg(id); }

double Team::mediaGol() const {
  // Goals scored plus conceded per match played. The fixed fallbacks below stand in for a team
  // that has not played yet.
  return played ? double(forH + againstH + forA + againstA) / played : 2.5;
}
double Team::statUnder() const { return played ? 100.0 * under / played : 50.0; }
double Team::idReti() const { return played ? double(forH + forA) / played : 1.2; }
double Team::idRetiCasa() const {
  const int n = wonH + drawnH + lostH;
  return n ? double(forH) / n : 1.4;
}
double Team::idRetiFuori() const {
  const int n = wonA + drawnA + lostA;
  return n ? double(forA) / n : 1.0;
}
double Team::vfRec6() const {
  // Uses at most the last six results. lastPoints is appended in round order, so these are the
  // most recent.
  const int n = std::min<int>(6, lastPoints.size());
  if (n == 0) return vf;
  int pts = 0;
  for (int i = lastPoints.size() - n; i < lastPoints.size(); ++i) pts += lastPoints[i];
  // Scales vf between 0.85 and 1.15 by the share of points won. Six wins give 18 of 18 and a
  // factor of 1.15. Three draws give 3 of 9 and a factor of 0.95.
  return vf * (0.85 + 0.3 * pts / (3.0 * n));
}

// Counts goals of one side up to and including `minute`. Both half-time scores (minute 45) and
// live scores use it.
int Fixture::goalsUntil(bool home, int minute) const {
  int n = 0;
  for (const Event& e : events)
    if (e.kind == QLatin1String("goal") && e.home == home && e.minute <= minute) ++n;
  return n;
}

// ---------------------------------------------------------------------------------------------

SyntheticData::SyntheticData(quint64 seed, QDate today, int maxChampionships)
    : today_(today) {
  // The order matters: teams need their championships, fixture goal rates need team strengths, and
  // tallies need the fixtures.
  Rng rng(seed);
  makeChampionships(rng, maxChampionships);
  makeTeams(rng);
  makeFixtures(rng);
  tallyResults();
}

void SyntheticData::makeChampionships(Rng& rng, int maxChampionships) {
  const QList<NazionePredefinita>& list = Nazioni_Predefinite();
  // A limit of zero or below takes every row. A larger limit is cut to the list's length. Ids
  // follow list order, starting at 1.
  const int count = maxChampionships > 0 ? std::min<int>(maxChampionships, list.size()) : list.size();
  for (int i = 0; i < count; ++i) {
    Championship c;
    c.id = i + 1;
    c.row = list[i];
    c.season = shiftSeason(c.row.annocampionato, today_);
    const QString& n = c.row.nazione;
    c.international = inList(kInternational, n) || n.startsWith(QLatin1String("WORLD")) ||
                      n.startsWith(QLatin1String("WOMENS"));
    // The first matching case wins. "SUD AMERICA" is in the international list, so it lands under
    // COMPETIZIONI and never under the South America area.
    if (n == QLatin1String("ITALIA")) {
      c.area = QStringLiteral("ITALIA"), c.areaId = 1;
    } else if (c.international) {
      c.area = QStringLiteral("COMPETIZIONI"), c.areaId = 4;
    } else if (inList(kEurope, n)) {
      c.area = QStringLiteral("EUROPA"), c.areaId = 2;
    } else if (inList(kSouthAmerica, n)) {
      c.area = QStringLiteral("SUD AMERICA"), c.areaId = 3;
    } else {
      c.area = QStringLiteral("ALTRE"), c.areaId = 5;
    }
    const QString& s = c.row.serie;
    // Only these three series count as a country's top flight.
    c.premier = (s == QLatin1String("A") || s == QLatin1String("P.L.") || s == QLatin1String("P.A")) ? 1 : 0;
    champs_.append(c);
  }
  Q_UNUSED(rng);
}

QString SyntheticData::uniqueClubName(Rng& rng) {
  // Draws until a name differs from every name already used in any championship. Each attempt,
  // failed ones included, uses up random draws.
  for (;;) {
    QString root;
    const int parts = rng.range(2, 3);
    for (int i = 0; i < parts; ++i) root += QLatin1String(pick(rng, kSyllables));
    root[0] = root[0].toUpper();
    QString name;
    if (rng.uniform() < 0.04)
      name = QStringLiteral("Sant'") + root;  // names with an apostrophe exercise the quoting
    else
      name = QLatin1String(pick(rng, kPrefixes)) + root + QLatin1String(pick(rng, kSuffixes));
    if (!usedNames_.contains(name)) {
      usedNames_.append(name);
      return name;
    }
  }
}

void SyntheticData::makeTeams(Rng& rng) {
  QStringList nations;  // national teams for the international competitions
  // Title-cased nation names that have a flag, each kept once, become the pool for national teams.
  for (const NazionePredefinita& r : Nazioni_Predefinite()) {
    const QString name = titleCase(r.nazione);
    if (r.sigla != QLatin1String("noflag") && !nations.contains(name)) nations.append(name);
  }
  int nextId = 1001;
  for (int c = 0; c < champs_.size(); ++c) {
    Championship& ch = champs_[c];
    // International competitions get 8 teams. Club championships get an even count from 10 to 20,
    // which the round-robin pairing needs.
    const int n = ch.international ? 8 : 2 * rng.range(5, 10);
    // A fresh copy for each competition, so the same nation can appear in several competitions but
    // never twice in one.
    QStringList pool = nations;
    for (int i = 0; i < n; ++i) {
      Team t;
      t.id = nextId++;
      t.champ = c;
      if (ch.international)
        t.name = pool.takeAt(rng.range(0, int(pool.size()) - 1));
      else
        t.name = uniqueClubName(rng);
      // Base strength from 40 to 90, skewed towards the low end by the power 1.2. The home rating
      // is 5–15% above it, the away rating 5–15% below it, and the historic rating within ±10%.
      // All are rounded to two decimals.
      const double s = 40.0 + 50.0 * std::pow(rng.uniform(), 1.2);
      t.vf = std::round(s * 100) / 100;
      t.vfca = std::round(s * (1.05 + 0.10 * rng.uniform()) * 100) / 100;
      t.vffu = std::round(s * (0.85 + 0.10 * rng.uniform()) * 100) / 100;
      t.historic = std::round(s * (0.9 + 0.2 * rng.uniform()) * 100) / 100;
      // A championship holds indices into teams_, not team ids. Ids start at 1001 and run on
      // across all championships.
      ch.teams.append(int(teams_.size()));
      teams_.append(t);
    }
  }
}

QString SyntheticData::playerName(Rng& rng) const {
  // A random capital initial and a surname, such as "K. Rossi".
  return QStringLiteral("%1. %2").arg(QChar('A' + rng.range(0, 25))).arg(QLatin1String(pick(rng, kSurnames)));
}

void SyntheticData::makeFixtures(Rng& rng) {
  int nextId = 500001;
  for (int c = 0; c < champs_.size(); ++c) {
    const Championship& ch = champs_[c];
    const int n = ch.teams.size();
    // A double round-robin of n teams has 2(n−1) rounds of n/2 matches each.
    const int rounds = 2 * (n - 1);
    // Place the season so that today falls inside it: about `played` rounds are behind us,
    // and the round of this week lands within three days of today.
    const int played = int(rounds * (0.35 + 0.4 * rng.uniform()));
    const int dayShift = rng.range(-3, 3);
    const int timeBase = rng.range(0, 9);
    // Round-robin by the circle method: team 0 stays, the others turn.
    QList<int> order;
    for (int i = 0; i < n; ++i) order.append(i);
    for (int r = 0; r < rounds; ++r) {
      const bool second = r >= n - 1;
      const int rr = second ? r - (n - 1) : r;
      QList<int> rot = order;
      // The circle method: team 0 stays put and the other n−1 turn by rr places. Position m then
      // meets position n−1−m.
      std::rotate(rot.begin() + 1, rot.begin() + 1 + (rr % (n - 1)), rot.end());
      for (int m = 0; m < n / 2; ++m) {
        int a = rot[m], b = rot[n - 1 - m];
        // Alternates home and away by the parity of m + rr, so a team does not stay at home round
        // after round. The second half repeats the first with sides swapped, so every pair meets
        // once at each ground.
        if ((m + rr) % 2 == 1) std::swap(a, b);
        if (second) std::swap(a, b);
        Fixture f;
        f.id = nextId++;
        f.champ = c;
        f.round = r + 1;
        // Matches are a week apart, moved by dayShift. Every third pairing (m % 3 == 2) is played
        // a day later.
        f.date = today_.addDays(7 * (r - played) + dayShift + (m % 3 == 2 ? 1 : 0));
        f.time = QLatin1String(kKickOffs[(timeBase + m) % 10]);
        f.home = ch.teams[a];
        f.away = ch.teams[b];
        const Team& h = teams_[f.home];
        const Team& w = teams_[f.away];
        // Goal rates compare the home side's home rating with the visitors' away rating. For equal
        // base strength s, the ratio is 1.1s/0.9s ≈ 1.22, so λhome ≈ 1.45·1.19 ≈ 1.72 and λaway ≈
        // 1.15·0.84 ≈ 0.97. Both are kept within 0.2 to 4.
        f.lambdaHome = std::clamp(1.45 * std::pow(h.vfca / w.vffu, 0.85), 0.2, 4.0);
        f.lambdaAway = std::clamp(1.15 * std::pow(w.vffu / h.vfca, 0.85), 0.2, 4.0);
        // Scores are drawn for future matches too. Only the date decides whether they are shown.
        f.goalsHome = rng.poisson(f.lambdaHome);
        f.goalsAway = rng.poisson(f.lambdaAway);
        QList<Event> ev;
        for (int g = 0; g < f.goalsHome + f.goalsAway; ++g)
          ev.append({QStringLiteral("goal"), rng.range(1, 90), playerName(rng), g < f.goalsHome});
        const int cards = rng.range(0, 3);
        for (int k = 0; k < cards; ++k)
          ev.append({rng.uniform() < 0.1 ? QStringLiteral("redcard") : QStringLiteral("yellowcard"),
                     rng.range(1, 90), playerName(rng), rng.uniform() < 0.5});
        // Orders events by minute. Being stable, it keeps goals ahead of cards at the same minute.
        // liveTuple relies on this order to stop at the first later event.
        std::stable_sort(ev.begin(), ev.end(),
                         [](const Event& x, const Event& y) { return x.minute < y.minute; });
        f.events = ev;
        fixtures_.append(f);
      }
    }
  }
}

void SyntheticData::tallyResults() {
  for (const Fixture& f : fixtures_) {
    // Only matches dated before today count, matching the results that listCalendario shows as
    // played.
    if (f.date >= today_) continue;
    Team& h = teams_[f.home];
    Team& a = teams_[f.away];
    const int gh = f.goalsHome, ga = f.goalsAway;
    h.played++, a.played++;
    // "Under" means at most two goals in the match.
    if (gh + ga <= 2) h.under++, a.under++;
    h.forH += gh, h.againstH += ga;
    a.forA += ga, a.againstA += gh;
    if (gh > ga) {
      h.wonH++, a.lostA++;
      // Fixtures are stored by championship and then by round, so each team's lastPoints is in
      // playing order.
      h.lastPoints.append(3), a.lastPoints.append(0);
    } else if (gh < ga) {
      h.lostH++, a.wonA++;
      h.lastPoints.append(0), a.lastPoints.append(3);
    } else {
      h.drawnH++, a.drawnA++;
      h.lastPoints.append(1), a.lastPoints.append(1);
    }
  }
}

// ---------------------------------------------------------------------------------------------

QString SyntheticData::listTabellone() const {
  QString out;
  for (const Championship& ch : champs_) {
    // Each championship's rows follow a DELETE of its old rows. Every statement and tuple ends
    // with '|'.
    out += QStringLiteral("DELETE FROM tabellone WHERE idcampionato=%1|").arg(ch.id);
    for (int ti : ch.teams) {
      const Team& t = teams_[ti];
      const QStringList v = {
          sqlText(ch.season), sqlText(ch.row.nazione), sqlText(ch.row.serie), sqlText(t.name),
          QString::number(t.wonH), QString::number(t.drawnH), QString::number(t.lostH),
          QString::number(t.forH), QString::number(t.againstH),
          QString::number(t.wonA), QString::number(t.drawnA), QString::number(t.lostA),
          QString::number(t.forA), QString::number(t.againstA),
          QString::number(t.played),
          QString::number(t.wonH + t.wonA), QString::number(t.drawnH + t.drawnA),
          QString::number(t.lostH + t.lostA), QString::number(t.forH + t.forA),
          QString::number(t.againstH + t.againstA), QString::number(t.points()),
          sqlNumber(t.vf), sqlNumber(t.vfca), sqlNumber(t.vffu), sqlNumber(t.historic),
          sqlNumber(t.vfRec6()), sqlText(t.idSpecial(ch.id)), QString::number(ch.id),
          QString::number(t.id), sqlText(QStringLiteral("REGOLARE")), sqlText(QStringLiteral("NORMALE"))};
      out += QLatin1Char('(') + v.join(QLatin1Char(',')) + QLatin1String(")|");
    }
  }
  return out;
}

QString SyntheticData::listCalendario() const {
  QString out;
  int c = -1;
  for (const Fixture& f : fixtures_) {
    const Championship& ch = champs_[f.champ];
    // Fixtures are stored grouped by championship, so the DELETE is written once, where a new
    // championship starts.
    if (f.champ != c) {
      c = f.champ;
      out += QStringLiteral("DELETE FROM calendario WHERE idcampionato=%1|").arg(ch.id);
    }
    // Matches from today on carry unquoted '' scores and a quoted empty sign. sqlText of an empty
    // text also gives ''.
    const bool done = f.date < today_;
    const int h1 = f.goalsUntil(true, 45), a1 = f.goalsUntil(false, 45);
    const QString empty = QStringLiteral("''");
    const QStringList v = {
        sqlText(ch.row.nazione), sqlText(ch.row.serie), QString::number(f.round),
        sqlText(sqlDate(f.date)), sqlText(teams_[f.home].name), sqlText(teams_[f.away].name),
        done ? QString::number(f.goalsHome) : empty, done ? QString::number(f.goalsAway) : empty,
        sqlText(done ? signOf(f.goalsHome, f.goalsAway) : QString()),
        done ? QString::number(h1) : empty, done ? QString::number(a1) : empty,
        sqlText(done ? signOf(h1, a1) : QString()), sqlText(QStringLiteral("REGOLARE")),
        sqlText(QStringLiteral("NORMALE")), QString::number(ch.id),
        QString::number(teams_[f.home].id), QString::number(teams_[f.away].id)};
    out += QLatin1Char('(') + v.join(QLatin1Char(',')) + QLatin1String(")|");
  }
  return out;
}

QString SyntheticData::listNazioni() const {
  // The deletes come first, one per nation and series, so that two rows of one pair (two
  // seasons) both survive.
  QString deletes, rows;
  QSet<QString> seen;
  for (const Championship& ch : champs_) {
    const QString key = ch.row.nazione + QLatin1Char('\n') + ch.row.serie;
    if (!seen.contains(key)) {
      seen.insert(key);
      deletes += QStringLiteral("DELETE FROM nazioni WHERE nazione=%1 AND serie=%2|")
                     .arg(sqlText(ch.row.nazione), sqlText(ch.row.serie));
    }
    const QStringList v = {sqlText(ch.row.nazione), sqlText(ch.row.nazioneuk),
                           sqlText(ch.row.serie),   sqlText(ch.season),
                           sqlText(ch.row.demo),    sqlText(ch.row.sigla),
                           QString::number(ch.row.adegua)};
    rows += QLatin1Char('(') + v.join(QLatin1Char(',')) + QLatin1String(")|");
  }
  return deletes + rows;
}

QString SyntheticData::listFlags() const {
  // Each nation with a flag, and the national teams by their team name, which the flag lookup
  // tries when the nation has none.
  QString out;
  QSet<QString> seen;
  // Writes one DELETE and one tuple per name. A name seen before, whether a nation or a team, is
  // skipped.
  auto add = [&](const QString& name, const QString& code) {
    if (seen.contains(name)) return;
    seen.insert(name);
    out += QStringLiteral("DELETE FROM flags WHERE nazione=%1|").arg(sqlText(name));
    out += QStringLiteral("(%1,%2)|").arg(sqlText(name), sqlText(code));
  };
  for (const Championship& ch : champs_)
    if (ch.row.sigla != QLatin1String("noflag")) add(ch.row.nazione, ch.row.sigla);
  for (const Championship& ch : champs_) {
    if (!ch.international) continue;
    for (int ti : ch.teams)
      for (const NazionePredefinita& r : Nazioni_Predefinite())
        if (titleCase(r.nazione) == teams_[ti].name && r.sigla != QLatin1String("noflag")) {
          add(teams_[ti].name, r.sigla);
          break;
        }
  }
  return out;
}

QString SyntheticData::vfcalcioTuple(const Team& t) const {
  const Championship& ch = champs_[t.champ];
  // Goal figures are per-match averages scaled by 40, with 45% and 55% shares. An idReti of 1.2
  // gives 48, 21.6 and 26.4.
  const double gol = t.idReti() * 40.0;
  const QStringList v = {
      QString::number(ch.id), QString::number(t.id), sqlText(t.idSpecial(ch.id)), sqlText(t.name),
      sqlText(ch.international ? QStringLiteral("INTERNAZIONALE") : QStringLiteral("CAMPIONATO")),
      sqlText(ch.row.nazione), sqlText(ch.row.serie), sqlText(QStringLiteral("REGOLARE")),
      sqlText(QStringLiteral("NORMALE")), sqlText(ch.season),
      sqlNumber(t.vf), sqlNumber(t.vfca), sqlNumber(t.vffu),
      sqlNumber(t.vf * 0.97), sqlNumber(t.vf * 1.03), sqlNumber(t.vfca * 0.97),
      sqlNumber(t.vfca * 1.03), sqlNumber(t.vffu * 0.97), sqlNumber(t.vffu * 1.03),
      sqlNumber(t.vfRec6()), sqlNumber(gol), sqlNumber(gol * 0.45), sqlNumber(gol * 0.55),
      sqlNumber(t.idRetiCasa() * 40.0 * 0.45), sqlNumber(t.idRetiCasa() * 40.0 * 0.55),
      sqlNumber(t.idRetiFuori() * 40.0 * 0.45), sqlNumber(t.idRetiFuori() * 40.0 * 0.55),
      sqlNumber(t.mediaGol()), sqlNumber(t.statUnder()), sqlNumber(t.idRetiCasa()),
      sqlNumber(t.idRetiFuori()), sqlNumber(t.idReti())};
  return QLatin1Char('(') + v.join(QLatin1Char(',')) + QLatin1Char(')');
}

QString SyntheticData::listVfCalcio() const {
  QString out;
  for (const Team& t : teams_) out += vfcalcioTuple(t) + QLatin1Char('|');
  return out;
}

QString SyntheticData::listZone() const {
  QString out;
  for (const Championship& ch : champs_) {
    const QStringList v = {sqlText(ch.row.nazione), sqlText(ch.row.serie), QString::number(ch.id),
                           sqlText(ch.area), QString::number(ch.premier), QString::number(ch.areaId)};
    out += QLatin1Char('(') + v.join(QLatin1Char(',')) + QLatin1String(")|");
  }
  return out;
}

Odds SyntheticData::odds(const Fixture& f) const {
  double p1 = 0, px = 0, p2 = 0, under = 0, gol = 0;
  // Sums a 0–10 by 0–10 grid of independent Poisson scores. The home, draw and away chances are
  // rescaled to add up to 1. The under and both-score chances are left as summed.
  for (int i = 0; i <= 10; ++i)
    for (int j = 0; j <= 10; ++j) {
      const double p = poissonP(i, f.lambdaHome) * poissonP(j, f.lambdaAway);
      (i > j ? p1 : i == j ? px : p2) += p;
      if (i + j <= 2) under += p;
      if (i > 0 && j > 0) gol += p;
    }
  const double total = p1 + px + p2;
  p1 /= total, px /= total, p2 /= total;
  // The bookmaker's margin: every price is cut so that the implied chances add up above 100%.
  const double margin = 1.07;
  auto price = [margin](double p) {
    // A chance below 0.005 is treated as 0.005, and no price goes under 1.01. A chance of 0.5
    // gives 100/(0.5·1.07) ≈ 186.9, rounded to 187, so a price of 1.87. The highest possible price
    // is 186.92.
    return std::max(1.01, std::round(100.0 / (std::max(p, 0.005) * margin)) / 100.0);
  };
  return {price(p1), price(px), price(p2), price(under), price(1 - under), price(gol),
          price(1 - gol), price(p1 + px), price(px + p2), price(p1 + p2)};
}

QString SyntheticData::palinsestoItem(const Fixture& f, int schedule, int event) const {
  const Championship& ch = champs_[f.champ];
  const Team& h = teams_[f.home];
  const Team& a = teams_[f.away];
  const Odds o = odds(f);
  const QStringList v = {
      sqlText(sqlDate(f.date)), sqlText(QStringLiteral("VMXBET")), QString::number(schedule),
      QString::number(event), sqlText(ch.row.nazione), sqlText(ch.row.serie), sqlText(f.time),
      sqlText(h.name), sqlText(a.name), sqlNumber(o.q1), sqlNumber(o.qx), sqlNumber(o.q2),
      sqlNumber(o.qunder), sqlNumber(o.qover), sqlNumber(o.qsigol), sqlNumber(o.qnogol),
      sqlNumber(o.qds1x), sqlNumber(o.qdsx2), sqlNumber(o.qds12), QString::number(ch.id),
      QString::number(h.id), QString::number(a.id), sqlText(QString()),
      sqlNumber(h.vf), sqlNumber(a.vf), sqlNumber(h.vfca), sqlNumber(h.vffu),
      sqlNumber(a.vfca), sqlNumber(a.vffu),
      sqlNumber(h.mediaGol()), sqlNumber(h.statUnder()), sqlNumber(h.idReti()),
      sqlNumber(h.idRetiCasa()), sqlNumber(h.idRetiFuori()),
      sqlNumber(a.mediaGol()), sqlNumber(a.statUnder()), sqlNumber(a.idReti()),
      sqlNumber(a.idRetiCasa()), sqlNumber(a.idRetiFuori())};
  // Unlike the other lists, a schedule item is not wrapped in parentheses.
  return v.join(QLatin1Char(','));
}

QString SyntheticData::listPaliStatements(int days) const {
  Q_UNUSED(days);
  // The new schedules replace those from today on; schedules older than a month go.
  return QStringLiteral("DELETE FROM palinsesti WHERE datac>='%1'|DELETE FROM palinsesti WHERE datac<'%2'|")
      .arg(sqlDate(today_), sqlDate(today_.addDays(-30)));
}

// Covers today and the following days−1 days. Fixtures of each day are ordered by kick-off text.
QString SyntheticData::listPalinsesti(int days) const {
  QString out;
  for (int d = 0; d < days; ++d) {
    const QDate day = today_.addDays(d);
    QList<const Fixture*> matches;
    for (const Fixture& f : fixtures_)
      if (f.date == day) matches.append(&f);
    std::stable_sort(matches.begin(), matches.end(), [](const Fixture* x, const Fixture* y) {
      return x->time < y->time;
    });
    // One schedule number per day, from 100 to 999, taken from the Julian day. Event numbers
    // restart at 1 for each day.
    const int schedule = 100 + int(day.toJulianDay() % 900);
    int event = 0;
    for (const Fixture* f : matches) out += palinsestoItem(*f, schedule, ++event) + QLatin1Char('|');
  }
  return out;
}

QString SyntheticData::listSchedules(int days) const {
  QString out;
  // One date per day from today on, each followed by '|'.
  for (int d = 0; d < days; ++d) out += sqlDate(today_.addDays(d)) + QLatin1Char('|');
  return out;
}

LiveState SyntheticData::liveState(const Fixture& f, const QDateTime& now) {
  LiveState s;
  const QDateTime kickOff(f.date, QTime::fromString(f.time, QStringLiteral("HH:mm")));
  // Whole minutes since kick-off. A kick-off still ahead returns the default state, which is not
  // started.
  const qint64 elapsed = kickOff.secsTo(now) / 60;  // minutes since kick-off
  if (elapsed < 0) return s;
  s.started = true;
  // Minutes 0–46 show 1 to 45, so 44, 45 and 46 all show 45, as stoppage time. Minutes 47–61 are
  // the break. From minute 62 the second half counts from 46: minute 70 gives 54, and 107 and 108
  // stay at 90. From minute 109 the match is finished.
  if (elapsed < 47) {
    s.minute = std::clamp<int>(int(elapsed) + 1, 1, 45);
    s.minuteText = QString::number(s.minute);
  } else if (elapsed < 62) {
    s.minute = 45;
    s.halfTimeReached = true;
    s.minuteText = QStringLiteral("1°T");
  } else if (elapsed < 109) {
    s.minute = std::clamp<int>(46 + int(elapsed) - 62, 46, 90);
    s.halfTimeReached = true;
    s.minuteText = QString::number(s.minute);
  } else {
    s.minute = 90;
    s.halfTimeReached = true;
    s.finished = true;
    s.minuteText = QStringLiteral("FINE");
  }
  return s;
}

QString SyntheticData::liveTuple(const Fixture& f, const QDateTime& now) const {
  const Championship& ch = champs_[f.champ];
  const LiveState s = liveState(f, now);
  const QString empty = QStringLiteral("''");
  // The score so far comes from minute `s.minute` on. The half-time score is taken at minute 45,
  // but it is written only once half-time is reached.
  const int g1 = f.goalsUntil(true, s.minute), g2 = f.goalsUntil(false, s.minute);
  const int h1 = f.goalsUntil(true, 45), h2 = f.goalsUntil(false, 45);
  QString events, message;
  int home = 0, away = 0;
  for (const Event& e : f.events) {
    // Events are sorted by minute, so the first later event ends the loop. A match not yet started
    // lists no events and no message.
    if (!s.started || e.minute > s.minute) break;
    if (e.kind == QLatin1String("goal")) {
      (e.home ? home : away)++;
      // The latest goal's token is the scoring team's name, then the minute and the scorer.
      message = QStringLiteral("%1|%2|%3").arg(teams_[e.home ? f.home : f.away].name).arg(e.minute).arg(e.player);
    }
    // Each token carries the kind, minute, player and side, then the running score after that
    // event, and ends with '#'.
    events += QStringLiteral("%1|%2|%3||%4|%5-%6#")
                  .arg(e.kind).arg(e.minute).arg(e.player)
                  .arg(e.home ? QStringLiteral("casa") : QStringLiteral("ospite"))
                  .arg(home).arg(away);
  }
  // Empty before kick-off, "1T" in the first half, "2T" from the break on, and "FT" at the end.
  const QString phase = !s.started ? QString()
                        : s.finished ? QStringLiteral("FT")
                        : s.halfTimeReached ? QStringLiteral("2T") : QStringLiteral("1T");
  const QStringList v = {
      sqlText(ch.row.nazione), sqlText(ch.row.serie), QString::number(f.round),
      sqlText(sqlDate(f.date)), sqlText(teams_[f.home].name), sqlText(teams_[f.away].name),
      s.started ? QString::number(g1) : empty, s.started ? QString::number(g2) : empty,
      // A running match carries the sign of its score so far, as a finished one its final sign.
      sqlText(s.started ? signOf(g1, g2) : QString()),
      s.halfTimeReached ? QString::number(h1) : empty, s.halfTimeReached ? QString::number(h2) : empty,
      sqlText(s.halfTimeReached ? signOf(h1, h2) : QString()), sqlText(ch.season),
      sqlText(QStringLiteral("REGOLARE")), sqlText(f.time), sqlText(s.minuteText), sqlText(phase),
      sqlText(message), sqlText(phase),
      empty, empty, QString::number(f.id % 100000),
      sqlText(ch.row.nazione + QLatin1Char(' ') + ch.row.serie), QString::number(f.id),
      QString::number(ch.id), QString::number(teams_[f.home].id), QString::number(teams_[f.away].id),
      sqlText(events), empty, empty};
  return QLatin1Char('(') + v.join(QLatin1Char(',')) + QLatin1Char(')');
}

QString SyntheticData::liveRows(QDate date, const QDateTime& now) const {
  QList<const Fixture*> matches;
  for (const Fixture& f : fixtures_)
    if (f.date == date) matches.append(&f);
  std::stable_sort(matches.begin(), matches.end(),
                   [](const Fixture* x, const Fixture* y) { return x->time < y->time; });
  QString out;
  // Rows end with '§' rather than '|', because the message and event fields inside a row already
  // hold '|'.
  for (const Fixture* f : matches) out += liveTuple(*f, now) + QChar(0x00A7);
  return out;
}

// Counts the same fixtures that liveRows lists for the date, without building any rows.
int SyntheticData::liveMatchCount(QDate date) const {
  int n = 0;
  for (const Fixture& f : fixtures_)
    if (f.date == date) ++n;
  return n;
}

}  // namespace localserver
