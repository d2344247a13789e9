#include "common/partnerprograms.h"
#include "platform/vb/app.h"

namespace common {

QString DefaultVostiraDatabase()
{
    return vb::App::DataHome() + QStringLiteral("/vostira/bazy/vostira.db");
}

QString DefaultDomeltaDatabase()
{
    return vb::App::DataHome() + QStringLiteral("/domelta/bazy/domelta.db");
}

} // namespace common
