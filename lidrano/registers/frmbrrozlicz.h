#pragma once
// frmbrrozlicz ("Rozliczenie sprzedaży bezrachunkowej"): a month's non-invoice sales of one kind
// of turnover split over the VAT rates by the structure of the month's purchases (brsettlement.h),
// shown in a grid whose amounts the user may correct, printed ("BR_rozlicz") and posted to the
// sales register and the KPiR through the frame "Księgowanie" (brposting.h).
#include "lidrano/registers/brsettlement.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include <vector>

namespace lidrano {

class frmbrrozlicz : public forms::Form {
public:
    static frmbrrozlicz &Instance() { return forms::instance<frmbrrozlicz>(); }
    static bool IsLoadedNow();
    frmbrrozlicz();

    // The grid's heading row and columns.
    void InitTabela();
    // Settles the month and group chosen; a query that fails shows its error and leaves nothing
    // to post or print.
    void Rozlicz();
    void cmdKsieguj_Click();
    void cmdZapisz_Click();
    void cmdDrukuj_Click();
    // The correction of the amount in the grid's current cell (net, VAT or gross of a rate line).
    void Tabela_DblClick();

    const BrSettlement &Settlement() const { return settlement_; }
    // The chosen month (1-12) and kind of turnover (its position, -1 none).
    int Month() const;
    int Group() const;

    forms::Label *Label1 = nullptr, *lbltyp = nullptr, *lblkwotabr = nullptr, *lblKomunikat = nullptr;
    forms::ComboBox *lstmiesiac = nullptr, *lstobroty = nullptr;
    forms::MSFlexGrid *Tabela = nullptr;
    forms::Frame *Ksiegowanie = nullptr;
    forms::TextBox *txtdata = nullptr, *txtnumer = nullptr, *txtopis = nullptr, *txtuwagi = nullptr;
    forms::CommandButton *cmdanuluj = nullptr, *cmdZapisz = nullptr, *cmdrozlicz = nullptr, *cmdKsieguj = nullptr,
                         *cmdDrukuj = nullptr, *cmdkoniec = nullptr;

protected:
    void Form_Load() override;

private:
    void fillGrid();
    void showSettled(bool settled);

    BrSettlement settlement_;
    std::vector<int> rowLine_;   // the line of each grid row, -1 for the heading and the total
    bool loading_ = false;
};

// The last day of a month of a year as dd-mm-yyyy: the proposed posting date.
QString BrLastDayOfMonth(int year, int month);

} // namespace lidrano
