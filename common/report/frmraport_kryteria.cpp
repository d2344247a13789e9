#include "common/report/frmraport_kryteria.h"
#include "common/dictionaries.h"
#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/report/frmraport.h"
#include "common/programstate.h"
#include "common/session.h"
#include "common/settings.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/vbfunc.h"
#include <QApplication>
#include <QPushButton>
#include <QStyle>

namespace common::report {

using forms::Kind;

namespace {

// The picture buttons of the strip: an icon and a tooltip, no caption.
void pictureButton(forms::CommandButton &b, QStyle::StandardPixmap icon, const QString &tip)
{
    if (auto *button = qobject_cast<QPushButton *>(b.widget()))
        button->setIcon(QApplication::style()->standardIcon(icon));
    b.SetToolTipText(tip);
}

} // namespace

frmraport_kryteria::frmraport_kryteria() : Form(QStringLiteral("frmraport_kryteria"))
{
    SetMDIChild(true);
    SetMaxButton(false);
    createControls({
        {Kind::PictureBox, "SSPanel2", -1, "", 0, 0, 7230, 615},
        {Kind::CommandButton, "cmdOk", -1, "", 60, 30, 500, 500, 0, "", "SSPanel2"},
        {Kind::CommandButton, "cmdAnuluj", -1, "", 570, 30, 500, 500, 0, "", "SSPanel2"},
        {Kind::CommandButton, "cmdPOmoc", -1, "", 5700, 30, 500, 500, 0, "", "SSPanel2"},
        {Kind::CommandButton, "cmdKoniec", -1, "", 6390, 30, 500, 500, 0, "", "SSPanel2"},
        // 75 twips lower than the window's design: the whole tab control lies inside the window.
        {Kind::SSTab, "kryteria", -1, "&Dokumenty|&Kontrahenci|&Okres|&Obroty|&Inne", 120, 720, 6975, 4080},
        {Kind::Frame, "Frame3", -1, "", 120, 360, 6700, 3600, 0, "", "kryteria:0"},
        {Kind::OptionButton, "opttowary", 0, "Wszystkie", 240, 300, 2400, 255, 0, "", "Frame3"},
        {Kind::Frame, "Frame4", -1, "", 120, 360, 6700, 3600, 0, "", "kryteria:1"},
        {Kind::OptionButton, "optkontrahenci", 0, "Wszyscy", 240, 300, 2400, 255, 0, "", "Frame4"},
        {Kind::Frame, "okres", -1, "Okres:", 120, 360, 6700, 3600, 0, "", "kryteria:2"},
        {Kind::OptionButton, "optdaty", 0, "Rok", 120, 210, 1785, 225, 0, "", "okres"},
        {Kind::ComboBox, "lstrok", -1, "", 360, 480, 1995, 360, 0, "", "okres"},
        {Kind::OptionButton, "optdaty", 1, "Miesiąc", 120, 900, 1785, 225, 0, "", "okres"},
        {Kind::ComboBox, "lstmiesiac", -1, "", 360, 1140, 1995, 360, 0, "", "okres"},
        {Kind::OptionButton, "optdaty", 2, "Dzień", 120, 1560, 1785, 225, 0, "", "okres"},
        {Kind::Label, "Label1", -1, "od:", 360, 1920, 700, 255, 0, "", "okres"},
        {Kind::TextBox, "txtdata_od", -1, "", 1200, 1860, 1155, 360, 10, "data", "okres"},
        {Kind::Label, "Label2", -1, "do:", 360, 2280, 700, 255, 0, "", "okres"},
        {Kind::TextBox, "txtdata_do", -1, "", 1200, 2280, 1155, 360, 10, "data", "okres"},
        {Kind::Frame, "Frame5", -1, "", 120, 360, 6700, 3600, 0, "", "kryteria:3"},
        {Kind::ComboBox, "lstobroty", -1, "", 180, 240, 1455, 315, 0, "", "Frame5"},
    });
    SetCaption(QStringLiteral("Raport kryteria"));
    bind(SSPanel2, QStringLiteral("SSPanel2"));
    bind(cmdOk, QStringLiteral("cmdOk"));
    bind(cmdAnuluj, QStringLiteral("cmdAnuluj"));
    bind(cmdPOmoc, QStringLiteral("cmdPOmoc"));
    bind(cmdKoniec, QStringLiteral("cmdKoniec"));
    bind(kryteria, QStringLiteral("kryteria"));
    bind(Frame3, QStringLiteral("Frame3"));
    bind(Frame4, QStringLiteral("Frame4"));
    bind(okres, QStringLiteral("okres"));
    bind(Frame5, QStringLiteral("Frame5"));
    bind(opttowary, QStringLiteral("opttowary"));
    bind(optkontrahenci, QStringLiteral("optkontrahenci"));
    bind(optdaty, QStringLiteral("optdaty"));
    bind(lstrok, QStringLiteral("lstrok"));
    bind(lstmiesiac, QStringLiteral("lstmiesiac"));
    bind(lstobroty, QStringLiteral("lstobroty"));
    bind(txtdata_od, QStringLiteral("txtdata_od"));
    bind(txtdata_do, QStringLiteral("txtdata_do"));

    SSPanel2->SetAlign(forms::vbAlignTop);
    SSPanel2->SetBackColor(0xC0C0C0);
    pictureButton(*cmdOk, QStyle::SP_DialogApplyButton, QStringLiteral("Zatwierdź"));
    pictureButton(*cmdAnuluj, QStyle::SP_DialogCancelButton, QStringLiteral("Anuluj"));
    pictureButton(*cmdPOmoc, QStyle::SP_DialogHelpButton, QStringLiteral("Pomoc"));
    pictureButton(*cmdKoniec, QStyle::SP_DialogCloseButton, QStringLiteral("Koniec"));
    cmdOk->SetDefault(true);
    cmdAnuluj->SetCancel(true);
    for (forms::ComboBox *list : {lstrok, lstmiesiac, lstobroty})
        list->SetStyle(forms::vbComboDropdownList);
    for (forms::Control *c : std::initializer_list<forms::Control *>{lstrok, lstmiesiac, txtdata_od, txtdata_do}) {
        c->SetFontName(QStringLiteral("MS Sans Serif"));
        c->SetFontSize(9.75);
    }
    lstobroty->SetBackColor(0x00FFFF);   // yellow
    opttowary[0].SetValue(true);
    optkontrahenci[0].SetValue(true);
    optdaty[0].SetValue(true);
    lstmiesiac->SetEnabled(false);
    txtdata_od->SetEnabled(false);
    txtdata_do->SetEnabled(false);

    cmdOk->onClick = [this] { cmdOk_Click(); };
    cmdAnuluj->onClick = [this] { Unload(); };
    cmdKoniec->onClick = [this] { Unload(); };
    cmdPOmoc->onClick = [this] { ShowHelpTopic(this, QString()); };
    optdaty->onClick = [this](int index) { optdaty_Click(index); };
    lstmiesiac->onClick = [this] { lstmiesiac->SetTag(QString::number(lstmiesiac->ListIndex() + 1)); };
    // Leaving a date box warns about a text that is no date; the text stays.
    txtdata_od->onLostFocus = [this] { CheckDateBox(*txtdata_od); };
    txtdata_do->onLostFocus = [this] { CheckDateBox(*txtdata_do); };
    FilterBoxKeys(*txtdata_od, KeysDate);
    FilterBoxKeys(*txtdata_do, KeysDate);
}

void frmraport_kryteria::Form_Load()
{
    CenterInMainClient(*this, 7230, 5265);
    // The working year and its dates, not today's year: the reports read the working year's
    // books.
    const CriteriaStart start = CriteriaStartFor(Session().TaxYear, WorkDate, vb::Today());
    FillYearCombo(*lstrok);
    for (int i = 0; i < lstrok->ListCount(); ++i)
        if (lstrok->List(i) == QString::number(start.rok))
            lstrok->SetListIndex(i);
    FillMonthCombo(*lstmiesiac, false);
    lstmiesiac->SetListIndex(start.miesiac - 1);
    txtdata_od->SetText(vb::CStr(vb::Variant(start.dataOd)));
    txtdata_do->SetText(vb::CStr(vb::Variant(start.dataDo)));
    // Only lidrano's companies keep kinds of turnover; the other programs never show the list.
    if (CurrentReportProgram().obroty && CurrentProgram().kind == ProgramKind::Lidrano)
        FillObrotyCombo(*lstobroty, true);
    kryteria->SetTab(0);
}

void frmraport_kryteria::InitRaport(int Ktory)
{
    raport_ = static_cast<std::int16_t>(Ktory);
    for (int t = 0; t < kryteria->Tabs(); ++t)
        kryteria->SetTabEnabled(t, true);
    for (forms::ControlArray<forms::OptionButton> *group : {&opttowary, &optkontrahenci, &optdaty})
        for (int i : group->Indexes())
            (*group)[i].SetEnabled(true);
    opttowary[0].SetValue(true);
    optkontrahenci[0].SetValue(true);
    optdaty[0].SetValue(true);
    okres->SetEnabled(true);
    for (forms::Control *c : std::initializer_list<forms::Control *>{lstrok, lstmiesiac, txtdata_od, txtdata_do})
        c->SetEnabled(true);
    const bool keepsTab = Ktory == 4 || Ktory == 5 || Ktory == 20 || Ktory == 21;
    if (!keepsTab)
        kryteria->SetTab(0);
}

void frmraport_kryteria::optdaty_Click(int index)
{
    lstrok->SetEnabled(index == 0 || (index == 1 && CurrentReportProgram().monthOfListYear));
    lstmiesiac->SetEnabled(index == 1);
    txtdata_od->SetEnabled(index == 2);
    txtdata_do->SetEnabled(index == 2);
}

ReportCriteria frmraport_kryteria::Kryteria() const
{
    ReportCriteria k;
    k.okres = ReportCriteria::Okres::Brak;
    for (int i : optdaty.Indexes())
        if (optdaty[i].Value())
            k.okres = static_cast<ReportCriteria::Okres>(i);
    k.rok = static_cast<int>(vb::Val(lstrok->Text()));
    k.miesiac = static_cast<int>(vb::Val(lstmiesiac->Tag()));
    k.dataOd = txtdata_od->Text();
    k.dataDo = txtdata_do->Text();
    // The last entry is "Wszystkie"; a kind of that very name is still a kind of its own.
    const int i = lstobroty->ListIndex();
    k.obroty = i >= 0 && i < lstobroty->ListCount() - 1 ? i : -1;
    k.obrotyOpis = lstobroty->Text();
    k.okresTab = kryteria->TabEnabled(2);
    k.kontrahenciTab = kryteria->TabEnabled(1);
    k.obrotyTab = kryteria->TabEnabled(3);
    return k;
}

bool frmraport_kryteria::dateBoxesValid()
{
    if (!optdaty[2].Value())
        return true;
    kryteria->SetTab(2);
    if (CheckRequired({txtdata_od, txtdata_do}))
        return false;
    return CheckDateBox(*txtdata_od) && CheckDateBox(*txtdata_do);
}

void frmraport_kryteria::cmdOk_Click()
{
    if (!dateBoxesValid())
        return;
    const ReportCriteria k = Kryteria();
    if (CurrentReportProgram().refuse) {
        if (const QString why = CurrentReportProgram().refuse(raport_, k); !why.isEmpty()) {
            forms::MsgBox(why, forms::vbExclamation, QStringLiteral("Błąd"));
            return;
        }
    }
    Hide();
    frmraport::Pokaz(raport_, k);
}

} // namespace common::report
