#include "lidrano/analysis/frmanaliza.h"
#include "common/dictionaries.h"
#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/money.h"
#include "common/print/amounts.h"
#include "common/programstate.h"
#include "common/session.h"
#include "common/yeartables.h"
#include "common/windowsetup.h"
#include "lidrano/analysis/analizadruk.h"
#include "lidrano/books/tablenames.h"
#include "lidrano/shell/names.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/books/companylists.h"
#include "lidrano/books/yeartablewriter.h"
#include "lidrano/ledger/ledgerokna.h"
#include "lidrano/printouts/wydruki.h"
#include "lidrano/shell/okna.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/grid.h"
#include "platform/forms/tabs.h"

namespace lidrano {

namespace {

using forms::Kind;

constexpr int TabZakres = 0, TabWynik = 1;

// Rows of a page of the grid's source: those the grid shows below its heading (the last one in
// part, above the scroll bar), so that the first screen is one query of that screen.
int pageRows(const forms::MSFlexGrid &grid) { return std::max(8, static_cast<int>((grid.Height() - 700) / 400)); }

// Twips. The pages of the tab control place their controls in the tab control's coordinates,
// the amount ranges in the frame's.
const forms::ControlRow kControls[] = {
    {Kind::SSTab, "Zakladki", -1, "Zakres|Wynik", 60, 60, 12700, 7700},

    {Kind::Label, "lblOd", 0, "od:", 2900, 510, 600, 255, 0, "", "Zakladki:0"},
    {Kind::Label, "lblDo", 0, "do:", 5500, 510, 600, 255, 0, "", "Zakladki:0"},
    {Kind::Label, "Label1", -1, "[1] Wpis nr:", 240, 810, 2550, 255, 0, "", "Zakladki:0"},
    {Kind::TextBox, "txtLp", 0, "", 2900, 780, 1300, 285, 0, "", "Zakladki:0"},
    {Kind::CommandButton, "cmdKalendarz", 0, "Kalen&darz", 4300, 935, 1100, 330, 0, "", "Zakladki:0"},
    {Kind::TextBox, "txtLp", 1, "", 5500, 780, 1300, 285, 0, "", "Zakladki:0"},
    {Kind::Label, "Label2", -1, "[2] Data wpisu:", 240, 1170, 2550, 255, 0, "", "Zakladki:0"},
    {Kind::TextBox, "txtData", 0, "", 2900, 1140, 1300, 285, 10, "", "Zakladki:0"},
    {Kind::TextBox, "txtData", 1, "", 5500, 1140, 1300, 285, 10, "", "Zakladki:0"},
    {Kind::ComboBox, "lstobroty", -1, "", 9600, 780, 2900, 315, 0, "", "Zakladki:0"},
    {Kind::Label, "Label3", -1, "[3] Nr dowodu księgowego:", 240, 1590, 2550, 255, 0, "", "Zakladki:0"},
    {Kind::TextBox, "TxtNrDowodu", -1, "", 2900, 1560, 3900, 285, 20, "", "Zakladki:0"},
    {Kind::Label, "Label4", -1, "[4] i [5] Kontrahent:", 240, 1950, 2550, 255, 0, "", "Zakladki:0"},
    {Kind::ComboBox, "lstkontrahent", -1, "", 2900, 1920, 5300, 315, 0, "", "Zakladki:0"},
    {Kind::CommandButton, "cmdLista", -1, "&Lista", 8300, 1920, 1000, 315, 0, "", "Zakladki:0"},
    {Kind::Label, "Label5", -1, "[6] Zdarzenie gospodarcze:", 240, 2340, 2550, 255, 0, "", "Zakladki:0"},
    {Kind::ComboBox, "lstzdarzenie", -1, "", 2900, 2310, 6400, 315, 0, "", "Zakladki:0"},

    {Kind::Frame, "frmKwoty", -1, "Zakresy kwot:", 120, 2760, 12460, 2760, 0, "", "Zakladki:0"},
    {Kind::Label, "lblOd", 1, "od:", 2800, 270, 600, 255, 0, "", "frmKwoty"},
    {Kind::Label, "lblDo", 1, "do:", 4300, 270, 600, 255, 0, "", "frmKwoty"},
    {Kind::Label, "lblOd", 2, "od:", 9000, 270, 600, 255, 0, "", "frmKwoty"},
    {Kind::Label, "lblDo", 2, "do:", 10500, 270, 600, 255, 0, "", "frmKwoty"},
    {Kind::Label, "lblKwota", 7, "[7] Sprzedaz towarów i usług:", 120, 570, 2600, 255, 0, "", "frmKwoty"},
    {Kind::Label, "lblKwota", 8, "[8] Pozostałe:", 120, 990, 2600, 255, 0, "", "frmKwoty"},
    {Kind::Label, "lblKwota", 9, "[9] Razem:", 120, 1410, 2600, 255, 0, "", "frmKwoty"},
    {Kind::Label, "lblKwota", 10, "[10] Zakup towarów handlowych:", 120, 1830, 2600, 255, 0, "", "frmKwoty"},
    {Kind::Label, "lblKwota", 11, "[11] Koszty uboczne:", 120, 2250, 2600, 255, 0, "", "frmKwoty"},
    {Kind::Label, "lblKwota", 12, "[12] Koszty reklamy:", 6200, 570, 2700, 255, 0, "", "frmKwoty"},
    {Kind::Label, "lblKwota", 13, "[13] Wynagrodzenia:", 6200, 990, 2700, 255, 0, "", "frmKwoty"},
    {Kind::Label, "lblKwota", 14, "[14] Wydatki pozostałe:", 6200, 1410, 2700, 255, 0, "", "frmKwoty"},
    {Kind::Label, "lblKwota", 15, "[15] Razem:", 6200, 1830, 2700, 255, 0, "", "frmKwoty"},
    {Kind::Label, "lblKwota", 16, "[16] Kolumna 16:", 6200, 2250, 2700, 255, 0, "", "frmKwoty"},
    {Kind::TextBox, "txtKwota_od", 7, "", 2800, 540, 1400, 285, 15, "", "frmKwoty"},
    {Kind::TextBox, "txtKwota_do", 7, "", 4300, 540, 1400, 285, 15, "", "frmKwoty"},
    {Kind::TextBox, "txtKwota_od", 8, "", 2800, 960, 1400, 285, 15, "", "frmKwoty"},
    {Kind::TextBox, "txtKwota_do", 8, "", 4300, 960, 1400, 285, 15, "", "frmKwoty"},
    {Kind::TextBox, "txtKwota_od", 9, "", 2800, 1380, 1400, 285, 15, "", "frmKwoty"},
    {Kind::TextBox, "txtKwota_do", 9, "", 4300, 1380, 1400, 285, 15, "", "frmKwoty"},
    {Kind::TextBox, "txtKwota_od", 10, "", 2800, 1800, 1400, 285, 15, "", "frmKwoty"},
    {Kind::TextBox, "txtKwota_do", 10, "", 4300, 1800, 1400, 285, 15, "", "frmKwoty"},
    {Kind::TextBox, "txtKwota_od", 11, "", 2800, 2220, 1400, 285, 15, "", "frmKwoty"},
    {Kind::TextBox, "txtKwota_do", 11, "", 4300, 2220, 1400, 285, 15, "", "frmKwoty"},
    {Kind::TextBox, "txtKwota_od", 12, "", 9000, 540, 1400, 285, 15, "", "frmKwoty"},
    {Kind::TextBox, "txtKwota_do", 12, "", 10500, 540, 1400, 285, 15, "", "frmKwoty"},
    {Kind::TextBox, "txtKwota_od", 13, "", 9000, 960, 1400, 285, 15, "", "frmKwoty"},
    {Kind::TextBox, "txtKwota_do", 13, "", 10500, 960, 1400, 285, 15, "", "frmKwoty"},
    {Kind::TextBox, "txtKwota_od", 14, "", 9000, 1380, 1400, 285, 15, "", "frmKwoty"},
    {Kind::TextBox, "txtKwota_do", 14, "", 10500, 1380, 1400, 285, 15, "", "frmKwoty"},
    {Kind::TextBox, "txtKwota_od", 15, "", 9000, 1800, 1400, 285, 15, "", "frmKwoty"},
    {Kind::TextBox, "txtKwota_do", 15, "", 10500, 1800, 1400, 285, 15, "", "frmKwoty"},
    {Kind::TextBox, "txtKwota_od", 16, "", 9000, 2220, 1400, 285, 15, "", "frmKwoty"},
    {Kind::TextBox, "txtKwota_do", 16, "", 10500, 2220, 1400, 285, 15, "", "frmKwoty"},

    {Kind::Label, "Label6", -1, "[17] Uwagi:", 240, 5850, 2550, 255, 0, "", "Zakladki:0"},
    {Kind::TextBox, "TxtUwagi", -1, "", 2900, 5820, 6400, 285, 50, "", "Zakladki:0"},

    {Kind::MSFlexGrid, "Tabela", -1, "", 120, 480, 12460, 7100, 0, "", "Zakladki:1"},

    {Kind::CommandButton, "cmdZeruj", -1, "Zeruj zakres", 60, 7900, 1600, 375},
    {Kind::CommandButton, "cmddrukuj", -1, "Drukuj", 1800, 7900, 1275, 375},
    {Kind::CommandButton, "cmdpomoc", -1, "", 10020, 7900, 1275, 375},
    {Kind::CommandButton, "cmdkoniec", -1, "", 11460, 7900, 1275, 375},
};

const QString kWszystkie = QStringLiteral("Wszystkie");

} // namespace

bool frmAnaliza::IsLoadedNow() { return forms::instanceLoaded<frmAnaliza>(); }

frmAnaliza::frmAnaliza() : Form(QStringLiteral("frmAnaliza"))
{
    SetMDIChild(true);
    SetMaxButton(false);
    SetCaption(QStringLiteral("Analiza podatkowej księgi przychodów i rozchodów"));
    createControls(kControls, int(std::size(kControls)));
    bind(Zakladki, QStringLiteral("Zakladki"));
    bind(txtLp, QStringLiteral("txtLp"));
    bind(txtData, QStringLiteral("txtData"));
    bind(txtKwota_od, QStringLiteral("txtKwota_od"));
    bind(txtKwota_do, QStringLiteral("txtKwota_do"));
    bind(TxtNrDowodu, QStringLiteral("TxtNrDowodu"));
    bind(TxtUwagi, QStringLiteral("TxtUwagi"));
    bind(lstkontrahent, QStringLiteral("lstkontrahent"));
    bind(lstzdarzenie, QStringLiteral("lstzdarzenie"));
    bind(lstobroty, QStringLiteral("lstobroty"));
    bind(cmdKalendarz, QStringLiteral("cmdKalendarz"));
    bind(cmdLista, QStringLiteral("cmdLista"));
    bind(cmdZeruj, QStringLiteral("cmdZeruj"));
    bind(cmddrukuj, QStringLiteral("cmddrukuj"));
    bind(cmdpomoc, QStringLiteral("cmdpomoc"));
    bind(cmdkoniec, QStringLiteral("cmdkoniec"));
    bind(frmKwoty, QStringLiteral("frmKwoty"));
    bind(Tabela, QStringLiteral("Tabela"));

    for (forms::ControlArray<forms::TextBox> *boxes : {&txtLp, &txtData, &txtKwota_od, &txtKwota_do})
        for (int i : boxes->Indexes())
            (*boxes)[i].SetAlignment(forms::vbRightJustify);
    // The frame's caption is bold, its boxes and labels are not.
    frmKwoty->SetFontBold(true);
    for (forms::Control *c : Controls())
        if (c != frmKwoty && c->widget() && frmKwoty->widget()->isAncestorOf(c->widget()))
            c->SetFontBold(false);
    lstobroty->SetStyle(forms::vbComboDropdownList);
    lstobroty->SetBackColor(forms::vbYellow);
    cmddrukuj->SetVisible(false);

    for (forms::ControlArray<forms::TextBox> *boxes : {&txtKwota_od, &txtKwota_do}) {
        for (int i : boxes->Indexes())
            common::FilterBoxKeys((*boxes)[i], common::KeysAmount);
        (*boxes)->onGotFocus = [boxes](int i) { common::SelectAllText((*boxes)[i]); };
        (*boxes)->onLostFocus = [this, boxes](int i) { kwota_LostFocus(*boxes, i); };
    }
    txtData->onGotFocus = [this](int i) { dateBox_ = i; };
    cmdKalendarz->onClick = [this](int) { common::PickDateFromCalendar(txtData[dateBox_], 1); };
    Zakladki->onClick = [this] { Zakladki_Click(); };
    cmdZeruj->onClick = [this] { ZerujZakres(); };
    cmddrukuj->onClick = [this] { DrukujAnalize(); };
    cmdkoniec->onClick = [this] { Unload(); };
    cmdpomoc->onClick = [this] { common::ShowHelpTopic(this, QStringLiteral("analiza")); };
    cmdLista->onClick = [this] {
        AskPartnerFor(*this);
        OpenWindow(window::frmKontrahenci, QStringLiteral("Kontrahenci"), 0, Name());
    };
    RegisterPartnerTarget(*this);
}

frmAnaliza::~frmAnaliza() { UnregisterPartnerTarget(*this); }

void frmAnaliza::Form_Load()
{
    common::SetUpWindow(*this, {.size = {13000, 9100},
                                .captions = common::ButtonCaptions::Plain,
                                .enter = common::EnterKey::MovesOn});
    ++quiet_;
    Zakladki->SetTab(TabWynik);
    --quiet_;
    // The grid reads in the order of the numbers: the ledger keeps an index of them.
    YearTableWriter(common::CompanyDb, common::GetYearTable(yeartable::ksiega), common::Session().TaxYear).EnsureIndexes();
    fillLists();
    ZerujZakres();
    InitTabela();
    common::SetBusyCursor(-1);
}

void frmAnaliza::fillLists()
{
    lidrano::FillStaliKontrahenciCombo(*lstkontrahent);
    FillObrotyList(*lstobroty, true, false);
    lstzdarzenie->Clear();
    for (const auto *list : {&lidrano::Books().RzakupList, &lidrano::Books().RsprzedazList})
        for (const common::IdName &kind : *list)
            lstzdarzenie->AddItem(kind.nazwa);
}

void frmAnaliza::InitTabela()
{
    // The heading row alone until the first query; the entry number stays in view.
    source_.reset();
    filter_.reset();
    InitKsiegaGrid(*Tabela, AnalizaGridLayout(), 1);
}

void frmAnaliza::ZerujZakres()
{
    ++quiet_;
    txtLp[0].SetText(QStringLiteral("1"));
    txtLp[1].SetText(QString::number(lidrano::Books().KsiegaNextLp - 1));
    txtData[0].SetText(QStringLiteral("01-01-1999"));
    txtData[1].SetText(common::FormatDate(common::WorkDate));
    for (int i = AnalizaFirstKwota; i <= AnalizaLastKwota; ++i) {
        txtKwota_od[i].SetText(common::ZeroKwotaText());
        txtKwota_do[i].SetText(common::ZeroKwotaText());
    }
    TxtUwagi->SetText(QString());
    --quiet_;
}

AnalizaTeksty frmAnaliza::Teksty() const
{
    AnalizaTeksty t;
    t.lpOd = txtLp[0].Text();
    t.lpDo = txtLp[1].Text();
    t.dataOd = txtData[0].Text();
    t.dataDo = txtData[1].Text();
    t.nrDowodu = TxtNrDowodu->Text();
    t.kontrahent = lstkontrahent->Text();
    t.zdarzenie = lstzdarzenie->Text();
    t.uwagi = TxtUwagi->Text();
    for (int i = AnalizaFirstKwota; i <= AnalizaLastKwota; ++i) {
        t.kwotaOd[static_cast<std::size_t>(i - AnalizaFirstKwota)] = txtKwota_od[i].Text();
        t.kwotaDo[static_cast<std::size_t>(i - AnalizaFirstKwota)] = txtKwota_do[i].Text();
    }
    // "Wszystkie" stands last in the list; a kind is chosen by its position.
    const int index = lstobroty->ListIndex();
    if (index >= 0 && index < lstobroty->ListCount() - 1 && lstobroty->Text() != kWszystkie) {
        t.grupa = index;
        t.grupaNazwa = lstobroty->Text();
    }
    return t;
}

void frmAnaliza::showRows(std::shared_ptr<common::KeysetGridSource> source)
{
    Tabela->SetRedraw(false);
    Tabela->SetDataSource(source);
    Tabela->SetRedraw(true);
    source_ = std::move(source);
}

bool frmAnaliza::BudujZapytanieAnalizy(bool tell)
{
    AnalizaBlad blad;
    filter_ = CzytajFiltrAnalizy(Teksty(), common::Session().TaxYear, &blad);
    if (!filter_) {
        // No condition can be made: the grid lists nothing rather than more than was asked.
        showRows(EmptyKsiegaSource());
        if (tell)
            tellRefusal(blad);
        return false;
    }
    common::SetBusyCursor(0);
    bool ok = true;
    try {
        auto source = std::make_shared<common::KeysetGridSource>(
            common::CompanyDb, AnalizaQuery(common::GetYearTable(yeartable::ksiega), *filter_), AnalizaCells,
            pageRows(*Tabela));
        source->Open();
        showRows(std::move(source));
    } catch (...) {
        ok = false;
        filter_.reset();
        Tabela->SetRedraw(true);
        common::ShowTrappedError();
    }
    common::SetBusyCursor(-1);
    return ok;
}

void frmAnaliza::tellRefusal(const AnalizaBlad &blad)
{
    forms::MsgBox(blad.message, forms::vbExclamation, blad.title);
    // Back to the filters, in the box that cannot make a condition.
    forms::TextBox &box = blad.pole == AnalizaPole::LpOd   ? txtLp[0]
                          : blad.pole == AnalizaPole::LpDo ? txtLp[1]
                          : blad.pole == AnalizaPole::DataOd ? txtData[0]
                                                             : txtData[1];
    ++quiet_;
    Zakladki->SetTab(TabZakres);
    cmddrukuj->SetVisible(false);
    --quiet_;
    if (box.CanTakeFocus())
        box.SetFocus();
    common::SelectAllText(box);
}

void frmAnaliza::Zakladki_Click()
{
    if (quiet_ > 0)
        return;
    const bool wynik = Zakladki->Tab() == TabWynik;
    // Only the result's tab tells why a filter makes no query: the filters' tab is where it is mended.
    const bool ok = BudujZapytanieAnalizy(wynik);
    cmddrukuj->SetVisible(ok && Zakladki->Tab() == TabWynik);
}

void frmAnaliza::DrukujAnalize()
{
    // What is printed is what the grid shows: the filters as they stand now (a partner picked
    // or the ranges reset since the last query count too).
    if (!BudujZapytanieAnalizy(true) || !source_)
        return;
    if (source_->RowCount() == 0) {
        printouts::TellNothingToPrint(QStringLiteral("Żaden wpis Księgi nie spełnia warunków analizy."));
        return;
    }
    DrukujAnalizeFiltru(*filter_);
}

void frmAnaliza::kwota_LostFocus(forms::ControlArray<forms::TextBox> &boxes, int index)
{
    forms::TextBox &box = boxes[index];
    if (quiet_ > 0 || !common::CheckAmountBox(box))
        return;
    QString text = box.Text();
    box.SetText(common::print::FormatKwota(common::TruncateToGrosz(common::ParseAmount(text))));
    // A range of sales of goods and services also bounds the revenue total.
    if (index == AnalizaFirstKwota)
        boxes[9].SetText(box.Text());
}

void frmAnaliza::Przeladuj()
{
    ++quiet_;
    lstkontrahent->SetText(QString());
    lstzdarzenie->SetText(QString());
    TxtNrDowodu->SetText(QString());
    fillLists();
    ZerujZakres();
    InitTabela();
    Zakladki->SetTab(TabWynik);
    cmddrukuj->SetVisible(false);
    --quiet_;
}

QString frmAnaliza::PartnerBoxText() const { return lstkontrahent->Text(); }

void frmAnaliza::ReceivePartner(const QString &nazwa, std::int32_t id)
{
    lstkontrahent->SetText(nazwa);
    lstkontrahent->SetTag(QString::number(id));
    Show();
    ZOrder();
}

void RegisterAnalysisWindow()
{
    RegisterWindow(window::frmAnaliza, [](int) { common::ShowOrActivate(frmAnaliza::Instance()); });
    RegisterAnalizaPrintout();
    OnCompanyOpened(QStringLiteral("analysis"), [] {
        if (frmAnaliza::IsLoadedNow())
            frmAnaliza::Instance().Przeladuj();
    });
}

} // namespace lidrano
