#include "common/unsavedentry.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"

namespace common {

UnsavedEntryGuard::UnsavedEntryGuard(forms::Form &form, std::function<void()> save) : form_(form), save_(std::move(save)) {}

QStringList UnsavedEntryGuard::state() const
{
    // What the user can type or tick; labels and totals follow from these.
    QStringList out;
    for (forms::Control *c : form_.Controls()) {
        QString value;
        if (auto *t = dynamic_cast<forms::TextBox *>(c))
            value = t->Text();
        else if (auto *cb = dynamic_cast<forms::ComboBox *>(c))
            value = cb->Text() + u'\x1f' + QString::number(cb->ListIndex());
        else if (auto *lb = dynamic_cast<forms::ListBox *>(c))
            value = QString::number(lb->ListIndex());
        else if (auto *ch = dynamic_cast<forms::CheckBox *>(c))
            value = QString::number(ch->Value());
        else if (auto *o = dynamic_cast<forms::OptionButton *>(c))
            value = o->Value() ? QStringLiteral("1") : QStringLiteral("0");
        else
            continue;
        out << c->Name() + u'(' + QString::number(c->Index()) + u')' + u'=' + value;
    }
    return out;
}

void UnsavedEntryGuard::MarkClean()
{
    clean_ = state();
    marked_ = true;
}

bool UnsavedEntryGuard::Dirty() const { return marked_ && state() != clean_; }

QString UnsavedEntryText()
{
    return QStringLiteral("Wpisany dokument nie został zapisany. Czy zapisać go przed zamknięciem okna?\n\n"
                          "Tak - zapisz dokument, Nie - porzuć wpisane dane, Anuluj - wróć do dokumentu.");
}

bool UnsavedEntryGuard::MayClose()
{
    if (asking_ || !Dirty())
        return true;
    asking_ = true;
    const int answer = forms::MsgBox(UnsavedEntryText(), forms::vbYesNoCancel | forms::vbQuestion, form_.Caption());
    bool close = answer == forms::vbNo;
    if (answer == forms::vbYes && save_) {
        try {
            save_();
        } catch (...) {
            asking_ = false;
            throw;
        }
        // The save empties the window when it stored the document; anything left was not stored.
        close = !Dirty();
    }
    asking_ = false;
    return close;
}

void UnsavedEntryGuard::Close()
{
    if (MayClose()) {
        asking_ = true;   // asked already: the unload's own query lets it through
        form_.Unload();
        asking_ = false;
    }
}

void UnsavedEntryGuard::QueryUnload(int &cancel, int unloadMode)
{
    if (unloadMode == forms::vbFormControlMenu && !MayClose())
        cancel = 1;
}

} // namespace common
