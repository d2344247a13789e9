#include "domelta/shell/frmimportfirm.h"

#include "common/companydata.h"
#include "common/messages.h"
#include "common/programstate.h"
#include "domelta/shell/company.h"
#include "domelta/shell/frmglowna.h"
#include "domelta/shell/frmkontrahenci.h"
#include "domelta/shell/importfirm.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/error.h"
#include <algorithm>

namespace domelta {

namespace {

const common::ImportWindowLayout DomeltaImportLayout = {
    "Dokumenty KP i KW",
    {"Dane firmy", "Dokumenty KP i KW", "Raporty kasowe", "Słowniki kas, operacji i treści", "Słowniki kontrahentów"},
    "Bazy przelewów *.MDB|*.db;*.DB;*.mdb;*.MDB",
    1800,
    2750,
};

} // namespace

frmImportFirm::frmImportFirm() : ImportFirmWindow(DomeltaImportLayout)
{
    for (int i = 0; i < 2; ++i)
        chkImport[i].onClick = [this, i] { chkImport_Click(i); };
}

void frmImportFirm::chkImport_Click(int)
{
    if (applyingRule_)
        return;
    const BoxRule r = ApplyBoxRule(chkImport[0].Value() == forms::vbChecked, chkImport[1].Value() == forms::vbChecked);
    if (!r.message)
        return;
    forms::MsgBox(QStringLiteral("Import wzorów list płac wymaga elementów płacowych"), forms::vbOKOnly);
    applyingRule_ = true;
    chkImport[0].SetValue(forms::vbChecked);
    applyingRule_ = false;
}

std::vector<common::ImportTable> frmImportFirm::TablesOf(const std::vector<bool> &checked) const
{
    ImportChoice choice;
    choice.firma = checked.at(0);
    choice.dokumenty = checked.at(1);
    choice.raporty = checked.at(2);
    choice.slowniki = checked.at(3);
    choice.kontrahenci = checked.at(4);
    return ImportTablesOf(choice);
}

forms::CommonDialog *frmImportFirm::FileDialog() const
{
    return frmglowna::IsLoadedNow() ? frmglowna::Instance().CmDialog : nullptr;
}

void frmImportFirm::ReportOutcome(const common::ImportResult &result)
{
    // Registers always exist in the company, so theirs are no sign of a company with data.
    const bool duplicates = std::any_of(result.tablesWithSkips.begin(), result.tablesWithSkips.end(),
                                        [](const QString &t) { return t.compare(QStringLiteral("KASY"), Qt::CaseInsensitive) != 0; });
    if (result.ok && duplicates)
        forms::MsgBox(QStringLiteral("Próbujesz importować do bazy która zawiera jakieś dane.\r\nImport nie będzie w pełni "
                                     "poprawny. Importuj dane do pustej bazy (nowa firma)."),
                      forms::vbCritical);
    forms::MsgBox(ImportOutcomeText(result), result.ok ? forms::vbOKOnly : forms::vbOKOnly | forms::vbExclamation);
}

void frmImportFirm::AfterImport()
{
    try {
        LoadKasy(common::CompanyDb);
        LoadTresc(common::CompanyDb);
        LoadOperacja(common::CompanyDb);
    } catch (const vb::VbError &) {
        common::ShowTrappedError();
    }
    // The contractor window fills its list afresh at its next opening.
    if (forms::instanceLoaded<frmKontrahenci>())
        frmKontrahenci::Instance().Unload();
    // The company's data may be the imported ones.
    common::ResetCompanyData();
    if (frmglowna::IsLoadedNow())
        frmglowna::Instance().LoadFirma();
}

} // namespace domelta
