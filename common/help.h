#pragma once
// Opening a page of the program's help in the user's own browser.
#include <QString>

namespace forms {
class Form;
}

namespace common {

// The help-page object of the windows. The page is a file of the program's folder, opened at
// the topic (an anchor of the page) by the desktop's handler for web pages. When it cannot be
// opened the user is told and the program goes on.
class clsPomoc {
public:
    // True when the page was handed to the browser. `forma` is the window that asks for help.
    bool PokazPomoc(forms::Form *forma, const QString &page, const QString &topic);
};

} // namespace common
