#include "update/FormImpostazioni.h"

#include "core/Globals.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "core/Texts.h"
#include "platform/widgets/WindowHelpers.h"
#include "platform/widgets/MsgBox.h"
#include "platform/UserSettings.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int tw(int twips) { return twips / 15; }

std::function<bool()>& avviaNuovaCopia() {
  static std::function<bool()> f;
  return f;
}

QFont verdana(bool grassetto = false) {
  QFont f(QStringLiteral("Verdana"));
  f.setPointSizeF(8.25);
  f.setBold(grassetto);
  return f;
}

QFont arial(double punti) {
  QFont f(QStringLiteral("Arial"));
  f.setPointSizeF(punti);
  f.setBold(true);
  return f;
}

// A caption replaced by its numbered text only when that text is not empty.
template <class W>
void testo(W* w, int id) {
  const QString t = Get_Testo(id);
  if (!t.isEmpty()) w->setText(t);
}
void testo(QPlainTextEdit* w, int id) {
  const QString t = Get_Testo(id);
  if (!t.isEmpty()) w->setPlainText(t);
}

QPlainTextEdit* testoFisso(QWidget* parent, const char* nome, int x, int y, int w, int h) {
  auto* t = new QPlainTextEdit(parent);
  t->setObjectName(QString::fromLatin1(nome));
  t->setGeometry(tw(x), tw(y), tw(w), tw(h));
  t->setReadOnly(true);
  t->setFrameShape(QFrame::NoFrame);
  t->setFont(verdana());
  t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  t->setFocusPolicy(Qt::NoFocus);
  return t;
}

QLabel* titoloSezione(QWidget* parent, const char* nome, int x, int y) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(nome));
  l->move(tw(x), tw(y));
  l->setFont(arial(11.25));
  l->setStyleSheet(QStringLiteral("color: #808080;"));
  l->setTextFormat(Qt::PlainText);
  return l;
}

// The small pictures beside the language options: a flag drawn in three bands.
QLabel* bandiera(QWidget* parent, int x, int y, QColor a, QColor b, QColor c, bool verticale) {
  QPixmap pm(16, 11);
  QPainter p(&pm);
  const QColor colori[] = {a, b, c};
  for (int i = 0; i < 3; ++i) {
    if (verticale)
      p.fillRect(QRect(i * 16 / 3, 0, 16 / 3 + 1, 11), colori[i]);
    else
      p.fillRect(QRect(0, i * 11 / 3, 16, 11 / 3 + 1), colori[i]);
  }
  p.end();
  auto* l = new QLabel(parent);
  l->setPixmap(pm);
  l->setGeometry(x, y, 16, 11);
  return l;
}

int linguaSalvata() {
  bool ok = false;
  const int id = UserSettings::value(QStringLiteral("MultiLang"), QStringLiteral("LangId"), QStringLiteral("1040"))
                     .toString()
                     .trimmed()
                     .toInt(&ok);
  return ok ? id : 1040;
}

QString stato(const QAbstractButton* b) { return b->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); }

void scrivi(const char* sezione, const char* chiave, const QString& valore) {
  Scrivi_Ini(File_Ini(), QString::fromLatin1(sezione), QString::fromLatin1(chiave), valore);
}

QString leggi(const char* sezione, const char* chiave) {
  return Leggi_Ini(File_Ini(), QString::fromLatin1(sezione), QString::fromLatin1(chiave), QString());
}

bool avviaCopia() {
  if (avviaNuovaCopia()) return avviaNuovaCopia()();
  return QProcess::startDetached(QCoreApplication::applicationFilePath(), {});
}

}  // namespace

FormImpostazioni::FormImpostazioni(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormImpostazioni"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  setFixedSize(tw(7020), tw(6675));
  setWindowTitle(QStringLiteral("Impostazioni"));

  Label1 = new QLabel(QStringLiteral("Impostazioni"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(tw(60), tw(105), tw(6855), tw(435));
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setFont(arial(14.25));

  auto linea = [this](int y, bool punteggiata) {
    auto* f = new QFrame(this);
    f->setGeometry(tw(120), tw(y), tw(6780), 1);
    f->setStyleSheet(punteggiata ? QStringLiteral("border-top: 1px dotted #d0d0d0;")
                                 : QStringLiteral("border-top: 1px solid #808080;"));
  };
  linea(600, true);
  linea(1755, true);
  linea(4485, true);
  linea(5895, false);

  Label5 = titoloSezione(this, "Label5", 510, 780);
  Label5->setText(QStringLiteral("Lingua"));
  Option1_1 = new QRadioButton(QStringLiteral("italiano"), this);
  Option1_1->setObjectName(QStringLiteral("Option1_1"));
  Option1_1->setGeometry(tw(1110), tw(1230), tw(1005), tw(270));
  Option1_1->setProperty("Tag", QStringLiteral("1040"));
  bandiera(this, tw(1110) - 20, tw(1230) + 4, QColor(0, 146, 70), Qt::white, QColor(206, 43, 55), true);
  Option1_0 = new QRadioButton(QStringLiteral("English"), this);
  Option1_0->setObjectName(QStringLiteral("Option1_0"));
  Option1_0->setGeometry(tw(2805), tw(1230), tw(1005), tw(270));
  Option1_0->setProperty("Tag", QStringLiteral("9"));
  bandiera(this, tw(2805) - 20, tw(1230) + 4, QColor(1, 33, 105), Qt::white, QColor(200, 16, 46), false);
  for (QRadioButton* o : {Option1_0, Option1_1}) o->setFont(verdana());
  connect(Option1_0, &QRadioButton::clicked, this, [this] { Option1_Click(0); });
  connect(Option1_1, &QRadioButton::clicked, this, [this] { Option1_Click(1); });

  Label4 = titoloSezione(this, "Label4", 510, 1905);
  Label4->setText(QStringLiteral("Connessione Internet"));
  Check1_2 = new QCheckBox(QStringLiteral("Attiva compressione dati"), this);
  Check1_2->setObjectName(QStringLiteral("Check1_2"));
  Check1_2->setGeometry(tw(690), tw(2295), tw(4380), tw(240));
  Text1 = testoFisso(this, "Text1", 690, 2550, 5430, 975);
  Check1_1 = new QCheckBox(QStringLiteral("Usa server Proxy"), this);
  Check1_1->setObjectName(QStringLiteral("Check1_1"));
  Check1_1->setGeometry(tw(690), tw(3540), tw(3000), tw(240));
  Label2 = new QLabel(QStringLiteral("Inserire l'indirizzo del proxy nel formato indirizzo:porta"), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setGeometry(tw(690), tw(3825), tw(5145), tw(465));
  Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label2->setFont(verdana());
  Text_Proxy = new QLineEdit(this);
  Text_Proxy->setObjectName(QStringLiteral("Text_Proxy"));
  Text_Proxy->setGeometry(tw(690), tw(4035), tw(4815), tw(345));
  Text_Proxy->setFont(verdana());

  Label3 = titoloSezione(this, "Label3", 510, 4635);
  Label3->setText(QStringLiteral("Aggiornamento dati"));
  CheckSyncroAvvio = new QCheckBox(QStringLiteral("Aggiorna dati all'avvio"), this);
  CheckSyncroAvvio->setObjectName(QStringLiteral("CheckSyncroAvvio"));
  CheckSyncroAvvio->setGeometry(tw(690), tw(5025), tw(5925), tw(240));
  Text3 = testoFisso(this, "Text3", 690, 5295, 5955, 420);
  for (QCheckBox* c : {Check1_2, Check1_1, CheckSyncroAvvio}) c->setFont(verdana(true));

  // Never visible: outside the window's visible area.
  CheckSyncro = new QCheckBox(QStringLiteral("Sincronizza dati e palinsesti"), this);
  CheckSyncro->setObjectName(QStringLiteral("CheckSyncro"));
  CheckSyncro->setGeometry(tw(7500), tw(7000), tw(3000), tw(240));
  CheckSyncro->setEnabled(false);
  CheckSyncro->hide();
  Text2 = testoFisso(this, "Text2", 7500, 7300, 3000, 420);
  Text2->hide();

  Command1_0 = new QPushButton(QStringLiteral("Salva"), this);
  Command1_0->setObjectName(QStringLiteral("Command1_0"));
  Command1_0->setGeometry(tw(3555), tw(6030), tw(1560), tw(480));
  Command1_1 = new QPushButton(QStringLiteral("Annulla"), this);
  Command1_1->setObjectName(QStringLiteral("Command1_1"));
  Command1_1->setGeometry(tw(5205), tw(6030), tw(1560), tw(480));
  Command1_1->setDefault(true);  // Enter presses it; Esc reaches reject()
  Command1_1->setAutoDefault(true);
  Command1_0->setAutoDefault(false);
  for (QPushButton* b : {Command1_0, Command1_1}) b->setFont(verdana());
  connect(Command1_0, &QPushButton::clicked, this, &FormImpostazioni::Salva);
  connect(Command1_1, &QPushButton::clicked, this, &FormImpostazioni::Annulla);

  Form_Load();
}

void FormImpostazioni::Form_Load() {

  const QString caption = Get_Testo(33);
  if (!caption.isEmpty()) setWindowTitle(caption);
  testo(Label1, 33);
  testo(Label5, 2084);
  testo(Option1_1, 2082);
  testo(Option1_0, 2083);
  testo(Label4, 271);
  testo(Check1_2, 270);
  testo(Text1, 267);
  testo(Check1_1, 269);
  testo(Label2, 273);
  testo(Label3, 272);
  testo(CheckSyncroAvvio, 264);
  testo(Text3, 263);
  testo(CheckSyncro, 266);
  testo(Text2, 265);
  testo(Command1_0, 268);
  testo(Command1_1, 179);
  for (QLabel* l : {Label5, Label4, Label3}) l->adjustSize();
  Centra_Form(*this);

  // The stored language ticks its option, and with it becomes the running one.
  if (linguaSalvata() == 9) {
    Option1_0->setChecked(true);
    Option1_Click(0);
  } else if (linguaSalvata() == 1040) {
    Option1_1->setChecked(true);
    Option1_Click(1);
  }

  const QString proxy = leggi("netcfg", "proxy") + QStringLiteral("     |-");
  Check1_1->setChecked(false);
  Text_Proxy->clear();
  if (proxy.startsWith(QLatin1Char('1'))) {
    Text_Proxy->setText(proxy.split(QLatin1Char('|')).value(1).trimmed());
    Check1_1->setChecked(true);
  } else if (proxy.startsWith(QLatin1Char('0'))) {
    Text_Proxy->setText((proxy + QStringLiteral("||")).split(QLatin1Char('|')).value(1).trimmed());
  }

  // Opening the window gives compression back its stored setting for the rest of the run.
  const bool gzip = !(leggi("netcfg", "httpgzip") + QStringLiteral("     ")).startsWith(QLatin1Char('0'));
  Check1_2->setChecked(gzip);
  Gzip_Attivo = gzip;

  const auto spunta = [](QCheckBox* c, const QString& valore) {
    const QString v = valore + QStringLiteral("     ");
    if (v.startsWith(QLatin1Char('1')))
      c->setChecked(true);
    else if (v.startsWith(QLatin1Char('0')))
      c->setChecked(false);
  };
  spunta(CheckSyncro, leggi("daticfg", "syncro"));
  spunta(CheckSyncroAvvio, leggi("daticfg", "Syncroavvio"));
}

void FormImpostazioni::Option1_Click(int indice) {
  Lingua_LCID = (indice == 0 ? Option1_0 : Option1_1)->property("Tag").toString().toInt();
  opzioneCliccata_ = indice;
}

void FormImpostazioni::lasciaLinguaSalvata() {
  if (linguaSalvata() == 9) {
    Option1_0->setChecked(true);
    Option1_Click(0);
  } else {
    Option1_1->setChecked(true);
    Option1_Click(1);
  }
}

void FormImpostazioni::Salva() {
  riavvio_ = false;
  scrivi("netcfg", "proxy", stato(Check1_1) + QLatin1Char('|') + Text_Proxy->text());
  scrivi("netcfg", "httpgzip", stato(Check1_2));
  scrivi("daticfg", "syncro", stato(CheckSyncro));
  scrivi("daticfg", "syncroavvio", stato(CheckSyncroAvvio));
  if (Option1_0->isChecked())
    scrivi("lang", "lang", QStringLiteral("ENG"));
  else if (Option1_1->isChecked())
    scrivi("lang", "lang", QStringLiteral("ITA"));

  if (linguaSalvata() != Lingua_LCID) {
    const QString domanda =
        Lingua_LCID == 9
            ? QStringLiteral("You must restart Velmorandix for the language changes to take effect.\n"
                             "Restart Velmorandix now?")
            : QStringLiteral("\u00C8 necessario riavviare Velmorandix per rendere attive le modifiche sulla lingua.\n"
                             "Riavviare Velmorandix adesso?");
    if (MsgBox(domanda, MsgButtons::YesNo, MsgIcon::Information, Titolo_Programma, this) == MsgResult::Yes) {
      Imposta_Lingua(Lingua_LCID);
      UserSettings::setValue(QStringLiteral("MultiLang"), QStringLiteral("LangId"), QString::number(Lingua_LCID));
      UserSettings::setValue(QStringLiteral("MultiLang"), QStringLiteral("LangName"), Get_NomeLingua(Lingua_LCID));
      riavvio_ = true;
      chiusoDaSalva_ = true;
      done(QDialog::Accepted);
      // The new copy starts only once this one has let go of its databases, so the two never
      // write the same files at once.
      Rilascia_Risorse_Programma();
      avviaCopia();
      Chiudi_Programma();
      return;
    }
    lasciaLinguaSalvata();
  }
  Gzip_Attivo = Leggi_Gzip_Ini();
  chiusoDaSalva_ = true;
  done(QDialog::Accepted);
}

void FormImpostazioni::Annulla() { reject(); }

void FormImpostazioni::reject() {
  if (!chiusoDaSalva_) lasciaLinguaSalvata();
  QDialog::reject();
}

void FormImpostazioni::closeEvent(QCloseEvent* e) {
  if (!chiusoDaSalva_) lasciaLinguaSalvata();
  QDialog::closeEvent(e);
}

void Mostra_FormImpostazioni(QWidget* parent) {
  FormImpostazioni finestra(parent);
  finestra.exec();
}

void impostazioni_hook::setAvviaNuovaCopia(std::function<bool()> avvia) { avviaNuovaCopia() = std::move(avvia); }
