#include "lidrano/registers/registersave.h"

namespace lidrano {

void AskFirstNumbers(BooksContext &ctx, FirstLpOf registerCounter, SaveDialog &dialog)
{
    auto ask = [&dialog](FirstLpOf which, std::int32_t *counter) {
        if (!counter || *counter != 1)
            return;
        if (const std::optional<std::int32_t> answer = dialog.AskFirstLp(which))
            *counter = *answer;
    };
    if (ctx.keepsKsiega)
        ask(FirstLpOf::Ksiega, ctx.ksiegaNextLp);
    else
        ask(FirstLpOf::Ryczalt, ctx.ryczaltNextLp);
    ask(registerCounter, registerCounter == FirstLpOf::EwidSprz ? ctx.ewidSprzNextLp : ctx.ewidZakNextLp);
}

} // namespace lidrano
