#include "lidrano/registers/registerposting.h"
#include "platform/vb/error.h"

namespace lidrano {

namespace {

RegisterLedgerPosterFactory &factory()
{
    static RegisterLedgerPosterFactory f;
    return f;
}

// No ledger writer installed: a posting is refused before anything is written, a load finds
// no posted row (the window then shows the next ledger number).
class MissingLedgerPoster final : public LedgerPoster {
public:
    void Prepare() override {}
    QString FitProblem(const LedgerPosting &) const override { return LedgerPosterMissingText(); }
    std::optional<LedgerPosting> Find(std::int32_t) const override { return std::nullopt; }
    void Lock() override {}
    std::int32_t NextLp(std::int32_t counter) const override { return counter; }
    std::int32_t Post(LedgerPosting &) override { refuse(); }
    void Replace(std::int32_t, const LedgerPosting &) override { refuse(); }
    void Remove(std::int32_t) override { refuse(); }

private:
    [[noreturn]] static void refuse() { vb::raise(vb::err::InvalidProcedureCall, LedgerPosterMissingText()); }
};

} // namespace

void SetRegisterLedgerPoster(RegisterLedgerPosterFactory f) { factory() = std::move(f); }

std::unique_ptr<LedgerPoster> MakeRegisterLedgerPoster(const RegisterContext &ctx)
{
    if (factory())
        if (std::unique_ptr<LedgerPoster> poster = factory()(ctx))
            return poster;
    return std::make_unique<MissingLedgerPoster>();
}

QString LedgerPosterMissingText() { return QStringLiteral("Zapis do Księgi nie jest jeszcze dostępny w tej wersji programu."); }

} // namespace lidrano
