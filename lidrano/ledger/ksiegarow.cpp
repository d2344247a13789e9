#include "lidrano/ledger/ksiegarow.h"
#include "lidrano/books/yeartablewriter.h"
#include "lidrano/ledger/kontrahenci.h"
#include "lidrano/ledger/ledgercolumns.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

namespace {

using C = KsiegaCol;
using KsiegaR = KsiegaRow;

// The research costs came with the tables of 2016.
constexpr std::int16_t From2016 = 2016;

// The meaning of each column: its name in the table, the field as the entry window shows it,
// the member of the row that holds it and the first year whose table has it.
const KsiegaColumnInfo kKsiegaColumns[] = {
    {ksiegacol::MIESIAC, "[2] Data wpisu - miesiąc", &KsiegaR::miesiac},
    {ksiegacol::ROK, "[2] Data wpisu - rok", &KsiegaR::rok},
    {ksiegacol::ZAKUP, "Zakup", &KsiegaR::zakup},
    {ksiegacol::LP, "[1] Wpis nr", &KsiegaR::lp},
    {ksiegacol::DATA_ZDARZENIA, "[2] Data wpisu", &KsiegaR::data},
    {ksiegacol::NR_DOWODU, "[3] Nr dowodu księgowego", &KsiegaR::nrDowodu},
    {ksiegacol::KONTRAHENT_ID, "[4] i [5] Kontrahent", &KsiegaR::kontrahentId},
    {ksiegacol::KONTRAHENT_NAZWA, "[4] i [5] Kontrahent - nazwa", &KsiegaR::kontrahentNazwa},
    {ksiegacol::KONTRAHENT_NAZWA1, "[4] i [5] Kontrahent - nazwa cd.", &KsiegaR::kontrahentNazwa1},
    {ksiegacol::KONTRAHENT_ULICA, "[4] i [5] Kontrahent - ulica", &KsiegaR::kontrahentUlica},
    {ksiegacol::KONTRAHENT_KOD, "[4] i [5] Kontrahent - kod pocztowy", &KsiegaR::kontrahentKod},
    {ksiegacol::KONTRAHENT_MIASTO, "[4] i [5] Kontrahent - miejscowość", &KsiegaR::kontrahentMiasto},
    {ksiegacol::KONTRAHENT_NIP, "[4] i [5] Kontrahent - NIP", &KsiegaR::kontrahentNip},
    {ksiegacol::OPIS_ZDARZENIA, "[6] Zdarzenie gospodarcze", &KsiegaR::opis},
    {ksiegacol::SPRZEDAZ_TOWAROW, "[7] Towarów i usług", &KsiegaR::sprzedazTowarow},
    {ksiegacol::SPRZEDAZ_POZOSTALE, "[8] Pozostałe", &KsiegaR::sprzedazPozostale},
    {ksiegacol::SPRZEDAZ_RAZEM, "[9] Razem", &KsiegaR::sprzedazRazem},
    {ksiegacol::ZAKUP_TOWAROW, "[10] Towarów handlowych", &KsiegaR::zakupTowarow},
    {ksiegacol::KOSZTY_UBOCZNE, "[11] Koszty uboczne", &KsiegaR::kosztyUboczne},
    {ksiegacol::REPREZENTACJA, "Koszty reklamy", &KsiegaR::reprezentacja},
    {ksiegacol::WYNAGRODZENIA, "[12] Wynagrodzenia", &KsiegaR::wynagrodzenia},
    {ksiegacol::POZOSTALE_WYDATKI, "[13] Wydatki pozostałe", &KsiegaR::pozostaleWydatki},
    {ksiegacol::KOSZTY_RAZEM, "[14] Razem", &KsiegaR::kosztyRazem},
    {ksiegacol::KOL_16, "[15] Kolumna", &KsiegaR::kol16},
    {ksiegacol::NOWA_KOL16, "[16] Wartość", &KsiegaR::nowaKol16, From2016},
    {ksiegacol::NOWA_KOL16opis, "Opis kosztu", &KsiegaR::nowaKol16Opis, From2016},
    {ksiegacol::UWAGI, "Uwagi", &KsiegaR::uwagi},
    {ksiegacol::KOREKTA, "Dokument korygujący", &KsiegaR::korekta},
    {ksiegacol::GRUPA, "Rodzaj obrotów", &KsiegaR::grupa},
    {ksiegacol::SKAD_ZAPIS, "Pochodzenie zapisu", &KsiegaR::skadZapis},
    {ksiegacol::WYPOSAZENIE, "Wyposażenie", &KsiegaR::wyposazenie},
    {ksiegacol::REMANENT, "Remanent", &KsiegaR::remanent, NoLayout},
};
static_assert(std::size(kKsiegaColumns) == std::size_t(KsiegaColCount));

} // namespace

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

std::span<const KsiegaColumnInfo> KsiegaRow::Columns() { return kKsiegaColumns; }

const KsiegaColumnInfo &KsiegaColumnOf(KsiegaCol c) { return kKsiegaColumns[int(c)]; }

vb::Variant KsiegaValue(const KsiegaRow &row, KsiegaCol c) { return ColumnValue(row, KsiegaColumnOf(c)); }

void SetKsiegaValue(KsiegaRow &row, KsiegaCol c, const vb::Variant &v) { SetColumnValue(row, KsiegaColumnOf(c), v); }

KsiegaColumns KsiegaEntryColumns()
{
    return KsiegaColumns::All().without(C::SkadZapis).without(C::Wyposazenie).without(C::Remanent);
}

KsiegaRow ReadKsiegaRow(const dao::Recordset &rs, KsiegaColumns *read)
{
    KsiegaRow row;
    ReadColumns(rs, row, read);
    return row;
}

} // namespace lidrano
