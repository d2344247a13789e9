#pragma once
// Shared by the register tests: the company database of the company windows' tests (made once by
// the creation and the upgrade, copied for each test, open as CompanyDb for 2023) with the
// register save's context; the ledger's poster with a write that a test can make fail; a
// scripted dialog that records what a save asked and told.
#include "common/programstate.h"
#include "common/yeartables.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/books/companylists.h"
#include "lidrano/registers/ledgerposter.h"
#include "test_ledger.h"
#include "lidrano/books/yeartablewriter.h"
#include "lidrano/registers/registersave.h"
#include "support/company.h"
#include "platform/dao/dao.h"
#include "platform/vb/vbfunc.h"
#include <QStringList>
#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace regtest {

inline vb::Currency Cur(const char *text) { return vb::CCur(QString::fromUtf8(text)); }
inline vb::Date D(int y, int m, int d) { return vb::DateSerial(y, m, d); }

// Answers and records what a save asks and tells.
class ScriptedDialog : public lidrano::SaveDialog {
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

class Registers : public companytest::Company {
protected:
    void SetUp() override
    {
        Company::SetUp();
        vb::SetClock([] { return QDateTime(QDate(2023, 6, 15), QTime(10, 0)); });
        db = common::CompanyDb;
        lidrano::LoadVatRates();
        lidrano::Books().KsiegaNextLp = lidrano::Books().RyczaltNextLp = lidrano::Books().EwidSprzNextLp = lidrano::Books().EwidZakNextLp = 1;
        ctx = lidrano::BooksContext::FromProgramState();
        ledger.emplace(db, QStringLiteral("KSIEGA23"));
    }
    void TearDown() override
    {
        ledger.reset();
        Company::TearDown();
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
    std::int32_t Count(const QString &table) { return vb::CLng(Scalar(QStringLiteral("SELECT count(*) FROM ") + table)); }

    dao::Database db;
    lidrano::BooksContext ctx;
    std::optional<TestLedger> ledger;
    ScriptedDialog dialog;
};

} // namespace regtest
