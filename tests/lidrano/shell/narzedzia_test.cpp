#include "common/session.h"
#include "common/settings.h"
#include "support/company.h"
#include "../ledger/ledger_support.h"
#include "common/closedperiod.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/books/numbering.h"
#include "lidrano/shell/narzedzia.h"

namespace {

using companytest::Company;
using forms::DialogScript;
using lidrano::FrmNarzedzia;

class Narzedzia : public Company {};

TEST_F(Narzedzia, YearChangeReloadsRatesCountersAndLabel)
{
    common::SaveCompanySetting(QStringLiteral("RokPodatkowy"), 2023);
    Books(2022).Add(testsupport::SaleRow(7, testsupport::Day(2022, 5, 1)));
    Exec(QStringLiteral("UPDATE stale22 SET wartosc=21 WHERE id=31"));
    int closed = 0;
    QString label;
    lidrano::CompanyHooks().closeAllWindows = [&] { ++closed; };
    lidrano::CompanyHooks().setYearLabel = [&](const QString &t) { label = t; };
    FrmNarzedzia &f = FrmNarzedzia::Instance();
    EXPECT_EQ(f.lstrok->Text(), QStringLiteral("2023"));
    EXPECT_EQ(f.lstkasujrok->Text(), QStringLiteral("2022"));
    f.lstrok->SetText(QStringLiteral("2022"));
    f.cmdzastosujrok->Click();
    EXPECT_EQ(common::Session().TaxYear, 2022);
    EXPECT_EQ(common::GetCompanySetting(QStringLiteral("RokPodatkowy")), QStringLiteral("2022"));
    EXPECT_EQ(lidrano::Books().VatRates[1], QStringLiteral("21"));
    EXPECT_EQ(lidrano::Books().RyczaltRates[2], QStringLiteral("5,5"));
    EXPECT_EQ(lidrano::Books().EwidSprzNextLp, 8);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(label, QStringLiteral("Rok podatkowy: 2022"));

    // A year whose tables the company does not have is refused.
    f.lstrok->SetText(QStringLiteral("2005"));
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdzastosujrok->Click();
    EXPECT_EQ(common::Session().TaxYear, 2022);
}

TEST_F(Narzedzia, DeletesEveryTickedCategoryAndReopens)
{
    Exec(QStringLiteral("INSERT INTO kontrahenci (nazwa) VALUES ('ABC')"));
    Exec(QStringLiteral("INSERT INTO rsprzedaz (nazwa) VALUES ('Usługi')"));
    Exec(QStringLiteral("INSERT INTO rzakup (nazwa) VALUES ('Towary')"));
    int reopened = 0;
    lidrano::CompanyHooks().reopenCompany = [&] { ++reopened; };
    FrmNarzedzia &f = FrmNarzedzia::Instance();
    f.chkcokasowac[2].SetValue(forms::vbChecked);
    f.chkcokasowac[3].SetValue(forms::vbChecked);
    for (int i = 0; i < 4; ++i)
        DialogScript::expectMsgBox(forms::vbYes);
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdkasujdane->Click();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM kontrahenci")).toLong(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM rsprzedaz")).toLong(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM rzakup")).toLong(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM firma")).toLong(), 1);
    EXPECT_TRUE(DialogScript::last().prompt.contains(QStringLiteral("Słowniki kontrahentów")));
    EXPECT_TRUE(DialogScript::last().prompt.contains(QStringLiteral("Słowniki rodzajów operacji")));
    EXPECT_EQ(reopened, 1);
}

// Deleting the company's data leaves nothing that names the company.
TEST_F(Narzedzia, DeletedCompanyDataAreNotShownAgain)
{
    ASSERT_EQ(common::Company().name, QStringLiteral("Firma testowa"));
    lidrano::DeleteCompanyData(2023, {false, false, false, true});
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM firma")).toLong(), 0);
    EXPECT_FALSE(common::Company().present);
    EXPECT_TRUE(common::Company().name.isEmpty());
}

TEST_F(Narzedzia, NoTickOrANoDeletesNothing)
{
    Exec(QStringLiteral("INSERT INTO kontrahenci (nazwa) VALUES ('ABC')"));
    FrmNarzedzia &f = FrmNarzedzia::Instance();
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdkasujdane->Click();
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Nie zaznaczyłeś żadnej opcji"));
    f.chkcokasowac[2].SetValue(forms::vbChecked);
    DialogScript::expectMsgBox(forms::vbYes);
    DialogScript::expectMsgBox(forms::vbYes);
    DialogScript::expectMsgBox(forms::vbNo);
    f.cmdkasujdane->Click();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM kontrahenci")).toLong(), 1);
}

TEST_F(Narzedzia, TypedDateAndCountAreChecked)
{
    FrmNarzedzia &f = FrmNarzedzia::Instance();
    f.txtDataDzis->SetText(QStringLiteral("32-13-2024"));
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdzastosujdata->Click();
    EXPECT_EQ(common::WorkDate, vb::DateSerial(2024, 3, 15));
    f.txtDataDzis->SetText(QStringLiteral("01-02-2024"));
    f.cmdzastosujdata->Click();
    EXPECT_EQ(common::WorkDate, vb::DateSerial(2024, 2, 1));

    f.TxtStaliKontrahenciIle->SetText(QStringLiteral("dużo"));
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdzastosujkontrahenci->Click();
    EXPECT_EQ(lidrano::Books().FixedPartnerCount, 0);
    f.TxtStaliKontrahenciIle->SetText(QStringLiteral("15"));
    f.cmdzastosujkontrahenci->Click();
    EXPECT_EQ(lidrano::Books().FixedPartnerCount, 15);
    EXPECT_EQ(common::GetCompanySetting(QStringLiteral("StaliKontrahenciIle")), QStringLiteral("15"));
}

TEST_F(Narzedzia, ClosedPeriodMovesTheSortMonth)
{
    FrmNarzedzia &f = FrmNarzedzia::Instance();
    f.lstmiesiaczamk->SetListIndex(11);
    f.lstrokzamk->SetText(QStringLiteral("2023"));
    f.cmdZamknij->Click();
    EXPECT_EQ(f.lstmiesiacsort->ListIndex(), 0);
    EXPECT_EQ(common::GetCompanySetting(QStringLiteral("ZamknietyMiesiac")), QStringLiteral("12"));
    f.lstmiesiaczamk->SetListIndex(2);
    f.cmdZamknij->Click();
    EXPECT_EQ(f.lstmiesiacsort->ListIndex(), 3);
}

TEST_F(Narzedzia, RenumberingAYearAsksFirstThenRunsInOneTransaction)
{
    auto add = [&](const char *table, int lp, int month, int day) {
        testsupport::AddColumns(common::CompanyDb, QString::fromLatin1(table),
                                {{QStringLiteral("lp"), lp}, {QStringLiteral("miesiac"), month},
                                 {QStringLiteral("data_zdarzenia"), vb::DateSerial(2023, month, day)},
                                 {QStringLiteral("nr_dowodu"), QStringLiteral("x")}});
    };
    auto numbers = [&](const char *table) {
        QList<int> out;
        dao::Recordset rs = common::CompanyDb.OpenRecordset(QStringLiteral("SELECT lp FROM %1 ORDER BY data_zdarzenia").arg(QLatin1String(table)),
                                                            dao::dbOpenSnapshot);
        for (; !rs.EOF(); rs.MoveNext())
            out << rs["lp"].Value().toLong();
        rs.Close();
        return out;
    };
    add("ksiega23", 9, 1, 20);
    add("ksiega23", 4, 1, 10);
    add("ewidzak_vat23", 5, 2, 1);
    add("ewidzak_vat23", 2, 3, 1);

    FrmNarzedzia &f = FrmNarzedzia::Instance();
    f.lstmiesiacsort->SetListIndex(0);
    for (forms::CheckBox *c : {f.chksortksiega, f.chksortewidsprz, f.chksortewidzakup})
        c->SetValue(forms::vbChecked);
    // The sales register has no rows: said first; then the two questions; then the work.
    DialogScript::expectMsgBox(forms::vbOK);
    DialogScript::expectInputBox(QStringLiteral("100"));
    DialogScript::expectInputBox(QStringLiteral("200"));
    f.cmdsortuj->Click();
    ASSERT_EQ(DialogScript::shown().size(), 3u);
    EXPECT_EQ(DialogScript::shown()[0].prompt, QStringLiteral("Brak zapisów w tabeli ewidsprz_vat23"));
    EXPECT_EQ(numbers("ksiega23"), (QList<int>{100, 101}));
    EXPECT_EQ(numbers("ewidzak_vat23"), (QList<int>{200, 201}));
    EXPECT_EQ(lidrano::Books().KsiegaNextLp, 102);

    // A register that cannot be renumbered leaves the other one as it was too.
    Exec(QStringLiteral("CREATE UNIQUE INDEX ulp ON ewidzak_vat23 (lp)"));
    add("ewidzak_vat23", 250, 2, 1);   // its new number, 201, is still held by the March row
    lidrano::RenumberPlan ledger = lidrano::PlanRenumber(QStringLiteral("ksiega23"), 1, true, 1);
    lidrano::RenumberPlan purchases = lidrano::PlanRenumber(QStringLiteral("ewidzak_vat23"), 2, true, 3);
    ledger.start = 1;
    purchases.start = 200;
    lidrano::RenumberRequest request;
    request.fromMonth = 1;
    EXPECT_THROW(lidrano::RenumberYear({ledger, purchases}, request), vb::VbError);
    EXPECT_EQ(numbers("ksiega23"), (QList<int>{100, 101}));
    EXPECT_FALSE(common::CompanyDb.InTransaction());
}

TEST_F(Narzedzia, MileageRenumberedInDateOrder)
{
    Exec(QStringLiteral("INSERT INTO KM_ewid (lp, data) VALUES (9, #2023-04-10#)"));
    Exec(QStringLiteral("INSERT INTO KM_ewid (lp, data) VALUES (5, #2023-04-02#)"));
    Exec(QStringLiteral("INSERT INTO KM_ewid (lp, data) VALUES (12, #2023-05-01#)"));
    lidrano::RenumberKilometrowka(4);
    dao::Recordset rs = common::CompanyDb.OpenRecordset(QStringLiteral("SELECT lp FROM KM_ewid ORDER BY data"), dao::dbOpenSnapshot);
    QList<int> lps;
    for (; !rs.EOF(); rs.MoveNext())
        lps << rs["lp"].Value().toLong();
    EXPECT_EQ(lps, (QList<int>{5, 6, 7}));
}

} // namespace

namespace {

class ClosingThePeriod : public ledgertest::Ledger {};

// The tools' closing is seen by the very next save: the company is not opened again for it.
TEST_F(ClosingThePeriod, ASaveIntoAMonthJustClosedIsRefused)
{
    common::SaveCompanySetting(QStringLiteral("ZamknietyRok"), 2022);
    common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), 12);
    AddPartner(QStringLiteral("ABC"));
    lidrano::Books().KsiegaNextLp = 1;
    ledgertest::ScriptedSaveDialog dialog;
    ASSERT_EQ(Save(Sale(QStringLiteral("FV/1"), QStringLiteral("ABC"), 5), dialog).status, lidrano::SaveStatus::Saved);

    EXPECT_EQ(lidrano::ApplyClosedPeriod(5, 2023), 6);
    const common::ClosedPeriod closed = common::ReadClosedPeriod();
    EXPECT_EQ(closed.year, 2023);
    EXPECT_EQ(closed.month, 5);
    EXPECT_EQ(Save(Sale(QStringLiteral("FV/2"), QStringLiteral("ABC"), 5, 31), dialog).status, lidrano::SaveStatus::PeriodClosed);
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(Save(Sale(QStringLiteral("FV/3"), QStringLiteral("ABC"), 6, 1), dialog).status, lidrano::SaveStatus::Saved);
    EXPECT_EQ(Count(), 2);

    // The tools show the period just closed.
    FrmNarzedzia &f = FrmNarzedzia::Instance();
    EXPECT_EQ(f.lstmiesiaczamk->ListIndex(), 4);
    EXPECT_EQ(f.lstrokzamk->Text(), QStringLiteral("2023"));
}

} // namespace
