/*
 * Keeps one print session in a function-local static; its settings part is filled at the first
 * Session() call, refilled by ReloadPrintSettings, and read afresh after ResetSession.
 */
#include "common/print/session.h"
#include "common/settings.h"
#include "platform/registry/registry.h"

namespace common::print {

namespace {

struct Holder {
    PrintSession session;
    bool loaded = false;
};

Holder &holder()
{
    static Holder h;
    return h;
}

} // namespace

PrintSettings LoadPrintSettings() { return common::ReadPrintSettings(); }

PrintSession &Session()
{
    Holder &h = holder();
    if (!h.loaded) {
        h.loaded = true;
        static_cast<PrintSettings &>(h.session) = LoadPrintSettings();
    }
    return h.session;
}

void ReloadPrintSettings()
{
    Holder &h = holder();
    h.loaded = true;
    // Assigning through the base reference leaves the report key, stop flag and preview pages
    // untouched.
    static_cast<PrintSettings &>(h.session) = LoadPrintSettings();
}

void ResetSession()
{
    Holder &h = holder();
    h.session = PrintSession();
    h.loaded = false;
}

} // namespace common::print
