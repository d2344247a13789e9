#pragma once
// frmryczalt: the window in which one entry of the lump-sum revenue record is typed, a sale
// over the year's lump-sum rates or a purchase of goods for resale, or a stored entry corrected.
// It hands the entry to the lump-sum save (ryczaltzapis.h) and stays open, emptied, for the next.
#include "lidrano/ledger/partnerpick.h"
#include "lidrano/ledger/ryczaltrow.h"
#include "platform/forms/form.h"
#include "platform/vb/variant.h"
#include <array>

namespace lidrano {

class frmryczalt : public forms::Form, public PartnerPickTarget {
public:
    static frmryczalt &Instance() { return forms::instance<frmryczalt>(); }
    static bool IsLoadedNow();
    frmryczalt();
    ~frmryczalt() override;

    // Prepares and shows the window: kind 0 a sale, 1 a purchase; mode 1 a new entry, 2 the
    // correction that Pokaz loads. IdDok is not used.
    void Tryb(int TypDok, int TrybDok, const vb::Variant &IdDok = vb::Variant());
    // Loads the working year's row numbered Lp (the first stored, should several share it) for
    // correction; PokazId the row with that ID. False (and nothing changed) when there is none.
    bool Pokaz(std::int32_t Lp);
    bool PokazId(std::int32_t id);
    void cmdok_Click();
    void txtKwota_LostFocus(int Index);

    int TypDok() const { return typDok_; }
    int TrybDok() const { return trybDok_; }
    std::int32_t EditedId() const { return editId_; }
    // The amount box of rate n (1-10).
    static int RateBox(int n) { return n <= 3 ? n - 1 : n; }

    // The contractors dictionary's pick.
    QString PartnerFormName() const override { return Name(); }
    bool PartnerTargetShown() const override { return IsShown(); }
    QString PartnerBoxText() const override;
    void ReceivePartner(const QString &nazwa, std::int32_t id) override;

    forms::Label *lbllp = nullptr, *lbldatazakupu = nullptr;
    std::array<forms::Label *, RyczaltMaxRates + 1> lblrycz{};   // [1..10]: lblrycz1 .. lblrycz10
    forms::ControlArray<forms::TextBox> Data;
    forms::ControlArray<forms::TextBox> txtKwota;
    forms::TextBox *TxtNrDowodu = nullptr, *TxtUwagi = nullptr;
    forms::ComboBox *lstkontrahent = nullptr, *lstzdarzenie = nullptr, *lstobroty = nullptr;
    forms::Frame *frmsprzedaz = nullptr, *frmzakup = nullptr;
    forms::CheckBox *ChkKorekta = nullptr;
    forms::PictureBox *Picture1 = nullptr;
    forms::CommandButton *cmdLista = nullptr, *cmdok = nullptr, *cmdanuluj = nullptr, *cmdpomoc = nullptr, *cmdkoniec = nullptr;

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    bool ZapiszWpisRyczaltu();
    void WyczyscFormularz();
    // Shows the boxes of the rates that take revenue, one after another; with a row being
    // corrected also those of the rates it holds revenue at.
    void ukladStawek(const RyczaltRow *row);
    void pokazWiersz(const RyczaltRow &row, ColumnSet read);
    RyczaltRow wierszZPol() const;
    vb::Currency kwota(int index) const;

    int typDok_ = 0;
    int trybDok_ = 1;
    std::int32_t editId_ = 0;   // the row being corrected (mode 2)
};

} // namespace lidrano
