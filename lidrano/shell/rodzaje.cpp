#include "lidrano/shell/rodzaje.h"
#include "common/dbhelpers.h"
#include "common/dictionaries.h"
#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/messages.h"
#include "common/strings.h"
#include "common/uihooks.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/error.h"

namespace lidrano {

using forms::Kind;

QString RodzajTable(const QString &co)
{
    if (co.compare(QLatin1String("Rsprzedaz"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Rsprzedaz");
    if (co.compare(QLatin1String("Rzakup"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Rzakup");
    return QString();
}

std::vector<common::IdName> LoadRodzaje(const QString &table)
{
    std::vector<common::IdName> out;
    dao::Recordset rs = common::CompanyDb.OpenRecordset(QStringLiteral("SELECT id, nazwa FROM ") + RodzajTable(table) +
                                                            QStringLiteral(" ORDER BY nazwa, id"),
                                                        dao::dbOpenSnapshot);
    while (!rs.EOF()) {
        out.push_back({rs["id"].Value().toLong(), common::NullToEmpty(rs["nazwa"].Value())});
        rs.MoveNext();
    }
    rs.Close();
    return out;
}

std::int32_t SaveRodzaj(const QString &table, std::int32_t id, const QString &nazwa)
{
    dao::Database &db = common::CompanyDb;
    const QString t = RodzajTable(table);
    db.BeginTrans();
    try {
        std::int32_t result = id;
        if (id == 0) {
            dao::Recordset rs = db.OpenRecordset(t, dao::dbOpenDynaset, dao::dbAppendOnly);
            rs.AddNew();
            rs["nazwa"] = nazwa;
            result = rs["id"].Value().toLong();
            rs.Update();
            rs.Close();
        } else {
            db.Execute(QStringLiteral("UPDATE ") + t + QStringLiteral(" SET nazwa=? WHERE id=?"), dao::dbFailOnError,
                       {nazwa, id});
            if (db.RecordsAffected() < 1)
                vb::raise(dao::err::NoCurrentRecord);
        }
        db.CommitTrans();
        return result;
    } catch (...) {
        if (db.InTransaction())
            db.Rollback();
        throw;
    }
}

void DeleteRodzaj(const QString &table, std::int32_t id)
{
    common::CompanyDb.Execute(QStringLiteral("DELETE FROM ") + RodzajTable(table) + QStringLiteral(" WHERE id=?"),
                              dao::dbFailOnError, {id});
}

void ReloadRodzajList(const QString &table)
{
    const QString t = RodzajTable(table);
    if (t == QLatin1String("Rzakup"))
        common::LoadRzakup();
    else if (t == QLatin1String("Rsprzedaz"))
        common::LoadRsprzedaz();
}

frmrodzaj::frmrodzaj() : Form(QStringLiteral("frmrodzaj"))
{
    SetMDIChild(true);
    SetMaxButton(false);
    SetKeyPreview(true);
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
    Frame1->SetEnabled(false);
    cmdok->SetEnabled(false);
    cmdanuluj->SetEnabled(false);
    cmdanuluj->SetCancel(true);

    lista->onClick = [this] { pokaz(); };
    cmdnowy->onClick = [this] {
        mode_ = 1;
        txtnazwa->SetText(QString());
        stan(false);
    };
    cmdzmien->onClick = [this] {
        if (lista->ListCount() == 0 || lista->ListIndex() < 0) {
            forms::Beep();
            return;
        }
        mode_ = 2;
        stan(false);
    };
    cmdok->onClick = [this] { cmdok_Click(); };
    cmdanuluj->onClick = [this] {
        stan(true);
        pokaz();
    };
    cmdusun->onClick = [this] { usun(); };
    cmdkoniec->onClick = [this] { Unload(); };
    cmdpomoc->onClick = [this] { common::ShowHelpTopic(this, QStringLiteral("frmrodzaj")); };
}

void frmrodzaj::Form_Load()
{
    common::CenterInMainWindow(*this, 6720, 4245);
    common::SetButtonCaptions(*this, true);
    common::SetBusyCursor(-1);
}

void frmrodzaj::Form_KeyDown(int &keyCode, int)
{
    keyCode = common::HandleFunctionKeys(*this, keyCode, 3);
}

void frmrodzaj::Form_KeyPress(int &keyAscii)
{
    if (keyAscii == forms::vbKeyReturn)
        keyAscii = common::EnterToNextControl(*this);
}

void frmrodzaj::Tryb(const QString &Co)
{
    const QString t = RodzajTable(Co);
    if (t.isEmpty())
        return;
    txtnazwa->SetText(QString());
    table_ = t;
    SetCaption(t == QLatin1String("Rzakup") ? QStringLiteral("Rodzaje zakupów") : QStringLiteral("Rodzaje sprzedaży"));
    txtnazwa->SetMaxLength(40);
    fill();
}

void frmrodzaj::fill()
{
    lista->Clear();
    ids_.clear();
    try {
        for (const common::IdName &r : LoadRodzaje(table_)) {
            lista->AddItem(r.nazwa);
            ids_.push_back(r.id);
        }
    } catch (...) {
        common::ShowTrappedError();
        return;
    }
    if (lista->ListCount() > 0)
        lista->SetListIndex(0);
}

void frmrodzaj::pokaz()
{
    const int i = lista->ListIndex();
    if (i >= 0 && i < int(ids_.size()))
        txtnazwa->SetText(lista->List(i));
}

void frmrodzaj::stan(bool browsing)
{
    if (browsing)
        mode_ = 0;
    Frame1->SetEnabled(!browsing);
    lista->SetEnabled(browsing);
    cmdzmien->SetEnabled(browsing);
    cmdnowy->SetEnabled(browsing);
    cmdusun->SetEnabled(browsing);
    cmdok->SetEnabled(!browsing);
    cmdanuluj->SetEnabled(!browsing);
    forms::Control *focus = browsing ? static_cast<forms::Control *>(lista) : txtnazwa;
    if (focus->CanTakeFocus())
        focus->SetFocus();
}

void frmrodzaj::cmdok_Click()
{
    if (!cmdok->Enabled() || table_.isEmpty())
        return;
    if (common::CheckRequired({txtnazwa}))
        return;
    const int i = lista->ListIndex();
    const std::int32_t id = mode_ == 2 && i >= 0 && i < int(ids_.size()) ? ids_[i] : 0;
    try {
        SaveRodzaj(table_, id, txtnazwa->Text());
    } catch (const vb::VbError &e) {
        if (e.Number() == dao::err::DuplicateKey)
            forms::MsgBox(QStringLiteral("Taki element już istnieje"), forms::vbExclamation, common::ProgramTitle());
        else
            common::ShowTrappedError(e);
        return;
    } catch (...) {
        common::ShowTrappedError();
        return;
    }
    stan(true);
    fill();
    try {
        ReloadRodzajList(table_);
    } catch (...) {
        common::ShowTrappedError();
    }
}

void frmrodzaj::usun()
{
    const int i = lista->ListIndex();
    if (lista->ListCount() == 0 || i < 0 || i >= int(ids_.size())) {
        forms::Beep();
        return;
    }
    if (forms::MsgBox(common::LoadResString(common::res::AskDelete) + lista->List(i), forms::vbYesNo | forms::vbQuestion,
                      common::LoadResString(common::res::TitleAttention)) != forms::vbYes)
        return;
    try {
        DeleteRodzaj(table_, ids_[i]);
    } catch (...) {
        forms::MsgBox(common::LoadResString(common::res::TitleCannot) +
                          QStringLiteral(" skasować tego elementu. Spowodowało by to naruszenie integralności danych."),
                      forms::vbExclamation, common::ProgramTitle());
        return;
    }
    lista->RemoveItem(i);
    ids_.erase(ids_.begin() + i);
    if (lista->ListCount() == 0)
        txtnazwa->SetText(QString());
    else
        lista->SetListIndex(0);
    // The entry windows offer the kinds as they now are.
    try {
        ReloadRodzajList(table_);
    } catch (...) {
        common::ShowTrappedError();
    }
}

} // namespace lidrano
