#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"
#include "platform/forms/mdi.h"
#include "platform/vb/error.h"
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QtMath>
#include <deque>

namespace forms {

namespace {

using DKind = DialogScript::Kind;

struct Answer {
    DKind kind;
    int code = 0;
    QString text;
    FontChoice font;
    bool ok = true;
    QString formName;
    std::function<void(Form &)> script;
};

struct ScriptState {
    bool enabled = false;
    std::deque<Answer> answers;
    std::vector<DialogScript::Shown> shown;
    QStringList failures;
    int beeps = 0;
    std::function<void(const QString &)> onFailure;
    QString appTitle;
    std::function<bool(PrinterChoice &)> printerDialog;
};

ScriptState &state()
{
    static ScriptState s;
    return s;
}

const char *kindName(DKind k)
{
    switch (k) {
    case DKind::MsgBox: return "message box";
    case DKind::InputBox: return "input box";
    case DKind::OpenFile: return "open-file dialog";
    case DKind::SaveFile: return "save-file dialog";
    case DKind::Font: return "font dialog";
    case DKind::Printer: return "printer dialog";
    case DKind::Form: return "modal form";
    }
    return "dialog";
}

void fail(const QString &message)
{
    ScriptState &s = state();
    s.failures.append(message);
    if (s.onFailure)
        s.onFailure(message);
    else
        qWarning("%s", qPrintable(message));
}

// The next queued answer when it is of the kind that arrived; otherwise a failure.
std::optional<Answer> take(DKind kind, const QString &what)
{
    ScriptState &s = state();
    if (s.answers.empty()) {
        fail(QStringLiteral("Unexpected %1 with no answer queued: %2").arg(QLatin1String(kindName(kind)), what));
        return std::nullopt;
    }
    if (s.answers.front().kind != kind) {
        fail(QStringLiteral("A %1 arrived but the next queued answer is for a %2: %3")
                 .arg(QLatin1String(kindName(kind)), QLatin1String(kindName(s.answers.front().kind)), what));
        return std::nullopt;
    }
    Answer a = std::move(s.answers.front());
    s.answers.pop_front();
    return a;
}

void record(DialogScript::Shown shown) { state().shown.push_back(std::move(shown)); }

bool answerFits(int buttonSet, int answer)
{
    switch (buttonSet) {
    case vbOKOnly: return answer == vbOK;
    case vbOKCancel: return answer == vbOK || answer == vbCancel;
    case vbAbortRetryIgnore: return answer == vbAbort || answer == vbRetry || answer == vbIgnore;
    case vbYesNoCancel: return answer == vbYes || answer == vbNo || answer == vbCancel;
    case vbYesNo: return answer == vbYes || answer == vbNo;
    case vbRetryCancel: return answer == vbRetry || answer == vbCancel;
    default: return false;
    }
}

QWidget *dialogParent() { return Dialogs::owner(); }

int realMsgBox(const QString &prompt, int buttons, const QString &title)
{
    const std::unique_ptr<QMessageBox> box = Dialogs::makeMessageBox(prompt, buttons, title, dialogParent());
    box->exec();
    return Dialogs::messageBoxAnswer(*box, buttons);
}

struct MsgBoxButton {
    int result;
    const char *text;
    QMessageBox::ButtonRole role;
};

std::vector<MsgBoxButton> msgBoxButtons(int buttons)
{
    switch (buttons & 0x0F) {
    case vbOKCancel: return {{vbOK, "OK", QMessageBox::AcceptRole}, {vbCancel, "Anuluj", QMessageBox::RejectRole}};
    case vbAbortRetryIgnore:
        return {{vbAbort, "Przerwij", QMessageBox::RejectRole}, {vbRetry, "Ponów", QMessageBox::AcceptRole}, {vbIgnore, "Ignoruj", QMessageBox::AcceptRole}};
    case vbYesNoCancel:
        return {{vbYes, "Tak", QMessageBox::YesRole}, {vbNo, "Nie", QMessageBox::NoRole}, {vbCancel, "Anuluj", QMessageBox::RejectRole}};
    case vbYesNo: return {{vbYes, "Tak", QMessageBox::YesRole}, {vbNo, "Nie", QMessageBox::NoRole}};
    case vbRetryCancel: return {{vbRetry, "Ponów", QMessageBox::AcceptRole}, {vbCancel, "Anuluj", QMessageBox::RejectRole}};
    default: return {{vbOK, "OK", QMessageBox::AcceptRole}};
    }
}

// The text's lines as a label breaks them: at CR LF, CR or LF.
QStringList textLines(const QString &text)
{
    static const QRegularExpression breaks(QStringLiteral("\\r\\n|\\r|\\n"));
    return text.split(breaks);
}

// The width a label lays a piece of its text out in: its advance in fractions of a pixel,
// rounded up, and the pixel the text layout keeps for its cursor; a label of the rounded
// advance alone broke a path at its last "/".
int laidWidth(const QFontMetricsF &fm, const QString &text) { return qCeil(fm.horizontalAdvance(text)) + 2; }

int widestWord(const QLabel &label, const QString &text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QFontMetricsF fm(label.font());
    int widest = 0;
    for (const QString &word : text.split(blanks, Qt::SkipEmptyParts))
        widest = std::max(widest, laidWidth(fm, word));
    return widest;
}

// The widest a dialog is made: the screen less 480 points, up to 1000, as a message box takes
// it; on a small screen the screen less room for the window's frame.
int boxWidthLimit(const QScreen *screen)
{
    const int width = screen ? screen->availableGeometry().width() : 1024;
    constexpr int FrameRoom = 32;
    return width <= 1024 ? width - FrameRoom : std::min(width - 480, 1000);
}

constexpr QChar WordJoiner(0x2060);

// A label breaks a wrapped line after any "/", and so split a file's path in the middle of a
// sentence over two lines ("…/lidrano/" and "jpk/…"). A word joiner (no width, no mark) after
// each "/" of a path that a line can hold takes those breaks away.
QString joinPaths(const QString &prompt, const QLabel &label, int most)
{
    const QRegularExpression &paths = Dialogs::FilePathPattern();
    const QFontMetricsF fm(label.font());
    QString out;
    qsizetype from = 0;
    for (auto m = paths.globalMatch(prompt); m.hasNext();) {
        const QRegularExpressionMatch path = m.next();
        out += prompt.mid(from, path.capturedStart() - from);
        from = path.capturedEnd();
        const QString p = path.captured();
        if (laidWidth(fm, p) > most) {
            out += p;   // broken at its "/" rather than cut at the box's edge
            continue;
        }
        for (qsizetype i = 0; i < p.size(); ++i) {
            out += p[i];
            if (p[i] == u'/' && i + 1 < p.size())
                out += WordJoiner;
        }
    }
    return out + prompt.mid(from);
}

// What the user copies from a box whose text holds word joiners reaches the clipboard (and the
// selection that the middle button pastes) without them: a copied path names the file.
void copyWithoutJoiners(QMessageBox &box)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    const auto clean = [clipboard](QClipboard::Mode mode) {
        const QString text = clipboard->text(mode);
        if (text.contains(WordJoiner))
            clipboard->setText(QString(text).remove(WordJoiner), mode);
    };
    QObject::connect(clipboard, &QClipboard::dataChanged, &box, [clean] { clean(QClipboard::Clipboard); });
    QObject::connect(clipboard, &QClipboard::selectionChanged, &box, [clean] { clean(QClipboard::Selection); });
}

// QMessageBox sizes itself as it shows, from its label's minimum width: it lays the box out
// first with the text unwrapped at that width, and wraps the text only when the box comes out
// wider than half the screen or 500 points, whichever is less. A minimum below the text's
// widest line that leaves the box narrower than that keeps the text unwrapped in a label too
// narrow for it: every line cut. So the minimum is the widest line where the box holds it within
// that width. Otherwise it is past that width (the box then wraps the text to its label) and at
// least the widest word, so that a file's path keeps to one line; never wider than the box may
// be.
void fitMessageLabel(QMessageBox &box, QLabel &label, const QString &prompt, const QScreen *screen)
{
    const QFontMetricsF fm(label.font());
    int widestLine = 0;
    for (const QString &line : textLines(prompt))
        widestLine = std::max(widestLine, laidWidth(fm, line));
    // What the box takes beside its label (icon, margins, spacing), seen with a label wider
    // than anything else in it.
    constexpr int Probe = 4000;
    label.setMinimumWidth(Probe);
    const int beside = box.layout() ? box.layout()->totalMinimumSize().width() - Probe : 0;
    const int screenWidth = screen ? screen->availableGeometry().width() : 1024;
    const int unwrappedLimit = std::min(screenWidth / 2, 500);
    const int most = std::max(0, boxWidthLimit(screen) - beside);
    if (widestLine + beside <= unwrappedLimit) {
        label.setMinimumWidth(widestLine);
        return;
    }
    label.setMinimumWidth(std::min(std::max(widestWord(label, prompt), unwrappedLimit - beside + 1), most));
    const QString joined = joinPaths(prompt, label, most);
    if (joined != prompt) {
        box.setText(joined);
        copyWithoutJoiners(box);
    }
}

} // namespace

// ---- the service -----------------------------------------------------------------------------

namespace Dialogs {

QWidget *owner()
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && (w->windowFlags() & Qt::WindowStaysOnTopHint))
            return w;
    return MdiForm::main() && MdiForm::main()->isVisible() ? MdiForm::main() : nullptr;
}

void keepAboveOwner(QWidget &dialog)
{
    QWidget *o = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    if (o && (o->windowFlags() & Qt::WindowStaysOnTopHint))
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

QString appTitle()
{
    const QString &t = state().appTitle;
    return t.isEmpty() ? QCoreApplication::applicationName() : t;
}

void setAppTitle(const QString &title) { state().appTitle = title; }

bool scripted()
{
    if (state().enabled)
        return true;
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

std::unique_ptr<QMessageBox> makeMessageBox(const QString &prompt, int buttons, const QString &title, QWidget *parent)
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (buttons & 0x70) {
    case vbCritical: icon = QMessageBox::Critical; break;
    case vbQuestion: icon = QMessageBox::Question; break;
    case vbExclamation: icon = QMessageBox::Warning; break;
    case vbInformation: icon = QMessageBox::Information; break;
    default: break;
    }
    auto box = std::make_unique<QMessageBox>(icon, title, prompt, QMessageBox::NoButton, parent);
    box->setTextFormat(Qt::PlainText);   // as the old MsgBox showed it, and as it is measured below
    keepAboveOwner(*box);
    std::vector<QAbstractButton *> made;
    const std::vector<MsgBoxButton> set = msgBoxButtons(buttons);
    for (const MsgBoxButton &b : set) {
        made.push_back(box->addButton(QString::fromUtf8(b.text), b.role));
        made.back()->setProperty("vbAnswer", b.result);
    }
    const size_t def = std::min<size_t>((buttons & 0x300) >> 8, made.size() - 1);
    box->setDefaultButton(static_cast<QPushButton *>(made[def]));
    // Esc answers Cancel where there is one, OK in a box with OK only, and nothing otherwise.
    for (size_t i = 0; i < made.size(); ++i)
        if (set[i].result == vbCancel || made.size() == 1)
            box->setEscapeButton(made[i]);
    if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
        fitMessageLabel(*box, *label, prompt, parent ? parent->screen() : QGuiApplication::primaryScreen());
    return box;
}

const QRegularExpression &FilePathPattern()
{
    static const QRegularExpression paths(QStringLiteral("(?<![^\\s'\"(\u201E])/\\S+"));
    return paths;
}

std::unique_ptr<QInputDialog> makeInputBox(const QString &prompt, const QString &title, const QString &defaultText, QWidget *parent)
{
    auto dlg = std::make_unique<QInputDialog>(parent);
    keepAboveOwner(*dlg);
    dlg->setWindowTitle(title);
    dlg->setLabelText(prompt);
    dlg->setTextValue(defaultText);
    dlg->setOkButtonText(QStringLiteral("OK"));
    dlg->setCancelButtonText(QStringLiteral("Anuluj"));
    // A prompt wider than the box may be wraps at its blanks, at the widest the box may be.
    if (auto *label = dlg->findChild<QLabel *>()) {
        const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
        const int beside = dlg->sizeHint().width() - label->sizeHint().width();
        const int most = std::max(0, boxWidthLimit(screen) - beside);
        if (label->sizeHint().width() > most) {
            label->setWordWrap(true);
            label->setMinimumWidth(std::max(most, widestWord(*label, prompt)));
        }
    }
    // Its size is the one its prompt, box and buttons need, fixed before it shows: a size worked
    // out only when the desktop shows it left the bottom edge off on a scaled desktop.
    dlg->adjustSize();
    dlg->setMinimumSize(dlg->sizeHint());
    return dlg;
}

int messageBoxAnswer(const QMessageBox &box, int buttons)
{
    if (const QAbstractButton *clicked = box.clickedButton(); clicked && clicked->property("vbAnswer").isValid())
        return clicked->property("vbAnswer").toInt();
    return (buttons & 0x0F) == vbOKOnly ? vbOK : vbCancel;
}

QStringList qtFilters(const QString &vbFilter)
{
    QStringList out;
    const QStringList parts = vbFilter.split(u'|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString &p : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
            const QString t = p.trimmed();
            patterns << t;
            // The names on disk may be in either case; the old file system did not care.
            if (t.toLower() != t)
                patterns << t.toLower();
            if (t.toUpper() != t)
                patterns << t.toUpper();
        }
        out << QStringLiteral("%1 (%2)").arg(parts[i].trimmed(), patterns.join(u' '));
    }
    return out;
}

std::optional<QString> chooseFile(const FileDialogRequest &r)
{
    DialogScript::Shown shown{r.save ? DKind::SaveFile : DKind::OpenFile};
    shown.title = r.title;
    shown.filter = r.filter;
    shown.initDir = r.initDir;
    shown.fileName = r.fileName;
    shown.flags = r.flags;
    if (scripted()) {
        auto a = take(shown.kind, r.title);
        shown.answer = a && !a->text.isEmpty();
        shown.answerText = a ? a->text : QString();
        record(shown);
        if (!a || a->text.isEmpty())
            return std::nullopt;
        return a->text;
    }
    QFileDialog dlg(dialogParent(), r.title, r.initDir);
    Dialogs::keepAboveOwner(dlg);
    const QStringList filters = qtFilters(r.filter);
    if (!filters.isEmpty()) {
        dlg.setNameFilters(filters);
        dlg.selectNameFilter(filters.value(std::max(0, r.filterIndex - 1), filters.first()));
    }
    dlg.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(!r.save && (r.flags & CommonDialog::cdlOFNFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (r.save && !(r.flags & CommonDialog::cdlOFNOverwritePrompt))
        dlg.setOption(QFileDialog::DontConfirmOverwrite);
    if (!r.defaultExt.isEmpty())
        dlg.setDefaultSuffix(r.defaultExt);
    if (!r.fileName.isEmpty())
        dlg.selectFile(r.fileName);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(dlg.selectedFiles().first());
}

bool chooseFont(FontChoice &font, int flags, const QString &title)
{
    DialogScript::Shown shown{DKind::Font};
    shown.title = title;
    shown.flags = flags;
    shown.fileName = font.name;
    if (scripted()) {
        auto a = take(DKind::Font, title);
        shown.answer = a && a->ok;
        shown.answerText = a && a->ok ? a->font.name : QString();
        record(shown);
        if (!a || !a->ok)
            return false;
        font = a->font;
        return true;
    }
    QFont initial(font.name);
    if (font.size > 0)
        initial.setPointSizeF(font.size);
    initial.setBold(font.bold);
    initial.setItalic(font.italic);
    initial.setUnderline(font.underline);
    initial.setStrikeOut(font.strikethru);
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, initial, dialogParent(), title);
    if (!ok)
        return false;
    font.name = f.family();
    font.size = f.pointSizeF();
    font.bold = f.bold();
    font.italic = f.italic();
    font.underline = f.underline();
    font.strikethru = f.strikeOut();
    return true;
}

bool choosePrinter(PrinterChoice &choice, const QString &title)
{
    DialogScript::Shown shown{DKind::Printer};
    shown.title = title;
    shown.flags = choice.flags;
    if (scripted()) {
        auto a = take(DKind::Printer, title);
        shown.answer = a && a->ok;
        record(shown);
        if (!a || !a->ok)
            return false;
        choice.copies = a->code;
        return true;
    }
    auto &dialog = state().printerDialog;
    return dialog ? dialog(choice) : false;
}

void setPrinterDialog(std::function<bool(PrinterChoice &)> dialog) { state().printerDialog = std::move(dialog); }

bool runScriptedForm(Form &form)
{
    DialogScript::Shown shown{DKind::Form};
    shown.title = form.Name();
    shown.prompt = form.Caption();
    auto a = take(DKind::Form, form.Name());
    if (a && !a->formName.isEmpty() && a->formName.compare(form.Name(), Qt::CaseInsensitive) != 0) {
        fail(QStringLiteral("Modal form %1 arrived but the queued script is for %2").arg(form.Name(), a->formName));
        a.reset();
    }
    shown.answer = a.has_value();
    record(shown);
    if (!a)
        return false;
    a->script(form);
    if (form.IsShown())
        fail(QStringLiteral("Modal form %1 is still shown after its script").arg(form.Name()));
    return true;
}

} // namespace Dialogs

int MsgBox(const QString &prompt, int buttons, const QString &title)
{
    const QString t = title.isEmpty() ? Dialogs::appTitle() : title;
    if (!Dialogs::scripted())
        return realMsgBox(prompt, buttons, t);
    DialogScript::Shown shown{DKind::MsgBox};
    shown.prompt = prompt;
    shown.title = t;
    shown.buttons = buttons;
    auto a = take(DKind::MsgBox, prompt);
    int answer = (buttons & 0x0F) == vbOKOnly ? vbOK : vbCancel;
    if (a) {
        if (answerFits(buttons & 0x0F, a->code))
            answer = a->code;
        else
            fail(QStringLiteral("The queued answer %1 is not a button of the message box: %2").arg(a->code).arg(prompt));
    }
    shown.answer = answer;
    record(shown);
    return answer;
}

QString InputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    const QString t = title.isEmpty() ? Dialogs::appTitle() : title;
    if (!Dialogs::scripted()) {
        const std::unique_ptr<QInputDialog> dlg = Dialogs::makeInputBox(prompt, t, defaultText, dialogParent());
        return dlg->exec() == QDialog::Accepted ? dlg->textValue() : QString();
    }
    DialogScript::Shown shown{DKind::InputBox};
    shown.prompt = prompt;
    shown.title = t;
    shown.defaultText = defaultText;
    auto a = take(DKind::InputBox, prompt);
    shown.answerText = a ? a->text : QString();
    shown.answer = a && !a->text.isEmpty();
    record(shown);
    return shown.answerText;
}

void Beep()
{
    if (Dialogs::scripted())
        ++state().beeps;
    else
        QApplication::beep();
}

// ---- DialogScript ----------------------------------------------------------------------------

void DialogScript::enable(bool on) { state().enabled = on; }
bool DialogScript::enabled() { return Dialogs::scripted(); }

void DialogScript::reset()
{
    ScriptState &s = state();
    s.answers.clear();
    s.shown.clear();
    s.failures.clear();
    s.beeps = 0;
}

void DialogScript::expectMsgBox(int answer) { state().answers.push_back({DKind::MsgBox, answer}); }
void DialogScript::expectInputBox(const QString &text) { state().answers.push_back({DKind::InputBox, 0, text}); }
void DialogScript::expectOpenFile(const QString &path) { state().answers.push_back({DKind::OpenFile, 0, path}); }
void DialogScript::expectSaveFile(const QString &path) { state().answers.push_back({DKind::SaveFile, 0, path}); }

void DialogScript::expectFont(const FontChoice &font)
{
    Answer a{DKind::Font};
    a.font = font;
    state().answers.push_back(a);
}

void DialogScript::expectFontCancel()
{
    Answer a{DKind::Font};
    a.ok = false;
    state().answers.push_back(a);
}

void DialogScript::expectPrinter(bool ok, int copies)
{
    Answer a{DKind::Printer, copies};
    a.ok = ok;
    state().answers.push_back(a);
}

void DialogScript::expectForm(const QString &formName, std::function<void(Form &)> script)
{
    Answer a{DKind::Form};
    a.formName = formName;
    a.script = std::move(script);
    state().answers.push_back(std::move(a));
}

int DialogScript::pending() { return static_cast<int>(state().answers.size()); }
const std::vector<DialogScript::Shown> &DialogScript::shown() { return state().shown; }

const DialogScript::Shown &DialogScript::last()
{
    if (state().shown.empty())
        vb::raise(err::SubscriptOutOfRange, QStringLiteral("No dialog was shown"));
    return state().shown.back();
}

const QStringList &DialogScript::failures() { return state().failures; }
int DialogScript::beeps() { return state().beeps; }
void DialogScript::setFailureHandler(std::function<void(const QString &)> handler) { state().onFailure = std::move(handler); }

// ---- CommonDialog ----------------------------------------------------------------------------

CommonDialog::CommonDialog(Form *form, const QString &name, int index)
    : Control(form, Kind::CommonDialog, name, index)
{
}

QString CommonDialog::FileTitle() const { return QFileInfo(fileName_).fileName(); }

void CommonDialog::cancelled()
{
    if (cancelError_)
        vb::raise(err::CdlCancel, QStringLiteral("Cancel was selected."));
}

void CommonDialog::showFile(bool save)
{
    FileDialogRequest r;
    r.save = save;
    r.title = dialogTitle_.isEmpty() ? (save ? QStringLiteral("Zapisz jako") : QStringLiteral("Otwórz")) : dialogTitle_;
    r.filter = filter_;
    r.initDir = initDir_;
    r.fileName = fileName_;
    r.defaultExt = defaultExt_;
    r.filterIndex = filterIndex_;
    r.flags = flags_;
    const std::optional<QString> chosen = Dialogs::chooseFile(r);
    if (!chosen) {
        cancelled();
        return;
    }
    fileName_ = *chosen;
}

void CommonDialog::ShowOpen() { showFile(false); }
void CommonDialog::ShowSave() { showFile(true); }

void CommonDialog::ShowFont()
{
    FontChoice f = font_;
    if (!Dialogs::chooseFont(f, flags_, dialogTitle_)) {
        cancelled();
        return;
    }
    font_ = f;
}

void CommonDialog::ShowPrinter()
{
    PrinterChoice p{copies_, flags_};
    if (!Dialogs::choosePrinter(p, dialogTitle_)) {
        cancelled();
        return;
    }
    copies_ = p.copies;
}

} // namespace forms
