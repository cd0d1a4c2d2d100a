/*
 * Builds the save window at fixed twip positions, sets its captions from the text table, and fills
 * the date, number and note from the globals Data_Prono, Num_Prono and Note_Prono. The date box
 * sends its keys to TextDataProno_KeyPress, which builds the date in buffer_ and adds the slashes
 * itself. The number box takes digits only. The archive save checks the date and number, asks
 * before overwriting an existing key, writes to the archive, updates the globals, tells the host
 * and accepts. The file save loops on the save dialog until a path is confirmed and then writes
 * the file text. Both writers receive the Tutti/Selezionati choice through tutti().
 */
#include "archive/widgets/FormSalva.h"

#include "archive/FilePronostico.h"
#include "archive/Salvati.h"
#include "archive/widgets/ArchivioHost.h"
#include "controls/Pulsantex.h"
#include "core/Clock.h"
#include "core/Connections.h"
#include "core/FileErrors.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Locale.h"
#include "core/Texts.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/FilledPanel.h"
#include "platform/widgets/KeyAscii.h"
#include "platform/widgets/MsgBox.h"
#include "platform/widgets/Twips.h"

#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>

#include <exception>
#include <type_traits>

namespace {

const QColor kVerdeChiaro(128, 255, 128);  // &H80FF80: the chosen option

QFont carattere(const QString& famiglia, double punti) {
  QFont f(famiglia);
  f.setPointSizeF(punti);
  return f;
}

QLabel* etichetta(QWidget* parent, const char* nome, const QString& testo, const QRect& r,
                  const QFont& f) {
  auto* l = new QLabel(testo, parent);
  l->setObjectName(QString::fromLatin1(nome));
  // Plain text, so a caption from the text table is always shown literally and never read as rich
  // text.
  l->setTextFormat(Qt::PlainText);
  l->setGeometry(r);
  l->setFont(f);
  return l;
}

// A heading on its framed strip: light grey, centred.
QLabel* intestazione(QWidget* parent, const char* nome, const QString& testo, const QRect& r) {
  QLabel* l = etichetta(parent, nome, testo, r, carattere(QStringLiteral("Arial"), 9));
  l->setAlignment(Qt::AlignCenter);
  l->setFrameShape(QFrame::Box);
  l->setAutoFillBackground(true);
  QPalette p = l->palette();
  p.setColor(QPalette::Window, QColor(224, 224, 224));
  l->setPalette(p);
  return l;
}

// An empty text from the table leaves the built-in caption. With if constexpr, each W compiles
// only its own setter: setCaption for Pulsantex, setText for the others.
template <class W>
void didascalia(W* w, int id) {
  const QString t = Get_Testo(id);
  if (t.isEmpty()) return;
  if constexpr (std::is_same_v<W, Pulsantex>)
    w->setCaption(t);
  else
    w->setText(t);
}

}  // namespace

// --- the two boxes -------------------------------------------------------------------------------

void CasellaData::keyPressEvent(QKeyEvent* e) {
  const int k = keyAscii(e);
  // Keys with no character and Tab go to the line edit, so focus and cursor movement still work.
  // Every other key is accepted and only emitted, so the box never inserts text itself; the window
  // writes it through setText.
  if (k < 0 || k == 9) {  // moving keys keep their ordinary work
    QLineEdit::keyPressEvent(e);
    return;
  }
  e->accept();
  emit KeyPress(k);
}

void CasellaData::focusInEvent(QFocusEvent* e) {
  // The base handler runs first, then GotFocus empties the box, so a click always starts a fresh
  // date.
  QLineEdit::focusInEvent(e);
  emit GotFocus();
}

CasellaNumero::CasellaNumero(QWidget* parent) : QLineEdit(parent) {
  // Six digits at most, so the largest value is 999999, which later fits the int in Num_Prono.
  setMaxLength(6);
  // Pasted text must be digits as well.
  setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), this));
}

void CasellaNumero::keyPressEvent(QKeyEvent* e) {
  const int k = keyAscii(e);
  // Backspace empties the whole box instead of removing one digit.
  if (k == 8) {
    clear();
    e->accept();
  } else if (k >= '0' && k <= '9') {
    // Digits still pass the length limit and the validator.
    QLineEdit::keyPressEvent(e);
  } else if (k == 9 || k == 13 || k == 27 || k < 0) {
    // Tab, Enter and Escape are ignored so they reach the dialog. Keys with no character and Tab
    // also get the line edit's own handling. Any other key is swallowed.
    e->ignore();
    if (k < 0 || k == 9) QLineEdit::keyPressEvent(e);
  } else {
    e->accept();
  }
}

// --- the window
// -------------------------------------------------------------------------------------

FormSalva::FormSalva(ArchivioHost& host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      host_(host) {
  setObjectName(QStringLiteral("FormSalva"));
  setWindowTitle(QStringLiteral("Salva Elaborazione"));
  setModal(true);
  buildControls();
  Form_Load();
}

void FormSalva::buildControls() {
  setFixedSize(twips::size(6120, 3465));
  fillBackground(this, Qt::white);
  const QFont verdana825 = carattere(QStringLiteral("Verdana"), 8.25);
  Label3 = etichetta(
      this, "Label3",
      QStringLiteral("L'elaborazione è identificata da una data e un numero a scelta dell'utente."),
      twips::rect(120, 195, 3510, 450), verdana825);
  Label3->setWordWrap(true);
  Label6 = intestazione(this, "Label6", QStringLiteral("Data e Numero elaborazione"),
                        twips::rect(135, 780, 2550, 210));
  TextDataProno = new CasellaData(this);
  TextDataProno->setObjectName(QStringLiteral("TextDataProno"));
  TextDataProno->setGeometry(twips::rect(120, 1080, 1470, 360));
  TextNumProno = new CasellaNumero(this);
  TextNumProno->setObjectName(QStringLiteral("TextNumProno"));
  TextNumProno->setGeometry(twips::rect(1620, 1080, 1095, 360));
  for (QLineEdit* e :
       {static_cast<QLineEdit*>(TextDataProno), static_cast<QLineEdit*>(TextNumProno)}) {
    e->setAlignment(Qt::AlignCenter);
    e->setFont(carattere(QStringLiteral("Verdana"), 9.75));
  }
  // The date box gets the focus only from a click: the window opens with the seeded date shown.
  TextDataProno->setFocusPolicy(Qt::ClickFocus);

  Label2 = intestazione(this, "Label2", QStringLiteral("Opzione di salvataggio"),
                        twips::rect(2895, 780, 2550, 210));
  Option1[0] = new QRadioButton(QStringLiteral("Tutti"), this);
  Option1[0]->setGeometry(twips::rect(2925, 1035, 2415, 195));
  Option1[1] = new QRadioButton(QStringLiteral("Selezionati"), this);
  Option1[1]->setGeometry(twips::rect(2925, 1290, 2460, 195));
  for (int i = 0; i < 2; ++i) {
    Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
    Option1[i]->setFont(verdana825);
    Option1[i]->setAutoFillBackground(true);
    connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
  }
  Label1 = etichetta(this, "Label1", QStringLiteral("Note (opzionale)"),
                     twips::rect(120, 1635, 3600, 285), verdana825);
  Text1 = new QPlainTextEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setGeometry(twips::rect(105, 1890, 5910, 810));
  Text1->setFont(verdana825);
  Text1->setTabChangesFocus(true);

  P_SalvaProno = new Pulsantex(this);
  P_SalvaProno->setObjectName(QStringLiteral("P_SalvaProno"));
  P_SalvaProno->move(twips::point(135, 2865));
  P_SalvaFile = new Pulsantex(this);
  P_SalvaFile->setObjectName(QStringLiteral("P_SalvaFile"));
  P_SalvaFile->move(twips::point(1980, 2850));
  P_Annulla = new Pulsantex(this);
  P_Annulla->setObjectName(QStringLiteral("P_Annulla"));
  P_Annulla->move(twips::point(3930, 2865));

  // The date box is left out of the tab chain because it takes focus only from a click.
  setTabOrder(TextNumProno, Text1);
  setTabOrder(Text1, P_SalvaProno);
  setTabOrder(P_SalvaProno, P_Annulla);
  setTabOrder(P_Annulla, Option1[0]);
  setTabOrder(Option1[0], Option1[1]);
  setTabOrder(Option1[1], P_SalvaFile);

  connect(TextDataProno, &CasellaData::KeyPress, this, &FormSalva::TextDataProno_KeyPress);
  connect(TextDataProno, &CasellaData::GotFocus, this, &FormSalva::TextDataProno_GotFocus);
  connect(P_SalvaProno, &Pulsantex::Click, this, &FormSalva::P_SalvaProno_Click);
  connect(P_SalvaFile, &Pulsantex::Click, this, &FormSalva::P_SalvaFile_Click);
  connect(P_Annulla, &Pulsantex::Click, this, &FormSalva::P_Annulla_Click);
}

void FormSalva::Form_Load() {
  const QString titolo = Get_Testo(95);
  // The built-in title stays when text 95 is empty.
  if (!titolo.isEmpty()) setWindowTitle(titolo);
  didascalia(Option1[1], 96);
  didascalia(Option1[0], 97);
  didascalia(Label2, 98);
  didascalia(Label6, 99);
  didascalia(Label3, 100);
  didascalia(Label1, 101);
  // Centred on the primary screen's available area. With no screen, the position is left to Qt.
  if (const QScreen* s = QGuiApplication::primaryScreen()) {
    const QRect a = s->availableGeometry();
    move(a.left() + (a.width() - width()) / 2, a.top() + (a.height() - height()) / 2);
  }

  const QString oggi = Oggi().toString(QStringLiteral("dd/MM/yyyy"));
  // With no stored date, today is shown and also stored in Data_Prono, so a file save with an
  // untouched box proposes a name from today.
  if (!Data_Prono.isEmpty()) {
    TextDataProno->setText(Data_Prono);
    TextNumProno->setText(QString::number(Num_Prono));
  } else {
    TextDataProno->setText(oggi);
    Data_Prono = oggi;
  }
  // This fills the number box in the today branch. For example, an empty Data_Prono with Num_Prono
  // 0 shows "0", while an empty Data_Prono with Num_Prono 5 leaves the box empty.
  if (Num_Prono == 0) TextNumProno->setText(QStringLiteral("0"));
  Text1->setPlainText(Note_Prono);

  for (Pulsantex* p : {P_SalvaProno, P_SalvaFile}) p->Pic_Nome = QStringLiteral("Salva");
  P_SalvaProno->Set_Picture(QStringLiteral("b_salva_0"), 0, 0, QStringLiteral("Salva"));
  P_SalvaFile->Set_Picture(QStringLiteral("b_salva_0"), 0, 0, QStringLiteral("Salva file..."));
  didascalia(P_SalvaProno, 268);
  didascalia(P_SalvaFile, 1023);
  P_Annulla->Pic_Nome = QStringLiteral("Annulla");
  P_Annulla->Set_Picture(QStringLiteral("b_Annulla_0"), 1013, 2);
  P_Annulla->setCaption(QStringLiteral("Annulla"));
  didascalia(P_Annulla, 179);

  // "Selezionati" needs at least one bet in the slip.
  int giocate = 0;
  for (const RigaSchedina& s : host_.schedina().righe())
    if (s.partita.giocata >= 0 && s.partita.giocata < kNumQuote) ++giocate;
  // The window always opens on "Tutti", even when "Selezionati" is enabled.
  Option1[0]->setChecked(true);
  Option1[0]->setEnabled(true);
  Option1[1]->setEnabled(giocate > 0);
  coloraOpzioni();
  TextNumProno->setFocus();
}

bool FormSalva::tutti() const { return Option1[0]->isChecked(); }

void FormSalva::coloraOpzioni() {
  // The palette does not follow the checked state, so every change of option must call this to
  // repaint both options.
  for (QRadioButton* o : Option1) {
    QPalette p = o->palette();
    p.setColor(QPalette::Window, o->isChecked() ? kVerdeChiaro : QColor(Qt::white));
    o->setPalette(p);
  }
}

void FormSalva::Option1_Click(int Index) {
  Option1[Index]->setChecked(true);
  coloraOpzioni();
}

void FormSalva::TextDataProno_GotFocus() {
  TextDataProno->clear();
  // The buffer is cleared along with the box, so after a click the date must be typed again from
  // its first digit.
  buffer_.clear();
}

void FormSalva::TextDataProno_KeyPress(int KeyAscii) {
  if (KeyAscii >= '0' && KeyAscii <= '9') {
    buffer_ += QChar(KeyAscii);
    // Size trace: digits 1 and 2 make "12" (size 2), then the slash makes "12/" (size 3). The
    // fourth and fifth characters reach size 5, which gets the second slash (size 6). Four more
    // digits fill size 10. An eleventh digit restarts the buffer with that digit alone.
    if (buffer_.size() > 10) buffer_ = QChar(KeyAscii);
    if (buffer_.size() == 2 || buffer_.size() == 5) buffer_ += QLatin1Char('/');
  } else if (KeyAscii == 8) {
    // Backspace takes the separator with the digit before it.
    switch (buffer_.size()) {
      case 1: buffer_.clear(); break;
      // For example, "12/" becomes "1": the slash and the digit before it go together. Sizes 2 and
      // 5 cannot follow a digit key because a slash is added at once. Size 0 does nothing.
      case 3: buffer_.truncate(1); break;
      case 4: buffer_.truncate(3); break;
      case 6: buffer_.truncate(4); break;
      case 7:
      case 8:
      case 9:
      case 10: buffer_.chop(1); break;
      default: break;
    }
  } else {
    // Any other key leaves both the buffer and the box unchanged.
    return;
  }
  TextDataProno->setText(buffer_);
  // The cursor is put at the end because setText moves it.
  TextDataProno->setCursorPosition(int(buffer_.size()));
}

void FormSalva::P_SalvaProno_Click() {
  // The same parse is repeated in Salva_Pronostico_new, which stays public and can be called
  // without this check.
  if (!LocaleService::parseDate(TextDataProno->text())) {
    MsgBox(
        Get_Testo(3659, QStringLiteral("E' necessario inserire una data in un formato corretto")),
        MsgButtons::Ok, MsgIcon::Information, QString(), this);
    return;
  }
  if (TextNumProno->text().isEmpty()) {
    MsgBox(Get_Testo(3701, QStringLiteral("E' necessario inserire un numero da attribuire "
                                          "all'elaborazione da salvare.")),
           MsgButtons::Ok, MsgIcon::Information, QString(), this);
    return;
  }
  Salva_Pronostico_new();
}

void FormSalva::Salva_Pronostico_new() {
  const std::optional<QDate> letta = LocaleService::parseDate(TextDataProno->text());
  if (!letta) return;
  const QDate data = *letta;
  bool ok = false;
  // toLongLong fails on an empty box, so ok also catches a box emptied after the check.
  const qint64 numero = TextNumProno->text().toLongLong(&ok);
  if (!ok) {  // only digits get in; a number that is none is refused like an empty box
    MsgBox(Get_Testo(3701, QStringLiteral("E' necessario inserire un numero da attribuire "
                                          "all'elaborazione da salvare.")),
           MsgButtons::Ok, MsgIcon::Information, QString(), this);
    return;
  }
  // The key always stores the date as yyyy/MM/dd, whatever form the box shows it in.
  const ChiavePronostico chiave{data.toString(QStringLiteral("yyyy/MM/dd")), numero};
  try {
    if (Conta_Pronostico(Db_Main(), chiave) > 0) {
      const QString domanda = Get_Testo(558) + TextNumProno->text() + QStringLiteral(" - ") +
                              TextDataProno->text() + QStringLiteral(" ?");
      // Answering No returns with the window open and nothing written.
      if (MsgBox(domanda, MsgButtons::YesNo, MsgIcon::None, QString(), this) != MsgResult::Yes)
        return;
    }
    Salva_Pronostico_Archivio(Db_Main(), host_.board(), host_.schedina(), tutti(), chiave,
                              Text1->toPlainText());
  } catch (const std::exception& e) {
    // The transaction rolled back: the archive holds what it held.
    MsgBox(Descrizione_Errore(e), MsgButtons::Ok, MsgIcon::Critical, QString(), this);
    return;
  }
  // The globals change only after a successful save. The next window opens with these values
  // through Form_Load.
  Note_Prono = Text1->toPlainText();
  Num_Prono = int(numero);
  Data_Prono = TextDataProno->text();
  host_.Archivio_Salvato();
  accept();
}

void FormSalva::P_SalvaFile_Click() { SalvaFile(); }

void FormSalva::SalvaFile() {
  // The digits at the start of the number box.
  const QString t = TextNumProno->text();
  // For example, "42" gives 42. An empty box gives toInt("") = 0.
  int cifre = 0;
  while (cifre < t.size() && t.at(cifre).isDigit()) ++cifre;
  Num_Prono = t.left(cifre).toInt();
  // The proposed name uses Data_Prono as it stands, not a date just retyped in the box.
  const QString proposto = Nome_File_Proposto(Data_Prono, Num_Prono);
  // Refusing to overwrite opens the save dialog again. Cancelling ends the loop.
  for (;;) {
    const std::optional<QString> percorso = File_Salva(this, kFiltroFilePronostico, proposto);
    if (!percorso) return;  // cancelled: nothing written, the window stays
    const QString titolo = QFileInfo(*percorso).fileName();
    if (titolo.isEmpty()) return;
    if (QFileInfo::exists(*percorso)) {
      const QString domanda =
          Get_Testo(560, QStringLiteral("Il file ")) + titolo.trimmed() +
          Get_Testo(561, QStringLiteral(" è già esistente, sostituire il file ?"));
      if (MsgBox(domanda, MsgButtons::YesNo, MsgIcon::Exclamation,
                 Get_Testo(562, QStringLiteral("Salva file")), this) != MsgResult::Yes)
        continue;
    }
    // The result is not used. After a failed write the window stays open with the message already
    // shown.
    Salva_Pronostico_File_new(*percorso);
    return;
  }
}

bool FormSalva::Salva_Pronostico_File_new(const QString& path) {
  try {
    // The note and date globals are set before the write, so they stay changed even if the write
    // throws.
    Note_Prono = Text1->toPlainText();
    Data_Prono = TextDataProno->text();
    Scrivi_File(path, Testo_File_Pronostico(host_.board(), host_.schedina(), tutti(), Data_Prono));
  } catch (const std::exception& e) {
    int numero = 0;
    QString descrizione = Descrizione_Errore(e);
    // The number comes from ErroreFile or HelperError, and is 0 for any other exception.
    // HelperError is checked last, so it wins when both casts succeed.
    if (const auto* f = dynamic_cast<const ErroreFile*>(&e)) numero = f->numero();
    if (const auto* h = dynamic_cast<const HelperError*>(&e)) numero = h->number();
    // Either answer ends the file save with the window open: no step is left after the writer.
    MsgBox(Get_Testo(3664).arg(QStringLiteral("SAVEFILE1")) + QStringLiteral("\n\n") +
               Get_Testo(403) + QString::number(numero) + QLatin1Char('\n') + descrizione +
               QStringLiteral("\n\n") + Get_Testo(404),
           MsgButtons::YesNo, MsgIcon::Exclamation, QString(), this);
    return false;
  }
  // Closes the window only after the file has been written.
  accept();
  return true;
}

void FormSalva::P_Annulla_Click() { reject(); }
