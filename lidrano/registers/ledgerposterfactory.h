#pragma once
// Where the register entry windows get the ledger writer their postings go through. The
// program sets the one over the ledger's own writer at start-up; tests set their own. Until
// one is set, a posting to the ledger is refused with a message (nothing is written) and a
// load for correction shows no ledger number.
#include "lidrano/registers/ledgerposter.h"
#include "lidrano/registers/registersave.h"
#include <functional>
#include <memory>

namespace lidrano {

using LedgerPosterFactory = std::function<std::unique_ptr<LedgerPoster>(const RegisterContext &ctx)>;

void SetLedgerPosterFactory(LedgerPosterFactory factory);
// The writer for the open company's working year; never null.
std::unique_ptr<LedgerPoster> MakeLedgerPoster(const RegisterContext &ctx);

// The refusal of a posting while no ledger writer is set.
QString LedgerUnavailableText();

} // namespace lidrano
