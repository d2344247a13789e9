#include "lidrano/registers/registerposting.h"

namespace lidrano {

namespace {

RegisterLedgerPosterFactory &factory()
{
    static RegisterLedgerPosterFactory f;
    return f;
}

} // namespace

void SetRegisterLedgerPoster(RegisterLedgerPosterFactory f) { factory() = std::move(f); }

std::unique_ptr<LedgerPoster> MakeRegisterLedgerPoster(const BooksContext &ctx)
{
    if (factory())
        if (std::unique_ptr<LedgerPoster> poster = factory()(ctx))
            return poster;
    return std::make_unique<KsiegaPoster>(ctx);
}

} // namespace lidrano
