#include "domelta/cash/frmprzegladanie.h"
#include "domelta/shell/names.h"
#include "domelta/cashreport/report.h"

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

common::BrowseWindow::Design cashBrowseDesign()
{
    return {
        .kinds = {QStringLiteral("KP - Kasa przyjmie"), QStringLiteral("KW - Kasa wyda"),
                  QStringLiteral("RK - Raport kasowy")},
        .ownCriteria = {{Kind::Label, "Label3", -1, "Kasa:", 240, 3100, 1700, 255, 0, "", "zakladki:0"},
                        {Kind::ComboBox, "lstKasy", -1, "", 2000, 3060, 2000, 315, 0, "", "zakladki:0"}},
        .helpTopic = QStringLiteral("przegladanieikorektadokumentow"),
    };
}

} // namespace

void SetCashReportOpener(CashReportOpener opener) { cashReportOpener() = std::move(opener); }

frmprzegladanie::frmprzegladanie() : BrowseWindow(QStringLiteral("frmprzegladanie"), cashBrowseDesign())
{
    bind(lstKasy, QStringLiteral("lstKasy"));
    lstKasy->SetStyle(forms::vbComboDropdownList);
}

void frmprzegladanie::fillPeriodLists()
{
    const vb::Date today = vb::Today();
    FillYearCombo(*lstrok, false, today);
    FillMonthCombo(*lstmies, false, today);
}

void frmprzegladanie::fillOwnCriteria()
{
    try {
        FillKasyCombo(*lstKasy, common::CompanyDb);
    } catch (const vb::VbError &) {
        common::ShowTrappedError();
    }
}

void frmprzegladanie::pickPartner()
{
    State().PartnerListCaller = PartnerPrzegladanie;
    OpenWindow(window::frmKontrahenci, QStringLiteral("Kontrahenci"));
}

CashBrowseCriteria frmprzegladanie::Criteria() const
{
    CashBrowseCriteria c;
    static_cast<common::BrowsePeriod &>(c) = Period();
    c.kind = std::max(0, lstrodzaj->ListIndex());
    c.nrKasy = RegisterOfPosition(lstKasy->ListIndex());
    c.klientId = ChosenPartner();
    return c;
}

common::BrowseWindow::RowQuery frmprzegladanie::findRows()
{
    const CashBrowseCriteria c = Criteria();
    listedKind_ = c.kind;
    return {CashBrowseQuery(c), [kind = c.kind](const dao::Recordset &row) { return CashBrowseCells(kind, row); }};
}

bool frmprzegladanie::mayChange(bool deleting) const
{
    const bool allowed = frmglowna::IsLoadedNow() && frmglowna::Instance().menu(QStringLiteral("mnuoperacjebar"))->Enabled();
    if (!allowed)
        forms::MsgBox(deleting ? QStringLiteral("Nie posiadasz praw dostępu do menu Operacje (w tym kasowanie i zmiana "
                                                "wystawionych okumentów)")
                               : QStringLiteral("Nie posiadasz praw dostępu do menu Operacje (w tym kasowanie i zmiana "
                                                "wystawionych dokumentów)"),
                      forms::vbOKOnly, QStringLiteral("Ochrona"));
    return allowed;
}

void frmprzegladanie::openRow(std::size_t row, int mode)
{
    const std::int32_t id = RowId(row);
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

void frmprzegladanie::deleteRow(std::size_t row)
{
    const CashBrowseRow chosen = Row(row);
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

void frmprzegladanie::printRow(std::size_t row, bool)
{
    // Alone or in a group, a row prints with the copies dialog.
    const CashBrowseRow r = Row(row);
    const QString kind = r.kind.trimmed().toUpper();
    if (kind == QStringLiteral("KP") || kind == QStringLiteral("KW"))
        PrintCashDocument(KluczKpKw, vb::Variant(r.id), 1, 0);
    else if (kind == QStringLiteral("RK"))
        PrintCashDocument(KluczRaportKasowy, vb::Variant(r.id), 2, 0);
}

} // namespace domelta
