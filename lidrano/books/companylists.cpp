#include "lidrano/books/companylists.h"
#include "common/dictionaries.h"
#include "common/messages.h"
#include "common/programstate.h"
#include "common/session.h"
#include "common/yeartables.h"
#include "lidrano/books/bookssession.h"
#include "platform/dao/dao.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"
#include <algorithm>

namespace lidrano {

void LoadVatRates()
{
    for (int i = 1; i <= 4; ++i)
        Books().VatRates[i] = vb::CStr(common::ReadStaleValue(30 + i));
}

void LoadRyczaltRates()
{
    // The constants of the year's columns only: an earlier year's table has fewer, and the rates
    // it lacks are no fault of the table.
    const int count = RyczaltRateCountOf(common::Session().TaxYear);
    std::vector<int> ids;
    for (int i = 1; i <= count; ++i)
        ids.push_back(40 + i);
    const std::vector<vb::Variant> values = common::ReadStaleValues(ids);
    for (int i = 1; i <= RyczaltMaxRates; ++i)
        Books().RyczaltRates[std::size_t(i)] = i <= count ? vb::CStr(values[std::size_t(i - 1)]) : QString();
}

void LoadRsprzedaz()
{
    Books().RsprzedazList = common::LoadIdNames(QStringLiteral("SELECT id,nazwa FROM rsprzedaz ORDER BY nazwa"));
}

void LoadRzakup() { Books().RzakupList = common::LoadIdNames(QStringLiteral("SELECT id,nazwa FROM rzakup ORDER BY nazwa")); }

void LoadStaliKontrahenci()
{
    const int count = std::max<int>(Books().FixedPartnerCount, 0);
    std::vector<common::IdName> rows =
        common::LoadIdNames(QStringLiteral("SELECT id,nazwa FROM kontrahenci WHERE staly=true ORDER BY nazwa"), count);
    rows.resize(count);
    Books().FixedPartners = std::move(rows);
}

void FillStaliKontrahenciCombo(common::ListTarget &combo)
{
    combo.Clear();
    const BooksSession &s = Books();
    const int n = std::min<int>(s.FixedPartnerCount, static_cast<int>(s.FixedPartners.size()));
    for (int i = 0; i < n; ++i)
        if (!s.FixedPartners[i].nazwa.isEmpty())
            combo.AddItem(s.FixedPartners[i].nazwa);
}

void FillRodzajCombo(common::ListTarget &combo, bool purchase)
{
    combo.Clear();
    for (const common::IdName &row : purchase ? Books().RzakupList : Books().RsprzedazList)
        combo.AddItem(row.nazwa);
    if (combo.ListCount() > 0)
        combo.SetListIndex(0);
}

bool SelectWspolnicy(bool)
{
    std::unique_ptr<common::OwnersDialog> dialog = common::MakeOwnersDialog();
    if (!dialog || !dialog->ShowModal())
        return false;
    const std::vector<int> rows = dialog->SelectedRows();
    const std::vector<std::int32_t> &ids = Books().WspolnicyIds;
    dao::Database &db = common::CompanyDb;
    common::SetBusyCursor(0);
    // The marks change together: a failure leaves the previous choice as it was.
    try {
        dao::Transaction tx(db);
        db.Execute(QStringLiteral("UPDATE wspolnicy SET wybrany=false"), dao::dbFailOnError);
        for (int row : rows) {
            if (row < 0 || row >= static_cast<int>(ids.size()))
                vb::raise(vb::err::SubscriptOutOfRange);
            db.Execute(QStringLiteral("UPDATE wspolnicy SET wybrany=true WHERE id=?"), dao::dbFailOnError, {ids[row]});
        }
        tx.Commit();
    } catch (...) {
        common::SetBusyCursor(-1);
        throw;
    }
    common::SetBusyCursor(-1);
    return true;
}

} // namespace lidrano
