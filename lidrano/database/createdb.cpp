#include "lidrano/database/createdb.h"
#include "lidrano/database/mileagerates.h"

#include "lidrano/database/schema_v1.h"
#include "platform/dao/dao.h"
#include "platform/vb/error.h"
#include <QDate>
#include <optional>
#include <string_view>

namespace lidrano {

namespace {

std::optional<vb::Variant> defaultArgument(schema_v1::Default d)
{
    using D = schema_v1::Default;
    switch (d) {
    case D::Zero: return vb::Variant(std::int16_t(0));
    case D::One: return vb::Variant(std::int16_t(1));
    case D::True: return vb::Variant(true);
    case D::False: return vb::Variant(false);
    case D::EmptyText: return vb::Variant(QString());
    case D::None: break;
    }
    return std::nullopt;
}

void buildTables(components::IBudowaBazy &b, const common::Progress &progress)
{
    const auto fields = schema_v1::Fields();
    const auto indexes = schema_v1::Indexes();
    for (std::size_t first = 0; first < fields.size();) {
        common::ReportProgress(progress, QStringLiteral("Tworzę tabele bazy danych firmy"), int(first * 95 / fields.size()));
        const std::string_view table = fields[first].table;
        std::size_t end = first;
        while (end < fields.size() && table == fields[end].table)
            ++end;
        if (b.NowaTabela(QString::fromUtf8(table.data(), qsizetype(table.size())))) {
            for (std::size_t i = first; i < end; ++i) {
                const schema_v1::FieldSpec &f = fields[i];
                b.DodajPole(QString::fromUtf8(f.name), f.type, f.size,
                            f.autoIncrement ? std::optional<vb::Variant>(vb::Variant(true)) : std::nullopt,
                            defaultArgument(f.defaultValue));
            }
            for (const schema_v1::IndexSpec &x : indexes) {
                if (table != x.table)
                    continue;
                const int flag = x.primaryUnique ? -1 : 0;
                b.DodajIndeks(QString::fromUtf8(x.name), QString::fromUtf8(x.field), flag, flag);
            }
            b.ZakonczTabele();
        }
        first = end;
    }
}

} // namespace

dao::Params SeedArguments(schema_v1::SeedParam param, const QString &companyName, vb::Date today)
{
    switch (param) {
    case schema_v1::SeedParam::CompanyName: return {vb::Variant(companyName)};
    case schema_v1::SeedParam::Today: return {vb::Variant(today)};
    case schema_v1::SeedParam::MileageRates: {
        const MileageRates &rates = MileageRatesOn(today);
        return {vb::Variant(rates.upTo900), vb::Variant(rates.above900), vb::Variant(rates.From())};
    }
    case schema_v1::SeedParam::None: break;
    }
    return {};
}

clsStrukturaBazy::clsStrukturaBazy()
    : clsStrukturaBazy([] { return std::make_unique<components::clsBudowaBazy>(); })
{
}

clsStrukturaBazy::clsStrukturaBazy(BuilderFactory builder, Today today)
    : builder_(std::move(builder)), today_(std::move(today))
{
    if (!builder_)
        builder_ = [] { return std::make_unique<components::clsBudowaBazy>(); };
    if (!today_)
        today_ = [] { return vb::Date::fromQDate(QDate::currentDate()); };
}

void clsStrukturaBazy::CreateDatabase(const QString &PlikBazy, const QString &NazwaFirmy, const vb::Variant &)
{
    // The engine would refuse the company's row and leave the company without it; say so
    // before anything is built instead.
    const int nameSize = schema_v1::CompanyNameSize();
    if (NazwaFirmy.size() > nameSize)
        vb::raise(dao::err::FieldTooSmall,
                  QStringLiteral("Nazwa firmy może mieć najwyżej %1 znaków.").arg(nameSize));

    {
        std::unique_ptr<components::IBudowaBazy> b = builder_();
        if (b->OtworzPlik(PlikBazy)) {
            buildTables(*b, progress_);
            b->ZamknijPlik();
        }
    }
    common::ReportProgress(progress_, QStringLiteral("Zapisuję dane początkowe firmy"), 95);
    SeedDatabase(PlikBazy, NazwaFirmy);
    common::ReportProgress(progress_, QString(), 100);
}

void clsStrukturaBazy::SeedDatabase(const QString &PlikBazy, const QString &NazwaFirmy)
{
    dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(PlikBazy);
    try {
        // All the rows or none: a seed that stops half-way is not left behind as a company.
        dao::Transaction tx(db);
        // A file that holds its version row already is a company database: seeding it again
        // would give it a second version row and a second company row.
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM tWersja"), dao::dbOpenSnapshot);
        const bool fresh = rs.Fields()[0].Value().toLong() == 0;
        rs.Close();
        if (fresh) {
            const vb::Date today = today_().dateOnly();
            for (const schema_v1::SeedStatement &s : schema_v1::Seed())
                // A seed row refused for its data is a failure of the creation, never a row left out.
                db.Execute(QString::fromUtf8(s.head) + QString::fromUtf8(s.row), dao::dbFailOnError,
                           SeedArguments(s.param, NazwaFirmy, today));
        }
        tx.Commit();
    } catch (...) {
        try {
            db.Close();
        } catch (...) {
        }
        throw;
    }
    db.Close();
}

} // namespace lidrano
