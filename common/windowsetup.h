#pragma once
// The one call a window's load makes to set itself up: where it stands, the captions of its
// standard buttons, and the keys it takes (Enter moves on, F10 saves, F5-F8 turn the pages, a
// key presses a button or runs an action). The keys are attached to the form
// (Form::onFormKeyDown/onFormKeyPress) and turn KeyPreview on; calling it again on the next load
// replaces them. A window with keys of its own still overrides Form_KeyDown, which runs after.
//
//   void frmksiegawpis::Form_Load()
//   {
//       common::SetUpWindow(*this, {.size = {9700, 9500},
//                                   .captions = common::ButtonCaptions::Plain,
//                                   .enter = common::EnterKey::MovesOn,
//                                   .keys = {{forms::vbKeyF10, [this] { cmdok_Click(); }}}});
//       ...
//   }
#include <functional>
#include <vector>

namespace forms {
class Form;
class CommandButton;
} // namespace forms

namespace common {

// A window's design size, twips; 0 by 0 leaves the window where and as large as it is.
struct DesignSize {
    double width = 0;
    double height = 0;
};

enum class ButtonCaptions {
    Unchanged,
    Plain,           // SetButtonCaptions(form, false)
    WithNewDelete,   // SetButtonCaptions(form, true)
};

enum class EnterKey {
    Unchanged,
    // KeyPress: Enter moves to the next control (EnterToNextControl); on a button it presses it.
    MovesOn,
    // The same, taken at KeyDown, before the focused control sees the key.
    MovesOnAtKeyDown,
};

// The function keys of HandleFunctionKeys.
enum class FunctionKeys {
    None,
    PageKeys = 1,           // F5-F8: first, previous, next, last page of Zakladki
    OkOnF10 = 3,            // F10 presses an enabled cmdok
    OkOnF10AndPageKeys = 4, // both
};

// A key (KeyDown code) that runs an action. The key is taken (set to 0) whenever the action
// runs or is stopped by the box check.
struct WindowKey {
    int keyCode = 0;
    std::function<void()> action;
    // Only while this button is enabled; while it is not, the key passes on as if unbound.
    const forms::CommandButton *whileEnabled = nullptr;
    // The text box that has the focus is left first, as a click on a button would leave it
    // (LeaveFocusedTextBox); when its check refuses the text the action does not run.
    bool leaveBoxFirst = false;
};

enum class Placement {
    // With a size: centred in the main window's client area (CenterInMainWindow, which raises
    // the busy count that the load lowers at its end).
    InMainWindow,
    // With a size: centred over the main window or the screen (CenterOnScreen).
    OnScreen,
    // Its own size, centred on the screen while in the normal state (CenterOnScreenIfNormal).
    OnScreenIfNormal,
};

struct WindowSetUp {
    DesignSize size;
    Placement place = Placement::InMainWindow;
    ButtonCaptions captions = ButtonCaptions::Unchanged;
    EnterKey enter = EnterKey::Unchanged;
    FunctionKeys functionKeys = FunctionKeys::None;
    std::vector<WindowKey> keys;
};

void SetUpWindow(forms::Form &form, const WindowSetUp &setUp);

} // namespace common
