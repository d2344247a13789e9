#pragma once
// The posting of a month's depreciation to the working year's ledger: one cost row (other
// expenses) per kind of turnover, whose amount is the sum of that month's write-offs of the
// assets the browse window lists. Checked first (the month, the date in the working year and
// after the closed period, the codes and values the rows can hold, a month posted already, the
// user's confirmation); then written in one transaction with the record of the posting, the
// month read again under its lock; the ledger counter moves on only after the commit.
#include "lidrano/assets/przeglad.h"
#include "lidrano/books/bookscontext.h"
#include <QString>
#include <vector>

namespace lidrano::assets {

struct Ksiegowanie {
    int miesiac = 0;           // 1-12; anything else: no month chosen
    vb::Date data;             // posting date
    bool dataPoprawna = true;  // false: the date box holds no date
    QString nrDowodu, opis, uwagi;
    // The kinds-of-turnover list's position: a kind's position, or -1 for "Wszystkie", which
    // posts one row for each kind the listed assets belong to.
    int grupa = -1;
};

// One ledger row to post: a kind of turnover (-1 none) and its amount.
struct PozycjaKsiegowania {
    int grupa = -1;
    vb::Currency kwota;
    bool operator==(const PozycjaKsiegowania &) const = default;
};

// The rows the month gives: for a chosen kind one row of it; for "Wszystkie" one row per kind
// of the assets, in order of the kinds, kinds without a write-off left out.
std::vector<PozycjaKsiegowania> PozycjeMiesiaca(const std::vector<WierszPrzegladu> &rows, int miesiac, int grupa);
std::vector<PozycjaKsiegowania> PozycjeMiesiaca(const std::vector<OdpisMiesiaca> &odpisy, int grupa);

// Whether the month of the working year has been posted for any of these kinds (for any kind
// when none is given) and its ledger row is still there.
bool MiesiacZaksiegowany(const BooksContext &ctx, int miesiac, const std::vector<int> &grupy);

enum class KsiegowanieStatus { Zaksiegowano, BrakMiesiaca, ZlaData, OkresZamkniety, BrakKwoty, Odmowa, Rezygnacja, Blad };

struct KsiegowanieWynik {
    KsiegowanieStatus status = KsiegowanieStatus::Blad;
    vb::Currency kwota;                  // the amount posted (or asked about)
    std::vector<std::int32_t> lp;        // the numbers of the rows written
    bool ok() const { return status == KsiegowanieStatus::Zaksiegowano; }
};

// The questions of a posting, through the dialog service; a test may answer them itself.
class PytaniaKsiegowania {
public:
    virtual ~PytaniaKsiegowania() = default;
    // The month is posted already: true to post it again in the place of the earlier rows.
    virtual bool Ponownie(int miesiac);
    // "Mam zaksięgować miesiąc: " ... "Kwota: " ...: true for Yes.
    virtual bool Potwierdz(int miesiac, vb::Currency kwota);
};

// Posts the month: one ledger row per kind of turnover. A month posted already is asked about
// and then posted in the place of the earlier rows, which keep their numbers; it is never posted
// twice, also when another program posts it at the same time (the month is read again under
// the lock, and what that program wrote is asked about before anything is written). Every
// refusal is told.
KsiegowanieWynik ZaksiegujMiesiac(BooksContext &ctx, const std::vector<WierszPrzegladu> &rows, const Ksiegowanie &k,
                                  PytaniaKsiegowania &pytania);
KsiegowanieWynik ZaksiegujMiesiac(BooksContext &ctx, const std::vector<WierszPrzegladu> &rows, const Ksiegowanie &k);
// The same for the assets the browse window's filters list, as the tables hold them now: their
// month read in one query (WczytajOdpisyMiesiaca), the kind of turnover filtered by k.grupa. The
// filter "Tylko amortyzowane" changes no amount: an asset it leaves out writes nothing off.
KsiegowanieWynik ZaksiegujMiesiac(BooksContext &ctx, const Ksiegowanie &k, PytaniaKsiegowania &pytania);

// The amount as the confirmation writes it: no grouping, no trailing zeros ("210,5").
QString KwotaBezZer(vb::Currency c);

} // namespace lidrano::assets
