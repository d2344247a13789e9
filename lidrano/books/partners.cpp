#include "lidrano/books/partners.h"
#include "common/companydata.h"
#include "common/partnerprograms.h"
#include "common/programstate.h"
#include "common/settings.h"
#include "components/listafirm.h"
#include "lidrano/books/bookssession.h"
#include "platform/vb/error.h"
#include <QDir>
#include <QFileInfo>

namespace lidrano {

QString DefaultPartnerDatabase(Partner partner)
{
    return QDir::cleanPath(partner == Partner::Vostira ? common::DefaultVostiraDatabase() : common::DefaultDomeltaDatabase());
}

QString PartnerDatabase(Partner partner, const QString &stored, const QString &companyName)
{
    const QString path = stored.trimmed().isEmpty() ? QString() : QDir::cleanPath(common::ResolveDataPath(stored.trimmed()));
    if (!path.isEmpty() && QFileInfo(path).isFile())
        return path;
    if (!path.isEmpty() && path != DefaultPartnerDatabase(partner))
        return path;
    const common::ProgramKind kind = partner == Partner::Vostira ? common::ProgramKind::Vostira : common::ProgramKind::Domelta;
    return components::CompanyFileOf(common::ProgramInfoOf(kind).companyKeyPrefix, companyName);
}

QString OpenCompanyName()
{
    try {
        if (const common::CompanyData &firma = common::Company(); firma.present)
            return firma.name;
    } catch (const vb::VbError &) {
    }
    return QString();   // no company row: the partner's current company stands for it
}

QString PartnerDatabaseOfCompany(Partner partner)
{
    const BooksSession &s = Books();
    return PartnerDatabase(partner, partner == Partner::Vostira ? s.VostiraDatabase : s.DomeltaDatabase, OpenCompanyName());
}

} // namespace lidrano
