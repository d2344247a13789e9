#include "domelta/cashreport/frmrk.h"

#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/print/entry.h"
#include "common/programstate.h"
#include "common/windowsetup.h"
#include "domelta/cash/kasa.h"
#include "domelta/shell/frmglowna.h"
#include "domelta/shell/names.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"

namespace domelta {

using forms::Kind;

namespace {

const forms::ControlRow RkControls[] = {
    {Kind::Label, "Label1", 0, "Numer:", 120, 150, 700, 255},
    {Kind::TextBox, "txtNumer", -1, "", 900, 120, 900, 285, 9},
    {Kind::Label, "lblnumer", -1, "", 1850, 150, 2800, 255},
    {Kind::Label, "Label1", 1, "Od dnia:", 120, 530, 700, 255},
    {Kind::TextBox, "lblod_dnia", -1, "", 900, 500, 1200, 285, 10},
    {Kind::Label, "Label1", 2, "Do dnia:", 2250, 530, 700, 255},
    {Kind::TextBox, "lbldo_dnia", -1, "", 3000, 500, 1200, 285, 10},
    {Kind::ComboBox, "lstKasy", -1, "", 4400, 500, 1800, 315},
    {Kind::SSTab, "SSTab1", -1, "KP/KW|Podsumowania", 120, 950, 7600, 3900},
    {Kind::MSFlexGrid, "Lista", -1, "", 100, 400, 7400, 3400, 0, "", "SSTab1:0"},
    {Kind::Label, "Label2", 0, "Obroty:", 200, 500, 2200, 255, 0, "", "SSTab1:1"},
    {Kind::Label, "Label2", 1, "Stan kasy poprzedni:", 200, 850, 2200, 255, 0, "", "SSTab1:1"},
    {Kind::Label, "Label2", 2, "Stan kasy obecny:", 200, 1200, 2200, 255, 0, "", "SSTab1:1"},
    {Kind::Label, "Label2", 3, "Suma:", 200, 1550, 2200, 255, 0, "", "SSTab1:1"},
    {Kind::Label, "lblobroty_p", -1, "0", 2500, 500, 1800, 255, 0, "", "SSTab1:1"},
    {Kind::Label, "lblobroty_r", -1, "0", 4400, 500, 1800, 255, 0, "", "SSTab1:1"},
    {Kind::Label, "lblstan_p", -1, "0", 2500, 850, 1800, 255, 0, "", "SSTab1:1"},
    {Kind::Label, "lblstan_r", -1, "0", 4400, 1200, 1800, 255, 0, "", "SSTab1:1"},
    {Kind::Label, "lblsuma_p", -1, "0", 2500, 1550, 1800, 255, 0, "", "SSTab1:1"},
    {Kind::Label, "lblsuma_r", -1, "0", 4400, 1550, 1800, 255, 0, "", "SSTab1:1"},
    {Kind::Frame, "Frame1", -1, "Załączniki:", 200, 2000, 3000, 900, 0, "", "SSTab1:1"},
    {Kind::Label, "Label3", 0, "KP:", 150, 300, 500, 255, 0, "", "Frame1"},
    {Kind::Label, "lblilekp", -1, "0", 700, 300, 800, 255, 0, "", "Frame1"},
    {Kind::Label, "Label3", 1, "KW:", 1600, 300, 500, 255, 0, "", "Frame1"},
    {Kind::Label, "lblilekw", -1, "0", 2150, 300, 800, 255, 0, "", "Frame1"},
    {Kind::CommandButton, "cmdok", -1, "&Wystaw  {F10}", 7850, 120, 1300, 375},
    {Kind::CommandButton, "cmdpomoc", -1, "&Pomoc", 7850, 560, 1300, 375},
    {Kind::CommandButton, "cmdkoniec", -1, "&Zamknij", 7850, 1000, 1300, 375},
};

bool rkDateOfText(const QString &text, vb::Date &out)
{
    if (!common::CheckDateText(text).ok)
        return false;
    try {
        out = vb::Variant(text).toDate().dateOnly();
        return true;
    } catch (const vb::VbError &) {
        return false;
    }
}

} // namespace

frmRK::frmRK() : Form(QStringLiteral("frmRK"))
{
    SetMDIChild(true);
    SetMaxButton(false);
    createControls(RkControls, int(std::size(RkControls)));
    SetCaption(QStringLiteral("Raport kasowy"));
    bind(txtNumer, QStringLiteral("txtNumer"));
    bind(lblnumer, QStringLiteral("lblnumer"));
    bind(lblod_dnia, QStringLiteral("lblod_dnia"));
    bind(lbldo_dnia, QStringLiteral("lbldo_dnia"));
    bind(lstKasy, QStringLiteral("lstKasy"));
    bind(SSTab1, QStringLiteral("SSTab1"));
    bind(Lista, QStringLiteral("Lista"));
    bind(lblobroty_p, QStringLiteral("lblobroty_p"));
    bind(lblobroty_r, QStringLiteral("lblobroty_r"));
    bind(lblstan_p, QStringLiteral("lblstan_p"));
    bind(lblstan_r, QStringLiteral("lblstan_r"));
    bind(lblsuma_p, QStringLiteral("lblsuma_p"));
    bind(lblsuma_r, QStringLiteral("lblsuma_r"));
    bind(lblilekp, QStringLiteral("lblilekp"));
    bind(lblilekw, QStringLiteral("lblilekw"));
    bind(cmdok, QStringLiteral("cmdok"));
    bind(cmdpomoc, QStringLiteral("cmdpomoc"));
    bind(cmdkoniec, QStringLiteral("cmdkoniec"));
    lstKasy->SetStyle(forms::vbComboDropdownList);
    common::FilterBoxKeys(*txtNumer, common::KeysWhole);
    common::FilterBoxKeys(*lblod_dnia, common::KeysDate);
    common::FilterBoxKeys(*lbldo_dnia, common::KeysDate);
    lstKasy->onClick = [this] { lstKasy_Click(); };
    lblod_dnia->onLostFocus = [this] { lblod_dnia_LostFocus(); };
    lbldo_dnia->onLostFocus = [this] { lbldo_dnia_LostFocus(); };
    cmdok->onClick = [this] { cmdok_Click(); };
    cmdpomoc->onClick = [this] { common::ShowHelpTopic(this, QStringLiteral("raportkasowy")); };
    cmdkoniec->onClick = [this] { Unload(); };
    setupGrid();
}

void frmRK::Form_Load()
{
    common::SetUpWindow(*this, {.size = {9285, 5310},
                                .enter = common::EnterKey::MovesOn,
                                .keys = {{forms::vbKeyF10, [this] { cmdok_Click(); }, nullptr, true}}});
    Odswiez();
    // The register's own number proposal, as a change of register gives it.
    lstKasy_Click();
    common::SetBusyCursor(-1);
}

void frmRK::setupGrid()
{
    // The date column is as wide as a date in the window's font needs ("dd-mm-yyyy" would be cut
    // at 900); the text column, empty in every row, gives the difference.
    static const double widths[] = {400, 1000, 2500, 1950, 1400, 1400};
    static const char *const headings[] = {"", "Data", "Dowód", "Treść", "Przychód", "Rozchód"};
    Lista->SetCols(6);
    Lista->SetRows(1);
    Lista->SetFixedRows(0);
    Lista->SetFixedCols(0);
    for (int c = 0; c < 6; ++c) {
        Lista->SetColWidth(c, widths[c]);
        Lista->SetTextMatrix(0, c, QString::fromUtf8(headings[c]));
    }
}

void frmRK::Tryb(int Jaki)
{
    mode_ = Jaki;
    static const char *const suffix[] = {" [Wprowadzanie]", " [Zmiana]", " [Przeglądanie]"};
    if (Jaki < 0 || Jaki > 2)
        return;
    SetCaption(Caption().left(13) + QString::fromUtf8(suffix[Jaki]));
    lbldo_dnia->SetEnabled(Jaki == 0);
    lstKasy->SetEnabled(Jaki == 0);
}

void frmRK::Odswiez()
{
    ready_ = false;
    FillKasyCombo(*lstKasy, common::CompanyDb);
    ready_ = true;
    propose();
    computeReport();
}

void frmRK::propose()
{
    const CashReportProposal p = ProposeCashReport(common::CompanyDb, kasa(), vb::Today());
    txtNumer->SetText(QString::number(p.numer));
    lblod_dnia->SetText(common::FormatDate(p.odDnia));
    lbldo_dnia->SetText(common::FormatDate(p.doDnia));
    opening_ = p.opening;
    lblnumer->SetCaption(CashNumberText(common::CompanyDb, kasa(), vb::Today()));
}

void frmRK::lstKasy_Click()
{
    if (!ready_ || lstKasy->ListIndex() < 0)
        return;
    try {
        propose();
        txtNumer->SetText(QString::number(ProposedCashReportNumber(common::CompanyDb, kasa(), vb::Today())));
        computeReport();
    } catch (const vb::VbError &) {
        common::ShowTrappedError();
    }
}

void frmRK::PokazDok(std::int32_t NR)
{
    common::SetBusyCursor(1);
    try {
        const auto r = ReadCashReport(common::CompanyDb, NR);
        if (r) {
            ready_ = false;
            id_ = NR;
            lblod_dnia->SetText(common::FormatDate(r->odDnia));
            lbldo_dnia->SetText(common::FormatDate(r->doDnia));
            txtNumer->SetText(QString::number(r->numer));
            lblnumer->SetCaption(r->numerR);
            opening_ = r->opening;
            if (r->kasa >= 1 && r->kasa <= lstKasy->ListCount())
                lstKasy->SetListIndex(r->kasa - 1);
            ready_ = true;
            computeReport();
        }
    } catch (const vb::VbError &) {
        common::ShowTrappedError();
    }
    common::SetBusyCursor(-1);
}

bool frmRK::readPeriod(vb::Date &od, vb::Date &to) const
{
    return rkDateOfText(lblod_dnia->Text(), od) && rkDateOfText(lbldo_dnia->Text(), to);
}

void frmRK::computeReport()
{
    forms::Label *values[] = {lblobroty_p, lblobroty_r, lblstan_p, lblstan_r, lblsuma_p, lblsuma_r, lblilekp, lblilekw};
    for (forms::Label *l : values)
        l->SetCaption(QStringLiteral("0"));
    Lista->SetRows(1);
    vb::Date od, to;
    if (lstKasy->ListIndex() < 0 || !readPeriod(od, to))
        return;
    shown_ = ComputeCashReport(common::CompanyDb, kasa(), od, to, opening_);
    Lista->SetRows(int(shown_.documents.size()) + 1);
    if (!shown_.documents.empty())
        Lista->SetFixedRows(1);
    int row = 1;
    for (const CashReportDocument &d : shown_.documents) {
        Lista->SetTextMatrix(row, 0, QString::number(row));
        Lista->SetTextMatrix(row, 1, common::FormatDate(d.data));
        Lista->SetTextMatrix(row, 2, d.NumberText());
        Lista->SetTextMatrix(row, d.isReceipt() ? 4 : 5, common::FormatCurrency(vb::Variant(d.wartosc)));
        ++row;
    }
    const CashTotals &t = shown_.totals;
    const auto money = [](vb::Currency c) { return common::FormatCurrency(vb::Variant(c)); };
    lblobroty_p->SetCaption(money(t.receipts));
    lblobroty_r->SetCaption(money(t.payments));
    lblstan_p->SetCaption(money(shown_.opening));
    lblstan_r->SetCaption(money(shown_.closing()));
    lblsuma_p->SetCaption(money(t.receipts + shown_.opening));
    lblsuma_r->SetCaption(money(shown_.closing() + t.payments));
    lblilekp->SetCaption(QString::number(t.countKp));
    lblilekw->SetCaption(QString::number(t.countKw));
}

void frmRK::lblod_dnia_LostFocus()
{
    vb::Date d;
    if (!common::CheckDateBox(*lblod_dnia) || !rkDateOfText(lblod_dnia->Text(), d))
        return;
    lblod_dnia->SetText(common::FormatDate(d));
    if (ready_)
        computeReport();
}

void frmRK::lbldo_dnia_LostFocus()
{
    vb::Date d, od;
    if (!common::CheckDateBox(*lbldo_dnia) || !rkDateOfText(lbldo_dnia->Text(), d))
        return;
    lbldo_dnia->SetText(common::FormatDate(d));
    if (rkDateOfText(lblod_dnia->Text(), od) && d < od) {
        forms::MsgBox(QString::fromUtf8(CashReportEndBeforeStart), forms::vbInformation);
        return;
    }
    if (ready_)
        computeReport();
}

void frmRK::print()
{
    common::print::DrukujWydruk(KluczRaportKasowy, vb::Variant(id_), 2);
}

bool frmRK::cmdok_Click()
{
    if (mode_ == 2) {
        print();
        return true;
    }
    CashReportEntry e;
    e.id = mode_ == 1 ? id_ : 0;
    e.kasa = kasa();
    bool numberOk = false;
    e.numer = txtNumer->Text().trimmed().toInt(&numberOk);
    if (!readPeriod(e.odDnia, e.doDnia)) {
        forms::MsgBox(QStringLiteral("Popraw daty okresu raportu."), forms::vbInformation);
        return false;
    }
    if (!numberOk || e.numer < 1) {
        forms::MsgBox(QStringLiteral("Wpisz numer raportu."), forms::vbInformation);
        common::SelectAllText(*txtNumer);
        return false;
    }
    e.numerR = lblnumer->Caption();
    common::SetBusyCursor(1);
    // A change carries its closing balance forward through the register's next reports.
    if (mode_ == 1)
        ShowStatusProgress(QStringLiteral("Poprawiam następne raporty kasowe"));
    std::int32_t id = 0;
    try {
        id = SaveCashReport(common::CompanyDb, e);
    } catch (const CashReportRefused &r) {
        common::SetBusyCursor(-1);
        forms::MsgBox(r.Message(), forms::vbInformation);
        return false;
    } catch (...) {
        common::SetBusyCursor(-1);
        forms::MsgBox(mode_ == 1 ? QStringLiteral("Błąd podczas aktualizacji Raportów Kasowych. Anuluję zapis")
                                 : QStringLiteral("Błąd zapisu raportu kasowego. Raport nie został zapisany."),
                      forms::vbInformation);
        common::ShowTrappedError();
        return false;
    }
    id_ = id;
    common::SetBusyCursor(-1);
    print();
    if (mode_ == 1) {
        Unload();
    } else {
        try {
            Odswiez();
        } catch (const vb::VbError &) {
            common::ShowTrappedError();
        }
    }
    return true;
}

} // namespace domelta
