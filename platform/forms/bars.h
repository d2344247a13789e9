#pragma once
// Stand-ins for the toolbar, the status bar and the image list. Buttons, panels and images are
// counted from 1 and may also be found by key, as in VB's collections. A toolbar sits at the top
// of its form and a status bar at the bottom unless their Align says otherwise.
#include "platform/forms/controls.h"
#include <memory>

class QAction;
class QLabel;
class QToolBar;
class QTimer;

namespace forms {

class ImageList : public Control {
public:
    ImageList(Form *form, const QString &name, int index);
    int Add(const QPixmap &picture, const QString &key = QString());   // the new image's index
    bool AddFile(const QString &path, const QString &key = QString()); // false, with a message, when unreadable
    int Count() const { return static_cast<int>(images_.size()); }
    QPixmap Picture(int index) const;                                   // 35600 outside 1 .. Count
    QPixmap Picture(const QString &key) const;                          // 35601 for an unknown key
    int IndexOf(const QString &key) const;                              // 0 when the key is unknown
    void Clear();

private:
    std::vector<std::pair<QString, QPixmap>> images_;
};

class Toolbar;

class ToolButton {
public:
    enum Style : int { tbrDefault = 0, tbrCheck = 1, tbrButtonGroup = 2, tbrSeparator = 3, tbrPlaceholder = 4 };
    int Index() const;
    QString Key() const { return key_; }
    QString Caption() const;
    void SetCaption(const QString &c);
    QString ToolTipText() const;
    void SetToolTipText(const QString &t);
    bool Enabled() const;
    void SetEnabled(bool b);
    bool Visible() const;
    void SetVisible(bool b);
    int Style() const { return style_; }
    bool Value() const;                            // pressed (check and group buttons)
    void SetValue(bool b);
    int Image() const { return image_; }
    void SetImage(int index);                      // an index into the toolbar's ImageList
    void SetImage(const QString &key);
    QString Tag() const { return tag_; }
    void SetTag(const QString &t) { tag_ = t; }
    double Left() const;                           // twips, within the toolbar
    double Width() const;
    void SetWidth(double twips);                   // placeholders only
    QAction *action() const { return action_; }

private:
    friend class Toolbar;
    ToolButton(Toolbar *bar, QAction *action, const QString &key, int style) : bar_(bar), action_(action), key_(key), style_(style) {}
    Toolbar *bar_;
    QAction *action_;
    QString key_, tag_;
    int style_;
    int image_ = 0;
    QWidget *spacer_ = nullptr;
    Control *hosted_ = nullptr;
};

class Toolbar : public Control {
public:
    Toolbar(Form *form, const QString &name, int index, QWidget *parent);
    ~Toolbar() override;
    QWidget *hostWidget(int page) const override;
    ToolButton &AddButton(const QString &key = QString(), const QString &caption = QString(), int style = ToolButton::tbrDefault,
                          int image = 0);
    int ButtonCount() const { return static_cast<int>(buttons_.size()); }
    ToolButton &Buttons(int index) const;          // 1-based; 35600 outside
    ToolButton &Buttons(const QString &key) const; // 35601 for an unknown key
    void SetImageList(ImageList *images);
    ImageList *GetImageList() const { return images_; }
    // A control placed on the toolbar takes the first free placeholder, or the next one added.
    void adopt(Control *c);
    std::function<void(ToolButton &button)> onButtonClick;
    void refreshIcon(ToolButton &b);
    void placeHosted();

private:
    QToolBar *bar_;
    ImageList *images_ = nullptr;
    std::vector<std::unique_ptr<ToolButton>> buttons_;
    std::vector<Control *> waiting_;               // hosted controls made before their placeholder
};

class StatusBar;

class Panel {
public:
    enum Style : int { sbrText = 0, sbrCaps = 1, sbrNum = 2, sbrIns = 3, sbrScrl = 4, sbrTime = 5, sbrDate = 6 };
    enum AutoSizeValue : int { sbrNoAutoSize = 0, sbrSpring = 1, sbrContents = 2 };
    enum AlignmentValue : int { sbrLeft = 0, sbrCenter = 1, sbrRight = 2 };
    int Index() const;
    QString Key() const { return key_; }
    QString Text() const;
    void SetText(const QString &t);
    double Width() const { return width_; }        // twips
    void SetWidth(double twips);
    int Style() const { return style_; }
    void SetStyle(int s);
    int AutoSize() const { return autoSize_; }
    void SetAutoSize(int a);
    int Alignment() const { return alignment_; }
    void SetAlignment(int a);
    bool Visible() const { return visible_; }
    void SetVisible(bool b);
    QString ToolTipText() const;
    void SetToolTipText(const QString &t);

private:
    friend class StatusBar;
    Panel(StatusBar *bar, QLabel *label, const QString &key) : bar_(bar), label_(label), key_(key) {}
    StatusBar *bar_;
    QLabel *label_;
    QString key_, text_;
    double width_ = 1440;
    int style_ = sbrText, autoSize_ = sbrNoAutoSize, alignment_ = sbrLeft;
    bool visible_ = true;
};

class StatusBar : public Control {
public:
    StatusBar(Form *form, const QString &name, int index, QWidget *parent);
    ~StatusBar() override;
    class PanelList {
    public:
        explicit PanelList(StatusBar *bar) : bar_(bar) {}
        Panel &Add(const QString &text = QString(), const QString &key = QString(), int style = Panel::sbrText);
        int Count() const { return static_cast<int>(panels_.size()); }
        Panel &operator()(int index) const;        // 1-based; 35600 outside
        Panel &operator()(const QString &key) const;
        void Clear();

    private:
        friend class StatusBar;
        friend class Panel;
        StatusBar *bar_;
        std::vector<std::unique_ptr<Panel>> panels_;
    };
    PanelList &Panels() { return panels_; }
    void layoutPanels();
    void refreshClock();

private:
    PanelList panels_;
    QTimer *clock_;
};

} // namespace forms
