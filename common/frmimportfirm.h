#pragma once
// frmImportFirm ("Import danych z poprzedniej wersji") as vostira and domelta both have it: picks
// another company file of the program and the categories to copy, asks, and runs the shared
// import (importtables.h) as one whole. A program gives its categories, frame caption and file
// filter as data, and through the hooks the tables of the checked boxes, its file dialog, the
// closing messages and what it reloads afterwards.
#include "common/importtables.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include <vector>

namespace forms {
class CommonDialog;
}

namespace common {

struct ImportWindowLayout {
    const char *frameCaption;
    std::vector<const char *> boxes;   // the categories' captions, one box each, all checked at first
    const char *fileFilter;            // of the "Szukaj" dialog
    double frameHeight;                // twips, to hold the boxes
    double noteTop;                    // of the warning below the frame
};

class ImportFirmWindow : public forms::Form {
public:
    explicit ImportFirmWindow(const ImportWindowLayout &layout);

    void cmdSzukaj_Click();
    void cmdOK_Click();

    forms::Label *Label1 = nullptr, *Label2 = nullptr;
    forms::TextBox *txtPlik = nullptr;
    forms::CommandButton *cmdSzukaj = nullptr, *cmdOK = nullptr, *Command1 = nullptr;
    forms::Frame *Frame1 = nullptr;
    forms::ControlArray<forms::CheckBox> chkImport;

protected:
    void Form_Load() override;

    // The tables the boxes copy, one flag a box in the boxes' order.
    virtual std::vector<ImportTable> TablesOf(const std::vector<bool> &checked) const = 0;
    // The program's file dialog (its main window's); none leaves the path as it is.
    virtual forms::CommonDialog *FileDialog() const = 0;
    // Tells the user how the import ended.
    virtual void ReportOutcome(const ImportResult &result) = 0;
    // Reloads what the program keeps of the company, whatever the outcome.
    virtual void AfterImport() = 0;

private:
    void RunImport(const QString &path);
    QString fileFilter_;
    int boxCount_ = 0;
};

} // namespace common
