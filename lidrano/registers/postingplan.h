#pragma once
// Which row a register entry posts, as a value: a ledger row (a company keeping the KPiR, its
// posting box ticked), a lump-sum record row (any other company, its posting box ticked), or
// none; and what the register row keeps of it. The numbers are given by the save, inside its
// transaction.
#include "lidrano/ledger/kontrahenci.h"
#include "lidrano/ledger/ksiegarow.h"
#include "lidrano/ledger/ryczaltrow.h"
#include "lidrano/registers/linkedposting.h"
#include "lidrano/registers/sprzedazwpis.h"
#include "lidrano/registers/zakupwpis.h"

namespace lidrano {

// The register column that keeps the posted row's ID.
enum class PostingLink { IdWKsiedze, IdWRyczalcie };

struct PostingPlan {
    PostingTarget target = PostingTarget::None;
    KsiegaRow ksiega;                            // target Ksiega
    RyczaltRow ryczalt;                          // target Ryczalt
    PostingLink link = PostingLink::IdWKsiedze;  // where the register row keeps the posted row's ID
    vb::Date linkDate;                           // DATA_W_KSIEDZE: the register row's own VAT date
    vb::Currency linkAmount;                     // KWOTA_W_KSIEDZE: the amount posted
};

// A sale: to the ledger at its ledger date, in the column its position chooses ("Sprzedaz
// towarow i uslug": [7] and [9]; "Przychody pozostale": [8] and [9]; "Kol. 15": [15]); or to
// the lump-sum record at its VAT date, at the chosen rate. The register keeps the posted
// row's ID in ID_W_KSIEDZE either way.
PostingPlan PlanSprzedazPosting(const SprzedazWpis &w, const Kontrahent &k, bool keepsKsiega);

// A purchase: to the ledger at its ledger date, the cost in the columns its position chooses
// (with KOL_16 holding the part of a car's running cost the posting leaves out); or to the
// lump-sum record at its deduction date as a purchase, kept in ID_W_RYCZALCIE.
PostingPlan PlanZakupPosting(const ZakupWpis &w, const Kontrahent &k, bool keepsKsiega);

} // namespace lidrano
