#include "lidrano/registers/ledgerposter.h"
#include "lidrano/books/bookscontext.h"
#include "lidrano/books/tablenames.h"

namespace lidrano {

KsiegaColumns PostingColumns()
{
    using C = KsiegaCol;
    return KsiegaColumns::All().without(C::NowaKol16).without(C::NowaKol16Opis).without(C::Wyposazenie).without(C::Remanent);
}

KsiegaPoster::KsiegaPoster(dao::Database db, QString table, int taxYear) : writer_(std::move(db), std::move(table), taxYear) {}

KsiegaPoster::KsiegaPoster(const BooksContext &ctx) : KsiegaPoster(ctx.db, ctx.Table(yeartable::ksiega), ctx.taxYear) {}

void KsiegaPoster::Prepare() { writer_.EnsureIndexes(); }

QString KsiegaPoster::FitProblem(const KsiegaRow &row) const { return writer_.FitProblem(row, PostingColumns()); }

std::optional<KsiegaRow> KsiegaPoster::Find(std::int32_t id) const { return writer_.Read<KsiegaRow>(id); }

void KsiegaPoster::Lock() { writer_.Lock(); }

std::int32_t KsiegaPoster::NextLp(std::int32_t counter) const { return writer_.NextLp(counter); }

std::int32_t KsiegaPoster::Post(KsiegaRow &row) { return writer_.Insert(row, PostingColumns()); }

void KsiegaPoster::Replace(std::int32_t id, const KsiegaRow &row) { writer_.Update(id, row, PostingColumns()); }

void KsiegaPoster::Remove(std::int32_t id) { writer_.Delete(id); }

} // namespace lidrano
