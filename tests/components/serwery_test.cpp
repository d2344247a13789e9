// The clients of vostira's and domelta's servers as the calling program makes them: a server
// silent for longer than the calling program's setting makes the caller ask its user whether to
// wait on, saying why the server is silent.
#include "common/settings.h"
#include "components/serwerdomelta.h"
#include "components/serwervostira.h"
#include "platform/automation/test_server.h"
#include "platform/forms/dialogs.h"
#include "platform/registry/registry.h"
#include "platform/vb/error.h"
#include <QThread>
#include <gtest/gtest.h>

namespace {

using automation::Call;
using automation::Reply;
using forms::DialogScript;

class Serwery : public ::testing::Test {
protected:
    void SetUp() override
    {
        common::SetCurrentProgram(common::ProgramKind::Lidrano);
        DialogScript::enable();
        DialogScript::reset();
    }
    void TearDown() override
    {
        vb::DeleteSetting(common::CurrentProgram().registryApp, QString::fromLatin1(common::LoadSection),
                          QString::fromLatin1(components::AnswerTimeKey));
        DialogScript::reset();
        DialogScript::enable(false);
    }
    static void answerWithin(const char *seconds)
    {
        vb::SaveSetting(common::CurrentProgram().registryApp, QString::fromLatin1(common::LoadSection),
                        QString::fromLatin1(components::AnswerTimeKey), QString::fromLatin1(seconds));
    }
};

TEST_F(Serwery, TheWaitComesFromTheCallingProgramsSettings)
{
    struct Case {
        const char *setting;   // null: not set
        int ms;
    } const cases[] = {{nullptr, 30000}, {"5", 5000}, {" 120 ", 120000}, {"0", 30000}, {"pięć", 30000}, {"3601", 30000}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "not set");
        if (c.setting)
            answerWithin(c.setting);
        EXPECT_EQ(components::SerwerVostira::Opcje().answerTimeoutMs, c.ms);
        EXPECT_EQ(components::SerwerDomelta::Opcje().answerTimeoutMs, c.ms);
    }
}

TEST_F(Serwery, ASilentServerMakesTheCallerAskWhetherToWaitOn)
{
    answerWithin("1");
    // A vostira that takes one and a half seconds over every call, saying nothing meanwhile.
    automationtest::TestServer server(QStringLiteral("vostira"), [](const Call &) {
        QThread::msleep(1500);
        return Reply{vb::Variant(true)};
    });
    ASSERT_TRUE(server.Begin());
    const QString asked = QStringLiteral("Program Vostira nie odpowiada. Czekać dalej?");

    DialogScript::expectMsgBox(forms::vbYes);
    DialogScript::expectMsgBox(forms::vbYes);   // a loaded machine may make it ask twice
    {
        components::SerwerVostira serwer;
        EXPECT_TRUE(serwer.WystawPrzelew({}));
    }
    ASSERT_GE(DialogScript::shown().size(), 1u);
    for (const DialogScript::Shown &s : DialogScript::shown()) {
        EXPECT_EQ(s.prompt, asked);
        EXPECT_EQ(s.buttonSet(), forms::vbYesNo);
    }

    DialogScript::reset();
    DialogScript::expectMsgBox(forms::vbNo);
    try {
        components::SerwerVostira serwer;
        serwer.WystawPrzelew({});
        ADD_FAILURE() << "the call went on";
    } catch (const vb::VbError &e) {
        EXPECT_EQ(e.Number(), automation::ErrServerUnavailable);
        EXPECT_EQ(e.Description(), QStringLiteral("Program Vostira nie odpowiada."));
    }
    ASSERT_EQ(DialogScript::shown().size(), 1u);
    EXPECT_EQ(DialogScript::shown()[0].prompt, asked);
}

} // namespace
