// The automatic systems engine. A candidate build runs the prediction engine over the schedule
// rows of the chosen days, championships and hours and keeps the bets worth playing in the
// scratch table `sistemi`; each generator call then builds one system (a multiple bet of several
// events) from counts per bet type, greedily, best-ranked candidates first, and appends it to
// `sistemiok`. The events of every system of a run are also kept in the engine's event lists,
// which the `Sis_*` properties read. No widgets here.
//
// Every value from a schedule row reaches SQL bound; orderings end on `rowid`, so a run gives
// the same systems every time; a failing build or generator call leaves tables and run state as
// they were before it (the error goes to the caller).
//
// The generator reads each step's ranking once per run, as far as the calls reach into it, and
// keeps where each home team stands in the event lists: a call costs about the same at the end
// of a long run as at its start (the rankings are read again when anything else wrote to the
// scratch database between two calls).
#pragma once

#include "core/PredictionSession.h"
#include "platform/Database.h"
#include "prediction/cls_PronosticiEngine.h"
#include "systems/CandidateRules.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <map>
#include <functional>
#include <optional>
#include <vector>

// Which schedule rows a candidate build reads: the chosen days ("yyyy/mm/dd"), the ticked
// championships (none: every championship) and the hour window (the hour is the number in the
// first two characters of `orac`; each bound, when given, is included).
struct ScheduleChoice {
  QStringList date;
  std::optional<QSet<qlonglong>> campionati;
  std::optional<double> oraDa, oraA;
};

// A progress bar the one-date builder drives, when one is given.
class BarraAvanzamento {
 public:
  virtual ~BarraAvanzamento() = default;
  virtual void Min() = 0;                             // empties the bar
  virtual void Avanzamento(int Max, int Valore) = 0;  // fills it to Valore / Max
};

class cls_SitemiEngine {
 public:
  // The prediction of one match from its two team keys.
  using Pronosticatore =
      std::function<PredictionResult(const QString& casa, const QString& ospite)>;

  // Creating an engine drops and creates `sistemi` and `sistemiok` on `memoria` (empty, with
  // their indexes). The builders' predictions read `session` through a prediction engine of
  // their own; `schedules` is where `Inizializza_Sistemi_Velmo` reads `palinsesti` (the
  // in-memory copy of velmo.db when none is given), `file` where the one-date builder does
  // (velmo.db when none is given). A failing statement goes to the caller.
  explicit cls_SitemiEngine(DbConnection& memoria,
                            PredictionSession& session = PredictionSession::shared(),
                            DbConnection* schedules = nullptr, DbConnection* file = nullptr);
  cls_SitemiEngine();  // on the program's scratch database and session

  // Replaces the real prediction engine (tests, stubs); an empty function restores it.
  void setPronosticatore(Pronosticatore p);

  // Candidate builder of the systems window's runs: empties both tables, writes the candidates of
  // the chosen rows (rows without a prediction, or whose ids are missing or no whole numbers,
  // give none) and resets the run (lists sized to 10,000 events, counters 0, next system 1).
  void Inizializza_Sistemi_Velmo(const ScheduleChoice& scelta);

  // Candidate builder for one date ("yyyy/mm/dd") from velmo.db with the caller's thresholds;
  // lists sized to 1,000 events; only the four counters of `Genera_Sistema_Utente` are reset.
  void Inizializza_Sistemi_Utente(const QString& Data_Pali_YYYY_MM_DD, BarraAvanzamento* Barra,
                                  const UserThresholds& soglie);

  // One system from the eight bet types "1X2", "DS", "UNOV", "UN", "OV", "GO", "NG", "GONG":
  // type k is on when Tipo_Giocatak equals k. True when the system was written to `sistemiok`;
  // False when the candidates did not supply every event asked for (nothing written).
  bool Genera_Sistema_Velmo(int32_t Tipo_Giocata1, int32_t Tipo_Giocata2, int32_t Tipo_Giocata3,
                            int32_t Tipo_Giocata4, int32_t Tipo_Giocata5, int32_t Tipo_Giocata6,
                            int32_t Tipo_Giocata7, int32_t Tipo_Giocata8, int16_t Qta_1X2,
                            int16_t Qta_DS, int16_t Qta_UO, int16_t Qta_GN, int16_t Qta_Under,
                            int16_t Qta_Over, int16_t Qta_Gol, int16_t Qta_NoGol,
                            const QString& Ora_Maggiore_di = QString());

  // One system from the four types "1X2", "DS", "UNOV", "GONG", each moving one rank down its
  // ranking per call, with no exclusion of home teams.
  bool Genera_Sistema_Utente(int32_t Tipo_Giocata1, int32_t Tipo_Giocata2, int32_t Tipo_Giocata3,
                             int32_t Tipo_Giocata4, int16_t Qta_1X2, int16_t Qta_DS, int16_t Qta_UO,
                             int16_t Qta_GN, const QString& Ora_Maggiore_di = QString());

  // A system of `NumeroEventi` events into the event lists only, from the tables `sistemi_1X2`,
  // `sistemi_UNOV` and `sistemi_GONG` of the scratch database (read in ascending order of their
  // ranking column for `TipoBolletta` 0 or 1, descending for 2). A `TipoBolletta` outside 0..2 or
  // no type on leaves everything as it was.
  void Genera_Sistema_OLD(int16_t NumeroEventi, int32_t TipoBolletta, int32_t Tipo_Giocata1,
                          int32_t Tipo_Giocata2, int32_t Tipo_Giocata3, int32_t Tipo_Giocata4,
                          const QString& Ora_Maggiore_di = QString());

  // Entry idx of an event list; empty outside 0..its last entry (and before the first build).
  QString Sis_Casa(int idx) const;
  QString Sis_Ospite(int idx) const;
  QString Sis_Idcasa(int idx) const;
  QString Sis_Idospite(int idx) const;
  QString Sis_Idcampionato(int idx) const;
  QString Sis_Pronox(int idx) const;
  QString Sis_Quota(int idx) const;
  // The number of events the last generator call asked for, as text.
  QString NumeroEventi() const;

  // Number of event-list entries in use: the last system's events end here.
  int16_t xSis_Conta = 0;

  // Run state, read by tests and the window.
  int16_t Conta_1X2() const { return conta1X2_; }
  int16_t Conta_DS() const { return contaDS_; }
  int16_t Conta_UNOV() const { return contaUNOV_; }
  int16_t Conta_GONG() const { return contaGONG_; }
  int16_t Conta_UN() const { return contaUN_; }
  int16_t Conta_OV() const { return contaOV_; }
  int16_t Conta_GO() const { return contaGO_; }
  int16_t Conta_NG() const { return contaNG_; }
  int16_t Prossimo_SisId() const { return prossimoSisId_; }
  // Highest usable list entry (10,000 or 1,000 after a build; -1 before any).
  int capacita() const { return int(eventi_.size()) - 1; }

 private:
  struct Evento {
    QString casa, ospite, idcasa, idospite, idcampionato, pronox, quota;
    std::optional<double> quotaNum;  // the odds as a number (none when the row held none)
    std::optional<qlonglong> idCasaNum, idOspiteNum, idCampionatoNum;
  };
  struct RunState;
  // One step's ranking of `sistemi` (its filter, lowest first, equal values in row order), read
  // as far as the calls of the run have reached.
  struct Classifica {
    QString sql;  // the ranking, with LIMIT ?1 OFFSET ?2
    std::vector<Evento> righe;
    bool finita = false;
  };

  static Evento eventoDi(const DbQuery& q);
  const Evento* riga(Classifica& c, int i);  // rank i (from 0), nothing past the last
  // Takes `count` candidates of a ranking as events at xSis_Conta + 1 onward, after skipping
  // `offset`; with `start` (xSis_Conta when the call began) the used home teams are left out
  // first, and the skip counts the candidates left.
  void takeEvents(const char* filter, const char* order, int offset, int count,
                  std::optional<int> start, double& totale);
  void appendEvent(const Evento& e);
  // Whether home team `casa` holds a list entry in da..a (of that parity, -1 either).
  bool usata(qlonglong casa, int da, int a, int parita = -1) const;
  // Writes the last `count` events as system `Prossimo_SisId` with total odds `totale`.
  void writeSystem(int count, double totale);
  // One generator call: `steps` takes the events from `start` on into the lists, multiplying
  // `totale`; a call that got every event asked for writes the system. Tables and run state come
  // back as they were when a step fails.
  bool generate(long asked, const std::function<void(int start, double& totale)>& steps);
  void resetLists(int upper);
  Pronosticatore pronosticatoreFor(cls_PronosticiEngine& engine) const;
  // Reads rows, predicts and writes the candidates in one transaction (tables emptied first).
  template <class Rule>
  void buildCandidates(Recordset& rows, const std::optional<QSet<qlonglong>>& campionati, Rule rule,
                       BarraAvanzamento* barra);
  const Evento* at(int idx) const;

  DbConnection& db_;
  PredictionSession& session_;
  DbConnection* schedules_;
  DbConnection* file_;
  Pronosticatore pronosticatore_;

  std::vector<Evento> eventi_;
  // Per home team, its list entries in rising order, by parity.
  QHash<qlonglong, std::array<std::vector<int>, 2>> usate_;
  std::map<QString, Classifica> classifiche_;
  qint64 cambiVisti_ = -1;  // the scratch database's changes when the last call ended
  int16_t conta1X2_ = 0, contaDS_ = 0, contaUNOV_ = 0, contaGONG_ = 0, contaUN_ = 0, contaOV_ = 0,
          contaGO_ = 0, contaNG_ = 0;
  int16_t totEventi_ = 0;
  int16_t prossimoSisId_ = 1;
};
