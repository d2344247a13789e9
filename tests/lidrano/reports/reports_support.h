#pragma once
// Shared by the tests of lidrano's reports: the company fixture of the shell's tests (a company
// database made by the creation and raised by the upgrade once per test program, copied for
// each test, open as CompanyDb for 2023, a fixed clock, scripted dialogs) with lidrano's reports
// installed, and the books entered with plain INSERTs.
#include "common/messages.h"
#include "common/report/frmraport.h"
#include "support/company.h"
#include "lidrano/modules/modules.h"
#include "lidrano/reports/reports.h"
#include "lidrano/reports/sums.h"
#include "lidrano/shell/okna.h"
#include "platform/vb/vbfunc.h"

namespace reporttest {

inline vb::Currency Zl(const char *amount)
{
    vb::Currency c;
    vb::Currency::parse(QString::fromLatin1(amount), c);
    return c;
}

inline vb::Variant Day(int y, int m, int d) { return vb::Variant(vb::DateSerial(y, m, d)); }

// A ledger row: the money columns 7 to 16 in order.
struct KsiegaRow {
    int lp, miesiac;
    vb::Variant data;
    const char *nazwa;
    std::array<const char *, 10> kol;
    int korekta = 0, grupa = 0;
};

// A register row (sales or purchases).
struct RejestrRow {
    int lp, miesiac;
    vb::Variant data;
    const char *nr, *nazwa;
    const char *netto, *vat, *brutto, *zaplacono, *pozostalo;
    int korekta = 0, grupa = 0;
    int raportFisk = 0;               // sales
    int opis = 0, przeznaczenie = 0;  // purchases
    const char *slot = "netto1";      // the sales rate slot that holds the amounts ("netto0_kraj", "sprz_zw" ...)
};

class Company : public companytest::Company {
protected:
    void SetUp() override
    {
        companytest::Company::SetUp();
        common::ResetBusyCursor();
        lidrano::ResetShellRegistry();
        forms::DialogScript::setFailureHandler([](const QString &m) { ADD_FAILURE() << m.toStdString(); });
        lidrano::InstallModules();
    }
    void TearDown() override
    {
        forms::DialogScript::setFailureHandler({});
        common::report::SetReportProgram({});
        lidrano::ResetShellRegistry();
        lidrano::reports::SetSumsServices({});
        common::ResetBusyCursor();
        companytest::Company::TearDown();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The month as given, whatever the date (a row may disagree, as a file changed by hand does).
    void Insert(const KsiegaRow &r)
    {
        lidrano::KsiegaRow row = testsupport::InMonth(testsupport::LedgerRow(r.lp), 2023, r.miesiac);
        row.data = r.data.toDate();
        row.kontrahentNazwa = QString::fromUtf8(r.nazwa);
        row.kontrahentUlica = QStringLiteral("ul. ") + QString::fromUtf8(r.nazwa);
        row.kontrahentMiasto = QStringLiteral("Miasto");
        row.korekta = std::int16_t(r.korekta);
        row.grupa = std::int16_t(r.grupa);
        vb::Currency *kol[] = {&row.sprzedazTowarow, &row.sprzedazPozostale, &row.sprzedazRazem, &row.zakupTowarow,
                               &row.kosztyUboczne, &row.reprezentacja, &row.wynagrodzenia, &row.pozostaleWydatki,
                               &row.kosztyRazem, &row.kol16};
        for (std::size_t i = 0; i < r.kol.size(); ++i)
            *kol[i] = Zl(r.kol[i]);
        Books().Add(row);
    }

    // A register row of the month as given, whatever its date.
    template <class Row>
    static Row RegisterOf(const RejestrRow &r)
    {
        Row row = testsupport::InMonth(testsupport::RegisterRow<Row>(r.lp, r.data.toDate(), QString::fromUtf8(r.nr)), 2023,
                                       r.miesiac);
        row.kontrahentNazwa = QString::fromUtf8(r.nazwa);
        row.nettoRazem = Zl(r.netto);
        row.vatRazem = Zl(r.vat);
        row.bruttoRazem = Zl(r.brutto);
        row.zaplacono = Zl(r.zaplacono);
        row.pozostalo = Zl(r.pozostalo);
        row.korekta = std::int16_t(r.korekta);
        row.grupa = std::int16_t(r.grupa);
        return row;
    }

    void InsertSprzedaz(const RejestrRow &r)
    {
        lidrano::SprzedazRow row = RegisterOf<lidrano::SprzedazRow>(r);
        row.raportFisk = std::int16_t(r.raportFisk);
        const QString slot = QString::fromLatin1(r.slot);
        testsupport::SetColumn(row, slot, Zl(r.netto));
        if (slot.startsWith(QStringLiteral("netto")) && slot.size() == 6) {
            testsupport::SetColumn(row, QStringLiteral("vat") + slot.right(1), Zl(r.vat));
            testsupport::SetColumn(row, QStringLiteral("brutto") + slot.right(1), Zl(r.brutto));
        }
        Books().Add(row);
    }

    void InsertZakup(const RejestrRow &r)
    {
        lidrano::ZakupRow row = RegisterOf<lidrano::ZakupRow>(r);
        row.opisZakupu = std::int16_t(r.opis);
        row.przeznaczenie = std::int16_t(r.przeznaczenie);
        Books().Add(row);
    }

    // The small books of the report tests (hand computations in the tests).
    void EnterBooks()
    {
        const KsiegaRow ksiega[] = {
            {1, 1, Day(2023, 1, 10), "Alfa", {"100", "20", "120", "0", "0", "0", "0", "0", "0", "0"}, 0, 0},
            {2, 1, Day(2023, 1, 20), "Beta", {"0", "0", "0", "50", "5", "0", "0", "0", "0", "0"}, 0, 1},
            {3, 2, Day(2023, 2, 5), "Gamma", {"0", "0", "0", "0", "0", "10", "200", "30.005", "240.005", "0"}, 0, 0},
            {4, 2, Day(2023, 2, 28), "Alfa", {"300", "0", "300", "0", "0", "0", "0", "0", "0", "7.5"}, 0, 1},
            {5, 2, Day(2023, 2, 28), "Korekta", {"-50", "0", "-50", "0", "0", "0", "0", "0", "0", "0"}, 1, 0},
            {6, 3, Day(2023, 3, 1), "Delta", {"0", "0", "0", "0", "12.34", "0", "0", "0", "0", "0"}, 0, 0},
            {7, 3, Day(2023, 3, 2), "Eps", {"0", "40", "0", "0", "0", "0", "0", "0", "0", "0"}, 0, 0},
            {8, 0, Day(2023, 12, 31), "Zeta", {"1000", "0", "1000", "0", "0", "0", "0", "0", "0", "0"}, 0, 2},
        };
        for (const KsiegaRow &r : ksiega)
            Insert(r);
        RejestrRow sprzedaz[] = {
            {1, 1, Day(2023, 1, 15), "FV/1", "Alfa", "100", "22", "122", "122", "0", 0, 0, 0},
            {2, 1, Day(2023, 1, 31), "FV/2", "Beta", "200", "14", "214", "0", "214", 0, 1, 0},
            {3, 2, Day(2023, 2, 10), "KOR/1", "Alfa", "-50", "-11", "-61", "0", "-61", 1, 0, 0},
            {4, 2, Day(2023, 2, 11), "PAR/1", "", "40", "0", "40", "40", "0", 0, 0, 1},
            {5, 3, Day(2023, 3, 5), "FV/3", "Gamma", "10.004", "0", "10.004", "20", "-9.996", 0, 0, 0},
            {6, 2, Day(2023, 3, 31), "FV/4", "Delta", "50", "8.5", "58.5", "10", "48.5", 0, 2, 0},
        };
        sprzedaz[1].slot = "netto2";
        sprzedaz[3].slot = "sprz_zw";
        sprzedaz[4].slot = "netto0_kraj";
        sprzedaz[5].slot = "netto3";
        for (const RejestrRow &r : sprzedaz)
            InsertSprzedaz(r);
        RejestrRow zakup[] = {
            {1, 1, Day(2023, 1, 5), "Z/1", "Hurt", "100", "23", "123", "123", "0", 0, 0},
            {2, 2, Day(2023, 2, 6), "Z/2", "Media", "200", "46", "246", "100", "146", 0, 0},
            {3, 2, Day(2023, 2, 7), "ZK/1", "Hurt", "-10", "-2.3", "-12.3", "0", "-12.3", 1, 1},
            {4, 3, Day(2023, 3, 8), "Z/3", "Maszyny", "1000", "230", "1230", "0", "1230", 0, 1},
        };
        const int opis[] = {0, 1, 0, 2}, przeznaczenie[] = {0, 1, 2, 0};
        for (int i = 0; i < 4; ++i) {
            zakup[i].opis = opis[i];
            zakup[i].przeznaczenie = przeznaczenie[i];
            InsertZakup(zakup[i]);
        }
    }

    static common::report::ReportCriteria Rok(int rok = 2023)
    {
        common::report::ReportCriteria k;
        k.okres = common::report::ReportCriteria::Okres::Rok;
        k.rok = rok;
        return k;
    }
    static common::report::ReportCriteria Miesiac(int m)
    {
        common::report::ReportCriteria k;
        k.okres = common::report::ReportCriteria::Okres::Miesiac;
        k.miesiac = m;
        return k;
    }

    common::report::Rows Raport(int nr, const common::report::ReportCriteria &k)
    {
        common::report::Rows out;
        lidrano::reports::ObliczRaport(nr, lidrano::reports::ReportContext{common::CompanyDb, k, 2023}, out);
        return out;
    }

};

inline QStringList FirstColumn(const common::report::Rows &r)
{
    QStringList out;
    for (const common::report::Line &l : r.rows)
        out << l.text;
    return out;
}

inline QStringList TotalsText(const common::report::Rows &r)
{
    QStringList out;
    for (const common::report::Line &l : r.totals)
        out << l.text + QStringLiteral(" = ") + l.cells.value(0);
    return out;
}

} // namespace reporttest
