/*
 * Runs a write under the busy cursor and turns whatever it throws into a message and an empty
 * result.
 */
#include "lidrano/jpk/zapisplikow.h"
#include "common/messages.h"
#include "lidrano/jpk/xmlpisarz.h"
#include "platform/forms/dialogs.h"

namespace lidrano::jpk {

std::optional<QString> ZapiszZKomunikatem(const std::function<QString()> &zapis, const QString &naglowek)
{
    common::SetBusyCursor(0);
    try {
        QString sciezka = zapis();
        common::SetBusyCursor(-1);
        return sciezka;
    } catch (const BladJpk &e) {
        // Put back before the box opens, so that the user does not answer it under the busy
        // cursor.
        common::SetBusyCursor(-1);
        forms::MsgBox(naglowek + e.tekst(), forms::vbOKOnly | forms::vbExclamation);
    } catch (...) {
        common::SetBusyCursor(-1);
        common::ShowTrappedError();
    }
    return std::nullopt;
}

} // namespace lidrano::jpk
