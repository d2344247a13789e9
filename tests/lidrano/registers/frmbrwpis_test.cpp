// The non-invoice sales window: a sale typed, changed and removed as a user does it, with the
// month's grid, its total over every group, and the refusals that keep the entry open.
#include "br_support.h"
#include "common/programstate.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/registers/frmbrwpis.h"
#include "platform/forms/dialogs.h"

namespace regtest {
namespace {

using forms::DialogScript;
using lidrano::frmbrwpis;

class BrEntryWindow : public BrCompany {
protected:
    void SetUp() override
    {
        BrCompany::SetUp();
        common::WorkDate = D(2023, 6, 10);
        lidrano::Books().BrNextLp = 1;
    }
    void Type(const char *date, const char *nr, const char *amount)
    {
        frmbrwpis &f = frmbrwpis::Instance();
        f.Data->SetText(QString::fromLatin1(date));
        f.TxtNrDowodu->SetText(QString::fromLatin1(nr));
        f.txtKwota->SetText(QString::fromLatin1(amount));
        f.cmdok_Click();
    }
    QStringList Row(int r)
    {
        QStringList cells;
        for (int c = 0; c < 4; ++c)
            cells << frmbrwpis::Instance().Tabela->TextMatrix(r, c);
        return cells;
    }
};

TEST_F(BrEntryWindow, TypedChangedAndRemovedWithTheLinkedRows)
{
    frmbrwpis &f = frmbrwpis::Instance();
    EXPECT_EQ(1, f.Tabela->Rows());
    f.cmdnowy_Click();
    EXPECT_TRUE(f.Entering());
    EXPECT_EQ(QStringLiteral("10-06-2023"), f.Data->Text());
    Type("10-06-2023", "P/1", "100,50");
    EXPECT_FALSE(f.Entering());
    ASSERT_EQ(2, f.Tabela->Rows());
    EXPECT_EQ((QStringList{"1", "10-06-2023", "P/1", "100,50"}), Row(1));
    EXPECT_EQ(QStringLiteral("100,50 zł"), f.LblSuma->Caption());
    EXPECT_EQ(1, Count(QStringLiteral("ewidsprz_vat23")));
    EXPECT_EQ(1, Count(QStringLiteral("ksiega23")));
    EXPECT_EQ(2, lidrano::Books().BrNextLp);

    f.Tabela->SetRow(1);
    f.cmdzmien_Click();
    EXPECT_EQ(QStringLiteral("P/1"), f.TxtNrDowodu->Text());
    Type("12-06-2023", "P/1-kor", "80");
    EXPECT_EQ((QStringList{"1", "12-06-2023", "P/1-kor", "80,00"}), Row(1));
    EXPECT_EQ(1, Count(QStringLiteral("ewidsprz_vat23")));
    EXPECT_EQ(QStringLiteral("P/1-kor"), vb::CStr(Scalar(QStringLiteral("SELECT nr_dowodu FROM ewidsprz_vat23"))));

    f.Tabela->SetRow(1);
    DialogScript::expectMsgBox(forms::vbYes);
    f.cmdusun_Click();
    EXPECT_EQ(QStringLiteral("Czy usunąć wskazany wpis nr: 1"), DialogScript::last().prompt);
    EXPECT_EQ(1, f.Tabela->Rows());
    EXPECT_EQ(0, Count(QStringLiteral("br23")));
    EXPECT_EQ(0, Count(QStringLiteral("ewidsprz_vat23")));
    EXPECT_EQ(0, Count(QStringLiteral("ksiega23")));
}

TEST_F(BrEntryWindow, RefusalsKeepTheEntryOpen)
{
    struct Case {
        const char *name, *date, *nr, *amount;
        QString message;
    };
    const Case cases[] = {
        {"empty number", "10-06-2023", "", "10", QStringLiteral("To pole nie może być puste\r\n\r\nPole: Nr dowodu")},
        {"empty amount", "10-06-2023", "P", "", QStringLiteral("To pole nie może być puste")},
        {"closed month", "10-03-2023", "P", "10", QString()},
        {"another year", "10-06-2024", "P", "10", QString()},
    };
    frmbrwpis &f = frmbrwpis::Instance();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        f.cmdnowy_Click();
        DialogScript::expectMsgBox(forms::vbOK);
        Type(c.date, c.nr, c.amount);
        if (!c.message.isEmpty()) {
            EXPECT_TRUE(DialogScript::last().prompt.startsWith(c.message)) << DialogScript::last().prompt.toStdString();
        }
        EXPECT_TRUE(f.Entering());
        EXPECT_EQ(0, Count(QStringLiteral("br23")));
        EXPECT_EQ(0, Count(QStringLiteral("ewidsprz_vat23")));
    }
}

} // namespace
} // namespace regtest
