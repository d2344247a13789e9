// The shared steps of the imports from an older company database.
#include "common/importfirmy.h"
#include "common/columnfit.h"
#include "platform/vb/error.h"
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <climits>
#include <optional>

namespace common {

namespace {

bool userTable(const QString &name)
{
    return !name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive) &&
           !name.startsWith(QLatin1String("MSys"), Qt::CaseInsensitive);
}

// A text longer than the column holds, or than the import reads where the column sets no length.
QString zaDlugiTekst(qint64 length, const dao::Field *column)
{
    if (column && column->Type() == dao::dbText && column->Size() > 0)
        return QStringLiteral("tekst ma %1 znaków, a kolumna mieści %2").arg(length).arg(column->Size());
    return QStringLiteral("tekst ma %1 znaków, a import przyjmuje najwyżej %2").arg(length).arg(dao::kSourceCellChars);
}

} // namespace

QString SprawdzPlikImportu(const QString &path, const QString &companyPath)
{
    const QString p = path.trimmed();
    QFile f(p);
    if (p.isEmpty() || !QFileInfo(p).isFile() || !f.open(QIODevice::ReadOnly))
        return QStringLiteral("Plik: ") + p + QStringLiteral(" - nie istnieje");
    const QString a = QFileInfo(p).canonicalFilePath();
    const QString b = QFileInfo(companyPath).canonicalFilePath();
    if (!a.isEmpty() && a == b)
        return QStringLiteral("Nie można importować z tej samej firmy");
    return {};
}

QString PytanieImportu()
{
    return QStringLiteral("Import skasuje wszystkie aktualne dane z wybranych kategorii.\nChcesz kontynuować?");
}

void ZlaKomorka(const QString &table, int rowNumber, const vb::Variant &id, const QString &column, const QString &problem)
{
    QString row = QStringLiteral("wiersz %1").arg(rowNumber);
    if (!id.isNull() && !id.isEmpty())
        row += QStringLiteral(" (ID %1)").arg(id.toString());
    vb::raise(dao::err::DataConversion, QStringLiteral("Tabela %1, %2, kolumna %3: %4.").arg(table, row, column, problem));
}

void ZaDlugaKomorka(const QString &table, const dao::OversizedCell &cell, const dao::Fields *target)
{
    const int row = static_cast<int>(std::min<qint64>(cell.row, INT_MAX));
    if (cell.binary)
        ZlaKomorka(table, row, cell.key, cell.column,
                   QStringLiteral("wartość binarna ma %1 bajtów, a import przyjmuje najwyżej %2")
                       .arg(cell.length)
                       .arg(3 * qint64(dao::kSourceCellChars)));
    std::optional<dao::Field> column;
    if (target && target->Contains(cell.column))
        column = (*target)[cell.column];
    ZlaKomorka(table, row, cell.key, column ? column->Name() : cell.column, zaDlugiTekst(cell.length, column ? &*column : nullptr));
}

void NazwijZaDlugaKomorke(const vb::VbError &e, dao::Database source, const QString &table, const QString &orderBy,
                          const dao::Fields *target)
{
    if (e.Number() == dao::err::DataConversion)
        return;   // a cell named already
    if (const std::optional<dao::OversizedCell> cell = dao::findOversizedCell(source, table, orderBy, QStringLiteral("ID")))
        ZaDlugaKomorka(table, *cell, target);
}

vb::Variant WartoscImportu(const vb::Variant &value, const dao::Field &column, const QString &table, int rowNumber,
                           const vb::Variant &id)
{
    const bool unbounded = column.Type() == dao::dbMemo || (column.Type() == dao::dbText && column.Size() <= 0);
    if (unbounded && value.holds<QString>() && value.get<QString>().size() > dao::kSourceCellChars)
        ZlaKomorka(table, rowNumber, id, column.Name(), zaDlugiTekst(value.get<QString>().size(), &column));
    QString problem;
    if (const std::optional<vb::Variant> v = ImportedValue(value, column.Type(), column.Size(), &problem))
        return *v;
    ZlaKomorka(table, rowNumber, id, column.Name(), problem);
}

namespace {

int kopiujWiersze(dao::Database target, dao::Database source, const QString &table, const KopiaTabeli &how)
{
    dao::Recordset from = source.OpenRecordset(QStringLiteral("SELECT * FROM [%1]").arg(table), dao::dbOpenSnapshot, dao::dbReadOnly);
    dao::Recordset to = target.OpenRecordset(table, dao::dbOpenDynaset, dao::dbAppendOnly);
    // The columns both have, by the target's names.
    const dao::Fields src = from.Fields();
    const dao::Fields dst = to.Fields();
    QStringList cols;
    if (how.columns.isEmpty()) {
        for (int i = 0; i < dst.Count(); ++i)
            if (src.Contains(dst[i].Name()))
                cols << dst[i].Name();
    } else {
        for (const QString &c : how.columns) {
            if (!src.Contains(c) || !dst.Contains(c))
                vb::raise(dao::err::ItemNotFound,
                          QStringLiteral("Tabela %1 nie ma kolumny %2 w obu bazach (%3).").arg(table, c, source.Name()));
            cols << dst[c].Name();
        }
    }
    const bool hasId = src.Contains(QStringLiteral("ID"));
    const bool targetId = dst.Contains(QStringLiteral("ID"));
    int n = 0, place = 0;
    for (; !from.EOF(); from.MoveNext()) {
        ++place;
        const vb::Variant sourceId = hasId ? from[QStringLiteral("ID")].Value() : vb::Variant(vb::Null);
        WierszImportu row;
        for (const QString &c : cols)
            if (how.keepId || c.compare(QLatin1String("ID"), Qt::CaseInsensitive) != 0)
                row.insert(c, WartoscImportu(from[c].Value(), dst[c], table, place, sourceId));
        if (how.change && !how.change(row))
            continue;
        vb::Variant newId;
        if (how.keepId) {
            // A key of the source is written by a statement: a recordset keeps autonumbers its own.
            QStringList names, marks;
            dao::Params values;
            for (const QString &c : cols)
                if (row.contains(c)) {
                    names << QLatin1Char('[') + c + QLatin1Char(']');
                    marks << QStringLiteral("?");
                    values.push_back(row.value(c));
                }
            target.Execute(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)").arg(table, names.join(u','), marks.join(u',')),
                           dao::dbFailOnError, values);
            newId = row.value(QStringLiteral("ID"));
        } else {
            to.AddNew();
            for (const QString &c : cols)
                if (row.contains(c))
                    to[c] = row.value(c);
            if (targetId)
                newId = to[QStringLiteral("ID")].Value();
            to.Update();
        }
        if (how.stored && hasId)
            how.stored(from[QStringLiteral("ID")].Value(), newId);
        ++n;
    }
    to.Close();
    from.Close();
    return n;
}

} // namespace

int KopiujTabele(dao::Database target, dao::Database source, const QString &table, const KopiaTabeli &how)
{
    if (!source.TableDefs().Contains(table))
        vb::raise(dao::err::TableNotFound, QStringLiteral("Baza %1 nie ma tabeli %2.").arg(source.Name(), table));
    try {
        return kopiujWiersze(target, source, table, how);
    } catch (const vb::VbError &e) {
        const dao::TableDefs defs = target.TableDefs();
        std::optional<dao::Fields> cel;
        if (defs.Contains(table))
            cel = defs[table].Fields();
        NazwijZaDlugaKomorke(e, source, table, {}, cel ? &*cel : nullptr);
        throw;
    }
}

void UsunNulle(dao::Database db)
{
    dao::Transaction tx(db);
    const dao::TableDefs defs = db.TableDefs();
    for (int t = 0; t < defs.Count(); ++t) {
        const dao::TableDef td = defs[t];
        if (!userTable(td.Name()))
            continue;
        const dao::Fields f = td.Fields();
        for (int i = 0; i < f.Count(); ++i) {
            const int type = f[i].Type();
            const QString name = f[i].Name();
            if (type == dao::dbDate || name.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
                continue;
            const vb::Variant fill = type == dao::dbText || type == dao::dbMemo ? vb::Variant(QString()) : vb::Variant(0);
            db.Execute(QStringLiteral("UPDATE [%1] SET [%2] = ? WHERE [%2] IS NULL").arg(td.Name(), name), dao::dbFailOnError, {fill});
        }
    }
    tx.Commit();
}

void UsunZeroweDaty(dao::Database db)
{
    dao::Transaction tx(db);
    const dao::TableDefs defs = db.TableDefs();
    for (int t = 0; t < defs.Count(); ++t) {
        const dao::TableDef td = defs[t];
        if (!userTable(td.Name()))
            continue;
        const dao::Fields f = td.Fields();
        for (int i = 0; i < f.Count(); ++i)
            if (f[i].Type() == dao::dbDate)
                db.Execute(QStringLiteral("UPDATE [%1] SET [%2] = Null WHERE [%2] = ?").arg(td.Name(), f[i].Name()),
                           dao::dbFailOnError, {vb::Date::fromSerial(0)});
    }
    tx.Commit();
}

} // namespace common
