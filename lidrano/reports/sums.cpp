#include "lidrano/reports/sums.h"

namespace lidrano::reports {

namespace {

SumsServices &services()
{
    static SumsServices s;
    return s;
}

} // namespace

void SetSumsServices(SumsServices s) { services() = std::move(s); }

void RebuildSums(dao::Database &db, int year)
{
    if (services().ksiega)
        services().ksiega(db, year);
    if (services().sprzedaz)
        services().sprzedaz(db, year);
}

} // namespace lidrano::reports
