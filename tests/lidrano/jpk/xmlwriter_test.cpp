// The XML file writer: the rows handed to other threads come out in order and exactly as the
// file's own writer would have written them; a file not completed leaves nothing behind.
#include "lidrano/jpk/xmlwriter.h"
#include "platform/vb/app.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace lidrano::jpk;

// A head, many rows of every kind of value, a control, more rows, the end.
void write(XmlFile &file, bool throughPipeline)
{
    file.start(QStringLiteral("JPK"));
    file.attribute(QStringLiteral("xmlns"), QStringLiteral("urn:test"));
    file.element(QStringLiteral("Naglowek"), QStringLiteral("a & b"));
    for (int part = 0; part < 2; ++part) {
        XmlPipeline pipeline(file);
        XmlWriter &x = throughPipeline ? static_cast<XmlWriter &>(pipeline) : file;
        for (int i = 0; i < 3000; ++i) {
            x.start(QStringLiteral("Wiersz"));
            x.element(QStringLiteral("Lp"), XmlValue::Number(i + 1));
            x.element(QStringLiteral("Nazwa"), XmlValue::Token(QStringLiteral("  Firma\x01 <%1> & \"syn\"  ").arg(i)));
            x.element(QStringLiteral("Data"), XmlValue::Day(vb::Date::fromYMD(2023, 1 + i % 12, 1 + i % 28)));
            x.element(QStringLiteral("K"), XmlValue::Amount(vb::Currency::fromRaw(std::int64_t(i) * 1234 - 500000)));
            x.end();
        }
        pipeline.finish();
        file.element(QStringLiteral("Ctrl"), QString::number(part));
    }
    file.end();
    file.commit();
}

QByteArray read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(XmlPipeline, RowsWrittenByOtherThreadsAreTheFilesOwnRowsInOrder)
{
    const QString dir = vb::App::DataHome() + QStringLiteral("/xml");
    QDir().mkpath(dir);
    {
        XmlFile file(dir + QStringLiteral("/direct.xml"));
        write(file, false);
    }
    {
        XmlFile file(dir + QStringLiteral("/throughPipeline.xml"));
        write(file, true);
    }
    const QByteArray direct = read(dir + QStringLiteral("/direct.xml"));
    EXPECT_EQ(read(dir + QStringLiteral("/throughPipeline.xml")), direct);
    EXPECT_TRUE(direct.contains("<Naglowek>a &amp; b</Naglowek>\r\n<Wiersz>\r\n<Lp>1</Lp>\r\n"
                                "<Nazwa>Firma &lt;0&gt; &amp; &quot;syn&quot;</Nazwa>\r\n<Data>2023-01-01</Data>\r\n"
                                "<K>-50</K>\r\n</Wiersz>\r\n"));
    EXPECT_TRUE(direct.contains("</Wiersz>\r\n<Ctrl>0</Ctrl>\r\n<Wiersz>\r\n"));
    EXPECT_TRUE(direct.endsWith("<K>320.0766</K>\r\n</Wiersz>\r\n<Ctrl>1</Ctrl>\r\n</JPK>\r\n"));
    EXPECT_EQ(direct.count("\n"), direct.count("\r\n"));
}

TEST(XmlPipeline, AFileLeftUnfinishedLeavesNothing)
{
    const QString dir = vb::App::DataHome() + QStringLiteral("/xml2");
    QDir().mkpath(dir);
    {
        XmlFile file(dir + QStringLiteral("/file.xml"));
        file.start(QStringLiteral("JPK"));
        XmlPipeline pipeline(file);
        for (int i = 0; i < 20000; ++i)
            pipeline.element(QStringLiteral("E"), XmlValue::Number(i));
        // Neither ended nor committed: dropped.
    }
    EXPECT_TRUE(QDir(dir).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

} // namespace
