// The mileage and trip-order windows as a new user meets them: two cars set up and a month of
// trips and costs for each, the month settled and posted once (asked before a second posting),
// a driver's lump sum with days of absence, a trip order written, deleted and printed, and the
// settings refusing a rate that is no number. Every dialog is scripted.
#include "lidrano/books/bookssession.h"
#include "lidrano/printouts/printouts_support.h"
#include "common/print/frmprintkopie.h"
#include "lidrano/mileage/frmdelegacje.h"
#include "lidrano/mileage/frmkmewid.h"
#include "lidrano/mileage/frmkmryczalt.h"
#include "lidrano/mileage/frmkmustawienia.h"
#include "lidrano/mileage/kmokna.h"
#include "lidrano/mileage/kmustawienia.h"
#include "lidrano/mileage/kmwydruki.h"
#include "lidrano/shell/okna.h"
#include "common/settings.h"
#include "fakerange.h"
#include "platform/forms/textfit.h"
#include "platform/vb/app.h"
#include "support/childprocess.h"
#include "common/closedperiod.h"

namespace {

using namespace printoutstest;
using namespace lidrano::mileage;

void ExpectPreview()
{
    DialogScript::expectForm(QStringLiteral("frmPrintkopie"), [](forms::Form &f) {
        auto &d = static_cast<common::print::frmPrintkopie &>(f);
        d.chkpodglad->SetValue(forms::vbChecked);
        d.cmdok->Click();
    });
}

QStringList PreviewTexts()
{
    QStringList out;
    const common::print::PreviewPages &pages = common::print::Session().Podglad;
    for (int n = 0; n < pages.IleKartek(); ++n)
        for (const printer::TextOp &t : pages.Page(n).Page().Texts())
            out << t.text;
    return out;
}

class MileageWindows : public Printouts {
protected:
    void SetUp() override
    {
        Printouts::SetUp();
        vb::SetClock([] { return QDateTime(QDate(2023, 5, 20), QTime(10, 0)); });
        RegisterMileagePrintouts();
        RegisterMileageWindows();
        lidrano::Books().KsiegaNextLp = 1;
    }
    void TearDown() override
    {
        lidrano::ResetShellRegistry();
        Printouts::TearDown();
    }
    template <class F>
    F &Open(const char *form)
    {
        EXPECT_TRUE(lidrano::OpenWindow(QString::fromLatin1(form), QStringLiteral("Kilometrówka")));
        return F::Instance();
    }
    // A new car; an employee's unless another owner is given ("firma" 0, "właściciel" 2).
    static void Car(frmKMEwid &f, const char *make, const char *reg, const char *capacity, int owner = 1)
    {
        f.cmdNowy->Click();
        f.lstSamochody->SetText(QString::fromUtf8(make));
        f.txtSamochod[0].SetText(QString::fromUtf8(reg));
        f.txtSamochod[1].SetText(QString::fromUtf8(capacity));
        f.lstWlasciciel->SetListIndex(owner);
    }
    static void TripOf(frmKMEwid &f, const char *date, const char *route, const char *km)
    {
        f.txtDokument[2].SetText(QString::fromUtf8(date));
        f.lstTrasy->SetText(QString::fromUtf8(route));
        f.txtTrasaKM->SetText(QString::fromUtf8(km));
        f.lstCel->SetText(QStringLiteral("Klient"));
        f.cmdOK->Click();
    }
    static void CostOf(frmKMEwid &f, const char *date, const char *amount)
    {
        f.txtDokument[2].SetText(QString::fromUtf8(date));
        f.txtNumerFaktury->SetText(QStringLiteral("FV 9"));
        f.lstZaCo->SetText(QStringLiteral("Paliwo"));
        f.txtWartoscKoszty->SetText(QString::fromUtf8(amount));
        f.cmdOK->Click();
    }
};

TEST_F(MileageWindows, TwoCarsAMonthOfTripsSettledAndPostedOnce)
{
    frmKMEwid &f = Open<frmKMEwid>("frmKMEwid");
    // The rates of a company created now.
    EXPECT_EQ(f.stawka1, vb::Currency::fromRaw(8900));
    Car(f, "Opel Astra", "EL 1001", "1600");
    EXPECT_EQ(f.txtSamochod[2].Text(), QStringLiteral("1,15"));
    TripOf(f, "03-05-2023", "Łódź - Warszawa", "130");   // 149,50
    TripOf(f, "04-05-2023", "Warszawa - Łódź", "130");
    f.Zakladki->SetTab(1);
    CostOf(f, "05-05-2023", "250");
    Car(f, "Fiat 126p", "EL 2002", "650");
    EXPECT_EQ(f.txtSamochod[2].Text(), QStringLiteral("0,89"));
    f.Zakladki->SetTab(0);
    TripOf(f, "05-05-2023", "Łódź - Zgierz", "10");
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM KM_samochody")).toLong(), 2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT max(LP) FROM KM_ewid WHERE REJESTRACJA = 'EL 2002'")).toLong(), 1);
    EXPECT_EQ(f.lblSuma->Caption(), QStringLiteral("Miesiąc: Maj   Ewidencja: 8,90 zł   Koszty: 0,00 zł"));

    // The first car's settlement: May adds the lower of 299,00 and 250,00.
    f.lstSamochody->SetListIndex(0);
    f.Zakladki->SetTab(2);
    ASSERT_EQ(f.Grid->Rows(), 13);
    EXPECT_EQ(f.Grid->TextMatrix(5, 6), QStringLiteral("250,00 zł"));
    f.Grid->SetRow(5);
    f.CmdKsieguj->Click();
    EXPECT_EQ(f.txtdata->Text(), QStringLiteral("31-05-2023"));
    EXPECT_EQ(f.txtnumer->Text(), QStringLiteral("KILOM. 5/2023"));
    DialogScript::expectMsgBox(forms::vbYes);
    DialogScript::expectInputBox(QStringLiteral("1/5/KILOM/00"));
    ExpectPreview();
    f.cmdZapisz->Click();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT KOSZTY_RAZEM FROM ksiega23")).toCurrency(), vb::Currency::fromUnits(250));
    EXPECT_EQ(lidrano::Books().KsiegaNextLp, 2);
    EXPECT_TRUE(PreviewTexts().contains(QStringLiteral("Dowód wewnętrzny nr: 1/5/KILOM/00")));
    EXPECT_FALSE(f.Ksiegowanie->Visible());

    // Posting May again asks first, "Nie" by default; answered "Nie" nothing is written.
    f.CmdKsieguj->Click();
    DialogScript::expectMsgBox(forms::vbNo);
    f.cmdZapisz->Click();
    EXPECT_EQ(DialogScript::last().prompt, RepostText(5));
    EXPECT_EQ(DialogScript::last().defaultButton(), forms::vbDefaultButton2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM ksiega23")).toLong(), 1);
    EXPECT_EQ(lidrano::Books().KsiegaNextLp, 2);
    // Answered "Tak" the month takes the place of its row: still one row, number 1.
    f.CmdKsieguj->Click();
    DialogScript::expectMsgBox(forms::vbYes);
    DialogScript::expectMsgBox(forms::vbYes);
    DialogScript::expectInputBox(QStringLiteral("1/5/KILOM/00"));
    ExpectPreview();
    f.cmdZapisz->Click();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM ksiega23")).toLong(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT LP FROM ksiega23")).toLong(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT KOSZTY_RAZEM FROM ksiega23")).toCurrency(), vb::Currency::fromUnits(250));
    EXPECT_EQ(lidrano::Books().KsiegaNextLp, 2);

    // The settlement prints to the preview, the whole year.
    ExpectPreview();
    DialogScript::expectMsgBox(forms::vbYes);
    f.CMDdRUKUJ->Click();
    EXPECT_TRUE(PreviewTexts().contains(QStringLiteral("ZESTAWIENIE DOWODÓW WEWNĘTRZNYCH za rok2023")));
}

// The settlement of 2023 by owner: May's trips of 299,00 and costs of 250,00 give an
// employee's car 250,00, the owner's own car 50,00 (20 % of the costs), and a company car no
// amount, the rule named under the grid and the posting refused with the reason.
TEST_F(MileageWindows, TheSettlementFollowsTheOwnerFrom2019)
{
    frmKMEwid &f = Open<frmKMEwid>("frmKMEwid");
    Car(f, "Opel Astra", "EL 1001", "1600");
    TripOf(f, "03-05-2023", "Łódź - Warszawa", "130");
    TripOf(f, "04-05-2023", "Warszawa - Łódź", "130");
    f.Zakladki->SetTab(1);
    CostOf(f, "05-05-2023", "250");
    const QString totals = f.lblSuma->Caption();
    f.Zakladki->SetTab(2);
    struct Case {
        int owner;
        const char *may;
        QString line;
    } const cases[] = {
        {1, "250,00 zł", QString()},
        {2, "50,00 zł", ZasadaKosztowLinia(ZasadaKosztow::DwadziesciaProcent)},
        {0, "", ZasadaKosztowLinia(ZasadaKosztow::Nieustalona)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.owner);
        f.lstWlasciciel->SetListIndex(c.owner);
        EXPECT_EQ(f.Grid->TextMatrix(5, 4), QStringLiteral("299,00 zł"));
        EXPECT_EQ(f.Grid->TextMatrix(5, 6), QString::fromUtf8(c.may));
        EXPECT_EQ(f.lblSuma->Caption(), c.line.isEmpty() ? totals : c.line);
        EXPECT_TRUE(forms::TextFitProblems(f).empty());
    }
    f.Grid->SetRow(5);
    f.CmdKsieguj->Click();
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdZapisz->Click();
    EXPECT_EQ(DialogScript::last().prompt, NieustalonaText());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM ksiega23")).toLong(), 0);
    // Back on the trips the month's totals stand again.
    f.Zakladki->SetTab(0);
    EXPECT_EQ(f.lblSuma->Caption(), totals);
}

TEST_F(MileageWindows, BrowsingACarAndDeletingATripRenumbersThatCarOnly)
{
    frmKMEwid &f = Open<frmKMEwid>("frmKMEwid");
    Car(f, "Fiat", "B1", "650");
    TripOf(f, "02-05-2023", "b1", "1");
    TripOf(f, "03-05-2023", "b2", "1");
    Car(f, "Opel", "A1", "1600");
    for (const char *route : {"a1", "a2", "a3"})
        TripOf(f, "04-05-2023", route, "2");
    f.cmdPrzegladanie->Click();
    EXPECT_EQ(f.cmdPrzegladanie->Caption(), QStringLiteral("Zapis ^"));
    ASSERT_EQ(f.Grid->Rows(), 4);
    f.Grid->SetRow(1);
    DialogScript::expectMsgBox(forms::vbYes);
    f.cmdUsun->Click();
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Usunąć poz nr 1"));
    ASSERT_EQ(f.Grid->Rows(), 3);
    // The lowest number left starts the numbering again: 2 and 3 stay.
    EXPECT_EQ(f.Grid->TextMatrix(1, 0) + u',' + f.Grid->TextMatrix(2, 0), QStringLiteral("2,3"));
    f.Grid->SetRow(1);
    DialogScript::expectMsgBox(forms::vbYes);
    f.cmdUsun->Click();
    EXPECT_EQ(f.Grid->TextMatrix(1, 0), QStringLiteral("3"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Max(LP) FROM KM_ewid WHERE MARKA = 'Fiat'")).toLong(), 2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Min(LP) FROM KM_ewid WHERE MARKA = 'Fiat'")).toLong(), 1);
}

// The books of 2023 finished in January 2024: the posting is proposed on the last day of the
// month in the working year (a date of 2024 would be refused by the posting), February of 2023
// with its 28 days.
TEST_F(MileageWindows, ThePostingIsProposedInTheWorkingYearNotTodaysYear)
{
    vb::SetClock([] { return QDateTime(QDate(2024, 1, 10), QTime(10, 0)); });
    frmKMEwid &f = Open<frmKMEwid>("frmKMEwid");
    Car(f, "Opel Astra", "EL 1001", "1600");
    TripOf(f, "03-02-2023", "Łódź - Warszawa", "100");   // 115,00
    f.Zakladki->SetTab(1);
    CostOf(f, "05-02-2023", "200");
    f.Zakladki->SetTab(2);
    f.Grid->SetRow(2);
    f.CmdKsieguj->Click();
    EXPECT_EQ(f.txtdata->Text(), QStringLiteral("28-02-2023"));
    EXPECT_EQ(f.txtnumer->Text(), QStringLiteral("KILOM. 2/2023"));
    DialogScript::expectMsgBox(forms::vbYes);
    DialogScript::expectInputBox(QStringLiteral("1/2/KILOM/00"));
    ExpectPreview();
    f.cmdZapisz->Click();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT KOSZTY_RAZEM FROM ksiega23")).toCurrency(), vb::Currency::fromUnits(115));
}

// The posting panel lies over the settlement grid: it paints its own background, so that no
// row or line of the grid shows through it between its boxes.
TEST_F(MileageWindows, ThePostingPanelHidesTheGridBelowIt)
{
    frmKMEwid &f = Open<frmKMEwid>("frmKMEwid");
    Car(f, "Opel Astra", "EL 1001", "1600");
    TripOf(f, "03-05-2023", "Łódź - Warszawa", "100");
    f.Zakladki->SetTab(2);
    f.Grid->SetRow(5);
    f.CmdKsieguj->Click();
    ASSERT_TRUE(f.Ksiegowanie->Visible());
    QWidget *panel = f.Ksiegowanie->widget();
    const QRect area(panel->mapTo(&f, QPoint(0, 0)), panel->size());
    ASSERT_TRUE(f.Grid->widget()->geometry().intersects(area)) << "the panel lies over the grid";
    const QImage shot = f.grab().toImage();
    // What the panel shows where none of its boxes is: its own background alone, inside its line.
    QRegion free(area.adjusted(4, panel->fontMetrics().height() + 2, -4, -4));
    for (const QWidget *child : panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (child->isVisible())
            free -= QRect(child->mapTo(&f, QPoint(0, 0)), child->size()).adjusted(-2, -2, 2, 2);
    const QRgb background = panel->palette().color(QPalette::Window).rgb();
    int other = 0, seen = 0;
    for (const QRect &r : free)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x, ++seen)
                if (shot.pixel(int(x * shot.devicePixelRatio()), int(y * shot.devicePixelRatio())) != background)
                    ++other;
    EXPECT_GT(seen, 1000);
    EXPECT_EQ(other, 0) << "pixels of something else through the panel";
}

// "Czy wydrukować DW nr" answered "Anuluj" after a posting: the month is posted, no DW is printed
// (no copies dialog, no preview).
TEST_F(MileageWindows, CancellingTheDwNumberPrintsNothing)
{
    frmKMEwid &f = Open<frmKMEwid>("frmKMEwid");
    Car(f, "Opel Astra", "EL 1001", "1600");
    TripOf(f, "03-05-2023", "Łódź - Warszawa", "100");   // 115,00
    f.Zakladki->SetTab(1);
    CostOf(f, "05-05-2023", "200");
    f.Zakladki->SetTab(2);
    f.Grid->SetRow(5);
    f.CmdKsieguj->Click();
    DialogScript::expectMsgBox(forms::vbYes);
    DialogScript::expectInputBox(QString());
    f.cmdZapisz->Click();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT KOSZTY_RAZEM FROM ksiega23")).toCurrency(), vb::Currency::fromUnits(115));
    EXPECT_EQ(DialogScript::pending(), 0);
    ASSERT_FALSE(DialogScript::shown().empty());
    EXPECT_EQ(DialogScript::last().kind, DialogScript::Kind::InputBox);
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Czy wydrukować DW nr: "));
    EXPECT_FALSE(PreviewTexts().join(u' ').contains(QStringLiteral("Dowód wewnętrzny")));
    EXPECT_FALSE(f.Ksiegowanie->Visible());
}

TEST_F(MileageWindows, ATripInAClosedMonthKeepsWhatWasTypedAndWritesNothing)
{
    common::SaveCompanySetting(QStringLiteral("ZamknietyRok"), vb::Variant(QStringLiteral("2023")));
    common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), vb::Variant(QStringLiteral("4")));
    frmKMEwid &f = Open<frmKMEwid>("frmKMEwid");
    Car(f, "Opel", "EL 1", "1600");
    DialogScript::expectMsgBox(forms::vbOK);
    TripOf(f, "30-04-2023", "Nowa trasa", "12");
    EXPECT_EQ(DialogScript::last().title, QStringLiteral("Zamknięty okres"));
    for (const char *table : {"KM_samochody", "KM_trasy", "KM_cele", "KM_ewid"})
        EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(table)).toLong(), 0) << table;
    EXPECT_EQ(f.lstTrasy->Text(), QStringLiteral("Nowa trasa"));
    EXPECT_EQ(f.txtTrasaKM->Text(), QStringLiteral("12"));
}

// Trips of April and May saved while both were open; another program closes April while the
// window lists them (a second process writing the shared settings). Deleting April's trip: the period message a save gets, the trip and its
// number stay; May's trip is deleted as before.
TEST_F(MileageWindows, ATripOfAMonthClosedMeanwhileIsNotDeleted)
{
    common::SaveCompanySetting(QStringLiteral("ZamknietyRok"), vb::Variant(QStringLiteral("2023")));
    common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), vb::Variant(QStringLiteral("3")));
    frmKMEwid &f = Open<frmKMEwid>("frmKMEwid");
    Car(f, "Opel", "EL 1", "1600");
    TripOf(f, "28-04-2023", "a1", "10");
    TripOf(f, "02-05-2023", "a2", "10");
    f.cmdPrzegladanie->Click();
    ASSERT_EQ(f.Grid->Rows(), 3);
    const testsupport::ChildRun closing = testsupport::RunTestInChild(
        QStringLiteral("ClosingProgram.ClosesApril2023"), {{QStringLiteral("CLOSING_PROGRAM_HOME"), vb::App::DataHome()}});
    ASSERT_EQ(closing.exitCode, 0) << closing.output.toStdString();
    ASSERT_EQ(common::ReadClosedPeriod().month, 4);
    f.Grid->SetRow(1);
    DialogScript::expectMsgBox(forms::vbYes);
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdUsun->Click();
    EXPECT_EQ(DialogScript::last().title, QStringLiteral("Zamknięty okres"));
    EXPECT_EQ(DialogScript::pending(), 0);
    ASSERT_EQ(f.Grid->Rows(), 3);
    EXPECT_EQ(f.Grid->TextMatrix(1, 0) + u',' + f.Grid->TextMatrix(1, 1), QStringLiteral("1,28-04-2023"));
    f.Grid->SetRow(2);
    DialogScript::expectMsgBox(forms::vbYes);
    f.cmdUsun->Click();
    EXPECT_EQ(DialogScript::pending(), 0);
    ASSERT_EQ(f.Grid->Rows(), 2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM KM_ewid WHERE LP = 1 AND MONTH(DATA) = 4")).toLong(), 1);
}

// The other program of ATripOfAMonthClosedMeanwhileIsNotDeleted: closes the books up to April
// 2023 in the settings of the data folder named, as the closing tool does.
TEST(ClosingProgram, ClosesApril2023)
{
    const QString home = qEnvironmentVariable("CLOSING_PROGRAM_HOME");
    if (home.isEmpty())
        GTEST_SKIP() << "runs only as the other program of ATripOfAMonthClosedMeanwhileIsNotDeleted";
    qputenv("LIDRANO_HOME", home.toUtf8());
    common::SelectCompanySection(QString());
    common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), 4);
    common::SaveCompanySetting(QStringLiteral("ZamknietyRok"), 2023);
}

TEST_F(MileageWindows, ACapacityOrRateThatIsNoNumberIsRefusedNotStoredAsZero)
{
    frmKMEwid &f = Open<frmKMEwid>("frmKMEwid");
    Car(f, "Opel", "EL 1", "");
    f.Zakladki->SetTab(1);
    DialogScript::expectMsgBox(forms::vbOK);
    CostOf(f, "05-05-2023", "250");
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("'' nie jest liczbą."));
    f.Zakladki->SetTab(0);
    f.txtSamochod[1].SetText(QStringLiteral("1600"));
    f.txtSamochod[2].SetText(QStringLiteral("x"));
    DialogScript::expectMsgBox(forms::vbOK);
    TripOf(f, "05-05-2023", "Łódź - Zgierz", "10");
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("'x' nie jest liczbą."));
    for (const char *table : {"KM_samochody", "KM_koszty", "KM_ewid", "KM_trasy"})
        EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(table)).toLong(), 0) << table;
}

TEST_F(MileageWindows, DriversLumpSumWithDaysOfAbsence)
{
    Exec(QStringLiteral("UPDATE KM_ustawienia SET RYCZALT_KM = 500, RYCZALT_Dni = 22"));
    frmKMryczalt &f = Open<frmKMryczalt>("frmKMryczalt");
    EXPECT_EQ(f.txtSamochod[4].Text(), QStringLiteral("500"));
    f.lstKierowcy->SetText(QStringLiteral("Jan Nowak"));
    f.txtSamochod[3].SetText(QStringLiteral("Fiat"));
    f.txtSamochod[0].SetText(QStringLiteral("EL 7"));
    f.txtSamochod[1].SetText(QStringLiteral("1200"));
    EXPECT_EQ(f.txtSamochod[2].Text(), QStringLiteral("1,15"));
    f.txtSamochod[2].SetText(QStringLiteral("0,8358"));
    f.txtLIcz[0].SetText(QStringLiteral("2"));
    EXPECT_EQ(f.txtLIcz[1].Text(), QStringLiteral("454,55"));
    EXPECT_EQ(f.txtLIcz[2].Text(), QStringLiteral("379,91 zł"));
    f.cmdOK->Click();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT WARTOSC FROM KM_Ryczalt")).toCurrency(), vb::Currency::fromRaw(3799100));
    EXPECT_EQ(f.lstKierowcy->ListCount(), 1);
    f.Zakladki->SetTab(1);
    ASSERT_EQ(f.Grid->Rows(), 2);
    EXPECT_EQ(f.Grid->TextMatrix(1, 2), QStringLiteral("455"));
    // The driver's May settlement on the preview, the reduced km cut to whole km.
    bool asked = false;
    common::SetDateRangeDialogFactory([&asked] { return std::make_unique<mileagetest::FakeRange>(2, 5, &asked); });
    ExpectPreview();
    f.CMDdRUKUJ->Click();
    common::SetDateRangeDialogFactory({});
    EXPECT_TRUE(asked);
    EXPECT_TRUE(PreviewTexts().contains(QStringLiteral(": 454 km")));
    EXPECT_TRUE(PreviewTexts().contains(QStringLiteral(": Jan Nowak")));
}

TEST_F(MileageWindows, ALumpSumWithARateThatIsNoNumberIsRefused)
{
    frmKMryczalt &f = Open<frmKMryczalt>("frmKMryczalt");
    f.lstKierowcy->SetText(QStringLiteral("Jan Nowak"));
    f.txtSamochod[2].SetText(QStringLiteral("abc"));
    f.txtLIcz[0].SetText(QStringLiteral("0"));
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdOK->Click();
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("'abc' nie jest liczbą."));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM KM_Ryczalt")).toLong() + Scalar(QStringLiteral("SELECT count(*) FROM KM_kierowcy")).toLong(), 0);
}

// The lump sum loses 1/22 a day of absence whatever the month's working days of the settings:
// 700 km at 1,15 zł with 3 days off give 604,55 km and 695,23 zł (805,00 × 19/22), also in a
// month of 20 days (not 805,00 × 17/20 = 684,25) or with no days set; those days only tell of
// an absence longer than the month.
TEST_F(MileageWindows, TheWorkingDaysOfTheMonthDoNotChangeTheReduction)
{
    struct Case {
        int days;
        const char *absence, *km, *value;
        bool told;
    } const cases[] = {
        {20, "3", "604,55", "695,23 zł", false},
        {0, "3", "604,55", "695,23 zł", false},
        {23, "3", "604,55", "695,23 zł", false},
        // 805,00 × 1/22 = 36,59.
        {20, "21", "31,82", "36,59 zł", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.days << " days, " << c.absence << " off");
        Exec(QStringLiteral("UPDATE KM_ustawienia SET RYCZALT_KM = 700, RYCZALT_Dni = ?"), {std::int16_t(c.days)});
        frmKMryczalt &f = Open<frmKMryczalt>("frmKMryczalt");
        f.txtSamochod[2].SetText(QStringLiteral("1,15"));
        if (c.told)
            DialogScript::expectMsgBox(forms::vbOK);
        const std::size_t shown = DialogScript::shown().size();
        f.txtLIcz[0].SetText(QString::fromUtf8(c.absence));
        EXPECT_EQ(f.txtLIcz[1].Text(), QString::fromUtf8(c.km));
        EXPECT_EQ(f.txtLIcz[2].Text(), QString::fromUtf8(c.value));
        EXPECT_EQ(DialogScript::shown().size(), shown + (c.told ? 1 : 0));
        if (c.told) {
            EXPECT_EQ(DialogScript::last().prompt, AbsenceAboveDaysText());
        }
        f.Unload();
    }
}

TEST_F(MileageWindows, TripOrderWrittenPrintedAndOneOfTwoDeleted)
{
    frmDelegacje &f = Open<frmDelegacje>("frmDelegacje");
    const auto write = [&](const char *number, const char *from, const char *to) {
        f.lstNazwisko->SetText(QStringLiteral("Anna O'Hara"));
        f.txtStanowisko->SetText(QStringLiteral("kierownik"));
        f.txtNumer->SetText(QString::fromUtf8(number));
        f.lstTrasy->SetText(QStringLiteral("Gdańsk"));
        f.txtTrasaKM->SetText(QStringLiteral("340"));
        f.dataod->SetText(QString::fromUtf8(from));
        f.datado->SetText(QString::fromUtf8(to));
        f.lstCel->SetText(QStringLiteral("Targi"));
        f.lstSrodek->SetText(QStringLiteral("pociąg"));
        f.cmdOK->Click();
    };
    // A return before the departure is refused.
    DialogScript::expectMsgBox(forms::vbOK);
    write("7/2023", "10-05-2023", "09-05-2023");
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Data powrotu nie może być wcześniejsza niż data wyjazdu."));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM DEL_ewid")).toLong(), 0);
    // Saved and printed to the preview.
    DialogScript::expectMsgBox(forms::vbYes);
    ExpectPreview();
    write("7/2023", "10-05-2023", "12-05-2023");
    EXPECT_EQ(DialogScript::shown()[DialogScript::shown().size() - 2].prompt, QStringLiteral("Mam wydrukować 'Polecenie wyjazdu' nr: 7/2023"));
    EXPECT_TRUE(PreviewTexts().contains(QStringLiteral("SŁUŻBOWEGO Nr: 7/2023")));
    EXPECT_TRUE(PreviewTexts().contains(QStringLiteral("RACHUNEK KOSZTÓW PODRÓŻY")));
    // The same number again for the same person; deleting one leaves the other.
    DialogScript::expectMsgBox(forms::vbNo);
    write("7/2023", "15-05-2023", "16-05-2023");
    f.Zakladki->SetTab(1);
    ASSERT_EQ(f.Grid->Rows(), 3);
    f.Grid->SetRow(2);
    DialogScript::expectMsgBox(forms::vbYes);
    f.cmdUsun->Click();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM DEL_ewid")).toLong(), 1);
    EXPECT_EQ(f.Grid->Rows(), 2);
}

TEST_F(MileageWindows, SettingsRefuseARateThatIsNoNumber)
{
    frmKMUstawienia &f = Open<frmKMUstawienia>("frmKMUstawienia");
    EXPECT_EQ(f.txtEwid[0].Text(), QStringLiteral("0,8900"));
    EXPECT_EQ(f.txtEwidData->Text(), QStringLiteral("17-01-2023"));
    EXPECT_FALSE(f.ratesChanged);
    f.txtEwid[1].SetText(QStringLiteral("abc"));
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdOK[0].Click();
    EXPECT_TRUE(frmKMUstawienia::IsLoadedNow());
    EXPECT_EQ(ReadUstawienia(common::CompanyDb).stawka2, vb::Currency::fromRaw(11500));
    // A good rate, pushed into the cars.
    Exec(QStringLiteral("INSERT INTO KM_samochody (MARKA, REJESTRACJA, POJEMNOSC, CenaKM) VALUES ('a', '1', 1600, 1)"));
    f.txtEwid[1].SetText(QStringLiteral("0,9000"));
    DialogScript::expectMsgBox(forms::vbYes);
    f.cmdOK[0].Click();
    EXPECT_EQ(DialogScript::last().title, QStringLiteral("Zmiany ?"));
    EXPECT_FALSE(frmKMUstawienia::IsLoadedNow());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CenaKM FROM KM_samochody")).toCurrency(), vb::Currency::fromRaw(9000));
}

TEST_F(MileageWindows, AnotherCompanyOpenedClosesTheWindowsOfThePreviousOne)
{
    Open<frmKMEwid>("frmKMEwid");
    Open<frmKMryczalt>("frmKMryczalt");
    Open<frmKMUstawienia>("frmKMUstawienia");
    Open<frmDelegacje>("frmDelegacje");
    lidrano::RunCompanyOpenedListeners();
    EXPECT_FALSE(frmKMEwid::IsLoadedNow());
    EXPECT_FALSE(frmKMryczalt::IsLoadedNow());
    EXPECT_FALSE(frmKMUstawienia::IsLoadedNow());
    EXPECT_FALSE(frmDelegacje::IsLoadedNow());
}

} // namespace
