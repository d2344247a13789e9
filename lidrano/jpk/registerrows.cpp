/*
 * Reads register rows and turns their columns into checked values for the XML writer. A RowPass
 * walks the query, the small readers map empty columns to fixed values, and the Row functions
 * throw a JpkError naming the register and the entry when a value cannot be written. For sales,
 * SaleAmountColumns, ReadSaleAmounts and WriteSaleAmounts belong together: the first sets the
 * column order, the second sorts the amounts into fields by position, and the third rounds and
 * writes them.
 */
#include "lidrano/jpk/registerrows.h"
#include "common/dbhelpers.h"
#include "common/dictionaries.h"
#include "common/formhelpers.h"
#include "common/money.h"
#include "lidrano/jpk/v7computation.h"
#include "platform/vb/rounding.h"
#include "platform/vb/vbfunc.h"

namespace lidrano::jpk {

using vb::Currency;
using vb::Variant;

RowPass::RowPass(dao::Database &db, const QStringList &columns, const QString &rest, const dao::Params &params)
    : rs_(db.OpenRecordset(QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), rest),
                           dao::dbOpenSnapshot, dao::dbForwardOnly, params))
{
    // The fields once: each reads the current row.
    for (int i = 0; i < int(columns.size()); ++i)
        fields_.push_back(rs_[i]);
}

RowPass::~RowPass() { rs_.Close(); }

// The names are read as Latin-1, so a column name with letters outside that set cannot be passed
// here.
QStringList Bracketed(std::initializer_list<const char *> columns)
{
    QStringList out;
    for (const char *c : columns)
        out << QStringLiteral("[%1]").arg(QString::fromLatin1(c));
    return out;
}

int Flag(const Variant &v) { return v.isNull() || v.isEmpty() ? -1 : vb::CInt(v); }

Currency Amount(const Variant &v) { return common::NullToZero(v); }

std::optional<vb::Date> ColumnDate(const Variant &v)
{
    if (v.isNull() || v.isEmpty())
        return std::nullopt;
    return vb::CDate(v).dateOnly();
}

// Changes the caller's amount as well as returning it. With a Scale of 10000, 12.3450 is raw
// 123450; the remainder by 100 is 50, so it becomes 12.35, while 12.3400 is left alone.
XmlValue AmountValue(Currency &c)
{
    // Most amounts hold whole grosze already.
    if (c.raw() % (Currency::Scale / 100) != 0)
        c = vb::RoundHalfAwayFromZero(c, 2);
    return XmlValue::Amount(c);
}

QString BareTaxNumber(const Variant &nip)
{
    QString t = XmlText(common::RemoveDashes(common::NullToEmpty(nip)));
    // Most numbers hold no blank.
    for (const QChar c : t)
        if (c.isSpace()) {
            t.removeIf([](QChar x) { return x.isSpace(); });
            break;
        }
    return t;
}

// Blanks, control characters, surrogates and U+FFFE and U+FFFF count as nothing, so a text made
// only of characters outside the basic plane is empty too.
bool EmptyToken(const QString &t)
{
    for (const QChar c : t)
        if (!c.isSpace() && c.unicode() >= 0x20 && !c.isSurrogate() && c.unicode() < 0xFFFE)
            return false;
    return true;
}

const QString SalesRegisterName = QStringLiteral("Ewidencja sprzedaży");
const QString PurchaseRegisterName = QStringLiteral("Ewidencja zakupów");

void RowError(const QString &registerName, const Variant &lp, const QString &what)
{
    throw JpkError(QStringLiteral("%1, wpis nr %2: %3. Popraw wpis w ewidencji i zapisz plik ponownie.")
                       .arg(registerName, common::NullToEmpty(lp), what));
}

XmlValue RowDocument(const QString &registerName, const Variant &lp, const Variant &number)
{
    const QString t = common::NullToEmpty(number);
    if (EmptyToken(t))
        RowError(registerName, lp, QStringLiteral("brak numeru dowodu"));
    return XmlValue::Token(t);
}

int RowDocumentType(const QString &registerName, const Variant &lp, const Variant &type)
{
    // A stored -1 reads the same as an empty column and also gives 0.
    const int t = Flag(type);
    if (t == -1)
        return 0;
    if (t < 0 || t > 3)
        RowError(registerName, lp, QStringLiteral("nieznany typ dokumentu (%1)").arg(t));
    return t;
}

XmlValue RowDate(const QString &registerName, const Variant &lp, const std::optional<vb::Date> &d, const QString &which,
                 const DateRange &range)
{
    if (!d)
        RowError(registerName, lp, QStringLiteral("brak daty ") + which);
    const QDate q = d->toQDate();
    if (q < range.from || q > range.to)
        RowError(registerName, lp,
                 QStringLiteral("data %1 %2 jest spoza zakresu, który przyjmuje plik").arg(which, common::FormatDate(*d)));
    return XmlValue::Day(*d);
}

// total is passed by value, so the rounding in AmountValue does not reach the caller's running
// sum.
void WriteControl(XmlWriter &x, const char *name, const char *countName, std::int64_t rows, const char *taxName, Currency total)
{
    x.start(QString::fromLatin1(name));
    x.element(QString::fromLatin1(countName), XmlValue::Number(rows));
    x.element(QString::fromLatin1(taxName), AmountValue(total));
    x.end();
}

namespace {

// Offsets from the position of the first sales column. They must follow the order of the names in
// SaleAmountColumns: the static_assert there catches a changed count, but not two names swapped.
enum K {
    KIntraSupply, KArt100, KOutside, KReverseCharge, KExempt, KAbroad, KDomestic, KN1, KV1, KN2, KV2, KN4, KV4, KRate4,
    KN23, KV23, KN8, KV8, KN5, KV5
};

} // namespace

QStringList SaleAmountColumns()
{
    static_assert(KV5 + 1 == SaleAmountColumnCount);
    return Bracketed({"dostawa_ww", "Art100", "DostawaPoza", "OoSprz", "sprz_zw", "netto0_exp", "netto0_kraj", "Netto1", "Vat1",
                      "Netto2", "Vat2", "Netto4", "Vat4", "stawka4", "Netto_23", "Vat_23", "Netto_8", "Vat_8", "Netto_5", "Vat_5"});
}

// The position p lets a query put other columns before these twenty. K_13 is set only for a
// nonzero domestic amount; without the intra mark it holds that amount when OoSprz is 0, and zero
// otherwise.
SaleAmounts ReadSaleAmounts(const RowPass &r, int p)
{
    SaleAmounts k;
    // Marks are compared with exact values, so an empty Art100, read as -1, sends the amount
    // abroad to none of K_11, K_12, K_21 and K_22.
    const int intra = Flag(r[p + KIntraSupply]), art100 = Flag(r[p + KArt100]), outside = Flag(r[p + KOutside]);
    const Currency abroad = Amount(r[p + KAbroad]), domestic = Amount(r[p + KDomestic]);
    k.k10 = Amount(r[p + KExempt]);
    k.k11 = outside == 1 && intra == 0 && (art100 == 0 || art100 == 1) ? abroad : Currency();
    // K_12 is a part of K_11, not an alternative: 500 abroad with DostawaPoza 1, dostawa_ww 0 and
    // Art100 1 gives 500 in both.
    k.k12 = outside == 1 && intra == 0 && art100 == 1 ? abroad : Currency();
    k.k21 = intra == 1 && art100 == 0 ? abroad : Currency();
    k.k22 = intra == 0 && outside == 0 && art100 == 0 ? abroad : Currency();
    // A domestic 0 % amount is never dropped; a reverse-charge sale shows it in its own field.
    if (intra == 0 && domestic != Currency())
        k.k13 = Flag(r[p + KReverseCharge]) == 0 ? domestic : Currency();
    else if (domestic != Currency())
        k.k13 = domestic;
    // The free rate goes to the fields of its rate.
    k.k15 = Amount(r[p + KN5]);
    k.k16 = Amount(r[p + KV5]);
    k.k17 = Amount(r[p + KN2]) + Amount(r[p + KN8]);
    k.k18 = Amount(r[p + KV2]) + Amount(r[p + KV8]);
    k.k19 = Amount(r[p + KN1]) + Amount(r[p + KN23]);
    k.k20 = Amount(r[p + KV1]) + Amount(r[p + KV23]);
    // Class 8 goes to K_17 and K_18, class 23 to K_19 and K_20, and any other class to K_15 and
    // K_16. With class 8, Netto4 100 and Vat4 8 add 100 to K_17 and 8 to K_18.
    const int rateClass = RateClass(common::NullToEmpty(r[p + KRate4]));
    (rateClass == 8 ? k.k17 : rateClass == 23 ? k.k19 : k.k15) += Amount(r[p + KN4]);
    (rateClass == 8 ? k.k18 : rateClass == 23 ? k.k20 : k.k16) += Amount(r[p + KV4]);
    return k;
}

// Each amount is rounded after its columns were added up, and k keeps the rounded values, so
// totals summed from k afterwards match the rows written.
void WriteSaleAmounts(XmlWriter &x, SaleAmounts &k)
{
    x.element(QStringLiteral("K_10"), AmountValue(k.k10));
    x.element(QStringLiteral("K_11"), AmountValue(k.k11));
    x.element(QStringLiteral("K_12"), AmountValue(k.k12));
    if (k.k13)
        x.element(QStringLiteral("K_13"), AmountValue(*k.k13));
    x.element(QStringLiteral("K_15"), AmountValue(k.k15));
    x.element(QStringLiteral("K_16"), AmountValue(k.k16));
    x.element(QStringLiteral("K_17"), AmountValue(k.k17));
    x.element(QStringLiteral("K_18"), AmountValue(k.k18));
    x.element(QStringLiteral("K_19"), AmountValue(k.k19));
    x.element(QStringLiteral("K_20"), AmountValue(k.k20));
    x.element(QStringLiteral("K_21"), AmountValue(k.k21));
    x.element(QStringLiteral("K_22"), AmountValue(k.k22));
}

} // namespace lidrano::jpk
