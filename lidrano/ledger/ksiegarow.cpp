#include "lidrano/ledger/ksiegarow.h"
#include "lidrano/ledger/kontrahenci.h"
#include "platform/vb/format.h"
#include "platform/vb/vbfunc.h"
#include <type_traits>

namespace lidrano {

namespace {

using C = KsiegaCol;
using R = KsiegaRow;

// The meaning of each column: its name in the table, the field as the entry window shows it,
// and the member of the row that holds it.
const KsiegaColumnInfo kColumns[] = {
    {C::Miesiac, "MIESIAC", "[2] Data wpisu - miesiąc", &R::miesiac},
    {C::Rok, "ROK", "[2] Data wpisu - rok", &R::rok},
    {C::Zakup, "ZAKUP", "Zakup", &R::zakup},
    {C::Lp, "LP", "[1] Wpis nr", &R::lp},
    {C::DataZdarzenia, "DATA_ZDARZENIA", "[2] Data wpisu", &R::data},
    {C::NrDowodu, "NR_DOWODU", "[3] Nr dowodu księgowego", &R::nrDowodu},
    {C::KontrahentId, "KONTRAHENT_ID", "[4] i [5] Kontrahent", &R::kontrahentId},
    {C::KontrahentNazwa, "KONTRAHENT_NAZWA", "[4] i [5] Kontrahent - nazwa", &R::kontrahentNazwa},
    {C::KontrahentNazwa1, "KONTRAHENT_NAZWA1", "[4] i [5] Kontrahent - nazwa cd.", &R::kontrahentNazwa1},
    {C::KontrahentUlica, "KONTRAHENT_ULICA", "[4] i [5] Kontrahent - ulica", &R::kontrahentUlica},
    {C::KontrahentKod, "KONTRAHENT_KOD", "[4] i [5] Kontrahent - kod pocztowy", &R::kontrahentKod},
    {C::KontrahentMiasto, "KONTRAHENT_MIASTO", "[4] i [5] Kontrahent - miejscowość", &R::kontrahentMiasto},
    {C::KontrahentNip, "KONTRAHENT_NIP", "[4] i [5] Kontrahent - NIP", &R::kontrahentNip},
    {C::OpisZdarzenia, "OPIS_ZDARZENIA", "[6] Zdarzenie gospodarcze", &R::opis},
    {C::SprzedazTowarow, "SPRZEDAZ_TOWAROW", "[7] Towarów i usług", &R::sprzedazTowarow},
    {C::SprzedazPozostale, "SPRZEDAZ_POZOSTALE", "[8] Pozostałe", &R::sprzedazPozostale},
    {C::SprzedazRazem, "SPRZEDAZ_RAZEM", "[9] Razem", &R::sprzedazRazem},
    {C::ZakupTowarow, "ZAKUP_TOWAROW", "[10] Towarów handlowych", &R::zakupTowarow},
    {C::KosztyUboczne, "KOSZTY_UBOCZNE", "[11] Koszty uboczne", &R::kosztyUboczne},
    {C::Reprezentacja, "REPREZENTACJA", "Koszty reklamy", &R::reprezentacja},
    {C::Wynagrodzenia, "WYNAGRODZENIA", "[12] Wynagrodzenia", &R::wynagrodzenia},
    {C::PozostaleWydatki, "POZOSTALE_WYDATKI", "[13] Wydatki pozostałe", &R::pozostaleWydatki},
    {C::KosztyRazem, "KOSZTY_RAZEM", "[14] Razem", &R::kosztyRazem},
    {C::Kol16, "KOL_16", "[15] Kolumna", &R::kol16},
    {C::NowaKol16, "NOWA_KOL16", "[16] Wartość", &R::nowaKol16},
    {C::NowaKol16Opis, "NOWA_KOL16opis", "Opis kosztu", &R::nowaKol16Opis},
    {C::Uwagi, "UWAGI", "Uwagi", &R::uwagi},
    {C::Korekta, "KOREKTA", "Dokument korygujący", &R::korekta},
    {C::Grupa, "GRUPA", "Rodzaj obrotów", &R::grupa},
    {C::SkadZapis, "SKAD_ZAPIS", "Pochodzenie zapisu", &R::skadZapis},
    {C::Wyposazenie, "WYPOSAZENIE", "Wyposażenie", &R::wyposazenie},
    {C::Remanent, "REMANENT", "Remanent", &R::remanent},
};
static_assert(std::size(kColumns) == std::size_t(KsiegaColCount));

} // namespace

KsiegaColumns::KsiegaColumns(std::initializer_list<KsiegaCol> cols)
{
    for (KsiegaCol c : cols)
        bits_ |= std::uint64_t(1) << int(c);
}

KsiegaColumns KsiegaColumns::All()
{
    KsiegaColumns s;
    s.bits_ = (std::uint64_t(1) << KsiegaColCount) - 1;
    return s;
}

KsiegaColumns KsiegaColumns::with(KsiegaCol c) const
{
    KsiegaColumns s = *this;
    s.bits_ |= std::uint64_t(1) << int(c);
    return s;
}

KsiegaColumns KsiegaColumns::without(KsiegaCol c) const
{
    KsiegaColumns s = *this;
    s.bits_ &= ~(std::uint64_t(1) << int(c));
    return s;
}

KsiegaColumns KsiegaColumns::operator|(KsiegaColumns o) const
{
    KsiegaColumns s = *this;
    s.bits_ |= o.bits_;
    return s;
}

void KsiegaRow::SetDate(vb::Date d)
{
    data = d;
    miesiac = std::int16_t(vb::Month(d));
    rok = std::int16_t(vb::Year(d));
}

void KsiegaRow::ComputeTotals()
{
    sprzedazRazem = sprzedazTowarow + sprzedazPozostale;
    kosztyRazem = reprezentacja + wynagrodzenia + pozostaleWydatki;
}

void KsiegaRow::SetPartner(const Kontrahent &k)
{
    kontrahentId = k.id;
    kontrahentNazwa = k.nazwa;
    kontrahentNazwa1 = k.nazwa1;
    kontrahentUlica = k.ulica;
    kontrahentKod = k.kod;
    kontrahentMiasto = k.miasto;
    kontrahentNip = k.nip;
}

std::span<const KsiegaColumnInfo> KsiegaColumnTable() { return kColumns; }

const KsiegaColumnInfo &KsiegaColumnOf(KsiegaCol c) { return kColumns[int(c)]; }

vb::Variant KsiegaValue(const KsiegaRow &row, KsiegaCol c)
{
    return std::visit([&](auto m) { return vb::Variant(row.*m); }, KsiegaColumnOf(c).member);
}

void SetKsiegaValue(KsiegaRow &row, KsiegaCol c, const vb::Variant &v)
{
    std::visit(
        [&](auto m) {
            using T = std::remove_reference_t<decltype(row.*m)>;
            if constexpr (std::is_same_v<T, QString>)
                row.*m = v.isNull() ? QString() : v.toString();
            else if constexpr (std::is_same_v<T, vb::Currency>)
                row.*m = v.toCurrency();
            else if constexpr (std::is_same_v<T, std::int32_t>)
                row.*m = v.toLong();
            else if constexpr (std::is_same_v<T, std::int16_t>)
                row.*m = v.toInt();
            else if constexpr (std::is_same_v<T, bool>)
                row.*m = v.toBool();
            else
                row.*m = v.toDate();
        },
        KsiegaColumnOf(c).member);
}

KsiegaColumns KsiegaEntryColumns()
{
    return KsiegaColumns::All().without(C::SkadZapis).without(C::Wyposazenie).without(C::Remanent);
}

KsiegaRow ReadKsiegaRow(const dao::Recordset &rs, KsiegaColumns *read)
{
    KsiegaRow row;
    KsiegaColumns got;
    const dao::Fields fields = rs.Fields();
    if (fields.Contains(QStringLiteral("ID")))
        row.id = vb::CLng(vb::Nz(rs["ID"].Value(), 0));
    for (const KsiegaColumnInfo &c : kColumns) {
        const QString name = QString::fromLatin1(c.name);
        if (!fields.Contains(name))
            continue;
        try {
            const vb::Variant v = rs[name].Value();
            if (v.isNull())
                continue;
            SetKsiegaValue(row, c.col, v);
            got = got.with(c.col);
        } catch (const vb::VbError &) {
            // A value that does not read as its column's kind leaves the row's own value.
        }
    }
    if (read)
        *read = got;
    return row;
}

} // namespace lidrano
