#include "lidrano/ledger/partnerpick.h"
#include "common/programstate.h"
#include "lidrano/ledger/kontrahenci.h"
#include <algorithm>
#include <vector>

namespace lidrano {

namespace {

std::vector<PartnerPickTarget *> &targets()
{
    static std::vector<PartnerPickTarget *> t;
    return t;
}

} // namespace

void RegisterPartnerTarget(PartnerPickTarget &target)
{
    UnregisterPartnerTarget(target);
    targets().push_back(&target);
}

void UnregisterPartnerTarget(PartnerPickTarget &target) { std::erase(targets(), &target); }

void AskPartnerFor(PartnerPickTarget &target)
{
    RegisterPartnerTarget(target);
    common::PartnerListCaller = target.PartnerFormName();
}

PartnerPickTarget *PartnerCaller()
{
    // The latest registration of a name wins: a window made again replaces its old instance.
    const auto &t = targets();
    for (auto it = t.rbegin(); it != t.rend(); ++it)
        if ((*it)->PartnerFormName() == common::PartnerListCaller)
            return *it;
    return nullptr;
}

QString NewPartnerName(bool &knownCaller)
{
    knownCaller = true;
    if (common::PartnerListCaller == u"MENU")
        return QString();
    PartnerPickTarget *caller = PartnerCaller();
    if (!caller || !caller->PrefillsNewPartner()) {
        knownCaller = false;
        return QString();
    }
    return CoWpisacwNowy(caller->PartnerBoxText());
}

PartnerPickResult DeliverPartnerPick(const QString &nazwa, std::int32_t id)
{
    PartnerPickTarget *caller = PartnerCaller();
    if (!caller)
        return PartnerPickResult::NoCaller;
    if (!caller->PartnerTargetShown())
        return PartnerPickResult::CallerHidden;
    caller->ReceivePartner(nazwa, id);
    return PartnerPickResult::Delivered;
}

} // namespace lidrano
