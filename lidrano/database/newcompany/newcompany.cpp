#include "lidrano/database/newcompany/newcompany.h"
#include "lidrano/database/newcompany/embeddedscript.h"
#include "lidrano/database/companyscript.h"
#include "lidrano/database/createdb.h"
#include "lidrano/database/schema_v1.h"
#include "lidrano/database/upgrade.h"
#include "platform/dao/dao.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"
#include <QFileInfo>

namespace lidrano {

namespace {

// The columns of a seed row that take the marks' values, read from the seed statement itself:
// "INSERT INTO T (a,b,c) VALUES (" with the row "?,?,5);" gives T and a, b.
struct NewCompanySeedMarks {
    QString table;
    QStringList columns;
};

NewCompanySeedMarks newCompanySeedMarksOf(const schema_v1::SeedStatement &s)
{
    static const QRegularExpression head(QStringLiteral("^\\s*INSERT\\s+INTO\\s+(\\w+)\\s*\\(([^)]*)\\)\\s*VALUES\\s*\\(\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto m = head.match(QString::fromUtf8(s.head));
    if (!m.hasMatch())
        throw vb::VbError(dao::err::General, QStringLiteral("A seed row of a new company names no columns: %1").arg(QString::fromUtf8(s.head)));
    const QStringList columns = m.captured(2).split(u',');
    // The row's values, split at the commas outside quoted text.
    QStringList values;
    QString value;
    bool quoted = false;
    for (const QChar c : QString::fromUtf8(s.row)) {
        if (c == u'\'')
            quoted = !quoted;
        if (c == u',' && !quoted) {
            values << value.trimmed();
            value.clear();
        } else {
            value += c;
        }
    }
    value = value.trimmed();
    if (value.endsWith(u';'))
        value.chop(1);
    if (value.endsWith(u')'))
        value.chop(1);
    values << value.trimmed();
    NewCompanySeedMarks marks{m.captured(1), {}};
    for (qsizetype i = 0; i < values.size() && i < columns.size(); ++i)
        if (values[i] == QLatin1String("?"))
            marks.columns << columns[i].trimmed();
    return marks;
}

// Gives the seed rows that the script holds with the history's name and day the company's own
// values, through the seed statements: each row written with marks is found by the values the
// history gave them.
void setNewCompanySeedValues(dao::Database &db, const QString &name, vb::Date today)
{
    for (const schema_v1::SeedStatement &s : schema_v1::Seed()) {
        if (s.param == schema_v1::SeedParam::None)
            continue;
        const NewCompanySeedMarks marks = newCompanySeedMarksOf(s);
        const dao::Params history = SeedArguments(s.param, companyscript::HistoryName(), companyscript::HistoryDay());
        dao::Params params = SeedArguments(s.param, name, today);
        if (marks.columns.size() != qsizetype(params.size()))
            throw vb::VbError(dao::err::General, QStringLiteral("A seed row of a new company does not match its values: %1").arg(marks.table));
        QStringList sets, where;
        for (const QString &c : marks.columns) {
            sets << QStringLiteral("[%1]=?").arg(c);
            where << QStringLiteral("[%1]=?").arg(c);
        }
        params.insert(params.end(), history.begin(), history.end());
        db.Execute(QStringLiteral("UPDATE [%1] SET %2 WHERE %3").arg(marks.table, sets.join(u','), where.join(QStringLiteral(" AND "))),
                   dao::dbFailOnError, params);
        // A script that lacks the row would give a company without it: that is a fault of the
        // program, never a company made short.
        if (db.RecordsAffected() != 1)
            throw vb::VbError(dao::err::General,
                              QStringLiteral("The script of a new company does not hold the seed row of %1.").arg(marks.table));
    }
}

void removeNewCompanyFile(const QString &path)
{
    for (const char *suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

} // namespace

clsBazaNowejFirmy::clsBazaNowejFirmy() : clsBazaNowejFirmy(Today()) {}

clsBazaNowejFirmy::clsBazaNowejFirmy(Today today) : today_(std::move(today))
{
    if (!today_)
        today_ = [] { return vb::Date::fromQDate(QDate::currentDate()); };
}

void clsBazaNowejFirmy::CreateDatabase(const QString &PlikBazy, const QString &NazwaFirmy, const vb::Variant &Wersja)
{
    const int nameSize = schema_v1::CompanyNameSize();
    if (NazwaFirmy.size() > nameSize)
        vb::raise(dao::err::FieldTooSmall, QStringLiteral("Nazwa firmy może mieć najwyżej %1 znaków.").arg(nameSize));
    // The program opens a new company first in the current year. A file that exists, or a clock
    // in a year whose tables the steps change, gets the version-1 build, and its first opening
    // the whole history.
    if (QFileInfo::exists(PlikBazy) || !companyscript::ScriptFitsWorkingYear(vb::Year(vb::Today()))) {
        clsStrukturaBazy builder({}, today_);
        builder.SetProgress(progress_);
        builder.CreateDatabase(PlikBazy, NazwaFirmy, Wersja);
        return;
    }
    const vb::Date today = today_().dateOnly();
    dao::Database db = dao::DBEngine::Workspaces(0).CreateDatabase(PlikBazy);
    try {
        // One transaction: the file takes the company whole or not at all, and is written and
        // synced once.
        dao::Transaction tx(db);
        const std::span<const std::string_view> pieces = NewCompanyScript();
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            common::ReportProgress(progress_, QStringLiteral("Tworzę tabele bazy danych firmy"), int(i * 95 / pieces.size()));
            db.ExecuteScript(QByteArray::fromRawData(pieces[i].data(), qsizetype(pieces[i].size())));
        }
        common::ReportProgress(progress_, QStringLiteral("Zapisuję dane początkowe firmy"), 95);
        setNewCompanySeedValues(db, NazwaFirmy, today);
        tx.Commit();
        db.Close();
        upgrade::MakeFolders(UpgradeChain());
    } catch (...) {
        try {
            if (db.IsOpen())
                db.Close();
        } catch (...) {
        }
        removeNewCompanyFile(PlikBazy);
        throw;
    }
    common::ReportProgress(progress_, QString(), 100);
}

} // namespace lidrano
