// The main window's launchers of the summary print-outs: the monthly summaries and the
// lump-sum settlements with the deductions asked of the user.
#include "lidrano/shell/frmmain.h"
#include "lidrano/shell/names.h"
#include "lidrano/shell/frmmainimpl.h"
#include "common/formhelpers.h"
#include "common/programstate.h"
#include "lidrano/shell/okna.h"
#include "platform/vb/rounding.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

// A negative correctionsIndex leaves SummaryCorrections as the previous print-out set it; 1 turns
// it on, and 0 or a higher value turns it off. It is set only after the month is confirmed, so a
// cancelled picker changes no correction choice.
void frmMain::ZestawienieMiesieczne(const QString &key, int correctionsIndex)
{
    if (!AskReportMonth())
        return;
    if (correctionsIndex >= 0)
        common::SummaryCorrections = correctionsIndex == 1;
    vb::Variant param(common::SelectedMonth);
    DrukujWydruk(key, param, 2);
}

// Prompt and target share an index, so both arrays must keep the same order: entries 0 to 2 are
// deductions from the base, 3 to 5 from the tax.
void frmMain::askDeductions()
{
    static const char *const prompts[6] = {"Podaj odliczenie od podstawy 1: ", "Podaj odliczenie od podstawy 2: ",
                                           "Podaj odliczenie od podstawy 3: ", "Podaj odliczenie od podatku 1: ",
                                           "Podaj odliczenie od podatku 2: ", "Podaj odliczenie od podatku 3: "};
    vb::Currency *targets[6] = {&rOdl_1, &rOdl_2, &rOdl_3, &rOdl_4, &rOdl_5, &rOdl_6};
    for (int i = 0; i < 6; ++i) {
        QString answer = forms::InputBox(QString::fromUtf8(prompts[i]), QStringLiteral("Rozliczenie ryczałtu"));
        // Each amount is guarded on its own: if one answer throws, its field keeps the zero the
        // caller set and the next prompt still comes. Halves round away from zero, so 12.345 is
        // stored as 12.35.
        detail::ignoring([&] { *targets[i] = vb::RoundHalfAwayFromZero(common::ParseAmount(answer), 2); });
    }
}

void frmMain::mnuZestawienieRyczaltu_Click()
{
    // The fields are public and outlive a print-out, so they are cleared first; otherwise an
    // unreadable answer would keep the deduction of an earlier settlement.
    rOdl_1 = rOdl_2 = rOdl_3 = rOdl_4 = rOdl_5 = rOdl_6 = vb::Currency();
    if (!AskReportMonth())
        return;
    detail::ignoring([this] {
        askDeductions();
        vb::Variant param(common::SelectedMonth);
        DrukujWydruk(printkey::zestawienieRYCZALTU, param, 2);
    });
}

// The quarter is checked before the deductions are asked, so a refused one never leads to the six
// prompts.
void frmMain::mnuZestawienieRyczaltuKwartal_Click()
{
    rOdl_1 = rOdl_2 = rOdl_3 = rOdl_4 = rOdl_5 = rOdl_6 = vb::Currency();
    detail::ignoring([this] {
        const QString answer = vb::Trim(forms::InputBox(QStringLiteral("Za kwartał: "), QStringLiteral("Rozliczenie ryczałtu"),
                                                        QStringLiteral("1")));
        bool ok = false;
        const int q = answer.toInt(&ok);
        if (ok)
            Kwartal = static_cast<std::int16_t>(q);
    });
    // A quarter is 1 to 4: anything else (also no quarter given yet) prints nothing.
    if (Kwartal < 1 || Kwartal > 4) {
        forms::MsgBox(QStringLiteral("Kwartał musi być liczbą od 1 do 4."), forms::vbOKOnly | forms::vbExclamation,
                      QStringLiteral("Rozliczenie ryczałtu"));
        return;
    }
    detail::ignoring([this] {
        askDeductions();
        vb::Variant param(Kwartal);
        DrukujWydruk(printkey::zestawienieRYCZALTUkwartal, param, 2);
    });
}

// No period is asked here; the print-out receives SelectedMonth as it stands.
void frmMain::mnuZestawienieRyczaltuRoczne_Click()
{
    rOdl_1 = rOdl_2 = rOdl_3 = rOdl_4 = rOdl_5 = rOdl_6 = vb::Currency();
    detail::ignoring([this] {
        askDeductions();
        vb::Variant param(common::SelectedMonth);
        DrukujWydruk(printkey::zestawienieRYCZALTUroczne, param, 2);
    });
}

} // namespace lidrano
