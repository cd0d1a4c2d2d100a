#include "mainwindow/Finestre.h"

#include "mainwindow/Form1.h"
#include "update/frmSplash.h"

#include <QPointer>

namespace {

// Never destroyed: windows still loaded at the end of the run go with the process.
QHash<QString, QPointer<QWidget>>& registro() {
  static auto* r = new QHash<QString, QPointer<QWidget>>();
  return *r;
}

}  // namespace

QWidget* Finestre::Caricata(const QString& nome) {
  const auto it = registro().constFind(nome);
  return it == registro().constEnd() ? nullptr : it->data();
}

void Finestre::Scarica(const QString& nome) {
  QPointer<QWidget> w = registro().take(nome);
  if (!w) return;
  w->close();
  delete w.data();
}

void Finestre::Registra(const QString& nome, QWidget* finestra) { registro().insert(nome, finestra); }

::frmSplash& Finestre::frmSplash() { return Istanza<::frmSplash>(QStringLiteral("frmSplash")); }

::Form1& Finestre::Form1() { return Istanza<::Form1>(QStringLiteral("Form1")); }
