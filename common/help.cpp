#include "common/help.h"
#include "platform/forms/dialogs.h"
#include "platform/shell/shell.h"

namespace common {

bool clsPomoc::PokazPomoc(forms::Form *forma, const QString &page, const QString &topic)
{
    (void)forma;   // the desktop places the browser itself
    if (shell::OpenHelp(page, topic))
        return true;
    forms::MsgBox(QStringLiteral("Web Page Not Opened"), forms::vbOKOnly | forms::vbExclamation,
                  QStringLiteral("URL Failed"));
    return false;
}

} // namespace common
