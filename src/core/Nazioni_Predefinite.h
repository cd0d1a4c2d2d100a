// The championship list built into the program: written into `nazioni` once per settings file
// at start-up, and the list of championships the local data server generates its data for.
#pragma once

#include <QList>
#include <QString>

class DbConnection;

// One row of `nazioni` as the program writes it.
struct NazionePredefinita {
  QString nazione;         // Italian, upper case
  QString nazioneuk;       // English (a few keep the Italian text)
  QString serie;
  QString annocampionato;  // "yyyy/yyyy"
  QString demo;            // always empty
  QString sigla;           // flag code or "noflag"
  int adegua = 100;
};

// The 182 built-in rows, in the order they are written.
const QList<NazionePredefinita>& Nazioni_Predefinite();

// Empties `nazioni` on `db` and writes the built-in rows. Nothing is reported: a statement that
// fails is skipped and the others still run.
void Carica_Nazioni_Predefinite(DbConnection& db);
// The same on `Db_Pub`, as start-up calls it.
void Carica_Nazioni_Predefinite();
