#pragma once
// VB colour values: 0x00BBGGRR for a colour given as red, green and blue, 0x800000nn for the
// Windows system colour nn (vbButtonFace = 0x8000000F, ...).
#include <QColor>
#include <QtGlobal>

namespace printer {

using OleColor = quint32;

enum SystemColor : OleColor {
    vbScrollBars = 0x80000000, vbDesktop = 0x80000001, vbActiveTitleBar = 0x80000002,
    vbInactiveTitleBar = 0x80000003, vbMenuBar = 0x80000004, vbWindowBackground = 0x80000005,
    vbWindowFrame = 0x80000006, vbMenuText = 0x80000007, vbWindowText = 0x80000008,
    vbTitleBarText = 0x80000009, vbActiveBorder = 0x8000000A, vbInactiveBorder = 0x8000000B,
    vbApplicationWorkspace = 0x8000000C, vbHighlight = 0x8000000D, vbHighlightText = 0x8000000E,
    vbButtonFace = 0x8000000F, vbButtonShadow = 0x80000010, vbGrayText = 0x80000011,
    vbButtonText = 0x80000012, vbInactiveCaptionText = 0x80000013, vb3DHighlight = 0x80000014,
    vb3DDKShadow = 0x80000015, vb3DLight = 0x80000016, vbInfoText = 0x80000017,
    vbInfoBackground = 0x80000018,
};

bool IsValidColor(OleColor c);
// The colour to paint with; system colours take the classic Windows scheme, which the
// layouts were designed under. Raises 380 for a value that is no colour.
QColor ToQColor(OleColor c);

} // namespace printer
