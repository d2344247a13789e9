// Form, list and format helpers: names of months, dates, numbers and amounts for display,
// typed amounts, the fixed lists, placing forms and bringing them up.
#include "common/fieldcheck.h"
#include "platform/forms/mdi.h"
#include "platform/vb/error.h"
#include "platform/vb/locale.h"
#include "windows_support.h"

namespace commontest {

using FormHelpers = Windows;

namespace {
class frmListy : public forms::Form {
public:
    frmListy() : Form(QStringLiteral("frmListy"))
    {
        using forms::Kind;
        createControls({
            {Kind::ComboBox, "lstrok", -1, "", 120, 120, 1500, 315},
            {Kind::ComboBox, "lstmies", -1, "", 120, 600, 1500, 315},
            {Kind::ListBox, "lstlista", -1, "", 120, 1080, 1500, 1200},
        });
        bind(lstrok, QStringLiteral("lstrok"));
        bind(lstmies, QStringLiteral("lstmies"));
        bind(lstlista, QStringLiteral("lstlista"));
        lstrok->SetStyle(forms::vbComboDropdownList);
        Move(0, 0, 3000, 3000);
    }
    forms::ComboBox *lstrok = nullptr, *lstmies = nullptr;
    forms::ListBox *lstlista = nullptr;
};

QStringList items(const forms::ListControl &box)
{
    QStringList out;
    for (int i = 0; i < box.ListCount(); ++i)
        out << box.List(i);
    return out;
}
} // namespace

TEST(FormText, MonthNamesDatesAndNumbers)
{
    EXPECT_EQ(common::GetMonthName(0), "");
    EXPECT_EQ(common::GetMonthName(13), "");
    EXPECT_EQ(common::GetMonthName(10), "Październik");
    EXPECT_EQ(common::FormatDate(vb::Date::fromYMD(2023, 3, 5)), "05-03-2023");

    EXPECT_EQ(common::FormatNumber(vb::Variant(1234567.891), 2), "1 234 567,89");
    EXPECT_EQ(common::FormatNumber(vb::Variant(5), 0), "5,");
    EXPECT_EQ(common::FormatNumber(vb::Variant(1234.5)), "1 234,50");
    EXPECT_EQ(common::FormatNumber(vb::Variant(QStringLiteral("abc")), 2), "abc");
    EXPECT_EQ(common::FormatCurrency(vb::Variant(vb::Currency::fromRaw(12345000))), "1 234,50 zł");
    try {
        common::FormatNumber(vb::Variant(vb::NullValue{}), 2);
        ADD_FAILURE() << "Null must raise";
    } catch (const vb::VbError &e) {
        EXPECT_EQ(e.Number(), vb::err::InvalidUseOfNull);
    }
}

// An amount formatted from its own value keeps every digit; through a number of 15 digits the
// largest amounts lost their grosze.
TEST(FormText, AnAmountIsFormattedFromItsExactValue)
{
    struct Case {
        std::int64_t raw;
        const char *text;
    };
    const Case cases[] = {
        {12345000, "1 234,50 zł"},
        {-12345000, "-1 234,50 zł"},
        {0, "0,00 zł"},
        {50, "0,01 zł"},      // 0,005 rounds away from zero
        {-50, "-0,01 zł"},
        {49, "0,00 zł"},
        {1234567890123456700, "123 456 789 012 345,67 zł"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(common::FormatCurrency(vb::Currency::fromRaw(c.raw)), QString::fromUtf8(c.text));
    }
}

TEST(FormText, DateKeepsItsDashesWhateverTheRegionalSeparator)
{
    vb::locale::regional().shortDateFormat = QStringLiteral("dd.MM.yyyy");
    vb::locale::regional().dateSeparator = u'.';
    EXPECT_EQ(common::FormatDate(vb::Date::fromYMD(2023, 3, 5)), "05-03-2023");
    vb::locale::resetRegional();
}

TEST(FormText, TypedAmountsWithGroupingBlanksAndTheCurrency)
{
    struct Case {
        const char *typed;
        std::int64_t raw;
        const char *left;   // the text the caller is left with
    };
    const Case cases[] = {
        {" 1 000,50 ", 10005000, "1000,50"},
        {"1 234,50 zł", 12345000, "1234,50"},
        {"1\u00a0234,50\u00a0zł", 12345000, "1234,50"},       // grouped with no-break spaces
        {"1\u202f234\u202f567,05", 12345670500, "1234567,05"}, // narrow no-break spaces
        {"12,50zł", 125000, "12,50"},
        {"12,50 ZŁ", 125000, "12,50"},
        {"-1 234,5", -12345000, "-1234,5"},
        {"", 0, ""},
        {"   ", 0, ""},
        {"zł", 0, ""},
    };
    for (const Case &c : cases) {
        QString text = QString::fromUtf8(c.typed);
        EXPECT_EQ(c.raw, common::ParseAmountOrRaise(text).raw()) << c.typed;
        EXPECT_EQ(QString::fromUtf8(c.left), text) << c.typed;
    }
    for (const char *bad : {"12 a", "1 234,50 x", "12,5,5"}) {
        QString text = QString::fromUtf8(bad);
        EXPECT_THROW(common::ParseAmountOrRaise(text), vb::VbError) << bad;
        text = QString::fromUtf8(bad);
        EXPECT_EQ(common::ParseAmount(text), vb::Currency()) << bad;
    }
    // The box check writes the readable form back and accepts it.
    const common::FieldVerdict v = common::CheckAmountText(QStringLiteral("1\u00a0234,50 zł"));
    EXPECT_TRUE(v.ok);
    EXPECT_EQ(v.rewrite.value_or(QString()), "1234,50");
}

TEST(FormText, TypedAmountsAndBlanks)
{
    QString typed = QStringLiteral("  1 234,50 ");
    EXPECT_EQ(common::ParseAmount(typed), vb::Currency::fromRaw(12345000));
    EXPECT_EQ(typed, "1234,50") << "the caller's text is left trimmed and without blanks";
    QString letters = QStringLiteral("abc");
    EXPECT_EQ(common::ParseAmount(letters), vb::Currency());
    QString empty;
    EXPECT_EQ(common::ParseAmount(empty), vb::Currency());
    EXPECT_EQ(common::RemoveSpaces(QStringLiteral("  a b  c ")), "abc");
    QString longText = QString(300, u'1') + QStringLiteral(" 2");
    EXPECT_EQ(common::RemoveSpaces(longText), QString(300, u'1') + u'2') << "blanks past the 255th character go too";
}

TEST_F(FormHelpers, FixedLists)
{
    frmListy form;
    form.Load();
    SetToday(2024, 11, 20);

    common::FillMonthCombo(*form.lstmies, true);
    EXPECT_EQ(form.lstmies->ListCount(), 13);
    EXPECT_EQ(form.lstmies->Text(), "Listopad");
    EXPECT_EQ(form.lstmies->List(12), "-Wszystkie-");

    // The year list runs to the current year, past 2023.
    common::FillYearCombo(*form.lstrok);
    EXPECT_EQ(form.lstrok->ListCount(), 26);
    EXPECT_EQ(form.lstrok->List(0), "1999");
    EXPECT_EQ(form.lstrok->List(25), "2024");
    EXPECT_EQ(form.lstrok->Text(), "2024");
    common::FillYearCombo(*form.lstrok, true);
    EXPECT_EQ(form.lstrok->ListCount(), 52) << "the box is not cleared";

    form.lstrok->Clear();
    SetToday(2020, 6, 1);
    common::FillYearComboFrom1998(*form.lstrok);
    EXPECT_EQ(form.lstrok->ListCount(), 26);
    EXPECT_EQ(form.lstrok->Text(), "2020");

    form.lstlista->AddItem(QStringLiteral("stare"));
    common::FillQuarterMonths(*form.lstlista, 3, false);
    EXPECT_EQ(items(*form.lstlista), QStringList({"Lipiec", "Sierpień", "Wrzesień"}));
    EXPECT_EQ(form.lstlista->ListIndex(), 0);
    common::FillQuarterMonths(*form.lstlista, 4, true);
    EXPECT_EQ(items(*form.lstlista), QStringList({"Październik", "Listopad", "Grudzień", "-Wszystkie-"}));

    form.lstlista->Clear();
    common::FillQuarterCombo(*form.lstlista, true);
    EXPECT_EQ(items(*form.lstlista), QStringList({"01", "02", "03", "04", "-Wszystkie-"}));
    EXPECT_EQ(form.lstlista->ListIndex(), 0);
}

TEST_F(FormHelpers, CentringInTheMainWindowRaisesTheBusyCount)
{
    forms::MdiForm frame(QStringLiteral("frmMain"));
    frame.Load();
    frame.Show();
    common::SetMainWindow(&frame);
    forms::Form child(QStringLiteral("frmDziecko"));
    child.SetMDIChild(true);
    common::CenterInMainWindow(child, 3000, 2000);
    EXPECT_EQ(common::BusyCount(), 1);
    EXPECT_DOUBLE_EQ(child.Width(), 3000);
    EXPECT_NEAR(child.Left(), (frame.ScaleWidth() - 3000) / 2, 15);
    EXPECT_NEAR(child.Top(), (frame.ScaleHeight() - 2000) / 2, 15);
    frame.Unload();
}

// A small dialog opens over the main window, wherever the main window is on the desktop.
TEST_F(FormHelpers, DialogsOfTheirOwnAreCentredOverTheMainWindow)
{
    forms::MdiForm frame(QStringLiteral("frmMain"));
    frame.Load();
    frame.Move(1500, 900, 9000, 6000);
    frame.Show();
    common::SetMainWindow(&frame);
    forms::Form dialog(QStringLiteral("frmMaly"));
    dialog.Move(0, 0, 3000, 1500);
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        if (way == 0)
            common::CenterOnScreenIfNormal(dialog);
        else if (way == 1)
            common::CenterOnScreen(dialog, 3000, 1500);
        else
            common::CenterInMainWindow(dialog, 3000, 1500);
        // Within the few pixels of the window frames.
        EXPECT_NEAR(dialog.Left(), 1500 + (9000 - 3000) / 2, 60);
        EXPECT_NEAR(dialog.Top(), 900 + (6000 - 1500) / 2, 60);
    }
    common::SetBusyCursor(-1);
    frame.Unload();
}

TEST_F(FormHelpers, CentringOnTheScreenOnlyInTheNormalState)
{
    forms::Form form(QStringLiteral("frmMaly"));
    form.Move(0, 0, 3000, 1500);
    form.Show();
    common::CenterOnScreenIfNormal(form);
    EXPECT_NEAR(form.Left(), std::trunc((forms::Screen::Width() - form.Width()) / 2), 15);
    form.SetWindowState(forms::vbMaximized);
    const double left = form.Left();
    common::CenterOnScreenIfNormal(form);
    EXPECT_EQ(form.WindowState(), forms::vbMaximized);
    EXPECT_DOUBLE_EQ(form.Left(), left);
    form.Unload();
}

TEST_F(FormHelpers, MainWindowPlaceIsClippedToTheScreen)
{
    const QString app = QStringLiteral("Lidrano2");
    const double sw = forms::Screen::Width(), sh = forms::Screen::Height();
    vb::SaveSetting(app, QStringLiteral("Load"), QStringLiteral("Left"), 600);
    vb::SaveSetting(app, QStringLiteral("Load"), QStringLiteral("Top"), 300);
    vb::SaveSetting(app, QStringLiteral("Load"), QStringLiteral("Width"), static_cast<int>(sw) + 5000);
    vb::SaveSetting(app, QStringLiteral("Load"), QStringLiteral("Height"), 3000);
    vb::SaveSetting(app, QStringLiteral("Load"), QStringLiteral("WinState"), 1);
    forms::Form form(QStringLiteral("frmMain"));
    form.Show();
    common::RestoreMainWindow(form);
    EXPECT_EQ(form.WindowState(), forms::vbNormal) << "a minimised window comes back normal";
    EXPECT_NEAR(form.Width(), sw, 15);
    EXPECT_NEAR(form.Left(), 0, 15);
    EXPECT_NEAR(form.Top(), 300, 15);
    EXPECT_LT(3000, sh);

    // A setting that is no number leaves the window where it is.
    vb::SaveSetting(app, QStringLiteral("Load"), QStringLiteral("Width"), QStringLiteral("szeroko"));
    form.Move(1500, 1500, 4500, 3000);
    common::RestoreMainWindow(form);
    EXPECT_NEAR(form.Left(), 1500, 15);
    EXPECT_NEAR(form.Width(), 4500, 15);
    form.Unload();
}

TEST_F(FormHelpers, ShowOrActivateShowsRestoresOrBringsForward)
{
    forms::Form form(QStringLiteral("frmOkno"));
    form.Load();
    EXPECT_FALSE(common::IsFormShown(form)) << "loaded but hidden does not count as shown";
    common::ShowOrActivate(form);
    EXPECT_TRUE(common::IsFormShown(form));
    form.SetWindowState(forms::vbMinimized);
    common::ShowOrActivate(form);
    EXPECT_EQ(form.WindowState(), forms::vbNormal);
    common::ShowOrActivate(form);
    EXPECT_TRUE(common::IsFormShown(form));
    EXPECT_EQ(common::BusyCount(), 0);
    form.Unload();
}

TEST_F(FormHelpers, HideEntryFormsHidesTheRegisteredFormsAndLowersTwice)
{
    forms::Form a(QStringLiteral("frmksiegawpis")), b(QStringLiteral("FrmEwidSprzWpis"));
    a.Show();
    common::SetEntryForms({[&]() -> forms::Form & { return a; }, [&]() -> forms::Form & { return b; }});
    common::SetBusyCursor(0);
    common::SetBusyCursor(0);
    common::SetBusyCursor(0);
    common::HideEntryForms();
    EXPECT_FALSE(a.IsShown());
    EXPECT_TRUE(b.IsLoaded()) << "hiding a form that is not loaded loads it";
    EXPECT_FALSE(b.IsShown());
    EXPECT_EQ(common::BusyCount(), 1);
    common::SetEntryForms({});
    a.Unload();
    b.Unload();
}

TEST_F(FormHelpers, SelectAllTextOnADisabledBoxFailsQuietly)
{
    frmPola form;
    form.Load();
    form.txtNazwa->SetText(QStringLiteral("abc"));
    form.txtNazwa->SetEnabled(false);
    common::SelectAllText(*form.txtNazwa);
    EXPECT_EQ(form.txtNazwa->SelLength(), 3);
}

} // namespace commontest
