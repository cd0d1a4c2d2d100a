#include "core/BoardStore.h"

#include "core/Locale.h"
#include "platform/LeadingNumber.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <utility>

namespace {
// The grids show a team's name after five blanks, leaving room for its flag.
const QString kCinqueSpazi = QStringLiteral("     ");
}  // namespace

QString Etichetta_Quota(int i) {
  static const char* const etichette[kNumQuote] = {"1",   "X",   "2",   "UND", "OVE",
                                                   "GOL", "NoG", "1-X", "X-2", "1-2"};
  return (i >= 0 && i < kNumQuote) ? QString::fromLatin1(etichette[i]) : QString();
}

QString Chiave_Squadra(const QString& nome) { return nome.trimmed().toUpper(); }

// --- RigaBoard -------------------------------------------------------------------------------

void RigaBoard::setQuota(int i, const QString& testo) {
  testoQuote_[size_t(i)] = testo;
  quote_[size_t(i)] = LocaleService::parseNumber(testo).value_or(0.0);
  segnaChiave(i);
}

void RigaBoard::segnaChiave(int i) {
  const double chiave = leadingNumber(testoQuote_[size_t(i)]);
  const double q = quote_[size_t(i)];
  quint32 codice = 7;
  if (chiave == q) {  // equal as the sort compares keys (0 and -0 included)
    codice = 3;
  } else if (std::isfinite(chiave) && chiave != 0 && q != 0 &&
             std::signbit(chiave) == std::signbit(q)) {
    // Of one sign, doubles are ordered as their bit patterns: the difference is the steps.
    const qint64 passi = std::bit_cast<qint64>(chiave) - std::bit_cast<qint64>(q);
    if (passi >= -3 && passi <= 3) codice = quint32(passi + 3);
  }
  chiavi_ = (chiavi_ & ~(7u << (3 * i))) | (codice << (3 * i));
}

void RigaBoard::setSoloSpazi(bool casaSpazi, bool ospiteSpazi) {
  chiavi_ = (chiavi_ & ~(kCasaSpazi | kOspiteSpazi)) | (casaSpazi ? kCasaSpazi : 0u) |
            (ospiteSpazi ? kOspiteSpazi : 0u);
}

double RigaBoard::chiaveNumero(int c) const {
  using namespace board_col;
  if (c >= PrimaQuota && c <= UltimaQuota) {
    const int i = c - PrimaQuota;
    const quint32 codice = (chiavi_ >> (3 * i)) & 7u;
    if (codice == 7) return leadingNumber(testoQuote_[size_t(i)]);
    const double q = quote_[size_t(i)];
    return codice == 3 ? q : std::bit_cast<double>(std::bit_cast<qint64>(q) + qint64(codice) - 3);
  }
  // The team cells' leading blanks change nothing: the reader trims.
  if (c == Casa) return leadingNumber(casa);
  if (c == Ospite) return leadingNumber(ospite);
  return leadingNumber(cella(c));
}

namespace {

// A number's written text read back as the general reader reads it, without its copies: a text
// of ASCII digits, "-", one decimal separator ("," or ".") and an "E" exponent is read straight
// (both readers round correctly, so they agree); anything else takes the general reader.
double numeroScritto(const QString& testo) {
  const auto generale = [&] { return LocaleService::parseNumber(testo).value_or(0.0); };
  char buf[40];
  if (testo.size() >= qsizetype(sizeof buf)) return generale();
  qsizetype n = 0;
  for (const QChar c : testo) {
    const char16_t u = c.unicode();
    if (u == u',' || u == u'.')
      buf[n++] = '.';
    else if ((u >= u'0' && u <= u'9') || u == u'-' || u == u'+' || u == u'E')
      buf[n++] = char(u);
    else
      return generale();
  }
  double v = 0;
  const auto [fine, ec] = std::from_chars(buf, buf + n, v);
  if (ec != std::errc() || fine != buf + n || !std::isfinite(v)) return generale();
  return v;
}

}  // namespace

void RigaBoard::setQuotaNumero(int i, double valore) {
  testoQuote_[size_t(i)] = LocaleService::formatNumber(valore);
  quote_[size_t(i)] = numeroScritto(testoQuote_[size_t(i)]);
  segnaChiave(i);
}

QString RigaBoard::cella(int c) const {
  using namespace board_col;
  if (c == Numero) return numero;
  if (c == Casa) return (casa.isEmpty() && !casaSoloSpazi()) ? QString() : kCinqueSpazi + casa;
  if (c == Ospite)
    return (ospite.isEmpty() && !ospiteSoloSpazi()) ? QString() : kCinqueSpazi + ospite;
  if (c == Ora) return ora;
  if (c >= Uno && c <= Nog) return previsioni[size_t(c - Uno)];
  if (c >= PrimaQuota && c <= UltimaQuota) return testoQuota(c - PrimaQuota);
  if (c == Pali) return pali;
  if (c == IdCampionato) return idCampionato;
  if (c == IdCasa) return idCasa;
  if (c == IdOspite) return idOspite;
  return QString();
}

void RigaBoard::setCella(int c, const QString& testo) {
  using namespace board_col;
  if (c == Numero)
    numero = testo;
  else if (c == Casa) {
    casa = testo.trimmed();
    setSoloSpazi(casa.isEmpty() && !testo.isEmpty(), ospiteSoloSpazi());
  } else if (c == Ospite) {
    ospite = testo.trimmed();
    setSoloSpazi(casaSoloSpazi(), ospite.isEmpty() && !testo.isEmpty());
  } else if (c == Ora)
    ora = testo;
  else if (c >= Uno && c <= Nog)
    previsioni[size_t(c - Uno)] = testo;
  else if (c >= PrimaQuota && c <= UltimaQuota)
    setQuota(c - PrimaQuota, testo);
  else if (c == Pali)
    pali = testo;
  else if (c == IdCampionato)
    idCampionato = testo;
  else if (c == IdCasa)
    idCasa = testo;
  else if (c == IdOspite)
    idOspite = testo;
}

QString RigaSchedina::cella(int c) const {
  using namespace board_col;
  if (c == Giocata) return giocata;
  if (c == Esito) return esito;
  if (c == Segno) return segno;
  // A slip row carries the teams, the odds and the hidden keys of its match, nothing else.
  if (c == Numero || (c >= Ora && c <= Nog) || c == Vuota) return QString();
  return partita.cella(c);
}

// --- IndiceSquadre -----------------------------------------------------------------------------

void IndiceSquadre::aggiungiInterno(int riga, const QString& casa, const QString& ospite) {
  // The home side of a row is looked at before its away side, and earlier rows before later
  // ones: keep only the first sighting of each key.
  for (const QString& nome : {casa, ospite}) {
    const QString k = Chiave_Squadra(nome);
    if (!k.isEmpty() && !primo_.contains(k)) primo_.insert(k, riga);
  }
}

void IndiceSquadre::aggiungi(int riga, const QString& casa, const QString& ospite) {
  if (valido_) aggiungiInterno(riga, casa, ospite);
}

void IndiceSquadre::togliUltima(int riga, const QString& casa, const QString& ospite) {
  if (!valido_) return;
  for (const QString& nome : {casa, ospite}) {
    const auto it = primo_.find(Chiave_Squadra(nome));
    if (it != primo_.end() && it.value() == riga) primo_.erase(it);
  }
}

// --- BoardStore --------------------------------------------------------------------------------

void BoardStore::clear() {
  lascia();
  indice_.invalida();
  tutto();
}

void BoardStore::append(RigaBoard r) {
  indice_.aggiungi(size(), r.casa, r.ospite);
  aggiungiRiga(std::move(r));
  tutto(UltimaModifica::Aggiunte, size() - 1);
}

void BoardStore::resize(int n) {
  n = std::max(0, n);
  const int prima = size();
  if (n == prima) return;
  ridimensiona(n);
  if (n > prima) {
    tutto(UltimaModifica::Aggiunte, prima);  // empty rows name no team: the index holds
  } else {
    indice_.invalida();
    if (n == prima - 1)
      tutto(UltimaModifica::Rimossa, n);
    else
      tutto();
  }
}

void BoardStore::riordina(const std::vector<int>& ordine) {
  componi(ordine);
  indice_.invalida();
  tutto();
}

void BoardStore::set(int i, RigaBoard r) {
  cambia(i, [&](RigaBoard& x) { x = std::move(r); });
  indice_.invalida();
  unaRiga(i);
}

void BoardStore::modifica(int i, const std::function<void(RigaBoard&)>& f) {
  cambia(i, [&](RigaBoard& r) {
    const QString casa = r.casa, ospite = r.ospite;
    f(r);
    if (r.casa != casa || r.ospite != ospite) indice_.invalida();
  });
  unaRiga(i);
}

void BoardStore::remove(int i) {
  if (i == size() - 1)
    indice_.togliUltima(i, at(i).casa, at(i).ospite);
  else
    indice_.invalida();
  togliRiga(i);
  tutto(UltimaModifica::Rimossa, i);
}

void BoardStore::replaceAll(std::vector<RigaBoard> righe) {
  sostituisci(std::move(righe));
  indice_.invalida();
  tutto();
}

namespace {

struct VoceRadice {
  quint64 chiave;
  int riga;
};

// Each number as an unsigned key in the same order: the sign bit set on positives, every bit
// turned on negatives. Descending turns every key over, which keeps ties in their order.
quint64 chiaveRadice(double x, bool crescente) {
  if (x == 0) x = 0.0;  // -0 sorts with 0
  quint64 k = std::bit_cast<quint64>(x);
  k = (k & (quint64(1) << 63)) ? ~k : k | (quint64(1) << 63);
  return crescente ? k : ~k;
}

// Stable radix sort of a by key: one count of every byte, then a pass per byte that is not the
// same in every key. Returns the sorted entries (a or the buffer b).
std::vector<VoceRadice>& radiceStabile(std::vector<VoceRadice>& a, std::vector<VoceRadice>& b) {
  const size_t n = a.size();
  b.resize(n);
  std::array<std::array<size_t, 256>, 8> conta{};
  for (const VoceRadice& v : a)
    for (int d = 0; d < 8; ++d) ++conta[size_t(d)][(v.chiave >> (8 * d)) & 0xFF];
  std::vector<VoceRadice>* da = &a;
  std::vector<VoceRadice>* a_ = &b;
  for (int d = 0; d < 8; ++d) {
    std::array<size_t, 256>& c = conta[size_t(d)];
    if (c[((*da)[0].chiave >> (8 * d)) & 0xFF] == n) continue;
    size_t pos = 0;
    for (size_t& x : c) pos += std::exchange(x, pos);
    for (const VoceRadice& v : *da) (*a_)[c[(v.chiave >> (8 * d)) & 0xFF]++] = v;
    std::swap(da, a_);
  }
  return *da;
}

constexpr size_t kMinimoRadice = 512;  // a comparison sort is quicker on a few rows

}  // namespace

void ordinaNumeriStabile(std::vector<std::pair<double, int>>& coppie, bool crescente) {
  using Coppia = std::pair<double, int>;
  const size_t n = coppie.size();
  if (n < kMinimoRadice) {
    ordinaCoppieStabile(coppie, crescente);
    return;
  }
  static thread_local std::vector<VoceRadice> a, b;  // kept between sorts, as the callers' buffers
  a.resize(n);
  for (size_t i = 0; i < n; ++i) a[i] = {chiaveRadice(coppie[i].first, crescente), int(i)};
  const std::vector<VoceRadice>& ordinate = radiceStabile(a, b);
  static thread_local std::vector<Coppia> fuori;
  fuori.resize(n);
  for (size_t i = 0; i < n; ++i) fuori[i] = coppie[size_t(ordinate[i].riga)];
  std::copy(fuori.begin(), fuori.end(), coppie.begin());
}

void ordinaIndiciPerNumeri(std::vector<int>& ordine, const double* chiavi, bool crescente) {
  const size_t n = ordine.size();
  if (n < kMinimoRadice) {
    std::vector<std::pair<double, int>> coppie(n);
    for (size_t i = 0; i < n; ++i) coppie[i] = {chiavi[size_t(ordine[i])], ordine[i]};
    ordinaNumeriStabile(coppie, crescente);
    for (size_t i = 0; i < n; ++i) ordine[i] = coppie[i].second;
    return;
  }
  static thread_local std::vector<VoceRadice> a, b;
  a.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const int k = ordine[i];
    a[i] = {chiaveRadice(chiavi[size_t(k)], crescente), k};
  }
  const std::vector<VoceRadice>& ordinate = radiceStabile(a, b);
  for (size_t i = 0; i < n; ++i) ordine[i] = ordinate[i].riga;
}

void BoardStore::sort(const std::function<bool(const RigaBoard&, const RigaBoard&)>& prima) {
  ordina(prima);
  indice_.invalida();
  tutto();
}

void BoardStore::ordinaNumeri(const std::function<double(const RigaBoard&)>& chiave,
                              bool crescente) {
  ordinaPerChiave<double>(chiave, crescente);
  indice_.invalida();
  tutto();
}

void BoardStore::ordinaTesti(const std::function<QString(const RigaBoard&)>& chiave,
                             bool crescente) {
  ordinaPerChiave<QString>(chiave, crescente);
  indice_.invalida();
  tutto();
}

void BoardStore::ordinaQuota(int i, bool crescente) {
  ordinaIndiciPerNumeri(ordine_, colonne_.chiavi[size_t(i)].data(), crescente);
  indice_.invalida();
  tutto();
}

void BoardStore::clearGiocate() {
  for (RigaBoard& r : righe_) r.giocata = -1;
  std::fill(colonne_.giocate.begin(), colonne_.giocate.end(), qint8(-1));
  tutto();
}

int BoardStore::trovaSquadra(const QString& nome) const {
  if (Chiave_Squadra(nome).isEmpty()) return -1;
  return indice_.trova(nome, size(), [this](int r) { return std::pair{at(r).casa, at(r).ospite}; });
}

// --- SchedinaStore -----------------------------------------------------------------------------

void SchedinaStore::clear() {
  lascia();
  indice_.invalida();
  tutto();
}

int SchedinaStore::trovaSquadra(const QString& nome) const {
  if (Chiave_Squadra(nome).isEmpty()) return -1;
  return indice_.trova(nome, size(), [this](int r) {
    return std::pair{at(r).partita.casa, at(r).partita.ospite};
  });
}

int SchedinaStore::trovaPartita(const RigaBoard& partita) const {
  const int s = trovaSquadra(partita.casa);
  return s != -1 ? s : trovaSquadra(partita.ospite);
}

int SchedinaStore::metti(const RigaBoard& partita, int indiceQuota) {
  RigaSchedina riga;
  riga.partita = partita;
  riga.partita.giocata = indiceQuota;
  riga.giocata = Etichetta_Quota(indiceQuota);
  // One row per match: a match already in the slip has its bet rewritten where it stands.
  const int s = trovaSquadra(partita.casa);
  if (s != -1) {
    cambia(s, [&](RigaSchedina& x) { x = std::move(riga); });
    indice_.invalida();
    unaRiga(s);
    return s;
  }
  indice_.aggiungi(size(), riga.partita.casa, riga.partita.ospite);
  aggiungiRiga(std::move(riga));
  tutto(UltimaModifica::Aggiunte, size() - 1);
  return size() - 1;
}

bool SchedinaStore::togli(const RigaBoard& partita) {
  const int s = trovaSquadra(partita.casa);
  if (s == -1 || trovaSquadra(partita.ospite) == -1) return false;
  removeAt(s);
  return true;
}

void SchedinaStore::removeAt(int i) {
  const RigaBoard& p = at(i).partita;
  if (i == size() - 1)
    indice_.togliUltima(i, p.casa, p.ospite);
  else
    indice_.invalida();
  togliRiga(i);
  tutto(UltimaModifica::Rimossa, i);
}

void SchedinaStore::setStato(int i, StatoGiocata stato, const QString& esito,
                             const QString& segno) {
  cambia(i, [&](RigaSchedina& r) {
    r.stato = stato;
    r.esito = esito;
    r.segno = segno;
  });
  unaRiga(i);
}

void SchedinaStore::replaceAll(std::vector<RigaSchedina> righe) {
  sostituisci(std::move(righe));
  indice_.invalida();
  tutto();
}

void SchedinaStore::sort(
    const std::function<bool(const RigaSchedina&, const RigaSchedina&)>& prima) {
  ordina(prima);
  indice_.invalida();
  tutto();
}
