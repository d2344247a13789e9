#pragma once
// Shared by the JPK tests: the company fixture of the company windows (a company of 2023, the
// clock and the working date at 15-03-2024, scripted dialogs) with complete company data, the
// JPK folder of the test's data folder, and register rows added through the registers' own
// row maps.
#include "support/company.h"
#include "common/companydata.h"
#include "common/session.h"
#include "common/yeartables.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/jpk/xmlwriter.h"
#include "lidrano/books/yeartablewriter.h"
#include "lidrano/registers/sprzedazrow.h"
#include "lidrano/registers/zakupcalc.h"
#include "lidrano/registers/zakuprow.h"
#include "platform/vb/app.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

namespace jpktest {

inline vb::Currency Cur(const char *text) { return vb::CCur(vb::Variant(QString::fromUtf8(text))); }

class Jpk : public companytest::Company {
protected:
    void SetUp() override
    {
        Company::SetUp();
        folder_ = vb::App::DataHome() + QStringLiteral("/JPK_LIDRANO");
        QDir(folder_).removeRecursively();
        lidrano::Books().JpkFolder = folder_;
        CompleteCompany();
    }

public:
    // The company's data complete, as every file requires them.
    void CompleteCompany()
    {
        Exec(QStringLiteral("UPDATE firma SET nip=?, kod_us=?, us_nazwa=?, prawna_fizyczna=?, nazwa=?, regon=?, email=?, "
                            "telefon=?"),
             {QStringLiteral("526-000-12-46"), QStringLiteral("1471"), QStringLiteral("Urząd Skarbowy Warszawa-Śródmieście"),
              false, QStringLiteral("Firma testowa sp. z o.o."), QStringLiteral("012345678"),
              QStringLiteral("biuro@firma.pl"), QStringLiteral("22 123 45 67")});
        common::LoadCompanyData();
    }

public:
    // A sale dated `date` (its VAT date), with no amounts yet.
    lidrano::SprzedazWpis Sale(vb::Date date, const QString &number, const QString &partner, const QString &nip)
    {
        lidrano::SprzedazWpis w;
        w.dataZdarzenia = w.dataTransakcji = date;
        w.nrDowodu = number;
        w.kontrahentNazwa = partner;
        w.kontrahentAdres.nip = nip;
        w.opis = QStringLiteral("Sprzedaż towarów");
        return w;
    }
    lidrano::ZakupWpis Purchase(vb::Date date, const QString &number, const QString &partner, const QString &nip)
    {
        lidrano::ZakupWpis w;
        w.dataOdliczenia = w.dataWystawienia = date;
        w.nrDowodu = number;
        w.kontrahentNazwa = partner;
        w.kontrahentAdres.nip = nip;
        w.opis = QStringLiteral("Zakup towarów");
        return w;
    }
    void Add(const lidrano::SprzedazWpis &w)
    {
        Books(vb::Year(*w.dataZdarzenia)).Add(lidrano::SprzedazRowOf(w));
    }
    void Add(const lidrano::ZakupWpis &w)
    {
        Books(vb::Year(*w.dataOdliczenia)).Add(lidrano::ZakupRowOf(w));
    }
    QString Folder() const { return folder_; }
    // An earlier file of that name in the JPK folder, which a writing that fails must leave as it was.
    QString Earlier(const QString &name) const
    {
        QDir().mkpath(folder_);
        const QString path = folder_ + u'/' + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier");
        return path;
    }
    // The writing stops with the message, and the folder holds the earlier file alone, unchanged.
    void ExpectRefused(const std::function<void()> &write, const QString &message, const QString &earlier) const
    {
        try {
            write();
            ADD_FAILURE() << "written";
        } catch (const lidrano::jpk::JpkError &e) {
            EXPECT_EQ(e.text(), message);
        }
        EXPECT_EQ(QDir(folder_).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(earlier).fileName()});
        QFile f(earlier);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "earlier");
    }
    QString folder_;
};

} // namespace jpktest

namespace jpktest {

// A month of registers as a new user would have it: several rates, a free rate, an exempt sale,
// an invoice to a receipt, a row of a fiscal-till report, an intra-Community supply; purchases
// at 23 %, an intra-Community acquisition, a reverse-charge purchase, a fixed asset and an
// import of services. Partners named with "&" and "<", a Greek and a German number.
inline void AddMonth(Jpk &t, int year, int month)
{
    using lidrano::VatRow;
    const vb::Date d = vb::Date::fromYMD(year, month, 10);
    const auto grid = [](lidrano::VatAmounts &a, const char *netto, const char *vat) {
        a.netto = Cur(netto);
        a.vat = Cur(vat);
        a.brutto = a.netto + a.vat;
    };
    lidrano::SprzedazWpis s1 = t.Sale(d, QStringLiteral("FV/1"), QStringLiteral("Kowalski & Syn <Hurt>"), QStringLiteral("526-000-12-46"));
    grid(s1.grid[VatRow::R23], "1000", "230");
    s1.gtu[5] = 1;
    t.Add(s1);
    lidrano::SprzedazWpis s2 = t.Sale(d, QStringLiteral("FP/2"), QStringLiteral("Nowak"), QString());
    grid(s2.grid[VatRow::R8], "200", "16");
    s2.typ = lidrano::TypFP;
    t.Add(s2);
    lidrano::SprzedazWpis s3 = t.Sale(d, QStringLiteral("FV/3"), QStringLiteral("Ελληνική Εταιρεία"), QStringLiteral("GR-123456789"));
    grid(s3.grid[VatRow::Wolna], "100", "5");
    s3.grid.stawka4 = QStringLiteral("5");
    t.Add(s3);
    lidrano::SprzedazWpis s4 = t.Sale(d, QStringLiteral("FV/4"), QStringLiteral("Szpital"), QStringLiteral("5260001246"));
    s4.sprzZw = Cur("300");
    t.Add(s4);
    lidrano::SprzedazWpis s5 = t.Sale(d, QStringLiteral("RK/5"), QString(), QString());
    grid(s5.grid[VatRow::R23], "500", "115");
    s5.raportFisk = 1;
    t.Add(s5);
    // The tables before 2018 keep 13 characters of a number.
    lidrano::SprzedazWpis s6 = t.Sale(d, QStringLiteral("WDT/6"), QStringLiteral("Müller GmbH"),
                                      year < 2018 ? QStringLiteral("DE123-456-789") : QStringLiteral("DE 123-456-789"));
    s6.netto0Exp = Cur("700");
    s6.dostawaWW = 1;
    t.Add(s6);

    const auto purchase = [&](const char *number, const char *partner, const char *nip) {
        return t.Purchase(d, QString::fromUtf8(number), QString::fromUtf8(partner), QString::fromUtf8(nip));
    };
    lidrano::ZakupWpis z1 = purchase("FZ/1", "Hurtownia \"Pod Lipą\" & Co", "5260001246");
    grid(z1.grid[VatRow::R23], "400", "92");
    z1.typ = 1;
    lidrano::ZakupWpis z2 = purchase("WNT/2", "Müller GmbH", "DE123456789");
    z2.rodzajWnt = lidrano::Wnt;
    z2.netto0 = Cur("1000");
    z2.opisZakupu = 1;
    lidrano::ZakupWpis z3 = purchase("OO/3", "Złomex", "5260001246");
    z3.oo = 1;
    z3.netto0 = Cur("500");
    lidrano::ZakupWpis z4 = purchase("ST/4", "Maszyny SA", "5260001246");
    grid(z4.grid[VatRow::R23], "2000", "460");
    z4.opisZakupu = 2;
    lidrano::ZakupWpis z5 = purchase("IU/5", "Cloud Ltd", "");
    z5.rodzajWnt = lidrano::ImportUslug;
    z5.netto0 = Cur("300");
    for (lidrano::ZakupWpis *z : {&z1, &z2, &z3, &z4, &z5}) {
        lidrano::PrzeliczSumyZakupu(*z);
        if (z->oo)
            lidrano::OdwrotneObciazenie(*z, vb::Currency::fromUnits(23));
        t.Add(*z);
    }
}

} // namespace jpktest
