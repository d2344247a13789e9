#pragma once
// Creation of a new lidrano company database: the tables of schema version 1, built through
// the schema builder, and the rows every company starts with. This is where the upgrade history
// starts; the program makes a new company in its final shape (newcompany/newcompany.h).
#include "common/progress.h"
#include "components/budowabazy.h"
#include "lidrano/database/schema_v1.h"
#include "platform/dao/dao.h"
#include "platform/vb/date.h"
#include "platform/vb/variant.h"
#include <QString>
#include <functional>
#include <memory>

namespace lidrano {

// The values bound to the marks of a seed row: the company's name, the day of the creation, the
// mileage rates in force on that day.
dao::Params SeedArguments(schema_v1::SeedParam param, const QString &companyName, vb::Date today);

class clsStrukturaBazy : public components::IStrukturaBazy {
public:
    using BuilderFactory = std::function<std::unique_ptr<components::IBudowaBazy>()>;
    using Today = std::function<vb::Date()>;

    clsStrukturaBazy();
    // For tests: another builder and another calendar.
    explicit clsStrukturaBazy(BuilderFactory builder, Today today = {});

    // Builds the missing tables of `PlikBazy` and writes the seed rows with the company's name.
    // `Wersja` is accepted and not used: a new database starts at version 1. Errors of the
    // builder and of the seed reach the caller; a build that fails leaves the file as it was.
    // A name longer than the company's name column is refused before anything is built.
    void CreateDatabase(const QString &PlikBazy, const QString &NazwaFirmy, const vb::Variant &Wersja) override;

    // Where the building reports its progress (table by table); none by default.
    void SetProgress(common::Progress progress) { progress_ = std::move(progress); }

private:
    void SeedDatabase(const QString &PlikBazy, const QString &NazwaFirmy);

    BuilderFactory builder_;
    Today today_;
    common::Progress progress_;
};

} // namespace lidrano
