#pragma once
// A mark that stays ticked from one document to the next ("Dokument korygujący", the gross
// direction) changes the meaning of the document typed next: while it is ticked it stands out
// (bold, on a yellow ground), so that nobody types the next document under it unawares.
namespace forms {
class CheckBox;
}

namespace common {

// Follows the box's value from now on, whether the user or the window changes it.
void HighlightKeptMark(forms::CheckBox &box);

} // namespace common
