// A month of a small company's cash desk driven through its windows as a user would: the
// settings window opens registers past 255, KP and KW documents are issued in register 1 and
// register 300 and printed, one is corrected and one deleted in the browse window, a client's
// payment arrives through the automation object, and each register's cash report is drawn up
// and printed. The balances, the stored reports and the printed totals are checked against
// the table of documents below, summed by hand.
#include "common/print/amounts.h"
#include "domelta/cash/frmkpkw.h"
#include "domelta/cash/frmprzegladanie.h"
#include "domelta/cash/okna.h"
#include "domelta/cashreport/frmrk.h"
#include "domelta/printing/druk.h"
#include "domelta/server/clsserwer.h"
#include "domelta/server/serwer.h"
#include "domelta/shell/frmglowna.h"
#include "domelta/shell/frmustawienia.h"
#include "domelta/shell/shell_support.h"
#include "common/common_support.h"
#include "platform/forms/menus.h"
#include "platform/printer/printer.h"

namespace {

using forms::DialogScript;

vb::Currency MonthZl(const char *text)
{
    vb::Currency c;
    EXPECT_TRUE(vb::Currency::parse(QString::fromLatin1(text), c)) << text;
    return c;
}

// One document as the user types it: kind, register, day of March 2024, contractor, lines.
struct MonthDocument {
    const char *kind;
    int kasa;
    int day;
    const char *from;
    std::vector<std::pair<const char *, const char *>> lines;   // text, amount as typed
};

const int kHighRegister = 300;

// Register 1: KP 1 1 250,00; KW 1 310,45; KP 2 89,99; KW 2 100,00 (corrected to 150,00);
// KP 3 10,00 (deleted).
// Register 300: KP 1 5 000,00; KW 1 1 235,00; KW 2 99,99; KP 2 123,45 (the client's payment).
const MonthDocument kMonthDocuments[] = {
    {"KP", 1, 1, "Sklep Pod Lipą", {{"Utarg", "1200"}, {"Zwrot zaliczki", "50,00"}}},
    {"KP", kHighRegister, 1, "Bank Spółdzielczy", {{"Podjęcie z rachunku", "5000"}}},
    {"KW", 1, 4, "Hurtownia Papieru", {{"Zakup materiałów", "310,45"}}},
    {"KP", 1, 12, "Jan Kowalski", {{"Sprzedaż", "89,99"}}},
    {"KW", kHighRegister, 15, "Anna Nowak", {{"Wypłata", "1234,56"}, {"Dopłata", "0,44"}}},
    {"KW", 1, 20, "Poczta Polska", {{"Znaczki", "100"}}},
    {"KP", 1, 28, "Jan Kowalski", {{"Zaliczka", "10"}}},
    {"KW", kHighRegister, 30, "Zakład Energetyczny", {{"Energia", "99,99"}}},
};

struct HandReport {
    int kasa;
    const char *receipts, *payments, *closing;
    int countKp, countKw;
};
// Register 1: receipts 1 250,00 + 89,99; payments 310,45 + 150,00.
// Register 300: receipts 5 000,00 + 123,45; payments 1 235,00 + 99,99.
const HandReport kHandReports[] = {
    {1, "1339.99", "460.45", "879.54", 2, 2},
    {kHighRegister, "5123.45", "1334.99", "3788.46", 2, 2},
};

class CashMonth : public domeltatest::Domelta {
protected:
    void SetUp() override
    {
        Domelta::SetUp();
        commontest::SetToday(2024, 3, 31);
        domelta::InstallCashWindows();
        domelta::RegisterDomeltaPrintouts();
        main_ = &domelta::frmglowna::Instance();
        main_->SetEndProcess([] {});
        common::SetMainWindow(main_);
        main_->Show();
        ASSERT_TRUE(main_->OpenDb(QString(), path_));
        printer::CurrentPrinter().ClearJobs();
    }
    void TearDown() override
    {
        for (forms::Form *f : forms::Form::Forms())
            if (f != main_ && !f->retired())
                f->setDeleteOnUnload(true);
        main_->CloseDB();
        main_->Unload(forms::vbFormCode);
        Domelta::TearDown();
    }
    vb::Currency balance(int kasa) { return value(QStringLiteral("SELECT STAN FROM KASY WHERE ID = %1").arg(kasa)).toCurrency(); }
    long count(const QString &sql) { return value(sql).toLong(); }
    std::size_t jobs() const { return printer::CurrentPrinter().Jobs().size(); }
    static QStringList texts(const printer::Document &job)
    {
        QStringList all;
        for (const printer::RecordedPage &p : job.pages)
            for (const printer::TextOp &t : p.Texts())
                all << t.text;
        return all;
    }

    // Types the document into the KP/KW window opened from the main window's menu and issues it;
    // its print-out goes to the printer.
    void issue(const MonthDocument &d)
    {
        SCOPED_TRACE(std::string(d.kind) + " " + d.from);
        main_->menu(QStringLiteral("mnudok"), QString::fromLatin1(d.kind) == QStringLiteral("KP") ? 0 : 1)->Click();
        domelta::frmKpKw &w = domelta::frmKpKw::Instance();
        ASSERT_TRUE(w.IsShown());
        ASSERT_EQ(QString::fromLatin1(d.kind), w.lbldok->Caption());
        w.txtdata->SetText(QStringLiteral("%1-03-2024").arg(d.day, 2, 10, QLatin1Char('0')));
        w.txtdata->onLostFocus();
        w.lstKasy->SetListIndex(d.kasa - 1);
        w.txtnazwa->SetText(QString::fromUtf8(d.from));
        for (const auto &[text, amount] : d.lines) {
            w.lstTresc->SetText(QString::fromUtf8(text));
            w.txtwartosc->SetText(QString::fromLatin1(amount));
            w.AddLine();
        }
        const std::size_t before = jobs();
        DialogScript::expectForm(QStringLiteral("frmPrintkopie"), [](forms::Form &f) {
            auto &c = static_cast<common::print::frmPrintkopie &>(f);
            c.txtkopie->SetText(QStringLiteral("1"));
            c.chkpodglad->SetValue(forms::vbUnchecked);
            c.cmdok->Click();
        });
        ASSERT_TRUE(w.cmdok_Click());
        EXPECT_EQ(0, DialogScript::pending());
        ASSERT_EQ(before + 1, jobs()) << "each document is printed once";
        EXPECT_TRUE(texts(printer::CurrentPrinter().Jobs().back()).contains(QString::fromUtf8(d.from)));
    }

    domelta::frmprzegladanie &browse(int kind, int kasa)
    {
        main_->menu(QStringLiteral("mnuprzeglad"))->Click();
        domelta::frmprzegladanie &b = domelta::frmprzegladanie::Instance();
        EXPECT_TRUE(b.IsShown());
        b.zakladki->SetTab(0);
        b.lstrodzaj->SetListIndex(kind);
        b.lstKasy->SetListIndex(kasa - 1);
        b.zakladki->SetTab(1);
        return b;
    }

    domelta::frmglowna *main_ = nullptr;
};

TEST_F(CashMonth, AMonthInTwoRegistersBalancesWithItsReports)
{
    // The lists offer 99 registers until the settings say more.
    main_->menu(QStringLiteral("mnuustaw"))->Click();
    domelta::frmUstawienia &settings = domelta::frmUstawienia::Instance();
    ASSERT_TRUE(settings.IsShown());
    settings.cmdzmien->Click();
    settings.txtIleKas->SetText(QStringLiteral("300"));
    ASSERT_TRUE(settings.cmdok_Click());
    settings.Unload();

    for (const MonthDocument &d : kMonthDocuments)
        issue(d);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(8, count(QStringLiteral("SELECT COUNT(*) FROM KPKW")));
    EXPECT_EQ(3, count(QStringLiteral("SELECT COUNT(*) FROM KPKW WHERE NR_KASY = %1").arg(kHighRegister)));
    EXPECT_EQ(2, count(QStringLiteral("SELECT NUMER FROM KPKW WHERE NR_KASY = %1 AND DATA_DOKUMENTU = #03/30/2024#")
                           .arg(kHighRegister)))
        << "register 300 numbers its KW on its own";

    // The 20th's KW was 150,00, not 100,00: corrected in the browse window.
    {
        domelta::frmprzegladanie &b = browse(1, 1);
        ASSERT_EQ(2, b.lstwynik->ListCount());
        b.lstwynik->SetListIndex(1);
        b.cmdzmien_Click();
        domelta::frmKpKw &w = domelta::frmKpKw::Instance();
        ASSERT_EQ(1, w.Mode());
        ASSERT_EQ(1, w.lstLista->ListCount());
        w.lstLista->SetListIndex(0);
        w.TakeLineBack();
        w.txtwartosc->SetText(QStringLiteral("150"));
        w.AddLine();
        DialogScript::expectForm(QStringLiteral("frmPrintkopie"), [](forms::Form &f) {
            static_cast<common::print::frmPrintkopie &>(f).cmdanuluj->Click();
        });
        ASSERT_TRUE(w.cmdok_Click());
        w.Unload();
        EXPECT_EQ(MonthZl("889.54").raw(), balance(1).raw()) << "moved by the difference";
    }
    // The KP of the 28th was never paid: deleted, its number issued again.
    {
        domelta::frmprzegladanie &b = browse(0, 1);
        ASSERT_EQ(3, b.lstwynik->ListCount());
        b.lstwynik->SetListIndex(2);
        DialogScript::expectMsgBox(forms::vbYes);
        b.cmdusun_Click();
        EXPECT_EQ(2, b.lstwynik->ListCount());
        EXPECT_EQ(3, count(QStringLiteral("SELECT NR_KP FROM KASY WHERE ID = 1")));
        EXPECT_EQ(MonthZl("879.54").raw(), balance(1).raw());
        b.Unload();
    }

    // A client's payment of an invoice lands in register 300 while the company is open here.
    {
        QStringList log;
        domelta::clsSerwer s(domelta::DrukujKpKwSerwera, {}, [&log](const QString &l) { log << l; });
        const std::vector<vb::Variant> call{path_,
                                            true,
                                            true,
                                            QStringLiteral("KP"),
                                            vb::Variant(0),
                                            QStringLiteral("Hurtownia Łódź"),
                                            QStringLiteral("ul. Długa 5"),
                                            QStringLiteral("90-001"),
                                            QStringLiteral("Łódź"),
                                            QStringLiteral("725-000-00-01"),
                                            QStringLiteral("FVS"),
                                            QStringLiteral("31/2024"),
                                            vb::Variant(MonthZl("123.45")),
                                            vb::Variant(vb::Date::fromYMD(2024, 3, 25)),
                                            vb::Variant(std::int16_t(kHighRegister))};
        const std::size_t before = jobs();
        DialogScript::expectMsgBox(forms::vbOK);
        ASSERT_TRUE(s.WystawPlatnosc(call)) << log.join(u'\n').toStdString();
        EXPECT_EQ(before + 1, jobs());
        EXPECT_EQ(2, s.Dokument().numer) << "the register's second KP";
        EXPECT_EQ(balance(kHighRegister).raw(), domelta::State().CashRegisters[kHighRegister].stan.raw())
            << "the open company sees the payment";
    }

    // The browse window lists register 300's receipts with the payment among them.
    {
        domelta::frmprzegladanie &b = browse(0, kHighRegister);
        ASSERT_EQ(2, b.lstwynik->ListCount());
        EXPECT_EQ(QStringLiteral("KP"), b.Row(1).kind);
        EXPECT_EQ(QStringLiteral("Zapł. za f-rę VAT nr: 31/2024"),
                  value(QStringLiteral("SELECT TRESC FROM KPKW_LISTA WHERE KPKW_ID = %1").arg(b.Row(1).id)).toString());
        b.Unload();
    }

    // Each register's report for the month, drawn up and printed from the report window.
    main_->menu(QStringLiteral("mnurapkas"))->Click();
    domelta::frmRK &rk = domelta::frmRK::Instance();
    ASSERT_TRUE(rk.IsShown());
    for (const HandReport &h : kHandReports) {
        SCOPED_TRACE(h.kasa);
        rk.lstKasy->SetListIndex(h.kasa - 1);
        EXPECT_EQ(QStringLiteral("01-03-2024"), rk.lblod_dnia->Text());
        EXPECT_EQ(QStringLiteral("31-03-2024"), rk.lbldo_dnia->Text());
        EXPECT_EQ(QStringLiteral("1"), rk.txtNumer->Text());
        EXPECT_EQ(h.countKp + h.countKw, rk.Lista->Rows() - 1);
        EXPECT_EQ(MonthZl(h.closing).raw(), rk.Shown().closing().raw());
        const std::size_t before = jobs();
        DialogScript::expectForm(QStringLiteral("frmPrintkopie"), [](forms::Form &f) {
            auto &c = static_cast<common::print::frmPrintkopie &>(f);
            c.txtkopie->SetText(QStringLiteral("1"));
            c.chkpodglad->SetValue(forms::vbUnchecked);
            c.cmdok->Click();
        });
        ASSERT_TRUE(rk.cmdok_Click());
        ASSERT_EQ(before + 1, jobs());

        const std::int32_t id = value(QStringLiteral("SELECT MAX(ID) FROM RK WHERE NR_KASY = %1").arg(h.kasa)).toLong();
        const auto stored = domelta::ReadCashReport(db(), id);
        ASSERT_TRUE(stored);
        EXPECT_EQ(0, stored->opening.raw());
        EXPECT_EQ(MonthZl(h.receipts).raw(), stored->receipts.raw());
        EXPECT_EQ(MonthZl(h.payments).raw(), stored->payments.raw());
        EXPECT_EQ(MonthZl(h.closing).raw(), stored->closing.raw());
        EXPECT_EQ(h.countKp, stored->countKp);
        EXPECT_EQ(h.countKw, stored->countKw);
        EXPECT_EQ(MonthZl(h.closing).raw(), balance(h.kasa).raw()) << "the register holds what its report closes with";

        const QStringList printed = texts(printer::CurrentPrinter().Jobs().back());
        EXPECT_TRUE(printed.contains(QStringLiteral("Raport kasowy nr: 1/") + stored->numerR)) << printed.join(u'|').toStdString();
        for (const char *amount : {h.receipts, h.payments, h.closing})
            EXPECT_TRUE(printed.contains(common::print::FormatKwota(MonthZl(amount)))) << amount;
        EXPECT_TRUE(printed.contains(QStringLiteral("%1").arg(h.countKp)));
    }
    EXPECT_EQ(2, count(QStringLiteral("SELECT COUNT(*) FROM RK")));
}

} // namespace
