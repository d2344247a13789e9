// The page viewer: a page of the program's help opens in the desktop's browser, given as the
// Windows programs wrote its address; a missing page or a browser that fails is said in Polish.
#include "components/przegladarka.h"
#include "platform/forms/dialogs.h"
#include "platform/shell/shell.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

using forms::DialogScript;

class Przegladarka : public ::testing::Test {
protected:
    void SetUp() override
    {
        DialogScript::enable();
        DialogScript::reset();
        previous_ = shell::SetOpenHook([this](const QUrl &url) {
            opened_ << url;
            return browserWorks_;
        });
        QFile page(dir_.filePath(QStringLiteral("pomoc/strona.htm")));
        QDir(dir_.path()).mkpath(QStringLiteral("pomoc"));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("<html></html>");
    }
    void TearDown() override
    {
        shell::SetOpenHook(previous_);
        EXPECT_TRUE(DialogScript::failures().isEmpty()) << DialogScript::failures().join(u'\n').toStdString();
        DialogScript::reset();
    }
    QTemporaryDir dir_;
    QList<QUrl> opened_;
    bool browserWorks_ = true;
    shell::OpenHook previous_;
};

TEST_F(Przegladarka, APageOpensInTheBrowserAndFailuresAreSaid)
{
    const QString windowsStyle = QDir::toNativeSeparators(dir_.path()) + QStringLiteral("\\pomoc\\strona.htm");
    struct Case {
        const char *name;
        QString adres;
        bool browserWorks;
        bool shown;
        const char *message;   // the start of the message; empty: none
    };
    const Case cases[] = {
        {"a page written with backslashes", windowsStyle, true, true, ""},
        {"a page that is not there", dir_.filePath(QStringLiteral("pomoc/brak.htm")), true, false, "Nie znaleziono strony pomocy:\r\n"},
        {"a browser that fails", dir_.filePath(QStringLiteral("pomoc/strona.htm")), false, false, "Nie można otworzyć strony pomocy:\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        opened_.clear();
        browserWorks_ = c.browserWorks;
        components::clsPrzegladarkaPomocy p;
        p.UstawAdres(c.adres);
        const bool expectMessage = *c.message != 0;
        if (expectMessage)
            DialogScript::expectMsgBox(forms::vbOK);
        EXPECT_EQ(p.PokazStrone(), c.shown);
        if (expectMessage) {
            EXPECT_TRUE(DialogScript::last().prompt.startsWith(QString::fromUtf8(c.message))) << DialogScript::last().prompt.toStdString();
            EXPECT_TRUE(DialogScript::last().prompt.endsWith(p.Adres()));
        }
        if (c.shown) {
            ASSERT_EQ(opened_.size(), 1);
            EXPECT_EQ(QDir::cleanPath(opened_[0].toLocalFile()), QDir::cleanPath(dir_.filePath(QStringLiteral("pomoc/strona.htm"))));
        }
    }
}

} // namespace
