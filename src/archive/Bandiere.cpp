/*
 * Fills the home and away flag codes of loaded board and slip rows, looking each team up once per
 * call through a cache keyed by championship, team id and name.
 */
#include "archive/Bandiere.h"

#include "core/Lookups.h"

#include <QHash>

#include <exception>

namespace {

QString sigla(const QString& idCampionato, const QString& idSquadra, const QString& squadra,
              QHash<QString, QString>& gia) {
  // An empty team name gets an empty code and is never cached.
  if (squadra.isEmpty()) return QString();
  const QString chiave = idCampionato + QLatin1Char('-') + idSquadra + QLatin1Char('|') + squadra;
  if (const auto it = gia.constFind(chiave); it != gia.cend()) return *it;
  QString s = QStringLiteral("noflag");
  // Any std::exception from either lookup keeps "noflag", which is cached like a found code.
  try {
    s = Get_Sigla_Bandiera(Get_Nazione(idCampionato + QLatin1Char('-') + idSquadra), squadra);
  } catch (const std::exception&) {
  }
  gia.insert(chiave, s);
  return s;
}

}  // namespace

void Assegna_Sigle(std::vector<RigaBoard>& board, std::vector<RigaSchedina>& schedina) {
  QHash<QString, QString> gia;  // one lookup per team of a load
  auto assegna = [&](RigaBoard& r) {
    r.siglaCasa = sigla(r.idCampionato, r.idCasa, r.casa, gia);
    r.siglaOspite = sigla(r.idCampionato, r.idOspite, r.ospite, gia);
  };
  for (RigaBoard& r : board) assegna(r);
  // Each slip row holds its own match row, so it is filled apart from the board.
  for (RigaSchedina& s : schedina) assegna(s.partita);
}
