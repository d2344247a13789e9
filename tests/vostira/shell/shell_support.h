#pragma once
// Shared by the tests of vostira's shell: the smaller programs' company fixture with vostira as
// the program, and a new company file in the databases folder, raised and open as the company.
#include "support/programcompany.h"
#include "vostira/database/schema.h"
#include "vostira/shell/company.h"
#include "vostira/shell/state.h"
#include "vostira/vostira_support.h"

namespace vostiratest {

struct VostiraProgram {
    static constexpr common::ProgramKind Kind = common::ProgramKind::Vostira;
    static void ResetState() { vostira::ResetState(); }
    static void CloseCompany() { vostira::CloseCompany(); }
    static vostira::OpenOutcome OpenCompany(const QString &firma, const QString &baza) { return vostira::OpenCompany(firma, baza); }
};

class Vostira : public testsupport::ProgramCompany<VostiraProgram> {
protected:
    void SetUp() override
    {
        ProgramCompany::SetUp();
        path_ = TestFile();
        vostira::schema::clsStrukturaBazy().CreateDatabase(path_, QString(), vb::Variant());
    }
};

} // namespace vostiratest
