#include "common/recordeditor.h"
#include "common/dictionaries.h"
#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/settings.h"
#include "common/strings.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"
#include "platform/vb/vbfunc.h"
#include <algorithm>

namespace common {

namespace {

QString editorColumnOf(const FieldBinding &f) { return QString::fromLatin1(f.column); }

QString shownText(const FieldBinding &f, const vb::Variant &v)
{
    if (v.isNull() || v.isEmpty())
        return QString::fromUtf8(f.emptyText);
    if (f.kind == FieldKind::Date)
        return FormatDate(v);
    return vb::CStr(v);
}

// A check box whose emptyText is "1" is ticked when there is no value.
bool ticksWhenEmpty(const FieldBinding &f) { return QLatin1String(f.emptyText) == QLatin1String("1"); }

void setListPosition(forms::ListControl &list, int position)
{
    const int n = list.ListCount();
    list.SetListIndex(position >= 0 && position < n ? position : (n > 0 ? 0 : -1));
}

void focus(forms::Control *c)
{
    if (!c || !c->CanTakeFocus())
        return;
    try {
        c->SetFocus();
    } catch (const vb::VbError &) {
    }
}

} // namespace

// ---- The boxes of a table

forms::Control *ControlOf(const forms::Form &form, const FieldBinding &field)
{
    return form.control(QString::fromLatin1(field.control), field.index);
}

void ShowRecord(const forms::Form &form, FieldTable fields, const Record &record)
{
    for (const FieldBinding &f : fields) {
        if (!record.contains(editorColumnOf(f)))
            continue;
        const vb::Variant v = record.value(editorColumnOf(f));
        forms::Control *c = ControlOf(form, f);
        if (auto *check = dynamic_cast<forms::CheckBox *>(c)) {
            bool on = ticksWhenEmpty(f);
            try {
                if (!v.isNull() && !v.isEmpty())
                    on = v.holds<bool>() ? v.toBool() : vb::CLng(v) == 1;
            } catch (const vb::VbError &) {
            }
            check->SetValue(on ? forms::vbChecked : forms::vbUnchecked);
        } else if (auto *list = dynamic_cast<forms::ListControl *>(c); list && f.kind == FieldKind::ListIndex) {
            int position = 0;
            try {
                position = v.isNull() ? 0 : vb::CLng(v);
            } catch (const vb::VbError &) {
            }
            setListPosition(*list, position);
        } else {
            c->SetText(shownText(f, v));
        }
    }
}

Record ReadControls(const forms::Form &form, FieldTable fields)
{
    Record r;
    for (const FieldBinding &f : fields) {
        forms::Control *c = ControlOf(form, f);
        if (auto *check = dynamic_cast<forms::CheckBox *>(c))
            r.set(editorColumnOf(f), std::int32_t(check->Value() == forms::vbChecked ? 1 : 0));
        else if (auto *list = dynamic_cast<forms::ListControl *>(c); list && f.kind == FieldKind::ListIndex)
            r.set(editorColumnOf(f), std::int32_t(std::max(0, list->ListIndex())));
        else
            r.set(editorColumnOf(f), c->Text());
    }
    return r;
}

void ClearControls(const forms::Form &form, FieldTable fields)
{
    for (const FieldBinding &f : fields) {
        forms::Control *c = ControlOf(form, f);
        if (auto *check = dynamic_cast<forms::CheckBox *>(c))
            check->SetValue(ticksWhenEmpty(f) ? forms::vbChecked : forms::vbUnchecked);
        else if (auto *list = dynamic_cast<forms::ListControl *>(c); list && f.kind == FieldKind::ListIndex)
            setListPosition(*list, 0);
        else
            c->SetText(QString::fromUtf8(f.emptyText));
    }
}

void ShowSaveResult(const forms::Form &form, FieldTable fields, const SaveResult &result)
{
    if (result.ok)
        return;
    if (result.error != 0) {
        ShowTrappedError(result.error, result.message);
        return;
    }
    forms::Control *box = nullptr;
    for (const FieldBinding &f : fields)
        if (editorColumnOf(f).compare(result.column, Qt::CaseInsensitive) == 0) {
            box = ControlOf(form, f);
            break;
        }
    if (box)
        focus(box);
    // A refusal without a text was the user's own answer to a question: nothing more is said.
    if (!result.message.isEmpty())
        forms::MsgBox(result.message, forms::vbOKOnly | forms::vbExclamation,
                      result.title.isEmpty() ? CurrentProgram().productName : result.title);
    if (box)
        SelectAllText(*box);
}

// ---- RecordEditor

RecordEditor::RecordEditor(forms::Form &form, FieldTable fields, Controls controls, Data data)
    : form_(form), fields_(fields), controls_(std::move(controls)), data_(std::move(data))
{
    auto on = [this](const char *name, std::function<void()> f) {
        if (forms::Control *b = button(name))
            b->onClick.attach(std::move(f), this);
    };
    on("cmdnowy", [this] { New(); });
    on("cmdzmien", [this] { Change(); });
    on("cmdusun", [this] { Delete(); });
    on("cmdok", [this] { Ok(); });
    on("cmdanuluj", [this] { Cancel(); });
    if (controls_.list)
        controls_.list->onClick.attach(
            [this] {
                if (!Editing())
                    ShowSelected();
            },
            this);
}

RecordEditor::~RecordEditor()
{
    // The form may outlive its editor (a window that makes a new one): no handler may call back.
    for (const char *name : {"cmdnowy", "cmdzmien", "cmdusun", "cmdok", "cmdanuluj"})
        if (forms::Control *b = button(name))
            b->onClick.detach(this);
    if (controls_.list)
        controls_.list->onClick.detach(this);
}

forms::Control *RecordEditor::button(const char *name) const
{
    try {
        return form_.findControl(QString::fromLatin1(name));
    } catch (const vb::VbError &) {
        return nullptr;   // an array of that name: not a standard button
    }
}

void RecordEditor::Start()
{
    state_ = EditState::Browsing;
    if (controls_.list)
        Refill();
    else
        ShowSelected();
    SetBrowsing(true);
}

std::int32_t RecordEditor::SelectedId() const
{
    if (!controls_.list)
        return 0;
    const int i = controls_.list->ListIndex();
    return i >= 0 && i < int(ids_.size()) ? ids_[size_t(i)] : 0;
}

void RecordEditor::choose(int position)
{
    forms::ListControl *list = controls_.list;
    if (position < 0 || position >= list->ListCount()) {
        list->SetListIndex(-1);
        ShowSelected();
        return;
    }
    if (list->ListIndex() == position)
        ShowSelected();
    else
        list->SetListIndex(position);   // its Click shows the row
}

bool RecordEditor::ChooseRow(std::int32_t id)
{
    if (!controls_.list || id == 0)
        return false;
    const auto it = std::find(ids_.begin(), ids_.end(), id);
    if (it == ids_.end())
        return false;
    choose(int(it - ids_.begin()));
    return true;
}

void RecordEditor::Refill(std::int32_t chooseId)
{
    if (!controls_.list)
        return;
    forms::ListControl *list = controls_.list;
    std::vector<IdName> rows;
    try {
        if (data_.rows)
            rows = data_.rows();
    } catch (...) {
        ShowTrappedError();
    }
    list->SetListIndex(-1);
    list->Clear();
    ids_.clear();
    for (const IdName &r : rows) {
        list->AddItem(r.nazwa);
        ids_.push_back(r.id);
    }
    if (data_.listed)
        data_.listed(ids_);
    int position = -1;
    for (size_t i = 0; i < ids_.size(); ++i)
        if (chooseId != 0 && ids_[i] == chooseId)
            position = int(i);
    choose(position);
}

void RecordEditor::placeRow(std::int32_t id, const std::optional<IdName> &row)
{
    forms::ListControl *list = controls_.list;
    list->SetListIndex(-1);
    const auto was = std::find(ids_.begin(), ids_.end(), id);
    if (was != ids_.end()) {
        const int position = int(was - ids_.begin());
        list->RemoveItem(position);
        RemoveArrayItem(ids_, position);
    }
    if (row) {
        // The first line after it in the list's order: a greater text, or the same text and a
        // greater key.
        int lo = 0, hi = int(ids_.size());
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            const int c = vb::CompareText(list->List(mid), row->nazwa);
            if (c > 0 || (c == 0 && ids_[size_t(mid)] > id))
                hi = mid;
            else
                lo = mid + 1;
        }
        list->AddItem(row->nazwa, lo);
        ids_.insert(ids_.begin() + lo, id);
    }
    if (data_.listed)
        data_.listed(ids_);
}

void RecordEditor::ShowSelected()
{
    ClearControls(form_, fields_);
    shown_ = Record();
    const std::int32_t id = SelectedId();
    if (controls_.list && id == 0)
        return;
    try {
        if (data_.load)
            shown_ = data_.load(id);
    } catch (...) {
        ShowTrappedError();
        return;
    }
    ShowRecord(form_, fields_, shown_);
}

void RecordEditor::SetBrowsing(bool browsing)
{
    if (browsing)
        state_ = EditState::Browsing;
    for (forms::Control *p : controls_.panels)
        p->SetEnabled(!browsing);
    if (controls_.list)
        controls_.list->SetEnabled(browsing);
    for (const char *name : {"cmdnowy", "cmdzmien", "cmdusun"})
        if (forms::Control *b = button(name))
            b->SetEnabled(browsing);
    for (const char *name : {"cmdok", "cmdanuluj"})
        if (forms::Control *b = button(name))
            b->SetEnabled(!browsing);
    focus(browsing ? (controls_.browseFocus ? controls_.browseFocus : controls_.list) : controls_.firstField);
}

void RecordEditor::New()
{
    if (Editing() || !data_.save)
        return;
    if (data_.beforeEdit && !data_.beforeEdit(EditState::Adding))
        return;
    state_ = EditState::Adding;
    ClearControls(form_, fields_);
    SetBrowsing(false);
}

void RecordEditor::Change()
{
    if (Editing())
        return;
    if (controls_.list && SelectedId() == 0) {
        forms::Beep();
        return;
    }
    if (data_.beforeEdit && !data_.beforeEdit(EditState::Changing))
        return;
    state_ = EditState::Changing;
    SetBrowsing(false);
}

bool RecordEditor::Ok()
{
    if (!Editing() || !data_.save)
        return false;
    if (CheckFormFields(form_))
        return false;
    const std::int32_t id = state_ == EditState::Adding ? 0 : SelectedId();
    SaveResult result;
    try {
        result = data_.save(id, ReadControls(form_, fields_));
    } catch (...) {
        result = SaveResult::Failed();
    }
    if (!result.ok) {
        ShowSaveResult(form_, fields_, result);
        return false;
    }
    SetBrowsing(true);
    if (controls_.list) {
        const std::int32_t written = result.id ? result.id : id;
        const std::int32_t chosen = data_.afterSave == Choice::Written ? written : 0;
        bool placed = false;
        if (data_.line) {
            try {
                placeRow(written, data_.line(written));
                placed = true;
            } catch (...) {
                // the whole list is read again below
            }
        }
        if (placed) {
            const auto it = std::find(ids_.begin(), ids_.end(), chosen);
            choose(chosen != 0 && it != ids_.end() ? int(it - ids_.begin()) : -1);
        } else {
            Refill(chosen);
        }
        if (data_.afterSave == Choice::First && !ids_.empty())
            choose(0);
    } else {
        ShowSelected();
    }
    if (data_.changed)
        data_.changed();
    return true;
}

void RecordEditor::Cancel()
{
    if (!Editing())
        return;
    SetBrowsing(true);
    ShowSelected();
}

void RecordEditor::SetLocked(bool locked)
{
    if (locked)
        Cancel();
    else
        Change();
}

void RecordEditor::Delete()
{
    forms::ListControl *list = controls_.list;
    const std::int32_t id = SelectedId();
    if (Editing() || !list || !data_.remove)
        return;
    if (id == 0) {
        forms::Beep();
        return;
    }
    const int position = list->ListIndex();
    if (forms::MsgBox(LoadResString(res::AskDelete) + list->List(position), forms::vbYesNo | forms::vbQuestion,
                      LoadResString(res::TitleAttention)) != forms::vbYes)
        return;
    SaveResult result;
    try {
        result = data_.remove(id);
    } catch (...) {
        result = SaveResult::Failed();
    }
    if (!result.ok) {
        ShowSaveResult(form_, fields_, result);
        return;
    }
    list->SetListIndex(-1);
    list->RemoveItem(position);
    RemoveArrayItem(ids_, position);
    if (data_.listed)
        data_.listed(ids_);
    choose(data_.afterDelete == Choice::First ? 0 : -1);
    SetBrowsing(true);
    if (data_.changed)
        data_.changed();
}

} // namespace common
