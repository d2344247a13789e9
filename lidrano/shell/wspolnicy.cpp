#include "lidrano/shell/wspolnicy.h"
#include "common/dbhelpers.h"
#include "common/dictionaries.h"
#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/programstate.h"
#include "common/recordeditor.h"
#include "common/strings.h"
#include "common/uihooks.h"
#include "common/windowsetup.h"
#include "lidrano/books/bookssession.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

namespace {

using forms::Kind;
using common::FieldKind;

// Caption and maximum length of each box, in the order of the binding table.
struct WspolnicyLayout {
    const char *caption;
    int maxLength;
};

const common::FieldBinding kWspolnicyFields[] = {
    {.control = "txtNazwisko", .column = "Nazwisko", .required = true},
    {.control = "txtImie1", .column = "Imie1", .required = true},
    {.control = "txtImie2", .column = "Imie2"},
    {.control = "txtimieMatki", .column = "Imie_matki"},
    {.control = "txtimieOjca", .column = "Imie_ojca"},
    {.control = "txtdataUr", .column = "Data_urodz"},   // a Text column: stored as typed
    {.control = "txtmiejsceUr", .column = "Miejsce_urodz"},
    {.control = "txtPesel", .column = "Pesel"},
    {.control = "txtNip", .column = "NIP"},
    {.control = "txtpoczta", .column = "Miejsce_zam"},
    {.control = "txtGmina", .column = "Gmina"},
    {.control = "txtpowiat", .column = "POWIAT"},
    {.control = "txtUlica", .column = "Ulica"},
    {.control = "txtnrDomu", .column = "Nr_domu"},
    {.control = "txtnrMieszk", .column = "Nr_mieszk"},
    {.control = "txtkod", .column = "Kod"},
    {.control = "txtmiasto", .column = "Miasto"},
    {.control = "txtWojewodztwo", .column = "Wojewodztwo"},
    {.control = "txtSkrytka", .column = "Skrytka"},
    {.control = "txtTelefon", .column = "Telefon"},
    {.control = "txtTelex", .column = "Teleks"},
    {.control = "txtFax", .column = "Fax"},
    {.control = "txtUS", .column = "US_Nazwa"},
    {.control = "txtulicaUS", .column = "US_Ulica"},
    {.control = "txtnrdomuUS", .column = "US_Nr_domu"},
    {.control = "txtmiastoUS", .column = "US_Miasto"},
    {.control = "txtkodUS", .column = "US_Kod"},
    {.control = "txtbankUS", .column = "US_Bank"},
    {.control = "txtkontoUS", .column = "Konto"},
    {.control = "txtudzial", .column = "UDZIAL", .kind = FieldKind::Amount, .emptyText = "0"},
};

const WspolnicyLayout kWspolnicyLayout[] = {
    {"Nazwisko:", 50}, {"Imię 1:", 25}, {"Imię 2:", 25}, {"Imię matki:", 25}, {"Imię ojca:", 25},
    {"Data urodz.:", 10}, {"Miejsce ur.:", 25}, {"PESEL:", 11}, {"NIP:", 14}, {"Poczta:", 25},
    {"Gmina:", 25}, {"Powiat:", 0}, {"Ulica:", 25}, {"Nr domu:", 10}, {"Nr miesz:", 10},
    {"Kod:", 6}, {"Miejscowość:", 25}, {"Wojew:", 25}, {"Skrytka:", 10}, {"Tel.", 10},
    {"Telex:", 10}, {"Fax:", 10}, {"Urząd Skarbowy:", 50}, {"Ulica:", 25}, {"Nr domu:", 10},
    {"Miasto:", 25}, {"Kod:", 6}, {"Bank US:", 50}, {"Konto dla PIT-5", 50}, {"Procentowy udział wspólnika:", 0},
};
static_assert(std::size(kWspolnicyLayout) == std::size(kWspolnicyFields));

} // namespace

std::vector<common::IdName> LoadWspolnicyItems()
{
    // Equal names keep one order by their ID, so that the window and the pick list agree.
    std::vector<common::IdName> out;
    dao::Recordset rs = common::CompanyDb.OpenRecordset(
        QStringLiteral("SELECT id, nazwisko, imie1 FROM wspolnicy ORDER BY nazwisko, imie1, id"), dao::dbOpenSnapshot,
        dao::dbReadOnly);
    for (; !rs.EOF(); rs.MoveNext())
        out.push_back({rs["id"].Value().toLong(),
                       common::NullToEmpty(rs["nazwisko"].Value()) + QLatin1Char(' ') + common::NullToEmpty(rs["imie1"].Value())});
    rs.Close();
    return out;
}

common::FieldTable WspolnikFields() { return kWspolnicyFields; }

common::Record LoadWspolnik(std::int32_t id) { return common::LoadRow(QStringLiteral("wspolnicy"), id, kWspolnicyFields); }

common::SaveResult SaveWspolnik(std::int32_t id, common::Record values)
{
    if (values.contains(QStringLiteral("POWIAT")) && values.text(QStringLiteral("POWIAT")).isEmpty())
        values.set(QStringLiteral("POWIAT"), QStringLiteral(" "));
    return common::SaveRow(QStringLiteral("wspolnicy"), id, kWspolnicyFields, std::move(values));
}

common::SaveResult DeleteWspolnik(std::int32_t id) { return common::DeleteRow(QStringLiteral("wspolnicy"), id); }

// ---- frmWspolnicy ---------------------------------------------------------------------------

bool frmWspolnicy::IsLoadedNow() { return forms::instanceLoaded<frmWspolnicy>(); }

frmWspolnicy::frmWspolnicy() : Form(QStringLiteral("frmWspolnicy"))
{
    SetMDIChild(true);
    SetMaxButton(false);
    std::vector<forms::ControlRow> rows;
    rows.push_back({Kind::ListBox, "lstwspol", -1, "", 60, 60, 2400, 5700});
    rows.push_back({Kind::Frame, "Frame1", -1, "Dane:", 2520, 0, 5160, 5760});
    static std::vector<QByteArray> labels;
    labels.clear();
    for (const common::FieldBinding &b : kWspolnicyFields)
        labels.push_back(QByteArray("lbl") + QByteArray(b.control).mid(3));
    for (int i = 0; i < int(std::size(kWspolnicyFields)); ++i) {
        const int col = i < 15 ? 0 : 1;
        const int r = col ? i - 15 : i;
        const double left = col ? 2640 : 60;
        const double top = 240 + r * 345;
        // The last caption is long: it takes two lines, below it there is room.
        const double labelHeight = i + 1 == int(std::size(kWspolnicyFields)) ? 480 : 255;
        rows.push_back({Kind::Label, labels[i].constData(), -1, kWspolnicyLayout[i].caption, left, top + 30, 1300, labelHeight, 0, "", "Frame1"});
        rows.push_back({Kind::TextBox, kWspolnicyFields[i].control, -1, "", left + 1330, top, 1150, 285, kWspolnicyLayout[i].maxLength, "", "Frame1"});
    }
    const char *buttons[] = {"cmdnowy", "cmdzmien", "cmdusun", "cmdok", "cmdanuluj", "cmdpomoc", "cmdkoniec"};
    for (int i = 0; i < 7; ++i)
        rows.push_back({Kind::CommandButton, buttons[i], -1, "", 7800, 120.0 + i * 480, 1215, 375});
    createControls(rows.data(), int(rows.size()));
    SetCaption(QStringLiteral("Słownik - wspólnicy"));
    bind(lstwspol, QStringLiteral("lstwspol"));
    bind(Frame1, QStringLiteral("Frame1"));
    bind(txtNazwisko, QStringLiteral("txtNazwisko"));
    bind(txtImie1, QStringLiteral("txtImie1"));
    bind(txtpowiat, QStringLiteral("txtpowiat"));
    bind(txtudzial, QStringLiteral("txtudzial"));
    bind(txtkod, QStringLiteral("txtkod"));
    bind(txtdataUr, QStringLiteral("txtdataUr"));
    bind(cmdnowy, QStringLiteral("cmdnowy"));
    bind(cmdzmien, QStringLiteral("cmdzmien"));
    bind(cmdusun, QStringLiteral("cmdusun"));
    bind(cmdok, QStringLiteral("cmdok"));
    bind(cmdanuluj, QStringLiteral("cmdanuluj"));
    bind(cmdpomoc, QStringLiteral("cmdpomoc"));
    bind(cmdkoniec, QStringLiteral("cmdkoniec"));
    cmdanuluj->SetCancel(true);

    common::FilterBoxKeys(*txtkod, common::KeysCode);
    txtkod->onLostFocus = [this] { common::CheckPostalCodeBox(*txtkod); };
    using common::RecordEditor;
    editor_ = std::make_unique<RecordEditor>(
        *this, kWspolnicyFields, RecordEditor::Controls{.list = lstwspol, .panels = {Frame1}, .firstField = txtNazwisko},
        RecordEditor::Data{
            .rows = [] { return LoadWspolnicyItems(); },
            .load = [](std::int32_t id) { return LoadWspolnik(id); },
            .save = [](std::int32_t id, const common::Record &r) { return SaveWspolnik(id, r); },
            .remove = [](std::int32_t id) { return DeleteWspolnik(id); },
            // The declarations pick owners by the positions of this list.
            .listed = [](const std::vector<std::int32_t> &ids) { lidrano::Books().WspolnicyIds = ids; },
            .afterSave = RecordEditor::Choice::None,
            .afterDelete = RecordEditor::Choice::None,
        });
    cmdkoniec->onClick = [this] { Hide(); };
    cmdpomoc->onClick = [this] { common::ShowHelpTopic(this, QStringLiteral("frmWspolnicy")); };
}

frmWspolnicy::~frmWspolnicy() = default;

void frmWspolnicy::Form_Load()
{
    common::SetUpWindow(*this, {.size = {9180, 6255}, .captions = common::ButtonCaptions::WithNewDelete});
    editor_->Start();
    common::SetBusyCursor(-1);
}

void frmWspolnicy::Form_QueryUnload(int &cancel, int unloadMode)
{
    // The window stays loaded (its list feeds the declarations) unless the session ends.
    common::HideInsteadOfUnload(*this, cancel, unloadMode);
}

std::int32_t frmWspolnicy::SelectedId() const { return editor_->SelectedId(); }

std::int16_t frmWspolnicy::TrybEdycji() const
{
    switch (editor_->State()) {
    case common::EditState::Adding: return 1;
    case common::EditState::Changing: return 2;
    case common::EditState::Browsing: break;
    }
    return 0;
}

void frmWspolnicy::FillLista() { editor_->Refill(); }
void frmWspolnicy::CzyscPola() { common::ClearControls(*this, kWspolnicyFields); }
void frmWspolnicy::PokazWspolnika() { editor_->ShowSelected(); }
void frmWspolnicy::cmdnowy_Click() { editor_->New(); }
void frmWspolnicy::cmdok_Click() { editor_->Ok(); }

// ---- frmlistawspolnikow ---------------------------------------------------------------------

frmlistawspolnikow::frmlistawspolnikow() : Form(QStringLiteral("frmlistawspolnikow"))
{
    createControls({
        {Kind::ListBox, "lstWsp", -1, "", 120, 120, 4200, 2200},
        {Kind::CommandButton, "cmdok", -1, "", 4440, 120, 1215, 375},
        {Kind::CommandButton, "cmdanuluj", -1, "", 4440, 600, 1215, 375},
        {Kind::CheckBox, "chkok", -1, "", 4440, 1200, 255, 255},
    });
    SetCaption(QStringLiteral("Lista wspólników"));
    SetBorderStyle(forms::vbFixedDialog);
    bind(lstWsp, QStringLiteral("lstWsp"));
    bind(cmdok, QStringLiteral("cmdok"));
    bind(cmdanuluj, QStringLiteral("cmdanuluj"));
    bind(chkok, QStringLiteral("chkok"));
    lstWsp->SetMultiSelect(forms::vbMultiSelectExtended);
    chkok->SetVisible(false);
    cmdok->SetDefault(true);
    cmdanuluj->SetCancel(true);
    cmdok->onClick = [this] { cmdok_Click(); };
    lstWsp->onDblClick = [this] { cmdok_Click(); };
    cmdanuluj->onClick = [this] {
        chkok->SetValue(forms::vbUnchecked);
        Hide();
    };
}

void frmlistawspolnikow::Form_Load()
{
    common::SetUpWindow(*this, {.size = {5865, 2745},
                                .place = common::Placement::OnScreen,
                                .captions = common::ButtonCaptions::Plain});
    WypelnijListe();
    common::SetBusyCursor(-1);
}

void frmlistawspolnikow::WypelnijListe()
{
    lstWsp->SetVisible(false);
    lstWsp->Clear();
    // The list and WspolnicyIds are made from one reading, so a position always names the
    // row shown there, even after owners were changed elsewhere.
    lidrano::Books().WspolnicyIds.clear();
    for (const common::IdName &w : LoadWspolnicyItems()) {
        lstWsp->AddItem(w.nazwa);
        lidrano::Books().WspolnicyIds.push_back(w.id);
    }
    if (lstWsp->ListCount() > 0)
        lstWsp->SetListIndex(0), lstWsp->SetSelected(0, false);
    lstWsp->SetVisible(true);
}

bool frmlistawspolnikow::CzyWybrano() const { return lstWsp->SelCount() > 0; }

void frmlistawspolnikow::cmdok_Click()
{
    if (!CzyWybrano()) {
        forms::Beep();
        return;
    }
    chkok->SetValue(forms::vbChecked);
    Hide();
}

namespace {

class OwnersPick : public common::OwnersDialog {
public:
    bool ShowModal() override
    {
        frmlistawspolnikow &f = frmlistawspolnikow::Instance();
        f.Show(forms::vbModal);
        ok_ = f.IsLoaded() && f.chkok->Value() == forms::vbChecked;
        if (ok_ && f.IsLoaded())
            for (int i = 0; i < f.lstWsp->ListCount(); ++i)
                if (f.lstWsp->Selected(i))
                    rows_.push_back(i);
        if (f.IsLoaded())
            f.Unload();
        return ok_;
    }
    std::vector<int> SelectedRows() const override { return rows_; }

private:
    bool ok_ = false;
    std::vector<int> rows_;
};

} // namespace

void InstallOwnersDialog()
{
    common::SetOwnersDialogFactory([] { return std::make_unique<OwnersPick>(); });
}

} // namespace lidrano
