#include "domelta/cash/frmprzegladanie.h"
#include "domelta/shell/names.h"
#include "domelta/cashreport/report.h"

#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/programstate.h"
#include "domelta/cash/frmkpkw.h"
#include "domelta/cash/kasa.h"
#include "domelta/cash/wydruk.h"
#include "domelta/shell/frmglowna.h"
#include "domelta/shell/routines.h"
#include "domelta/shell/state.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/menus.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"

namespace domelta {

using forms::Kind;

namespace {

CashReportOpener &cashReportOpener()
{
    static CashReportOpener opener;
    return opener;
}

std::optional<vb::Date> browseDateOf(const forms::TextBox &box)
{
    const vb::Variant v(box.Text().trimmed());
    if (box.Text().trimmed().isEmpty() || !vb::IsDate(v))
        return std::nullopt;
    return vb::CDate(v);
}

} // namespace

void SetCashReportOpener(CashReportOpener opener) { cashReportOpener() = std::move(opener); }

frmprzegladanie::frmprzegladanie() : Form(QStringLiteral("frmprzegladanie"))
{
    SetMDIChild(true);
    SetKeyPreview(true);
    createControls({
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
        {Kind::Label, "Label3", -1, "Kasa:", 240, 3100, 1700, 255, 0, "", "zakladki:0"},
        {Kind::ComboBox, "lstKasy", -1, "", 2000, 3060, 2000, 315, 0, "", "zakladki:0"},
        {Kind::ListBox, "lstwynik", -1, "", 240, 520, 7100, 3600, 0, "", "zakladki:1"},
        {Kind::CommandButton, "cmdpokaz", -1, "&Pokaż", 7800, 120, 1300, 375},
        {Kind::CommandButton, "cmddrukuj", -1, "&Drukuj", 7800, 560, 1300, 375},
        {Kind::CommandButton, "cmddrukgrupe", -1, "Drukuj grupę", 7800, 1000, 1300, 375},
        {Kind::CommandButton, "cmdzmien", -1, "", 7800, 1440, 1300, 375},
        {Kind::CommandButton, "cmdusun", -1, "", 7800, 1880, 1300, 375},
        {Kind::CommandButton, "cmdpomoc", -1, "", 7800, 2320, 1300, 375},
        {Kind::CommandButton, "cmdkoniec", -1, "", 7800, 2760, 1300, 375},
    });
    SetCaption(QStringLiteral("Przeglądanie"));
    bind(zakladki, QStringLiteral("zakladki"));
    bind(lstrodzaj, QStringLiteral("lstrodzaj"));
    bind(lstrok, QStringLiteral("lstrok"));
    bind(lstmies, QStringLiteral("lstmies"));
    bind(lstKasy, QStringLiteral("lstKasy"));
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

    for (forms::ComboBox *c : {lstrodzaj, lstrok, lstmies, lstKasy})
        c->SetStyle(forms::vbComboDropdownList);
    lblkontrahentid->SetVisible(false);
    txtkontrahent->SetLocked(true);
    lstwynik->SetMultiSelect(2);
    for (const char *t : {"KP - Kasa przyjmie", "KW - Kasa wyda", "RK - Raport kasowy"})
        lstrodzaj->AddItem(QString::fromUtf8(t));
    for (int i = 0; i <= 1; ++i) {
        common::FilterBoxKeys(txtdata[i], common::KeysDate);
        txtdata[i].onLostFocus = [this, i] { common::CheckDateBox(txtdata[i]); };
    }
    optdata.events().onClick = [this](int) { optionChosen(); };
    zakladki->onClick = [this] { tabChanged(); };
    cmdszukaj->onClick = [] {
        State().PartnerListCaller = PartnerPrzegladanie;
        OpenWindow(window::frmKontrahenci, QStringLiteral("Kontrahenci"));
    };
    cmdwszyscy->onClick = [this] {
        txtkontrahent->SetText(QStringLiteral("-Wszyscy-"));
        lblkontrahentid->SetCaption(QString());
    };
    cmdpokaz->onClick = [this] { cmdpokaz_Click(); };
    cmdzmien->onClick = [this] { cmdzmien_Click(); };
    cmdusun->onClick = [this] { cmdusun_Click(); };
    cmddrukuj->onClick = [this] { cmddrukuj_Click(); };
    cmddrukgrupe->onClick = [this] { cmddrukgrupe_Click(); };
    cmdpomoc->onClick = [this] { common::ShowHelpTopic(this, QStringLiteral("przegladanieikorektadokumentow")); };
    cmdkoniec->onClick = [this] { Unload(); };
}

void frmprzegladanie::Form_Load()
{
    common::CenterInMainWindow(*this, 9270, 4770);
    common::SetButtonCaptions(*this, true);
    Show();
    const vb::Date today = vb::Today();
    lstrodzaj->SetListIndex(0);
    FillYearCombo(*lstrok, false, today);
    FillMonthCombo(*lstmies, false, today);
    txtdata[0].SetText(common::FormatDate(today));
    txtdata[1].SetText(common::FormatDate(today));
    try {
        FillKasyCombo(*lstKasy, common::CompanyDb);
    } catch (const vb::VbError &) {
        common::ShowTrappedError();
    }
    optdata[0].SetValue(true);
    optionChosen();
    zakladki->SetTab(0);
    tabChanged();
    common::SetBusyCursor(-1);
}

void frmprzegladanie::Form_KeyDown(int &keyCode, int)
{
    // Esc presses "Drukuj", the window's cancel button (it does nothing while disabled).
    if (keyCode == 27) {
        keyCode = 0;
        if (cmddrukuj->Enabled())
            cmddrukuj_Click();
    }
}

void frmprzegladanie::Form_Activate()
{
    if (zakladki->Tab() == 1)
        tabChanged();
}

void frmprzegladanie::optionChosen()
{
    lstrok->SetEnabled(optdata[0].Value());
    lstmies->SetEnabled(optdata[1].Value());
    txtdata[0].SetEnabled(optdata[2].Value());
    txtdata[1].SetEnabled(optdata[2].Value());
}

void frmprzegladanie::tabChanged()
{
    const bool result = zakladki->Tab() == 1;
    if (result)
        WypelnijListe();
    for (forms::CommandButton *b : {cmdpokaz, cmddrukuj, cmddrukgrupe, cmdzmien, cmdusun})
        b->SetEnabled(result);
}

CashBrowseCriteria frmprzegladanie::Criteria() const
{
    CashBrowseCriteria c;
    if (optdata[1].Value()) {
        c.period = CashBrowseCriteria::ByMonth;
        c.month = lstmies->ListIndex() + 1;
    } else if (optdata[2].Value()) {
        c.period = CashBrowseCriteria::ByDays;
        c.from = browseDateOf(txtdata[0]).value_or(vb::Date());
        c.to = browseDateOf(txtdata[1]).value_or(vb::Date());
    } else {
        c.year = lstrok->Text().toInt();
    }
    c.kind = std::max(0, lstrodzaj->ListIndex());
    c.nrKasy = RegisterOfPosition(lstKasy->ListIndex());
    if (!lblkontrahentid->Caption().trimmed().isEmpty())
        c.klientId = lblkontrahentid->Caption().trimmed().toInt();
    return c;
}

void frmprzegladanie::WypelnijListe()
{
    lstwynik->Clear();
    rows_.clear();
    listedKind_ = std::max(0, lstrodzaj->ListIndex());
    // A day range needs two dates: without them the list stays empty.
    if (optdata[2].Value() && !(browseDateOf(txtdata[0]) && browseDateOf(txtdata[1])))
        return;
    common::SetBusyCursor(0);
    try {
        rows_ = FindCashDocuments(common::CompanyDb, Criteria());
    } catch (const vb::VbError &) {
        common::SetBusyCursor(-1);
        common::ShowTrappedError();
        return;
    }
    lstwynik->SetVisible(false);
    for (const CashBrowseRow &r : rows_)
        lstwynik->AddItem(r.text);
    lstwynik->SetVisible(true);
    common::SetBusyCursor(-1);
}

const CashBrowseRow *frmprzegladanie::currentRow() const
{
    const int i = lstwynik->ListIndex();
    if (i < 0 || std::size_t(i) >= rows_.size() || lstwynik->List(i).isEmpty())
        return nullptr;
    return &rows_[std::size_t(i)];
}

bool frmprzegladanie::mayChange(const QString &refusal) const
{
    const bool allowed = frmglowna::IsLoadedNow() && frmglowna::Instance().menu(QStringLiteral("mnuoperacjebar"))->Enabled();
    if (!allowed)
        forms::MsgBox(refusal, forms::vbOKOnly, QStringLiteral("Ochrona"));
    return allowed;
}

void frmprzegladanie::openRow(int mode)
{
    const CashBrowseRow *row = currentRow();
    if (!row)
        return;
    const std::int32_t id = row->id;
    if (listedKind_ == 2) {
        if (cashReportOpener())
            cashReportOpener()(mode, id);
        else
            OpenWindow(window::frmRK, QStringLiteral("RK - Raport kasowy"));
        return;
    }
    State().CashDocKind = std::int16_t(listedKind_ == 1 ? 1 : 0);
    State().CashDocMode = std::int16_t(mode);
    if (!OpenWindow(window::frmKpKw, QStringLiteral("Dokumenty płatności")))
        return;
    frmKpKw::Instance().PokazDok(id);
}

void frmprzegladanie::cmdpokaz_Click() { openRow(2); }

void frmprzegladanie::cmdzmien_Click()
{
    if (!currentRow())
        return;
    if (!mayChange(QStringLiteral("Nie posiadasz praw dostępu do menu Operacje (w tym kasowanie i zmiana wystawionych "
                                  "dokumentów)")))
        return;
    openRow(1);
}

void frmprzegladanie::cmdusun_Click()
{
    const CashBrowseRow *row = currentRow();
    if (!row)
        return;
    if (!mayChange(QStringLiteral("Nie posiadasz praw dostępu do menu Operacje (w tym kasowanie i zmiana wystawionych "
                                  "okumentów)")))
        return;
    const CashBrowseRow chosen = *row;
    if (forms::MsgBox(QStringLiteral("Jesteś pewien że chcesz usunąć - ") + lstwynik->List(lstwynik->ListIndex()),
                      forms::vbYesNo | forms::vbQuestion) == forms::vbYes) {
        try {
            if (listedKind_ == 2)
                DeleteRk(common::CompanyDb, chosen.id);
            else
                DeleteKpKw(common::CompanyDb, chosen.id);
        } catch (const vb::VbError &e) {
            // The deletion's transaction was rolled back: nothing was deleted or corrected.
            forms::MsgBox(QStringLiteral("Dokument nie został usunięty.\r\n%1 (%2)").arg(e.Description()).arg(e.Number()),
                          forms::vbCritical);
        }
    }
    WypelnijListe();
}

void frmprzegladanie::printRow(std::size_t i)
{
    const CashBrowseRow &r = rows_[i];
    const QString kind = r.kind.trimmed().toUpper();
    if (kind == QStringLiteral("KP") || kind == QStringLiteral("KW"))
        PrintCashDocument(KluczKpKw, vb::Variant(r.id), 1, 0);
    else if (kind == QStringLiteral("RK"))
        PrintCashDocument(KluczRaportKasowy, vb::Variant(r.id), 2, 0);
}

void frmprzegladanie::cmddrukuj_Click()
{
    if (currentRow())
        printRow(std::size_t(lstwynik->ListIndex()));
}

void frmprzegladanie::cmddrukgrupe_Click()
{
    for (int i = 0; i < lstwynik->ListCount() && std::size_t(i) < rows_.size(); ++i)
        if (lstwynik->Selected(i))
            printRow(std::size_t(i));
}

} // namespace domelta
