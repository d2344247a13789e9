/*
 * Runs the two JPK_VAT menu commands from the first question to the closing message. Each picks a
 * month, fills a JpkVatTask from the session, has it checked, asks for the purpose and only then
 * writes, so a user whose data would stop the file is told before answering more. The task is the
 * one thing handed from step to step; a cancelled dialog or a failed step ends the command there.
 */
#include "lidrano/jpk/jpkvat_commands.h"
#include "common/messages.h"
#include "common/programstate.h"
#include "common/session.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/declarations/plikitekstowe.h"
#include "lidrano/jpk/creationtime.h"
#include "lidrano/jpk/frmjpkmiesiac.h"
#include "lidrano/jpk/jpkvat.h"
#include "lidrano/jpk/writewithmessage.h"
#include "lidrano/shell/frmraportmiesiac.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/vbfunc.h"
#include <QDir>
#include <QFileInfo>
#include <optional>

namespace lidrano::jpk {

namespace {

void commandMessage(const QString &text, int icon = 0) { forms::MsgBox(text, forms::vbOKOnly | icon); }

const QString NotWritten = QStringLiteral("Plik JPK_VAT nie został zapisany:\n");

void notWritten(const QString &reason) { commandMessage(NotWritten + reason, forms::vbExclamation); }

// The task of the month with the open company's data; nothing (after the error box) when they
// cannot be read.
std::optional<JpkVatTask> task(VatLayout layout, int month, const QString &folder)
{
    JpkVatTask z;
    z.layout = layout;
    z.month = month;
    z.taxYear = common::Session().TaxYear;
    z.workDate = common::WorkDate;
    // Taken once, so the moment that is checked is also the one written in the header, however
    // long the questions in between stay open.
    z.createdAt = CreationMoment();
    z.folder = folder;
    // A provisional purpose valid for its layout, so that canWrite, which runs before the user is
    // asked, does not stop on it.
    z.purpose = layout == VatLayout::Third ? 0 : 1;
    try {
        z.company = FileCompanyData();
    } catch (...) {
        common::ShowTrappedError();
        return std::nullopt;
    }
    return z;
}

// What stops the file, shown before anything else is asked.
bool canWrite(const JpkVatTask &z)
{
    const QStringList missing = CheckJpkVat(z);
    if (!missing.isEmpty())
        notWritten(missing.join(u'\n'));
    return missing.isEmpty();
}

// The answer of the file-number box: a whole number 0-999 (a fraction rounded as VB rounds it);
// nothing for any other text.
std::optional<int> fileNumber(const QString &text)
{
    const vb::Variant v(text.trimmed());
    if (!vb::IsNumeric(v))
        return std::nullopt;
    const double d = vb::CDbl(v);
    // Keeps large numbers from CInt, which overflows past 32767. The halves are let through for
    // the rounding to decide: -0.5 becomes 0 and is taken, 999.5 becomes 1000 and is refused
    // below.
    if (d < -0.5 || d > 999.5)
        return std::nullopt;
    const int n = vb::CInt(v);
    return n >= 0 && n <= 999 ? std::optional<int>(n) : std::nullopt;
}

// Writes the file and, once it is complete, says where.
void write(const JpkVatTask &z, const QString &inFolder)
{
    try {
        // Asked before any writing starts; a refusal ends the command without a message. Building
        // the path is inside the try as well, so a JpkError from it is shown too.
        if (!MayReplace(JpkVatFilePath(z)))
            return;
    } catch (const JpkError &e) {
        notWritten(e.text());
        return;
    }
    const std::optional<QString> path = WriteWithMessage([&] { return WriteJpkVat(common::CompanyDb, z); }, NotWritten);
    if (path)
        commandMessage(QStringLiteral("Plik ") + QFileInfo(*path).fileName() +
                  QStringLiteral(" został zapisany na dysku w katalogu") + inFolder);
}

} // namespace

void mnuJPK3_Click()
{
    const std::optional<JpkMonthChoice> choice = frmJPKmiesiac::Instance().Pokaz();
    if (!choice)
        return;
    std::optional<JpkVatTask> z = task(VatLayout::Third, choice->month, lidrano::Books().JpkFolder);
    if (!z || !canWrite(*z))
        return;
    if (!choice->firstFile) {
        const QString answer =
            forms::InputBox(QStringLiteral("Numer kolejnego pliku"), QStringLiteral("Numer kolejnego pliku XML"), QStringLiteral("0"));
        // Cancel and an emptied box both come back as an empty text, and either one drops the file
        // silently.
        if (answer.isEmpty())
            return;
        const std::optional<int> n = fileNumber(answer);
        if (!n) {
            notWritten(QStringLiteral("Numer kolejnego pliku musi być liczbą od 0 do 999."));
            return;
        }
        z->purpose = *n;
    }
    write(*z, QStringLiteral(" - ") + QDir::toNativeSeparators(z->folder));
}

void mnuJPK_Click()
{
    if (!lidrano::ShowReportMonthPicker())
        return;
    // SelectedMonth is read only after the picker was accepted; before that it may hold an earlier
    // choice.
    std::optional<JpkVatTask> z = task(VatLayout::Second, common::SelectedMonth, declarations::KatalogProgramu());
    if (!z || !canWrite(*z))
        return;
    const int answer = forms::MsgBox(QStringLiteral("Tak-złożenie XML         Nie-korekta"), forms::vbYesNo,
                                  QStringLiteral("Złożenie czy korekta pliku XML"));
    // Replaces the provisional 1; the name then ends in "_korekta" for 2.
    z->purpose = answer == forms::vbYes ? 1 : 2;
    write(*z, QStringLiteral(" z programem - ") + QDir::toNativeSeparators(z->folder));
}

} // namespace lidrano::jpk
