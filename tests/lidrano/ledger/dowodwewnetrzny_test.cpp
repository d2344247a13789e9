// Internal documents: the posting row, the order posting-then-print, a failed posting that
// prints nothing, and the window's checks and its "Wszystkie".
#include "lidrano/books/bookssession.h"
#include "lidrano/books/yeartablewriter.h"
#include "common/print/dispatch.h"
#include "common/print/frmprintkopie.h"
#include "common/print/session.h"
#include "common/settings.h"
#include "common/dictionaries.h"
#include "common/formhelpers.h"
#include "common/unsaved_support.h"
#include "common/unsavedentry.h"
#include "common/windows_support.h"
#include "platform/forms/mdi.h"
#include "ledger_support.h"
#include "lidrano/ledger/dowodwewnetrzny.h"
#include "lidrano/ledger/frmdw.h"
#include "lidrano/ledger/ledgerokna.h"
#include "lidrano/shell/okna.h"
#include "platform/printer/printer.h"

namespace {

using forms::DialogScript;
using namespace lidrano;

// Calls WystawDw without its window: the posting question and the print are replaced by the
// functions from Steps, and a ScriptedSaveDialog takes the questions of the save. The year 2023 is
// closed up to February.
class Dw : public ledgertest::Ledger {
protected:
    void SetUp() override
    {
        Ledger::SetUp();
        common::SaveCompanySetting(QStringLiteral("ZamknietyRok"), 2023);
        common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), 2);
        // Starts away from 1, so a row numbered 12 shows that the number came from this counter.
        lidrano::Books().KsiegaNextLp = 12;
    }
    // The default month, May, lies in the open period; a test that wants a refusal passes 2.
    static DowodWewnetrzny Doc(const char *numer, std::int64_t grosze, int month = 5)
    {
        DowodWewnetrzny dw;
        dw.data = vb::Date::fromYMD(2023, month, 20);
        dw.numer = QString::fromLatin1(numer);
        dw.opis = QStringLiteral("Zużycie paliwa");
        // Currency holds ten-thousandths, a grosz is a hundredth: 12345 grosze become raw 1234500,
        // that is 123.45.
        dw.kwota = vb::Currency::fromRaw(grosze * 100);
        dw.uwagi = QStringLiteral("auto");
        dw.grupa = 2;
        return dw;
    }
    // Steps that answer the posting question and record, at the print, the rows then stored.
    DwSteps Steps(bool post)
    {
        DwSteps s;
        s.confirmPosting = [post](const DowodWewnetrzny &) { return post; };
        // The row count is taken at the moment of printing, so "rows=1" proves that the posting
        // came before it. The lambda holds the fixture's address, so the steps must not outlive
        // the test.
        s.print = [this](const QString &amount) { printed << QStringLiteral("%1 rows=%2").arg(amount).arg(Count()); };
        return s;
    }
    QStringList printed;
};

// Posted first, printed after: at the print the row is stored; the counter moves on; two
// documents take consecutive numbers whatever their dates.
TEST_F(Dw, PostedThenPrinted)
{
    ledgertest::ScriptedSaveDialog dialog;
    DwSteps steps = Steps(true);
    // May is open and the posting is answered yes, so the whole path runs: the row is stored, the
    // counter moves on, the amount is printed.
    DwResult r = WystawDw(Doc("DW/1", 12345), steps, Ctx(), dialog);
    EXPECT_TRUE(r.posted);
    EXPECT_TRUE(r.printed);
    EXPECT_TRUE(dialog.log.isEmpty()) << "no first-number, partner or duplicate question";
    EXPECT_EQ(printed, QStringList{common::FormatCurrency(vb::Variant(vb::Currency::fromRaw(1234500))) + " rows=1"});
    EXPECT_EQ(lidrano::Books().KsiegaNextLp, 13);
    // The session keeps the number and date of the document just issued, besides the counter.
    EXPECT_EQ(lidrano::Books().DwNumber, QStringLiteral("DW/1"));
    EXPECT_EQ(lidrano::Books().DocumentDate, vb::Date::fromYMD(2023, 5, 20));
    // The query needs no condition because the table holds this one row.
    std::optional<KsiegaRow> row = YearTableWriter(common::CompanyDb, QStringLiteral("KSIEGA23"), 2023).Read<KsiegaRow>(
        Scalar(QStringLiteral("SELECT id FROM ksiega23")).toLong());
    ASSERT_TRUE(row);
    // The row takes the value the counter had before the posting; the counter itself now stands at
    // 13.
    EXPECT_EQ(row->lp, 12);
    EXPECT_TRUE(row->zakup);
    // An internal document has no partner: the name is stored as a single blank and the id as 0.
    EXPECT_EQ(row->kontrahentNazwa, QStringLiteral(" "));
    EXPECT_EQ(row->kontrahentId, 0);
    // The whole amount goes to the other expenses and from there into the total of costs, while
    // the sales stay at zero.
    EXPECT_EQ(row->pozostaleWydatki, vb::Currency::fromRaw(1234500));
    EXPECT_EQ(row->kosztyRazem, vb::Currency::fromRaw(1234500));
    EXPECT_EQ(row->sprzedazRazem, vb::Currency());
    EXPECT_EQ(row->grupa, 2);
    EXPECT_EQ(row->miesiac, 5);

    // Dated March, before the May document, yet numbered after it: the order of posting decides.
    WystawDw(Doc("DW/2", 100, 3), steps, Ctx(), dialog);
    EXPECT_EQ(Numbers(), (QStringList{"DW/1=12", "DW/2=13"}));
}

TEST_F(Dw, NotPostedStillPrintsANegativeOneIsNotPrinted)
{
    ledgertest::ScriptedSaveDialog dialog;
    DwSteps no = Steps(false);
    // The amount is 0 and the posting is declined, which must not stop the print.
    DwResult r = WystawDw(Doc("DW/1", 0), no, Ctx(), dialog);
    EXPECT_FALSE(r.posted);
    EXPECT_TRUE(r.printed) << "an amount of 0 prints";
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(lidrano::Books().KsiegaNextLp, 12);

    DwSteps yes = Steps(true);
    // -500 grosze are -5.00. The row is stored, but an amount below zero gives no print.
    r = WystawDw(Doc("DW/2", -500), yes, Ctx(), dialog);
    EXPECT_TRUE(r.posted);
    EXPECT_FALSE(r.printed);
    // The one entry is that of DW/1 above; DW/2 has added none.
    EXPECT_EQ(printed.size(), 1);
    EXPECT_EQ(Count(), 1);
}

// A posting that is refused (closed February) or fails prints nothing and keeps the counter.
TEST_F(Dw, AFailedPostingPrintsNothing)
{
    ledgertest::ScriptedSaveDialog dialog;
    DwSteps steps = Steps(true);
    // 20 February 2023 falls in the closed period, so the save stops with the "period" notice.
    DwResult r = WystawDw(Doc("DW/1", 100, 2), steps, Ctx(), dialog);
    EXPECT_TRUE(r.stopped);
    EXPECT_FALSE(r.printed);
    EXPECT_EQ(dialog.log, QStringList{QStringLiteral("period")});

    // With the table gone, a document of an open month passes the period check and fails at the
    // storing itself.
    Exec(QStringLiteral("DROP TABLE ksiega23"));
    // Emptied so that the size checked below counts the second attempt alone.
    dialog.log.clear();
    r = WystawDw(Doc("DW/1", 100), steps, Ctx(), dialog);
    EXPECT_TRUE(r.stopped);
    EXPECT_TRUE(printed.isEmpty());
    // Neither the refusal nor the failure may use up a number, or the ledger would have a gap.
    EXPECT_EQ(lidrano::Books().KsiegaNextLp, 12);
    ASSERT_EQ(dialog.log.size(), 1);
    EXPECT_TRUE(dialog.log[0].startsWith(QStringLiteral("failed")));
}

// Drives the same posting through the real window, with scripted dialogs, a simulated printer and
// print bodies registered by the tests.
class DwOkno : public Dw {
protected:
    void SetUp() override
    {
        Dw::SetUp();
        // OpenWindow finds a window by its name, so the ledger's windows have to be registered
        // before Open is called.
        RegisterLedgerWindows();
        // The window offers this date on opening and again after a document has been issued.
        common::WorkDate = vb::DateSerial(2023, 5, 10);
        common::print::ResetSession();
        common::print::ResetPrintBodies();
        printer::DeviceInfo d;
        d.DeviceName = QStringLiteral("Biuro");
        // A simulated printer lets the print run to its end on a machine that has none.
        d.kind = printer::DeviceInfo::Simulated;
        printer::SimulatePrinters({d});
    }
    void TearDown() override
    {
        // Printers, print bodies and registered windows outlive a single test, so they are put
        // back here, before the base class takes down its own part.
        common::print::ResetPrintBodies();
        printer::SimulatePrinters({});
        ResetShellRegistry();
        common::SetEntryForms({});
        Dw::TearDown();
    }
    frmDW &Open()
    {
        EXPECT_TRUE(OpenWindow(QStringLiteral("frmDW"), QStringLiteral("Dowody wewnętrzne")));
        return frmDW::Instance();
    }
    // The posting question answered yes, the copies dialog sent to the printer.
    static void PostedAndPrinted()
    {
        // Answers are queued before the click that raises the dialogs, in the order they appear:
        // the posting question first, the copies dialog second.
        DialogScript::expectMsgBox(forms::vbYes);
        DialogScript::expectForm(QStringLiteral("frmPrintkopie"), [](forms::Form &form) {
            auto &d = static_cast<common::print::frmPrintkopie &>(form);
            // With the preview off, the confirmed dialog prints at once.
            d.chkpodglad->SetValue(forms::vbUnchecked);
            d.cmdok->Click();
        });
    }
    static void Type(frmDW &f, const char *date, const char *nr, const char *amount, const char *opis)
    {
        // Replaces all four fields, so nothing typed earlier carries over. The amount and
        // description are read as UTF-8 because the tests put Polish letters in them.
        f.txtdata->SetText(QString::fromLatin1(date));
        f.txtnumer->SetText(QString::fromLatin1(nr));
        f.TxtKwota->SetText(QString::fromUtf8(amount));
        f.txtopis->SetText(QString::fromUtf8(opis));
    }
};

TEST_F(DwOkno, IssuedPostedAndPrintedThenEmptied)
{
    frmDW &f = Open();
    EXPECT_EQ(f.txtdata->Text(), QStringLiteral("10-05-2023"));
    EXPECT_EQ(f.TxtKwota->Text(), QStringLiteral("0,00"));
    EXPECT_EQ(f.lstobroty->Text(), QStringLiteral("Wszystkie"));

    QStringList atPrint;
    // Stands in for the real print body and notes the amount passed, the rows stored and the
    // number in the session. It refers to the local atPrint, and TearDown drops it after the test.
    common::print::RegisterPrintBody(QStringLiteral("dw"), [&](common::print::Printout &p) {
        atPrint << vb::CStr(p.Parametr()) + QStringLiteral(" rows=%1 nr=%2").arg(Count()).arg(lidrano::Books().DwNumber);
        p.EndPrint();
    });
    // The third decimal is rounded away: 12,345 becomes 12.35, raw 123500, and the question, the
    // print and the stored row must all show that same amount.
    Type(f, "20-05-2023", "DW/7", "12,345", "Paliwo");
    PostedAndPrinted();
    f.cmdZapisz->Click();
    EXPECT_EQ(DialogScript::shown().at(0).prompt, QStringLiteral("Czy zaksięgować kwotę:  ") +
                                                       common::FormatCurrency(vb::Variant(vb::Currency::fromRaw(123500))));
    EXPECT_EQ(DialogScript::shown().at(0).title, QStringLiteral("Księgowanie"));
    EXPECT_EQ(atPrint, QStringList{common::FormatCurrency(vb::Variant(vb::Currency::fromRaw(123500))) + " rows=1 nr=DW/7"});
    EXPECT_EQ(Scalar(QStringLiteral("SELECT grupa FROM ksiega23")).toLong(), -1) << "\"Wszystkie\" names no kind";
    EXPECT_EQ(Scalar(QStringLiteral("SELECT koszty_razem FROM ksiega23")).toCurrency(), vb::Currency::fromRaw(123500));
    EXPECT_EQ(f.txtnumer->Text(), QString()) << "emptied for the next one";
    // Back to the work date, not the 20 May typed for the document just issued.
    EXPECT_EQ(f.txtdata->Text(), QStringLiteral("10-05-2023"));
}

// "Wszystkie" is the list's last item: a kind of turnover of that name is still a kind.
TEST_F(DwOkno, AKindNamedLikeTheAllItemIsStoredAsAKind)
{
    Exec(QStringLiteral("INSERT INTO obroty (nazwa) VALUES ('Wszystkie')"));
    frmDW &f = Open();
    // The item for all kinds is last, at ListCount() - 1, so the kind just inserted is the one
    // before it.
    const int kind = f.lstobroty->ListCount() - 2;
    ASSERT_GE(kind, 0);
    EXPECT_EQ(f.lstobroty->List(kind), QStringLiteral("Wszystkie"));
    f.lstobroty->SetListIndex(kind);
    common::print::RegisterPrintBody(QStringLiteral("dw"), [](common::print::Printout &p) { p.EndPrint(); });
    Type(f, "20-05-2023", "DW/8", "10", "Paliwo");
    PostedAndPrinted();
    f.cmdZapisz->Click();
    // The stored kind is the position in the list. A comparison by name would take this kind for
    // the closing item and store -1.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT grupa FROM ksiega23")).toLong(), kind);
}

// Refused before anything: a text that is no date, a closed month, an empty field (in the order
// date, number, amount, description), an amount that is no amount. The entry stays as typed.
TEST_F(DwOkno, ChecksBeforeAnything)
{
    frmDW &f = Open();
    // In the second case the date is valid but lies in closed February; in the fifth two fields
    // are empty, and still a single message is expected.
    const struct {
        const char *date, *nr, *amount, *opis, *message;
    } cases[] = {
        {"31-02-2023", "DW/1", "10", "Paliwo", "'31-02-2023' nie jest datą."},
        {"20-02-2023", "DW/1", "10", "Paliwo", "Nie można wprowadzić tego zapisu"},
        {"", "DW/1", "10", "Paliwo", "To pole nie może być puste"},
        {"20-05-2023", "", "10", "Paliwo", "To pole nie może być puste"},
        {"20-05-2023", "DW/1", "", "", "To pole nie może być puste"},
        {"20-05-2023", "DW/1", "dziesięć", "Paliwo", "'dziesięć' nie jest kwotą."},
    };
    for (const auto &c : cases) {
        Type(f, c.date, c.nr, c.amount, c.opis);
        // One answer is queued per case, since the first failed check must end the attempt.
        DialogScript::expectMsgBox(forms::vbOK);
        f.cmdZapisz->Click();
        EXPECT_TRUE(DialogScript::last().prompt.startsWith(QString::fromUtf8(c.message))) << DialogScript::last().prompt.toStdString();
        // The window stays open between the cases, so the number must still be there after the
        // message.
        EXPECT_EQ(f.txtnumer->Text(), QString::fromLatin1(c.nr));
    }
    EXPECT_EQ(Count(), 0);
}

// A typed internal document is not lost by closing the window: untouched it closes at once, typed
// it asks; "Anuluj" keeps it as typed, "Nie" discards it.
TEST_F(DwOkno, ClosingATypedDocumentAsksFirst)
{
    using commontest::CloseBy;
    // The window is closed in the ways an MDI child can be, so it needs a frame around it, shown
    // and active.
    forms::MdiForm frame;
    frame.Move(0, 0, 15000, 11000);
    frame.Show();
    for (CloseBy how : {CloseBy::Koniec, CloseBy::CtrlF4, CloseBy::CloseBox}) {
        SCOPED_TRACE(commontest::CloseByName(how));
        // The round before has closed the window, so it is opened anew and nothing is typed in it.
        frmDW &f = Open();
        commontest::activateWindow(&frame);
        f.ZOrder();
        f.txtnumer->SetFocus();
        commontest::CloseWindowBy(f, how);
        EXPECT_FALSE(frmDW::IsLoadedNow());
        // No dialog at all may have appeared, not even one answered at once.
        EXPECT_TRUE(DialogScript::shown().empty());
        // Lets the events left by the closed window run before the next one opens.
        commontest::flushEvents();
    }
    frmDW &f = Open();
    commontest::activateWindow(&frame);
    f.ZOrder();
    Type(f, "20-05-2023", "DW/7", "12,34", "Paliwo");
    f.txtnumer->SetFocus();
    // Cancel leaves the window loaded with its text, which lets the second closing below ask
    // again.
    DialogScript::expectMsgBox(forms::vbCancel);
    commontest::CloseWindowBy(f, CloseBy::CtrlF4);
    ASSERT_TRUE(frmDW::IsLoadedNow());
    EXPECT_EQ(DialogScript::last().prompt, common::UnsavedEntryText());
    EXPECT_EQ(f.txtnumer->Text(), QStringLiteral("DW/7"));
    // "Nie" closes the window without saving, so the ledger must still be empty afterwards.
    DialogScript::expectMsgBox(forms::vbNo);
    commontest::CloseWindowBy(f, CloseBy::Koniec);
    EXPECT_FALSE(frmDW::IsLoadedNow());
    EXPECT_EQ(Count(), 0);
    commontest::flushEvents();
    frame.Unload(forms::vbAppWindows);
}

} // namespace
