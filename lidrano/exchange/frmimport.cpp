#include "lidrano/exchange/frmimport.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/print/amounts.h"
#include "common/programstate.h"
#include "common/uihooks.h"
#include "common/windowsetup.h"
#include "lidrano/exchange/exchangeokna.h"
#include "lidrano/registers/frmewidsprzwpis.h"
#include "platform/vb/error.h"
#include <optional>

namespace lidrano {

using forms::Kind;

namespace {

const forms::ControlRow kControlsFrmimportMag[] = {
    {Kind::Label, "Label1", -1, "Data, Nr dokumentu, Dla Kogo, Wartość", 120, 120, 6900, 255},
    {Kind::ListBox, "lstdok", -1, "", 120, 400, 6900, 3500},
    {Kind::CommandButton, "cmdOtworz", -1, "&Otwórz plik", 7140, 400, 1935, 375},
    {Kind::CommandButton, "cmdpokaz", -1, "&Pokaż wpis", 7140, 880, 1935, 375},
    {Kind::CommandButton, "Command1", -1, "Zaksięguj wszystkie", 7140, 1360, 1935, 375},
    {Kind::CommandButton, "cmdusun", -1, "&Usuń", 7140, 1840, 1935, 375},
    {Kind::CommandButton, "cmdpomoc", -1, "&Pomoc", 7140, 2320, 1935, 375},
    {Kind::CommandButton, "cmdkoniec", -1, "&Koniec", 7140, 2800, 1935, 375},
    {Kind::CheckBox, "chkusun", -1, "Usuwać dokumenty z pliku w momencie wybrania", 120, 4000, 7300, 255},
    {Kind::Label, "Label2", -1, "TEMP.", 120, 4320, 7300, 255},
    {Kind::CommonDialog, "cmdialog", -1, "", 0, 0, 0, 0},
};

} // namespace

frmimport::frmimport() : Form(QStringLiteral("frmimport"))
{
    SetMDIChild(true);
    SetMinButton(false);
    SetMaxButton(false);
    SetCaption(QStringLiteral("Import z programu magazynowego"));
    createControls(kControlsFrmimportMag, int(std::size(kControlsFrmimportMag)));
    bind(Label1, QStringLiteral("Label1"));
    bind(Label2, QStringLiteral("Label2"));
    bind(lstdok, QStringLiteral("lstdok"));
    bind(cmdOtworz, QStringLiteral("cmdOtworz"));
    bind(cmdpokaz, QStringLiteral("cmdpokaz"));
    bind(Command1, QStringLiteral("Command1"));
    bind(cmdusun, QStringLiteral("cmdusun"));
    bind(cmdpomoc, QStringLiteral("cmdpomoc"));
    bind(cmdkoniec, QStringLiteral("cmdkoniec"));
    bind(chkusun, QStringLiteral("chkusun"));
    bind(cmdialog, QStringLiteral("cmdialog"));
    chkusun->SetValue(forms::vbChecked);
    // "Zaksięguj wszystkie" and "Usuń" do nothing, and no document leaves the file.
    cmdOtworz->onClick = [this] { cmdOtworz_Click(); };
    cmdpokaz->onClick = [this] { cmdpokaz_Click(); };
    cmdpomoc->onClick = [this] { common::ShowHelpTopic(this, QStringLiteral("lidrano")); };
    cmdkoniec->onClick = [this] { Unload(); };
}

void frmimport::Form_Load()
{
    common::SetUpWindow(*this, {.size = {9240, 5160}, .captions = common::ButtonCaptions::WithNewDelete});
    Show();
    Refresh();
    cmdOtworz_Click();
    common::SetBusyCursor(-1);
}

void frmimport::cmdOtworz_Click()
{
    const std::optional<QString> path = WybierzPlikWymiany(*cmdialog);
    if (!path)
        return;
    FillLstMag(*path);
}

void frmimport::FillLstMag(const QString &Nazwa)
{
    exchange::DokumentyMag read;
    try {
        read = exchange::CzytajDokumentyMag(Nazwa);
    } catch (const vb::VbError &e) {
        forms::MsgBox(common::KomunikatOdczytuWymiany(e), forms::vbExclamation, common::ProgramTitle());
        return;
    }
    plik_ = Nazwa;
    dokumenty_ = std::move(read.dokumenty);
    lstdok->Clear();
    for (const exchange::DokumentMag &d : dokumenty_)
        lstdok->AddItem(exchange::WpisListyMag(d));
    if (!read.wadliwe.isEmpty())
        forms::MsgBox(QStringLiteral("Nieczytelne dokumenty pominięto:\n") + read.wadliwe.join(QLatin1Char('\n')),
                      forms::vbExclamation, common::ProgramTitle());
}

void frmimport::cmdpokaz_Click()
{
    const int i = lstdok->ListIndex();
    if (i < 0 || i >= static_cast<int>(dokumenty_.size()))
        return;
    // Read again: the warehouse program may have changed the file since it was listed.
    const exchange::DokumentMag &listed = dokumenty_[size_t(i)];
    std::optional<exchange::DokumentMag> now;
    try {
        for (const exchange::DokumentMag &d : exchange::CzytajDokumentyMag(plik_).dokumenty)
            if (d.tresc == listed.tresc && (!now || d.numer == listed.numer))
                now = d;
    } catch (const vb::VbError &e) {
        forms::MsgBox(e.Description(), forms::vbExclamation, common::ProgramTitle());
        return;
    }
    if (!now) {
        forms::MsgBox(QStringLiteral("Tego dokumentu nie ma już w pliku."), forms::vbExclamation, common::ProgramTitle());
        return;
    }
    exchange::WpisMag wpis;
    QString blad;
    if (!exchange::WpisZDokumentuMag(*now, wpis, blad)) {
        forms::MsgBox(QStringLiteral("Dokumentu nie można przenieść, ") + blad, forms::vbExclamation, common::ProgramTitle());
        return;
    }
    FrmEwidSprzWpis &form = FrmEwidSprzWpis::Instance();
    if (!common::IsFormShown(form))
        form.Tryb(1, 1);
    form.lstzdarzenie->SetText(QStringLiteral("Faktura sprzedaży"));
    form.txtnrdowodu->SetText(wpis.nrDowodu);
    form.Data[0].SetText(wpis.data);
    form.txtKwota[0].SetText(common::print::FormatKwota(wpis.kwota));
    form.txtKwota_LostFocus(0);
    form.Show();
    form.ZOrder(0);
}

} // namespace lidrano
