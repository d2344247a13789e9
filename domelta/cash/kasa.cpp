#include "domelta/cash/kasa.h"
#include "common/programstate.h"

#include "domelta/shell/company.h"
#include "domelta/shell/state.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"
#include <QFileInfo>

namespace domelta {

namespace {

QString textOrEmpty(const vb::Variant &v) { return v.isNull() ? QString() : v.toString(); }

QString registerName(int nrKasy)
{
    const auto &regs = State().CashRegisters;
    return std::size_t(nrKasy) < regs.size() ? regs[std::size_t(nrKasy)].nazwa : QString();
}

} // namespace

namespace cashdetail {

bool ValidRegister(int nrKasy) { return nrKasy >= 1 && nrKasy <= MaxRegister; }

QString CounterColumn(const QString &kind)
{
    const QString k = kind.trimmed().toUpper();
    if (k == QStringLiteral("KP") || k == QStringLiteral("KW") || k == QStringLiteral("RK"))
        return QStringLiteral("NR_") + k;
    throw vb::VbError(5, QStringLiteral("Nieznany rodzaj numeracji: %1").arg(kind));
}

void MoveBalance(dao::Database &db, int nrKasy, vb::Currency amount)
{
    if (!ValidRegister(nrKasy))
        throw vb::VbError(3021, QStringLiteral("Kasa %1 nie istnieje.").arg(nrKasy));
    db.Execute(QStringLiteral("UPDATE KASY SET STAN = Nz(STAN, 0) + ? WHERE ID = ?"), dao::dbFailOnError,
               {vb::Variant(amount), vb::Variant(nrKasy)});
    // A balance booked to no row would be lost without a word.
    if (db.RecordsAffected() == 0)
        throw vb::VbError(3021, QStringLiteral("Kasa %1 nie istnieje.").arg(nrKasy));
}

std::int32_t StoredCounter(dao::Database &db, int nrKasy, const QString &kind)
{
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT %1 FROM KASY WHERE ID = ?").arg(CounterColumn(kind)),
                                         dao::dbOpenSnapshot, 0, {vb::Variant(nrKasy)});
    if (rs.EOF())
        throw vb::VbError(3021, QStringLiteral("Kasa %1 nie istnieje.").arg(nrKasy));
    const vb::Variant v = rs[0].Value();
    const long n = v.isNull() ? 1 : v.toLong();
    return std::int32_t(n < 1 ? 1 : n);
}

void WriteCounter(dao::Database &db, int nrKasy, const QString &kind, std::int32_t next)
{
    db.Execute(QStringLiteral("UPDATE KASY SET %1 = ? WHERE ID = ?").arg(CounterColumn(kind)), dao::dbFailOnError,
               {vb::Variant(next), vb::Variant(nrKasy)});
    if (db.RecordsAffected() == 0)
        throw vb::VbError(3021, QStringLiteral("Kasa %1 nie istnieje.").arg(nrKasy));
}

// The numbering index (NR_KASY, RODZAJ, NUMER, DATA_DOKUMENTU) serves both lookups: the check
// reads the entries of one number, the walk the entries from a number on, in order.
bool NumberTaken(dao::Database &db, const QString &kind, int nrKasy, int year, std::int32_t numer, std::int32_t exceptId)
{
    dao::Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT COUNT(*) FROM KPKW WHERE NR_KASY = ? AND RODZAJ = ? AND NUMER = ? "
                       "AND DATA_DOKUMENTU >= ? AND DATA_DOKUMENTU < ? AND ID <> ?"),
        dao::dbOpenSnapshot, 0,
        {vb::Variant(nrKasy), vb::Variant(kind.trimmed().toUpper()), vb::Variant(numer),
         vb::Variant(vb::DateSerial(year, 1, 1)), vb::Variant(vb::DateSerial(year + 1, 1, 1)), vb::Variant(exceptId)});
    return !rs.EOF() && rs[0].Value().toLong() > 0;
}

std::int32_t FreeNumber(dao::Database &db, const QString &kind, int nrKasy, int year, std::int32_t wanted,
                        std::int32_t exceptId)
{
    if (wanted >= 1 && !NumberTaken(db, kind, nrKasy, year, wanted, exceptId))
        return wanted;
    std::int32_t n = std::max(wanted + 1, StoredCounter(db, nrKasy, kind));
    // The numbers taken from n on, in order, until the first one free: one pass that reads only
    // the run of numbers taken, however long.
    dao::Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT NUMER FROM KPKW WHERE NR_KASY = ? AND RODZAJ = ? AND NUMER >= ? "
                       "AND DATA_DOKUMENTU >= ? AND DATA_DOKUMENTU < ? AND ID <> ? ORDER BY NUMER"),
        dao::dbOpenForwardOnly, 0,
        {vb::Variant(nrKasy), vb::Variant(kind.trimmed().toUpper()), vb::Variant(n),
         vb::Variant(vb::DateSerial(year, 1, 1)), vb::Variant(vb::DateSerial(year + 1, 1, 1)), vb::Variant(exceptId)});
    for (; !rs.EOF(); rs.MoveNext()) {
        const long taken = rs[0].Value().toLong();
        if (taken > n)
            break;
        if (taken == n)
            ++n;   // a number carried twice (by older files) passes by
    }
    return n;
}

void RefreshRegisters(dao::Database &db, const std::set<int> &registers)
{
    // The loaded registers are those of the company the program has open: a store into another
    // file (the automation server's) leaves them alone.
    if (!common::CompanyDb.IsOpen())
        return;
    if (db.Name() != common::CompanyDb.Name()) {
        const QFileInfo mine(db.Name()), open(common::CompanyDb.Name());
        if (!mine.exists() || mine.canonicalFilePath() != open.canonicalFilePath())
            return;
    }
    auto &regs = State().CashRegisters;
    if (regs.size() < std::size_t(MaxRegister) + 1)
        regs.resize(std::size_t(MaxRegister) + 1);
    for (const int n : registers) {
        if (!ValidRegister(n))
            continue;
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM KASY WHERE ID = ?"), dao::dbOpenSnapshot, 0,
                                             {vb::Variant(n)});
        if (rs.EOF())
            continue;
        ReadCashRegisterRow(rs, regs[std::size_t(n)]);
    }
}

} // namespace cashdetail

using namespace cashdetail;

NumberTexts ReadNumberTexts(dao::Database &db)
{
    NumberTexts t;
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("tWersja"), dao::dbOpenSnapshot);
    if (rs.EOF())
        return t;
    if (rs.Fields().Contains(QStringLiteral("RNr1")))
        t.rnr1 = textOrEmpty(rs["RNr1"].Value());
    if (rs.Fields().Contains(QStringLiteral("RNr2")))
        t.rnr2 = textOrEmpty(rs["RNr2"].Value());
    return t;
}

QString ComposeNumerR(const NumberTexts &texts, const QString &registerName, int year)
{
    QString s;
    if (!texts.rnr1.isEmpty())
        s += texts.rnr1 + u'/';
    s += registerName + u'/' + QString::number(year);
    if (!texts.rnr2.isEmpty())
        s += u'/' + texts.rnr2;
    return s.left(NumerRLength);
}

int RegisterListCount(dao::Database &db)
{
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("tWersja"), dao::dbOpenSnapshot);
    if (rs.EOF() || !rs.Fields().Contains(QStringLiteral("IleKas")))
        return MaxRegister;
    const vb::Variant v = rs["IleKas"].Value();
    if (v.isNull())
        return MaxRegister;
    return std::clamp(int(v.toLong()), 0, MaxRegister);
}

void FillKasyCombo(forms::ComboBox &list, dao::Database &db)
{
    const int count = RegisterListCount(db);
    list.SetVisible(false);
    list.Clear();
    for (int n = 1; n <= count; ++n)
        list.AddItem(registerName(n));
    list.SetVisible(true);
    if (count > 0)
        list.SetListIndex(0);
}

int RegisterOfPosition(int position) { return position < 0 ? 1 : position + 1; }

ProposedNumber FillDocumentNumber(dao::Database &db, int nrKasy, const QString &kind, vb::Date docDate, vb::Date today)
{
    ProposedNumber p;
    p.nrKasy = nrKasy < 1 ? 1 : std::min(nrKasy, MaxRegister);
    const QString k = kind.trimmed().toUpper();
    const auto &regs = State().CashRegisters;
    const CashRegister reg = std::size_t(p.nrKasy) < regs.size() ? regs[std::size_t(p.nrKasy)] : CashRegister{};
    if (k == QStringLiteral("KP")) {
        p.numer = reg.nrKp;
    } else if (k == QStringLiteral("KW")) {
        p.numer = reg.nrKw;
    } else if (k == QStringLiteral("RK")) {
        // The year is bound as a value: no date text is ever spliced into the query.
        dao::Recordset rs = db.OpenRecordset(
            QStringLiteral("SELECT MAX(NUMER) AS ostRK FROM RK WHERE NR_KASY = ? AND YEAR(DO_DNIA) = ?"),
            dao::dbOpenSnapshot, 0, {vb::Variant(p.nrKasy), vb::Variant(vb::Year(today))});
        const vb::Variant last = rs.EOF() ? vb::Variant() : rs[0].Value();
        p.numer = last.isNull() ? reg.nrRk : std::int32_t(last.toLong() + 1);
    }
    p.numerR = ComposeNumerR(ReadNumberTexts(db), reg.nazwa, vb::Year(docDate));
    return p;
}

bool EditNumberTexts(dao::Database &db)
{
    const NumberTexts now = ReadNumberTexts(db);
    const QString first = forms::InputBox(QStringLiteral("Tekst użytkownika 1 (max. 5)"), QStringLiteral("Numer"), now.rnr1);
    if (first.isEmpty())
        return false;
    const QString second = forms::InputBox(QStringLiteral("Tekst użytkownika 2 (max. 10)"), QStringLiteral("Numer"), now.rnr2);
    if (second.isEmpty())
        return false;
    db.Execute(QStringLiteral("UPDATE tWersja SET RNr1 = ?, RNr2 = ?"), dao::dbFailOnError,
               {vb::Variant(first.left(5)), vb::Variant(second.left(10))});
    return db.RecordsAffected() > 0;
}

void SetNextNumber(dao::Database &db, const QString &kind, int nrKasy, std::int32_t n)
{
    {
        dao::Transaction tx(db);
        WriteCounter(db, nrKasy, kind, n < 0 ? 1 : n + 1);
        tx.Commit();
    }
    RefreshRegisters(db, {nrKasy});
}

void ZwiekszStanKasy(dao::Database &db, int nrKasy, vb::Currency amount)
{
    {
        dao::Transaction tx(db);
        MoveBalance(db, nrKasy, amount);
        tx.Commit();
    }
    RefreshRegisters(db, {nrKasy});
}

vb::Currency BalanceEffect(const QString &rodzaj, vb::Currency total)
{
    return rodzaj.trimmed().compare(QStringLiteral("KW"), Qt::CaseInsensitive) == 0 ? -total : total;
}

void DeleteKpKw(dao::Database &db, std::int32_t id)
{
    int nrKasy = 0;
    {
        dao::Transaction tx(db);
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT RODZAJ, NUMER, NR_KASY, WARTOSC FROM KPKW WHERE ID = ?"),
                                             dao::dbOpenSnapshot, 0, {vb::Variant(id)});
        if (rs.EOF())
            return;
        const QString rodzaj = textOrEmpty(rs["RODZAJ"].Value());
        const vb::Variant numerV = rs["NUMER"].Value();
        const std::int32_t numer = std::int32_t(numerV.isNull() ? 0 : numerV.toLong());
        const vb::Variant regV = rs["NR_KASY"].Value();
        nrKasy = int(regV.isNull() ? 0 : regV.toLong());
        const vb::Variant w = rs["WARTOSC"].Value();
        const vb::Currency total = w.isNull() ? vb::Currency() : w.toCurrency();
        rs.Close();
        db.Execute(QStringLiteral("DELETE FROM KPKW_LISTA WHERE KPKW_ID = ?"), dao::dbFailOnError, {vb::Variant(id)});
        db.Execute(QStringLiteral("DELETE FROM KPKW WHERE ID = ?"), dao::dbFailOnError, {vb::Variant(id)});
        // A document of no register (a damaged row) has no balance or counter to correct.
        if (ValidRegister(nrKasy)) {
            MoveBalance(db, nrKasy, -BalanceEffect(rodzaj, total));
            const QString k = rodzaj.trimmed().toUpper();
            if (k == QStringLiteral("KP") || k == QStringLiteral("KW")) {
                if (StoredCounter(db, nrKasy, k) == std::int64_t(numer) + 1)
                    WriteCounter(db, nrKasy, k, numer < 1 ? 1 : numer);
            }
        }
        tx.Commit();
    }
    RefreshRegisters(db, {nrKasy});
}

} // namespace domelta
