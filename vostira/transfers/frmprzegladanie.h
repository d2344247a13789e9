#pragma once
// frmprzegladanie ("Przeglądanie"): the stored documents that match the criteria
// (common/browsewindow.h); one is shown or corrected in the transfer window, deleted with its
// amount given back, or printed again, alone or with the others selected.
#include "common/browsewindow.h"
#include "vostira/transfers/przegladanie.h"
#include <vector>

namespace vostira {

class frmprzegladanie : public common::BrowseWindow {
public:
    static frmprzegladanie &Instance() { return forms::instance<frmprzegladanie>(); }
    static bool IsLoadedNow() { return forms::instanceLoaded<frmprzegladanie>(); }
    frmprzegladanie();

    void RefreshResultList() { FillResultList(); }
    BrowseCriteria Criteria() const;
    const std::vector<BrowseLine> &Lines() const { return lines_; }

    forms::ComboBox *lstbank = nullptr;
    forms::Label *lblbankkonto = nullptr;

protected:
    void fillPeriodLists() override;
    void fillOwnCriteria() override;
    void pickPartner() override;
    void clearRows() override;
    QStringList findRows() override;
    std::size_t rowCount() const override { return lines_.size(); }
    void openRow(std::size_t row, int mode) override;
    void deleteRow(std::size_t row) override;
    void printRow(std::size_t row, bool inGroup) override;

private:
    std::vector<BrowseLine> lines_;
};

} // namespace vostira
