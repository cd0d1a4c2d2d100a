/*
 * Builds the modal print preview and prints from it. The constructor lays the widgets out in twips
 * and calls Form_Load, which composes both kinds of pages once, each in its own try, shows the
 * first page of each in its box, and picks the kind to frame from whether any odd is selected.
 * Option1_Click moves the coloured frame and the bold caption to the chosen kind and composes it
 * again on every later change; Stampa hands the chosen document to Stampa_Documento, which runs
 * the print dialog, or the test hook, on the one program-wide printer and reports a failed job.
 */
#include "mainwindow/printing/FormStampa.h"

#include "controls/Pulsantex.h"
#include "core/Globals.h"
#include "core/Texts.h"
#include "platform/widgets/FilledPanel.h"
#include "platform/widgets/MsgBox.h"
#include "platform/widgets/Twips.h"
#include "platform/widgets/WinColor.h"
#include "platform/widgets/WindowHelpers.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>

#include <exception>

namespace {

// Frame colour of the kind not chosen, the same grey a Cornice starts with.
const QColor kGrigioCornice(192, 192, 192);

std::function<bool(QPrinter&, QWidget*)>& dialogoProva() {
  // The test hook lives in a function-local static; an empty function means the real dialog is
  // shown.
  static std::function<bool(QPrinter&, QWidget*)> d;
  return d;
}

QFont carattere(const char* famiglia, double punti) {
  QFont f(QString::fromLatin1(famiglia));
  f.setPointSizeF(punti);
  return f;
}

// A caption replaced by its numbered text only when that text is not empty.
template <class W>
void didascalia(W* w, int id) {
  const QString t = Get_Testo(id);
  // An empty numbered text keeps the caption the constructor set.
  if (!t.isEmpty()) w->setText(t);
}

// The window's own report of a composition that failed: the pages could not be made from the
// board or the slip (a lookup in the results database failed, for instance).
void segnalaErrore(const std::exception& e, QWidget* finestra) {
  // Text 583 heads the message, then a blank line, then the exception's own text.
  MsgBox(Get_Testo(583) + QStringLiteral("\n\n") + QString::fromUtf8(e.what()), MsgButtons::Ok,
         MsgIcon::Critical, Titolo_Programma, finestra);
}

}  // namespace

namespace formstampa_hook {
void setDialogo(std::function<bool(QPrinter&, QWidget*)> dialogo) {
  dialogoProva() = std::move(dialogo);
}
}  // namespace formstampa_hook

QPrinter& Stampante_Corrente() {
  // Never destroyed: the printer the user chose stays the program's for the whole run.
  static auto* stampante = [] {
    // The same object is handed to every print dialog, so the printer and settings chosen there
    // carry over to the next print.
    auto* p = new QPrinter(QPrinter::HighResolution);
    p->setPageSize(QPageSize(QPageSize::A4));
    return p;
  }();
  return *stampante;
}

// --- the preview box and its frame ------------------------------------------------------------

AnteprimaPagina::AnteprimaPagina(QWidget* parent) : QWidget(parent) {
  // paintEvent fills the whole box white, so Qt need not clear it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::PointingHandCursor);
}

void AnteprimaPagina::setImmagine(const QImage& img) {
  img_ = img;
  update();
}

void AnteprimaPagina::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  // Drawn unscaled from the top-left corner: componi renders the image at the box's own size.
  if (!img_.isNull()) p.drawImage(0, 0, img_);
}

void AnteprimaPagina::mouseReleaseEvent(QMouseEvent* e) {
  // Only a left-button release inside the box chooses; pressing, dragging out and releasing
  // elsewhere does nothing.
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit Click();
}

Cornice::Cornice(QWidget* parent) : QWidget(parent) {
  // Clicks on the frame pass through to the widget beneath it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Cornice::setColore(const QColor& c) {
  colore_ = c;
  update();
}

void Cornice::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int w = 3;
  // Four strips of w pixels along the edges, the middle left unpainted so the box inside shows: on
  // a 100 by 50 frame the bottom strip is (0, 47, 100, 3).
  p.fillRect(QRect(0, 0, width(), w), colore_);
  p.fillRect(QRect(0, height() - w, width(), w), colore_);
  p.fillRect(QRect(0, 0, w, height()), colore_);
  p.fillRect(QRect(width() - w, 0, w, height()), colore_);
}

// --- the window -------------------------------------------------------------------------------

FormStampa::FormStampa(StampaHost& host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      host_(host) {
  setObjectName(QStringLiteral("FormStampa"));
  setModal(true);
  fillBackground(this, Qt::white);
  setFixedSize(twips::size(8985, 7440));
  setWindowTitle(QStringLiteral("Anteprima di stampa"));

  Picture1 = new FilledPanel(this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  Picture1->setGeometry(twips::rect(30, 15, 8835, 8160));

  Shape1 = new Cornice(Picture1);
  Shape1->setObjectName(QStringLiteral("Shape1"));
  Shape1->setGeometry(twips::rect(240, 285, 4035, 5670));
  Shape3 = new Cornice(Picture1);
  Shape3->setObjectName(QStringLiteral("Shape3"));
  Shape3->setGeometry(twips::rect(4740, 270, 4035, 5670));
  // The boxes stand inside their frames, clear of the 3-pixel borders.
  picPreview = new AnteprimaPagina(Picture1);
  picPreview->setObjectName(QStringLiteral("picPreview"));
  picPreview->setGeometry(twips::rect(270, 315, 3975, 5613));
  picPreview->hide();
  PicPreview2 = new AnteprimaPagina(Picture1);
  PicPreview2->setObjectName(QStringLiteral("PicPreview2"));
  PicPreview2->setGeometry(twips::rect(4770, 300, 3975, 5613));

  const char* nomi[2] = {"Palinsesto", "Selezionati"};
  const QRect posti[2] = {twips::rect(1590, 6015, 1590, 225), twips::rect(6000, 6015, 1515, 225)};
  for (int i = 0; i < 2; ++i) {
    Option1[i] = new QRadioButton(QString::fromLatin1(nomi[i]), Picture1);
    Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
    Option1[i]->setFont(carattere("Verdana", 9));
    Option1[i]->setGeometry(posti[i]);
    connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
  }
  Option1[1]->setChecked(true);  // as designed; the load chooses again

  Label1 = new QLabel(QStringLiteral("Pagine:"), Picture1);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setFont(carattere("Arial", 9));
  Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label1->setGeometry(twips::rect(3630, 6375, 1095, 300));

  P_Stampa = new Pulsantex(Picture1);
  P_Stampa->setObjectName(QStringLiteral("P_Stampa"));
  P_Stampa->move(twips::point(2580, 6720));
  P_Annulla = new Pulsantex(Picture1);
  P_Annulla->setObjectName(QStringLiteral("P_Annulla"));
  P_Annulla->move(twips::point(4980, 6720));

  // Clicking a preview chooses its kind just as its option does.
  connect(picPreview, &AnteprimaPagina::Click, this, [this] { Option1_Click(0); });
  connect(PicPreview2, &AnteprimaPagina::Click, this, [this] { Option1_Click(1); });
  connect(P_Stampa, &Pulsantex::Click, this, &FormStampa::Stampa);
  connect(P_Annulla, &Pulsantex::Click, this, &QDialog::reject);

  // Both kinds are composed before the caller's exec shows the window.
  Form_Load();
}

FormStampa::~FormStampa() = default;

void FormStampa::Form_Load() {
  QString titolo = Get_Testo(187);
  if (!titolo.isEmpty()) setWindowTitle(titolo);
  didascalia(Label1, 188);
  didascalia(Option1[0], 3);
  didascalia(Option1[1], 96);
  Centra_Form(*this);

  P_Stampa->Pic_Nome = QStringLiteral("Stampa");
  P_Stampa->Set_Picture(QStringLiteral("b_stampa_0"), 1012, 2);
  if (const QString t = Get_Testo(185); !t.isEmpty()) P_Stampa->setCaption(t);
  P_Annulla->Pic_Nome = QStringLiteral("Annulla");
  P_Annulla->Set_Picture(QStringLiteral("b_annulla_0"), 1013, 2);
  if (const QString t = Get_Testo(179); !t.isEmpty()) P_Annulla->setCaption(t);

  // The slip's kind is chosen first when any odd is selected, the prediction kind otherwise.
  const bool selezionata = Quota_Selezionata(Matrice_Sel_Quote);
  // Both kinds are composed and previewed once; choosing the first option uses them as they are.
  for (int tipo : {0, 1}) {
    try {
      // A failure is reported and leaves that kind's pages unset, while the other kind is still
      // composed.
      componi(tipo);
    } catch (const std::exception& e) {
      segnalaErrore(e, this);
    }
  }
  // scelta_ is still -1 here, so this only frames the kind and shows its page count, without
  // composing again.
  Option1_Click(selezionata ? 1 : 0);
}

void FormStampa::componi(int tipo) {
  const DatiStampa dati = DatiStampa::Programma(host_.LabelQuoTot());
  pagine_[tipo] = tipo == 0 ? Componi_Palinsesto(host_.Board(), dati)
                            : Componi_Giocate(host_.Board(), host_.Schedina(), dati);
  // Counted only after a composition succeeds, since a throw skips this line: after the load it is
  // 2, and each later change of kind adds 1.
  ++composizioni_;
  AnteprimaPagina* box = tipo == 0 ? picPreview : PicPreview2;
  // Only page 1 is previewed, rendered to the box's size.
  box->setImmagine(DisegnaAnteprima(pagine_[tipo].documento->Page(1), box->width(), box->height()));
  box->show();
  // During the load the second composition writes last; Option1_Click then puts back the chosen
  // kind's count.
  Label1->setText(pagine_[tipo].etichetta);
}

void FormStampa::Option1_Click(int Index) {
  const int i = Index == 1 ? 1 : 0;
  // Needed for a click on a preview, which does not check the option by itself.
  Option1[i]->setChecked(true);
  if (i == scelta_) return;  // nothing changed: the pages shown are the chosen ones
  const bool primaScelta = scelta_ < 0;
  scelta_ = i;
  // The chosen kind's frame takes Colore_Vinta, the other the grey above.
  Shape1->setColore(i == 0 ? winColor(Colore_Vinta) : kGrigioCornice);
  Shape3->setColore(i == 1 ? winColor(Colore_Vinta) : kGrigioCornice);
  for (int k = 0; k < 2; ++k) {
    QFont f = Option1[k]->font();
    f.setBold(k == i);
    Option1[k]->setFont(f);
  }
  try {
    // Choices after the first compose the kind again before showing its count.
    if (!primaScelta)
      componi(i);
    else
      Label1->setText(pagine_[i].etichetta);
  } catch (const std::exception& e) {
    segnalaErrore(e, this);
  }
}

const PageDocument& FormStampa::documento() const {
  static const PageDocument kVuoto;
  // Before any choice the slip's kind is the one given; a kind that failed to compose prints an
  // empty document.
  const int i = scelta_ < 0 ? 1 : scelta_;
  return pagine_[i].documento ? *pagine_[i].documento : kVuoto;
}

void FormStampa::Stampa() { Stampa_Documento(documento(), Nome_Lavoro_Stampa(), this); }

void Stampa_Documento(const PageDocument& documento, const QString& nomeLavoro,
                      QWidget* proprietario, bool formatoCarta) {
  QPrinter& stampante = Stampante_Corrente();
  // The size from before the dialog, put back below when formatoCarta is false.
  const QPageSize formato = stampante.pageLayout().pageSize();
  bool scelta = false;
  // The test hook, when set, stands in for the dialog and its answer.
  if (dialogoProva()) {
    scelta = dialogoProva()(stampante, proprietario);
  } else {
    QPrintDialog dialogo(&stampante, proprietario);
    // No selection and no page numbers: the whole document is one job.
    dialogo.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialogo.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    scelta = dialogo.exec() == QDialog::Accepted;
  }
  if (!scelta) return;  // cancelled: nothing printed, nothing said
  if (!formatoCarta) stampante.setPageSize(formato);
  QString motivo;
  if (documento.PrintPages(nomeLavoro, 0, stampante, 0, &motivo)) return;
  // The printer could not be started, or the file printed to could not be written (nothing of
  // it is left). Yes or No: there is no step left to go on with.
  const bool suFile =
      stampante.outputFormat() == QPrinter::PdfFormat && !stampante.outputFileName().isEmpty();
  // Printing to a file means PDF output with a file name set; the message then names the file and
  // any reason the print routine gave, and the printer otherwise.
  const QString errore =
      suFile ? QStringLiteral("75\n") + Get_Testo(3521) + stampante.outputFileName() +
                   (motivo.isEmpty() ? QString() : QStringLiteral(" (") + motivo + QLatin1Char(')'))
             : QStringLiteral("482\nPrinter error: ") + stampante.printerName();
  // The yes/no answer is not read.
  MsgBox(Get_Testo(583) + QStringLiteral("\n\n") + Get_Testo(403) + errore +
             QStringLiteral("\n\n") + Get_Testo(404),
         MsgButtons::YesNo, MsgIcon::Exclamation, Titolo_Programma, proprietario);
}
