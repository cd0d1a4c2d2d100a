#include "update/frmSplash.h"

#include "controls/Pulsantex.h"
#include "core/Cipher.h"
#include "core/Clock.h"
#include "core/FileErrors.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "core/Texts.h"
#include "platform/widgets/WindowHelpers.h"
#include "platform/widgets/MsgBox.h"
#include "update/BarraPBar.h"
#include "update/data/Confronto_Date.h"
#include "update/data/DravoHttp.h"
#include "update/FormImpostazioni.h"
#include "update/data/Importa.h"
#include "update/data/Protocollo.h"
#include "update/ServerBoxes.h"

#include <QCoreApplication>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QEventLoop>
#include <QTimer>

#include <stdexcept>

#include "platform/widgets/Twips.h"

namespace {

int tw(int twips) { return twips::toPx(twips); }

std::function<void(frmSplash&)>& aggiornamentoAvvio() {
  static std::function<void(frmSplash&)> f;
  return f;
}

// The background artwork, drawn in code: a deep blue field with the program's name.
class SfondoSplash : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0, 51, 153));
    g.setColorAt(1, QColor(0, 102, 255));
    p.fillRect(rect(), g);
    p.setPen(QColor(255, 128, 0));
    p.fillRect(QRect(0, tw(2600), width(), 3), QColor(255, 128, 0));
    p.setPen(Qt::white);
    QFont f(QStringLiteral("Verdana"));
    f.setPixelSize(40);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, tw(600), width(), tw(1200)), Qt::AlignCenter, QStringLiteral("Velmorandix Tesk"));
  }
};

QLabel* etichetta(QWidget* parent, const char* nome, int x, int y, int w, int h, double punti, bool grassetto,
                  Qt::Alignment allinea) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(nome));
  l->setGeometry(tw(x), tw(y), tw(w), tw(h));
  QFont f(QStringLiteral("Verdana"));
  f.setPointSizeF(punti);
  f.setBold(grassetto);
  l->setFont(f);
  l->setAlignment(allinea | Qt::AlignVCenter);
  l->setTextFormat(Qt::PlainText);
  l->setAttribute(Qt::WA_TranslucentBackground);
  l->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
  return l;
}

}  // namespace

frmSplash::frmSplash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("frmSplash"));
  Picture1 = new SfondoSplash(this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  Picture1->setGeometry(0, 0, tw(7530), tw(4350));

  Label_Ver = etichetta(Picture1, "Label_Ver", 2235, 3435, 4905, 345, 9.75, true, Qt::AlignHCenter);
  Label2 = etichetta(Picture1, "Label2", 3960, 2865, 3000, 240, 8.25, false, Qt::AlignLeft);
  Label2->setText(QStringLiteral("Avvio Velmorandix Tesk in corso...."));
  Label3 = etichetta(Picture1, "Label3", 1980, 3735, 5160, 195, 8.25, false, Qt::AlignHCenter);
  Label1 = etichetta(Picture1, "Label1", 270, 3990, 6870, 240, 8.25, false, Qt::AlignHCenter);
  Label4 = etichetta(Picture1, "Label4", 7275, 1035, 345, 285, 9, false, Qt::AlignLeft);
  Label4->setText(QStringLiteral("®"));
  PBar1 = new PBar(Picture1);
  PBar1->setObjectName(QStringLiteral("PBar1"));
  PBar1->setGeometry(twips::rect(3960, 3090, 3180, 285));
  PBar1->hide();  // until the first download starts
  barra_ = new BarraPBar(PBar1);

  DravoHttp1 = new DravoHttp(downloadBox(), this);
  DravoHttp2 = new DravoHttp(downloadBox(), this);
  DravoHttp3 = new DravoHttp(downloadBox(), this);
  connect(DravoHttp1, &DravoHttp::DatiRicevuti, this, &frmSplash::rispostaUltimeDate);
  connect(DravoHttp2, &DravoHttp::DatiRicevuti, this, &frmSplash::rispostaDati);
  connect(DravoHttp3, &DravoHttp::DatiRicevuti, this, &frmSplash::rispostaPalinsesti);

  // Load: captions replaced only by texts that are not empty.
  const struct {
    QLabel* label;
    int id;
  } testi[] = {{Label1, 315}, {Label2, 314}, {Label3, 183}};
  for (const auto& t : testi) {
    const QString s = Get_Testo(t.id);
    if (!s.isEmpty()) t.label->setText(s);
  }
  setFixedSize(Picture1->size());
  Label_Ver->setText(Titolo_Programma + Get_Testo(615, QStringLiteral(" Versione ")) + Versione_Programma);
  Centra_Form(*this);
}

void frmSplash::Form_Activate() {
  QCoreApplication::processEvents();
  if (!Tag.isEmpty()) return;
  Tag = QStringLiteral("-");
  QCoreApplication::processEvents();
  scadenza_ = QDeadlineTimer(downloadLimits().updateAtStartMs);
  for (DravoHttp* h : {DravoHttp1, DravoHttp2, DravoHttp3}) h->setDeadline(scadenza_);
  if (aggiornamentoAvvio()) {
    aggiornamentoAvvio()(*this);
    return;
  }
  DravoHttp1->setAttivaGzip(false);
  const Richiesta r = Richiesta_UltimeDate(Server_Base(), Valore_Rx(), Lingua_LCID);
  DravoHttp1->ScaricaDati(r.indirizzo, barra_, r.corpo, false, QString(), r.connTimeout);
}

frmSplash::~frmSplash() { delete barra_; }

namespace {

QString leggiIni(const char* sezione, const char* chiave) {
  return Leggi_Ini(File_Ini(), QString::fromLatin1(sezione), QString::fromLatin1(chiave), QString());
}

// The one way the splash tells of an import that did not complete: the previous data stay, and
// no download date is recorded, so the next start tries again.
void mostraImportFallito(const QString& perche) {
  MsgBox(perche, MsgButtons::Ok, MsgIcon::Exclamation, Titolo_Programma);
}

// Runs one import; false (and the reason) when it did not commit.
template <class Fn>
bool importa(Fn&& fn, QString& perche) {
  try {
    fn();
    return true;
  } catch (const ErroreImport& e) {
    if (perche.isEmpty()) perche = e.messaggio();
  } catch (const SezioneMancante&) {
    if (perche.isEmpty()) perche = QStringLiteral("-");  // the short-reply box says why
  } catch (const DbError& e) {
    // A file that cannot be written (full disk, read-only folder, damaged file) is told as such.
    if (perche.isEmpty()) perche = Descrizione_Errore(e);
  } catch (const std::exception& e) {
    if (perche.isEmpty()) perche = QString::fromLocal8Bit(e.what());
  }
  return false;
}

// A pause that keeps the window painting; keys and clicks wait for the next point where the
// splash lets every event run.
void pausa(int ms) {
  QEventLoop attesa;
  QTimer::singleShot(ms, &attesa, &QEventLoop::quit);
  attesa.exec(QEventLoop::ExcludeUserInputEvents);
}

void avvisa(const QString& perche, bool palinsesti) {
  if (perche == QLatin1String("-"))
    Mostra_Risposta_Incompleta(palinsesti);
  else
    mostraImportFallito(perche);
}

}  // namespace

void frmSplash::rispostaUltimeDate(const QByteArray& dati) {
  const DateServer server = Leggi_Date_Server(Decripta_Stringa(Testo_Risposta(dati, false)));
  const QString registrataDati = leggiIni("Licenza", "ultaggDATI");
  const QString registrataPali = leggiIni("Licenza", "ultaggPALI");
  if (leggiIni("daticfg", "syncroavvio") != QLatin1String("1")) return;

  // Each kind is decided by itself; a recorded date that is no date counts as a year ago, a
  // server date that is no date as nothing newer.
  const std::optional<qint64> d = Minuti_Da_Registrata(registrataDati, server.dati, Adesso(), 365);
  if (d && *d > 0 && !scadenza_.hasExpired()) {
    AggiornaPaliDatisuSplash(QStringLiteral("DATI"));
    // No to the data download's error box ends the update at start; so does the end of its
    // time (the box of that download has said so). No date is recorded: the next start tries
    // again.
    if (DravoHttp2->stoppedByUser()) return;
  }
  if (scadenza_.hasExpired()) return;
  const std::optional<qint64> p =
      Minuti_Da_Registrata(registrataPali, server.palinsesti, Adesso(), 365);
  if (p && *p > 0) AggiornaPaliDatisuSplash(QStringLiteral("PALI"));
}

void frmSplash::AggiornaPaliDatisuSplash(const QString& tipo) {
  const QString rx = Valore_Rx();
  PBar1->show();
  const bool dati = tipo == QLatin1String("DATI");
  Label2->setText(dati ? Get_Testo(612, QStringLiteral("Scaricamento DATI..."))
                       : Get_Testo(613, QStringLiteral("Aggiornamento PALINSESTI...")));
  QCoreApplication::processEvents();
  if (dati) {
    DravoHttp2->setAttivaGzip(Gzip_Attivo);
    const Richiesta r = Richiesta_DATI(Server_Base(), Pagina_Download, Id_Client(), rx, Lingua_LCID,
                                       Mittente::Splash, false);
    DravoHttp2->ScaricaDati(r.indirizzo, barra_, r.corpo);
    return;
  }
  barra_->Min();
  QCoreApplication::processEvents();
  pausa(200);
  barra_->mostra(10, 2);
  DravoHttp3->setAttivaGzip(Gzip_Attivo);
  pausa(800);
  barra_->mostra(10, 6);
  const Richiesta r = Richiesta_PALI(Server_Base(), Pagina_Download, Id_Client(), rx, Lingua_LCID,
                                     Mittente::Splash, false);
  DravoHttp3->ScaricaDati(r.indirizzo, barra_, r.corpo, false);
}

void frmSplash::rispostaDati(const QByteArray& dati) {
  const QString testo = Unisci_CUT(DravoHttp2->CUT, Testo_Risposta(dati, DravoHttp2->AttivaGzip()));
  if (E_Pagina_Errore(testo)) {
    Mostra_Errore_Server();
    return;
  }
  const QStringList sezioni = Sezioni_Risposta(testo);
  barra_->Min();
  Label2->setText(Get_Testo(614, QStringLiteral("Aggiornamento DATI...")));
  QCoreApplication::processEvents();

  // The standings, fixtures, championships, flags, strengths and zones of the reply are applied
  // together or not at all; the data date is recorded only when they were. The zones come too:
  // without them the zone selector offers only "TUTTE" until a manual update.
  QString perche;
  const bool ok = importa([&] { Importa_Dati(sezioni, true, barra_); }, perche);
  QCoreApplication::processEvents();
  if (ok)
    Scrivi_Ini(File_Ini(), QStringLiteral("Licenza"), QStringLiteral("ultaggDATI"),
               Testo_DataOra(Adesso()));
  else
    avvisa(perche, false);
}

void frmSplash::rispostaPalinsesti(const QByteArray& dati) {
  const QString testo = Unisci_CUT(DravoHttp3->CUT, Testo_Risposta(dati, DravoHttp3->AttivaGzip()));
  if (E_Pagina_Errore(testo)) {
    Mostra_Errore_Server();
    return;
  }
  const QStringList sezioni = Sezioni_Risposta(testo);
  QString perche;
  const bool ok = importa([&] { Importa_Risposta_Palinsesti(sezioni); }, perche);
  barra_->mostra(10, 10);
  QCoreApplication::processEvents();
  pausa(500);
  if (ok)
    Scrivi_Ini(File_Ini(), QStringLiteral("Licenza"), QStringLiteral("ultaggPALI"),
               Testo_DataOra(Adesso()));
  else
    avvisa(perche, true);
}

void frmSplash::keyPressEvent(QKeyEvent* e) {
  if (e->text() == QLatin1String("c")) {
    Mostra_FormImpostazioni(this);
    return;
  }
  QWidget::keyPressEvent(e);
}

void frmSplash::setAggiornamentoAvvio(std::function<void(frmSplash&)> aggiornamento) {
  aggiornamentoAvvio() = std::move(aggiornamento);
}
