#pragma once
// The period dialog of the print-outs, answering as a test sets it.
#include "common/uihooks.h"

namespace mileagetest {

// The period dialog answering as set: 0 cancelled, 1 the year, 2 the month (1-12).
class FakeRange : public common::DateRangeDialog {
public:
    FakeRange(int option, int month, bool *shown) : option_(option), month_(month), shown_(shown) {}
    void SetOptionEnabled(int option, bool enabled) override { enabled_[option] = enabled; }
    void SelectOption(int option) override { selected_ = option; }
    bool ShowModal() override
    {
        *shown_ = true;
        if (option_ == 0)
            return false;
        selected_ = option_ - 1;
        return enabled_[selected_];
    }
    int SelectedOption() const override { return selected_; }
    QString YearText() const override { return QStringLiteral("2023"); }
    int MonthIndex() const override { return month_ - 1; }
    QString DateText(int) const override { return QString(); }

private:
    int option_, month_;
    bool *shown_;
    bool enabled_[3] = {false, false, false};
    int selected_ = 0;
};

} // namespace mileagetest
