#pragma once
// The company every test of the books shares: a company database made by the creation and
// raised by the upgrade (made once, copied for each test), open as CompanyDb for 2023, with
// clean settings, a fixed clock and scripted dialogs. Rows of the books go in through
// support/booksseed.h.
#include "common/companydata.h"
#include "common/dbhelpers.h"
#include "common/partnerprograms.h"
#include "common/programstate.h"
#include "common/session.h"
#include "common/settings.h"
#include "common/uihooks.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/database/createdb.h"
#include "lidrano/database/upgrade.h"
#include "lidrano/shell/firmaokna.h"
#include "platform/dao/dao.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"
#include "platform/registry/registry.h"
#include "platform/vb/app.h"
#include "platform/vb/vbfunc.h"
#include "support/booksseed.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace companytest {

inline QString TemplatePath() { return vb::App::DataHome() + QStringLiteral("/bazy/company_template.db"); }

// The template of every test of a test program, kept beside the program: CTest runs each test
// in a process of its own, and making a company database takes seconds. A program built anew
// makes it anew.
inline QString SharedTemplatePath() { return QCoreApplication::applicationFilePath() + QStringLiteral(".company.db"); }

inline void MakeTemplate()
{
    if (QFile::exists(TemplatePath()))
        return;
    QDir().mkpath(vb::App::DataHome() + QStringLiteral("/bazy"));
    const QFileInfo shared(SharedTemplatePath());
    if (shared.exists() && shared.lastModified() >= QFileInfo(QCoreApplication::applicationFilePath()).lastModified() &&
        QFile::copy(shared.filePath(), TemplatePath())) {
        // The upgrade wrote the folders of the data folder it ran in: this test's own instead.
        const QString jpk = vb::App::DataHome() + QStringLiteral("/JPK_LIDRANO/");
        dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(TemplatePath());
        db.Execute(QStringLiteral("UPDATE tParametry SET Baza_Vostira=?, Baza_Domelta=?, KatalogJPK=?"), dao::dbFailOnError,
                   {common::DefaultVostiraDatabase(), common::DefaultDomeltaDatabase(), jpk});
        db.Close();
        QDir().mkpath(jpk);
        return;
    }
    lidrano::clsStrukturaBazy().CreateDatabase(TemplatePath(), QStringLiteral("Firma testowa"), vb::Variant(1));
    common::Session().TaxYear = 2023;
    dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(TemplatePath());
    lidrano::UpgradeDb(db);
    db.Close();
    // Published whole: a program running beside this one never copies half a file.
    const QString partial = SharedTemplatePath() + QStringLiteral(".%1").arg(QCoreApplication::applicationPid());
    QFile::remove(partial);
    if (QFile::copy(TemplatePath(), partial)) {
        QFile::remove(SharedTemplatePath());
        if (!QFile::rename(partial, SharedTemplatePath()))
            QFile::remove(partial);
    }
}

// The settings a test may leave behind: the program's own, the suite's shared ones (the company
// list) and those kept under the product's name (the print-outs' proposed copies).
inline void ClearProgramSettings()
{
    for (const char *app : {"Lidrano2", "Halvik", "Lidrano"})
        QFile::remove(vb::SettingsFilePath(QString::fromLatin1(app)));
}

// The program as it starts, before any company: its state reset, lidrano the current program,
// its settings gone, dialogs scripted. The company below and the tests of the main window and
// of opening company files start from it.
class ProgramStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        lidrano::ResetProgramState();
        common::SetCurrentProgram(common::ProgramKind::Lidrano);
        ClearProgramSettings();
        forms::DialogScript::enable();
        forms::DialogScript::reset();
    }
};

class Company : public ProgramStart {
protected:
    static void SetUpTestSuite() { MakeTemplate(); }
    void SetUp() override
    {
        ProgramStart::SetUp();
        vb::SetClock([] { return QDateTime(QDate(2024, 3, 15), QTime(10, 0)); });
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = vb::App::DataHome() + QStringLiteral("/bazy/%1_%2.db")
                                          .arg(QString::fromUtf8(info->test_suite_name()), QString::fromUtf8(info->name()));
        QFile::remove(path_);
        QFile::copy(TemplatePath(), path_);
        common::CompanyDb = dao::DBEngine::Workspaces(0).OpenDatabase(path_);
        common::Session().TaxYear = 2023;
        lidrano::Books().KeepsKsiega = true;
        lidrano::Books().IsVatPayer = true;
        common::SelectCompanySection(QString());
        common::WorkDate = vb::DateSerial(2024, 3, 15);
        // The company list is not under test here.
        lidrano::CompanyHooks().renameCompany = [this](const QString &, const QString &name) { renamed_ = name; };
    }
    void TearDown() override
    {
        for (forms::Form *f : std::vector<forms::Form *>(forms::Form::Forms()))
            if (f->IsLoaded())
                f->Unload(forms::vbAppWindows);
        // An unloaded window goes at the next turn of the event loop, and with it what it
        // registered (a partner pick target): no window of this test is left for the next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(forms::DialogScript::failures().isEmpty())
            << forms::DialogScript::failures().join(u'\n').toStdString();
        EXPECT_EQ(0, forms::DialogScript::pending());
        if (common::CompanyDb.IsOpen())
            common::CompanyDb.Close();
        lidrano::ResetProgramState();
        vb::ResetClock();
        QFile::remove(path_);
    }
    void Exec(const QString &sql, const dao::Params &params = {}) { common::CompanyDb.Execute(sql, dao::dbFailOnError, params); }
    vb::Variant Scalar(const QString &sql, const dao::Params &params = {})
    {
        dao::Recordset rs = common::CompanyDb.OpenRecordset(sql, dao::dbOpenSnapshot, 0, params);
        const vb::Variant v = rs.EOF() ? vb::Variant(vb::Null) : rs.Fields()[0].Value();
        rs.Close();
        return v;
    }
    // The year tables of the working year (or of another year) of the open company.
    testsupport::Books Books(int taxYear = 0) const
    {
        return testsupport::Books(common::CompanyDb, taxYear ? taxYear : common::Session().TaxYear);
    }
    QString path_;
    QString renamed_;
};

} // namespace companytest
