#include "support/company.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/ledger/rodzaje.h"

namespace {

using companytest::Company;
using forms::DialogScript;
using lidrano::frmrodzaj;

class Rodzaje : public Company {};

TEST_F(Rodzaje, AddRenameDeleteReloadTheProgramWideList)
{
    Exec(QStringLiteral("DELETE FROM rzakup"));
    frmrodzaj &f = frmrodzaj::Instance();
    f.Tryb(QStringLiteral("Rzakup"));
    EXPECT_EQ(f.Caption(), QStringLiteral("Rodzaje zakupów"));
    EXPECT_EQ(f.lista->ListCount(), 0);
    for (const char *n : {"Towary", "Materiały"}) {
        f.cmdnowy->Click();
        f.txtnazwa->SetText(QString::fromUtf8(n));
        f.cmdok->Click();
    }
    ASSERT_EQ(f.lista->ListCount(), 2);
    EXPECT_EQ(f.lista->List(0), QStringLiteral("Materiały"));
    ASSERT_EQ(lidrano::Books().RzakupList.size(), 2u);

    f.lista->SetListIndex(1);
    f.cmdzmien->Click();
    f.txtnazwa->SetText(QStringLiteral("Usługi obce"));
    f.cmdok->Click();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM rzakup WHERE nazwa='Towary'")).toLong(), 0);
    EXPECT_EQ(lidrano::Books().RzakupList[1].nazwa, QStringLiteral("Usługi obce"));

    f.lista->SetListIndex(0);
    DialogScript::expectMsgBox(forms::vbYes);
    f.cmdusun->Click();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM rzakup")).toLong(), 1);
    ASSERT_EQ(lidrano::Books().RzakupList.size(), 1u);
    EXPECT_EQ(lidrano::Books().RzakupList[0].nazwa, QStringLiteral("Usługi obce"));
}

TEST_F(Rodzaje, EmptyNameAndEqualNames)
{
    frmrodzaj &f = frmrodzaj::Instance();
    f.Tryb(QStringLiteral("Rsprzedaz"));
    EXPECT_EQ(f.Caption(), QStringLiteral("Rodzaje sprzedaży"));
    const int before = f.lista->ListCount();
    f.cmdnowy->Click();
    f.txtnazwa->SetText(QString());
    DialogScript::expectMsgBox(forms::vbOK);
    f.cmdok->Click();
    EXPECT_TRUE(f.Editing());
    f.txtnazwa->SetText(QStringLiteral("Zzz"));
    f.cmdok->Click();
    f.cmdnowy->Click();
    f.txtnazwa->SetText(QStringLiteral("Zzz"));
    f.cmdok->Click();
    EXPECT_EQ(f.lista->ListCount(), before + 2);
    // The second of two equal names is changed by its own ID.
    f.lista->SetListIndex(f.lista->ListCount() - 1);
    f.cmdzmien->Click();
    f.txtnazwa->SetText(QStringLiteral("Zzz2"));
    f.cmdok->Click();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM rsprzedaz WHERE nazwa='Zzz'")).toLong(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM rsprzedaz WHERE nazwa='Zzz2'")).toLong(), 1);
}

} // namespace
