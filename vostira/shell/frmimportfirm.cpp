#include "vostira/shell/frmimportfirm.h"

#include "common/companydata.h"
#include "common/messages.h"
#include "platform/forms/dialogs.h"
#include "vostira/shell/frmglowna.h"
#include "vostira/shell/frmkontrahenci.h"
#include "vostira/shell/importfirm.h"

namespace vostira {

namespace {

const common::ImportWindowLayout VostiraImportLayout = {
    "Elementy do zaimportowania",
    {"Dane firmy", "Przelewy i przekazy", "Dokumenty cykliczne", "Słowniki kontrahentów"},
    "Bazy przelewów *.DB;*.MDB|*.db;*.DB;*.mdb;*.MDB",
    1500,
    2500,
};

} // namespace

frmImportFirm::frmImportFirm() : ImportFirmWindow(VostiraImportLayout) {}

std::vector<common::ImportTable> frmImportFirm::TablesOf(const std::vector<bool> &checked) const
{
    ImportChoice choice;
    choice.firma = checked.at(0);
    choice.przelewy = checked.at(1);
    choice.cykliczne = checked.at(2);
    choice.kontrahenci = checked.at(3);
    return ImportTablesOf(choice);
}

forms::CommonDialog *frmImportFirm::FileDialog() const
{
    return frmglowna::IsLoadedNow() ? frmglowna::Instance().cmdialog : nullptr;
}

void frmImportFirm::ReportOutcome(const common::ImportResult &result)
{
    if (!result.ok) {
        common::ShowTrappedError(result.number, result.failedTable.isEmpty()
                                                    ? result.error
                                                    : QStringLiteral("%1: %2").arg(result.failedTable, result.error));
        forms::MsgBox(QStringLiteral("Import zakończono z błędami. Dane firmy nie zostały zmienione."), forms::vbOKOnly);
    } else if (result.rowsSkipped > 0) {
        forms::MsgBox(QStringLiteral("Próbujesz importować do bazy która zawiera jakieś dane.\r\nImport nie będzie w pełni "
                                     "poprawny. Importuj dane do pustej bazy (nowa firma)."),
                      forms::vbCritical);
        forms::MsgBox(QStringLiteral("Import zakończono z błędami"), forms::vbOKOnly);
    } else {
        forms::MsgBox(QStringLiteral("Import zakończono pomyślnie"), forms::vbOKOnly);
    }
}

void frmImportFirm::AfterImport()
{
    frmKontrahenci::Reload();
    // The company's data may be the imported ones.
    common::ResetCompanyData();
    if (frmglowna::IsLoadedNow())
        frmglowna::Instance().LoadFirma();
}

} // namespace vostira
