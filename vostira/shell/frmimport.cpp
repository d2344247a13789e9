#include "vostira/shell/frmimport.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/plikwymiany.h"
#include "common/programstate.h"
#include "common/windowsetup.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/error.h"
#include "vostira/shell/frmglowna.h"
#include <QFileInfo>
#include <QStringList>

namespace vostira {

using forms::Kind;

namespace {

ImportDoPrzelewu &hook()
{
    static ImportDoPrzelewu h;
    return h;
}

} // namespace

void SetImportDoPrzelewu(ImportDoPrzelewu h) { hook() = std::move(h); }

frmImport::frmImport() : Form(QStringLiteral("frmImport"))
{
    SetMDIChild(true);
    SetMinButton(false);
    SetMaxButton(false);
    createControls({
        {Kind::Label, "Label1", -1, "Dla, Za, kwota:", 120, 120, 7400, 255},
        {Kind::ListBox, "lstdok", -1, "", 120, 400, 7400, 3300},
        {Kind::CommandButton, "cmdImport", -1, "&Otwórz plik", 7740, 400, 1455, 375},
        {Kind::CommandButton, "cmdpokaz", -1, "&Pokaż przelew", 7740, 880, 1455, 375},
        {Kind::CommandButton, "cmdusun", -1, "&Usuń", 7740, 1360, 1455, 375},
        {Kind::CommandButton, "cmdkoniec", -1, "&Koniec", 7740, 1840, 1455, 375},
        {Kind::CheckBox, "chkusun", -1, "Usuwać przelewy z pliku w momencie wybrania", 120, 3780, 7400, 255},
    });
    SetCaption(QStringLiteral("Import danych z pliku"));
    bind(Label1, QStringLiteral("Label1"));
    bind(lstdok, QStringLiteral("lstdok"));
    bind(cmdImport, QStringLiteral("cmdImport"));
    bind(cmdpokaz, QStringLiteral("cmdpokaz"));
    bind(cmdusun, QStringLiteral("cmdusun"));
    bind(cmdkoniec, QStringLiteral("cmdkoniec"));
    bind(chkusun, QStringLiteral("chkusun"));
    chkusun->SetValue(forms::vbChecked);
    cmdImport->onClick = [this] { cmdImport_Click(); };
    cmdpokaz->onClick = [this] { cmdpokaz_Click(); };
    lstdok->onDblClick = [this] { cmdpokaz_Click(); };
    cmdusun->onClick = [this] { cmdusun_Click(); };
    cmdkoniec->onClick = [this] { Unload(); };
}

void frmImport::Form_Load()
{
    common::SetUpWindow(*this, {.size = {9370, 4605}});
    Show();
    common::SetBusyCursor(-1);
    cmdImport_Click();
}

void frmImport::cmdImport_Click()
{
    forms::CommonDialog *dialog = frmglowna::IsLoadedNow() ? frmglowna::Instance().cmdialog : nullptr;
    if (!dialog)
        return;
    QString path;
    try {
        dialog->SetCancelError(true);
        dialog->SetFileName(QStringLiteral("VS.EXP"));
        dialog->SetFilter(QStringLiteral("Plik exportowy|*.EXP"));
        dialog->SetFilterIndex(0);
        dialog->SetInitDir(common::BaseFolder);
        dialog->SetFlags(forms::CommonDialog::cdlOFNHideReadOnly);
        dialog->SetDialogTitle(QStringLiteral("Otwórz plik"));
        dialog->ShowOpen();
        path = dialog->FileName();
    } catch (const vb::VbError &) {
        return;   // cancelled
    }
    if (!QFileInfo(path).isFile()) {
        forms::MsgBox(QStringLiteral("Nie ma takiego pliku"), forms::vbExclamation);
        return;
    }
    FillLstImport(path);
}

void frmImport::FillLstImport(const QString &path, bool tellMalformed)
{
    PlikVs plik;
    try {
        plik = CzytajPlikVs(path);
    } catch (const vb::VbError &e) {
        forms::MsgBox(common::KomunikatOdczytuWymiany(e), forms::vbExclamation);
        return;
    }
    plik_ = path;
    lstdok->Clear();
    numery_.clear();
    for (const BlokVs &b : plik.bloki) {
        lstdok->AddItem(WpisListyVs(b));
        numery_.push_back(b.numer);
    }
    if (tellMalformed && plik.nieczytelny != 0)
        forms::MsgBox(KomunikatNieczytelnegoVs(plik), forms::vbExclamation);
}

void frmImport::usun(int numer)
{
    try {
        UsunBlokVs(plik_, numer);
    } catch (const vb::VbError &e) {
        forms::MsgBox(e.Description(), forms::vbExclamation);
    }
    relist();
}

void frmImport::relist()
{
    if (QFileInfo(plik_).isFile()) {
        FillLstImport(plik_, false);
    } else {
        lstdok->Clear();
        numery_.clear();
    }
}

void frmImport::cmdpokaz_Click()
{
    const int i = lstdok->ListIndex();
    if (i < 0 || i >= static_cast<int>(numery_.size())) {
        forms::Beep();
        return;
    }
    if (!hook()) {
        forms::MsgBox(QStringLiteral("Okno przelewu nie jest dostępne."), forms::vbExclamation);
        return;
    }
    // The block is read again: the file may have changed since it was listed.
    const int numer = numery_[static_cast<size_t>(i)];
    std::optional<BlokVs> blok;
    try {
        for (const BlokVs &b : CzytajPlikVs(plik_).bloki)
            if (b.numer == numer)
                blok = b;
    } catch (const vb::VbError &) {
    }
    if (!blok)
        return;
    const QString path = plik_;
    const bool remove = chkusun->Value() == forms::vbChecked;
    const BlokVs original = *blok;
    // Removed only once the transfer made from it is saved: the block of the same values,
    // wherever it stands in the file by then.
    hook()(DoOknaPrzelewu(*blok), [path, original, remove] {
        if (!remove)
            return;
        try {
            UsunTenBlokVs(path, original);
        } catch (const vb::VbError &e) {
            forms::MsgBox(e.Description(), forms::vbExclamation);
        }
        if (frmImport::IsLoadedNow() && frmImport::Instance().plik_ == path)
            frmImport::Instance().relist();
    });
}

void frmImport::cmdusun_Click()
{
    const int i = lstdok->ListIndex();
    if (i < 0 || i >= static_cast<int>(numery_.size())) {
        forms::Beep();
        return;
    }
    usun(numery_[static_cast<size_t>(i)]);
}

} // namespace vostira
