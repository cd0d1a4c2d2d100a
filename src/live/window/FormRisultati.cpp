/*
 * The live-score window: it builds its widgets in twips, loads its captions, fetches the live
 * payload for the chosen date on a worker thread, stores it, then refills the league list and the
 * grid from the stored table. The constructor runs costruisci and then Form_Load, which moves tag_
 * from LOADING to CARICATO. The first activation then downloads; later activations only run the
 * filter pass again. Each reply goes through richiestaFinita and DravoHttp1_DatiRicevuti into
 * Live_CaricaDati, which marks visibility, reads the rows, paints the grid, colours the bets,
 * counts them and shows notices. Timer2 counts down the seconds sent by the server and then asks
 * again, and the "NOCLICK" tags keep handlers from firing while code changes the controls.
 */
#include "live/window/FormRisultati.h"

#include "controls/Bandiere.h"
#include "controls/Pulsantex.h"
#include "controls/vbkEL.h"
#include "core/BoardStore.h"
#include "core/Clock.h"
#include "core/Connections.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Locale.h"
#include "core/Lookups.h"
#include "core/Settings.h"
#include "core/Texts.h"
#include "live/ProtocolloLive.h"
#include "live/window/ImmaginiLive.h"
#include "live/window/SuonoGol.h"
#include "mainwindow/data/RisultatiLive.h"
#include "platform/Database.h"
#include "platform/widgets/Desktop.h"
#include "platform/widgets/FilledPanel.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/MsgBox.h"
#include "platform/widgets/Twips.h"
#include "platform/widgets/WindowActivation.h"
#include "platform/widgets/WindowHelpers.h"
#include "update/data/DravoHttp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QThread>
#include <QTimer>

#include <memory>

namespace {

// Top of the results grid, in twips: the events panel is placed here and pushes the grid down
// below it, and closing the panel puts the grid back here.
constexpr int kTopGriglia = 1770;
// Background of the data rows set by Inizializza_Griglia_Live; match rows are then painted white
// by Live_CaricaDati, so in practice this shows on the blank trailing rows.
const QColor kSfondoGriglia(255, 241, 221);
// Green of the events panel, of its fixed row and of the spacer column 4 of GridEventi.
const QColor kVerdeEventi(0, 128, 0);

// Builds a font from a Latin-1 family name and a fractional point size such as 8.25.
QFont carattere(const char* famiglia, double punti, bool grassetto = false) {
  QFont f(QString::fromLatin1(famiglia));
  f.setPointSizeF(punti);
  f.setBold(grassetto);
  return f;
}

// Shorthand so that every geometry below is written in twips, the same unit used by Resiza and
// posizionaGriglia.
QRect tw(int l, int t, int w, int h) { return twips::rect(l, t, w, h); }

// Creates a child label with the given text, geometry, font and alignment; the caller owns
// nothing, because the parent widget deletes it.
QLabel* etichetta(QWidget* padre, const QString& testo, const QRect& dove, const QFont& font,
                  Qt::Alignment allineamento = Qt::AlignLeft | Qt::AlignVCenter) {
  auto* l = new QLabel(testo, padre);
  l->setTextFormat(Qt::PlainText);  // server texts are never markup
  l->setGeometry(dove);
  l->setFont(font);
  l->setAlignment(allineamento);
  return l;
}

// An invalid sfondo leaves the background alone and only sets the text colour, as for Label_Conta
// and the team labels, which pass QColor().
void colori(QWidget* w, const QColor& sfondo, const QColor& testo) {
  QPalette p = w->palette();
  if (sfondo.isValid()) {
    // A button (a check box) fills its background with the button colour, not the window's.
    p.setColor(QPalette::Window, sfondo);
    p.setColor(w->backgroundRole(), sfondo);
    w->setAutoFillBackground(true);
  }
  // The caption's colour; a check box's tick keeps its own (white would vanish in its box).
  p.setColor(QPalette::WindowText, testo);
  w->setPalette(p);
}

// The captions: a text replaces the design caption only when it is not empty.
void didascalia(QWidget* w, int id) {
  const QString t = Get_Testo(id);
  if (t.isEmpty()) return;
  // A check box or push button is a QAbstractButton and not a QLabel, so only one of the two casts
  // ever matches a widget.
  if (auto* l = qobject_cast<QLabel*>(w)) l->setText(t);
  if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(t);
}

// A vertical dotted line.
class LineaPunti : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  // Draws a one-pixel grey dotted line down the horizontal middle, over the whole height.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(QPen(QColor(192, 192, 192), 1, Qt::DotLine));
    p.drawLine(width() / 2, 0, width() / 2, height());
  }
};

// The download's failures, as the worker meets them: kept for the window to show.
class OspiteRichiesta : public DownloadHost {
 public:
  // Only the last failure message is kept. It overwrites earlier ones, and true lets the download
  // go on; the worker copies it into the result once ScaricaDati returns.
  bool continueAfterFailure(const QString& message) override {
    messaggio = message;
    return true;
  }
  QString messaggio;
};

}  // namespace

// Order matters: Form_Load uses the widgets built by costruisci, and the activation hook comes
// last, so Form_Activate can only see tag_ once it is CARICATO.
FormRisultati::FormRisultati(const FormRisultatiHost& host, QWidget* parent)
    : QWidget(parent), host_(host) {
  setObjectName(QStringLiteral("FormRisultati"));
  costruisci();
  Form_Load();
  attivazione_ = new WindowActivation(this, [this] { Form_Activate(); });
}

FormRisultati::~FormRisultati() {
  // A request still under way finishes before the window goes (its reply is then dropped).
  if (richiesta_) richiesta_->wait();
}

void FormRisultati::costruisci() {
  // Every size and position below is in twips and goes through tw or twips; the window starts at
  // 11310 by 8850.
  setWindowTitle(QStringLiteral("Live Score"));
  fillBackground(this, Qt::white);
  resize(twips::size(11310, 8850));

  TabStrip1 = new QTabWidget(this);
  TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
  TabStrip1->setGeometry(tw(30, 1200, 11370, 2865));
  // The tab order must match the phases 0 to 3 of Get_QryFaseScelta, because TabStrip1_Click
  // stores the tab index as tabTag_ and Live_CaricaDati passes it as the phase.
  for (const char* t : {"In corso", "Finiti", "Prossimi", "Tutti"})
    TabStrip1->addTab(new QWidget(), QString::fromLatin1(t));
  TabStrip1->setIconSize(QSize(24, 24));

  Picture1 = new QLabel(this);
  Picture1->setPixmap(immagineLive(QStringLiteral("LOGO")));
  Picture1->setGeometry(tw(105, 120, 3870, 1035));
  Label3 = etichetta(this, QStringLiteral("Seleziona data:"), tw(4020, 135, 1500, 240), carattere("Verdana", 8.25));
  ComboDataLive = new QComboBox(this);
  ComboDataLive->setObjectName(QStringLiteral("ComboDataLive"));
  ComboDataLive->setGeometry(tw(4020, 375, 1440, 315));
  ComboDataLive->setFont(carattere("Verdana", 8.25));
  // Shows the seconds left before the next automatic request; Timer2_Timer counts it down.
  Label_Conta = etichetta(this, QStringLiteral("-"), tw(5460, 360, 450, 360), carattere("Arial", 14.25), Qt::AlignCenter);
  colori(Label_Conta, QColor(), QColor(128, 128, 128));
  Label_Stato = etichetta(this, QStringLiteral("Caricamento..."), tw(4005, 735, 1425, 255), carattere("Verdana", 8.25),
                          Qt::AlignCenter);
  colori(Label_Stato, Qt::white, Qt::black);
  Line1 = new LineaPunti(this);
  Line1->setGeometry(tw(6038, 0, 15, 1230));

  Check_Pali = new QCheckBox(QStringLiteral("Visualizza solo incontri caricati"), this);
  Check_Pali->setGeometry(tw(6150, 0, 3450, 345));
  Check_Giocate = new QCheckBox(QStringLiteral("Visualizza solo incontri selezionati"), this);
  Check_Giocate->setGeometry(tw(6150, 330, 3165, 345));
  CheckPiano = new QCheckBox(QStringLiteral("In primo piano"), this);
  CheckPiano->setGeometry(tw(9675, 0, 1575, 345));
  CheckSuoni = new QCheckBox(QStringLiteral("Attiva suoni"), this);
  CheckSuoni->setGeometry(tw(9675, 330, 1575, 345));
  // The four option boxes share one font and a white background, so they blend with the window.
  for (QCheckBox* c : {Check_Pali, Check_Giocate, CheckPiano, CheckSuoni}) {
    c->setFont(carattere("MS Sans Serif", 9));
    colori(c, Qt::white, Qt::black);
  }
  Command1 = new QPushButton(QStringLiteral("Seleziona Leghe"), this);
  Command1->setGeometry(tw(6120, 735, 1620, 390));
  Command1->setFont(carattere("Verdana", 8.25));
  Picture2 = new QLabel(this);
  Picture2->setPixmap(immagineLive(QStringLiteral("GUIDA")));
  Picture2->setGeometry(tw(9645, 735, 285, 285));
  vbkEL1 = new vbkEL(this);
  vbkEL1->move(twips::point(10095, 765));
  vbkEL1->resize(twips::size(900, 330));

  // The bet counters.
  Picture_Esiti = new FilledPanel(this, Qt::white);
  Picture_Esiti->setGeometry(tw(6060, 1215, 3000, 480));
  // Each counter starts at "0" on the Picture_Esiti panel; VerificaEsitiLIVE overwrites them after
  // every fill.
  auto contatore = [this](const QRect& dove, const QColor& sfondo, const QColor& testo) {
    QLabel* l = etichetta(Picture_Esiti, QStringLiteral("0"), dove, carattere("Verdana", 8.25), Qt::AlignCenter);
    colori(l, sfondo, testo);
    return l;
  };
  Label4 = etichetta(Picture_Esiti, QStringLiteral("IN CORSO"), tw(105, 30, 915, 225), carattere("Verdana", 6.75), Qt::AlignCenter);
  Label5 = etichetta(Picture_Esiti, QStringLiteral("FINITI"), tw(1110, 30, 810, 225), carattere("Verdana", 6.75), Qt::AlignCenter);
  Label6 = etichetta(Picture_Esiti, QStringLiteral("INCONTRI"), tw(2040, 30, 870, 225), carattere("Verdana", 6.75), Qt::AlignCenter);
  // The labels that receive peCorso and peFine are red with white text, and those that receive
  // viCorso and viFine are green with black text; Label_EsTot shows the slip's row count.
  Label_Pe_Corso = contatore(tw(90, 210, 450, 210), QColor(255, 0, 0), Qt::white);
  Label_Vi_Corso = contatore(tw(555, 210, 450, 210), QColor(0, 255, 0), Qt::black);
  Label_Pe_Fine = contatore(tw(1050, 210, 450, 210), QColor(255, 0, 0), Qt::white);
  Label_Vi_Fine = contatore(tw(1515, 210, 450, 210), QColor(0, 255, 0), Qt::black);
  Label_EsTot = contatore(tw(2025, 210, 885, 225), QColor(224, 224, 224), Qt::black);
  // Lets eventFilter draw the frames of the counter panel on its Paint events.
  Picture_Esiti->installEventFilter(this);

  GridLive = new FlexGrid(this);
  GridLive->setObjectName(QStringLiteral("GridLive"));
  GridLive->setGeometry(tw(90, kTopGriglia, 13950, 4455));
  // Two columns is the marker Resiza checks: it does nothing until Inizializza_Griglia_Live has
  // set kColonneLive columns.
  GridLive->setCols(2);

  // Covers the grid area with a waiting picture and a message; Visualizza_Messaggi hides it or
  // shows it with the notice that applies.
  PictureAlert = new FilledPanel(this, Qt::white);
  PictureAlert->setGeometry(tw(60, 1740, 11595, 5040));
  auto* attesa = new QLabel(PictureAlert);
  attesa->setPixmap(immagineLive(QStringLiteral("ATTESA")));
  attesa->setGeometry(tw(900, 1215, 1200, 1200));
  LabelAlert = etichetta(PictureAlert, QStringLiteral("Caricamento LIVE SCORE in corso..."), tw(2400, 1215, 8670, 2130),
                         carattere("Arial", 12, true), Qt::AlignLeft | Qt::AlignTop);
  LabelAlert->setWordWrap(true);

  // The events panel.
  PicEventi = new FilledPanel(this, kVerdeEventi);
  PicEventi->setGeometry(tw(45, 5700, 11220, 1815));
  PicEventi->hide();
  Label_Sq1 = etichetta(PicEventi, QString(), tw(0, 15, 3990, 315), carattere("Verdana", 11.25, true), Qt::AlignCenter);
  Label_Sq2 = etichetta(PicEventi, QString(), tw(0, 15, 3990, 315), carattere("Verdana", 11.25, true), Qt::AlignCenter);
  for (QLabel* l : {Label_Sq1, Label_Sq2}) colori(l, QColor(), Qt::white);
  // Small dark square that Resiza centres between the two team names.
  PicDIV = new FilledPanel(PicEventi, QColor(0, 100, 0));
  PicDIV->setGeometry(tw(0, 0, 315, 345));
  PicChiudidet = new QLabel(PicEventi);
  PicChiudidet->setPixmap(immagineLive(QStringLiteral("CHIUDI")));
  PicChiudidet->setGeometry(tw(0, 45, 240, 240));
  PicChiudidet->setCursor(Qt::PointingHandCursor);
  // A mouse release on this picture closes the events panel, through eventFilter.
  PicChiudidet->installEventFilter(this);
  GridEventi = new FlexGrid(PicEventi);
  GridEventi->setObjectName(QStringLiteral("GridEventi"));
  GridEventi->setGeometry(tw(0, 345, 9735, 1365));
  // Shown by Vedi_Eventi only when the match has no details.
  PicMessNoDet = new FilledPanel(PicEventi, palette().color(QPalette::Base));
  PicMessNoDet->setGeometry(tw(0, 850, 6120, 495));
  PicMessNoDet->hide();
  Label1 = etichetta(PicMessNoDet, QStringLiteral("Non sono disponibili dettagli per questo incontro"), tw(0, 0, 6120, 495),
                     carattere("Verdana", 9.75, true), Qt::AlignCenter);

  // The league panel, over everything when shown.
  PictureOPT = new FilledPanel(this, QColor(0, 102, 255));
  PictureOPT->setGeometry(tw(6120, 1140, 5085, 3150));
  PictureOPT->hide();
  CheckAll = new QCheckBox(QStringLiteral("Seleziona tutti"), PictureOPT);
  CheckAll->setGeometry(tw(90, 60, 1620, 270));
  CheckAll->setFont(carattere("Verdana", 8.25));
  colori(CheckAll, QColor(0, 102, 255), Qt::white);
  CheckAll->setChecked(true);
  ListNazLive = new QListWidget(PictureOPT);
  ListNazLive->setGeometry(tw(30, 345, 5010, 2760));
  ListNazLive->setFont(carattere("Verdana", 8.25));

  PBar1 = new PBar(this);
  PBar1->setGeometry(tw(9195, 7845, 1455, 315));
  PBar1->hide();
  StatusBar1 = new FilledPanel(this, QColor(240, 240, 240));

  Timer2 = new QTimer(this);
  // One tick per second drives the countdown held in Label_Conta.
  Timer2->setInterval(1000);

  // Each raise puts the widget above those raised before it, so the league panel ends up on top of
  // all of them.
  Picture_Esiti->raise();
  PictureAlert->raise();
  PicEventi->raise();
  PictureOPT->raise();

  connect(Timer2, &QTimer::timeout, this, &FormRisultati::Timer2_Timer);
  // activated is emitted only for a user's choice, not for the setCurrentIndex calls in Form_Load,
  // so loading the dates does not send a request.
  connect(ComboDataLive, qOverload<int>(&QComboBox::activated), this, [this] { ComboDataLive_Click(); });
  connect(Check_Pali, &QCheckBox::clicked, this, &FormRisultati::Check_Pali_Click);
  connect(Check_Giocate, &QCheckBox::clicked, this, &FormRisultati::Check_Giocate_Click);
  connect(CheckAll, &QCheckBox::clicked, this, &FormRisultati::CheckAll_Click);
  connect(Command1, &QPushButton::clicked, this, &FormRisultati::Command1_Click);
  // Pending events are processed first, and then the window's stay-on-top state follows the box.
  connect(CheckPiano, &QCheckBox::clicked, this, [this] {
    QCoreApplication::processEvents();
    Imposta_PrimoPiano(*this, CheckPiano->isChecked());
  });
  // The sound box only flushes events here; PlayMp3 reads its state each time goals are found.
  connect(CheckSuoni, &QCheckBox::clicked, this, [] { QCoreApplication::processEvents(); });
  connect(vbkEL1, &vbkEL::ClicLink, this, [this] { openWebLink(vbkEL1->Link_Indirizzo()); });
  // itemChanged fires for programmatic check changes too, which is why ListNazLive_ItemCheck
  // checks listTag_ and CicloSelAll before acting.
  connect(ListNazLive, &QListWidget::itemChanged, this,
          [this](QListWidgetItem* item) { ListNazLive_ItemCheck(ListNazLive->row(item)); });
  // mouseRow is the row under the click, and it goes to GridLive_MouseDown as the row to show.
  connect(GridLive, &FlexGrid::mouseDown, this, [this] { GridLive_MouseDown(GridLive->mouseRow()); });
}

// Each numbered text replaces the design caption only when it is not empty. The four tab ids
// follow the tab order, and the title uses text 189.
void FormRisultati::didascalie() {
  const std::pair<QWidget*, int> testi[] = {
      {Check_Giocate, 196}, {Check_Pali, 197}, {CheckAll, 190}, {CheckPiano, 47}, {CheckSuoni, 193},
      {Command1, 198},      {Label_Stato, 203}, {Label1, 195},  {Label3, 204},    {Label4, 192},
      {Label5, 191},        {Label6, 43},       {LabelAlert, 194}};
  for (const auto& [w, id] : testi) didascalia(w, id);
  const QString t189 = Get_Testo(189);
  if (!t189.isEmpty()) setWindowTitle(t189);
  const int schede[] = {199, 200, 201, 97};
  for (int i = 0; i < 4; ++i) {
    const QString t = Get_Testo(schede[i]);
    if (!t.isEmpty()) TabStrip1->setTabText(i, t);
  }
}

void FormRisultati::Form_Load() {
  didascalie();
  Centra_Form(*this);
  // Icon names are the tab number from 1 with an "S" suffix for the selected tab, so at load the
  // first tab shows as selected.
  for (int i = 0; i < 4; ++i)
    TabStrip1->setTabIcon(i, immagineLive(QString::number(i + 1) + (i == 0 ? QStringLiteral("S") : QString())));
  // While tag_ is LOADING, ComboDataLive_Click returns before asking for data, and Form_Activate
  // does nothing.
  tag_ = QStringLiteral("LOADING");
  ComboDataLive->clear();
  ComboDataLive->addItems(Date_Live(Oggi()));
  ComboDataLive->setCurrentIndex(0);
  // The date in Data_Prono is preferred when it is not empty and matches an entry exactly;
  // otherwise the first date stays chosen.
  const int prono = ComboDataLive->findText(Data_Prono, Qt::MatchExactly);
  if (!Data_Prono.isEmpty() && prono >= 0) ComboDataLive->setCurrentIndex(prono);
  // LCID 9 picks the English guide title and page; any other value picks the Italian ones.
  const bool inglese = Lingua_LCID == 9;
  vbkEL1->Link_Titolo(inglese ? QStringLiteral("Guide") : QStringLiteral("Guida"));
  vbkEL1->setLink_Indirizzo(inglese ? QStringLiteral("https://www.velmorandixtesk.it/en/guide-live-score.html")
                                    : QStringLiteral("https://www.velmorandixtesk.it/guida-live-score.html"));
  // Connected only at the end of loading, so nothing done to the tabs before then runs
  // TabStrip1_Click.
  connect(TabStrip1, &QTabWidget::currentChanged, this, [this] { TabStrip1_Click(); });
  tag_ = QStringLiteral("CARICATO");
}

// The first activation after loading fetches data and clears tag_; every later activation with an
// empty tag_ only runs the filter pass again on the stored rows.
void FormRisultati::Form_Activate() {
  if (tag_ == QLatin1String("CARICATO")) {
    Get_Risultati();
    tag_.clear();
  } else if (tag_.isEmpty()) {
    TabStrip1_Click();
  }
}

// --- download -----------------------------------------------------------------------------------

void FormRisultati::Get_Risultati() {
  // The status label stays shown until a reply has been handled without refusal.
  Label_Stato->show();
  QCoreApplication::processEvents();
  if (richiesta_) {
    // One request at a time: the choice is asked for once the reply under way is in.
    richiestaPendente_ = true;
    return;
  }
  const auto data = LocaleService::parseDate(ComboDataLive->currentText());
  // If the combo text does not parse as a date, no request is made and the status label stays
  // shown.
  if (!data) return;
  PBar1->Min();
  // Righe_Live and Leghe_Live expect this yyyy/MM/dd form, and they read the same Data_Live later.
  Data_Live = data->toString(QStringLiteral("yyyy/MM/dd"));
  const Richiesta req = Richiesta_Live(Server_Base(), Valore_Rx(), Data_Live, Lingua_LCID);
  // Only a request for the first date of the combo can start the countdown when its reply arrives.
  richiestaPerOggi_ = ComboDataLive->currentIndex() == 0;
  // The countdown waits while the request runs.
  Timer2->stop();

  // The result is shared through a shared_ptr: the worker writes it, and the finished handler
  // reads it after the thread has ended, so the two never touch it at the same time.
  struct Esito {
    bool ricevuta = false;
    QByteArray dati;
    QString errore;
  };
  auto esito = std::make_shared<Esito>();
  // req is captured by value, and the worker builds its own host and HTTP object on its own stack.
  QThread* t = QThread::create([req, esito] {
    OspiteRichiesta ospite;
    DravoHttp http(ospite);
    http.setAttivaGzip(false);
    QObject::connect(&http, &DravoHttp::DatiRicevuti, [&](const QByteArray& d) {
      esito->ricevuta = true;
      esito->dati = d;
    });
    http.ScaricaDati(req.indirizzo, nullptr, req.corpo);
    // The message is empty unless the host saw a failure; only this text reaches the error box
    // when no data came.
    esito->errore = ospite.messaggio;
  });
  // A non-null richiesta_ means a request is running, and Get_Risultati then queues the next one
  // instead of starting another.
  richiesta_ = t;
  // t was created on this thread, so finished, emitted from the worker, is queued to this thread.
  // richiesta_ is cleared first so that a pending request can start from richiestaFinita.
  connect(t, &QThread::finished, this, [this, esito] {
    richiesta_ = nullptr;
    richiestaFinita(esito->ricevuta, esito->dati, esito->errore);
  });
  // The thread object deletes itself once its run is over; richiesta_ has already been cleared by
  // then.
  connect(t, &QThread::finished, t, &QObject::deleteLater);
  t->start();
}

// Handles the data or shows the network error, counts the reply, then sends at most one queued
// request.
void FormRisultati::richiestaFinita(bool ricevuta, const QByteArray& dati, const QString& errore) {
  if (ricevuta) {
    DravoHttp1_DatiRicevuti(dati);
  } else {
    // The network-error box; the status label stays shown and no countdown runs.
    MsgBox(errore, MsgButtons::YesNo, MsgIcon::Exclamation, Titolo_Programma, this);
  }
  // Counts every finished request, with data or without.
  ++risposte_;
  if (richiestaPendente_) {
    richiestaPendente_ = false;
    Get_Risultati();
  }
}

void FormRisultati::DravoHttp1_DatiRicevuti(const QByteArray& dati) {
  const RispostaLive r = Leggi_Risposta_Live(Converti_Byte_Testo(dati));
  // A server error page only shows a message: the stored table, the countdown and the status are
  // left as they were.
  if (r.tipo == RispostaLive::Tipo::PaginaErrore) {
    MsgBox(Testo_Errore_Server(), MsgButtons::Ok, MsgIcon::Exclamation, Titolo_Programma, this);
    return;
  }
  // The countdown and the refusal text are reset before the new reply's outcome sets them again.
  timerTag_.clear();
  Timer2->stop();
  statoRifiuto_.clear();
  // A "No" reply shows the server's message. Nothing is stored, and the grid is still refilled
  // below from the stored rows.
  if (r.tipo == RispostaLive::Tipo::No) {
    MsgBox(r.messaggio, MsgButtons::Ok, MsgIcon::Information, Titolo_Programma, this);
  } else if (r.tipo == RispostaLive::Tipo::Dati) {
    // The countdown needs both a request for the first date and a seconds value; for example
    // secondi 30 sets the label to "30", and Timer2 lowers it by one each second.
    if (richiestaPerOggi_ && r.secondi) {
      Label_Conta->setText(QString::number(*r.secondi));
      Timer2->start();
      timerTag_ = QStringLiteral("LIVE");
    } else {
      Label_Conta->clear();
    }
    try {
      Salva_Payload_Live(Db_Live(), r.payload, QString());
    } catch (const std::exception&) {
      // Nothing of a refused payload is stored: the table keeps the rows it had.
      statoRifiuto_ = Get_Testo(2830);
    }
  } else {
    // Any other reply type gets the same refusal text as a payload that failed to store.
    statoRifiuto_ = Get_Testo(2830);
  }
  // Rebuilding the league list must not trigger reloads; SelezionaTutti and SelezionaSelezionati
  // clear the tag again.
  listTag_ = QStringLiteral("NOCLICK");
  GridLive->setRedraw(false);
  InizializzaListNazioni();
  // FormLoad is false only before the first handled reply: then every tick follows CheckAll. After
  // that, ticks come back from Leghe_Spuntate.
  if (!FormLoad) {
    SelezionaTutti();
    FormLoad = true;
  } else {
    SelezionaSelezionati();
  }
  Live_CaricaDati();
  GridLive->setRedraw(true);
  QCoreApplication::processEvents();
  // With no refusal the status label is hidden; otherwise it keeps the refusal text, repeated in
  // its tooltip.
  if (statoRifiuto_.isEmpty()) {
    Label_Stato->hide();
  } else {
    Label_Stato->setText(statoRifiuto_);
    Label_Stato->setToolTip(statoRifiuto_);
    Label_Stato->show();
  }
}

// The label is read back as a number and lowered: "3" shows 2. When the label holds "1", n is 0,
// so the timer stops, the label hides, and a LIVE countdown asks for new data.
void FormRisultati::Timer2_Timer() {
  QCoreApplication::processEvents();
  Label_Conta->show();
  const int n = Gol_Iniziali(Label_Conta->text()) - 1;
  if (n > 0) {
    Label_Conta->setText(QString::number(n));
    return;
  }
  Timer2->stop();
  Label_Conta->hide();
  ComboDataLive->setEnabled(true);
  if (timerTag_ == QLatin1String("LIVE")) {
    timerTag_.clear();
    Label_Conta->setText(QStringLiteral("0"));
    Label_Stato->setText(Get_Testo(203));
    Get_Risultati();
  }
}

// The events panel is closed and the grid restored even during loading. After the request, the
// first date shows the "In corso" tab and any other date shows "Tutti". The request runs in the
// background, so a tab change here fills from the rows already stored.
void FormRisultati::ComboDataLive_Click() {
  posizionaGriglia(kTopGriglia);
  PicEventi->hide();
  Resiza();
  if (tag_ == QLatin1String("LOADING")) return;
  Label_Stato->setText(Get_Testo(203));
  Get_Risultati();
  TabStrip1->setCurrentIndex(ComboDataLive->currentIndex() == 0 ? 0 : 3);
}

// --- grid ---------------------------------------------------------------------------------------

void FormRisultati::Inizializza_Griglia_Live(int righe) {
  // There are always at least two rows, and row 0 is fixed only when more than one row was asked
  // for; for example righe 1 gives two rows with no fixed row.
  FlexGrid* g = GridLive;
  g->setRows(std::max(righe, 2));
  g->setCols(kColonneLive);
  g->setFixedCols(0);
  g->setFixedRows(righe > 1 ? 1 : 0);
  g->setScrollBars(FlexGrid::ScrollBars::Vertical);
  g->setSelectionMode(FlexGrid::SelectionMode::ByRow);
  g->setHighLight(FlexGrid::HighLight::Never);
  g->setFocusRect(FlexGrid::FocusRect::None);
  g->setBorder(false);
  g->setGridColor(QColor(224, 224, 224));
  g->setGridColorFixed(Qt::white);
  g->setBackColorFixed(Qt::white);
  g->setBackColorBkg(Qt::white);
  g->setWordWrap(false);
  // The headings are numbered texts ("Serie", "Ora", "Minuto", "Casa", "Ospite", "1 Tempo",
  // "2 Tempo", "Scelta", "Quota"); 0 is a column without heading.
  struct Colonna { int testo; int larghezza; Qt::Alignment allineamento; };
  // A width of 0 keeps a column out of sight. Columns 10 to 13 hold data only, and column 13 holds
  // the events text that GridLive_MouseDown passes to Vedi_Eventi.
  const Colonna colonne[kColonneLive] = {
      {3642, 0, Qt::AlignLeft},     {3643, 825, Qt::AlignHCenter},  {3644, 975, Qt::AlignHCenter},
      {3645, 2700, Qt::AlignLeft},  {3646, 2700, Qt::AlignLeft},    {3647, 975, Qt::AlignHCenter},
      {3648, 1350, Qt::AlignHCenter}, {3649, 975, Qt::AlignHCenter}, {3650, 975, Qt::AlignHCenter},
      {0, 7500, Qt::AlignRight},    {0, 0, {}}, {0, 0, {}}, {0, 0, {}}, {0, 0, {}}};
  for (int c = 0; c < kColonneLive; ++c) {
    g->setColWidth(c, colonne[c].larghezza);
    // Only the first ten columns get an alignment; the hidden ones keep the default.
    if (c < 10) g->setColAlignment(c, colonne[c].allineamento | Qt::AlignVCenter);
    g->setTextMatrix(0, c, colonne[c].testo ? Get_Testo(colonne[c].testo) : QString());
  }
  const int ultima = g->rows() - 1;
  // The heading row is dark grey with white text; every other row gets kSfondoGriglia and black
  // text.
  g->setRangeBackColor(0, 0, 0, kColonneLive - 1, QColor(102, 102, 102));
  g->setRangeForeColor(0, 0, 0, kColonneLive - 1, Qt::white);
  g->setRangeFontName(0, 0, ultima, kColonneLive - 1, QStringLiteral("Verdana"));
  g->setRangeFontSize(0, 0, ultima, kColonneLive - 1, 8);
  g->setRowHeight(0, 270);
  if (ultima >= 1) {
    g->setRangeBackColor(1, 0, ultima, kColonneLive - 1, kSfondoGriglia);
    g->setRangeForeColor(1, 0, ultima, kColonneLive - 1, Qt::black);
  }
}

// Texts, pictures, merges and formats go, so that nothing of the last fill (a goal's bold, a
// rated bet) stays on a cell that now holds another match; the rows stay, and so does the
// scroll position.
void FormRisultati::svuotaGriglia() {
  FlexGrid* g = GridLive;
  g->clear();
  g->setMergeCells(FlexGrid::MergeMode::Never);
  const int ultima = g->rows() - 1, colonne = g->cols();
  // An empty grid has nothing to reset cell by cell.
  if (ultima < 0 || colonne == 0) return;
  for (int r = 0; r <= ultima; ++r) {
    // Each row loses its merge flag and each cell its picture, because clear() is relied on only
    // for the texts.
    g->setMergeRow(r, false);
    for (int c = 0; c < colonne; ++c) g->setCellPicture(r, c, QPixmap());
  }
  // Fonts and colours are set again by the layout; the bold is the fill's own.
  g->setRangeFontBold(0, 0, ultima, colonne - 1, false);
}

// Runs one step of the fill; a failure asks whether to go on (false: the fill ends).
template <class F>
bool FormRisultati::passo(F f) {
  // Only exceptions derived from std::exception are caught and offered to the user; any other kind
  // goes on to the caller.
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    bool continua = true;
    erroreCarica(e, &continua);
    return continua;
  }
}

// The error number and description come from the most specific of the three known error types. A
// FlexGridError keeps the text of what(), and any other exception shows number 0.
void FormRisultati::erroreCarica(const std::exception& e, bool* continua) {
  int numero = 0;
  QString descrizione = QString::fromUtf8(e.what());
  if (const auto* d = dynamic_cast<const DbError*>(&e)) {
    numero = d->number();
    descrizione = d->description();
  } else if (const auto* h = dynamic_cast<const HelperError*>(&e)) {
    numero = h->number();
    descrizione = h->description();
  } else if (const auto* g = dynamic_cast<const FlexGridError*>(&e)) {
    numero = g->number();
  }
  // The message names the step LIVECARICADATI and adds the number and description; answering Yes
  // lets the fill go on.
  const QString testo = Get_Testo(3664).arg(QStringLiteral("LIVECARICADATI")) + QStringLiteral("\n\n") +
                        Get_Testo(403) + QString::number(numero) + QLatin1Char('\n') + descrizione +
                        QStringLiteral("\n\n") + Get_Testo(404);
  *continua = MsgBox(testo, MsgButtons::YesNo, MsgIcon::Exclamation, Titolo_Programma, this) == MsgResult::Yes;
}

void FormRisultati::Live_CaricaDati() {
  QCoreApplication::processEvents();
  FiltriLive filtri;
  // tabTag_ holds the tab index as text; an empty tag converts to 0, so the phase is 0 until a tab
  // has been clicked.
  filtri.fase = tabTag_.toInt();
  filtri.pali = Check_Pali->isChecked();
  filtri.giocate = Check_Giocate->isChecked();
  // Every item that is not fully checked adds its championship id, stored in UserRole, to the
  // leagues turned off.
  for (int i = 0; i < ListNazLive->count(); ++i)
    if (ListNazLive->item(i)->checkState() != Qt::Checked)
      filtri.legheSpente << ListNazLive->item(i)->data(Qt::UserRole).toLongLong();
  // The visibility pass runs first; when it returns true, the notice about boards or slips without
  // championship ids is shown and the fill goes on.
  if (!passo([&] {
        if (Passo_Visibilita(Db_Live(), filtri, host_.boardLive(), host_.schedinaLive()))
          MsgBox(Get_Testo(3656), MsgButtons::Ok, MsgIcon::Information, Titolo_Programma, this);
      }))
    return;

  std::vector<RigaLive> righe;
  if (!passo([&] { righe = Righe_Live(Db_Live(), Data_Live); })) return;
  GridLive->setRedraw(false);
  GrigliaLive griglia;
  const bool fatto = passo([&] {
    griglia = Costruisci_Griglia_Live(righe, ultimiGol_, [](const QString& nazione) {
      return Get_Sigla_Bandiera(nazione, QString());
    });
  });
  // Redraw was turned off just above, so it must be turned back on before leaving.
  if (!fatto) {
    GridLive->setRedraw(true);
    return;
  }
  // partite_ is read by Visualizza_Messaggi to choose the notices shown for an empty result.
  partite_ = griglia.partite;
  FlexGrid* g = GridLive;
  svuotaGriglia();
  // Every heading has its row: the grid is sized to the rows written, with 50 blank rows after.
  Inizializza_Griglia_Live(int(griglia.righe.size()) + 51);
  const QPixmap golPic = immagineLive(QStringLiteral("GOL"));
  // Flags are cached per fill, so each code's picture is built only once.
  QHash<QString, QPixmap> bandiere;
  int r = 0;
  for (const RigaGrigliaLive& riga : griglia.righe) {
    ++r;
    for (int c = 0; c < kColonneLive; ++c) g->setTextMatrix(r, c, riga.celle[size_t(c)]);
    // A league row is merged across, has a grey bold first cell and a flag, and skips the match
    // formatting below.
    if (riga.lega) {
      g->setMergeCells(FlexGrid::MergeMode::RestrictRows);
      g->setMergeRow(r, true);
      g->setCellBackColor(r, 0, QColor(240, 240, 240));
      g->setCellFontBold(r, 0, true);
      auto it = bandiere.constFind(riga.sigla);
      if (it == bandiere.constEnd())
        it = bandiere.insert(riga.sigla, flagPicture(flagCodeIsSafe(riga.sigla) ? riga.sigla : QStringLiteral("noflag"), 16));
      g->setCellPicture(r, 0, *it);
      g->setCellPictureAlignment(r, 0, Qt::AlignLeft | Qt::AlignVCenter);
      continue;
    }
    // A match row is painted white over kSfondoGriglia. The team that scored gets bold text and
    // the goal picture, right-aligned in its column.
    g->setRangeBackColor(r, 0, r, kColonneLive - 1, Qt::white);
    for (int c : {3, 4}) {
      if (!(c == 3 ? riga.golCasa : riga.golOspite)) continue;
      g->setCellFontBold(r, c, true);
      g->setCellPicture(r, c, golPic);
      g->setCellPictureAlignment(r, c, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Column 2 is large bold green Arial, and column 6 is 9-point bold; GridLive_MouseDown
    // restores the same column 2 style when it removes a highlight.
    g->setCellFontName(r, 2, QStringLiteral("Arial"));
    g->setCellFontSize(r, 2, 11);
    g->setCellFontBold(r, 2, true);
    g->setCellForeColor(r, 2, QColor(0, 115, 0));
    g->setCellFontSize(r, 6, 9);
    g->setCellFontBold(r, 6, true);
  }
  g->setRedraw(true);
  // Goals found by the grid build play a sound only when the sound box is ticked.
  if (griglia.visGol) PlayMp3();
  // Each remaining step can end the fill if it fails and the user answers No.
  if (!passo([&] { Esito_Live(); })) return;
  if (!passo([&] { VerificaEsitiLIVE(); })) return;
  if (!passo([&] { Visualizza_Messaggi(); })) return;
  passo([&] { Resiza(); });
}

void FormRisultati::PlayMp3() {
  if (CheckSuoni->isChecked()) Suona_Gol();
}

// Columns 2, 6 and 7 of each row go to Esito_Cella_Live. No value leaves the cell alone, true
// makes it green and bold, and false makes it red with white text. Because it reads the grid
// texts, it must run after the fill.
void FormRisultati::Esito_Live() {
  FlexGrid* g = GridLive;
  for (int r = 1; r < g->rows(); ++r) {
    const auto esito = Esito_Cella_Live(g->textMatrix(r, 2), g->textMatrix(r, 6), g->textMatrix(r, 7));
    if (!esito) continue;
    g->setRow(r);
    g->setCol(7);
    g->setCellForeColor(r, 7, Qt::black);
    g->setCellBackColor(r, 7, Qt::white);
    if (*esito) {
      g->setCellBackColor(r, 7, QColor(0, 255, 0));
      g->setCellFontBold(r, 7, true);
    } else {
      g->setCellBackColor(r, 7, QColor(255, 0, 0));
      g->setCellForeColor(r, 7, Qt::white);
    }
  }
}

// The member shares its name with the free function, so the scope prefix is what calls the
// database count.
void FormRisultati::VerificaEsitiLIVE() {
  const ContatoriLive c = ::VerificaEsitiLIVE(Db_Live(), host_.schedinaLive());
  Label_Vi_Corso->setText(QString::number(c.viCorso));
  Label_Pe_Corso->setText(QString::number(c.peCorso));
  Label_Vi_Fine->setText(QString::number(c.viFine));
  Label_Pe_Fine->setText(QString::number(c.peFine));
  Label_EsTot->setText(QString::number(c.totale));
}

// --- filters ------------------------------------------------------------------------------------

QString FormRisultati::Get_QryFaseScelta() const { return ::Get_QryFaseScelta(tabTag_.toInt()); }

// The items are all rebuilt unchecked, and the caller applies the ticks afterwards. listTag_ is
// saved and restored, so the tag that was in force before is kept.
void FormRisultati::InizializzaListNazioni() {
  didascalia(CheckAll, 1016);
  const std::vector<LegaLive> leghe = Leghe_Live(Db_Live(), Data_Live);
  const QString guardia = listTag_;
  listTag_ = QStringLiteral("NOCLICK");
  ListNazLive->clear();
  for (const LegaLive& l : leghe) {
    // With LCID 9 the nation is shown by its English name; otherwise the stored name is used.
    const QString nazione = Lingua_LCID == 9 ? Get_Nome_Nazione(l.nazionec, QStringLiteral("ENG")) : l.nazionec;
    auto* item = new QListWidgetItem(nazione + QStringLiteral(" - ") + l.seriec);
    item->setData(Qt::UserRole, l.id);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    ListNazLive->addItem(item);
  }
  listTag_ = guardia;
}

namespace {
// The ticks of the league list by position: kept for the whole run, also when the window
// closes, and as long as the list is.
std::vector<int>& Leghe_Spuntate() {
  // Starts with 301 zeros and grows in ListNazLive_ItemCheck; nonzero marks a ticked position.
  static std::vector<int> v(301, 0);
  return v;
}
}  // namespace

// The tag is cleared so that each itemChanged reaches ListNazLive_ItemCheck. CicloSelAll then
// makes it only record the tick, without unticking CheckAll or reloading each time.
void FormRisultati::SelezionaTutti() {
  listTag_.clear();
  CicloSelAll = true;
  const Qt::CheckState stato = CheckAll->isChecked() ? Qt::Checked : Qt::Unchecked;
  for (int i = 0; i < ListNazLive->count(); ++i) ListNazLive->item(i)->setCheckState(stato);
  CicloSelAll = false;
  if (ListNazLive->count() > 0) ListNazLive->setCurrentRow(0);
  listTag_.clear();
}

void FormRisultati::SelezionaSelezionati() {
  listTag_ = QStringLiteral("NOCLICK");
  std::vector<int>& tenute = Leghe_Spuntate();
  for (int i = 0; i < ListNazLive->count(); ++i) {
    // A ticked CheckAll ticks every item. Otherwise a nonzero stored entry does: for example
    // tenute[3] = -1 ticks item 3, and positions past the vector stay unticked.
    const bool spunta = CheckAll->isChecked() || (size_t(i) < tenute.size() && tenute[size_t(i)] != 0);
    ListNazLive->item(i)->setCheckState(spunta ? Qt::Checked : Qt::Unchecked);
  }
  if (ListNazLive->count() > 0) ListNazLive->setCurrentRow(0);
  listTag_.clear();
}

void FormRisultati::ListNazLive_ItemCheck(int indice) {
  // Changes made by code under NOCLICK, and negative rows, are ignored.
  if (listTag_ == QLatin1String("NOCLICK") || indice < 0) return;
  checkAllTag_ = QStringLiteral("NOCLICK");
  // A tick by the user unticks "Seleziona tutti". checkAllTag_ makes CheckAll_Click ignore
  // anything that fires meanwhile.
  if (!CicloSelAll) CheckAll->setChecked(false);
  checkAllTag_.clear();
  QCoreApplication::processEvents();
  std::vector<int>& tenute = Leghe_Spuntate();
  if (size_t(indice) >= tenute.size()) tenute.resize(size_t(indice) + 1, 0);
  // A ticked item is stored as -1 and an unticked one as 0, by its position in the list.
  tenute[size_t(indice)] = ListNazLive->item(indice)->checkState() == Qt::Checked ? -1 : 0;
  if (!CicloSelAll) Live_CaricaDati();
}

// Applies the CheckAll state to every item and then reloads once, rather than once per item.
void FormRisultati::CheckAll_Click() {
  if (checkAllTag_ == QLatin1String("NOCLICK")) return;
  listTag_ = QStringLiteral("NOCLICK");
  QCoreApplication::processEvents();
  SelezionaTutti();
  QCoreApplication::processEvents();
  Live_CaricaDati();
  listTag_.clear();
}

void FormRisultati::TabStrip1_Click() {
  QCoreApplication::processEvents();
  const int scelta = TabStrip1->currentIndex();
  // The tab index becomes tabTag_, which Live_CaricaDati reads as the phase, and the selected tab
  // gets the "S" icon.
  tabTag_ = QString::number(scelta);
  for (int i = 0; i < 4; ++i)
    TabStrip1->setTabIcon(i, immagineLive(QString::number(i + 1) + (i == scelta ? QStringLiteral("S") : QString())));
  QCoreApplication::processEvents();
  Live_CaricaDati();
  // A new filter closes the events panel and puts the grid back at its own top.
  posizionaGriglia(kTopGriglia);
  PicEventi->hide();
  Resiza();
}

void FormRisultati::Check_Pali_Click() {
  QCoreApplication::processEvents();
  // Ticking one of the two view options unticks the other. setChecked does not emit clicked, so
  // this does not call the other handler.
  if (Check_Pali->isChecked()) Check_Giocate->setChecked(false);
  QCoreApplication::processEvents();
  TabStrip1_Click();
}

void FormRisultati::Check_Giocate_Click() {
  QCoreApplication::processEvents();
  if (Check_Giocate->isChecked()) Check_Pali->setChecked(false);
  QCoreApplication::processEvents();
  TabStrip1_Click();
}

void FormRisultati::Command1_Click() {
  QCoreApplication::processEvents();
  // Toggles the league panel and swaps the button caption between text 198 and text 557.
  if (PictureOPT->isVisible()) {
    PictureOPT->hide();
    Command1->setText(Get_Testo(198));
  } else {
    PictureOPT->show();
    PictureOPT->raise();
    Command1->setText(Get_Testo(557));
  }
}

// --- events panel -------------------------------------------------------------------------------

void FormRisultati::posizionaGriglia(int top) { GridLive->move(GridLive->x(), twips::toPx(top)); }

// Each step runs alone, so a failing step does not stop those after it.
void FormRisultati::GridLive_MouseDown(int riga) {
  FlexGrid* g = GridLive;
  // Each step is skipped alone when it fails.
  auto prova = [](auto f) {
    try {
      f();
    } catch (const std::exception&) {
    }
  };
  bool ferma = false;
  prova([&] {
    if (riga < 0) riga = g->row();
    // A row whose columns 2 and 3 hold the same text is ignored, for example a blank trailing row
    // where both are empty.
    ferma = g->textMatrix(riga, 2) == g->textMatrix(riga, 3);
  });
  if (ferma) return;
  prova([&] {
    // The previously highlighted row gets back the match-row style; column 7 is skipped so that
    // the won or lost colour stays.
    if (rigaEvidenziata_ <= 0) return;
    const int r = rigaEvidenziata_;
    for (int c = 0; c < kColonneLive; ++c) {
      if (c == 7) continue;
      g->setCellBackColor(r, c, Qt::white);
      g->setCellForeColor(r, c, Qt::black);
    }
    g->setCellFontName(r, 2, QStringLiteral("Arial"));
    g->setCellFontSize(r, 2, 11);
    g->setCellFontBold(r, 2, true);
    g->setCellForeColor(r, 2, QColor(0, 115, 0));
  });
  prova([&] {
    // Only data rows can be highlighted, so row 0 keeps its heading style.
    if (riga < 1) return;
    g->setRow(riga);
    for (int c = 0; c < kColonneLive; ++c) {
      if (c == 7) continue;
      g->setCellBackColor(riga, c, QColor(0, 153, 0));
      g->setCellForeColor(riga, c, Qt::white);
    }
    rigaEvidenziata_ = riga;
  });
  prova([&] { Vedi_Eventi(g->textMatrix(riga, 13)); });
  prova([&] {
    PicEventi->show();
    Label_Sq1->setText(g->textMatrix(riga, 3));
    Label_Sq2->setText(g->textMatrix(riga, 4));
  });
  // The events panel sits at the grid's own top, and the grid moves below it by the panel height
  // plus 90 twips.
  prova([&] {
    PicEventi->move(GridLive->x(), twips::toPx(kTopGriglia));
    posizionaGriglia(kTopGriglia + twips::fromPx(PicEventi->height()) + 90);
    PicEventi->resize(GridLive->width(), PicEventi->height());
    Resiza();
  });
}

// There is one grid row per event after the heading. Home events fill columns 0 to 3 and away
// events fill columns 5 to 8, and column 4 is a green spacer; for example an away event in row 2
// writes columns 5 to 8.
void FormRisultati::Vedi_Eventi(const QString& testo) {
  PicMessNoDet->hide();
  const EventiPartita ev = Leggi_Eventi(testo, Get_Testo(2075), Get_Testo(2076));
  if (ev.nessunDettaglio) {
    PicMessNoDet->show();
    PicMessNoDet->raise();
  }
  FlexGrid* g = GridEventi;
  g->clear();
  g->setScrollBars(FlexGrid::ScrollBars::Vertical);
  g->setSelectionMode(FlexGrid::SelectionMode::ByRow);
  g->setHighLight(FlexGrid::HighLight::Never);
  g->setFocusRect(FlexGrid::FocusRect::None);
  g->setBackColorSel(Qt::white);
  g->setForeColorSel(Qt::black);
  g->setWordWrap(true);
  g->setBackColorFixed(kVerdeEventi);
  g->setGridColorFixed(kVerdeEventi);
  g->setRows(int(ev.eventi.size()) + 1);
  g->setCols(9);
  g->setFixedCols(0);
  g->setRedraw(false);
  // The heading row is fixed only when there is at least one event row.
  g->setFixedRows(g->rows() >= 2 ? 1 : 0);
  const int larghezze[9] = {1080, 600, 2250, 600, 300, 1080, 600, 2250, 600};
  const int titoli[9] = {538, 539, 540, 541, 0, 538, 539, 540, 541};
  for (int c = 0; c < 9; ++c) {
    g->setColWidth(c, larghezze[c]);
    // Column 4 has no heading text, so it gets a single space.
    g->setTextMatrix(0, c, titoli[c] ? Get_Testo(titoli[c]) : QStringLiteral(" "));
    g->setCellBackColor(0, c, c == 4 ? kVerdeEventi : QColor(62, 159, 62));
    g->setCellForeColor(0, c, Qt::white);
    g->setCellFontName(0, c, QStringLiteral("Verdana"));
    g->setCellFontSize(0, c, 8);
    g->setColAlignment(c, (c == 2 || c == 7 ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter);
    // Pictures are reset cell by cell, as in svuotaGriglia, before any new one is set.
    for (int r = 1; r < g->rows(); ++r) g->setCellPicture(r, c, QPixmap());
  }
  for (int r = 1; r < g->rows(); ++r) {
    const EventoLive& e = ev.eventi[size_t(r - 1)];
    g->setRangeBackColor(r, 0, r, 8, Qt::white);
    g->setRangeForeColor(r, 0, r, 8, Qt::black);
    g->setRowHeight(r, 270);
    const int base = e.casa ? 0 : 5;
    // The leading spaces leave room for the picture aligned to the left of the same cell.
    g->setTextMatrix(r, base, QStringLiteral("    ") + e.tipo);
    g->setTextMatrix(r, base + 1, e.minuto);
    g->setTextMatrix(r, base + 2, e.giocatore);
    g->setTextMatrix(r, base + 3, e.esito);
    if (!e.figura.isEmpty()) {
      g->setCellPicture(r, base, immagineLive(e.figura));
      g->setCellPictureAlignment(r, base, Qt::AlignLeft | Qt::AlignVCenter);
    }
    g->setCellBackColor(r, 4, kVerdeEventi);
  }
  g->setRedraw(true);
}

void FormRisultati::PicChiudidet_Click() {
  posizionaGriglia(kTopGriglia);
  PicEventi->hide();
  Resiza();
}

// --- window -------------------------------------------------------------------------------------

void FormRisultati::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // The status bar is a strip 375 twips high along the bottom edge; it is null until costruisci
  // has made it.
  if (StatusBar1) StatusBar1->setGeometry(0, height() - twips::toPx(375), width(), twips::toPx(375));
  QCoreApplication::processEvents();
  // Redraw stays off while Resiza moves and sizes the widgets, so the grid is not painted halfway
  // through.
  GridLive->setRedraw(false);
  Resiza();
  GridLive->setRedraw(true);
}

bool FormRisultati::eventFilter(QObject* watched, QEvent* event) {
  // A release on the close picture closes the events panel and is consumed.
  if (watched == PicChiudidet && event->type() == QEvent::MouseButtonRelease) {
    PicChiudidet_Click();
    return true;
  }
  // The frames of the counter panel are drawn here, and returning false lets the panel's own
  // painting still run.
  if (watched == Picture_Esiti && event->type() == QEvent::Paint) {
    QPainter p(Picture_Esiti);
    p.setPen(QColor(224, 224, 224));
    // The rectangles shrink by one pixel so their right and bottom edges fall inside the given
    // area.
    p.drawRect(twips::rect(15, 0, 2940, 480).adjusted(0, 0, -1, -1));
    p.setPen(QColor(128, 128, 128));
    p.drawRect(twips::rect(60, 30, 1935, 420).adjusted(0, 0, -1, -1));
    p.drawLine(twips::point(1020, 30), twips::point(1020, 435));
    return false;
  }
  return QWidget::eventFilter(watched, event);
}

// Nothing happens before the grid has its real columns, or while the window is minimized. The
// window is kept at 11460 by 7000 twips at least; for example a width of 9000 is raised to 11460.
void FormRisultati::Resiza() {
  if (GridLive->cols() == 2 || isMinimized()) return;
  int h = twips::fromPx(height());
  int w = twips::fromPx(width());
  if (h < 7000) h = 7000;
  if (w <= 11460) w = 11460;
  if (twips::fromPx(width()) < w || twips::fromPx(height()) < h) resize(twips::size(w, h));
  const int topGriglia = twips::fromPx(GridLive->y());
  // The grid fills the width less 350 twips, and the height from its current top less 1120 twips,
  // so moving the grid down for the events panel also shrinks it.
  GridLive->resize(twips::size(w - 350, h - topGriglia - 1120));
  PictureAlert->resize(GridLive->width() + twips::toPx(100), GridLive->height() + twips::toPx(100));
  TabStrip1->resize(twips::size(w - 180, h - 1200 - 790));
  const int pw = GridLive->width();
  // The events panel follows the grid width, and its inner widgets are re-centred on that width.
  PicEventi->resize(pw, PicEventi->height());
  PicChiudidet->move(pw - PicChiudidet->width() - twips::toPx(65), PicChiudidet->y());
  GridEventi->move((pw - GridEventi->width()) / 2, GridEventi->y());
  Label_Sq1->move(pw / 2 - Label_Sq1->width() - twips::toPx(600), Label_Sq1->y());
  Label_Sq2->move(pw / 2 + twips::toPx(150), Label_Sq2->y());
  PicDIV->setGeometry(pw / 2 - twips::toPx(345), 0, twips::toPx(315), PicDIV->height());
  PicMessNoDet->move((pw - PicMessNoDet->width()) / 2, twips::toPx(850));
  // Both team columns get the same width, taken from Larghezza_Squadre for the window width.
  const int squadre = Larghezza_Squadre(w);
  GridLive->setColWidth(3, squadre);
  GridLive->setColWidth(4, squadre);
  QCoreApplication::processEvents();
  update();
}

// Notices are checked in a fixed order and each one replaces the previous text. For example phase
// 0 with no matches and "caricati" ticked shows 549, then 550, then 552 as well if the board's
// first entry lacks a team.
void FormRisultati::Visualizza_Messaggi() {
  PictureAlert->hide();
  QCoreApplication::processEvents();
  const int fase = tabTag_.toInt();
  const bool vuota = partite_ == 0;
  auto mostra = [this](const QString& testo) {
    PictureAlert->show();
    PictureAlert->raise();
    // The events panel, when open, stays above the notice.
    if (PicEventi->isVisible()) PicEventi->raise();
    LabelAlert->setText(testo);
  };
  if (fase == 0 && vuota) mostra(Get_Testo(549));
  if (Check_Pali->isChecked()) {
    if (vuota && fase == 1) mostra(Get_Testo(2077));
    if (vuota && fase == 2) mostra(Get_Testo(551));
    if (vuota && (fase == 3 || fase == 0)) mostra(Get_Testo(550));
    const BoardStore& board = host_.boardLive();
    // This notice does not depend on the matches found: an empty board, or a first entry without
    // both teams, shows it.
    if (board.empty() || board.at(0).casa.isEmpty() || board.at(0).ospite.isEmpty()) mostra(Get_Testo(552));
  }
  // With "selezionati" ticked and an empty slip, the notice is shown and the grid is cut down to
  // two empty rows.
  if (Check_Giocate->isChecked() && host_.schedinaLive().empty()) {
    mostra(Get_Testo(553) + QStringLiteral("\n\n") + Get_Testo(554) + QLatin1Char('\n') + Get_Testo(555) +
           QLatin1Char('\n') + Get_Testo(556));
    svuotaGriglia();
    Inizializza_Griglia_Live(2);
  }
  // The league panel is kept above any notice shown.
  PictureOPT->raise();
}
