#include "lidrano/payroll/arkuszzapis.h"
#include "common/dbhelpers.h"
#include "platform/vb/error.h"

namespace lidrano::payroll {

namespace {

QString storedColumnName(int c) { return QStringLiteral("K%1").arg(c); }

void checkStoredLength(const QString &text, const QString &where)
{
    if (text.size() > DlugoscPola)
        throw vb::VbError(5, QStringLiteral("%1 ma %2 znaków; zapisać można najwyżej %3.")
                                 .arg(where)
                                 .arg(text.size())
                                 .arg(DlugoscPola));
}

} // namespace

QString ZapisKolumny(const KolumnaPlac &k)
{
    // The name goes last: it may hold the separator.
    return QStringLiteral("%1;%2;%3;%4;%5;%6;%7")
        .arg(k.Format)
        .arg(k.Szerokosc)
        .arg(k.Wyrownanie)
        .arg(int(k.ListaPlac))
        .arg(int(k.KartaWynagrodzen))
        .arg(int(k.Sumowanie))
        .arg(k.Nazwa);
}

std::optional<KolumnaPlac> OdczytKolumny(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(';'));
    if (parts.size() < 7)
        return std::nullopt;
    int numbers[6];
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        numbers[i] = parts[i].toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    if (numbers[0] < FormatKwota || numbers[0] > FormatData || numbers[1] < 0 || numbers[2] < DoLewej || numbers[2] > Centruj)
        return std::nullopt;
    KolumnaPlac k;
    k.Format = numbers[0];
    k.Szerokosc = numbers[1];
    k.Wyrownanie = numbers[2];
    k.ListaPlac = numbers[3] != 0;
    k.KartaWynagrodzen = numbers[4] != 0;
    k.Sumowanie = numbers[5] != 0;
    k.Nazwa = parts.mid(6).join(QLatin1Char(';'));
    return k;
}

void ZapiszArkusz(dao::Database &db, int rok, const Arkusz &arkusz)
{
    for (int c = 1; c <= LiczbaKolumn; ++c) {
        checkStoredLength(ZapisKolumny(arkusz.Kolumny[c]), QStringLiteral("Definicja kolumny %1").arg(c));
        for (int r = 1; r <= LiczbaMiesiecy; ++r)
            checkStoredLength(arkusz.Formuly[c][r], QStringLiteral("Formuła miesiąca %1 w kolumnie %2").arg(r).arg(c));
    }
    dao::Transaction tx(db);
    db.Execute(QStringLiteral("DELETE * FROM PL_Place WHERE ROK = ?"), dao::dbFailOnError, {vb::Variant(rok)});
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("PL_Place"), dao::dbOpenDynaset, dao::dbAppendOnly);
    const auto addRow = [&](int typ, int miesiac, const auto &text) {
        rs.AddNew();
        rs["ROK"] = vb::Variant(std::int16_t(rok));
        rs["MIESIAC"] = vb::Variant(std::int16_t(miesiac));
        rs["TYP"] = vb::Variant(std::int16_t(typ));
        for (int c = 1; c <= LiczbaKolumn; ++c)
            rs[storedColumnName(c)] = vb::Variant(text(c));
        rs.Update();
    };
    addRow(TypDefinicje, 0, [&](int c) { return ZapisKolumny(arkusz.Kolumny[c]); });
    for (int r = 1; r <= LiczbaMiesiecy; ++r)
        addRow(TypFormuly, r, [&](int c) { return arkusz.Formuly[c][r]; });
    rs.Close();
    tx.Commit();
}

std::optional<Arkusz> WczytajArkusz(dao::Database &db, int rok)
{
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM PL_Place WHERE ROK = ? ORDER BY Prac_ID"),
                                         dao::dbOpenSnapshot, dao::dbReadOnly, {vb::Variant(rok)});
    if (rs.EOF())
        return std::nullopt;
    Arkusz a;
    for (; !rs.EOF(); rs.MoveNext()) {
        // A row another program left without its kind or month is no row of a sheet.
        const vb::Variant typValue = rs["TYP"].Value(), monthValue = rs["MIESIAC"].Value();
        const int typ = typValue.isNull() ? -1 : typValue.toLong();
        const int miesiac = monthValue.isNull() ? -1 : monthValue.toLong();
        for (int c = 1; c <= LiczbaKolumn; ++c) {
            const QString text = common::NullToEmpty(rs[storedColumnName(c)].Value());
            if (typ == TypDefinicje) {
                if (const auto k = OdczytKolumny(text))
                    a.Kolumny[c] = *k;
            } else if (typ == TypFormuly && miesiac >= 1 && miesiac <= LiczbaMiesiecy) {
                a.Formuly[c][miesiac] = text;
            }
        }
    }
    rs.Close();
    return a;
}

} // namespace lidrano::payroll
