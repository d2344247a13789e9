#pragma once
// frmimport: the sales documents of the warehouse program's text export (importmag.h). The
// picked document fills a new entry of the sales register window, which the user completes and
// saves there; this window changes neither the database nor the file.
#include "lidrano/exchange/importmag.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"

namespace lidrano {

class frmimport : public forms::Form {
public:
    static frmimport &Instance() { return forms::instance<frmimport>(); }
    frmimport();

    void cmdOtworz_Click();
    void cmdpokaz_Click();
    // Lists the file's documents and makes it the window's file; the malformed blocks are named.
    // A file that cannot be read leaves the list and the file as they were.
    void FillLstMag(const QString &Nazwa);
    const QString &Plik() const { return plik_; }

    forms::Label *Label1 = nullptr, *Label2 = nullptr;
    forms::ListBox *lstdok = nullptr;
    forms::CommandButton *cmdOtworz = nullptr, *cmdpokaz = nullptr, *Command1 = nullptr, *cmdusun = nullptr,
                         *cmdpomoc = nullptr, *cmdkoniec = nullptr;
    forms::CheckBox *chkusun = nullptr;
    forms::CommonDialog *cmdialog = nullptr;

protected:
    void Form_Load() override;

private:
    QString plik_;
    std::vector<exchange::DokumentMag> dokumenty_;   // the document of each list position
};

} // namespace lidrano
