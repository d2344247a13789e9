#include "lidrano/ledger/frmksiegaprzegladanie.h"
#include "common/browsegrid.h"
#include "common/dictionaries.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/print/entry.h"
#include "common/print/session.h"
#include "common/programstate.h"
#include "common/session.h"
#include "common/uihooks.h"
#include "common/yeartables.h"
#include "common/windowsetup.h"
#include "lidrano/books/tablenames.h"
#include "lidrano/books/numbering.h"
#include "lidrano/ledger/frmksiegawpis.h"
#include "lidrano/ledger/ledgerokna.h"
#include "lidrano/ledger/frmwartoscipoczatkowe.h"
#include "lidrano/books/yeartablewriter.h"
#include "lidrano/ledger/ksiegazapis.h"
#include "lidrano/shell/names.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

namespace {

using forms::Kind;

const QString kWszystkie = QStringLiteral("Wszystkie");
const QString kBilansOtwarcia = QStringLiteral("bilans otwarcia");

// Rows of a page: a few more than the grid shows, so the first screen is one query of little
// more than that screen.
int pageRows(const forms::MSFlexGrid &grid)
{
    const int shown = static_cast<int>((grid.Height() - 700) / 400) + 1;
    return std::max(24, shown + 4);
}

const forms::ControlRow kKsiegaPrzegladanieControls[] = {
    {Kind::Label, "Label1", -1, "Miesiąc:", 60, 90, 780, 255},
    {Kind::ComboBox, "lstmiesiac", -1, "", 840, 60, 1815, 315},
    {Kind::CheckBox, "ChkKorekta", -1, "Tylko korekty", 2880, 60, 1935, 285},
    {Kind::ComboBox, "lstobroty", -1, "", 15400, 60, 1875, 315},
    {Kind::MSFlexGrid, "Tabela", -1, "", 60, 420, 17400, 8500},
    {Kind::PictureBox, "Picture1", -1, "", 17580, 420, 1395, 8520},
    {Kind::CommandButton, "cmdzmien", -1, "", 60, 60, 1275, 375, 0, "", "Picture1"},
    {Kind::CommandButton, "cmdusun", -1, "", 60, 480, 1275, 375, 0, "", "Picture1"},
    {Kind::CommandButton, "cmddrukuj", -1, "&Drukuj", 60, 2340, 1275, 375, 0, "", "Picture1"},
    {Kind::CommandButton, "cmdpomoc", -1, "", 60, 3300, 1275, 375, 0, "", "Picture1"},
    {Kind::CommandButton, "cmdkoniec", -1, "", 60, 4140, 1275, 375, 0, "", "Picture1"},
};

void tell(const QString &text, const QString &title)
{
    forms::MsgBox(text, forms::vbOKOnly | forms::vbInformation, title);
}

} // namespace

KsiegaBrowseForm::KsiegaBrowseForm(const Design &design) : Form(QString::fromLatin1(design.name)), design_(design)
{
    SetMDIChild(true);
    createControls(kKsiegaPrzegladanieControls, int(std::size(kKsiegaPrzegladanieControls)));
    bind(Label1, QStringLiteral("Label1"));
    bind(lstmiesiac, QStringLiteral("lstmiesiac"));
    bind(ChkKorekta, QStringLiteral("ChkKorekta"));
    bind(lstobroty, QStringLiteral("lstobroty"));
    bind(Tabela, QStringLiteral("Tabela"));
    bind(Picture1, QStringLiteral("Picture1"));
    bind(cmdzmien, QStringLiteral("cmdzmien"));
    bind(cmdusun, QStringLiteral("cmdusun"));
    bind(cmddrukuj, QStringLiteral("cmddrukuj"));
    bind(cmdpomoc, QStringLiteral("cmdpomoc"));
    bind(cmdkoniec, QStringLiteral("cmdkoniec"));

    SetCaption(QString::fromUtf8(design.caption));
    Picture1->SetBorderStyle(0);
    lstmiesiac->SetStyle(forms::vbComboDropdownList);
    lstobroty->SetStyle(forms::vbComboDropdownList);
    lstobroty->SetBackColor(forms::vbYellow);
    ChkKorekta->SetForeColor(forms::vbRed);
    ChkKorekta->SetFontBold(true);
    ChkKorekta->SetVisible(design.korekty);
    Tabela->SetSelectionMode(forms::MSFlexGrid::flexSelectionByRow);

    lstmiesiac->onClick = [this] {
        cmddrukuj->SetEnabled(lstmiesiac->ListIndex() != 12);
        OdswiezTabele();
    };
    lstobroty->onClick = [this] { OdswiezTabele(); };
    ChkKorekta->onClick = [this] { OdswiezTabele(); };
    cmdzmien->onClick = [this] { cmdzmien_Click(); };
    cmdusun->onClick = [this] { cmdusun_Click(); };
    cmddrukuj->onClick = [this] { cmddrukuj_Click(); };
    cmdpomoc->onClick = [this] { common::ShowHelpTopic(this, QStringLiteral("przegladanie")); };
    cmdkoniec->onClick = [this] { Unload(); };
}

QString KsiegaBrowseForm::ListedTable() const
{
    return design_.table ? QString::fromLatin1(design_.table) : common::GetYearTable(yeartable::ksiega);
}

void KsiegaBrowseForm::Form_Load()
{
    common::SetUpWindow(*this, {.size = {design_.width, design_.height},
                                .captions = common::ButtonCaptions::WithNewDelete});
    layout_ = KsiegaGridLayout(design_.layoutOfYear ? common::Session().TaxYear : 2008);
    // The grid reads in the order of the numbers: the ledger keeps an index of them.
    if (!design_.table)
        YearTableWriter(common::CompanyDb, ListedTable(), common::Session().TaxYear).EnsureIndexes();
    InitTabela();
    // The lists are filled without a query each; one query follows, for the current month and
    // every kind of turnover.
    loading_ = true;
    common::FillMonthCombo(*lstmiesiac, true);
    activated_ = false;
    FillObrotyList(*lstobroty, true);
    loading_ = false;
    cmddrukuj->SetEnabled(lstmiesiac->ListIndex() != 12);
    OdswiezTabele();
    common::SetBusyCursor(-1);
}

void KsiegaBrowseForm::Form_Activate()
{
    // Back from the entry window (or any other): what was changed there shows.
    if (activated_)
        Odswiez();
    activated_ = true;
}

void KsiegaBrowseForm::Form_Resize()
{
    common::PlaceBrowseControls(*this, *Tabela, *Picture1, *lstobroty, 1600, design_.obrotyFromGrid);
}

void KsiegaBrowseForm::InitTabela()
{
    source_ = InitKsiegaGrid(*Tabela, layout_);
}

KsiegaBrowseFilter KsiegaBrowseForm::Filter() const
{
    KsiegaBrowseFilter f;
    f.rok = common::Session().TaxYear;
    const int month = lstmiesiac->ListIndex();
    f.miesiac = month >= 0 && month < 12 ? month + 1 : 0;
    f.tylkoKorekty = ChkKorekta->Visible() && ChkKorekta->Value() == forms::vbChecked;
    f.grupa = lstobroty->Text() != kWszystkie ? lstobroty->ListIndex() : -1;
    return f;
}

void KsiegaBrowseForm::Odswiez()
{
    cmddrukuj->SetEnabled(lstmiesiac->ListIndex() != 12);
    OdswiezTabele();
}

bool KsiegaBrowseForm::tableReadable(const common::KeysetQuery &query)
{
    if (checked_)
        return readable_;
    checked_ = true;
    const QStringList missing = MissingColumns(common::CompanyDb, query);
    readable_ = missing.isEmpty();
    if (readable_)
        return true;
    if (!common::CompanyDb.TableDefs().Contains(query.table))
        tell(QStringLiteral("W bazie firmy nie ma tabeli %1: nie ma czego przeglądać.").arg(query.table), Caption());
    else
        tell(QStringLiteral("Tabela %1 nie ma pól: %2. Nie można jej przeglądać.").arg(query.table, missing.join(QStringLiteral(", "))),
             Caption());
    return false;
}

void KsiegaBrowseForm::OdswiezTabele()
{
    if (loading_)
        return;
    common::SetBusyCursor(0);
    try {
        // A result of unnumbered rows renumbers the year once, then shows the numbered rows.
        for (bool renumbered = false;;) {
            const common::KeysetQuery query = KsiegaBrowseQuery(ListedTable(), layout_, Filter());
            auto source = std::make_shared<common::KeysetGridSource>(
                common::CompanyDb, query,
                [layout = layout_, workDate = common::WorkDate](const dao::Recordset &row) {
                    return KsiegaGridCells(layout, row, workDate);
                },
                pageRows(*Tabela));
            if (tableReadable(query))
                source->Open();
            common::ShowBrowseRows(*Tabela, source);
            source_ = source;
            if (renumbered || !RenumberWhenUnnumbered(source->RowCount(), source->CellText(0, 0)))
                break;
            renumbered = true;
        }
    } catch (...) {
        // The grid keeps what it showed.
        Tabela->SetRedraw(true);
        common::ShowTrappedError();
    }
    common::SetBusyCursor(-1);
}

void KsiegaBrowseForm::cmdzmien_Click()
{
    const int r = common::CurrentDataRow(*Tabela);
    if (r == 0)
        return;
    if (Tabela->TextMatrix(r, 2) == kBilansOtwarcia) {
        FrmWartosciPoczatkowe &w = FrmWartosciPoczatkowe::Instance();
        common::ShowOrActivate(w);
        w.Pokaz();
        return;
    }
    try {
        const std::optional<std::int32_t> id = KsiegaIdOfRow(r);
        if (!id)
            return;
        if (!YearTableWriter(common::CompanyDb, common::GetYearTable(yeartable::ksiega), common::Session().TaxYear)
                 .Read<KsiegaRow>(*id)) {
            tell(QStringLiteral("Tego wpisu nie ma już w Księdze."), Caption());
            Odswiez();
            return;
        }
        frmksiegawpis &w = frmksiegawpis::Instance();
        common::ShowOrActivate(w);
        w.PokazId(*id);
    } catch (...) {
        common::ShowTrappedError();
    }
}

void KsiegaBrowseForm::cmdusun_Click()
{
    const int r = common::CurrentDataRow(*Tabela);
    if (r == 0)
        return;
    const QString table = common::GetYearTable(yeartable::ksiega);
    try {
        const std::optional<std::int32_t> id = KsiegaIdOfRow(r);
        if (!id)
            return;
        const std::optional<KsiegaDeletePlan> plan = PlanKsiegaDelete(common::CompanyDb, table, *id);
        if (!plan) {
            tell(QStringLiteral("Tego wpisu nie ma już w Księdze."), Caption());
        } else if (!plan->periodOpen) {
            tell(KsiegaDeleteClosedText(), QStringLiteral("Zamknięty okres"));
            return;
        } else {
            if (forms::MsgBox(KsiegaDeleteQuestion(*plan), forms::vbYesNo | forms::vbQuestion, QStringLiteral("Kasowanie wpisu")) !=
                forms::vbYes)
                return;
            if (!DeleteKsiega(common::CompanyDb, table, *plan)) {
                tell(KsiegaDeleteClosedText(), QStringLiteral("Zamknięty okres"));
                return;
            }
        }
    } catch (...) {
        common::ShowTrappedError();
        return;
    }
    Odswiez();
    try {
        lidrano::LoadKsiegaNextLp();
    } catch (...) {
        common::ShowTrappedError();
    }
}

void KsiegaBrowseForm::cmddrukuj_Click()
{
    const int month = lstmiesiac->ListIndex() + 1;
    if (month < 1 || month > 12)
        return;
    common::print::DrukujWydruk(printkey::ksiega, vb::Variant(std::int16_t(month)), common::print::CelUstawiony);
}

// ---- The ledger's own window

bool frmksiegaprzegladanie::IsLoadedNow() { return forms::instanceLoaded<frmksiegaprzegladanie>(); }

frmksiegaprzegladanie::frmksiegaprzegladanie()
    : KsiegaBrowseForm({"frmksiegaprzegladanie", "Lidrano - przeglądanie", nullptr, 19000, 9000, true, true, 120 - 2000})
{
}

std::optional<std::int32_t> frmksiegaprzegladanie::KsiegaIdOfRow(int row) { return Tabela->RowData(row); }

// ---- The activities window

bool frmczynnosciprzegladanie::IsLoadedNow() { return forms::instanceLoaded<frmczynnosciprzegladanie>(); }

frmczynnosciprzegladanie::frmczynnosciprzegladanie()
    : KsiegaBrowseForm({"frmczynnosciprzegladanie", "Czynności - przeglądanie", "czynnosci", 9360, 5500, false, false, 120})
{
}

std::optional<std::int32_t> frmczynnosciprzegladanie::KsiegaIdOfRow(int row)
{
    const QString text = Tabela->TextMatrix(row, 0);
    const std::int32_t lp = std::int32_t(vb::Val(text));
    const std::vector<std::int32_t> ids = KsiegaIdsWithLp(common::CompanyDb, common::GetYearTable(yeartable::ksiega), lp);
    if (ids.size() == 1)
        return ids.front();
    if (ids.empty())
        tell(QStringLiteral("W Księdze nie ma wpisu nr %1.").arg(text), Caption());
    else
        tell(QStringLiteral("W Księdze jest kilka wpisów nr %1. Popraw albo usuń właściwy w oknie przeglądania Księgi.").arg(text),
             Caption());
    return std::nullopt;
}

KsiegaPrintGrupa KsiegaPrintGrupaFilter()
{
    KsiegaPrintGrupa g;
    if (!frmksiegaprzegladanie::IsLoadedNow())
        return g;
    const forms::ComboBox &list = *frmksiegaprzegladanie::Instance().lstobroty;
    if (list.Text() != kWszystkie && list.ListIndex() >= 0) {
        g.grupa = list.ListIndex();
        g.nazwa = list.Text();
    }
    return g;
}

} // namespace lidrano
