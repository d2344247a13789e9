/*
 * Turns a tax payment into an ordered list of values and passes it to vostira's automation server,
 * after asking the user whether to issue the transfer and whether to print it. The list is built
 * from the open company's tax office data, the vostira database setting and the payment itself.
 * Its order is the contract with the server, and the checks before the call read the office name
 * and account back by position. Errors raised while preparing or sending are shown to the user
 * here.
 */
#include "lidrano/reports/przelewpodatku.h"
#include "common/nrb.h"
#include "common/companydata.h"
#include "common/dbhelpers.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/programstate.h"
#include "common/settings.h"
#include "common/uihooks.h"
#include "components/serwervostira.h"
#include "lidrano/books/partners.h"
#include "platform/automation/wire.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/vbfunc.h"
#include <QUuid>
#include <memory>

namespace lidrano {

namespace {

// Caption of the questions and of the messages about the transfer; the message that vostira is not
// installed carries the program's own title.
const QString Tytul = QStringLiteral("Vostira");

// The tax office of the open company; a company without its row cannot pay.
const common::CompanyData &companyWithOffice()
{
    const common::CompanyData &firma = common::Company();
    // When raised from within WystawPrzelewPodatku, this ends in its catch block and is shown as a
    // message.
    if (!firma.present)
        vb::raise(dao::err::NoCurrentRecord, QStringLiteral("Brak danych firmy"));
    return firma;
}

} // namespace

QString BrakVostiryText() { return QStringLiteral("Brak zainstalowanego programu Vostira"); }

QString TytulPrzelewuPodatku(const QString &rodzaj, OkresPlatnosci okres)
{
    const QString formularz = rodzaj == QLatin1String("VAT")   ? QStringLiteral("VAT-7")
                              : rodzaj == QLatin1String("PIT") ? QStringLiteral("PIT-5")
                                                               : rodzaj;
    // Month and year are padded with zeros to two and four digits, so month 5 of 2023 reads
    // "05/2023".
    return QStringLiteral("%1 za %2/%3").arg(formularz).arg(okres.miesiac, 2, 10, QLatin1Char('0')).arg(okres.rok, 4, 10, QLatin1Char('0'));
}

// Positions count from 0: the office name is item 3 and its account item 13, and
// WystawPrzelewPodatku reads both by these numbers. Inserting or moving an item breaks those
// checks as well as the server's reading of the list. The date travels as formatted text, the
// amount as a currency value.
std::vector<vb::Variant> ParametryPrzelewuPodatku(vb::Currency kwota, vb::Date data, const QString &rodzaj,
                                                  OkresPlatnosci okres, bool drukuj)
{
    const common::CompanyData &us = companyWithOffice();
    return {
        vb::Variant(PartnerDatabase(Partner::Vostira, vb::CStr(common::GetParametr(QStringLiteral("baza_vostira"), vb::Variant(QString()))),
                                    us.name)),
        vb::Variant(true),
        vb::Variant(drukuj),
        vb::Variant(us.officeName),
        vb::Variant(us.officeStreet),
        vb::Variant(us.officePostalCode),
        vb::Variant(us.officeTown),
        vb::Variant(QString()),
        vb::Variant(static_cast<std::int16_t>(0)),
        vb::Variant(TytulPrzelewuPodatku(rodzaj, okres)),
        vb::Variant(kwota),
        vb::Variant(common::FormatDate(data)),
        vb::Variant(us.officeBank),
        vb::Variant(us.officeAccount),
    };
}

void WystawPrzelewPodatku(vb::Currency kwota, vb::Date data, const QString &rodzaj, OkresPlatnosci okres)
{
    // Tested before the first question, so a zero or negative amount opens no dialog at all.
    if (kwota <= vb::Currency())
        return;
    if (forms::MsgBox(QStringLiteral("Wystawić dokument przelewu?"), forms::vbYesNo | forms::vbQuestion, Tytul) != forms::vbYes)
        return;
    // The server is created before the printing question, so a user without vostira is not asked
    // about printing first. Its own try block lets a server that cannot be created be told apart
    // from other errors.
    std::unique_ptr<components::SerwerVostira> serwer;
    try {
        serwer = std::make_unique<components::SerwerVostira>();
    } catch (const vb::VbError &e) {
        if (e.Number() == automation::ErrCantCreateObject)
            forms::MsgBox(BrakVostiryText(), forms::vbOKOnly | forms::vbExclamation, common::ProgramTitle());
        else
            common::ShowTrappedError(e);
        return;
    }
    const bool drukuj =
        forms::MsgBox(QStringLiteral("Czy wydrukować przelew?"), forms::vbYesNo | forms::vbQuestion, Tytul) == forms::vbYes;
    try {
        const std::vector<vb::Variant> parametry = ParametryPrzelewuPodatku(kwota, data, rodzaj, okres, drukuj);
        // A transfer needs its recipient: vostira is not asked to pay a tax office without a name.
        if (vb::Trim(parametry[3].get<QString>()).isEmpty()) {
            // The name is trimmed first, so one made only of spaces is refused too.
            forms::MsgBox(QStringLiteral("Wpisz nazwę urzędu skarbowego w danych firmy."), forms::vbOKOnly | forms::vbExclamation, Tytul);
            return;
        }
        // vostira refuses an account that is not a valid number: the user is told why here, where
        // the company data can be mended.
        if (const QString problem = common::NrbProblem(parametry[13].get<QString>()); !problem.isEmpty()) {
            forms::MsgBox(problem + QStringLiteral("\r\nPopraw konto urzędu skarbowego w danych firmy."),
                          forms::vbOKOnly | forms::vbExclamation, Tytul);
            return;
        }
        // Item 15 names this hand-off: a retry after a failed print is not stored a second time.
        std::vector<vb::Variant> zlecenie = parametry;
        // Created once, outside the loop: retries send the same id. Generating it inside the loop
        // would make a retry look like a new transfer.
        zlecenie.push_back(vb::Variant(QUuid::createUuid().toString(QUuid::WithoutBraces)));
        // Only an answer of false leads to the retry question. An error raised by the call leaves
        // the loop for the catch block, with no offer to try again.
        while (!serwer->WystawPrzelew(zlecenie)) {
            if (forms::MsgBox(QStringLiteral("Program Vostira nie wystawił lub nie wydrukował przelewu %1.")
                                  .arg(TytulPrzelewuPodatku(rodzaj, okres)),
                              forms::vbRetryCancel | forms::vbExclamation, Tytul) != forms::vbRetry)
                break;
        }
    } catch (...) {
        common::ShowTrappedError();
    }
}

} // namespace lidrano
