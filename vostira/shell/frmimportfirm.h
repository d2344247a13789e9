#pragma once
// frmImportFirm ("Import danych z poprzedniej wersji"): the shared import window
// (common/frmimportfirm.h) with vostira's categories (importfirm.h) and messages.
#include "common/frmimportfirm.h"

namespace vostira {

class frmImportFirm : public common::ImportFirmWindow {
public:
    static frmImportFirm &Instance() { return forms::instance<frmImportFirm>(); }
    frmImportFirm();

protected:
    std::vector<common::ImportTable> TablesOf(const std::vector<bool> &checked) const override;
    forms::CommonDialog *FileDialog() const override;
    void ReportOutcome(const common::ImportResult &result) override;
    void AfterImport() override;
};

} // namespace vostira
