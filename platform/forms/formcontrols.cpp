// A form's controls: made from their rows, found by name and index, loaded and unloaded as
// elements of arrays, and their TabIndex order.
#include "platform/forms/form.h"
#include "platform/forms/bars.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/grid.h"
#include "platform/forms/listview.h"
#include "platform/forms/mdi.h"
#include "platform/forms/tabs.h"
#include "platform/vb/error.h"
#include <algorithm>

namespace forms {

namespace {

// Lower-casing the name makes every lookup in byKey_ blind to case. A single control has index -1,
// so "txtKopie" is stored as "txtkopie#-1", and element 2 of "Cmd" as "cmd#2".
QString keyOf(const QString &name, int index) { return name.toLower() + u'#' + QString::number(index); }

// A control row's container text: "Frame1", "Frame1(2)", "Zakladki:1".
void parseContainer(const QString &text, QString &name, int &index, int &page)
{
    name = text.trimmed();
    index = -1;
    page = -1;
    // The page is cut off before the index is read, because the test for an index needs the text
    // to end in ")". "Frame1(2):1" gives page 1, then index 2 and name "Frame1". Parts that are
    // absent stay -1.
    const qsizetype colon = name.indexOf(u':');
    if (colon >= 0) {
        page = name.mid(colon + 1).toInt();
        name = name.left(colon);
    }
    const qsizetype paren = name.indexOf(u'(');
    if (paren >= 0 && name.endsWith(u')')) {
        index = name.mid(paren + 1, name.size() - paren - 2).toInt();
        name = name.left(paren);
    }
}

} // namespace

// Rows are made in table order, and a row's container is looked up at once, so a container must
// stand in an earlier row than the controls it holds.
void Form::createControls(std::initializer_list<ControlRow> rows)
{
    for (const ControlRow &r : rows)
        makeControl(r);
}

void Form::createControls(const ControlRow *rows, int count)
{
    for (int i = 0; i < count; ++i)
        makeControl(rows[i]);
}

// The checks on name and container run before anything is constructed, so a row that fails them
// leaves the form as it was. After that the order is construct, register, attach, then apply the
// row's values.
Control *Form::makeControl(const ControlRow &row)
{
    const QString name = QString::fromUtf8(row.name);
    if (findControl(name, row.index))
        vb::raise(err::ControlArrayElementExists, QStringLiteral("Object already loaded: %1").arg(name));
    const bool isArray = row.index >= 0;
    const QString lower = name.toLower();
    const bool arrayExists = arrays_.count(lower) > 0;
    // A name is either a single control or an array, not both: with a single "cmd" present a row
    // cmd(0) raises, and with cmd(0) present a plain "cmd" raises. UnloadControl keeps the arrays_
    // entry even when it removes the last element, so the name stays an array name.
    if ((isArray && !arrayExists && byKey_.count(keyOf(name, -1))) || (!isArray && arrayExists))
        vb::raise(err::ControlArrayElementExists, QStringLiteral("A control array and a single control share the name %1").arg(name));

    Control *container = nullptr;
    int page = -1;
    QWidget *host = this;
    if (row.container && *row.container) {
        QString cname;
        int cindex;
        parseContainer(QString::fromUtf8(row.container), cname, cindex, page);
        container = control(cname, cindex);
        // Without a page in the container text, page is -1 here. A null host means that the kind
        // of container has no place for children.
        host = container->hostWidget(page);
        if (!host)
            vb::raise(err::InvalidProcedureCall, QStringLiteral("%1 cannot hold controls").arg(cname));
    }

    Control *c = nullptr;
    switch (row.kind) {
    case Kind::TextBox: c = new TextBox(this, name, row.index, host); break;
    case Kind::Label: c = new Label(this, name, row.index, host); break;
    case Kind::CommandButton: c = new CommandButton(this, name, row.index, host); break;
    case Kind::CheckBox: c = new CheckBox(this, name, row.index, host); break;
    case Kind::OptionButton: c = new OptionButton(this, name, row.index, host); break;
    case Kind::Frame: c = new Frame(this, name, row.index, host); break;
    case Kind::ComboBox: c = new ComboBox(this, name, row.index, host); break;
    case Kind::ListBox: c = new ListBox(this, name, row.index, host); break;
    case Kind::PictureBox: c = new PictureBox(this, name, row.index, host); break;
    case Kind::Image: c = new Image(this, name, row.index, host); break;
    case Kind::Shape: c = new Shape(this, name, row.index, host); break;
    case Kind::Line: c = new Line(this, name, row.index, host); break;
    // Timers, image lists and common dialogs are made without a host widget, so the steps below
    // test widget() before they use it.
    case Kind::Timer: c = new Timer(this, name, row.index); break;
    case Kind::SSTab: c = new SSTab(this, name, row.index, host); break;
    case Kind::TabStrip: c = new TabStrip(this, name, row.index, host); break;
    case Kind::MSFlexGrid: c = new MSFlexGrid(this, name, row.index, host); break;
    case Kind::ListView: c = new ListView(this, name, row.index, host); break;
    case Kind::Toolbar: c = new Toolbar(this, name, row.index, host); break;
    case Kind::StatusBar: c = new StatusBar(this, name, row.index, host); break;
    case Kind::ImageList: c = new ImageList(this, name, row.index); break;
    case Kind::CommonDialog: c = new CommonDialog(this, name, row.index); break;
    case Kind::Menu: vb::raise(err::InvalidProcedureCall, QStringLiteral("Menus are made with createMenus"));
    }
    registerControl(c);
    // Registration has to come first: it creates the ArrayData of a new array. Before it,
    // arrays_[lower] would be an empty pointer for the first element.
    c->attach(container, page, isArray ? arrays_[lower].get() : nullptr);
    // The picture boxes of an MDI frame line up along its top unless told otherwise.
    if (!container && row.kind == Kind::PictureBox && dynamic_cast<MdiForm *>(this))
        c->SetAlign(vbAlignTop);
    if (container && container->kind() == Kind::Toolbar)
        static_cast<Toolbar *>(container)->adopt(c);

    const QString caption = QString::fromUtf8(row.caption ? row.caption : "");
    c->SetTag(QString::fromUtf8(row.tag ? row.tag : ""));
    c->Move(row.left, row.top, row.width, row.height);
    // What the caption column means depends on the kind: text for boxes, a caption for labels and
    // buttons, and a list split at "|" for tabs, panels and column headers, so "A|B" gives two of
    // them.
    switch (row.kind) {
    case Kind::TextBox:
        static_cast<TextBox *>(c)->SetMaxLength(row.maxLength);
        if (!caption.isEmpty())
            c->SetText(caption);
        break;
    case Kind::ComboBox:
        static_cast<ComboBox *>(c)->SetMaxLength(row.maxLength);
        if (!caption.isEmpty())
            c->SetText(caption);
        break;
    case Kind::Label: case Kind::CommandButton: case Kind::CheckBox: case Kind::OptionButton: case Kind::Frame:
        c->SetCaption(caption);
        break;
    case Kind::SSTab: case Kind::TabStrip:
        if (!caption.isEmpty())
            static_cast<TabControl *>(c)->SetTabCaptions(caption.split(u'|'));
        break;
    case Kind::StatusBar:
        // A new status bar has one panel.
        for (const QString &t : caption.isEmpty() ? QStringList{QString()} : caption.split(u'|'))
            static_cast<StatusBar *>(c)->Panels().Add(t);
        break;
    case Kind::ListView:
        if (!caption.isEmpty())
            for (const QString &t : caption.split(u'|'))
                static_cast<ListView *>(c)->ColumnHeaders().Add(t);
        break;
    case Kind::Timer:
        // A timer row carries its interval in the maxLength column.
        static_cast<Timer *>(c)->SetInterval(row.maxLength);
        break;
    default:
        break;
    }
    // Qt leaves a child hidden when it is added to a parent that is already on screen, so a
    // control made after the form is shown needs this explicit call.
    if (c->widget())
        c->widget()->setVisible(c->Visible() && c->kind() != Kind::Menu);
    return c;
}

// owned_ takes ownership here; the other containers hold plain pointers to the same control.
// Controls with a TabIndex join the end of tabOrder_, so creation order is the first tab order.
void Form::registerControl(Control *c)
{
    owned_.emplace_back(c);
    controls_.push_back(c);
    byKey_[keyOf(c->Name(), c->Index())] = c;
    if (c->Index() >= 0) {
        auto &d = arrays_[c->Name().toLower()];
        if (!d) {
            d = std::make_unique<detail::ArrayData>();
            d->name = c->Name();
        }
        d->elements[c->Index()] = c;
    }
    if (c->HasTabIndex())
        tabOrder_.push_back(c);
}

// Routes the events of the control's widgets through the form's eventFilter and records whose they
// are for controlOf. A widget already recorded keeps its first entry, which also covers widget()
// and keyWidget() being the same.
void Form::watchWidget(Control *c)
{
    auto watch = [&](QWidget *w) {
        if (!w || widgetMap_.count(w))
            return;
        widgetMap_[w] = c;
        w->installEventFilter(this);
    };
    watch(c->widget());
    watch(c->keyWidget());
    // Focusable inner widgets, such as an editor inside a compound control, count as part of the
    // control. Containers are left out, because the widgets inside them can belong to other
    // controls.
    if (c->widget())
        for (QWidget *child : c->widget()->findChildren<QWidget *>())
            if (child->focusPolicy() != Qt::NoFocus && !c->hostWidget(-1))
                watch(child);
}

// Forgets the focus without firing LostFocus, since the control is going away. One control can
// have several entries in widgetMap_, so the whole map is walked.
void Form::controlDestroyed(Control *c)
{
    if (focusCtl_ == c)
        focusCtl_ = nullptr;
    for (auto it = widgetMap_.begin(); it != widgetMap_.end();)
        it = it->second == c ? widgetMap_.erase(it) : std::next(it);
}

// Climbs from the object through its parents to the nearest recorded widget, so an inner part
// resolves to its control. The climb ends at this form, which keeps widgets of a surrounding frame
// out of the answer.
Control *Form::controlOf(QObject *o) const
{
    for (; o; o = o->parent()) {
        auto it = widgetMap_.find(o);
        if (it != widgetMap_.end())
            return it->second;
        if (o == this)
            break;
    }
    return nullptr;
}

Control *Form::findControl(const QString &name, int index) const
{
    auto it = byKey_.find(keyOf(name, index));
    return it == byKey_.end() ? nullptr : it->second;
}

// An array name asked for without an index also ends in the missing-element error, with '-1' in
// its text; the not-found error is for names that no array has.
Control *Form::control(const QString &name, int index) const
{
    if (Control *c = findControl(name, index))
        return c;
    if (arrays_.count(name.toLower()))
        vb::raise(err::ControlArrayElementMissing, QStringLiteral("Control array element '%1' doesn't exist").arg(index));
    vb::raise(err::ControlNotFound, QStringLiteral("Control '%1' not found").arg(name));
}

// The pointer stays the same while elements are loaded and unloaded, because the data sits behind
// a unique_ptr and its entry outlives its elements. Bound ControlArray members depend on that.
detail::ArrayData *Form::arrayData(const QString &name) const
{
    auto it = arrays_.find(name.toLower());
    if (it == arrays_.end())
        vb::raise(err::ControlNotFound, QStringLiteral("Control array '%1' not found").arg(name));
    return it->second.get();
}

// Works only on names that are already arrays; a single control's name raises in arrayData. The
// new element goes through makeControl like a table row, in the same container and page as its
// model.
Control *Form::LoadControl(const QString &name, int index)
{
    detail::ArrayData *d = arrayData(name);
    if (d->elements.count(index))
        vb::raise(err::ControlArrayElementExists, QStringLiteral("Object already loaded"));
    const Control *model = d->elements.begin()->second;
    ControlRow row{model->kind(), nullptr, index};
    // The row holds bare char pointers, so this buffer and containerText must live until
    // makeControl returns.
    const QByteArray utf8 = d->name.toUtf8();
    row.name = utf8.constData();
    QByteArray containerText;
    if (const Control *cont = model->Container()) {
        // Rebuilds the text that parseContainer reads, index before page: element 2 of Frame1 with
        // page 1 becomes "Frame1(2):1".
        QString t = cont->Name();
        if (cont->Index() >= 0)
            t += QStringLiteral("(%1)").arg(cont->Index());
        if (model->ContainerPage() >= 0)
            t += QStringLiteral(":%1").arg(model->ContainerPage());
        containerText = t.toUtf8();
        row.container = containerText.constData();
    }
    Control *c = nullptr;
    if (model->kind() == Kind::Menu) {
        vb::raise(err::InvalidProcedureCall, QStringLiteral("Menu elements are made with createMenus"));
    }
    c = makeControl(row);
    // Copying has to follow makeControl, which writes the row's own caption, tag and place, and
    // this row carries none of the model's.
    c->copyDesignFrom(*model);
    // A new element starts hidden, as VB makes it.
    c->SetVisible(false);
    return c;
}

void Form::UnloadControl(const QString &name, int index)
{
    detail::ArrayData *d = arrayData(name);
    auto it = d->elements.find(index);
    if (it == d->elements.end())
        vb::raise(err::ControlArrayElementMissing, QStringLiteral("Control array element '%1' doesn't exist").arg(index));
    Control *c = it->second;
    d->elements.erase(it);
    byKey_.erase(keyOf(name, index));
    controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
    tabOrder_.erase(std::remove(tabOrder_.begin(), tabOrder_.end(), c), tabOrder_.end());
    // This deletes the control. It comes last so that the array, the key map and the lists no
    // longer lead to it while it is being destroyed.
    owned_.erase(std::remove_if(owned_.begin(), owned_.end(), [c](const auto &p) { return p.get() == c; }), owned_.end());
}

// TabIndex is not stored anywhere: it is the position in tabOrder_, and so has no gaps or
// duplicates. Controls without one give -1.
int Form::tabIndexOf(const Control *c) const
{
    auto it = std::find(tabOrder_.begin(), tabOrder_.end(), c);
    return it == tabOrder_.end() ? -1 : static_cast<int>(it - tabOrder_.begin());
}

void Form::setTabIndexOf(Control *c, int index)
{
    auto it = std::find(tabOrder_.begin(), tabOrder_.end(), c);
    if (it == tabOrder_.end())
        return;
    tabOrder_.erase(it);
    // The limit is taken after the removal, so the highest index means the end. With A, B, C,
    // moving A to 1 gives B, A, C, and moving it to 9 is clamped to 2 and gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(tabOrder_.size()));
    tabOrder_.insert(tabOrder_.begin() + index, c);
}

Control *Form::ActiveControl() const
{
    // focusCtl_ goes first because it keeps the control while another window has the focus; Qt's
    // own focus widget is only the fallback.
    if (focusCtl_)
        return focusCtl_;
    return controlOf(focusWidget());
}

bool Form::SendTab(bool forward)
{
    const int n = static_cast<int>(tabOrder_.size());
    if (n == 0)
        return false;
    Control *current = ActiveControl();
    // With no active control the start lies just outside the list, so the first step lands on
    // index 0 going forward, or n - 1 going back.
    const int start = current ? tabIndexOf(current) : (forward ? -1 : n);
    for (int step = 1; step <= n; ++step) {
        // The extra + n is needed because % keeps a negative sign in C++: with n = 3, one step
        // back from 0 gives -1, then 2.
        const int i = forward ? (start + step) % n : (((start - step) % n) + n) % n;
        Control *t = tabOrder_[static_cast<size_t>(i)];
        if (t == current || !t->TabStop() || !t->CanTakeFocus())
            continue;
        // Tab enters a group of option buttons at the one that is on.
        if (t->kind() == Kind::OptionButton && !static_cast<OptionButton *>(t)->Value()) {
            // A group is the option buttons that share a parent widget. When none of them is on,
            // the first one reached takes the focus.
            bool otherOn = false;
            for (Control *o : controls_)
                if (o != t && o->kind() == Kind::OptionButton && o->widget()->parentWidget() == t->widget()->parentWidget() &&
                    static_cast<OptionButton *>(o)->Value())
                    otherOn = true;
            if (otherOn)
                continue;
        }
        // GotFocus and LostFocus are not fired here; they follow from the focus events that Qt
        // sends through eventFilter.
        t->keyWidget()->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return false;
}

// Serves handleKey: true looks for the button that Enter presses, false for the one Esc presses.
// The first match in creation order wins, and null lets the key go on to the key events.
CommandButton *Form::findButton(bool isDefault) const
{
    for (Control *c : controls_)
        if (c->kind() == Kind::CommandButton) {
            auto *b = static_cast<CommandButton *>(c);
            // isVisibleTo also rejects a button whose container is hidden, but does not depend on
            // the form itself being on screen.
            if ((isDefault ? b->Default() : b->Cancel()) && b->widget()->isEnabled() && b->widget()->isVisibleTo(const_cast<Form *>(this)))
                return b;
        }
    return nullptr;
}

} // namespace forms
