#include "common/mainwindow_stub.h"
#include "common/formhelpers.h"
#include "common/settings.h"
#include "common/splash.h"

namespace common {

frmMainStub::frmMainStub() : MdiForm(QStringLiteral("frmMain"))
{
    // The company's name goes between the brackets once a company is open.
    SetCaption(CurrentProgram().productName + QStringLiteral(" - []"));
}

void frmMainStub::Form_Load()
{
    RestoreMainWindow(*this);
    SetBackColor(CurrentLook().panelColor);
}

} // namespace common
