#include "controls/Pannelli.h"

#include "platform/widgets/Twips.h"

#include <QCoreApplication>
#include <QThread>
#include <QVariant>
#include <QWidget>

#include <cmath>

std::array<QString, 10> Registro_Pannelli;

namespace {

std::function<void(int)> g_pause;
int g_senzaScorrimento = 0;  // SenzaScorrimento scopes alive
std::function<void(QWidget*, int)> g_observer;

void pause(int ms) {
  if (g_pause)
    g_pause(ms);
  else
    QThread::msleep(static_cast<unsigned long>(ms));
}

void stepDone(QWidget* panel, int top) {
  if (g_observer) g_observer(panel, top);
}

QWidget* host(QWidget* panel) { return panel ? panel->parentWidget() : nullptr; }

QWidget* sibling(QWidget* panel, const QString& name) {
  QWidget* h = host(panel);
  if (!h) return nullptr;
  return h->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
}

// Nearest whole twip, halves to even (the default rounding mode).
int roundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

const char* const LowerPanels[] = {"FiltroDati1", "Nazioni1", "PictureQuote", "SSActiveTabs1",
                                   "Apri1"};

}  // namespace

namespace pannelli_hook {
void setPause(std::function<void(int)> p) { g_pause = std::move(p); }
void setStepObserver(std::function<void(QWidget*, int)> o) { g_observer = std::move(o); }
void reset() {
  g_pause = nullptr;
  g_observer = nullptr;
}
}  // namespace pannelli_hook

// Top and Left are kept in twips as properties, so that a position that is not a whole pixel
// reads back exactly; the widget itself sits on the nearest pixel.
QString panelTag(const QWidget* w) { return w->property("Tag").toString(); }
void setPanelTag(QWidget* w, const QString& tag) { w->setProperty("Tag", tag); }

namespace {
// The twips kept in a property, as long as the widget still sits where they put it (`px`).
int twipsProperty(const QWidget* w, const char* name, int px) {
  const QVariant v = w->property(name);
  if (v.isValid() && twips::toPx(v.toInt()) == px) return v.toInt();
  return twips::fromPx(px);
}
}  // namespace

int panelTop(const QWidget* w) { return twipsProperty(w, "TopTwips", w->y()); }
int panelLeft(const QWidget* w) { return twipsProperty(w, "LeftTwips", w->x()); }
int panelHeight(const QWidget* w) { return twipsProperty(w, "HeightTwips", w->height()); }

void setPanelTop(QWidget* w, int top) {
  w->setProperty("TopTwips", top);
  w->move(w->x(), twips::toPx(top));
}

void setPanelLeft(QWidget* w, int left) {
  w->setProperty("LeftTwips", left);
  w->move(twips::toPx(left), w->y());
}

void setPanelHeight(QWidget* w, int height) {
  w->setProperty("HeightTwips", height);
  w->resize(w->width(), twips::toPx(height));
}

void Apri_Chiudi_Pannello(QWidget* pannello, const QString& posizione) {
  if (!pannello) return;
  const QString tag = panelTag(pannello);
  const QString chiuso = posizione + "CHIUSO", aperto = posizione + "APERTO";
  // Only a panel at rest moves: a request on a sliding panel (re-entered through the events
  // each step lets run) or on a foreign state text is ignored.
  if (tag != chiuso && tag != aperto) return;

  int posAperto = 0, posChiuso = 0;
  if (posizione == "SOTTO") {
    QWidget* frame = sibling(pannello, "PicDietroGrid");
    QWidget* window = host(pannello);
    const double frameBottom = frame ? double(panelTop(frame)) + panelHeight(frame) : 0.0;
    const QString name = pannello->objectName();
    // The panels the lower button bar slides open below it, so that it stays in sight. The
    // analysis tabs too: they are open whenever nothing else is, and the bar must stay usable
    // over them (its buttons are the way to the other panels).
    const bool withBar = name == "Nazioni1" || name == "PictureQuote" || name == "FiltroDati1" ||
                         name == "SSActiveTabs1";
    posAperto = roundEven(frameBottom + 30 + (withBar ? 550 : 0));
    posChiuso = roundEven(double(window ? twips::fromPx(window->height()) : 0) + 100);
  } else if (posizione == "SOPRA") {
    posAperto = 700;
    posChiuso = roundEven(100.0 - panelHeight(pannello));
  }
  const bool apre = tag == chiuso;
  const int inizio = apre ? posChiuso : posAperto;
  const int fine = apre ? posAperto : posChiuso;
  setPanelTag(pannello, apre ? "APRENDO" : "CHIUDENDO");
  setPanelTop(pannello, inizio);

  // At most one lower panel open: the open one slides shut before this one moves.
  for (const char* name : LowerPanels) {
    QWidget* other = sibling(pannello, name);
    if (other && other != pannello && panelTag(other) == "SOTTOAPERTO")
      Apri_Chiudi_Pannello(other, "SOTTO");
  }

  const int passo = g_senzaScorrimento > 0 ? 0 : roundEven((fine - inizio) / 10.0);
  setPanelLeft(pannello, 30);
  pannello->show();
  if (passo != 0) {
    for (int pos = inizio; passo > 0 ? pos <= fine : pos >= fine; pos += passo) {
      QCoreApplication::processEvents();
      pause(6);
      setPanelTop(pannello, pos);
      stepDone(pannello, pos);
    }
  }
  setPanelTop(pannello, fine);
  if (panelTag(pannello) == "CHIUDENDO") {
    setPanelTag(pannello, chiuso);
    pannello->hide();
  } else if (panelTag(pannello) == "APRENDO") {
    setPanelTag(pannello, aperto);
  }

  // The last lower panel closed: the analysis tabs come back.
  bool tuttiChiusi = true;
  for (const char* name : LowerPanels) {
    QWidget* p = sibling(pannello, name);
    if (p && panelTag(p) != "SOTTOCHIUSO") tuttiChiusi = false;
  }
  if (tuttiChiusi)
    if (QWidget* tabs = sibling(pannello, "SSActiveTabs1")) Apri_Chiudi_Pannello(tabs, "SOTTO");
}

SenzaScorrimento::SenzaScorrimento() { ++g_senzaScorrimento; }
SenzaScorrimento::~SenzaScorrimento() { --g_senzaScorrimento; }

// --- the older family -----------------------------------------------------------------------

QString Pannello_Aperto(const QString& nome, const QString& azione) {
  for (QString& slot : Registro_Pannelli) {
    if (!slot.isEmpty()) {
      if (azione == "ELIMINA") slot.clear();
      return slot;
    }
    if (azione == "AGGIUNGI") {
      slot = nome;
      return QString();
    }
  }
  return QString();
}

namespace {

bool closes(const QWidget* p) {
  const QString t = panelTag(p);
  return t == "APERTO" || t == "CHIUDENDO";
}

}  // namespace

void Scorri_Pannello(QWidget* pannello, int inizio, int fine) {
  if (!pannello) return;
  pannello->hide();
  setPanelLeft(pannello, 30);
  if (panelTop(pannello) != inizio && panelTop(pannello) != fine) setPanelTop(pannello, inizio);
  const QString registrato = Pannello_Aperto(QString(), QString());
  if (!registrato.isEmpty() && registrato != pannello->objectName()) {
    QWidget* filtro = sibling(pannello, "FiltroDati1");
    QWidget* nazioni = sibling(pannello, "Nazioni1");
    if (filtro && panelTag(filtro) == "APERTO")
      Scorri_Pannello_Griglia(filtro, 5550, 10000, 0);
    else if (nazioni && panelTag(nazioni) == "APERTO")
      Scorri_Pannello_Griglia(nazioni, 5550, 10000, 450);
  }
  pannello->show();

  // Opening runs from `inizio` to `fine`, closing back; 500 twips a step, the last one exact.
  const bool apre = !closes(pannello);
  const int meta = apre ? fine : inizio;
  const int verso = (fine >= inizio ? 1 : -1) * (apre ? 1 : -1);
  for (;;) {
    pause(10);
    const int next = panelTop(pannello) + verso * 500;
    if (verso > 0 ? next >= meta : next <= meta) {
      setPanelTop(pannello, meta);
      setPanelTag(pannello, apre ? "APERTO" : "CHIUSO");
      Pannello_Aperto(pannello->objectName(), apre ? "AGGIUNGI" : "ELIMINA");
      stepDone(pannello, meta);
      break;
    }
    setPanelTop(pannello, next);
    setPanelTag(pannello, apre ? "APRENDO" : "CHIUDENDO");
    stepDone(pannello, next);
    QCoreApplication::processEvents();
  }
}

void Scorri_Pannello_Griglia(QWidget* pannello, int soglia, int aperto, int passo) {
  if (!pannello) return;
  if (soglia == 0) soglia = 6150;
  if (aperto == 0) aperto = 12000;
  if (passo <= 0) passo = 150;
  QWidget* board = sibling(pannello, "MSFlexGrid1");
  setPanelLeft(pannello, (board ? panelLeft(board) : 0) - 15);
  const QString registrato = Pannello_Aperto(QString(), QString());
  if (!registrato.isEmpty() && registrato != pannello->objectName()) {
    if (QWidget* other = sibling(pannello, registrato)) Scorri_Pannello(other, 0, 0);
    setPanelTop(pannello, 4800);
  }
  if (!closes(pannello)) {
    pannello->show();
    while (panelTop(pannello) + passo < aperto) {
      pause(10);
      setPanelTop(pannello, panelTop(pannello) + passo);
      setPanelTag(pannello, "APRENDO");
      stepDone(pannello, panelTop(pannello));
      QCoreApplication::processEvents();
    }
    pause(10);
    setPanelTop(pannello, aperto);
    setPanelTag(pannello, "APERTO");
    Pannello_Aperto(pannello->objectName(), "AGGIUNGI");
    stepDone(pannello, aperto);
  } else {
    for (;;) {
      pause(10);
      setPanelTop(pannello, panelTop(pannello) - passo);
      setPanelTag(pannello, "CHIUDENDO");
      stepDone(pannello, panelTop(pannello));
      if (panelTop(pannello) < soglia) break;
      QCoreApplication::processEvents();
    }
    pannello->hide();
    setPanelTag(pannello, "CHIUSO");
    Pannello_Aperto(pannello->objectName(), "ELIMINA");
  }
}

void Scorri_Pannello_Semplice(QWidget* pannello, int soglia, int aperto) {
  if (!pannello) return;
  if (soglia == 0) soglia = 6190;
  if (aperto == 0) aperto = 12000;
  setPanelLeft(pannello, 30);
  if (!closes(pannello)) {
    pannello->show();
    while (panelTop(pannello) + 30 < aperto) {
      pause(10);
      setPanelTop(pannello, panelTop(pannello) + 30);
      setPanelTag(pannello, "APRENDO");
      stepDone(pannello, panelTop(pannello));
      QCoreApplication::processEvents();
    }
    pause(10);
    setPanelTop(pannello, aperto);
    setPanelTag(pannello, "APERTO");
    stepDone(pannello, aperto);
  } else {
    // One step per call.
    pause(10);
    setPanelTop(pannello, panelTop(pannello) - 30);
    setPanelTag(pannello, "CHIUDENDO");
    stepDone(pannello, panelTop(pannello));
    if (panelTop(pannello) < soglia) {
      pannello->hide();
      setPanelTag(pannello, "CHIUSO");
    }
  }
}
