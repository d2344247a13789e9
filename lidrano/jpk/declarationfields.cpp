#include "lidrano/jpk/declarationfields.h"
#include "common/formhelpers.h"
#include "common/money.h"
#include <initializer_list>

namespace lidrano::jpk {

vb::Currency BoxAmount(const QString &text)
{
    QString copy = text;
    return common::ParseAmount(copy);
}

QString WholeZlotyText(vb::Currency zloty) { return QString::number(zloty.wholeUnits()); }

QString RoundedZlotyText(vb::Currency amount) { return WholeZlotyText(common::RoundZlotyByMagnitude(amount)); }

void WyczyscPola(DeclarationFields &fields)
{
    for (int n = 10; n <= 51; ++n)
        fields[n] = QStringLiteral("0");
    for (int n = 55; n <= 67; ++n)
        if (n != 61)
            fields[n].clear();
    fields.futureLiability.clear();
}

namespace {

vb::Currency sum(const DeclarationFields &fields, std::initializer_list<int> plus, std::initializer_list<int> minus = {})
{
    vb::Currency s;
    for (int n : plus)
        s += BoxAmount(fields[n]);
    for (int n : minus)
        s -= BoxAmount(fields[n]);
    return s;
}

} // namespace

void PrzeliczSumy(DeclarationFields &fields)
{
    // Each step reads what the steps before it have just written.
    fields[37] = RoundedZlotyText(sum(fields, {10, 11, 13, 15, 17, 19, 21, 22, 23, 25, 27, 29, 31}));
    fields[38] = RoundedZlotyText(sum(fields, {16, 18, 20, 24, 26, 28, 30, 32, 33, 34}, {35, 36}));
    fields[48] = RoundedZlotyText(sum(fields, {39, 41, 43, 44, 45, 46, 47}));
    const vb::Currency p38 = BoxAmount(fields[38]), p48 = BoxAmount(fields[48]);
    fields[51] = p38 - p48 > vb::Currency() ? RoundedZlotyText(p38 - p48 - sum(fields, {49, 50})) : QStringLiteral("0");
    fields[53] = p48 - p38 >= vb::Currency() ? RoundedZlotyText(p48 - p38 + BoxAmount(fields[52])) : QStringLiteral("0");
    fields[62] = RoundedZlotyText(BoxAmount(fields[53]) - BoxAmount(fields[54]));
}

} // namespace lidrano::jpk
