#include "domelta/cash/kpkw.h"

#include "domelta/cash/kasa.h"
#include "domelta/shell/state.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"
#include <set>

namespace domelta {

namespace {

struct KpKwTextColumn {
    const char *column;
    const char *caption;
    int size;
    QString KpKwDocument::*member;
};

const KpKwTextColumn KpKwTextColumns[] = {
    {"KLIENT_NAZWA", "Nazwa", 50, &KpKwDocument::klientNazwa},
    {"KLIENT_NAZWA1", "Nazwa cd.", 50, &KpKwDocument::klientNazwa1},
    {"KLIENT_ULICA", "Ulica", 40, &KpKwDocument::klientUlica},
    {"KLIENT_KOD", "Kod", 6, &KpKwDocument::klientKod},
    {"KLIENT_MIASTO", "Miasto", 30, &KpKwDocument::klientMiasto},
    {"KLIENT_NIP", "NIP", 14, &KpKwDocument::klientNip},
    {"OPERACJA", "Operacja", KpKwTextLength, &KpKwDocument::operacja},
    {"NUMER_R", "Numer", NumerRLength, &KpKwDocument::numerR},
};

void refuseLonger(const char *column, const char *caption, const QString &text, int size)
{
    if (text.size() > size)
        throw common::FieldRefused(QString::fromLatin1(column),
                                   QStringLiteral("Pole \u201E%1\u201D mieści najwyżej %2 znaków.")
                                       .arg(QString::fromUtf8(caption))
                                       .arg(size));
}

QString kpkwText(dao::Recordset &rs, const char *column)
{
    const vb::Variant v = rs[column].Value();
    return v.isNull() ? QString() : v.toString();
}

vb::Currency kpkwMoney(dao::Recordset &rs, const char *column)
{
    const vb::Variant v = rs[column].Value();
    return v.isNull() ? vb::Currency() : v.toCurrency();
}

// The contractor of that name (the comparison is case-blind), added with the document's
// address when there is none. An existing contractor is not changed.
std::pair<std::int32_t, bool> kpkwContractor(dao::Database &db, const KpKwDocument &d)
{
    dao::Recordset found = db.OpenRecordset(QStringLiteral("SELECT ID FROM KONTRAHENCI WHERE NAZWA = ? ORDER BY ID"),
                                            dao::dbOpenSnapshot, 0, {vb::Variant(d.klientNazwa)});
    if (!found.EOF())
        return {std::int32_t(found["ID"].Value().toLong()), false};
    found.Close();
    // KONTRAHENCI.NIP holds 15 characters, the document's 14: the NIP always fits.
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("KONTRAHENCI"), dao::dbOpenTable);
    rs.AddNew();
    rs["NAZWA"] = vb::Variant(d.klientNazwa);
    rs["NAZWA1"] = vb::Variant(d.klientNazwa1);
    rs["ULICA"] = vb::Variant(d.klientUlica);
    rs["KOD"] = vb::Variant(d.klientKod);
    rs["MIASTO"] = vb::Variant(d.klientMiasto);
    rs["NIP"] = vb::Variant(d.klientNip);
    const std::int32_t id = std::int32_t(rs["ID"].Value().toLong());
    rs.Update();
    rs.Close();
    return {id, true};
}

} // namespace

vb::Currency KpKwDocument::Total() const
{
    vb::Currency sum;
    for (const KpKwLine &l : lines)
        sum += l.wartosc;
    return sum;
}

void CheckKpKw(const KpKwDocument &d)
{
    const QString required = QStringLiteral("To pole nie może być puste");
    if (d.klientNazwa.trimmed().isEmpty())
        throw common::FieldRefused(QStringLiteral("KLIENT_NAZWA"), required);
    if (d.rodzaj != QStringLiteral("KP") && d.rodzaj != QStringLiteral("KW"))
        throw common::FieldRefused(QStringLiteral("RODZAJ"), QStringLiteral("Nieznany rodzaj dokumentu: %1.").arg(d.rodzaj));
    if (d.lines.empty())
        throw common::FieldRefused(QStringLiteral("LISTA"), QStringLiteral("Brak kwot"));
    if (d.lines.size() > std::size_t(MaxKpKwLines))
        throw common::FieldRefused(QStringLiteral("LISTA"),
                                   QStringLiteral("Nie można wprowadzić wiecej niż 40 pozycji na tym dokumencie"));
    if (!cashdetail::ValidRegister(d.nrKasy))
        throw common::FieldRefused(QStringLiteral("NR_KASY"),
                                   QStringLiteral("Kasa %1 jest spoza zakresu 1 do %2.").arg(d.nrKasy).arg(MaxRegister));
    if (!d.data)
        throw common::FieldRefused(QStringLiteral("DATA_DOKUMENTU"), QStringLiteral("Wpisz datę dokumentu."));
    if (d.numer < 1 && !(d.id == 0 && d.numer == 0))
        throw common::FieldRefused(QStringLiteral("NUMER"), QStringLiteral("Numer nie może być mniejszy niż - 1"));
    for (const KpKwTextColumn &c : KpKwTextColumns)
        refuseLonger(c.column, c.caption, d.*c.member, c.size);
    for (const KpKwLine &l : d.lines) {
        refuseLonger("TRESC", "Treść", l.tresc, KpKwTextLength);
        refuseLonger("KONTO", "Konto", l.konto, KpKwTextLength);
    }
}

KpKwSaved SaveKpKw(dao::Database &db, const KpKwDocument &d)
{
    CheckKpKw(d);
    const vb::Currency total = d.Total();
    KpKwSaved out;
    std::set<int> touched{d.nrKasy};
    {
        dao::Transaction tx(db);
        dao::Recordset rs;
        int oldKasy = 0;
        std::int32_t oldNumer = 0;
        int oldYear = 0;
        if (d.id == 0) {
            rs = db.OpenRecordset(QStringLiteral("KPKW"), dao::dbOpenTable);
        } else {
            rs = db.OpenRecordset(QStringLiteral("SELECT * FROM KPKW WHERE ID = ?"), dao::dbOpenDynaset, 0,
                                  {vb::Variant(d.id)});
            if (rs.EOF())
                throw vb::VbError(3167, QStringLiteral("Dokument został usunięty: poprawka nie została zapisana."));
            const vb::Variant reg = rs["NR_KASY"].Value();
            oldKasy = int(reg.isNull() ? 0 : reg.toLong());
            const vb::Variant oldN = rs["NUMER"].Value();
            oldNumer = std::int32_t(oldN.isNull() ? 0 : oldN.toLong());
            const vb::Variant oldDate = rs["DATA_DOKUMENTU"].Value();
            oldYear = oldDate.isNull() ? 0 : vb::Year(oldDate.toDate());
            // The stored document's effect leaves the register it was booked to.
            if (cashdetail::ValidRegister(oldKasy)) {
                cashdetail::MoveBalance(db, oldKasy, -BalanceEffect(kpkwText(rs, "RODZAJ"), kpkwMoney(rs, "WARTOSC")));
                touched.insert(oldKasy);
            }
        }
        const auto [klientId, added] = kpkwContractor(db, d);
        if (d.id == 0)
            rs.AddNew();
        else
            rs.Edit();
        rs["RODZAJ"] = vb::Variant(d.rodzaj);
        // The number is decided here, inside the transaction that stores it: a number proposed
        // from memory (or none: the register's next one) that another program has issued
        // meanwhile gives way to the first free one, so that two programs storing at once never
        // share a number. A number proposed past the register's counter as the file holds it now
        // came from registers loaded before the counter was restarted or set lower elsewhere: the
        // register's next number stands in its place, so that the numbering goes on from the
        // counter. A correction keeps its stored number unless it is moved to another number,
        // register or year.
        const int year = vb::Year(*d.data);
        const bool keepsItsNumber = d.id != 0 && d.numer == oldNumer && d.nrKasy == oldKasy && year == oldYear;
        const std::int32_t counter = cashdetail::StoredCounter(db, d.nrKasy, d.rodzaj);
        const std::int32_t wanted = d.numerProposed && d.numer > counter ? counter : d.numer;
        const std::int32_t numer =
            keepsItsNumber ? d.numer : cashdetail::FreeNumber(db, d.rodzaj, d.nrKasy, year, wanted, d.id);
        rs["NUMER"] = vb::Variant(numer);
        rs["NUMER_R"] = vb::Variant(d.numerR);
        rs["KLIENT_ID"] = vb::Variant(klientId);
        rs["KLIENT_NAZWA"] = vb::Variant(d.klientNazwa);
        rs["KLIENT_NAZWA1"] = vb::Variant(d.klientNazwa1);
        rs["KLIENT_ULICA"] = vb::Variant(d.klientUlica);
        rs["KLIENT_KOD"] = vb::Variant(d.klientKod);
        rs["KLIENT_MIASTO"] = vb::Variant(d.klientMiasto);
        rs["KLIENT_NIP"] = vb::Variant(d.klientNip);
        rs["WARTOSC"] = vb::Variant(total);
        rs["DATA_DOKUMENTU"] = vb::Variant(*d.data);
        rs["OPERACJA"] = vb::Variant(d.operacja);
        rs["NR_KASY"] = vb::Variant(std::int16_t(d.nrKasy));
        out.id = std::int32_t(rs["ID"].Value().toLong());
        rs.Update();
        rs.Close();
        cashdetail::MoveBalance(db, d.nrKasy, BalanceEffect(d.rodzaj, total));
        // A number at or past the counter moves the counter on, so that it is never issued
        // twice; a number below it (a correction) leaves the counter as it is.
        if (numer >= counter)
            cashdetail::WriteCounter(db, d.nrKasy, d.rodzaj, numer + 1);
        out.numer = numer;
        if (d.id != 0)
            db.Execute(QStringLiteral("DELETE FROM KPKW_LISTA WHERE KPKW_ID = ?"), dao::dbFailOnError, {vb::Variant(d.id)});
        for (const KpKwLine &l : d.lines)
            db.Execute(QStringLiteral("INSERT INTO KPKW_LISTA (KPKW_ID, TRESC, WARTOSC, KONTO) VALUES (?, ?, ?, ?)"),
                       dao::dbFailOnError,
                       {vb::Variant(out.id), vb::Variant(l.tresc), vb::Variant(l.wartosc), vb::Variant(l.konto)});
        tx.Commit();
        out.klientId = klientId;
        out.contractorAdded = added;
    }
    cashdetail::RefreshRegisters(db, touched);
    if (out.contractorAdded)
        State().KontrahenciChanged = true;
    return out;
}

std::optional<KpKwDocument> ReadKpKw(dao::Database &db, std::int32_t id)
{
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM KPKW WHERE ID = ?"), dao::dbOpenSnapshot, 0,
                                         {vb::Variant(id)});
    if (rs.EOF())
        return std::nullopt;
    KpKwDocument d;
    d.id = id;
    d.rodzaj = kpkwText(rs, "RODZAJ");
    const vb::Variant numer = rs["NUMER"].Value();
    d.numer = std::int32_t(numer.isNull() ? 0 : numer.toLong());
    for (const KpKwTextColumn &c : KpKwTextColumns)
        d.*c.member = kpkwText(rs, c.column);
    const vb::Variant reg = rs["NR_KASY"].Value();
    d.nrKasy = int(reg.isNull() ? 0 : reg.toLong());
    const vb::Variant data = rs["DATA_DOKUMENTU"].Value();
    if (!data.isNull())
        d.data = data.toDate();
    rs.Close();
    dao::Recordset lines = db.OpenRecordset(
        QStringLiteral("SELECT TRESC, WARTOSC, KONTO FROM KPKW_LISTA WHERE KPKW_ID = ? ORDER BY ID"), dao::dbOpenSnapshot,
        0, {vb::Variant(id)});
    for (; !lines.EOF(); lines.MoveNext())
        d.lines.push_back({kpkwText(lines, "TRESC"), kpkwMoney(lines, "WARTOSC"), kpkwText(lines, "KONTO")});
    return d;
}

} // namespace domelta
