#include "common/print/entry.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/print/dispatch.h"
#include "common/print/frmdrukpreview.h"
#include "common/print/frmprintkopie.h"
#include "common/print/progress.h"
#include "common/settings.h"
#include "common/strings.h"
#include "common/uihooks.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"
#include "platform/forms/mdi.h"
#include "platform/printer/printer.h"
#include "platform/registry/registry.h"
#include "platform/vb/vbfunc.h"

namespace common::print {

namespace {

QString copiesApp() { return CurrentProgram().productName; }
QString copiesSection() { return QString::fromLatin1(PrintSection); }

// Bold, underline and italic off, text drawn without a background: every print-out starts
// from the same plain font.
void resetFontFlags(printer::Canvas &c)
{
    c.SetFontBold(false);
    c.SetFontUnderline(false);
    c.SetFontItalic(false);
    c.SetFontTransparent(true);
}

void repaintActiveChild()
{
    if (auto *mdi = dynamic_cast<forms::MdiForm *>(MainWindow()))
        if (forms::Form *f = mdi->ActiveForm())
            f->Refresh();
}

void printerPasses(PrintSession &s, printer::Printer &device, int copies)
{
    resetFontFlags(device);
    if (SetCopies(device, copies)) {
        s.copiesInForce = copies;
        Printout p(s, device);
        DrukujWgKlucza(p);
        return;
    }
    for (int copy = 1; copy <= copies; ++copy) {
        Printout p(s, device);
        DrukujWgKlucza(p);
    }
}

// Whether the body drew anything on the pages.
bool drewAnything(const PreviewPages &pages)
{
    return pages.IleKartek() > 1 || !pages.Page(0).Page().ops.empty();
}

// The pages of the pass become the preview's. The window opens (or comes back) when the body
// drew anything; a print-out that drew nothing (the user cancelled its question, or it had
// nothing to print) opens no empty preview, and an open one shows its blank page.
void handOver(PrintSession &s, PreviewPages &pages, int copies)
{
    s.previewPass = nullptr;
    const bool drawn = drewAnything(pages);
    s.Podglad = std::move(pages);
    if (drawn)
        ShowPreviewWindow(copies);
    else
        RefreshPreviewWindow();
}

void previewPass(PrintSession &s, printer::Printer &device, int copies)
{
    // The preview does not need a working printer: it then measures a default A4 page.
    if (device.Device().working)
        resetFontFlags(device);
    // The body asks its questions (the one-sheet question, the cumulative sums, the page) before
    // it draws: it draws into pages of the pass, and the window shows them once it is done, so
    // that no question comes up over an empty preview.
    PreviewPages pages;
    resetFontFlags(pages.Current());
    s.previewPass = &pages;
    try {
        Printout p(s, device);
        DrukujWgKlucza(p);
    } catch (...) {
        handOver(s, pages, copies);   // a failing print-out keeps what it drew
        throw;
    }
    handOver(s, pages, copies);
}

void discardOpenJob(printer::Printer *device)
{
    try {
        if (device && device->Device().working && device->OpenDocument())
            device->KillDoc();
    } catch (const vb::VbError &) {
    }
}

void reportFailure(const vb::VbError &e)
{
    if (e.Number() == ErrPrintStopped)
        return;
    if (e.Number() == printer::err::PrinterError)
        forms::MsgBox(LoadResString(res::NoPrinter), forms::vbExclamation, LoadResString(res::TitleError));
    ShowTrappedError(e);
}

void tellFilesWritten(const QStringList &files)
{
    if (files.isEmpty())
        return;
    forms::MsgBox(QStringLiteral("Na komputerze nie ma zainstalowanej drukarki. Wydruk zapisano w pliku:\n\n") +
                      files.join(u'\n'),
                  forms::vbOKOnly | forms::vbInformation, ProgramTitle());
}

// handed: the body built with its figures for this print-out; nothing keeps the one handed over
// before (the preview's print button) unless the copies dialog starts a print-out of its own.
bool run(const QString &klucz, const vb::Variant &parametr, int destination, const std::optional<QString> &copiesTyped,
         std::optional<PrintBody> handed)
{
    PrintSession &s = Session();
    if (s.running)
        return false;   // a print-out is running (its progress window is up): one at a time
    if (handed)
        HandPrintBody(klucz, std::move(*handed));
    else if (!copiesTyped)
        HandPrintBody(QString(), {});
    if (!CanPrint(klucz)) {
        forms::MsgBox(NotAvailableText(), forms::vbOKOnly | forms::vbInformation, ProgramTitle());
        return false;
    }
    s.WydrukStop = 0;
    if (destination == CelUstawiony)
        destination = s.WydrukCel;
    s.WydrukCel = static_cast<std::int16_t>(destination);
    int copies = ProposedCopies();
    if (!copiesTyped) {
        forms::Screen::SetMousePointer(forms::vbDefault);
        bool preview = destination == CelPodglad;
        const bool confirmed = AskCopies(copies, preview);
        repaintActiveChild();
        if (!confirmed)
            return false;
        destination = preview ? CelPodglad : CelDrukarka;
        s.WydrukCel = static_cast<std::int16_t>(destination);
    } else {
        const std::optional<int> typed = ParseKopie(*copiesTyped);
        if (!typed) {
            forms::MsgBox(KopieRefusedText(), forms::vbExclamation, LoadResString(res::TitleError));
            return false;
        }
        copies = *typed;
    }
    s.WydrukKlucz = klucz;
    s.WydrukParametr = parametr;

    SetBusyCursor(0);
    s.running = true;
    s.drukZer.reset();
    s.filesWritten.clear();
    s.copiesInForce = 1;
    BeginProgress();
    bool ok = true;
    printer::Printer *device = nullptr;
    try {
        device = &printer::CurrentPrinter();
        if (destination == CelDrukarka)
            printerPasses(s, *device, copies);
        else if (destination == CelPodglad)
            previewPass(s, *device, copies);
    } catch (const vb::VbError &e) {
        ok = false;
        EndProgress();
        discardOpenJob(device);
        reportFailure(e);
    } catch (...) {
        ok = false;
        EndProgress();
        discardOpenJob(device);
        ShowTrappedError();
    }
    EndProgress();
    s.running = false;
    s.drukZer.reset();
    if (destination == CelPodglad)
        RefreshPreviewWindow();
    tellFilesWritten(s.filesWritten);
    SetBusyCursor(-1);
    return ok;
}

} // namespace

bool DrukujWydruk(const QString &klucz, const vb::Variant &parametr, std::optional<int> destination)
{
    return run(klucz, parametr, destination.value_or(CelPodglad), std::nullopt, std::nullopt);
}

bool DrukujWydrukBezDialogu(const QString &klucz, const vb::Variant &parametr, int destination, const QString &kopie)
{
    return run(klucz, parametr, destination, kopie, std::nullopt);
}

bool PrintWithBody(const QString &klucz, PrintBody body, const vb::Variant &parametr, std::optional<int> destination)
{
    return run(klucz, parametr, destination.value_or(CelPodglad), std::nullopt, std::move(body));
}

bool PrintWithBodyNoDialog(const QString &klucz, PrintBody body, const vb::Variant &parametr, int destination,
                           const QString &kopie)
{
    return run(klucz, parametr, destination, kopie, std::move(body));
}

bool SetCopies(printer::Printer &device, int copies)
{
    try {
        device.SetCopies(copies);
        return true;
    } catch (const vb::VbError &) {
        return false;
    }
}

std::optional<int> ParseKopie(const QString &text)
{
    bool ok = false;
    const int n = vb::Trim(text).toInt(&ok);
    if (!ok || n < 1 || n > MaxKopie)
        return std::nullopt;
    return n;
}

QString KopieRefusedText() { return QStringLiteral("Liczba kopii musi być od 1 do %1.").arg(MaxKopie); }

int ProposedCopies()
{
    try {
        return vb::CInt(vb::Variant(vb::GetSetting(copiesApp(), copiesSection(), QStringLiteral("KOPIE"), 1)));
    } catch (const vb::VbError &) {
        return 0;
    }
}

void SaveProposedCopies(int copies) { vb::SaveSetting(copiesApp(), copiesSection(), QStringLiteral("KOPIE"), copies); }

} // namespace common::print
