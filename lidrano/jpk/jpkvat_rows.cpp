#include "lidrano/jpk/jpkvat_rows.h"
#include "common/dbhelpers.h"
#include "common/dictionaries.h"
#include "common/yeartables.h"
#include "lidrano/books/tablenames.h"
#include "lidrano/declarations/vatperiodfigures.h"
#include "lidrano/jpk/registerrows.h"
#include "platform/vb/rounding.h"
#include <initializer_list>
#include <optional>
#include <utility>

namespace lidrano::jpk {

namespace {

using vb::Currency;
using vb::Variant;

struct Context {
    XmlWriter *x;
    dao::Database db;
    const JpkVatRowParams &p;
    JpkVatTotals totals;

    bool third() const { return p.layout == VatLayout::Third; }
    QString table(const char *base) const { return common::YearTableName(QString::fromLatin1(base), p.taxYear); }
    // The (2) layout lists the rows by their numbers in the register.
    QString order() const { return third() ? QStringLiteral("id") : QStringLiteral("lp, id"); }
    // The dates the layout's schema takes for a row.
    DateRange range() const
    {
        return third() ? DateRange{QDate(2006, 1, 1), QDate(2030, 1, 1)} : DateRange{QDate(1900, 1, 1), QDate(2030, 12, 31)};
    }
};

// The columns every row's head reads, at the start of each query: its number in the register,
// the partner, the document, and the date the row is dated by.
enum H { HLp, HNip, HName, HStreet, HPostalCode, HTown, HDocument, HDate, HColumns };

QStringList headColumns(const char *date)
{
    return Bracketed({"lp", "kontrahent_nip", "kontrahent_nazwa", "kontrahent_ulica", "kontrahent_kod", "kontrahent_miasto",
                      "Nr_dowodu", date});
}

struct Elements {
    const char *row, *lp, *number, *name, *address, *document;
};
const Elements SaleElements{"SprzedazWiersz", "LpSprzedazy", "NrKontrahenta", "NazwaKontrahenta", "AdresKontrahenta", "DowodSprzedazy"};
const Elements PurchaseElements{"ZakupWiersz", "LpZakupu", "NrDostawcy", "NazwaDostawcy", "AdresDostawcy", "DowodZakupu"};

QString l1(const char *name) { return QString::fromLatin1(name); }

// The partner's number without its dashes and blanks; a foreign number keeps its country
// prefix (these layouts have no element for the country), a Polish one is the bare number.
// "brak" when there is none.
XmlValue partnerNumber(const Variant &nip)
{
    QString t = BareTaxNumber(nip);
    if (t.startsWith(QStringLiteral("PL"), Qt::CaseInsensitive))
        t.remove(0, 2);
    return XmlValue(t.isEmpty() ? QStringLiteral("brak") : t);
}

// Street, postal code and town as typed, joined by ", " in the (3) layout and by a blank in the
// (2). With all three empty a row of the sales register says "brak" in the (3) layout, while a
// row made from the purchase register keeps the separators alone; the (2) layout, whose schema
// would not take its blanks alone, says "0".
XmlValue address(const Context &k, const RowPass &r, bool salesRegister)
{
    const QString street = common::NullToEmpty(r[HStreet]), code = common::NullToEmpty(r[HPostalCode]),
                  town = common::NullToEmpty(r[HTown]);
    if (EmptyToken(street) && EmptyToken(code) && EmptyToken(town)) {
        if (!k.third())
            return XmlValue(QStringLiteral("0"));
        if (salesRegister)
            return XmlValue(QStringLiteral("brak"));
    }
    const QString sep = k.third() ? QStringLiteral(", ") : QStringLiteral(" ");
    return XmlValue(street + sep + code + sep + town);
}

// The output tax on an acquisition or a reverse-charge purchase worked out from its net: 23 %
// whatever rate the row carries, the net taken to a Double and back to four decimals.
Currency net23(Currency net) { return Currency::fromDouble(net.toDouble() * 0.23); }

// A reverse-charge purchase's tax: its own VAT, or without one 23 % of its net to the grosz.
Currency reverseChargeTax(Currency net, Currency vat)
{
    return vat != Currency() ? vat : vb::RoundHalfAwayFromZero(net23(net), 2);
}

// Opens a row: its number in the file, the partner, the document. The caller writes the dates
// and the amounts and closes it.
void head(Context &k, const Elements &e, const RowPass &r, std::int64_t number, const XmlValue &document,
          bool salesRegister = false)
{
    XmlWriter &x = *k.x;
    x.start(l1(e.row));
    if (!k.third())
        x.attribute(QStringLiteral("typ"), QStringLiteral("G"));
    x.element(l1(e.lp), XmlValue::Number(number));
    x.element(l1(e.number), partnerNumber(r[HNip]));
    const QString name = common::NullToEmpty(r[HName]);
    x.element(l1(e.name), EmptyToken(name) ? XmlValue(QStringLiteral("brak")) : XmlValue::Token(name));
    x.element(l1(e.address), address(k, r, salesRegister));
    x.element(l1(e.document), document);
}

// The amounts of a row, each rounded to the grosz where it is given: in the (3) layout the given
// elements alone, in the (2) layout every element from K_<first> to K_<last>, the others "0.00".
void amounts(Context &k, int first, int last, std::initializer_list<std::pair<int, Currency *>> given)
{
    XmlWriter &x = *k.x;
    if (k.third()) {
        for (const auto &[n, amount] : given)
            x.element(QStringLiteral("K_%1").arg(n), AmountValue(*amount));
        return;
    }
    for (int n = first; n <= last; ++n) {
        Currency *amount = nullptr;
        for (const auto &[m, c] : given)
            if (m == n)
                amount = c;
        x.element(QStringLiteral("K_%1").arg(n), amount ? AmountValue(*amount) : XmlValue(QStringLiteral("0.00")));
    }
}

// ---- Sales register rows
enum S { SSaleDate = HColumns, SAmounts, SNetTotal = SAmounts + SaleAmountColumnCount, SReverseCharge };

void registerRows(Context &k)
{
    QStringList columns = headColumns("data_zdarzenia") << Bracketed({"data_transakcji"});
    columns << SaleAmountColumns() << Bracketed({"netto_razem", "OoSprz"});
    // The (3) layout leaves out the rows of fiscal-till reports.
    const QString fiscal = k.third() ? QStringLiteral(" AND raport_fisk=0") : QString();
    RowPass r(k.db, columns,
              QStringLiteral("%1 WHERE rok=? AND miesiac=?%2 ORDER BY %3")
                  .arg(k.table(yeartable::ewidsprz_vat), fiscal, k.order()),
              {k.p.taxYear, k.p.month});
    for (; !r.atEnd(); r.next()) {
        XmlWriter &x = *k.x;
        const Variant lp = r[HLp];
        const XmlValue document = RowDocument(SalesRegisterName, lp, r[HDocument]);
        const XmlValue issued = RowDate(SalesRegisterName, lp, ColumnDate(r[HDate]), QStringLiteral("wystawienia"), k.range());
        SaleAmounts sa = ReadSaleAmounts(r, SAmounts);
        // A sale on which the buyer owes the tax.
        Currency k31 = Flag(r[SReverseCharge]) == 1 ? Amount(r[SNetTotal]) : Currency();
        head(k, SaleElements, r, ++k.totals.salesRows, document, true);
        x.element(QStringLiteral("DataWystawienia"), issued);
        // The date the delivery was completed, when it is not the date of the row.
        if (const std::optional<vb::Date> sold = ColumnDate(r[SSaleDate]); sold && *sold != ColumnDate(r[HDate]))
            x.element(QStringLiteral("DataSprzedazy"),
                      RowDate(SalesRegisterName, lp, sold, QStringLiteral("zakończenia dostawy"), k.range()));
        if (k.third()) {
            WriteSaleAmounts(x, sa);
            x.element(QStringLiteral("K_31"), AmountValue(k31));
        } else {
            Currency k13 = sa.k13.value_or(Currency());
            amounts(k, 10, 39,
                    {{10, &sa.k10}, {11, &sa.k11}, {12, &sa.k12}, {13, &k13}, {15, &sa.k15}, {16, &sa.k16}, {17, &sa.k17},
                     {18, &sa.k18}, {19, &sa.k19}, {20, &sa.k20}, {21, &sa.k21}, {22, &sa.k22}, {31, &k31}});
        }
        x.end();
        // Each row's tax once: what its tax elements show.
        k.totals.outputTax += sa.k16 + sa.k18 + sa.k20;
    }
}

// ---- Sales rows from the purchase register
enum P { PKind = HColumns, PNet, PVat };

// The output tax of the one sales row a purchase gives, by the block its kind sends it to: an
// intra-Community acquisition 23 % of its net in the (3) layout and its own VAT in the (2), an
// import of services its own VAT, a purchase on which the buyer owes the tax its own VAT or 23 %
// of its net. The purchase rows deduct the same tax for a purchase on which the buyer owes it.
Currency outputTaxOf(const Context &k, int kind, Currency net, Currency vat)
{
    if (kind == 1 || (k.third() && kind == 5))
        return k.third() ? net23(net) : vat;
    if (kind == 3 || kind == 7)
        return vat;
    return reverseChargeTax(net, vat);
}

struct Block {
    QString condition;
    int kNet, kTax;
};

void salesRowsFromPurchases(Context &k)
{
    const bool t = k.third();
    // A purchase goes into one block only: the reverse charge takes the kinds without a block.
    const Block blocks[] = {
        {t ? QStringLiteral("(RODZAJ_WNT=1 OR RODZAJ_WNT=5)") : QStringLiteral("RODZAJ_WNT=1"), 23, 24},
        {t ? declarations::ReverseChargeCondition({1, 3, 5, 7}) : declarations::ReverseChargeCondition({1, 3, 7}), 34, 35},
        {QStringLiteral("RODZAJ_WNT=3"), 27, 28},
        {QStringLiteral("RODZAJ_WNT=7"), 29, 30},
    };
    for (const Block &b : blocks) {
        RowPass r(k.db, headColumns("data_zdarzenia") << Bracketed({"RODZAJ_WNT", "netto_razem", "vat_razem"}),
                  QStringLiteral("%1 WHERE rok=? AND miesiac=? AND %2 ORDER BY %3")
                      .arg(k.table(yeartable::ewidzak_vat), b.condition, k.order()),
                  {k.p.taxYear, k.p.month});
        for (; !r.atEnd(); r.next()) {
            const Variant lp = r[HLp];
            const XmlValue document = RowDocument(PurchaseRegisterName, lp, r[HDocument]);
            const XmlValue issued =
                RowDate(PurchaseRegisterName, lp, ColumnDate(r[HDate]), QStringLiteral("odliczenia VAT"), k.range());
            const int kind = Flag(r[PKind]);
            Currency net = Amount(r[PNet]);
            Currency tax = outputTaxOf(k, kind, net, Amount(r[PVat]));
            // An acquisition of means of transport (art. 103) shows its tax again in K_38: it is
            // paid apart, so the file's total leaves it out.
            const bool art103 = t && b.kNet == 23 && kind == 5;
            Currency k38 = tax;
            head(k, SaleElements, r, ++k.totals.salesRows, document);
            k.x->element(QStringLiteral("DataWystawienia"), issued);
            if (art103)
                amounts(k, 10, 39, {{b.kNet, &net}, {b.kTax, &tax}, {38, &k38}});
            else
                amounts(k, 10, 39, {{b.kNet, &net}, {b.kTax, &tax}});
            k.x->end();
            k.totals.outputTax += tax;
            if (art103)
                k.totals.outputTax -= k38;
        }
    }
}

// ---- Purchase rows
// After the head: the date of the entry (DataWplywu), the kind, the marks, the totals, the
// deducted VAT, then the nets and the taxes of the rate columns (the other rates' rows 4, 2 and
// 1, then 5, 8 and 23 %).
enum Z { ZEntryDate = HColumns, ZKind, ZOo, ZDescription, ZNetTotal, ZVatTotal, ZDeducted, ZNet, ZVat = ZNet + 6 };

bool reverseCharge(const RowPass &r) { return Amount(r[ZKind]) == Currency::fromUnits(4) || Flag(r[ZOo]) == 1; }

Currency half(Currency c) { return Currency::fromDouble(c.toDouble() / 2); }

void purchaseRow(Context &k, const RowPass &r, std::int64_t number, bool withReverseCharge)
{
    const Variant lp = r[HLp];
    const XmlValue document = RowDocument(PurchaseRegisterName, lp, r[HDocument]);
    const XmlValue purchased = RowDate(PurchaseRegisterName, lp, ColumnDate(r[HDate]),
                                       k.third() ? QStringLiteral("wystawienia dokumentu zakupu") : QStringLiteral("odliczenia VAT"),
                                       k.range());
    std::optional<XmlValue> entered;
    if (const std::optional<vb::Date> d = ColumnDate(r[ZEntryDate]))
        entered = RowDate(PurchaseRegisterName, lp, d, QStringLiteral("odliczenia VAT"), k.range());

    const int kind = Flag(r[ZKind]);
    Currency net, tax, net6, vat6, net3, vat3;
    for (int i = 0; i < 6; ++i) {
        net6 += Amount(r[ZNet + i]);
        vat6 += Amount(r[ZVat + i]);
        if (i >= 3) {
            net3 += Amount(r[ZNet + i]);
            vat3 += Amount(r[ZVat + i]);
        }
    }
    bool fixedAsset = false;
    if (withReverseCharge) {
        // The input tax equals the output tax the same purchase shows among the sales rows.
        net = Amount(r[ZNetTotal]);
        tax = outputTaxOf(k, kind, net, Amount(r[ZVatTotal]));
    } else if (k.third()) {
        fixedAsset = Flag(r[ZDescription]) == 2;
        if (kind >= 9 && kind <= 11) {
            net = net6;
            tax = Amount(r[ZDeducted]);
        } else if (kind == 1 || kind == 5) {
            net = Amount(r[ZNetTotal]);
            tax = net23(net);
        } else {
            net = net6;
            tax = vat6;
        }
    } else {
        net = net3;
        tax = kind == 9 ? half(vat3) : vat3;
    }
    head(k, PurchaseElements, r, number, document);
    k.x->element(QStringLiteral("DataZakupu"), purchased);
    if (entered)
        k.x->element(QStringLiteral("DataWplywu"), *entered);
    amounts(k, 43, 50, {{fixedAsset ? 43 : 45, &net}, {fixedAsset ? 44 : 46, &tax}});
    k.x->end();
    ++k.totals.purchaseRows;
    k.totals.inputTax += tax;
}

void purchaseRows(Context &k)
{
    const QStringList columns = headColumns(k.third() ? "data_transakcji" : "data_zdarzenia")
                                << Bracketed({"data_zdarzenia", "RODZAJ_WNT", "Oo", "opis_zakupu", "netto_razem", "vat_razem",
                                              "VAT_ODLICZONY", "Netto4", "Netto2", "Netto1", "Netto_5", "Netto_8", "Netto_23",
                                              "Vat4", "Vat2", "Vat1", "Vat_5", "Vat_8", "Vat_23"});
    const QString ofMonth = QStringLiteral("%1 WHERE rok=? AND miesiac=?").arg(k.table(yeartable::ewidzak_vat));
    // A row keeps its place in the month's rows as its number; the purchases on which the buyer
    // owes the tax follow with the numbers after the last place.
    std::int64_t n = 0;
    {
        RowPass r(k.db, columns, QStringLiteral("%1 ORDER BY %2").arg(ofMonth, k.order()), {k.p.taxYear, k.p.month});
        for (; !r.atEnd(); r.next()) {
            ++n;
            if (!reverseCharge(r))
                purchaseRow(k, r, n, false);
        }
    }
    RowPass r(k.db, columns, QStringLiteral("%1 AND (RODZAJ_WNT=4 OR Oo=1) ORDER BY %2").arg(ofMonth, k.order()),
              {k.p.taxYear, k.p.month});
    for (; !r.atEnd(); r.next())
        if (reverseCharge(r))
            purchaseRow(k, r, ++n, true);
}

} // namespace

JpkVatTotals WriteJpkVatRows(XmlFile &x, dao::Database db, const JpkVatRowParams &p)
{
    Context k{nullptr, db, p, {}};
    {
        XmlRows rows(x);
        k.x = &rows;
        registerRows(k);
        salesRowsFromPurchases(k);
        rows.finish();
    }
    // The schema takes a control only over one row at least.
    if (k.totals.salesRows > 0)
        WriteControl(x, "SprzedazCtrl", "LiczbaWierszySprzedazy", k.totals.salesRows, "PodatekNalezny", k.totals.outputTax);
    {
        XmlRows rows(x);
        k.x = &rows;
        purchaseRows(k);
        rows.finish();
    }
    if (k.totals.purchaseRows > 0)
        WriteControl(x, "ZakupCtrl", "LiczbaWierszyZakupow", k.totals.purchaseRows, "PodatekNaliczony", k.totals.inputTax);
    return k.totals;
}

} // namespace lidrano::jpk
