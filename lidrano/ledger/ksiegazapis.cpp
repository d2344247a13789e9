#include "lidrano/ledger/ksiegazapis.h"
#include "common/closedperiod.h"
#include "common/columnfit.h"
#include "common/dbhelpers.h"
#include "common/dictionaries.h"
#include "common/messages.h"
#include "common/numbering.h"
#include "common/programstate.h"
#include "common/yeartables.h"
#include "lidrano/ledger/kontrahenci.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/vbfunc.h"
#include <exception>
#include <type_traits>

namespace lidrano {

namespace {

// The value a row holds in a column it has not been given: 0, false or a blank text.
bool isEmptyValue(const KsiegaRow &row, KsiegaCol c)
{
    return std::visit(
        [&](auto m) {
            using T = std::remove_reference_t<decltype(row.*m)>;
            if constexpr (std::is_same_v<T, QString>)
                return vb::Trim(row.*m).isEmpty();
            else if constexpr (std::is_same_v<T, vb::Date>)
                return false;
            else
                return row.*m == T{};
        },
        KsiegaColumnOf(c).member);
}

QString fieldOf(const KsiegaColumnInfo &c) { return QString::fromUtf8(c.field); }

bool noDefault(const dao::Field &column)
{
    const vb::Variant d = column.DefaultValue();
    return d.isNull() || d.isEmpty();
}

bool isNumberColumn(int daoType)
{
    switch (daoType) {
    case dao::dbBoolean:
    case dao::dbByte:
    case dao::dbInteger:
    case dao::dbLong:
    case dao::dbCurrency:
    case dao::dbSingle:
    case dao::dbDouble: return true;
    default: return false;
    }
}

} // namespace

KsiegaWriter::KsiegaWriter(dao::Database db, QString table) : db_(std::move(db)), table_(std::move(table)) {}

QString KsiegaWriter::FitProblem(const KsiegaRow &row, KsiegaColumns columns) const
{
    const dao::Fields fields = db_.TableDefs()[table_].Fields();
    for (const KsiegaColumnInfo &c : KsiegaColumnTable()) {
        if (!columns.has(c.col))
            continue;
        const QString name = QString::fromLatin1(c.name);
        if (!fields.Contains(name)) {
            if (isEmptyValue(row, c.col))
                continue;
            return QStringLiteral("Księga tego roku (tabela %1) nie ma pola \"%2\"; zostaw je puste.").arg(table_, fieldOf(c));
        }
        const QString problem = common::ColumnFitProblem(KsiegaValue(row, c.col), fields[name], fieldOf(c));
        if (!problem.isEmpty())
            return problem;
    }
    return {};
}

void KsiegaWriter::EnsureIndexes() { common::EnsureIndexes(db_, table_, {"LP", "NR_DOWODU"}); }

bool KsiegaWriter::HasDocument(const QString &nrDowodu) const
{
    dao::Recordset rs = db_.OpenRecordset(QStringLiteral("SELECT count(*) AS n FROM [%1] WHERE nr_dowodu = ?").arg(table_),
                                          dao::dbOpenSnapshot, dao::dbReadOnly, {nrDowodu});
    const bool found = !rs.EOF() && vb::CLng(vb::Nz(rs["n"].Value(), 0)) > 0;
    rs.Close();
    return found;
}

std::optional<KsiegaRow> KsiegaWriter::Read(std::int32_t id) const
{
    dao::Recordset rs = db_.OpenRecordset(QStringLiteral("SELECT * FROM [%1] WHERE id = ?").arg(table_), dao::dbOpenSnapshot,
                                          dao::dbReadOnly, {id});
    std::optional<KsiegaRow> row;
    if (!rs.EOF())
        row = ReadKsiegaRow(rs);
    rs.Close();
    return row;
}

void KsiegaWriter::Lock()
{
    // A write that changes nothing: the transaction holds the file's write lock from here on.
    db_.Execute(QStringLiteral("UPDATE [%1] SET lp = lp WHERE id = 0").arg(table_), dao::dbFailOnError);
}

std::int32_t KsiegaWriter::NextLp(std::int32_t counter) const
{
    return std::max(counter, common::MaxLp(db_, table_) + 1);
}

void KsiegaWriter::write(dao::Recordset &rs, const KsiegaRow &row, KsiegaColumns columns, bool fresh) const
{
    const dao::Fields fields = db_.TableDefs()[table_].Fields();
    for (const KsiegaColumnInfo &c : KsiegaColumnTable()) {
        const QString name = QString::fromLatin1(c.name);
        if (!fields.Contains(name))
            continue;   // FitProblem has made sure that the row holds nothing for it
        const dao::Field column = fields[name];
        if (columns.has(c.col)) {
            const vb::Variant v = KsiegaValue(row, c.col);
            rs[name] = v.holds<QString>() ? common::StoredText(v.get<QString>(), column) : v;
        } else if (fresh && isNumberColumn(column.Type()) && noDefault(column)) {
            // The year tables are copies that lost their defaults: a number the writer leaves
            // is 0, as a new row of the template would have it (SKAD_ZAPIS 0: typed in).
            rs[name] = vb::Variant(std::int16_t(0));
        }
    }
}

std::int32_t KsiegaWriter::Insert(KsiegaRow &row, KsiegaColumns columns)
{
    dao::Recordset rs = db_.OpenRecordset(table_, dao::dbOpenDynaset, dao::dbAppendOnly);
    rs.AddNew();
    row.id = vb::CLng(rs["ID"].Value());
    write(rs, row, columns, true);
    rs.Update();
    rs.Close();
    return row.id;
}

void KsiegaWriter::Update(std::int32_t id, const KsiegaRow &row, KsiegaColumns columns)
{
    dao::Recordset rs = db_.OpenRecordset(QStringLiteral("SELECT * FROM [%1] WHERE id = ?").arg(table_), dao::dbOpenDynaset, 0,
                                          {id});
    if (rs.EOF())
        vb::raise(dao::err::NoCurrentRecord);
    rs.Edit();
    write(rs, row, columns, false);
    rs.Update();
    rs.Close();
}

void KsiegaWriter::Delete(std::int32_t id)
{
    db_.Execute(QStringLiteral("DELETE FROM [%1] WHERE id = ?").arg(table_), dao::dbFailOnError, {id});
    if (db_.RecordsAffected() < 1)
        vb::raise(dao::err::NoCurrentRecord);
}

// ---- The dialog service's answers

void StandardKsiegaSaveDialog::PartnerNotFound(const QString &name, int count) { common::AskForKontrahent(caller_, name, count); }

void StandardKsiegaSaveDialog::PeriodClosed() { common::ShowPeriodClosed(); }

QString StandardKsiegaSaveDialog::AskFirstLp()
{
    return forms::InputBox(QStringLiteral("Podaj numer pierwszego wpisu do Księgi"), QStringLiteral("Piersze Lp."),
                           QStringLiteral("1"));
}

bool StandardKsiegaSaveDialog::ConfirmDuplicate()
{
    return forms::MsgBox(QStringLiteral("Prawdopodobnie taki zapis już istnieje. Czy chcesz go zaksięgować ?"), forms::vbYesNo,
                         QStringLiteral("Podwójny zapis")) == forms::vbYes;
}

void StandardKsiegaSaveDialog::Refuse(const QString &text)
{
    forms::MsgBox(text, forms::vbOKOnly | forms::vbExclamation, QStringLiteral("Błąd"));
}

void StandardKsiegaSaveDialog::Failed(int number, const QString &description) { common::ShowTrappedError(number, description); }

// ---- The save

KsiegaSaveResult SaveKsiega(KsiegaSave save, KsiegaSaveDialog &dialog)
{
    KsiegaSaveResult result;
    KsiegaRow &row = save.row;
    row.SetDate(row.data);
    const bool adding = save.editId == 0;
    const KsiegaColumns columns = adding ? save.columns : save.columns.without(KsiegaCol::Lp);
    const auto stop = [&](KsiegaSaveStatus status) {
        result.status = status;
        return result;
    };
    try {
        KsiegaWriter writer(common::CompanyDb, common::GetYearTable(QStringLiteral("ksiega")));
        writer.EnsureIndexes();
        if (save.resolvePartner) {
            if (row.kontrahentId == 0) {
                std::int32_t id = 0;
                const int count = common::CountKontrahenciNamed(row.kontrahentNazwa, id);
                if (count != 1) {
                    dialog.PartnerNotFound(row.kontrahentNazwa, count);
                    return stop(KsiegaSaveStatus::PartnerNotResolved);
                }
                row.kontrahentId = id;
            }
            result.kontrahentId = row.kontrahentId;
            const std::optional<Kontrahent> partner = LoadKontrahent(common::CompanyDb, row.kontrahentId);
            if (!partner) {
                result.kontrahentId = 0;
                dialog.Refuse(QStringLiteral("Kontrahenta \"%1\" nie ma już w słowniku kontrahentów. Wybierz go z listy "
                                             "albo wpisz jego nazwę ponownie.")
                                  .arg(row.kontrahentNazwa));
                return stop(KsiegaSaveStatus::Refused);
            }
            row.SetPartner(*partner);
        }
        if (save.checkPeriod && !common::IsInOpenPeriod(row.data)) {
            dialog.PeriodClosed();
            return stop(KsiegaSaveStatus::PeriodClosed);
        }
        if (const QString problem = writer.FitProblem(row, columns); !problem.isEmpty()) {
            dialog.Refuse(problem);
            return stop(KsiegaSaveStatus::Refused);
        }
        std::optional<KsiegaRow> stored;
        if (!adding && !(stored = writer.Read(save.editId))) {
            dialog.Refuse(QStringLiteral("Poprawianego zapisu nie ma już w księdze (usunięto go w innym oknie). "
                                         "Zapisz go jako nowy."));
            return stop(KsiegaSaveStatus::Refused);
        }
        if (save.askFirstLp && common::Session().KsiegaNextLp == 1) {
            if (const std::optional<std::int32_t> first = common::FirstLpAnswer(dialog.AskFirstLp()))
                common::Session().KsiegaNextLp = *first;
        }
        if (save.warnDuplicate && writer.HasDocument(row.nrDowodu) && !dialog.ConfirmDuplicate())
            return stop(KsiegaSaveStatus::DuplicateDeclined);

        dao::Transaction tx(common::CompanyDb);
        writer.Lock();
        if (adding) {
            row.lp = writer.NextLp(common::Session().KsiegaNextLp);
            writer.Insert(row, columns);
        } else {
            writer.Update(save.editId, row, columns);
            row.id = save.editId;
            row.lp = stored->lp;
        }
        tx.Commit();
    } catch (const vb::VbError &e) {
        dialog.Failed(e.Number(), e.Description());
        return stop(KsiegaSaveStatus::Failed);
    } catch (const std::exception &e) {
        dialog.Failed(51, QString::fromUtf8(e.what()));
        return stop(KsiegaSaveStatus::Failed);
    }
    if (adding)
        common::Session().KsiegaNextLp = row.lp + 1;
    result.status = KsiegaSaveStatus::Saved;
    result.id = row.id;
    result.lp = row.lp;
    return result;
}

} // namespace lidrano
