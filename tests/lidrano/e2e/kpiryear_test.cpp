// A small KPiR company's whole year 2023 as its user keeps it, through the program's windows with
// the dialogs scripted: each month's sales and purchases typed in the register windows and
// posted to the ledger, the month's write-off of a computer posted from the assets window, the
// month's VAT-7 computed in the JPK window (which opens on the working date's month) and its
// JPK_V7M written and checked against the schema, the month's PIT-5 counted from January less
// the advances due before, one month of a private car settled; then December's ledger with the
// year's sums, and the year's print-outs (the ledger and the registers of "-Wszystkie-" in the
// monthly print set, the assets' year reports, the yearly result report) to PDF files on a
// machine without a printer. Every figure is checked against the hand computation of the
// tables below.
#include "kpir_support.h"
#include "common/print/amounts.h"
#include "common/print/entry.h"
#include "lidrano/printouts/frmwydrukimiesieczne.h"
#include "common/report/frmraport.h"
#include "common/report/frmraport_kryteria.h"
#include <vector>

namespace {

using forms::DialogScript;
using kpirtest::KpirDoc;
using kpirtest::KpirJpkElements;
using kpirtest::KpirJpkText;

// One month: its documents (net at 23 %, whole hundreds so that the VAT is whole złoty) and the
// figures worked out by hand. The costs of the ledger are the purchases, the computer's 300,00
// a month (12 000,00 at 30 % a year, from January) and in August the car's 368,00. PIT-5: the
// tax is 12 % of the income from January (no relief), to the grosz; the month's advance is that
// less the advances due before, in whole złoty; a month with a loss owes nothing and keeps the
// advances due so far.
struct KpirYearMonth {
    int month;
    std::vector<KpirDoc> sales, purchases;
    // VAT-7: output tax, input tax, the surplus brought from the month before, to pay, to carry.
    const char *p20, *p43, *p39, *p51, *p62;
    // PIT-5 from January: revenue, costs, income, tax, the advances due before, the month's.
    const char *revenue, *costs, *income, *tax, *before, *advance;
};

const KpirYearMonth kKpirYear[] = {
    {1, {{"10-01-2023", "FV/1/23", "5000"}}, {{"12-01-2023", "FZ/1/23", "2000"}},
     "1150", "460", "0", "690", "0", "5 000,00", "2 300,00", "2 700,00", "324,00", "0,00", "324,00"},
    {2, {{"06-02-2023", "FV/2/23", "4000"}, {"20-02-2023", "FV/3/23", "1000"}}, {{"14-02-2023", "FZ/2/23", "1500"}},
     "1150", "345", "0", "805", "0", "10 000,00", "4 100,00", "5 900,00", "708,00", "324,00", "384,00"},
    {3, {{"09-03-2023", "FV/4/23", "6000"}}, {{"15-03-2023", "FZ/3/23", "2500"}},
     "1380", "575", "0", "805", "0", "16 000,00", "6 900,00", "9 100,00", "1 092,00", "708,00", "384,00"},
    {4, {{"12-04-2023", "FV/5/23", "3000"}}, {{"18-04-2023", "FZ/4/23", "1000"}},
     "690", "230", "0", "460", "0", "19 000,00", "8 200,00", "10 800,00", "1 296,00", "1 092,00", "204,00"},
    // May buys more than it sells: 460 of VAT carried to June, and a loss in the PIT.
    {5, {{"10-05-2023", "FV/6/23", "1000"}}, {{"11-05-2023", "FZ/5/23", "3000"}},
     "230", "690", "0", "0", "460", "20 000,00", "11 500,00", "8 500,00", "1 020,00", "1 296,00", "0,00"},
    {6, {{"05-06-2023", "FV/7/23", "4000"}}, {{"07-06-2023", "FZ/6/23", "1000"}},
     "920", "230", "460", "230", "0", "24 000,00", "12 800,00", "11 200,00", "1 344,00", "1 296,00", "48,00"},
    {7, {{"03-07-2023", "FV/8/23", "5000"}, {"25-07-2023", "FV/9/23", "2000"}}, {{"10-07-2023", "FZ/7/23", "2000"}},
     "1610", "460", "0", "1150", "0", "31 000,00", "15 100,00", "15 900,00", "1 908,00", "1 344,00", "564,00"},
    // August: the car's month too. 12 % of 16 732 is 2 007,84; the advance 99,84 is paid as 100.
    {8, {{"16-08-2023", "FV/10/23", "2000"}}, {{"17-08-2023", "FZ/8/23", "500"}},
     "460", "115", "0", "345", "0", "33 000,00", "16 268,00", "16 732,00", "2 007,84", "1 908,00", "100,00"},
    {9, {{"08-09-2023", "FV/11/23", "7000"}}, {{"19-09-2023", "FZ/9/23", "3000"}},
     "1610", "690", "0", "920", "0", "40 000,00", "19 568,00", "20 432,00", "2 451,84", "2 008,00", "444,00"},
    {10, {{"02-10-2023", "FV/12/23", "4000"}}, {{"23-10-2023", "FZ/10/23", "2000"}},
     "920", "460", "0", "460", "0", "44 000,00", "21 868,00", "22 132,00", "2 655,84", "2 452,00", "204,00"},
    {11, {{"13-11-2023", "FV/13/23", "6000"}}, {{"14-11-2023", "FZ/11/23", "1000"}},
     "1380", "230", "0", "1150", "0", "50 000,00", "23 168,00", "26 832,00", "3 219,84", "2 656,00", "564,00"},
    {12, {{"04-12-2023", "FV/14/23", "8000"}, {"18-12-2023", "FV/15/23", "1000"}}, {{"20-12-2023", "FZ/12/23", "4000"}},
     "2070", "920", "0", "1150", "0", "59 000,00", "27 468,00", "31 532,00", "3 783,84", "3 220,00", "564,00"},
};
// The year by hand: sales 59 000 net and 13 570 of VAT, purchases 23 500 and 5 405, VAT paid
// 8 165 (the months' P_51); the ledger's other expenses 3 600 of write-offs and 368 of the
// car, which are also its expenses' total (the goods bought have their own column); the
// income's costs 23 500 + 3 968 = 27 468; 40 ledger entries (15 sales, 12 purchases, 12
// write-offs, the car).
const vb::Currency kKpirYearSales = vb::Currency::fromUnits(59000);
const vb::Currency kKpirYearPurchases = vb::Currency::fromUnits(23500);
const vb::Currency kKpirYearWriteOff = vb::Currency::fromUnits(300);

// Every text of the document's pages, or of one page.
QStringList KpirYearTexts(const printer::Document &d, std::optional<std::size_t> page = std::nullopt)
{
    QStringList texts;
    for (std::size_t i = 0; i < d.pages.size(); ++i)
        if (!page || *page == i)
            for (const printer::TextOp &t : d.pages[i].Texts())
                texts << t.text;
    return texts;
}

// The net of the documents.
vb::Currency KpirYearNet(const std::vector<KpirDoc> &docs)
{
    vb::Currency net;
    for (const KpirDoc &d : docs)
        net += vb::Currency::fromUnits(QString::fromLatin1(d.netto).toLongLong());
    return net;
}

int KpirYearLastDay(int month) { return vb::Date::fromYMD(2023, month, 1).toQDate().daysInMonth(); }

class KpirYear : public kpirtest::Kpir {
protected:
    // The computer, bought in December 2022: written off from January.
    void EnterTheComputer()
    {
        ASSERT_TRUE(lidrano::OpenWindow(QStringLiteral("frmAmorWpis"), QStringLiteral("Środki trwałe")));
        lidrano::frmAmorWpis &card = lidrano::frmAmorWpis::Instance();
        card.Tryb(1, QString());
        card.txtNazwa->SetText(QStringLiteral("Komputer"));
        card.txtnr_ewid->SetText(QStringLiteral("ST/1/2022"));
        card.txtDataWprow->SetText(QStringLiteral("15-12-2022"));
        card.txtStawka->SetText(QStringLiteral("30"));
        card.txtWartosc->SetText(QStringLiteral("12000"));
        card.txtWartoscPodat->SetText(QStringLiteral("12000"));
        ExpectPreview();   // its acceptance document OT
        card.cmdok_Click();
        card.Unload();
        ClosePreview();
    }
    // The month's write-off posted from the assets window, with its internal document.
    void PostTheWriteOff(int month)
    {
        ASSERT_TRUE(lidrano::OpenWindow(QStringLiteral("frmAmorPrzeg"), QStringLiteral("Środki trwałe")));
        lidrano::frmAmorPrzeg &w = lidrano::frmAmorPrzeg::Instance();
        w.lstmiesiac->SetListIndex(month - 1);
        w.cmdKsieguj_Click();
        EXPECT_EQ(w.txtdata->Text(), common::FormatDate(vb::DateSerial(2023, month, KpirYearLastDay(month))));
        DialogScript::expectMsgBox(forms::vbYes);   // "Mam zaksięgować miesiąc: ..."
        DialogScript::expectInputBox(QStringLiteral("%1/AMORT/23").arg(month));
        ExpectPreview();
        w.cmdZapisz_Click();
        EXPECT_EQ(w.PostingAmount(), kKpirYearWriteOff);
        w.Unload();
        ClosePreview();
    }
    // August's trips of the private car: 320 km at 1,15 is 368,00, less than the costs of 400,00.
    void SettleTheCar()
    {
        ASSERT_TRUE(lidrano::OpenWindow(QStringLiteral("frmKMEwid"), QStringLiteral("Kilometrówka")));
        lidrano::mileage::frmKMEwid &f = lidrano::mileage::frmKMEwid::Instance();
        f.cmdNowy->Click();
        f.lstSamochody->SetText(QStringLiteral("Opel Astra"));
        f.txtSamochod[0].SetText(QStringLiteral("WA 12345"));
        f.txtSamochod[1].SetText(QStringLiteral("1600"));
        // An employee's car: its costs enter up to the trips' value (the km limit holds from 2019 too).
        f.lstWlasciciel->SetListIndex(1);
        for (const char *km : {"130", "130", "60"}) {
            f.txtDokument[2].SetText(QStringLiteral("21-08-2023"));
            f.lstTrasy->SetText(QStringLiteral("Warszawa - Łódź"));
            f.txtTrasaKM->SetText(QString::fromLatin1(km));
            f.lstCel->SetText(QStringLiteral("Klient"));
            f.cmdOK->Click();
        }
        f.Zakladki->SetTab(1);
        f.txtDokument[2].SetText(QStringLiteral("22-08-2023"));
        f.txtNumerFaktury->SetText(QStringLiteral("PAR 8"));
        f.lstZaCo->SetText(QStringLiteral("Paliwo"));
        f.txtWartoscKoszty->SetText(QStringLiteral("400"));
        f.cmdOK->Click();
        f.Zakladki->SetTab(2);
        ASSERT_EQ(f.Grid->Rows(), 13);
        EXPECT_EQ(f.Grid->TextMatrix(8, 6), QStringLiteral("368,00 zł"));
        f.Grid->SetRow(8);
        f.CmdKsieguj->Click();
        EXPECT_EQ(f.txtdata->Text(), QStringLiteral("31-08-2023"));
        DialogScript::expectMsgBox(forms::vbYes);
        DialogScript::expectInputBox(QStringLiteral("1/8/KILOM/23"));
        ExpectPreview();
        f.cmdZapisz->Click();
        f.Unload();
        ClosePreview();
    }
    // The month's VAT-7 in the JPK window, opened on the working date's month; its file written
    // and checked against the schema.
    void DeclareTheVat(const KpirYearMonth &m)
    {
        ASSERT_TRUE(lidrano::OpenWindow(QStringLiteral("frm_JPK"), QStringLiteral("JPK_V7M")));
        lidrano::jpk::frm_JPK &j = lidrano::jpk::frm_JPK::Instance();
        EXPECT_EQ(j.lst_MIES_VAT->Text(), common::GetMonthName(m.month));
        const vb::Currency salesNet = KpirYearNet(m.sales), purchasesNet = KpirYearNet(m.purchases);
        const std::map<int, QString> fields = {
            {19, QString::number(salesNet.raw() / 10000)}, {20, QString::fromLatin1(m.p20)},
            {39, QString::fromLatin1(m.p39)},              {42, QString::number(purchasesNet.raw() / 10000)},
            {43, QString::fromLatin1(m.p43)},              {51, QString::fromLatin1(m.p51)},
            {62, QString::fromLatin1(m.p62)}};
        for (const auto &[n, text] : fields)
            EXPECT_EQ(j.txtKwota[n].Text(), text) << "P_" << n;
        DialogScript::expectMsgBox(forms::vbOK);
        j.cmdPlikJPK->Click();
        const QString file = Folder() + QStringLiteral("/JPK_V7M_v2_5260001246_%1_2023-%2-%3.xml")
                                            .arg(m.month)
                                            .arg(m.month, 2, 10, QLatin1Char('0'))
                                            .arg(KpirYearLastDay(m.month));
        ASSERT_TRUE(QFile::exists(file)) << DialogScript::last().prompt.toStdString();
        const QStringList errors = jpktest::ValidateJpk(file);
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
        const auto elements = KpirJpkElements(file);
        EXPECT_EQ(elements.count(QStringLiteral("SprzedazWiersz")), m.sales.size());
        EXPECT_EQ(elements.count(QStringLiteral("ZakupWiersz")), m.purchases.size());
        EXPECT_EQ(KpirJpkText(elements, "PodatekNalezny"), QString::fromLatin1(m.p20));
        EXPECT_EQ(KpirJpkText(elements, "PodatekNaliczony"), QString::fromLatin1(m.p43));
        EXPECT_EQ(KpirJpkText(elements, "P_51"), QString::fromLatin1(m.p51));
        j.Unload();
    }
    // The month's PIT-5 from the declarations window, without the relief, and stored: the next
    // month takes off what it made due.
    void DeclareThePit(const KpirYearMonth &m)
    {
        ASSERT_TRUE(lidrano::OpenWindow(QStringLiteral("frmDeklaracje"), QStringLiteral("PIT/VAT-7/7K")));
        lidrano::declarations::frmDeklaracje &hub = lidrano::declarations::frmDeklaracje::Instance();
        hub.opttyp[0].SetValue(true);
        hub.lstmies->SetListIndex(m.month - 1);
        DialogScript::expectMsgBox(forms::vbNo);   // "Czy odliczać ulgę podatkową"
        hub.cmdoblicz->Click();
        ASSERT_TRUE(lidrano::declarations::frmdeklaracjapit5::IsLoadedNow());
        lidrano::declarations::frmdeklaracjapit5 &w = lidrano::declarations::frmdeklaracjapit5::Instance();
        EXPECT_EQ(w.lbldeklaracjapit5->Caption(), QStringLiteral("Deklaracja PIT-5 za: %1/2023").arg(common::GetMonthName(m.month)));
        const std::map<int, const char *> fields = {{69, m.revenue}, {70, m.costs}, {71, m.income}, {44, m.income},
                                                    {45, m.tax},     {52, m.before}, {53, m.advance}};
        for (const auto &[n, text] : fields)
            EXPECT_EQ(w.txtwart[n].Text(), QString::fromUtf8(text)) << "[" << n << "]";
        w.cmdzapiszpit5->Click();
        w.cmdkoniecpit5->Click();
    }
    // The copies dialog answered with one copy and no preview: the print-out goes to the printer,
    // here a PDF file.
    static void ExpectPdf()
    {
        DialogScript::expectForm(QStringLiteral("frmPrintkopie"), [](forms::Form &form) {
            auto &dialog = static_cast<common::print::frmPrintkopie &>(form);
            dialog.txtkopie->SetText(QStringLiteral("1"));
            dialog.chkpodglad->SetValue(forms::vbUnchecked);
            dialog.cmdok->Click();
        });
    }
    // The document's PDF file, one page object a page.
    static void ExpectPdfFile(const printer::Document &d)
    {
        QFile file(d.outputFile);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << d.outputFile.toStdString();
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(bytes.startsWith("%PDF"));
        static const QRegularExpression pageObject(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
        EXPECT_EQ(QString::fromLatin1(bytes).count(pageObject), static_cast<int>(d.pages.size()));
    }
    static void ClosePreview()
    {
        if (common::print::frmDrukPreview::IsLoadedNow())
            common::print::frmDrukPreview::Instance().Unload();
    }
};

TEST_F(KpirYear, TheYearsBooksDeclarationsAndPrintOuts)
{
    JPK_REQUIRE_SCHEMAS();
    common::WorkDate = vb::DateSerial(2023, 1, 31);
    EnterTheComputer();
    vb::Currency salesSoFar, purchasesSoFar;
    for (const KpirYearMonth &m : kKpirYear) {
        SCOPED_TRACE(common::GetMonthName(m.month).toStdString());
        common::WorkDate = vb::DateSerial(2023, m.month, KpirYearLastDay(m.month));
        EnterSales(m.sales, m.month == 1);
        EnterPurchases(m.purchases, m.month == 1);
        salesSoFar += KpirYearNet(m.sales);
        purchasesSoFar += KpirYearNet(m.purchases);
        PostTheWriteOff(m.month);
        if (m.month == 8)
            SettleTheCar();
        EXPECT_EQ(Sum("sprzedaz_razem", "ksiega23"), salesSoFar);
        EXPECT_EQ(Sum("zakup_towarow", "ksiega23"), purchasesSoFar);
        DeclareTheVat(m);
        DeclareThePit(m);
    }

    // The year's registers and ledger hold every document once, with the hand totals.
    EXPECT_EQ(Count("ewidsprz_vat23"), 15);
    EXPECT_EQ(Count("ewidzak_vat23"), 12);
    EXPECT_EQ(Count("ksiega23"), 40);
    EXPECT_EQ(vb::CLng(Scalar(QStringLiteral("SELECT max(lp) FROM ksiega23"))), 40);
    EXPECT_EQ(Sum("netto_razem", "ewidsprz_vat23"), kKpirYearSales);
    EXPECT_EQ(Sum("vat_razem", "ewidsprz_vat23"), vb::Currency::fromUnits(13570));
    EXPECT_EQ(Sum("netto_razem", "ewidzak_vat23"), kKpirYearPurchases);
    EXPECT_EQ(Sum("vat_odliczony", "ewidzak_vat23"), vb::Currency::fromUnits(5405));
    EXPECT_EQ(Sum("sprzedaz_razem", "ksiega23"), kKpirYearSales);
    EXPECT_EQ(Sum("zakup_towarow", "ksiega23"), kKpirYearPurchases);
    EXPECT_EQ(Sum("pozostale_wydatki", "ksiega23"), vb::Currency::fromUnits(3968));
    EXPECT_EQ(Sum("koszty_razem", "ksiega23"), vb::Currency::fromUnits(3968));
    // The declarations stored month by month: VAT paid 8 165 in all, the PIT advances 3 784.
    EXPECT_EQ(vb::CCur(Scalar(QStringLiteral("SELECT sum(kwota) FROM deklaracje WHERE typ=7 AND rok=2023 AND nr_pola=51"))),
              vb::Currency::fromUnits(8165));
    EXPECT_EQ(vb::CLng(Scalar(QStringLiteral("SELECT count(*) FROM deklaracje WHERE typ=7 AND rok=2023 AND nr_pola=51"))), 12);
    EXPECT_EQ(vb::CCur(Scalar(QStringLiteral("SELECT sum(kwota) FROM deklaracje WHERE typ=5 AND rok=2023 AND nr_pola=53"))),
              vb::Currency::fromUnits(3784));

    // December's ledger from its browse window, on A4, with the sums of the year before it:
    // carried from January to November, and the year's totals under the month.
    ASSERT_TRUE(lidrano::OpenWindow(QStringLiteral("frmksiegaprzegladanie"), QStringLiteral("Lidrano - przeglądanie")));
    lidrano::frmksiegaprzegladanie &browse = lidrano::frmksiegaprzegladanie::Instance();
    browse.lstmiesiac->SetListIndex(11);
    ExpectPreview();
    DialogScript::expectMsgBox(forms::vbYes);   // on A4
    DialogScript::expectMsgBox(forms::vbYes);   // with the earlier months
    browse.cmddrukuj->Click();
    const QStringList december = PreviewTexts();
    EXPECT_TRUE(december.contains(QStringLiteral("Podatkowa księga przychodów i rozchodów: Grudzień / 2023")));
    // Carried: sales 50 000, goods 19 500, other expenses 3 668; the year 59 000, 23 500, 3 968.
    for (const char *amount : {"50 000,00", "19 500,00", "3 668,00", "59 000,00", "23 500,00", "3 968,00"})
        EXPECT_TRUE(december.contains(QString::fromUtf8(amount))) << amount;
    browse.Unload();
    ClosePreview();

    // The year's print-outs on a machine without a printer: each goes to a PDF file.
    printer::SimulatePrinters({});
    // The monthly print set on "-Wszystkie-": the whole year's ledger on A4, its purchase and
    // its sales register, one after another.
    ASSERT_TRUE(lidrano::OpenWindow(QStringLiteral("FrmWydrukiMiesieczne"), QStringLiteral("Wydruki miesięczne")));
    lidrano::printouts::FrmWydrukiMiesieczne &set = lidrano::printouts::FrmWydrukiMiesieczne::Instance();
    set.lstmiesiac->SetListIndex(12);
    ASSERT_EQ(set.lstmiesiac->Text(), QStringLiteral("-Wszystkie-"));
    set.chkKsiega->SetValue(forms::vbChecked);
    set.chkewidZak->SetValue(forms::vbChecked);
    set.chkewidSprz->SetValue(forms::vbChecked);
    const std::size_t before = printer::CurrentPrinter().Jobs().size();
    ExpectPdf();
    DialogScript::expectMsgBox(forms::vbYes);   // on A4
    DialogScript::expectMsgBox(forms::vbNo);    // the year alone
    DialogScript::expectMsgBox(forms::vbOK);    // where the file is
    for (int i = 0; i < 2; ++i) {
        ExpectPdf();
        DialogScript::expectInputBox(QStringLiteral("0"));   // every page
        DialogScript::expectMsgBox(forms::vbOK);
    }
    set.cmdDrukuj->Click();
    const std::vector<printer::Document> &jobs = printer::CurrentPrinter().Jobs();
    ASSERT_EQ(jobs.size(), before + 3);
    const printer::Document &ledger = jobs[before], &purchases = jobs[before + 1], &sales = jobs[before + 2];
    for (const printer::Document *d : {&ledger, &purchases, &sales})
        ExpectPdfFile(*d);

    // The ledger: 40 entries, 15 a page; every document on its row, the year's totals last.
    EXPECT_EQ(ledger.pages.size(), 3u);
    const QStringList ledgerTexts = KpirYearTexts(ledger);
    EXPECT_TRUE(ledgerTexts.contains(QStringLiteral("Podatkowa księga przychodów i rozchodów: Styczeń - Grudzień / 2023")));
    for (const KpirYearMonth &m : kKpirYear)
        for (const auto *docs : {&m.sales, &m.purchases})
            for (const KpirDoc &d : *docs)
                EXPECT_TRUE(ledgerTexts.contains(QString::fromUtf8(d.number))) << d.number;
    EXPECT_TRUE(ledgerTexts.contains(QStringLiteral("40")));
    const QStringList lastPage = KpirYearTexts(ledger, 2);
    for (const char *amount : {"59 000,00", "23 500,00", "3 968,00"})
        EXPECT_TRUE(lastPage.contains(QString::fromUtf8(amount))) << amount;

    // The registers: every document, and the year's net and VAT.
    const QStringList purchaseTexts = KpirYearTexts(purchases), salesTexts = KpirYearTexts(sales);
    EXPECT_TRUE(purchaseTexts.contains(QStringLiteral("Rejestr Zakupów VAT za miesiąc: Styczeń - Grudzień / 2023")));
    EXPECT_TRUE(salesTexts.contains(QStringLiteral("Rejestr Sprzedaży VAT za miesiąc: Styczeń - Grudzień / 2023")));
    for (const KpirYearMonth &m : kKpirYear) {
        for (const KpirDoc &d : m.purchases)
            EXPECT_TRUE(purchaseTexts.contains(QString::fromUtf8(d.number))) << d.number;
        for (const KpirDoc &d : m.sales)
            EXPECT_TRUE(salesTexts.contains(QString::fromUtf8(d.number))) << d.number;
    }
    // Gross by hand: 23 500 + 5 405 = 28 905; 59 000 + 13 570 = 72 570.
    for (const char *amount : {"23 500,00", "5 405,00", "28 905,00"})
        EXPECT_TRUE(purchaseTexts.contains(QString::fromUtf8(amount))) << amount;
    for (const char *amount : {"59 000,00", "13 570,00", "72 570,00"})
        EXPECT_TRUE(salesTexts.contains(QString::fromUtf8(amount))) << amount;

    // The year's ledger in two parts: part 1 and part 2 of each of its three pages, the
    // program's own long numbers whole.
    set.chkewidZak->SetValue(forms::vbUnchecked);
    set.chkewidSprz->SetValue(forms::vbUnchecked);
    const std::size_t twoPartBefore = jobs.size();
    ExpectPdf();
    DialogScript::expectMsgBox(forms::vbNo);    // not on A4
    DialogScript::expectMsgBox(forms::vbNo);    // the year alone
    DialogScript::expectInputBox(QStringLiteral("0"));
    DialogScript::expectMsgBox(forms::vbOK);
    set.cmdDrukuj->Click();
    set.Unload();
    ASSERT_EQ(jobs.size(), twoPartBefore + 1);
    ExpectPdfFile(jobs[twoPartBefore]);
    EXPECT_EQ(jobs[twoPartBefore].pages.size(), 6u);
    const QStringList twoParts = KpirYearTexts(jobs[twoPartBefore]);
    EXPECT_TRUE(twoParts.contains(QStringLiteral("AMORT. 12/2023")));
    EXPECT_TRUE(twoParts.contains(QStringLiteral("KILOM. 8/2023")));
    const QStringList lastOfPart2 = KpirYearTexts(jobs[twoPartBefore], 5);
    for (const char *amount : {"59 000,00", "23 500,00", "3 968,00"})
        EXPECT_TRUE(lastOfPart2.contains(QString::fromUtf8(amount))) << amount;

    // The assets menu's year reports: the year's write-offs and the plan, month by month.
    const std::size_t assetsBefore = jobs.size();
    for (const std::int16_t report : {std::int16_t(1), std::int16_t(5)}) {
        ExpectPdf();
        DialogScript::expectMsgBox(forms::vbOK);
        common::print::DrukujWydruk(QStringLiteral("amor_raport"), vb::Variant(report), common::print::CelUstawiony);
    }
    ASSERT_EQ(jobs.size(), assetsBefore + 2);
    ExpectPdfFile(jobs[assetsBefore]);
    ExpectPdfFile(jobs[assetsBefore + 1]);
    const QStringList writeOffs = KpirYearTexts(jobs[assetsBefore]), plan = KpirYearTexts(jobs[assetsBefore + 1]);
    EXPECT_TRUE(writeOffs.contains(QStringLiteral("Odpisy amortyzacyjne środków trwałych za rok: 2023")));
    EXPECT_TRUE(writeOffs.contains(QStringLiteral("ST/1/2022")));
    EXPECT_TRUE(writeOffs.contains(QStringLiteral("12 000,00")));
    EXPECT_TRUE(writeOffs.contains(QStringLiteral("3 600,00"))) << writeOffs.join(u'|').toStdString();
    EXPECT_TRUE(plan.contains(QStringLiteral("Plan amortyzacji środków trwałych za rok: 2023")));
    EXPECT_EQ(plan.count(QStringLiteral("300,00")), 12) << plan.join(u'|').toStdString();


    // The reports menu's "Lidrano - Wynik roczny" for 2023: each month's revenue, goods, other
    // costs and result from the documents' table, the year's result that of December's PIT-5;
    // printed from its window.
    ASSERT_TRUE(lidrano::OpenWindow(QStringLiteral("frmraport_kryteria"), QStringLiteral("Raport kryteria"), 3));
    common::report::frmraport_kryteria &criteria = common::report::frmraport_kryteria::Instance();
    criteria.lstrok->SetText(QStringLiteral("2023"));
    criteria.cmdOk->Click();
    ASSERT_TRUE(common::report::frmraport::IsLoadedNow());
    common::report::frmraport &report = common::report::frmraport::Instance();
    ASSERT_EQ(report.Lista->ListItems().Count(), 12);
    for (const KpirYearMonth &m : kKpirYear) {
        SCOPED_TRACE(m.month);
        const vb::Currency revenue = KpirYearNet(m.sales), goods = KpirYearNet(m.purchases);
        const vb::Currency other = kKpirYearWriteOff + (m.month == 8 ? vb::Currency::fromUnits(368) : vb::Currency());
        const forms::ListItem &row = report.Lista->ListItems()(m.month);
        EXPECT_EQ(row.Text(), QString::number(m.month));
        EXPECT_EQ(row.SubItems(1), common::print::FormatKwota(revenue));
        EXPECT_EQ(row.SubItems(2), common::print::FormatKwota(goods));
        EXPECT_EQ(row.SubItems(3), common::print::FormatKwota(other));
        EXPECT_EQ(row.SubItems(4), common::print::FormatKwota(revenue - goods - other));
    }
    ASSERT_EQ(report.lvPodsumowania->ListItems().Count(), 1);
    EXPECT_EQ(report.lvPodsumowania->ListItems()(1).SubItems(1), QStringLiteral("31 532,00 zł"));
    const std::size_t reportBefore = jobs.size();
    ExpectPdf();
    DialogScript::expectMsgBox(forms::vbOK);
    report.cmddrukuj->Click();
    ASSERT_EQ(jobs.size(), reportBefore + 1);
    ExpectPdfFile(jobs[reportBefore]);
    const QStringList reportTexts = KpirYearTexts(jobs[reportBefore]);
    for (const char *text : {"5 000,00", "-2 300,00", "668,00", "31 532,00 zł"})
        EXPECT_TRUE(reportTexts.filter(QString::fromUtf8(text)).size() > 0) << text << " " << reportTexts.join(u'|').toStdString();
}

} // namespace
