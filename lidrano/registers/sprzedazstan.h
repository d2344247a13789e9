#pragma once
// The sales entry window's modes and state as functions over the sale it holds, so that the
// window only maps its controls: opening in a mode and a kind (Tryb), the reset between
// entries (WyczyscFormularz), what the window shows for the kind, the tax year and the
// company, the captions that follow the marks, and the reactions of its boxes.
#include "lidrano/registers/registerlists.h"
#include "lidrano/registers/registersave.h"
#include "lidrano/registers/sprzedazwpis.h"
#include <QString>
#include <QStringList>
#include <array>

namespace lidrano {

// The window's own state besides the sale.
struct SprzedazOkno {
    EntryMode tryb = EntryMode::New;   // TrybWpisu
    SprzedazWpis wpis;
};

// Opens the window (Tryb): the mode and the kind of sale, the working date in both dates and
// the ledger date, the next register number and the next ledger (or lump-sum) number, then the
// reset; revenue not subject to VAT proposes "Przychody pozostale".
void TrybSprzedazy(SprzedazOkno &okno, EntryMode tryb, std::int16_t rodzaj, const BooksContext &ctx, vb::Date workDate);

// The reset for the next entry (WyczyscFormularz): amounts, partner, description, document
// number, remarks, payment and the marks of a sale are cleared, the payment date is the working
// date, the ledger position is the first one (the lump-sum rate the second). What carries over
// to the next entry: the dates, the ledger date, "Dokument korygujący", the direction, "Dostawa
// poza terytorium kraju", WSTO_EE and IED, the posting boxes, the kind of turnover, the free
// rate, the mode and the kind.
void WyczyscSprzedaz(SprzedazWpis &w, bool keepsKsiega, vb::Date workDate);

// After a successful save: the window takes the next entry (a correction too returns to a new
// entry), reset, with the next numbers.
void PoZapisieSprzedazy(SprzedazOkno &okno, const BooksContext &ctx, vb::Date workDate);

// ---- Reactions of the boxes (the user's changes; a load sets its values without them)
// The VAT date was left holding a date: a new entry takes it as delivery date and ledger date,
// a correction as ledger date only.
void PoDacieSprzedazy(SprzedazOkno &okno);
// The document type chosen: "FP" proposes the ledger column "Kol. 15", any other the first.
void PoTypieSprzedazy(SprzedazWpis &w);
// "Zapis ujęty w raporcie fiskalnym" clicked (ticked or cleared): "Kol. 15".
void PoRaporcieFiskalnym(SprzedazWpis &w);
// art. 100 and "Dostawa poza terytorium kraju" exclude each other: the one ticked clears the other.
void PoArt100(SprzedazWpis &w);
void PoDostawiePoza(SprzedazWpis &w);

// ---- What the window shows
struct SprzedazUklad {
    bool frame1 = true;          // the VAT group
    bool frame2 = false;         // revenue not subject to VAT
    bool akcyza = false;         // the excise frame
    bool inneStawki = false;     // the other-rates frame
    bool kody = false;           // the country frame of an intra-Community supply
    bool picksiega = true;       // the ledger posting panel, else the lump-sum one
    QString lblwczym;            // "Lp. w Księdze" / "Lp. w Ryczałcie"
    bool lpWCzym = true;         // lblwczym and lblLpwCzym
    std::array<bool, SprzedazMarkCount> oznaczenia{};   // the procedure marks shown
    std::array<QString, 6> stawki;   // lblvat1 .. lblvat6
    std::vector<RyczaltStawkaItem> ryczaltStawki;   // the items of lstryczalt (a lump-sum company)
    QString lblNetto, lblBrutto; // the headings of the first and third columns
    int unratedBoxLeft = 5100;   // txtKwota(4-6), in twips; the mirror labels stand in the other column
    int unratedLabelLeft = 8100;
    QString label13, label16, label19;   // captions of the 0 %, export and exempt rows
};
SprzedazUklad UkladSprzedazy(const SprzedazWpis &w, int taxYear, bool keepsKsiega, const std::array<QString, 5> &vatRates,
                             const RyczaltRateTexts &ryczaltRates);

// A description of 25 characters or more is too long for the row: "Za długi opis" under this title.
bool OpisZaDlugi(const QString &opis);

} // namespace lidrano
