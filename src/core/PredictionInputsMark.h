// What a prediction and a strength lookup read besides the two team keys, as a value: the
// session's choices and the generation of the two files they read (velmores.db, velmo.db). Two
// equal marks mean the same inputs, so a prediction or a strength worked out under the first
// still holds under the second. Work that is redone only where it may have changed (the
// board's prediction pass, the filter's copy of the board) keeps the mark it was done under.
#pragma once

#include "core/PredictionSession.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

// The contents of velmores.db and velmo.db: moves with every write through the program's own
// connections and with every commit from any other connection (a download, another program).
// The filter's and the other in-memory databases do not count.
struct PredictionFilesGeneration {
  quint64 resStamp = 0, resVersion = 0, mainStamp = 0, mainVersion = 0;
  bool operator==(const PredictionFilesGeneration&) const = default;
};
PredictionFilesGeneration predictionFilesGeneration();

// The session's choices a prediction reads (the mode, where strengths come from, whose dates,
// the reference date) and today's date, which a systems calendar not yet loaded picks.
struct PredictionSessionChoices {
  QString tipoProno;
  bool usaVFCalcio = false;
  QString origine, dateSelezionate;
  std::optional<QString> listaDateQry;
  QDateTime dataElaborazione;
  QDate oggi;
  bool operator==(const PredictionSessionChoices&) const = default;
  static PredictionSessionChoices of(const PredictionSession& s);
};

struct PredictionInputsMark {
  PredictionSessionChoices session;
  PredictionFilesGeneration files;
  bool operator==(const PredictionInputsMark&) const = default;
  static PredictionInputsMark of(const PredictionSession& s);
};
