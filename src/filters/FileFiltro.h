// Filter files (*.fvmg): the header "VMTESKF111EN" and, on the same line, the first record;
// one enciphered line (`Riga_Cifrata`) per condition, each "idcampo|val1|segno|val2|#", lines
// ended by CR LF and one empty line after the last record. Any installation reads the file of
// any other with the same cipher key.
#pragma once

#include "filters/Condizioni.h"

#include <QByteArray>
#include <QString>

#include <vector>

inline constexpr char kIntestazioneFiltro[] = "VMTESKF111EN";
// A filter file is a few hundred bytes; anything much larger is not one.
inline constexpr qsizetype kMaxFileFiltro = 1 << 20;

// The whole file for these conditions, in order.
QByteArray Testo_File_Filtro(const std::vector<Condizione>& condizioni);

struct LetturaFiltro {
  enum class Esito {
    Ok,
    NonValido,          // no file, wrong header, too large, or no record deciphers: text 632
    VersioneNonNumero,  // magic and language right, version digits no number: the error box
  };
  Esito esito = Esito::NonValido;
  // The filter text the records make, deciphered and joined (also for VersioneNonNumero, as the
  // reading goes on when the user ignores that error).
  QString testo;
};
LetturaFiltro Leggi_File_Filtro(const QByteArray& contenuto);
