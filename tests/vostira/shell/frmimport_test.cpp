// The exchange file window driven as a user would: the file opened through the scripted
// dialog, a transfer shown and its block removed only once the transfer window saved it, the
// listing stopped at an unreadable block that is named and kept, "Usuń" and the beep with
// nothing picked.
#include "shell_support.h"
#include "common/formhelpers.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/menus.h"
#include "platform/vb/vbfunc.h"
#include "vostira/shell/frmglowna.h"
#include "vostira/shell/frmimport.h"
#include "vostira/shell/start.h"

namespace {

using forms::DialogScript;

QByteArray blok(const char *nazwa, const char *kwota)
{
    QByteArray b = "***\r\n1\r\n2\r\n3\r\n4\r\n5\r\n";
    b += QByteArray("N=") + nazwa + "\r\nN1=\r\nU=Polna\r\nK=00-001\r\nM=Opole\r\nB=Bank\r\nKO=1234\r\nT=Faktura\r\n";
    b += QByteArray("W=") + kwota + "\r\nD=15-03-2024\r\n";
    return b;
}

class ImportPliku : public vostiratest::Vostira {
protected:
    void SetUp() override
    {
        Vostira::SetUp();
        vostira::InstallWindows();
        main_ = &vostira::frmglowna::Instance();
        main_->SetEndProcess([] {});
        common::SetMainWindow(main_);
        ASSERT_TRUE(main_->OpenDb(QString(), path_));
        file_ = common::DatabaseFolder + QStringLiteral("VS.EXP");
        QFile f(file_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(blok("A", "10,50") + blok("C", "3") + blok("B", "zle") + blok("D", "4"));
        f.close();
    }
    void TearDown() override
    {
        vostira::SetImportDoPrzelewu({});
        for (forms::Form *f : forms::Form::Forms())
            if (f != main_ && !f->retired())
                f->setDeleteOnUnload(true);
        main_->mnucloseall_Click();
        main_->CloseDB();
        DialogScript::expectMsgBox(forms::vbYes);
        main_->Unload();
        Vostira::TearDown();
    }
    vostira::frmImport &openWindow()
    {
        DialogScript::expectOpenFile(file_);
        DialogScript::expectMsgBox(forms::vbOK);   // the unreadable block named
        main_->menu(QStringLiteral("mnuimport"))->Click();
        return vostira::frmImport::Instance();
    }
    std::vector<QString> blocksLeft()
    {
        std::vector<QString> out;
        for (const vostira::BlokVs &b : vostira::CzytajPlikVs(file_).bloki)
            out.push_back(b.nazwa);
        return out;
    }
    vostira::frmglowna *main_ = nullptr;
    QString file_;
};

TEST_F(ImportPliku, ABlockLeavesTheFileOnlyWhenItsTransferIsSaved)
{
    std::vector<vostira::BlokVs> filled;
    std::function<void()> save;
    vostira::SetImportDoPrzelewu([&](const vostira::BlokVs &b, std::function<void()> saved) {
        filled.push_back(b);
        save = std::move(saved);
    });
    vostira::frmImport &w = openWindow();
    ASSERT_TRUE(w.IsShown());
    EXPECT_TRUE(DialogScript::last().prompt.contains(QStringLiteral("nr 3")));
    ASSERT_EQ(w.lstdok->ListCount(), 2) << "the blocks before the unreadable one";

    w.lstdok->SetListIndex(1);
    w.cmdpokaz_Click();
    ASSERT_EQ(filled.size(), 1u);
    EXPECT_EQ(filled[0].nazwa, QStringLiteral("C"));
    EXPECT_EQ(blocksLeft().size(), 2u) << "not removed before the save";
    ASSERT_TRUE(save);
    save();
    EXPECT_EQ(blocksLeft(), (std::vector<QString>{QStringLiteral("A")}));
    EXPECT_EQ(vostira::CzytajPlikVs(file_).nieczytelny, 2) << "the unreadable block stays, and the one after it";
    EXPECT_EQ(w.lstdok->ListCount(), 1);
}

TEST_F(ImportPliku, RemoveWithoutShowingAndTheBeepWithNothingPicked)
{
    int filled = 0;
    vostira::SetImportDoPrzelewu([&](const vostira::BlokVs &, std::function<void()>) { ++filled; });
    vostira::frmImport &w = openWindow();
    const int beeps = DialogScript::beeps();
    w.lstdok->SetListIndex(-1);
    w.cmdpokaz_Click();
    w.cmdusun_Click();
    EXPECT_EQ(DialogScript::beeps(), beeps + 2);
    w.lstdok->SetListIndex(0);
    w.cmdusun_Click();
    EXPECT_EQ(filled, 0);
    EXPECT_EQ(blocksLeft(), (std::vector<QString>{QStringLiteral("C")}));
}

} // namespace
