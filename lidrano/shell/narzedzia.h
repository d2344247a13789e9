#pragma once
// FrmNarzedzia ("Narzędzia"): the working date and tax year, the closed period, the
// renumbering of a year's entries, the number of regular partners and the deletion of a year's
// documents or of whole dictionaries. Each tool is a plain function the window calls.
#include "platform/forms/form.h"
#include "platform/forms/tabs.h"
#include <QString>
#include <array>

namespace lidrano {

// Each returns false, after telling the user, when the input cannot be used; nothing changes then.
bool ApplyWorkDate(const QString &text);
// Closes the other windows, makes the year the working year, stores it and reloads everything
// that belongs to the year: the next entry numbers, the VAT and lump-sum rates, the main
// window's year label. A year whose tables the company does not have is refused.
bool ApplyTaxYear(int year);
// Stores the closed period; returns the month a renumbering should start from (1-12).
int ApplyClosedPeriod(int month, int year);
bool ApplyFixedPartnerCount(const QString &text);
// Renumbers the ticked registers of the working year from the month; reloads their counters.
void RenumberYear(int fromMonth, bool ksiega, bool ewidSprz, bool ewidZak, bool kilometrowka);
// Renumbers the mileage record (KM_ewid and KM_koszty) from the month in one transaction.
void RenumberKilometrowka(int fromMonth);

enum DeleteCategory { DelDokumenty = 0, DelKontrahenci = 1, DelRodzaje = 2, DelFirma = 3 };
// Deletes every ticked category in one transaction (documents of the given year); raises the
// database's error with nothing deleted. Returns the list of what was emptied, for the message.
QStringList DeleteCompanyData(int year, const std::array<bool, 4> &categories);

class FrmNarzedzia : public forms::Form {
public:
    static FrmNarzedzia &Instance() { return forms::instance<FrmNarzedzia>(); }
    FrmNarzedzia();
    ~FrmNarzedzia() override;

    forms::SSTab *Zakladki = nullptr;
    forms::TextBox *txtDataDzis = nullptr, *TxtStaliKontrahenciIle = nullptr;
    forms::ComboBox *lstrok = nullptr, *lstmiesiaczamk = nullptr, *lstrokzamk = nullptr, *lstmiesiacsort = nullptr,
                    *lstkasujrok = nullptr;
    forms::CommandButton *cmdzastosujdata = nullptr, *cmdzastosujrok = nullptr, *cmdZamknij = nullptr,
                         *cmdsortuj = nullptr, *cmdzastosujkontrahenci = nullptr, *cmdkasujdane = nullptr,
                         *cmdpomoc = nullptr, *cmdkoniec = nullptr;
    forms::CheckBox *chksortksiega = nullptr, *chksortewidsprz = nullptr, *chksortewidzakup = nullptr,
                    *ChkSortKilom = nullptr;
    forms::ControlArray<forms::OptionButton> optRodzajSort;
    forms::ControlArray<forms::CheckBox> chkcokasowac;

protected:
    void Form_Load() override;
    void Form_Unload(int &cancel) override;

private:
    void kasuj();
};

} // namespace lidrano
