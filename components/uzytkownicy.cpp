#include "components/uzytkownicy.h"
#include "common/formhelpers.h"
#include "common/passwords.h"
#include "common/programstate.h"
#include "common/settings.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/textfit.h"
#include "platform/registry/registry.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"

namespace components {

using forms::Kind;

namespace {

// The rights areas of a program, in the order its callers read them.
QStringList defaultAreas(const QString &program)
{
    if (program.compare(QLatin1String("Lidrano"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Admin,Dane firmy,Dokumenty,Dodatki,Deklaracje,Raporty,Słowniki,Konfiguracja").split(u',');
    if (program.compare(QLatin1String("Domelta"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Admin,Dane firmy,Dokumenty,Operacje (zmiana i kasowanie dokumentów),Raporty,Slowniki").split(u',');
    return {};
}

const QString areasSection = QStringLiteral("Uprawnienia");
const QString areasKey = QStringLiteral("Obszary");

QString rightsSection(const QString &user)
{
    return QString::fromLatin1(common::RightsSectionPrefix) + user;
}

void tellUsers(const QString &text)
{
    forms::MsgBox(text, forms::vbOKOnly | forms::vbExclamation, QString());
}

} // namespace

// ---- clsUzytkownicy

void clsUzytkownicy::UstawProgram(const QString &program)
{
    program_ = program;
    app_ = program;
    for (common::ProgramKind k : {common::ProgramKind::Lidrano, common::ProgramKind::Vostira, common::ProgramKind::Domelta}) {
        const common::ProgramInfo &info = common::ProgramInfoOf(k);
        if (info.productName.compare(program, Qt::CaseInsensitive) == 0)
            app_ = info.registryApp;
    }
}

QString clsUzytkownicy::Zaloguj()
{
    // The login window checks the name and password against the current program's hashes; an
    // empty name or a wrong password never closes it with OK.
    common::frmLogin &form = common::frmLogin::Instance();
    form.Show(forms::vbModal);
    QString user;
    if (form.IsLoaded() && form.chkok->Value() == forms::vbChecked)
        user = vb::Trim(form.txtUser->Text());
    form.Unload();
    return user;
}

QString clsUzytkownicy::AreaKey(const QString &area)
{
    static const QString from = QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");
    static const QString to = QStringLiteral("acelnoszzACELNOSZZ");
    QString key;
    for (QChar c : area) {
        if (c == u' ')
            continue;
        const qsizetype i = from.indexOf(c);
        key += i >= 0 ? to.at(i) : c;
    }
    return key;
}

QStringList clsUzytkownicy::Areas() const
{
    const QString stored = vb::GetSetting(app_, areasSection, areasKey);
    if (!stored.isEmpty())
        return stored.split(u',');
    return defaultAreas(program_);
}

bool clsUzytkownicy::HasRight(const QString &user, const QString &area) const
{
    if (vb::Trim(user).isEmpty())
        return false;
    const QString v = vb::GetSetting(app_, rightsSection(vb::Trim(user)), AreaKey(area), QStringLiteral("False"));
    try {
        return vb::CBool(vb::Variant(v));
    } catch (const vb::VbError &) {
        return false;   // anything but a Boolean grants nothing
    }
}

void clsUzytkownicy::SaveRight(const QString &user, const QString &area, bool value)
{
    vb::SaveSetting(app_, rightsSection(vb::Trim(user)), AreaKey(area),
                    value ? QStringLiteral("True") : QStringLiteral("False"));
}

bool clsUzytkownicy::IsAdministrator(const QString &user) const
{
    return HasRight(user, QStringLiteral("Admin"));
}

QStringList clsUzytkownicy::Users() const
{
    QStringList names;
    for (const auto &[key, value] : vb::GetAllSettings(app_, QString::fromLatin1(common::SecuritySection)))
        if (!value.isEmpty())
            names << key;
    names.sort(Qt::CaseInsensitive);
    return names;
}

void clsUzytkownicy::PobierzUprawnienia(const QString &user, QList<bool> &list)
{
    if (IsAdministrator(user)) {
        list.append(true);
        return;
    }
    QList<bool> rights;
    bool any = false;
    for (const QString &area : Areas()) {
        const bool r = HasRight(user, area);
        rights.append(r);
        any = any || r;
    }
    if (any)
        list.append(rights);
}

void clsUzytkownicy::EdytujUprawnienia(QString &user, QString &areaList)
{
    if (!IsAdministrator(user)) {
        tellUsers(QStringLiteral("Tylko administrator może zmieniać uprawnienia użytkowników."));
        return;
    }
    QStringList areas = areaList.split(u',', Qt::SkipEmptyParts);
    for (QString &a : areas)
        a = a.trimmed();
    if (areas.isEmpty())
        areas = Areas();
    else
        vb::SaveSetting(app_, areasSection, areasKey, areas.join(u','));
    frmUserRights &form = frmUserRights::Instance();
    form.Prepare(this, areas, user);
    form.Show(forms::vbModal);
    if (form.IsLoaded())
        form.Unload();
}

void EditCurrentProgramRights(const QString &areas)
{
    clsUzytkownicy users;
    users.UstawProgram(common::CurrentProgram().productName);
    QString user = common::UserName, list = areas;
    users.EdytujUprawnienia(user, list);
}

void UseUzytkownicyComponent()
{
    common::SetUzytkownicyFactory([] { return std::make_unique<clsUzytkownicy>(); });
}

// ---- frmUserRights

frmUserRights::frmUserRights() : Form(QStringLiteral("frmUserRights"))
{
    SetBorderStyle(forms::vbFixedDialog);
    SetMinButton(false);
    SetMaxButton(false);
    createControls({
        {Kind::Label, "lblUser", -1, "Użytkownik:", 240, 240, 1575, 255},
        {Kind::ComboBox, "cboUser", -1, "", 1920, 200, 2655, 315, 50},
        {Kind::Label, "lblPassword", -1, "Nowe hasło:", 240, 660, 1575, 255},
        {Kind::TextBox, "txtPassword", -1, "", 1920, 620, 2655, 315, 50},
        {Kind::Label, "lblRepeat", -1, "Powtórz hasło:", 240, 1080, 1575, 255},
        {Kind::TextBox, "txtRepeat", -1, "", 1920, 1040, 2655, 315, 50},
        {Kind::CommandButton, "cmdok", -1, "&OK", 2040, 4680, 1215, 375},
        {Kind::CommandButton, "cmdanuluj", -1, "&Anuluj", 3360, 4680, 1215, 375},
        {Kind::CheckBox, "chkok", -1, "", 240, 4740, 255, 255},
    });
    std::vector<forms::ControlRow> boxes;
    static const char *const names = "chkArea";
    for (int i = 0; i < MaxAreas; ++i)
        boxes.push_back({Kind::CheckBox, names, i, "", 240.0 + (i % 2) * 2280, 1560.0 + (i / 2) * 420, 2175, 315});
    createControls(boxes.data(), static_cast<int>(boxes.size()));
    bind(lblUser, QStringLiteral("lblUser"));
    bind(cboUser, QStringLiteral("cboUser"));
    bind(lblPassword, QStringLiteral("lblPassword"));
    bind(txtPassword, QStringLiteral("txtPassword"));
    bind(lblRepeat, QStringLiteral("lblRepeat"));
    bind(txtRepeat, QStringLiteral("txtRepeat"));
    bind(chkArea, QStringLiteral("chkArea"));
    bind(cmdok, QStringLiteral("cmdok"));
    bind(cmdanuluj, QStringLiteral("cmdanuluj"));
    bind(chkok, QStringLiteral("chkok"));
    SetCaption(QStringLiteral("Uprawnienia użytkowników"));
    Move(0, 0, 4815, 5550);
    txtPassword->SetPasswordChar(QStringLiteral("*"));
    txtRepeat->SetPasswordChar(QStringLiteral("*"));
    chkok->SetVisible(false);
    cmdok->SetDefault(true);
    cmdanuluj->SetCancel(true);
    cboUser->onClick = [this] { showRights(); };
    cboUser->onChange = [this] { showRights(); };   // a typed name shows that user's rights
    cmdok->onClick = [this] { cmdok_Click(); };
    cmdanuluj->onClick = [this] {
        chkok->SetValue(forms::vbUnchecked);
        Hide();
    };
}

void frmUserRights::Prepare(clsUzytkownicy *users, const QStringList &areas, const QString &user)
{
    users_ = users;
    areas_ = areas.mid(0, MaxAreas);
    for (int i = 0; i < MaxAreas; ++i) {
        chkArea[i].SetVisible(i < areas_.size());
        chkArea[i].SetCaption(i < areas_.size() ? areas_.at(i) : QString());
    }
    layOutAreas();
    cboUser->Clear();
    for (const QString &name : users_->Users())
        cboUser->AddItem(name);
    cboUser->SetText(user);
    showRights();
    common::CenterOnScreenIfNormal(*this);
}

namespace {

constexpr double AreasLeft = 240, AreasTop = 1560, AreaPitch = 420, AreaHeight = 315;
constexpr double ColumnPitch = 2280, ColumnWidth = 2175, FullWidth = 4335;   // to the fields' right edge
constexpr double ButtonsTop = 4680, FormWidth = 4815, FormHeight = 5550;

} // namespace

void frmUserRights::layOutAreas()
{
    const int n = static_cast<int>(areas_.size());
    // The areas in two columns while each caption fits its half; one across the window
    // otherwise ("Operacje (zmiana i kasowanie dokumentów)" of domelta does not), wider still
    // when a caption needs it.
    auto place = [&](bool two, double width) {
        for (int i = 0; i < n; ++i) {
            const double left = two ? AreasLeft + (i % 2) * ColumnPitch : AreasLeft;
            const double top = AreasTop + (two ? i / 2 : i) * AreaPitch;
            chkArea[i].Move(left, top, width, AreaHeight);
        }
    };
    auto widestShortfall = [&] {
        int px = 0;
        for (int i = 0; i < n; ++i)
            for (const forms::TextFitProblem &p : forms::TextFitProblemsOf(chkArea[i]))
                px = std::max(px, p.needed.width() - p.available.width());
        return px;
    };
    bool two = true;
    double width = ColumnWidth;
    place(two, width);
    if (widestShortfall() > 0) {
        two = false;
        width = FullWidth;
        place(two, width);
        if (const int px = widestShortfall(); px > 0) {
            width += forms::pixelsToTwips(px + 2);
            place(two, width);
        }
    }
    const int rows = two ? (n + 1) / 2 : n;
    const double below = rows > 0 ? AreasTop + (rows - 1) * AreaPitch + AreaHeight + 300 : ButtonsTop;
    const double down = std::max(0.0, below - ButtonsTop);
    const double across = std::max(0.0, AreasLeft + width - (AreasLeft + FullWidth));
    cmdok->Move(2040 + across, ButtonsTop + down, cmdok->Width(), cmdok->Height());
    cmdanuluj->Move(3360 + across, ButtonsTop + down, cmdanuluj->Width(), cmdanuluj->Height());
    chkok->Move(240, 4740 + down, chkok->Width(), chkok->Height());
    Move(Left(), Top(), FormWidth + across, FormHeight + down);
}

void frmUserRights::showRights()
{
    if (!users_)
        return;
    const QString user = vb::Trim(cboUser->Text());
    for (int i = 0; i < areas_.size(); ++i)
        chkArea[i].SetValue(users_->HasRight(user, areas_.at(i)) ? forms::vbChecked : forms::vbUnchecked);
    txtPassword->SetText(QString());
    txtRepeat->SetText(QString());
}

void frmUserRights::cmdok_Click()
{
    const QString user = vb::Trim(cboUser->Text());
    if (user.isEmpty()) {
        tellUsers(QStringLiteral("Podaj nazwę użytkownika."));
        common::SelectAllText(*cboUser);
        return;
    }
    const bool known = users_->Users().contains(user, Qt::CaseInsensitive);
    if (!known && txtPassword->Text().isEmpty()) {
        tellUsers(QStringLiteral("Nowy użytkownik musi mieć hasło."));
        common::SelectAllText(*txtPassword);
        return;
    }
    if (txtPassword->Text() != txtRepeat->Text()) {
        tellUsers(QStringLiteral("Nowe hasło i jego powtórzenie różnią się."));
        common::SelectAllText(*txtRepeat);
        return;
    }
    if (!txtPassword->Text().isEmpty())
        vb::SaveSetting(users_->App(), QString::fromLatin1(common::SecuritySection), user,
                        common::HashPassword(txtPassword->Text()));
    for (int i = 0; i < areas_.size(); ++i)
        users_->SaveRight(user, areas_.at(i), chkArea[i].Value() == forms::vbChecked);
    chkok->SetValue(forms::vbChecked);
    Hide();
}

} // namespace components
