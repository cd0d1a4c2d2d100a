#include "analysis/SchedeAnalisi.h"

#include "analysis/AnalisiComune.h"
#include "analysis/Grafico.h"
#include "analysis/Incontri.h"
#include "analysis/SchedaSquadra.h"
#include "analysis/ScontriNew.h"
#include "core/BoardStore.h"
#include "core/Lookups.h"
#include "core/Texts.h"
#include "platform/widgets/FilledPanel.h"
#include "platform/widgets/Twips.h"
#include "prediction/cls_PronosticiEngine.h"
#include "statistics/widgets/Tabellone.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTabWidget>

#include <algorithm>
#include <vector>

namespace {

// The note box's picture: a round red sign with an exclamation mark.
QPixmap segnoNota() {
  QPixmap pm(32, 32);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(192, 0, 0));
  p.drawEllipse(QRectF(1, 1, 30, 30));
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setBold(true);
  f.setPixelSize(20);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("!"));
  return pm;
}

QLabel* titoloGrafico(QWidget* parent, int left, int top, int width, const QString& testo) {
  QLabel* l = analisi::etichetta(parent, left, top, width, 240, testo);
  l->setFont(analisi::carattere(QStringLiteral("Verdana"), 9, true));
  analisi::coloraEtichetta(l, QColor(0, 51, 153));
  return l;
}

// What a page holds: the rectangle its shown controls cover, theirs and those inside them, each
// as far as the controls holding it let it show. The frames as large as the page (the match
// lists' panel, the form analysis) take the page's size: they neither count nor cut.
QRect estensione(const QWidget* pagina, const std::vector<const QWidget*>& cornici) {
  const auto cornice = [&](const QWidget* w) {
    return std::find(cornici.begin(), cornici.end(), w) != cornici.end();
  };
  QRect r;
  for (const QWidget* c : pagina->findChildren<QWidget*>()) {
    if (!c->isVisibleTo(pagina) || c->isWindow() || cornice(c)) continue;
    QRect mostrato(c->mapTo(pagina, QPoint(0, 0)), c->size());
    for (const QWidget* su = c->parentWidget(); su && su != pagina; su = su->parentWidget())
      if (!cornice(su)) mostrato &= QRect(su->mapTo(pagina, QPoint(0, 0)), su->size());
    r |= mostrato;
  }
  return r;
}

}  // namespace

SchedeAnalisi::SchedeAnalisi(SchedeAnalisiHost& host, QTabWidget* tabs,
                             cls_PronosticiEngine& engine)
    : QObject(tabs), SSActiveTabs1(tabs), host_(host), engine_(engine) {
  buildPages();
  // The strip tells a tab is being selected first (the match lists are made then), then that it
  // was clicked (the tab is loaded).
  connect(SSActiveTabs1, &QTabWidget::currentChanged, this, [this](int index) {
    analisi::gestore(QString(), [&] {
      SSActiveTabs1_Change(index + 1);
      SSActiveTabs1_Click(index + 1);
    });
  });
}

SchedeAnalisi::~SchedeAnalisi() = default;

void SchedeAnalisi::buildPages() {
  const char* titoli[] = {"Principale", "Analisi",          "Tabellone",
                          "Grafico VF", "Confr. Indiretto", "Analisi Forma"};
  QWidget* pagine[6];
  for (int i = 0; i < 6; ++i) {
    pagine[i] = new FilledPanel(nullptr, Qt::white);
    pagine[i]->setObjectName(QStringLiteral("SSActiveTabPanel%1").arg(i + 1));
    // The strip is lower than the pages on most screens: a page scrolls inside its tab rather
    // than lose its lower part.
    auto* area = new QScrollArea;
    area->setObjectName(QStringLiteral("SSActiveTabScroll%1").arg(i + 1));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(pagine[i]);
    pagine_[size_t(i)] = pagine[i];
    SSActiveTabs1->addTab(area, QString::fromLatin1(titoli[i]));
  }

  // Tab 1: the schedule caption, the two team cards and the prediction note.
  QWidget* p = pagine[0];
  Lbl_Pali = analisi::etichetta(p, 225, 75, 8070, 285, QStringLiteral("Palinsesto"));
  Lbl_Pali->setObjectName(QStringLiteral("Lbl_Pali"));
  Lbl_Pali->setFont(analisi::carattere(QStringLiteral("Microsoft Sans Serif"), 9.75));
  analisi::coloraEtichetta(Lbl_Pali, Qt::black, Qt::white);
  SchedaSquadra1 = new SchedaSquadra(p);
  SchedaSquadra1->setObjectName(QStringLiteral("SchedaSquadra1"));
  SchedaSquadra1->setGeometry(twips::rect(195, 375, 6885, 3090));
  SchedaSquadra2 = new SchedaSquadra(p);
  SchedaSquadra2->setObjectName(QStringLiteral("SchedaSquadra2"));
  SchedaSquadra2->setGeometry(twips::rect(8115, 390, 6885, 3090));
  Pic_Nota = new FilledPanel(p, Qt::white);
  Pic_Nota->setObjectName(QStringLiteral("Pic_Nota"));
  Pic_Nota->setGeometry(twips::rect(180, 3510, 15045, 855));
  auto* segno = new QLabel(Pic_Nota);
  segno->setPixmap(segnoNota());
  segno->move(twips::point(45, 60));
  segno->resize(32, 32);
  Label_Nota = analisi::etichetta(Pic_Nota, 720, 30, 15045 - 720, 645, QStringLiteral("--"));
  Label_Nota->setObjectName(QStringLiteral("Label_Nota"));
  Label_Nota->setFont(analisi::carattere(QStringLiteral("Microsoft Sans Serif"), 11.25, true));
  Label_Nota->setWordWrap(true);
  analisi::coloraEtichetta(Label_Nota, QColor(192, 0, 0), Qt::white);

  // Tab 2: the match lists are made when the tab is chosen.
  Panel_Inco = new QWidget(pagine[1]);
  Panel_Inco->setObjectName(QStringLiteral("Panel_Inco"));
  Panel_Inco->setGeometry(twips::rect(0, 0, 15540, 5025));

  // Tab 3: the standings of the match.
  Tabellone1 = new Tabellone(pagine[2]);
  Tabellone1->setObjectName(QStringLiteral("Tabellone1"));
  Tabellone1->setGeometry(twips::rect(30, 30, 15480, 4965));
  // The standings fill their page (the grid scrolls its rows), down to the room their heading
  // and a few rows take.
  pagine[2]->installEventFilter(this);
  pagine[2]->setMinimumSize(twips::size(13830, 2400));

  // Tab 4: the three form charts under their titles, the team captions over them.
  p = pagine[3];
  Label1 = titoloGrafico(p, 75, 30, 1600, QStringLiteral("GENERALE"));
  Label2 = titoloGrafico(p, 75, 2175, 7560, QStringLiteral("CASA"));
  Label3 = titoloGrafico(p, 7695, 2175, 7560, QStringLiteral("FUORI"));
  const QRect grafici[3] = {twips::rect(75, 285, 15180, 1770), twips::rect(75, 2430, 7560, 1680),
                            twips::rect(7695, 2430, 7560, 1680)};
  for (int k = 0; k < 3; ++k) {
    Grafico1[k] = new Grafico(p);
    Grafico1[k]->setObjectName(QStringLiteral("Grafico1_%1").arg(k));
    Grafico1[k]->setGeometry(grafici[k]);
  }
  const QColor sfondi[2] = {QColor(0, 102, 255), QColor(255, 0, 0)};
  const int sinistre[2] = {1755, 5025};
  for (int i = 0; i < 2; ++i) {
    Label30[i] = analisi::etichetta(p, sinistre[i], 30, 3255, 240, QStringLiteral("-"));
    Label30[i]->setObjectName(QStringLiteral("Label30_%1").arg(i));
    Label30[i]->setFont(analisi::carattere(QStringLiteral("Verdana"), 9, true));
    Label30[i]->setAlignment(Qt::AlignCenter);
    analisi::coloraEtichetta(Label30[i], Qt::white, sfondi[i]);
  }

  // Tab 5: the indirect comparison.
  ScontriNew1 = new ScontriNew(pagine[4]);
  ScontriNew1->setObjectName(QStringLiteral("ScontriNew1"));
  // As wide as the strip shows its page: the design's last 75 twips fell under the strip's edge.
  ScontriNew1->setGeometry(twips::rect(45, 75, 15330, 4380));

  // Tab 6: the form analysis, which reads its teams from the board row last pressed.
  AnalisiForma1 = new AnalisiForma(pagine[5]);
  AnalisiForma1->setObjectName(QStringLiteral("AnalisiForma1"));
  AnalisiForma1->setHost(this);

  for (int i : {1, 5}) pagine[i]->installEventFilter(this);
  for (int i : {0, 1, 3, 4, 5}) misuraPagina(i);
}

// A page is never smaller than what it holds, so its scroll area offers the rest.
void SchedeAnalisi::misuraPagina(int i) {
  QWidget* p = pagine_[size_t(i)];
  const QRect r = estensione(p, {Panel_Inco, AnalisiForma1});
  p->setMinimumSize(std::max(0, r.right() + 1), std::max(0, r.bottom() + 1));
}

bool SchedeAnalisi::eventFilter(QObject* o, QEvent* e) {
  if (e->type() != QEvent::Resize) return QObject::eventFilter(o, e);
  if (o == pagine_[1]) Panel_Inco->resize(pagine_[1]->size());
  if (o == pagine_[5]) AnalisiForma1->resize(pagine_[5]->size());
  if (o == pagine_[2]) {
    const QSize s = pagine_[2]->size();
    const int margine = twips::toPx(30);
    Tabellone1->setGeometry(margine, margine, s.width() - 2 * margine, s.height() - 2 * margine);
  }
  return QObject::eventFilter(o, e);
}

void SchedeAnalisi::Applica_Testi() {
  auto testo = [](int id, auto&& imposta) {
    const QString t = Get_Testo(id);
    if (!t.isEmpty()) imposta(t);
  };
  const int schede[] = {2078, 278, 2066, 2079, 2080, 2081};
  for (int i = 0; i < 6; ++i)
    testo(schede[i], [&](const QString& t) { SSActiveTabs1->setTabText(i, t); });
  testo(3, [&](const QString& t) { Lbl_Pali->setText(t); });
  testo(6, [&](const QString& t) { Label1->setText(t); });
  testo(4, [&](const QString& t) { Label2->setText(t); });
  testo(5, [&](const QString& t) { Label3->setText(t); });
  AnalisiForma1->Applica_Testi();
  SchedaSquadra1->Applica_Testi();
  SchedaSquadra2->Applica_Testi();
  for (Incontri* i : {Incontri1.data(), Incontri2.data()})
    if (i) i->Applica_Testi();
}

int SchedeAnalisi::schedaInVista() const { return SSActiveTabs1->currentIndex() + 1; }

// --- the board rows
// ---------------------------------------------------------------------------------

SchedeAnalisi::Riga SchedeAnalisi::riga(int r) const {
  Riga x;
  const RigaBoard* b = host_.board().riga(r);
  if (!b) return x;
  x.numero = r;
  x.casa = b->casa.trimmed();
  x.ospite = b->ospite.trimmed();
  x.pali = b->pali;
  x.campionato = b->idCampionato;
  x.idCasa = b->idCasa;
  x.idOspite = b->idOspite;
  return x;
}

SchedeAnalisi::Riga SchedeAnalisi::rigaDelleChiavi(const QString& k1, const QString& k2) const {
  auto combacia = [&](const Riga& x) {
    return x.numero > 0 && x.campionato + QLatin1Char('-') + x.idCasa == k1 &&
           x.campionato + QLatin1Char('-') + x.idOspite == k2;
  };
  // The board's callers mark the row they pass before the call: a press sets the selected row and
  // the row under the pointer, the first-row selection the pointer's and the pressed row.
  SchedeAnalisiHost& h = host_;
  for (int r : {h.Riga_Sel(), h.X_Row(), h.Riga_Cliccata()}) {
    const Riga x = riga(r);
    if (combacia(x)) return x;
  }
  for (int r = 1; r <= host_.board().size(); ++r) {
    const Riga x = riga(r);
    if (combacia(x)) return x;
  }
  return Riga();
}

AnalisiForma::RigaPartita SchedeAnalisi::Riga_Cliccata() const {
  const Riga x = riga(host_.Riga_Cliccata());
  return {x.campionato, x.idCasa, x.idOspite};
}

// --- loading
// ----------------------------------------------------------------------------------------

std::optional<QString> SchedeAnalisi::Didascalia_Pali(const QString& pali) {
  const QStringList pezzi = pali.split(QLatin1Char('|'));
  if (pezzi.size() != 6) return std::nullopt;
  return pezzi[1] + Get_Testo(423) + pezzi[2] + Get_Testo(424) + pezzi[3] + Get_Testo(425) +
         pezzi[4];
}

void SchedeAnalisi::caricaPrincipale(const QString& k1, const QString& k2, const QString& id1,
                                     const QString& id2, const QString& pali) {
  ++caricamenti_[Principale];
  Label_Nota->clear();
  engine_.ElaboraPronostico(k1, k2);
  Label_Nota->setText(engine_.P_Nota());
  SchedaSquadra1->Scheda_Squadra(k1, id1, QString(), 1);
  SchedaSquadra2->Scheda_Squadra(k2, id2, QString(), 2);
  if (const auto testo = Didascalia_Pali(pali)) Lbl_Pali->setText(*testo);
}

void SchedeAnalisi::caricaGrafici(const QString& casa, const QString& ospite) {
  ++caricamenti_[GraficoVF];
  // Both teams' series are worked out once, on the first chart; the three draw from them.
  Grafico1[0]->Calcola_FormaSQ(casa, 1);
  Grafico1[0]->Calcola_FormaSQ(ospite, 2);
  for (int k = 0; k < 3; ++k)
    Grafico1[k]->Genera_Grafico_Multi(k, QStringLiteral("FF9900"), casa, ospite);
}

void SchedeAnalisi::caricaConfronto(const QString& k1, const QString& k2) {
  // Shown again for the same pair while the tab stays in view, it keeps its result (and the
  // detail the user opened) instead of working it all out again.
  if (coppiaConfronto_ == k1 + QLatin1Char('|') + k2) return;
  ++caricamenti_[Confronto];
  coppiaConfronto_.clear();
  ScontriNew1->ElaboraScontri(k1, k2);
  coppiaConfronto_ = k1 + QLatin1Char('|') + k2;
}

void SchedeAnalisi::Carica_Tab(const QString& Idspecial1, const QString& Idspecial2,
                               const QString& IDsqx1, const QString& IDsqx2) {
  QCoreApplication::processEvents();
  int& sel = host_.Riga_Sel();
  if (sel > host_.board().size()) sel = 1;
  // Names and schedule reference from the row of these very keys, never from another row the
  // board marked earlier.
  const Riga x = rigaDelleChiavi(Idspecial1, Idspecial2);
  switch (schedaInVista()) {
    case Principale: caricaPrincipale(Idspecial1, Idspecial2, IDsqx1, IDsqx2, x.pali); break;
    case Analisi: Carica_Incontri_Squadra(Idspecial1, Idspecial2); break;
    case TabelloneScheda:
      ++caricamenti_[TabelloneScheda];
      Tabellone1->Inizializza_Tabellone(Idspecial1, Get_Squadra(Idspecial2), true);
      break;
    case GraficoVF: caricaGrafici(x.casa, x.ospite); break;
    case Confronto: caricaConfronto(Idspecial1, Idspecial2); break;
    default:  // the form analysis loads from its tab only
      break;
  }
}

void SchedeAnalisi::creaIncontri() {
  Rimuovi_Incontri();
  Incontri1 = new Incontri(Panel_Inco);
  Incontri1->setObjectName(QStringLiteral("Incontri1"));
  Incontri1->move(twips::point(60, 0));
  Incontri1->show();
  Incontri2 = new Incontri(Panel_Inco);
  Incontri2->setObjectName(QStringLiteral("Incontri2"));
  Incontri2->move(twips::point(7600, 0));
  Incontri2->show();
  misuraPagina(Analisi - 1);
}

void SchedeAnalisi::Rimuovi_Incontri() {
  delete Incontri1.data();
  delete Incontri2.data();
}

void SchedeAnalisi::Carica_Incontri_Squadra(const QString& Idspecial1, const QString& Idspecial2) {
  // The lists exist whenever their tab is in view; a call that finds them removed makes them.
  if (!Incontri1 || !Incontri2) creaIncontri();
  ++caricamenti_[Analisi];
  Incontri1->Inizializza_ComboFaGir(Idspecial1, 2, 1);
  Incontri2->Inizializza_ComboFaGir(Idspecial2, 2, 2);
  Incontri1->CasaOspite = 1;
  Incontri1->Inizializza_Griglia_Incontri(Idspecial1, 2, 1);
  Incontri2->CasaOspite = 2;
  Incontri2->Inizializza_Griglia_Incontri(Idspecial2, 2, 2);
}

void SchedeAnalisi::SSActiveTabs1_Change(int tab) {
  if (tab != Confronto) coppiaConfronto_.clear();
  if (tab == Analisi) creaIncontri();
}

void SchedeAnalisi::SSActiveTabs1_Click(int tab) {
  const Riga x = riga(host_.Riga_Cliccata());
  const QString k1 = x.campionato.trimmed() + QLatin1Char('-') + x.idCasa.trimmed();
  const QString k2 = x.campionato.trimmed() + QLatin1Char('-') + x.idOspite.trimmed();
  switch (tab) {
    case Principale: caricaPrincipale(k1, k2, x.idCasa, x.idOspite, x.pali); break;
    case Analisi: Carica_Incontri_Squadra(k1, k2); break;
    case TabelloneScheda:
      ++caricamenti_[TabelloneScheda];
      Tabellone1->Inizializza_Tabellone(k1, x.ospite, true);
      break;
    case GraficoVF:
      Imposta_Label30(x.casa, x.ospite);
      caricaGrafici(x.casa, x.ospite);
      break;
    case Confronto: caricaConfronto(k1, k2); break;
    case Forma:
      if (coppiaForma_ != k1 + k2) {
        ++caricamenti_[Forma];
        AnalisiForma1->Inizializza_Scheda_Forma(k1, k2);
        coppiaForma_ = k1 + k2;
      }
      break;
    default: break;
  }
}

void SchedeAnalisi::Imposta_Label30(const QString& casa, const QString& ospite) {
  Label30[0]->setText(casa.trimmed());
  Label30[1]->setText(ospite.trimmed());
}
