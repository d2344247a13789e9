#pragma once
// Shared by the tests of domelta's shell: the smaller programs' company fixture with domelta as
// the program, and a new company file in the databases folder.
#include "domelta/database/schema.h"
#include "domelta/domelta_support.h"
#include "domelta/shell/company.h"
#include "domelta/shell/state.h"
#include "support/programcompany.h"

namespace domeltatest {

struct DomeltaProgram {
    static constexpr common::ProgramKind Kind = common::ProgramKind::Domelta;
    static void ResetState() { domelta::ResetState(); }
    static void CloseCompany() { domelta::CloseCompany(); }
    static domelta::OpenOutcome OpenCompany(const QString &firma, const QString &baza) { return domelta::OpenCompany(firma, baza); }
};

class Domelta : public testsupport::ProgramCompany<DomeltaProgram> {
public:
    void SetUp() override
    {
        ProgramCompany::SetUp();
        path_ = file(QStringLiteral("firma"));
        domelta::schema::clsStrukturaBazy().CreateDatabase(path_, QStringLiteral("Kasa Sp. z o.o."), vb::Variant(1));
    }
    QString file(const QString &tag) const { return TestFile(tag); }
    QString dump()
    {
        const QString p = db().Name();
        db().Close();
        const QString d = DumpFile(p);
        common::CompanyDb = dao::DBEngine::Workspaces(0).OpenDatabase(p);
        return d;
    }
};

} // namespace domeltatest
