#pragma once
// frmzap_term ("Zaplaty terminowe"): the scheduled payments due today. "&Wystaw" fills a new
// document in the transfer window from the payment; the payment counts as issued this month
// once that document is stored.
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

namespace vostira {

class frmzap_term : public forms::Form {
public:
    static frmzap_term &Instance() { return forms::instance<frmzap_term>(); }
    static bool IsLoadedNow() { return forms::instanceLoaded<frmzap_term>(); }
    frmzap_term();

    // Rebuilds the list from the due test.
    void PokazZaplaty();
    void cmdwystaw_Click();

    forms::ListBox *lstzaplaty = nullptr;
    forms::CommandButton *cmdwystaw = nullptr, *cmdpomoc = nullptr, *cmdkoniec = nullptr;

protected:
    void Form_Load() override;
};

// At a company's opening: brings the window up only when a payment is due.
void FindDuePaymentsAtOpening();

} // namespace vostira
