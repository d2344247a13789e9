#include "lidrano/printouts/choosingbodies.h"
#include "common/uihooks.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/vbfunc.h"

namespace lidrano::printouts {

PrintBody KsiegaBody(PrintBody a4, PrintBody twoPart)
{
    return [a4 = std::move(a4), twoPart = std::move(twoPart)](common::print::Printout &p) {
        const int answer = forms::MsgBox(QStringLiteral("Czy drukować na formacie A4 (poziomo)? W kolumnach: zdarzenie i "
                                                        "kontrahent zostanie wydrukowany fragment opisu."),
                                         forms::vbYesNo, QStringLiteral("Wydruk tabulogramu z Księgi"));
        if (answer == forms::vbYes)
            a4(p);
        else
            twoPart(p);
    };
}

PrintBody RaportAmortyzacjiBody(std::array<PrintBody, 7> bodies)
{
    return [bodies = std::move(bodies)](common::print::Printout &p) {
        for (int i = 0; i < static_cast<int>(bodies.size()); ++i) {
            if (vb::Compare(p.Parametr(), vb::Variant(i)) == 0) {
                if (bodies[static_cast<size_t>(i)])
                    bodies[static_cast<size_t>(i)](p);
                else
                    forms::MsgBox(common::print::NotAvailableText(), forms::vbOKOnly | forms::vbInformation,
                                  common::ProgramTitle());
                return;
            }
        }
    };
}

} // namespace lidrano::printouts
