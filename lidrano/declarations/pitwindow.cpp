/*
 * Takes a PIT window from opening to storage and print. The period is read off the declarations
 * window, the books are gathered for it, and at saving the period and owner are checked again
 * before a callback writes the declaration. The window base class holds the period, the owner and
 * a stamp of the stored rows, while the derived window supplies the saving and the print values.
 * Texts move between boxes and a span in which the box index is also the field number.
 */
#include "lidrano/declarations/pitwindow.h"
#include "common/dictionaries.h"
#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/print/dispatch.h"
#include "common/programstate.h"
#include "common/session.h"
#include "common/uihooks.h"
#include "lidrano/books/companylists.h"
#include "lidrano/declarations/frmdeklaracje.h"
#include "lidrano/ledger/ksiegasumy.h"
#include "lidrano/reports/przelewpodatku.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/vbfunc.h"

namespace lidrano::declarations {

std::optional<PitPeriod> PitPeriodOf(const frmDeklaracje &hub)
{
    PitPeriod p;
    p.year = hub.Year();
    if (common::QuarterlyPit)
        p.quarter = hub.Quarter();
    else
        p.month = hub.Month();
    // Only the unit in use is tested: with QuarterlyPit set, a missing quarter means no period,
    // whatever month the window shows.
    if (p.year == 0 || (common::QuarterlyPit ? p.quarter < 1 : p.month < 1))
        return std::nullopt;
    return p;
}

std::optional<PitPeriod> PitPeriodToOpen()
{
    frmDeklaracje &hub = frmDeklaracje::Instance();
    if (!hub.IsLoaded())
        hub.Load();
    const std::optional<PitPeriod> period = PitPeriodOf(hub);
    // The figures are the working year's: a declaration of another year would store them as
    // that year's.
    if (!period || period->year != common::Session().TaxYear)
        return std::nullopt;
    return period;
}

GatheredBooks GatherPitBooks(dao::Database db, const PitPeriod &period, const QString &stockTakeQuestion, int buttons)
{
    GatheredBooks g;
    PitBooks books;
    const int month = period.EndMonth();
    // The question appears only when the month has a stock-take; any answer but Yes leaves
    // books.stock as constructed.
    if (HasStockTakeInMonth(db, period.year, month) && forms::MsgBox(stockTakeQuestion, buttons, QStringLiteral("Remanenty")) == forms::vbYes)
        books.stock = ReadStockTakes(db, period.year, month, common::WorkDate);
    if (HasOwnersList(db)) {
        const bool chosen = lidrano::SelectWspolnicy();
        // After Anuluj the declaration stays the owner's chosen the time before, unless none was.
        g.owner = ChosenOwner(db);
        // Leaves with the owner but without books, before the ledger sums are rebuilt, so a caller
        // must test g.books and not g.owner to learn whether gathering was completed.
        if (!chosen || !g.owner)
            return g;
    } else {
        // An owner with empty fields, not a missing one: StorePit refuses a missing owner.
        g.owner = PitOwner{};
    }
    books.share = g.owner->udzial;
    // The rebuild has to precede ReadYearToDate, or the declaration would be computed from the
    // sums of an earlier rebuild.
    lidrano::ZapiszSumy(db, period.year);
    books.identity = CompanyPitIdentity(common::Company());
    books.sums = ReadYearToDate(db, period.year, month);
    // This only informs the user; the books are still returned and the declaration can go on.
    if (!books.sums.przychody)
        forms::MsgBox(NoIncomeText(), forms::vbOKOnly | forms::vbInformation, common::ProgramTitle());
    g.books = books;
    return g;
}

bool StorePit(const PitPeriod &period, const std::optional<PitOwner> &owner, const std::function<void(const PitTaxpayer &)> &store)
{
    // The working year can change while the window stays open, so the check made at opening is
    // repeated before storing.
    if (period.year != common::Session().TaxYear) {
        forms::MsgBox(WrongYearText(), forms::vbOKOnly, WrongYearTitle());
        return false;
    }
    if (!owner) {
        forms::MsgBox(QStringLiteral("Nie wybrano wspólnika, za którego składana jest deklaracja. Otwórz deklarację ponownie i wybierz "
                                     "wspólnika z listy."),
                      forms::vbOKOnly | forms::vbExclamation, common::ProgramTitle());
        return false;
    }
    // The taxpayer is read inside the try too, so a failed read is shown and answered with false
    // just like a failed write.
    try {
        store(ReadPitTaxpayer(common::CompanyDb, *owner));
    } catch (...) {
        common::ShowTrappedError();
        return false;
    }
    return true;
}

void PitWindow::takeStored(std::int16_t typ)
{
    // Cleared first, so that without an owner no stamp of an earlier computation remains.
    stored_.reset();
    if (owner_)
        stored_ = PitDeclarationStamp(common::CompanyDb, typ, okres_, *owner_);
}

QString PitTitle(const QString &kind, const PitPeriod &period)
{
    const QString year = QString::number(period.year);
    // The literal 0 is enough padding, since a quarter has a single digit.
    if (period.Quarterly())
        return QStringLiteral("Deklaracja %1 (kwartalny) za: 0%2/").arg(kind).arg(period.quarter) + year;
    return QStringLiteral("Deklaracja %1 za: ").arg(kind) + common::GetMonthName(period.month) + u'/' + year;
}

void ReadBoxTexts(const forms::ControlArray<forms::TextBox> &boxes, std::span<QString> f)
{
    // Elements of f without a box keep their text; f must be longer than the highest box index.
    for (int n : boxes.Indexes())
        f[static_cast<std::size_t>(n)] = boxes[n].Text();
}

void WriteBoxTexts(forms::ControlArray<forms::TextBox> &boxes, std::span<const QString> f)
{
    for (int n : boxes.Indexes())
        if (boxes[n].Text() != f[static_cast<std::size_t>(n)])
            boxes[n].SetText(f[static_cast<std::size_t>(n)]);
}

void PitWindow::build(const std::function<void()> &createLayout, const std::function<void(int)> &leave)
{
    SetMDIChild(true);
    SetMaxButton(false);
    // The layout must come first: the binding and the headings lblKolumna 1 to 4 below need its
    // controls to exist.
    createLayout();
    SetCaption(QStringLiteral("Deklaracje"));
    bind(txtwart, QStringLiteral("txtwart"));
    for (int c = 1; c <= 4; ++c)
        ctl<forms::Label>(QStringLiteral("lblKolumna"), c)->SetAlignment(forms::vbCenter);
    txtwart->onGotFocus = [this](int index) { common::SelectAllText(txtwart[index]); };
    txtwart->onLostFocus = leave;
}

void PitWindow::storeAndPrint()
{
    // A refused or failed save ends here, so nothing is printed that was not stored.
    if (!WypelnijNaglowek())
        return;
    PitDeclarationPrint d = doWydruku();
    // With the declarations window closed, d.full keeps the value doWydruku gave it.
    if (frmDeklaracje::IsLoadedNow())
        d.full = frmDeklaracje::Instance().optPelny[0].Value();
    PrintPitDeclaration(d);
}

void PitWindow::przelew(int amountField, const QString &formName)
{
    QString text = txtwart[amountField].Text();
    // The payment is for the month the period ends with: quarter 2 of 2023 goes out as month 6 of
    // 2023.
    WystawPrzelewPodatku(common::ParseAmount(text), vb::Today(), formName, OkresPlatnosci{okres_.EndMonth(), okres_.year});
}

QString WrongYearText() { return QStringLiteral("Zmień rok podatkowy na bieżący"); }
QString WrongYearTitle() { return QStringLiteral("Błędny rok podatkowy"); }

} // namespace lidrano::declarations
