#include "lidrano/ledger/ksiegarow.h"
#include "lidrano/books/yeartablewriter.h"
#include "lidrano/ledger/kontrahenci.h"
#include "lidrano/ledger/ledgercolumns.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

namespace {

using C = KsiegaCol;
using R = KsiegaRow;
namespace col = ksiegacol;

// The research costs came with the tables of 2016.
constexpr std::int16_t From2016 = 2016;

// The meaning of each column: its name in the table, the field as the entry window shows it,
// the member of the row that holds it and the first year whose table has it.
const KsiegaColumnInfo kColumns[] = {
    {col::MIESIAC, "[2] Data wpisu - miesiąc", &R::miesiac},
    {col::ROK, "[2] Data wpisu - rok", &R::rok},
    {col::ZAKUP, "Zakup", &R::zakup},
    {col::LP, "[1] Wpis nr", &R::lp},
    {col::DATA_ZDARZENIA, "[2] Data wpisu", &R::data},
    {col::NR_DOWODU, "[3] Nr dowodu księgowego", &R::nrDowodu},
    {col::KONTRAHENT_ID, "[4] i [5] Kontrahent", &R::kontrahentId},
    {col::KONTRAHENT_NAZWA, "[4] i [5] Kontrahent - nazwa", &R::kontrahentNazwa},
    {col::KONTRAHENT_NAZWA1, "[4] i [5] Kontrahent - nazwa cd.", &R::kontrahentNazwa1},
    {col::KONTRAHENT_ULICA, "[4] i [5] Kontrahent - ulica", &R::kontrahentUlica},
    {col::KONTRAHENT_KOD, "[4] i [5] Kontrahent - kod pocztowy", &R::kontrahentKod},
    {col::KONTRAHENT_MIASTO, "[4] i [5] Kontrahent - miejscowość", &R::kontrahentMiasto},
    {col::KONTRAHENT_NIP, "[4] i [5] Kontrahent - NIP", &R::kontrahentNip},
    {col::OPIS_ZDARZENIA, "[6] Zdarzenie gospodarcze", &R::opis},
    {col::SPRZEDAZ_TOWAROW, "[7] Towarów i usług", &R::sprzedazTowarow},
    {col::SPRZEDAZ_POZOSTALE, "[8] Pozostałe", &R::sprzedazPozostale},
    {col::SPRZEDAZ_RAZEM, "[9] Razem", &R::sprzedazRazem},
    {col::ZAKUP_TOWAROW, "[10] Towarów handlowych", &R::zakupTowarow},
    {col::KOSZTY_UBOCZNE, "[11] Koszty uboczne", &R::kosztyUboczne},
    {col::REPREZENTACJA, "Koszty reklamy", &R::reprezentacja},
    {col::WYNAGRODZENIA, "[12] Wynagrodzenia", &R::wynagrodzenia},
    {col::POZOSTALE_WYDATKI, "[13] Wydatki pozostałe", &R::pozostaleWydatki},
    {col::KOSZTY_RAZEM, "[14] Razem", &R::kosztyRazem},
    {col::KOL_16, "[15] Kolumna", &R::kol16},
    {col::NOWA_KOL16, "[16] Wartość", &R::nowaKol16, From2016},
    {col::NOWA_KOL16opis, "Opis kosztu", &R::nowaKol16Opis, From2016},
    {col::UWAGI, "Uwagi", &R::uwagi},
    {col::KOREKTA, "Dokument korygujący", &R::korekta},
    {col::GRUPA, "Rodzaj obrotów", &R::grupa},
    {col::SKAD_ZAPIS, "Pochodzenie zapisu", &R::skadZapis},
    {col::WYPOSAZENIE, "Wyposażenie", &R::wyposazenie},
    {col::REMANENT, "Remanent", &R::remanent, NoLayout},
};
static_assert(std::size(kColumns) == std::size_t(KsiegaColCount));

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

std::span<const KsiegaColumnInfo> KsiegaRow::Columns() { return kColumns; }

const KsiegaColumnInfo &KsiegaColumnOf(KsiegaCol c) { return kColumns[int(c)]; }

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
