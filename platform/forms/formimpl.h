#pragma once

// What the parts of the form's implementation share: the list of loaded forms, the active one,
// and the pointer shapes. Internal to platform/forms.

#include <QPointer>
#include <Qt>
#include <vector>

namespace forms {

class Form;

namespace detail {

// Every loaded form, in the order they loaded.
std::vector<Form *> &loadedForms();

// The form whose window the user works in; nullptr when none of them is active.
QPointer<Form> &activeForm();

// The Qt cursor of a VB MousePointer value.
Qt::CursorShape cursorFor(int pointer);

} // namespace detail

} // namespace forms
