// The XML file writer: the rows made into XML by hand come out exactly as the file's own XML
// writer would have written them; a file not completed leaves nothing behind.
#include "lidrano/jpk/xmlwriter.h"
#include "platform/vb/app.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace lidrano::jpk;

// A head, many rows of every kind of value, a control, more rows, the end.
void write(XmlFile &file, bool byHand)
{
    // Both modes make the same calls with the same values, so a differing byte can come only from
    // the class that wrote the rows.
    file.start(QStringLiteral("JPK"));
    file.attribute(QStringLiteral("xmlns"), QStringLiteral("urn:test"));
    file.element(QStringLiteral("Naglowek"), QStringLiteral("a & b"));
    // Raw ten-thousandths: zero, the smallest step either way (0.0001), a half, a value using all
    // four decimals (12345.6789) and two near the ends of the 64-bit range.
    const std::int64_t amounts[] = {0, 1, -1, 5000, -5000, 123456789, std::int64_t(1) << 62, -(std::int64_t(1) << 62)};
    for (int part = 0; part < 2; ++part) {
        XmlRows rows(file);
        // The cast gives both branches the common base type. When the file writes its own rows,
        // the XmlRows object is still made and finished, but stays empty.
        XmlWriter &x = byHand ? static_cast<XmlWriter &>(rows) : file;
        for (int i = 0; i < 3000; ++i) {
            x.start(QStringLiteral("Wiersz"));
            // Every seventh row carries an attribute, set before the first child while the start
            // tag can still take one. Its quotes, angle brackets and ampersand are expected
            // escaped, its apostrophe as it is.
            if (i % 7 == 0)
                x.attribute(QStringLiteral("typ"), QStringLiteral("G \"<'&>\""));
            // Gives zero, negative and positive numbers: i = 0 writes 0, i = 5 writes -5, i = 6
            // writes 7.
            x.element(QStringLiteral("Lp"), XmlValue::Number(i % 5 == 0 ? -i : i + 1));
            x.element(QStringLiteral("Nazwa"), XmlValue::Token(QStringLiteral("  Firma\x01 <%1> & \"syn\"  ").arg(i)));
            // Characters of two, three and four UTF-8 bytes, the last a surrogate pair in the
            // QString, besides a tab and a no-break space.
            x.element(QStringLiteral("Tekst"), QString::fromUtf8("Zażółć 'gęślą' jaźń \t€ 😀 \xC2\xA0%1").arg(i));
            // An element with an empty value is expected as a start and an end tag, unlike the
            // element "Bez" below, which is started and ended with nothing between and comes out
            // as <Bez/>.
            x.element(QStringLiteral("Pusty"), QString());
            // The years run from 1900 to 2029, and a day of at most 28 exists in every month.
            x.element(QStringLiteral("Data"), XmlValue::Day(vb::Date::fromYMD(1900 + i % 130, 1 + i % 12, 1 + i % 28)));
            x.element(QStringLiteral("K"), XmlValue::Amount(vb::Currency::fromRaw(std::int64_t(i) * 1234 - 500000)));
            x.element(QStringLiteral("L"), XmlValue::Amount(vb::Currency::fromRaw(amounts[i % 8])));
            if (i % 11 == 0) {
                x.start(QStringLiteral("Bez"));
                x.end();
            }
            x.end();
        }
        // Finished before the control is written straight to the file, so that the control follows
        // the rows.
        rows.finish();
        file.element(QStringLiteral("Ctrl"), QString::number(part));
    }
    file.end();
    file.commit();
}

QByteArray read(const QString &path)
{
    // An unreadable file gives an empty array, which the checks on content in the test then catch.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(XmlRows, RowsMadeByHandAreTheFilesOwnXml)
{
    const QString dir = vb::App::DataHome() + QStringLiteral("/xml");
    QDir().mkpath(dir);
    {
        XmlFile file(dir + QStringLiteral("/direct.xml"));
        write(file, false);
    }
    {
        XmlFile file(dir + QStringLiteral("/byHand.xml"));
        write(file, true);
    }
    const QByteArray direct = read(dir + QStringLiteral("/direct.xml"));
    const QByteArray byHand = read(dir + QStringLiteral("/byHand.xml"));
    // The sizes come first: a lost or extra byte shows as two numbers and ends the test before the
    // contents are compared.
    ASSERT_EQ(byHand.size(), direct.size());
    EXPECT_TRUE(byHand == direct);
    // Row 0 of the first part: 0 divides by 7, so it has the attribute, and by 5, so its Lp is -0,
    // written 0.
    EXPECT_TRUE(direct.contains("<Naglowek>a &amp; b</Naglowek>\r\n<Wiersz typ=\"G &quot;&lt;'&amp;&gt;&quot;\">\r\n<Lp>0</Lp>\r\n"
                                "<Nazwa>Firma &lt;0&gt; &amp; &quot;syn&quot;</Nazwa>\r\n"));
    EXPECT_TRUE(direct.contains("<Pusty></Pusty>\r\n<Data>1900-01-01</Data>\r\n<K>-50</K>\r\n<L>0</L>\r\n<Bez/>\r\n"));
    // The tag is left open in the expected text because row 0 of the second part carries the
    // attribute as well.
    EXPECT_TRUE(direct.contains("</Wiersz>\r\n<Ctrl>0</Ctrl>\r\n<Wiersz"));
    EXPECT_TRUE(direct.contains("<L>-0.0001</L>") && direct.contains("<L>12345.6789</L>") && direct.contains("<L>0.5</L>"));
    EXPECT_TRUE(direct.endsWith("</Wiersz>\r\n<Ctrl>1</Ctrl>\r\n</JPK>\r\n"));
    EXPECT_EQ(direct.count("\n"), direct.count("\r\n"));
}

TEST(XmlRows, EveryDayIsWrittenAsItsCalendarDate)
{
    // Both ends are included. The range holds 1900 and 2100, which have no 29 February, and 2000,
    // which has one.
    for (QDate d(1900, 1, 1); d <= QDate(2100, 12, 31); d = d.addDays(1)) {
        std::string bytes;
        XmlValue::Day(vb::Date::fromQDate(d)).appendTo(bytes);
        // Stops at the first wrong day instead of reporting a failure for each of some seventy
        // thousand.
        ASSERT_EQ(QString::fromStdString(bytes), d.toString(Qt::ISODate));
    }
}

TEST(XmlRows, AFileLeftUnfinishedLeavesNothing)
{
    const QString dir = vb::App::DataHome() + QStringLiteral("/xml2");
    QDir().mkpath(dir);
    {
        XmlFile file(dir + QStringLiteral("/file.xml"));
        file.start(QStringLiteral("JPK"));
        // Destroyed before file, being declared after it, with its rows never finished.
        XmlRows rows(file);
        for (int i = 0; i < 20000; ++i)
            rows.element(QStringLiteral("E"), XmlValue::Number(i));
        // Neither ended nor committed: dropped.
    }
    // Hidden files count too, so a temporary file under a dot name would be noticed.
    EXPECT_TRUE(QDir(dir).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

} // namespace
