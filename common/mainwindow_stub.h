#pragma once
// The main window until the program's own arrives with its menus, toolbar and status line: an
// empty multi-document frame with the program's caption and background, placed as the settings
// say. The start-up shows it when it is given no other main window.
#include "platform/forms/mdi.h"

namespace common {

class frmMainStub : public forms::MdiForm {
public:
    frmMainStub();

protected:
    void Form_Load() override;
};

} // namespace common
