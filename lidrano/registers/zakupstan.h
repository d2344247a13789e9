#pragma once
// The purchase entry window's modes and state as functions over the purchase it holds, so that
// the window only maps its controls: opening in a mode (Tryb), the reset between entries
// (WyczyscFormularz), the intra-Community page, the reactions of the special purchases, and
// what the window shows for the purpose, the kind, the marks and the company.
#include "lidrano/registers/registersave.h"
#include "lidrano/registers/zakupwpis.h"
#include <QString>
#include <array>

namespace lidrano {

struct ZakupOkno {
    EntryMode tryb = EntryMode::New;   // TrybDok
    bool stronaWnt = false;            // the intra-Community page FrmWNT is up
    ZakupWpis wpis;
};

// Opens the window (Tryb): the mode and the kind (plain or with excise), the working date as
// the deduction date, the next register and posting numbers, then the reset.
void TrybZakupu(ZakupOkno &okno, EntryMode tryb, std::int16_t rodzaj, const BooksContext &ctx, vb::Date workDate);

// The reset for the next entry (WyczyscFormularz). What carries over: the deduction and issue
// dates, the posting boxes, "Dokument korygujący", the direction, the fuel box and option, the
// kind of turnover, the two countries, the free rates, the mode and the kind.
void WyczyscZakup(ZakupWpis &w, vb::Date workDate);

// After a successful save: a new entry (a correction too), reset, with the next numbers.
void PoZapisieZakupu(ZakupOkno &okno, const BooksContext &ctx, vb::Date workDate);

// ---- Reactions
// "Dalej" on the intra-Community page: a new entry takes the kind of the option chosen (0-6).
void DalejWnt(ZakupOkno &okno, int opcja);
// The kind changed: the halved-deduction kinds bring the amounts up to date at once.
void PoRodzajuZakupu(ZakupWpis &w);
// Reverse charge ticked: the deducted VAT is the 0 % row's amount at the basic rate.
void PoOdwrotnymObciazeniu(ZakupWpis &w, vb::Currency basicRate);
// Scrap ticked: the kind "Zakup złomu"; cleared: "Zakup VAT".
void PoZlomie(ZakupWpis &w);
// The description chosen: the ledger column it proposes.
void PoOpisieZakupu(ZakupWpis &w);
// The deduction date was left holding a date: a new entry takes it as issue and ledger date.
void PoDacieZakupu(ZakupOkno &okno);

// ---- What the window shows
struct ZakupUklad {
    bool faktura = true;            // FrmFaktura: the invoice (purposes 0 and 1)
    bool rachunek = false;          // FrmRachunek: the bill without deduction
    bool rachunekStawki = false;    // FrmRachunekStawki: the bill's split (trade goods)
    bool akcyza = false;            // the excise frame of an invoice with excise
    bool inneStawki = false;
    bool kody = false;              // the country frame: acquisitions and imports
    bool krajDo = false;            // the second country with its labels: triangular transaction
    bool opcjePaliwa = false;       // the fuel and vehicle options are enabled
    bool picksiega = true;
    QString lblwczym;
    bool lpWCzym = true;
    std::array<QString, 3> stawki;  // lblvat1 .. lblvat3 (and lblvat1s .. lblvat3s)
    QString lblNetto, lblBrutto;
    int unratedBoxLeft = 6270;      // TxtKwota(4), TxtKwota(5), in twips; the mirrors stand in the other column
    int unratedLabelLeft = 9270;
    QString label37, label38;       // captions of the 0 % and exempt rows
};
ZakupUklad UkladZakupu(const ZakupWpis &w, bool keepsKsiega, const std::array<QString, 5> &vatRates);

} // namespace lidrano
