#pragma once
// The warning that the description of a business event is too long ("Za długi opis"). A text
// the window sets (a stored entry loaded) is warned about at once; what the user types is
// warned about when the box is left, never in the middle of typing, so that no keystroke goes
// to the message instead of the box. The text is never cut.
#include <QString>
#include <functional>

namespace forms {
class ComboBox;
}

namespace lidrano {

inline constexpr char16_t OpisZaDlugiText[] = u"Za długi opis";
inline constexpr char16_t OpisZaDlugiTitle[] = u"Zdarzenie gospodarcze";

void WarnTooLongDescription(forms::ComboBox &box, std::function<bool(const QString &)> tooLong);

} // namespace lidrano
