#pragma once
// frmImportFirm ("Import danych z poprzedniej wersji"): the shared import window
// (common/frmimportfirm.h) with domelta's categories (importfirm.h), the rule between its first
// two boxes, and its messages.
#include "common/frmimportfirm.h"

namespace domelta {

class frmImportFirm : public common::ImportFirmWindow {
public:
    static frmImportFirm &Instance() { return forms::instance<frmImportFirm>(); }
    frmImportFirm();

    void chkImport_Click(int index);

protected:
    std::vector<common::ImportTable> TablesOf(const std::vector<bool> &checked) const override;
    forms::CommonDialog *FileDialog() const override;
    void ReportOutcome(const common::ImportResult &result) override;
    void AfterImport() override;

private:
    bool applyingRule_ = false;
};

} // namespace domelta
