#include "lidrano/ledger/opiszdarzenia.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"

namespace lidrano {

void WarnTooLongDescription(forms::ComboBox &box, std::function<bool(const QString &)> tooLong)
{
    static const char key = 0;
    const auto warn = [] {
        forms::MsgBox(QString::fromUtf16(OpisZaDlugiText), forms::vbOKOnly, QString::fromUtf16(OpisZaDlugiTitle));
    };
    forms::ComboBox *b = &box;
    box.onChange.attach(
        [b, tooLong, warn] {
            if (!b->HasFocus() && tooLong(b->Text()))
                warn();
        },
        &key);
    box.onLostFocus.attach(
        [b, tooLong, warn] {
            if (tooLong(b->Text()))
                warn();
        },
        &key);
}

} // namespace lidrano
