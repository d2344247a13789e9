#include "lidrano/jpk/writewithmessage.h"
#include "common/messages.h"
#include "lidrano/jpk/xmlwriter.h"
#include "platform/forms/dialogs.h"

namespace lidrano::jpk {

std::optional<QString> WriteWithMessage(const std::function<QString()> &write, const QString &heading)
{
    common::SetBusyCursor(0);
    try {
        QString path = write();
        common::SetBusyCursor(-1);
        return path;
    } catch (const JpkError &e) {
        common::SetBusyCursor(-1);
        forms::MsgBox(heading + e.text(), forms::vbOKOnly | forms::vbExclamation);
    } catch (...) {
        common::SetBusyCursor(-1);
        common::ShowTrappedError();
    }
    return std::nullopt;
}

} // namespace lidrano::jpk
