// `FormStampa`, the print preview: the first prediction page ("Palinsesto") and the first bet
// page ("Selezionati") side by side at a third of their size, the choice between the two, the
// chosen kind's page count, and printing the chosen kind on a printer picked in the system's
// print dialog. Opened modally by the main window's print button; it reads the board and the
// slip through its host and changes nothing of theirs.
#pragma once

#include "core/BoardStore.h"
#include "mainwindow/printing/PagineStampa.h"

#include <QDialog>
#include <QImage>

#include <functional>

class Pulsantex;
class QLabel;
class QPrinter;
class QRadioButton;

// What the print preview needs of the main window.
class StampaHost {
 public:
  virtual ~StampaHost() = default;
  virtual const BoardStore& Board() const = 0;
  virtual const SchedinaStore& Schedina() const = 0;
  // The slip's total odds as the slip shows it.
  virtual QString LabelQuoTot() const = 0;
};

// A preview box: the page image, a click chooses its kind.
class AnteprimaPagina : public QWidget {
  Q_OBJECT
 public:
  explicit AnteprimaPagina(QWidget* parent);
  void setImmagine(const QImage& img);
  const QImage& immagine() const { return img_; }
 signals:
  void Click();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  QImage img_;
};

// The frame around a preview box: a border 3 pixels wide in one colour.
class Cornice : public QWidget {
  Q_OBJECT
 public:
  explicit Cornice(QWidget* parent);
  void setColore(const QColor& c);
  QColor colore() const { return colore_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QColor colore_{192, 192, 192};
};

class FormStampa : public QDialog {
  Q_OBJECT

 public:
  explicit FormStampa(StampaHost& host, QWidget* parent = nullptr);
  ~FormStampa() override;

  // 0 "Palinsesto", 1 "Selezionati": that kind becomes the one shown framed and printed.
  void Option1_Click(int Index);
  void Stampa();

  // The document that `Stampa` prints: the chosen kind's pages.
  const PageDocument& documento() const;
  int sceltaCorrente() const { return scelta_; }
  // How many compositions the window has made since it loaded (tests: the renders are cached).
  int composizioni() const { return composizioni_; }

  QWidget* Picture1 = nullptr;
  AnteprimaPagina* picPreview = nullptr;
  AnteprimaPagina* PicPreview2 = nullptr;
  Cornice* Shape1 = nullptr;
  Cornice* Shape3 = nullptr;
  QRadioButton* Option1[2] = {nullptr, nullptr};
  QLabel* Label1 = nullptr;
  Pulsantex* P_Stampa = nullptr;
  Pulsantex* P_Annulla = nullptr;

 private:
  void Form_Load();
  void componi(int tipo);

  StampaHost& host_;
  Composizione pagine_[2];
  int scelta_ = -1;
  int composizioni_ = 0;
};

namespace formstampa_hook {
// Tests: stands in for the system's print dialog on the program's printer; false is a cancel.
// Unset (nullptr): the real dialog.
void setDialogo(std::function<bool(QPrinter& stampante, QWidget* proprietario)> dialogo);
}  // namespace formstampa_hook

// The program's current printer: the one last chosen in the print dialog, A4 at first.
QPrinter& Stampante_Corrente();

// The print dialog on the current printer, owned by `proprietario`, then every page of the
// document as one job of that name. Cancelled: nothing printed, nothing said. A printer that
// cannot be started, or a file printed to that cannot be written (nothing of it is left): the
// print routine's yes/no question, naming the file. Without `formatoCarta` the paper size
// chosen in the dialog is not kept (the page is composed on A4 whatever the printer holds).
void Stampa_Documento(const PageDocument& documento, const QString& nomeLavoro,
                      QWidget* proprietario, bool formatoCarta = true);
