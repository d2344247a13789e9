#pragma once
// The ledger writer that the VAT register entry windows post through. The program installs the
// one over the ledger's own writer of the working year (SetRegisterLedgerPoster, at start-up);
// tests install their own. Until one is installed a save that posts to the ledger is refused
// with a message and nothing is written; a save without a ledger posting (a lump-sum company,
// "Wpis do Księgi:" cleared) goes through.
#include "lidrano/registers/ledgerposter.h"
#include "lidrano/registers/registersave.h"
#include <functional>
#include <memory>

namespace lidrano {

using RegisterLedgerPosterFactory = std::function<std::unique_ptr<LedgerPoster>(const RegisterContext &ctx)>;

// Installs the factory; an empty one removes it.
void SetRegisterLedgerPoster(RegisterLedgerPosterFactory factory);
// A writer for one save or one load of the company and year of ctx.
std::unique_ptr<LedgerPoster> MakeRegisterLedgerPoster(const RegisterContext &ctx);

// What the stand-in says when a save would post to the ledger.
QString LedgerPosterMissingText();

} // namespace lidrano
