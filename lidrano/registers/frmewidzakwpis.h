#pragma once
// FrmEwidZakWpis, "Ewidencja VAT - zakup": the window in which one purchase document is typed
// into the working year's purchase VAT register, with its posting to the ledger or the lump-sum
// record, or a stored row corrected. The window maps its controls to a ZakupWpis and leaves
// the amounts, the reactions of the special purchases, the save and the load to the register
// functions (zakupcalc.h, zakupstan.h, zakupzapis.h); after each save it stays open, emptied,
// for the next document.
#include "common/unsavedentry.h"
#include "lidrano/ledger/partnerpick.h"
#include "lidrano/registers/registersave.h"
#include "lidrano/registers/zakupwpis.h"
#include "platform/forms/form.h"
#include "platform/vb/variant.h"
#include <functional>
#include <optional>

namespace forms {
class SSTab;
}

namespace lidrano {

class LedgerPoster;

class FrmEwidZakWpis : public forms::Form, public PartnerPickTarget {
public:
    static FrmEwidZakWpis &Instance() { return forms::instance<FrmEwidZakWpis>(); }
    static bool IsLoadedNow();
    // The main window's purchase menus: a fresh window for a new entry; menu index 0 plain,
    // 1 with excise; 10 and 11 the same with the page of intra-Community and import kinds up.
    static void OtworzZMenu(int arg);

    FrmEwidZakWpis();
    ~FrmEwidZakWpis() override;

    // Shows the window in a mode (1 a new entry, 2 the correction that Pokaz loads) and a kind
    // (0 plain, 1 with excise, any other keeps the kind), with the working date as the
    // deduction date and the next numbers, emptied. IdDok is not used.
    void Tryb(int TrybDok, int RodzajZak, const vb::Variant &IdDok = vb::Variant());
    // Loads the working year's register row numbered Lp for correction. Always 0.
    int Pokaz(std::int32_t Lp);
    // Loads the purchase with that ID for correction (the register browse window's, where
    // numbers may repeat); false when the year has no such row. Raises the database's error.
    bool PokazId(std::int32_t id);
    // OK and F10: the civil-law panel when "Czynność cyw.-prawna" is ticked, else the save.
    void cmdok_Click();
    // Shows the page of intra-Community and import kinds ("Dalej" leaves it).
    void PokazStroneWnt();

    EntryMode TrybDok() const { return trybDok_; }
    std::int16_t RodzajZak() const { return rodzajZak_; }
    bool NaliczanieOdBrutto() const;
    // The purchase as the controls hold it (an empty or unreadable amount is 0).
    ZakupWpis Wpis() const;

    // The contractors dictionary's pick.
    QString PartnerFormName() const override { return Name(); }
    bool PartnerTargetShown() const override { return IsShown(); }
    QString PartnerBoxText() const override;
    void ReceivePartner(const QString &nazwa, std::int32_t id) override;

    // ---- Head
    forms::Label *lbllp = nullptr, *lblwczym = nullptr, *lblLpwCzym = nullptr;
    forms::ControlArray<forms::TextBox> Data;                 // 0 deduction, 1 issue, 2 payment date
    forms::ControlArray<forms::CommandButton> cmdKalendarz;   // beside Data(0) and Data(1)
    forms::TextBox *TxtNrDowodu = nullptr, *txtuwagi = nullptr;
    forms::ComboBox *lstkontrahent = nullptr, *lstzdarzenie = nullptr, *lstopis = nullptr, *lstprzeznaczenie = nullptr,
                    *lstobroty = nullptr;
    forms::CommandButton *cmdLista = nullptr;
    forms::CheckBox *chkRozliczony = nullptr;
    forms::SSTab *ZakladkiZAPIS = nullptr;

    // ---- The invoice
    forms::Frame *FrmFaktura = nullptr, *frmInneStawki = nullptr, *frmKody = nullptr, *Akcyza = nullptr;
    forms::ComboBox *ComboRodzaj = nullptr;
    forms::ControlArray<forms::TextBox> TxtKwota;   // 0-13, 25-33 (amount grid)
    forms::ControlArray<forms::Label> lblkwota;     // mirrors of TxtKwota(4), TxtKwota(5)
    forms::Label *lblNetto = nullptr, *lblBrutto = nullptr, *Label37 = nullptr, *Label38 = nullptr, *Label39 = nullptr,
                 *Lblvat_23 = nullptr, *Lblvat_8 = nullptr, *Lblvat_5 = nullptr, *lblvat1 = nullptr, *lblvat2 = nullptr,
                 *lblvat3 = nullptr, *LblRazemNetto = nullptr, *LblRazemVat = nullptr, *LblRazemBrutto = nullptr;
    forms::TextBox *txtvat4 = nullptr, *txtVat_Odliczony = nullptr;
    forms::CheckBox *chkCzynnosc = nullptr, *chkWyposazenie = nullptr, *chkKierunek = nullptr, *ChkKorekta = nullptr,
                    *ChkZlom = nullptr, *CHKOo = nullptr, *chkInneStawki = nullptr;
    forms::ControlArray<forms::ComboBox> lstKraj;   // 0 from, 1 to
    forms::ControlArray<forms::Label> lblkod1, lblkod2;
    forms::ControlArray<forms::TextBox> txtAkcyza;  // 0-2 the invoice's excise, 3-5 the bill's

    // ---- The bill without deduction
    forms::Frame *FrmRachunek = nullptr, *FrmRachunekStawki = nullptr, *Frame1 = nullptr;
    forms::TextBox *txtrachunekrazem = nullptr, *txtVat_Nieodliczony = nullptr, *txtvat4s = nullptr;
    forms::CheckBox *chkCzyPaliwa = nullptr;
    forms::ControlArray<forms::OptionButton> optPaliwa;
    forms::ControlArray<forms::TextBox> TxtKwotaS;
    forms::Label *lblvat1s = nullptr, *lblvat2s = nullptr, *lblvat3s = nullptr;

    // ---- The civil-law transaction panel
    forms::Frame *frmCzynnosc = nullptr;
    forms::TextBox *txtCCPnumer = nullptr, *txtCCPopis = nullptr, *txtCCPdata = nullptr, *txtCCPkontrahent = nullptr,
                   *txtCCPadres = nullptr, *txtCCPkwota = nullptr, *txtCCPstawka = nullptr, *txtCCPpodatek = nullptr;
    forms::CommandButton *cmdCzynnoscZapisz = nullptr, *cmdCCPanuluj = nullptr;

    // ---- Marks
    forms::ComboBox *lstTYP = nullptr;
    forms::CheckBox *chkMPP = nullptr, *chkIMP = nullptr;

    // ---- Intra-Community and import kinds
    forms::Frame *FrmWNT = nullptr;
    forms::ControlArray<forms::OptionButton> OptWNT;
    forms::CommandButton *CmdDalej = nullptr;

    // ---- Posting and payment
    forms::PictureBox *picksiega = nullptr, *picryczalt = nullptr, *Picture1 = nullptr;
    forms::CheckBox *ChkWpisDoKsiegi = nullptr, *ChkWpisDoRyczaltu = nullptr;
    forms::ComboBox *lstpozycje = nullptr;
    forms::TextBox *txtDataDoKPiR = nullptr, *txtkwotadoksiegi = nullptr, *txtkwotadoryczaltu = nullptr,
                   *txtZaplaconaKwota = nullptr;
    forms::Frame *Frame3 = nullptr;
    forms::Label *lblDoZaplaty = nullptr, *lblPozostalo = nullptr;
    forms::CommandButton *cmdok = nullptr, *cmdanuluj = nullptr, *cmdpomoc = nullptr, *cmdkoniec = nullptr;

protected:
    void Form_Load() override;
    void Form_QueryUnload(int &cancel, int unloadMode) override { unsaved_.QueryUnload(cancel, unloadMode); }

private:
    void bindControls();
    void wireEvents();
    void fillLists();

    bool ZapiszWpis();
    void WyczyscFormularz();
    void focusField(EntryField field);

    // ---- Reactions (the user's changes; none runs while the window is being filled)
    void TxtKwota_LostFocus(int Index);
    void TxtKwotaS_LostFocus(int Index);
    void txtAkcyza_LostFocus(int Index);
    void txtrachunekrazem_LostFocus();
    void txtVat_LostFocus(forms::TextBox &box);
    void txtZaplaconaKwota_LostFocus();
    void Data_LostFocus(int Index);
    void txtCCPstawka_LostFocus();
    void cmdCzynnoscZapisz_Click();
    void CmdDalej_Click();
    // Runs a reaction over the purchase the controls hold and shows its result.
    template <class F>
    void react(F &&reaction);
    // A load for correction: `read` gives the stored purchase on top of the window's; true when
    // there was one (the window then shows it).
    bool wczytaj(const std::function<std::optional<ZakupWpis>(const ZakupWpis &base, const BooksContext &ctx,
                                                               const LedgerPoster &ledger)> &read);

    // ---- Controls and the purchase (frmewidzakwpis_map.cpp)
    // Writes the purchase into the controls: all of it (the deduction and issue dates only
    // withDates), or, given what the controls held before, only what differs from that.
    void pokazWpis(const ZakupWpis &w, const ZakupWpis *was, bool withDates = false);
    // What the window shows for the purchase: views, panels, captions, the places of the 0 %
    // and exempt boxes.
    void uklad(const ZakupWpis &w);
    // The window emptied for the next entry: the purchase, the first tab, the focus-ready dates.
    void pokazPusty(const ZakupWpis &w, bool withDates);

    // While the window fills its controls no reaction runs.
    struct Quiet {
        int &n;
        explicit Quiet(int &count) : n(++count) {}
        ~Quiet() { --n; }
        Quiet(const Quiet &) = delete;
        Quiet &operator=(const Quiet &) = delete;
    };

    BooksContext ctx_;
    EntryMode trybDok_ = EntryMode::New;
    std::int16_t rodzajZak_ = ZakupZwykly;
    std::int32_t idWpisu_ = 0;   // the register row a correction rewrites ...
    LoadedStamp loaded_;         // ... as its load read it
    bool stronaWnt_ = false;
    int quiet_ = 0;
    common::UnsavedEntryGuard unsaved_{*this, [this] { cmdok_Click(); }};
};

} // namespace lidrano
