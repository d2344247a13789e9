#pragma once
// Shared by the tests of the PIT windows: the declarations registered, a year of ledger
// entries, owners and the owners' list answered, the declarations window opened, fields left.
#include "common/session.h"
#include "declarations_support.h"
#include "common/print/frmprintkopie.h"
#include "lidrano/declarations/frmdeklaracje.h"
#include "lidrano/declarations/rejestracja.h"
#include "lidrano/printouts/declarations/pitforms.h"
#include "lidrano/shell/okna.h"
#include "lidrano/shell/wspolnicy.h"
#include <QStringList>

namespace printoutstest {
// Whether the text is printed on the page with its top at y.
inline bool ExpectedAt(const printer::RecordedPage &page, const QString &text, double y)
{
    for (const printer::TextOp &t : All(page, text))
        if (t.y == y)
            return true;
    return false;
}
} // namespace printoutstest

namespace decltest {

class PitWindows : public Declarations {
protected:
    void SetUp() override
    {
        Declarations::SetUp();
        lidrano::ResetShellRegistry();
        lidrano::declarations::RegisterDeclarations();
        lidrano::printouts::RegisterPitDeclarationPrints();
        QFile::remove(lidrano::declarations::PlikProgramu(QStringLiteral("pit5l.txt")));
    }
    void TearDown() override
    {
        lidrano::ResetShellRegistry();
        Declarations::TearDown();
    }

    // A ledger row of the working year: revenue [9], purchases [10] and costs [15] of the month.
    void Entry(int month, const char *revenue, const char *costs, const char *purchases = "0")
    {
        Ksiega k;
        k.lp = ++lp_;
        k.rok = common::Session().TaxYear;
        k.month = month;
        k.kol[9] = Zl(revenue);
        k.kol[10] = Zl(purchases);
        k.kol[15] = Zl(costs);
        AddKsiega(k, YearTable(QStringLiteral("KSIEGA")));
    }
    // A year of entries: each month 30 000,00 of revenue, 10 000,00 of costs.
    void YearOfEntries()
    {
        for (int m = 1; m <= 12; ++m)
            Entry(m, "30000", "10000");
    }
    std::int32_t AddOwner(const char *nazwisko, const char *imie, const char *udzial)
    {
        Exec(QStringLiteral("INSERT INTO WSPOLNICY (NAZWISKO, IMIE1, UDZIAL, WYBRANY) VALUES (?, ?, ?, 0)"),
             {QString::fromUtf8(nazwisko), QString::fromUtf8(imie), Zl(udzial)});
        return Scalar(QStringLiteral("SELECT MAX(ID) FROM WSPOLNICY")).toInt();
    }
    // The owners' list answered: the owner at that position (surname order) chosen, or Anuluj.
    static void expectOwnersList(int position)
    {
        DialogScript::expectForm(QStringLiteral("frmlistawspolnikow"), [position](forms::Form &form) {
            auto &list = static_cast<lidrano::frmlistawspolnikow &>(form);
            if (position < 0) {
                list.cmdanuluj->Click();
                return;
            }
            list.lstWsp->SetSelected(position, true);
            list.cmdok->Click();
        });
    }
    // A print button pressed with the copies dialog sent to the preview: the preview's pages.
    static std::vector<printer::RecordedPage> printToPreview(forms::CommandButton &button)
    {
        DialogScript::expectForm(QStringLiteral("frmPrintkopie"), [](forms::Form &f) {
            auto &dialog = static_cast<common::print::frmPrintkopie &>(f);
            dialog.txtkopie->SetText(QStringLiteral("1"));
            dialog.chkpodglad->SetValue(forms::vbChecked);
            dialog.cmdok->Click();
        });
        button.Click();
        std::vector<printer::RecordedPage> pages;
        const common::print::PreviewPages &preview = common::print::Session().Podglad;
        for (int i = 0; i < preview.IleKartek(); ++i)
            pages.push_back(preview.Page(i).Page());
        return pages;
    }
    int Rows(const QString &where) { return Scalar(QStringLiteral("SELECT COUNT(*) FROM DEKLARACJE WHERE ") + where).toInt(); }
    static QStringList prompts()
    {
        QStringList p;
        for (const DialogScript::Shown &s : DialogScript::shown())
            p << s.prompt;
        return p;
    }
    lidrano::declarations::frmDeklaracje &hub()
    {
        EXPECT_TRUE(lidrano::OpenWindow(QStringLiteral("frmDeklaracje"), QStringLiteral("PIT/VAT-7/7K")));
        return lidrano::declarations::frmDeklaracje::Instance();
    }
    // A field left with the text typed: its LostFocus runs.
    template <class W> static void leave(W &w, int n, const QString &typed)
    {
        w.txtwart[n].SetText(typed);
        w.txtwart[n].fireLostFocus();
    }
    template <class W> static QString field(W &w, int n) { return w.txtwart[n].Text(); }

    int lp_ = 0;
};

} // namespace decltest
