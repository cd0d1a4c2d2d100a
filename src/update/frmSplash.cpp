#include "update/frmSplash.h"

#include "core/Globals.h"
#include "core/Texts.h"
#include "core/WindowHelpers.h"

#include <QCoreApplication>
#include <QFont>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

namespace {

constexpr int tw(int twips) { return twips / 15; }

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
  // The progress bar `PBar1` (hidden until the first download) comes with the automatic update.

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
  if (aggiornamentoAvvio()) aggiornamentoAvvio()(*this);
}

void frmSplash::setAggiornamentoAvvio(std::function<void(frmSplash&)> aggiornamento) {
  aggiornamentoAvvio() = std::move(aggiornamento);
}
