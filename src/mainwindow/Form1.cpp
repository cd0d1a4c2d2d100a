#include "mainwindow/Form1.h"

#include "controls/Pulsantex.h"
#include "core/Globals.h"
#include "core/Startup.h"
#include "core/Texts.h"
#include "core/WindowHelpers.h"
#include "mainwindow/Finestre.h"

#include "platform/Twips.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace {

int tw(int twips) { return twips::toPx(twips); }
constexpr int kFormWidth = 15525;

QWidget* riquadro(QWidget* parent, const char* nome, int x, int y, int w, int h, const QColor& sfondo) {
  auto* p = new QWidget(parent);
  p->setObjectName(QString::fromLatin1(nome));
  p->setGeometry(tw(x), tw(y), tw(w), tw(h));
  p->setAutoFillBackground(true);
  QPalette pal = p->palette();
  pal.setColor(QPalette::Window, sfondo);
  p->setPalette(pal);
  return p;
}

QLabel* banda(QWidget* parent, const char* nome, int x, int w, const QColor& sfondo, int testo) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(nome));
  l->setGeometry(tw(x), tw(30), tw(w), tw(240));
  l->setAlignment(Qt::AlignCenter);
  l->setTextFormat(Qt::PlainText);
  l->setAutoFillBackground(true);
  QPalette pal = l->palette();
  pal.setColor(QPalette::Window, sfondo);
  pal.setColor(QPalette::WindowText, Qt::white);
  l->setPalette(pal);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  const QString s = Get_Testo(testo);
  if (!s.isEmpty()) l->setText(s);
  return l;
}

}  // namespace

PannelloInferiore::PannelloInferiore(const QString& nome, QWidget* parent) : QWidget(parent) {
  setObjectName(nome);
  hide();
}

Form1::Form1(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(Titolo_Programma + Versione_Programma);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  setFont(QFont(QStringLiteral("Microsoft Sans Serif"), 9));

  // The screen height less 38 pixels.
  setFixedWidth(tw(kFormWidth));
  resize(tw(kFormWidth), geometriaSchermo().height() - 38);

  PicBaseMenu = riquadro(this, "PicBaseMenu", 0, -30, 15510, 570, QColor(0, 51, 153));
  Picture6 = riquadro(this, "Picture6", 60, 495, 9795, 495, Qt::white);
  Label_FileAperto = new QLabel(Picture6);
  Label_FileAperto->setObjectName(QStringLiteral("Label_FileAperto"));
  Label_FileAperto->setGeometry(0, 0, tw(9795 - 3195 - 60), tw(495));
  Label_FileAperto->setTextFormat(Qt::PlainText);

  PicDietroGrid = riquadro(this, "PicDietroGrid", 30, 990, 15285, 4680, QColor(0, 102, 255));
  // The column-group captions, between the group separators at 4890 and 9870 of the window.
  Label13 = banda(PicDietroGrid, "Label13", 30, 4830, QColor(0, 102, 255), 43);
  Label12 = banda(PicDietroGrid, "Label12", 4860, 4980, QColor(128, 128, 128), 44);
  Label10 = banda(PicDietroGrid, "Label10", 9840, 3960, QColor(255, 128, 0), 45);
  Command4 = new QPushButton(PicDietroGrid);
  Command4->setObjectName(QStringLiteral("Command4"));
  Command4->setGeometry(tw(13830), tw(15), tw(1410), tw(270));
  QFont piccolo = Command4->font();
  piccolo.setPointSizeF(7);
  Command4->setFont(piccolo);
  const QString t42 = Get_Testo(42);
  if (!t42.isEmpty()) Command4->setText(t42);
  MSFlexGrid1 = riquadro(PicDietroGrid, "MSFlexGrid1", 30, 285, 15210, 4365, Qt::white);

  PicMenuSotto = riquadro(this, "PicMenuSotto", 0, 990 + 4680, 8295, 525, QColor(0, 51, 153));

  PictureBar = riquadro(this, "PictureBar", 4000, 2500, 7500, 900, QColor(255, 241, 221));
  Label4 = new QLabel(PictureBar);
  Label4->setObjectName(QStringLiteral("Label4"));
  Label4->setGeometry(tw(120), tw(120), tw(7260), tw(300));
  Label4->setTextFormat(Qt::PlainText);
  PBarElab = new PBar(PictureBar);
  PBarElab->setObjectName(QStringLiteral("PBarElab"));
  PBarElab->setGeometry(twips::rect(120, 480, 7260, 285));
  PictureBar->hide();

  // The five lower panels, closed below the window's bottom edge.
  const int chiuso = tw(Height() + 100);
  SSActiveTabs1 = new PannelloInferiore(QStringLiteral("SSActiveTabs1"), this);
  SSActiveTabs1->setGeometry(tw(30), chiuso, tw(15600), tw(5610));
  Panel_Inco = new QWidget(SSActiveTabs1);
  Panel_Inco->setObjectName(QStringLiteral("Panel_Inco"));
  Panel_Inco->setGeometry(tw(30), tw(555), tw(15540), tw(5025));
  Apri1 = new PannelloInferiore(QStringLiteral("Apri1"), this);
  Apri1->setGeometry(tw(30), chiuso, tw(15540), tw(5025));
  Nazioni1 = new PannelloInferiore(QStringLiteral("Nazioni1"), this);
  Nazioni1->setGeometry(tw(30), chiuso, tw(15540), tw(5025));
  FiltroDati1 = new PannelloInferiore(QStringLiteral("FiltroDati1"), this);
  FiltroDati1->setGeometry(tw(30), chiuso, tw(15540), tw(5025));
  PictureQuote = new PannelloInferiore(QStringLiteral("PictureQuote"), this);
  PictureQuote->setGeometry(tw(30), chiuso, tw(15540), tw(5025));

  Centra_Form_Alto(*this);
  Resiza1();
}

int Form1::Height() const { return height() * 15; }

void Form1::Resiza1() {
  if (Height() < 2840) return;
  PicMenuSotto->move(width() - PicMenuSotto->width(), PicMenuSotto->y());
}

QStringList Form1::Controlli() const {
  QStringList nomi;
  for (const QWidget* w : findChildren<QWidget*>())
    if (!w->objectName().isEmpty()) nomi << w->objectName();
  return nomi;
}

void Form1::Rimuovi_Controllo(const QString& nome) {
  if (QWidget* w = findChild<QWidget*>(nome)) delete w;
}

void Form1::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (PicMenuSotto) Resiza1();
}

void Form1::closeEvent(QCloseEvent* e) {
  Rilascia_Risorse_Programma();
  e->accept();
}

void Rimuovi_Incontri() {
  ::Form1& form = Finestre::Form1();
  for (const QString& nome : form.Controlli()) {
    if (nome.contains(QLatin1String("Incontri1")))
      form.Rimuovi_Controllo(QStringLiteral("Incontri1"));
    else if (nome.contains(QLatin1String("Incontri2")))
      form.Rimuovi_Controllo(QStringLiteral("Incontri2"));
  }
}
