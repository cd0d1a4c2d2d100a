// A match board on the engine's fixture files, shown offscreen, with every message box
// recorded and answered, and what it asks of and tells the neighbouring windows recorded.
#pragma once

#include "prediction/EngineFixture.h"

#include "controls/Pannelli.h"
#include "controls/Pulsantex.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/MsgBox.h"
#include "prediction/board/MatchBoard.h"

#include <QPushButton>
#include <QTest>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class BoardFixture : public EngineFixture {
 protected:
  struct AddCanc {
    int modo, riga;
  };
  struct Tab {
    QString id1, id2, idsq1, idsq2;
  };

  // The board's neighbours: the slip's calls recorded, the filter's copy and conditions as a
  // test sets them.
  struct Host : BoardHost {
    BoardFixture& f;
    std::function<void()> copia;     // the filter's copy of the board
    std::array<QString, 21> filtro;  // the filter's conditions
    explicit Host(BoardFixture& fixture) : f(fixture) {}
    void Quote_AddCanc(int m, int r, bool) override { f.addCanc.push_back({m, r}); }
    void RicalcolaQuote() override { ++f.ricalcoli; }
    void Svuota_Schedina() override {}
    void Ricolora_Sel_Quote() override {}
    void FF_Salva_Dati_Memory() override {
      if (copia) copia();
    }
    QString Filtro_Campo(int slot) const override { return filtro[size_t(slot)]; }
    void Inizializza_GridPalinco() override {}
  };

  void SetUp() override {
    EngineFixture::SetUp();
    msgbox_hook::install([this](const MsgRecord&) { return answer; });
    pannelli_hook::setPause([](int) {});
    board = std::make_unique<MatchBoard>(host);
    QObject::connect(
        board.get(), &MatchBoard::Carica_Tab,
        [this](const QString& a, const QString& b, const QString& c, const QString& d) {
          tabs.push_back({a, b, c, d});
        });
    board->show();
  }

  void TearDown() override {
    board.reset();
    pannelli_hook::reset();
    msgbox_hook::uninstall();
    EngineFixture::TearDown();
  }

  FlexGrid* g() const { return board->MSFlexGrid1; }
  QString t(int r, int c) const { return g()->textMatrix(r, c); }
  static QString name(int team) { return QStringLiteral("Team %1").arg(team); }

  // One cell of board row r, written into the board's store as a loader would.
  void put(int r, int c, const QString& text) {
    board->store().modifica(r - 1, [&](RigaBoard& x) { x.setCella(c, text); });
  }

  // A row as the schedule loader writes it: teams, time, odds, pali and ids.
  void writeRow(int r, int home, int away, const QString& time, const QStringList& odds = {}) {
    board->store().modifica(r - 1, [&](RigaBoard& x) {
      x.casa = name(home);
      x.ospite = name(away);
      x.ora = time;
      for (int i = 0; i < odds.size(); ++i) x.setQuota(i, odds[i]);
      x.pali = QStringLiteral("SNAI|2024/03/15|15:00|100|%1|").arg(r);
      x.idCampionato = QString::number(kChamp);
      x.idCasa = QString::number(home);
      x.idOspite = QString::number(away);
    });
  }

  // Loads matches (home, away, time, odds) the way the open panel does.
  struct Match {
    int home, away;
    QString time;
    QStringList odds = {};
  };
  void load(const std::vector<Match>& matches) {
    board->Inizializza_Griglia(static_cast<int>(matches.size()) + 1);
    for (size_t i = 0; i < matches.size(); ++i)
      writeRow(static_cast<int>(i) + 1, matches[i].home, matches[i].away, matches[i].time, matches[i].odds);
    board->Seleziona_Riga();
    board->Elabora();
  }

  // A press and release over a cell, after the pointer moved there.
  void click(int r, int c, Qt::MouseButton button = Qt::LeftButton) {
    if (r >= 1 && !g()->rowIsVisible(r)) g()->setTopRow(r);
    const QPoint p = g()->cellRect(r, c).center();
    QTest::mouseMove(g()->viewport(), p);
    QTest::mousePress(g()->viewport(), button, {}, p);
    QTest::mouseRelease(g()->viewport(), button, {}, p);
  }
  // As a real double-click arrives: a click, then the double-click and its release.
  void doubleClick(int r, int c) {
    click(r, c);
    const QPoint p = g()->cellRect(r, c).center();
    QTest::mouseDClick(g()->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseRelease(g()->viewport(), Qt::LeftButton, {}, p);
  }

  int rowOfTeam(int team) const {
    for (int r = 1; r < g()->rows(); ++r)
      if (t(r, 1).trimmed() == name(team)) return r;
    return -1;
  }
  // Rows whose number cell shows the selected-row colour.
  std::vector<int> paintedRows() const {
    std::vector<int> rows;
    for (int r = 1; r < g()->rows(); ++r)
      if (g()->cellBackColor(r, 0) == QColor(0, 153, 0)) rows.push_back(r);
    return rows;
  }

  Host host{*this};
  std::unique_ptr<MatchBoard> board;
  MsgResult answer = MsgResult::Yes;
  std::vector<AddCanc> addCanc;
  std::vector<Tab> tabs;
  int ricalcoli = 0;
};

inline const QColor kOddsBack(255, 241, 221);
inline const QColor kSelOdd(0, 102, 255);
inline const QColor kSelRow(0, 153, 0);
inline const QColor kAwaySel(255, 0, 0);
