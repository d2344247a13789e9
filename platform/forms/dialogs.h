#pragma once
// One service for everything modal: message boxes, input boxes, the beep, the file, font and
// printer dialogs, and modal forms.
//
// In the program the service shows Qt dialogs with Polish button texts. In tests it shows
// nothing: a test queues the answers beforehand and reads afterwards what was shown,
//
//   DialogScript::expectMsgBox(vbYes);
//   form.cmdusun->Click();
//   EXPECT_EQ(DialogScript::last().prompt, "Jesteś pewien że chcesz usunąć - ABC");
//
// and a dialog that arrives with no answer queued fails at once (the failure is recorded and
// reported, and the dialog answers as if cancelled): no test ever waits on a window.
// Test mode is on when DialogScript::enable() was called or when Qt runs on the offscreen or
// minimal platform.
#include "platform/forms/controls.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QInputDialog;
class QRegularExpression;
class QMessageBox;

namespace forms {

class Form;

// VB's MsgBox: buttons | icon | default button (constants.h); returns vbOK .. vbNo.
// An empty title is the program's title.
int MsgBox(const QString &prompt, int buttons = vbOKOnly, const QString &title = QString());
// VB's InputBox: the typed text, "" when cancelled.
QString InputBox(const QString &prompt, const QString &title = QString(), const QString &defaultText = QString());
void Beep();

struct FileDialogRequest {
    bool save = false;
    QString title, filter, initDir, fileName, defaultExt;   // filter as VB writes it: "Opis|*.ext|..."
    int filterIndex = 0;                                     // 1-based; 0 as 1
    int flags = 0;                                           // VB's cdlOFN flags
};

struct FontChoice {
    QString name;
    double size = 8.25;
    bool bold = false, italic = false, underline = false, strikethru = false;
};

struct PrinterChoice {
    int copies = 1;
    int flags = 0;
};

namespace Dialogs {
// The window a dialog opens over: the active window, else one that stays above the others (the
// splash while the program starts), else the main window.
QWidget *owner();
// A dialog over a window that stays above the others stays above too, so that it is not hidden
// under it (the second start's message over the splash).
void keepAboveOwner(QWidget &dialog);
QString appTitle();                                 // the default title of message boxes
void setAppTitle(const QString &title);
bool scripted();                                    // answers come from DialogScript
std::optional<QString> chooseFile(const FileDialogRequest &request);      // nothing: cancelled
bool chooseFont(FontChoice &font, int flags, const QString &title);         // false: cancelled
bool choosePrinter(PrinterChoice &choice, const QString &title);            // false: cancelled
// The printer layer gives the real printer dialog; without one the program's printer dialog
// answers as cancelled.
void setPrinterDialog(std::function<bool(PrinterChoice &)> dialog);
// Qt's filter text for VB's: "Opis|*.txt;*.csv" becomes "Opis (*.txt *.TXT *.csv *.CSV)".
QStringList qtFilters(const QString &vbFilter);
bool runScriptedForm(Form &form);                   // test mode: plays the queued script of a modal form
// The message box MsgBox shows outside test mode, made and not yet shown: the buttons of the
// set with their Polish texts, the default and Esc buttons, and a text that keeps every word (a
// file's path, which holds no blank) whole on its line.
std::unique_ptr<QMessageBox> makeMessageBox(const QString &prompt, int buttons, const QString &title, QWidget *parent);
// A file's path in a message: a word that begins with "/" after a blank, a quote or a bracket
// ("pliku '/home/…/DANE_ZAK.DBF'"). The boxes keep it on one line, and their check looks for it.
const QRegularExpression &FilePathPattern();
// The input box InputBox shows outside test mode, made and not yet shown, at the size its
// texts need.
std::unique_ptr<QInputDialog> makeInputBox(const QString &prompt, const QString &title, const QString &defaultText,
                                           QWidget *parent);
// The answer (vbOK .. vbNo) of a message box made by makeMessageBox after it closed.
int messageBoxAnswer(const QMessageBox &box, int buttons);
} // namespace Dialogs

class DialogScript {
public:
    enum class Kind { MsgBox, InputBox, OpenFile, SaveFile, Font, Printer, Form };

    // What a dialog showed, and what it answered.
    struct Shown {
        Kind kind;
        QString prompt, title;      // a form: prompt is its caption, title its name
        int buttons = 0;            // MsgBox style as passed
        QString defaultText;        // InputBox
        QString filter, initDir, fileName;
        int flags = 0;
        int answer = 0;             // MsgBox answer; 1/0 for OK/Cancel of the other dialogs
        QString answerText;         // InputBox text or chosen file
        int buttonSet() const { return buttons & 0x0F; }
        int icon() const { return buttons & 0x70; }
        int defaultButton() const { return buttons & 0x300; }
    };

    static void enable(bool on = true);
    static bool enabled();
    static void reset();                                   // forgets answers, records, failures and beeps
    static void expectMsgBox(int answer);
    static void expectInputBox(const QString &text);       // "" answers as Cancel does
    static void expectOpenFile(const QString &path);       // "" cancels
    static void expectSaveFile(const QString &path);       // "" cancels
    static void expectFont(const FontChoice &font);
    static void expectFontCancel();
    static void expectPrinter(bool ok, int copies = 1);
    // A modal form (Show vbModal): the script gets the loaded, shown form, sets its controls
    // and clicks its buttons; the form must be hidden or unloaded when the script returns.
    static void expectForm(const QString &formName, std::function<void(Form &)> script);

    static int pending();                                  // answers not used yet
    static const std::vector<Shown> &shown();
    static const Shown &last();                            // the last dialog shown; raises 9 when none
    static const QStringList &failures();
    static int beeps();
    // Called with each failure's text (tests report it to their framework).
    static void setFailureHandler(std::function<void(const QString &)> handler);
};

// MSComDlg.CommonDialog: the file, font and printer dialogs with VB's properties. With
// CancelError set, a cancel raises error 32755 (cdlCancel).
class CommonDialog : public Control {
public:
    CommonDialog(Form *form, const QString &name, int index);
    enum Flag : int {
        cdlOFNReadOnly = 1, cdlOFNOverwritePrompt = 2, cdlOFNHideReadOnly = 4, cdlOFNNoChangeDir = 8,
        cdlOFNPathMustExist = 0x800, cdlOFNFileMustExist = 0x1000, cdlOFNExplorer = 0x80000,
        cdlCFScreenFonts = 1, cdlCFPrinterFonts = 2, cdlCFBoth = 3, cdlCFEffects = 0x100, cdlCFTTOnly = 0x40000,
    };

    void ShowOpen();
    void ShowSave();
    void ShowFont();
    void ShowPrinter();

    QString FileName() const { return fileName_; }
    void SetFileName(const QString &s) { fileName_ = s; }
    QString FileTitle() const;
    QString Filter() const { return filter_; }
    void SetFilter(const QString &s) { filter_ = s; }
    int FilterIndex() const { return filterIndex_; }
    void SetFilterIndex(int i) { filterIndex_ = i; }
    QString InitDir() const { return initDir_; }
    void SetInitDir(const QString &s) { initDir_ = s; }
    QString DialogTitle() const { return dialogTitle_; }
    void SetDialogTitle(const QString &s) { dialogTitle_ = s; }
    QString DefaultExt() const { return defaultExt_; }
    void SetDefaultExt(const QString &s) { defaultExt_ = s; }
    int Flags() const { return flags_; }
    void SetFlags(int f) { flags_ = f; }
    bool CancelError() const { return cancelError_; }
    void SetCancelError(bool b) { cancelError_ = b; }
    QString HelpFile() const { return helpFile_; }
    void SetHelpFile(const QString &s) { helpFile_ = s; }
    QString FontName() const { return font_.name; }
    void SetFontName(const QString &s) { font_.name = s; }
    double FontSize() const { return font_.size; }
    void SetFontSize(double s) { font_.size = s; }
    bool FontBold() const { return font_.bold; }
    void SetFontBold(bool b) { font_.bold = b; }
    bool FontItalic() const { return font_.italic; }
    void SetFontItalic(bool b) { font_.italic = b; }
    bool FontUnderline() const { return font_.underline; }
    void SetFontUnderline(bool b) { font_.underline = b; }
    bool FontStrikethru() const { return font_.strikethru; }
    void SetFontStrikethru(bool b) { font_.strikethru = b; }
    int Copies() const { return copies_; }
    void SetCopies(int n) { copies_ = n; }

private:
    void showFile(bool save);
    void cancelled();
    QString fileName_, filter_, initDir_, dialogTitle_, defaultExt_, helpFile_;
    int filterIndex_ = 0, flags_ = 0, copies_ = 1;
    bool cancelError_ = false;
    FontChoice font_;
};

} // namespace forms
