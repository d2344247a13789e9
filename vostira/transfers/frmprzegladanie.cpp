#include "vostira/transfers/frmprzegladanie.h"

#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/programstate.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"
#include "vostira/shell/druk.h"
#include "vostira/shell/fieldcheck.h"
#include "vostira/shell/frmglowna.h"
#include "vostira/shell/names.h"
#include "vostira/shell/state.h"
#include "vostira/transfers/frmprzelew.h"
#include "vostira/transfers/frmzbiorowka.h"
#include "vostira/transfers/kinds.h"

namespace vostira {

using forms::Kind;

namespace {

common::BrowseWindow::Design transferBrowseDesign()
{
    QStringList kinds;
    for (const char *t : {"- Wszystkie -", "Przelewy Bankowe", "Bankowe Dowody Wpłaty", "Przekazy Pocztowe na konto",
                          "Przekazy Imienne", "Przelewy na konto ZUS", "Przelewy na podatki"})
        kinds.append(QString::fromUtf8(t));
    return {
        .kinds = kinds,
        .ownCriteria = {{Kind::Label, "Label3", -1, "Bank/konto:", 240, 3100, 1700, 255, 0, "", "zakladki:0"},
                        {Kind::ComboBox, "lstbank", -1, "", 2000, 3060, 3200, 315, 0, "", "zakladki:0"},
                        {Kind::Label, "lblbankkonto", -1, "", 2000, 3460, 3200, 285, 0, "", "zakladki:0"}},
        .helpTopic = QStringLiteral("Przegladanieikorektadokumentow"),
    };
}

} // namespace

frmprzegladanie::frmprzegladanie() : BrowseWindow(QStringLiteral("frmprzegladanie"), transferBrowseDesign())
{
    bind(lstbank, QStringLiteral("lstbank"));
    bind(lblbankkonto, QStringLiteral("lblbankkonto"));
    lblbankkonto->SetBorderStyle(1);
    for (const char *m : {"Styczeń", "Luty", "Marzec", "Kwiecień", "Maj", "Czerwiec", "Lipiec", "Sierpień", "Wrzesień",
                          "Październik", "Listopad", "Grudzień"})
        lstmies->AddItem(QString::fromUtf8(m));
    lstbank->onClick = [this] {
        const int i = lstbank->ListIndex();
        lblbankkonto->SetCaption(i >= 1 ? AccountNumber(i) : QString());
    };
}

void frmprzegladanie::fillPeriodLists()
{
    FillYearCombo(*lstrok);
    lstmies->SetListIndex(vb::Month(vb::Today()) - 1);
}

void frmprzegladanie::fillOwnCriteria()
{
    FillAccountList(*lstbank, true);
    lblbankkonto->SetCaption(QString());
}

void frmprzegladanie::pickPartner()
{
    State().ContractorPickCaller = PickPrzegladanie;
    OpenWindow(window::frmKontrahenci, QStringLiteral("Kontrahenci"));
}

BrowseCriteria frmprzegladanie::Criteria() const
{
    BrowseCriteria c;
    static_cast<common::BrowsePeriod &>(c) = Period();
    c.kind = std::max(0, lstrodzaj->ListIndex());
    c.klientId = ChosenPartner();
    if (lstbank->ListIndex() != 0)
        c.bankName = lstbank->Text();
    return c;
}

common::BrowseWindow::RowQuery frmprzegladanie::findRows()
{
    // The kind's name only while every kind is listed.
    const bool withKind = lstrodzaj->ListIndex() <= 0;
    return {TransferBrowseQuery(Criteria()), [withKind](const dao::Recordset &row) { return TransferBrowseCells(withKind, row); }};
}

void frmprzegladanie::openRow(std::size_t row, int mode)
{
    const std::int32_t id = LineId(row);
    State().CurrentDocumentMode = std::int16_t(mode);
    State().CurrentDocumentKind = LineKind(row);
    OpenWindow(window::frmprzelew, QStringLiteral("Dokument"));
    frmprzelew::Instance().PokazDok(id);
}

void frmprzegladanie::deleteRow(std::size_t row)
{
    try {
        DeleteTransfer(common::CompanyDb, LineId(row));
    } catch (const std::exception &) {
        common::ShowTrappedError();
    }
}

void frmprzegladanie::printRow(std::size_t row, bool inGroup)
{
    const std::int32_t id = LineId(row);
    const std::int16_t kind = LineKind(row);
    if (inGroup) {
        // Straight to the printer, without the copies dialog.
        const PrintChoice p = GroupPrintChoice(kind);
        DrukujWydruk(p.key, vb::Variant(id), p.orientation, 0, true);
    } else {
        const PrintChoice p = TransferPrintChoice(kind);
        DrukujWydruk(p.key, vb::Variant(id), p.orientation, 0);
    }
}

} // namespace vostira
