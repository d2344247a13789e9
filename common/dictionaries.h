#pragma once
// The small dictionaries the entry windows offer in their drop-down lists (kinds of turnover,
// rows of key and name), the lookup of a partner by name when an entry is saved, the date
// picker, and a few small helpers.
#include "common/idname.h"
#include "common/programstate.h"
#include "common/uihooks.h"
#include "platform/vb/error.h"
#include <QString>
#include <concepts>
#include <cstdint>
#include <optional>
#include <vector>

namespace common {

// The starting texts of amount boxes: "0,00 zł" (currency format), "0,00" (the amount mask),
// and "0".
QString ZeroCurrencyText();
QString ZeroKwotaText();
QString ZeroText();

// Clears the combo and adds the kinds of turnover (`obroty` by id); withAll adds "Wszystkie"
// last and selects it, else the first kind is selected when there is one.
void FillObrotyCombo(ListTarget &combo, bool withAll);

template <class Box>
    requires(!std::derived_from<Box, ListTarget>)
void FillObrotyCombo(Box &combo, bool withAll)
{
    ListOf<Box> t(combo);
    FillObrotyCombo(t, withAll);
}

// The columns `id` and `nazwa` of the rows of a query written in the code (up to `limit` rows
// when it is not negative); a Null name is an empty text.
std::vector<IdName> LoadIdNames(const QString &sql, int limit = -1);

// The `id` of the one partner named so (the name is bound as a parameter). When several or
// none bear the name: tells the user, sets PartnerListCaller to callerForm, opens the partner
// window (starting a new partner when none was found) and returns 0; the caller does not save.
std::int32_t FindKontrahentId(const QString &callerForm, const QString &name);
// The two halves of it: how many partners bear the name (with the `id` of the first), and what
// the user is told and shown when that is not exactly one.
int CountKontrahenciNamed(const QString &name, std::int32_t &firstId);
int CountKontrahenciNamed(dao::Database db, const QString &name, std::int32_t &firstId);
void AskForKontrahent(const QString &callerForm, const QString &name, int count);

// The text the date picker puts into its box: mode 0 the working date; mode 1 the date chosen
// in the calendar, or the working date after Cancel; nothing for other modes.
std::optional<QString> PickedDateText(int mode);
// Puts the picked date into a box with Text and Tag; while the calendar is open the box's tag
// is "1" (no date check), then "data" again.
template <class Box>
void PickDateFromCalendar(Box &box, int mode)
{
    if (mode == 1)
        box.SetTag(QStringLiteral("1"));
    if (const std::optional<QString> text = PickedDateText(mode))
        box.SetText(*text);
    if (mode == 1)
        box.SetTag(QStringLiteral("data"));
}

// The text trimmed and without any "-" (tax numbers in the JPK files).
QString RemoveDashes(const QString &text);

// Removes the element at index from an id list kept beside a list box; an index outside the
// list raises 9.
template <class T>
void RemoveArrayItem(std::vector<T> &list, int index)
{
    if (index < 0 || index >= static_cast<int>(list.size()))
        vb::raise(vb::err::SubscriptOutOfRange);
    list.erase(list.begin() + index);
}

} // namespace common
