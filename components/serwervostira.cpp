#include "components/serwervostira.h"

namespace components {

SerwerVostira::SerwerVostira() : client_(QString::fromLatin1(Program), QString::fromLatin1(Klasa)) { client_.Create(); }

bool SerwerVostira::WystawPrzelew(const std::vector<vb::Variant> &Parametry)
{
    const vb::Variant result = client_.Call(QStringLiteral("WystawPrzelew"), Parametry);
    if (!result.holds<bool>())
        vb::raise(vb::err::TypeMismatch, QStringLiteral("Nieoczekiwana odpowiedź programu Vostira"));
    return result.get<bool>();
}

} // namespace components
