// The card and the browse window driven offscreen, with the dialogs scripted: the card changes
// only the asset it loaded, the browse window lists the year's write-offs with its sums, and
// posts the chosen month once, asking before the second time.
#include "assets_support.h"
#include "common/formhelpers.h"
#include "lidrano/assets/frmamorprzeg.h"
#include "lidrano/assets/frmamorwpis.h"
#include "lidrano/assets/ksiegowanie.h"
#include "lidrano/books/bookssession.h"

using namespace assetstest;
using namespace lidrano::assets;
using forms::DialogScript;
using lidrano::frmAmorPrzeg;
using lidrano::frmAmorWpis;

namespace {

class Windows : public Assets {
protected:
    void SetUp() override
    {
        Assets::SetUp();
        Karta a = Card("ST/1", "48000", 1000, 2026, 1);
        a.grupa = 0;
        Karta b = Card("ST/2", "60000", 2000, 2026, 3, true, 200);
        b.grupa = 1;
        ASSERT_TRUE(Save(a).ok());
        ASSERT_TRUE(Save(b).ok());
    }
};

} // namespace

TEST_F(Windows, TheCardShowsTheLoadedAssetAndSavesOnlyIt)
{
    frmAmorWpis &card = frmAmorWpis::Instance();
    card.Tryb(2, QStringLiteral("ST/1"));
    card.Pokaz(QStringLiteral("st/1"));
    EXPECT_EQ(2, card.Mode());
    EXPECT_EQ(QStringLiteral("ST/1"), card.txtnr_ewid->Text());
    EXPECT_EQ(QStringLiteral("10"), card.txtStawka->Text());
    EXPECT_EQ(QStringLiteral("1"), card.txtWspolczynnik->Text());
    EXPECT_EQ(QStringLiteral("ST/2"), card.lblOstatni->Caption());

    // The number of the other asset typed in: refused, nothing overwritten.
    card.txtnr_ewid->SetText(QStringLiteral("ST/2"));
    card.txtNazwa->SetText(QStringLiteral("Nadpisany"));
    DialogScript::expectMsgBox(forms::vbOK);
    card.cmdok_Click();
    EXPECT_EQ(QStringLiteral("Błędny numer"), DialogScript::last().title);
    EXPECT_EQ(QStringLiteral("Środek ST/2"), WczytajSrodek(Db(), QStringLiteral("ST/2"))->nazwa);
    EXPECT_EQ(QStringLiteral("Środek ST/1"), WczytajSrodek(Db(), QStringLiteral("ST/1"))->nazwa);

    // Its own number: the loaded asset changed, the card cleared for a new one.
    card.txtnr_ewid->SetText(QStringLiteral("ST/1"));
    card.cmdok_Click();
    EXPECT_EQ(QStringLiteral("Nadpisany"), WczytajSrodek(Db(), QStringLiteral("ST/1"))->nazwa);
    EXPECT_EQ(1, card.Mode());
    EXPECT_EQ(QString(), card.txtNazwa->Text());
    EXPECT_EQ(QStringLiteral("ST/1"), card.LastSaved());

    // "Anuluj" after a load: the card is a new asset again.
    card.Pokaz(QStringLiteral("ST/2"));
    card.cmdanuluj_Click();
    EXPECT_EQ(1, card.Mode());
    EXPECT_EQ(0, card.LoadedId());

    // A number that no asset has: told, and the card stays a new asset.
    DialogScript::expectMsgBox(forms::vbOK);
    card.Pokaz(QStringLiteral("BRAK"));
    EXPECT_EQ(1, card.Mode());
}

TEST_F(Windows, TheCardEntersANewAssetWithItsPlan)
{
    frmAmorWpis &card = frmAmorWpis::Instance();
    card.Tryb(1, QString());
    card.txtNazwa->SetText(QStringLiteral("Laptop"));
    card.txtnr_ewid->SetText(QStringLiteral("ST/3"));
    card.txtDataWprow->SetText(QStringLiteral("15-12-2026"));
    card.txtStawka->SetText(QStringLiteral("30"));
    card.txtWartosc->SetText(QStringLiteral("9000"));
    card.txtWartoscPodat->SetText(QStringLiteral("9000"));
    DialogScript::expectMsgBox(forms::vbNo);   // "Czy odpis jednorazowy": no, a plan
    card.cmdok_Click();
    const std::optional<Srodek> s = WczytajSrodek(Db(), QStringLiteral("ST/3"));
    ASSERT_TRUE(s);
    EXPECT_EQ(3000, s->stawka);
    EXPECT_EQ(vb::Date::fromYMD(2027, 1, 1), s->dataPoczatku);
    EXPECT_EQ(C("9000"), WczytajPlan(Db(), s->id).Suma());
    EXPECT_EQ(C("225"), WczytajPlan(Db(), s->id).Rok(2027)->miesiace[0]);
}

TEST_F(Windows, TheDwOfAOneOffWriteOffPrintsOnlyWithANumber)
{
    struct Case {
        const char *number;   // the answer to "Czy wydrukować DW nr: "; empty: "Anuluj"
        bool printed;
    };
    const Case cases[] = {{"", false}, {"1/12/AMORT/00", true}};
    int n = 3;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        DialogScript::reset();
        frmAmorWpis &card = frmAmorWpis::Instance();
        card.Tryb(1, QString());
        card.txtNazwa->SetText(QStringLiteral("Drukarka"));
        card.txtnr_ewid->SetText(QStringLiteral("ST/%1").arg(n++));
        card.txtDataWprow->SetText(QStringLiteral("15-12-2026"));
        card.txtStawka->SetText(QStringLiteral("30"));
        card.txtWartosc->SetText(QStringLiteral("3000"));
        card.txtWartoscPodat->SetText(QStringLiteral("3000"));
        DialogScript::expectMsgBox(forms::vbYes);   // "Czy odpis jednorazowy"
        DialogScript::expectInputBox(QString::fromUtf8(c.number));
        if (c.printed)
            DialogScript::expectMsgBox(forms::vbOK);   // the print entry: no DW print-out in this program
        card.cmdok_Click();
        EXPECT_EQ(0, DialogScript::pending());
        const bool inputBoxLast = DialogScript::last().kind == DialogScript::Kind::InputBox;
        EXPECT_EQ(!c.printed, inputBoxLast);
    }
}

TEST_F(Windows, TheBrowseWindowListsTheYearAndPostsAMonthOnce)
{
    frmAmorPrzeg &w = frmAmorPrzeg::Instance();
    common::ShowOrActivate(w);
    ASSERT_EQ(3, w.Tabela->Rows());
    EXPECT_EQ(QStringLiteral("ST/1"), w.Tabela->TextMatrix(1, 1));
    EXPECT_EQ(QStringLiteral("400,00"), w.Tabela->TextMatrix(1, 24));
    EXPECT_EQ(QStringLiteral("4 400,00"), w.Tabela->TextMatrix(1, 12));
    EXPECT_EQ(QStringLiteral("Degresywna"), w.Tabela->TextMatrix(2, 8));
    EXPECT_EQ(QStringLiteral("Amortyzacja"), w.Tabela->TextMatrix(2, 25));

    w.lstmiesiac->SetListIndex(11);
    EXPECT_TRUE(w.lblSumy->Caption().contains(QStringLiteral("Grudzień: 2 400,00")));
    w.cmdKsieguj_Click();
    EXPECT_TRUE(w.Ksiegowanie->Visible());
    EXPECT_EQ(QStringLiteral("31-12-2026"), w.txtdata->Text());
    EXPECT_EQ(QStringLiteral("AMORT. 12/2026"), w.txtnumer->Text());
    EXPECT_EQ(QStringLiteral("Amort./ 12"), w.txtopis->Text());

    DialogScript::expectMsgBox(forms::vbYes);             // "Mam zaksięgować miesiąc: ..."
    DialogScript::expectInputBox(QStringLiteral("7/12/AMORT/00"));
    DialogScript::expectMsgBox(forms::vbOK);              // no DW print-out in this program
    w.cmdZapisz_Click();
    EXPECT_EQ(C("2400"), w.PostingAmount());
    EXPECT_EQ(QStringLiteral("7/12/AMORT/00"), lidrano::Books().DwNumber);
    EXPECT_EQ(2, Count(QStringLiteral("SELECT count(*) FROM ksiega26")));

    DialogScript::expectMsgBox(forms::vbNo);              // posted already: not again
    w.cmdZapisz_Click();
    EXPECT_EQ(2, Count(QStringLiteral("SELECT count(*) FROM ksiega26")));

    // Liquidation: asked, the protocol not printable yet, the asset liquidated on the working day.
    w.Tabela->SetRow(1);
    DialogScript::expectMsgBox(forms::vbYes);
    DialogScript::expectMsgBox(forms::vbOK);
    w.cmdKasacja_Click();
    EXPECT_EQ(QStringLiteral("Kasacja"), w.Tabela->TextMatrix(1, 25));
    EXPECT_EQ(StatusKasacja, WczytajSrodek(Db(), QStringLiteral("ST/1"))->status);

    // No data row selected: the actions do nothing.
    w.Tabela->SetRow(0);
    w.cmdusun_Click();
    w.cmdKasacja_Click();
    w.cmddrukuj_OT_Click();
    EXPECT_EQ(0, DialogScript::pending());
}

// "Czy wydrukować DW nr" answered "Anuluj" after a posting: the month is posted and nothing is
// printed; "Tak"/"Nie" of the posting question stay as they are.
TEST_F(Windows, CancellingTheDwNumberPrintsNothing)
{
    frmAmorPrzeg &w = frmAmorPrzeg::Instance();
    common::ShowOrActivate(w);
    w.lstmiesiac->SetListIndex(11);
    w.cmdKsieguj_Click();
    DialogScript::expectMsgBox(forms::vbYes);   // "Mam zaksięgować miesiąc: ..."
    DialogScript::expectInputBox(QString());    // "Anuluj"
    w.cmdZapisz_Click();
    EXPECT_EQ(2, Count(QStringLiteral("SELECT count(*) FROM ksiega26")));
    EXPECT_EQ(0, DialogScript::pending());
    ASSERT_EQ(2u, DialogScript::shown().size());
    EXPECT_EQ(forms::vbYesNo, DialogScript::shown()[0].buttonSet());
    EXPECT_EQ(DialogScript::Kind::InputBox, DialogScript::last().kind);
    EXPECT_EQ(QStringLiteral("Czy wydrukować DW nr: "), DialogScript::last().prompt);
}

TEST_F(Windows, TheFiltersChooseTheListedRows)
{
    frmAmorPrzeg &w = frmAmorPrzeg::Instance();
    common::ShowOrActivate(w);
    w.lstobroty->SetListIndex(1);
    ASSERT_EQ(2, w.Tabela->Rows());
    EXPECT_EQ(QStringLiteral("ST/2"), w.Tabela->TextMatrix(1, 1));
    // Deleting the one listed: asked, then gone with its plan.
    w.Tabela->SetRow(1);
    DialogScript::expectMsgBox(forms::vbYes);
    w.cmdusun_Click();
    EXPECT_EQ(1, w.Tabela->Rows());
    EXPECT_EQ(1, Count(QStringLiteral("SELECT count(*) FROM amortyzacja21")));
}
