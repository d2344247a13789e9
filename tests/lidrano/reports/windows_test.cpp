// The report menu, the criteria window and the report window driven as the user drives them:
// choosing the period, confirming, the rows and totals shown, a further report in the open
// window, the sums rebuilt once per opening, the partners' marks left alone, failures shown
// and recovered from, the layout, the tabs, and printing from the window.
#include "common/fieldcheck.h"
#include "common/companydata.h"
#include "common/session.h"
#include "common/print/print_support.h"
#include "common/report/frmraport.h"
#include "common/report/frmraport_kryteria.h"
#include "lidrano/ledger/ksiegasumy.h"
#include "lidrano/reports/layouts.h"
#include "reports_support.h"

namespace {

using namespace reporttest;
using common::report::frmraport;
using common::report::frmraport_kryteria;
using forms::DialogScript;

class Windows : public Company {
protected:
    void SetUp() override
    {
        Company::SetUp();
        EnterBooks();
        lidrano::reports::SetSumsServices({[this](dao::Database &db, int year) {
                                               ++rebuilds;
                                               lidrano::ZapiszSumy(db, year);
                                           },
                                           {}});
    }
    // The menu entry of the report number: the criteria window set up for it, first opened on
    // the year of the books.
    frmraport_kryteria &menu(int nr)
    {
        const bool fresh = !frmraport_kryteria::IsLoadedNow();
        EXPECT_TRUE(lidrano::OpenWindow(QStringLiteral("frmraport_kryteria"), QStringLiteral("Raport kryteria"), nr));
        frmraport_kryteria &k = frmraport_kryteria::Instance();
        if (fresh)
            k.lstrok->SetText(QStringLiteral("2023"));
        return k;
    }
    QStringList items(forms::ListView &list, int column = 0)
    {
        QStringList out;
        for (int i = 1; i <= list.ListItems().Count(); ++i)
            out << (column == 0 ? list.ListItems()(i).Text() : list.ListItems()(i).SubItems(column));
        return out;
    }
    int rebuilds = 0;
};

TEST_F(Windows, AMonthChosenInTheCriteriaGivesTheReportOfThatMonth)
{
    Exec(QStringLiteral("INSERT INTO kontrahenci (nazwa, wybrany) VALUES ('Alfa', True)"));
    Exec(QStringLiteral("INSERT INTO kontrahenci (nazwa, wybrany) VALUES ('Beta', False)"));
    EXPECT_TRUE(lidrano::OpenWindow(QStringLiteral("frmraport_kryteria"), QStringLiteral("Raport kryteria"), 0));
    frmraport_kryteria &k = frmraport_kryteria::Instance();
    EXPECT_TRUE(k.IsShown());
    EXPECT_EQ(k.lstrok->Text(), QStringLiteral("2023")) << "the working year";
    EXPECT_EQ(k.lstmiesiac->Tag(), QStringLiteral("12"));
    EXPECT_EQ(k.txtdata_od->Text(), QStringLiteral("01-01-2023"));
    EXPECT_EQ(k.lstobroty->Text(), QStringLiteral("Wszystkie"));
    k.optdaty[1].SetValue(true);
    EXPECT_FALSE(k.lstrok->Enabled());
    k.lstmiesiac->SetListIndex(1);
    k.cmdOk->Click();

    EXPECT_FALSE(k.IsShown());
    EXPECT_TRUE(frmraport_kryteria::IsLoadedNow()) << "hidden, keeping its choices";
    ASSERT_TRUE(frmraport::IsLoadedNow());
    frmraport &r = frmraport::Instance();
    EXPECT_TRUE(r.IsShown());
    EXPECT_EQ(r.Lista->ColumnHeaders().Count(), 8);
    EXPECT_EQ(items(*r.Lista), QStringList{"4"});
    EXPECT_EQ(items(*r.lvPodsumowania), QStringList{"Ogółem przychody"});
    EXPECT_EQ(items(*r.lvPodsumowania, 1), QStringList{"300,00 zł"});
    EXPECT_TRUE(r.txtNaglowek->Text().contains(QStringLiteral("Raport Lidrano - przychody")));
    EXPECT_TRUE(r.txtNaglowek->Text().contains(QStringLiteral("(OKRES - Za miesiąc 2)")));
    EXPECT_TRUE(r.Lista->Visible());
    EXPECT_EQ(r.Zakladki->Tab(), 1);
    EXPECT_EQ(common::BusyCount(), 0);
    // The partners marked for other work stay marked.
    EXPECT_EQ(vb::CLng(Scalar(QStringLiteral("SELECT COUNT(*) FROM kontrahenci WHERE wybrany = True"))), 1);
}

TEST_F(Windows, AFurtherReportReusesTheWindowAndItsSumsUntilItIsClosed)
{
    menu(0).cmdOk->Click();
    EXPECT_EQ(rebuilds, 1);
    // Entered while the window is open: the list reports see it, the sums do not.
    Insert({10, 5, Day(2023, 5, 2), "Nowy", {"0", "0", "0", "0", "0", "0", "0", "5", "5", "0"}});
    menu(3).cmdOk->Click();
    frmraport &r = frmraport::Instance();
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(r.NrRaportu(), 3);
    EXPECT_EQ(r.Lista->ColumnHeaders().Count(), 5);
    EXPECT_EQ(r.Lista->ColumnHeaders()(1).Text(), QStringLiteral("Miesiąc"));
    ASSERT_EQ(r.Lista->ListItems().Count(), 12);
    EXPECT_EQ(r.Lista->ListItems()(5).SubItems(3), QStringLiteral("0,00"));
    r.Unload();
    menu(3).cmdOk->Click();
    EXPECT_EQ(rebuilds, 2);
    EXPECT_EQ(frmraport::Instance().Lista->ListItems()(5).SubItems(3), QStringLiteral("5,00"));
}

TEST_F(Windows, TheRateSlotsAreNamedByTheYearsRates)
{
    Exec(QStringLiteral("UPDATE stale23 SET wartosc = 23 WHERE id = 31"));
    menu(12).cmdOk->Click();
    forms::ColumnHeaderList &h = frmraport::Instance().Lista->ColumnHeaders();
    ASSERT_EQ(h.Count(), 15);
    const char *captions[] = {"Miesiąc", "netto23", "vat23", "netto7", "vat7", "netto17", "vat17", "netto3", "vat3"};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(h(i + 1).Text(), QString::fromUtf8(captions[i]));
    EXPECT_EQ(h(1).Width(), 795) << "800 twips as whole pixels";
}

TEST_F(Windows, ANumberWithoutAReportLeavesBothListsEmpty)
{
    menu(7).cmdOk->Click();
    frmraport &r = frmraport::Instance();
    EXPECT_EQ(r.Lista->ListItems().Count(), 0);
    EXPECT_EQ(r.lvPodsumowania->ListItems().Count(), 0);
    EXPECT_TRUE(r.Lista->Visible());
}

TEST_F(Windows, AFailingReportIsShownAndTheWindowStaysUsable)
{
    Exec(QStringLiteral("DROP TABLE ewidzak_vat23"));
    DialogScript::expectMsgBox(forms::vbOK);
    menu(11).cmdOk->Click();
    EXPECT_TRUE(DialogScript::last().prompt.startsWith(QStringLiteral("Przechwycony błąd:")));
    frmraport &r = frmraport::Instance();
    EXPECT_TRUE(r.IsShown());
    EXPECT_TRUE(r.Lista->Visible());
    EXPECT_EQ(common::BusyCount(), 0);
    // The next report works in the same window.
    menu(10).cmdOk->Click();
    EXPECT_EQ(r.Lista->ListItems().Count(), 4);
}

TEST_F(Windows, AFailingSumsRebuildIsShownAndTheWindowOpens)
{
    lidrano::reports::SetSumsServices({[](dao::Database &, int) { vb::raise(3078, QStringLiteral("brak tabeli")); }, {}});
    DialogScript::expectMsgBox(forms::vbOK);
    menu(0).cmdOk->Click();
    EXPECT_TRUE(DialogScript::last().prompt.contains(QStringLiteral("Numer: 3078")));
    EXPECT_EQ(frmraport::Instance().Lista->ListItems().Count(), 3);
    EXPECT_EQ(common::BusyCount(), 0);
}

TEST_F(Windows, TheListsFollowTheWindowsSizeAndOneAreaShowsPerTab)
{
    menu(0).cmdOk->Click();
    frmraport &r = frmraport::Instance();
    r.Move(0, 0, 12000, 8000);
    const double w = vb::Round(r.ScaleWidth()), h = vb::Round(r.ScaleHeight());
    EXPECT_NEAR(r.Lista->Width(), w - 240, 15);
    EXPECT_NEAR(r.Lista->Height(), h - 560, 15);
    EXPECT_NEAR(r.Zakladki->Width(), w - 120, 15);
    EXPECT_NEAR(r.lvPodsumowania->Width(), 8600, 15);
    r.Move(0, 0, 1500, 400);   // smaller than the margins: nothing goes negative
    EXPECT_GE(r.Lista->Width(), 0);
    EXPECT_GE(r.Lista->Height(), 0);
    for (int tab = 0; tab < 3; ++tab) {
        r.Zakladki->SetTab(tab);
        EXPECT_EQ(r.txtNaglowek->Visible(), tab == 0);
        EXPECT_EQ(r.Lista->Visible(), tab == 1);
        EXPECT_EQ(r.lvPodsumowania->Visible(), tab == 2);
    }
}

TEST_F(Windows, ThePrintButtonPrintsTheWindowInTheChosenOrientation)
{
    printer::SimulatePrinters({printtest::Device(QStringLiteral("Biuro"))});
    common::print::ResetSession();
    common::print::Session().FontDruk = QStringLiteral("Arial CE");
    menu(20).cmdOk->Click();
    frmraport &r = frmraport::Instance();
    EXPECT_EQ(r.lstOrient->Text(), QStringLiteral("Pionowo"));
    r.lstOrient->SetListIndex(1);
    printtest::ExpectCopies(1, false);
    r.cmddrukuj->Click();
    EXPECT_EQ(common::print::Session().WydrukKlucz, QStringLiteral("raport"));
    EXPECT_TRUE(common::print::Session().WydrukParametr == vb::Variant(std::int16_t(1)));
    const std::vector<printer::Document> &jobs = printtest::Printer().Jobs();
    ASSERT_EQ(jobs.size(), 1u);
    const printer::RecordedPage &page = jobs[0].pages.at(0);
    EXPECT_TRUE(page.IsLandscape());
    EXPECT_EQ(page.Texts().at(0).text, QStringLiteral("Firma testowa "));
    EXPECT_TRUE(printtest::FindText(page, QStringLiteral("Kwota faktury")));
    EXPECT_TRUE(printtest::FindText(page, QStringLiteral("FV/4")));
    EXPECT_TRUE(printtest::FindText(page, QStringLiteral("191,50 zł")));
    EXPECT_TRUE(printtest::FindText(page, QStringLiteral("strona nr: 1")));
    printer::SimulatePrinters({});
}

// The criteria open on the working year of the books and its dates, not on today's year: a
// report of the year list would otherwise read a year whose books are not open.
TEST_F(Windows, TheCriteriaOpenOnTheWorkingYearAndItsDates)
{
    ASSERT_EQ(common::Session().TaxYear, 2023);
    EXPECT_TRUE(lidrano::OpenWindow(QStringLiteral("frmraport_kryteria"), QStringLiteral("Raport kryteria"), 0));
    frmraport_kryteria &k = frmraport_kryteria::Instance();
    EXPECT_EQ(k.lstrok->Text(), QStringLiteral("2023"));
    EXPECT_EQ(k.lstmiesiac->Text(), QStringLiteral("Grudzień")) << "today (2024) is past the working year";
    EXPECT_EQ(k.lstmiesiac->Tag(), QStringLiteral("12"));
    EXPECT_EQ(k.txtdata_od->Text(), QStringLiteral("01-01-2023"));
    EXPECT_EQ(k.txtdata_do->Text(), QStringLiteral("31-12-2023"));
}

TEST_F(Windows, TheCriteriaWindowKeepsItsChoicesAndResetsThePeriodOption)
{
    frmraport_kryteria &k = menu(4);
    k.kryteria->SetTab(2);
    k.optdaty[2].SetValue(true);
    k.lstobroty->SetListIndex(1);
    k.Hide();
    menu(5);
    EXPECT_EQ(k.kryteria->Tab(), 2) << "reports 4, 5, 20 and 21 keep the tab in front";
    EXPECT_TRUE(k.optdaty[0].Value());
    EXPECT_TRUE(k.lstmiesiac->Enabled() && k.txtdata_od->Enabled() && k.lstrok->Enabled());
    EXPECT_EQ(k.lstobroty->ListIndex(), 1);
    menu(10);
    EXPECT_EQ(k.kryteria->Tab(), 0);
    const common::report::ReportCriteria c = k.Kryteria();
    EXPECT_EQ(c.okres, common::report::ReportCriteria::Okres::Rok);
    EXPECT_EQ(c.rok, 2023);
    EXPECT_EQ(c.obroty, 1);
    EXPECT_EQ(c.obrotyOpis, QStringLiteral("Obroty 2"));
}

TEST_F(Windows, AKindNamedAllIsStillAKindAndTheLastEntryIsNoFilter)
{
    Exec(QStringLiteral("UPDATE obroty SET nazwa = 'Wszystkie' WHERE id = 2"));
    frmraport_kryteria &k = menu(0);
    ASSERT_EQ(k.lstobroty->ListCount(), 4);
    k.lstobroty->SetListIndex(1);
    EXPECT_EQ(k.Kryteria().obroty, 1);
    k.cmdOk->Click();
    EXPECT_EQ(items(*frmraport::Instance().Lista), QStringList{"4"});
    menu(0).lstobroty->SetListIndex(3);
    EXPECT_EQ(k.Kryteria().obroty, -1);
}

TEST_F(Windows, OkRefusesADayRangeThatHoldsNoDate)
{
    frmraport_kryteria &k = menu(0);
    k.optdaty[2].SetValue(true);
    k.txtdata_od->SetText(QStringLiteral("31-02-2023"));
    DialogScript::expectMsgBox(forms::vbOK);
    k.cmdOk->Click();
    EXPECT_EQ(DialogScript::last().prompt, common::NamingField(QStringLiteral("'31-02-2023' nie jest datą."), *k.txtdata_od));
    EXPECT_TRUE(k.IsShown());
    EXPECT_FALSE(frmraport::IsLoadedNow());
    // A typed date is taken when OK is pressed, without leaving the box first.
    k.txtdata_od->SetText(QStringLiteral("01-01-2023"));
    k.txtdata_do->SetText(QStringLiteral("10-01-2023"));
    k.cmdOk->Click();
    EXPECT_EQ(items(*frmraport::Instance().Lista), QStringList{"1"});
    EXPECT_TRUE(frmraport::Instance().txtNaglowek->Text().contains(QStringLiteral("Za okres od 01-01-2023 do 10-01-2023")));
}

TEST_F(Windows, TheHeaderNamesTheCompanyTheReportTodayAndTheCriteria)
{
    Exec(QStringLiteral("UPDATE firma SET nazwa1 = 'S.C.', kod = '00-950', miasto = 'Warszawa', ulica = 'Długa', "
                        "nr_domu = '5', nr_lokalu = NULL"));
    common::LoadCompanyData();
    common::report::ReportCriteria k = Miesiac(5);
    k.obrotyOpis = QStringLiteral("Obroty 1");
    const common::report::Layout l =
        lidrano::reports::RaportLayout(common::CompanyDb, 1, k, 2023, vb::DateSerial(2024, 3, 15));
    const QString pad(20, u' ');
    EXPECT_EQ(l.header, QStringLiteral("Firma testowa S.C.\r\n00-950 Warszawa,Długa 5 \r\n\r\n") + pad +
                            QStringLiteral("Raport Lidrano - zakupy") + pad +
                            QStringLiteral("Na dzień 15-03-2024\r\nKRYTERIA: \r\n  (OKRES - Za miesiąc 5)\r\n"
                                           "  (Dokumenty - wszystkie)\r\n  (Kontrahenci - wszyscy)\r\n  (Obroty - Obroty 1)"));
    EXPECT_EQ(l.columns.size(), 7u);
    k.okresTab = k.kontrahenciTab = k.obrotyTab = false;
    k.obrotyOpis.clear();
    Exec(QStringLiteral("DELETE FROM firma"));
    common::LoadCompanyData();
    const QString empty = lidrano::reports::RaportLayout(common::CompanyDb, 19, k, 2023, vb::DateSerial(2024, 3, 15)).header;
    EXPECT_TRUE(empty.startsWith(QStringLiteral(" \r\n ,  \r\n\r\n"))) << "no company row: the separators alone";
    EXPECT_TRUE(empty.endsWith(QStringLiteral("KRYTERIA: \r\n")));
    EXPECT_EQ(lidrano::reports::RaportKolumny(19, {}).size(), 5u);
    EXPECT_EQ(lidrano::reports::RaportKolumny(3, {}).at(0).width, 1200);
    EXPECT_EQ(lidrano::reports::RaportKolumny(4, {}).at(0).width, 800);
}

} // namespace
