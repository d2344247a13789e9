#include "lidrano/registers/registergrid.h"
#include "common/dbhelpers.h"
#include "common/formhelpers.h"
#include "common/money.h"
#include "common/print/amounts.h"
#include "lidrano/books/tablenames.h"
#include "lidrano/shell/names.h"
#include "lidrano/registers/registercolumns.h"
#include "lidrano/registers/registerlists.h"
#include "platform/forms/grid.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

namespace {

using C = RegisterCell;
// The columns of the sales and of the purchase register; those both have are taken from the
// purchases' names.
namespace s = ewidsprzcol;
namespace z = ewidzakcol;
using G = forms::MSFlexGrid;
constexpr int Left = G::flexAlignLeftCenter;
constexpr int Right = G::flexAlignRightCenter;
constexpr int General = G::flexAlignGeneral;

const std::array<RegisterKind, RegisterKindCount> kKinds = {{
    {"Zakupy", VatRegister::Purchases, 0, true, false, printkey::ewidzakup, printkey::ewidzakupWyposazenie, printkey::ewidakczak},
    {"Zakupy - tylko korekty", VatRegister::Purchases, 1, false, false, printkey::ewidzakupkor, nullptr, printkey::ewidakczak},
    {"Sprzedaż", VatRegister::Sales, 0, false, false, printkey::ewidsprzedaz, nullptr, printkey::ewidakcsprz},
    {"Sprzedaż - tylko korekty", VatRegister::Sales, 1, false, false, printkey::ewidsprzedazkor, nullptr, printkey::ewidakcsprz},
    {"Zakupy - nierozliczone", VatRegister::Purchases, 0, false, true, nullptr, nullptr, nullptr},
    {"Sprzedaż - nierozliczona", VatRegister::Sales, 0, false, true, nullptr, nullptr, nullptr},
}};

// Both registers begin with the entry and its partner.
const RegisterGridColumn kLeading[] = {
    {"Lp.", 500, General, C::Text, z::LP},
    {"Data", 1000, Left, C::Date, z::DATA_ZDARZENIA},
    {"Nr dowodu", 1200, Left, C::Text, z::NR_DOWODU},
    {"NIP", 1200, Left, C::Text, z::KONTRAHENT_NIP},
    {"Imię i nazwisko (firma)", 4500, Left, C::Text, z::KONTRAHENT_NAZWA},
    {"Adres", 4500, Left, C::Address, nullptr},
    {"Opis zdarzenia", 1500, Left, C::Text, z::OPIS_ZDARZENIA},
};

// The amounts at the year's first three VAT rates.
const RegisterGridColumn kRates[] = {
    {"Netto ", 1000, Right, C::Amount, z::NETTO1, 1},
    {"VAT ", 1000, Right, C::Amount, z::VAT1, 1},
    {"Netto ", 1000, Right, C::Amount, z::NETTO2, 2},
    {"VAT ", 1000, Right, C::Amount, z::VAT2, 2},
    {"Netto ", 1000, Right, C::Amount, z::NETTO3, 3},
    {"VAT ", 1000, Right, C::Amount, z::VAT3, 3},
};

// After the free rate: its amounts, then those at 23, 8 and 5 %.
const RegisterGridColumn kFreeRateAnd2011[] = {
    {"Netto", 1000, Right, C::Amount, z::NETTO4},
    {"VAT", 1000, Right, C::Amount, z::VAT4},
    {"Netto 23%", 1000, Right, C::Amount, z::NETTO_23},
    {"VAT 23%", 1000, Right, C::Amount, z::VAT_23},
    {"Netto 8%", 1000, Right, C::Amount, z::NETTO_8},
    {"VAT 8%", 1000, Right, C::Amount, z::VAT_8},
    {"Netto 5%", 1000, Right, C::Amount, z::NETTO_5},
    {"VAT 5%", 1000, Right, C::Amount, z::VAT_5},
};

const RegisterGridColumn kSalesHead[] = {
    {"Wart.brutto", 1000, Right, C::Amount, s::BRUTTO_RAZEM},
    {"Sprz. bezrach.", 1000, Right, C::Amount, s::SPRZ_BR},
};
const RegisterGridColumn kSalesFreeRate[] = {{"Stawka VAT", 1000, Right, C::SaleFreeRate, s::STAWKA4}};
const RegisterGridColumn kSalesTail[] = {
    {"Netto O%", 1000, Right, C::Amount, s::NETTO0_KRAJ},
    {"0%-eksport", 1000, Right, C::Export, s::NETTO0_EXP},
    {"Sprz. zw.", 1000, Right, C::Amount, s::SPRZ_ZW},
    {"VAT", 1000, Right, C::Amount, s::VAT_RAZEM},
    {"Nieopod.", 1000, Right, C::Amount, s::SPRZ_NIEOPODAT},
    {"Dost. WW", 1000, Right, C::IntraEuSupply, s::NETTO0_EXP},
    {"Uwagi", 1000, Right, C::Text, s::UWAGI},
    {"Akc_podst", 1000, Left, C::Amount, s::AKCYZA_PODST},
    {"Akc_stawka", 1000, Right, C::Amount, s::AKCYZA_STAWKA_N},
    {"Akc_podat", 1000, Right, C::Amount, s::AKCYZA_PODATEK},
    {"Zapłacono", 2000, Right, C::Amount, s::ZAPLACONO},
    {"Pozostało", 1000, Right, C::Amount, s::POZOSTALO},
    {"Złom", 1000, Right, C::Scrap, s::ZLOM_KWOTA},
};

const RegisterGridColumn kPurchasesHead[] = {{"Wart.brutto", 1000, Right, C::Amount, z::BRUTTO_RAZEM}};
const RegisterGridColumn kPurchasesFreeRate[] = {{"Stawka VAT", 1000, Right, C::PurchaseFreeRate, z::STAWKA4}};
const RegisterGridColumn kPurchasesTail[] = {
    {"Netto O%", 1000, Right, C::Amount, z::NETTO0},
    {"Zakupy zw", 1000, Right, C::Amount, z::NETTOZW},
    {"Nieodlicz.", 1000, Right, C::Amount, z::ZAKUP_NIEODL},
    {"Uwagi", 2000, Left, C::Text, z::UWAGI},
    {"Opis zakupu", 2000, Left, C::PurchaseDescription, z::OPIS_ZAKUPU},
    {"Przeznaczenie zakupu", 2000, Left, C::PurchasePurpose, z::PRZEZNACZENIE_ZAKUPU},
    {"Akc_podst", 1000, Right, C::Amount, z::AKCYZA_PODST},
    {"Akc_stawka", 1000, Right, C::Amount, z::AKCYZA_STAWKA_N},
    {"Akc_podat", 1000, Right, C::Amount, z::AKCYZA_PODATEK},
    {"Zapłacono", 1000, Right, C::Amount, z::ZAPLACONO},
    {"Pozostało", 1000, Right, C::Amount, z::POZOSTALO},
    {"Stawka", 1000, Right, C::Amount, z::STAWKA},
    {"Podatek", 1000, Right, C::Amount, z::PODATEK},
    {"Odl. VAT", 1000, Right, C::Amount, z::VAT_ODLICZONY},
    {"VAT paliwa", 1000, Right, C::Amount, z::VAT_PALIWA},
    {"VAT nabycie", 1000, Right, C::Amount, z::VAT_NABYCIE},
    {"Rodzaj/Kraj", 4500, Left, C::KindAndCountries, z::RODZAJ_WNT},
    {"Zakup złomu", 1500, Right, C::Scrap, z::ZLOM_KWOTA},
};

// The amounts at 23, 8 and 5 % came with the tables of 2011.
constexpr int FirstYearOf23 = 2011;
bool isRateOf2011(const char *column)
{
    if (!column)
        return false;
    const QByteArray c = QByteArray(column).toUpper();
    for (const char *n : {z::NETTO_23, z::VAT_23, z::NETTO_8, z::VAT_8, z::NETTO_5, z::VAT_5})
        if (c == n)
            return true;
    return false;
}

std::vector<RegisterGridColumn> layoutOf(std::initializer_list<std::span<const RegisterGridColumn>> parts, bool before2011)
{
    std::vector<RegisterGridColumn> layout;
    for (std::span<const RegisterGridColumn> part : parts)
        for (RegisterGridColumn c : part) {
            if (before2011 && isRateOf2011(c.column)) {
                c.kind = C::Zero;
                c.column = nullptr;
            }
            layout.push_back(c);
        }
    return layout;
}

std::vector<RegisterGridColumn> purchasesLayout(bool before2011)
{
    return layoutOf({kLeading, kPurchasesHead, kRates, kPurchasesFreeRate, kFreeRateAnd2011, kPurchasesTail}, before2011);
}

std::vector<RegisterGridColumn> salesLayout(bool before2011)
{
    return layoutOf({kLeading, kSalesHead, kRates, kSalesFreeRate, kFreeRateAnd2011, kSalesTail}, before2011);
}

const char *const kAddress[] = {z::KONTRAHENT_ULICA, z::KONTRAHENT_KOD, z::KONTRAHENT_MIASTO};
const char *const kRodzajKraj[] = {z::RODZAJ_WNT, z::CZY_VAT_PALIWA, z::OO, z::KRAJ_Z, z::KRAJ_DO};

// The columns a cell reads.
std::vector<const char *> columnsOf(const RegisterGridColumn &c)
{
    switch (c.kind) {
    case C::Zero: return {};
    case C::Address: return {std::begin(kAddress), std::end(kAddress)};
    case C::SaleFreeRate:
    case C::PurchaseFreeRate: return {c.column, z::NETTO4};
    case C::Export:
    case C::IntraEuSupply: return {c.column, s::DOSTAWA_WW};
    case C::Scrap: return {z::ZLOM, c.column};
    case C::KindAndCountries: return {std::begin(kRodzajKraj), std::end(kRodzajKraj)};
    default: return {c.column};
    }
}

// The values a cell reads, in the order columnsOf names them; Null for a column the result
// lacks.
class CellValues {
public:
    CellValues(const dao::Recordset &rs, const std::vector<int> &fields) : rs_(rs), fields_(fields) {}
    vb::Variant operator[](std::size_t i) const
    {
        const int f = i < fields_.size() ? fields_[i] : -1;
        return f < 0 ? vb::Variant(vb::Null) : rs_[f].Value();
    }
    vb::Currency amount(std::size_t i) const { return common::NullToZero((*this)[i]); }
    std::int32_t whole(std::size_t i) const { return vb::CLng(vb::Nz((*this)[i], 0)); }

private:
    const dao::Recordset &rs_;
    const std::vector<int> &fields_;
};

QString amountText(vb::Currency c) { return common::print::FormatKwota(c); }

// The purposes of a purchase as the grid names them (shorter than the entry window's items).
const QStringList &purchasePurposes()
{
    static const QStringList l{QStringLiteral("Zakupy opodatkowane"), QStringLiteral("Zakupy opodatkowane i zwolnione"),
                               QStringLiteral("Zakupy nie odliczone")};
    return l;
}

QString codeText(const QStringList &texts, const vb::Variant &v)
{
    if (v.isNull() || v.isEmpty())
        return {};
    const std::int32_t code = vb::CLng(v);
    return code >= 0 && code < texts.size() ? texts[code] : QString();
}

bool isZeroText(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return true;
    vb::Currency c;
    return vb::Currency::parse(t, c) && c == vb::Currency();
}

QString cellOf(const RegisterGridColumn &c, const CellValues &v)
{
    switch (c.kind) {
    case C::Text: return common::NullToEmpty(v[0]);
    case C::Date: {
        const vb::Variant d = v[0];
        return d.isNull() || d.isEmpty() ? QString() : common::FormatDate(d.toDate());
    }
    case C::Address: return common::NullToEmpty(v[0]) + u' ' + common::NullToEmpty(v[1]) + u' ' + common::NullToEmpty(v[2]);
    case C::Amount: return amountText(v.amount(0));
    case C::Zero: return amountText(vb::Currency());
    case C::SaleFreeRate: {
        const QString stawka = common::NullToEmpty(v[0]);
        return isZeroText(stawka) || v.amount(1) == vb::Currency() ? QString() : stawka;
    }
    case C::PurchaseFreeRate: {
        const vb::Currency stawka = v.amount(0);
        return stawka == vb::Currency() || v.amount(1) == vb::Currency() ? QString() : vb::CStr(stawka);
    }
    case C::Export:
    case C::IntraEuSupply: {
        const vb::Variant ww = v[1];
        const int wanted = c.kind == C::Export ? 0 : 1;
        return amountText(!ww.isNull() && !ww.isEmpty() && vb::CLng(ww) == wanted ? v.amount(0) : vb::Currency());
    }
    case C::Scrap: return amountText(v.whole(0) != 0 ? v.amount(1) : vb::Currency());
    case C::PurchaseDescription: return codeText(ZakupOpisy(), v[0]);
    case C::PurchasePurpose: return codeText(purchasePurposes(), v[0]);
    case C::KindAndCountries: return KindAndCountriesText(v.amount(0), v.whole(1), v.whole(2), v.whole(3), v.whole(4));
    }
    return {};
}

// The kind texts of RODZAJ_WNT in the grid (longer than the entry window's list).
const char *const kWntKinds[] = {
    "Wewnątrzwspólnotowe nabycie towarów",
    "Transakcja trójstronna",
    "Import usług",
    "Nabycie towarów - podatnikiem jest nabywca",
};

QString countryCode(int position)
{
    const QStringList &kraje = ZakupKraje();
    return position >= 0 && position < kraje.size() ? kraje[position] : QString();
}

} // namespace

QString RegisterTableBase(VatRegister r)
{
    return QString::fromLatin1(r == VatRegister::Purchases ? yeartable::ewidzak_vat : yeartable::ewidsprz_vat);
}

const std::array<RegisterKind, RegisterKindCount> &RegisterKinds() { return kKinds; }

const RegisterKind &RegisterKindAt(int position)
{
    return kKinds[position >= 0 && position < RegisterKindCount ? std::size_t(position) : 0];
}

const std::vector<RegisterGridColumn> &RegisterGridLayout(VatRegister r, int taxYear)
{
    static const std::vector<RegisterGridColumn> zakupy = purchasesLayout(false);
    static const std::vector<RegisterGridColumn> purchasesTo2010 = purchasesLayout(true);
    static const std::vector<RegisterGridColumn> sprzedaz = salesLayout(false);
    static const std::vector<RegisterGridColumn> salesTo2010 = salesLayout(true);
    const bool before2011 = taxYear < FirstYearOf23;
    if (r == VatRegister::Purchases)
        return before2011 ? purchasesTo2010 : zakupy;
    return before2011 ? salesTo2010 : sprzedaz;
}

QString RegisterColumnHeader(const RegisterGridColumn &c, const std::array<QString, 5> &vatRates)
{
    QString h = QString::fromUtf8(c.header);
    if (c.rate >= 1 && c.rate <= 3)
        h += vatRates[std::size_t(c.rate)] + u'%';
    return h;
}

QStringList RegisterLayoutColumns(const std::vector<RegisterGridColumn> &layout)
{
    QStringList columns;
    for (const RegisterGridColumn &c : layout)
        for (const char *name : columnsOf(c)) {
            const QString n = QString::fromLatin1(name).toUpper();
            if (!columns.contains(n))
                columns << n;
        }
    return columns;
}

RegisterCellReader::RegisterCellReader(const std::vector<RegisterGridColumn> &layout, const QStringList &fields) : layout_(&layout)
{
    QStringList upper;
    for (const QString &f : fields)
        upper << f.toUpper();
    fields_.reserve(layout.size());
    for (const RegisterGridColumn &c : layout) {
        std::vector<int> at;
        for (const char *name : columnsOf(c))
            at.push_back(static_cast<int>(upper.indexOf(QString::fromLatin1(name).toUpper())));
        fields_.push_back(std::move(at));
    }
}

QStringList RegisterCellReader::Cells(const dao::Recordset &row) const
{
    QStringList cells;
    cells.reserve(static_cast<qsizetype>(layout_->size()));
    for (std::size_t i = 0; i < layout_->size(); ++i) {
        try {
            cells << cellOf((*layout_)[i], CellValues(row, fields_[i]));
        } catch (const vb::VbError &) {
            // A value of the wrong kind (a row written by another program): the cell stays empty.
            cells << QString();
        }
    }
    return cells;
}

QString KindAndCountriesText(vb::Currency rodzajWnt, int vatPaliwa, int oo, int krajZ, int krajDo)
{
    QString text;
    for (int kind = 1; kind <= 4; ++kind)
        if (rodzajWnt == vb::Currency::fromUnits(kind))
            text += QString::fromUtf8(kWntKinds[kind - 1]);
    if (vatPaliwa == 1)
        text += QStringLiteral("Zakup paliwa");
    if (oo == 1)
        text += QStringLiteral("Odwrotne obciążenie");
    if (rodzajWnt > vb::Currency()) {
        text += QStringLiteral(" / ") + countryCode(krajZ);
        if (krajDo >= 0)
            text += QStringLiteral(" - ") + countryCode(krajDo);
    }
    return text;
}

} // namespace lidrano
