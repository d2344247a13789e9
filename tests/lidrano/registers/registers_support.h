#pragma once
// Shared by the register tests: a company database made by the creation and raised by the
// upgrade (made once per test program, copied for each test), open for 2023; a ledger writer
// that a test can make fail; a scripted dialog that records what a save asked and told.
#include "common/programstate.h"
#include "common/yeartables.h"
#include "lidrano/database/createdb.h"
#include "lidrano/database/upgrade.h"
#include "lidrano/registers/ledgerposter.h"
#include "test_ledger.h"
#include "lidrano/registers/registersave.h"
#include "lidrano/registers/yeartablewriter.h"
#include "platform/dao/dao.h"
#include "platform/vb/app.h"
#include "platform/vb/vbfunc.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace regtest {

inline vb::Currency Cur(const char *text) { return vb::CCur(QString::fromUtf8(text)); }
inline vb::Date D(int y, int m, int d) { return vb::DateSerial(y, m, d); }

inline QString TemplatePath() { return vb::App::DataHome() + QStringLiteral("/bazy/registers_template.db"); }

// The template is kept beside the test program: CTest runs each test in a process of its own,
// and making a company database takes seconds. A program built anew makes it anew.
inline QString SharedTemplatePath() { return QCoreApplication::applicationFilePath() + QStringLiteral(".company.db"); }

inline void MakeTemplate()
{
    if (QFile::exists(TemplatePath()))
        return;
    QDir().mkpath(vb::App::DataHome() + QStringLiteral("/bazy"));
    const QFileInfo shared(SharedTemplatePath());
    if (shared.exists() && shared.lastModified() >= QFileInfo(QCoreApplication::applicationFilePath()).lastModified() &&
        QFile::copy(shared.filePath(), TemplatePath()))
        return;
    vb::SetClock([] { return QDateTime(QDate(2023, 6, 15), QTime(10, 0)); });
    lidrano::clsStrukturaBazy().CreateDatabase(TemplatePath(), QStringLiteral("Firma testowa"), vb::Variant(1));
    common::Session().TaxYear = 2023;
    dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(TemplatePath());
    lidrano::UpgradeDb(db);
    db.Close();
    vb::ResetClock();
    // Published whole: a program running beside this one never copies half a file.
    const QString partial = SharedTemplatePath() + QStringLiteral(".%1").arg(QCoreApplication::applicationPid());
    QFile::remove(partial);
    if (QFile::copy(TemplatePath(), partial)) {
        QFile::remove(SharedTemplatePath());
        if (!QFile::rename(partial, SharedTemplatePath()))
            QFile::remove(partial);
    }
}

// Answers and records what a save asks and tells.
class ScriptedDialog : public lidrano::RegisterSaveDialog {
public:
    bool confirmDuplicate = true;
    std::map<lidrano::FirstLpOf, std::int32_t> firstLp;   // answers; a question without one is cancelled
    QStringList shown;

    void Required(lidrano::EntryField f) override { shown << QStringLiteral("required %1").arg(int(f)); }
    void PartnerNotFound(const QString &name, int count) override { shown << QStringLiteral("partner %1 %2").arg(name).arg(count); }
    void PeriodClosed() override { shown << QStringLiteral("period"); }
    std::optional<std::int32_t> AskFirstLp(lidrano::FirstLpOf which) override
    {
        shown << QStringLiteral("ask ") + lidrano::FirstLpPrompt(which);
        const auto it = firstLp.find(which);
        return it == firstLp.end() ? std::nullopt : std::optional(it->second);
    }
    bool ConfirmDuplicate() override
    {
        shown << QStringLiteral("duplicate");
        return confirmDuplicate;
    }
    void Refuse(const QString &text) override { shown << QStringLiteral("refuse ") + text; }
    void Failed(int number, const QString &description) override { shown << QStringLiteral("failed %1 %2").arg(number).arg(description); }
};

class Registers : public ::testing::Test {
protected:
    static void SetUpTestSuite() { MakeTemplate(); }
    void SetUp() override
    {
        common::ResetProgramState();
        vb::SetClock([] { return QDateTime(QDate(2023, 6, 15), QTime(10, 0)); });
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = vb::App::DataHome() + QStringLiteral("/bazy/%1_%2.db")
                                          .arg(QString::fromUtf8(info->test_suite_name()), QString::fromUtf8(info->name()));
        QFile::remove(path_);
        QFile::copy(TemplatePath(), path_);
        db = dao::DBEngine::Workspaces(0).OpenDatabase(path_);
        common::CompanyDb = db;
        common::Session().TaxYear = 2023;
        common::Session().KeepsKsiega = true;
        common::LoadVatRates();
        common::Session().KsiegaNextLp = common::Session().RyczaltNextLp = common::Session().EwidSprzNextLp = common::Session().EwidZakNextLp = 1;
        ctx = lidrano::RegisterContext::FromProgramState();
        ledger.emplace(db, QStringLiteral("KSIEGA23"));
    }
    void TearDown() override
    {
        ledger.reset();
        db.Close();
        common::ResetProgramState();
        vb::ResetClock();
        QFile::remove(path_);
    }

    std::int32_t AddPartner(const QString &nazwa, const QString &nip = QStringLiteral("123-456-78-90"))
    {
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("kontrahenci"), dao::dbOpenDynaset, dao::dbAppendOnly);
        rs.AddNew();
        const std::int32_t id = vb::CLng(rs["ID"].Value());
        rs["NAZWA"] = nazwa;
        rs["NAZWA1"] = QStringLiteral("sp. z o.o.");
        rs["ULICA"] = QStringLiteral("Polna 1");
        rs["KOD"] = QStringLiteral("00-950");
        rs["MIASTO"] = QStringLiteral("Warszawa");
        rs["NIP"] = nip;
        rs.Update();
        rs.Close();
        return id;
    }
    vb::Variant Scalar(const QString &sql, const dao::Params &params = {})
    {
        dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenSnapshot, 0, params);
        const vb::Variant v = rs.EOF() ? vb::Variant(vb::Null) : rs.Fields()[0].Value();
        rs.Close();
        return v;
    }
    void Exec(const QString &sql, const dao::Params &params = {}) { db.Execute(sql, dao::dbFailOnError, params); }
    std::int32_t Count(const QString &table) { return vb::CLng(Scalar(QStringLiteral("SELECT count(*) FROM ") + table)); }

    QString path_;
    dao::Database db;
    lidrano::RegisterContext ctx;
    std::optional<TestLedger> ledger;
    ScriptedDialog dialog;
};

} // namespace regtest
