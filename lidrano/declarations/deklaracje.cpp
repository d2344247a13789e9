#include "lidrano/declarations/deklaracje.h"
#include "common/dbhelpers.h"
#include "platform/vb/error.h"
#include <set>

namespace lidrano::declarations {

int QuarterLastMonth(int quarter)
{
    if (quarter < 1 || quarter > 4)
        vb::raise(vb::err::InvalidProcedureCall);
    return 3 * quarter;
}

namespace {

void checkRows(const VatDeclarationRows &rows)
{
    if (rows.miesiac < 1 || rows.miesiac > 12 || rows.rok < 1 || rows.rok > 9999)
        vb::raise(vb::err::InvalidProcedureCall);
    std::set<int> seen;
    for (const auto &[nr, kwota] : rows.pola)
        if (nr == PoleWspolczynnika || !seen.insert(nr).second)
            vb::raise(vb::err::InvalidProcedureCall);
}

std::optional<vb::Variant> storedValue(dao::Database db, int miesiac, int rok, int nrPola, const char *column)
{
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT %1 FROM deklaracje WHERE miesiac=? AND rok=? AND typ=? "
                                                        "AND nr_pola=? ORDER BY ID")
                                             .arg(QLatin1String(column)),
                                         dao::dbOpenSnapshot, 0, {miesiac, rok, TypVat, nrPola});
    std::optional<vb::Variant> value;
    if (!rs.EOF()) {
        const vb::Variant v = rs.Fields()[0].Value();
        if (!v.isNull())
            value = v;
    }
    rs.Close();
    return value;
}

} // namespace

QString DeclarationChangedText()
{
    return QStringLiteral("Deklarację za ten okres zapisano w innym oknie lub programie, odkąd ją tu obliczono. "
                          "Niczego nie zapisano: oblicz ją ponownie.");
}

QByteArray VatDeclarationStamp(dao::Database db, int miesiac, int rok)
{
    return common::RowsStamp(db, QStringLiteral("SELECT * FROM deklaracje WHERE miesiac=? AND rok=? AND typ=? ORDER BY ID"),
                             {miesiac, rok, TypVat});
}

QByteArray SaveVatDeclaration(dao::Database db, const VatDeclarationRows &rows)
{
    checkRows(rows);
    dao::Transaction tx(db);
    // The lock first, then the comparison: no other writer can store the period in between.
    db.Execute(QStringLiteral("UPDATE deklaracje SET typ = typ WHERE id = 0"), dao::dbFailOnError);
    if (rows.loadedStamp && VatDeclarationStamp(db, rows.miesiac, rows.rok) != *rows.loadedStamp)
        vb::raise(DeclarationChanged, DeclarationChangedText());
    db.Execute(QStringLiteral("DELETE FROM deklaracje WHERE miesiac=? AND rok=? AND typ=?"), dao::dbFailOnError,
               {rows.miesiac, rows.rok, TypVat});
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("DEKLARACJE"), dao::dbOpenDynaset, dao::dbAppendOnly);
    const auto add = [&](std::int16_t nr, const std::optional<vb::Currency> &kwota) {
        rs.AddNew();
        rs["MIESIAC"] = rows.miesiac;
        rs["ROK"] = rows.rok;
        rs["TYP"] = TypVat;
        rs["NR_POLA"] = nr;
        if (kwota)
            rs["KWOTA"] = *kwota;
        rs["WSPVAT"] = rows.wspolczynnik;
        rs.Update();
    };
    for (const auto &[nr, kwota] : rows.pola)
        add(nr, kwota);
    add(PoleWspolczynnika, std::nullopt);
    rs.Close();
    QByteArray stamp = VatDeclarationStamp(db, rows.miesiac, rows.rok);
    tx.Commit();
    return stamp;
}

void VatDeclarationWatch::Take(dao::Database db, int miesiac, int rok)
{
    miesiac_ = miesiac;
    rok_ = rok;
    stamp_ = VatDeclarationStamp(db, miesiac, rok);
}

void VatDeclarationWatch::Save(dao::Database db, VatDeclarationRows rows)
{
    if (stamp_ && rows.miesiac == miesiac_ && rows.rok == rok_)
        rows.loadedStamp = stamp_;
    const QByteArray written = SaveVatDeclaration(db, rows);
    miesiac_ = rows.miesiac;
    rok_ = rows.rok;
    stamp_ = written;
}

std::optional<vb::Currency> LoadVatField(dao::Database db, int miesiac, int rok, int nrPola)
{
    const std::optional<vb::Variant> v = storedValue(db, miesiac, rok, nrPola, "KWOTA");
    return v ? std::optional<vb::Currency>(v->toCurrency()) : std::nullopt;
}

std::optional<vb::Currency> LoadVatCoefficient(dao::Database db, int miesiac, int rok)
{
    const std::optional<vb::Variant> v = storedValue(db, miesiac, rok, PoleWspolczynnika, "WSPVAT");
    return v ? std::optional<vb::Currency>(v->toCurrency()) : std::nullopt;
}

} // namespace lidrano::declarations
