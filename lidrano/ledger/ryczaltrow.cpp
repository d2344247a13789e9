#include "lidrano/ledger/ryczaltrow.h"
#include "lidrano/books/savedialog.h"
#include "lidrano/ledger/kontrahenci.h"
#include "lidrano/ledger/ledgercolumns.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

namespace {

using R = RyczaltRow;

// The rates 4-6 came with the tables of 2011 in the layout every company has, 7 with 2016 (2 %),
// 8 with 2021 (15 %), 9 and 10 with 2022.
constexpr std::int16_t From2011 = 2011;
constexpr std::int16_t RyczaltFrom2016 = 2016;
constexpr std::int16_t RyczaltFrom2021 = 2021;
constexpr std::int16_t From2022 = 2022;

vb::Currency R::*const kRates[] = {&R::sprzedaz1, &R::sprzedaz2, &R::sprzedaz3, &R::sprzedaz4, &R::sprzedaz5,
                                   &R::sprzedaz6, &R::sprzedaz7, &R::sprzedaz8, &R::sprzedaz9, &R::sprzedaz10};
static_assert(std::size(kRates) == RyczaltMaxRates);

const TableColumn<R> kRyczaltColumns[] = {
    {ryczaltcol::MIESIAC, "Miesiąc", &R::miesiac},
    {ryczaltcol::ROK, "Rok", &R::rok},
    {ryczaltcol::CZYZAKUP, "Zakup", &R::czyZakup},
    {ryczaltcol::LP, "Wpis nr", &R::lp},
    {ryczaltcol::DATA_ZDARZENIA, "Data wpisu", &R::data},
    {ryczaltcol::DATA_ZAKUPU, "Data wyst. dokumentu zakupu", &R::dataZakupu},
    {ryczaltcol::NR_DOWODU, "Nr dowodu księgowego", &R::nrDowodu},
    {ryczaltcol::KONTRAHENT_ID, "Kontrahent", &R::kontrahentId},
    {ryczaltcol::KONTRAHENT_NAZWA, "Kontrahent", &R::kontrahentNazwa},
    {ryczaltcol::KONTRAHENT_NAZWA1, "Kontrahent - nazwa cd.", &R::kontrahentNazwa1},
    {ryczaltcol::KONTRAHENT_ULICA, "Kontrahent - ulica", &R::kontrahentUlica},
    {ryczaltcol::KONTRAHENT_KOD, "Kontrahent - kod", &R::kontrahentKod},
    {ryczaltcol::KONTRAHENT_MIASTO, "Kontrahent - miasto", &R::kontrahentMiasto},
    {ryczaltcol::KONTRAHENT_NIP, "Kontrahent - NIP", &R::kontrahentNip},
    {ryczaltcol::OPIS_ZDARZENIA, "Zdarzenie gospodarcze", &R::opis},
    {ryczaltcol::SPRZEDAZ_1, "Stawka 1", &R::sprzedaz1},
    {ryczaltcol::SPRZEDAZ_2, "Stawka 2", &R::sprzedaz2},
    {ryczaltcol::SPRZEDAZ_3, "Stawka 3", &R::sprzedaz3},
    {ryczaltcol::SPRZEDAZ_4, "Stawka 4", &R::sprzedaz4, From2011},
    {ryczaltcol::SPRZEDAZ_5, "Stawka 5", &R::sprzedaz5, From2011},
    {ryczaltcol::SPRZEDAZ_6, "Stawka 6", &R::sprzedaz6, From2011},
    {ryczaltcol::SPRZEDAZ_7, "Stawka 7", &R::sprzedaz7, RyczaltFrom2016},
    {ryczaltcol::SPRZEDAZ_8, "Stawka 8", &R::sprzedaz8, RyczaltFrom2021},
    {ryczaltcol::SPRZEDAZ_9, "Stawka 9", &R::sprzedaz9, From2022},
    {ryczaltcol::SPRZEDAZ_10, "Stawka 10", &R::sprzedaz10, From2022},
    {ryczaltcol::SPRZEDAZ_RAZEM, "Sprzedaż razem", &R::sprzedazRazem},
    {ryczaltcol::ZAKUP, "Zakup towarów handlowych", &R::zakup},
    {ryczaltcol::UWAGI, "Uwagi", &R::uwagi},
    {ryczaltcol::KOREKTA, "Dokument korygujący", &R::korekta},
    {ryczaltcol::GRUPA, "Rodzaj obrotu", &R::grupa},
};

} // namespace

void RyczaltRow::SetDate(vb::Date d)
{
    data = d;
    miesiac = std::int16_t(vb::Month(d));
    rok = std::int16_t(vb::Year(d));
}

vb::Currency &RyczaltRow::Sprzedaz(int n) { return this->*kRates[std::size_t(n)]; }
vb::Currency RyczaltRow::Sprzedaz(int n) const { return this->*kRates[std::size_t(n)]; }

void RyczaltRow::ComputeTotal()
{
    vb::Currency sum;
    for (vb::Currency R::*rate : kRates)
        sum += this->*rate;
    sprzedazRazem = sum;
}

void RyczaltRow::SetPartner(const Kontrahent &k)
{
    kontrahentId = k.id;
    kontrahentNazwa = k.nazwa;
    kontrahentNazwa1 = k.nazwa1;
    kontrahentUlica = k.ulica;
    kontrahentKod = k.kod;
    kontrahentMiasto = k.miasto;
    kontrahentNip = k.nip;
}

std::span<const TableColumn<RyczaltRow>> RyczaltRow::Columns() { return kRyczaltColumns; }

int RyczaltRateCount(int taxYear) { return RyczaltRateCountOf(taxYear); }

QString RyczaltCodeProblem(const RyczaltRow &row, int kindsOfTurnover)
{
    const auto field = [](std::int16_t R::*member) {
        return kRyczaltColumns[std::size_t(ColumnOf(std::span<const TableColumn<R>>(kRyczaltColumns), member))].field;
    };
    QString problem = CodeProblem(field(&R::czyZakup), row.czyZakup, 0, 1);
    if (problem.isEmpty())
        problem = CodeProblem(field(&R::korekta), row.korekta, 0, 1);
    if (problem.isEmpty())
        problem = CodeProblem(field(&R::grupa), row.grupa, -1, kindsOfTurnover - 1);
    return problem;
}

} // namespace lidrano
