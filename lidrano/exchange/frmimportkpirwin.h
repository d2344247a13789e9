#pragma once
// frmImportKPiRWin ("Import danych z Lidrano 1.0"): the file of the older Windows version and
// the categories to import; the import itself is ImportujZBazyWin (importwin.h).
#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"

namespace lidrano {

class frmImportKPiRWin : public forms::Form {
public:
    static frmImportKPiRWin &Instance() { return forms::instance<frmImportKPiRWin>(); }
    frmImportKPiRWin();

    forms::Label *Label1 = nullptr, *Label3 = nullptr;
    forms::TextBox *txtPlik = nullptr;
    forms::CommandButton *cmdSzukaj = nullptr, *cmdOK = nullptr, *Command1 = nullptr;
    forms::Frame *Frame2 = nullptr;
    forms::CheckBox *chkImport[3] = {};
    forms::CommonDialog *cmdialog = nullptr;

protected:
    void Form_Load() override;

private:
    void szukaj();
    void ok();
};

} // namespace lidrano
