#include "domelta/shell/frmfirma.h"

#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/programstate.h"
#include "common/windowsetup.h"
#include "components/listafirm.h"
#include "domelta/shell/frmglowna.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/error.h"

namespace domelta {

using forms::Kind;

namespace {

struct Box {
    const char *name, *label;
    int maxLength;
    QString FirmaRow::*member;
};

// Each box takes at most what its column holds.
const Box Boxes[] = {
    {"txtnazwa", "Nazwa:", 50, &FirmaRow::nazwa},       {"txtnazwa1", "Nazwa cd:", 50, &FirmaRow::nazwa1},
    {"txtulica", "Ulica:", 40, &FirmaRow::ulica},       {"txtnrdomu", "Nr domu:", 10, &FirmaRow::nrDomu},
    {"txtnrlokalu", "Nr mieszk.", 10, &FirmaRow::nrLokalu}, {"txtkod", "Kod:", 6, &FirmaRow::kod},
    {"txtmiasto", "Miasto:", 30, &FirmaRow::miasto},    {"txtNip", "NIP", 13, &FirmaRow::nip},
    {"txtPesel", "PESEL", 11, &FirmaRow::pesel},        {"txtRegon", "REGON", 50, &FirmaRow::regon},
};

} // namespace

frmfirma::frmfirma() : Form(QStringLiteral("frmfirma"))
{
    SetMDIChild(true);
    SetMaxButton(false);
    std::vector<forms::ControlRow> specs = {{Kind::Frame, "kartka", 0, "Dane firmy", 120, 120, 7400, 3330}};
    for (int i = 0; i < int(std::size(Boxes)); ++i) {
        const int top = 270 + i * 300;
        specs.push_back({Kind::Label, "Label1", i, Boxes[i].label, 120, double(top + 30), 1300, 255, 0, "", "kartka(0)"});
        specs.push_back({Kind::TextBox, Boxes[i].name, -1, "", 1500, double(top), 5600, 285, Boxes[i].maxLength, "", "kartka(0)"});
    }
    const char *buttons[] = {"cmdzmien", "cmdok", "cmdanuluj", "cmdpomoc", "cmdkoniec"};
    for (int i = 0; i < 5; ++i)
        specs.push_back({Kind::CommandButton, buttons[i], -1, "", 7700, double(120 + i * 440), 1215, 375});
    createControls(specs.data(), int(specs.size()));
    SetCaption(QStringLiteral("Dane firmy"));
    kartka = static_cast<forms::Frame *>(control(QStringLiteral("kartka"), 0));
    forms::TextBox **boxes[] = {&txtnazwa, &txtnazwa1, &txtulica, &txtnrdomu, &txtnrlokalu,
                                &txtkod,   &txtmiasto, &txtNip,   &txtPesel,  &txtRegon};
    for (int i = 0; i < int(std::size(Boxes)); ++i)
        bind(*boxes[i], QString::fromLatin1(Boxes[i].name));
    bind(cmdzmien, QStringLiteral("cmdzmien"));
    bind(cmdok, QStringLiteral("cmdok"));
    bind(cmdanuluj, QStringLiteral("cmdanuluj"));
    bind(cmdpomoc, QStringLiteral("cmdpomoc"));
    bind(cmdkoniec, QStringLiteral("cmdkoniec"));
    cmdanuluj->SetCancel(true);
    common::FilterBoxKeys(*txtkod, common::KeysCode);
    txtkod->onLostFocus = [this] { common::CheckPostalCodeBox(*txtkod); };
    cmdzmien->onClick = [this] {
        setViewState(false);
        common::SelectAllText(*txtnazwa);
    };
    cmdok->onClick = [this] { cmdok_Click(); };
    cmdanuluj->onClick = [this] {
        setViewState(true);
        showRow();
    };
    cmdpomoc->onClick = [this] { common::ShowHelpTopic(this, QStringLiteral("danefirmy")); };
    cmdkoniec->onClick = [this] { Unload(); };
}

void frmfirma::Form_Load()
{
    common::SetUpWindow(*this, {.size = {9240, 3915}, .captions = common::ButtonCaptions::Plain});
    showRow();
    setViewState(true);
    common::SetBusyCursor(-1);
}

void frmfirma::showRow()
{
    std::optional<FirmaRow> row;
    try {
        row = FirmaRowOf(common::Company());
    } catch (const vb::VbError &) {
    }
    const FirmaRow r = row.value_or(FirmaRow());
    forms::TextBox *boxes[] = {txtnazwa, txtnazwa1, txtulica, txtnrdomu, txtnrlokalu, txtkod, txtmiasto, txtNip, txtPesel, txtRegon};
    for (int i = 0; i < int(std::size(Boxes)); ++i)
        boxes[i]->SetText(r.*Boxes[i].member);
}

FirmaRow frmfirma::RowFromBoxes() const
{
    const forms::TextBox *boxes[] = {txtnazwa, txtnazwa1, txtulica, txtnrdomu, txtnrlokalu, txtkod, txtmiasto, txtNip, txtPesel, txtRegon};
    FirmaRow r;
    for (int i = 0; i < int(std::size(Boxes)); ++i)
        r.*Boxes[i].member = boxes[i]->Text();
    return r;
}

void frmfirma::setViewState(bool view)
{
    kartka->SetEnabled(!view);
    cmdzmien->SetEnabled(view);
    cmdok->SetEnabled(!view);
    cmdanuluj->SetEnabled(!view);
}

bool frmfirma::cmdok_Click()
{
    const FirmaRow row = RowFromBoxes();
    try {
        SaveFirma(common::CompanyDb, row);
    } catch (const FieldRefused &e) {
        forms::MsgBox(e.Message(), forms::vbInformation);
        return false;
    } catch (const vb::VbError &) {
        common::ShowTrappedError();
        return false;
    }
    try {
        components::clsListaFirm list;
        list.UstawKatalog(frmglowna::ProgramFolder());
        list.ZmienNazweFirmy(common::CompanyDb.Name(), row.nazwa.trimmed());
    } catch (...) {
        // the company list only shows the name; the company itself is saved
    }
    if (frmglowna::IsLoadedNow())
        frmglowna::Instance().LoadFirma();
    setViewState(true);
    return true;
}

} // namespace domelta
