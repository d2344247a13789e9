#include "common/windowsetup.h"

#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "platform/forms/constants.h"
#include "platform/forms/form.h"

namespace common {

namespace {

// The key the attached handlers are kept under: the next load's set-up replaces them.
const char kWindowSetUpKeys = 0;

bool runWindowKey(forms::Form &form, const WindowKey &key, int &keyCode)
{
    if (keyCode != key.keyCode)
        return false;
    if (key.whileEnabled && !key.whileEnabled->Enabled())
        return false;
    keyCode = 0;
    if (key.leaveBoxFirst && !LeaveFocusedTextBox(form))
        return true;
    if (key.action)
        key.action();
    return true;
}

} // namespace

void SetUpWindow(forms::Form &form, const WindowSetUp &setUp)
{
    const bool sized = setUp.size.width > 0 || setUp.size.height > 0;
    switch (setUp.place) {
    case Placement::InMainWindow:
        if (sized)
            CenterInMainWindow(form, setUp.size.width, setUp.size.height);
        break;
    case Placement::OnScreen:
        if (sized)
            CenterOnScreen(form, setUp.size.width, setUp.size.height);
        break;
    case Placement::OnScreenIfNormal: CenterOnScreenIfNormal(form); break;
    }
    if (setUp.captions != ButtonCaptions::Unchanged)
        SetButtonCaptions(form, setUp.captions == ButtonCaptions::WithNewDelete);

    const bool keyDown = setUp.functionKeys != FunctionKeys::None || !setUp.keys.empty()
                         || setUp.enter == EnterKey::MovesOnAtKeyDown;
    const bool keyPress = setUp.enter == EnterKey::MovesOn;
    form.onFormKeyDown.detach(&kWindowSetUpKeys);
    form.onFormKeyPress.detach(&kWindowSetUpKeys);
    if (keyDown) {
        forms::Form *f = &form;
        form.onFormKeyDown.attach(
            [f, mode = setUp.functionKeys, keys = setUp.keys, enter = setUp.enter](int &keyCode, int) {
                if (keyCode == 0)
                    return;
                if (mode != FunctionKeys::None) {
                    keyCode = HandleFunctionKeys(*f, keyCode, int(mode));
                    if (keyCode == 0)
                        return;
                }
                for (const WindowKey &k : keys)
                    if (runWindowKey(*f, k, keyCode))
                        return;
                if (enter == EnterKey::MovesOnAtKeyDown && keyCode == forms::vbKeyReturn)
                    keyCode = EnterToNextControl(*f);
            },
            &kWindowSetUpKeys);
    }
    if (keyPress) {
        forms::Form *f = &form;
        form.onFormKeyPress.attach(
            [f](int &keyAscii) {
                if (keyAscii == forms::vbKeyReturn)
                    keyAscii = EnterToNextControl(*f);
            },
            &kWindowSetUpKeys);
    }
    if (keyDown || keyPress)
        form.SetKeyPreview(true);
}

} // namespace common
