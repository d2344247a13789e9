#include "lidrano/printouts/declarations/displaylist.h"
#include "common/print/printout.h"

namespace lidrano::printouts {

using common::print::Printout;

namespace {

bool holds(const DeclForm &form, int condition)
{
    if (condition == 0)
        return true;
    return condition > 0 ? form.Holds(condition) : !form.Holds(-condition);
}

} // namespace

void DeclPageStart(Printout &p)
{
    p.SetOrigin(250, 0);
    p.SetOrientation(1);
    p.SetFont(8, false, std::nullopt, std::nullopt, QStringLiteral("Arial CE"));
    p.SetFont(8, false);
}

void DrukujKratke(Printout &p, int x, int y) { p.PrintLine(x, y, x + 150, y + 150, true); }

void DrukujKratkeZaznaczona(Printout &p, int x, int y)
{
    p.PrintLine(x, y, x + 150, y + 150, true);
    p.PrintLine(x, y, x + 150, y + 150);
    p.PrintLine(x + 150, y, x, y + 150);
}

std::vector<DeclValuePlace> DeclValuePlaces(std::span<const DeclOp> steps)
{
    std::vector<DeclValuePlace> out;
    int r = 0;
    for (const DeclOp &op : steps) {
        if (op.step == DeclStep::Value)
            out.push_back({op.element, op.x, r + op.dy, op.align});
        else if (op.step == DeclStep::Advance)
            r += op.x;
        else if (op.step == DeclStep::Row)
            r = op.x;
    }
    return out;
}

int DrawDeclSheet(Printout &p, std::span<const DeclOp> steps, const DeclForm &form)
{
    int r = 0;
    double size = 8;
    bool bold = false;
    const auto font = [&](const DeclOp &op) {
        if (op.size != size || op.bold != bold) {
            size = op.size;
            bold = op.bold;
            p.SetFont(size, bold);
        }
    };
    for (const DeclOp &op : steps) {
        if (op.step == DeclStep::EndUnless) {
            if (!holds(form, op.when))
                break;
            continue;
        }
        if (!holds(form, op.when))
            continue;
        switch (op.step) {
        case DeclStep::Text:
            font(op);
            p.PrintText(QString::fromUtf8(op.text), op.x, r + op.dy, op.align);
            break;
        case DeclStep::Value: {
            const QString value = form.Value(op.element);
            font(op);
            if (!value.isEmpty())
                p.PrintText(value, op.x, r + op.dy, op.align);
            break;
        }
        case DeclStep::Line: p.PrintLine(op.x, r + op.dy, op.x2, r + op.dy2); break;
        case DeclStep::Box: p.PrintLine(op.x, r + op.dy, op.x2, r + op.dy2, true); break;
        case DeclStep::Check:
            if (holds(form, op.cross))
                DrukujKratkeZaznaczona(p, op.x, r + op.dy);
            else
                DrukujKratke(p, op.x, r + op.dy);
            break;
        case DeclStep::Advance: r += op.x; break;
        case DeclStep::Row: r = op.x; break;
        case DeclStep::EndUnless: break;
        }
    }
    return r;
}

} // namespace lidrano::printouts
