#include "lidrano/ledger/frmkontrahenci.h"
#include "common/nip.h"
#include "lidrano/ledger/ledgercolumns.h"
#include "common/dialogs.h"
#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/programstate.h"
#include "common/recordeditor.h"
#include "common/windowsetup.h"
#include "lidrano/ledger/kontrahenci.h"
#include "lidrano/ledger/ledgerokna.h"
#include "lidrano/ledger/partnerpick.h"
#include "lidrano/shell/names.h"
#include "lidrano/shell/okna.h"
#include "platform/forms/dialogs.h"

namespace lidrano {

namespace {

using forms::Kind;

const common::FieldBinding kFields[] = {
    {.control = "txtNazwa", .column = kontrahencicol::NAZWA},
    {.control = "txtnazwa1", .column = kontrahencicol::NAZWA1},
    {.control = "txtulica", .column = kontrahencicol::ULICA},
    {.control = "txtkod", .column = kontrahencicol::KOD},
    {.control = "txtmiasto", .column = kontrahencicol::MIASTO},
    {.control = "txtnip", .column = kontrahencicol::NIP},
    {.control = "ChkStaly", .column = kontrahencicol::STALY, .kind = common::FieldKind::Check},
};

const forms::ControlRow kKontrahenciControls[] = {
    {Kind::ListBox, "lstkontrahent", -1, "", 60, 60, 3000, 3990},
    {Kind::Frame, "Frame1", -1, "Dane:", 3120, 0, 4800, 3180},
    {Kind::Label, "Label1", -1, "Nazwa:", 120, 300, 1260, 255, 0, "", "Frame1"},
    {Kind::TextBox, "txtNazwa", -1, "", 1440, 240, 3240, 285, 50, "", "Frame1"},
    {Kind::Label, "Label2", -1, "Nazwa cd.", 120, 660, 1260, 255, 0, "", "Frame1"},
    {Kind::TextBox, "txtnazwa1", -1, "", 1440, 600, 3240, 285, 50, "", "Frame1"},
    {Kind::Label, "Label3", -1, "Ulica:", 120, 1020, 1260, 255, 0, "", "Frame1"},
    {Kind::TextBox, "txtulica", -1, "", 1440, 960, 3240, 285, 40, "", "Frame1"},
    {Kind::Label, "Label4", -1, "Kod:", 120, 1380, 1260, 255, 0, "", "Frame1"},
    {Kind::TextBox, "txtkod", -1, "", 1440, 1320, 900, 285, 6, "", "Frame1"},
    {Kind::Label, "Label5", -1, "Miejscowość:", 120, 1740, 1260, 255, 0, "", "Frame1"},
    {Kind::TextBox, "txtmiasto", -1, "", 1440, 1680, 3240, 285, 20, "", "Frame1"},
    {Kind::Label, "Label6", -1, "NIP:", 120, 2100, 1260, 255, 0, "", "Frame1"},
    {Kind::TextBox, "txtnip", -1, "", 1440, 2040, 2400, 285, 20, "", "Frame1"},
    {Kind::CheckBox, "ChkStaly", -1, "Kontrahent stały", 1440, 2520, 2500, 285, 0, "", "Frame1"},
    {Kind::CommandButton, "cmdszukaj", -1, "&Szukaj", 3120, 3300, 1215, 375},
    {Kind::CommandButton, "cmdwybierz", -1, "&Wybierz", 4440, 3300, 1215, 375},
    {Kind::CommandButton, "cmdnowy", -1, "", 7980, 60, 1155, 375},
    {Kind::CommandButton, "cmdzmien", -1, "", 7980, 480, 1155, 375},
    {Kind::CommandButton, "cmdusun", -1, "", 7980, 900, 1155, 375},
    {Kind::CommandButton, "cmdok", -1, "", 7980, 1320, 1155, 375},
    {Kind::CommandButton, "cmdanuluj", -1, "", 7980, 1740, 1155, 375},
    {Kind::CommandButton, "cmddrukuj", -1, "Wydruk listy", 7980, 2160, 1155, 375},
    {Kind::CommandButton, "cmdpomoc", -1, "", 7980, 2580, 1155, 375},
    {Kind::CommandButton, "cmdkoniec", -1, "", 7980, 3000, 1155, 375},
};

common::Record recordOf(const Kontrahent &k)
{
    common::Record r;
    r.set(QString::fromLatin1(kontrahencicol::NAZWA), k.nazwa);
    r.set(QString::fromLatin1(kontrahencicol::NAZWA1), k.nazwa1);
    r.set(QString::fromLatin1(kontrahencicol::ULICA), k.ulica);
    r.set(QString::fromLatin1(kontrahencicol::KOD), k.kod);
    r.set(QString::fromLatin1(kontrahencicol::MIASTO), k.miasto);
    r.set(QString::fromLatin1(kontrahencicol::NIP), k.nip);
    r.set(QString::fromLatin1(kontrahencicol::STALY), std::int32_t(k.staly ? 1 : 0));
    return r;
}

} // namespace

bool frmKontrahenci::IsLoadedNow() { return forms::instanceLoaded<frmKontrahenci>(); }

frmKontrahenci::frmKontrahenci() : Form(QStringLiteral("frmKontrahenci"))
{
    SetMDIChild(true);
    SetMaxButton(false);
    SetCaption(QStringLiteral("Kontrahenci"));
    createControls(kKontrahenciControls, int(std::size(kKontrahenciControls)));
    bind(lstkontrahent, QStringLiteral("lstkontrahent"));
    bind(Frame1, QStringLiteral("Frame1"));
    bind(txtNazwa, QStringLiteral("txtNazwa"));
    bind(txtnazwa1, QStringLiteral("txtnazwa1"));
    bind(txtulica, QStringLiteral("txtulica"));
    bind(txtkod, QStringLiteral("txtkod"));
    bind(txtmiasto, QStringLiteral("txtmiasto"));
    bind(txtnip, QStringLiteral("txtnip"));
    bind(ChkStaly, QStringLiteral("ChkStaly"));
    bind(cmdszukaj, QStringLiteral("cmdszukaj"));
    bind(cmdwybierz, QStringLiteral("cmdwybierz"));
    bind(cmdnowy, QStringLiteral("cmdnowy"));
    bind(cmdzmien, QStringLiteral("cmdzmien"));
    bind(cmdusun, QStringLiteral("cmdusun"));
    bind(cmdok, QStringLiteral("cmdok"));
    bind(cmdanuluj, QStringLiteral("cmdanuluj"));
    bind(cmddrukuj, QStringLiteral("cmddrukuj"));
    bind(cmdpomoc, QStringLiteral("cmdpomoc"));
    bind(cmdkoniec, QStringLiteral("cmdkoniec"));
    cmdanuluj->SetCancel(true);

    using common::RecordEditor;
    editor_ = std::make_unique<RecordEditor>(
        *this, kFields, RecordEditor::Controls{.list = lstkontrahent, .panels = {Frame1}, .firstField = txtNazwa},
        RecordEditor::Data{
            .rows = [] { return LoadKontrahenciList(); },
            // A partner saved changes the list by its one line (the list is by name, then ID).
            .line = [](std::int32_t id) -> std::optional<common::IdName> {
                const std::optional<Kontrahent> k = LoadKontrahent(id);
                if (!k)
                    return std::nullopt;
                return common::IdName{id, k->nazwa};
            },
            .load = [](std::int32_t id) {
                const std::optional<Kontrahent> k = LoadKontrahent(id);
                return k ? recordOf(*k) : common::Record();
            },
            .save = [this](std::int32_t id, const common::Record &r) { return save(id, r); },
            .remove = [](std::int32_t id) {
                DeleteKontrahent(id);
                return common::SaveResult::Saved(id);
            },
            .afterSave = RecordEditor::Choice::None,
            .afterDelete = RecordEditor::Choice::None,
        });
    // "Nowy", "OK" and "Anuluj" do here what the dictionary asks of them; "Zmień" and "Usuń" are
    // the editor's own.
    for (forms::CommandButton *b : {cmdnowy, cmdok, cmdanuluj})
        b->onClick.detach(editor_.get());
    cmdnowy->onClick = [this] { cmdnowy_Click(); };
    cmdok->onClick = [this] { cmdok_Click(); };
    cmdanuluj->onClick = [this] { cmdanuluj_Click(); };
    cmdzmien->onClick = [this] { syncPickButtons(); };
    cmdwybierz->onClick = [this] { cmdwybierz_Click(); };
    lstkontrahent->onDblClick = [this] { cmdwybierz_Click(); };
    cmdszukaj->onClick = [] { common::ShowOrActivate(common::frmSzukaj::Instance()); };
    cmddrukuj->onClick = [] {
        vb::Variant param(std::int16_t(1));
        DrukujWydruk(printkey::kontrahenci, param, 2);
    };
    cmdpomoc->onClick = [this] { ShowLedgerHelp(*this); };
    cmdkoniec->onClick = [this] { Hide(); };
    common::FilterBoxKeys(*txtkod, common::KeysCode);
    txtkod->onLostFocus = [this] { common::CheckPostalCodeBox(*txtkod); };
}

frmKontrahenci::~frmKontrahenci() = default;

void frmKontrahenci::Form_Load()
{
    common::SetUpWindow(*this, {.size = {9300, 4695},
                                .captions = common::ButtonCaptions::WithNewDelete,
                                .enter = common::EnterKey::MovesOn,
                                .functionKeys = common::FunctionKeys::OkOnF10});
    editor_->Start();
    syncPickButtons();
    common::SetBusyCursor(-1);
}

void frmKontrahenci::Form_QueryUnload(int &cancel, int unloadMode) { common::HideInsteadOfUnload(*this, cancel, unloadMode); }

bool frmKontrahenci::Editing() const { return editor_->Editing(); }

std::int32_t frmKontrahenci::SelectedId() const { return editor_->SelectedId(); }

void frmKontrahenci::syncPickButtons()
{
    const bool browsing = !editor_->Editing();
    cmdwybierz->SetEnabled(browsing);
    cmdszukaj->SetEnabled(browsing);
}

void frmKontrahenci::PokazZnalezionego(std::int32_t Id)
{
    if (!IsShown())
        Show();
    editor_->ChooseRow(Id);
}

void frmKontrahenci::FillLista() { editor_->Refill(); }

void frmKontrahenci::cmdnowy_Click()
{
    // The dictionary lookup of a save may start a new partner while another is being edited.
    if (editor_->Editing())
        editor_->SetBrowsing(true);
    editor_->New();
    syncPickButtons();
    bool knownCaller = true;
    const QString name = NewPartnerName(knownCaller);
    if (!knownCaller)
        forms::MsgBox(QStringLiteral("Błędna nazwa formy"), forms::vbOKOnly);
    txtNazwa->SetText(name);
}

common::SaveResult frmKontrahenci::save(std::int32_t id, const common::Record &values)
{
    Kontrahent k;
    k.id = id;
    k.nazwa = values.text(QString::fromLatin1(kontrahencicol::NAZWA));
    k.nazwa1 = values.text(QString::fromLatin1(kontrahencicol::NAZWA1));
    k.ulica = values.text(QString::fromLatin1(kontrahencicol::ULICA));
    k.kod = values.text(QString::fromLatin1(kontrahencicol::KOD));
    k.miasto = values.text(QString::fromLatin1(kontrahencicol::MIASTO));
    k.nip = values.text(QString::fromLatin1(kontrahencicol::NIP));
    // A mistyped NIP would go on every document of the partner: asked before it is stored.
    if (!common::ConfirmNipCheckDigit(k.nip, Caption()))
        return common::SaveResult::Refused(QString::fromLatin1(kontrahencicol::NIP), QString());
    k.staly = values.number(QString::fromLatin1(kontrahencicol::STALY)) != 0;
    // The mark as the partner had it when it was shown; a new partner has none.
    const bool wasStaly = id != 0 && editor_->Shown().number(QString::fromLatin1(kontrahencicol::STALY)) != 0;
    const KontrahentSaveResult r = SaveKontrahent(k, wasStaly);
    switch (r.status) {
    case KontrahentSave::Saved:
        idZapisanego_ = r.id;
        return common::SaveResult::Saved(r.id);
    case KontrahentSave::NameMissing: return common::SaveResult::Refused(QString::fromLatin1(kontrahencicol::NAZWA), r.message);
    case KontrahentSave::TooManyPermanent:
        ChkStaly->SetValue(forms::vbUnchecked);
        return common::SaveResult::Refused(QString::fromLatin1(kontrahencicol::STALY), r.message);
    case KontrahentSave::DoesNotFit: break;
    }
    return common::SaveResult::Refused(QString(), r.message);
}

void frmKontrahenci::cmdok_Click()
{
    if (!editor_->Editing())
        return;
    if (common::CheckRequired({txtNazwa}))
        return;
    const bool adding = editor_->State() == common::EditState::Adding;
    const bool saved = editor_->Ok();
    syncPickButtons();
    if (!saved || !adding || common::PartnerListCaller == u"MENU")
        return;
    // A partner added for a window goes straight into it.
    editor_->ChooseRow(idZapisanego_);
    cmdwybierz_Click();
}

void frmKontrahenci::cmdanuluj_Click()
{
    if (!editor_->Editing())
        return;
    editor_->SetBrowsing(true);
    syncPickButtons();
    // The chosen partner's stored values come back; with none chosen the boxes keep what was
    // typed (a pick then sends that name to be looked up when the asking window saves).
    if (editor_->SelectedId() != 0)
        editor_->ShowSelected();
}

void frmKontrahenci::cmdwybierz_Click()
{
    if (txtNazwa->Text().isEmpty() || cmdok->Enabled()) {
        forms::Beep();
        return;
    }
    // Hidden first, so that the asking window, shown by the pick, keeps the focus.
    Hide();
    if (DeliverPartnerPick(txtNazwa->Text(), editor_->SelectedId()) == PartnerPickResult::CallerHidden)
        forms::Beep();
}

} // namespace lidrano
