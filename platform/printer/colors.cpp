#include "platform/printer/colors.h"
#include "platform/printer/errors.h"

namespace printer {

namespace {
// Classic Windows scheme, indexed by system colour number.
constexpr QRgb systemColors[] = {
    qRgb(192, 192, 192), // scroll bars
    qRgb(0, 128, 128),   // desktop
    qRgb(0, 0, 128),     // active title bar
    qRgb(128, 128, 128), // inactive title bar
    qRgb(192, 192, 192), // menu bar
    qRgb(255, 255, 255), // window background
    qRgb(0, 0, 0),       // window frame
    qRgb(0, 0, 0),       // menu text
    qRgb(0, 0, 0),       // window text
    qRgb(255, 255, 255), // title bar text
    qRgb(192, 192, 192), // active border
    qRgb(192, 192, 192), // inactive border
    qRgb(128, 128, 128), // application workspace
    qRgb(0, 0, 128),     // highlight
    qRgb(255, 255, 255), // highlight text
    qRgb(192, 192, 192), // button face
    qRgb(128, 128, 128), // button shadow
    qRgb(128, 128, 128), // grey text
    qRgb(0, 0, 0),       // button text
    qRgb(192, 192, 192), // inactive caption text
    qRgb(255, 255, 255), // 3D highlight
    qRgb(0, 0, 0),       // 3D dark shadow
    qRgb(223, 223, 223), // 3D light
    qRgb(0, 0, 0),       // tooltip text
    qRgb(255, 255, 225), // tooltip background
};
constexpr OleColor systemCount = sizeof(systemColors) / sizeof(systemColors[0]);
} // namespace

bool IsValidColor(OleColor c)
{
    if ((c & 0xFF000000u) == 0)
        return true;
    return (c & 0xFFFFFF00u) == 0x80000000u && (c & 0xFFu) < systemCount;
}

QColor ToQColor(OleColor c)
{
    if (!IsValidColor(c))
        raiseInvalidProperty(QStringLiteral("colour &H") + QString::number(c, 16).toUpper());
    if (c & 0x80000000u)
        return QColor(systemColors[c & 0xFFu]);
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

} // namespace printer
