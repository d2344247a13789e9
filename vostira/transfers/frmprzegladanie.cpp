#include "vostira/transfers/frmprzegladanie.h"

#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/programstate.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"
#include "vostira/shell/druk.h"
#include "vostira/shell/fieldcheck.h"
#include "vostira/shell/frmglowna.h"
#include "vostira/shell/names.h"
#include "vostira/shell/state.h"
#include "vostira/transfers/frmprzelew.h"
#include "vostira/transfers/frmzbiorowka.h"
#include "vostira/transfers/kinds.h"

namespace vostira {

using forms::Kind;

frmprzegladanie::frmprzegladanie() : Form(QStringLiteral("frmprzegladanie"))
{
    SetMDIChild(true);
    createControls({
        {Kind::SSTab, "zakladki", -1, "Kryteria|Wynik", 60, 60, 7600, 4300},
        {Kind::Label, "Label1", -1, "Rodzaj dokumentów:", 240, 560, 1700, 255, 0, "", "zakladki:0"},
        {Kind::ComboBox, "lstrodzaj", -1, "", 2000, 520, 3200, 315, 0, "", "zakladki:0"},
        {Kind::OptionButton, "optRok", -1, "Rok:", 240, 1000, 1600, 255, 0, "", "zakladki:0"},
        {Kind::ComboBox, "lstrok", -1, "", 2000, 960, 1200, 315, 0, "", "zakladki:0"},
        {Kind::OptionButton, "optMiesiac", -1, "Miesiąc:", 240, 1400, 1600, 255, 0, "", "zakladki:0"},
        {Kind::ComboBox, "lstmies", -1, "", 2000, 1360, 1800, 315, 0, "", "zakladki:0"},
        {Kind::OptionButton, "optDzien", -1, "Dzień od - do:", 240, 1800, 1600, 255, 0, "", "zakladki:0"},
        {Kind::TextBox, "txtdataOd", -1, "", 2000, 1760, 1200, 285, 10, "", "zakladki:0"},
        {Kind::TextBox, "txtdataDo", -1, "", 3300, 1760, 1200, 285, 10, "", "zakladki:0"},
        {Kind::Label, "Label2", -1, "Kontrahent:", 240, 2240, 1700, 255, 0, "", "zakladki:0"},
        {Kind::TextBox, "txtkontrahent", -1, "", 2000, 2200, 3200, 285, 0, "", "zakladki:0"},
        {Kind::Label, "lblkontrahentid", -1, "", 5300, 2240, 600, 255, 0, "", "zakladki:0"},
        {Kind::CommandButton, "cmdszukaj", -1, "&Szukaj {F2}", 2000, 2560, 1500, 375, 0, "", "zakladki:0"},
        {Kind::CommandButton, "cmdwszyscy", -1, "W&szyscy", 3600, 2560, 1500, 375, 0, "", "zakladki:0"},
        {Kind::Label, "Label3", -1, "Bank/konto:", 240, 3100, 1700, 255, 0, "", "zakladki:0"},
        {Kind::ComboBox, "lstbank", -1, "", 2000, 3060, 3200, 315, 0, "", "zakladki:0"},
        {Kind::Label, "lblbankkonto", -1, "", 2000, 3460, 3200, 285, 0, "", "zakladki:0"},
        {Kind::ListBox, "lstwynik", -1, "", 240, 520, 7100, 3600, 0, "", "zakladki:1"},
        {Kind::CommandButton, "cmdpokaz", -1, "&Pokaż", 7800, 120, 1300, 375},
        {Kind::CommandButton, "cmddrukuj", -1, "&Drukuj", 7800, 560, 1300, 375},
        {Kind::CommandButton, "cmddrukgrupe", -1, "Drukuj grupę", 7800, 1000, 1300, 375},
        {Kind::CommandButton, "cmdzmien", -1, "", 7800, 1440, 1300, 375},
        {Kind::CommandButton, "cmdusun", -1, "", 7800, 1880, 1300, 375},
        {Kind::CommandButton, "cmdpomoc", -1, "", 7800, 2320, 1300, 375},
        {Kind::CommandButton, "cmdkoniec", -1, "", 7800, 2760, 1300, 375},
    });
    SetCaption(QStringLiteral("Przeglądanie"));
    bind(zakladki, QStringLiteral("zakladki"));
    bind(lstrodzaj, QStringLiteral("lstrodzaj"));
    bind(lstrok, QStringLiteral("lstrok"));
    bind(lstmies, QStringLiteral("lstmies"));
    bind(lstbank, QStringLiteral("lstbank"));
    bind(optRok, QStringLiteral("optRok"));
    bind(optMiesiac, QStringLiteral("optMiesiac"));
    bind(optDzien, QStringLiteral("optDzien"));
    bind(txtdataOd, QStringLiteral("txtdataOd"));
    bind(txtdataDo, QStringLiteral("txtdataDo"));
    bind(txtkontrahent, QStringLiteral("txtkontrahent"));
    bind(lblkontrahentid, QStringLiteral("lblkontrahentid"));
    bind(lblbankkonto, QStringLiteral("lblbankkonto"));
    bind(lstwynik, QStringLiteral("lstwynik"));
    bind(cmdszukaj, QStringLiteral("cmdszukaj"));
    bind(cmdwszyscy, QStringLiteral("cmdwszyscy"));
    bind(cmdpokaz, QStringLiteral("cmdpokaz"));
    bind(cmddrukuj, QStringLiteral("cmddrukuj"));
    bind(cmddrukgrupe, QStringLiteral("cmddrukgrupe"));
    bind(cmdzmien, QStringLiteral("cmdzmien"));
    bind(cmdusun, QStringLiteral("cmdusun"));
    bind(cmdpomoc, QStringLiteral("cmdpomoc"));
    bind(cmdkoniec, QStringLiteral("cmdkoniec"));

    for (forms::ComboBox *c : {lstrodzaj, lstrok, lstmies})
        c->SetStyle(forms::vbComboDropdownList);
    lblkontrahentid->SetVisible(false);
    txtkontrahent->SetLocked(true);
    lblbankkonto->SetBorderStyle(1);
    lstwynik->SetMultiSelect(2);
    for (const char *t : {"- Wszystkie -", "Przelewy Bankowe", "Bankowe Dowody Wpłaty", "Przekazy Pocztowe na konto",
                          "Przekazy Imienne", "Przelewy na konto ZUS", "Przelewy na podatki"})
        lstrodzaj->AddItem(QString::fromUtf8(t));
    for (const char *m : {"Styczeń", "Luty", "Marzec", "Kwiecień", "Maj", "Czerwiec", "Lipiec", "Sierpień", "Wrzesień",
                          "Październik", "Listopad", "Grudzień"})
        lstmies->AddItem(QString::fromUtf8(m));
    common::FilterBoxKeys(*txtdataOd, common::KeysDate);
    common::FilterBoxKeys(*txtdataDo, common::KeysDate);
    txtdataOd->onLostFocus = [this] { common::CheckDateBox(*txtdataOd); };
    txtdataDo->onLostFocus = [this] { common::CheckDateBox(*txtdataDo); };
    for (forms::OptionButton *o : {optRok, optMiesiac, optDzien})
        o->onClick = [this] { optionChosen(); };
    zakladki->onClick = [this] { tabChanged(); };
    lstbank->onClick = [this] {
        const int i = lstbank->ListIndex();
        lblbankkonto->SetCaption(i >= 1 ? AccountNumber(i) : QString());
    };
    cmdszukaj->onClick = [] {
        State().ContractorPickCaller = PickPrzegladanie;
        OpenWindow(window::frmKontrahenci, QStringLiteral("Kontrahenci"));
    };
    cmdwszyscy->onClick = [this] {
        txtkontrahent->SetText(QStringLiteral("-Wszyscy-"));
        lblkontrahentid->SetCaption(QString());
    };
    cmdpokaz->onClick = [this] { showDocument(2); };
    cmdzmien->onClick = [this] { showDocument(1); };
    cmdusun->onClick = [this] { deleteDocument(); };
    cmddrukuj->onClick = [this] { printOne(); };
    cmddrukgrupe->onClick = [this] { printGroup(); };
    cmdpomoc->onClick = [this] { common::ShowHelpTopic(this, QStringLiteral("Przegladanieikorektadokumentow")); };
    cmdkoniec->onClick = [this] { Unload(); };
}

void frmprzegladanie::Form_Load()
{
    common::CenterInMainWindow(*this, 9270, 4770);
    common::SetButtonCaptions(*this, true);
    Show();
    lstrodzaj->SetListIndex(0);
    FillYearCombo(*lstrok);
    lstmies->SetListIndex(vb::Month(vb::Today()) - 1);
    const QString today = common::FormatDate(vb::Today());
    txtdataOd->SetText(today);
    txtdataDo->SetText(today);
    FillAccountList(*lstbank, true);
    lblbankkonto->SetCaption(QString());
    optRok->SetValue(true);
    optionChosen();
    zakladki->SetTab(0);
    tabChanged();
    common::SetBusyCursor(-1);
}

void frmprzegladanie::Form_Activate()
{
    if (zakladki->Tab() == 1)
        tabChanged();
}

void frmprzegladanie::optionChosen()
{
    lstrok->SetEnabled(optRok->Value());
    lstmies->SetEnabled(optMiesiac->Value());
    txtdataOd->SetEnabled(optDzien->Value());
    txtdataDo->SetEnabled(optDzien->Value());
}

void frmprzegladanie::tabChanged()
{
    const bool result = zakladki->Tab() == 1;
    if (result)
        RefreshResultList();
    for (forms::CommandButton *b : {cmdpokaz, cmddrukuj, cmddrukgrupe, cmdzmien, cmdusun})
        b->SetEnabled(result);
}

BrowseCriteria frmprzegladanie::Criteria() const
{
    BrowseCriteria c;
    if (optMiesiac->Value()) {
        c.dateMode = BrowseCriteria::ByMonth;
        c.month = lstmies->ListIndex() + 1;
    } else if (optDzien->Value()) {
        c.dateMode = BrowseCriteria::ByDays;
        c.from = vb::CDate(vb::Variant(txtdataOd->Text()));
        c.to = vb::CDate(vb::Variant(txtdataDo->Text()));
    } else {
        c.year = lstrok->Text().toInt();
    }
    c.kind = std::max(0, lstrodzaj->ListIndex());
    if (!lblkontrahentid->Caption().isEmpty())
        c.klientId = lblkontrahentid->Caption().toInt();
    if (lstbank->ListIndex() != 0)
        c.bankName = lstbank->Text();
    return c;
}

void frmprzegladanie::RefreshResultList()
{
    lstwynik->Clear();
    lines_.clear();
    // Days that are not both dates form no condition: the list stays empty.
    if (optDzien->Value() &&
        !(vb::IsDate(vb::Variant(txtdataOd->Text())) && vb::IsDate(vb::Variant(txtdataDo->Text()))))
        return;
    common::SetBusyCursor(0);
    try {
        lines_ = FindTransfers(common::CompanyDb, Criteria());
    } catch (const vb::VbError &) {
        common::ShowTrappedError();
    }
    const bool withKind = lstrodzaj->ListIndex() <= 0;
    lstwynik->SetVisible(false);
    for (const BrowseLine &l : lines_)
        lstwynik->AddItem(BrowseLineText(l, withKind, common::FormatCurrency(vb::Variant(l.wartosc))));
    lstwynik->SetVisible(true);
    common::SetBusyCursor(-1);
}

void frmprzegladanie::showDocument(int mode)
{
    const int i = lstwynik->ListIndex();
    if (i < 0 || std::size_t(i) >= lines_.size())
        return;
    const BrowseLine l = lines_[std::size_t(i)];
    State().CurrentDocumentMode = std::int16_t(mode);
    State().CurrentDocumentKind = l.rodzaj;
    OpenWindow(window::frmprzelew, QStringLiteral("Dokument"));
    frmprzelew::Instance().PokazDok(l.id);
}

void frmprzegladanie::deleteDocument()
{
    const int i = lstwynik->ListIndex();
    if (i < 0 || std::size_t(i) >= lines_.size())
        return;
    if (forms::MsgBox(QStringLiteral("Jesteś pewien że chcesz usunąć - ") + lstwynik->List(i),
                      forms::vbYesNo | forms::vbQuestion) == forms::vbYes) {
        try {
            DeleteTransfer(common::CompanyDb, lines_[std::size_t(i)].id);
        } catch (const std::exception &) {
            common::ShowTrappedError();
        }
    }
    RefreshResultList();
}

void frmprzegladanie::printOne()
{
    const int i = lstwynik->ListIndex();
    if (i < 0 || std::size_t(i) >= lines_.size())
        return;
    const BrowseLine &l = lines_[std::size_t(i)];
    const PrintChoice p = TransferPrintChoice(l.rodzaj);
    DrukujWydruk(p.key, vb::Variant(l.id), p.orientation, 0);
}

void frmprzegladanie::printGroup()
{
    for (int i = 0; i < lstwynik->ListCount() && std::size_t(i) < lines_.size(); ++i) {
        if (!lstwynik->Selected(i))
            continue;
        const BrowseLine &l = lines_[std::size_t(i)];
        const PrintChoice p = GroupPrintChoice(l.rodzaj);
        DrukujWydruk(p.key, vb::Variant(l.id), p.orientation, 0, true);
    }
}

} // namespace vostira
