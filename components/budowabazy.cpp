#include "components/budowabazy.h"

#include "platform/vb/error.h"
#include "platform/vb/files.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>

namespace components {

namespace {

constexpr int kPathFileAccessError = 75;     // VB: Path/File access error
constexpr int kObjectNotSet = 91;            // VB: Object variable not set

std::filesystem::path fsPath(const QString &s)
{
    return std::filesystem::path(s.toStdU16String());
}

// A free name beside `target` for the working copy.
QString workName(const QString &target)
{
    const QFileInfo fi(target);
    QTemporaryFile probe(fi.absolutePath() + QLatin1String("/.") + fi.fileName() + QLatin1String(".XXXXXX"));
    probe.setAutoRemove(true);
    if (!probe.open())
        return {};
    return probe.fileName();   // removed again when `probe` goes
}

void removeWithCompanions(const QString &file)
{
    for (const char *suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(file + QLatin1String(suffix));
}

// The default as a value of the field's own type, so that a False given for a Currency
// column is its 0 and a number given for a Boolean column is its truth.
vb::Variant defaultOfType(const vb::Variant &v, int type)
{
    if (v.isNull() || v.isEmpty())
        return v;
    switch (type) {
    case dao::dbBoolean: return vb::Variant(v.toBool());
    case dao::dbByte: return vb::Variant(v.toByte());
    case dao::dbInteger: return vb::Variant(v.toInt());
    case dao::dbLong: return vb::Variant(static_cast<int>(v.toLong()));
    case dao::dbCurrency: return vb::Variant(v.toCurrency());
    case dao::dbSingle:
    case dao::dbDouble: return vb::Variant(v.toDouble());
    case dao::dbDate: return vb::Variant(v.toDate());
    default: return vb::Variant(v.toString());
    }
}

} // namespace

clsBudowaBazy::~clsBudowaBazy()
{
    // Released before ZamknijPlik: the half-built copy is thrown away.
    if (open_) {
        try {
            discard();
        } catch (...) {
        }
    }
}

void clsBudowaBazy::discard()
{
    tableBegun_ = false;
    table_ = dao::TableDef();
    if (open_) {
        open_ = false;
        build_.reset();
        if (db_.IsOpen())
            db_.Close();
        db_ = dao::Database();
        removeWithCompanions(work_);
    }
    work_.clear();
}

bool clsBudowaBazy::OtworzPlik(const QString &path)
{
    discard();
    target_.clear();
    if (path.isEmpty())
        return false;
    const QFileInfo fi(path);
    if (!fi.absoluteDir().exists() || fi.isDir())
        return false;

    const QString work = workName(fi.absoluteFilePath());
    if (work.isEmpty())
        return false;

    dao::Workspace ws = dao::DBEngine::Workspaces(0);
    try {
        // An empty file (made by whoever chose the name) is a new database too.
        if (fi.exists() && fi.size() > 0) {
            // A journal or write-ahead log left beside the file still belongs to it.
            bool copied = QFile::copy(fi.absoluteFilePath(), work);
            for (const char *suffix : {"-journal", "-wal"}) {
                const QString companion = fi.absoluteFilePath() + QLatin1String(suffix);
                if (copied && QFile::exists(companion))
                    copied = QFile::copy(companion, work + QLatin1String(suffix));
            }
            if (!copied) {
                removeWithCompanions(work);
                return false;
            }
            db_ = ws.OpenDatabase(work);
        } else {
            db_ = ws.CreateDatabase(work);
        }
    } catch (const vb::VbError &) {
        removeWithCompanions(work);
        db_ = dao::Database();
        return false;
    }
    target_ = fi.absoluteFilePath();
    work_ = work;
    open_ = true;
    // The copy is ours alone until it is finished: one transaction for the whole build.
    build_.emplace(db_);
    return true;
}

bool clsBudowaBazy::NowaTabela(const QString &tableName)
{
    if (!open_)
        vb::raise(kObjectNotSet, QStringLiteral("Plik bazy nie jest otwarty."));
    tableBegun_ = false;
    table_ = dao::TableDef();
    dao::TableDefs tables = db_.TableDefs();
    tables.Refresh();
    if (tables.Contains(tableName))
        return false;
    table_ = db_.CreateTableDef(tableName);
    tableBegun_ = true;
    return true;
}

void clsBudowaBazy::requireTable() const
{
    if (!tableBegun_)
        vb::raise(kObjectNotSet, QStringLiteral("Nie rozpoczęto tabeli."));
}

bool clsBudowaBazy::DodajPole(const QString &fieldName, int type, int size,
                              const std::optional<vb::Variant> &autoIncrement,
                              const std::optional<vb::Variant> &defaultValue, const QString &)
{
    requireTable();
    dao::Field f = table_.CreateField(fieldName, type, type == dao::dbText ? size : 0);
    if (autoIncrement && autoIncrement->toBool())
        f.SetAttributes(f.Attributes() | dao::dbAutoIncrField);
    if (defaultValue)
        f.SetDefaultValue(defaultOfType(*defaultValue, type));
    // The programs store the empty text in any text field they write.
    if (type == dao::dbText)
        f.SetAllowZeroLength(true);
    table_.Fields().Append(f);
    return true;
}

bool clsBudowaBazy::DodajIndeks(const QString &indexName, const QString &fieldName, int primary, int unique)
{
    requireTable();
    dao::Index idx = table_.CreateIndex(indexName);
    idx.SetPrimary(primary != 0);
    idx.SetUnique(unique != 0);
    idx.Fields().Append(idx.CreateField(fieldName));
    table_.Indexes().Append(idx);
    return true;
}

bool clsBudowaBazy::ZakonczTabele()
{
    requireTable();
    db_.TableDefs().Append(table_);
    tableBegun_ = false;
    table_ = dao::TableDef();
    return true;
}

void clsBudowaBazy::ZamknijPlik()
{
    if (!open_)
        return;
    tableBegun_ = false;
    table_ = dao::TableDef();
    try {
        build_->Commit();
        build_.reset();
        db_.Close();
    } catch (...) {
        discard();
        throw;
    }
    db_ = dao::Database();
    open_ = false;

    std::error_code ec;
    std::filesystem::rename(fsPath(work_), fsPath(target_), ec);
    if (ec) {
        removeWithCompanions(work_);
        work_.clear();
        vb::raise(kPathFileAccessError,
                  QStringLiteral("Nie można zapisać pliku bazy %1: %2").arg(target_, QString::fromStdString(ec.message())));
    }
    work_.clear();
    // The journal or log of the file that was replaced must not be applied to the new one.
    for (const char *suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(target_ + QLatin1String(suffix));
    // The new file takes the old one's place for good only once its folder is on the disk.
    if (!vb::SyncFolderOf(target_))
        vb::raise(kPathFileAccessError, QStringLiteral("Nie można zapisać folderu pliku bazy %1.").arg(target_));
}

} // namespace components
