#pragma once
// Shared by the tests of domelta's shell: the foundation's clean state (settings, fixed clock,
// scripted dialogs) with domelta as the program, and a new company file in the databases
// folder.
#include "common/print/print_support.h"
#include "common/programstate.h"
#include "common/settings.h"
#include "domelta/database/schema.h"
#include "domelta/domelta_support.h"
#include "domelta/shell/company.h"
#include "domelta/shell/state.h"
#include "platform/dao/dao.h"
#include <QDir>
#include <QFile>

namespace domeltatest {

class Domelta : public printtest::Print {
public:
    void SetUp() override
    {
        printtest::Print::SetUp();
        common::SetCurrentProgram(common::ProgramKind::Domelta);
        domelta::ResetState();
        common::InitProgramFolders();
        path_ = file(QStringLiteral("firma"));
        domelta::schema::clsStrukturaBazy().CreateDatabase(path_, QStringLiteral("Kasa Sp. z o.o."), vb::Variant(1));
    }
    void TearDown() override
    {
        domelta::CloseCompany();
        for (const QString &f : QDir(common::DatabaseFolder).entryList(QDir::Files))
            QFile::remove(QDir(common::DatabaseFolder).filePath(f));
        domelta::ResetState();
        common::SetCurrentProgram(common::ProgramKind::Lidrano);
        printtest::Print::TearDown();
    }
    QString file(const QString &tag) const
    {
        const QString p = common::DatabaseFolder + QStringLiteral("%1_%2.db").arg(QString::fromUtf8(
                                                         ::testing::UnitTest::GetInstance()->current_test_info()->name()), tag);
        QFile::remove(p);
        return p;
    }
    void open()
    {
        const domelta::OpenOutcome o = domelta::OpenCompany(QString(), path_);
        ASSERT_TRUE(o.opened) << o.error.toStdString();
    }
    dao::Database &db() { return common::CompanyDb; }
    vb::Variant value(const QString &sql) { return db().OpenRecordset(sql, dao::dbOpenSnapshot)[0].Value(); }
    QString dump()
    {
        const QString p = db().Name();
        db().Close();
        const QString d = DumpFile(p);
        common::CompanyDb = dao::DBEngine::Workspaces(0).OpenDatabase(p);
        return d;
    }
    QString path_;
};

} // namespace domeltatest
