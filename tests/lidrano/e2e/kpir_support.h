#pragma once
// Shared by the end-to-end tests of a small KPiR company: the company as its user keeps it
// (two partners, the registers and the ledger starting from number 1, the program's windows and
// print-outs installed as at its start, a simulated printer), and the user's steps that the
// tests repeat: sales and purchases typed in the register windows, the copies dialog answered,
// the preview's texts and a written JPK file's elements read back.
#include "common/dictionaries.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/books/companylists.h"
#include "common/settings.h"
#include "common/windows_support.h"
#include "lidrano/jpk/jpk_support.h"
#include "lidrano/jpk/xsd_support.h"
#include "lidrano/jpk/frm_jpk.h"
#include "lidrano/ledger/frmksiegaprzegladanie.h"
#include "lidrano/mileage/frmkmewid.h"
#include "common/print/dispatch.h"
#include "lidrano/modules/modules.h"
#include "lidrano/printouts/wydruki.h"
#include "lidrano/reports/sums.h"
#include "common/print/frmdrukpreview.h"
#include "common/print/frmprintkopie.h"
#include "common/print/session.h"
#include "platform/printer/printer.h"
#include "lidrano/assets/assetokna.h"
#include "lidrano/assets/frmamorprzeg.h"
#include "lidrano/assets/frmamorwpis.h"
#include "lidrano/declarations/frmdeklaracjapit5.h"
#include "lidrano/declarations/frmdeklaracje.h"
#include "lidrano/declarations/rejestracja.h"
#include "lidrano/registers/frmewidsprzwpis.h"
#include "lidrano/registers/frmewidzakwpis.h"
#include "lidrano/registers/registerposting.h"
#include "lidrano/registers/sprzedazokna.h"
#include "lidrano/registers/zakupokna.h"
#include "lidrano/ledger/partnerpick.h"
#include "lidrano/shell/okna.h"
#include "lidrano/shell/start.h"
#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>
#include <map>
#include <span>

namespace kpirtest {

using forms::DialogScript;

// A document as typed: its date, number and net amount (at 23 %).
struct KpirDoc {
    const char *date;
    const char *number;
    const char *netto;
};

// Types the text into the focused box and leaves it with Enter.
inline void KpirType(const char *text)
{
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(text));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// Each element of the written file by its local name, with its text.
inline std::multimap<QString, QString> KpirJpkElements(const QString &path)
{
    std::multimap<QString, QString> out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return out;
    QXmlStreamReader xml(&file);
    auto last = out.end();
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement)
            last = out.emplace(xml.name().toString(), QString());
        else if (token == QXmlStreamReader::Characters && !xml.isWhitespace() && last != out.end())
            last->second += xml.text().toString();
        else if (token == QXmlStreamReader::EndElement)
            last = out.end();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return out;
}
inline QString KpirJpkText(const std::multimap<QString, QString> &elements, const char *name)
{
    const auto it = elements.find(QString::fromLatin1(name));
    return it == elements.end() ? QStringLiteral("(none)") : it->second;
}

class Kpir : public commontest::WindowsFixture<jpktest::Jpk> {
protected:
    void SetUp() override
    {
        WindowsFixture::SetUp();
        common::WorkDate = vb::DateSerial(2023, 3, 1);
        common::SaveCompanySetting(QStringLiteral("ZamknietyRok"), 2022);
        common::SaveCompanySetting(QStringLiteral("ZamknietyMiesiac"), 12);
        lidrano::LoadVatRates();
        lidrano::Books().FixedPartnerCount = 10;
        lidrano::Books().KsiegaNextLp = lidrano::Books().EwidSprzNextLp = lidrano::Books().EwidZakNextLp = 1;
        odbiorca_ = AddPartner(QStringLiteral("Odbiorca"), QStringLiteral("526-104-08-28"));
        dostawca_ = AddPartner(QStringLiteral("Dostawca"), QStringLiteral("525-000-00-01"));
        lidrano::LoadStaliKontrahenci();
        lidrano::ResetShellRegistry();
        // Print-outs go to the preview of a simulated printer.
        common::print::ResetSession();
        printer::DeviceInfo device;
        device.DeviceName = QStringLiteral("Biuro");
        device.kind = printer::DeviceInfo::Simulated;
        printer::SimulatePrinters({device});
        common::print::Session().FontDruk = common::print::Session().FontPodglad = QStringLiteral("Arial CE");
        // The program's windows and print-outs, installed as at its start.
        lidrano::InstallModules();
        lidrano::InstallPrint();
    }
    void TearDown() override
    {
        if (common::print::frmDrukPreview::IsLoadedNow())
            common::print::frmDrukPreview::Instance().Unload();
        lidrano::printouts::SetKsiegaObroty({});
        lidrano::printouts::SetEwidencjaObroty({});
        lidrano::reports::SetSumsServices({});
        common::print::ResetPrintBodies();
        printer::SimulatePrinters({});
        lidrano::SetRegisterLedgerPoster({});
        lidrano::ResetShellRegistry();
        common::SetEntryForms({});
        WindowsFixture::TearDown();
    }

    std::int32_t AddPartner(const QString &name, const QString &nip)
    {
        Exec(QStringLiteral("INSERT INTO kontrahenci (nazwa, nazwa1, ulica, kod, miasto, nip, staly) VALUES (?, ?, ?, ?, ?, ?, true)"),
             {name, QStringLiteral("sp. z o.o."), QStringLiteral("Polna 1"), QStringLiteral("00-950"), QStringLiteral("Warszawa"), nip});
        return Scalar(QStringLiteral("SELECT max(id) FROM kontrahenci")).toLong();
    }
    vb::Currency Sum(const char *column, const char *table)
    {
        return vb::CCur(vb::Nz(Scalar(QStringLiteral("SELECT sum(%1) FROM %2").arg(QString::fromLatin1(column), QString::fromLatin1(table))),
                               0));
    }
    std::int32_t Count(const char *table) { return Scalar(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(table)).toLong(); }

    // The main window's "Sprzedaż": each sale typed net, its buyer picked in the dictionary, OK.
    void EnterSales(std::span<const KpirDoc> docs, bool firstEntries)
    {
        ASSERT_TRUE(lidrano::OpenWindow(QStringLiteral("FrmEwidSprzWpis"), QStringLiteral("Ewidencja VAT - sprzedaż"), 0));
        lidrano::FrmEwidSprzWpis &f = lidrano::FrmEwidSprzWpis::Instance();
        commontest::activateWindow(&f);
        // A new company's first entries ask where the ledger and the register start.
        if (firstEntries) {
            DialogScript::expectInputBox(QStringLiteral("1"));
            DialogScript::expectInputBox(QStringLiteral("1"));
        }
        for (const KpirDoc &d : docs) {
            f.Data[0].SetText(QString::fromUtf8(d.date));
            f.Data_LostFocus(0);
            f.txtnrdowodu->SetText(QString::fromUtf8(d.number));
            f.lstzdarzenie->SetText(QStringLiteral("Sprzedaż towarów"));
            lidrano::AskPartnerFor(f);
            ASSERT_EQ(lidrano::DeliverPartnerPick(QStringLiteral("Odbiorca"), odbiorca_), lidrano::PartnerPickResult::Delivered);
            f.txtKwota[15].SetFocus();
            KpirType(d.netto);
            f.cmdok->Click();
        }
        f.Unload();
    }
    // The main window's "Zakupy": each purchase typed net, OK.
    void EnterPurchases(std::span<const KpirDoc> docs, bool firstEntries)
    {
        ASSERT_TRUE(lidrano::OpenWindow(QStringLiteral("FrmEwidZakWpis"), QStringLiteral("Ewidencja VAT - zakup"), 0));
        lidrano::FrmEwidZakWpis &f = lidrano::FrmEwidZakWpis::Instance();
        if (firstEntries)
            DialogScript::expectInputBox(QStringLiteral("1"));   // where the purchase register starts
        for (const KpirDoc &d : docs) {
            f.Data[0].SetText(QString::fromUtf8(d.date));
            f.Data[0].fireLostFocus();
            f.TxtNrDowodu->SetText(QString::fromUtf8(d.number));
            f.lstkontrahent->SetText(QStringLiteral("Dostawca"));
            f.lstzdarzenie->SetText(QStringLiteral("Zakup towarów"));
            f.TxtKwota[25].SetText(QString::fromUtf8(d.netto));
            f.TxtKwota[25].fireLostFocus();
            f.cmdok->Click();
        }
        f.Unload();
    }

    // The copies dialog answered with one copy to the preview.
    static void ExpectPreview()
    {
        DialogScript::expectForm(QStringLiteral("frmPrintkopie"), [](forms::Form &form) {
            auto &dialog = static_cast<common::print::frmPrintkopie &>(form);
            dialog.txtkopie->SetText(QStringLiteral("1"));
            dialog.chkpodglad->SetValue(forms::vbChecked);
            dialog.cmdok->Click();
        });
    }
    // Every text of the preview's pages, page after page.
    static QStringList PreviewTexts()
    {
        QStringList texts;
        const common::print::PreviewPages &preview = common::print::Session().Podglad;
        for (int i = 0; i < preview.IleKartek(); ++i)
            for (const printer::TextOp &t : preview.Page(i).Page().Texts())
                texts << t.text;
        return texts;
    }

    std::int32_t odbiorca_ = 0, dostawca_ = 0;
};

} // namespace kpirtest
