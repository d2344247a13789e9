#pragma once
// frmksiegawpis: the window in which one KPiR ledger entry is typed, a sale or a purchase, or a
// stored entry corrected. It keeps the row totals as amounts are typed, offers the permanent
// partners, the contractors dictionary and the calendar, and hands the entry to the ledger
// save (ksiegazapis.h); after each save it stays open, emptied, for the next entry.
#include "common/unsavedentry.h"
#include "lidrano/ledger/ksiegarow.h"
#include "lidrano/ledger/partnerpick.h"
#include "platform/forms/form.h"
#include "platform/vb/variant.h"
#include <functional>

namespace lidrano {

class frmksiegawpis : public forms::Form, public PartnerPickTarget {
public:
    static frmksiegawpis &Instance() { return forms::instance<frmksiegawpis>(); }
    static bool IsLoadedNow();
    frmksiegawpis();
    ~frmksiegawpis() override;

    // Prepares and shows the window: kind 0 a sale, 1 a purchase; mode 1 a new entry, 2 the
    // correction that Pokaz loads.
    void Tryb(int TypDok, int TrybDok, const vb::Variant &IdDok = vb::Variant());
    // Loads the working year's row numbered Lp (the first one, should several share it) for
    // correction; PokazId loads the row with that ID. Always 0.
    int Pokaz(std::int32_t Lp);
    int PokazId(std::int32_t id);
    // The monthly sums of the year (ksiegasumy.h); the window need not be shown.
    void ZapiszSumy(int Rok);
    void cmdok_Click();
    void txtKwota_LostFocus(int Index);

    int TypDok() const { return typDok_; }
    int TrybDok() const { return trybDok_; }
    std::int32_t EditedId() const { return editId_; }
    // Runs `f` once, after the entry now in the window is saved; emptying the window (a new
    // entry, a cancel, the save itself) forgets it. An entry taken from an exchange file leaves
    // the file only then.
    void SetOnStored(std::function<void()> f) { onStored_ = std::move(f); }

    // The contractors dictionary's pick.
    QString PartnerFormName() const override { return Name(); }
    bool PartnerTargetShown() const override { return IsShown(); }
    QString PartnerBoxText() const override;
    void ReceivePartner(const QString &nazwa, std::int32_t id) override;

    forms::Label *Label8 = nullptr, *lbllp = nullptr, *lblzapisskad = nullptr, *Label1 = nullptr, *Label7 = nullptr,
                 *Label2 = nullptr, *Label6 = nullptr, *LblSprzedazRazem = nullptr, *LblKosztyRazem = nullptr,
                 *Label11 = nullptr, *Label17 = nullptr;
    forms::ControlArray<forms::TextBox> Data;
    forms::ControlArray<forms::TextBox> txtKwota;
    forms::TextBox *TxtNrDowodu = nullptr, *TxtUwagi = nullptr, *txtOpisKosztu = nullptr;
    forms::ComboBox *lstkontrahent = nullptr, *lstzdarzenie = nullptr, *lstobroty = nullptr;
    forms::Frame *frmsprzedaz = nullptr, *frmzakup = nullptr, *frmwydatki = nullptr, *frmKoszty = nullptr;
    forms::CheckBox *ChkKorekta = nullptr;
    forms::PictureBox *Picture1 = nullptr;
    forms::CommandButton *cmdKalendarz = nullptr, *cmdLista = nullptr, *cmdok = nullptr, *cmdanuluj = nullptr,
                         *cmdpomoc = nullptr, *cmdkoniec = nullptr;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int &cancel, int unloadMode) override { unsaved_.QueryUnload(cancel, unloadMode); }

private:
    bool ZapiszWpis();
    void PrzeliczRazem(int Index);
    void WyczyscFormularz();
    void pokazWiersz(const KsiegaRow &row, KsiegaColumns read);
    KsiegaRow wierszZPol() const;
    vb::Currency kwota(int index) const;
    // The text of the amount box holding the largest amount (the message of totals too large).
    QString largestAmountText() const;

    int typDok_ = 0;
    int trybDok_ = 1;
    std::int32_t editId_ = 0;   // the row being corrected (mode 2)
    QByteArray loadedStamp_;    // ... as its load read it
    std::function<void()> onStored_;
    bool refusedLeave_ = false;  // the last amount box left refused its amount
    common::UnsavedEntryGuard unsaved_{*this, [this] { cmdok_Click(); }};
};

} // namespace lidrano
