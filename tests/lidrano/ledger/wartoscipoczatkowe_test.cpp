// The opening values: the save of the "bilans otwarcia" row (new and changed), its checks, and
// the window's load, change, totals and refusal.
#include "common/settings.h"
#include "common/dictionaries.h"
#include "common/formhelpers.h"
#include "ledger_support.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/ledger/frmksiegawpis.h"
#include "lidrano/ledger/frmwartoscipoczatkowe.h"
#include "lidrano/ledger/ledgerokna.h"
#include "lidrano/ledger/wartoscipoczatkowe.h"
#include "lidrano/shell/okna.h"

namespace {

using forms::DialogScript;
using namespace lidrano;

class Wartosci : public ledgertest::Ledger {
protected:
    void SetUp() override
    {
        Ledger::SetUp();
        common::SaveCompanySetting(QStringLiteral("ZamknietyRok"), 2022);
        common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), 12);
        lidrano::Books().KsiegaNextLp = 5;
    }
    void TearDown() override
    {
        ResetShellRegistry();
        common::SetEntryForms({});
        Ledger::TearDown();
    }
    static KsiegaRow Values(vb::Date date)
    {
        KsiegaRow v;
        v.data = date;
        v.sprzedazTowarow = vb::Currency::fromRaw(1000000);      // 100
        v.sprzedazPozostale = vb::Currency::fromRaw(500000);     // 50
        v.zakupTowarow = vb::Currency::fromRaw(70000);           // 7
        v.reprezentacja = vb::Currency::fromRaw(10000);          // 1
        v.wynagrodzenia = vb::Currency::fromRaw(20000);          // 2
        v.pozostaleWydatki = vb::Currency::fromRaw(30000);       // 3
        v.kol16 = vb::Currency::fromRaw(40000);                  // 4
        v.uwagi = QStringLiteral("start");
        v.grupa = 1;
        return v;
    }
};

TEST_F(Wartosci, ANewRowTakesTheNextNumberAndAChangeKeepsIt)
{
    ledgertest::ScriptedSaveDialog dialog;
    // Typed in by hand with other letters: not the opening values.
    const std::int32_t typed = AddWpis({.lp = 4, .nr = QStringLiteral("BILANS OTWARCIA")});
    ASSERT_FALSE(LoadWartosciPoczatkowe(common::CompanyDb, QStringLiteral("KSIEGA23")));

    const lidrano::SaveOutcome first = SaveWartosciPoczatkowe(Values(vb::Date::fromYMD(2023, 1, 1)), Ctx(), dialog);
    ASSERT_TRUE(first.saved()) << dialog.log.join(u'\n').toStdString();
    EXPECT_EQ(first.lp, 5);
    EXPECT_EQ(lidrano::Books().KsiegaNextLp, 6);
    EXPECT_TRUE(dialog.log.isEmpty()) << "no partner, duplicate or first-number question";
    KsiegaColumns read;
    std::optional<KsiegaRow> row = LoadWartosciPoczatkowe(common::CompanyDb, QStringLiteral("KSIEGA23"), &read);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->id, first.id);
    EXPECT_EQ(row->miesiac, 1);
    EXPECT_EQ(row->rok, 2023);
    EXPECT_TRUE(row->zakup);
    EXPECT_EQ(row->kontrahentNazwa, QStringLiteral("bilans otwarcia"));
    EXPECT_EQ(row->opis, QStringLiteral("bilans otwarcia"));
    EXPECT_EQ(row->kontrahentId, 0);
    EXPECT_EQ(row->sprzedazRazem, vb::Currency::fromRaw(1500000));
    EXPECT_EQ(row->kosztyRazem, vb::Currency::fromRaw(60000)) << "advertising + wages + other expenses";
    EXPECT_EQ(row->kol16, vb::Currency::fromRaw(40000));
    EXPECT_EQ(row->grupa, 1);
    EXPECT_EQ(row->skadZapis, KsiegaTyped);
    EXPECT_EQ(row->uwagi, QStringLiteral("start"));

    KsiegaRow changed = Values(vb::Date::fromYMD(2023, 2, 1));
    changed.sprzedazPozostale = vb::Currency();
    changed.uwagi.clear();
    const lidrano::SaveOutcome second = SaveWartosciPoczatkowe(changed, Ctx(), dialog);
    ASSERT_TRUE(second.saved());
    EXPECT_EQ(second.id, first.id);
    EXPECT_EQ(second.lp, 5);
    EXPECT_EQ(lidrano::Books().KsiegaNextLp, 6);
    row = LoadWartosciPoczatkowe(common::CompanyDb, QStringLiteral("KSIEGA23"));
    EXPECT_EQ(row->miesiac, 2);
    EXPECT_EQ(row->sprzedazRazem, vb::Currency::fromRaw(1000000));
    EXPECT_EQ(row->uwagi, QString());
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT nr_dowodu FROM ksiega23 WHERE id = ?"), {typed}).toString(),
              QStringLiteral("BILANS OTWARCIA"));
}

TEST_F(Wartosci, AnEmptyYearAsksForTheFirstNumber)
{
    lidrano::Books().KsiegaNextLp = 1;
    ledgertest::ScriptedSaveDialog dialog;
    dialog.firstLpAnswer = QStringLiteral("100");
    const lidrano::SaveOutcome r = SaveWartosciPoczatkowe(Values(vb::Date::fromYMD(2023, 1, 1)), Ctx(), dialog);
    ASSERT_TRUE(r.saved());
    EXPECT_EQ(dialog.log, QStringList{QStringLiteral("firstlp")});
    EXPECT_EQ(r.lp, 100);
    EXPECT_EQ(lidrano::Books().KsiegaNextLp, 101);
}

// Refused before anything is written: a closed month, another year, remarks too long.
TEST_F(Wartosci, RefusalsWriteNothing)
{
    common::SaveCompanySetting(QStringLiteral("ZamknietyRok"), 2023);
    common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), 1);
    KsiegaRow tooLong = Values(vb::Date::fromYMD(2023, 3, 1));
    tooLong.uwagi = QString(51, u'x');
    const struct {
        const char *name;
        KsiegaRow values;
        const char *logged;
    } cases[] = {
        {"closed January", Values(vb::Date::fromYMD(2023, 1, 1)), "period"},
        {"another year", Values(vb::Date::fromYMD(2024, 3, 1)), "period"},
        {"remarks too long", tooLong, "refuse"},
    };
    for (const auto &c : cases) {
        ledgertest::ScriptedSaveDialog dialog;
        EXPECT_FALSE(SaveWartosciPoczatkowe(c.values, Ctx(), dialog).saved()) << c.name;
        ASSERT_EQ(dialog.log.size(), 1) << c.name;
        EXPECT_TRUE(dialog.log[0].startsWith(QString::fromLatin1(c.logged))) << c.name;
        EXPECT_EQ(Count(), 0) << c.name;
        EXPECT_EQ(lidrano::Books().KsiegaNextLp, 5) << c.name;
    }
}

class WartosciOkno : public Wartosci {
protected:
    void SetUp() override
    {
        Wartosci::SetUp();
        RegisterLedgerWindows();
        lidrano::Books().ObrotyFlag = 1;
        common::WorkDate = vb::DateSerial(2023, 1, 2);
    }
    FrmWartosciPoczatkowe &Open()
    {
        EXPECT_TRUE(OpenWindow(QStringLiteral("FrmWartosciPoczatkowe"), QStringLiteral("Wartości")));
        return FrmWartosciPoczatkowe::Instance();
    }
    static void Amount(FrmWartosciPoczatkowe &f, int index, const char *text)
    {
        f.txtKwota[index].SetText(QString::fromUtf8(text));
        f.txtKwota_LostFocus(index);
    }
};

// No row yet: zeros, today's date, the next number; the change button, the totals as boxes are
// left, OK stores and shows the stored row; a refusal shows the stored values again and stays
// in editing; Cancel drops what was typed.
TEST_F(WartosciOkno, EnterChangeAndCancel)
{
    FrmWartosciPoczatkowe &f = Open();
    EXPECT_EQ(f.StoredId(), 0);
    EXPECT_EQ(f.lbllp->Caption(), QStringLiteral("5"));
    EXPECT_EQ(f.Data[0].Text(), QStringLiteral("15-03-2024")) << "today";
    EXPECT_EQ(f.txtKwota[0].Text(), common::ZeroCurrencyText());
    EXPECT_FALSE(f.picwartosci->Enabled());
    EXPECT_FALSE(f.cmdok->Enabled());
    EXPECT_TRUE(f.lstobroty->Enabled());

    f.cmdzmien->Click();
    EXPECT_TRUE(f.picwartosci->Enabled());
    EXPECT_TRUE(f.cmdok->Enabled());
    f.Data[0].SetText(QStringLiteral("01-01-2023"));
    Amount(f, 0, "100");
    Amount(f, 1, "50");
    EXPECT_EQ(f.LblSprzedazRazem->Caption(), common::FormatCurrency(vb::Variant(vb::Currency::fromRaw(1500000))));
    Amount(f, 2, "7");
    EXPECT_EQ(f.LblKosztyRazem->Caption(), common::ZeroCurrencyText()) << "purchases have no total here";
    Amount(f, 5, "2");
    f.lstobroty->SetListIndex(2);
    f.cmdok->Click();
    EXPECT_FALSE(f.cmdok->Enabled()) << "back to browsing";
    EXPECT_NE(f.StoredId(), 0);
    EXPECT_EQ(f.lbllp->Caption(), QStringLiteral("5"));
    EXPECT_EQ(f.Data[0].Text(), QStringLiteral("01-01-2023"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT sprzedaz_razem FROM ksiega23")).toCurrency(), vb::Currency::fromRaw(1500000));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT koszty_razem FROM ksiega23")).toCurrency(), vb::Currency::fromRaw(20000));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT grupa FROM ksiega23")).toLong(), 2);
    EXPECT_EQ(lidrano::Books().KsiegaNextLp, 6);

    // An empty date: the message, the stored values back, still editing.
    f.cmdzmien->Click();
    Amount(f, 0, "999");
    f.Data[0].SetText(QString());
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdok->Click();
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("To pole nie może być puste\r\n\r\nPole: Data wpisu"));
    EXPECT_TRUE(f.cmdok->Enabled());
    EXPECT_EQ(f.Data[0].Text(), QStringLiteral("01-01-2023"));
    EXPECT_EQ(f.txtKwota[0].Text(), common::FormatCurrency(vb::Variant(vb::Currency::fromRaw(1000000))));

    Amount(f, 1, "1");
    f.cmdanuluj->Click();
    EXPECT_FALSE(f.cmdok->Enabled());
    EXPECT_EQ(f.txtKwota[1].Text(), common::FormatCurrency(vb::Variant(vb::Currency::fromRaw(500000))));
    EXPECT_EQ(Count(), 1);
}

TEST_F(WartosciOkno, OpeningItClosesTheEntryWindow)
{
    frmksiegawpis::Instance().Tryb(0, 1);
    ASSERT_TRUE(frmksiegawpis::Instance().IsShown());
    Open();
    EXPECT_FALSE(frmksiegawpis::IsLoadedNow());
}

} // namespace
