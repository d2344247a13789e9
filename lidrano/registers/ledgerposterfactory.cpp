#include "lidrano/registers/ledgerposterfactory.h"
#include "platform/vb/error.h"

namespace lidrano {

namespace {

LedgerPosterFactory &factory()
{
    static LedgerPosterFactory f;
    return f;
}

// Refuses every posting before the save's transaction begins; a load finds no posted row.
class UnavailableLedger final : public LedgerPoster {
public:
    void Prepare() override {}
    QString FitProblem(const LedgerPosting &) const override { return LedgerUnavailableText(); }
    std::optional<LedgerPosting> Find(std::int32_t) const override { return std::nullopt; }
    void Lock() override {}
    std::int32_t NextLp(std::int32_t counter) const override { return counter; }
    std::int32_t Post(LedgerPosting &) override { refuse(); }
    void Replace(std::int32_t, const LedgerPosting &) override { refuse(); }
    void Remove(std::int32_t) override { refuse(); }

private:
    [[noreturn]] static void refuse() { vb::raise(vb::err::InvalidProcedureCall, LedgerUnavailableText()); }
};

} // namespace

void SetLedgerPosterFactory(LedgerPosterFactory f) { factory() = std::move(f); }

std::unique_ptr<LedgerPoster> MakeLedgerPoster(const RegisterContext &ctx)
{
    std::unique_ptr<LedgerPoster> poster;
    if (factory())
        poster = factory()(ctx);
    if (!poster)
        poster = std::make_unique<UnavailableLedger>();
    return poster;
}

QString LedgerUnavailableText()
{
    return QStringLiteral("Zapis do Księgi nie jest jeszcze dostępny w tej wersji programu. Odznacz \"Wpis do Księgi:\", "
                          "aby zapisać sam wpis ewidencji.");
}

} // namespace lidrano
