// domelta's automation object: a payment recorded with its number, contractor, line and
// balance in one transaction, refused items, the KP notice, a print failure and its retry, the
// main window's company left alone, and the balance call.
#include "server_support.h"
#include "domelta/server/serwer.h"
#include "platform/forms/dialogs.h"
#include "platform/printer/printer.h"

namespace {

using domeltatest::Zl;
using forms::DialogScript;

class Platnosc : public domeltatest::Serwer {};

TEST_F(Platnosc, AKpIsStoredWithTheRegistersNumberItsLineAndTheBalance)
{
    domelta::clsSerwer s = make();
    DialogScript::expectMsgBox(forms::vbOK);
    ASSERT_TRUE(s.WystawPlatnosc(params())) << log_.join(u'\n').toStdString();
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Zapis dokumentu KP do kasy"));
    EXPECT_EQ(DialogScript::last().title, QStringLiteral("Domelta"));

    dao::Database d = dao::DBEngine::Workspaces(0).OpenDatabase(path_);
    dao::Recordset r = d.OpenRecordset(QStringLiteral("SELECT * FROM KPKW"), dao::dbOpenSnapshot);
    ASSERT_FALSE(r.EOF());
    EXPECT_EQ(r["RODZAJ"].Value().toString(), QStringLiteral("KP"));
    EXPECT_EQ(r["NUMER"].Value().toLong(), 1);
    EXPECT_EQ(r["NUMER_R"].Value().toString(), QStringLiteral("01/2025")) << "the year of the call, not of the document";
    EXPECT_EQ(r["KLIENT_NAZWA"].Value().toString(), QStringLiteral("Hurtownia Łódź"));
    EXPECT_EQ(r["KLIENT_NAZWA1"].Value().toString(), QString());
    EXPECT_EQ(r["KLIENT_ULICA"].Value().toString(), QStringLiteral("ul. Długa 5"));
    EXPECT_EQ(r["KLIENT_KOD"].Value().toString(), QStringLiteral("90-001"));
    EXPECT_EQ(r["KLIENT_MIASTO"].Value().toString(), QStringLiteral("Łódź"));
    EXPECT_EQ(r["KLIENT_NIP"].Value().toString(), QStringLiteral("725-000-00-01"));
    EXPECT_EQ(r["OPERACJA"].Value().toString(), QString());
    EXPECT_EQ(r["NR_KASY"].Value().toLong(), 1);
    EXPECT_TRUE(r["WARTOSC"].Value().toCurrency() == Zl(12345));
    EXPECT_TRUE(r["DATA_DOKUMENTU"].Value().toDate() == vb::Date::fromYMD(2025, 6, 2));
    const long id = r["ID"].Value().toLong();
    const long klient = r["KLIENT_ID"].Value().toLong();
    r.Close();
    dao::Recordset l = d.OpenRecordset(QStringLiteral("SELECT * FROM KPKW_LISTA"), dao::dbOpenSnapshot);
    ASSERT_FALSE(l.EOF());
    EXPECT_EQ(l["KPKW_ID"].Value().toLong(), id);
    EXPECT_EQ(l["TRESC"].Value().toString(), QStringLiteral("Zapł. za f-rę VAT nr: 12/2025"));
    EXPECT_TRUE(l["WARTOSC"].Value().toCurrency() == Zl(12345));
    EXPECT_EQ(l["KONTO"].Value().toString(), QString());
    l.Close();
    dao::Recordset k = d.OpenRecordset(QStringLiteral("SELECT * FROM KONTRAHENCI"), dao::dbOpenSnapshot);
    ASSERT_FALSE(k.EOF());
    EXPECT_EQ(k["ID"].Value().toLong(), klient);
    EXPECT_EQ(k["NAZWA"].Value().toString(), QStringLiteral("Hurtownia Łódź"));
    EXPECT_EQ(k["NIP"].Value().toString(), QStringLiteral("725-000-00-01"));
    k.Close();
    d.Close();
    EXPECT_EQ(counter("NR_KP", 1), 2);
    EXPECT_EQ(counter("NR_KW", 1), 1);
    EXPECT_TRUE(stan(1) == Zl(12345));
    EXPECT_EQ(s.Dokument().numer, 1);
    EXPECT_EQ(domelta::LastNumerR(), QStringLiteral("01/2025"));
}

TEST_F(Platnosc, CallsInARowTakeConsecutiveNumbersAndMoveTheBalance)
{
    domelta::clsSerwer s = make();
    DialogScript::expectMsgBox(forms::vbOK);
    DialogScript::expectMsgBox(forms::vbOK);
    ASSERT_TRUE(s.WystawPlatnosc(params()));
    std::vector<vb::Variant> again = params();
    again[5] = QStringLiteral("HURTOWNIA łódź");   // the same contractor in other letter case
    ASSERT_TRUE(s.WystawPlatnosc(again));
    std::vector<vb::Variant> kw = params();
    kw[3] = QStringLiteral("KW");
    kw[5] = QStringLiteral("O'Brien i S-ka");      // an apostrophe is a character like any other
    ASSERT_TRUE(s.WystawPlatnosc(kw)) << "a KW is stored without the notice\n" << log_.join(u'\n').toStdString();
    EXPECT_EQ(DialogScript::pending(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MAX(NUMER) FROM KPKW WHERE RODZAJ = 'KP'")).toLong(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NUMER FROM KPKW WHERE RODZAJ = 'KW'")).toLong(), 1);
    EXPECT_EQ(count("KONTRAHENCI"), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KONTRAHENCI WHERE NAZWA = 'O''Brien i S-ka'")).toLong(), 1);
    EXPECT_TRUE(stan(1) == Zl(12345)) << "two KP raise the balance, a KW lowers it";
}

TEST_F(Platnosc, AKwForAHighRegisterTakesItsCounterAndName)
{
    domelta::clsSerwer s = make();
    std::vector<vb::Variant> p = params();
    p[3] = QStringLiteral("KW");
    p[14] = QStringLiteral("250");   // a register given as text
    // The upgrade of the first opening made registers 100 to 399.
    open();
    db().Execute(QStringLiteral("UPDATE KASY SET NR_KW = 7 WHERE ID = 250"), dao::dbFailOnError);
    db().Execute(QStringLiteral("UPDATE tWersja SET RNr1 = 'A1', RNr2 = 'K'"), dao::dbFailOnError);
    domelta::CloseCompany();
    ASSERT_TRUE(s.WystawPlatnosc(p)) << log_.join(u'\n').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT NUMER FROM KPKW")).toLong(), 7);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NUMER_R FROM KPKW")).toString(), QStringLiteral("A1/250/2025/K"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT NR_KASY FROM KPKW")).toLong(), 250);
    EXPECT_EQ(counter("NR_KW", 250), 8);
    EXPECT_TRUE(stan(250) == Zl(-12345));
}

TEST_F(Platnosc, TheTitleFollowsTheSettledDocumentsKindAndIsCutOnlyInTheLine)
{
    struct Case {
        const char *kod;
        const char *numer;
        const char *tytul;
    } const cases[] = {
        {"FVS", "12/2025", "Zapł. za f-rę VAT nr: 12/2025"},
        {"RUS", "7", "Zapł. za f-rę VAT nr: 7"},
        {"PAS", "12/2025", "Zapł. za paragon nr: 12/2025"},
        {"fvs", "12/2025", "Zapł. za: 12/2025"},
        {"", "", "Zapł. za: "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(domelta::TytulPlatnosci(QString::fromUtf8(c.kod), QString::fromUtf8(c.numer)), QString::fromUtf8(c.tytul))
            << c.kod;

    std::vector<domelta::DokumentSerwera> printed;
    domelta::clsSerwer s = make([&](const domelta::DokumentSerwera &d, dao::Database *) { printed.push_back(d); });
    std::vector<vb::Variant> p = params(true, true);
    p[11] = QString(60, QLatin1Char('9'));
    DialogScript::expectMsgBox(forms::vbOK);
    ASSERT_TRUE(s.WystawPlatnosc(p));
    const QString whole = QStringLiteral("Zapł. za f-rę VAT nr: ") + QString(60, QLatin1Char('9'));
    EXPECT_EQ(scalar(QStringLiteral("SELECT TRESC FROM KPKW_LISTA")).toString(), whole.left(50));
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].tytul, whole) << "printed whole";
}

TEST_F(Platnosc, RefusedItemsStoreNothingAndNameTheItem)
{
    struct Case {
        const char *what;
        std::size_t item;   // 1-based; 0: the list cut to 14 items
        vb::Variant value;
        const char *named;
    };
    const Case cases[] = {
        {"14 items", 0, {}, "Za mało pozycji"},
        {"path as number", 1, vb::Variant(1), "Pozycja 1"},
        {"path empty", 1, QString(), "Pozycja 1"},
        {"not a company file", 1, QStringLiteral("/nonexistent/brak.db"), "brak.db"},
        {"unknown kind", 4, QStringLiteral("KX"), "Pozycja 4"},
        {"kind in other case", 4, QStringLiteral("kp"), "Pozycja 4"},
        {"kind naming a column", 4, QStringLiteral("KP = 0, STAN"), "Pozycja 4"},
        {"item 5 not a number", 5, QStringLiteral("abc"), "Pozycja 5"},
        {"name Null", 6, vb::Variant(vb::Null), "Pozycja 6"},
        {"name as number", 6, vb::Variant(12), "Pozycja 6"},
        {"name too long", 6, QString(51, QLatin1Char('n')), "Pozycja 6"},
        {"street too long", 7, QString(41, QLatin1Char('u')), "Pozycja 7"},
        {"postal code too long", 8, QStringLiteral("90-0011"), "Pozycja 8"},
        {"city too long", 9, QString(31, QLatin1Char('m')), "Pozycja 9"},
        {"NIP too long", 10, QString(15, QLatin1Char('1')), "Pozycja 10"},
        {"kind code Null", 11, vb::Variant(vb::Null), "Pozycja 11"},
        {"amount zero", 13, vb::Variant(vb::Currency()), "Pozycja 13"},
        {"amount negative", 13, vb::Variant(-5.0), "Pozycja 13"},
        {"amount below a half grosz", 13, vb::Variant(vb::Currency::fromRaw(40)), "Pozycja 13"},
        {"amount as text", 13, QStringLiteral("123,45"), "Pozycja 13"},
        {"amount as boolean", 13, vb::Variant(true), "Pozycja 13"},
        {"date not a date", 14, QStringLiteral("32-13-2025"), "Pozycja 14"},
        {"date as number", 14, vb::Variant(45000), "Pozycja 14"},
        {"register 0", 15, vb::Variant(std::int16_t(0)), "Pozycja 15"},
        {"register too big for its column", 15, vb::Variant(300), "Pozycja 15"},
        {"register not whole", 15, vb::Variant(2.5), "Pozycja 15"},
        {"register as words", 15, QStringLiteral("jeden"), "Pozycja 15"},
        {"register not in KASY", 15, vb::Variant(std::int16_t(255)), "Pozycja 15"},
    };
    open();
    db().Execute(QStringLiteral("DELETE FROM KASY WHERE ID > 200"), dao::dbFailOnError);
    domelta::CloseCompany();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<vb::Variant> p = params();
        if (c.item)
            p[c.item - 1] = c.value;
        else
            p.resize(14);
        domelta::clsSerwer s = make();
        log_.clear();
        EXPECT_FALSE(s.WystawPlatnosc(p));
        EXPECT_TRUE(log_.join(u'\n').contains(QString::fromUtf8(c.named))) << log_.join(u'\n').toStdString();
        EXPECT_EQ(count("KPKW"), 0);
        EXPECT_EQ(count("KPKW_LISTA"), 0);
        EXPECT_EQ(count("KONTRAHENCI"), 0);
        EXPECT_EQ(counter("NR_KP", 1), 1);
        EXPECT_TRUE(stan(1) == vb::Currency());
    }
    EXPECT_EQ(DialogScript::pending(), 0);
}

TEST_F(Platnosc, ANumberTextLongerThanItsColumnIsRefusedBeforeAnythingIsWritten)
{
    open();
    db().Execute(QStringLiteral("UPDATE tWersja SET RNr1 = 'ABCDE', RNr2 = '0123456789'"), dao::dbFailOnError);
    db().Execute(QStringLiteral("UPDATE KASY SET NAZWA = 'Kasa główna sklepu' WHERE ID = 1"), dao::dbFailOnError);
    domelta::CloseCompany();
    domelta::clsSerwer s = make();
    EXPECT_FALSE(s.WystawPlatnosc(params()));
    EXPECT_EQ(DialogScript::shown().size(), 0u) << "no notice of a store that cannot be";
    EXPECT_TRUE(log_.join(u'\n').contains(QStringLiteral("NUMER_R")));
    EXPECT_EQ(count("KPKW"), 0);
    EXPECT_EQ(count("KONTRAHENCI"), 0);
    EXPECT_EQ(counter("NR_KP", 1), 1);
}

TEST_F(Platnosc, OnlyTrueOrMinusOneStoresOrPrints)
{
    struct Case {
        vb::Variant value;
        bool yes;
    } const cases[] = {
        {vb::Variant(true), true}, {vb::Variant(-1), true}, {vb::Variant(std::int16_t(-1)), true}, {vb::Variant(1), false},
        {QStringLiteral("True"), false}, {vb::Variant(false), false}, {vb::Variant(vb::Null), false},
    };
    for (const Case &c : cases) {
        int printed = 0;
        const int before = count("KPKW");
        std::vector<vb::Variant> p = params();
        p[1] = c.value;
        p[2] = c.value;
        if (c.yes)
            DialogScript::expectMsgBox(forms::vbOK);
        domelta::clsSerwer s = make([&](const domelta::DokumentSerwera &, dao::Database *) { ++printed; });
        EXPECT_TRUE(s.WystawPlatnosc(p));
        EXPECT_EQ(count("KPKW") - before, c.yes ? 1 : 0);
        EXPECT_EQ(printed, c.yes ? 1 : 0);
        EXPECT_EQ(domelta::LastNumerR(), QStringLiteral("01/2025")) << "composed whether stored or not";
    }
}

TEST_F(Platnosc, APrintOnlyCallPrintsNumberZeroAndLeavesTheFileAsItWas)
{
    std::vector<domelta::DokumentSerwera> printed;
    domelta::clsSerwer s = make([&](const domelta::DokumentSerwera &d, dao::Database *firma) {
        ASSERT_NE(firma, nullptr);
        EXPECT_TRUE(firma->IsOpen()) << "the company block reads the call's file";
        printed.push_back(d);
    });
    std::vector<vb::Variant> p = params(false, true);
    p[3] = QStringLiteral("KW");
    EXPECT_TRUE(s.WystawPlatnosc(p));
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].numer, 0);
    EXPECT_EQ(printed[0].numerR, QStringLiteral("01/2025"));
    EXPECT_EQ(printed[0].rodzaj, QStringLiteral("KW"));
    EXPECT_TRUE(printed[0].kwota == Zl(12345));
    // The first call raised the file to the full schema; a second leaves it exactly as it is.
    const QString raised = domeltatest::DumpFile(path_);
    EXPECT_TRUE(s.WystawPlatnosc(p));
    EXPECT_EQ(domeltatest::DumpFile(path_), raised);
}

TEST_F(Platnosc, APrintFailureIsReportedAndTheSameCallAgainPrintsWithoutStoringTwice)
{
    bool printerWorks = false;
    std::vector<domelta::DokumentSerwera> printed;
    domelta::clsSerwer s = make([&](const domelta::DokumentSerwera &d, dao::Database *) {
        if (!printerWorks)
            vb::raise(482, QStringLiteral("Błąd drukarki"));
        printed.push_back(d);
    });
    const std::vector<vb::Variant> p = params(true, true);
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_FALSE(s.WystawPlatnosc(p)) << "stored but not printed";
    EXPECT_EQ(count("KPKW"), 1);
    EXPECT_FALSE(s.WystawPlatnosc(p)) << "still no printer: still not stored twice";
    EXPECT_EQ(count("KPKW"), 1);
    printerWorks = true;
    EXPECT_TRUE(s.WystawPlatnosc(p));
    EXPECT_EQ(count("KPKW"), 1);
    EXPECT_TRUE(stan(1) == Zl(12345));
    EXPECT_EQ(counter("NR_KP", 1), 2);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].numer, 1) << "the stored document is printed";

    // Printed at last, the same values again are a new payment.
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_TRUE(s.WystawPlatnosc(p));
    EXPECT_EQ(count("KPKW"), 2);
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[1].numer, 2);
    std::vector<vb::Variant> other = p;
    other[12] = vb::Variant(Zl(100));
    printerWorks = false;
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_FALSE(s.WystawPlatnosc(other));
    printerWorks = true;
    DialogScript::expectMsgBox(forms::vbOK);
    std::vector<vb::Variant> third = p;
    EXPECT_TRUE(s.WystawPlatnosc(third)) << "other values are another payment";
    EXPECT_EQ(count("KPKW"), 4);
}

// The print of a call draws the document with the company block of the call's own file.
TEST_F(Platnosc, ThePrintShowsTheCallsDocumentAndItsCompany)
{
    const QString companyName = scalar(QStringLiteral("SELECT NAZWA FROM FIRMA")).toString();
    ASSERT_FALSE(companyName.isEmpty());
    printer::CurrentPrinter().ClearJobs();
    domelta::clsSerwer s(domelta::DrukujKpKwSerwera, {}, [this](const QString &l) { log_ << l; });
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_TRUE(s.WystawPlatnosc(params(true, true))) << log_.join(u'\n').toStdString();
    EXPECT_EQ(count("KPKW"), 1);
    const auto &jobs = printer::CurrentPrinter().Jobs();
    ASSERT_EQ(jobs.size(), 1u);
    ASSERT_EQ(jobs[0].pages.size(), 1u);
    QStringList texts;
    for (const printer::TextOp &t : jobs[0].pages[0].Texts())
        texts << t.text;
    const QString all = texts.join(u'\n');
    for (const QString &want : {QStringLiteral("Dowód wpłaty"), QStringLiteral("Hurtownia Łódź"), companyName})
        EXPECT_TRUE(all.contains(want)) << want.toStdString() << "\n" << all.toStdString();
}

TEST_F(Platnosc, TheMainWindowsCompanyStaysOpenAndFollowsTheStore)
{
    const QString other = file(QStringLiteral("druga"));
    domelta::schema::clsStrukturaBazy().CreateDatabase(other, QStringLiteral("Druga"), vb::Variant(1));
    open();   // the user's company
    const long kpBefore = domelta::State().CashRegisters[1].nrKp;
    domelta::clsSerwer s = make();
    std::vector<vb::Variant> p = params();
    p[0] = other;
    DialogScript::expectMsgBox(forms::vbOK);
    ASSERT_TRUE(s.WystawPlatnosc(p));
    ASSERT_TRUE(domelta::CompanyOpen());
    EXPECT_EQ(db().Name(), path_);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM KPKW")).toLong(), 0);
    EXPECT_EQ(domelta::State().CashRegisters[1].nrKp, kpBefore);

    // A payment into the company the window shows: its next number moves on in memory too.
    DialogScript::expectMsgBox(forms::vbOK);
    ASSERT_TRUE(s.WystawPlatnosc(params()));
    ASSERT_TRUE(domelta::CompanyOpen());
    EXPECT_EQ(domelta::State().CashRegisters[1].nrKp, 2);
    EXPECT_TRUE(domelta::State().CashRegisters[1].stan == Zl(12345));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM KPKW")).toLong(), 1);
}

TEST_F(Platnosc, TheBalanceCallWorksOnTheOpenCompanyOnly)
{
    domelta::clsSerwer s = make();
    EXPECT_THROW(s.ZwiekszStanKasyS(2, Zl(500)), vb::VbError);
    open();
    s.ZwiekszStanKasyS(2, Zl(500));
    s.ZwiekszStanKasyS(2, Zl(-200));
    s.ZwiekszStanKasyS(398, Zl(1));   // a register the first opening added
    s.ZwiekszStanKasyS(0, Zl(999));   // no such register: nothing changes
    EXPECT_TRUE(value(QStringLiteral("SELECT STAN FROM KASY WHERE ID = 2")).toCurrency() == Zl(300));
    EXPECT_TRUE(value(QStringLiteral("SELECT STAN FROM KASY WHERE ID = 398")).toCurrency() == Zl(1));
    EXPECT_TRUE(value(QStringLiteral("SELECT SUM(STAN) FROM KASY")).toCurrency() == Zl(301));
    EXPECT_TRUE(domelta::State().CashRegisters[2].stan == Zl(300));
    EXPECT_THROW(s.Invoke(QStringLiteral("ZwiekszStanKasyS"), {QStringLiteral("2; DROP TABLE KASY"), vb::Variant(Zl(1))}),
                 vb::VbError);
    EXPECT_TRUE(s.Invoke(QStringLiteral("LoadRozNumeru"), {}).isEmpty());
    EXPECT_THROW(s.Invoke(QStringLiteral("Usun"), {}), vb::VbError);
}

TEST(ParametryPlatnosci, AmountsAreTakenInWholeGroszeAndDatesLoseTheirTime)
{
    struct Case {
        vb::Variant given;
        std::int64_t raw;
    } const cases[] = {
        {vb::Variant(vb::Currency::fromRaw(12345)), 12300},   // 1,2345 -> 1,23
        {vb::Variant(vb::Currency::fromRaw(12350)), 12400},   // 1,235 -> 1,24
        {vb::Variant(10.005), 100100},
        {vb::Variant(7), 70000},
    };
    for (const Case &c : cases) {
        const std::vector<vb::Variant> p = {QStringLiteral("a.db"), true, false, QStringLiteral("KW"), vb::Variant(0),
                                            QStringLiteral("X"), QString(), QString(), QString(), QString(), QString(),
                                            QString(), c.given, vb::Variant(vb::Date::fromYMDHMS(2025, 3, 15, 13, 30, 0)),
                                            vb::Variant(3)};
        QString blad;
        const std::optional<domelta::ParametryPlatnosci> r = domelta::CzytajParametryPlatnosci(p, blad);
        ASSERT_TRUE(r.has_value()) << blad.toStdString();
        EXPECT_EQ(r->dokument.kwota.raw(), c.raw);
        EXPECT_TRUE(r->dokument.data == vb::Date::fromYMD(2025, 3, 15));
        EXPECT_EQ(r->dokument.kasa, 3);
        EXPECT_EQ(r->dokument.tytul, QStringLiteral("Zapł. za: "));
    }
}

TEST(ParametryPlatnosci, TheNumberTextLeavesOutEmptyUserTexts)
{
    EXPECT_EQ(domelta::ZlozNumerR(QString(), QStringLiteral("01"), 2025, QString()), QStringLiteral("01/2025"));
    EXPECT_EQ(domelta::ZlozNumerR(QStringLiteral("A1"), QStringLiteral("01"), 2025, QStringLiteral("K")),
              QStringLiteral("A1/01/2025/K"));
    EXPECT_EQ(domelta::ZlozNumerR(QString(), QStringLiteral("250"), 2025, QStringLiteral("K")), QStringLiteral("250/2025/K"));
}

} // namespace

namespace {

TEST_F(Platnosc, ANewObjectPrintsAnEmptyPaymentWithTheProcesssLastNumberText)
{
    std::vector<domelta::DokumentSerwera> printed;
    const auto drukarz = [&](const domelta::DokumentSerwera &d, dao::Database *) { printed.push_back(d); };
    domelta::clsSerwer a = make(drukarz);
    std::vector<vb::Variant> p = params(false, false);
    p[14] = vb::Variant(3);
    EXPECT_TRUE(a.WystawPlatnosc(p));
    domelta::clsSerwer b = make(drukarz);
    b.DrukujKpKw();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].rodzaj, QString()) << "the payment form";
    EXPECT_EQ(printed[0].numer, 0);
    EXPECT_EQ(printed[0].numerR, QStringLiteral("03/2025"));
    EXPECT_TRUE(printed[0].data == vb::Date());
    EXPECT_TRUE(printed[0].kwota == vb::Currency());
    EXPECT_EQ(printed[0].nazwa, QString());
}

} // namespace
