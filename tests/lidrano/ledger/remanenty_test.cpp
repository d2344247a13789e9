// Stock-takes: the list's order, the save with its one-stock-take-a-day rule, removal, and the
// window's list and IDs (after a removal and after another company opened).
#include "common/dictionaries.h"
#include "common/formhelpers.h"
#include "ledger_support.h"
#include "lidrano/ledger/frmremanent.h"
#include "lidrano/ledger/ledgerokna.h"
#include "lidrano/ledger/remanenty.h"
#include "lidrano/shell/okna.h"

namespace {

using forms::DialogScript;
using namespace lidrano;

class Remanenty : public ledgertest::Ledger {
protected:
    void TearDown() override
    {
        ResetShellRegistry();
        common::SetEntryForms({});
        Ledger::TearDown();
    }
    Remanent Save(vb::Date data, std::int64_t grosze, std::int32_t id = 0, const QString &uwagi = QString())
    {
        Remanent r;
        r.id = id;
        r.data = data;
        r.wartosc = vb::Currency::fromRaw(grosze * 100);
        r.uwagi = uwagi;
        r.grupa = 1;
        const RemanentSaveResult result = SaveRemanent(common::CompanyDb, r);
        EXPECT_EQ(result.status, RemanentSaveStatus::Saved) << result.message.toStdString();
        return r;
    }
    QStringList Lines()
    {
        QStringList out;
        for (const RemanentLine &l : LoadRemanentList(common::CompanyDb))
            out << l.text;
        return out;
    }
    static QString Line(const char *date, std::int64_t grosze)
    {
        return QString::fromLatin1(date) + QStringLiteral("   ") +
               common::FormatCurrency(vb::Variant(vb::Currency::fromRaw(grosze * 100)));
    }
};

TEST_F(Remanenty, ListedByDateThenValueAndOneADay)
{
    const Remanent december = Save(vb::Date::fromYMD(2022, 12, 31), 50000);
    Save(vb::Date::fromYMD(2022, 1, 1), 90000);
    EXPECT_EQ(Lines(), (QStringList{Line("01-01-2022", 90000), Line("31-12-2022", 50000)}));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT wpisac FROM remanenty WHERE id = ?"), {december.id}).toLong(), 0);
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT rok FROM remanenty WHERE id = ?"), {december.id}).isNull());
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT mies FROM remanenty WHERE id = ?"), {december.id}).isNull());

    // A new one on a taken day is refused; a change may keep its own day but not take another's.
    Remanent again;
    again.data = vb::Date::fromYMD(2022, 12, 31);
    again.wartosc = vb::Currency::fromRaw(100);
    RemanentSaveResult r = SaveRemanent(common::CompanyDb, again);
    EXPECT_EQ(r.status, RemanentSaveStatus::DateTaken);
    EXPECT_EQ(r.message, QStringLiteral("Remanent z taką datą już istnieje"));
    Remanent moved = Save(vb::Date::fromYMD(2022, 12, 31), 60000, december.id, QStringLiteral("poprawiony"));
    EXPECT_EQ(moved.id, december.id);
    moved.data = vb::Date::fromYMD(2022, 1, 1);
    EXPECT_EQ(SaveRemanent(common::CompanyDb, moved).status, RemanentSaveStatus::DateTaken);
    moved.data = vb::Date::fromYMD(2022, 6, 30);
    EXPECT_EQ(SaveRemanent(common::CompanyDb, moved).status, RemanentSaveStatus::Saved);
    EXPECT_EQ(Lines(), (QStringList{Line("01-01-2022", 90000), Line("30-06-2022", 60000)}));
    EXPECT_EQ(Count(QStringLiteral("remanenty")), 2);

    // Remarks longer than their column are refused, naming the field.
    moved.uwagi = QString(51, u'x');
    r = SaveRemanent(common::CompanyDb, moved);
    EXPECT_EQ(r.status, RemanentSaveStatus::DoesNotFit);
    EXPECT_TRUE(r.message.contains(QStringLiteral("Uwagi"))) << r.message.toStdString();

    // An empty kind reads as the first one.
    Exec(QStringLiteral("UPDATE remanenty SET grupa = Null WHERE id = ?"), {december.id});
    EXPECT_EQ(LoadRemanent(common::CompanyDb, december.id)->grupa, 0);
    DeleteRemanent(common::CompanyDb, december.id);
    EXPECT_FALSE(LoadRemanent(common::CompanyDb, december.id));
    EXPECT_EQ(Count(QStringLiteral("remanenty")), 1);
}

class RemanentOkno : public Remanenty {
protected:
    void SetUp() override
    {
        Remanenty::SetUp();
        RegisterLedgerWindows();
        common::WorkDate = vb::DateSerial(2023, 5, 10);
    }
};

// After the second of three lines is removed, each remaining line still leads to its own
// stock-take; closing only hides the window, and another company's open reads its list.
TEST_F(RemanentOkno, LinesKeepTheirStockTakes)
{
    Save(vb::Date::fromYMD(2023, 1, 31), 100);
    Save(vb::Date::fromYMD(2023, 2, 28), 200);
    Save(vb::Date::fromYMD(2023, 3, 31), 300);
    ASSERT_TRUE(OpenWindow(QStringLiteral("FrmRemanent"), QStringLiteral("Remanenty")));
    FrmRemanent &f = FrmRemanent::Instance();
    ASSERT_EQ(f.lstremanent->ListCount(), 3);
    EXPECT_EQ(f.lstremanent->ListIndex(), -1);
    EXPECT_FALSE(f.frame1->Enabled());

    f.lstremanent->SetListIndex(1);
    DialogScript::expectMsgBox(forms::vbYes);
    f.cmdusun->Click();
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Jesteś pewien że chcesz usunąć - ") + Line("28-02-2023", 200));
    ASSERT_EQ(f.lstremanent->ListCount(), 2);
    f.lstremanent->SetListIndex(0);
    EXPECT_EQ(f.txtdata->Text(), QStringLiteral("31-01-2023"));
    DialogScript::expectMsgBox(forms::vbYes);
    f.cmdusun->Click();
    EXPECT_EQ(Lines(), QStringList{Line("31-03-2023", 300)});

    // A new one on a taken date: the message, nothing stored, the fields back to the start.
    f.cmdnowy->Click();
    EXPECT_TRUE(f.frame1->Enabled());
    EXPECT_EQ(f.txtdata->Text(), QStringLiteral("10-05-2023"));
    f.txtdata->SetText(QStringLiteral("31-03-2023"));
    f.txtKwota->SetText(QStringLiteral("5"));
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdok_Click();
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Remanent z taką datą już istnieje"));
    EXPECT_EQ(f.txtdata->Text(), QStringLiteral("10-05-2023"));
    EXPECT_TRUE(f.cmdok->Enabled()) << "still editing";
    f.txtKwota->SetText(QStringLiteral("5"));
    f.cmdok_Click();
    EXPECT_EQ(f.lstremanent->ListCount(), 2);
    EXPECT_FALSE(f.cmdok->Enabled());

    f.cmdkoniec->Click();
    EXPECT_TRUE(FrmRemanent::IsLoadedNow()) << "closing only hides it";
    EXPECT_FALSE(f.IsShown());

    // Another company opens: the window that stayed loaded lists that company's stock-takes.
    const QString other = path_ + QStringLiteral(".inna.db");
    QFile::remove(other);
    common::CompanyDb.Close();
    QFile::copy(companytest::TemplatePath(), other);
    common::CompanyDb = dao::DBEngine::Workspaces(0).OpenDatabase(other);
    RunCompanyOpenedListeners();
    EXPECT_EQ(f.lstremanent->ListCount(), 0);
    EXPECT_TRUE(f.Ids().empty());
    common::CompanyDb.Close();
    QFile::remove(other);
    common::CompanyDb = dao::DBEngine::Workspaces(0).OpenDatabase(path_);
}

} // namespace
