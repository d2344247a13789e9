#pragma once
// frmprzegladanie ("Przeglądanie"): the stored KP or KW documents, or the cash reports, of one
// register and period, optionally of one contractor (common/browsewindow.h). A row is shown or
// corrected in its own window, deleted with its corrections (kasa.h), or printed, alone or with
// the other rows selected. Correcting and deleting need the right the main window's Operacje
// menu carries.
#include "common/browsewindow.h"
#include "domelta/cash/przegladanie.h"
#include <functional>

namespace domelta {

// Opens a cash report in its window (tryb 1 correction, 2 viewing); the cash report's window
// sets it. Without one, the browse window says that the report window is not available.
using CashReportOpener = std::function<void(int tryb, std::int32_t id)>;
void SetCashReportOpener(CashReportOpener opener);

class frmprzegladanie : public common::BrowseWindow {
public:
    static frmprzegladanie &Instance() { return forms::instance<frmprzegladanie>(); }
    static bool IsLoadedNow() { return forms::instanceLoaded<frmprzegladanie>(); }
    frmprzegladanie();

    void WypelnijListe() { FillResultList(); }
    CashBrowseCriteria Criteria() const;
    // The row behind line i of lstwynik (its ID, kind and text); an empty row when it is gone.
    CashBrowseRow Row(std::size_t i) const { return CashBrowseRowOf(RowId(i), RowCells(i)); }

    forms::ComboBox *lstKasy = nullptr;

protected:
    void fillPeriodLists() override;
    void fillOwnCriteria() override;
    void pickPartner() override;
    RowQuery findRows() override;
    void openRow(std::size_t row, int mode) override;
    void deleteRow(std::size_t row) override;
    void printRow(std::size_t row, bool inGroup) override;
    bool mayChange(bool deleting) const override;

private:
    int listedKind_ = 0;                // the kind of the rows listed
};

} // namespace domelta
