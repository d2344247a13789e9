// The postal order to an account: four parts of 60 x 100 mm side by side on a landscape sheet,
// then, once the user has turned it over, the kind of payment behind each part.
#include "vostira/printing/postal.h"

#include "common/uihooks.h"
#include "platform/forms/dialogs.h"
#include "vostira/printing/helpers.h"

#include <vector>

namespace vostira {

namespace {

using PV = PostalValue;

constexpr PostalLine AccountPartRules[] = {
    {100, 2438, 3289, 2438},
    {100, 4252, 3289, 4252},
};
// The cutting outline, dashed.
constexpr PostalLine AccountPartOutline[] = {
    {0, 0, 3402, 0, 1},
    {0, 5670, 3402, 5670, 1},
    {0, 0, 0, 5670, 1},
    {3402, 0, 3402, 5670, 1},
};

PostalText accountFixed(double x, double y, int lines, double size, bool bold, const QString &text, bool italic = false)
{
    PostalText t{x, y, lines, size, bold, text};
    t.italic = italic;
    return t;
}
PostalText accountValue(double x, double y, int lines, PV v, int cut = 0)
{
    return {x, y, lines, 8, false, QString(), v, cut};
}

// The part below its caption; names take 33 characters, then the rest.
const std::vector<PostalText> &accountPartTexts()
{
    static const std::vector<PostalText> t = {
        {3118.5, 453.6, 0, 12, true, QString(), PV::Amount, 0, 0, PostalAlign::Right, 2835},
        accountFixed(50, 850.5, 0, 6, true, QStringLiteral("Słownie:")),
        {680, 850, 0, 6, false, QString(), PV::AmountInWords, 0, 0, PostalAlign::Left, 2722},
        accountFixed(100, 1417.5, 0, 6, true, QStringLiteral("Wpłacający")),
        accountValue(100, 1644.3, 0, PV::PayerNameHead, 33),
        accountValue(100, 1644.3, 1, PV::PayerNameTail, 33),
        accountValue(100, 1644.3, 2, PV::PayerStreet),
        accountValue(100, 1644.3, 3, PV::PayerCity),
        accountFixed(850.5, 2551.5, 0, 10, false, QStringLiteral("na rachunek:"), true),
        accountValue(100, 2835, 0, PV::RecipientNameHead, 33),
        accountValue(100, 2835, 1, PV::RecipientNameTail, 33),
        accountValue(100, 2835, 2, PV::RecipientStreet),
        accountValue(100, 2835, 3, PV::RecipientCity),
        accountFixed(100, 3628.8, 0, 6, true, QStringLiteral("Bank i nr konta:")),
        accountValue(100, 3855.6, 0, PV::RecipientBank),
        accountValue(100, 3855.6, 1, PV::RecipientAccount),
        accountFixed(100, 4536, 0, 6, false, QStringLiteral("Datownik")),
        accountFixed(100, 5103, 0, 6, false, QStringLiteral("........")),
        accountFixed(2551.5, 4536, 0, 6, false, QStringLiteral("Opłata")),
        accountFixed(2551.5, 5103, 0, 6, false, QStringLiteral("zł.....")),
        accountFixed(1134, 5103, 0, 6, false, QStringLiteral("..............")),
        accountFixed(1134, 5103, 1, 6, false, QStringLiteral("podpis przyjm.")),
    };
    return t;
}

// Behind each part: the label, then the title in pieces of 20, 20 and the rest.
const std::vector<PostalText> &accountBackTexts()
{
    static const std::vector<PostalText> t = {
        accountFixed(0, 0, 0, 8, true, QStringLiteral("Rodzaj zobowiązania:")),
        accountValue(0, 0, 1, PV::TitleHead, 20),
        {0, 0, 2, 8, false, QString(), PV::TitleMiddle, 20, 20},
        accountValue(0, 0, 3, PV::TitleTail, 40),
    };
    return t;
}

void drawAccountPart(Druk &d, const TransferPrintData &data, double x, const QString &caption)
{
    DrawPostalLines(d, AccountPartRules, x, 0);
    DrawPostalLines(d, AccountPartOutline, x, 0);
    PostalText head{0, 100, 0, 8, true, caption, PV::Fixed, 0, 0, PostalAlign::CentreInRoom, 3402, true};
    DrawPostalTexts(d, std::span<const PostalText>(&head, 1), x, 0, data);
    DrawPostalTexts(d, accountPartTexts(), x, 0, data);
}

} // namespace

void PrintAccountPostalOrder(Druk &d, const TransferPrintData &data)
{
    d.SwitchOrientation(2);
    d.SetOrigin(200, 200);
    d.SetFont(8, false, false, false);
    drawAccountPart(d, data, 0, QStringLiteral("Odcinek dla Poczty(Banku)"));
    drawAccountPart(d, data, 3402, QStringLiteral("Odcinek dla Poczty"));
    drawAccountPart(d, data, 6804, QStringLiteral("Odcinek dla posiadacza rachunku"));
    drawAccountPart(d, data, 10206, QStringLiteral("Potwierdzenie dla wpłacającego"));
    if (d.Printout().Session().WydrukCel == common::print::CelDrukarka) {
        // The front goes out as its own job; the back opens a second one, already upright: its
        // bands reach 233 mm down, past the foot of a landscape sheet.
        d.NewPage(QStringLiteral("POPRAWKA"));
        d.SwitchOrientation(1);
        d.SetOrigin(0, 0);
        d.SetFont(8, false, false, false);
        d.PrintText(QStringLiteral(" "), 0, 0);
    } else {
        d.NewPage();
        d.SwitchOrientation(1);
    }
    forms::MsgBox(QStringLiteral("Przełóż kartkę na drugą stronę i naciśnij dowolny klawisz"),
                  forms::vbOKOnly | forms::vbExclamation, common::ProgramTitle());
    for (const int mm : {0, 61, 122, 183})
        DrawPostalTexts(d, accountBackTexts(), 110 * common::print::TwipsPerMm, (mm + 50) * common::print::TwipsPerMm,
                        data);
    d.EndPrint();
}

} // namespace vostira
