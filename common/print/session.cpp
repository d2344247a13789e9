#include "common/print/session.h"
#include "common/settings.h"
#include "platform/registry/registry.h"

namespace common::print {

namespace {

QString loadText(const QString &key)
{
    return vb::GetSetting(CurrentProgram().registryApp, QString::fromLatin1(LoadSection), key);
}

std::int32_t loadNumber(const QString &key)
{
    bool ok = false;
    const int v = loadText(key).trimmed().toInt(&ok);
    return ok ? v : 0;
}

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

PrintSettings LoadPrintSettings()
{
    PrintSettings s;
    s.WydrukCel = static_cast<std::int16_t>(loadNumber(QStringLiteral("DrukujNa")));
    s.FontPodglad = loadText(QStringLiteral("FontPodglad"));
    s.FontDruk = loadText(QStringLiteral("FontDruk"));
    s.MarginesDruku = {loadNumber(QStringLiteral("DodLewyMarginesDruku")), loadNumber(QStringLiteral("DodGornyMarginesDruku"))};
    return s;
}

PrintSession &Session()
{
    Holder &h = holder();
    if (!h.loaded) {
        h.loaded = true;
        static_cast<PrintSettings &>(h.session) = LoadPrintSettings();
    }
    return h.session;
}

void ResetSession()
{
    Holder &h = holder();
    h.session = PrintSession();
    h.loaded = false;
}

} // namespace common::print
