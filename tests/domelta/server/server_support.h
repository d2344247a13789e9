#pragma once
// Shared by the tests of domelta's automation server: a company file raised to the full schema
// (closed again, as a client finds it), the fixed date, and the 15 items of a payment call.
#include "../shell/shell_support.h"
#include "common/common_support.h"
#include "domelta/server/clsserwer.h"

namespace domeltatest {

inline vb::Currency Zl(std::int64_t grosze) { return vb::Currency::fromRaw(grosze * 100); }

class Serwer : public Domelta {
protected:
    void SetUp() override
    {
        Domelta::SetUp();
        commontest::SetToday(2025, 6, 10);
        domelta::ZapomnijNiewydrukowane();
        open();
        db().Execute(QStringLiteral("UPDATE FIRMA SET ULICA = 'Polna', KOD = '00-001', MIASTO = 'Warszawa', NIP = '111'"),
                     dao::dbFailOnError);
        domelta::CloseCompany();
    }
    void TearDown() override
    {
        domelta::ZapomnijNiewydrukowane();
        Domelta::TearDown();
    }
    // A KP of 123,45 zł for an invoice, register 1.
    std::vector<vb::Variant> params(bool zapisz = true, bool drukuj = false) const
    {
        return {path_,
                zapisz,
                drukuj,
                QStringLiteral("KP"),
                vb::Variant(0),
                QStringLiteral("Hurtownia Łódź"),
                QStringLiteral("ul. Długa 5"),
                QStringLiteral("90-001"),
                QStringLiteral("Łódź"),
                QStringLiteral("725-000-00-01"),
                QStringLiteral("FVS"),
                QStringLiteral("12/2025"),
                vb::Variant(Zl(12345)),
                vb::Variant(vb::Date::fromYMD(2025, 6, 2)),
                vb::Variant(std::int16_t(1))};
    }
    // A value read through a connection of the test's own.
    vb::Variant scalar(const QString &sql)
    {
        dao::Database d = dao::DBEngine::Workspaces(0).OpenDatabase(path_);
        const vb::Variant v = d.OpenRecordset(sql, dao::dbOpenSnapshot)[0].Value();
        d.Close();
        return v;
    }
    int count(const char *table) { return scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))).toLong(); }
    vb::Currency stan(int kasa) { return scalar(QStringLiteral("SELECT STAN FROM KASY WHERE ID = %1").arg(kasa)).toCurrency(); }
    long counter(const char *column, int kasa)
    {
        return scalar(QStringLiteral("SELECT %1 FROM KASY WHERE ID = %2").arg(QString::fromLatin1(column)).arg(kasa)).toLong();
    }

    domelta::clsSerwer make(domelta::clsSerwer::Drukarz drukarz = {})
    {
        return domelta::clsSerwer(std::move(drukarz), {}, [this](const QString &l) { log_ << l; });
    }
    QStringList log_;
};

} // namespace domeltatest
