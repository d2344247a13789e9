/*
 * Carries out the JPK_VAT menu commands with a ZadanieJpkVat as the record passed along. The month
 * comes from a dialog, the year, working date and folder from the program's state, and the purpose
 * from a last question put only after SprawdzJpkVat has found nothing missing. Each step that
 * fails shows its own box and ends the command; a cancelled one ends it quietly.
 */
#include "lidrano/jpk/jpkvat_polecenia.h"
#include "common/messages.h"
#include "common/print/frmraportmiesiac.h"
#include "common/programstate.h"
#include "common/session.h"
#include "lidrano/declarations/plikitekstowe.h"
#include "lidrano/jpk/frmjpkmiesiac.h"
#include "lidrano/jpk/jpkvat.h"
#include "lidrano/jpk/zapisplikow.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/vbfunc.h"
#include <QDir>
#include <QFileInfo>
#include <optional>

namespace lidrano::jpk {

namespace {

void komunikat(const QString &tekst, int ikona = 0) { forms::MsgBox(tekst, forms::vbOKOnly | ikona); }

// Ends in a line break so that the reasons, joined one to a line, start below it.
const QString Niezapisany = QStringLiteral("Plik JPK_VAT nie został zapisany:\n");

void niezapisany(const QString &powod) { komunikat(Niezapisany + powod, forms::vbExclamation); }

// The task of the month with the open company's data; nothing (after the error box) when they
// cannot be read.
std::optional<ZadanieJpkVat> zadanie(WariantVat wariant, int miesiac, const QString &katalog)
{
    ZadanieJpkVat z;
    z.wariant = wariant;
    z.miesiac = miesiac;
    z.rokPodatkowy = common::Session().TaxYear;
    z.dataWytworzenia = common::WorkDate;
    z.katalog = katalog;
    // Stands in until the user answers. It stays 0 for a month's first file in the third layout,
    // where no number is asked.
    z.celZlozenia = wariant == WariantVat::Trzeci ? 0 : 1;
    try {
        z.firma = CzytajDaneFirmy(common::CompanyDb);
    } catch (...) {
        common::ShowTrappedError();
        return std::nullopt;
    }
    return z;
}

// What stops the file, shown before anything else is asked.
bool mozna(const ZadanieJpkVat &z)
{
    const QStringList braki = SprawdzJpkVat(z);
    if (!braki.isEmpty())
        niezapisany(braki.join(u'\n'));
    return braki.isEmpty();
}

// The answer of the file-number box: a whole number 0-999 (a fraction rounded as VB rounds it);
// nothing for any other text.
std::optional<int> numerPliku(const QString &tekst)
{
    const vb::Variant v(tekst.trimmed());
    if (!vb::IsNumeric(v))
        return std::nullopt;
    const double d = vb::CDbl(v);
    // Tested as a Double first, since CInt fails on numbers past 32767. The range is half a unit
    // wider than 0-999 because rounding comes next: 2.5 gives 2, while 999.5 gives 1000 and falls
    // to the last test.
    if (d < -0.5 || d > 999.5)
        return std::nullopt;
    const int n = vb::CInt(v);
    return n >= 0 && n <= 999 ? std::optional<int>(n) : std::nullopt;
}

// Writes the file and, once it is complete, says where.
void zapisz(const ZadanieJpkVat &z, const QString &wKatalogu)
{
    const std::optional<QString> sciezka = ZapiszZKomunikatem([&] { return ZapiszJpkVat(common::CompanyDb, z); }, Niezapisany);
    // wKatalogu brings its own leading blank and dash, so nothing is put between it and the word
    // before.
    if (sciezka)
        komunikat(QStringLiteral("Plik ") + QFileInfo(*sciezka).fileName() +
                  QStringLiteral(" został zapisany na dysku w katalogu") + wKatalogu);
}

} // namespace

void mnuJPK3_Click()
{
    const std::optional<WyborMiesiacaJpk> wybor = frmJPKmiesiac::Instance().Pokaz();
    if (!wybor)
        return;
    std::optional<ZadanieJpkVat> z = zadanie(WariantVat::Trzeci, wybor->miesiac, common::Session().JpkFolder);
    // An empty z has already had its error box, and mozna shows its own, so there is nothing to
    // add here.
    if (!z || !mozna(*z))
        return;
    if (!wybor->pierwszyPlik) {
        const QString odp =
            forms::InputBox(QStringLiteral("Numer kolejnego pliku"), QStringLiteral("Numer kolejnego pliku XML"), QStringLiteral("0"));
        // An empty answer is a cancelled box and passes without a message, unlike a text that is
        // not a number, which is reported below.
        if (odp.isEmpty())
            return;
        const std::optional<int> n = numerPliku(odp);
        if (!n) {
            niezapisany(QStringLiteral("Numer kolejnego pliku musi być liczbą od 0 do 999."));
            return;
        }
        z->celZlozenia = *n;
    }
    zapisz(*z, QStringLiteral(" - ") + QDir::toNativeSeparators(z->katalog));
}

void mnuJPK_Click()
{
    // Has to come first: the task below takes its month from the shared SelectedMonth, not from a
    // returned value.
    if (!common::print::AskReportMonth())
        return;
    std::optional<ZadanieJpkVat> z = zadanie(WariantVat::Drugi, common::SelectedMonth, declarations::KatalogProgramu());
    if (!z || !mozna(*z))
        return;
    const int odp = forms::MsgBox(QStringLiteral("Tak-złożenie XML         Nie-korekta"), forms::vbYesNo,
                                  QStringLiteral("Złożenie czy korekta pliku XML"));
    // Any answer other than Yes counts as a correction.
    z->celZlozenia = odp == forms::vbYes ? 1 : 2;
    zapisz(*z, QStringLiteral(" z programem - ") + QDir::toNativeSeparators(z->katalog));
}

} // namespace lidrano::jpk
