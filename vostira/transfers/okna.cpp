#include "vostira/transfers/okna.h"

#include "common/formhelpers.h"
#include "vostira/shell/frmglowna.h"
#include "vostira/transfers/frmzbiorowka.h"

namespace vostira {

void InstallTransferWindows()
{
    RegisterWindow(QStringLiteral("frmZbiorowka"), [] {
        if (frmglowna::IsLoadedNow())
            frmglowna::Instance().ShowOrActivate([]() -> forms::Form & { return frmZbiorowka::Instance(); });
        else
            common::ShowOrActivate(frmZbiorowka::Instance());
    });
}

} // namespace vostira
