#include "lidrano/registers/frmewidprzegladanie.h"
#include "common/browsegrid.h"
#include "common/dictionaries.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/print/entry.h"
#include "common/print/session.h"
#include "common/programstate.h"
#include "common/session.h"
#include "common/yeartables.h"
#include "common/windowsetup.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/books/numbering.h"
#include "lidrano/registers/registerposting.h"
#include "lidrano/registers/registerwindows.h"
#include "lidrano/shell/frmraportmiesiac.h"
#include "platform/forms/dialogs.h"

namespace lidrano {

namespace {

using forms::Kind;

const QString kWszystkie = QStringLiteral("Wszystkie");
constexpr int kWholeYear = 12;   // "-Wszystkie-" in lstmiesiac

// The buttons' panel: wide enough for "Uzupełnienie płatności" on one line.
constexpr double kPanelWidth = 2055;
constexpr double kButtonWidth = 1935;

const forms::ControlRow kControlsFrmewidprzegladanie[] = {
    {Kind::Label, "Label1", -1, "Miesiąc:", 60, 120, 660, 255},
    {Kind::ComboBox, "lstmiesiac", -1, "", 720, 60, 1215, 315},
    {Kind::Label, "Label2", -1, "Typ:", 2040, 120, 360, 255},
    {Kind::ComboBox, "lsttyp", -1, "", 2400, 60, 2475, 315},
    {Kind::CheckBox, "chkWyposazenie", -1, "Tylko wyposażenie", 5040, 75, 1875, 285},
    {Kind::CheckBox, "chkCzynnosc", -1, "Tylko czynności cyw.-prawne", 6960, 75, 2535, 285},
    {Kind::ComboBox, "lstobroty", -1, "", 12445, 60, kPanelWidth, 315},
    {Kind::MSFlexGrid, "Tabela", -1, "", 60, 420, 12265, 8500},
    {Kind::PictureBox, "Picture1", -1, "", 12445, 420, kPanelWidth, 8520},
    {Kind::CommandButton, "cmdzmien", -1, "", 60, 60, kButtonWidth, 375, 0, "", "Picture1"},
    {Kind::CommandButton, "cmdusun", -1, "", 60, 480, kButtonWidth, 375, 0, "", "Picture1"},
    {Kind::CommandButton, "cmdUzupPlatn", -1, "Uzupełnienie płatności", 60, 1320, kButtonWidth, 495, 0, "", "Picture1"},
    {Kind::CommandButton, "cmddrukuj", -1, "&Drukuj", 60, 2100, kButtonWidth, 375, 0, "", "Picture1"},
    {Kind::CommandButton, "cmdDrukujAkcyze", -1, "Drukuj akcyzę", 60, 2580, kButtonWidth, 375, 0, "", "Picture1"},
    {Kind::CommandButton, "cmdpomoc", -1, "", 60, 3000, kButtonWidth, 375, 0, "", "Picture1"},
    {Kind::CommandButton, "cmdkoniec", -1, "", 60, 3960, kButtonWidth, 375, 0, "", "Picture1"},
};

// Rows of a page: a few more than the grid shows, so that the first screen is one query of
// little more than that screen.
int rowsOfPage(const forms::MSFlexGrid &grid) { return std::max(24, static_cast<int>((grid.Height() - 650) / 400) + 5); }

} // namespace

bool frmEwidPrzegladanie::IsLoadedNow() { return forms::instanceLoaded<frmEwidPrzegladanie>(); }

frmEwidPrzegladanie::frmEwidPrzegladanie() : Form(QStringLiteral("frmEwidPrzegladanie"))
{
    SetMDIChild(true);
    createControls(kControlsFrmewidprzegladanie, int(std::size(kControlsFrmewidprzegladanie)));
    bind(Label1, QStringLiteral("Label1"));
    bind(Label2, QStringLiteral("Label2"));
    bind(lstmiesiac, QStringLiteral("lstmiesiac"));
    bind(lsttyp, QStringLiteral("lsttyp"));
    bind(chkWyposazenie, QStringLiteral("chkWyposazenie"));
    bind(chkCzynnosc, QStringLiteral("chkCzynnosc"));
    bind(lstobroty, QStringLiteral("lstobroty"));
    bind(Tabela, QStringLiteral("Tabela"));
    bind(Picture1, QStringLiteral("Picture1"));
    bind(cmdzmien, QStringLiteral("cmdzmien"));
    bind(cmdusun, QStringLiteral("cmdusun"));
    bind(cmdUzupPlatn, QStringLiteral("cmdUzupPlatn"));
    bind(cmddrukuj, QStringLiteral("cmddrukuj"));
    bind(cmdDrukujAkcyze, QStringLiteral("cmdDrukujAkcyze"));
    bind(cmdpomoc, QStringLiteral("cmdpomoc"));
    bind(cmdkoniec, QStringLiteral("cmdkoniec"));

    SetCaption(QStringLiteral("Ewidencja - przeglądanie"));
    Picture1->SetBorderStyle(0);
    lstmiesiac->SetStyle(forms::vbComboDropdownList);
    lsttyp->SetStyle(forms::vbComboDropdownList);
    lstobroty->SetStyle(forms::vbComboDropdownList);
    lstobroty->SetBackColor(forms::vbYellow);
    for (forms::CheckBox *c : {chkWyposazenie, chkCzynnosc})
        c->SetForeColor(0x800000);   // dark blue
    Tabela->SetSelectionMode(forms::MSFlexGrid::flexSelectionByRow);

    lsttyp->onClick = [this] {
        // The marks narrow the purchases only, and only while they show.
        const bool marks = RegisterKindAt(lsttyp->ListIndex()).marks;
        chkWyposazenie->SetVisible(marks);
        chkCzynnosc->SetVisible(marks);
        if (!ListsReady)
            return;
        InitTabela(lsttyp->ListIndex());
        WczytajEwidencje();
    };
    chkWyposazenie->onClick = [this] { WczytajEwidencje(); };
    chkCzynnosc->onClick = [this] { WczytajEwidencje(); };
    lstmiesiac->onClick = [this] {
        cmddrukuj->SetEnabled(lstmiesiac->ListIndex() != kWholeYear);
        WczytajEwidencje();
    };
    lstobroty->onClick = [this] { WczytajEwidencje(); };
    cmdzmien->onClick = [this] { cmdzmien_Click(); };
    cmdusun->onClick = [this] { cmdusun_Click(); };
    cmdUzupPlatn->onClick = [this] { cmdUzupPlatn_Click(); };
    cmddrukuj->onClick = [this] { cmddrukuj_Click(); };
    cmdDrukujAkcyze->onClick = [this] { cmdDrukujAkcyze_Click(); };
    cmdpomoc->onClick = [this] { common::ShowHelpTopic(this, QStringLiteral("przegladanie")); };
    cmdkoniec->onClick = [this] { Unload(); };
}

void frmEwidPrzegladanie::Form_Load()
{
    common::SetUpWindow(*this, {.size = {14500, 9500}, .captions = common::ButtonCaptions::WithNewDelete});
    // The lists are filled without a query each; one query follows, for the purchases of the
    // current month and every kind of turnover.
    ListsReady = false;
    activated_ = false;
    for (const RegisterKind &r : RegisterKinds())
        lsttyp->AddItem(QString::fromUtf8(r.item));
    common::FillMonthCombo(*lstmiesiac, true);
    lsttyp->SetListIndex(0);
    fillTurnoverKinds();
    ListsReady = true;
    InitTabela(lsttyp->ListIndex());
    Refresh();
    common::SetBusyCursor(-1);
}

void frmEwidPrzegladanie::Form_Activate()
{
    // Back from an entry window (or any other): what was changed there shows. The entry
    // windows are left as they are: nothing typed in them is lost.
    if (activated_)
        Refresh();
    activated_ = true;
}

void frmEwidPrzegladanie::Form_Resize()
{
    common::PlaceBrowseControls(*this, *Tabela, *Picture1, *lstobroty, kPanelWidth + 180, 120);
}

void frmEwidPrzegladanie::Form_Unload(int &)
{
    Tabela->SetDataSource(nullptr);
    source_.reset();
}

void frmEwidPrzegladanie::fillTurnoverKinds()
{
    const bool ready = ListsReady;
    ListsReady = false;
    try {
        common::FillObrotyCombo(*lstobroty, true);
    } catch (...) {
        common::ShowTrappedError();
    }
    lstobroty->SetVisible(lidrano::Books().ObrotyFlag == 1);
    ListsReady = ready;
}

void frmEwidPrzegladanie::tell(const QString &text) const { forms::MsgBox(text, forms::vbOKOnly | forms::vbInformation, Caption()); }

VatRegister frmEwidPrzegladanie::ListedRegister() const { return RegisterKindAt(lsttyp->ListIndex()).reg; }

QString frmEwidPrzegladanie::listedTable() const { return common::GetYearTable(RegisterTableBase(ListedRegister())); }

void frmEwidPrzegladanie::InitTabela(int Ktora)
{
    common::SetBusyCursor(0);
    layout_ = &RegisterGridLayout(RegisterKindAt(Ktora).reg, common::Session().TaxYear);
    const int cols = static_cast<int>(layout_->size());
    common::ResetBrowseGrid(*Tabela, cols);
    for (int c = 0; c < cols; ++c) {
        const RegisterGridColumn &col = (*layout_)[static_cast<std::size_t>(c)];
        Tabela->SetTextMatrix(0, c, RegisterColumnHeader(col, lidrano::Books().VatRates));
        Tabela->SetColWidth(c, col.width);
        Tabela->SetColAlignment(c, col.alignment);
    }
    // No rows until the query.
    source_ = std::make_shared<common::KeysetGridSource>(common::CompanyDb, common::KeysetQuery(),
                                                         [](const dao::Recordset &) { return QStringList(); });
    common::FinishBrowseGrid(*Tabela, 650, source_);
    common::SetBusyCursor(-1);
}

RegisterBrowseFilter frmEwidPrzegladanie::Filter() const
{
    RegisterBrowseFilter f;
    f.kind = std::max(0, lsttyp->ListIndex());
    f.year = common::Session().TaxYear;
    const int month = lstmiesiac->ListIndex();
    f.month = month >= 0 && month < kWholeYear ? month + 1 : 0;
    // The ticks narrow only the kind that shows the marks (RegisterBrowseQuery, RegisterPrintKey).
    f.equipmentOnly = chkWyposazenie->Value() == forms::vbChecked;
    f.civilLawOnly = chkCzynnosc->Value() == forms::vbChecked;
    f.turnoverKind = lstobroty->Text() != kWszystkie ? lstobroty->ListIndex() : -1;
    return f;
}

void frmEwidPrzegladanie::Refresh()
{
    cmddrukuj->SetEnabled(lstmiesiac->ListIndex() != kWholeYear);
    WczytajEwidencje();
}

void frmEwidPrzegladanie::ReloadForCompany()
{
    tableColumns_.clear();
    fillTurnoverKinds();
    InitTabela(lsttyp->ListIndex());
    Refresh();
}

void frmEwidPrzegladanie::WczytajEwidencje()
{
    if (!ListsReady || !layout_)
        return;
    common::SetBusyCursor(0);
    try {
        const RegisterBrowseFilter filter = Filter();
        const QString table = listedTable();
        auto known = tableColumns_.find(table);
        if (known == tableColumns_.end())
            known = tableColumns_.emplace(table, ReadTableColumns(common::CompanyDb, table)).first;
        const RegisterTableColumns columns = RegisterColumnsOf(known->second, *layout_, filter);
        const common::KeysetQuery query = RegisterBrowseQuery(table, columns.present, filter);
        // The result's fields: the key first, then the columns (KeysetSelect).
        auto reader = std::make_shared<RegisterCellReader>(*layout_, QStringList{query.key} + columns.present);
        auto source = std::make_shared<common::KeysetGridSource>(
            common::CompanyDb, query, [reader](const dao::Recordset &row) { return reader->Cells(row); }, rowsOfPage(*Tabela));
        if (columns.exists && columns.missingFilter.isEmpty()) {
            toldTable_.clear();
            source->Open();
        } else if (toldTable_ != table) {
            toldTable_ = table;
            tell(columns.exists ? QStringLiteral("Tabela %1 nie ma pól: %2. Nie można jej przeglądać.")
                                      .arg(table, columns.missingFilter.join(QStringLiteral(", ")))
                                : QStringLiteral("W bazie firmy nie ma tabeli %1: nie ma czego przeglądać.").arg(table));
        }
        common::ShowBrowseRows(*Tabela, source);
        source_ = source;
    } catch (...) {
        // The grid keeps what it showed.
        Tabela->SetRedraw(true);
        common::ShowTrappedError();
    }
    common::SetBusyCursor(-1);
}

std::optional<std::int32_t> frmEwidPrzegladanie::selectedId() const
{
    const int r = common::CurrentDataRow(*Tabela);
    if (r == 0)
        return std::nullopt;
    const std::int32_t id = Tabela->RowData(r);
    return id > 0 ? std::optional(id) : std::nullopt;
}

void frmEwidPrzegladanie::cmdzmien_Click()
{
    const std::optional<std::int32_t> id = selectedId();
    if (!id)
        return;
    try {
        if (OpenCorrection(ListedRegister(), *id))
            return;
        tell(QStringLiteral("Tego wpisu nie ma już w ewidencji."));
    } catch (...) {
        common::ShowTrappedError();
    }
    Refresh();
}

void frmEwidPrzegladanie::cmdusun_Click()
{
    const std::optional<std::int32_t> id = selectedId();
    if (!id)
        return;
    std::optional<RegisterDeletePlan> plan;
    try {
        const BooksContext ctx = BooksContext::FromProgramState();
        const std::unique_ptr<LedgerPoster> ledger = MakeRegisterLedgerPoster(ctx);
        plan = PlanRegisterDelete(ctx, ListedRegister(), *id, *ledger);
        if (!plan) {
            tell(QStringLiteral("Tego wpisu nie ma już w ewidencji."));
        } else if (!plan->periodOpen) {
            forms::MsgBox(RegisterDeleteClosedText(), forms::vbOKOnly | forms::vbInformation, QStringLiteral("Zamknięty okres"));
            return;
        } else {
            if (forms::MsgBox(QStringLiteral("Czy usunąć wskazany wpis ?"), forms::vbYesNo | forms::vbQuestion,
                              QStringLiteral("Kasowanie wpisu")) != forms::vbYes)
                return;
            if (!DeleteRegisterRow(ctx, *plan, *ledger)) {
                forms::MsgBox(RegisterDeleteClosedText(), forms::vbOKOnly | forms::vbInformation, QStringLiteral("Zamknięty okres"));
                return;
            }
        }
    } catch (...) {
        common::ShowTrappedError();
        return;
    }
    // The next numbers follow the rows left; nothing is renumbered.
    try {
        lidrano::LoadKsiegaNextLp();
        if (plan && plan->ryczaltId != 0)
            lidrano::LoadRyczaltNextLp();
        if (ListedRegister() == VatRegister::Sales)
            lidrano::LoadEwidSprzNextLp();
        else
            lidrano::LoadEwidZakNextLp();
    } catch (...) {
        common::ShowTrappedError();
    }
    Refresh();
}

void frmEwidPrzegladanie::cmdUzupPlatn_Click()
{
    const std::optional<std::int32_t> id = selectedId();
    if (!id)
        return;
    const QString reply = forms::InputBox(QStringLiteral("Podaj wpłacona kwotę: "), QStringLiteral("Uzupełnianie zapłat"));
    if (reply.trimmed().isEmpty())
        return;
    const std::optional<vb::Currency> amount = ParsePaidAmount(reply);
    if (!amount) {
        forms::MsgBox(QStringLiteral("'%1' nie jest kwotą.").arg(reply.trimmed()), forms::vbOKOnly | forms::vbExclamation,
                      QStringLiteral("Błąd"));
        return;
    }
    try {
        if (!CompletePayment(common::CompanyDb, listedTable(), *id, *amount))
            tell(QStringLiteral("Tego wpisu nie ma już w ewidencji."));
    } catch (...) {
        common::ShowTrappedError();
    }
    WczytajEwidencje();
}

void frmEwidPrzegladanie::cmddrukuj_Click()
{
    const QString key = RegisterPrintKey(lsttyp->ListIndex(), Filter().equipmentOnly);
    const int month = lstmiesiac->ListIndex() + 1;
    if (key.isEmpty() || month < 1 || month > 12)
        return;
    common::print::DrukujWydruk(key, vb::Variant(std::int16_t(month)), common::print::CelUstawiony);
}

void frmEwidPrzegladanie::cmdDrukujAkcyze_Click()
{
    const QString key = RegisterExcisePrintKey(lsttyp->ListIndex());
    if (key.isEmpty() || !lidrano::ShowReportMonthPicker())
        return;
    common::print::DrukujWydruk(key, vb::Variant(common::SelectedMonth), common::print::CelUstawiony);
}

} // namespace lidrano
