#pragma once
// frmImport ("Import danych z pliku"): lists the transfers waiting in an exchange file
// (plikvs.h), hands the picked one to the transfer window, and removes its block from the file
// once the transfer made from it is saved (or at once with "Usuń").
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "vostira/shell/plikvs.h"
#include <functional>

namespace vostira {

// The transfer window's part: fill its fields from the block's values (already cut to them)
// and call `saved` when the user has saved the transfer made from them. Set by the transfer
// window; without it the window says the transfer window is not available.
using ImportDoPrzelewu = std::function<void(const BlokVs &values, std::function<void()> saved)>;
void SetImportDoPrzelewu(ImportDoPrzelewu hook);

class frmImport : public forms::Form {
public:
    static frmImport &Instance() { return forms::instance<frmImport>(); }
    static bool IsLoadedNow() { return forms::instanceLoaded<frmImport>(); }
    frmImport();

    void cmdImport_Click();
    void cmdpokaz_Click();
    void cmdusun_Click();

    // Lists the file's blocks up to the first unreadable one, which is named in a message (when
    // `tellMalformed`; a list made again after a removal does not repeat it).
    void FillLstImport(const QString &path, bool tellMalformed = true);
    const QString &Plik() const { return plik_; }

    forms::Label *Label1 = nullptr;
    forms::ListBox *lstdok = nullptr;
    forms::CommandButton *cmdImport = nullptr, *cmdpokaz = nullptr, *cmdusun = nullptr, *cmdkoniec = nullptr;
    forms::CheckBox *chkusun = nullptr;

protected:
    void Form_Load() override;

private:
    void usun(int numer);
    void relist();
    QString plik_;
    std::vector<int> numery_;   // the block number of each list entry
};

} // namespace vostira
