#include "vostira/shell/firma.h"

#include "common/companydata.h"
#include "platform/vb/error.h"

namespace vostira {

namespace {

QString firmaStoredText(const common::CompanyData &firma, const QString &column)
{
    const vb::Variant v = firma.Stored(column);
    return v.isNull() ? QString() : v.toString();
}

std::int16_t firmaStoredPosition(const common::CompanyData &firma, const char *column)
{
    const vb::Variant v = firma.Stored(QString::fromLatin1(column));
    return v.isNull() ? std::int16_t(-1) : std::int16_t(v.toInt());
}

struct TextField {
    const char *column;
    const char *caption;
    QString FirmaRow::*member;
};

const TextField TextFields[] = {
    {"NAZWA", "Nazwa", &FirmaRow::nazwa},
    {"NAZWA1", "Nazwa cd", &FirmaRow::nazwa1},
    {"ULICA", "Ulica", &FirmaRow::ulica},
    {"NR_DOMU", "Nr domu", &FirmaRow::nrDomu},
    {"NR_LOKALU", "Nr mieszk.", &FirmaRow::nrLokalu},
    {"KOD", "Kod", &FirmaRow::kod},
    {"MIASTO", "Miasto", &FirmaRow::miasto},
    {"firma_NIP", "NIP", &FirmaRow::nip},
    {"NAZWA_SKROCONA", "Nazwa skrócona", &FirmaRow::nazwaSkrocona},
    {"NAZWA_SKROCONACD", "Nazwa skrócona cd.", &FirmaRow::nazwaSkroconaCd},
    {"IDENTZUS", "Identyfikator ZUS", &FirmaRow::identZus},
    {"IDENTPOD", "Identyfikator podatkowy", &FirmaRow::identPod},
};

int columnSize(dao::Recordset &rs, const QString &column) { return rs.Fields()[column].Size(); }

} // namespace

QString FirmaFieldCaption(const QString &column)
{
    for (const TextField &f : TextFields)
        if (column.compare(QString::fromLatin1(f.column), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(f.caption);
    return column;
}

std::optional<FirmaRow> ReadFirma(dao::Database &db)
{
    const common::CompanyData firma = common::ReadCompanyData(db);
    if (!firma.present)
        return std::nullopt;
    FirmaRow row;
    for (const TextField &f : TextFields)
        row.*f.member = firmaStoredText(firma, QString::fromLatin1(f.column));
    row.typIdentZus = firmaStoredPosition(firma, "TYPIDENTZUS");
    row.typIdentPod = firmaStoredPosition(firma, "TYPIDENTPOD");
    for (int n = 1; n <= 40; ++n) {
        AccountSlotValue &s = row.accounts[std::size_t(n)];
        s.bank = firmaStoredText(firma, QStringLiteral("BANK_NAZWA%1").arg(n));
        s.konto = firmaStoredText(firma, QStringLiteral("BANK_KONTO%1").arg(n));
        const vb::Variant v = firma.Stored(QStringLiteral("STAN_KONTA%1").arg(n));
        s.stan = v.isNull() ? vb::Currency() : v.toCurrency();
    }
    return row;
}

void SaveFirma(dao::Database &db, const FirmaRow &row, int sharedSlot)
{
    dao::Transaction tx(db);
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("FIRMA"), dao::dbOpenTable);
    // Every value is checked against its column first: nothing is written when one is refused.
    for (const TextField &f : TextFields)
        CheckTextFits(QString::fromUtf8(f.caption), row.*f.member, columnSize(rs, QString::fromLatin1(f.column)));
    std::vector<int> written;
    for (int n = 1; n <= 10; ++n)
        written.push_back(n);
    if (sharedSlot >= 11 && sharedSlot <= 40)
        written.push_back(sharedSlot);
    for (int n : written) {
        const AccountSlotValue &s = row.accounts[std::size_t(n)];
        CheckTextFits(QStringLiteral("Nazwa banku %1").arg(n), s.bank, columnSize(rs, QStringLiteral("BANK_NAZWA%1").arg(n)));
        CheckTextFits(QStringLiteral("Konto %1").arg(n), s.konto, columnSize(rs, QStringLiteral("BANK_KONTO%1").arg(n)));
    }
    if (rs.EOF())
        rs.AddNew();
    else
        rs.Edit();
    for (const TextField &f : TextFields)
        rs[QString::fromLatin1(f.column)] = vb::Variant(row.*f.member);
    rs["TYPIDENTZUS"] = vb::Variant(row.typIdentZus);
    rs["TYPIDENTPOD"] = vb::Variant(row.typIdentPod);
    for (int n : written) {
        const AccountSlotValue &s = row.accounts[std::size_t(n)];
        rs[QStringLiteral("BANK_NAZWA%1").arg(n)] = vb::Variant(s.bank);
        rs[QStringLiteral("BANK_KONTO%1").arg(n)] = vb::Variant(s.konto);
        rs[QStringLiteral("STAN_KONTA%1").arg(n)] = vb::Variant(s.stan);
    }
    rs.Update();
    rs.Close();
    tx.Commit();
    // What names the company is read again from the row as stored.
    common::ResetCompanyData();
}

} // namespace vostira
