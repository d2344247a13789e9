// The collective transfer window driven as a user would, every dialog scripted: the day's bank
// transfers of the chosen account, the amounts changed by hand, and what goes to the print-out.
#include "common/formhelpers.h"
#include "common/print/dispatch.h"
#include "common/print/session.h"
#include "common/programstate.h"
#include "transfers_support.h"
#include "vostira/shell/frmglowna.h"
#include "vostira/shell/start.h"
#include "vostira/transfers/frmzbiorowka.h"
#include "vostira/transfers/okna.h"

namespace {

using forms::DialogScript;

class ZbiorowkaWindow : public vostiratest::Transfers {
protected:
    void SetUp() override
    {
        Transfers::SetUp();
        for (auto [kind, slot, raw, day] : {std::tuple{1, 1, 1000000, 5}, {1, 1, 505000, 5}, {1, 2, 70000, 5},
                                            {6, 1, 90000, 5}, {1, 1, 30000, 6}}) {
            vostira::TransferValue t = transfer(slot, raw);
            t.rodzaj = std::int16_t(kind);
            t.dataDokumentu = vb::Date::fromYMD(2024, 3, day);
            vostira::IssueTransfer(db(), t, today());
        }
        common::WorkDate = vb::Date::fromYMD(2024, 3, 5);
        vostira::InstallTransferWindows();
        ASSERT_TRUE(vostira::OpenWindow(QStringLiteral("frmZbiorowka"), QStringLiteral("Zbiorówka do przelewów")));
        w_ = &vostira::frmZbiorowka::Instance();
    }
    void TearDown() override
    {
        if (vostira::frmZbiorowka::IsLoadedNow())
            vostira::frmZbiorowka::Instance().Unload();
        Transfers::TearDown();
    }
    std::vector<std::int64_t> amounts() const
    {
        std::vector<std::int64_t> out;
        for (const vb::Currency &c : w_->Amounts())
            out.push_back(c.raw());
        return out;
    }
    vostira::frmZbiorowka *w_ = nullptr;
};

TEST_F(ZbiorowkaWindow, ListsTheDaysBankTransfersOfTheAccountAndReloadsOnChange)
{
    EXPECT_EQ(QStringLiteral("05-03-2024"), w_->txtdata->Text());
    EXPECT_EQ(40, w_->lstbank->ListCount());
    EXPECT_EQ(QStringLiteral("11 1111"), w_->lblbankkonto->Caption());
    EXPECT_EQ((std::vector<std::int64_t>{1000000, 505000}), amounts()) << "no tax transfer, no other day or account";
    EXPECT_EQ(2, w_->lstkwoty->ListCount());
    EXPECT_EQ(common::FormatCurrency(vb::Variant(vb::Currency::fromRaw(1505000))), w_->lblrazem->Caption());

    DialogScript::expectInputBox(QStringLiteral("12,5"));
    w_->cmdnowa->Click();
    EXPECT_EQ(3, w_->lstkwoty->ListCount());
    w_->lstbank->SetListIndex(1);   // a reload drops the change
    EXPECT_EQ(QStringLiteral("22 2222"), w_->lblbankkonto->Caption());
    EXPECT_EQ((std::vector<std::int64_t>{70000}), amounts());

    w_->txtdata->SetText(QStringLiteral("06-03-2024"));
    w_->txtdata->onLostFocus();
    EXPECT_TRUE(amounts().empty());
    w_->lstbank->SetListIndex(0);
    EXPECT_EQ((std::vector<std::int64_t>{30000}), amounts());

    // A day that is no date is refused and the list stays.
    w_->txtdata->SetText(QStringLiteral("31-02-2024"));
    DialogScript::expectMsgBox(forms::vbOK);
    w_->txtdata->onLostFocus();
    EXPECT_TRUE(DialogScript::last().prompt.contains(QStringLiteral("nie jest datą")));
    w_->lstbank->SetListIndex(1);
    EXPECT_EQ(QStringLiteral("22 2222"), w_->lblbankkonto->Caption());
    EXPECT_EQ((std::vector<std::int64_t>{30000}), amounts());
}

TEST_F(ZbiorowkaWindow, AmountsChangedByHandAndHandedToThePrintOut)
{
    w_->cmdZeruj->Click();
    EXPECT_TRUE(amounts().empty());
    EXPECT_EQ(common::FormatCurrency(vb::Variant(vb::Currency())), w_->lblrazem->Caption());
    w_->cmdwystaw->Click();   // an empty list only beeps
    EXPECT_EQ(0, DialogScript::pending());

    struct Step {
        const char *button;
        std::vector<const char *> answers;   // the input boxes in turn
        int selected;
        std::vector<std::int64_t> after;
    };
    const Step steps[] = {
        {"nowa", {"100"}, -1, {1000000}},
        {"nowa", {"dużo", "50,5"}, -1, {1000000, 505000}},   // refused, asked again
        {"nowa", {""}, -1, {1000000, 505000}},                // cancelled
        {"zmien", {"20"}, 0, {200000, 505000}},
        {"zmien", {}, -1, {200000, 505000}},                  // nothing selected: a beep
        {"usun", {}, 0, {505000}},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.button);
        w_->lstkwoty->SetListIndex(s.selected);
        for (const char *a : s.answers) {
            DialogScript::expectInputBox(QString::fromUtf8(a));
            if (QString::fromUtf8(a) == QStringLiteral("dużo"))
                DialogScript::expectMsgBox(forms::vbOK);
        }
        const QString b = QString::fromLatin1(s.button);
        if (b == QStringLiteral("nowa"))
            w_->cmdnowa->Click();
        else if (b == QStringLiteral("zmien"))
            w_->cmdzmien->Click();
        else {
            DialogScript::expectMsgBox(forms::vbYes);
            w_->cmdusun->Click();
        }
        EXPECT_EQ(s.after, amounts());
        EXPECT_EQ(0, DialogScript::pending());
    }
    EXPECT_EQ(common::FormatCurrency(vb::Variant(vb::Currency::fromRaw(505000))), w_->lblrazem->Caption());

    // "&Wystaw" hands the lines to the print-out "zbiorowka" (here a recorder), through the
    // copies dialog.
    std::vector<QString> printed;
    common::print::RegisterPrintBody(QStringLiteral("zbiorowka"), [&printed](common::print::Printout &) {
        printed.push_back(common::print::Session().WydrukKlucz + u':' + vb::CStr(common::print::Session().WydrukParametr));
    });
    printtest::ExpectCopies(1, false);
    w_->cmdwystaw->Click();
    EXPECT_EQ(0, DialogScript::pending());
    EXPECT_EQ(std::vector<QString>{QStringLiteral("zbiorowka:0")}, printed);
    const vostira::CollectiveStatement &s = vostira::CollectiveStatementLines();
    EXPECT_EQ(QStringLiteral("PKO"), s.bank);
    EXPECT_EQ(QStringLiteral("11 1111"), s.konto);
    EXPECT_EQ((QStringList{w_->lstkwoty->List(0), w_->lblrazem->Caption()}), s.lines);
}

} // namespace
