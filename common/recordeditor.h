#pragma once
// The window side of the dictionary and data windows: one helper that gives a window its
// control-to-column table, its browse and edit states and its five standard buttons "&Nowy",
// "&Zmień", "&Usuń", "&OK", "&Anuluj". The window makes its controls, names its data functions
// and hands both to a RecordEditor; the editor does the rest the same way in every window:
//
//   Browsing   the list and "Nowy", "Zmień", "Usuń" are enabled, the panels with the boxes and
//              "OK", "Anuluj" are not; choosing a row of the list shows it in the boxes.
//   Adding     after "Nowy": the boxes are cleared (to their emptyText) and enabled.
//   Changing   after "Zmień": the shown row's boxes are enabled. With no row chosen, a beep.
//   "OK"       checks the tagged boxes (CheckFormFields), reads the boxes into a Record, calls
//              the save; a refused or failed save is shown (the message, the box at fault
//              focused) and the window stays in its state; a good one goes back to browsing
//              and fills the list again (or, with a `line` function, puts the one row written
//              in its place).
//   "Anuluj"   back to browsing, the stored row shown again; nothing is written.
//   "Usuń"     with a row chosen: "Jesteś pewien że chcesz usunąć - " + its line, titled
//              "Uwaga"; on Yes the remove function; the row leaves the list.
//
// A window without a list (the company data, the settings) edits its one record: the editor
// loads it with id 0 and saves it with id 0, and has no "Nowy" or "Usuń".
//
//   // frmWspolnicy's constructor, after createControls and bind:
//   editor_ = std::make_unique<common::RecordEditor>(*this, kWspolnicy,
//       common::RecordEditor::Controls{.list = lstwspol, .panels = {Frame1}, .firstField = txtNazwisko},
//       common::RecordEditor::Data{
//           .rows = [] { return LoadWspolnicyItems(); },
//           .load = [](std::int32_t id) { return LoadWspolnik(id); },
//           .save = [](std::int32_t id, const common::Record &r) { return SaveWspolnik(id, r); },
//           .remove = [](std::int32_t id) { return DeleteWspolnik(id); },
//       });
//   // its Form_Load:
//   editor_->Start();
//
// The editor attaches its handlers to the buttons' and the list's Click (forms/event.h): a
// window may still add its own. Keys are the window's: F10 presses "OK" through
// HandleFunctionKeys, Esc presses "Anuluj" as the form's Cancel button.
#include "common/record.h"
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace forms {
class Form;
class Control;
class ListControl;
} // namespace forms

namespace common {

// ---- The boxes of a table and a Record (used by the editor; usable on their own)

// The control of a binding (the element of its array when it has an index); raises when the
// form has no such control.
forms::Control *ControlOf(const forms::Form &form, const FieldBinding &field);
// Every bound control shows its value: texts and numbers as text, dates as dd-mm-yyyy, Null as
// the binding's emptyText, a check box ticked for 1, a list at the stored position (the first
// entry for one outside the list). A column the record does not hold leaves its control alone.
void ShowRecord(const forms::Form &form, FieldTable fields, const Record &record);
// The controls' contents as a Record: the text of a box, 1 or 0 for a check box, the position in
// a list. PrepareRecord (inside the save) turns the texts into values.
Record ReadControls(const forms::Form &form, FieldTable fields);
// Every bound control to its emptyText (unticked, the first entry of a list).
void ClearControls(const forms::Form &form, FieldTable fields);
// A save that did not go through: a refused one shows its message (titled, or with the
// program's title) and focuses and selects the control of its column; a failed one shows the
// error box with the database's number and text. Nothing for a good one.
void ShowSaveResult(const forms::Form &form, FieldTable fields, const SaveResult &result);

enum class EditState { Browsing, Adding, Changing };

class RecordEditor {
public:
    // The controls the editor drives besides the bound boxes. The buttons are found on the form by
    // their standard names cmdnowy, cmdzmien, cmdusun, cmdok, cmdanuluj; a window without one
    // of them simply lacks it.
    struct Controls {
        forms::ListControl *list = nullptr;      // the rows (list or combo box); null: one record, no list
        std::vector<forms::Control *> panels;    // frames or pages with the boxes: enabled only while editing
        forms::Control *firstField = nullptr;    // gets the focus when editing starts
        forms::Control *browseFocus = nullptr;   // gets the focus when browsing starts; null: the list
    };

    // Which row is chosen after the list was filled again.
    enum class Choice { None, First, Written };

    // The window's data functions; rows, remove and the hooks may be left empty.
    struct Data {
        std::function<std::vector<IdName>()> rows;                          // the list: key and line, in order
        // The line of one row as rows() lists it, or none when it is not listed. Given, a save
        // puts the row written in its place instead of reading the whole list again; rows() must
        // then list the rows in the text order of their lines (vb::CompareText), then of their keys.
        std::function<std::optional<IdName>(std::int32_t id)> line;
        std::function<Record(std::int32_t id)> load;                        // the stored row (id 0: the one record)
        std::function<SaveResult(std::int32_t id, const Record &values)> save;  // id 0: a new row (or the one record)
        std::function<SaveResult(std::int32_t id)> remove;
        // Before "Nowy" or "Zmień" starts editing (a warning to show); false keeps browsing.
        std::function<bool(EditState next)> beforeEdit;
        // After a good save or delete: reload what the program keeps of the table.
        std::function<void()> changed;
        // After the list was filled or a row removed from it (the window's id list follows).
        std::function<void(const std::vector<std::int32_t> &ids)> listed;
        Choice afterSave = Choice::Written;
        Choice afterDelete = Choice::None;
    };

    RecordEditor(forms::Form &form, FieldTable fields, Controls controls, Data data);
    ~RecordEditor();
    RecordEditor(const RecordEditor &) = delete;
    RecordEditor &operator=(const RecordEditor &) = delete;

    // Fills the list (or shows the one record) and enters browsing. The window's load calls it.
    void Start();

    // ---- The buttons (the window's public handlers call these)
    void New();
    void Change();
    bool Ok();       // true when the save went through
    void Cancel();
    void Delete();
    // The windows' own "lock" procedures: locked is Anuluj, unlocked is Zmień.
    void SetLocked(bool locked);

    // ---- State
    EditState State() const { return state_; }
    bool Editing() const { return state_ != EditState::Browsing; }
    // The key of the row chosen in the list; 0 with none chosen (or without a list).
    std::int32_t SelectedId() const;
    const std::vector<std::int32_t> &Ids() const { return ids_; }

    // Chooses the row with that key in the list, as a click on it does (the row is shown); false
    // when no row has it.
    bool ChooseRow(std::int32_t id);
    // Fills the list again from rows() and chooses the row with that key (none: no row chosen).
    void Refill(std::int32_t choose = 0);
    // Shows the chosen row (the one record) from the database, the boxes cleared first.
    void ShowSelected();
    // Browsing (true) or editing (false) look: panels, list, buttons, focus.
    void SetBrowsing(bool browsing);
    const Record &Shown() const { return shown_; }

private:
    void choose(int position);
    // The list changed by one row: the row of that key, as it is listed now, in its place.
    void placeRow(std::int32_t id, const std::optional<IdName> &row);
    forms::Control *button(const char *name) const;

    forms::Form &form_;
    FieldTable fields_;
    Controls controls_;
    Data data_;
    EditState state_ = EditState::Browsing;
    std::vector<std::int32_t> ids_;
    Record shown_;
};

} // namespace common
