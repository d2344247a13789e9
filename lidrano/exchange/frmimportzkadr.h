#pragma once
// frmImportzKadr: the wage entries of the payroll program's exchange file (importkadr.h). The
// picked entry fills a new purchase entry of the ledger entry window, which the user completes
// and saves there; the entry's block leaves the file once that ledger entry is saved.
#include "lidrano/exchange/importkadr.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"

namespace lidrano {

class frmImportzKadr : public forms::Form {
public:
    static frmImportzKadr &Instance() { return forms::instance<frmImportzKadr>(); }
    static bool IsLoadedNow() { return forms::instanceLoaded<frmImportzKadr>(); }
    frmImportzKadr();

    void cmdImport_Click();
    void cmdpokaz_Click();
    void cmdusun_Click();
    // Lists the file's entries and makes it the window's file; the malformed blocks are named
    // (when `tellMalformed`). A file that cannot be read leaves the list and the file as they were.
    void FillLst(const QString &Nazwa, bool tellMalformed = true);
    const QString &Plik() const { return plik_; }

    forms::Label *Label1 = nullptr, *Label2 = nullptr;
    forms::ListBox *lstdok = nullptr;
    forms::CommandButton *cmdImport = nullptr, *cmdpokaz = nullptr, *cmdusun = nullptr, *cmdpomoc = nullptr,
                         *cmdkoniec = nullptr;
    forms::CheckBox *chkusun = nullptr;
    forms::CommonDialog *cmdialog = nullptr;

protected:
    void Form_Load() override;

private:
    void WypelnijWpis(const exchange::WpisKadr &w);
    void relist();
    QString plik_;
    std::vector<exchange::WpisKadr> wpisy_;   // the entry of each list position
};

} // namespace lidrano
