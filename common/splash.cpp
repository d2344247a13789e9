#include "common/splash.h"
#include "common/formhelpers.h"
#include "common/settings.h"
#include "platform/forms/mdi.h"
#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

namespace common {

using forms::Kind;

namespace {

constexpr long SplashDarkBlue = 0x800000;
constexpr long SplashBlue = 0xFF0000;
constexpr long SplashRed = 0x0000FF;
constexpr long SplashWhite = 0xFFFFFF;
constexpr long LightGrey = 0xC0C0C0;
constexpr long SplashDarkGrey = 0x808080;
constexpr long MainGreen = 0x62B455;   // lidrano's main window
constexpr long Green = 0x008000;

// The system the splash names: the one the program runs on, never another.
QString SystemText(bool capital)
{
#if defined(Q_OS_WIN)
    const QString system = QStringLiteral("Windows");
#elif defined(Q_OS_MACOS)
    const QString system = QStringLiteral("macOS");
#else
    const QString system = QStringLiteral("Linux");
#endif
    return (capital ? QStringLiteral("Dla systemu ") : QStringLiteral("dla systemu ")) + system;
}

const ProgramLook kLooks[] = {
    {QStringLiteral("Lidrano"), QStringLiteral("Lidrano — program do prowadzenia księgowości"), SystemText(false), QStringLiteral("lblbit"),
     QStringLiteral("2023"), MainGreen, 4860, 2385, 5865, 4920, MainGreen, QStringLiteral("Lidrano "), true, 4060,
     QStringLiteral("Znajdują sie tam wszystkie informacje na temat aktualnie wykonywanej operacji."), MainGreen},
    {QStringLiteral("Vostira"), QStringLiteral("Vostira — program do wystawiania przelewów"), SystemText(true), QStringLiteral("Label6"),
     QStringLiteral("2023"), Green, 4815, 2430, 5865, 3990, SplashDarkGrey, QStringLiteral("Vostira "), true, 3720,
     QStringLiteral("Powinieneś znaleźć tam wszystkie informacje na temat aktualnie wykonywanej operacji."), SplashDarkGrey},
    {QStringLiteral("Domelta"), QStringLiteral("Domelta — program do prowadzenia kasy"), SystemText(true), QStringLiteral("Label6"),
     QStringLiteral("2022"), Green, 4815, 2430, 5865, 3990, SplashDarkGrey, QStringLiteral("Domelta"), false, 0, QString(),
     SplashDarkGrey},
};

} // namespace

const ProgramLook &CurrentLook() { return kLooks[static_cast<int>(CurrentProgram().kind)]; }

QString ProgramVersion() { return QCoreApplication::applicationVersion(); }

// ---- frmstart

frmstart::frmstart() : Form(QStringLiteral("frmstart"))
{
    const ProgramLook &look = CurrentLook();
    const QByteArray bitName = look.windowsLabel.toLatin1();
    const double w = look.splashWidth, h = look.splashHeight;
    const forms::ControlRow rows[] = {
        {Kind::CommandButton, "cmd", -1, "", 0, 0, w, h},
        {Kind::Frame, "Frame1", -1, "", 120, 60, w - 240, h - 180},
        {Kind::Label, "Label3", -1, "", 240, 480, w - 480, 585, 0, "", "Frame1"},
        {Kind::Label, "lblwersja", -1, "Wersja ", w - 2640, 180, 2280, 255, 0, "", "Frame1"},
        {Kind::Label, bitName.constData(), -1, "", 240, 1140, w - 600, 255, 0, "", "Frame1"},
        {Kind::Label, "Label7", -1, "TRAMONDI", w - 2280, h - 660, 1200, 255, 0, "", "Frame1"},
        {Kind::Label, "Label8", -1, "", w - 1080, h - 660, 600, 255, 0, "", "Frame1"},
    };
    createControls(rows, static_cast<int>(std::size(rows)));
    bind(cmd, QStringLiteral("cmd"));
    bind(Frame1, QStringLiteral("Frame1"));
    bind(Label3, QStringLiteral("Label3"));
    bind(lblwersja, QStringLiteral("lblwersja"));
    bind(lblbit, look.windowsLabel);
    bind(Label7, QStringLiteral("Label7"));
    bind(Label8, QStringLiteral("Label8"));

    SetBorderStyle(forms::vbBSNone);
    SetControlBox(false);
    SetShowInTaskbar(false);
    SetBackColor(LightGrey);
    Move(0, 0, w, h);

    cmd->SetEnabled(false);
    cmd->SetBackColor(look.splashColor);
    Frame1->SetBackColor(SplashDarkGrey);
    Label3->SetCaption(look.name);
    Label3->SetFontSize(24);
    Label3->SetFontBold(true);
    Label3->SetForeColor(SplashDarkBlue);
    Label3->SetBackStyle(0);
    lblwersja->SetFontSize(9.75);
    lblwersja->SetFontBold(true);
    lblwersja->SetAlignment(forms::vbRightJustify);
    lblwersja->SetBackStyle(0);
    lblbit->SetCaption(look.windowsText);
    lblbit->SetForeColor(SplashDarkBlue);
    lblbit->SetAlignment(forms::vbRightJustify);
    lblbit->SetBackStyle(0);
    for (forms::Label *l : {Label7, Label8}) {
        l->SetFontSize(8.25);
        l->SetFontBold(true);
        l->SetForeColor(SplashWhite);
        l->SetAlignment(forms::vbCenter);
    }
    Label7->SetBackColor(SplashBlue);
    Label8->SetBackColor(SplashRed);
    Label8->SetCaption(look.year);
}

void frmstart::Form_Load()
{
    Move((forms::Screen::Width() - Width()) / 2, (forms::Screen::Height() - Height()) / 2 - 1000, Width(), Height());
    cmd->Move(0, 0, ScaleWidth(), ScaleHeight());
    // Above every other window while the program starts; a window system that ignores the hint
    // simply shows the splash as a normal window.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    lblwersja->SetCaption(lblwersja->Caption() + ProgramVersion());
}

// ---- frmglowna_img

frmglowna_img::frmglowna_img() : Form(QStringLiteral("frmglowna_img"))
{
    SetMDIChild(true);
    SetBorderStyle(forms::vbBSNone);
    SetControlBox(false);
    SetShowInTaskbar(false);
    createControls({{Kind::PictureBox, "obrazek_nowy", -1, "", 0, 0, 5790, 4005}});
    bind(obrazek_nowy, QStringLiteral("obrazek_nowy"));
    const long color = CurrentLook().panelColor;
    SetBackColor(color);
    obrazek_nowy->SetBorderStyle(0);
    obrazek_nowy->SetBackColor(color);
    Move(0, 0, 5790, 4005);
    SetEnabled(false);
}

namespace {

// Keeps the panel inside the client area: a main window that had no size yet when the panel was
// placed (it loads the panel before it shows, maximised) would leave it cut off in the top-left
// corner: the panel takes the corner at every resize until it has found room there. A panel that
// lies whole in the client area of its corner stays where it is.
class PanelKeeper : public QObject {
public:
    PanelKeeper(frmglowna_img *panel, QWidget *client) : QObject(panel), panel_(panel), client_(client)
    {
        client->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (watched == client_ && e->type() == QEvent::Resize && panel_ && panel_->IsLoaded() && !panel_->retired()) {
            const QRect inside = client_->rect();
            const QRect at(forms::twipsToPixels(panel_->Left()), forms::twipsToPixels(panel_->Top()),
                           forms::twipsToPixels(panel_->Width()), forms::twipsToPixels(panel_->Height()));
            if (panel_->Cramped() || !inside.contains(at)) {
                panel_->PlaceInCorner();
                // The scroll bars the cramped panel brought go once it fits, after this resize:
                // the panel takes the corner of the larger area they leave.
                QTimer::singleShot(0, panel_, [panel = panel_] {
                    if (panel && panel->IsLoaded() && !panel->retired())
                        panel->PlaceInCorner();
                });
            }
        }
        return false;
    }

private:
    QPointer<frmglowna_img> panel_;
    QPointer<QWidget> client_;
};

} // namespace

void frmglowna_img::Form_Load()
{
    PlaceInCorner();
    if (auto *frame = dynamic_cast<forms::MdiForm *>(MainWindow())) {
        new PanelKeeper(this, frame->area()->viewport());
        // The frame gives the activation to the next window of its own order when the active one
        // closes, and that may be the panel: raised over the windows still open it covered them
        // with a blank block. The panel goes back to the bottom and the topmost window that can
        // be used is the active one (once the frame is done activating, which raises the panel
        // last).
        QMdiArea *area = frame->area();
        connect(
            area, &QMdiArea::subWindowActivated, this,
            [this, area](QMdiSubWindow *) {
                QMdiSubWindow *own = subWindow();
                if (!own || area->activeSubWindow() != own)
                    return;
                own->lower();
                forms::MdiForm::ActivateTopmostBut(area, own);
            },
            Qt::QueuedConnection);
    }
}

void frmglowna_img::PlaceInCorner()
{
    if (forms::Form *main = MainWindow()) {
        cramped_ = main->ScaleWidth() < Width() || main->ScaleHeight() < Height();
        Move(std::max(0.0, main->ScaleWidth() - Width()), std::max(0.0, main->ScaleHeight() - Height()), Width(), Height());
    }
}

} // namespace common
