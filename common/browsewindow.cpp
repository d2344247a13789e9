#include "common/browsewindow.h"

#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/programstate.h"
#include "common/windowsetup.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"

namespace common {

using forms::Kind;

namespace {

// Tab 0 above the program's own criteria, then the result list and the buttons beside the tabs.
const forms::ControlRow kBrowseCriteriaRows[] = {
    {Kind::SSTab, "zakladki", -1, "Kryteria|Wynik", 60, 60, 7600, 4300},
    {Kind::Label, "Label1", -1, "Rodzaj dokumentów:", 240, 560, 1700, 255, 0, "", "zakladki:0"},
    {Kind::ComboBox, "lstrodzaj", -1, "", 2000, 520, 3200, 315, 0, "", "zakladki:0"},
    {Kind::OptionButton, "optdata", 0, "Rok:", 240, 1000, 1600, 255, 0, "", "zakladki:0"},
    {Kind::ComboBox, "lstrok", -1, "", 2000, 960, 1200, 315, 0, "", "zakladki:0"},
    {Kind::OptionButton, "optdata", 1, "Miesiąc:", 240, 1400, 1600, 255, 0, "", "zakladki:0"},
    {Kind::ComboBox, "lstmies", -1, "", 2000, 1360, 1800, 315, 0, "", "zakladki:0"},
    {Kind::OptionButton, "optdata", 2, "Dzień od - do:", 240, 1800, 1600, 255, 0, "", "zakladki:0"},
    {Kind::TextBox, "txtdata", 0, "", 2000, 1760, 1200, 285, 10, "", "zakladki:0"},
    {Kind::TextBox, "txtdata", 1, "", 3300, 1760, 1200, 285, 10, "", "zakladki:0"},
    {Kind::Label, "Label2", -1, "Kontrahent:", 240, 2240, 1700, 255, 0, "", "zakladki:0"},
    {Kind::TextBox, "txtkontrahent", -1, "", 2000, 2200, 3200, 285, 0, "", "zakladki:0"},
    {Kind::Label, "lblkontrahentid", -1, "", 5300, 2240, 600, 255, 0, "", "zakladki:0"},
    {Kind::CommandButton, "cmdszukaj", -1, "&Szukaj {F2}", 2000, 2560, 1500, 375, 0, "", "zakladki:0"},
    {Kind::CommandButton, "cmdwszyscy", -1, "W&szyscy", 3600, 2560, 1500, 375, 0, "", "zakladki:0"},
};
const forms::ControlRow kBrowseResultRows[] = {
    {Kind::ListBox, "lstwynik", -1, "", 240, 520, 7100, 3600, 0, "", "zakladki:1"},
    {Kind::CommandButton, "cmdpokaz", -1, "&Pokaż", 7800, 120, 1300, 375},
    {Kind::CommandButton, "cmddrukuj", -1, "&Drukuj", 7800, 560, 1300, 375},
    {Kind::CommandButton, "cmddrukgrupe", -1, "Drukuj grupę", 7800, 1000, 1300, 375},
    {Kind::CommandButton, "cmdzmien", -1, "", 7800, 1440, 1300, 375},
    {Kind::CommandButton, "cmdusun", -1, "", 7800, 1880, 1300, 375},
    {Kind::CommandButton, "cmdpomoc", -1, "", 7800, 2320, 1300, 375},
    {Kind::CommandButton, "cmdkoniec", -1, "", 7800, 2760, 1300, 375},
};

// Lines read at once: what the list shows and a few more (a line is at least 195 twips high).
int browseListPageRows(const forms::ListBox &list) { return std::max(16, static_cast<int>(list.Height() / 195) + 2); }

std::optional<vb::Date> browseBoxDate(const forms::TextBox &box)
{
    const QString text = box.Text().trimmed();
    if (text.isEmpty() || !vb::IsDate(vb::Variant(text)))
        return std::nullopt;
    return vb::CDate(vb::Variant(text));
}

} // namespace

BrowseWindow::BrowseWindow(const QString &name, const Design &design) : Form(name), helpTopic_(design.helpTopic)
{
    SetMDIChild(true);
    std::vector<forms::ControlRow> rows(std::begin(kBrowseCriteriaRows), std::end(kBrowseCriteriaRows));
    rows.insert(rows.end(), design.ownCriteria.begin(), design.ownCriteria.end());
    rows.insert(rows.end(), std::begin(kBrowseResultRows), std::end(kBrowseResultRows));
    createControls(rows.data(), int(rows.size()));
    SetCaption(QStringLiteral("Przeglądanie"));
    bind(zakladki, QStringLiteral("zakladki"));
    bind(lstrodzaj, QStringLiteral("lstrodzaj"));
    bind(lstrok, QStringLiteral("lstrok"));
    bind(lstmies, QStringLiteral("lstmies"));
    bind(optdata, QStringLiteral("optdata"));
    bind(txtdata, QStringLiteral("txtdata"));
    bind(txtkontrahent, QStringLiteral("txtkontrahent"));
    bind(lblkontrahentid, QStringLiteral("lblkontrahentid"));
    bind(lstwynik, QStringLiteral("lstwynik"));
    bind(cmdszukaj, QStringLiteral("cmdszukaj"));
    bind(cmdwszyscy, QStringLiteral("cmdwszyscy"));
    bind(cmdpokaz, QStringLiteral("cmdpokaz"));
    bind(cmddrukuj, QStringLiteral("cmddrukuj"));
    bind(cmddrukgrupe, QStringLiteral("cmddrukgrupe"));
    bind(cmdzmien, QStringLiteral("cmdzmien"));
    bind(cmdusun, QStringLiteral("cmdusun"));
    bind(cmdpomoc, QStringLiteral("cmdpomoc"));
    bind(cmdkoniec, QStringLiteral("cmdkoniec"));

    for (forms::ComboBox *c : {lstrodzaj, lstrok, lstmies})
        c->SetStyle(forms::vbComboDropdownList);
    lblkontrahentid->SetVisible(false);
    txtkontrahent->SetLocked(true);
    lstwynik->SetMultiSelect(2);
    cmddrukuj->SetCancel(true);
    for (const QString &k : design.kinds)
        lstrodzaj->AddItem(k);
    for (int i = 0; i <= 1; ++i) {
        FilterBoxKeys(txtdata[i], KeysDate);
        txtdata[i].onLostFocus = [this, i] { CheckDateBox(txtdata[i]); };
    }
    optdata.events().onClick = [this](int) { optionChosen(); };
    zakladki->onClick = [this] { tabChanged(); };
    cmdszukaj->onClick = [this] { pickPartner(); };
    cmdwszyscy->onClick = [this] {
        txtkontrahent->SetText(QStringLiteral("-Wszyscy-"));
        lblkontrahentid->SetCaption(QString());
    };
    cmdpokaz->onClick = [this] { cmdpokaz_Click(); };
    cmdzmien->onClick = [this] { cmdzmien_Click(); };
    cmdusun->onClick = [this] { cmdusun_Click(); };
    cmddrukuj->onClick = [this] { cmddrukuj_Click(); };
    cmddrukgrupe->onClick = [this] { cmddrukgrupe_Click(); };
    cmdpomoc->onClick = [this] { ShowHelpTopic(this, helpTopic_); };
    cmdkoniec->onClick = [this] { Unload(); };
}

void BrowseWindow::Form_Load()
{
    SetUpWindow(*this, {.size = {9270, 4770}, .captions = ButtonCaptions::WithNewDelete});
    Show();
    lstrodzaj->SetListIndex(0);
    fillPeriodLists();
    const QString today = FormatDate(vb::Today());
    txtdata[0].SetText(today);
    txtdata[1].SetText(today);
    fillOwnCriteria();
    optdata[0].SetValue(true);
    optionChosen();
    zakladki->SetTab(0);
    tabChanged();
    SetBusyCursor(-1);
}

void BrowseWindow::Form_Activate()
{
    // Back from a document's window or the contractors: the list shows the file as it is now.
    if (zakladki->Tab() == 1)
        tabChanged();
}

void BrowseWindow::optionChosen()
{
    lstrok->SetEnabled(optdata[0].Value());
    lstmies->SetEnabled(optdata[1].Value());
    txtdata[0].SetEnabled(optdata[2].Value());
    txtdata[1].SetEnabled(optdata[2].Value());
}

void BrowseWindow::tabChanged()
{
    const bool result = zakladki->Tab() == 1;
    if (result)
        FillResultList();
    for (forms::CommandButton *b : {cmdpokaz, cmddrukuj, cmddrukgrupe, cmdzmien, cmdusun})
        b->SetEnabled(result);
}

BrowsePeriod BrowseWindow::Period() const
{
    BrowsePeriod p;
    if (optdata[1].Value()) {
        p.period = BrowsePeriod::ByMonth;
        p.month = lstmies->ListIndex() + 1;
    } else if (optdata[2].Value()) {
        p.period = BrowsePeriod::ByDays;
        p.from = browseBoxDate(txtdata[0]).value_or(vb::Date());
        p.to = browseBoxDate(txtdata[1]).value_or(vb::Date());
    } else {
        p.year = lstrok->Text().toInt();
    }
    return p;
}

std::optional<std::int32_t> BrowseWindow::ChosenPartner() const
{
    const QString id = lblkontrahentid->Caption().trimmed();
    if (id.isEmpty())
        return std::nullopt;
    return id.toInt();
}

void BrowseWindow::FillResultList()
{
    lstwynik->Clear();
    rows_.reset();
    // A range of days needs two dates: without them the list stays empty.
    if (optdata[2].Value() && !(browseBoxDate(txtdata[0]) && browseBoxDate(txtdata[1])))
        return;
    SetBusyCursor(0);
    try {
        RowQuery found = findRows();
        auto source = std::make_shared<KeysetGridSource>(CompanyDb, std::move(found.query), std::move(found.cells),
                                                         browseListPageRows(*lstwynik));
        source->Open();
        rows_ = std::move(source);
    } catch (const vb::VbError &) {
        SetBusyCursor(-1);
        ShowTrappedError();
        return;
    }
    lstwynik->SetDataSource(rows_);
    SetBusyCursor(-1);
}

std::int32_t BrowseWindow::RowId(std::size_t row) const { return rows_ ? rows_->RowKey(static_cast<int>(row)) : 0; }

QStringList BrowseWindow::RowCells(std::size_t row) const { return rows_ ? rows_->Cells(static_cast<int>(row)) : QStringList(); }

std::optional<std::size_t> BrowseWindow::currentRow() const
{
    const int i = lstwynik->ListIndex();
    if (!rows_ || i < 0 || i >= rows_->RowCount() || lstwynik->List(i).isEmpty())
        return std::nullopt;
    return std::size_t(i);
}

bool BrowseWindow::mayChange(bool) const { return true; }

void BrowseWindow::cmdpokaz_Click()
{
    if (const auto row = currentRow())
        openRow(*row, 2);
}

void BrowseWindow::cmdzmien_Click()
{
    const auto row = currentRow();
    if (!row || !mayChange(false))
        return;
    openRow(*row, 1);
}

void BrowseWindow::cmdusun_Click()
{
    const auto row = currentRow();
    if (!row || !mayChange(true))
        return;
    if (forms::MsgBox(QStringLiteral("Jesteś pewien że chcesz usunąć - ") + lstwynik->List(int(*row)),
                      forms::vbYesNo | forms::vbQuestion) == forms::vbYes)
        deleteRow(*row);
    // Whatever the answer, the list shows the file as it now is.
    FillResultList();
}

void BrowseWindow::cmddrukuj_Click()
{
    if (const auto row = currentRow())
        printRow(*row, false);
}

void BrowseWindow::cmddrukgrupe_Click()
{
    if (!rows_)
        return;
    // The whole list's keys first: a line not reached yet may be selected (Shift+End).
    try {
        rows_->LoadKeys();
    } catch (const vb::VbError &) {
        ShowTrappedError();
        return;
    }
    for (int i = 0; i < lstwynik->ListCount() && i < rows_->RowCount(); ++i)
        if (lstwynik->Selected(i) && !lstwynik->List(i).isEmpty())
            printRow(std::size_t(i), true);
}

} // namespace common
