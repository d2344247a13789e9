#pragma once
// Shared by the tests of the cash desk: an open company (a new file raised by its opening),
// documents built as values, the registers' balances and counters as KASY holds them, and a
// print entry that records its calls instead of printing.
#include "domelta/cash/kasa.h"
#include "domelta/cash/kpkw.h"
#include "domelta/cash/wydruk.h"
#include "domelta/shell/shell_support.h"

namespace cashtest {

struct PrintCall {
    QString key;
    long id = 0;
    int orientation = 0;
    int destination = 0;
};

class Cash : public domeltatest::Domelta {
public:
    void SetUp() override
    {
        Domelta::SetUp();
        open();
        domelta::SetCashPrintEntry([this](const QString &key, const vb::Variant &id, int orientation, int destination) {
            prints.push_back({key, id.toLong(), orientation, destination});
            return printAnswer;
        });
    }
    void TearDown() override
    {
        domelta::SetCashPrintEntry({});
        Domelta::TearDown();
    }

    static domelta::KpKwDocument Doc(const char *rodzaj, int nrKasy, std::int32_t numer,
                                     std::initializer_list<const char *> amounts, const char *name = "Jan Kowalski")
    {
        domelta::KpKwDocument d;
        d.rodzaj = QString::fromLatin1(rodzaj);
        d.nrKasy = nrKasy;
        d.numer = numer;
        d.numerR = QStringLiteral("01/2024");
        d.klientNazwa = QString::fromUtf8(name);
        d.data = vb::DateSerial(2024, 3, 15);
        int i = 0;
        for (const char *a : amounts) {
            vb::Currency c;
            EXPECT_TRUE(vb::Currency::parse(QString::fromLatin1(a), c)) << a;
            d.lines.push_back({QStringLiteral("Pozycja %1").arg(++i), c, QString()});
        }
        return d;
    }
    static vb::Currency Money(const char *text)
    {
        vb::Currency c;
        EXPECT_TRUE(vb::Currency::parse(QString::fromLatin1(text), c)) << text;
        return c;
    }
    vb::Currency StoredBalance(int nrKasy)
    {
        return value(QStringLiteral("SELECT STAN FROM KASY WHERE ID = %1").arg(nrKasy)).toCurrency();
    }
    long StoredCounter(int nrKasy, const char *column)
    {
        return value(QStringLiteral("SELECT %1 FROM KASY WHERE ID = %2").arg(QString::fromLatin1(column)).arg(nrKasy)).toLong();
    }
    long Count(const QString &sql) { return value(sql).toLong(); }

    std::vector<PrintCall> prints;
    bool printAnswer = true;
};

} // namespace cashtest
