// Synthetic football data for the local server, all drawn from one seed: the championships of
// the built-in list, their teams with strengths, a season of fixtures and results placed around
// a given day, standings, team statistics, zones, the schedules of the coming days with odds,
// and the live state of a day's matches. The same seed and day always give the same data.
#pragma once

#include "core/Nazioni_Predefinite.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace localserver {

// Deterministic generator (SplitMix64): the same seed gives the same sequence everywhere.
class Rng {
 public:
  explicit Rng(quint64 seed) : state_(seed) {}
  quint64 next();
  double uniform();              // [0, 1)
  int range(int lo, int hi);     // lo..hi inclusive
  int poisson(double lambda);

 private:
  quint64 state_;
};

struct Event {
  QString kind;    // "goal", "yellowcard", "redcard"
  int minute = 0;  // 1..90
  QString player;
  bool home = true;
};

struct Team {
  int id = 0;
  int champ = 0;  // index into championships
  QString name;
  double vf = 0, vfca = 0, vffu = 0;  // overall, home, away strength
  double historic = 0;                // forzastor
  // From the played fixtures of the season.
  int played = 0, under = 0;
  int wonH = 0, drawnH = 0, lostH = 0, forH = 0, againstH = 0;
  int wonA = 0, drawnA = 0, lostA = 0, forA = 0, againstA = 0;
  QList<int> lastPoints;  // points of each played match, oldest first

  QString idSpecial(int champId) const;
  int points() const { return 3 * (wonH + wonA) + drawnH + drawnA; }
  double mediaGol() const;
  double statUnder() const;
  double idReti() const;
  double idRetiCasa() const;
  double idRetiFuori() const;
  double vfRec6() const;
};

struct Championship {
  int id = 0;  // idcampionato
  NazionePredefinita row;
  QString season;  // the built-in season moved to the current years
  QString area;    // zone name
  int areaId = 0;
  int premier = 0;
  bool international = false;
  QList<int> teams;  // indexes into teams
};

struct Fixture {
  int id = 0;  // idincontro
  int champ = 0;
  int round = 0;
  QDate date;
  QString time;  // "HH:mm"
  int home = 0, away = 0;  // indexes into teams
  int goalsHome = 0, goalsAway = 0;
  QList<Event> events;  // in minute order
  double lambdaHome = 0, lambdaAway = 0;

  int goalsUntil(bool home, int minute) const;
};

// The live state of a fixture at a moment.
struct LiveState {
  bool started = false;
  bool finished = false;
  bool halfTimeReached = false;
  int minute = 0;  // last minute whose events count
  QString minuteText;  // "", "37", "1°T", "FINE"
};

struct Odds {
  double q1, qx, q2, qunder, qover, qsigol, qnogol, qds1x, qdsx2, qds12;
};

class SyntheticData {
 public:
  // `maxChampionships` 0 takes every championship of the built-in list.
  SyntheticData(quint64 seed, QDate today, int maxChampionships = 0);

  QDate today() const { return today_; }
  const QList<Championship>& championships() const { return champs_; }
  const QList<Team>& teams() const { return teams_; }
  const QList<Fixture>& fixtures() const { return fixtures_; }

  // Lists in the download format: items each followed by "|". The value items are the
  // parenthesised tuples of the INSERT heads of the import (bare for `palinsesti`); the
  // statement items are DELETEs of rows the new data replaces.
  QString listTabellone() const;
  QString listCalendario() const;
  QString listNazioni() const;
  QString listFlags() const;
  QString listVfCalcio() const;
  QString listZone() const;
  QString listPaliStatements(int days) const;
  QString listPalinsesti(int days) const;
  // The schedule dates on offer, each followed by "|".
  QString listSchedules(int days) const;

  // Live rows of the matches played on `date`, seen at `now`: parenthesised tuples of the
  // live INSERT, each followed by "§". Empty when no match falls on that date.
  QString liveRows(QDate date, const QDateTime& now) const;
  int liveMatchCount(QDate date) const;

  static LiveState liveState(const Fixture& f, const QDateTime& now);
  Odds odds(const Fixture& f) const;

 private:
  void makeChampionships(Rng& rng, int maxChampionships);
  void makeTeams(Rng& rng);
  void makeFixtures(Rng& rng);
  void tallyResults();
  QString uniqueClubName(Rng& rng);
  QString playerName(Rng& rng) const;
  QString vfcalcioTuple(const Team& t) const;
  QString palinsestoItem(const Fixture& f, int schedule, int event) const;
  QString liveTuple(const Fixture& f, const QDateTime& now) const;

  QDate today_;
  QList<Championship> champs_;
  QList<Team> teams_;
  QList<Fixture> fixtures_;
  QStringList usedNames_;
};

// SQL literal of a text: between apostrophes, apostrophes doubled.
QString sqlText(const QString& text);
// SQL literal of a number with "." and at most `decimals` decimals (no trailing zeros).
QString sqlNumber(double value, int decimals = 2);

}  // namespace localserver
