// A transfer taken from an exchange file: "Pokaż przelew" fills a new transfer with the block's
// values, and the block leaves the file only when that transfer is stored.
#include "common/programstate.h"
#include "transfers_support.h"
#include "vostira/shell/frmimport.h"
#include "vostira/shell/plikvs.h"
#include "vostira/transfers/frmprzelew.h"
#include "vostira/transfers/okna.h"
#include <QFile>

namespace {

using forms::DialogScript;

QByteArray blokVs(const QByteArray &nazwa, const QByteArray &konto, const QByteArray &kwota)
{
    QByteArray b = "***\r\n1\r\n2\r\n3\r\n4\r\n5\r\n";
    b += QByteArray("N=") + nazwa + "\r\nN1=\r\nU=Polna 1\r\nK=00-001\r\nM=Opole\r\nB=Bank Odbiorcy\r\nKO=" + konto +
         "\r\nT=Faktura 7\r\n";
    b += QByteArray("W=") + kwota + "\r\nD=15-03-2024\r\n";
    return b;
}

class VsExpWindow : public vostiratest::Transfers {
protected:
    void SetUp() override
    {
        Transfers::SetUp();
        vostira::InstallTransferWindows();
        file_ = common::DatabaseFolder + QStringLiteral("VS.EXP");
        QFile f(file_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(blokVs("Odbiorca A", "61 1090 1014 0000 0712 1981 2874", "250,00") +
                blokVs("Odbiorca B", "61 1090 1014 0000 0712 1981 2874", "10"));
        f.close();
    }
    void TearDown() override
    {
        vostira::SetImportDoPrzelewu({});
        if (vostira::frmImport::IsLoadedNow())
            vostira::frmImport::Instance().Unload();
        if (vostira::frmprzelew::IsLoadedNow()) {
            vostira::frmprzelew::Instance().setDeleteOnUnload(true);
            common::ReloadingKontrahenci = true;
            vostira::frmprzelew::Instance().Unload();
            common::ReloadingKontrahenci = false;
        }
        Transfers::TearDown();
    }
    std::vector<QString> blocksLeft()
    {
        std::vector<QString> out;
        for (const vostira::BlokVs &b : vostira::CzytajPlikVs(file_).bloki)
            out.push_back(b.nazwa);
        return out;
    }
    QString file_;
};

TEST_F(VsExpWindow, TheBlockFillsATransferAndLeavesTheFileWhenItIsStored)
{
    vostira::frmImport &imp = vostira::frmImport::Instance();
    imp.FillLstImport(file_);
    ASSERT_EQ(2, imp.lstdok->ListCount());
    imp.lstdok->SetListIndex(0);
    imp.cmdpokaz_Click();

    ASSERT_TRUE(vostira::frmprzelew::IsLoadedNow());
    vostira::frmprzelew &w = vostira::frmprzelew::Instance();
    EXPECT_EQ(QStringLiteral("Odbiorca A"), w.txtnazwa->Text());
    EXPECT_EQ(QStringLiteral("Faktura 7"), w.txtzadokument->Text());
    EXPECT_EQ(2u, blocksLeft().size()) << "nothing leaves the file before the transfer is stored";

    // Cancelled: the block stays, and storing another document later does not remove it.
    w.cmdanuluj->Click();
    EXPECT_EQ(2u, blocksLeft().size());

    imp.lstdok->SetListIndex(0);
    imp.cmdpokaz_Click();
    DialogScript::expectMsgBox(forms::vbYes);   // print the amount
    DialogScript::expectMsgBox(forms::vbOK);    // the form's print-out
    w.cmdwystaw_Click();
    EXPECT_EQ(1, value(QStringLiteral("SELECT COUNT(*) FROM przelewy")).toLong());
    EXPECT_EQ(250, value(QStringLiteral("SELECT WARTOSC FROM przelewy")).toDouble());
    EXPECT_EQ((std::vector<QString>{QStringLiteral("Odbiorca B")}), blocksLeft());
    EXPECT_EQ(1, imp.lstdok->ListCount());
}

} // namespace

namespace {

// A transfer window the user has open keeps its kind and its mode: the block's values go into
// its boxes. With none open, a new bank transfer (the first kind) is filled.
TEST_F(VsExpWindow, AnOpenTransferWindowKeepsItsKind)
{
    struct Case {
        int openKind;   // 0: no transfer window open
        const char *shows;
    };
    const Case cases[] = {{0, "Przelew bankowy"}, {5, ""}, {2, "Bankowy dowod wpłaty"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.openKind);
        QString kindShown;
        if (c.openKind) {
            vostira::State().CurrentDocumentMode = 0;
            vostira::State().CurrentDocumentKind = std::int16_t(c.openKind);
            ASSERT_TRUE(vostira::OpenWindow(QStringLiteral("frmprzelew"), QStringLiteral("Dokument")));
            vostira::frmprzelew::Instance().txtNIP->SetText(QStringLiteral("526-000-00-00"));
            kindShown = vostira::frmprzelew::Instance().lblrodzaj->Caption();
        }
        vostira::frmImport &imp = vostira::frmImport::Instance();
        imp.FillLstImport(file_);
        imp.lstdok->SetListIndex(1);
        imp.cmdpokaz_Click();
        ASSERT_TRUE(vostira::frmprzelew::IsLoadedNow());
        vostira::frmprzelew &w = vostira::frmprzelew::Instance();
        EXPECT_EQ(w.txtnazwa->Text(), QStringLiteral("Odbiorca B"));
        EXPECT_EQ(w.txtzadokument->Text(), QStringLiteral("Faktura 7"));
        if (c.openKind) {
            EXPECT_EQ(vostira::State().CurrentDocumentKind, c.openKind);
            EXPECT_EQ(w.lblrodzaj->Caption(), kindShown);
            EXPECT_EQ(w.txtNIP->Text(), QStringLiteral("526-000-00-00")) << "no other field changes";
        } else {
            EXPECT_EQ(vostira::State().CurrentDocumentKind, 1);
            EXPECT_EQ(w.lblrodzaj->Caption(), QString::fromUtf8(c.shows));
        }
        w.cmdanuluj->Click();
        EXPECT_EQ(2u, blocksLeft().size()) << "nothing leaves the file before the transfer is stored";
    }
}

} // namespace
