// The declarations window driven as a bookkeeper drives it: opened from the main window's
// registry, a month computed with its questions, the fields corrected while the totals follow,
// stored and printed, handed over; the quarter stored under its quarter; the year list; the
// PIT kinds; the captions fitting their controls.
#include "common/fieldcheck.h"
#include "common/print/frmprintkopie.h"
#include "declarations_support.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/declarations/deklaracje.h"
#include "lidrano/declarations/edeklaracja.h"
#include "lidrano/declarations/frmdeklaracje.h"
#include "lidrano/declarations/rejestracja.h"
#include "lidrano/declarations/wartosci.h"
#include "lidrano/shell/okna.h"
#include "platform/forms/textfit.h"

namespace {

using namespace decltest;
using namespace lidrano::declarations;
using vb::Currency;

// Drives the declarations window through the shell registry, the scripted dialogs and the company
// database, and checks what the fields, the stored rows and the hand-over file then hold. A test
// lays down sales, purchases and earlier declarations, opens the window, queues the answers and
// then clicks. That order matters: the questions are put while the click is still running, so an
// answer queued after it comes too late. The registry is reset around the tests, so that a window
// one of them replaces does not reach the next.
class Window : public Declarations {
protected:
    void SetUp() override
    {
        // The base fixture comes up first and goes down last, so the registry is filled and
        // emptied while the base's environment stands.
        Declarations::SetUp();
        lidrano::ResetShellRegistry();
        RegisterDeclarations();
    }
    void TearDown() override
    {
        // Some tests register handlers that capture their own local counters by reference. The
        // reset drops those handlers before another test could open a window through them.
        lidrano::ResetShellRegistry();
        Declarations::TearDown();
    }
    // Uses EXPECT because the function returns a reference, and gtest's ASSERT macros need a
    // function returning void. A failed opening is therefore reported, but the test goes on with
    // the instance.
    frmDeklaracje &open()
    {
        EXPECT_TRUE(lidrano::OpenWindow(QStringLiteral("frmDeklaracje"), QStringLiteral("PIT/VAT-7/7K")));
        frmDeklaracje &w = frmDeklaracje::Instance();
        EXPECT_TRUE(w.IsShown());
        return w;
    }
    // A stored declaration of the month with its carry-over and coefficient.
    void Stored(int month, const char *carry, const char *coefficient)
    {
        VatDeclarationRows rows{.miesiac = month, .rok = 2023, .wspolczynnik = Zl(coefficient)};
        // Fields 10 to 62 are all written, zero except 62, which holds the amount carried to the
        // next period. Stored(2, "300", "0.8") thus gives March a default carry-over of 300 and a
        // default coefficient of 0,8.
        for (int n = 10; n <= 62; ++n)
            rows.pola.push_back({static_cast<std::int16_t>(n), n == 62 ? Zl(carry) : Currency()});
        SaveVatDeclaration(common::CompanyDb, rows);
    }
    static QString field(frmDeklaracje &w, int n) { return w.txtKwota[n].Text(); }
    // Types into a field and leaves it. The text must be set before the event is raised, since the
    // handler works on what the box then holds.
    static void leave(frmDeklaracje &w, int n, const QString &typed)
    {
        w.txtKwota[n].SetText(typed);
        w.txtKwota[n].fireLostFocus();
    }
};

TEST_F(Window, AMonthIsComputedStoredPrintedAndHandedOver)
{
    AddSale(3, {{QStringLiteral("Netto_23"), Zl("10000")}, {QStringLiteral("Vat_23"), Zl("2300")}});
    // The two purchases take different ways into the declaration. The VAT of this one, 920, is
    // multiplied by the coefficient 0.8 and gives 736 in field 44; the 230 of the next enters
    // field 46 whole.
    AddPurchase(3, {{QStringLiteral("OPIS_ZAKUPU"), 2}, {QStringLiteral("PRZEZNACZENIE_ZAKUPU"), 1},
                    {QStringLiteral("NETTO_RAZEM"), Zl("4000")}, {QStringLiteral("VAT_ODLICZONY"), Zl("920")}});
    AddPurchase(3, {{QStringLiteral("OPIS_ZAKUPU"), 1}, {QStringLiteral("NETTO_RAZEM"), Zl("1000")},
                    {QStringLiteral("VAT_ODLICZONY"), Zl("230")}});
    Stored(2, "300", "0.8");

    frmDeklaracje &w = open();
    EXPECT_TRUE(w.Kartka[0].Visible());
    w.opttyp[3].SetValue(true);
    // List indexes start at zero, so 2 is March, the month of the registered sale and purchases.
    w.lstmies->SetListIndex(2);
    // The answers are used in the order of the questions: two rates, the net amount at another
    // rate, the carry-over and the coefficient. The last is typed with a decimal comma, as a
    // Polish user would.
    DialogScript::expectInputBox(QStringLiteral("23"));
    DialogScript::expectInputBox(QStringLiteral("23"));
    DialogScript::expectInputBox(QStringLiteral("0"));
    DialogScript::expectInputBox(QStringLiteral("300"));
    DialogScript::expectInputBox(QStringLiteral("0,8"));
    w.cmdoblicz->Click();

    const auto &shown = DialogScript::shown();
    // ASSERT, because the entries are indexed next and a shorter list would be read past its end.
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0].prompt, QStringLiteral("Podaj stawkę VAT dla WNT (np. 23)"));
    EXPECT_EQ(shown[2].prompt, QStringLiteral("Kwota netto zakupów z odwrotnym obciążeniem w stawce innej niż 23% - maksymalnie: 0"));
    EXPECT_EQ(shown[3].title, QStringLiteral("Kwota przeniesienia"));
    EXPECT_EQ(shown[3].defaultText, QStringLiteral("300")) << "February's field 62";
    EXPECT_EQ(shown[4].title, QStringLiteral("Deklaracja VAT"));
    EXPECT_EQ(shown[4].defaultText, QStringLiteral("0,8")) << "February's coefficient";
    EXPECT_TRUE(w.Kartka[2].Visible());
    EXPECT_EQ(w.lbldeklaracjavat7->Caption(), QStringLiteral("Deklaracja VAT-7 za: Marzec/2023"));
    // [44] 0.8 x 920 = 736; [46] 230; [51] 300 + 736 + 230 = 1266; [54] 2300 - 1266 = 1034.
    EXPECT_EQ(field(w, 19), QStringLiteral("10000"));
    EXPECT_EQ(field(w, 20), QStringLiteral("2300"));
    EXPECT_EQ(field(w, 42), QStringLiteral("300"));
    EXPECT_EQ(field(w, 44), QStringLiteral("736"));
    EXPECT_EQ(field(w, 46), QStringLiteral("230"));
    EXPECT_EQ(field(w, 51), QStringLiteral("1266"));
    EXPECT_EQ(field(w, 54), QStringLiteral("1034"));
    EXPECT_EQ(w.txt4[74].Text(), QStringLiteral("15-03-2024")) << "the working date";

    // A correction: the totals follow.
    leave(w, 47, QStringLiteral("34,567"));
    EXPECT_EQ(field(w, 47), QStringLiteral("34,56")) << "cut to the grosz, not rounded";
    // 1266 + 34,56 = 1300,56, shown in whole złoty as 1301; the tax to pay follows as 2300 - 1301
    // = 999. The field itself keeps its grosze, and both forms are looked for again in the stored
    // rows.
    EXPECT_EQ(field(w, 51), QStringLiteral("1301"));
    EXPECT_EQ(field(w, 54), QStringLiteral("999"));

    // "Drukuj" stores the declaration, prints through the copies dialog, and offers the transfer.
    EXPECT_FALSE(w.cmdprzelew->Visible());
    // The key's body receives the declaration as a value.
    std::optional<VatDeclarationPrint> received;
    // The same capturing body goes under both keys, so the test need not know which of them the
    // window prints with.
    for (const char *key : {"vat7_2003", "Vat_UE_2003"})
        RegisterVatDeclarationBody(QString::fromLatin1(key),
                                   [&received](common::print::Printout &, const VatDeclarationPrint &d) { received = d; });
    // The copies dialog opens inside the click on the print button, so the step that presses its
    // OK has to be queued first.
    DialogScript::expectForm(QStringLiteral("frmPrintkopie"), [](forms::Form &f) { static_cast<common::print::frmPrintkopie &>(f).cmdok->Click(); });
    w.cmddrukujvat7->Click();
    EXPECT_TRUE(w.cmdprzelew->Visible());
    const std::map<int, vb::Variant> rows = StoredRows(3, 2023);
    ASSERT_EQ(rows.size(), 54u);
    EXPECT_EQ(rows.at(47).toCurrency(), Zl("34.56"));
    EXPECT_EQ(rows.at(54).toCurrency(), Zl("999"));
    // The coefficient is stored apart from the amounts, under the kind WSPVAT and the number 99.
    EXPECT_EQ(StoredRows(3, 2023, "WSPVAT").at(99).toCurrency(), Zl("0.8"));
    EXPECT_EQ(VatDeclText(1), QStringLiteral("5250000001"));
    EXPECT_EQ(VatDeclText(4), QStringLiteral("3"));
    EXPECT_EQ(VatDeclText(9), QStringLiteral("Biuro Rachunkowe Lipa, 012345678"));
    EXPECT_EQ(lidrano::Books().DeclLayout[1].value, QStringLiteral("5250000001")) << "the template read before the print";
    // What went to print: the values and the window's choices, as a value.
    ASSERT_TRUE(received.has_value());
    const VatDeclarationPrint &printed = *received;
    EXPECT_TRUE(printed.full);
    EXPECT_FALSE(printed.quarterly);
    EXPECT_FALSE(printed.correction);
    EXPECT_FALSE(printed.attachment);
    EXPECT_EQ(printed.Value(54), QStringLiteral("999"));

    // The hand-over: the file written, then the missing program said so.
    DialogScript::expectMsgBox(forms::vbOK);
    DialogScript::expectMsgBox(forms::vbOK);
    w.VAT7_edeklaracja_Click();
    const auto &after = DialogScript::shown();
    // Counted from the end, because the list also holds the dialogs of the computation and the
    // printing.
    EXPECT_EQ(after[after.size() - 2].prompt, QStringLiteral("Plik utworzony w katalogu z programem"));
    EXPECT_TRUE(after.back().prompt.startsWith(QStringLiteral("Nie znaleziono programu e-deklaracji"))) << after.back().prompt.toStdString();
    const QStringList lines = ReadAnsiLines(HandOverPath());
    ASSERT_EQ(lines.size(), 68);
    EXPECT_EQ(lines.at(0), QStringLiteral("D=VAT-7 (17)"));
    EXPECT_EQ(lines.at(2), QStringLiteral("P4=3"));
    EXPECT_EQ(lines.at(52), QStringLiteral("P54=999"));
    EXPECT_EQ(lines.back(), QStringLiteral("P74=15-03-2024"));

    // Back to the choice page; the fields stay.
    w.cmdkoniecvat7->Click();
    EXPECT_TRUE(w.Kartka[0].Visible());
    EXPECT_EQ(field(w, 54), QStringLiteral("999"));
}

TEST_F(Window, AQuarterIsStoredUnderItsQuarterWhateverTheMonthList)
{
    AddSale(5, {{QStringLiteral("Netto_23"), Zl("1000")}, {QStringLiteral("Vat_23"), Zl("230")}});
    Stored(3, "120", "1");
    Stored(5, "999", "1");   // what the hidden month list would have pointed to
    frmDeklaracje &w = open();
    // June would make May the previous period and propose 999. The second quarter must look to
    // March, the last month of the first, and propose 120, so the two sources cannot be confused.
    w.lstmies->SetListIndex(5);   // June, hidden behind the quarter list
    w.opttyp[2].SetValue(true);
    EXPECT_FALSE(w.lstmies->Visible());
    EXPECT_EQ(w.lblmies->Caption(), QStringLiteral("Kwartał:"));
    w.lstkwartal->SetListIndex(1);
    for (const char *answer : {"23", "23", "0", "120", "1"})
        DialogScript::expectInputBox(QString::fromLatin1(answer));
    w.cmdoblicz->Click();
    EXPECT_EQ(DialogScript::shown().at(3).defaultText, QStringLiteral("120")) << "the previous quarter's carry-over";
    EXPECT_EQ(w.lbldeklaracjavat7->Caption(), QStringLiteral("Deklaracja VAT-7K za: 02/2023"));
    EXPECT_EQ(field(w, 20), QStringLiteral("230"));
    // Stores the declaration directly, without the print button and its copies dialog.
    EXPECT_TRUE(w.PrzepiszDoTablicy());
    // The second quarter is stored under month 2 x 3 = 6, while the text field 4 holds the
    // quarter's own number, 2.
    EXPECT_EQ(StoredRows(6, 2023).size(), 54u) << "under the quarter's last month";
    EXPECT_EQ(StoredRows(5, 2023).at(62).toCurrency(), Zl("999")) << "another period's declaration untouched";
    EXPECT_EQ(VatDeclText(4), QStringLiteral("2")) << "the quarter";

    // Choosing the kind again puts the quarter list back to its first quarter.
    w.opttyp[3].SetValue(true);
    w.opttyp[2].SetValue(true);
    EXPECT_EQ(w.lstkwartal->Text(), QStringLiteral("01"));
}

TEST_F(Window, JanuaryAsksForTheCarryOverAndANewWindowProposesAFullDeduction)
{
    frmDeklaracje &w = open();
    w.opttyp[3].SetValue(true);
    w.lstmies->SetListIndex(0);
    for (const char *answer : {"23", "23", "0"})
        DialogScript::expectInputBox(QString::fromLatin1(answer));
    // In January a message takes the place of the carry-over question, so the five dialogs are
    // three inputs, this message and the coefficient. The March computations with no stored
    // February are scripted with neither, just four inputs.
    DialogScript::expectMsgBox(forms::vbOK);
    DialogScript::expectInputBox(QStringLiteral("1"));
    w.cmdoblicz->Click();
    const auto &shown = DialogScript::shown();
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[3].prompt, QStringLiteral("Wprowadź kwotę z przeniesienia z poprzedniej deklaracji w części D.1 pole 42"));
    // No earlier declaration is stored here, so the proposed coefficient is 1, which leaves the
    // deductible VAT whole.
    EXPECT_EQ(shown[4].defaultText, QStringLiteral("1"));
    EXPECT_EQ(field(w, 42), QStringLiteral("0"));
}

TEST_F(Window, TheYearListRunsToTheCurrentYearAndShowsTheWorkingOne)
{
    frmDeklaracje &w = open();
    EXPECT_EQ(w.lstrok->List(0), QStringLiteral("1999"));
    EXPECT_EQ(w.lstrok->List(w.lstrok->ListCount() - 1), QStringLiteral("2024"));
    EXPECT_EQ(w.lstrok->Text(), QStringLiteral("2023"));
    EXPECT_EQ(w.lstmies->Text(), QStringLiteral("Marzec")) << "the current month";

    // Another year: the warning, then the declaration goes on.
    w.opttyp[3].SetValue(true);
    w.lstrok->SetText(QStringLiteral("2024"));
    // The warning about the year comes before the questions, so it is queued ahead of the answers.
    DialogScript::expectMsgBox(forms::vbOK);
    for (const char *answer : {"23", "23", "0", "1"})
        DialogScript::expectInputBox(QString::fromLatin1(answer));
    w.cmdoblicz->Click();
    EXPECT_EQ(DialogScript::shown().at(0).prompt, QStringLiteral("Zmień rok podatkowy na bieżący"));
    EXPECT_EQ(DialogScript::shown().at(0).title, QStringLiteral("Błędny rok podatkowy"));
    EXPECT_TRUE(w.Kartka[2].Visible());

    // Storing it would put the working year's figures under 2024: refused, nothing stored.
    DialogScript::expectMsgBox(forms::vbOK);
    w.cmdzapiszvat7->Click();
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Zmień rok podatkowy na bieżący"));
    // The month list still stands on March, so month 3 of 2024 is where a wrongly stored
    // declaration would be found.
    EXPECT_FALSE(LoadVatField(common::CompanyDb, 3, 2024, 62).has_value());

    // Before VAT in the registers: September 2003 gives nothing.
    w.cmdkoniecvat7->Click();
    w.lstrok->SetText(QStringLiteral("2003"));
    w.lstmies->SetListIndex(8);
    // One message and no answers: the computation stops before its first question, and the choice
    // page stays in view.
    DialogScript::expectMsgBox(forms::vbOK);
    w.cmdoblicz->Click();
    EXPECT_TRUE(w.Kartka[0].Visible());
}

TEST_F(Window, AFieldThatIsNoAmountIsRefusedAndTheTabsMoveOn)
{
    frmDeklaracje &w = open();
    w.opttyp[3].SetValue(true);
    for (const char *answer : {"23", "23", "0", "1"})
        DialogScript::expectInputBox(QString::fromLatin1(answer));
    w.cmdoblicz->Click();
    // The refusal is shown from within the lost-focus handler, so its answer is queued before the
    // field is left.
    DialogScript::expectMsgBox(forms::vbOK);
    leave(w, 20, QStringLiteral("12a"));
    EXPECT_EQ(DialogScript::last().prompt, common::NamingField(QStringLiteral("'12a' nie jest kwotą."), w.txtKwota[20]));
    EXPECT_EQ(field(w, 20), QStringLiteral("12a"));
    EXPECT_EQ(field(w, 41), QStringLiteral("0")) << "nothing recomputed";
    // A space between thousands is accepted, and the total in field 41 follows again once the text
    // is an amount.
    leave(w, 20, QStringLiteral("1 000"));
    EXPECT_EQ(field(w, 41), QStringLiteral("1000"));

    w.ZakladkiVat7->SetTab(0);
    // The value equals the total already shown, so what is tested is the move to the next tab and
    // not a new amount.
    leave(w, 41, QStringLiteral("1000"));
    EXPECT_EQ(w.ZakladkiVat7->Tab(), 1);
    leave(w, 51, QStringLiteral("0"));
    EXPECT_EQ(w.ZakladkiVat7->Tab(), 2);
}

TEST_F(Window, ThePitKindsOpenThePitWindows)
{
    // Set before the window opens, since the visibility of the kinds is checked straight after
    // opening.
    lidrano::Books().KeepsKsiega = false;
    frmDeklaracje &w = open();
    EXPECT_FALSE(w.opttyp[0].Visible());
    EXPECT_FALSE(w.opttyp[4].Visible());
    EXPECT_TRUE(w.opttyp[0].Value()) << "still the chosen kind";
    EXPECT_FALSE(w.opttyp[5].Enabled()) << "VAT-UE is offered but cannot be chosen";
    int opened = 0;
    // A counter stands in for the PIT-5 window, so the test sees that it was asked for without
    // building it.
    lidrano::RegisterWindow(QStringLiteral("frmdeklaracjapit5"), [&](int) { ++opened; });
    w.cmdoblicz->Click();
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(common::QuarterlyPit);
    w.opttyp[6].SetValue(true);
    // Choosing the quarterly kind sets the shared flag at once, before the button is clicked.
    EXPECT_TRUE(common::QuarterlyPit);
    w.cmdoblicz->Click();
    EXPECT_EQ(opened, 2);
    // The PIT-5L kinds open the PIT-5L window, the quarterly one with QuarterlyPit set.
    int openedL = 0;
    lidrano::RegisterWindow(QStringLiteral("frmdeklaracjapit5L"), [&](int) { ++openedL; });
    // The flag is still set from the quarterly PIT-5, so this also checks that a monthly kind
    // clears it.
    w.opttyp[4].SetValue(true);
    w.cmdoblicz->Click();
    EXPECT_EQ(openedL, 1);
    EXPECT_FALSE(common::QuarterlyPit);
    w.opttyp[7].SetValue(true);
    w.cmdoblicz->Click();
    EXPECT_EQ(openedL, 2);
    EXPECT_TRUE(common::QuarterlyPit);
    EXPECT_EQ(opened, 2) << "the PIT-5 window stays closed";
}

TEST_F(Window, EveryCaptionFitsItsControl)
{
    frmDeklaracje &w = open();
    // Qt may put off applying the style and its fonts until a widget is first shown; polishing now
    // makes the texts be measured in their final font.
    w.ensurePolished();
    // Measured before the optional pictures, which switch pages and tabs, so the verdict is the
    // same whether they are saved or not.
    const auto problems = forms::TextFitProblems(w);
    // DECL_PNG names the directory for the pictures: the choice page, then one for each of the
    // three tabs, pola0.png to pola2.png. When it is unset or empty, nothing is written.
    if (!qEnvironmentVariableIsEmpty("DECL_PNG")) {
        w.SaveImage(qEnvironmentVariable("DECL_PNG") + QStringLiteral("/wybor.png"));
        w.Kartka[0].SetVisible(false);
        w.Kartka[2].SetVisible(true);
        for (int t = 0; t < 3; ++t) {
            w.ZakladkiVat7->SetTab(t);
            w.SaveImage(qEnvironmentVariable("DECL_PNG") + QStringLiteral("/pola%1.png").arg(t));
        }
    }
    EXPECT_TRUE(problems.empty()) << forms::DescribeTextFitProblems(w.Name(), problems).toStdString();
}

} // namespace
