#include "lidrano/ledger/rodzaje.h"
#include "lidrano/books/companylists.h"
#include "lidrano/ledger/ledgercolumns.h"
#include "common/dictionaries.h"
#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/recordeditor.h"
#include "common/strings.h"
#include "common/uihooks.h"
#include "common/windowsetup.h"
#include "platform/vb/error.h"

namespace lidrano {

using forms::Kind;

namespace {

const common::FieldBinding kRodzajeFields[] = {
    {.control = "txtnazwa", .column = rodzajecol::NAZWA, .required = true},
};

} // namespace

QString RodzajTable(const QString &co)
{
    if (co.compare(QLatin1String("Rsprzedaz"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Rsprzedaz");
    if (co.compare(QLatin1String("Rzakup"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Rzakup");
    return QString();
}

common::FieldTable RodzajFields() { return kRodzajeFields; }

std::vector<common::IdName> LoadRodzaje(const QString &table)
{
    return common::LoadRows(QStringLiteral("SELECT %2, %3 FROM %1 ORDER BY %3, %2").arg(RodzajTable(table), rodzajecol::ID, rodzajecol::NAZWA));
}

common::SaveResult SaveRodzaj(const QString &table, std::int32_t id, const common::Record &values)
{
    common::SaveResult r = common::SaveRow(RodzajTable(table), id, kRodzajeFields, values);
    if (r.error == dao::err::DuplicateKey)
        return common::SaveResult::Refused(QString::fromLatin1(rodzajecol::NAZWA), QStringLiteral("Taki element już istnieje"),
                                           common::ProgramTitle());
    return r;
}

common::SaveResult DeleteRodzaj(const QString &table, std::int32_t id)
{
    common::SaveResult r = common::DeleteRow(RodzajTable(table), id);
    if (!r.ok)
        return common::SaveResult::Refused(
            QString(),
            common::LoadResString(common::res::TitleCannot) +
                QStringLiteral(" skasować tego elementu. Spowodowało by to naruszenie integralności danych."),
            common::ProgramTitle());
    return r;
}

void ReloadRodzajList(const QString &table)
{
    const QString t = RodzajTable(table);
    if (t == QLatin1String("Rzakup"))
        lidrano::LoadRzakup();
    else if (t == QLatin1String("Rsprzedaz"))
        lidrano::LoadRsprzedaz();
}

frmrodzaj::frmrodzaj() : Form(QStringLiteral("frmrodzaj"))
{
    SetMDIChild(true);
    SetMaxButton(false);
    createControls({
        {Kind::ListBox, "lista", -1, "", 120, 120, 5000, 2900},
        {Kind::Frame, "Frame1", -1, "", 120, 3060, 5000, 720},
        {Kind::TextBox, "txtnazwa", -1, "", 120, 240, 4760, 315, 40, "", "Frame1"},
        {Kind::CommandButton, "cmdnowy", -1, "", 5280, 120, 1215, 375},
        {Kind::CommandButton, "cmdzmien", -1, "", 5280, 600, 1215, 375},
        {Kind::CommandButton, "cmdusun", -1, "", 5280, 1080, 1215, 375},
        {Kind::CommandButton, "cmdok", -1, "", 5280, 1560, 1215, 375},
        {Kind::CommandButton, "cmdanuluj", -1, "", 5280, 2040, 1215, 375},
        {Kind::CommandButton, "cmdpomoc", -1, "", 5280, 2520, 1215, 375},
        {Kind::CommandButton, "cmdkoniec", -1, "", 5280, 3000, 1215, 375},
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

    using common::RecordEditor;
    editor_ = std::make_unique<RecordEditor>(
        *this, kRodzajeFields, RecordEditor::Controls{.list = lista, .panels = {Frame1}, .firstField = txtnazwa},
        RecordEditor::Data{
            .rows = [this] { return table_.isEmpty() ? std::vector<common::IdName>() : LoadRodzaje(table_); },
            .load = [this](std::int32_t id) { return common::LoadRow(table_, id, kRodzajeFields); },
            .save = [this](std::int32_t id, const common::Record &r) { return SaveRodzaj(table_, id, r); },
            .remove = [this](std::int32_t id) { return DeleteRodzaj(table_, id); },
            // The entry windows offer the kinds as they now are.
            .changed = [this] { ReloadRodzajList(table_); },
            .afterSave = RecordEditor::Choice::First,
            .afterDelete = RecordEditor::Choice::First,
        });
    cmdkoniec->onClick = [this] { Unload(); };
    cmdpomoc->onClick = [this] { common::ShowHelpTopic(this, QStringLiteral("frmrodzaj")); };
}

frmrodzaj::~frmrodzaj() = default;

bool frmrodzaj::Editing() const { return editor_->Editing(); }

void frmrodzaj::Form_Load()
{
    common::SetUpWindow(*this, {.size = {6720, 4245},
                                .captions = common::ButtonCaptions::WithNewDelete,
                                .enter = common::EnterKey::MovesOn,
                                .functionKeys = common::FunctionKeys::OkOnF10});
    editor_->Start();
    common::SetBusyCursor(-1);
}

void frmrodzaj::Tryb(const QString &Co)
{
    const QString t = RodzajTable(Co);
    if (t.isEmpty())
        return;
    table_ = t;
    SetCaption(t == QLatin1String("Rzakup") ? QStringLiteral("Rodzaje zakupów") : QStringLiteral("Rodzaje sprzedaży"));
    txtnazwa->SetMaxLength(40);
    txtnazwa->SetText(QString());
    editor_->Refill();
    if (lista->ListCount() > 0)
        lista->SetListIndex(0);
}

void frmrodzaj::cmdok_Click() { editor_->Ok(); }

} // namespace lidrano
