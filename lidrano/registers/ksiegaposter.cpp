#include "lidrano/registers/ksiegaposter.h"
#include "lidrano/registers/registersave.h"

namespace lidrano {

namespace {

// The members both rows share, in one list for the two directions.
template <class From, class To>
void copyShared(const From &f, To &t)
{
    t.id = f.id;
    t.miesiac = f.miesiac;
    t.rok = f.rok;
    t.zakup = f.zakup;
    t.lp = f.lp;
    t.data = f.data;
    t.nrDowodu = f.nrDowodu;
    t.kontrahentId = f.kontrahentId;
    t.kontrahentNazwa = f.kontrahentNazwa;
    t.kontrahentNazwa1 = f.kontrahentNazwa1;
    t.kontrahentUlica = f.kontrahentUlica;
    t.kontrahentKod = f.kontrahentKod;
    t.kontrahentMiasto = f.kontrahentMiasto;
    t.kontrahentNip = f.kontrahentNip;
    t.opis = f.opis;
    t.sprzedazTowarow = f.sprzedazTowarow;
    t.sprzedazPozostale = f.sprzedazPozostale;
    t.sprzedazRazem = f.sprzedazRazem;
    t.zakupTowarow = f.zakupTowarow;
    t.kosztyUboczne = f.kosztyUboczne;
    t.reprezentacja = f.reprezentacja;
    t.wynagrodzenia = f.wynagrodzenia;
    t.pozostaleWydatki = f.pozostaleWydatki;
    t.kosztyRazem = f.kosztyRazem;
    t.kol16 = f.kol16;
    t.uwagi = f.uwagi;
    t.korekta = f.korekta;
    t.grupa = f.grupa;
    t.skadZapis = f.skadZapis;
}

} // namespace

KsiegaRow ToKsiegaRow(const LedgerPosting &p)
{
    KsiegaRow row;
    copyShared(p, row);
    return row;
}

LedgerPosting ToLedgerPosting(const KsiegaRow &row)
{
    LedgerPosting p;
    copyShared(row, p);
    return p;
}

KsiegaColumns PostingColumns()
{
    using C = KsiegaCol;
    return KsiegaColumns::All().without(C::NowaKol16).without(C::NowaKol16Opis).without(C::Wyposazenie).without(C::Remanent);
}

KsiegaPoster::KsiegaPoster(dao::Database db, QString table) : writer_(std::move(db), std::move(table)) {}

KsiegaPoster::KsiegaPoster(const RegisterContext &ctx) : KsiegaPoster(ctx.db, ctx.Table(QStringLiteral("ksiega"))) {}

void KsiegaPoster::Prepare() { writer_.EnsureIndexes(); }

QString KsiegaPoster::FitProblem(const LedgerPosting &row) const { return writer_.FitProblem(ToKsiegaRow(row), PostingColumns()); }

std::optional<LedgerPosting> KsiegaPoster::Find(std::int32_t id) const
{
    const std::optional<KsiegaRow> row = writer_.Read(id);
    if (!row)
        return std::nullopt;
    return ToLedgerPosting(*row);
}

void KsiegaPoster::Lock() { writer_.Lock(); }

std::int32_t KsiegaPoster::NextLp(std::int32_t counter) const { return writer_.NextLp(counter); }

std::int32_t KsiegaPoster::Post(LedgerPosting &row)
{
    KsiegaRow k = ToKsiegaRow(row);
    row.id = writer_.Insert(k, PostingColumns());
    return row.id;
}

void KsiegaPoster::Replace(std::int32_t id, const LedgerPosting &row) { writer_.Update(id, ToKsiegaRow(row), PostingColumns()); }

void KsiegaPoster::Remove(std::int32_t id) { writer_.Delete(id); }

} // namespace lidrano
