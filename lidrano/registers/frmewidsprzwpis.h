#pragma once
// FrmEwidSprzWpis ("Ewidencja VAT - sprzedaż"): the window in which one sale of the VAT sales
// register is typed, or a stored one corrected. It maps its controls to a SprzedazWpis and
// hands that to the register's computation (sprzedazcalc.h), form state (sprzedazstan.h) and
// save and load (sprzedazzapis.h); after a save it stays open, emptied, for the next entry.
#include "common/unsavedentry.h"
#include "lidrano/ledger/partnerpick.h"
#include "lidrano/registers/sprzedazstan.h"
#include "platform/forms/form.h"
#include "platform/forms/tabs.h"
#include "platform/vb/variant.h"
#include <array>
#include <functional>
#include <optional>

namespace lidrano {

class LedgerPoster;

class FrmEwidSprzWpis : public forms::Form, public PartnerPickTarget {
public:
    static FrmEwidSprzWpis &Instance() { return forms::instance<FrmEwidSprzWpis>(); }
    static bool IsLoadedNow();
    FrmEwidSprzWpis();
    ~FrmEwidSprzWpis() override;

    // Shows the window ready for an entry: mode 1 a new one, 2 the correction that Pokaz then
    // loads; kind 0 a sale, 1 a sale with excise, 2 revenue not subject to VAT. IdDok is not used.
    void Tryb(int TrybDok, int RodzajSprz, const vb::Variant &IdDok = vb::Variant());
    // Loads the working year's sale numbered Lp for correction (after Tryb with mode 2); a year
    // without it leaves the window as Tryb left it. Always 0.
    int Pokaz(std::int32_t Lp);
    // Loads the sale with that ID for correction (the register browse window's, where numbers
    // may repeat); false when the year has no such row (the window stays as Tryb left it).
    // Raises the database's error.
    bool PokazId(std::int32_t id);
    // The monthly sums of the year (sprzedazsumy.h); the window need not be shown.
    void ZapiszSumy(int Rok);
    // OK and F10: the save; after it the window takes the next entry.
    void cmdok_Click();
    // What leaving each input box does (the user's Tab or click, and F10 before it saves).
    void txtKwota_LostFocus(int Index);
    void Data_LostFocus(int Index);
    void txtAkcyza_LostFocus(int Index);
    void txtBezVat_LostFocus();
    void txtZaplaconaKwota_LostFocus();

    EntryMode TrybWpisu() const { return okno_.tryb; }
    int RodzajSprzedazy() const { return okno_.wpis.rodzaj; }
    // The sale as the controls hold it (an empty or unreadable amount is 0).
    SprzedazWpis Wpis() const;

    // The contractors dictionary's pick.
    QString PartnerFormName() const override { return Name(); }
    bool PartnerTargetShown() const override { return IsShown(); }
    QString PartnerBoxText() const override;
    void ReceivePartner(const QString &nazwa, std::int32_t id) override;

    // ---- Head
    forms::Label *lbllp = nullptr, *lblwczym = nullptr, *lblLpwCzym = nullptr;
    forms::ComboBox *lstobroty = nullptr, *lstkontrahent = nullptr, *lstzdarzenie = nullptr;
    forms::ControlArray<forms::TextBox> Data;            // 0 VAT date, 1 end of supply, 2 payment date
    forms::ControlArray<forms::CommandButton> cmdKalendarz;
    forms::CheckBox *chkRozliczony = nullptr;
    forms::TextBox *txtnrdowodu = nullptr;
    forms::CommandButton *cmdLista = nullptr;
    forms::SSTab *ZakladkiSPRZEDAZ = nullptr;

    // ---- Tab "Zapis": the amount grid and the marks of a sale
    forms::Frame *Frame1 = nullptr, *Frame2 = nullptr, *FrmInneStawki = nullptr, *Akcyza = nullptr, *frmKody = nullptr;
    forms::ControlArray<forms::TextBox> txtKwota;        // the grid (vatgrid.h: SalesGridBox)
    forms::ControlArray<forms::Label> lblkwota;          // the second amount of the 0 %, export and exempt rows
    forms::ControlArray<forms::TextBox> txtAkcyza;       // 0 base, 1 rate, 2 tax
    std::array<forms::Label *, 6> lblvat{};              // lblvat1 .. lblvat6: the rates of the rated rows
    forms::TextBox *txtvat4 = nullptr, *txtBezVat = nullptr;
    forms::Label *lblNetto = nullptr, *lblBrutto = nullptr, *Label13 = nullptr, *Label16 = nullptr, *Label19 = nullptr;
    forms::Label *lblvat0kraj = nullptr, *lblvat0eksp = nullptr, *lblvat0zw = nullptr;
    forms::Label *LblRazemNetto = nullptr, *LblRazemVat = nullptr, *LblRazemBrutto = nullptr;
    forms::CheckBox *chkInneStawki = nullptr, *chkRapFisk = nullptr, *chkKierunek = nullptr, *ChkKorekta = nullptr,
                    *ChkZlom = nullptr, *ChkDostawaWW = nullptr, *chkOdwrotneObcSprz = nullptr,
                    *chkDostawaPozaTerytorium = nullptr, *chkArt100 = nullptr, *chkArt129 = nullptr,
                    *chkDostawaPoza = nullptr;
    forms::ControlArray<forms::ComboBox> lstKraj;

    // ---- Tab "Oznaczenia": the JPK_V7 document type and marks
    forms::ComboBox *lstTYP = nullptr;
    std::array<forms::CheckBox *, SprzedazMarkCount> chkMark{};   // by SprzedazMark
    std::array<forms::CheckBox *, GtuCount> chkGTU{};             // chkGTU01 .. chkGTU13

    // ---- Below the tabs: remarks, posting, payment
    forms::TextBox *txtuwagi = nullptr, *txtDataDoKPiR = nullptr, *txtkwotadoksiegi = nullptr,
                   *txtkwotadoryczaltu = nullptr, *txtZaplaconaKwota = nullptr;
    forms::PictureBox *picksiega = nullptr, *picryczalt = nullptr;
    forms::CheckBox *ChkWpisDoKsiegi = nullptr, *ChkWpisDoRyczaltu = nullptr;
    forms::ComboBox *lstpozycje = nullptr, *lstryczalt = nullptr;
    forms::Frame *Frame3 = nullptr;
    forms::Label *lblDoZaplaty = nullptr, *lblPozostalo = nullptr;
    forms::CommandButton *cmdok = nullptr, *cmdanuluj = nullptr, *cmdpomoc = nullptr, *cmdkoniec = nullptr;

protected:
    void Form_Load() override;
    void Form_QueryUnload(int &cancel, int unloadMode) override { unsaved_.QueryUnload(cancel, unloadMode); }

private:
    void createTable();
    void bindControls();
    void wireEvents();
    bool ZapiszWpis();
    void WyczyscFormularz();
    void PrzeliczVAT(int Index);
    // The lump-sum rates the year takes revenue at (and the column `pozycja`, a correction's
    // own), that column chosen.
    void pokazStawkiRyczaltu(int pozycja);
    // A reaction of the user's click: the sale read, changed by `react`, its marks and the
    // layout shown again (nothing while the window itself sets its controls).
    void react(const std::function<void(SprzedazWpis &)> &react);
    // A load for correction: `read` gives the stored sale on top of the window's; true when there
    // was one (the window then shows it).
    bool wczytaj(const std::function<std::optional<SprzedazWpis>(const SprzedazWpis &base, const BooksContext &ctx,
                                                                  const LedgerPoster &ledger)> &read);

    // ---- Controls from the sale
    void pokaz(const SprzedazWpis &w);
    void pokazKwote(const SprzedazWpis &w, int box);
    void pokazSumy(const SprzedazWpis &w);
    void pokazZnaczniki(const SprzedazWpis &w);
    void pokazNumery(const SprzedazWpis &w);
    void pokazUklad(const SprzedazWpis &w);
    void focusField(EntryField field);

    struct MarkBox {
        forms::CheckBox *FrmEwidSprzWpis::*box;
        std::int16_t SprzedazWpis::*value;
    };
    static const MarkBox MarkBoxes[];

    SprzedazOkno okno_;     // the mode, and what of the sale no control holds (its kind)
    bool mapping_ = false;  // the window sets its controls from a sale: no reactions
    bool refusedLeave_ = false;  // the last amount box left refused its amount
    common::UnsavedEntryGuard unsaved_{*this, [this] { cmdok_Click(); }};
};

} // namespace lidrano
