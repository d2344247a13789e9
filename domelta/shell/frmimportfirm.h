#pragma once
// frmImportFirm ("Import danych z poprzedniej wersji"): picks another company file and the
// categories to copy, asks, and runs the import (importfirm.h) as one whole.
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

namespace domelta {

class frmImportFirm : public forms::Form {
public:
    static frmImportFirm &Instance() { return forms::instance<frmImportFirm>(); }
    frmImportFirm();

    void cmdSzukaj_Click();
    void cmdOK_Click();
    void chkImport_Click(int index);

    forms::Label *Label1 = nullptr, *Label2 = nullptr;
    forms::TextBox *txtPlik = nullptr;
    forms::CommandButton *cmdSzukaj = nullptr, *cmdOK = nullptr, *Command1 = nullptr;
    forms::Frame *Frame1 = nullptr;
    forms::ControlArray<forms::CheckBox> chkImport;

protected:
    void Form_Load() override;

private:
    void ImportujZBazyWin(const QString &path);
    bool applyingRule_ = false;
};

} // namespace domelta
