#pragma once
// What the main windows of vostira and domelta share: the mouse-over hints, shown in the hint
// box "txtpomoc" of the main window or of a child window once the main window's timer "zegar"
// ticks and hidden at its next tick, and the opening of a child window that honours
// "Tylko jedno na raz". The hints show only while common::HelpBarShown is set.
#include <QString>
#include <functional>
#include <optional>

class QObject;
class QWidget;

namespace forms {
class Control;
class Form;
class MdiForm;
class TextBox;
class Timer;
} // namespace forms

namespace common {

class MainWindowHints {
public:
    // `main` holds the controls "txtpomoc", "zegar" and "toolbar".
    explicit MainWindowHints(forms::MdiForm &main);
    ~MainWindowHints();
    MainWindowHints(const MainWindowHints &) = delete;
    MainWindowHints &operator=(const MainWindowHints &) = delete;

    // Asks for a hint below a control of a form; x, when given, is its left edge in twips. On
    // the main window the hint stands in its toolbar.
    void ShowHint(forms::Form &form, const forms::Control &control, const QString &text,
                  std::optional<double> x = std::nullopt);
    // Hides the hint box of the form that showed the last hint and stops the timer.
    void HideHint();
    // The timer's tick: shows the waiting text, or hides the hint shown.
    void Tick();
    const QString &FormName() const { return form_; }

    // The mouse entering the control asks for its hint; entering `widget` hides the hint.
    void Attach(forms::Form &form, forms::Control &control, const QString &text);
    void HideOver(QWidget *widget);

private:
    forms::TextBox *box(const QString &formName) const;
    double width(const forms::Control &on, const QString &text) const;
    forms::MdiForm &main_;
    forms::TextBox *txtpomoc_;
    forms::Timer *zegar_;
    forms::Control *toolbar_;
    double left_ = 0, top_ = 0;
    QString form_;
    std::vector<QObject *> filters_;
};

// The main window's ShowOrActivate: with "Tylko jedno na raz" (mnujednookno) ticked every
// child window closes first (`closeAll`), so the window is named by the accessor that loads it.
void ShowOrActivate(forms::MdiForm &main, const std::function<void()> &closeAll,
                    const std::function<forms::Form &()> &form);

} // namespace common
