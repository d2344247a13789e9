#include "components/serwervostira.h"
#include "common/settings.h"
#include "common/uihooks.h"
#include "platform/forms/dialogs.h"
#include "platform/registry/registry.h"
#include "platform/shell/shell.h"

namespace components {

namespace {

int answerSeconds()
{
    bool ok = false;
    const int s = vb::GetSetting(common::CurrentProgram().registryApp, QString::fromLatin1(common::LoadSection),
                                 QString::fromLatin1(AnswerTimeKey), QString())
                      .trimmed()
                      .toInt(&ok);
    return ok && s >= 1 && s <= 3600 ? s : DefaultAnswerSeconds;
}

} // namespace

automation::Client::Options ProgramServerOptions(const QString &program, const QString &className, const char *envVariable)
{
    automation::Client::Options o{program, className};
    const QString wskazany = qEnvironmentVariable(envVariable);
    if (!wskazany.isEmpty())
        o.candidates = {wskazany, shell::ProgramFolder() + QLatin1Char('/') + o.program, o.program};
    o.answerTimeoutMs = answerSeconds() * 1000;
    o.keepWaiting = [](const automation::Silence &s) {
        return forms::MsgBox(s.message + QStringLiteral(" Czekać dalej?"), forms::vbYesNo | forms::vbQuestion,
                             common::ProgramTitle()) == forms::vbYes;
    };
    return o;
}

automation::Client::Options SerwerVostira::Opcje()
{
    return ProgramServerOptions(QString::fromLatin1(Program), QString::fromLatin1(Klasa), "LIDRANO_VOSTIRA");
}

SerwerVostira::SerwerVostira() : client_(Opcje()) { client_.Create(); }

void SerwerVostira::UruchomZBaza(const QString &NazwaBazy) { client_.Call(QStringLiteral("UruchomZBaza"), {vb::Variant(NazwaBazy)}); }

bool SerwerVostira::WystawPrzelew(const std::vector<vb::Variant> &Parametry)
{
    const vb::Variant result = client_.Call(QStringLiteral("WystawPrzelew"), Parametry);
    if (!result.holds<bool>())
        vb::raise(vb::err::TypeMismatch, QStringLiteral("Nieoczekiwana odpowiedź programu Vostira"));
    return result.get<bool>();
}

} // namespace components
