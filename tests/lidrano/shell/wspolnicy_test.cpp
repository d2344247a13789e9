#include "common/dictionaries.h"
#include "support/company.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/books/companylists.h"
#include "lidrano/shell/wspolnicy.h"

namespace {

using companytest::Company;
using forms::DialogScript;
using lidrano::frmWspolnicy;

class Wspolnicy : public Company {
protected:
    void add(frmWspolnicy &f, const QString &surname, const QString &name)
    {
        f.cmdnowy->Click();
        f.txtNazwisko->SetText(surname);
        f.txtImie1->SetText(name);
        f.cmdok->Click();
    }
};

TEST_F(Wspolnicy, SaveShowRoundTripOrderAndTheSaveWithoutAWindow)
{
    frmWspolnicy &f = frmWspolnicy::Instance();
    f.cmdnowy->Click();
    f.txtNazwisko->SetText(QStringLiteral("Żak"));
    f.txtImie1->SetText(QStringLiteral("Anna"));
    f.txtdataUr->SetText(QStringLiteral("ok. 1970"));
    f.ctl<forms::TextBox>(QStringLiteral("txtkontoUS"))->SetText(QStringLiteral("11 2222"));
    f.txtudzial->SetText(QStringLiteral("60,5"));
    f.cmdok->Click();
    add(f, QStringLiteral("Adamski"), QStringLiteral("Piotr"));

    ASSERT_EQ(f.lstwspol->ListCount(), 2);
    EXPECT_EQ(f.lstwspol->List(0), QStringLiteral("Adamski Piotr"));
    const auto adamski = Scalar(QStringLiteral("SELECT id FROM wspolnicy WHERE nazwisko='Adamski'")).toLong();
    EXPECT_EQ(lidrano::Books().WspolnicyIds.at(0), adamski);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT powiat FROM wspolnicy WHERE id=?"), {adamski}).toString(), QStringLiteral(" "));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT udzial FROM wspolnicy WHERE id=?"), {adamski}).toCurrency(), vb::Currency());

    f.lstwspol->SetListIndex(1);
    EXPECT_EQ(f.txtNazwisko->Text(), QStringLiteral("Żak"));
    EXPECT_EQ(f.txtdataUr->Text(), QStringLiteral("ok. 1970"));
    EXPECT_EQ(f.txtudzial->Text(), QStringLiteral("60,5"));
    EXPECT_EQ(f.ctl<forms::TextBox>(QStringLiteral("txtkontoUS"))->Text(), QStringLiteral("11 2222"));

    f.cmdzmien->Click();
    f.txtImie1->SetText(QStringLiteral("Maria"));
    f.cmdok->Click();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT imie1 FROM wspolnicy WHERE nazwisko='Żak'")).toString(), QStringLiteral("Maria"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM wspolnicy")).toLong(), 2);

    // The save without a window: what it refuses, and what it stores for empty boxes.
    common::Record r;
    r.set(QStringLiteral("Nazwisko"), QStringLiteral("Lis"));
    r.set(QStringLiteral("Imie1"), QString());
    r.set(QStringLiteral("POWIAT"), QString());
    r.set(QStringLiteral("UDZIAL"), QStringLiteral("pół"));
    common::SaveResult refused = lidrano::SaveWspolnik(0, r);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.column, QStringLiteral("Imie1"));
    r.set(QStringLiteral("Imie1"), QStringLiteral("Jan"));
    refused = lidrano::SaveWspolnik(0, r);
    EXPECT_EQ(refused.column, QStringLiteral("UDZIAL")) << "a share that is no amount is refused, not dropped";
    r.set(QStringLiteral("UDZIAL"), QStringLiteral("33,33"));
    const common::SaveResult saved = lidrano::SaveWspolnik(0, r);
    ASSERT_TRUE(saved.ok);
    const common::Record stored = lidrano::LoadWspolnik(saved.id);
    EXPECT_EQ(stored.text(QStringLiteral("POWIAT")), QStringLiteral(" "));
    EXPECT_EQ(stored.value(QStringLiteral("UDZIAL")).toCurrency(), vb::CCur(QStringLiteral("33,33")));
    EXPECT_TRUE(lidrano::DeleteWspolnik(saved.id).ok);
    EXPECT_FALSE(lidrano::DeleteWspolnik(saved.id).ok);
}

TEST_F(Wspolnicy, DeleteGoesByIdAmongEqualNames)
{
    frmWspolnicy &f = frmWspolnicy::Instance();
    add(f, QStringLiteral("Kowalski"), QStringLiteral("Jan"));
    add(f, QStringLiteral("Kowalski"), QStringLiteral("Jan"));
    add(f, QStringLiteral("Nowak"), QStringLiteral("Ewa"));
    ASSERT_EQ(lidrano::Books().WspolnicyIds.size(), 3u);
    const std::int32_t second = lidrano::Books().WspolnicyIds[1], third = lidrano::Books().WspolnicyIds[2];
    f.lstwspol->SetListIndex(1);
    DialogScript::expectMsgBox(forms::vbYes);
    f.cmdusun->Click();
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Jesteś pewien że chcesz usunąć - Kowalski Jan"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM wspolnicy WHERE id=?"), {second}).toLong(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM wspolnicy")).toLong(), 2);
    ASSERT_EQ(lidrano::Books().WspolnicyIds.size(), 2u);
    EXPECT_EQ(lidrano::Books().WspolnicyIds[1], third);
    EXPECT_EQ(f.lstwspol->ListIndex(), -1);
    f.cmdusun->Click();   // nothing chosen: a beep only
    EXPECT_GE(DialogScript::beeps(), 1);
}

TEST_F(Wspolnicy, PickListMarksChosenOwners)
{
    frmWspolnicy &f = frmWspolnicy::Instance();
    add(f, QStringLiteral("Adamski"), QStringLiteral("A"));
    add(f, QStringLiteral("Borek"), QStringLiteral("B"));
    add(f, QStringLiteral("Cichy"), QStringLiteral("C"));
    // Changed elsewhere after the list was filled: the pick list reads the table again.
    Exec(QStringLiteral("INSERT INTO wspolnicy (nazwisko, imie1) VALUES ('Aaron', 'Z')"));
    lidrano::InstallOwnersDialog();
    DialogScript::expectForm(QStringLiteral("frmlistawspolnikow"), [](forms::Form &form) {
        auto &p = static_cast<lidrano::frmlistawspolnikow &>(form);
        ASSERT_EQ(p.lstWsp->ListCount(), 4);
        p.lstWsp->SetSelected(1, true);   // Adamski
        p.lstWsp->SetSelected(3, true);   // Cichy
        p.cmdok->Click();
    });
    EXPECT_TRUE(lidrano::SelectWspolnicy());
    dao::Recordset rs = common::CompanyDb.OpenRecordset(
        QStringLiteral("SELECT nazwisko FROM wspolnicy WHERE wybrany ORDER BY nazwisko"), dao::dbOpenSnapshot);
    QStringList chosen;
    for (; !rs.EOF(); rs.MoveNext())
        chosen << rs["nazwisko"].Value().toString();
    EXPECT_EQ(chosen, (QStringList{QStringLiteral("Adamski"), QStringLiteral("Cichy")}));

    DialogScript::expectForm(QStringLiteral("frmlistawspolnikow"), [](forms::Form &form) {
        auto &p = static_cast<lidrano::frmlistawspolnikow &>(form);
        p.cmdok->Click();   // nothing chosen: a beep, the window stays
        EXPECT_TRUE(p.IsShown());
        p.cmdanuluj->Click();
    });
    EXPECT_FALSE(lidrano::SelectWspolnicy());
}

} // namespace
