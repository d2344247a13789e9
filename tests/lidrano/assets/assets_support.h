#pragma once
// Shared by the asset tests: the company database of the company windows' tests, open for 2026
// (its year tables made by the upgrade), and a quick way to put an asset on the card.
#include "common/session.h"
#include "lidrano/assets/karta.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/database/upgrade.h"
#include "support/company.h"
#include "platform/forms/constants.h"

namespace assetstest {

using lidrano::assets::Karta;
using vb::Currency;

inline Currency C(const char *text)
{
    Currency c;
    EXPECT_TRUE(Currency::parse(QString::fromLatin1(text), c)) << text;
    return c;
}

class Assets : public companytest::Company {
protected:
    void SetUp() override
    {
        Company::SetUp();
        vb::SetClock([] { return QDateTime(QDate(2026, 12, 17), QTime(10, 0)); });
        common::Session().TaxYear = 2026;
        common::WorkDate = vb::DateSerial(2026, 12, 17);
        lidrano::UpgradeDb(common::CompanyDb);
        lidrano::Books().KsiegaNextLp = 1;
    }
    dao::Database Db() { return common::CompanyDb; }
    static Karta Card(const char *nr, const char *value, int stawka, int rok, int miesiac, bool degresywna = false,
                      int wsp = 100)
    {
        Karta k;
        k.nazwa = QStringLiteral("Środek ") + QString::fromLatin1(nr);
        k.nrEwid = QString::fromLatin1(nr);
        k.dataWprowadzenia = vb::Date::fromYMD(rok, miesiac, 10);
        k.stawka = stawka;
        k.wspolczynnik = wsp;
        k.degresywna = degresywna;
        k.wartosc = C(value);
        k.wartoscPodat = C(value);
        return k;
    }
    // Saves a card whose value is above the one-off limit (no question).
    lidrano::assets::KartaZapis Save(const Karta &k)
    {
        return lidrano::assets::ZapiszKarte(Db(), k);
    }
    int Count(const QString &sql, const dao::Params &params = {}) { return Scalar(sql, params).toLong(); }
};

} // namespace assetstest
