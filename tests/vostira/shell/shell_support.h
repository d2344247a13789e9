#pragma once
// Shared by the tests of vostira's shell: the foundation's clean state (settings, clock 15 March
// 2024, scripted dialogs) with vostira as the program, and a new company file in the databases
// folder, raised and open as the company.
#include "common/print/print_support.h"
#include "common/programstate.h"
#include "common/settings.h"
#include "platform/dao/dao.h"
#include "vostira/database/schema.h"
#include "vostira/shell/company.h"
#include "vostira/shell/state.h"
#include "vostira/vostira_support.h"
#include <QDir>
#include <QFile>

namespace vostiratest {

class Vostira : public printtest::Print {
protected:
    void SetUp() override
    {
        printtest::Print::SetUp();
        common::SetCurrentProgram(common::ProgramKind::Vostira);
        vostira::ResetState();
        common::InitProgramFolders();
        path_ = common::DatabaseFolder + QStringLiteral("%1.db").arg(QString::fromUtf8(
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name()));
        QFile::remove(path_);
        vostira::schema::clsStrukturaBazy().CreateDatabase(path_, QString(), vb::Variant());
    }
    void TearDown() override
    {
        vostira::CloseCompany();
        for (const QString &f : QDir(common::DatabaseFolder).entryList(QDir::Files))
            QFile::remove(QDir(common::DatabaseFolder).filePath(f));
        vostira::ResetState();
        printtest::Print::TearDown();
    }
    void open()
    {
        const vostira::OpenOutcome o = vostira::OpenCompany(QString(), path_);
        ASSERT_TRUE(o.opened) << o.error.toStdString();
    }
    dao::Database &db() { return common::CompanyDb; }
    vb::Variant value(const QString &sql) { return db().OpenRecordset(sql, dao::dbOpenSnapshot)[0].Value(); }
    QString path_;
};

} // namespace vostiratest
