#include "components/serwerdomelta.h"
#include "platform/vb/error.h"

namespace components {

automation::Client::Options SerwerDomelta::Opcje()
{
    return ProgramServerOptions(QString::fromLatin1(Program), QString::fromLatin1(Klasa), "LIDRANO_DOMELTA");
}

SerwerDomelta::SerwerDomelta() : client_(Opcje()) { client_.Create(); }

void SerwerDomelta::UruchomZBaza(const QString &NazwaBazy) { client_.Call(QStringLiteral("UruchomZBaza"), {vb::Variant(NazwaBazy)}); }

bool SerwerDomelta::WystawPlatnosc(const std::vector<vb::Variant> &Parametry)
{
    const vb::Variant result = client_.Call(QStringLiteral("WystawPlatnosc"), Parametry);
    if (!result.holds<bool>())
        vb::raise(vb::err::TypeMismatch, QStringLiteral("Nieoczekiwana odpowiedź programu Domelta"));
    return result.get<bool>();
}

} // namespace components
