#include "lidrano/ledger/frmobroty.h"
#include "lidrano/ledger/ledgercolumns.h"
#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/programstate.h"
#include "common/recordeditor.h"
#include "common/windowsetup.h"
#include "lidrano/ledger/ledgerokna.h"
#include "lidrano/ledger/obroty.h"

namespace lidrano {

namespace {

using forms::Kind;

const common::FieldBinding kObrotyFields[] = {
    {.control = "txtNazwa", .column = obrotycol::NAZWA},
};

const forms::ControlRow kObrotyControls[] = {
    {Kind::ListBox, "lstobroty", -1, "", 60, 60, 5000, 2760},
    {Kind::Frame, "Frame1", -1, "", 60, 2880, 5000, 720},
    {Kind::TextBox, "txtNazwa", -1, "", 120, 270, 4760, 315, 30, "", "Frame1"},
    {Kind::CommandButton, "cmdnowy", -1, "", 5220, 60, 1275, 375},
    {Kind::CommandButton, "cmdzmien", -1, "", 5220, 540, 1275, 375},
    {Kind::CommandButton, "cmdusun", -1, "", 5220, 1020, 1275, 375},
    {Kind::CommandButton, "cmdok", -1, "", 5220, 1500, 1275, 375},
    {Kind::CommandButton, "cmdanuluj", -1, "", 5220, 1980, 1275, 375},
    {Kind::CommandButton, "cmdpomoc", -1, "", 5220, 2460, 1275, 375},
    {Kind::CommandButton, "cmdkoniec", -1, "", 5220, 2940, 1275, 375},
};

common::SaveResult saveObrot(std::int32_t id, const common::Record &values)
{
    const ObrotSaveResult r = SaveObrot(id, values.text(QString::fromLatin1(obrotycol::NAZWA)));
    return r.saved ? common::SaveResult::Saved(r.id) : common::SaveResult::Refused(QString::fromLatin1(obrotycol::NAZWA), r.message);
}

common::SaveResult deleteObrot(std::int32_t id)
{
    const ObrotDeleteResult r = DeleteObrot(id);
    return r.deleted ? common::SaveResult::Saved(id) : common::SaveResult::Refused(QString(), r.message);
}

} // namespace

bool frmobroty::IsLoadedNow() { return forms::instanceLoaded<frmobroty>(); }

frmobroty::frmobroty() : Form(QStringLiteral("frmobroty"))
{
    SetMaxButton(false);
    SetCaption(QStringLiteral("Rodzaje obrotów"));
    createControls(kObrotyControls, int(std::size(kObrotyControls)));
    bind(lstobroty, QStringLiteral("lstobroty"));
    bind(Frame1, QStringLiteral("Frame1"));
    bind(txtNazwa, QStringLiteral("txtNazwa"));
    bind(cmdnowy, QStringLiteral("cmdnowy"));
    bind(cmdzmien, QStringLiteral("cmdzmien"));
    bind(cmdusun, QStringLiteral("cmdusun"));
    bind(cmdok, QStringLiteral("cmdok"));
    bind(cmdanuluj, QStringLiteral("cmdanuluj"));
    bind(cmdpomoc, QStringLiteral("cmdpomoc"));
    bind(cmdkoniec, QStringLiteral("cmdkoniec"));
    cmdanuluj->SetCancel(true);

    using common::RecordEditor;
    editor_ = std::make_unique<RecordEditor>(
        *this, kObrotyFields, RecordEditor::Controls{.list = lstobroty, .panels = {Frame1}, .firstField = txtNazwa},
        RecordEditor::Data{
            .rows = [] { return LoadObrotyByName(); },
            .load = [](std::int32_t id) { return common::LoadRow(QStringLiteral("OBROTY"), id, kObrotyFields); },
            .save = saveObrot,
            .remove = deleteObrot,
            .afterSave = RecordEditor::Choice::None,
            .afterDelete = RecordEditor::Choice::None,
        });
    // "OK" checks the name first; "Anuluj" only leaves the editing: the box keeps what it holds
    // until a row is chosen.
    for (forms::CommandButton *b : {cmdok, cmdanuluj})
        b->onClick.detach(editor_.get());
    cmdok->onClick = [this] { cmdok_Click(); };
    cmdanuluj->onClick = [this] {
        if (editor_->Editing())
            editor_->SetBrowsing(true);
    };
    cmdpomoc->onClick = [this] { ShowLedgerHelp(*this); };
    cmdkoniec->onClick = [this] { Hide(); };
}

frmobroty::~frmobroty() = default;

void frmobroty::Form_Load()
{
    common::SetUpWindow(*this, {.size = {6720, 4245},
                                .captions = common::ButtonCaptions::WithNewDelete,
                                .enter = common::EnterKey::MovesOn,
                                .functionKeys = common::FunctionKeys::OkOnF10});
    editor_->Start();
    common::SetBusyCursor(-1);
}

void frmobroty::Form_QueryUnload(int &cancel, int unloadMode) { common::HideInsteadOfUnload(*this, cancel, unloadMode); }

bool frmobroty::Editing() const { return editor_->Editing(); }

std::int32_t frmobroty::SelectedId() const { return editor_->SelectedId(); }

void frmobroty::PokazZnalezionego(std::int32_t Id)
{
    if (!IsShown())
        Show();
    editor_->ChooseRow(Id);
}

void frmobroty::FillLista() { editor_->Start(); }

void frmobroty::cmdnowy_Click() { editor_->New(); }

void frmobroty::cmdok_Click()
{
    if (!editor_->Editing() || common::CheckRequired({txtNazwa}))
        return;
    editor_->Ok();
}

} // namespace lidrano
