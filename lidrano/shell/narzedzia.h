#pragma once
// FrmNarzedzia ("Narzędzia"): the working date and tax year, the closed period, the
// renumbering of a year's entries, the number of regular partners and the deletion of a year's
// documents or of whole dictionaries. Each tool is a plain function the window calls.
#include "common/record.h"
#include "lidrano/books/numbering.h"
#include "platform/forms/form.h"
#include "platform/forms/tabs.h"
#include <QString>
#include <array>
#include <vector>

namespace lidrano {

// The tools as data functions: each checks its input, writes, and reports what the window shows.

// The working date of the program from a typed date.
common::SaveResult ApplyWorkDate(const QString &text);
// Makes the year the working year: stores it and loads everything of the company session that
// belongs to the year (the next entry numbers, the VAT and lump-sum rates). A year whose tables
// the company does not have is refused. The window closes the other windows first and shows the
// year on the main window.
common::SaveResult ApplyTaxYear(int year);
common::SaveResult CheckTaxYear(int year);   // the refusal of ApplyTaxYear, nothing changed
// Stores the closed period; returns the month a renumbering should start from (1-12).
int ApplyClosedPeriod(int month, int year);
common::SaveResult ApplyFixedPartnerCount(const QString &text);

// What "Sortuj" renumbers: the ticked registers of the working year from the month.
struct RenumberRequest {
    int fromMonth = 1;
    bool ksiega = false;         // the KPiR, or the lump-sum record of a company without it
    bool ewidSprz = false;
    bool ewidZak = false;
    bool kilometrowka = false;
};
// The plans of the ticked registers, settled before anything changes (their questions are
// asked from them, before the work starts).
std::vector<lidrano::RenumberPlan> PlanRenumberYear(const RenumberRequest &request);
// Renumbers every plan that has rows and, when ticked, the mileage record, all in one
// transaction: a failure changes nothing and is raised. Reloads the next entry numbers after.
void RenumberYear(const std::vector<lidrano::RenumberPlan> &plans, const RenumberRequest &request,
                  const common::Progress &progress = {});
// Renumbers the mileage record (KM_ewid and KM_koszty) of the working year from the month;
// the caller holds the transaction.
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
    void sortuj();
};

} // namespace lidrano
