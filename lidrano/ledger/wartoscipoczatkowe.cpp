#include "lidrano/ledger/wartoscipoczatkowe.h"
#include "lidrano/books/tablenames.h"
#include "lidrano/ledger/ledgercolumns.h"

namespace lidrano {

QString BilansOtwarciaText() { return QStringLiteral("bilans otwarcia"); }

std::optional<KsiegaRow> LoadWartosciPoczatkowe(dao::Database &db, const QString &table, KsiegaColumns *read)
{
    // The database compares the number without regard to case; the row is the one written so.
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [%1] WHERE %2 = ? ORDER BY %3").arg(table, ksiegacol::NR_DOWODU, ksiegacol::ID),
                                         dao::dbOpenForwardOnly, dao::dbReadOnly, {BilansOtwarciaText()});
    std::optional<KsiegaRow> found;
    while (!rs.EOF() && !found) {
        KsiegaColumns got;
        KsiegaRow row = ReadKsiegaRow(rs, &got);
        if (row.nrDowodu == BilansOtwarciaText()) {
            found = row;
            if (read)
                *read = got;
        }
        rs.MoveNext();
    }
    rs.Close();
    return found;
}

KsiegaColumns WartosciPoczatkoweColumns()
{
    using C = KsiegaCol;
    return {C::Miesiac, C::Rok, C::DataZdarzenia, C::Zakup, C::Lp, C::NrDowodu, C::KontrahentId, C::KontrahentNazwa,
            C::KontrahentNazwa1, C::KontrahentUlica, C::KontrahentKod, C::KontrahentMiasto, C::OpisZdarzenia,
            C::SprzedazTowarow, C::SprzedazPozostale, C::SprzedazRazem, C::ZakupTowarow, C::KosztyUboczne,
            C::Reprezentacja, C::Wynagrodzenia, C::PozostaleWydatki, C::KosztyRazem, C::Kol16, C::Uwagi, C::Grupa};
}

SaveOutcome SaveWartosciPoczatkowe(KsiegaRow values, BooksContext &ctx, SaveDialog &dialog)
{
    KsiegaSave save;
    KsiegaRow &row = save.row;
    row = std::move(values);
    row.SetDate(row.data);
    row.zakup = true;
    row.nrDowodu = BilansOtwarciaText();
    row.kontrahentId = 0;
    row.kontrahentNazwa = BilansOtwarciaText();
    row.kontrahentNazwa1.clear();
    row.kontrahentUlica.clear();
    row.kontrahentKod.clear();
    row.kontrahentMiasto.clear();
    row.opis = BilansOtwarciaText();
    row.ComputeTotals();
    save.columns = WartosciPoczatkoweColumns();
    save.resolvePartner = false;
    save.warnDuplicate = false;
    try {
        if (const std::optional<KsiegaRow> stored = LoadWartosciPoczatkowe(ctx.db, ctx.Table(yeartable::ksiega)))
            save.editId = stored->id;
    } catch (const vb::VbError &e) {
        dialog.Failed(e.Number(), e.Description());
        return SaveOutcome::Of(SaveStatus::Failed);
    }
    return SaveKsiega(save, ctx, dialog);
}

} // namespace lidrano
