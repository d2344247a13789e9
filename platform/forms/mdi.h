#pragma once
// MdiForm: the main window of a program, a multi-document frame. Its menu bar and aligned
// controls (toolbar, status bar, aligned picture boxes) surround the client area, where the
// MDI child forms live in subwindows. Closing the frame asks every child first
// (QueryUnload with vbFormMDIForm); one cancel keeps everything open.
#include "platform/forms/form.h"

class QMdiArea;
class QMdiSubWindow;

namespace forms {

class MdiForm : public Form {
public:
    explicit MdiForm(const QString &name = QString());
    ~MdiForm() override;

    static MdiForm *main();                    // the program's frame; null when none exists
    QMdiArea *area() const { return area_; }
    Form *ActiveForm() const;                  // the active child, or null
    void Arrange(int how);                     // vbCascade, vbTileHorizontal, vbTileVertical, vbArrangeIcons
    std::vector<Form *> children() const;      // loaded child forms in the frame, in load order
    double ScaleWidth() const override;        // the client area
    double ScaleHeight() const override;
    long BackColor() const;
    void SetBackColor(long vbColor);           // the client area's colour
    // Activates the topmost child that can be used (shown, not minimised, enabled) other than
    // `except`: the window the user goes back to when `except` closes or steps aside. False when
    // there is none.
    static bool ActivateTopmostBut(QMdiArea *area, QMdiSubWindow *except);

protected:
    std::vector<Form *> dependents() const override;
    int dependentCause() const override { return vbFormMDIForm; }
    bool event(QEvent *event) override;
    void placeClient(const QRect &r) override;

private:
    QMdiArea *area_;
    long backColor_ = -1;
};

} // namespace forms
