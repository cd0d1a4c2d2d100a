/*
 * Works out the live grid's contents without any widget: bet ratings from a score or sign, the
 * reading of stored minutes, the goal-token memory, the grid rows, a match's events, the date list
 * and a column width. `Costruisci_Griglia_Live` passes each match row's token to
 * `UltimiGol::leggi` and then calls `fineLettura` once for the fill, which may drop old tokens and
 * rebuild the index of parts from those kept.
 */
#include "live/GrigliaLive.h"

#include "core/Locale.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// Blanks around the number are allowed, and infinite or NaN results count as no number, so such a
// minute or goal text is never rated.
std::optional<double> numero(const QString& testo) {
  bool ok = false;
  const double v = testo.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

const QString kGradi = QString(QChar(0x00B0));

}  // namespace

bool Esito_Gol_Live(const QString& scelta, double h, double a) {
  const QString s = scelta.toUpper();
  if (s == QLatin1String("1")) return h > a;
  if (s == QLatin1String("X")) return h == a;
  if (s == QLatin1String("2")) return h < a;
  // Under and over split at 2.5 goals: at 1-1 the total of 2 wins "UND", and at 2-1 the total of 3
  // wins "OVE".
  if (s == QLatin1String("UND")) return h + a < 3;
  if (s == QLatin1String("OVE")) return h + a > 2;
  if (s == QLatin1String("GOL")) return h > 0 && a > 0;
  if (s == QLatin1String("NOG")) return h == 0 || a == 0;
  if (s == QLatin1String("1-X")) return h >= a;
  if (s == QLatin1String("X-2")) return h <= a;
  if (s == QLatin1String("1-2")) return h != a;
  return false;
}

bool Esito_Segno_Live(const QString& scelta, const QString& segno, int h, int a) {
  const QString s = scelta.toUpper();
  const auto e = [&](const char* x) { return segno == QLatin1String(x); };
  if (s == QLatin1String("1")) return e("1");
  if (s == QLatin1String("X")) return e("X");
  if (s == QLatin1String("2")) return e("2");
  if (s == QLatin1String("1-X")) return e("1") || e("X");
  if (s == QLatin1String("X-2")) return e("X") || e("2");
  if (s == QLatin1String("1-2")) return e("1") || e("2");
  // The sign bets are decided by the stored sign text alone, and the goals are used only for the
  // goal bets.
  return Esito_Gol_Live(s, h, a);  // the goal bets read the goals alike
}

int Gol_Iniziali(const QString& testo) {
  // The match is anchored at the start and takes at most nine digits, so `toInt` cannot overflow.
  // "2 (1)" gives 2, "-3" gives -3, "abc" gives 0, and a run of ten digits gives only its first
  // nine.
  static const QRegularExpression inizio(QStringLiteral("^\\s*[+-]?\\d{1,9}"));
  const auto m = inizio.match(testo);
  return m.hasMatch() ? m.captured(0).trimmed().toInt() : 0;
}

StatoPartita Stato_Minuto(const QString& minuto) {
  if (minuto == QLatin1String("FINE(R)") || minuto == QLatin1String("FINE") || minuto == QLatin1String("Suppl."))
    return StatoPartita::Finita;
  // "45" and "45+2" both count as running, because only the leading number is read; "0" counts as
  // neither running nor finished.
  if (Gol_Iniziali(minuto) > 0 || minuto == QString::fromUtf8("1°T") || minuto == QLatin1String("Rigori..."))
    return StatoPartita::InCorso;
  return StatoPartita::Altro;
}

std::optional<bool> Esito_Cella_Live(const QString& minutoCella, const QString& punteggio, const QString& scelta) {
  QString p = punteggio;
  // The score "2-1 (3-2)" becomes "2-1 #3-2". Its part before "#" plus "--" is "2-1--", which
  // splits into "2","1","","". An empty score splits into three empty pieces, which `numero`
  // refuses.
  p.replace(QLatin1Char('('), QLatin1Char('#'));
  p.remove(QLatin1Char(')'));
  p = p.trimmed();
  const QStringList gol = (p.section(QLatin1Char('#'), 0, 0).trimmed() + QStringLiteral("--")).split(QLatin1Char('-'));
  QString minuto = minutoCella;
  // The degree mark is removed, so "45°" is read as the number 45 and "1°T" becomes "1T".
  minuto.remove(kGradi);
  const bool rated = minuto == QLatin1String("FINE(R)") || minuto == QLatin1String("FINE") ||
                     minuto == QLatin1String("Suppl.") || minuto == QLatin1String("1T") || numero(minuto);
  if (!rated) return std::nullopt;
  const auto h = numero(gol.value(0));
  const auto a = numero(gol.value(1));
  if (!h || !a || scelta.isEmpty()) return std::nullopt;
  return Esito_Gol_Live(scelta, *h, *a);
}

void UltimiGol::Parti::azzera() {
  // The root state has length 0, no suffix link (-1) and no arcs.
  stati_.assign(1, Stato{0, -1, -1});
  archi_.clear();
  ultimo_ = 0;
}

int UltimiGol::Parti::arco(int stato, char16_t c) const {
  // A state's arcs form a singly linked list through `prossimo` and are scanned in full, newest
  // first.
  for (int a = stati_[size_t(stato)].primoArco; a >= 0; a = archi_[size_t(a)].prossimo)
    if (archi_[size_t(a)].carattere == c) return a;
  return -1;
}

void UltimiGol::Parti::nuovoArco(int stato, char16_t c, int verso) {
  archi_.push_back({c, verso, stati_[size_t(stato)].primoArco});
  stati_[size_t(stato)].primoArco = int(archi_.size()) - 1;
}

void UltimiGol::Parti::aggiungi(char16_t c) {
  const int nuovo = int(stati_.size());
  // The new state has length one more than the previous last state. Its link starts at the root
  // (0), which stays when no state on the walk already has an arc on `c`.
  stati_.push_back({stati_[size_t(ultimo_)].lunghezza + 1, 0, -1});
  int p = ultimo_;
  // This walks up the suffix links from the old last state and gives each state an arc on `c` to
  // the new state, stopping at the first state that already has one.
  while (p >= 0 && arco(p, c) < 0) {
    nuovoArco(p, c, nuovo);
    p = stati_[size_t(p)].collegamento;
  }
  if (p >= 0) {
    const int q = archi_[size_t(arco(p, c))].verso;
    // When q's longest part is exactly one longer than p's, q is the new state's link without
    // change.
    if (stati_[size_t(p)].lunghezza + 1 == stati_[size_t(q)].lunghezza) {
      stati_[size_t(nuovo)].collegamento = q;
    } else {
      // q also stands for longer parts: a copy of it takes the shorter ones.
      const int copia = int(stati_.size());
      stati_.push_back({stati_[size_t(p)].lunghezza + 1, stati_[size_t(q)].collegamento, -1});
      for (int a = stati_[size_t(q)].primoArco; a >= 0; a = archi_[size_t(a)].prossimo) {
        const Arco x = archi_[size_t(a)];
        nuovoArco(copia, x.carattere, x.verso);
      }
      // Arcs on `c` that led to q from p and its suffix ancestors are sent to the copy, until an
      // ancestor's arc leads elsewhere.
      for (int a; p >= 0 && (a = arco(p, c)) >= 0 && archi_[size_t(a)].verso == q;
           p = stati_[size_t(p)].collegamento)
        archi_[size_t(a)].verso = copia;
      stati_[size_t(q)].collegamento = copia;
      stati_[size_t(nuovo)].collegamento = copia;
    }
  }
  ultimo_ = nuovo;
}

void UltimiGol::Parti::aggiungi(const QString& testo) {
  for (QChar c : testo) aggiungi(char16_t(c.unicode()));
}

bool UltimiGol::Parti::contiene(const QString& parte) const {
  // The walk starts at the root, so the empty part is always contained. Any part of the
  // concatenated token text is found, including one that spans two tokens.
  int stato = 0;
  for (QChar c : parte) {
    const int a = arco(stato, char16_t(c.unicode()));
    if (a < 0) return false;
    stato = archi_[size_t(a)].verso;
  }
  return true;
}

bool UltimiGol::leggi(const QString& token) {
  if (token.isEmpty()) return false;
  // `nuovo` is decided before the token is added, so its own text never makes it old. The very
  // first token read is never new.
  const bool nuovo = letto_ && !parti_.contiene(token);
  letto_ = true;
  const auto it = indice_.constFind(token);
  if (it != indice_.constEnd()) {
    // A duplicate leaves the text and the index of parts untouched.
    voci_[*it].lettura = lettura_;  // seen again: kept once, marked as seen at this fill
  } else {
    indice_.insert(token, voci_.size());
    voci_.push_back({token, lettura_});
    testo_ += token;
    parti_.aggiungi(token);
  }
  return nuovo;
}

void UltimiGol::fineLettura() {
  // Pruning walks the tokens oldest first. It drops a token not seen at this fill while the
  // remaining length is above half the limit. With a limit of 10 and the tokens A, B (old) and C
  // (current), each 4 characters: 12 goes to 8 and then to 4, and only C is kept. Tokens seen at
  // this fill are always kept.
  if (testo_.size() > limite_) {
    std::vector<Voce> tenute;
    qsizetype lunghezza = testo_.size();
    for (const Voce& v : voci_) {
      if (lunghezza > limite_ / 2 && v.lettura != lettura_) {
        lunghezza -= v.token.size();
        continue;
      }
      tenute.push_back(v);
    }
    voci_ = std::move(tenute);
    indice_.clear();
    testo_.clear();
    // Rebuilding from the kept tokens alone means a part that spanned a dropped token is no longer
    // found.
    parti_.azzera();
    for (size_t i = 0; i < voci_.size(); ++i) {
      indice_.insert(voci_[i].token, i);
      testo_ += voci_[i].token;
      parti_.aggiungi(voci_[i].token);
    }
  }
  // The counter moves on, so the next fill's marks differ from this fill's.
  ++lettura_;
}

// "45" becomes "45°", while "FINE" and an empty minute stay as they are.
QString Testo_Minuto(const QString& minuto) { return numero(minuto) ? minuto + kGradi : minuto; }

GrigliaLive Costruisci_Griglia_Live(const std::vector<RigaLive>& righe, UltimiGol& gol,
                                    const std::function<QString(const QString&)>& sigla) {
  GrigliaLive g;
  // Sized once: a league row before each run of one championship's matches.
  size_t leghe = 0;
  // Championship ids 5, 5, 7, 5 give 3 headings.
  for (size_t i = 0; i < righe.size(); ++i)
    leghe += i == 0 || righe[i].idLega != righe[i - 1].idLega;
  g.righe.reserve(righe.size() + leghe);
  QHash<QString, QString> sigle;
  bool primaLega = true;
  qlonglong lega = 0;
  for (const RigaLive& r : righe) {
    if (primaLega || r.idLega != lega) {
      // The first row always opens a league (an id of 0 too: every match sits under one).
      primaLega = false;
      RigaGrigliaLive l;
      l.lega = true;
      const QString testo = QStringLiteral("    ") + r.nazionec + QStringLiteral(" - ") + r.seriec;
      // The heading fills columns 0 to 8, and columns 9 to 13 stay empty.
      for (int c = 0; c <= 8; ++c) l.celle[size_t(c)] = testo;
      auto it = sigle.constFind(r.nazionec);
      // This cache calls `sigla` at most once per nation. When no function is given, the code is
      // empty.
      if (it == sigle.constEnd()) it = sigle.insert(r.nazionec, sigla ? sigla(r.nazionec) : QString());
      l.sigla = *it;
      g.righe.push_back(std::move(l));
      lega = r.idLega;
    }
    RigaGrigliaLive m;
    auto& c = m.celle;
    c[0] = r.seriec;
    c[1] = r.orac;
    c[2] = Testo_Minuto(r.minuto);
    c[3] = r.sq1c;
    c[4] = r.sq2c;
    c[5] = r.gol1pt + QStringLiteral(" - ") + r.gol2pt;
    c[6] = r.gol1c + QStringLiteral(" - ") + r.gol2c;
    // `c[2]` equals the stored minute for these labels, because `Testo_Minuto` leaves non-numbers
    // unchanged.
    if (c[2] == QLatin1String("Suppl."))
      c[6] += QStringLiteral(" (") + r.golet + QLatin1Char(')');
    else if (c[2] == QLatin1String("FINE(R)"))
      c[6] += QStringLiteral(" (") + r.golpen + QLatin1Char(')');
    c[7] = r.scelta;
    c[8] = r.quota;
    c[10] = r.idcampionato;
    c[11] = r.idcasa;
    c[12] = r.idospite;
    c[13] = r.events;
    // The token is the message up to its first "|", or the whole message when it has none.
    const QString token = r.messaggio.section(QLatin1Char('|'), 0, 0);
    // Every row's token is read, even when it is not new, so tokens still shown are marked as seen
    // at this fill and survive pruning.
    if (gol.leggi(token)) {
      c[9] = token;
      g.visGol = true;
      m.golCasa = c[3] == token;
      m.golOspite = c[4] == token;
    }
    g.righe.push_back(std::move(m));
    ++g.partite;
  }
  gol.fineLettura();
  return g;
}

EventiPartita Leggi_Eventi(const QString& testoEventi, const QString& rosso, const QString& giallo) {
  EventiPartita e;
  QString testo = testoEventi;
  if (testo.isEmpty()) {
    // "||||||#" splits into one record of empty fields and one empty tail, so an empty text still
    // yields one blank event alongside the notice.
    testo = QStringLiteral("||||||#");
    e.nessunDettaglio = true;
  }
  QStringList record = testo.split(QLatin1Char('#'));
  record.removeLast();  // the text after the last "#"
  for (const QString& rec : record) {
    const QStringList f = rec.split(QLatin1Char('|'));
    EventoLive ev;
    ev.tipo = f.value(0);
    ev.tipo.replace(QLatin1String("redcard"), rosso);
    ev.tipo.replace(QLatin1String("yellowcard"), giallo);
    const QString minuto = f.value(1);
    // A minute of only blanks is kept as it is, with no degree mark.
    ev.minuto = minuto.trimmed().isEmpty() ? minuto : minuto + kGradi;
    ev.giocatore = f.value(2);
    ev.casa = f.value(4) == QLatin1String("casa");
    ev.esito = f.value(5);
    // The kinds are compared in lower case, so "Goal" and "GOAL" also get the goal figure.
    const QString tipo = ev.tipo.toLower();
    if (tipo == QLatin1String("goal"))
      ev.figura = QStringLiteral("EV-GOAL");
    else if (!rosso.isEmpty() && tipo == rosso.toLower())
      ev.figura = QStringLiteral("EV-REDCARD");
    else if (!giallo.isEmpty() && tipo == giallo.toLower())
      ev.figura = QStringLiteral("EV-YELLOWCARD");
    e.eventi.push_back(std::move(ev));
  }
  return e;
}

QStringList Date_Live(const QDate& oggi) {
  QStringList d;
  // The list runs from today (i = 0) back to 29 days before.
  for (int i = 0; i < 30; ++i) d << LocaleService::formatDate(oggi.addDays(-i));
  return d;
}

int Larghezza_Squadre(int larghezza) {
  // Windows narrower than 11460 count as 11460, which gives x = -410 and a result of 2495. A width
  // of 12000 gives 65 + 2700 = 2765. A width of 12001 gives 2765.5, which becomes 2766.
  const int w = std::max(larghezza, 11460);
  const double x = std::nearbyint(double(w - 11460 - 410));  // whole already
  const double meta = std::nearbyint(x / 2 + 2700);           // halves to the even number
  return std::max(1000, int(meta));
}
