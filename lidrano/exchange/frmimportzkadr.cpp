#include "lidrano/exchange/frmimportzkadr.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/print/amounts.h"
#include "common/programstate.h"
#include "common/uihooks.h"
#include "common/windowsetup.h"
#include "lidrano/exchange/exchangeokna.h"
#include "lidrano/ledger/frmksiegawpis.h"
#include "platform/vb/error.h"
#include <optional>
#include <QFileInfo>

namespace lidrano {

using forms::Kind;

namespace {

const forms::ControlRow kControlsFrmImportzKadr[] = {
    {Kind::Label, "Label1", -1, "Data, Za co, Kwota:", 120, 120, 7400, 255},
    {Kind::ListBox, "lstdok", -1, "", 120, 400, 7400, 3000},
    {Kind::CommandButton, "cmdImport", -1, "&Otwórz plik", 7740, 400, 1455, 375},
    {Kind::CommandButton, "cmdpokaz", -1, "&Pokaż wpis", 7740, 880, 1455, 375},
    {Kind::CommandButton, "cmdusun", -1, "&Usuń", 7740, 1360, 1455, 375},
    {Kind::CommandButton, "cmdpomoc", -1, "&Pomoc", 7740, 1840, 1455, 375},
    {Kind::CommandButton, "cmdkoniec", -1, "&Koniec", 7740, 2320, 1455, 375},
    {Kind::CheckBox, "chkusun", -1, "Usuwać dokumenty z pliku w momencie wybrania", 120, 3480, 7400, 255},
    {Kind::Label, "Label2", -1, "Element w trakcie testowania", 120, 3780, 7400, 255},
    {Kind::CommonDialog, "cmdialog", -1, "", 0, 0, 0, 0},
};

} // namespace

frmImportzKadr::frmImportzKadr() : Form(QStringLiteral("frmImportzKadr"))
{
    SetMDIChild(true);
    SetMinButton(false);
    SetMaxButton(false);
    SetCaption(QStringLiteral("Import z programu płacowego"));
    createControls(kControlsFrmImportzKadr, int(std::size(kControlsFrmImportzKadr)));
    bind(Label1, QStringLiteral("Label1"));
    bind(Label2, QStringLiteral("Label2"));
    bind(lstdok, QStringLiteral("lstdok"));
    bind(cmdImport, QStringLiteral("cmdImport"));
    bind(cmdpokaz, QStringLiteral("cmdpokaz"));
    bind(cmdusun, QStringLiteral("cmdusun"));
    bind(cmdpomoc, QStringLiteral("cmdpomoc"));
    bind(cmdkoniec, QStringLiteral("cmdkoniec"));
    bind(chkusun, QStringLiteral("chkusun"));
    bind(cmdialog, QStringLiteral("cmdialog"));
    // Hidden and ticked: every entry taken over leaves the file (once its ledger entry is saved).
    chkusun->SetValue(forms::vbChecked);
    chkusun->SetVisible(false);
    cmdImport->onClick = [this] { cmdImport_Click(); };
    cmdpokaz->onClick = [this] { cmdpokaz_Click(); };
    lstdok->onDblClick = [this] { cmdpokaz_Click(); };
    cmdusun->onClick = [this] { cmdusun_Click(); };
    cmdpomoc->onClick = [this] { common::ShowHelpTopic(this, QStringLiteral("lidrano")); };
    cmdkoniec->onClick = [this] { Unload(); };
}

void frmImportzKadr::Form_Load()
{
    common::SetUpWindow(*this, {.size = {9370, 4605}, .captions = common::ButtonCaptions::WithNewDelete});
    Show();
    Refresh();
    cmdImport_Click();
    common::SetBusyCursor(-1);
}

void frmImportzKadr::cmdImport_Click()
{
    const std::optional<QString> path = WybierzPlikWymiany(*cmdialog);
    if (!path)
        return;
    FillLst(*path);
}

void frmImportzKadr::FillLst(const QString &Nazwa, bool tellMalformed)
{
    exchange::WpisyKadr read;
    try {
        read = exchange::CzytajWpisyKadr(Nazwa);
    } catch (const vb::VbError &e) {
        forms::MsgBox(common::KomunikatOdczytuWymiany(e), forms::vbExclamation, common::ProgramTitle());
        return;
    }
    plik_ = Nazwa;
    wpisy_ = std::move(read.wpisy);
    lstdok->Clear();
    for (const exchange::WpisKadr &w : wpisy_)
        lstdok->AddItem(exchange::WpisListyKadr(w));
    if (tellMalformed && !read.wadliwe.isEmpty())
        forms::MsgBox(exchange::KomunikatWadliwych(read.wadliwe), forms::vbExclamation, common::ProgramTitle());
}

void frmImportzKadr::relist()
{
    if (QFileInfo(plik_).isFile()) {
        FillLst(plik_, false);
    } else {
        lstdok->Clear();
        wpisy_.clear();
    }
}

void frmImportzKadr::WypelnijWpis(const exchange::WpisKadr &w)
{
    frmksiegawpis &form = frmksiegawpis::Instance();
    if (!common::IsFormShown(form))
        form.Tryb(1, 1);
    const QString zdarzenie = exchange::ZdarzenieZOpisuKadr(w.opis);
    form.lstzdarzenie->SetText(zdarzenie);
    form.txtKwota[5].SetText(common::print::FormatKwota(w.kwota));
    form.txtKwota_LostFocus(5);
    form.Data[0].SetText(common::FormatDate(w.data));
    form.TxtNrDowodu->SetText(form.lstzdarzenie->Text());
    form.lstkontrahent->SetText(QStringLiteral("Pracownicy"));
    form.Show();
    form.ZOrder(0);
}

void frmImportzKadr::cmdpokaz_Click()
{
    const int i = lstdok->ListIndex();
    if (i < 0 || i >= static_cast<int>(wpisy_.size())) {
        forms::Beep();
        return;
    }
    // Read again: the payroll program may have changed the file since it was listed. A block no
    // longer there, or no longer sound, fills nothing.
    const exchange::WpisKadr listed = wpisy_[size_t(i)];
    std::optional<exchange::WpisKadr> now;
    try {
        for (const exchange::WpisKadr &w : exchange::CzytajWpisyKadr(plik_).wpisy)
            if (w.tresc == listed.tresc && (!now || w.numer == listed.numer))
                now = w;
    } catch (const vb::VbError &e) {
        forms::MsgBox(e.Description(), forms::vbExclamation, common::ProgramTitle());
        return;
    }
    if (!now) {
        forms::MsgBox(QStringLiteral("Tego wpisu nie ma już w pliku."), forms::vbExclamation, common::ProgramTitle());
        relist();
        return;
    }
    WypelnijWpis(*now);
    if (chkusun->Value() != forms::vbChecked)
        return;
    const QString path = plik_;
    const exchange::WpisKadr taken = *now;
    frmksiegawpis::Instance().SetOnStored([path, taken] {
        try {
            common::UsunBlokWymiany(path, taken.numer, taken.tresc);
        } catch (const vb::VbError &e) {
            forms::MsgBox(e.Description(), forms::vbExclamation, common::ProgramTitle());
        }
        if (frmImportzKadr::IsLoadedNow() && frmImportzKadr::Instance().plik_ == path)
            frmImportzKadr::Instance().relist();
    });
}

void frmImportzKadr::cmdusun_Click()
{
    const int i = lstdok->ListIndex();
    if (i < 0 || i >= static_cast<int>(wpisy_.size())) {
        forms::Beep();
        return;
    }
    const exchange::WpisKadr &w = wpisy_[size_t(i)];
    try {
        common::UsunBlokWymiany(plik_, w.numer, w.tresc);
    } catch (const vb::VbError &e) {
        forms::MsgBox(e.Description(), forms::vbExclamation, common::ProgramTitle());
    }
    relist();
}

} // namespace lidrano
