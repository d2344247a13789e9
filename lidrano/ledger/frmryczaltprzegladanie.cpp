#include "lidrano/ledger/frmryczaltprzegladanie.h"
#include "common/browsegrid.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/print/dispatch.h"
#include "common/print/entry.h"
#include "common/programstate.h"
#include "common/session.h"
#include "common/uihooks.h"
#include "common/yeartables.h"
#include "common/windowsetup.h"
#include "lidrano/books/tablenames.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/books/numbering.h"
#include "lidrano/books/yeartablewriter.h"
#include "lidrano/ledger/frmryczalt.h"
#include "lidrano/ledger/ksiegaprzegladanie.h"
#include "lidrano/ledger/ledgerokna.h"
#include "lidrano/ledger/ryczaltstawki.h"
#include "lidrano/shell/names.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

namespace {

using forms::Kind;

const QString kWszystkieRyczalt = QStringLiteral("Wszystkie");
const QString kTitle = QStringLiteral("Przeglądanie/Korekta Ryczałtu");
const QString kPrintKey = QString::fromLatin1(printkey::ewidrycz);

// Rows of a page: a few more than the grid shows.
int ryczaltPageRows(const forms::MSFlexGrid &grid)
{
    const int shown = int((grid.Height() - 700) / 400) + 1;
    return std::max(24, shown + 4);
}

const forms::ControlRow kRyczaltPrzegladanieControls[] = {
    {Kind::Label, "Label1", -1, "Miesiąc:", 60, 90, 780, 255},
    {Kind::ComboBox, "lstmiesiac", -1, "", 840, 60, 1815, 315},
    {Kind::CheckBox, "ChkKorekta", -1, "Dokumenty koryg.", 2880, 60, 1935, 285},
    {Kind::ComboBox, "lstobroty", -1, "", 17520, 60, 1395, 315},
    {Kind::MSFlexGrid, "Tabela", -1, "", 60, 420, 17400, 8500},
    {Kind::PictureBox, "Picture1", -1, "", 17580, 420, 1395, 8520},
    {Kind::CommandButton, "cmdzmien", -1, "", 60, 60, 1275, 375, 0, "", "Picture1"},
    {Kind::CommandButton, "cmdusun", -1, "", 60, 480, 1275, 375, 0, "", "Picture1"},
    {Kind::CommandButton, "cmddrukuj", -1, "&Drukuj", 60, 2340, 1275, 375, 0, "", "Picture1"},
    {Kind::CommandButton, "cmdpomoc", -1, "", 60, 3300, 1275, 375, 0, "", "Picture1"},
    {Kind::CommandButton, "cmdkoniec", -1, "", 60, 4140, 1275, 375, 0, "", "Picture1"},
};

void tellRyczalt(const QString &text, const QString &title) { forms::MsgBox(text, forms::vbOKOnly | forms::vbInformation, title); }

QString ryczaltTable() { return common::GetYearTable(yeartable::ryczalt); }

} // namespace

bool frmryczaltprzegladanie::IsLoadedNow() { return forms::instanceLoaded<frmryczaltprzegladanie>(); }

frmryczaltprzegladanie::frmryczaltprzegladanie() : Form(QStringLiteral("frmryczaltprzegladanie"))
{
    SetMDIChild(true);
    createControls(kRyczaltPrzegladanieControls, int(std::size(kRyczaltPrzegladanieControls)));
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

    SetCaption(kTitle);
    Picture1->SetBorderStyle(0);
    lstmiesiac->SetStyle(forms::vbComboDropdownList);
    lstobroty->SetStyle(forms::vbComboDropdownList);
    lstobroty->SetBackColor(forms::vbYellow);
    Tabela->SetSelectionMode(forms::MSFlexGrid::flexSelectionByRow);

    lstmiesiac->onClick = [this] { WczytajWpisyRyczaltu(); };
    lstobroty->onClick = [this] { WczytajWpisyRyczaltu(); };
    ChkKorekta->onClick = [this] { WczytajWpisyRyczaltu(); };
    cmdzmien->onClick = [this] { cmdzmien_Click(); };
    cmdusun->onClick = [this] { cmdusun_Click(); };
    cmddrukuj->onClick = [this] { cmddrukuj_Click(); };
    cmdpomoc->onClick = [this] { common::ShowHelpTopic(this, QStringLiteral("ryczalt")); };
    cmdkoniec->onClick = [this] { Unload(); };
}

void frmryczaltprzegladanie::Form_Load()
{
    common::SetUpWindow(*this, {.size = {19000, 9000}, .captions = common::ButtonCaptions::WithNewDelete});
    // The grid reads in the order of the numbers: the record keeps an index of them.
    try {
        YearTableWriter(common::CompanyDb, ryczaltTable(), common::Session().TaxYear).EnsureIndexes();
    } catch (const vb::VbError &) {
        // a table that takes no index is only slower to read
    }
    InitTabela();
    // The lists are filled without a query each; one query follows, for the current month, the
    // ordinary entries and every kind of turnover.
    loading_ = true;
    common::FillMonthCombo(*lstmiesiac, true);
    activated_ = false;
    FillObrotyList(*lstobroty, true);
    loading_ = false;
    WczytajWpisyRyczaltu();
    common::SetBusyCursor(-1);
}

void frmryczaltprzegladanie::Form_Activate()
{
    // Back from the entry window (or any other): what was changed there shows.
    if (activated_)
        WczytajWpisyRyczaltu();
    activated_ = true;
}

void frmryczaltprzegladanie::Form_Resize() { common::PlaceBrowseControls(*this, *Tabela, *Picture1, *lstobroty, 1600, 120); }

void frmryczaltprzegladanie::InitTabela()
{
    common::SetBusyCursor(0);
    const int year = common::Session().TaxYear;
    layout_ = RyczaltGridLayout(year);
    RyczaltRateTexts rates;
    for (int n = 1; n <= RyczaltMaxRates; ++n)
        rates[std::size_t(n)] = RyczaltRateShown(year, n, lidrano::Books().RyczaltRates[std::size_t(n)]);
    InitRyczaltGrid(*Tabela, layout_, rates);
    source_.reset();
    common::SetBusyCursor(-1);
}

RyczaltBrowseFilter frmryczaltprzegladanie::Filter() const
{
    RyczaltBrowseFilter f;
    f.rok = common::Session().TaxYear;
    const int month = lstmiesiac->ListIndex();
    f.miesiac = month >= 0 && month < 12 ? month + 1 : 0;
    f.korekta = ChkKorekta->Value() == forms::vbChecked ? 1 : 0;
    f.grupa = lstobroty->Text() != kWszystkieRyczalt ? lstobroty->ListIndex() : -1;
    return f;
}

void frmryczaltprzegladanie::WczytajWpisyRyczaltu()
{
    if (loading_)
        return;
    common::SetBusyCursor(0);
    try {
        auto source = std::make_shared<common::KeysetGridSource>(
            common::CompanyDb, RyczaltBrowseQuery(ryczaltTable(), layout_, Filter()),
            [layout = layout_](const dao::Recordset &row) { return RyczaltGridCells(layout, row); }, ryczaltPageRows(*Tabela));
        source->Open();
        common::ShowBrowseRows(*Tabela, source);
        source_ = source;
    } catch (...) {
        // The grid keeps what it showed.
        Tabela->SetRedraw(true);
        common::ShowTrappedError();
    }
    common::SetBusyCursor(-1);
}

void frmryczaltprzegladanie::cmdzmien_Click()
{
    const int r = common::CurrentDataRow(*Tabela);
    if (r == 0)
        return;
    try {
        const std::int32_t id = Tabela->RowData(r);
        if (!YearTableWriter(common::CompanyDb, ryczaltTable(), common::Session().TaxYear).Read<RyczaltRow>(id)) {
            tellRyczalt(QStringLiteral("Tego wpisu nie ma już w Ryczałcie."), Caption());
            WczytajWpisyRyczaltu();
            return;
        }
        frmryczalt &w = frmryczalt::Instance();
        common::ShowOrActivate(w);
        w.PokazId(id);
    } catch (...) {
        common::ShowTrappedError();
    }
}

void frmryczaltprzegladanie::cmdusun_Click()
{
    const int r = common::CurrentDataRow(*Tabela);
    if (r == 0)
        return;
    try {
        const BooksContext ctx = BooksContext::FromProgramState();
        const std::optional<RyczaltDeletePlan> plan = PlanRyczaltDelete(ctx, Tabela->RowData(r));
        if (!plan) {
            tellRyczalt(QStringLiteral("Tego wpisu nie ma już w Ryczałcie."), Caption());
        } else if (!plan->periodOpen) {
            tellRyczalt(KsiegaDeleteClosedText(), QStringLiteral("Zamknięty okres"));
            return;
        } else {
            if (forms::MsgBox(RyczaltDeleteQuestion(*plan), forms::vbYesNo | forms::vbQuestion, QStringLiteral("Kasowanie wpisu")) !=
                forms::vbYes)
                return;
            if (!DeleteRyczalt(ctx, *plan)) {
                tellRyczalt(KsiegaDeleteClosedText(), QStringLiteral("Zamknięty okres"));
                return;
            }
        }
    } catch (...) {
        common::ShowTrappedError();
        return;
    }
    WczytajWpisyRyczaltu();
    try {
        lidrano::LoadRyczaltNextLp();
    } catch (...) {
        common::ShowTrappedError();
    }
}

void frmryczaltprzegladanie::cmddrukuj_Click()
{
    common::print::DrukujWydruk(kPrintKey, vb::Variant(std::int16_t(lstmiesiac->ListIndex() + 1)), common::print::CelUstawiony);
}

} // namespace lidrano
