#pragma once
// frmprzegladanie ("Przeglądanie"): the stored documents that match the criteria
// (common/browsewindow.h); one is shown or corrected in the transfer window, deleted with its
// amount given back, or printed again, alone or with the others selected.
#include "common/browsewindow.h"
#include "vostira/transfers/przegladanie.h"

namespace vostira {

class frmprzegladanie : public common::BrowseWindow {
public:
    static frmprzegladanie &Instance() { return forms::instance<frmprzegladanie>(); }
    static bool IsLoadedNow() { return forms::instanceLoaded<frmprzegladanie>(); }
    frmprzegladanie();

    void RefreshResultList() { FillResultList(); }
    BrowseCriteria Criteria() const;
    // The document behind line i of lstwynik: its ID and kind (0 and 0 when it is gone).
    std::int32_t LineId(std::size_t i) const { return RowId(i); }
    std::int16_t LineKind(std::size_t i) const { return TransferBrowseKind(RowCells(i)); }

    forms::ComboBox *lstbank = nullptr;
    forms::Label *lblbankkonto = nullptr;

protected:
    void fillPeriodLists() override;
    void fillOwnCriteria() override;
    void pickPartner() override;
    RowQuery findRows() override;
    void openRow(std::size_t row, int mode) override;
    void deleteRow(std::size_t row) override;
    void printRow(std::size_t row, bool inGroup) override;
};

} // namespace vostira
