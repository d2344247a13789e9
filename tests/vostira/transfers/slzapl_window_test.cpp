// The scheduled payments dictionary window driven as a user would: a payment stored, a taken
// name refused by name and stored after a rename, a change that keeps the other values.
#include "transfers_support.h"
#include "vostira/shell/frmglowna.h"
#include "vostira/transfers/cykliczne.h"
#include "vostira/transfers/frmslzapl_term.h"
#include "vostira/transfers/okna.h"

namespace {

using forms::DialogScript;

class SlZaplWindow : public vostiratest::Transfers {
protected:
    void SetUp() override
    {
        Transfers::SetUp();
        vostira::InstallTransferWindows();
        ASSERT_TRUE(vostira::OpenWindow(QStringLiteral("frmslzapl_term"), QStringLiteral("Zapłaty terminowe")));
        w_ = &vostira::frmslzapl_term::Instance();
    }
    void TearDown() override
    {
        if (vostira::frmslzapl_term::IsLoadedNow())
            vostira::frmslzapl_term::Instance().Unload();
        Transfers::TearDown();
    }
    void type(const char *name, const char *day, const char *alarm)
    {
        w_->txtnazwazaplaty->SetText(QString::fromUtf8(name));
        w_->txtdzien->SetText(QString::fromLatin1(day));
        w_->txtalarm->SetText(QString::fromLatin1(alarm));
    }
    vostira::frmslzapl_term *w_ = nullptr;
};

TEST_F(SlZaplWindow, StoredRefusedByNameAndChanged)
{
    EXPECT_FALSE(w_->cmdok->Enabled());
    w_->cmdnowy->Click();
    type("Czynsz", "10", "5");
    w_->chkmiesiac[2].SetValue(forms::vbChecked);
    w_->txtnazwa->SetText(QStringLiteral("Wynajem"));
    w_->txtbank->SetText(QStringLiteral("Pekao"));
    w_->txtkonto->SetText(QString::fromLatin1(vostiratest::Nrb1));
    w_->txtzadokument->SetText(QStringLiteral("Czynsz za lokal"));
    w_->txtwartosc->SetText(QStringLiteral("1234,5"));
    EXPECT_TRUE(w_->cmdok_Click());
    EXPECT_FALSE(w_->cmdok->Enabled()) << "back to browsing";
    ASSERT_EQ(1, w_->lstzaplaty->ListCount());
    std::optional<vostira::ScheduledPayment> p = vostira::ReadScheduledPayment(db(), QStringLiteral("Czynsz"));
    ASSERT_TRUE(p);
    EXPECT_EQ(12345000, p->wartosc.raw());
    EXPECT_TRUE(p->miesiace[2]);
    EXPECT_EQ(QStringLiteral("PKO"), p->bankFirmy);

    // The same name again: refused by name, stored after a rename.
    w_->cmdnowy->Click();
    type("Czynsz", "12", "1");
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_FALSE(w_->cmdok_Click());
    EXPECT_EQ(QStringLiteral("Taka zapłata już istnieje"), DialogScript::last().prompt);
    EXPECT_EQ(forms::vbExclamation, DialogScript::last().icon());
    EXPECT_EQ(0, w_->zakladki->Tab()) << "tab \"Dane\" with the name selected";
    EXPECT_TRUE(w_->cmdok->Enabled()) << "still editing";
    EXPECT_EQ(1u, vostira::ListScheduledPayments(db()).size());
    w_->txtnazwazaplaty->SetText(QStringLiteral("Abonament"));
    EXPECT_TRUE(w_->cmdok_Click());
    EXPECT_EQ(2, w_->lstzaplaty->ListCount());

    // Required boxes.
    w_->cmdnowy->Click();
    type("Woda", "", "1");
    DialogScript::expectMsgBox(forms::vbOK);
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_FALSE(w_->cmdok_Click());
    EXPECT_EQ(QStringLiteral("Wypełnij pola nazwa, dzień alarmu i płatności"), DialogScript::last().prompt);
    w_->cmdanuluj->Click();

    // A change of the payment day keeps the recipient, title and amount.
    w_->lstzaplaty->SetListIndex(1);   // "Czynsz" after "Abonament"
    EXPECT_EQ(QStringLiteral("Czynsz"), w_->txtnazwazaplaty->Text());
    w_->cmdzmien->Click();
    w_->txtdzien->SetText(QStringLiteral("15"));
    EXPECT_TRUE(w_->cmdok_Click());
    p = vostira::ReadScheduledPayment(db(), QStringLiteral("Czynsz"));
    ASSERT_TRUE(p);
    EXPECT_EQ(15, p->dzienPlatnosci);
    EXPECT_EQ(QStringLiteral("Wynajem"), p->klientNazwa);
    EXPECT_EQ(12345000, p->wartosc.raw());

    // A day above 31 is refused when the box is left.
    w_->cmdzmien->Click();
    w_->txtalarm->SetText(QStringLiteral("35"));
    DialogScript::expectMsgBox(forms::vbOK);
    w_->txtalarm->onLostFocus();
    EXPECT_EQ(QStringLiteral("Miesiąc ma tylko 31 dni"), DialogScript::last().prompt);
    w_->cmdanuluj->Click();
}

// The recipient's account is asked about when its check digits fail, or when a word stands in
// its place, and the kind carries one; "Nie" keeps the window editing on the account, "Tak"
// stores it as typed. An account left empty is no question.
TEST_F(SlZaplWindow, AnAccountWhoseCheckDigitsFailIsAskedAbout)
{
    struct Case {
        const char *name;
        int kindIndex;        // lstrodzaj: 0 bank transfers .. 3 personal postal orders
        const char *konto;
        int answer;           // 0: no question expected
        bool stored;
    };
    const Case cases[] = {
        {"Przelew nie", 0, "28 1140 2004 0000 3002 4535 5266", forms::vbNo, false},
        {"Przelew tak", 0, "28 1140 2004 0000 3002 4535 5266", forms::vbYes, true},
        {"Przekaz na konto", 2, "12 3456", forms::vbYes, true},
        {"Dobry numer", 0, vostiratest::Nrb2, 0, true},
        {"Przekaz imienny", 3, "12 3456", 0, true},
        {"Słowo nie", 0, "brak", forms::vbNo, false},
        {"Słowo tak", 1, "abc", forms::vbYes, true},
        {"Bez konta", 0, "", 0, true},
        {"Same spacje", 2, "   ", 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        w_->cmdnowy->Click();
        type(c.name, "10", "5");
        w_->lstrodzaj->SetListIndex(c.kindIndex);
        w_->txtnazwa->SetText(QStringLiteral("Wynajem"));
        w_->txtbank->SetText(QStringLiteral("Pekao"));
        w_->txtkonto->SetText(QString::fromLatin1(c.konto));
        DialogScript::reset();
        if (c.answer)
            DialogScript::expectMsgBox(c.answer);
        EXPECT_EQ(c.stored, w_->cmdok_Click());
        EXPECT_EQ(0, DialogScript::pending());
        EXPECT_EQ(c.answer != 0, !DialogScript::shown().empty());
        if (c.answer) {
            EXPECT_TRUE(DialogScript::last().prompt.contains(QString::fromLatin1(c.konto)))
                << DialogScript::last().prompt.toStdString();
        }
        EXPECT_EQ(c.stored, vostira::ReadScheduledPayment(db(), QString::fromUtf8(c.name)).has_value());
        if (!c.stored) {
            EXPECT_TRUE(w_->cmdok->Enabled()) << "still editing";
            EXPECT_EQ(1, w_->zakladki->Tab());
            w_->cmdanuluj->Click();
        }
    }
}

} // namespace
