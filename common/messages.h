#pragma once
// How the program tells the user something outside a window's own controls: the hourglass
// while work runs, the box that reports a trapped run-time error, the help page of a window,
// the status text and progress bar of the main window, and the standard button captions.
// Every box goes through the dialog service of the forms layer.
#include <QString>
#include <cstdint>
#include <exception>
#include <optional>

namespace forms {
class Form;
class Label;
class PictureBox;
} // namespace forms

namespace vb {
class VbError;
}

namespace common {

// ---- Busy cursor
// Mode 0 enters a busy section, -1 leaves one (never below 0), any other mode only refreshes
// the pointer: the hourglass shows while the count is above 0.
void SetBusyCursor(int mode);
std::int16_t BusyCount();
void ResetBusyCursor();   // count 0, default pointer (tests)

// ---- Error box
// "Przechwycony błąd:", an empty line, the error's text, "Numer: " and its number.
QString TrappedErrorText(int number, const QString &description);
// Beeps and shows the error box, titled "Błąd", with the error's Polish text (errortexts.h).
void ShowTrappedError(int number, const QString &description);
void ShowTrappedError(const vb::VbError &error);
// In a catch block: the error being handled (a VbError with its number; anything else as
// error 51, "Błąd wewnętrzny programu").
void ShowTrappedError(std::exception_ptr error = std::current_exception());

// ---- Help
// Opens the program's help page at the topic (an anchor of the page).
void ShowHelpTopic(forms::Form *owner, const QString &topic);
QString HelpPageName();   // "lidrano.htm", "vostira.htm", "domelta.htm"

// ---- Status line of the main window
// The main window hands over its status bar: the panel `status`, the label `lblmsg` and the
// progress box `picmsg`. Null pointers unbind them; with none bound the calls do nothing.
void SetStatusControls(forms::PictureBox *status, forms::Label *lblmsg, forms::PictureBox *picmsg);
// Shows the text (followed by "...") and, with a percent, draws the progress fan.
void ShowStatusProgress(const QString &text, std::optional<double> percent = {});
void HideStatusProgress();
std::int16_t StatusProgressLast();

// ---- Captions of the standard command buttons (cmdok, cmdanuluj, cmdpomoc, cmdkoniec,
// cmdzmien, and with withNewDelete cmdnowy and cmdusun); buttons a form lacks are passed over.
void SetButtonCaptions(forms::Form &form, bool withNewDelete = false);

} // namespace common
