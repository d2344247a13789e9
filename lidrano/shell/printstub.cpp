#include "lidrano/shell/printstub.h"
#include "common/messages.h"
#include "common/strings.h"
#include "lidrano/shell/okna.h"
#include "platform/forms/dialogs.h"
#include "platform/printer/printer.h"
#include <map>

namespace lidrano {

namespace {
std::map<QString, std::function<void(printer::Canvas &, const vb::Variant &)>> &bodies()
{
    static std::map<QString, std::function<void(printer::Canvas &, const vb::Variant &)>> b;
    return b;
}
} // namespace

void RegisterPrintBody(const QString &key, std::function<void(printer::Canvas &, const vb::Variant &)> body)
{
    bodies()[key.toLower()] = std::move(body);
}

bool PrintStubEntry(const QString &key, vb::Variant &param, int)
{
    auto it = bodies().find(key.toLower());
    if (it == bodies().end()) {
        ShowNotAvailable(QStringLiteral("Wydruki"));
        return false;
    }
    printer::Printer &p = printer::CurrentPrinter();
    try {
        it->second(p, param);
        p.EndDoc();
    } catch (...) {
        try {
            p.KillDoc();
        } catch (...) {
        }
        forms::MsgBox(common::LoadResString(common::res::NoPrinter), forms::vbCritical,
                      common::LoadResString(common::res::TitleError));
        return false;
    }
    return true;
}

void InstallPrintStub() { SetPrintEntry(PrintStubEntry); }

} // namespace lidrano
