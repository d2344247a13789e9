/*
 * Issues one internal document: fills the print's shared values, posts the amount to the ledger
 * when the caller's question is answered yes, then prints. The ledger row, its column list and the
 * save options are built here and handed to SaveKsiega. The question and the printing come in as
 * DwSteps, so the sequence itself needs no window.
 */
#include "lidrano/ledger/dowodwewnetrzny.h"
#include "common/formhelpers.h"
#include "common/programstate.h"
#include "lidrano/books/bookssession.h"

namespace lidrano {

KsiegaRow DwKsiegaRow(const DowodWewnetrzny &dw)
{
    KsiegaRow row;
    row.SetDate(dw.data);
    row.zakup = true;
    row.nrDowodu = dw.numer;
    row.kontrahentNazwa = QStringLiteral(" ");
    row.opis = dw.opis;
    row.pozostaleWydatki = dw.kwota;
    // The total repeats the one cost filled above; the two must stay equal.
    row.kosztyRazem = dw.kwota;
    row.uwagi = dw.uwagi;
    row.korekta = 0;
    row.grupa = dw.grupa;
    row.remanent = 0;
    return row;
}

KsiegaColumns DwKsiegaColumns()
{
    using C = KsiegaCol;
    // Also names columns DwKsiegaRow leaves at their defaults, such as the sales ones.
    return {C::Miesiac, C::Rok, C::Zakup, C::Lp, C::DataZdarzenia, C::NrDowodu, C::KontrahentNazwa, C::OpisZdarzenia,
            C::SprzedazTowarow, C::SprzedazPozostale, C::SprzedazRazem, C::ZakupTowarow, C::KosztyUboczne,
            C::Reprezentacja, C::Wynagrodzenia, C::PozostaleWydatki, C::KosztyRazem, C::Kol16, C::Uwagi, C::Korekta,
            C::Grupa, C::Remanent};
}

SaveOutcome ZaksiegujDw(const DowodWewnetrzny &dw, BooksContext &ctx, SaveDialog &dialog)
{
    KsiegaSave save;
    save.row = DwKsiegaRow(dw);
    save.columns = DwKsiegaColumns();
    save.resolvePartner = false;
    save.askFirstLp = false;
    save.warnDuplicate = false;
    return SaveKsiega(save, ctx, dialog);
}

QString DwPostingQuestion(vb::Currency kwota)
{
    return QStringLiteral("Czy zaksięgować kwotę:  ") + common::FormatCurrency(kwota);
}

DwResult WystawDw(const DowodWewnetrzny &dw, DwSteps &steps, BooksContext &ctx, SaveDialog &dialog)
{
    DwResult result;
    // Set before the question, so they stay changed even when the posting is declined or fails.
    lidrano::Books().DwDate = dw.data;
    lidrano::Books().DwNumber = dw.numer;
    lidrano::Books().DwDescription = dw.opis;
    lidrano::Books().DwRemarks = dw.uwagi;
    if (steps.confirmPosting && steps.confirmPosting(dw)) {
        if (!ZaksiegujDw(dw, ctx, dialog).saved()) {
            result.stopped = true;
            return result;
        }
        result.posted = true;
        lidrano::Books().DocumentDate = dw.data;
    }
    // A declined posting still gets here. An amount of 0.00 prints; -5.00 does not, even if it was
    // just posted.
    if (dw.kwota >= vb::Currency() && steps.print) {
        steps.print(common::FormatCurrency(dw.kwota));
        result.printed = true;
    }
    return result;
}

} // namespace lidrano
