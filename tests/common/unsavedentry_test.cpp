// The question before a typed document is thrown away by closing its window: when it comes, and
// what each answer does, on a small entry window.
#include "common/unsavedentry.h"
#include "windows_support.h"

namespace commontest {

using forms::DialogScript;

// A window that meets the guard at three points: the button calls guard.Close(), each unload
// passes through Form_QueryUnload, and ok() is the save the guard runs when the answer is Yes. The
// tests read the outcome from stored and saves.
class frmWpis : public forms::Form {
public:
    frmWpis() : Form(QStringLiteral("frmWpis"))
    {
        using forms::Kind;
        createControls({
            {Kind::TextBox, "txtNumer", -1, "", 120, 120, 3000, 315},
            {Kind::ComboBox, "lstOpis", -1, "", 120, 480, 3000, 315},
            {Kind::CheckBox, "chkKorekta", -1, "Korekta", 120, 840, 2000, 255},
            {Kind::CommandButton, "cmdkoniec", -1, "&Koniec", 3300, 120, 1215, 375},
        });
        // Binding looks up controls by name, so it follows createControls and the names must match
        // those in the table.
        bind(txtNumer, QStringLiteral("txtNumer"));
        bind(lstOpis, QStringLiteral("lstOpis"));
        bind(chkKorekta, QStringLiteral("chkKorekta"));
        bind(cmdkoniec, QStringLiteral("cmdkoniec"));
        SetCaption(QStringLiteral("Wpis"));
        cmdkoniec->onClick = [this] { guard.Close(); };
    }
    // OK: stores a document with a number and empties the window; refuses one without.
    void ok()
    {
        // Counted before the refusal, so that a save which was tried and refused differs from one
        // never tried: saves is 1 while stored stays empty.
        ++saves;
        if (txtNumer->Text().isEmpty())
            return;
        stored << txtNumer->Text();
        txtNumer->SetText(QString());
        lstOpis->SetText(QString());
        // Comes after the boxes are emptied, since the state at this call is what later typing is
        // compared with. A refused save returns earlier and leaves the window dirty, which keeps
        // it open.
        guard.MarkClean();
    }
    forms::TextBox *txtNumer = nullptr;
    forms::ComboBox *lstOpis = nullptr;
    forms::CheckBox *chkKorekta = nullptr;
    forms::CommandButton *cmdkoniec = nullptr;
    // Built before the constructor's body runs, so the window has no controls yet when the guard
    // receives it.
    common::UnsavedEntryGuard guard{*this, [this] { ok(); }};
    QStringList stored;
    int saves = 0;

protected:
    // The guard sets cancel to keep the window open; unloadMode tells it whether the user is
    // closing the window.
    void Form_QueryUnload(int &cancel, int unloadMode) override { guard.QueryUnload(cancel, unloadMode); }
};

class UnsavedEntry : public Windows {};

TEST_F(UnsavedEntry, EachAnswerAndEachCause)
{
    struct Case {
        const char *name;
        std::function<void(frmWpis &)> type;   // what the user did after the window was emptied
        int cause;                             // -1: "Koniec"
        int answer;                            // 0: no question expected
        bool closes;
        QStringList stored;
    } cases[] = {
        {"untouched, Koniec", [](frmWpis &) {}, -1, 0, true, {}},
        {"untouched, close box", [](frmWpis &) {}, forms::vbFormControlMenu, 0, true, {}},
        {"typed and typed back", [](frmWpis &f) { f.txtNumer->SetText("FV"); f.txtNumer->SetText(""); }, -1, 0, true, {}},
        {"typed, Koniec, go back", [](frmWpis &f) { f.txtNumer->SetText("FV/1"); }, -1, forms::vbCancel, false, {}},
        {"typed, close box, go back", [](frmWpis &f) { f.txtNumer->SetText("FV/1"); }, forms::vbFormControlMenu,
         forms::vbCancel, false, {}},
        {"typed, Koniec, discard", [](frmWpis &f) { f.txtNumer->SetText("FV/1"); }, -1, forms::vbNo, true, {}},
        {"typed, Koniec, save", [](frmWpis &f) { f.txtNumer->SetText("FV/1"); }, -1, forms::vbYes, true, {"FV/1"}},
        {"only a mark ticked, close box, save refused", [](frmWpis &f) { f.chkKorekta->SetValue(forms::vbChecked); },
         forms::vbFormControlMenu, forms::vbYes, false, {}},
        {"description only, discard", [](frmWpis &f) { f.lstOpis->SetText("Zakup"); }, forms::vbFormControlMenu, forms::vbNo,
         true, {}},
        // The program ending and the code's own unloads are not the user's close: no question.
        {"typed, unloaded by code", [](frmWpis &f) { f.txtNumer->SetText("FV/1"); }, forms::vbFormCode, 0, true, {}},
        {"typed, session ends", [](frmWpis &f) { f.txtNumer->SetText("FV/1"); }, forms::vbAppWindows, 0, true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The script and its list of shown windows are shared, so a message from the case before
        // would be counted in this one.
        DialogScript::reset();
        frmWpis f;
        f.Show();
        // Without this call the guard would take nothing as typed and no question would come.
        f.guard.MarkClean();
        c.type(f);
        if (c.answer)
            DialogScript::expectMsgBox(c.answer);
        if (c.cause < 0)
            f.cmdkoniec->Click();
        else
            f.Unload(c.cause);
        EXPECT_EQ(f.IsLoaded(), !c.closes);
        EXPECT_EQ(f.stored, c.stored);
        if (c.answer) {
            ASSERT_EQ(DialogScript::shown().size(), 1u);
            EXPECT_EQ(DialogScript::last().prompt, common::UnsavedEntryText());
            EXPECT_EQ(DialogScript::last().title, QStringLiteral("Wpis"));
            EXPECT_EQ(DialogScript::last().buttonSet(), forms::vbYesNoCancel);
        } else {
            EXPECT_TRUE(DialogScript::shown().empty());
        }
        // Only Yes runs the save, and just once. With only the mark ticked there is no number, so
        // saves is 1, nothing is stored and the window stays.
        EXPECT_EQ(f.saves, c.answer == forms::vbYes ? 1 : 0);
        // After "go back" or a refused save the window is still loaded and dirty. This cause
        // closes it without a question, for which no answer is queued.
        f.Unload(forms::vbAppWindows);
    }
}

TEST_F(UnsavedEntry, AWindowNeverEmptiedHoldsNothingTyped)
{
    frmWpis f;
    f.Show();
    // MarkClean was never called, so there is no emptied state to compare this number with, and
    // closing asks nothing.
    f.txtNumer->SetText(QStringLiteral("FV/1"));
    EXPECT_FALSE(f.guard.Dirty());
    f.cmdkoniec->Click();
    EXPECT_FALSE(f.IsLoaded());
}

} // namespace commontest
