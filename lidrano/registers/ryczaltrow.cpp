#include "lidrano/registers/ryczaltrow.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

namespace {

using R = RyczaltRow;

vb::Variant rate(const R &r, int n) { return r.sprzedaz[std::size_t(n)]; }
void setRate(R &r, const vb::Variant &v, int n) { colmap::fromVariant(r.sprzedaz[std::size_t(n)], v); }

const ColumnDef<R> Columns[] = {
    Member<&R::miesiac>("MIESIAC", "Miesiąc"),
    Member<&R::rok>("ROK", "Rok"),
    Member<&R::czyZakup>("CZYZAKUP", "Zakup"),
    Member<&R::lp>("LP", "Wpis nr"),
    Member<&R::data>("DATA_ZDARZENIA", "Data wpisu"),
    Member<&R::dataZakupu>("DATA_ZAKUPU", "Data wyst. dokumentu zakupu"),
    Member<&R::nrDowodu>("NR_DOWODU", "Nr dowodu księgowego"),
    Member<&R::kontrahentId>("KONTRAHENT_ID", "Kontrahent"),
    Member<&R::kontrahentNazwa>("KONTRAHENT_NAZWA", "Kontrahent"),
    Member<&R::kontrahentNazwa1>("KONTRAHENT_NAZWA1", "Kontrahent - nazwa cd."),
    Member<&R::kontrahentUlica>("KONTRAHENT_ULICA", "Kontrahent - ulica"),
    Member<&R::kontrahentKod>("KONTRAHENT_KOD", "Kontrahent - kod"),
    Member<&R::kontrahentMiasto>("KONTRAHENT_MIASTO", "Kontrahent - miasto"),
    Member<&R::kontrahentNip>("KONTRAHENT_NIP", "Kontrahent - NIP"),
    Member<&R::opis>("OPIS_ZDARZENIA", "Zdarzenie gospodarcze"),
    {"SPRZEDAZ_1", "Stawka 1", 0, &rate, &setRate, 0},
    {"SPRZEDAZ_2", "Stawka 2", 0, &rate, &setRate, 1},
    {"SPRZEDAZ_3", "Stawka 3", 0, &rate, &setRate, 2},
    {"SPRZEDAZ_4", "Stawka 4", 0, &rate, &setRate, 3},
    {"SPRZEDAZ_5", "Stawka 5", 0, &rate, &setRate, 4},
    {"SPRZEDAZ_6", "Stawka 6", 0, &rate, &setRate, 5},
    {"sprzedaz_7", "Stawka 7", 2022, &rate, &setRate, 6},
    {"sprzedaz_8", "Stawka 8", 2022, &rate, &setRate, 7},
    {"sprzedaz_9", "Stawka 9", 2022, &rate, &setRate, 8},
    Member<&R::sprzedazRazem>("SPRZEDAZ_RAZEM", "Sprzedaż razem"),
    Member<&R::zakup>("ZAKUP", "Zakup towarów handlowych"),
    Member<&R::uwagi>("UWAGI", "Uwagi"),
    Member<&R::korekta>("korekta", "Dokument korygujący"),
    Member<&R::grupa>("GRUPA", "Rodzaj obrotu"),
};

} // namespace

void RyczaltRow::SetDate(vb::Date d)
{
    data = d;
    miesiac = std::int16_t(vb::Month(d));
    rok = std::int16_t(vb::Year(d));
}

int RyczaltRateCount(int taxYear) { return taxYear >= 2022 ? 9 : 6; }

ColumnValues RyczaltValues(const RyczaltRow &row, int taxYear)
{
    ColumnValues values = ValuesOf<R>(row, Columns, taxYear);
    // A rate the year's table lacks must stay empty: FitProblem refuses it otherwise.
    for (int n = RyczaltRateCount(taxYear); n < 9; ++n)
        if (row.sprzedaz[std::size_t(n)] != vb::Currency())
            values.push_back({Columns[15 + n].name, Columns[15 + n].caption, row.sprzedaz[std::size_t(n)]});
    return values;
}

RyczaltRow RyczaltFromStored(const StoredRow &stored, int taxYear)
{
    RyczaltRow row;
    ApplyStored<R>(row, Columns, stored, taxYear);
    if (const vb::Variant id = stored.value("ID"); !id.isNull())
        row.id = vb::CLng(id);
    return row;
}

RyczaltWriter::RyczaltWriter(dao::Database db, QString table, int taxYear) : w_(std::move(db), std::move(table)), taxYear_(taxYear)
{
}

QString RyczaltWriter::FitProblem(const RyczaltRow &row) const { return w_.FitProblem(RyczaltValues(row, taxYear_)); }
void RyczaltWriter::EnsureIndexes() { w_.EnsureIndexes({"LP", "NR_DOWODU"}); }
bool RyczaltWriter::HasDocument(const QString &nrDowodu, std::int32_t exceptId) const { return w_.HasDocument(nrDowodu, exceptId); }

std::optional<RyczaltRow> RyczaltWriter::Read(std::int32_t id) const
{
    const std::optional<StoredRow> stored = w_.Read(id);
    if (!stored)
        return std::nullopt;
    return RyczaltFromStored(*stored, taxYear_);
}

void RyczaltWriter::Lock() { w_.Lock(); }
std::int32_t RyczaltWriter::NextLp(std::int32_t counter) const { return w_.NextLp(counter); }

std::int32_t RyczaltWriter::Insert(RyczaltRow &row)
{
    row.id = w_.Insert(RyczaltValues(row, taxYear_));
    return row.id;
}

void RyczaltWriter::Update(std::int32_t id, const RyczaltRow &row) { w_.Update(id, RyczaltValues(row, taxYear_)); }
void RyczaltWriter::Delete(std::int32_t id) { w_.Delete(id); }

} // namespace lidrano
