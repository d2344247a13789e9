#include "common/about.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/splash.h"
#include "common/windowsetup.h"

namespace common {

using forms::Kind;

const char *const SupplierName = "Zespół Lidrano";

QString SupportRequestText()
{
    return QStringLiteral("Zgłaszając problem, podaj nazwę programu i jego wersję (menu Pomoc - Info) "
                          "oraz opisz, co robiłeś, gdy problem wystąpił.");
}

namespace {

constexpr long DarkBlue = 0x800000;
constexpr long Blue = 0xFF0000;
constexpr long Red = 0x0000FF;
constexpr long White = 0xFFFFFF;
constexpr long DarkGrey = 0x808080;

const char *const LegalNotice =
    "Program jest chroniony prawem autorskim. Kopiowanie, rozpowszechnianie i zmienianie go bez zgody "
    "autorów jest zabronione.";
const char *const SupportNoteFirst =
    "Pamiętaj w razie problemów zawsze najpierw kliknij przycisk 'Pomoc' - dostępny w każdym okienku. ";

} // namespace

// ---- frmo

frmo::frmo() : Form(QStringLiteral("frmo"))
{
    SetMDIChild(true);
    SetMaxButton(false);
    const ProgramLook &look = CurrentLook();
    const double h = look.aboutHeight;
    // The notice stands under the picture and the labels; in the lower box of vostira and
    // domelta it comes up to them and is lower itself.
    const double noticeTop = std::max(2040.0, h - 2160);
    const double noticeHeight = std::min(1095.0, h - 1080 - noticeTop);
    createControls({
        {Kind::Image, "Image1", -1, "", 240, 240, 1455, 1680},
        {Kind::Label, "lblName", -1, "", 1920, 240, 3735, 585},
        {Kind::Label, "lblwersja", -1, "wersja ", 1920, 900, 3735, 375},
        {Kind::Label, "lblbit", -1, "dla Windows 7 / 8 / 10 / 11", 1920, 1320, 3735, 255},
        {Kind::Label, "Label7", -1, "TRAMONDI", 3240, 1740, 1200, 255},
        {Kind::Label, "Label8", -1, "", 4440, 1740, 600, 255},
        {Kind::Frame, "fraNotice", -1, "", 240, noticeTop, 5295, noticeHeight},
        {Kind::Label, "lblNotice", -1, "", 120, 180, 5055, noticeHeight - 240, 0, "", "fraNotice"},
        {Kind::CommandButton, "cmdok", -1, "&OK", 4320, h - 960, 1215, 375},
    });
    bind(Image1, QStringLiteral("Image1"));
    bind(lblName, QStringLiteral("lblName"));
    bind(lblwersja, QStringLiteral("lblwersja"));
    bind(lblbit, QStringLiteral("lblbit"));
    bind(Label7, QStringLiteral("Label7"));
    bind(Label8, QStringLiteral("Label8"));
    bind(fraNotice, QStringLiteral("fraNotice"));
    bind(lblNotice, QStringLiteral("lblNotice"));
    bind(cmdok, QStringLiteral("cmdok"));

    SetBackColor(DarkGrey);
    lblName->SetCaption(look.name);
    lblName->SetFontSize(24);
    lblName->SetFontBold(true);
    lblName->SetForeColor(DarkBlue);
    lblName->SetBackStyle(0);
    lblwersja->SetFontSize(13.5);
    lblwersja->SetFontBold(true);
    lblwersja->SetForeColor(DarkBlue);
    lblwersja->SetBackStyle(0);
    lblbit->SetCaption(look.windowsText);
    lblbit->SetBackStyle(0);
    for (forms::Label *l : {Label7, Label8}) {
        l->SetFontSize(8.25);
        l->SetFontBold(true);
        l->SetForeColor(White);
        l->SetAlignment(forms::vbCenter);
    }
    Label7->SetBackColor(Blue);
    Label8->SetBackColor(Red);
    Label8->SetCaption(look.year);
    lblNotice->SetWordWrap(true);
    lblNotice->SetCaption(look.description + QStringLiteral(". ") + QString::fromUtf8(LegalNotice));
    cmdok->SetDefault(true);
    cmdok->onClick = [this] { Unload(); };
}

void frmo::Form_Load()
{
    const ProgramLook &look = CurrentLook();
    SetUpWindow(*this, {.size = {look.aboutWidth, look.aboutHeight}});
    SetCaption(look.aboutCaption);
    SetBackColor(look.aboutColor);
    lblwersja->SetCaption(lblwersja->Caption() + ProgramVersion());
    SetBusyCursor(-1);
}

// ---- frmhotline

frmhotline::frmhotline() : Form(QStringLiteral("frmhotline"))
{
    SetMDIChild(true);
    SetMaxButton(false);
    createControls({
        {Kind::Frame, "fraSupplier", -1, "", 120, 120, 4215, 3015},
        {Kind::Label, "lblSupplier", -1, "", 120, 240, 3975, 495, 0, "", "fraSupplier"},
        {Kind::Label, "lblAddress", -1, "", 120, 840, 3975, 1935, 0, "", "fraSupplier"},
        {Kind::Frame, "fraNote", -1, "", 4455, 120, 3495, 2535},
        {Kind::Label, "lblAttention", -1, "Uwaga:", 120, 240, 3255, 255, 0, "", "fraNote"},
        {Kind::Label, "lblNote", -1, "", 120, 600, 3255, 1815, 0, "", "fraNote"},
        {Kind::CommandButton, "cmdok", -1, "&OK", 6735, 2880, 1215, 375},
    });
    bind(lblSupplier, QStringLiteral("lblSupplier"));
    bind(lblAddress, QStringLiteral("lblAddress"));
    bind(lblAttention, QStringLiteral("lblAttention"));
    bind(lblNote, QStringLiteral("lblNote"));
    bind(cmdok, QStringLiteral("cmdok"));

    const QString supplier = QString::fromUtf8(SupplierName);
    SetCaption(QStringLiteral("Pomoc techniczna - ") + supplier);
    lblSupplier->SetCaption(supplier + QStringLiteral("\n") + CurrentLook().description);
    // No address, telephone or e-mail of the supplier is published: the window says what the
    // user can do instead and shows no reference to a document.
    lblAddress->SetCaption(SupportRequestText());
    for (forms::Label *l : {lblSupplier, lblAddress, lblNote})
        l->SetWordWrap(true);
    lblAttention->SetForeColor(Red);
    lblAttention->SetFontBold(true);
    lblNote->SetCaption(QString::fromUtf8(SupportNoteFirst) + CurrentLook().supportNoteSecond);
    cmdok->SetDefault(true);
    cmdok->onClick = [this] { Unload(); };
}

void frmhotline::Form_Load()
{
    SetUpWindow(*this, {.size = {8205, CurrentLook().supportHeight}});
    SetBusyCursor(-1);
}

} // namespace common
