// The keyset's walk: the current position among the segments of keys known and the rows added,
// First, Last, Next and Previous, and the current row's values (see keyset.cpp).
#include "platform/dao/keyset.h"

namespace dao::detail {

void Keyset::setPos(int seg, size_t off)
{
    seg_ = seg;
    off_ = off;
    cur_ = nullptr;
    walkAtSet_ = false;
    shown_ = nullptr;
    Entry &e = current();
    if (seg < static_cast<int>(segs_.size()) && !(e.flags & kVisited)) {
        e.flags |= kVisited;
        ++visited_;
    }
}

bool Keyset::firstLiveFrom(int seg, size_t off)
{
    while (seg >= 0 && seg < static_cast<int>(segs_.size())) {
        Segment &s = segs_[static_cast<size_t>(seg)];
        for (; off < s.rows.size(); ++off)
            if (!(s.rows[off].flags & kDeleted)) {
                setPos(seg, off);
                return true;
            }
        if (s.tail)
            return firstAdded(0);
        // Read on after it: its rows keep their places, and the next segment's follow them
        // when the two meet.
        const size_t size = s.rows.size();
        extend(seg, true, false, nextChunk());
        off = size;
    }
    return false;
}

bool Keyset::lastLiveFrom(int seg, std::ptrdiff_t off)
{
    while (seg >= 0 && seg < static_cast<int>(segs_.size())) {
        for (; off >= 0; --off)
            if (!(segs_[static_cast<size_t>(seg)].rows[static_cast<size_t>(off)].flags & kDeleted)) {
                setPos(seg, static_cast<size_t>(off));
                return true;
            }
        if (seg == 0 && startKnown_)
            return false;
        // Read on before it: the rows come in front of the old first one, and a segment that
        // meets the one before joins it (at its end).
        const size_t before = segs_[static_cast<size_t>(seg)].rows.size();
        const size_t segsBefore = segs_.size();
        extend(seg, false, false, nextChunk());
        if (segs_.size() < segsBefore)
            --seg;
        off = static_cast<std::ptrdiff_t>(segs_[static_cast<size_t>(seg)].rows.size() - before) - 1;
    }
    return false;
}

bool Keyset::firstAdded(size_t from)
{
    for (size_t i = from; i < added_.size(); ++i)
        if (!(added_[i].flags & kDeleted)) {
            setPos(static_cast<int>(segs_.size()), i);
            return true;
        }
    return false;
}

bool Keyset::lastAdded(std::ptrdiff_t from)
{
    for (std::ptrdiff_t i = from; i >= 0; --i)
        if (!(added_[static_cast<size_t>(i)].flags & kDeleted)) {
            setPos(static_cast<int>(segs_.size()), static_cast<size_t>(i));
            return true;
        }
    return false;
}

bool Keyset::first()
{
    chunk_ = firstChunk();
    refreshIfChanged();
    if (opt_.live && !startKnown_) {
        segs_.clear();
        keys_.clear();
        seg_ = -1;
        readEdge(true, false);
        windowStamp_ = stampOf(d_);
    } else if (!startKnown_) {
        readEdge(true, false);
    }
    if (segs_.empty())
        return firstAdded(0);
    return firstLiveFrom(0, 0);
}

bool Keyset::last()
{
    chunk_ = firstChunk();
    refreshIfChanged();
    countAll_ = true;
    if (lastAdded(static_cast<std::ptrdiff_t>(added_.size()) - 1))
        return true;
    if (opt_.live) {
        segs_.clear();
        keys_.clear();
        seg_ = -1;
        startKnown_ = false;
        readEdge(false, false);
        windowStamp_ = stampOf(d_);
    } else if (k_ > 0) {
        fillAll();
    } else if (segs_.empty() || !segs_.back().tail) {
        readEdge(false, false);
    }
    if (segs_.empty())
        return false;
    const int si = static_cast<int>(segs_.size()) - 1;
    return lastLiveFrom(si, static_cast<std::ptrdiff_t>(segs_.back().rows.size()) - 1);
}

bool Keyset::next()
{
    if (!hasCurrent())
        return first();
    refreshIfChanged();
    if (seg_ == static_cast<int>(segs_.size()))
        return firstAdded(off_ + 1);
    // A walk mostly steps to the next known row of its segment: one increment from where the
    // last step left it, made where the iterator is kept (a copy on the stack stored back would
    // be read at another width than it was written: a stalled load on every step).
    std::deque<Entry> &rows = segs_[static_cast<size_t>(seg_)].rows;
    if (!walkAtSet_)
        walkAt_ = rows.begin() + static_cast<std::ptrdiff_t>(off_);
    ++walkAt_;
    walkAtSet_ = false;
    const auto &it = walkAt_;
    if (it != rows.end() && !(it->flags & kDeleted)) {
        ++off_;
        cur_ = &*it;
        walkAtSet_ = true;
        shown_ = nullptr;
        if (!(it->flags & kVisited)) {
            it->flags |= kVisited;
            ++visited_;
        }
        return true;
    }
    return firstLiveFrom(seg_, off_ + 1);
}

bool Keyset::previous()
{
    if (!hasCurrent())
        return false;
    refreshIfChanged();
    if (seg_ == static_cast<int>(segs_.size())) {
        if (lastAdded(static_cast<std::ptrdiff_t>(off_) - 1))
            return true;
        // Before the added rows: the last row of the table.
        if (k_ > 0)
            fillAll();
        else if (segs_.empty() || !segs_.back().tail)
            readEdge(false, false);
        if (segs_.empty())
            return false;
        return lastLiveFrom(static_cast<int>(segs_.size()) - 1, static_cast<std::ptrdiff_t>(segs_.back().rows.size()) - 1);
    }
    return lastLiveFrom(seg_, static_cast<std::ptrdiff_t>(off_) - 1);
}

bool Keyset::empty()
{
    if (added_.size() > static_cast<size_t>(addedDeleted_))
        return false;
    if (known_ > knownDeleted_)
        return false;
    return startKnown_ && (segs_.empty() || (segs_.size() == 1 && segs_[0].tail));
}

// The current row's values. A dynaset reads a row again when the data changed since the row
// was read, once after each move: the values the program has read of the current row stay what
// Edit checks against.
const Cell *Keyset::row()
{
    if (shown_)
        return shown_;
    const Entry &e = current();
    if (e.flags & kDeleted)
        return nullptr;
    DataStamp stamp;
    const Cell *c = cache_.find(e.chunk, e.row, opt_.refresh ? &stamp : nullptr);
    if (!c || (opt_.refresh && !(stamp == stampOf(d_))))
        c = readRows();
    shown_ = c;
    return c;
}

} // namespace dao::detail
