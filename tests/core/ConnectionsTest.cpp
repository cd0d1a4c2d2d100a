#include "core/Connections.h"
#include "core/Schema.h"
#include "support/TestEnv.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {
const QString kPassword = QStringLiteral("connections_password1");
}

TEST(Connections, SlotsAreMadeOnFirstUseAndReleasedWithTheirData) {
  DbConnection* all[] = {&Db_Pub(),    &Db_Main(), &Db_Res(),  &Db_Memory(), &Db_MainMemory(),
                           &Db_Live(),   &Db_FiltroApplicato(),  &Db_TabFiltro()};
  for (DbConnection* c : all) EXPECT_FALSE(c->IsOpen());
  // Eight distinct objects, the same one on every use.
  for (size_t i = 0; i < 8; ++i)
    for (size_t j = i + 1; j < 8; ++j) EXPECT_NE(all[i], all[j]);
  EXPECT_EQ(&Db_Live(), all[5]);

  Db_Live().CreateNewDB();
  Db_Live().Execute("CREATE TABLE risultatigiorno (datac TEXT)");
  EXPECT_TRUE(Db_Live().IsOpen());

  Rilascia_Connessioni();
  // A released slot gives a new unopened connection; the in-memory table is gone.
  EXPECT_FALSE(Db_Live().IsOpen());
  Db_Live().CreateNewDB();
  EXPECT_THROW(Db_Live().Scalar("SELECT count(*) FROM risultatigiorno"), DbError);
  Rilascia_Connessioni();
}

TEST(Connections, MainMemoryCopyIsRebuiltOnlyWhenTheFileChanged) {
  const QString folder = testenv::makeDir("conn");
  Crea_Database(folder, kPassword);
  Db_Main().OpenDB(QDir(folder).filePath(kVelmoFile), kPassword);
  Db_Main().Execute("INSERT INTO palinsesti (datac, sq1c) VALUES (?, ?)", {QString("2024/03/01"), QString("Roma")});

  EXPECT_TRUE(refreshDbMainMemory());
  DbConnection* first = &Db_MainMemory();
  EXPECT_TRUE(first->IsMemory());
  EXPECT_EQ(first->Scalar("SELECT count(*) FROM palinsesti").toLongLong(), 1);

  // Reading the file is no change: the copy stays.
  Db_Main().Scalar("SELECT count(*) FROM palinsesti");
  EXPECT_FALSE(refreshDbMainMemory());
  EXPECT_EQ(&Db_MainMemory(), first);

  Db_Main().Execute("DELETE FROM palinsesti");
  EXPECT_TRUE(refreshDbMainMemory());
  EXPECT_EQ(Db_MainMemory().Scalar("SELECT count(*) FROM palinsesti").toLongLong(), 0);

  // A copy put in by hand is not assumed current.
  Set_Db_MainMemory(Db_Main().CopyDatabaseToMemory());
  EXPECT_TRUE(refreshDbMainMemory());
  Rilascia_Connessioni();
  EXPECT_FALSE(Db_Main().IsOpen());
  EXPECT_FALSE(Db_MainMemory().IsOpen());
}
