// A bet slip on a hand-filled board (the board's matches, without their grid), with the three
// database files, the live table and the project's local server on a free port.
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
  // The window around the slip: the board's matches, the last pressed column, the caption, and
  // the flags, recorded as they are asked for.
  struct Host : SchedinaHost {
    SchedinaTest& t;
    explicit Host(SchedinaTest& test) : t(test) {}
    BoardStore& Tabellone() override { return t.tab; }
    int Col_Down() const override { return t.colDown; }
    QString Label_FileAperto() const override { return t.fileAperto; }
    QPixmap Bandiera16(const QString& sigla) const override {
      t.sigle << sigla;
      QPixmap pm(16, 11);
      pm.fill(sigla == QLatin1String("noflag") ? Qt::gray : Qt::red);
      return pm;
    }
  };

  static inline const QString kPassword = QStringLiteral("slip_test_password_21");

  void SetUp() override {
    Inizializza_Testi();
    Lingua_LCID = 1040;
    msgbox_hook::install();
    const QString folder = testenv::makeDir(QStringLiteral("db"));
    Crea_Database(folder, kPassword);
    Db_Pub().OpenDB(folder + "/velmopub.db", kPassword);
    Db_Main().OpenDB(folder + "/velmo.db", kPassword);
    Db_Res().OpenDB(folder + "/velmores.db", kPassword);
    Db_Live().CreateNewDB();
    Crea_Risultatigiorno(Db_Live());

    slip = std::make_unique<Schedina>(host);
  }

  void TearDown() override {
    slip.reset();
    if (server) server->stop();
    msgbox_hook::uninstall();
    Rilascia_Connessioni();
  }

  // A board match: teams, ten odds, the schedule reference and the ids; its board row number.
  int addMatch(const QString& casa, const QString& ospite, const QStringList& quote,
               const QString& pali = QStringLiteral("SNAI|2025/03/15|15:00|1|1|"),
               const QString& idCamp = QStringLiteral("1"), const QString& idCasa = QStringLiteral("10"),
               const QString& idOspite = QStringLiteral("11")) {
    RigaBoard x;
    x.casa = casa;
    x.ospite = ospite;
    for (int i = 0; i < 10; ++i) x.setQuota(i, quote.value(i, QStringLiteral("1,10")));
    x.pali = pali;
    x.idCampionato = idCamp;
    x.idCasa = idCasa;
    x.idOspite = idOspite;
    tab.append(x);
    return tab.size();
  }
  int giocata(int r) const { return tab.at(r - 1).giocata; }  // the bet of board row r, -1 none

  // A press on a board odd, as the board's handler drives the slip.
  void press(int r, int c) {
    const bool had = giocata(r) == c - 14;
    tab.modifica(r - 1, [&](RigaBoard& x) { x.giocata = had ? -1 : c - 14; });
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

  BoardStore tab;
  Host host{*this};
  std::unique_ptr<Schedina> slip;
  std::unique_ptr<localserver::LocalServer> server;
  int colDown = 0;
  QString fileAperto;
  QStringList sigle;
};
