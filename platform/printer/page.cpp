#include "platform/printer/page.h"

namespace printer {

template <class T>
static std::vector<T> opsOf(const std::vector<Op> &ops)
{
    std::vector<T> out;
    for (const Op &op : ops)
        if (const T *t = std::get_if<T>(&op))
            out.push_back(*t);
    return out;
}

std::vector<TextOp> RecordedPage::Texts() const { return opsOf<TextOp>(ops); }
std::vector<LineOp> RecordedPage::Lines() const { return opsOf<LineOp>(ops); }
std::vector<BoxOp> RecordedPage::Boxes() const { return opsOf<BoxOp>(ops); }
std::vector<PictureOp> RecordedPage::Pictures() const { return opsOf<PictureOp>(ops); }

} // namespace printer
