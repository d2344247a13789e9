#pragma once
// frmprzegladanie ("Przeglądanie"): the stored KP or KW documents, or the cash reports, of one
// register and period, optionally of one contractor. A row is shown or corrected in its own
// window, deleted with its corrections (kasa.h), or printed, alone or with the other rows
// selected. Correcting and deleting need the right the main window's Operacje menu carries.
#include "domelta/cash/przegladanie.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/tabs.h"
#include <functional>
#include <vector>

namespace domelta {

// Opens a cash report in its window (tryb 1 correction, 2 viewing); the cash report's window
// sets it. Without one, the browse window says that the report window is not available.
using CashReportOpener = std::function<void(int tryb, std::int32_t id)>;
void SetCashReportOpener(CashReportOpener opener);

class frmprzegladanie : public forms::Form {
public:
    static frmprzegladanie &Instance() { return forms::instance<frmprzegladanie>(); }
    static bool IsLoadedNow() { return forms::instanceLoaded<frmprzegladanie>(); }
    frmprzegladanie();

    void WypelnijListe();
    CashBrowseCriteria Criteria() const;
    const std::vector<CashBrowseRow> &Rows() const { return rows_; }
    void cmdpokaz_Click();
    void cmdzmien_Click();
    void cmdusun_Click();
    void cmddrukuj_Click();
    void cmddrukgrupe_Click();

    forms::SSTab *zakladki = nullptr;
    forms::ComboBox *lstrodzaj = nullptr, *lstrok = nullptr, *lstmies = nullptr, *lstKasy = nullptr;
    forms::ControlArray<forms::OptionButton> optdata;
    forms::ControlArray<forms::TextBox> txtdata;
    forms::TextBox *txtkontrahent = nullptr;
    forms::Label *lblkontrahentid = nullptr;
    forms::ListBox *lstwynik = nullptr;
    forms::CommandButton *cmdszukaj = nullptr, *cmdwszyscy = nullptr, *cmdpokaz = nullptr, *cmddrukuj = nullptr,
                         *cmddrukgrupe = nullptr, *cmdzmien = nullptr, *cmdusun = nullptr, *cmdpomoc = nullptr,
                         *cmdkoniec = nullptr;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyDown(int &keyCode, int shift) override;

private:
    void tabChanged();
    void optionChosen();
    void openRow(int mode);
    bool mayChange(const QString &refusal) const;
    void printRow(std::size_t i);
    const CashBrowseRow *currentRow() const;
    std::vector<CashBrowseRow> rows_;   // parallel to lstwynik
    int listedKind_ = 0;                // the kind of the rows listed
};

} // namespace domelta
