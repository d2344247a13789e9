#pragma once
// The question an entry window asks before a typed, unsaved document is thrown away by closing
// the window ("Koniec", its access key, the close box, Ctrl+F4): save it, discard it, or go back
// to it. The window marks the moments it holds nothing of the user's (after it is emptied, after
// a stored document is loaded, after a save); whatever its boxes hold differently from then on
// was typed.
#include <QStringList>
#include <functional>

namespace forms {
class Form;
}

namespace common {

class UnsavedEntryGuard {
public:
    // `save` is the window's own OK: the window is empty (and marked clean) when it stored the
    // document, and holds it still when a check stopped the save.
    UnsavedEntryGuard(forms::Form &form, std::function<void()> save);

    void MarkClean();
    bool Dirty() const;
    // True when the window may close: nothing typed, the document stored, or the user's
    // "Nie" (discard); false on "Anuluj" and on a save that did not store the document.
    bool MayClose();
    // "Koniec": MayClose, then the window is unloaded.
    void Close();
    // The window's QueryUnload: the close box and Ctrl+F4 ask too.
    void QueryUnload(int &cancel, int unloadMode);

private:
    QStringList state() const;
    forms::Form &form_;
    std::function<void()> save_;
    QStringList clean_;
    bool marked_ = false;   // a window never emptied holds nothing typed
    bool asking_ = false;
};

// "Wpisany dokument nie został zapisany. ..."
QString UnsavedEntryText();

} // namespace common
