#pragma once
// Text of files written by DOS and older Windows programs: the code pages of Polish text.
// CP852 and Mazovia by tables of our own (no codec of Qt's is sure to know them), the Windows
// pages by Qt. A character a page lacks is written as '?'.
#include <QByteArray>
#include <QString>

namespace vb {

enum class CodePage { Cp852, Mazovia, Windows1250, Windows1252 };

QString decodeText(const QByteArray &bytes, CodePage page);
QByteArray encodeText(const QString &text, CodePage page);

} // namespace vb
