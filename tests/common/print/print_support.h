#pragma once
// Shared by the print framework's tests: a clean session and registry, a simulated printer
// (Liberation faces, so positions are exact), scripted copies dialogs, and lookups in the
// recorded pages.
#include "common/print/dispatch.h"
#include "common/print/entry.h"
#include "common/print/frmdrukpreview.h"
#include "common/print/frmprintkopie.h"
#include "common/print/progress.h"
#include "common/print/session.h"
#include "common/windows_support.h"
#include "platform/printer/printer.h"

namespace printtest {

using common::print::Session;
using forms::DialogScript;

inline printer::DeviceInfo Device(const QString &name, bool takesCopies = true, bool working = true)
{
    printer::DeviceInfo d;
    d.DeviceName = name;
    d.kind = printer::DeviceInfo::Simulated;
    d.takesCopies = takesCopies;
    d.working = working;
    return d;
}

inline printer::Printer &Printer() { return printer::CurrentPrinter(); }

// The copies dialog answered with OK (copies and the preview box as given), or cancelled.
inline void ExpectCopies(int copies, bool preview)
{
    DialogScript::expectForm(QStringLiteral("frmPrintkopie"), [=](forms::Form &f) {
        auto &d = static_cast<common::print::frmPrintkopie &>(f);
        d.txtkopie->SetText(QString::number(copies));
        d.chkpodglad->SetValue(preview ? forms::vbChecked : forms::vbUnchecked);
        d.cmdok->Click();
    });
}
inline void ExpectCopiesCancelled()
{
    DialogScript::expectForm(QStringLiteral("frmPrintkopie"),
                             [](forms::Form &f) { static_cast<common::print::frmPrintkopie &>(f).cmdanuluj->Click(); });
}

// The first text of the page that reads so.
inline std::optional<printer::TextOp> FindText(const printer::RecordedPage &page, const QString &text)
{
    for (const printer::TextOp &t : page.Texts())
        if (t.text == text)
            return t;
    return std::nullopt;
}

template <class Base>
class PrintFixture : public commontest::WindowsFixture<Base> {
protected:
    void SetUp() override
    {
        commontest::WindowsFixture<Base>::SetUp();
        common::print::ResetSession();
        common::print::ResetPrintBodies();
        common::print::SetProgressHandler({});
        printer::SimulatePrinters({Device(QStringLiteral("Biuro"))});
        Session().FontDruk = QStringLiteral("Arial CE");
        Session().FontPodglad = QStringLiteral("Arial CE");
    }
    void TearDown() override
    {
        if (common::print::frmDrukPreview::IsLoadedNow())
            common::print::frmDrukPreview::Instance().Unload();
        common::print::ResetPrintBodies();
        common::print::SetProgressHandler({});
        printer::SimulatePrinters({});
        commontest::WindowsFixture<Base>::TearDown();
    }
};

using Print = PrintFixture<commontest::Foundation>;
using PrintWithDatabase = PrintFixture<commontest::WithDatabase>;

} // namespace printtest
