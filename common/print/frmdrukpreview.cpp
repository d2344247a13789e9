#include "common/print/frmdrukpreview.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/print/entry.h"
#include "common/print/session.h"
#include "common/windowsetup.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/mdi.h"
#include "platform/printer/render.h"
#include "platform/vb/vbfunc.h"
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

namespace common::print {

using forms::Kind;

namespace {

constexpr double Bar = 255;            // scroll bars and "+": 255 twips
constexpr double PageTopAtZero = 660;  // the page's top while the vertical bar stands at 0
constexpr long Grey = 0xC0C0C0;

QRect pixels(double left, double top, double width, double height)
{
    const int x = forms::twipsToPixels(left), y = forms::twipsToPixels(top);
    return QRect(x, y, std::max(0, forms::twipsToPixels(left + width) - x), std::max(0, forms::twipsToPixels(top + height) - y));
}

// A scroll range in whole twips as the bars hold them; a page smaller than the window has
// nothing to scroll.
int range(double value) { return std::clamp(static_cast<int>(std::lround(value)), 0, 32767); }

// Brings the preview in front once the main window has the focus again. A print-out that asked
// its copies in a dialog of its own ends before the desktop gives the main window back its
// activation; when it does, the focus returns to the control the printing window took last (a
// cash document window takes its first field for the next document), and that window comes
// forward over the preview.
class FrontOnReturn : public QObject {
public:
    FrontOnReturn(frmDrukPreview *preview, QWidget *main) : QObject(preview), preview_(preview), main_(main)
    {
        connection_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
            if (!now || now->window() != main_)
                return;
            disconnect(connection_);
            // After the frame has made the window of that control the active one.
            QTimer::singleShot(0, preview_, [preview = preview_] {
                if (preview && preview->IsShown())
                    preview->ZOrder(0);
            });
            deleteLater();
        });
    }

private:
    QPointer<frmDrukPreview> preview_;
    QPointer<QWidget> main_;
    QMetaObject::Connection connection_;
};

// The one waiting, if any.
QPointer<FrontOnReturn> &pendingFront()
{
    static QPointer<FrontOnReturn> pending;
    return pending;
}

} // namespace

// The area the pages are shown in: the current page, 1:1 at 15 twips a pixel, at the place the
// scroll bars give it.
class frmDrukPreview::PageArea : public QWidget {
public:
    explicit PageArea(frmDrukPreview *form) : QWidget(form), form_(form) { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Dark));
        const printer::RecordedPage &page = Session().Podglad.Current().Page();
        const double scale = 1.0 / 15;
        painter.translate(form_->PageLeft() * scale, form_->PageTop() * scale);
        painter.fillRect(QRectF(0, 0, page.width * scale, page.height * scale), Qt::white);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        painter.scale(scale, scale);
        printer::DrawPage(painter, page);
    }
    void wheelEvent(QWheelEvent *e) override
    {
        QScrollBar *bar = e->modifiers() & Qt::ShiftModifier ? form_->suwakpoziomy : form_->suwakpionowy;
        bar->setValue(bar->value() - e->angleDelta().y() / 120 * bar->singleStep());
        e->accept();
    }

private:
    frmDrukPreview *form_;
};

frmDrukPreview::frmDrukPreview() : Form(QStringLiteral("frmDrukPreview"))
{
    SetMDIChild(true);
    SetMaxButton(false);
    createControls({
        {Kind::PictureBox, "Picture1", -1, "", 0, 0, 7035, 615},
        {Kind::CommandButton, "cmddrukuj", -1, "", 60, 90, 1095, 435, 0, "", "Picture1"},
        {Kind::Label, "Label1", -1, "Strona:", 1320, 180, 660, 255, 0, "", "Picture1"},
        {Kind::CommandButton, "cmdmove", 0, "<", 2010, 90, 435, 435, 0, "", "Picture1"},
        {Kind::Label, "txtnumerstrony", -1, "", 2490, 150, 975, 315, 0, "", "Picture1"},
        {Kind::CommandButton, "cmdmove", 1, ">", 3510, 90, 435, 435, 0, "", "Picture1"},
        {Kind::Label, "Label2", -1, "Kopie:", 4170, 180, 600, 255, 0, "", "Picture1"},
        {Kind::TextBox, "txtkopie", -1, "", 4800, 150, 495, 315, 0, "", "Picture1"},
        {Kind::CommandButton, "cmdmax", -1, "+", 6780, 6150, 255, 255},
    });
    bind(Picture1, QStringLiteral("Picture1"));
    bind(cmddrukuj, QStringLiteral("cmddrukuj"));
    bind(Label1, QStringLiteral("Label1"));
    bind(cmdmove, QStringLiteral("cmdmove"));
    bind(txtnumerstrony, QStringLiteral("txtnumerstrony"));
    bind(Label2, QStringLiteral("Label2"));
    bind(txtkopie, QStringLiteral("txtkopie"));
    bind(cmdmax, QStringLiteral("cmdmax"));
    SetCaption(QStringLiteral("Podgląd wydruku"));
    Move(0, 0, 7035, 6405);
    Picture1->SetAlign(forms::vbAlignTop);
    Picture1->SetBorderStyle(0);
    cmdmove[0].SetFontBold(true);
    cmdmove[1].SetFontBold(true);
    cmdmax->SetFontBold(true);
    txtnumerstrony->SetBackColor(Grey);
    txtnumerstrony->SetBorderStyle(1);
    txtnumerstrony->SetAlignment(forms::vbCenter);

    area_ = new PageArea(this);
    area_->lower();
    suwakpionowy = new QScrollBar(Qt::Vertical, this);
    suwakpoziomy = new QScrollBar(Qt::Horizontal, this);
    for (QScrollBar *bar : {suwakpionowy, suwakpoziomy}) {
        bar->setSingleStep(500);
        connect(bar, &QScrollBar::valueChanged, this, [this] { Scrolled(); });
    }

    cmdmove.events().onClick = [this](int index) { cmdmove_Click(index); };
    cmdmax->onClick = [this] { cmdmax_Click(); };
    cmddrukuj->onClick = [this] { cmddrukuj_Click(); };
}

void frmDrukPreview::Form_Load()
{
    double w = 7235, h = 6605;
    if (forms::Form *main = MainWindow()) {
        w = main->ScaleWidth();
        h = main->ScaleHeight();
    }
    // Esc closes the preview, as a viewer's window closes.
    SetUpWindow(*this, {.size = {w - 200, h - 200}, .keys = {{forms::vbKeyEscape, [this] { Unload(); }}}});
    cmddrukuj->SetCaption(QStringLiteral("&Drukuj"));
    ShowPages();
    SetBusyCursor(-1);
}

void frmDrukPreview::Form_Unload(int &)
{
    delete pendingFront().data();
    // The window under the preview comes forward when it closes: left to itself the frame gives
    // the activation to the next window of its own order, which may be the main window's
    // picture panel (disabled, never meant to be in front), and that panel would then cover the
    // window the user goes back to.
    QMdiSubWindow *own = subWindow();
    QMdiArea *area = own ? own->mdiArea() : nullptr;
    if (area && area->activeSubWindow() == own)
        forms::MdiForm::ActivateTopmostBut(area, own);
}

double frmDrukPreview::PageLeft() const { return -suwakpoziomy->value(); }
double frmDrukPreview::PageTop() const { return PageTopAtZero - suwakpionowy->value(); }

void frmDrukPreview::Form_Resize()
{
    if (WindowState() == forms::vbMinimized)
        return;
    const double w = ScaleWidth(), h = ScaleHeight();
    suwakpionowy->setGeometry(pixels(w - Bar, 0, Bar, std::max(0.0, h - Bar)));
    suwakpoziomy->setGeometry(pixels(0, h - Bar, std::max(0.0, w - Bar), Bar));
    cmdmax->Move(w - Bar, h - Bar, cmdmax->Width(), cmdmax->Height());
    area_->setGeometry(pixels(0, 0, std::max(0.0, w - Bar), std::max(0.0, h - Bar)));
    const printer::RecordedPage &page = Session().Podglad.Current().Page();
    suwakpoziomy->setRange(0, range(page.width - w + 640));
    suwakpionowy->setRange(0, range(page.height - h + 1240));
    // A window too small for a step still moves by something.
    suwakpoziomy->setPageStep(std::max(1, range(w - Bar)));
    suwakpionowy->setPageStep(std::max(1, range(h - Bar)));
    area_->update();
}

void frmDrukPreview::ShowPages()
{
    txtnumerstrony->SetCaption(Session().Podglad.Label());
    Form_Resize();
}

void frmDrukPreview::Scrolled() { area_->update(); }

void frmDrukPreview::cmdmove_Click(int index)
{
    PreviewPages &pages = Session().Podglad;
    if (index == 0)
        pages.Previous();
    else
        pages.Next();
    ShowPages();
}

void frmDrukPreview::cmdmax_Click()
{
    double w = forms::Screen::Width(), h = forms::Screen::Height();
    if (forms::Form *main = MainWindow()) {
        w = main->ScaleWidth();
        h = main->ScaleHeight();
    }
    Move(100, 100, w - 200, h - 200);
}

void frmDrukPreview::cmddrukuj_Click()
{
    const PrintSession &s = Session();
    if (s.WydrukKlucz == QLatin1String("raport")) {
        forms::MsgBox(QStringLiteral("Wydrukuj raport z okienka 'Raporty'"), forms::vbInformation);
        return;
    }
    const QString key = s.WydrukKlucz;
    const vb::Variant param = s.WydrukParametr;
    DrukujWydrukBezDialogu(key, param, CelDrukarka, txtkopie->Text());
}

void ShowPreviewWindow(int copies)
{
    frmDrukPreview &f = frmDrukPreview::Instance();
    f.txtkopie->SetText(QString::number(copies));
    f.SetWindowState(forms::vbNormal);
    f.Show();
    f.ZOrder(0);
    f.ShowPages();
    // In front of the window that printed, also when that window sets itself up for its next
    // document after the print-out (and takes the focus back) in the same command.
    QTimer::singleShot(0, &f, [preview = QPointer<frmDrukPreview>(&f)] {
        if (preview && preview->IsShown())
            preview->ZOrder(0);
    });
    forms::Form *main = MainWindow();
    QWidget *top = main ? main->window() : nullptr;
    if (top && QApplication::activeWindow() != top && !pendingFront())
        pendingFront() = new FrontOnReturn(&f, top);
}

void RefreshPreviewWindow()
{
    if (!frmDrukPreview::IsLoadedNow())
        return;
    frmDrukPreview &f = frmDrukPreview::Instance();
    f.ShowPages();
    f.Refresh();
}

} // namespace common::print
