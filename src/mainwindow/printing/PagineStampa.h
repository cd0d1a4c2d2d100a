// The two kinds of printed page: the prediction page ("Palinsesto"), every row of the match
// board with its teams, schedule references, percentages, signs and odds; and the bet page
// ("Selezionati"), every bet of the slip with country, league, time, teams, schedule references,
// the bet and the slip's total odds. Both are A4, 33 rows a page, with a title, the note of the
// prediction sheet, the disclaimer, the web address and the logo. They are composed from the
// board's and the slip's rows, never from a window, so that they print the same from anywhere.
#pragma once

#include "core/BoardStore.h"
#include "platform/widgets/PageDocument.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

// What the pages print besides the rows.
struct DatiStampa {
  QString Data_Prono;  // the prediction sheet: date, number and note
  int Num_Prono = 0;
  QString Note_Prono;
  QString quotaTotale;   // the slip's total odds as the slip shows it
  QString indirizzoWeb;  // the maker's web address
  QImage logo;
  // A team key ("championship-team") into its nation and its league.
  std::function<QString(const QString&)> nazione, serie;

  // The program's own: the current prediction sheet, the host of the server setting, the
  // project's logo and the team lookups of the results database.
  static DatiStampa Programma(const QString& quotaTotale);
};

// The logo of the printed pages, drawn by the project: 200 x 41 pixels.
QImage Logo_Velmorandix();

// Rows a page holds.
constexpr int kRighePerPagina = 33;

// One composition: a fresh document holding the pages of one kind, and the page label.
struct Composizione {
  std::unique_ptr<PageDocument> documento;
  QString etichetta;  // "Pagine: " and the page count
};

// Prediction pages of every board row; bet pages of every slip row, numbered 1, 2, 3 … on.
Composizione Componi_Palinsesto(const BoardStore& board, const DatiStampa& dati);
Composizione Componi_Giocate(const BoardStore& board, const SchedinaStore& schedina,
                             const DatiStampa& dati);

// The set-up of each kind: a fresh A4 document with its fonts, brush and pens.
void AnteprimaStampa(PageDocument& documento);
void AnteprimaStampa2(PageDocument& documento);

// A page drawn for a preview box of w x h pixels: drawn at 2 or 4 times that size when the box
// is small and reduced back, for smooth text. A null image when either side is below 2.
QImage DisegnaAnteprima(const DocumentPage& pagina, int w, int h);

// Whether the board has a selected odd: an entry above 0 in the matrix of selected odds (its
// last entry is not looked at).
bool Quota_Selezionata(const std::vector<double>& matrice);

// The name of the print job: "Pronostico" ("Prediction").
QString Nome_Lavoro_Stampa();
