/*
 * Moves the print settings between the program's stored settings and a PrintSettings value,
 * reading and writing the same five keys under the current program's registryApp, so a key renamed
 * on one side must be renamed on the other.
 */
#include "common/printsettings.h"
#include "common/settings.h"
#include "platform/registry/registry.h"

namespace common {

namespace {

QString read(const char *key)
{
    return vb::GetSetting(CurrentProgram().registryApp, QString::fromLatin1(LoadSection), QString::fromLatin1(key));
}

int readInt(const char *key)
{
    bool ok = false;
    // The whole text must be a number: " 12 " gives 12, but "12 mm" gives 0.
    const int v = read(key).trimmed().toInt(&ok);
    return ok ? v : 0;
}

void write(const char *key, const vb::Variant &value)
{
    vb::SaveSetting(CurrentProgram().registryApp, QString::fromLatin1(LoadSection), QString::fromLatin1(key), value);
}

} // namespace

PrintSettings ReadPrintSettings()
{
    PrintSettings s;
    s.WydrukCel = static_cast<std::int16_t>(readInt("DrukujNa"));
    s.FontPodglad = read("FontPodglad");
    s.FontDruk = read("FontDruk");
    s.MarginesDruku = {readInt("DodLewyMarginesDruku"), readInt("DodGornyMarginesDruku")};
    return s;
}

void WritePrintSettings(const PrintSettings &s)
{
    write("DrukujNa", s.WydrukCel);
    write("FontPodglad", s.FontPodglad);
    write("FontDruk", s.FontDruk);
    write("DodLewyMarginesDruku", s.MarginesDruku[0]);
    write("DodGornyMarginesDruku", s.MarginesDruku[1]);
}

} // namespace common
