// Polish text in the code pages of DOS and Windows programs.
#include "platform/vb/codepage.h"
#include <gtest/gtest.h>

using vb::CodePage;

namespace {

const QString kLetters = QStringLiteral("ĄĆĘŁŃÓŚŹŻąćęłńóśźż");

TEST(CodePage, PolishLettersTakeTheirPagesBytes)
{
    struct Case {
        CodePage page;
        const char *bytes;   // the eighteen letters of kLetters
    };
    const Case cases[] = {
        {CodePage::Cp852, "\xA4\x8F\xA8\x9D\xE3\xE0\x97\x8D\xBD\xA5\x86\xA9\x88\xE4\xA2\x98\xAB\xBE"},
        {CodePage::Mazovia, "\x8F\x95\x90\x9C\xA5\xA3\x98\xA0\xA1\x86\x8D\x91\x92\xA4\xA2\x9E\xA6\xA7"},
        {CodePage::Windows1250, "\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.page));
        const QByteArray bytes(c.bytes);
        EXPECT_EQ(vb::encodeText(kLetters, c.page), bytes);
        EXPECT_EQ(vb::decodeText(bytes, c.page), kLetters);
        EXPECT_EQ(vb::decodeText("Faktura 1/2024 zl", c.page), QStringLiteral("Faktura 1/2024 zl"));
    }
}

TEST(CodePage, EveryByteOfTheDosPagesComesBack)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    for (CodePage page : {CodePage::Cp852, CodePage::Mazovia}) {
        SCOPED_TRACE(static_cast<int>(page));
        const QString text = vb::decodeText(all, page);
        EXPECT_EQ(text.size(), 256);
        EXPECT_EQ(vb::encodeText(text, page), all);
    }
}

TEST(CodePage, ALetterThePageLacksBecomesAQuestionMark)
{
    struct Case {
        CodePage page;
        QString text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {CodePage::Cp852, QStringLiteral("a€b"), "a?b"},
        {CodePage::Mazovia, QStringLiteral("čł"), "?\x92"},
        {CodePage::Windows1252, QStringLiteral("Łódź"), "?\xF3" "d?"},
        {CodePage::Windows1250, QStringLiteral("漢x"), "?x"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(vb::encodeText(c.text, c.page), c.bytes);
    }
}

} // namespace
