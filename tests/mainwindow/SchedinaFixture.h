// A bet slip on a hand-filled board, with the three database files, the live table and the
// project's local server on a free port.
#pragma once

#include "core/Connections.h"
#include "core/Globals.h"
#include "core/Schema.h"
#include "core/Settings.h"
#include "core/Texts.h"
#include "mainwindow/data/RisultatiLive.h"
#include "mainwindow/Schedina.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/MsgBox.h"
#include "tools/LocalServer.h"

#include "support/TestEnv.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

class SchedinaTest : public ::testing::Test {
 protected:
  static inline const QString kPassword = QStringLiteral("slip_test_password_21");

  void SetUp() override {
    Inizializza_Testi();
    Lingua_LCID = 1040;
    Inizializza_Colori();
    msgbox_hook::install();
    const QString folder = testenv::makeDir(QStringLiteral("db"));
    Crea_Database(folder, kPassword);
    Db_Pub().OpenDB(folder + "/velmopub.db", kPassword);
    Db_Main().OpenDB(folder + "/velmo.db", kPassword);
    Db_Res().OpenDB(folder + "/velmores.db", kPassword);
    Db_Live().CreateNewDB();
    Crea_Risultatigiorno(Db_Live());

    board = std::make_unique<FlexGrid>();
    board->setCols(29);
    board->setRows(1);
    slip = std::make_unique<Schedina>();
    slip->host.MSFlexGrid1 = [this] { return board.get(); };
    slip->host.Riga_Sel = [this] { return rigaSel; };
    slip->host.Col_Down = [this] { return colDown; };
    slip->host.Label_FileAperto = [this] { return fileAperto; };
    slip->host.Bandiera16 = [this](const QString& sigla) {
      sigle << sigla;
      QPixmap pm(16, 11);
      pm.fill(sigla == QLatin1String("noflag") ? Qt::gray : Qt::red);
      return pm;
    };
  }

  void TearDown() override {
    slip.reset();
    board.reset();
    if (server) server->stop();
    msgbox_hook::uninstall();
    Rilascia_Connessioni();
  }

  // A board row: teams as the board writes them, ten odds, the schedule reference and the ids.
  int addMatch(const QString& casa, const QString& ospite, const QStringList& quote,
               const QString& pali = QStringLiteral("SNAI|2025/03/15|15:00|1|1|"),
               const QString& idCamp = QStringLiteral("1"), const QString& idCasa = QStringLiteral("10"),
               const QString& idOspite = QStringLiteral("11")) {
    const int r = board->rows();
    board->setRows(r + 1);
    board->setTextMatrix(r, 1, QStringLiteral("     ") + casa);
    board->setTextMatrix(r, 2, QStringLiteral("     ") + ospite);
    for (int i = 0; i < 10; ++i) {
      board->setTextMatrix(r, 14 + i, quote.value(i, QStringLiteral("1,10")));
      board->setCellBackColor(r, 14 + i, FlexGrid::fromWinColor(Colore_Sfondo_Griglia));
    }
    board->setTextMatrix(r, 25, pali);
    board->setTextMatrix(r, 26, idCamp);
    board->setTextMatrix(r, 27, idCasa);
    board->setTextMatrix(r, 28, idOspite);
    return r;
  }

  // A press on a board odd, as the board's handler drives the slip.
  void press(int r, int c) {
    const QColor sel = FlexGrid::fromWinColor(Colore_Quota_Sel);
    const bool had = board->cellBackColor(r, c) == sel;
    for (int j = 14; j <= 23; ++j) board->setCellBackColor(r, j, FlexGrid::fromWinColor(Colore_Sfondo_Griglia));
    if (!had) board->setCellBackColor(r, c, sel);
    colDown = c;
    slip->Quote_AddCanc(had ? 1 : 0, r, false);
    slip->RicalcolaQuote();
    slip->Ricolora_Sel_Quote();
  }

  QString cell(int r, int c) const { return slip->GridGiocate->textMatrix(r, c); }
  QColor slipBack(int r, int c) const { return slip->GridGiocate->cellBackColor(r, c); }

  void startServer(const localserver::ServerOptions& o) {
    server = std::make_unique<localserver::LocalServer>(o);
    ASSERT_TRUE(server->start());
    Scrivi_Ini(File_Ini(), QStringLiteral("netcfg"), QStringLiteral("server"), server->baseUrl());
  }

  std::unique_ptr<FlexGrid> board;
  std::unique_ptr<Schedina> slip;
  std::unique_ptr<localserver::LocalServer> server;
  int rigaSel = 0;
  int colDown = 0;
  QString fileAperto;
  QStringList sigle;
};
