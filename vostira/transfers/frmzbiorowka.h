#pragma once
// frmZbiorowka ("Zbiorówka"): the amounts of one day's bank transfers from one account, a
// working copy the user may change before the collective statement is printed. Nothing in it
// is written back to the database.
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/vb/currency.h"
#include <QStringList>
#include <vector>

namespace vostira {

// The account list of the transfer windows: "-Wszystkie-" first when asked, then the bank
// names of slots 1 to 40; the first entry selected.
void FillAccountList(forms::ComboBox &list, bool withAll = false);
// The account number of slot 1 to 40; empty outside.
QString AccountNumber(int slot);

// What the collective statement prints: the bank, the account number, the amounts as shown
// and the total as shown (the last element).
struct CollectiveStatement {
    QString bank, konto;
    QStringList lines;   // the amounts, then the total
    QString data;        // the day, as the window's date box holds it
};
CollectiveStatement &CollectiveStatementLines();

class frmZbiorowka : public forms::Form {
public:
    static frmZbiorowka &Instance() { return forms::instance<frmZbiorowka>(); }
    static bool IsLoadedNow() { return forms::instanceLoaded<frmZbiorowka>(); }
    frmZbiorowka();

    void LoadDayAmounts();
    const std::vector<vb::Currency> &Amounts() const { return amounts_; }
    vb::Currency Sum() const;

    forms::ComboBox *lstbank = nullptr;
    forms::Label *lblbankkonto = nullptr, *lblrazem = nullptr;
    forms::TextBox *txtdata = nullptr;
    forms::ListBox *lstkwoty = nullptr;
    forms::CommandButton *cmdnowa = nullptr, *cmdzmien = nullptr, *cmdusun = nullptr, *cmdZeruj = nullptr,
                         *cmdwystaw = nullptr, *cmdpomoc = nullptr, *cmdkoniec = nullptr;

protected:
    void Form_Load() override;

private:
    void ShowTotal();
    void addOrChange(int index);
    void reloadOnDate();
    std::vector<vb::Currency> amounts_;   // parallel to lstkwoty
};

} // namespace vostira
