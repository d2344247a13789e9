#include "lidrano/printouts/declarations/pitforms.h"
#include "common/print/dispatch.h"
#include "common/print/printout.h"
#include "lidrano/printouts/declarations/pitoverlay.h"
#include "lidrano/shell/names.h"

namespace lidrano::printouts {

using common::print::Printout;

namespace {

// The whole form: its pages in order, each page start after the break that ends the page
// before (the turn-over break where the next page goes on the back of the sheet).
struct PageOf {
    std::span<const DeclOp> steps;
    bool turnOverBefore;
};

void drawForm(Printout &p, std::initializer_list<PageOf> pages, const PitDeclarationPrint &d)
{
    const PitDeclForm form(d);
    bool first = true;
    for (const PageOf &page : pages) {
        if (!first) {
            if (page.turnOverBefore)
                p.NewPage(QStringLiteral("msg"));
            else
                p.NewPage();
            PitPageStart(p);
        }
        first = false;
        DrawDeclSheet(p, page.steps, form);
    }
}

void print(Printout &p, const PitDeclarationPrint &d, std::initializer_list<PageOf> pages)
{
    if (d.full) {
        PitPageStart(p);
        drawForm(p, pages, d);
    } else {
        // Read whole before anything is drawn: a bad line is reported and nothing printed.
        const PitLayout layout = ReadPitLayout(PitLayoutName(d.form));
        DrukujWartosciPit(p, layout, d);
    }
    p.EndPrint();
}

} // namespace

void PitPageStart(Printout &p)
{
    p.SetOrigin(250, 250);
    p.SetOrientation(1);
    p.SetFont(8, false, std::nullopt, std::nullopt, QStringLiteral("Arial CE"));
    p.SetFont(8, false);
}

void DrukujPit5(Printout &p, const PitDeclarationPrint &d)
{
    print(p, d, {{Pit5Page1(), false}, {Pit5Page2(), true}, {Pit5Page3(), false}, {Pit5Page4(), true}});
}

void DrukujPit5L(Printout &p, const PitDeclarationPrint &d)
{
    print(p, d, {{Pit5LPage1(), false}, {Pit5LPage2(), true}, {Pit5LPage3(), false}});
}

void RegisterPitDeclarationPrints()
{
    using common::print::RegisterPrintBody;
    using declarations::PendingPitDeclaration;
    RegisterPrintBody(printkey::pit5_2004, [](Printout &p) {
        PitDeclarationPrint d = PendingPitDeclaration();
        d.form = declarations::PitForm::Pit5;
        DrukujPit5(p, d);
    });
    RegisterPrintBody(printkey::pit5L_2004, [](Printout &p) {
        PitDeclarationPrint d = PendingPitDeclaration();
        d.form = declarations::PitForm::Pit5L;
        DrukujPit5L(p, d);
    });
}

} // namespace lidrano::printouts
