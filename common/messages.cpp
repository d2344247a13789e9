/*
 * Reports busy work, run-time errors and progress to the user, and captions the standard buttons.
 * The ShowTrappedError overloads for a VbError and an exception pointer end in the one taking a
 * number and text, which chooses between the damaged-file message and the general box. Errors that
 * escape a window's handlers get their wording from a function registered with the forms layer at
 * start-up. The busy count and the progress position are shared by the whole program, so each
 * entry into a busy section needs its matching exit. Progress calls do nothing until
 * SetStatusControls has bound the controls.
 */
#include "common/messages.h"
#include "common/errortexts.h"
#include "common/help.h"
#include "common/settings.h"
#include "common/strings.h"
#include "platform/dao/dao.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"
#include "platform/forms/handlererrors.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"
#include <QPointer>
#include <limits>

namespace common {

namespace {

std::int16_t g_busyCount = 0;
std::int16_t g_progressLast = 0;

// The status bar's controls live as long as the main window; a pointer to a control of a
// window that is gone must not be used, so each is watched through its widget.
struct StatusControls {
    forms::PictureBox *status = nullptr;
    forms::Label *lblmsg = nullptr;
    forms::PictureBox *picmsg = nullptr;
    QPointer<QWidget> statusWidget, lblWidget, picWidget;
    // A QPointer becomes null when its widget is destroyed, so this turns false without any call
    // to unbind.
    bool bound() const { return status && lblmsg && picmsg && statusWidget && lblWidget && picWidget; }
};
StatusControls g_status;

// Colours here follow the Visual Basic order, with blue in the highest byte.
constexpr long ProgressColor = 0x800000;   // dark blue
constexpr double ProgressHeight = 195;      // twips: the height of picmsg
// At 100 percent the bar reaches 3195 twips.
constexpr double TwipsPerPercent = 31.95;

} // namespace

// ---- Busy cursor

void SetBusyCursor(int mode)
{
    if (mode == -1) {
        if (g_busyCount > 0)
            --g_busyCount;
    } else if (mode == 0) {
        // At 32767 a further entry raises Overflow before the count changes; wrapping to a
        // negative number would bring back the default pointer during work.
        if (g_busyCount == std::numeric_limits<std::int16_t>::max())
            vb::raise(vb::err::Overflow);
        ++g_busyCount;
    }
    // Sections nest: after two entries and one exit the count is 1 and the hourglass stays, and
    // the second exit restores the default pointer.
    forms::Screen::SetMousePointer(g_busyCount > 0 ? forms::vbHourglass : forms::vbDefault);
}

std::int16_t BusyCount() { return g_busyCount; }

void ResetBusyCursor()
{
    g_busyCount = 0;
    forms::Screen::SetMousePointer(forms::vbDefault);
}

// ---- Error box

QString TrappedErrorText(int number, const QString &description)
{
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("Przechwycony błąd:") + crlf + crlf + description + crlf + QStringLiteral("Numer: ")
           + QString::number(number);
}

void ShowTrappedError(int number, const QString &description)
{
    // A damaged file is one message, wherever the program met it: the file and what to do.
    if (number == dao::err::Damaged || number == dao::err::NotADatabase) {
        qWarning("Error %d: %s", number, qPrintable(description));
        forms::Beep();
        forms::MsgBox(FileProblemText(number, description, QString()), forms::vbOKOnly | forms::vbCritical,
                      LoadResString(res::TitleError));
        return;
    }
    const QString text = PolishErrorText(number, description);
    if (text != description)   // the layer's own words, for whoever helps the user
        qWarning("Error %d: %s", number, qPrintable(description));
    forms::Beep();
    forms::MsgBox(TrappedErrorText(number, text), forms::vbOKOnly | forms::vbExclamation, LoadResString(res::TitleError));
}

void ShowTrappedError(const vb::VbError &error) { ShowTrappedError(error.Number(), error.Description()); }

namespace {

// What the forms layer shows of an error that escaped a window's handlers: the same words as
// the error box of a trapped error.
QString escapedErrorText(std::exception_ptr error)
{
    constexpr int InternalError = 51;
    try {
        // Rethrowing is how the type behind an exception_ptr is found. VbError is caught first so
        // that its own number is shown instead of 51. The text is only returned here, because the
        // forms layer does the showing.
        std::rethrow_exception(error);
    } catch (const vb::VbError &e) {
        return TrappedErrorText(e.Number(), PolishErrorText(e.Number(), e.Description()));
    } catch (const std::exception &e) {
        return TrappedErrorText(InternalError, QStringLiteral("Błąd wewnętrzny programu: ") + QString::fromLocal8Bit(e.what()));
    } catch (...) {
    }
    return TrappedErrorText(InternalError, QStringLiteral("Błąd wewnętrzny programu."));
}

// The variable exists to run the registration during static initialisation; the comma expression
// gives it a value, and nothing reads it.
[[maybe_unused]] const bool escapedErrorWords = (forms::SetHandlerErrorText(escapedErrorText), true);

} // namespace

void ShowTrappedError(std::exception_ptr error)
{
    constexpr int InternalError = 51;
    const QString internal = QStringLiteral("Błąd wewnętrzny programu");
    // The default argument is null when no exception is being handled, and a null pointer must not
    // be rethrown, so it is reported as an internal error without details.
    if (!error) {
        ShowTrappedError(InternalError, internal + u'.');
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const vb::VbError &e) {
        ShowTrappedError(e);
    } catch (const std::exception &e) {
        ShowTrappedError(InternalError, internal + QStringLiteral(": ") + QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ShowTrappedError(InternalError, internal + u'.');
    }
}

// ---- Help

QString HelpPageName() { return CurrentProgram().exeName + QStringLiteral(".htm"); }

void ShowHelpTopic(forms::Form *owner, const QString &topic)
{
    clsPomoc pomoc;
    pomoc.PokazPomoc(owner, HelpPageName(), topic);
}

// ---- Status line

void SetStatusControls(forms::PictureBox *status, forms::Label *lblmsg, forms::PictureBox *picmsg)
{
    // Cleared first, so that a call with any null pointer leaves all three controls unbound rather
    // than a mix of old and new.
    g_status = StatusControls();
    if (!status || !lblmsg || !picmsg)
        return;
    g_status.status = status;
    g_status.lblmsg = lblmsg;
    g_status.picmsg = picmsg;
    g_status.statusWidget = status->widget();
    g_status.lblWidget = lblmsg->widget();
    g_status.picWidget = picmsg->widget();
}

void ShowStatusProgress(const QString &text, std::optional<double> percent)
{
    // While the status bar is hidden nothing changes, not even the remembered progress position.
    if (!g_status.bound() || !g_status.status->Visible())
        return;
    if (!text.isEmpty()) {
        g_status.lblmsg->SetCaption(text + QStringLiteral("..."));
        g_status.lblmsg->SetVisible(true);
        g_status.lblmsg->Refresh();
    }
    // A call with text alone resets the remembered position, which readies the line for a new run
    // of progress.
    if (!percent) {
        g_progressLast = 0;
        return;
    }
    g_status.picmsg->SetVisible(true);
    if (*percent != 0) {
        // At 20 percent the end is 639 twips. The lines run from the box's top left corner to
        // points 8 twips apart along its lower edge, which gives the fan; a percent of 0 shows the
        // box without drawing.
        const int end = vb::CInt(vb::Variant(*percent * TwipsPerPercent));
        for (int x = g_progressLast; x <= end; x += 8)
            g_status.picmsg->Line(0, 0, x, ProgressHeight, ProgressColor);
        g_status.picmsg->Refresh();
    }
    g_progressLast = vb::CInt(vb::Variant(*percent));
}

void HideStatusProgress()
{
    if (!g_status.bound())
        return;
    g_status.lblmsg->SetVisible(false);
    // Hiding alone would leave the drawn lines to reappear with the next run. The remembered
    // position is not reset here; a progress call without a percent, or with 0, does that.
    g_status.picmsg->Cls();
    g_status.picmsg->SetVisible(false);
}

std::int16_t StatusProgressLast() { return g_progressLast; }

// ---- Button captions

void SetButtonCaptions(forms::Form &form, bool withNewDelete)
{
    struct Row {
        const char *name;
        int id;
        bool newDelete;
    };
    static const Row rows[] = {
        {"cmdnowy", res::CaptionNew, true},     {"cmdusun", res::CaptionDelete, true},
        {"cmdzmien", res::CaptionChange, false}, {"cmdok", res::CaptionOk, false},
        {"cmdanuluj", res::CaptionCancel, false}, {"cmdpomoc", res::CaptionHelp, false},
        {"cmdkoniec", res::CaptionClose, false},
    };
    for (const Row &row : rows) {
        if (row.newDelete && !withNewDelete)
            continue;
        // The try is inside the loop so that one missing button does not leave the later ones
        // without captions. A control of another type under the same name fails the cast and is
        // left alone.
        try {
            if (auto *button = dynamic_cast<forms::CommandButton *>(form.findControl(QString::fromLatin1(row.name))))
                button->SetCaption(LoadResString(row.id));
        } catch (const vb::VbError &) {
            // a form without the button, or an array of that name: nothing to caption
        }
    }
}

} // namespace common
