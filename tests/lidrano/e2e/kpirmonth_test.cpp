// A small KPiR company's March and April as its user keeps them, through the program's windows
// with the dialogs scripted: the sales and the purchases typed in the register windows and
// posted to the ledger, each month's VAT-7 computed in the JPK window and its JPK_V7M written and
// checked against the schema, the PIT-5 of March and of April (counted from January), a fixed
// asset entered and its write-off posted, a mileage month settled and posted, and the month's
// ledger printed to the preview and to a PDF file. Every figure is checked against the hand
// computation of the documents' tables below.
#include "kpir_support.h"
#include "common/dictionaries.h"
#include "common/settings.h"
#include "common/windows_support.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/books/companylists.h"
#include "lidrano/jpk/jpk_support.h"
#include "lidrano/jpk/xsd_support.h"
#include "lidrano/jpk/frm_jpk.h"
#include "lidrano/ledger/frmksiegaprzegladanie.h"
#include "lidrano/mileage/frmkmewid.h"
#include "common/print/dispatch.h"
#include "lidrano/modules/modules.h"
#include "lidrano/printouts/wydruki.h"
#include "lidrano/reports/sums.h"
#include "common/print/frmdrukpreview.h"
#include "common/print/frmprintkopie.h"
#include "common/print/session.h"
#include "platform/printer/printer.h"
#include "lidrano/assets/assetokna.h"
#include "lidrano/assets/frmamorprzeg.h"
#include "lidrano/assets/frmamorwpis.h"
#include "lidrano/declarations/frmdeklaracjapit5.h"
#include "lidrano/declarations/frmdeklaracje.h"
#include "lidrano/declarations/rejestracja.h"
#include "lidrano/registers/frmewidsprzwpis.h"
#include "lidrano/registers/frmewidzakwpis.h"
#include "lidrano/registers/registerposting.h"
#include "lidrano/registers/sprzedazokna.h"
#include "lidrano/registers/zakupokna.h"
#include "lidrano/ledger/partnerpick.h"
#include "lidrano/shell/okna.h"
#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>
#include <map>
#include <span>

namespace {

using forms::DialogScript;
using kpirtest::KpirJpkElements;
using kpirtest::KpirJpkText;

// The month's documents, net at 23 % (the VAT whole złoty, so that the declaration's rounding
// keeps the hand figures plain).
using KpirMonthDoc = kpirtest::KpirDoc;
constexpr KpirMonthDoc kKpirMonthSales[] = {
    // (The A4 ledger has room for ten characters of a document's number.)
    {"06-03-2023", "FV/1/2023", "1000"},
    {"15-03-2023", "FV/2/2023", "2500"},
    {"28-03-2023", "FV/3/2023", "300"},
};
constexpr KpirMonthDoc kKpirMonthPurchases[] = {
    {"08-03-2023", "FZ/11/2023", "400"},
    {"20-03-2023", "FZ/12/2023", "1200"},
};
// By hand: sales 1000 + 2500 + 300 = 3800 net, VAT 230 + 575 + 69 = 874;
// purchases 400 + 1200 = 1600 net, VAT 92 + 276 = 368; VAT to pay 874 - 368 = 506.
// April, the second month: a sale of 2 000 and a purchase of 500, both at 23 %.
constexpr KpirMonthDoc kKpirAprilSales[] = {{"12-04-2023", "FV/4/2023", "2000"}};
constexpr KpirMonthDoc kKpirAprilPurchases[] = {{"14-04-2023", "FZ/13/2023", "500"}};
const vb::Currency kKpirMonthSalesNet = vb::Currency::fromUnits(3800);
const vb::Currency kKpirMonthPurchasesNet = vb::Currency::fromUnits(1600);

class KpirMonth : public kpirtest::Kpir {
protected:

    void EnterSales(std::span<const KpirMonthDoc> docs = kKpirMonthSales, bool firstEntries = true)
    {
        Kpir::EnterSales(docs, firstEntries);
    }
    void EnterPurchases(std::span<const KpirMonthDoc> docs = kKpirMonthPurchases, bool firstEntries = true)
    {
        Kpir::EnterPurchases(docs, firstEntries);
    }
};

// March's and April's registers posted to the ledger, and each month's JPK_V7M.
TEST_F(KpirMonth, RegistersPostedToTheLedgerAndTheMonthsJpkValidates)
{
    JPK_REQUIRE_SCHEMAS();
    EnterSales();
    EnterPurchases();

    // The registers and the ledger hold every document once, with the hand totals.
    EXPECT_EQ(Count("ewidsprz_vat23"), 3);
    EXPECT_EQ(Count("ewidzak_vat23"), 2);
    EXPECT_EQ(Count("ksiega23"), 5);
    EXPECT_EQ(Sum("netto_razem", "ewidsprz_vat23"), kKpirMonthSalesNet);
    EXPECT_EQ(Sum("vat_razem", "ewidsprz_vat23"), vb::Currency::fromUnits(874));
    EXPECT_EQ(Sum("brutto_razem", "ewidsprz_vat23"), vb::Currency::fromUnits(4674));
    EXPECT_EQ(Sum("netto_razem", "ewidzak_vat23"), kKpirMonthPurchasesNet);
    EXPECT_EQ(Sum("vat_odliczony", "ewidzak_vat23"), vb::Currency::fromUnits(368));
    EXPECT_EQ(Sum("sprzedaz_towarow", "ksiega23"), kKpirMonthSalesNet);
    EXPECT_EQ(Sum("sprzedaz_razem", "ksiega23"), kKpirMonthSalesNet);
    EXPECT_EQ(Sum("zakup_towarow", "ksiega23"), kKpirMonthPurchasesNet);
    EXPECT_EQ(vb::CLng(Scalar(QStringLiteral("SELECT count(*) FROM ksiega23 WHERE Month(data_zdarzenia) = 3"))), 5);
    EXPECT_EQ(vb::CLng(Scalar(QStringLiteral("SELECT max(lp) FROM ksiega23"))), 5);
    EXPECT_EQ(lidrano::Books().KsiegaNextLp, 6);

    // The JPK window opens on March and computes the VAT-7 part from the registers.
    common::WorkDate = vb::DateSerial(2023, 3, 31);
    ASSERT_TRUE(lidrano::OpenWindow(QStringLiteral("frm_JPK"), QStringLiteral("JPK_V7M")));
    lidrano::jpk::frm_JPK &j = lidrano::jpk::frm_JPK::Instance();
    EXPECT_EQ(j.lst_MIES_VAT->Text(), "Marzec");
    EXPECT_EQ(j.lst_ROK_VAT->Text(), "2023");
    EXPECT_EQ(j.txtKwota[19].Text(), "3800");
    EXPECT_EQ(j.txtKwota[20].Text(), "874");
    EXPECT_EQ(j.txtKwota[37].Text(), "3800");
    EXPECT_EQ(j.txtKwota[38].Text(), "874");
    EXPECT_EQ(j.txtKwota[42].Text(), "1600");
    EXPECT_EQ(j.txtKwota[43].Text(), "368");
    EXPECT_EQ(j.txtKwota[48].Text(), "368");
    EXPECT_EQ(j.txtKwota[51].Text(), "506");
    EXPECT_EQ(j.txtKwota[62].Text(), "0");

    DialogScript::expectMsgBox(forms::vbOK);
    j.cmdPlikJPK->Click();
    const QString file = Folder() + QStringLiteral("/JPK_V7M_v2_5260001246_3_2023-03-31.xml");
    ASSERT_TRUE(QFile::exists(file)) << DialogScript::last().prompt.toStdString();
    const QStringList errors = jpktest::ValidateJpk(file);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    // The file lists every document with the hand totals of each side.
    const auto elements = KpirJpkElements(file);
    EXPECT_EQ(elements.count(QStringLiteral("SprzedazWiersz")), 3u);
    EXPECT_EQ(elements.count(QStringLiteral("ZakupWiersz")), 2u);
    EXPECT_EQ(KpirJpkText(elements, "LiczbaWierszySprzedazy"), "3");
    EXPECT_EQ(KpirJpkText(elements, "PodatekNalezny"), "874");
    EXPECT_EQ(KpirJpkText(elements, "LiczbaWierszyZakupow"), "2");
    EXPECT_EQ(KpirJpkText(elements, "PodatekNaliczony"), "368");
    EXPECT_EQ(KpirJpkText(elements, "P_19"), "3800");
    EXPECT_EQ(KpirJpkText(elements, "P_20"), "874");
    EXPECT_EQ(KpirJpkText(elements, "P_51"), "506");
    // The declaration is stored for the month: to pay 506.
    EXPECT_EQ(vb::CCur(Scalar(QStringLiteral("SELECT kwota FROM deklaracje WHERE typ=7 AND rok=2023 AND miesiac=3 AND nr_pola=51"))),
              vb::Currency::fromUnits(506));

    // April, the second month: its own documents only, nothing carried (March was to pay).
    // By hand: 2 000 net and 460 of VAT on sales, 500 and 115 on purchases: 345 to pay.
    j.Unload();
    common::WorkDate = vb::DateSerial(2023, 4, 30);
    EnterSales(kKpirAprilSales, false);
    EnterPurchases(kKpirAprilPurchases, false);
    ASSERT_TRUE(lidrano::OpenWindow(QStringLiteral("frm_JPK"), QStringLiteral("JPK_V7M")));
    lidrano::jpk::frm_JPK &april = lidrano::jpk::frm_JPK::Instance();
    april.lst_MIES_VAT->SetListIndex(3);
    EXPECT_EQ(april.lst_MIES_VAT->Text(), "Kwiecień");
    const std::map<int, const char *> aprilFields = {{19, "2000"}, {20, "460"}, {39, "0"},   {42, "500"},
                                                     {43, "115"},  {48, "115"}, {51, "345"}, {62, "0"}};
    for (const auto &[n, text] : aprilFields)
        EXPECT_EQ(april.txtKwota[n].Text(), QString::fromUtf8(text)) << "P_" << n;
    DialogScript::expectMsgBox(forms::vbOK);
    april.cmdPlikJPK->Click();
    const QString aprilFile = Folder() + QStringLiteral("/JPK_V7M_v2_5260001246_4_2023-04-30.xml");
    ASSERT_TRUE(QFile::exists(aprilFile)) << DialogScript::last().prompt.toStdString();
    const QStringList aprilErrors = jpktest::ValidateJpk(aprilFile);
    EXPECT_TRUE(aprilErrors.isEmpty()) << aprilErrors.join(u'\n').toStdString();
    const auto aprilElements = KpirJpkElements(aprilFile);
    EXPECT_EQ(aprilElements.count(QStringLiteral("SprzedazWiersz")), 1u);
    EXPECT_EQ(aprilElements.count(QStringLiteral("ZakupWiersz")), 1u);
    EXPECT_EQ(KpirJpkText(aprilElements, "P_51"), "345");
}

// The month's PIT-5 from the ledger the registers posted: opened from the declarations window
// for March, without the relief, and stored; then April's, which takes off March's advance.
TEST_F(KpirMonth, ThePit5OfTheMonthFollowsTheLedger)
{
    EnterSales();
    EnterPurchases();
    EXPECT_TRUE(lidrano::OpenWindow(QStringLiteral("frmDeklaracje"), QStringLiteral("PIT/VAT-7/7K")));
    lidrano::declarations::frmDeklaracje &hub = lidrano::declarations::frmDeklaracje::Instance();
    hub.opttyp[0].SetValue(true);
    hub.lstmies->SetListIndex(2);
    DialogScript::expectMsgBox(forms::vbNo);   // "Czy odliczać ulgę podatkową"
    hub.cmdoblicz->Click();
    ASSERT_TRUE(lidrano::declarations::frmdeklaracjapit5::IsLoadedNow());
    lidrano::declarations::frmdeklaracjapit5 &w = lidrano::declarations::frmdeklaracjapit5::Instance();
    EXPECT_EQ(w.lbldeklaracjapit5->Caption(), QStringLiteral("Deklaracja PIT-5 za: Marzec/2023"));
    EXPECT_FALSE(w.OdliczacUlge());
    // By hand: revenue 3 800, costs 1 600, income 2 200; 12 % of it is 264, nothing paid before.
    const std::map<int, const char *> march = {{69, "3 800,00"}, {70, "1 600,00"}, {71, "2 200,00"}, {44, "2 200,00"},
                                               {45, "264,00"},   {54, "264,00"}};
    for (const auto &[n, text] : march)
        EXPECT_EQ(w.txtwart[n].Text(), QString::fromUtf8(text)) << "[" << n << "]";
    w.cmdzapiszpit5->Click();
    EXPECT_EQ(vb::CCur(Scalar(QStringLiteral("SELECT kwota FROM deklaracje WHERE typ=5 AND rok=2023 AND miesiac=3 AND nr_pola=54"))),
              vb::Currency::fromUnits(264));
    w.cmdkoniecpit5->Click();

    // April: its documents entered, the PIT-5 counts from January and takes off March's advance.
    // By hand: revenue 5 800, costs 2 100, income 3 700; 12 % is 444, less 264 due before: 180.
    common::WorkDate = vb::DateSerial(2023, 4, 1);
    EnterSales(kKpirAprilSales, false);
    EnterPurchases(kKpirAprilPurchases, false);
    EXPECT_EQ(Count("ksiega23"), 7);
    hub.lstmies->SetListIndex(3);
    DialogScript::expectMsgBox(forms::vbNo);
    hub.cmdoblicz->Click();
    ASSERT_TRUE(lidrano::declarations::frmdeklaracjapit5::IsLoadedNow());
    lidrano::declarations::frmdeklaracjapit5 &april = lidrano::declarations::frmdeklaracjapit5::Instance();
    EXPECT_EQ(april.lbldeklaracjapit5->Caption(), QStringLiteral("Deklaracja PIT-5 za: Kwiecień/2023"));
    const std::map<int, const char *> aprilFields = {{69, "5 800,00"}, {70, "2 100,00"}, {71, "3 700,00"}, {44, "3 700,00"},
                                                     {45, "444,00"},   {52, "264,00"},   {53, "180,00"},   {54, "444,00"}};
    for (const auto &[n, text] : aprilFields)
        EXPECT_EQ(april.txtwart[n].Text(), QString::fromUtf8(text)) << "[" << n << "]";
    april.cmdkoniecpit5->Click();
}

// A computer bought in February is entered on its card with a plan at 30 %, and March's
// write-off is posted to the ledger from the browse window, once.
TEST_F(KpirMonth, TheAssetsMarchWriteOffIsPostedToTheLedger)
{
    EnterSales();
    ASSERT_TRUE(lidrano::OpenWindow(QStringLiteral("frmAmorWpis"), QStringLiteral("Środki trwałe")));
    lidrano::frmAmorWpis &card = lidrano::frmAmorWpis::Instance();
    card.Tryb(1, QString());
    card.txtNazwa->SetText(QStringLiteral("Komputer"));
    card.txtnr_ewid->SetText(QStringLiteral("ST/1/2023"));
    card.txtDataWprow->SetText(QStringLiteral("15-02-2023"));
    card.txtStawka->SetText(QStringLiteral("30"));
    card.txtWartosc->SetText(QStringLiteral("12000"));
    card.txtWartoscPodat->SetText(QStringLiteral("12000"));
    ExpectPreview();      // above the one-off limit: no question; its acceptance document OT printed
    card.cmdok_Click();
    card.Unload();
    const QStringList ot = PreviewTexts();
    EXPECT_FALSE(ot.filter(QStringLiteral("ST/1/2023")).isEmpty()) << ot.join(u'|').toStdString();
    EXPECT_FALSE(ot.filter(QStringLiteral("Komputer")).isEmpty()) << ot.join(u'|').toStdString();
    EXPECT_FALSE(ot.filter(QStringLiteral("12 000,00")).isEmpty()) << ot.join(u'|').toStdString();
    if (common::print::frmDrukPreview::IsLoadedNow())
        common::print::frmDrukPreview::Instance().Unload();

    // By hand: 12 000 at 30 % a year is 300 a month, from March.
    ASSERT_TRUE(lidrano::OpenWindow(QStringLiteral("frmAmorPrzeg"), QStringLiteral("Środki trwałe")));
    lidrano::frmAmorPrzeg &w = lidrano::frmAmorPrzeg::Instance();
    ASSERT_EQ(w.Tabela->Rows(), 2);
    EXPECT_EQ(w.Tabela->TextMatrix(1, 1), QStringLiteral("ST/1/2023"));
    w.lstmiesiac->SetListIndex(2);
    EXPECT_TRUE(w.lblSumy->Caption().contains(QStringLiteral("Marzec: 300,00"))) << w.lblSumy->Caption().toStdString();
    w.cmdKsieguj_Click();
    EXPECT_EQ(w.txtdata->Text(), QStringLiteral("31-03-2023"));
    DialogScript::expectMsgBox(forms::vbYes);   // "Mam zaksięgować miesiąc: ..."
    DialogScript::expectInputBox(QStringLiteral("1/03/AMORT/23"));
    ExpectPreview();                            // the internal document of the posting
    w.cmdZapisz_Click();
    EXPECT_EQ(w.PostingAmount(), vb::Currency::fromUnits(300));
    const QStringList dw = PreviewTexts();
    EXPECT_TRUE(dw.contains(QStringLiteral("Wartość: 300,00 zł"))) << dw.join(u'|').toStdString();
    EXPECT_TRUE(dw.contains(QStringLiteral("Dowód wewnętrzny nr: 1/03/AMORT/23"))) << dw.join(u'|').toStdString();
    EXPECT_TRUE(dw.contains(QStringLiteral("Data: 31-03-2023"))) << dw.join(u'|').toStdString();
    EXPECT_EQ(Count("ksiega23"), 4);
    EXPECT_EQ(Sum("pozostale_wydatki", "ksiega23"), vb::Currency::fromUnits(300));
    EXPECT_EQ(Sum("sprzedaz_razem", "ksiega23"), kKpirMonthSalesNet);
    EXPECT_EQ(vb::CLng(Scalar(QStringLiteral("SELECT lp FROM ksiega23 WHERE pozostale_wydatki > 0"))), 4);
    DialogScript::expectMsgBox(forms::vbNo);    // posted already: not again
    w.cmdZapisz_Click();
    EXPECT_EQ(Count("ksiega23"), 4);
}

// A month of an employee's private car used for the business: its trips and costs typed in the
// mileage window, the month settled at the lower of the mileage allowance and the costs (the km
// limit the PIT act keeps for employees' cars from 2019 too) and posted to the ledger once, with
// its internal document.
TEST_F(KpirMonth, TheMileageMonthIsSettledAndPosted)
{
    ASSERT_TRUE(lidrano::OpenWindow(QStringLiteral("frmKMEwid"), QStringLiteral("Kilometrówka")));
    lidrano::mileage::frmKMEwid &f = lidrano::mileage::frmKMEwid::Instance();
    f.cmdNowy->Click();
    f.lstSamochody->SetText(QStringLiteral("Opel Astra"));
    f.txtSamochod[0].SetText(QStringLiteral("WA 12345"));
    f.txtSamochod[1].SetText(QStringLiteral("1600"));
    f.lstWlasciciel->SetListIndex(1);   // "pracownik"
    EXPECT_EQ(f.txtSamochod[2].Text(), QStringLiteral("1,15"));   // the rate of 2023 above 900 cm3
    struct Trip {
        const char *date, *route, *km;
    };
    for (const Trip &t : {Trip{"06-03-2023", "Warszawa - Łódź", "130"}, Trip{"07-03-2023", "Łódź - Warszawa", "130"},
                          Trip{"20-03-2023", "Warszawa - Radom", "60"}}) {
        f.txtDokument[2].SetText(QString::fromUtf8(t.date));
        f.lstTrasy->SetText(QString::fromUtf8(t.route));
        f.txtTrasaKM->SetText(QString::fromUtf8(t.km));
        f.lstCel->SetText(QStringLiteral("Klient"));
        f.cmdOK->Click();
    }
    f.Zakladki->SetTab(1);
    for (const char *amount : {"250", "150"}) {
        f.txtDokument[2].SetText(QStringLiteral("10-03-2023"));
        f.txtNumerFaktury->SetText(QStringLiteral("PAR 7"));
        f.lstZaCo->SetText(QStringLiteral("Paliwo"));
        f.txtWartoscKoszty->SetText(QString::fromUtf8(amount));
        f.cmdOK->Click();
    }
    EXPECT_EQ(vb::CLng(Scalar(QStringLiteral("SELECT count(*) FROM KM_ewid"))), 3);
    EXPECT_EQ(vb::CLng(Scalar(QStringLiteral("SELECT count(*) FROM KM_koszty"))), 2);

    // By hand: 320 km at 1,15 is 368,00; the costs 400,00; the lower, 368,00, is the month's.
    f.Zakladki->SetTab(2);
    ASSERT_EQ(f.Grid->Rows(), 13);
    EXPECT_EQ(f.Grid->TextMatrix(3, 6), QStringLiteral("368,00 zł"));
    f.Grid->SetRow(3);
    f.CmdKsieguj->Click();
    EXPECT_EQ(f.txtdata->Text(), QStringLiteral("31-03-2023"));
    EXPECT_EQ(f.txtnumer->Text(), QStringLiteral("KILOM. 3/2023"));
    DialogScript::expectMsgBox(forms::vbYes);   // "Mam zaksięgować miesiąc: Marzec ..."
    DialogScript::expectInputBox(QStringLiteral("1/3/KILOM/23"));
    ExpectPreview();
    f.cmdZapisz->Click();
    EXPECT_EQ(Count("ksiega23"), 1);
    EXPECT_EQ(Sum("koszty_razem", "ksiega23"), vb::Currency::fromUnits(368));
    const QStringList dw = PreviewTexts();
    EXPECT_TRUE(dw.contains(QStringLiteral("Dowód wewnętrzny nr: 1/3/KILOM/23"))) << dw.join(u'|').toStdString();

    f.CmdKsieguj->Click();
    DialogScript::expectMsgBox(forms::vbNo);   // posted already: "Nie" leaves it, never a second row
    f.cmdZapisz->Click();
    EXPECT_EQ(Count("ksiega23"), 1);
}

// The month's ledger printed from the ledger browse window to the preview: every posted
// document on its row, and the page's sums of the hand table.
TEST_F(KpirMonth, TheMonthsLedgerPrintsEveryDocumentAndTheSums)
{
    EnterSales();
    EnterPurchases();
    ASSERT_TRUE(lidrano::OpenWindow(QStringLiteral("frmksiegaprzegladanie"), QStringLiteral("Lidrano - przeglądanie")));
    lidrano::frmksiegaprzegladanie &f = lidrano::frmksiegaprzegladanie::Instance();
    ASSERT_EQ(f.lstmiesiac->ListIndex(), 2);
    ExpectPreview();
    DialogScript::expectMsgBox(forms::vbYes);   // on A4
    DialogScript::expectMsgBox(forms::vbNo);    // the month alone
    f.cmddrukuj->Click();
    ASSERT_TRUE(common::print::frmDrukPreview::IsLoadedNow());
    const QStringList texts = PreviewTexts();
    for (const KpirMonthDoc &d : kKpirMonthSales)
        EXPECT_TRUE(texts.contains(QString::fromUtf8(d.number))) << d.number;
    for (const KpirMonthDoc &d : kKpirMonthPurchases)
        EXPECT_TRUE(texts.contains(QString::fromUtf8(d.number))) << d.number;
    EXPECT_TRUE(texts.contains(QStringLiteral("3 800,00"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("1 600,00"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("2 500,00")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Podatkowa księga przychodów i rozchodów: Marzec / 2023")));
    common::print::frmDrukPreview::Instance().Unload();

    // On a machine without a printer the same print-out goes to a PDF file, and the user is told where.
    printer::SimulatePrinters({});
    DialogScript::expectForm(QStringLiteral("frmPrintkopie"), [](forms::Form &form) {
        auto &dialog = static_cast<common::print::frmPrintkopie &>(form);
        dialog.txtkopie->SetText(QStringLiteral("1"));
        dialog.chkpodglad->SetValue(forms::vbUnchecked);
        dialog.cmdok->Click();
    });
    DialogScript::expectMsgBox(forms::vbYes);
    DialogScript::expectMsgBox(forms::vbNo);
    DialogScript::expectMsgBox(forms::vbOK);    // where the file is
    f.cmddrukuj->Click();
    const QString pdf = printer::CurrentPrinter().LastOutputFile();
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_TRUE(DialogScript::last().prompt.endsWith(pdf)) << DialogScript::last().prompt.toStdString();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    static const QRegularExpression pageObject(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    EXPECT_EQ(QString::fromLatin1(bytes).count(pageObject), 1);
}

} // namespace
