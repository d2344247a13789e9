/*
 * Stands between the code that writes a JPK file and the user: one function turns a writer's
 * exceptions into a box and an empty result, the other asks before an existing file is replaced.
 */
#include "lidrano/jpk/writewithmessage.h"
#include "common/messages.h"
#include "lidrano/jpk/xmlwriter.h"
#include "platform/forms/dialogs.h"
#include <QDir>
#include <QFileInfo>

namespace lidrano::jpk {

std::optional<QString> WriteWithMessage(const std::function<QString()> &write, const QString &heading)
{
    common::SetBusyCursor(0);
    try {
        QString path = write();
        common::SetBusyCursor(-1);
        return path;
    } catch (const JpkError &e) {
        // Comes before the box, which would otherwise show under the busy cursor.
        common::SetBusyCursor(-1);
        forms::MsgBox(heading + e.text(), forms::vbOKOnly | forms::vbExclamation);
    } catch (...) {
        common::SetBusyCursor(-1);
        common::ShowTrappedError();
    }
    return std::nullopt;
}

bool MayReplace(const QString &path)
{
    const QFileInfo file(path);
    if (!file.exists())
        return true;
    // One arg() call fills both places, so a file name that holds "%2" is not itself filled in.
    return forms::MsgBox(QStringLiteral("Plik %1 już jest w katalogu %2. Czy zastąpić go nowym plikiem?")
                             .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath())),
                         forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2) == forms::vbYes;
}

} // namespace lidrano::jpk
