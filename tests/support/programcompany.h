#pragma once
// What the fixtures of the two smaller programs (vostira, domelta) share: the print framework's
// clean state (settings, fixed clock, scripted dialogs, simulated printer) with the program as
// the current one and its state reset, its data folders made, a company file of the test in the
// databases folder, opened as the company on request; everything in that folder is removed after.
//
//   struct Kasa { static constexpr auto Kind = common::ProgramKind::Domelta;
//                 static void ResetState(); static void CloseCompany();
//                 static domelta::OpenOutcome OpenCompany(const QString &, const QString &); };
//   class Domelta : public testsupport::ProgramCompany<Kasa> { ... };
#include "common/print/print_support.h"
#include "common/programstate.h"
#include "common/settings.h"
#include "platform/dao/dao.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace testsupport {

template <class Program>
class ProgramCompany : public printtest::Print {
public:
    void SetUp() override
    {
        printtest::Print::SetUp();
        common::SetCurrentProgram(Program::Kind);
        Program::ResetState();
        common::InitProgramFolders();
    }
    void TearDown() override
    {
        Program::CloseCompany();
        for (const QString &f : QDir(common::DatabaseFolder).entryList(QDir::Files))
            QFile::remove(QDir(common::DatabaseFolder).filePath(f));
        Program::ResetState();
        common::SetCurrentProgram(common::ProgramKind::Lidrano);
        printtest::Print::TearDown();
    }

    // A file of the databases folder named after the test ("<test>.db", "<test>_<tag>.db"), none yet.
    static QString TestFile(const QString &tag = {})
    {
        const QString name = QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        const QString p = common::DatabaseFolder + (tag.isEmpty() ? name : name + u'_' + tag) + QStringLiteral(".db");
        QFile::remove(p);
        return p;
    }
    // The test's company file opened as the program opens a company.
    void open()
    {
        const auto o = Program::OpenCompany(QString(), path_);
        ASSERT_TRUE(o.opened) << o.error.toStdString();
    }
    dao::Database &db() { return common::CompanyDb; }
    vb::Variant value(const QString &sql) { return db().OpenRecordset(sql, dao::dbOpenSnapshot)[0].Value(); }
    QString path_;
};

} // namespace testsupport
