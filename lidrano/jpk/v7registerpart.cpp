/*
 * Turns one month of the working year's two VAT registers into the Ewidencja element and sums the
 * controls on the way. WriteRegisterPart sets up a PartContext that three row passes share; each
 * pass opens its own query, writes one element for each row and adds to the context's counters and
 * tax totals. The two passes that give sales rows run first and number them with one counter,
 * because SprzedazCtrl covers both. The purchase pass then fills the totals of ZakupCtrl. A
 * control can be written only after its passes have run.
 */
#include "lidrano/jpk/v7registerpart.h"
#include "common/dbhelpers.h"
#include "common/dictionaries.h"
#include "common/formhelpers.h"
#include "common/money.h"
#include "common/yeartables.h"
#include "lidrano/books/tablenames.h"
#include "lidrano/jpk/v7computation.h"
#include "lidrano/jpk/registerrows.h"
#include "platform/vb/rounding.h"
#include "platform/vb/vbfunc.h"
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace lidrano::jpk {

namespace {

using vb::Currency;
using vb::Variant;

// PL is not in the list, so czyTIN gives the empty text for it and PartnerNumber tests it
// separately. Greece is here under both EL and GR. Entries must be two characters long, as czyTIN
// reads just those.
const char *const EuPrefixes[] = {"AT", "BE", "CY", "CZ", "DK", "EE", "FI", "FR", "EL", "ES", "NL", "IE", "LT", "LU",
                            "LV", "MT", "DE", "PT", "SK", "SI", "SE", "HU", "GB", "IT", "BG", "HR", "GR", "RO"};

// Lives for one WriteRegisterPart call. x is null until that function points it at the rows writer
// of the current block. p is only a reference, so the parameters must outlive the context. The
// totals also supply the row numbers, so they must not be reset between the two sales passes.
struct PartContext {
    XmlWriter *x;
    dao::Database db;
    const RegisterPartParams &p;
    RegisterPartTotals totals;
};

// A date of a row within what the schema takes (from 2006; up to 2030 in the first layout).
XmlValue rowDate(const PartContext &k, const QString &registerName, const Variant &lp, const std::optional<vb::Date> &d,
                 const QString &which)
{
    const QDate last = k.p.layout == Layout::First ? QDate(2030, 1, 1) : QDate(9999, 12, 31);
    return RowDate(registerName, lp, d, which, {QDate(2006, 1, 1), last});
}

// The partner's elements; its name made a token where it is written.
void partner(XmlWriter &x, const Variant &nip, const Variant &name, const char *numberElement, const char *nameElement)
{
    // PartnerNumber puts "brak" for a missing number, so the number element is written for every
    // row. The country element is optional and has to come before it.
    const JpkPartner p = PartnerNumber(nip);
    if (!p.country.isEmpty())
        x.element(QStringLiteral("KodKrajuNadaniaTIN"), p.country);
    x.element(QString::fromLatin1(numberElement), p.number);
    const QString n = common::NullToEmpty(name);
    x.element(QString::fromLatin1(nameElement), EmptyToken(n) ? XmlValue(QStringLiteral("brak")) : XmlValue::Token(n));
}

// The head of a sales row from the first five columns of its query (number, partner's tax
// number and name, document, date): its number in the file, the partner, the document, the date.
void salesRowHead(PartContext &k, const RowPass &r, const QString &registerName, const QString &whichDate)
{
    const Variant lp = r[0];
    // The document and the date are worked out before the element starts and the counter moves, so
    // a row refused for either of them leaves no started SprzedazWiersz behind.
    const XmlValue document = RowDocument(registerName, lp, r[3]);
    const XmlValue issued = rowDate(k, registerName, lp, ColumnDate(r[4]), whichDate);
    XmlWriter &x = *k.x;
    // The element is left open: the calling pass adds its own fields and ends it.
    x.start(QStringLiteral("SprzedazWiersz"));
    x.element(QStringLiteral("LpSprzedazy"), XmlValue::Number(++k.totals.salesRows));
    partner(x, r[1], r[2], "NrKontrahenta", "NazwaKontrahenta");
    x.element(QStringLiteral("DowodSprzedazy"), document);
    x.element(QStringLiteral("DataWystawienia"), issued);
}

// ---- Sales register rows
// The head's columns, the kind of document, the amounts' columns, then the two masks.
enum S { SLp, SNip, SName, SDocument, SDate, SType, SSaleDate, SAmounts, SGtu = SAmounts + SaleAmountColumnCount, SMarks };

struct Mark {
    const char *column, *element;
};
// The procedure marks in the schema's order of each layout.
const Mark Marks1[] = {{"SW", "SW"},       {"EE", "EE"},       {"TP", "TP"},
                       {"TTWNT", "TT_WNT"}, {"TTD", "TT_D"},    {"MRT", "MR_T"},
                       {"MRUZ", "MR_UZ"},   {"I42", "I_42"},    {"I63", "I_63"},
                       {"BSPV", "B_SPV"},   {"BSPVDOSTAWA", "B_SPV_DOSTAWA"}, {"BMPVPROWIZJA", "B_MPV_PROWIZJA"},
                       {"MPP", "MPP"}};
const Mark Marks2[] = {{"WSTOEE", "WSTO_EE"}, {"IED", "IED"},     {"TP", "TP"},
                       {"TTWNT", "TT_WNT"},   {"TTD", "TT_D"},    {"MRT", "MR_T"},
                       {"MRUZ", "MR_UZ"},     {"I42", "I_42"},    {"I63", "I_63"},
                       {"BSPV", "B_SPV"},     {"BSPVDOSTAWA", "B_SPV_DOSTAWA"}, {"BMPVPROWIZJA", "B_MPV_PROWIZJA"}};

// A mark's position in this list is also its bit number. salesRows builds the query and reads the
// bits from the same list, so the two agree in either layout, and the list's order is the order of
// the elements in the file.
std::vector<Mark> marksOf(Layout l)
{
    if (l == Layout::First)
        return {std::begin(Marks1), std::end(Marks1)};
    return {std::begin(Marks2), std::end(Marks2)};
}

// The marks of a row as one number, a bit each, worked out by the database: a row has few of
// its 25 marks, and reading one value instead of 25 is what a month of many rows needs.
QString mask(const QStringList &columns)
{
    QStringList bits;
    // Column i counts 2 to the power i when it holds 1: GTU01 and GTU03 set give 1 + 4 = 5. The
    // callers pass at most 13 columns, well within the bits of an int.
    for (int i = 0; i < columns.size(); ++i)
        bits << QStringLiteral("IIf([%1]=1,%2,0)").arg(columns[i]).arg(1 << i);
    return bits.join(u'+');
}

void salesRows(PartContext &k)
{
    const std::vector<Mark> marks = marksOf(k.p.layout);
    // The columns are read by position, so they must follow enum S: seven for the head, the type
    // and the delivery date, then the sale amounts, then the two masks.
    QStringList columns =
        Bracketed({"lp", "kontrahent_nip", "kontrahent_nazwa", "Nr_dowodu", "data_zdarzenia", "Typ", "data_transakcji"});
    columns << SaleAmountColumns();
    QStringList gtu, procedures;
    for (int i = 0; i < 13; ++i)
        gtu << QStringLiteral("GTU%1").arg(i + 1, 2, 10, QLatin1Char('0'));
    for (const Mark &m : marks)
        procedures << QString::fromLatin1(m.column);
    columns << mask(gtu) << mask(procedures);
    // A row is read only when raport_fisk is 0; Null does not pass the condition either. The order
    // by id settles the numbers the rows get in the file.
    RowPass r(k.db, columns,
              QStringLiteral("%1 WHERE rok=? AND miesiac=? AND raport_fisk=0 ORDER BY id")
                  .arg(common::YearTableName(yeartable::ewidsprz_vat, k.p.taxYear)),
              {k.p.taxYear, k.p.month});
    // Indexed by the result of RowDocumentType; a type below 1 writes no TypDokumentu.
    static const char *const Types[] = {"", "RO", "FP", "WEW"};
    for (; !r.atEnd(); r.next()) {
        XmlWriter &x = *k.x;
        const int type = RowDocumentType(SalesRegisterName, r[SLp], r[SType]);
        salesRowHead(k, r, SalesRegisterName, QStringLiteral("obowiązku VAT"));
        // The date the delivery was completed, when the register holds one other than the date
        // the row is dated by.
        if (const std::optional<vb::Date> sold = ColumnDate(r[SSaleDate]); sold && *sold != ColumnDate(r[SDate]))
            x.element(QStringLiteral("DataSprzedazy"),
                      rowDate(k, SalesRegisterName, r[SLp], sold, QStringLiteral("zakończenia dostawy")));
        if (type >= 1)
            x.element(QStringLiteral("TypDokumentu"), QString::fromLatin1(Types[type]));
        // A mask of 5 writes GTU_01 and GTU_03. The test for more than zero is needed because a
        // negative number has its high bits set: -1 would write all thirteen codes.
        if (const int bits = Flag(r[SGtu]); bits > 0)
            for (int i = 0; i < 13; ++i)
                if (bits & (1 << i))
                    x.element(QStringLiteral("GTU_%1").arg(i + 1, 2, 10, QLatin1Char('0')), QStringLiteral("1"));
        if (const int bits = Flag(r[SMarks]); bits > 0)
            for (std::size_t i = 0; i < marks.size(); ++i)
                if (bits & (1 << i))
                    x.element(QString::fromLatin1(marks[i].element), QStringLiteral("1"));

        // The tax total below is taken from the amounts only after they have been written. Keep
        // that order, since the control has to equal the sum of what the rows show.
        SaleAmounts amounts = ReadSaleAmounts(r, SAmounts);
        WriteSaleAmounts(x, amounts);
        x.end();
        // Invoices to receipts are in the fiscal reports' tax already.
        if (type != 2)
            k.totals.outputTax += amounts.k16 + amounts.k18 + amounts.k20;
    }
}

// ---- Sales rows from the purchase register
enum G { GLp, GNip, GName, GDocument, GDate, GKind, GNet, GVat, GGroup };

// The groups in the order the file lists them; one pass over the month's purchases finds them
// all, ordered by group. The reverse charge takes the kinds without fields of their own.
struct Group {
    const char *net, *tax;
};
// Indexed by the enum below, so both must change together. Group 2, the reverse charge, writes
// K_31 and K_32, although its place in the file is before group 3 with K_27 and K_28.
const Group Groups[] = {{"K_23", "K_24"}, {"K_25", "K_26"}, {"K_31", "K_32"}, {"K_27", "K_28"}, {"K_29", "K_30"}};
enum { GrAcquisition, GrImport33a, GrReverseCharge, GrImportOfServices, GrEuServices };

// The purchases picked here are in the file twice: as sales rows from this pass, and again as
// purchase rows, because partPurchaseRows reads the whole month without a condition on the kind.
void partSalesRowsFromPurchases(PartContext &k)
{
    const QString reverseCharge = declarations::ReverseChargeCondition();
    // The kind is tested before the reverse charge, which is only the last branch: a row of kind 3
    // that also meets the reverse-charge condition goes to group 3. The same expression is
    // selected and sorted by, so the groups come out in the order of Groups, and by id within a
    // group.
    const QString group = QStringLiteral("IIf(RODZAJ_WNT=1 OR RODZAJ_WNT=5,%1,IIf(RODZAJ_WNT=6,%2,IIf(RODZAJ_WNT=3,%3,"
                                         "IIf(RODZAJ_WNT=7,%4,%5))))")
                              .arg(GrAcquisition)
                              .arg(GrImport33a)
                              .arg(GrImportOfServices)
                              .arg(GrEuServices)
                              .arg(GrReverseCharge);
    const QStringList columns = {QStringLiteral("lp"),          QStringLiteral("kontrahent_nip"), QStringLiteral("kontrahent_nazwa"),
                                 QStringLiteral("Nr_dowodu"),   QStringLiteral("data_zdarzenia"), QStringLiteral("RODZAJ_WNT"),
                                 QStringLiteral("netto_razem"), QStringLiteral("vat_razem"),      group};
    RowPass r(k.db, columns,
              QStringLiteral("%1 WHERE rok=? AND miesiac=? AND (RODZAJ_WNT=1 OR RODZAJ_WNT=5 OR RODZAJ_WNT=6 OR "
                             "RODZAJ_WNT=3 OR RODZAJ_WNT=7 OR %2) ORDER BY %3, id")
                  .arg(common::YearTableName(yeartable::ewidzak_vat, k.p.taxYear), reverseCharge, group),
              {k.p.taxYear, k.p.month});
    for (; !r.atEnd(); r.next()) {
        XmlWriter &x = *k.x;
        const int kind = Flag(r[GKind]);
        const int g = Flag(r[GGroup]);
        Currency net = Amount(r[GNet]);
        Currency tax;
        // The acquisition tax is worked out from the net amount alone and the VAT stored in the
        // register is not used. The reverse charge takes the stored VAT into account as well, and
        // the import groups use it as it stands.
        if (g == GrAcquisition)
            tax = declarations::TaxAtRate(net, k.p.rate);
        else if (g == GrReverseCharge)
            tax = declarations::ReverseChargeTax(net, Amount(r[GVat]), k.p.rate);
        else
            tax = Amount(r[GVat]);
        salesRowHead(k, r, PurchaseRegisterName, QStringLiteral("odliczenia VAT"));
        x.element(QString::fromLatin1(Groups[g].net), AmountValue(net));
        // For kind 5 the same tax is written twice, here in K_24 and then in K_35, and is kept out
        // of the total: a tax of 230.00 adds nothing to PodatekNalezny. For kind 1 it adds 230.00.
        x.element(QString::fromLatin1(Groups[g].tax), AmountValue(tax));
        // An acquisition under art. 103 (means of transport) is paid apart from the declaration.
        if (g == GrAcquisition && kind == 5)
            x.element(QStringLiteral("K_35"), AmountValue(tax));
        else
            k.totals.outputTax += tax;
        x.end();
    }
}

// ---- Purchase rows
enum Z {
    // Positions 0 to 14 match PurchaseColumns, 15 to 21 RateNets and 22 to 28 RateTaxes. A column
    // added to an array without its place here shifts everything after it.
    ZLp, ZNip, ZName, ZDocument, ZPurchaseDate, ZEntryDate, ZType, ZImp, ZDescription, ZKind, ZOo, ZNetTotal, ZVatTotal,
    ZDeducted, ZNet0, ZNet,   // the seven rated nets, then their seven taxes
};
const char *const PurchaseColumns[] = {"lp", "kontrahent_nip", "kontrahent_nazwa", "Nr_dowodu", "data_transakcji",
                                       "data_zdarzenia", "Typ", "IMP", "opis_zakupu", "RODZAJ_WNT", "Oo", "netto_razem",
                                       "vat_razem", "VAT_ODLICZONY", "Netto0"};
// This array and RateTaxes must each keep seven entries: the summing loop runs to 7 and finds a
// tax seven places after its net.
const char *const RateNets[] = {"Netto_23", "Netto_8", "Netto_5", "Netto1", "Netto2", "Netto3", "Netto4"};
const char *const RateTaxes[] = {"Vat_23", "Vat_8", "Vat_5", "Vat1", "Vat2", "Vat3", "Vat4"};

void partPurchaseRows(PartContext &k)
{
    // Bracketed: IMP is also an operator of the query language.
    QStringList columns;
    for (const char *c : PurchaseColumns)
        columns << QStringLiteral("[%1]").arg(QString::fromLatin1(c));
    for (const auto *rated : {&RateNets, &RateTaxes})
        for (const char *c : *rated)
            columns << QStringLiteral("[%1]").arg(QString::fromLatin1(c));
    const bool mpp = k.p.layout == Layout::First;
    // Taken before MPP is added, so it is that column's position, 29. In the second layout no such
    // column is selected, and the test of mpp must come before the read below.
    const int mppColumn = int(columns.size());
    if (mpp)
        columns << QStringLiteral("[MPP]");
    RowPass r(k.db, columns,
              QStringLiteral("%1 WHERE rok=? AND miesiac=? ORDER BY id")
                  .arg(common::YearTableName(yeartable::ewidzak_vat, k.p.taxYear)),
              {k.p.taxYear, k.p.month});
    static const char *const Documents[] = {"", "MK", "VAT_RR", "WEW"};
    for (; !r.atEnd(); r.next()) {
        XmlWriter &x = *k.x;
        const Variant lp = r[ZLp];
        const XmlValue document = RowDocument(PurchaseRegisterName, lp, r[ZDocument]);
        // The purchase date is required, while an empty entry date only leaves out DataWplywu.
        const XmlValue purchased = rowDate(k, PurchaseRegisterName, lp, ColumnDate(r[ZPurchaseDate]),
                                           QStringLiteral("wystawienia dokumentu zakupu"));
        const std::optional<vb::Date> entered = ColumnDate(r[ZEntryDate]);
        const int type = RowDocumentType(PurchaseRegisterName, lp, r[ZType]);
        const int kind = Flag(r[ZKind]);
        const bool fixedAsset = Flag(r[ZDescription]) == 2;
        Currency net, tax;
        // The order of the branches matters: a row with Oo set takes the reverse-charge tax
        // whatever its kind. Both special branches use the row's net total instead of the amounts
        // by rate.
        if (kind == 4 || Flag(r[ZOo]) == 1) {
            net = Amount(r[ZNetTotal]);
            tax = declarations::ReverseChargeTax(net, Amount(r[ZVatTotal]), k.p.rate);
        } else if (kind == 1 || kind == 5) {
            net = Amount(r[ZNetTotal]);
            tax = declarations::TaxAtRate(net, k.p.rate);
        } else {
            // With Netto_23 100, Vat_23 23 and Netto0 50, an ordinary purchase gives net 150 and
            // tax 23, and a fixed asset gives net 100 and tax 23. For kinds 9 to 11 the net is 100
            // and VAT_ODLICZONY replaces the summed tax, so 11.50 there gives tax 11.50.
            for (int i = 0; i < 7; ++i) {
                net += Amount(r[ZNet + i]);
                tax += Amount(r[ZNet + 7 + i]);
            }
            if (kind >= 9 && kind <= 11)
                tax = Amount(r[ZDeducted]);
            else if (!fixedAsset)
                net += Amount(r[ZNet0]);
        }
        x.start(QStringLiteral("ZakupWiersz"));
        x.element(QStringLiteral("LpZakupu"), XmlValue::Number(++k.totals.purchaseRows));
        partner(x, r[ZNip], r[ZName], "NrDostawcy", "NazwaDostawcy");
        x.element(QStringLiteral("DowodZakupu"), document);
        x.element(QStringLiteral("DataZakupu"), purchased);
        if (entered)
            x.element(QStringLiteral("DataWplywu"), rowDate(k, PurchaseRegisterName, lp, entered, QStringLiteral("odliczenia VAT")));
        if (type >= 1)
            x.element(QStringLiteral("DokumentZakupu"), QString::fromLatin1(Documents[type]));
        if (mpp && Flag(r[mppColumn]) == 1)
            x.element(QStringLiteral("MPP"), QStringLiteral("1"));
        if (Flag(r[ZImp]) == 1)
            x.element(QStringLiteral("IMP"), QStringLiteral("1"));
        x.element(fixedAsset ? QStringLiteral("K_40") : QStringLiteral("K_42"), AmountValue(net));
        x.element(fixedAsset ? QStringLiteral("K_41") : QStringLiteral("K_43"), AmountValue(tax));
        x.end();
        // Added after the tax has been written, as in the sales passes.
        k.totals.inputTax += tax;
    }
}

} // namespace

// Case does not matter: "de123" gives "DE". Only the first two characters are compared, so the
// rest of the number is not checked.
QString czyTIN(const QString &nip)
{
    // Every row asks: two letters compared without making texts.
    if (nip.size() < 2)
        return {};
    const char16_t a = QChar::toUpper(nip[0].unicode()), b = QChar::toUpper(nip[1].unicode());
    for (const char *code : EuPrefixes)
        if (a == char16_t(code[0]) && b == char16_t(code[1]))
            return QString::fromLatin1(code, 2);
    return {};
}

JpkPartner PartnerNumber(const Variant &nip)
{
    JpkPartner k;
    // The bare number: no dashes, no blanks, no country prefix, which goes to its own element.
    QString t = BareTaxNumber(nip);
    // The prefix is looked for after the number is stripped, so "PL 111-222-33-44" still starts
    // with its letters and gives PL and 1112223344.
    k.country = czyTIN(t);
    if (k.country.isEmpty() && t.startsWith(QStringLiteral("PL"), Qt::CaseInsensitive))
        k.country = QStringLiteral("PL");
    // Each prefix is two letters, so the cut is the same for all of them. A text that is only a
    // prefix, such as "DE", leaves an empty number, which becomes "brak" while the country stays.
    k.number = k.country.isEmpty() ? t : t.mid(2);
    // The schema's list names Greece EL, as its VAT numbers do.
    if (k.country == QStringLiteral("GR"))
        k.country = QStringLiteral("EL");
    if (k.number.isEmpty())
        k.number = QStringLiteral("brak");
    return k;
}

JpkPartner RowPartner(const Variant &nip, const Variant &name)
{
    JpkPartner k = PartnerNumber(nip);
    k.name = TokenText(common::NullToEmpty(name));
    if (k.name.isEmpty())
        k.name = QStringLiteral("brak");
    return k;
}

RegisterPartTotals WriteRegisterPart(XmlFile &x, dao::Database db, const RegisterPartParams &p)
{
    PartContext k{nullptr, db, p, {}};
    x.start(QStringLiteral("Ewidencja"));
    {
        XmlRows rows(x);
        // k.x points at a writer local to this block, so the row passes may run only inside it.
        // The rows are finished before the control goes to x directly.
        k.x = &rows;
        salesRows(k);
        partSalesRowsFromPurchases(k);
        rows.finish();
    }
    // The count and the tax cover the rows of both sales passes, not just those of the sales
    // register.
    WriteControl(x, "SprzedazCtrl", "LiczbaWierszySprzedazy", k.totals.salesRows, "PodatekNalezny", k.totals.outputTax);
    {
        XmlRows rows(x);
        k.x = &rows;
        partPurchaseRows(k);
        rows.finish();
    }
    WriteControl(x, "ZakupCtrl", "LiczbaWierszyZakupow", k.totals.purchaseRows, "PodatekNaliczony", k.totals.inputTax);
    x.end();
    return k.totals;
}

} // namespace lidrano::jpk
