/*
 * Drives the update window: each activation sends the version request, whose reply sets
 * compression, shows either a new-version notice or the data and palinsesti status, and finally
 * enables "Esegui". "Esegui" then sends the data and/or palinsesti requests, and their replies are
 * imported into the databases, the data being followed by a compaction. Four DravoHttp objects
 * carry the requests, each wired to its own reply slot, and the Occupata guard marks the window
 * busy so activation, the download buttons, Esc and closing wait while a transfer or import runs.
 * A pending new version stops the data downloads and offers the installer instead, which
 * vbkELAggSoft_ClicLink downloads into the program folder and Command1 hands to the desktop before
 * the program closes.
 */
#include "update/FormUpdate.h"

#include "controls/Pulsantex.h"
#include "controls/vbkEL.h"
#include "core/Cipher.h"
#include "core/Clock.h"
#include "core/FileErrors.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "core/Texts.h"
#include "platform/widgets/WindowHelpers.h"
#include "platform/Database.h"
#include "platform/widgets/Desktop.h"
#include "platform/HttpTransport.h"
#include "platform/widgets/MsgBox.h"
#include "platform/widgets/Twips.h"
#include "platform/widgets/WindowActivation.h"
#include "update/BarraPBar.h"
#include "update/data/Confronto_Date.h"
#include "update/data/DravoHttp.h"
#include "update/FormImpostazioni.h"
#include "update/data/Importa.h"
#include "update/data/Protocollo.h"
#include "update/ServerBoxes.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryFile>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace {

// Text colours of the status rows: green for up to date, orange for out of date, grey before the
// version reply is read.
const QColor kVerde(0, 128, 0);       // &H00008000&
const QColor kArancio(255, 102, 0);   // &H000066FF&
const QColor kGrigio(128, 128, 128);  // &H00808080&
const QString kPaginaSocial = QStringLiteral("https://www.facebook.com/velmorandixtesk");

QFont carattere(const char* famiglia, double punti, bool grassetto) {
  QFont f(QString::fromLatin1(famiglia));
  f.setPointSizeF(punti);
  f.setBold(grassetto);
  return f;
}

// Sets both the label colour and the text colour of edit-like widgets, so one helper serves both
// kinds.
void colore(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, c);
  p.setColor(QPalette::Text, c);
  w->setPalette(p);
}

// Without autoFillBackground the Window colour would not be painted behind plain widgets and
// labels.
void sfondo(QWidget* w, const QColor& c) {
  w->setAutoFillBackground(true);
  QPalette p = w->palette();
  p.setColor(QPalette::Window, c);
  p.setColor(QPalette::Base, c);
  w->setPalette(p);
}

// Placed in twips: with a width the label gets that fixed rectangle; with width 0 it is only moved
// there and sized to its text.
QLabel* etichetta(QWidget* parent, const char* nome, int x, int y, int w, int h, const QString& testo,
                  const QFont& f = carattere("Verdana", 8.25, false)) {
  auto* l = new QLabel(testo, parent);
  l->setObjectName(QString::fromLatin1(nome));
  if (w > 0)
    l->setGeometry(twips::rect(x, y, w, h));
  else
    l->move(twips::point(x, y));
  l->setFont(f);
  l->setTextFormat(Qt::PlainText);  // server texts never become markup
  if (w <= 0) l->adjustSize();
  return l;
}

// The status marks and the done mark, drawn in code; the picture's name stays readable.
QPixmap pallina(const QColor& c) {
  QPixmap pm(13, 13);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(c);
  p.setPen(c.darker(140));
  p.drawEllipse(1, 1, 11, 11);
  return pm;
}

void mettiPallina(QLabel* stato, const char* nome) {
  // Any name other than "palla-verde" draws orange; the name is kept in the "risorsa" property so
  // the mark's state can be read back.
  const bool verde = QByteArray(nome) == "palla-verde";
  stato->setPixmap(pallina(verde ? QColor(0, 170, 0) : QColor(255, 128, 0)));
  stato->setProperty("risorsa", QString::fromLatin1(nome));
}

// Only labels and buttons take a numbered text here; an empty text keeps the constructor's
// literal.
void testo(QWidget* w, int id) {
  const QString t = Get_Testo(id);
  if (t.isEmpty()) return;
  if (auto* l = qobject_cast<QLabel*>(w))
    l->setText(t);
  else if (auto* b = qobject_cast<QAbstractButton*>(w))
    b->setText(t);
}

QString leggiIni(const char* sezione, const char* chiave) {
  return Leggi_Ini(File_Ini(), QString::fromLatin1(sezione), QString::fromLatin1(chiave), QString());
}
void scriviIni(const char* sezione, const char* chiave, const QString& valore) {
  Scrivi_Ini(File_Ini(), QString::fromLatin1(sezione), QString::fromLatin1(chiave), valore);
}

// The host part of the server's base address, used as the site link's title.
QString hostSito() { return QUrl(Server_Base()).host(); }

// While it lives, the window counts as busy: it refuses to close and runs no second activation.
class Occupata {
 public:
  // A counter rather than a flag, so guards that overlap unwind in any order.
  explicit Occupata(int& n) : n_(n) { ++n_; }
  ~Occupata() { --n_; }

 private:
  int& n_;
};

// Why an import or a compaction did not complete, in the interface language.
void mostraFallimento(const QString& perche) {
  MsgBox(perche, MsgButtons::Ok, MsgIcon::Exclamation, Titolo_Programma);
}

// English when the running language id is 9, Italian otherwise, the same rule as
// testoAggiornamentoNonRiuscito.
QString testoCompattazioneFallita(const QString& descrizione) {
  return (Lingua_LCID == 9 ? QStringLiteral("The database files could not be optimised: ")
                           : QStringLiteral("Non \u00E8 stato possibile ottimizzare i file dei database: ")) +
         descrizione;
}

QString testoAggiornamentoNonRiuscito() {
  return Lingua_LCID == 9 ? QStringLiteral("Update not completed.") : QStringLiteral("Aggiornamento non riuscito.");
}

// Runs the imports of one reply; when they do not complete, tells why (a short reply, a refused
// item, a database file that cannot be read or written), marks the status line and answers false.
bool importaReplica(const std::function<void()>& importa, bool palinsesti, QLabel* stato) {
  // Catch order: a missing section gets the incomplete-reply message for data or palinsesti, an
  // import error its own text, a database error its description; any other exception passes on to
  // the caller.
  try {
    importa();
    return true;
  } catch (const SezioneMancante&) {
    Mostra_Risposta_Incompleta(palinsesti);
  } catch (const ErroreImport& e) {
    mostraFallimento(e.messaggio());
  } catch (const DbError& e) {
    mostraFallimento(Descrizione_Errore(e));
  }
  stato->setText(testoAggiornamentoNonRiuscito());
  return false;
}

}  // namespace


// A fixed path in the program folder: the installer download writes it and Command1 opens it.
QString FormUpdate::File_Installatore() {
  return QDir(Get_Cartella_Programma()).filePath(QStringLiteral("installavelmorandixtesk.exe"));
}

FormUpdate::FormUpdate(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormUpdate"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("Scarica dati"));
  // Back from another window of the program is an activation; back from the settings window is
  // not (Command6 runs the activation itself when it closes).
  attivazione_ = new WindowActivation(this, [this] { Form_Activate(); });
  attivazione_->setIgnored(
      [](const QWidget* altra) { return qobject_cast<const FormImpostazioni*>(altra) != nullptr; });
  sfondo(this, Qt::white);
  // One progress adapter per bar: the main panel's transfers and the installer download.
  barra1_ = std::make_unique<BarraPBar>();
  barraAggSoft_ = std::make_unique<BarraPBar>();

  // The upper panel with the status rows, the options and "Esegui".
  Picture1 = new QWidget(this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  Picture1->setGeometry(twips::rect(-30, -15, 8820, 4350));
  sfondo(Picture1, QColor(250, 250, 250));
  auto* shape2 = new QFrame(Picture1);
  shape2->setGeometry(0, twips::toPx(-15), twips::toPx(8835), twips::toPx(1080));
  shape2->setStyleSheet(QStringLiteral("background: #f4f4f4; border: 1px solid #008000;"));
  // Index 0 is unused so the heights line up with PictureStato's indices 1 to 3.
  const int statoY[] = {0, 120, 442, 750};
  for (int i = 1; i <= 3; ++i) {
    PictureStato[i] = new QLabel(Picture1);
    PictureStato[i]->setObjectName(QStringLiteral("PictureStato%1").arg(i));
    PictureStato[i]->setGeometry(twips::rect(180, statoY[i], 195, 195));
    PictureStato[i]->hide();
  }
  // Mark 1 is green from the start but stays hidden until the version reply has been read through.
  mettiPallina(PictureStato[1], "palla-verde");
  const QFont fontStato = carattere("MS Sans Serif", 9, true);
  Label8 = etichetta(Picture1, "Label8", 450, 90, 8160, 255, QStringLiteral("Verifica VERSIONE..."), fontStato);
  LabelAggDati = etichetta(Picture1, "LabelAggDati", 465, 405, 8160, 255, QStringLiteral("Verifica DATI..."), fontStato);
  LabelAggPali =
      etichetta(Picture1, "LabelAggPali", 450, 720, 8160, 255, QStringLiteral("Verifica PALINSESTI..."), fontStato);
  for (QLabel* l : {Label8, LabelAggDati, LabelAggPali}) colore(l, kGrigio);

  const QFont fontOpzione = carattere("Verdana", 8.25, true);
  Option1 = new QRadioButton(QStringLiteral("Aggiorna DATI e PALINSESTI"), Picture1);
  Option1->setGeometry(twips::rect(330, 1170, 3600, 300));
  Option2 = new QRadioButton(QStringLiteral("Aggiorna DATI"), Picture1);
  Option2->setGeometry(twips::rect(645, 1545, 3300, 300));
  Option3 = new QRadioButton(QStringLiteral("Aggiorna PALINSESTI"), Picture1);
  Option3->setGeometry(twips::rect(645, 1860, 3300, 300));
  int n = 1;
  for (QRadioButton* o : {Option1, Option2, Option3}) {
    o->setObjectName(QStringLiteral("Option%1").arg(n++));
    o->setFont(fontOpzione);
    o->setAutoExclusive(true);
  }
  Label_ultagg = etichetta(Picture1, "Label_ultagg", 4050, 1560, 4260, 225, QStringLiteral("-"));
  Label_ultaggPALI = etichetta(Picture1, "Label_ultaggPALI", 4050, 1860, 4260, 225, QStringLiteral("-"));
  Command5 = new QPushButton(QStringLiteral("Esegui"), Picture1);
  Command5->setObjectName(QStringLiteral("Command5"));
  Command5->setGeometry(twips::rect(255, 2160, 2190, 510));
  // Stays disabled until rispostaVersione reaches its last step.
  Command5->setEnabled(false);
  PBar1 = new PBar(Picture1);
  PBar1->setObjectName(QStringLiteral("PBar1"));
  PBar1->setGeometry(twips::rect(2505, 2190, 3810, 285));
  barra1_->setBar(PBar1);
  Label_DL = etichetta(Picture1, "Label_DL", 2535, 2490, 3225, 255, QStringLiteral("-"), carattere("Verdana", 8.25, true));
  Label_DL->setEnabled(false);
  Picture_agg = new QLabel(Picture1);
  Picture_agg->setObjectName(QStringLiteral("Picture_agg"));
  // In pixels, 13 by 13 like the drawn mark.
  Picture_agg->setGeometry(twips::toPx(5805), twips::toPx(2550), 13, 13);
  Picture_agg->setPixmap(pallina(QColor(0, 170, 0)));
  Picture_agg->hide();
  auto* line1 = new QFrame(Picture1);
  line1->setGeometry(twips::toPx(120), twips::toPx(2760), twips::toPx(8600), 1);
  line1->setStyleSheet(QStringLiteral("border-top: 1px dotted #a0a0a0;"));
  Label7_0 = etichetta(Picture1, "Label7_0", 135, 2835, 0, 0, QStringLiteral("Aggiornamento DATI:"),
                       carattere("Verdana", 8.25, true));
  Label9 = etichetta(Picture1, "Label9", 300, 3075, 0, 0,
                     QStringLiteral("\u2022 Aggiorna calendari e classifiche di tutti i campionati."));
  Label1_0 = etichetta(Picture1, "Label1_0", 300, 3300, 0, 0,
                       QStringLiteral("\u2022 Aggiorna i parametri di valutazione e calcolo di tutti i campionati."));
  Label7_1 = etichetta(Picture1, "Label7_1", 135, 3555, 0, 0, QStringLiteral("Aggiornamento PALINSESTI:"),
                       carattere("Verdana", 8.25, true));
  Label1_1 = etichetta(Picture1, "Label1_1", 300, 3795, 0, 0,
                       QStringLiteral("\u2022 Aggiorna i palinsesti e i relativi parametri di valutazione e calcolo."));
  Label3 = etichetta(Picture1, "Label3", 120, 4095, 0, 0,
                     QStringLiteral("Palinsesti e dati possono subire modifiche o aggiunte anche dopo la prima "
                                    "pubblicazione. "));

  // The new-version notice, over the upper panel when shown.
  PictureAggsoft = new QWidget(this);
  PictureAggsoft->setObjectName(QStringLiteral("PictureAggsoft"));
  // Covers the same area as Picture1; raise() alone decides which of the two panels is seen.
  PictureAggsoft->setGeometry(twips::rect(-15, -15, 8820, 4350));
  sfondo(PictureAggsoft, QColor(235, 245, 235));
  PictureAggsoft->hide();
  Label2Aggsoft = etichetta(PictureAggsoft, "Label2Aggsoft", 105, 15, 8550, 360,
                            QStringLiteral(" E' disponibile un nuovo aggiornamento software."), carattere("Arial", 12, true));
  Label2Aggsoft->setAlignment(Qt::AlignCenter);
  sfondo(Label2Aggsoft, kVerde);
  colore(Label2Aggsoft, Qt::white);
  Text1 = new QPlainTextEdit(PictureAggsoft);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setGeometry(twips::rect(105, 330, 8565, 1380));
  Text1->setReadOnly(true);
  Text1->setFont(carattere("Arial", 9.75, true));
  Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  sfondo(Text1, Qt::yellow);
  Picture3 = new QFrame(PictureAggsoft);
  Picture3->setGeometry(twips::rect(105, 1755, 8565, 810));
  static_cast<QFrame*>(Picture3)->setFrameShape(QFrame::Box);
  auto* picturedlagg = new QLabel(Picture3);
  picturedlagg->setPixmap(pallina(QColor(0, 102, 204)));
  picturedlagg->move(twips::point(45, 165));
  vbkELAggSoft = new vbkEL(Picture3);
  vbkELAggSoft->setObjectName(QStringLiteral("vbkELAggSoft"));
  vbkELAggSoft->setGeometry(twips::rect(375, 120, 3510, 300));
  LabelAggsoftcoll = etichetta(Picture3, "LabelAggsoftcoll", 4020, 120, 2565, 300,
                               QStringLiteral("oppure scaricalo dal sito"), carattere("Tahoma", 9.75, true));
  vbkELwww = new vbkEL(Picture3);
  vbkELwww->setObjectName(QStringLiteral("vbkELwww"));
  vbkELwww->setGeometry(twips::rect(6405, 120, 2175, 360));
  PBarAggSoft = new PBar(PictureAggsoft);
  PBarAggSoft->setObjectName(QStringLiteral("PBarAggSoft"));
  PBarAggSoft->setGeometry(twips::rect(135, 2250, 8505, 285));
  barraAggSoft_->setBar(PBarAggSoft);
  const QFont grande = carattere("Verdana", 12.75, true);
  Label4 = etichetta(PictureAggsoft, "Label4", 105, 2715, 6240, 540, QString(), grande);
  Label5 = etichetta(PictureAggsoft, "Label5", 90, 3270, 8000, 300, QString(), grande);
  Label6 = etichetta(PictureAggsoft, "Label6", 90, 3570, 8000, 300, QString(), grande);
  for (QLabel* l : {Label4, Label5, Label6}) l->hide();
  Command1 = new QPushButton(QStringLiteral("Avvia Installazione >"), PictureAggsoft);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setGeometry(twips::rect(7065, 3165, 1575, 735));
  Command1->hide();
  TimerAggSoft = new QTimer(this);
  // 150 ms per toggle; the count of toggles is kept in TimerAggSoft_Tag.
  TimerAggSoft->setInterval(150);
  connect(TimerAggSoft, &QTimer::timeout, this, &FormUpdate::TimerAggSoft_Timer);

  // The buttons' band and the news area below it.
  const QFont fontPulsanti = carattere("Verdana", 8.25, false);
  Command6 = new QPushButton(QStringLiteral("Aggiorna dati all'avvio..."), this);
  Command6->setObjectName(QStringLiteral("Command6"));
  Command6->setGeometry(twips::rect(4470, 4500, 2415, 465));
  Command2 = new QPushButton(QStringLiteral("Chiudi"), this);
  Command2->setObjectName(QStringLiteral("Command2"));
  Command2->setGeometry(twips::rect(7020, 4500, 1545, 465));
  for (QPushButton* b : {Command6, Command2, Command5, Command1}) {
    b->setFont(fontPulsanti);
    b->setAutoDefault(false);
  }
  Picture2 = new QLabel(this);
  Picture2->setPixmap(pallina(QColor(59, 89, 152)));
  Picture2->move(twips::point(270, 4530));
  vbkEL1 = new vbkEL(this);
  vbkEL1->setObjectName(QStringLiteral("vbkEL1"));
  vbkEL1->setGeometry(twips::rect(795, 4605, 2025, 300));
  auto* line3 = new QFrame(this);
  line3->setGeometry(0, twips::toPx(5085), twips::toPx(8775), 4);
  line3->setStyleSheet(QStringLiteral("background: #00c000;"));
  Picture4 = new QWidget(this);
  Picture4->setGeometry(twips::rect(-30, 5130, 8880, 285));
  sfondo(Picture4, kVerde);
  Label2 = etichetta(Picture4, "Label2", 0, 0, 8880, 285, QStringLiteral("NUOVO MESSAGGIO"),
                     carattere("Verdana", 11.25, true));
  Label2->setAlignment(Qt::AlignCenter);
  colore(Label2, Qt::yellow);
  Text2 = new QPlainTextEdit(this);
  Text2->setObjectName(QStringLiteral("Text2"));
  Text2->setGeometry(twips::rect(105, 5445, 8595, 1485));
  Text2->setReadOnly(true);
  Text2->setFrameShape(QFrame::NoFrame);
  Text2->setFont(carattere("Arial", 9.75, true));
  auto* line2 = new QFrame(this);
  line2->setGeometry(0, twips::toPx(6960), twips::toPx(8775), 1);
  line2->setStyleSheet(QStringLiteral("background: #808080;"));

  // One transfer object per request kind, each wired to its own reply slot: 1 data, 2 version, 3
  // palinsesti list, 4 palinsesti.
  DravoHttp1 = new DravoHttp(downloadBox(), this);
  DravoHttp2 = new DravoHttp(downloadBox(), this);
  DravoHttp3 = new DravoHttp(downloadBox(), this);
  DravoHttp4 = new DravoHttp(downloadBox(), this);
  connect(DravoHttp1, &DravoHttp::DatiRicevuti, this, &FormUpdate::rispostaDati);
  connect(DravoHttp2, &DravoHttp::DatiRicevuti, this, &FormUpdate::rispostaVersione);
  connect(DravoHttp3, &DravoHttp::DatiRicevuti, this, &FormUpdate::rispostaElenco);
  connect(DravoHttp4, &DravoHttp::DatiRicevuti, this, &FormUpdate::rispostaPalinsesti);

  connect(Command1, &QPushButton::clicked, this, &FormUpdate::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &FormUpdate::Command2_Click);
  connect(Command5, &QPushButton::clicked, this, &FormUpdate::Command5_Click);
  connect(Command6, &QPushButton::clicked, this, &FormUpdate::Command6_Click);
  connect(vbkEL1, &vbkEL::ClicLink, this, &FormUpdate::vbkEL1_ClicLink);
  connect(vbkELAggSoft, &vbkEL::ClicLink, this, &FormUpdate::vbkELAggSoft_ClicLink);
  connect(vbkELwww, &vbkEL::ClicLink, this, &FormUpdate::vbkELwww_ClicLink);

  Form_Load();
}

FormUpdate::~FormUpdate() = default;

void FormUpdate::Form_Load() {
  const QString titolo = Get_Testo(58);
  if (!titolo.isEmpty()) setWindowTitle(titolo);
  // Each widget with the id of its numbered text.
  const struct {
    QWidget* w;
    int id;
  } testi[] = {{Command1, 63}, {Command2, 61},      {Command5, 74},      {Command6, 60},  {Label1_0, 81},
               {Label1_1, 76}, {Label2, 62},        {Label2Aggsoft, 68}, {Label3, 78},    {Label4, 69},
               {Label5, 67},   {Label6, 66},        {Label7_0, 80},      {Label7_1, 77},  {Label8, 84},
               {Label9, 79},   {LabelAggDati, 83},  {LabelAggPali, 82},  {LabelAggsoftcoll, 65},
               {Option1, 71},  {Option2, 70},       {Option3, 75}};
  for (const auto& t : testi) testo(t.w, t.id);
  // The round bullets of the three description lines.
  for (QLabel* l : {Label9, Label1_0, Label1_1})
    if (!l->text().startsWith(QChar(0x2022))) l->setText(QStringLiteral("\u2022 ") + l->text());
  // Auto-sized labels follow the length of the translated text.
  for (QLabel* l : {Label7_0, Label9, Label1_0, Label7_1, Label1_1, Label3}) l->adjustSize();

  // The short height hides the news text box; rispostaVersione enlarges the window only when there
  // is news.
  setFixedSize(twips::size(8775, 5500));
  barra1_->Min();
  // Until the version reply decides, data and list follow the stored setting while version and
  // palinsesti go uncompressed.
  DravoHttp1->setAttivaGzip(Gzip_Attivo);
  DravoHttp3->setAttivaGzip(Gzip_Attivo);
  DravoHttp2->setAttivaGzip(false);
  DravoHttp4->setAttivaGzip(false);
  Centra_Form(*this);
  // Apri_Apri1 is 0 here and during a palinsesti import, and becomes -1 only after a completed
  // one.
  Apri_Apri1 = 0;
  Picture1->raise();

  // Empty keys keep the "-" placeholders.
  const QString dati = leggiIni("Licenza", "ultaggDATI");
  const QString pali = leggiIni("Licenza", "ultaggPALI");
  if (!dati.isEmpty()) Label_ultagg->setText(Get_Testo(599, QStringLiteral("effettuato il ")) + dati);
  if (!pali.isEmpty()) Label_ultaggPALI->setText(Get_Testo(599, QStringLiteral("effettuato il ")) + pali);
  Command5->setEnabled(false);

  vbkELwww->setLink_Indirizzo(Richiesta_Installatore(Server_Base()).indirizzo);
  vbkELwww->Link_Titolo(hostSito());
  vbkEL1->setLink_Indirizzo(kPaginaSocial);
  vbkEL1->Link_Titolo(Get_Testo(607, QStringLiteral("Seguici su Facebook")));
}

// One activation at a time: processEvents first lets the window paint, and an activation arriving
// meanwhile returns at the busy check.
void FormUpdate::Form_Activate() {
  if (occupata()) return;
  Occupata busy(occupata_);
  QCoreApplication::processEvents();
  const Richiesta r = Richiesta_Versione(Server_Base(), Id_Client(), Cripta_Stringa(Versione_Programma), Lingua_LCID);
  // VisualPbar is false, so the bar does not move during the version check.
  DravoHttp2->ScaricaDati(r.indirizzo, barra1_.get(), r.corpo, false, QString(), r.connTimeout);
}

void FormUpdate::rispostaVersione(const QByteArray& dati) {
  // The version transfer never asks for compression, so the body is read as plain text.
  const QString testoRisposta = Testo_Risposta(dati, DravoHttp2->AttivaGzip());
  if (E_Pagina_Errore(testoRisposta)) {
    Mostra_Errore_Server();
    return;
  }
  // Sections by position: 0 new version, 1 its notes, 2 compression setting, 3 encrypted dates, 4
  // news.
  const QStringList sezioni = Sezioni_Risposta(testoRisposta);
  // A reply that cannot be read to its end stops where it fails, without a word; "Esegui",
  // enabled only at the very end, then stays disabled.
  try {
    // When the reply gives no compression setting Gzip_Attivo keeps its value; the result then
    // spreads to the data, list and palinsesti transfers.
    if (const std::optional<bool> g = Gzip_Da_Versione(Sezione(sezioni, 2), Leggi_Gzip_Ini())) Gzip_Attivo = *g;
    DravoHttp1->setAttivaGzip(Gzip_Attivo);
    DravoHttp3->setAttivaGzip(Gzip_Attivo);
    DravoHttp4->setAttivaGzip(Gzip_Attivo);
    DravoHttp2->setAttivaGzip(false);

    VerificaAggiornamento(Sezione(sezioni, 0), Sezione(sezioni, 1));

    const DateServer server = Leggi_Date_Server(Decripta_Stringa(Sezione(sezioni, 3)));
    QString registrataDati = leggiIni("Licenza", "ultaggDATI");
    QString registrataPali = leggiIni("Licenza", "ultaggPALI");
    QString serverDati = server.dati;
    QString serverPali = server.palinsesti;
    // Without slash dates, both the stored dates and the server's are converted, so each
    // comparison below uses one form.
    if (!Date_Con_Slash) {
      registrataDati = Adatta_Data_Registrata(registrataDati);
      registrataPali = Adatta_Data_Registrata(registrataPali);
      serverDati = Adatta_Data_Server(serverDati);
      serverPali = Adatta_Data_Server(serverPali);
    }
    // Hidden first, so an early return below leaves no stale marks on screen.
    for (int i = 1; i <= 3; ++i) PictureStato[i]->hide();
    colore(Label8, kVerde);

    const QDateTime adesso = Adesso();
    // An empty result ends the handler here, with the marks hidden and "Esegui" still disabled.
    const std::optional<qint64> d = Minuti_Da_Registrata(registrataDati, serverDati, adesso, 10);
    if (!d) return;
    const std::optional<qint64> p = Minuti_Da_Registrata(registrataPali, serverPali, adesso, 10);
    if (!p) return;

    // The option is only preselected from the two counts; the user can still pick another.
    switch (Preseleziona(*d, *p)) {
      case Preselezione::DatiEPalinsesti: Option1->setChecked(true); break;
      case Preselezione::Dati: Option2->setChecked(true); break;
      case Preselezione::Palinsesti: Option3->setChecked(true); break;
    }

    // A count of 0 or less is shown as up to date: d = 0 gives text 600 and a green mark, d = 15
    // gives text 601 with the server date in brackets and an orange mark.
    if (*d <= 0) {
      LabelAggDati->setText(Get_Testo(600));
      colore(LabelAggDati, kVerde);
      mettiPallina(PictureStato[2], "palla-verde");
    } else {
      LabelAggDati->setText(Get_Testo(601) + serverDati + QLatin1Char(')'));
      colore(LabelAggDati, kArancio);
      mettiPallina(PictureStato[2], "palla-arancio");
    }
    PictureStato[2]->show();
    // Palinsesti use the same split written the other way round: 1 or more is out of date.
    if (*p >= 1) {
      LabelAggPali->setText(Get_Testo(602) + serverPali + QLatin1Char(')'));
      colore(LabelAggPali, kArancio);
      mettiPallina(PictureStato[3], "palla-arancio");
    } else {
      LabelAggPali->setText(Get_Testo(603));
      colore(LabelAggPali, kVerde);
      mettiPallina(PictureStato[3], "palla-verde");
    }
    PictureStato[3]->show();
    PictureStato[1]->show();

    // Reset to the short height on every reply and enlarged to 7575 twips only when section 4 has
    // text, so news from an earlier activation does not keep the area open.
    setFixedSize(twips::size(8775, 5500));
    const QString notizie = Sezione(sezioni, 4);
    if (!notizie.isEmpty()) {
      setFixedSize(twips::size(8775, 7575));
      Text2->setPlainText(notizie);
    }

    QCoreApplication::processEvents();
    // The list request runs before the version label and "Esegui" are set; it returns at once when
    // a new version is pending.
    elencoPalinsesti();
    QCoreApplication::processEvents();

    // Keeps the first three dot-separated parts: "a.b.c.d" becomes "a.b.c".
    const QString versione = QStringLiteral("%1.%2.%3")
                                 .arg(Versione_Programma.trimmed().section(QLatin1Char('.'), 0, 0))
                                 .arg(Versione_Programma.trimmed().section(QLatin1Char('.'), 1, 1))
                                 .arg(Versione_Programma.trimmed().section(QLatin1Char('.'), 2, 2));
    Label8->setText(Get_Testo(604) + versione + Get_Testo(605));
    // Reached only when each step above succeeded.
    Command5->setEnabled(true);
  } catch (const std::exception&) {
  }
}

void FormUpdate::VerificaAggiornamento(const QString& nuovaVersione, const QString& testo) {
  // Set only when the server names a version newer than the running one; elencoPalinsesti and
  // Command5_Click check it to skip their downloads.
  nuovaVersione_ = Nuova_Versione(nuovaVersione, Versione_Programma);
  if (!nuovaVersione_) return;
  // The blink starts from its first count each time the notice is shown, so it always settles.
  TimerAggSoft->stop();
  // From tag 1 the timer toggles four times (hide, show, hide, show) in about 600 ms, then stops
  // with both widgets shown.
  TimerAggSoft_Tag = 1;
  Label2Aggsoft->show();
  vbkELAggSoft->show();
  TimerAggSoft->start();
  barraAggSoft_->Min();
  // Raised over Picture1, which it covers.
  PictureAggsoft->show();
  PictureAggsoft->raise();
  vbkELAggSoft->Link_Titolo(Get_Testo(596, QStringLiteral("Scarica VELMORANDIX TESK (")) + nuovaVersione +
                            QLatin1Char(')'));
  vbkELAggSoft->setLink_Indirizzo(Richiesta_Installatore(Server_Base()).indirizzo);
  Text1->setPlainText(testo);
}

void FormUpdate::TimerAggSoft_Timer() {
  // isHidden rather than isVisible, so the toggle follows the widget's own state even while its
  // window is not shown.
  const bool visibile = !Label2Aggsoft->isHidden();
  Label2Aggsoft->setVisible(!visibile);
  vbkELAggSoft->setVisible(!visibile);
  ++TimerAggSoft_Tag;
  // The fourth tick brings the tag to 5; both widgets are forced visible so the notice never ends
  // hidden.
  if (TimerAggSoft_Tag >= 5) {
    Label2Aggsoft->show();
    vbkELAggSoft->show();
    TimerAggSoft->stop();
  }
}

void FormUpdate::elencoPalinsesti() {
  // Read each time, because a completed reply resets the key to "0".
  ttt_ = leggiIni("one", "ttt");
  if (nuovaVersione_) return;
  const Richiesta r = Richiesta_ElencoPalinsesti(Server_Base(), Pagina_Download, Id_Client(), Lingua_LCID,
                                                 ttt_ == QLatin1String("1"));
  // Sent without visible progress, like the version check.
  DravoHttp3->ScaricaDati(r.indirizzo, barra1_.get(), r.corpo, false);
}

void FormUpdate::rispostaElenco(const QByteArray& dati) {
  const QString t = Testo_Risposta(dati, DravoHttp3->AttivaGzip());
  if (E_Pagina_Errore(t)) {
    Mostra_Errore_Server();
    return;
  }
  // Nothing of the list is used.
  if (ttt_ == QLatin1String("1")) {
    // A list reply that is not an error page clears the "ttt" flag in the file and in memory.
    scriviIni("one", "ttt", QStringLiteral("0"));
    ttt_ = QStringLiteral("0");
  }
}

// Command5_Click calls this at its end whatever happened; the reply handlers call it earlier on
// success.
void FormUpdate::riabilitaPulsanti() {
  Command2->setEnabled(true);
  Command5->setEnabled(true);
  Command6->setEnabled(true);
}

void FormUpdate::Command5_Click() {
  if (occupata()) return;
  Occupata busy(occupata_);
  // Options and buttons are locked for the duration, and processEvents shows the locked state
  // before anything is sent.
  for (QRadioButton* o : {Option1, Option2, Option3}) o->setEnabled(false);
  barra1_->Min();
  Command6->setEnabled(false);
  Label_DL->show();
  Label_DL->setEnabled(true);
  Picture_agg->hide();
  Command2->setEnabled(false);
  Command5->setEnabled(false);
  QCoreApplication::processEvents();

  // With a new version pending nothing is downloaded; the controls simply come back.
  if (!nuovaVersione_) {
    Label_DL->setText(Get_Testo(597, QStringLiteral("Scaricamento dati in corso...")));
    QCoreApplication::processEvents();
    ttt_ = leggiIni("one", "ttt");
    const QString rx = Valore_Rx();  // one value for both requests
    // Option3 gives PALI only, Option2 DATI only, Option1 DATI first and then PALI through the
    // reassignment below.
    QString tipo = Option3->isChecked() ? QStringLiteral("PALI") : QStringLiteral("DATI");
    bool fermato = false;  // No on the data download's error box ends the whole operation
    if (tipo == QLatin1String("DATI")) {
      const Richiesta r = Richiesta_DATI(Server_Base(), Pagina_Download, Id_Client(), rx, Lingua_LCID,
                                         Mittente::FormUpdate, ttt_ == QLatin1String("1"));
      DravoHttp1->ScaricaDati(r.indirizzo, barra1_.get(), r.corpo);
      fermato = DravoHttp1->stoppedByUser();
    }
    if (Option1->isChecked()) tipo = QStringLiteral("PALI");
    // The palinsesti request is skipped only when the data download was stopped by the user.
    if (tipo == QLatin1String("PALI") && !fermato) {
      const Richiesta r = Richiesta_PALI(Server_Base(), Pagina_Download, Id_Client(), rx, Lingua_LCID,
                                         Mittente::FormUpdate, ttt_ == QLatin1String("1"));
      DravoHttp4->ScaricaDati(r.indirizzo, barra1_.get(), r.corpo);
    }
  }
  for (QRadioButton* o : {Option1, Option2, Option3}) o->setEnabled(true);
  // Whatever became of the transfers (failures have told why), the buttons come back.
  riabilitaPulsanti();
}

// Imports the data sections through the shared Importa_Dati with this window's bar.
void FormUpdate::AggiornaDati_FORMUPDATE(const QStringList& sezioni) { Importa_Dati(sezioni, true, barra1_.get()); }

void FormUpdate::rispostaDati(const QByteArray& dati) {
  colore(Label_DL, Qt::black);
  Label_DL->setText(Get_Testo(593, QStringLiteral("Aggiornamento dati...")));
  // Resets the bar; BarraPBar records a maximum of at least 1.
  barra1_->mostra(0, 0);
  // The text of the CUT header kept by the transfer is joined with the body before anything reads
  // the reply.
  const QString t = Unisci_CUT(DravoHttp1->CUT, Testo_Risposta(dati, DravoHttp1->AttivaGzip()));
  if (E_Pagina_Errore(t)) {
    Mostra_Errore_Server();
    Label_DL->setText(testoAggiornamentoNonRiuscito());
    return;
  }
  const QStringList sezioni = Sezioni_Risposta(t);
  // false selects the data wording for an incomplete reply.
  const bool importati = importaReplica([&] { AggiornaDati_FORMUPDATE(sezioni); }, false, Label_DL);
  if (!importati) return;

  barra1_->Min();
  Label_DL->setText(Get_Testo(598, QStringLiteral("Ottimizzazione database...")));
  QCoreApplication::processEvents();
  try {
    // Compaction runs only after a complete import; if it fails, the update counts as failed and
    // no date is recorded.
    compactDatabaseFiles(Oggi(), barra1_.get());
  } catch (const DbError& e) {
    mostraFallimento(testoCompattazioneFallita(Descrizione_Errore(e)));
    Label_DL->setText(testoAggiornamentoNonRiuscito());
    return;
  }

  Label_DL->setText(Get_Testo(594, QStringLiteral("Aggiornamento completato!")));
  // Only a data-only update ends here; with Option1 the palinsesti reply ends it.
  if (Option2->isChecked()) riabilitaPulsanti();
  Picture_agg->show();
  // The stored date is read back and shown as it was written.
  scriviIni("Licenza", "ultaggDATI", Testo_DataOra(Adesso()));
  const QString registrata = leggiIni("Licenza", "ultaggDATI");
  if (!registrata.isEmpty()) Label_ultagg->setText(Get_Testo(599, QStringLiteral("effettuato il ")) + registrata);
  // Like the list reply, a completed data update clears the "ttt" flag.
  if (ttt_ == QLatin1String("1")) {
    scriviIni("one", "ttt", QStringLiteral("0"));
    ttt_ = QStringLiteral("0");
  }
  // The status row turns green without a new version check.
  LabelAggDati->setText(Get_Testo(600));
  colore(LabelAggDati, kVerde);
  mettiPallina(PictureStato[2], "palla-verde");
  PictureStato[2]->show();
}

void FormUpdate::rispostaPalinsesti(const QByteArray& dati) {
  const QString t = Unisci_CUT(DravoHttp4->CUT, Testo_Risposta(dati, DravoHttp4->AttivaGzip()));
  Label_DL->setText(Get_Testo(606, QStringLiteral("Aggiornamento Palinsesti...")));
  if (E_Pagina_Errore(t)) {
    Mostra_Errore_Server();
    Label_DL->setText(testoAggiornamentoNonRiuscito());
    return;
  }
  const QStringList sezioni = Sezioni_Risposta(t);
  // Stays 0 if the import fails; it becomes -1 only after the signal for a completed one.
  Apri_Apri1 = 0;
  if (!importaReplica([&] { Importa_Risposta_Palinsesti(sezioni); }, true, Label_DL)) return;
  scriviIni("Licenza", "ultaggPALI", Testo_DataOra(Adesso()));
  const QString registrata = leggiIni("Licenza", "ultaggPALI");
  // Both rows say when in the interface language.
  if (!registrata.isEmpty()) Label_ultaggPALI->setText(Get_Testo(599, QStringLiteral("effettuato il ")) + registrata);
  // Option2 sends no palinsesti request, so only Option1 and Option3 finish with this reply.
  if (Option1->isChecked() || Option3->isChecked()) {
    Label_DL->setText(Get_Testo(594, QStringLiteral("Aggiornamento completato!")));
    riabilitaPulsanti();
    Picture_agg->show();
  }
  // Tells listeners the palinsesti changed before the status row turns green.
  emit Aggiorna_Pannello_Apri();
  Apri_Apri1 = -1;
  LabelAggPali->setText(Get_Testo(603));
  colore(LabelAggPali, kVerde);
  mettiPallina(PictureStato[3], "palla-verde");
  PictureStato[3]->show();
}

void FormUpdate::vbkELAggSoft_ClicLink() {
  if (occupata()) return;
  Occupata busy(occupata_);
  // The link is hidden for the download and shown again on each failure path.
  vbkELAggSoft->hide();
  barraAggSoft_->Min();
  Label4->show();
  Label4->setText(Get_Testo(608, QStringLiteral("Download in corso attendere...")));

  const QString destinazione = File_Installatore();
  // An old installer that cannot be deleted stops everything before any request is sent.
  if (QFile::exists(destinazione) && !QFile::remove(destinazione)) {
    MsgBox(Get_Testo(609), MsgButtons::Ok, MsgIcon::Information, Titolo_Programma);
    Label4->clear();
    vbkELAggSoft->show();
    return;
  }

  // The download goes into a temporary file beside the installer; only a complete reply with
  // status 200 becomes the installer file.
  QTemporaryFile parziale(QDir(Get_Cartella_Programma()).filePath(QStringLiteral("installavelmorandixtesk.XXXXXX.part")));
  bool scritto = parziale.open();
  QString erroreFile = scritto ? QString() : parziale.errorString();  // why it could not be written
  // The system's reason for a failed write (Qt's own text does not always keep it).
  auto motivoScrittura = [&] {
    const int e = errno;
    return e ? QString::fromLocal8Bit(std::strerror(e)) : parziale.errorString();
  };
  // atteso stays -1 without a valid Content-Length, and then the download never counts as
  // complete.
  long conteggio = 0;
  long atteso = -1;
  const Richiesta r = Richiesta_Installatore(Server_Base());
  HttpTransport req;
  req.setTimeouts(60000, 60000, 60000, 60000);
  // The installer goes straight to its file, never whole into memory; it is given up when it
  // stalls like any other download, and past a size no installer of this program comes near.
  constexpr qint64 kMaxInstallerBytes = qint64(512) * 1024 * 1024;
  req.setKeepBody(false);
  req.setMaxReplySize(kMaxInstallerBytes);
  req.setMinimumSpeed(1024, 15);
  req.open(r.metodo, r.indirizzo);
  // Unlike DravoHttp, this request does not read the proxy setting and always connects directly.
  req.setProxyDirect();
  req.onResponseStart = [&](int, const QString&) {
    // Counting restarts with each response start.
    conteggio = 0;
    bool ok = false;
    atteso = req.responseHeader(QStringLiteral("Content-Length")).toLong(&ok);
    if (!ok) atteso = -1;
  };
  req.onDataAvailable = [&](const QByteArray& blocco) {
    conteggio += static_cast<long>(blocco.size());
    barraAggSoft_->mostra(atteso, conteggio);
    // Cleared before each write so motivoScrittura reports this write's error, not an earlier one.
    errno = 0;
    // After the first failed write nothing more is written, but the bytes are still counted and
    // the bar keeps moving.
    if (scritto && parziale.write(blocco) != blocco.size()) {
      scritto = false;
      erroreFile = motivoScrittura();
    }
  };
  const bool inviato = req.send();
  // Complete means sent, written, status 200, a known length and exactly that many bytes:
  // Content-Length 1000 with 999 bytes received is reported as an incomplete file.
  bool completo = inviato && scritto && req.status() == 200 && atteso >= 0 && conteggio == atteso;
  // The last bytes reach the disk only when the file is flushed: a full disk shows here.
  errno = 0;
  if (completo && !parziale.flush()) {
    completo = scritto = false;
    erroreFile = motivoScrittura();
  }
  if (completo) {
    // Closed before the rename; autoRemove is turned off only after a successful rename, otherwise
    // the temporary file is deleted when parziale goes out of scope.
    parziale.close();
    completo = parziale.rename(destinazione);
    if (completo) parziale.setAutoRemove(false);
  }
  if (!completo) {
    // A file that could not be written is told with the system's reason (a full disk, a
    // folder without the right to write), not as a download that went wrong.
    const QString perche =
        !scritto ? QDir::toNativeSeparators(QFileInfo(destinazione).absolutePath()) + QStringLiteral(": ") + erroreFile
        : !inviato ? req.error().description
                 : (req.status() != 200 ? QStringLiteral("HTTP %1").arg(req.status())
                                        : (Lingua_LCID == 9 ? QStringLiteral("incomplete file")
                                                            : QStringLiteral("file incompleto")));
    // The reason given follows this precedence: a write failure, then a failed send, then a status
    // other than 200, else an incomplete file.
    MsgBox((Lingua_LCID == 9 ? QStringLiteral("The new version could not be downloaded (%1).")
                             : QStringLiteral("Non \u00E8 stato possibile scaricare la nuova versione (%1)."))
                   .arg(perche) +
               QLatin1Char('\n') + Get_Testo(609),
           MsgButtons::Ok, MsgIcon::Exclamation, Titolo_Programma);
    Label4->clear();
    Label4->hide();
    vbkELAggSoft->show();
    return;
  }
  // Success shows the install texts and the button that hands the file over.
  for (QWidget* w : {static_cast<QWidget*>(Label4), static_cast<QWidget*>(Label5), static_cast<QWidget*>(Label6),
                     static_cast<QWidget*>(Command1)})
    w->show();
  Label4->setText(Get_Testo(69, QStringLiteral("La nuova versione \u00E8 stata scaricata!")));
}

void FormUpdate::Command1_Click() {
  // The installer is handed to the desktop, never run by the program itself.
  openLocalFile(File_Installatore());
  // The program closes right after the installer is handed over.
  Chiudi_Programma();
}

void FormUpdate::vbkELwww_ClicLink() {
  // Asks first, since opening the site also closes the program.
  if (MsgBox(Get_Testo(610) + QLatin1Char('\n') + Get_Testo(611), MsgButtons::YesNo, MsgIcon::Information,
             Titolo_Programma, this) != MsgResult::Yes)
    return;
  openWebLink(vbkELwww->Link_Indirizzo());
  Chiudi_Programma();
}

void FormUpdate::vbkEL1_ClicLink() { openWebLink(vbkEL1->Link_Indirizzo()); }

void FormUpdate::Command6_Click() {
  // Activation is suspended while the settings window is open and then run once directly, so the
  // version check uses the settings just chosen.
  attivazione_->setSuspended(true);
  Mostra_FormImpostazioni(this);
  attivazione_->setSuspended(false);
  Form_Activate();
}

void FormUpdate::Command2_Click() { close(); }

void FormUpdate::reject() {
  // Esc does nothing while the window is busy.
  if (occupata()) return;
  QDialog::reject();
}

void FormUpdate::closeEvent(QCloseEvent* e) {
  // A transfer or an import under way is never cut off halfway: closing waits for its end.
  if (occupata()) {
    e->ignore();
    return;
  }
  // The blink timer stops only when the window really closes.
  TimerAggSoft->stop();
  QDialog::closeEvent(e);
}
