#pragma once
// Shared by the tests of the program as it is put together by InstallModules: a clean start
// (settings, registries, the parts installed), a simulated printer, a fixed clock, scripted
// dialogs; and lookups in the browse grids and the recorded print pages.
#include "common/print/dispatch.h"
#include "common/print/frmdrukpreview.h"
#include "common/print/frmprintkopie.h"
#include "common/print/session.h"
#include "common/startup.h"
#include "lidrano/modules/modules.h"
#include "lidrano/printouts/wydruki.h"
#include "lidrano/reports/sums.h"
#include "support/company.h"
#include "lidrano/shell/frmmain.h"
#include "lidrano/shell/okna.h"
#include "platform/forms/grid.h"
#include "platform/forms/menus.h"
#include "platform/printer/printer.h"
#include <QCoreApplication>

namespace modtest {

using forms::DialogScript;

// The program's parts installed as at start-up, over a clean state; what they installed is
// taken away again at the end.
template <class Base>
class Installed : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        DialogScript::enable();
        DialogScript::setFailureHandler([](const QString &m) { ADD_FAILURE() << m.toStdString(); });
        common::SetCurrentProgram(common::ProgramKind::Lidrano);
        vb::SetClock([] { return QDateTime(QDate(2024, 3, 15), QTime(10, 0)); });
        common::ReleaseInstanceLock();
        QFile::remove(common::InstanceLockPath());
        lidrano::ResetShellRegistry();
        common::print::ResetSession();
        common::print::Session().FontDruk = common::print::Session().FontPodglad = QStringLiteral("Arial CE");
        printer::DeviceInfo biuro;
        biuro.DeviceName = QStringLiteral("Biuro");
        biuro.kind = printer::DeviceInfo::Simulated;
        printer::SimulatePrinters({biuro});
        lidrano::InstallModules();
    }
    void TearDown() override
    {
        if (lidrano::frmMain::IsLoadedNow()) {
            lidrano::frmMain::Instance().StopPrograms();
            lidrano::frmMain::Instance().Unload(forms::vbFormCode);
        }
        for (forms::Form *f : std::vector<forms::Form *>(forms::Form::Forms()))
            f->Unload(forms::vbAppWindows);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        lidrano::ResetShellRegistry();
        lidrano::printouts::SetKsiegaObroty({});
        lidrano::printouts::SetEwidencjaObroty({});
        lidrano::reports::SetSumsServices({});
        common::print::ResetPrintBodies();
        printer::SimulatePrinters({});
        common::ReleaseInstanceLock();
        DialogScript::setFailureHandler({});
        Base::TearDown();
        vb::ResetClock();
    }
};

// The data row of a grid whose column holds the text; 0 when none does.
inline int RowWith(const forms::MSFlexGrid &grid, int col, const QString &text)
{
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
        if (grid.TextMatrix(r, col) == text)
            return r;
    return 0;
}

// The column whose heading reads so; -1 when none does.
inline int ColumnHeaded(const forms::MSFlexGrid &grid, const QString &heading)
{
    for (int c = 0; c < grid.Cols(); ++c)
        if (grid.TextMatrix(0, c) == heading)
            return c;
    return -1;
}

// The texts of a row of a grid.
inline QStringList RowTexts(const forms::MSFlexGrid &grid, int row)
{
    QStringList out;
    for (int c = 0; c < grid.Cols(); ++c)
        out << grid.TextMatrix(row, c);
    return out;
}

// Every text of the preview's pages.
inline QStringList PreviewTexts()
{
    QStringList out;
    const common::print::PreviewPages &pages = common::print::Session().Podglad;
    for (int n = 0; n < pages.IleKartek(); ++n)
        for (const printer::TextOp &t : pages.Page(n).Page().Texts())
            out << t.text;
    return out;
}

// The copies dialog answered with the preview ticked and OK.
inline void ExpectPreview()
{
    DialogScript::expectForm(QStringLiteral("frmPrintkopie"), [](forms::Form &f) {
        auto &d = static_cast<common::print::frmPrintkopie &>(f);
        d.chkpodglad->SetValue(forms::vbChecked);
        d.cmdok->Click();
    });
}

} // namespace modtest
