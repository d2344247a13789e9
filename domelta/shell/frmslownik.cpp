#include "domelta/shell/frmslownik.h"

#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/programstate.h"
#include "common/windowsetup.h"
#include "domelta/shell/company.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/error.h"

namespace domelta {

using forms::Kind;

frmSlownik::frmSlownik() : Form(QStringLiteral("frmSlownik"))
{
    SetMDIChild(true);
    SetMaxButton(false);
    createControls({
        {Kind::ListBox, "lista", -1, "", 120, 120, 3000, 3600},
        {Kind::Frame, "Frame1", -1, "", 3240, 60, 1900, 700},
        {Kind::TextBox, "txtnazwa", -1, "", 120, 260, 1650, 285, 30, "", "Frame1"},
        {Kind::CommandButton, "cmdnowy", -1, "", 5280, 120, 1215, 375},
        {Kind::CommandButton, "cmdzmien", -1, "", 5280, 560, 1215, 375},
        {Kind::CommandButton, "cmdusun", -1, "", 5280, 1000, 1215, 375},
        {Kind::CommandButton, "cmdok", -1, "", 5280, 1440, 1215, 375},
        {Kind::CommandButton, "cmdanuluj", -1, "", 5280, 1880, 1215, 375},
        {Kind::CommandButton, "cmdpomoc", -1, "", 5280, 2320, 1215, 375},
        {Kind::CommandButton, "cmdkoniec", -1, "", 5280, 2760, 1215, 375},
    });
    bind(lista, QStringLiteral("lista"));
    bind(Frame1, QStringLiteral("Frame1"));
    bind(txtnazwa, QStringLiteral("txtnazwa"));
    bind(cmdnowy, QStringLiteral("cmdnowy"));
    bind(cmdzmien, QStringLiteral("cmdzmien"));
    bind(cmdusun, QStringLiteral("cmdusun"));
    bind(cmdok, QStringLiteral("cmdok"));
    bind(cmdanuluj, QStringLiteral("cmdanuluj"));
    bind(cmdpomoc, QStringLiteral("cmdpomoc"));
    bind(cmdkoniec, QStringLiteral("cmdkoniec"));
    cmdanuluj->SetCancel(true);
    lista->onClick = [this] { showSelected(); };
    cmdnowy->onClick = [this] {
        pending_ = 1;
        txtnazwa->SetText(QString());
        setViewState(false);
    };
    cmdzmien->onClick = [this] {
        if (lista->ListCount() == 0 || lista->ListIndex() < 0) {
            forms::Beep();
            return;
        }
        pending_ = 2;
        setViewState(false);
    };
    cmdok->onClick = [this] { cmdok_Click(); };
    cmdanuluj->onClick = [this] {
        setViewState(true);
        showSelected();
    };
    cmdusun->onClick = [this] { cmdusun_Click(); };
    cmdpomoc->onClick = [this] { common::ShowHelpTopic(this, QStringLiteral("slowniki")); };
    cmdkoniec->onClick = [this] { Unload(); };
}

void frmSlownik::Form_Load()
{
    common::SetUpWindow(*this, {.size = {6720, 4245}, .captions = common::ButtonCaptions::WithNewDelete});
    setViewState(true);
    common::SetBusyCursor(-1);
}

void frmSlownik::Tryb(const QString &co)
{
    const std::optional<Slownik> s = SlownikOf(co);
    if (!s)
        return;
    slownik_ = *s;
    txtnazwa->SetText(QString());
    txtnazwa->SetMaxLength(SlownikNameLength(slownik_));
    switch (slownik_) {
    case Slownik::Kasy: SetCaption(QStringLiteral("Słownik - kasy")); break;
    case Slownik::Operacja: SetCaption(QStringLiteral("Słownik - operacja")); break;
    case Slownik::Tresc: SetCaption(QStringLiteral("Słownik - treść")); break;
    }
    fill(slownik_ != Slownik::Kasy);
    const bool fixed = slownik_ == Slownik::Kasy;
    cmdnowy->SetEnabled(!fixed && !cmdok->Enabled());
    cmdusun->SetEnabled(!fixed && !cmdok->Enabled());
}

void frmSlownik::fill(bool sorted)
{
    lista->Clear();
    ids_.clear();
    try {
        for (const SlownikEntry &e : ReadSlownik(common::CompanyDb, slownik_, sorted)) {
            lista->AddItem(e.nazwa);
            ids_.push_back(e.id);
        }
    } catch (const vb::VbError &) {
        common::ShowTrappedError();
    }
    if (lista->ListCount() > 0)
        lista->SetListIndex(0);
    showSelected();
}

void frmSlownik::showSelected()
{
    const int i = lista->ListIndex();
    if (i < 0 || std::size_t(i) >= ids_.size()) {
        if (lista->ListCount() == 0)
            txtnazwa->SetText(QString());
        return;
    }
    txtnazwa->SetText(lista->List(i));
}

void frmSlownik::setViewState(bool view)
{
    const bool fixed = slownik_ == Slownik::Kasy;
    Frame1->SetEnabled(!view);
    lista->SetEnabled(view);
    cmdzmien->SetEnabled(view);
    cmdnowy->SetEnabled(view && !fixed);
    cmdusun->SetEnabled(view && !fixed);
    cmdok->SetEnabled(!view);
    cmdanuluj->SetEnabled(!view);
}

bool frmSlownik::cmdok_Click()
{
    SlownikEntry e;
    e.nazwa = txtnazwa->Text();
    if (pending_ == 2) {
        const int i = lista->ListIndex();
        if (i < 0 || std::size_t(i) >= ids_.size())
            return false;
        e.id = ids_[std::size_t(i)];
    }
    try {
        SaveSlownikEntry(common::CompanyDb, slownik_, e);
    } catch (const FieldRefused &r) {
        forms::MsgBox(r.Message(), forms::vbInformation);
        common::SelectAllText(*txtnazwa);
        return false;
    } catch (const vb::VbError &err) {
        if (err.Number() == 3022)
            forms::MsgBox(QStringLiteral("Taki element już istnieje"), forms::vbExclamation);
        else
            common::ShowTrappedError();
        return false;
    }
    setViewState(true);
    fill(true);
    try {
        switch (slownik_) {
        case Slownik::Kasy: LoadKasy(common::CompanyDb); break;
        case Slownik::Operacja: LoadOperacja(common::CompanyDb); break;
        case Slownik::Tresc: LoadTresc(common::CompanyDb); break;
        }
    } catch (const vb::VbError &) {
        common::ShowTrappedError();
    }
    return true;
}

void frmSlownik::cmdusun_Click()
{
    const int i = lista->ListIndex();
    if (lista->ListCount() == 0 || i < 0) {
        forms::Beep();
        return;
    }
    if (forms::MsgBox(QStringLiteral("Jesteś pewien że chcesz usunąć - ") + lista->List(i), forms::vbYesNo | forms::vbQuestion,
                      QStringLiteral("Uwaga")) != forms::vbYes)
        return;
    try {
        DeleteSlownikEntry(common::CompanyDb, slownik_, ids_[std::size_t(i)]);
    } catch (...) {
        forms::MsgBox(QStringLiteral("Nie możesz skasować tego elementu. Spowodowało by to naruszenie integralności danych."),
                      forms::vbExclamation);
        return;
    }
    lista->RemoveItem(i);
    ids_.erase(ids_.begin() + i);
    if (lista->ListCount() == 0) {
        txtnazwa->SetText(QString());
    } else {
        lista->SetListIndex(0);
        showSelected();
    }
    try {
        if (slownik_ == Slownik::Operacja)
            LoadOperacja(common::CompanyDb);
        else
            LoadTresc(common::CompanyDb);
    } catch (const vb::VbError &) {
    }
}

} // namespace domelta
