#include "lidrano/exchange/frmeksport.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/programstate.h"
#include "common/uihooks.h"
#include "common/windowsetup.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"
#include <QFileInfo>

namespace lidrano {

using forms::Kind;

namespace {

const forms::ControlRow kControlsFrmEksport[] = {
    {Kind::Frame, "Frame1", -1, "Opis przelewu:", 120, 120, 5295, 3780},
    {Kind::Label, "Label1", -1, "Nazwa:", 120, 300, 1200, 255, 0, "", "Frame1"},
    {Kind::ComboBox, "lsttyp", -1, "", 1320, 270, 3800, 315, 0, "", "Frame1"},
    {Kind::Label, "Label2", -1, "Za miesiąc:", 120, 700, 1200, 255, 0, "", "Frame1"},
    {Kind::ComboBox, "lstmies", -1, "", 1320, 670, 1800, 315, 0, "", "Frame1"},
    {Kind::Label, "Label3", -1, "Rok:", 3240, 700, 500, 255, 0, "", "Frame1"},
    {Kind::ComboBox, "lstrok", -1, "", 3780, 670, 1340, 315, 0, "", "Frame1"},
    {Kind::Label, "Label4", -1, "Lista dok:", 120, 1100, 1200, 255, 0, "", "Frame1"},
    {Kind::ListBox, "lstWybDok", -1, "", 1320, 1070, 3800, 1200, 0, "", "Frame1"},
    {Kind::CommandButton, "cmdpokaz", -1, "Pokaż dokumenty", 1320, 2340, 1800, 375, 0, "", "Frame1"},
    {Kind::Frame, "Frame2", -1, "Do pliku:", 120, 2820, 5055, 900, 0, "", "Frame1"},
    {Kind::Label, "lblplik", -1, "", 120, 300, 3600, 495, 0, "", "Frame2"},
    {Kind::CommandButton, "cmdzmien", -1, "&Zmień", 3840, 300, 1095, 375, 0, "", "Frame2"},
    {Kind::CommandButton, "cmdeksport", -1, "Eksportuj", 5535, 240, 1215, 375},
    {Kind::CommandButton, "cmdpomoc", -1, "&Pomoc", 5535, 720, 1215, 375},
    {Kind::CommandButton, "cmdkoniec", -1, "&Koniec", 5535, 1200, 1215, 375},
    {Kind::CommonDialog, "cmdialog", -1, "", 0, 0, 0, 0},
};

} // namespace

frmEksport::frmEksport() : Form(QStringLiteral("frmEksport"))
{
    SetMDIChild(true);
    SetMinButton(false);
    SetMaxButton(false);
    SetCaption(QStringLiteral("Eksport danych do Vostira"));
    createControls(kControlsFrmEksport, int(std::size(kControlsFrmEksport)));
    bind(Frame1, QStringLiteral("Frame1"));
    bind(Frame2, QStringLiteral("Frame2"));
    bind(Label1, QStringLiteral("Label1"));
    bind(Label2, QStringLiteral("Label2"));
    bind(Label3, QStringLiteral("Label3"));
    bind(Label4, QStringLiteral("Label4"));
    bind(lblplik, QStringLiteral("lblplik"));
    bind(lsttyp, QStringLiteral("lsttyp"));
    bind(lstmies, QStringLiteral("lstmies"));
    bind(lstrok, QStringLiteral("lstrok"));
    bind(lstWybDok, QStringLiteral("lstWybDok"));
    bind(cmdpokaz, QStringLiteral("cmdpokaz"));
    bind(cmdzmien, QStringLiteral("cmdzmien"));
    bind(cmdeksport, QStringLiteral("cmdeksport"));
    bind(cmdpomoc, QStringLiteral("cmdpomoc"));
    bind(cmdkoniec, QStringLiteral("cmdkoniec"));
    bind(cmdialog, QStringLiteral("cmdialog"));
    for (forms::ComboBox *c : {lsttyp, lstmies, lstrok})
        c->SetStyle(forms::vbComboDropdownList);
    lsttyp->AddItem(QStringLiteral("Za deklarację PIT-5"));
    lsttyp->AddItem(QStringLiteral("Za deklarację VAT-7"));
    lsttyp->onClick = [this] { wyczyscListe(); };
    lstmies->onClick = [this] { wyczyscListe(); };
    lstrok->onClick = [this] { wyczyscListe(); };
    cmdpokaz->onClick = [this] { cmdpokaz_Click(); };
    cmdzmien->onClick = [this] { cmdzmien_Click(); };
    cmdeksport->onClick = [this] { cmdeksport_Click(); };
    cmdpomoc->onClick = [this] { common::ShowHelpTopic(this, QStringLiteral("lidrano")); };
    cmdkoniec->onClick = [this] { Unload(); };
}

void frmEksport::Form_Load()
{
    common::SetUpWindow(*this, {.size = {6990, 4395}, .captions = common::ButtonCaptions::WithNewDelete});
    Show();
    Refresh();
    lblplik->SetCaption(common::BaseFolder + QStringLiteral("VS.EXP"));
    common::FillMonthCombo(*lstmies, false);
    common::FillYearCombo(*lstrok);
    lsttyp->SetListIndex(0);
    common::SetBusyCursor(-1);
}

exchange::RodzajPlatnosciVs frmEksport::rodzaj() const
{
    return lsttyp->ListIndex() == 1 ? exchange::RodzajPlatnosciVs::Vat7 : exchange::RodzajPlatnosciVs::Pit5;
}

void frmEksport::wyczyscListe()
{
    lstWybDok->Clear();
    deklaracje_.clear();
}

void frmEksport::cmdzmien_Click()
{
    try {
        cmdialog->SetCancelError(true);
        cmdialog->SetFileName(QStringLiteral("LD"));
        cmdialog->SetFilter(QStringLiteral("Plik eksportowy|*.EXP"));
        cmdialog->SetFilterIndex(0);
        cmdialog->SetInitDir(common::BaseFolder);
        cmdialog->SetFlags(forms::CommonDialog::cdlOFNHideReadOnly);
        cmdialog->SetDialogTitle(QStringLiteral("Zapisz plik jako"));
        cmdialog->ShowSave();
        lblplik->SetCaption(cmdialog->FileName());
    } catch (const vb::VbError &) {
        // Cancelled: the path stays.
    }
}

void frmEksport::cmdpokaz_Click()
{
    wyczyscListe();
    const int rok = static_cast<int>(vb::Val(lstrok->Text()));
    const int miesiac = lstmies->ListIndex() + 1;
    if (miesiac < 1 || rok < 1)
        return;
    common::SetBusyCursor(0);
    try {
        deklaracje_ = exchange::DeklaracjeDoZaplaty(common::CompanyDb, rodzaj(), miesiac, rok);
    } catch (const vb::VbError &) {
        common::SetBusyCursor(-1);
        common::ShowTrappedError();
        return;
    }
    for (const exchange::DeklaracjaVs &d : deklaracje_)
        lstWybDok->AddItem(d.opis);
    common::SetBusyCursor(-1);
    if (deklaracje_.empty())
        forms::MsgBox(QStringLiteral("Brak zapisanych deklaracji za ten miesiąc."), forms::vbInformation, common::ProgramTitle());
}

void frmEksport::cmdeksport_Click()
{
    const int i = lstWybDok->ListIndex();
    if (i < 0 || i >= static_cast<int>(deklaracje_.size())) {
        forms::Beep();
        return;
    }
    const int rok = static_cast<int>(vb::Val(lstrok->Text()));
    const int miesiac = lstmies->ListIndex() + 1;
    const exchange::PlatnoscVs p = exchange::PlatnoscDeklaracjiVs(rodzaj(), miesiac, rok, deklaracje_[size_t(i)]);
    const QString path = lblplik->Caption();
    bool dopisz = false;
    if (QFileInfo::exists(path)) {
        if (forms::MsgBox(QStringLiteral("Taki plik już istnieje. Dopisać dane"), forms::vbYesNo | forms::vbQuestion,
                          common::ProgramTitle()) != forms::vbYes)
            return;
        dopisz = true;
    }
    try {
        exchange::ZapiszEksportVs(path, dopisz, exchange::RekordVs(p, vb::Today()));
    } catch (const vb::VbError &e) {
        forms::MsgBox(e.Description(), forms::vbExclamation, common::ProgramTitle());
        return;
    }
    forms::MsgBox(QStringLiteral("Operacja zakończona pomyślnie."), forms::vbInformation, QStringLiteral("Eksport"));
}

} // namespace lidrano
