/*
 * Keeps the trips and the costs of each car in two tables, together with the dictionaries of cars,
 * routes, purposes and cost items that fill up as records are saved. A save checks its own fields,
 * lets prepare check the car and the period and ask about a changed car, and then writes the car,
 * the dictionaries and the new row in one transaction. Rows belong to a car by make and
 * registration and carry a running number, LP, which deleting a row may reassign within the year.
 * Reads and sums share one way of turning a year and a month into a date range. Refusals and
 * database errors of a save come back as a RecordOutcome, while the reading functions let errors
 * through to the caller.
 */
#include "lidrano/mileage/kmewid.h"
#include "common/closedperiod.h"
#include "common/formhelpers.h"
#include "lidrano/books/numbering.h"
#include "platform/vb/error.h"
#include "platform/vb/rounding.h"
#include "platform/vb/variant.h"
#include <algorithm>

namespace lidrano::mileage {

namespace {

// A null amount reads as zero, so the callers can add and show it without a test of their own.
vb::Currency cur(const dao::Recordset &rs, const char *name)
{
    const vb::Variant v = rs[QString::fromLatin1(name)].Value();
    return v.isNull() ? vb::Currency() : v.toCurrency();
}

QString textKmewid(const dao::Recordset &rs, const char *name)
{
    const vb::Variant v = rs[QString::fromLatin1(name)].Value();
    return v.isNull() ? QString() : v.toString();
}

// [from, to) of a month of a year, or of the whole year for month 0, or of the months before
// -month for a negative one.
std::pair<vb::Date, vb::Date> period(int year, int month)
{
    // The end is the first day not included, so December has to step into the next year: 2024 and
    // 12 give 2024-12-01 to 2025-01-01.
    if (month > 0)
        return {vb::Date::fromYMD(year, month, 1),
                month == 12 ? vb::Date::fromYMD(year + 1, 1, 1) : vb::Date::fromYMD(year, month + 1, 1)};
    // For -3 the range runs from 1 January to 1 March, that is January and February; for -1 both
    // ends are 1 January and the range is empty.
    if (month < 0)
        return {vb::Date::fromYMD(year, 1, 1), vb::Date::fromYMD(year, -month, 1)};
    return {vb::Date::fromYMD(year, 1, 1), vb::Date::fromYMD(year + 1, 1, 1)};
}

// The placeholders are filled by position. Conditions added after this text need their values
// pushed after those of carParams, in the same order.
const QString CarWhere = QStringLiteral("MARKA = ? AND REJESTRACJA = ?");

// The make is cut to MarkaWidth before comparing, so two makes that agree up to that width, with
// the same registration, mean the same car. The registration is compared uncut; carProblem limits
// its length before a save.
dao::Params carParams(const QString &marka, const QString &rejestracja)
{
    return {vb::Variant(marka.left(MarkaWidth)), vb::Variant(rejestracja)};
}

// Table and column go into the SQL text because a parameter can't stand for a name, so callers
// must pass fixed names and not typed text. Without ORDER BY the sequence is up to the database,
// and a null entry comes out as an empty string.
QStringList readColumnKmewid(dao::Database db, const QString &table, const QString &column)
{
    QStringList out;
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT %1 FROM %2").arg(column, table), dao::dbOpenSnapshot, dao::dbReadOnly);
    for (; !rs.EOF(); rs.MoveNext())
        out << textKmewid(rs, column.toLatin1().constData());
    rs.Close();
    return out;
}

// Adds the key to a one-column dictionary when it is not there.
void addToDictionary(dao::Database db, const QString &table, const QString &column, const QString &key)
{
    // The key must already be cut to the column's width: a longer one would not match its stored
    // form. A key that is found leaves the table untouched.
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?").arg(column, table), dao::dbOpenDynaset, 0,
                                         {vb::Variant(key)});
    if (rs.EOF()) {
        rs.AddNew();
        rs[column] = vb::Variant(key);
        rs.Update();
    }
    rs.Close();
}

// Serves both a new and an edited row, so the caller calls AddNew or Edit before it and Update
// after it. Wybrany is cleared in both cases.
void writeCar(dao::Recordset &rs, const Samochod &car)
{
    rs[QStringLiteral("MARKA")] = vb::Variant(car.StoredMarka());
    rs[QStringLiteral("REJESTRACJA")] = vb::Variant(car.rejestracja);
    rs[QStringLiteral("POJEMNOSC")] = vb::Variant(car.pojemnosc);
    rs[QStringLiteral("CenaKM")] = vb::Variant(car.cenaKm);
    rs[QStringLiteral("WLASCICIEL")] = vb::Variant(car.wlasciciel);
    rs[QStringLiteral("Wybrany")] = vb::Variant(false);
}

// Inside the save's transaction: the car added, or rewritten with Rewrite.
void storeCar(dao::Database db, const Samochod &car, bool listed, CarChange change)
{
    // A car not yet listed is added whatever the answer was. A listed one is left alone for None
    // and Restore, and only Rewrite goes on to overwrite it.
    if (listed && change != CarChange::Rewrite)
        return;
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM KM_samochody WHERE ") + CarWhere, dao::dbOpenDynaset, 0,
                                         carParams(car.marka, car.rejestracja));
    // The table is looked up again here, so the choice between adding and editing follows what it
    // holds inside the transaction, not what prepare saw earlier.
    if (rs.EOF())
        rs.AddNew();
    else
        rs.Edit();
    writeCar(rs, car);
    rs.Update();
    rs.Close();
}

// The checks every save of the record makes of the car before anything is written.
QString carProblem(const Samochod &car)
{
    // A make of spaces alone is refused, while an empty registration passes. A registration that
    // is too long is refused rather than cut, unlike the make.
    if (car.marka.trimmed().isEmpty())
        return QStringLiteral("Podaj markę samochodu.");
    if (car.rejestracja.size() > RejestracjaWidth)
        return QStringLiteral("Numer rejestracyjny może mieć najwyżej %1 znaków.").arg(RejestracjaWidth);
    return QString();
}

// What prepare hands to a save. With ready false the save returns out as it stands; with ready
// true, out.car is the car to use from then on, and listed and change tell storeCar what to do
// with the dictionary.
struct Prepared {
    RecordOutcome out;
    bool listed = false;
    CarChange change = CarChange::None;
    bool ready = false;
};

// What every save does before its transaction: the car's checks, the period, the question
// about a changed car. Nothing is written here.
Prepared prepare(const BooksContext &ctx, const Samochod &typed, bool changed, const std::function<CarChange()> &askChange,
                 std::optional<vb::Date> date)
{
    Prepared p;
    // Set before the checks, so a refused outcome also carries the car as it was typed.
    p.out.car = typed;
    if (QString problem = carProblem(typed); !problem.isEmpty()) {
        p.out.status = RecordStatus::Refused;
        p.out.message = problem;
        return p;
    }
    // SaveCarOnly passes no date, and then the closed period plays no part.
    if (date && !ctx.IsOpen(*date)) {
        p.out.status = RecordStatus::PeriodClosed;
        return p;
    }
    // The search is by the typed make and registration. When either was altered so that no listed
    // car matches, the car counts as new: it is added without a question.
    const std::optional<Samochod> stored = FindCar(ctx.db, typed.marka, typed.rejestracja);
    p.listed = stored.has_value();
    if (stored && changed) {
        // With no question to ask, a changed car rewrites the dictionary. Restore swaps the stored
        // car in, so the new row takes its capacity and rate; None keeps the typed values for the
        // row and leaves the dictionary as it is.
        p.change = askChange ? askChange() : CarChange::Rewrite;
        if (p.change == CarChange::Restore)
            p.out.car = *stored;
    }
    p.ready = true;
    return p;
}

// Starts from an empty outcome, so no number from the failed attempt is passed on; SaveTrip and
// SaveCost put the car back in themselves.
RecordOutcome failed(const vb::VbError &e)
{
    RecordOutcome out;
    out.status = RecordStatus::Failed;
    out.message = QStringLiteral("Zapis nie powiódł się, nic nie zostało zapisane.\n%1 (%2)").arg(e.Description()).arg(e.Number());
    return out;
}

// The number of the car's new row, read inside the transaction.
std::optional<std::int32_t> nextLpOrRefuse(dao::Database db, Rejestr r, const Samochod &car, RecordOutcome &out)
{
    const std::int32_t lp = NextLp(db, r, car);
    // LP is counted in 32 bits but stored through int16_t, so the limit has to be tested before
    // the number is narrowed. The refusal is written into the caller's outcome, which keeps its
    // car.
    if (lp > MaxLp) {
        out.status = RecordStatus::Refused;
        out.message = QStringLiteral("Numer pozycji %1 jest za duży (najwyżej %2).").arg(lp).arg(MaxLp);
        return std::nullopt;
    }
    return lp;
}

} // namespace

// An unknown code gives an empty text. A null owner in the table is read as 0 and therefore shows
// as "firma".
QString OwnerText(int owner)
{
    switch (owner) {
    case 0: return QStringLiteral("firma");
    case 1: return QStringLiteral("pracownik");
    case 2: return QStringLiteral("właściciel");
    }
    return QString();
}

QString TableOf(Rejestr r) { return r == Rejestr::Wyjazdy ? QStringLiteral("KM_ewid") : QStringLiteral("KM_koszty"); }

// Rounds to two decimals with halves going away from zero: 150 km at 0.5215 make 78.225, which
// becomes 78.23, where rounding halves to even would give 78.22.
vb::Currency TripValue(vb::Currency km, vb::Currency rate) { return vb::RoundHalfAwayFromZero(km * rate, 2); }

std::vector<Samochod> ReadCars(dao::Database db)
{
    std::vector<Samochod> out;
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM KM_samochody"), dao::dbOpenSnapshot, dao::dbReadOnly);
    for (; !rs.EOF(); rs.MoveNext()) {
        Samochod c;
        c.marka = textKmewid(rs, "MARKA");
        c.rejestracja = textKmewid(rs, "REJESTRACJA");
        c.pojemnosc = cur(rs, "POJEMNOSC");
        c.cenaKm = cur(rs, "CenaKM");
        const vb::Variant w = rs[QStringLiteral("WLASCICIEL")].Value();
        c.wlasciciel = w.isNull() ? 0 : std::int16_t(w.toInt());
        out.push_back(c);
    }
    rs.Close();
    return out;
}

std::vector<Trasa> ReadRoutes(dao::Database db)
{
    std::vector<Trasa> out;
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT TRASA, KM, CEL FROM KM_trasy"), dao::dbOpenSnapshot, dao::dbReadOnly);
    for (; !rs.EOF(); rs.MoveNext())
        out.push_back({textKmewid(rs, "TRASA"), cur(rs, "KM"), textKmewid(rs, "CEL")});
    rs.Close();
    return out;
}

QStringList ReadPurposes(dao::Database db) { return readColumnKmewid(db, QStringLiteral("KM_cele"), QStringLiteral("CEL")); }

QStringList ReadCostItems(dao::Database db) { return readColumnKmewid(db, QStringLiteral("KM_ZaCo"), QStringLiteral("ZaCo")); }

// Gives the car as the dictionary holds it, or nullopt when no row matches. prepare relies on that
// difference to tell a listed car from a new one.
std::optional<Samochod> FindCar(dao::Database db, const QString &marka, const QString &rejestracja)
{
    std::optional<Samochod> out;
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM KM_samochody WHERE ") + CarWhere, dao::dbOpenSnapshot,
                                         dao::dbReadOnly, carParams(marka, rejestracja));
    if (!rs.EOF()) {
        Samochod c;
        c.marka = textKmewid(rs, "MARKA");
        c.rejestracja = textKmewid(rs, "REJESTRACJA");
        c.pojemnosc = cur(rs, "POJEMNOSC");
        c.cenaKm = cur(rs, "CenaKM");
        const vb::Variant w = rs[QStringLiteral("WLASCICIEL")].Value();
        c.wlasciciel = w.isNull() ? 0 : std::int16_t(w.toInt());
        out = c;
    }
    rs.Close();
    return out;
}

// The maximum is taken over the car's rows of all years, and gaps are not filled: after 1, 2 and 7
// comes 8. SaveTrip and SaveCost call it inside their transaction, so the number and the row that
// uses it belong together.
std::int32_t NextLp(dao::Database db, Rejestr r, const Samochod &car)
{
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Max(LP) AS N FROM %1 WHERE ").arg(TableOf(r)) + CarWhere,
                                         dao::dbOpenSnapshot, dao::dbReadOnly, carParams(car.marka, car.rejestracja));
    // An aggregate without GROUP BY returns one row even when nothing matches, so no EOF test is
    // needed; null then means that the car has no numbered rows yet.
    const vb::Variant n = rs[QStringLiteral("N")].Value();
    rs.Close();
    return n.isNull() ? 1 : n.toLong() + 1;
}

// The month follows the rule of period: a positive one is that month, 0 the whole year, a negative
// one the months before it. Rows without a date fail both comparisons and don't appear.
std::vector<WierszEwidencji> ReadRowsOfPeriod(dao::Database db, Rejestr r, const QString &marka, const QString &rejestracja,
                                              int year, int month)
{
    std::vector<WierszEwidencji> out;
    const auto [from, to] = period(year, month);
    dao::Params params = carParams(marka, rejestracja);
    params.push_back(vb::Variant(from));
    params.push_back(vb::Variant(to));
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE ").arg(TableOf(r)) + CarWhere +
                                             QStringLiteral(" AND DATA >= ? AND DATA < ? ORDER BY LP"),
                                         dao::dbOpenSnapshot, dao::dbReadOnly, params);
    for (; !rs.EOF(); rs.MoveNext()) {
        WierszEwidencji w;
        const vb::Variant lp = rs[QStringLiteral("LP")].Value();
        w.lp = lp.isNull() ? 0 : lp.toLong();
        w.data = rs[QStringLiteral("DATA")].Value().toDate();
        w.pojemnosc = cur(rs, "POJEMNOSC");
        w.wartosc = cur(rs, "WARTOSC");
        // The two tables differ in these columns, so the fields of the other register keep their
        // defaults in the row.
        if (r == Rejestr::Wyjazdy) {
            w.cenaKm = cur(rs, "CenaKM");
            w.trasa = textKmewid(rs, "TRASA");
            w.km = cur(rs, "KM");
            w.cel = textKmewid(rs, "CEL");
        } else {
            w.faktura = textKmewid(rs, "FAKTURA");
            w.zaco = textKmewid(rs, "ZACO");
        }
        out.push_back(w);
    }
    rs.Close();
    return out;
}

// Trips stay in the order of LP. Costs are put in order of date, with LP deciding within a day:
// number 1 of 10 May and number 2 of 3 May come out as 2, 1.
std::vector<WierszEwidencji> ReadRows(dao::Database db, Rejestr r, const Samochod &car, int year)
{
    std::vector<WierszEwidencji> rows = ReadRowsOfPeriod(db, r, car.marka, car.rejestracja, year, 0);
    if (r == Rejestr::Koszty)
        std::stable_sort(rows.begin(), rows.end(), [](const WierszEwidencji &a, const WierszEwidencji &b) {
            return a.data < b.data || (a.data == b.data && a.lp < b.lp);
        });
    return rows;
}

// Takes the same month codes as ReadRowsOfPeriod, so month 3 sums March and -3 sums January and
// February. A range with no rows gives a null sum, returned as zero.
vb::Currency SumOfMonth(dao::Database db, Rejestr r, const QString &marka, const QString &rejestracja, int year, int month)
{
    const auto [from, to] = period(year, month);
    dao::Params params = carParams(marka, rejestracja);
    params.push_back(vb::Variant(from));
    params.push_back(vb::Variant(to));
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Sum(WARTOSC) AS S FROM %1 WHERE ").arg(TableOf(r)) + CarWhere +
                                             QStringLiteral(" AND DATA >= ? AND DATA < ?"),
                                         dao::dbOpenSnapshot, dao::dbReadOnly, params);
    const vb::Variant s = rs[QStringLiteral("S")].Value();
    rs.Close();
    return s.isNull() ? vb::Currency() : s.toCurrency();
}

std::array<vb::Currency, 12> SumsByMonth(dao::Database db, Rejestr r, const QString &marka, const QString &rejestracja, int year)
{
    // Starts at zero, so a month without rows needs no special care. January is at index 0: a sum
    // dated 15 March is added to out[2].
    std::array<vb::Currency, 12> out{};
    const auto [from, to] = period(year, 0);
    dao::Params params = carParams(marka, rejestracja);
    params.push_back(vb::Variant(from));
    params.push_back(vb::Variant(to));
    // Grouped by the day as stored (a few hundred groups), the months added up here: a month
    // worked out of every row's date inside the query costs more than the whole read.
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT DATA, Sum(WARTOSC) AS S FROM %1 WHERE ").arg(TableOf(r)) +
                                             CarWhere + QStringLiteral(" AND DATA >= ? AND DATA < ? GROUP BY DATA"),
                                         dao::dbOpenSnapshot, dao::dbReadOnly, params);
    for (; !rs.EOF(); rs.MoveNext()) {
        const vb::Variant d = rs[QStringLiteral("DATA")].Value(), sum = rs[QStringLiteral("S")].Value();
        if (!d.isNull() && !sum.isNull())
            out[std::size_t(d.toDate().month() - 1)] += sum.toCurrency();
    }
    rs.Close();
    return out;
}

// The blank fields are refused before prepare runs, so the user isn't asked about a changed car
// for a trip that can't be saved. The trimming serves the test only; the texts are stored with
// their spaces.
RecordOutcome SaveTrip(const BooksContext &ctx, const Samochod &car, bool changed, const std::function<CarChange()> &askChange,
                       const Wyjazd &trip)
{
    if (trip.trasa.trimmed().isEmpty() || trip.cel.trimmed().isEmpty()) {
        RecordOutcome out;
        out.status = RecordStatus::Refused;
        out.message = QStringLiteral("To pole nie może być puste");
        return out;
    }
    Prepared p = prepare(ctx, car, changed, askChange, trip.data);
    if (!p.ready)
        return p.out;
    // Refers to the car inside p.out, typed or restored, and stays valid in the catch block
    // because p is declared outside the try.
    const Samochod &used = p.out.car;
    try {
        dao::Transaction tx(ctx.db);
        const std::optional<std::int32_t> lp = nextLpOrRefuse(ctx.db, Rejestr::Wyjazdy, used, p.out);
        // Leaves before the first write, with the refusal already set in p.out.
        if (!lp)
            return p.out;
        storeCar(ctx.db, used, p.listed, p.change);
        // Cut once and used throughout, so the dictionaries and the trip row hold the same text.
        // Searching with an uncut route would miss its stored form and add it again.
        const QString route = trip.trasa.left(TrasaWidth);
        const QString purpose = trip.cel.left(CelWidth);
        {
            dao::Recordset rs = ctx.db.OpenRecordset(QStringLiteral("SELECT * FROM KM_trasy WHERE TRASA = ?"), dao::dbOpenDynaset, 0,
                                                     {vb::Variant(route)});
            if (rs.EOF())
                rs.AddNew();
            else
                rs.Edit();
            rs[QStringLiteral("TRASA")] = vb::Variant(route);
            // The route remembers the distance and the purpose of the latest trip saved on it: a
            // second trip on a known route overwrites both.
            rs[QStringLiteral("KM")] = vb::Variant(trip.km);
            rs[QStringLiteral("CEL")] = vb::Variant(purpose);
            rs.Update();
            rs.Close();
        }
        addToDictionary(ctx.db, QStringLiteral("KM_cele"), QStringLiteral("CEL"), purpose);
        dao::Recordset rs = ctx.db.OpenRecordset(QStringLiteral("KM_ewid"), dao::dbOpenTable);
        rs.AddNew();
        rs[QStringLiteral("LP")] = vb::Variant(std::int16_t(*lp));
        // The time of day is dropped, so trips of one day share one value and SumsByMonth can
        // group by it.
        rs[QStringLiteral("DATA")] = vb::Variant(trip.data.dateOnly());
        rs[QStringLiteral("MARKA")] = vb::Variant(used.StoredMarka());
        rs[QStringLiteral("REJESTRACJA")] = vb::Variant(used.rejestracja);
        // The row keeps its own copy of the capacity and the rate. A later change in the car
        // dictionary doesn't alter it, and WARTOSC still agrees with the rate beside it.
        rs[QStringLiteral("POJEMNOSC")] = vb::Variant(used.pojemnosc);
        rs[QStringLiteral("CenaKM")] = vb::Variant(used.cenaKm);
        rs[QStringLiteral("TRASA")] = vb::Variant(route);
        rs[QStringLiteral("KM")] = vb::Variant(trip.km);
        rs[QStringLiteral("CEL")] = vb::Variant(purpose);
        rs[QStringLiteral("WARTOSC")] = vb::Variant(TripValue(trip.km, used.cenaKm));
        rs[QStringLiteral("KSIEGOWANE")] = vb::Variant(false);
        rs.Update();
        rs.Close();
        tx.Commit();
        // Set only after Commit has returned; an error in Commit itself goes to the catch block
        // and is reported as a failure.
        p.out.status = RecordStatus::Saved;
        p.out.lp = *lp;
        return p.out;
    } catch (const vb::VbError &e) {
        RecordOutcome out = failed(e);
        out.car = used;
        return out;
    }
}

// Follows the same path as SaveTrip, but numbers its rows in KM_koszty apart from the trips and
// takes the amount as given instead of computing it.
RecordOutcome SaveCost(const BooksContext &ctx, const Samochod &car, bool changed, const std::function<CarChange()> &askChange,
                       const Koszt &cost)
{
    if (cost.faktura.trimmed().isEmpty() || cost.zaco.trimmed().isEmpty()) {
        RecordOutcome out;
        out.status = RecordStatus::Refused;
        out.message = QStringLiteral("To pole nie może być puste");
        return out;
    }
    // An invoice number that is too long is refused, because a shortened one would name a
    // different document; the cost item below is merely cut to its width.
    if (cost.faktura.size() > FakturaWidth) {
        RecordOutcome out;
        out.status = RecordStatus::Refused;
        out.message = QStringLiteral("Numer faktury może mieć najwyżej %1 znaków.").arg(FakturaWidth);
        return out;
    }
    Prepared p = prepare(ctx, car, changed, askChange, cost.data);
    if (!p.ready)
        return p.out;
    const Samochod &used = p.out.car;
    try {
        dao::Transaction tx(ctx.db);
        const std::optional<std::int32_t> lp = nextLpOrRefuse(ctx.db, Rejestr::Koszty, used, p.out);
        if (!lp)
            return p.out;
        storeCar(ctx.db, used, p.listed, p.change);
        const QString item = cost.zaco.left(ZaCoWidth);
        addToDictionary(ctx.db, QStringLiteral("KM_ZaCo"), QStringLiteral("ZaCo"), item);
        dao::Recordset rs = ctx.db.OpenRecordset(QStringLiteral("KM_koszty"), dao::dbOpenTable);
        rs.AddNew();
        rs[QStringLiteral("LP")] = vb::Variant(std::int16_t(*lp));
        rs[QStringLiteral("DATA")] = vb::Variant(cost.data.dateOnly());
        rs[QStringLiteral("MARKA")] = vb::Variant(used.StoredMarka());
        rs[QStringLiteral("REJESTRACJA")] = vb::Variant(used.rejestracja);
        rs[QStringLiteral("POJEMNOSC")] = vb::Variant(used.pojemnosc);
        rs[QStringLiteral("FAKTURA")] = vb::Variant(cost.faktura);
        rs[QStringLiteral("ZACO")] = vb::Variant(item);
        rs[QStringLiteral("WARTOSC")] = vb::Variant(cost.wartosc);
        rs[QStringLiteral("KSIEGOWANE")] = vb::Variant(false);
        rs.Update();
        rs.Close();
        tx.Commit();
        p.out.status = RecordStatus::Saved;
        p.out.lp = *lp;
        return p.out;
    } catch (const vb::VbError &e) {
        RecordOutcome out = failed(e);
        out.car = used;
        return out;
    }
}

// Saves the dictionary entry without a trip or a cost, so there is neither a date to check nor a
// number to give. For a listed car that wasn't changed storeCar writes nothing, and the outcome is
// still Saved.
RecordOutcome SaveCarOnly(const BooksContext &ctx, const Samochod &car, bool changed, const std::function<CarChange()> &askChange)
{
    Prepared p = prepare(ctx, car, changed, askChange, std::nullopt);
    if (!p.ready)
        return p.out;
    try {
        dao::Transaction tx(ctx.db);
        storeCar(ctx.db, p.out.car, p.listed, p.change);
        tx.Commit();
        p.out.status = RecordStatus::Saved;
        return p.out;
    } catch (const vb::VbError &e) {
        return failed(e);
    }
}

// Looks for LP only among the car's rows of the given year, deletes it and closes the gap in the
// numbers of that year. An early return leaves the transaction uncommitted and nothing deleted.
DeleteStatus DeleteRow(dao::Database db, Rejestr r, const Samochod &car, int year, std::int32_t lp)
{
    const auto [from, to] = period(year, 0);
    const QString table = TableOf(r);
    dao::Params params = carParams(car.marka, car.rejestracja);
    params.push_back(vb::Variant(from));
    params.push_back(vb::Variant(to));
    const QString where = CarWhere + QStringLiteral(" AND DATA >= ? AND DATA < ?");
    // The search and the deletion have one more placeholder, for LP, and use del; the renumbering
    // reads the whole year and uses params without it.
    dao::Params del = params;
    del.push_back(vb::Variant(lp));
    dao::Transaction tx(db);
    // Under the transaction's lock: the closed period as the settings hold it now, and the dates
    // of the rows to go. A row of a closed month was posted with its month: it stays.
    const common::ClosedPeriod closed = common::ReadClosedPeriod();
    bool found = false;
    {
        dao::Recordset dates = db.OpenRecordset(QStringLiteral("SELECT DATA FROM %1 WHERE ").arg(table) + where + QStringLiteral(" AND LP = ?"),
                                                dao::dbOpenSnapshot, dao::dbReadOnly, del);
        // Goes through every row with this number, since one in a closed month is enough to stop
        // the deletion of them all.
        for (; !dates.EOF(); dates.MoveNext()) {
            found = true;
            if (!common::IsDateInOpenPeriod(dates[QStringLiteral("DATA")].Value().toDate(), year, closed.year, closed.month))
                return DeleteStatus::PeriodClosed;
        }
    }
    if (!found)
        return DeleteStatus::NoRow;
    // Uses the same condition and values as the check above, so what is deleted is what was
    // checked.
    db.Execute(QStringLiteral("DELETE * FROM %1 WHERE ").arg(table) + where + QStringLiteral(" AND LP = ?"), dao::dbFailOnError, del);
    const int firstOpen = FirstOpenMonth(year, closed);
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT LP, DATA FROM %1 WHERE ").arg(table) + where + QStringLiteral(" ORDER BY LP"),
                                         dao::dbOpenDynaset, 0, params);
    // Nothing is left to number when the last row of the year has gone, and MoveFirst below needs
    // at least one row.
    if (!rs.EOF()) {
        const vb::Variant first = rs[QStringLiteral("LP")].Value();
        // Counting starts from the lowest number left: deleting 5 from 4, 5, 6, 7 gives 4, 5, 6,
        // while deleting 4 leaves 5, 6, 7 as they are. A first number that is null or not positive
        // starts the count at 1.
        const std::int32_t start = !first.isNull() && first.toLong() > 0 ? first.toLong() : 1;
        // A row of a closed month keeps its number: when the new numbers would change one, none
        // is given.
        bool keepsClosed = true;
        // A trial run that writes nothing. With March the first open month, 1 in January, 2 in
        // February and 4 in March pass, and 4 becomes 3. Were that 4 dated February, it would have
        // to become 3 as well, so the gap stays.
        for (std::int32_t next = start; keepsClosed && !rs.EOF(); rs.MoveNext(), ++next) {
            const vb::Variant lpNow = rs[QStringLiteral("LP")].Value(), date = rs[QStringLiteral("DATA")].Value();
            const bool closedRow = date.isNull() || date.toDate().month() < firstOpen;
            keepsClosed = !closedRow || (!lpNow.isNull() && lpNow.toLong() == next);
        }
        if (keepsClosed) {
            // The trial run has moved to the end, so the writing pass must go back to the first
            // row and count again from the same start.
            rs.MoveFirst();
            for (std::int32_t next = start; !rs.EOF(); rs.MoveNext(), ++next) {
                rs.Edit();
                rs[QStringLiteral("LP")] = vb::Variant(std::int16_t(next));
                rs.Update();
            }
        }
    }
    rs.Close();
    tx.Commit();
    // Returned whether or not the rows were renumbered; a caller that shows LP has to read the
    // rows again.
    return DeleteStatus::Deleted;
}

// Removes the car from the dictionary only. Its trips and costs stay, still found by make and
// registration, and the next save for the car adds it again. Errors go to the caller as VbError.
void DeleteCar(dao::Database db, const QString &marka, const QString &rejestracja)
{
    db.Execute(QStringLiteral("DELETE * FROM KM_samochody WHERE ") + CarWhere, dao::dbFailOnError, carParams(marka, rejestracja));
}

// Only lays out the line; both sums are passed in ready, so the caller decides which car and year
// they cover.
QString MonthTotalsText(int month, vb::Currency trips, vb::Currency costs)
{
    return QStringLiteral("Miesiąc: ") + common::GetMonthName(month) + QStringLiteral("   Ewidencja: ") +
           common::FormatCurrency(vb::Variant(trips)) + QStringLiteral("   Koszty: ") + common::FormatCurrency(vb::Variant(costs));
}

} // namespace lidrano::mileage
