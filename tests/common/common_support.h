#pragma once
// Shared by the tests of the foundation: a fresh company database per test as CompanyDb, a
// fixed clock, scripted dialogs, clean settings, and a plain list box.
#include "common/programstate.h"
#include "common/settings.h"
#include "common/uihooks.h"
#include "platform/dao/dao.h"
#include "platform/forms/dialogs.h"
#include "platform/registry/registry.h"
#include "platform/vb/app.h"
#include "platform/vb/vbfunc.h"
#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

namespace commontest {

// A list or combo box as the fillers see it.
class FakeList : public common::ListTarget {
public:
    void Clear() override { items.clear(); index = -1; }
    void AddItem(const QString &text) override { items << text; }
    int ListCount() const override { return static_cast<int>(items.size()); }
    int ListIndex() const override { return index; }
    void SetListIndex(int i) override { index = i; }
    QStringList items;
    int index = -1;
};

inline void SetToday(int year, int month, int day)
{
    vb::SetClock([=] { return QDateTime(QDate(year, month, day), QTime(10, 0)); });
}

inline void ClearSettings()
{
    // "Lidrano" is the product's name, under which the print-outs keep their proposed copies.
    for (const char *app : {"Lidrano2", "Lidrano", "Halvik", "Vostira", "Domelta"}) {
        const QString path = vb::SettingsFilePath(QString::fromLatin1(app));
        QFile::remove(path);
    }
}

// Clean state, clean settings, a fixed clock (15 March 2024), scripted dialogs.
class Foundation : public ::testing::Test {
protected:
    void SetUp() override
    {
        common::ResetProgramState();
        common::ResetUiHooks();
        common::SetCurrentProgram(common::ProgramKind::Lidrano);
        ClearSettings();
        SetToday(2024, 3, 15);
        forms::DialogScript::enable();
        forms::DialogScript::reset();
    }
    void TearDown() override
    {
        EXPECT_TRUE(forms::DialogScript::failures().isEmpty()) << forms::DialogScript::failures().join(u'\n').toStdString();
        EXPECT_EQ(0, forms::DialogScript::pending());
        if (common::CompanyDb.IsOpen())
            common::CompanyDb.Close();
        common::ResetProgramState();
        common::ResetUiHooks();
        vb::ResetClock();
    }
};

// The same with a new, empty company database open as CompanyDb and the company's settings
// section selected ("Sld" alone: no company list entry).
class WithDatabase : public Foundation {
protected:
    void SetUp() override
    {
        Foundation::SetUp();
        const QString dir = vb::App::DataHome() + QStringLiteral("/bazy");
        QDir().mkpath(dir);
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = dir + QStringLiteral("/%1_%2.db").arg(QString::fromUtf8(info->test_suite_name()), QString::fromUtf8(info->name()));
        QFile::remove(path_);
        common::CompanyDb = dao::DBEngine::Workspaces(0).CreateDatabase(path_);
        common::SelectCompanySection(QString());
    }
    void TearDown() override
    {
        Foundation::TearDown();
        QFile::remove(path_);
    }
    void Exec(const QString &sql, const dao::Params &params = {})
    {
        common::CompanyDb.Execute(sql, dao::dbFailOnError, params);
    }
    QString path_;
};

} // namespace commontest
