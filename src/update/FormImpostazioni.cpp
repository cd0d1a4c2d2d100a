/*
 * Builds the settings dialog in code, fills its captions from the numbered texts, loads the stored
 * choices into the controls and writes them back on save. The language options act at once: each
 * click sets the running Lingua_LCID. So each exit other than a confirmed restart (Annulla, Esc,
 * the close box, or answering No to the restart question) puts the stored language back through
 * lasciaLinguaSalvata, and chiusoDaSalva_ keeps the close paths from doing so after Salva. Proxy,
 * compression and the two update flags live in the settings file as "1"/"0" strings, while the
 * language id lives in the per-user store that linguaSalvata reads.
 */
#include "update/FormImpostazioni.h"

#include "controls/Bandiere.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "core/Texts.h"
#include "platform/UserSettings.h"
#include "platform/widgets/FilledPanel.h"
#include "platform/widgets/MsgBox.h"
#include "platform/widgets/Twips.h"
#include "platform/widgets/WindowHelpers.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Verdana at 8.25 points is the body font of the dialog; only the three check boxes ask for the
// bold form.
QFont verdana(bool grassetto = false) {
  QFont f(QStringLiteral("Verdana"));
  f.setPointSizeF(8.25);
  f.setBold(grassetto);
  return f;
}

// Always bold Arial: 14.25 points for the window's heading, 11.25 for the section titles.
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
// The same rule for the read-only text boxes, which take their text through setPlainText rather
// than setText.
void testo(QPlainTextEdit* w, int id) {
  const QString t = Get_Testo(id);
  if (!t.isEmpty()) w->setPlainText(t);
}

// A borderless, read-only text box that never takes focus, used as a multi-line explanation under
// an option; its place and size are given in twips.
QPlainTextEdit* testoFisso(QWidget* parent, const char* nome, int x, int y, int w, int h) {
  auto* t = new QPlainTextEdit(parent);
  t->setObjectName(QString::fromLatin1(nome));
  t->setGeometry(twips::rect(x, y, w, h));
  t->setReadOnly(true);
  t->setFrameShape(QFrame::NoFrame);
  t->setFont(verdana());
  t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  t->setFocusPolicy(Qt::NoFocus);
  return t;
}

// Placed by its top-left corner only: its size comes from adjustSize in Form_Load, once the
// translated caption is known.
QLabel* titoloSezione(QWidget* parent, const char* nome, int x, int y) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(nome));
  l->move(twips::point(x, y));
  l->setFont(arial(11.25));
  l->setStyleSheet(QStringLiteral("color: #808080;"));
  l->setTextFormat(Qt::PlainText);
  return l;
}

// The small pictures beside the language options: the flags of Italy and of the United Kingdom
// from the program's flag set.
QLabel* bandiera(QWidget* parent, const char* nome, int x, int y, const char* sigla) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(nome));
  l->setPixmap(flagPicture(QString::fromLatin1(sigla), 16));
  // Unlike the other controls, x and y here are already pixels: the callers convert the option's
  // twips position and step 20 px left and 4 px down.
  l->setGeometry(x, y, 16, 11);
  return l;
}

int linguaSalvata() {
  bool ok = false;
  // A missing key reads as "1040", and a value that is not a whole number also gives 1040, so the
  // result is always a number: " 9 " gives 9, "abc" gives 1040.
  const int id = UserSettings::value(QStringLiteral("MultiLang"), QStringLiteral("LangId"), QStringLiteral("1040"))
                     .toString()
                     .trimmed()
                     .toInt(&ok);
  return ok ? id : 1040;
}

// The settings file keeps each check box as "1" when ticked and "0" otherwise.
QString stato(const QAbstractButton* b) { return b->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); }

void scrivi(const char* sezione, const char* chiave, const QString& valore) {
  Scrivi_Ini(File_Ini(), QString::fromLatin1(sezione), QString::fromLatin1(chiave), valore);
}

QString leggi(const char* sezione, const char* chiave) {
  return Leggi_Ini(File_Ini(), QString::fromLatin1(sezione), QString::fromLatin1(chiave), QString());
}

}  // namespace

FormImpostazioni::FormImpostazioni(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormImpostazioni"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  fillBackground(this, Qt::white);
  // The dialog's size is fixed at 7020 by 6675 twips, so controls placed beyond it stay out of
  // sight.
  setFixedSize(twips::size(7020, 6675));
  setWindowTitle(QStringLiteral("Impostazioni"));

  Label1 = new QLabel(QStringLiteral("Impostazioni"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(twips::rect(60, 105, 6855, 435));
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setFont(arial(14.25));

  // A 1 px rule across the window at the given twips height: dotted between sections, solid above
  // the buttons.
  auto linea = [this](int y, bool punteggiata) {
    auto* f = new QFrame(this);
    f->setGeometry(twips::toPx(120), twips::toPx(y), twips::toPx(6780), 1);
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
  Option1_1->setGeometry(twips::rect(1110, 1230, 1005, 270));
  // The Tag is the language id that Option1_Click copies into Lingua_LCID: 1040 here, 9 for the
  // English option.
  Option1_1->setProperty("Tag", QStringLiteral("1040"));
  bandiera(this, "Bandiera_1", twips::toPx(1110) - 20, twips::toPx(1230) + 4, "IT");
  Option1_0 = new QRadioButton(QStringLiteral("English"), this);
  Option1_0->setObjectName(QStringLiteral("Option1_0"));
  Option1_0->setGeometry(twips::rect(2805, 1230, 1005, 270));
  Option1_0->setProperty("Tag", QStringLiteral("9"));
  bandiera(this, "Bandiera_0", twips::toPx(2805) - 20, twips::toPx(1230) + 4, "UK");
  for (QRadioButton* o : {Option1_0, Option1_1}) o->setFont(verdana());
  // Only clicks reach Option1_Click; setChecked from code does not emit clicked, so Form_Load and
  // lasciaLinguaSalvata call it themselves.
  connect(Option1_0, &QRadioButton::clicked, this, [this] { Option1_Click(0); });
  connect(Option1_1, &QRadioButton::clicked, this, [this] { Option1_Click(1); });

  Label4 = titoloSezione(this, "Label4", 510, 1905);
  Label4->setText(QStringLiteral("Connessione Internet"));
  Check1_2 = new QCheckBox(QStringLiteral("Attiva compressione dati"), this);
  Check1_2->setObjectName(QStringLiteral("Check1_2"));
  Check1_2->setGeometry(twips::rect(690, 2295, 4380, 240));
  Text1 = testoFisso(this, "Text1", 690, 2550, 5430, 975);
  Check1_1 = new QCheckBox(QStringLiteral("Usa server Proxy"), this);
  Check1_1->setObjectName(QStringLiteral("Check1_1"));
  Check1_1->setGeometry(twips::rect(690, 3540, 3000, 240));
  Label2 = new QLabel(QStringLiteral("Inserire l'indirizzo del proxy nel formato indirizzo:porta"), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setGeometry(twips::rect(690, 3825, 5145, 465));
  Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label2->setFont(verdana());
  Text_Proxy = new QLineEdit(this);
  Text_Proxy->setObjectName(QStringLiteral("Text_Proxy"));
  Text_Proxy->setGeometry(twips::rect(690, 4035, 4815, 345));
  Text_Proxy->setFont(verdana());

  Label3 = titoloSezione(this, "Label3", 510, 4635);
  Label3->setText(QStringLiteral("Aggiornamento dati"));
  CheckSyncroAvvio = new QCheckBox(QStringLiteral("Aggiorna dati all'avvio"), this);
  CheckSyncroAvvio->setObjectName(QStringLiteral("CheckSyncroAvvio"));
  CheckSyncroAvvio->setGeometry(twips::rect(690, 5025, 5925, 240));
  Text3 = testoFisso(this, "Text3", 690, 5295, 5955, 420);
  for (QCheckBox* c : {Check1_2, Check1_1, CheckSyncroAvvio}) c->setFont(verdana(true));

  // Never visible: outside the window's visible area.
  CheckSyncro = new QCheckBox(QStringLiteral("Sincronizza dati e palinsesti"), this);
  CheckSyncro->setObjectName(QStringLiteral("CheckSyncro"));
  CheckSyncro->setGeometry(twips::rect(7500, 7000, 3000, 240));
  // Out of sight and disabled, yet its state is still loaded from and saved to daticfg/syncro.
  CheckSyncro->setEnabled(false);
  CheckSyncro->hide();
  Text2 = testoFisso(this, "Text2", 7500, 7300, 3000, 420);
  Text2->hide();

  Command1_0 = new QPushButton(QStringLiteral("Salva"), this);
  Command1_0->setObjectName(QStringLiteral("Command1_0"));
  Command1_0->setGeometry(twips::rect(3555, 6030, 1560, 480));
  Command1_1 = new QPushButton(QStringLiteral("Annulla"), this);
  Command1_1->setObjectName(QStringLiteral("Command1_1"));
  Command1_1->setGeometry(twips::rect(5205, 6030, 1560, 480));
  Command1_1->setDefault(true);  // Enter presses it; Esc reaches reject()
  Command1_1->setAutoDefault(true);
  // Salva is not auto-default, so Enter presses Annulla instead of saving.
  Command1_0->setAutoDefault(false);
  for (QPushButton* b : {Command1_0, Command1_1}) b->setFont(verdana());
  connect(Command1_0, &QPushButton::clicked, this, &FormImpostazioni::Salva);
  connect(Command1_1, &QPushButton::clicked, this, &FormImpostazioni::Annulla);

  // Runs last, when every control it fills already exists.
  Form_Load();
}

void FormImpostazioni::Form_Load() {

  // The numbered texts replace the Italian literals set in the constructor; an empty text leaves
  // the literal in place.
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
  // Sized only now, because titoloSezione placed these titles with no size and the text may have
  // changed length.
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

  // The appended "     |-" gives the split a second field and startsWith something to test: stored
  // "1|host:port" becomes "1|host:port     |-", field 1 trimmed is "host:port" and the box is
  // ticked; an empty key starts with a space, so the box stays clear and unticked.
  const QString proxy = leggi("netcfg", "proxy") + QStringLiteral("     |-");
  Check1_1->setChecked(false);
  Text_Proxy->clear();
  if (proxy.startsWith(QLatin1Char('1'))) {
    Text_Proxy->setText(proxy.split(QLatin1Char('|')).value(1).trimmed());
    Check1_1->setChecked(true);
  } else if (proxy.startsWith(QLatin1Char('0'))) {
    // A stored "0|..." keeps the address in the box but leaves the proxy check box clear.
    Text_Proxy->setText((proxy + QStringLiteral("||")).split(QLatin1Char('|')).value(1).trimmed());
  }

  // Opening the window gives compression back its stored setting for the rest of the run.
  const bool gzip = !(leggi("netcfg", "httpgzip") + QStringLiteral("     ")).startsWith(QLatin1Char('0'));
  // Only a stored value beginning with '0' turns compression off; an empty or missing key becomes
  // "     ", so compression is on.
  Check1_2->setChecked(gzip);
  Gzip_Attivo = gzip;

  // A stored '1' ticks, a '0' clears, anything else (an empty key too) leaves the box as built,
  // which is unticked.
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

// Makes the clicked option's language the running one immediately; Salva later compares it with
// the stored id to decide on a restart.
void FormImpostazioni::Option1_Click(int indice) {
  Lingua_LCID = (indice == 0 ? Option1_0 : Option1_1)->property("Tag").toString().toInt();
  opzioneCliccata_ = indice;
}

// Puts the option and Lingua_LCID back to the stored language; any stored id other than 9 falls
// back to the Italian option.
void FormImpostazioni::lasciaLinguaSalvata() {
  if (linguaSalvata() == 9) {
    Option1_0->setChecked(true);
    Option1_Click(0);
  } else {
    Option1_1->setChecked(true);
    Option1_Click(1);
  }
}

// Everything is written first; the language is handled last because only a change there can end in
// a restart.
void FormImpostazioni::Salva() {
  riavvio_ = false;
  // Stored as "1|address" or "0|address", the form Form_Load parses back and DravoHttp reads
  // afresh at each request.
  scrivi("netcfg", "proxy", stato(Check1_1) + QLatin1Char('|') + Text_Proxy->text());
  scrivi("netcfg", "httpgzip", stato(Check1_2));
  scrivi("daticfg", "syncro", stato(CheckSyncro));
  scrivi("daticfg", "syncroavvio", stato(CheckSyncroAvvio));
  // The settings file gets "ENG" or "ITA"; the numeric id reaches the per-user store only when a
  // restart is confirmed.
  if (Option1_0->isChecked())
    scrivi("lang", "lang", QStringLiteral("ENG"));
  else if (Option1_1->isChecked())
    scrivi("lang", "lang", QStringLiteral("ITA"));

  // A change means Lingua_LCID differs from the per-user store: stored 1040 with English ticked
  // gives 9 != 1040, and the question is asked in the newly chosen language.
  if (linguaSalvata() != Lingua_LCID) {
    const QString domanda =
        Lingua_LCID == 9
            ? QStringLiteral("You must restart Velmorandix for the language changes to take effect.\n"
                             "Restart Velmorandix now?")
            : QStringLiteral("\u00C8 necessario riavviare Velmorandix per rendere attive le modifiche sulla lingua.\n"
                             "Riavviare Velmorandix adesso?");
    if (MsgBox(domanda, MsgButtons::YesNo, MsgIcon::Information, Titolo_Programma, this) == MsgResult::Yes) {
      // Applied and stored before the dialog ends, so the restarted run starts in the new
      // language.
      Imposta_Lingua(Lingua_LCID);
      UserSettings::setValue(QStringLiteral("MultiLang"), QStringLiteral("LangId"), QString::number(Lingua_LCID));
      UserSettings::setValue(QStringLiteral("MultiLang"), QStringLiteral("LangName"), Get_NomeLingua(Lingua_LCID));
      // Both flags are set before done(), so the close paths see a save and revert nothing.
      riavvio_ = true;
      chiusoDaSalva_ = true;
      done(QDialog::Accepted);
      // The new run starts in this same process once this one has let go of its databases:
      // the two never write the same files at once, and whoever started the program (the
      // run command's launcher with its data server) keeps it.
      Riavvia_Programma();
      return;
    }
    // Answering No keeps the other settings just written but returns the language to the stored
    // one.
    lasciaLinguaSalvata();
  }
  // Compression for the rest of the run follows the value just written.
  Gzip_Attivo = Leggi_Gzip_Ini();
  chiusoDaSalva_ = true;
  done(QDialog::Accepted);
}

void FormImpostazioni::Annulla() { reject(); }

void FormImpostazioni::reject() {
  // Annulla and Esc both arrive here; after Salva the flag is set and the language is left alone.
  if (!chiusoDaSalva_) lasciaLinguaSalvata();
  QDialog::reject();
}

void FormImpostazioni::closeEvent(QCloseEvent* e) {
  // The title bar's close box reverts the language the same way.
  if (!chiusoDaSalva_) lasciaLinguaSalvata();
  QDialog::closeEvent(e);
}

void Mostra_FormImpostazioni(QWidget* parent) {
  // A local dialog destroyed when exec() returns, so each call builds a fresh window that reads
  // the stored settings anew.
  FormImpostazioni finestra(parent);
  finestra.exec();
}
