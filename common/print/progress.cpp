#include "common/print/progress.h"
#include "common/print/session.h"
#include "platform/forms/form.h"
#include <QCoreApplication>
#include <QElapsedTimer>

namespace common::print {

namespace {

using forms::Kind;

// Shown only when a print-out takes longer than this.
constexpr qint64 ShowAfterMs = 700;

class frmDrukPostep : public forms::Form {
public:
    static frmDrukPostep &Instance() { return forms::instance<frmDrukPostep>(); }
    frmDrukPostep() : Form(QStringLiteral("frmDrukPostep"))
    {
        SetBorderStyle(forms::vbFixedDialog);
        SetControlBox(false);
        SetMinButton(false);
        SetMaxButton(false);
        SetShowInTaskbar(false);
        createControls({
            {Kind::Label, "lblstrona", -1, "", 240, 240, 2400, 255},
            {Kind::CommandButton, "cmdprzerwij", -1, "&Przerwij", 2760, 180, 1215, 375},
        });
        bind(lblstrona, QStringLiteral("lblstrona"));
        bind(cmdprzerwij, QStringLiteral("cmdprzerwij"));
        SetCaption(QStringLiteral("Wydruk"));
        Move(0, 0, 4335, 1170);
        cmdprzerwij->SetCancel(true);
        cmdprzerwij->onClick = [] { Session().WydrukStop = -1; };
        outerWindow()->setWindowModality(Qt::ApplicationModal);
    }
    forms::Label *lblstrona = nullptr;
    forms::CommandButton *cmdprzerwij = nullptr;
};

struct Progress {
    std::function<void(int)> handler;
    QElapsedTimer timer;
    bool window = false;
};

Progress &progress()
{
    static Progress p;
    return p;
}

void showWindow(int pages)
{
    Progress &p = progress();
    if (!p.timer.isValid() || p.timer.elapsed() < ShowAfterMs)
        return;
    frmDrukPostep &f = frmDrukPostep::Instance();
    f.lblstrona->SetCaption(QStringLiteral("Drukowanie, strona %1").arg(pages + 1));
    if (!f.IsShown())
        f.Show();
    // Let the window paint and take the click on its button.
    QCoreApplication::processEvents();
}

} // namespace

void InstallProgressWindow()
{
    Progress &p = progress();
    p.window = true;
    p.handler = showWindow;
}

void SetProgressHandler(std::function<void(int pages)> handler)
{
    Progress &p = progress();
    p.window = false;
    p.handler = std::move(handler);
}

void BeginProgress() { progress().timer.start(); }

void ReportPrintedPage(int pages)
{
    if (progress().handler)
        progress().handler(pages);
}

void EndProgress()
{
    Progress &p = progress();
    p.timer.invalidate();
    if (p.window && forms::instanceLoaded<frmDrukPostep>())
        frmDrukPostep::Instance().Unload();
}

} // namespace common::print
