// domelta's main window and import window driven as a user would, offscreen, every dialog
// scripted.
#include "common/formhelpers.h"
#include "domelta/shell/frmglowna.h"
#include "domelta/shell/frmimportfirm.h"
#include "domelta/shell/start.h"
#include "platform/forms/menus.h"
#include "shell_support.h"
#include <QFileInfo>

namespace {

using forms::DialogScript;

class Windows : public domeltatest::Domelta {
protected:
    void SetUp() override
    {
        Domelta::SetUp();
        main_ = &domelta::frmglowna::Instance();
        main_->SetEndProcess([] {});
        common::SetMainWindow(main_);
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
    bool visible(const char *name) { return main_->menu(QString::fromLatin1(name))->Visible(); }
    bool enabled(const char *name) { return main_->menu(QString::fromLatin1(name))->Enabled(); }
    domelta::frmglowna *main_ = nullptr;
};

const char *const CompanyMenus[] = {"mnufirmadane", "mnudokumentybar", "mnuoperacjebar", "mnuraportybar", "mnuslownikibar",
                                    "mnuoknabar", "mnuImportWin"};

TEST_F(Windows, CompanyMenusFollowTheOpenCompany)
{
    main_->Show();
    EXPECT_FALSE(main_->CompanyOpen());
    EXPECT_EQ(QStringLiteral("Domelta"), main_->Caption());
    for (const char *m : CompanyMenus)
        EXPECT_FALSE(visible(m)) << m;
    EXPECT_TRUE(visible("mnusystembar"));
    EXPECT_FALSE(enabled("mnuochrona"));
    EXPECT_FALSE(enabled("mnuuser"));

    ASSERT_TRUE(main_->OpenDb(QString(), QFileInfo(path_).fileName())) << "a bare name is looked for in the databases folder";
    for (const char *m : CompanyMenus)
        EXPECT_TRUE(visible(m)) << m;
    EXPECT_TRUE(enabled("mnuochrona"));
    EXPECT_EQ(QStringLiteral("Domelta - [Kasa Sp. z o.o.]"), main_->Caption());

    main_->mnuclosedb_Click();
    EXPECT_FALSE(main_->CompanyOpen());
    EXPECT_FALSE(domelta::CompanyOpen());
    EXPECT_EQ(QStringLiteral("Domelta"), main_->Caption());
    main_->mnuclosedb_Click();   // without a company: nothing
    EXPECT_FALSE(main_->OpenDb(QString(), QStringLiteral("nie-ma-takiej.db")));
    EXPECT_FALSE(visible("mnuoknabar"));
}

TEST_F(Windows, RightsEnableTheCompanyMenus)
{
    struct Case {
        QList<bool> rights;
        QList<bool> menus;   // Dane firmy, Dokumenty, Operacje, Raporty, Słowniki
    };
    const Case cases[] = {
        {{true}, {true, true, true, true, true}},
        {{}, {false, false, false, false, false}},
        {{false, true, false, true, false, true}, {true, false, true, false, true}},
        {{false, false, true}, {false, true, false, false, false}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.menus, domelta::frmglowna::MenuRights(c.rights)) << c.rights.size();
}

TEST_F(Windows, ExitAsksAndNoKeepsEverything)
{
    main_->Show();
    ASSERT_TRUE(main_->OpenDb(QString(), path_));
    DialogScript::expectMsgBox(forms::vbNo);
    main_->menu(QStringLiteral("mnukoniec"))->Click();
    EXPECT_EQ(QStringLiteral("Zakończyć pracę?"), DialogScript::last().prompt);
    EXPECT_EQ(QStringLiteral("Koniec"), DialogScript::last().title);
    EXPECT_TRUE(main_->IsLoaded());
    EXPECT_TRUE(main_->CompanyOpen());
}

TEST_F(Windows, MenuItemsOfLaterWindowsSaySo)
{
    main_->Show();
    ASSERT_TRUE(main_->OpenDb(QString(), path_));
    DialogScript::expectMsgBox(forms::vbOK);
    main_->menu(QStringLiteral("mnudok"), 0)->Click();
    EXPECT_TRUE(DialogScript::last().prompt.contains(QStringLiteral("KP - Kasa przyjmie")));
}

TEST_F(Windows, ImportWindowChecksTheFileAsksAndKeepsDocumentsWithTheCompanyRow)
{
    main_->Show();
    ASSERT_TRUE(main_->OpenDb(QString(), path_));
    main_->menu(QStringLiteral("mnuImportWin"))->Click();
    domelta::frmImportFirm &w = domelta::frmImportFirm::Instance();
    ASSERT_TRUE(w.IsShown());
    EXPECT_EQ(QStringLiteral("&OK"), w.cmdOK->Caption());

    DialogScript::expectMsgBox(forms::vbOK);
    w.chkImport[0].SetValue(forms::vbUnchecked);
    EXPECT_EQ(QStringLiteral("Import wzorów list płac wymaga elementów płacowych"), DialogScript::last().prompt);
    EXPECT_EQ(forms::vbChecked, w.chkImport[0].Value());

    w.txtPlik->SetText(common::DatabaseFolder + QStringLiteral("brak.db"));
    DialogScript::expectMsgBox(forms::vbOK);
    w.cmdOK_Click();
    EXPECT_TRUE(DialogScript::last().prompt.endsWith(QStringLiteral(" - nie istnieje")));

    w.txtPlik->SetText(path_);
    DialogScript::expectMsgBox(forms::vbOK);
    w.cmdOK_Click();
    EXPECT_EQ(QStringLiteral("Nie można importować z tej samej firmy"), DialogScript::last().prompt);

    const QString other = file(QStringLiteral("inna"));
    domelta::schema::clsStrukturaBazy().CreateDatabase(other, QStringLiteral("Inna"), vb::Variant(1));
    w.txtPlik->SetText(other);
    DialogScript::expectMsgBox(forms::vbNo);
    w.cmdOK_Click();
    EXPECT_EQ(QStringLiteral("Kasa Sp. z o.o."), domelta::ReadCompanyName(db()).value_or(QString()));

    DialogScript::expectMsgBox(forms::vbYes);
    DialogScript::expectMsgBox(forms::vbOK);
    w.cmdOK_Click();
    EXPECT_EQ(QStringLiteral("Import zakończono pomyślnie"), DialogScript::last().prompt);
    EXPECT_EQ(QStringLiteral("Domelta - [Inna]"), main_->Caption());
    EXPECT_FALSE(forms::instanceLoaded<domelta::frmImportFirm>());
}

} // namespace
