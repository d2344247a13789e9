#include "lidrano/books/savedialog.h"
#include "common/closedperiod.h"
#include "common/dictionaries.h"
#include "common/errortexts.h"
#include "common/fieldcheck.h"
#include "common/messages.h"
#include "common/programstate.h"
#include "common/session.h"
#include "common/settings.h"
#include "lidrano/books/numbering.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"

namespace lidrano {

QString FirstLpPrompt(FirstLpOf which)
{
    switch (which) {
    case FirstLpOf::Ksiega: return QStringLiteral("Podaj numer pierwszego wpisu do Księgi");
    case FirstLpOf::Ryczalt: return QStringLiteral("Podaj numer pierwszego wpisu do Ryczałtu");
    case FirstLpOf::EwidSprz: return QStringLiteral("Podaj numer pierwszego wpisu do Ewidencji Sprzedaży VAT");
    case FirstLpOf::EwidZak: return QStringLiteral("Podaj numer pierwszego wpisu do Ewidencji Zakupów VAT");
    }
    return {};
}

StandardSaveDialog::StandardSaveDialog(QString callerForm, std::function<void(EntryField)> focusField, QString firstLpTitle)
    : caller_(std::move(callerForm)), focusField_(std::move(focusField)), firstLpTitle_(std::move(firstLpTitle))
{
}

void StandardSaveDialog::Required(EntryField field)
{
    QString text = QStringLiteral("To pole nie może być puste");
    if (focusField_) {
        focusField_(field);
        // The message names the box the focus went to, as the label beside it reads.
        for (forms::Form *f : forms::Form::Forms())
            if (!f->retired() && f->Name().compare(caller_, Qt::CaseInsensitive) == 0)
                if (forms::Control *box = f->ActiveControl())
                    text = common::NamingField(text, *box);
    }
    forms::MsgBox(text, forms::vbOKOnly | forms::vbInformation, common::CurrentProgram().productName);
}

void StandardSaveDialog::PartnerNotFound(const QString &name, int count) { common::AskForKontrahent(caller_, name, count); }

void StandardSaveDialog::PeriodClosed() { common::ShowPeriodClosed(); }

std::optional<std::int32_t> StandardSaveDialog::AskFirstLp(FirstLpOf which)
{
    return lidrano::FirstLpAnswer(forms::InputBox(FirstLpPrompt(which), firstLpTitle_, QStringLiteral("1")));
}

bool StandardSaveDialog::ConfirmDuplicate()
{
    return forms::MsgBox(QStringLiteral("Prawdopodobnie taki zapis już istnieje. Czy chcesz go zaksięgować ?"), forms::vbYesNo,
                         QStringLiteral("Podwójny zapis")) == forms::vbYes;
}

void StandardSaveDialog::Refuse(const QString &text)
{
    forms::MsgBox(text, forms::vbOKOnly | forms::vbExclamation, QStringLiteral("Błąd"));
}

void StandardSaveDialog::Failed(int number, const QString &description)
{
    // A write that failed for what the company file is (damaged, a table or column missing, a
    // value of another kind) says so, with what to do, instead of the engine's words.
    const QString file = common::FileProblemText(number, description, common::Session().Path);
    if (file.isEmpty()) {
        common::ShowTrappedError(number, description);
        return;
    }
    qWarning("Error %d: %s", number, qPrintable(description));
    forms::MsgBox(file, forms::vbOKOnly | forms::vbCritical, QStringLiteral("Błąd zapisu"));
}

QString ChangedMeanwhileText()
{
    return QStringLiteral("Ten zapis zmieniono w innym oknie lub programie, odkąd go tu wczytano. Niczego nie zapisano: "
                          "wczytaj go ponownie i popraw jeszcze raz.");
}

QString CodeProblem(const char *field, int code, int first, int last)
{
    if (code >= first && code <= last)
        return {};
    return QStringLiteral("Pole \"%1\" ma kod %2, którego nie ma na jego liście (%3-%4). Niczego nie zapisano.")
        .arg(QString::fromUtf8(field))
        .arg(code)
        .arg(first)
        .arg(last);
}

} // namespace lidrano
