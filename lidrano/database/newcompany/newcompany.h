#pragma once
// The database of a new company, made at once in the shape that the whole upgrade history gives
// a company made at version 1: the script written from the steps when the program was built,
// then the company's own name and the seed values of the day of its creation. The first opening
// then does only what every opening does (the years since the last year of the steps, the
// working year's tables), as for a company made at version 1 and upgraded step by step.
#include "common/progress.h"
#include "components/budowabazy.h"
#include "platform/vb/date.h"
#include <QString>
#include <functional>

namespace lidrano {

class clsBazaNowejFirmy : public components::IStrukturaBazy {
public:
    using Today = std::function<vb::Date()>;

    clsBazaNowejFirmy();
    // For tests: another calendar.
    explicit clsBazaNowejFirmy(Today today);

    // Makes `PlikBazy`, which must not exist yet, in one transaction: a creation cut short leaves
    // a file without a company's tables, never one that opens as a company; a failed one leaves
    // no file. A file that exists already, or a clock in a year whose tables the upgrade steps
    // make, gets what the version-1 builder gives (its missing tables and the seed), and the
    // opening runs the whole history. A name longer than the company's name column is refused
    // before anything is made. `Wersja` is not used.
    void CreateDatabase(const QString &PlikBazy, const QString &NazwaFirmy, const vb::Variant &Wersja) override;

    // Where the creation reports its progress; none by default.
    void SetProgress(common::Progress progress) { progress_ = std::move(progress); }

private:
    Today today_;
    common::Progress progress_;
};

} // namespace lidrano
