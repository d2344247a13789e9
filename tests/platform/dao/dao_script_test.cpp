// ExecuteScript: the program's own SQLite statements, all or none, with the layer's knowledge of
// the schema following what they made.
#include "daotest.h"

using namespace daotest;

namespace {

class Scripts : public DaoTest {};

TEST_F(Scripts, WhatTheScriptMakesIsKnownAtOnce)
{
    // Known before the script: the layer's list of tables must not stay as it was.
    EXPECT_FALSE(db.TableDefs().Contains(QStringLiteral("FIRMA")));
    db.ExecuteScript("CREATE TABLE \"FIRMA\" (\"ID\" INTEGER PRIMARY KEY AUTOINCREMENT, \"NAZWA\" VARCHAR(50));\n"
                     "INSERT INTO \"FIRMA\"(rowid,\"ID\",\"NAZWA\") VALUES (7,7,'Żółw ''i'' syn');\n"
                     "CREATE INDEX \"NAZWA\" ON \"FIRMA\" (\"NAZWA\");\n");
    ASSERT_TRUE(db.TableDefs().Contains(QStringLiteral("FIRMA")));
    EXPECT_EQ(db.TableDefs()[QStringLiteral("FIRMA")].Fields()[QStringLiteral("NAZWA")].Size(), 50);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NAZWA FROM FIRMA WHERE ID=7")).toString(), QStringLiteral("Żółw 'i' syn"));
}

TEST_F(Scripts, AFailingScriptLeavesNothingOfItAndSaysWhy)
{
    dao::Transaction tx(db);
    const int number = errorOf([&] { db.ExecuteScript("CREATE TABLE A (X INTEGER);\nINSERT INTO NIEMA VALUES (1);\n"); });
    EXPECT_NE(number, 0);
    EXPECT_FALSE(db.TableDefs().Contains(QStringLiteral("A")));
    // The transaction around it goes on.
    db.ExecuteScript("CREATE TABLE B (X INTEGER);");
    tx.Commit();
    EXPECT_TRUE(db.TableDefs().Contains(QStringLiteral("B")));
    EXPECT_FALSE(db.TableDefs().Contains(QStringLiteral("A")));
}

TEST_F(Scripts, APieceOfALongerTextRunsAlone)
{
    const QByteArray text = "CREATE TABLE C (X INTEGER);CREATE TABLE D (X INTEGER);";
    db.ExecuteScript(QByteArray::fromRawData(text.constData(), text.indexOf(';') + 1));
    EXPECT_TRUE(db.TableDefs().Contains(QStringLiteral("C")));
    EXPECT_FALSE(db.TableDefs().Contains(QStringLiteral("D")));
}

} // namespace
