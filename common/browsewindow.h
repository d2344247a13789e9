#pragma once
// The browse window of the stored documents that vostira (transfers) and domelta (cash
// documents) share: a tab of criteria (the kind, a year, a month of every year or a range of
// days, a contractor, and a list of the program's own below them) and a tab with the result
// list, beside a column of buttons that show, correct, delete and print the current line or
// print every selected one. The lines run parallel to the program's rows; what a line stands
// for, how the rows are found, shown, deleted and printed, is the program's (the overrides
// below). Esc presses "&Drukuj", the window's cancel button. The list shows its lines from a
// keyset of the rows (common/keysetsource.h): the first screen is read when the list is made,
// the other lines as the list reaches them.
#include "common/browseperiod.h"
#include "common/keysetsource.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/tabs.h"
#include "platform/vb/date.h"
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace common {

class BrowseWindow : public forms::Form {
public:
    // What one program's window holds of its own.
    struct Design {
        QStringList kinds;                             // lstrodzaj, the list index is the kind chosen
        std::vector<forms::ControlRow> ownCriteria;    // on tab 0, below the contractor
        QString helpTopic;
    };

    // The row actions, as the buttons run them.
    void cmdpokaz_Click();
    void cmdzmien_Click();
    void cmdusun_Click();
    void cmddrukuj_Click();
    void cmddrukgrupe_Click();

    // The period chosen; a day box that holds no date gives the null date.
    BrowsePeriod Period() const;
    // The contractor chosen (the hidden label's ID); none for every contractor.
    std::optional<std::int32_t> ChosenPartner() const;
    // The rows listed: their lines are read as the list reaches them (none before a listing or
    // after a failed one).
    KeysetGridSource *Source() const { return rows_.get(); }

    forms::SSTab *zakladki = nullptr;
    forms::ComboBox *lstrodzaj = nullptr, *lstrok = nullptr, *lstmies = nullptr;
    forms::ControlArray<forms::OptionButton> optdata;
    forms::ControlArray<forms::TextBox> txtdata;
    forms::TextBox *txtkontrahent = nullptr;
    forms::Label *lblkontrahentid = nullptr;
    forms::ListBox *lstwynik = nullptr;
    forms::CommandButton *cmdszukaj = nullptr, *cmdwszyscy = nullptr, *cmdpokaz = nullptr, *cmddrukuj = nullptr,
                         *cmddrukgrupe = nullptr, *cmdzmien = nullptr, *cmdusun = nullptr, *cmdpomoc = nullptr,
                         *cmdkoniec = nullptr;

protected:
    BrowseWindow(const QString &name, const Design &design);

    // Lists the rows the criteria find (the lines first cleared): nothing for a range of days
    // without two dates; a failed query is shown and leaves the list empty. The first screen is
    // read at once, the keys of the rest once control is back in the event loop.
    void FillResultList();

    // The stored row behind a line: its key, and the cells the program's query made of it (the
    // line first); empty cells when the row is gone.
    std::int32_t RowId(std::size_t row) const;
    QStringList RowCells(std::size_t row) const;

    void Form_Load() override;
    void Form_Activate() override;

    // ---- The program's part
    // Fills the year and month lists (at the load, before the day boxes get today's date).
    virtual void fillPeriodLists() = 0;
    // Fills its own criteria (at the load, after the day boxes).
    virtual void fillOwnCriteria() = 0;
    // Opens the contractors' window to pick one for the criteria.
    virtual void pickPartner() = 0;
    // The rows the criteria find, in the order listed: the query (its key the row's ID) and the
    // cells of a row, the line's text first.
    struct RowQuery {
        KeysetQuery query;
        KeysetGridSource::RowCells cells;
    };
    virtual RowQuery findRows() = 0;
    // Shows the row (mode 2) or opens it for correction (mode 1).
    virtual void openRow(std::size_t row, int mode) = 0;
    // Deletes the row the user confirmed; shows its own failure.
    virtual void deleteRow(std::size_t row) = 0;
    // Prints the row: alone (with the copies dialog) or as one of a group (straight to the printer).
    virtual void printRow(std::size_t row, bool inGroup) = 0;
    // Whether the user may correct (or delete) a row; a refusal is shown here. All may by default.
    virtual bool mayChange(bool deleting) const;

private:
    void tabChanged();
    void optionChosen();
    // The current line when it stands for a row; none otherwise.
    std::optional<std::size_t> currentRow() const;
    QString helpTopic_;
    std::shared_ptr<KeysetGridSource> rows_;   // behind lstwynik
};

} // namespace common
