/*
 * Reads id and name rows for drop-down lists, resolves a partner name to an id and turns a picked
 * date into text. FindKontrahentId counts the rows bearing a name and returns the id if there is
 * exactly one; otherwise it goes through AskForKontrahent and returns 0. The functions that query
 * without a database argument use the shared CompanyDb, which has to be open by then.
 */
#include "common/dictionaries.h"
#include "common/dbhelpers.h"
#include "common/messages.h"
#include "common/programstate.h"
#include "platform/dao/dao.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/format.h"
#include "platform/vb/locale.h"
#include "platform/vb/vbfunc.h"
#include <algorithm>

namespace common {

std::vector<IdName> LoadIdNames(const QString &sql, int limit)
{
    std::vector<IdName> rows;
    dao::Recordset rs = CompanyDb.OpenRecordset(sql, dao::dbOpenSnapshot, dao::dbReadOnly);
    // The limit is tested before a row is read, so 0 gives an empty list and a negative value
    // reads all rows. Their order is whatever the query asks for.
    while (!rs.EOF() && (limit < 0 || static_cast<int>(rows.size()) < limit)) {
        rows.push_back({vb::CLng(rs["id"].Value()), vb::CStr(vb::Nz(rs["nazwa"].Value(), QString()))});
        rs.MoveNext();
    }
    rs.Close();
    return rows;
}

QString ZeroCurrencyText() { return vb::Format(vb::Currency(), QStringLiteral("Currency")); }
QString ZeroKwotaText() { return vb::Trim(vb::Format(vb::Currency(), QStringLiteral("### ### ##0.00"))); }
QString ZeroText() { return QStringLiteral("0"); }

void FillObrotyCombo(ListTarget &combo, bool withAll)
{
    combo.Clear();
    dao::Recordset rs = CompanyDb.OpenRecordset(QStringLiteral("SELECT * FROM obroty ORDER BY id"), dao::dbOpenSnapshot,
                                                dao::dbReadOnly);
    int n = 0;
    while (!rs.EOF()) {
        combo.AddItem(vb::CStr(vb::Nz(rs["nazwa"].Value(), QString())));
        ++n;
        rs.MoveNext();
    }
    rs.Close();
    if (withAll) {
        combo.AddItem(QStringLiteral("Wszystkie"));
        // n counted the kinds added, so it is also the index of the item after them: with three
        // kinds at 0 to 2, "Wszystkie" is at 3. With an empty table it is 0, which is still right.
        combo.SetListIndex(n);
    } else if (n != 0) {
        combo.SetListIndex(0);
    }
}

int CountKontrahenciNamed(const QString &name, std::int32_t &firstId) { return CountKontrahenciNamed(CompanyDb, name, firstId); }

int CountKontrahenciNamed(dao::Database db, const QString &name, std::int32_t &firstId)
{
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT id FROM kontrahenci WHERE nazwa = ?"),
                                                dao::dbOpenSnapshot, dao::dbReadOnly, {name});
    const int count = GetRecordCount(rs);
    // Without a row there is no id to read, so firstId becomes 0. If it comes with a count above
    // 1, it does not identify the partner.
    firstId = count > 0 ? vb::CLng(rs["id"].Value()) : 0;
    rs.Close();
    return count;
}

void AskForKontrahent(const QString &callerForm, const QString &name, int count)
{
    const QString title = QStringLiteral("Wybierz kontrahenta");
    if (count > 1)
        forms::MsgBox(QStringLiteral("Istnieje więcej niż jeden kontrahent o nazwie - ") + name, forms::vbInformation, title);
    else
        forms::MsgBox(QStringLiteral("Nie znalazłem kontrahenta - ") + name, forms::vbInformation, title);
    // Stored before the window opens, so that it is in place when the window's code runs.
    PartnerListCaller = callerForm;
    OpenPartnerWindow(count == 0);
}

std::int32_t FindKontrahentId(const QString &callerForm, const QString &name)
{
    std::int32_t id = 0;
    const int count = CountKontrahenciNamed(name, id);
    if (count == 1)
        return id;
    AskForKontrahent(callerForm, name, count);
    return 0;
}

std::optional<QString> PickedDateText(int mode)
{
    const QString workDate = vb::Format(WorkDate, QStringLiteral("dd-mm-yyyy"));
    if (mode == 0)
        return workDate;
    if (mode != 1)
        return std::nullopt;
    std::unique_ptr<CalendarDialog> calendar = MakeCalendarDialog();
    // A missing calendar dialog is treated like Cancel.
    if (!calendar || !calendar->ShowModal())
        return workDate;
    // MonthIndex counts from 0 and DateSerial from 1: index 4 becomes 5, which is May.
    const vb::Date chosen = vb::DateSerial(vb::CInt(calendar->YearText()), calendar->MonthIndex() + 1, calendar->Day());
    return chosen.toQDate().toString(vb::locale::regional().shortDateFormat);
}

QString RemoveDashes(const QString &text)
{
    QString t = vb::Trim(text);
    t.remove(u'-');
    return t;
}

} // namespace common
