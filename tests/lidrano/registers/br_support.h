#pragma once
// Shared by the tests of the non-invoice sales and their settlement: the register tests' company
// with its closed period at March 2023, a dialog of the settlement's posting, and row readers.
#include "lidrano/registers/brposting.h"
#include "lidrano/registers/brsale.h"
#include "registers_support.h"
#include <functional>

namespace regtest {

// Records what a posting asked and told; answers the repost question as set, after running
// whileAsked (what another program does meanwhile) when one is given.
class ScriptedPostingDialog : public lidrano::BrPostingDialog {
public:
    bool repost = true;
    std::function<void()> whileAsked;
    QStringList shown;

    void Required(lidrano::EntryField f) override { shown << QStringLiteral("required %1").arg(int(f)); }
    void PartnerNotFound(const QString &, int) override { shown << QStringLiteral("partner"); }
    void PeriodClosed() override { shown << QStringLiteral("period"); }
    std::optional<std::int32_t> AskFirstLp(lidrano::FirstLpOf) override { return std::nullopt; }
    bool ConfirmDuplicate() override { return false; }
    void Refuse(const QString &text) override { shown << QStringLiteral("refuse ") + text; }
    void Failed(int number, const QString &) override { shown << QStringLiteral("failed %1").arg(number); }
    bool ConfirmRepost(int month) override
    {
        shown << QStringLiteral("repost %1").arg(month);
        if (whileAsked)
            whileAsked();
        return repost;
    }
};

class BrCompany : public Registers {
protected:
    void SetUp() override
    {
        Registers::SetUp();
        common::SaveCompanySetting(QStringLiteral("ZamknietyRok"), 2023);
        common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), 3);
        ctx = lidrano::BooksContext::FromProgramState();
    }
    // One value of the row with that ID.
    vb::Variant Cell(const QString &table, std::int32_t id, const char *column)
    {
        return Scalar(QStringLiteral("SELECT %1 FROM %2 WHERE id = ?").arg(QString::fromLatin1(column), table), {id});
    }
    lidrano::BrRow Sale(const QString &nr, int month, int day, const char *amount, int group = 0)
    {
        lidrano::BrRow r;
        r.dataBr = D(2023, month, day);
        r.nrDowodu = nr;
        r.kwota = Cur(amount);
        r.grupa = std::int16_t(group);
        return r;
    }
    std::int32_t brNextLp = 1;
};

} // namespace regtest
