/*
 * Logs a user in against password hashes kept in the program's settings. CreateUzytkownicy returns
 * the factory's component if one is set, else one whose Zaloguj shows frmLogin modally and reads
 * the form after it hides. The form's OK handler passes the typed name and password to CheckLogin
 * and then reports a problem, demands a new password or closes with success. CheckLogin and
 * ChangePassword both trim the user name, so they reach the same settings entry.
 */
#include "common/login.h"
#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/passwords.h"
#include "common/settings.h"
#include "common/windowsetup.h"
#include "platform/forms/dialogs.h"
#include "platform/registry/registry.h"
#include "platform/vb/vbfunc.h"
#include <QDir>

namespace common {

using forms::Kind;

namespace {

std::function<std::unique_ptr<clsUzytkownicy>()> g_factory;

// The user name is itself the key in the section, so a user exists by having an entry there;
// CheckLogin takes an empty result to mean no such user.
QString storedHash(const QString &user)
{
    return vb::GetSetting(CurrentProgram().registryApp, QString::fromLatin1(SecuritySection), user);
}

void tell(const QString &text)
{
    forms::MsgBox(text, forms::vbOKOnly | forms::vbExclamation, CurrentProgram().productName);
}

// The login window's component: the program it serves is only a name here, since each program
// keeps its users in its own settings area.
class LoginWindowUsers final : public clsUzytkownicy {
public:
    void UstawProgram(const QString &program) override { program_ = program; }
    QString Zaloguj() override
    {
        // Show returns once the modal form hides, and the form's own handlers hide it rather than
        // unload it, so its controls can still be read. A name is returned only if the form is
        // loaded and chkok is ticked; any other way out gives an empty string. Unload has to come
        // after the reading.
        frmLogin &form = frmLogin::Instance();
        form.Show(forms::vbModal);
        QString user;
        if (form.IsLoaded() && form.chkok->Value() == forms::vbChecked)
            user = vb::Trim(form.txtUser->Text());
        form.Unload();
        return user;
    }

private:
    QString program_;
};

} // namespace

std::unique_ptr<clsUzytkownicy> CreateUzytkownicy()
{
    if (g_factory)
        return g_factory();
    return std::make_unique<LoginWindowUsers>();
}

void SetUzytkownicyFactory(std::function<std::unique_ptr<clsUzytkownicy>()> factory) { g_factory = std::move(factory); }

// The tests run from cheap to costly: a blank name, a missing entry and a malformed hash are
// settled before the slow VerifyPassword. The name is trimmed but the password is compared exactly
// as typed, spaces included.
LoginCheck CheckLogin(const QString &user, const QString &password)
{
    if (vb::Trim(user).isEmpty())
        return LoginCheck::Wrong;
    const QString hash = storedHash(vb::Trim(user));
    if (hash.isEmpty())
        return LoginCheck::Wrong;
    if (!IsPasswordHash(hash))
        return LoginCheck::Damaged;
    if (!VerifyPassword(hash, password))
        return LoginCheck::Wrong;
    // The password matched its hash: it is the default one exactly when it reads so.
    return password == QString::fromUtf8(DefaultAdminPassword) ? LoginCheck::MustChange : LoginCheck::Accepted;
}

QString DamagedPasswordText(const QString &user)
{
    const QString name = vb::Trim(user);
    // The two-argument arg fills both places in one pass, so a "%2" inside the typed user name is
    // not replaced by the path.
    QString text = QStringLiteral("Zapisane hasło użytkownika \"%1\" jest uszkodzone (plik ustawień %2) "
                                  "i żadne hasło nie zostanie przyjęte.")
                       .arg(name, QDir::toNativeSeparators(vb::SettingsFilePath(CurrentProgram().registryApp)));
    // The administrator has nobody else to set a new password, so the advice is to remove the
    // settings line; other users are sent to the administrator. Case is ignored in telling them
    // apart.
    if (name.compare(QString::fromLatin1(AdministratorName), Qt::CaseInsensitive) == 0)
        text += QStringLiteral(" Usuń wiersz \"%1=...\" z sekcji [%2] tego pliku: przy następnym uruchomieniu program "
                               "zapisze hasło startowe, które trzeba będzie zmienić.")
                    .arg(QString::fromLatin1(AdministratorName), QString::fromLatin1(SecuritySection));
    else
        text += QStringLiteral(" Administrator może nadać nowe hasło (System, Ochrona...).");
    return text;
}

// Checks neither password itself: cmdok_Click has verified the current one, and the rules for a
// new one, before it calls this.
void ChangePassword(const QString &user, const QString &newPassword)
{
    vb::SaveSetting(CurrentProgram().registryApp, QString::fromLatin1(SecuritySection), vb::Trim(user),
                    HashPassword(newPassword));
}

// ---- frmLogin

frmLogin::frmLogin() : Form(QStringLiteral("frmLogin"))
{
    SetBorderStyle(forms::vbFixedDialog);
    SetMinButton(false);
    SetMaxButton(false);
    createControls({
        {Kind::Label, "lblUser", -1, "Użytkownik:", 240, 240, 1695, 255},
        {Kind::TextBox, "txtUser", -1, "", 2040, 200, 2295, 315, 50},
        {Kind::Label, "lblPassword", -1, "Hasło:", 240, 660, 1695, 255},
        {Kind::TextBox, "txtPassword", -1, "", 2040, 620, 2295, 315, 50},
        {Kind::Label, "lblNewPassword", -1, "Nowe hasło:", 240, 1080, 1695, 255},
        {Kind::TextBox, "txtNewPassword", -1, "", 2040, 1040, 2295, 315, 50},
        {Kind::Label, "lblRepeat", -1, "Powtórz hasło:", 240, 1500, 1695, 255},
        {Kind::TextBox, "txtRepeat", -1, "", 2040, 1460, 2295, 315, 50},
        {Kind::CommandButton, "cmdok", -1, "&OK", 1800, 2040, 1215, 375},
        {Kind::CommandButton, "cmdanuluj", -1, "&Anuluj", 3120, 2040, 1215, 375},
        {Kind::CheckBox, "chkok", -1, "", 240, 2100, 255, 255},
    });
    // The names must match those given to createControls above, and binding must come before the
    // code below, which uses the pointers without testing them.
    bind(lblUser, QStringLiteral("lblUser"));
    bind(txtUser, QStringLiteral("txtUser"));
    bind(lblPassword, QStringLiteral("lblPassword"));
    bind(txtPassword, QStringLiteral("txtPassword"));
    bind(lblNewPassword, QStringLiteral("lblNewPassword"));
    bind(txtNewPassword, QStringLiteral("txtNewPassword"));
    bind(lblRepeat, QStringLiteral("lblRepeat"));
    bind(txtRepeat, QStringLiteral("txtRepeat"));
    bind(cmdok, QStringLiteral("cmdok"));
    bind(cmdanuluj, QStringLiteral("cmdanuluj"));
    bind(chkok, QStringLiteral("chkok"));
    SetCaption(QStringLiteral("Logowanie"));
    Move(0, 0, 4695, 2985);
    for (forms::TextBox *t : {txtPassword, txtNewPassword, txtRepeat})
        t->SetPasswordChar(QStringLiteral("*"));
    cmdok->SetDefault(true);
    cmdanuluj->SetCancel(true);
    // Never shown to the user: it holds the form's result, ticked by a successful OK and cleared
    // by Anuluj, for Zaloguj to read.
    chkok->SetVisible(false);
    showNewPassword(false);

    cmdok->onClick = [this] { cmdok_Click(); };
    cmdanuluj->onClick = [this] {
        chkok->SetValue(forms::vbUnchecked);
        Hide();
    };
}

void frmLogin::Form_Load()
{
    SetUpWindow(*this, {.place = Placement::OnScreenIfNormal});
}

void frmLogin::Form_QueryUnload(int &cancel, int unloadMode)
{
    // The close box abandons the login as Anuluj does; the caller reads the window afterwards.
    if (unloadMode == forms::vbFormControlMenu) {
        // Cancelling keeps the form loaded, and firing Anuluj clears chkok and hides the form,
        // which ends the modal Show. The Unload in Zaloguj arrives with a different mode and goes
        // through.
        cancel = 1;
        cmdanuluj->fireClick();
    }
}

void frmLogin::showNewPassword(bool on)
{
    for (forms::Control *c : std::initializer_list<forms::Control *>{lblNewPassword, txtNewPassword, lblRepeat, txtRepeat})
        c->SetVisible(on);
}

void frmLogin::cmdok_Click()
{
    const QString user = vb::Trim(txtUser->Text());
    const LoginCheck check = CheckLogin(user, txtPassword->Text());
    if (check == LoginCheck::Damaged) {
        tell(DamagedPasswordText(user));
        SelectAllText(*txtUser);
        return;
    }
    if (check == LoginCheck::Wrong) {
        tell(QStringLiteral("Nieprawidłowa nazwa użytkownika lub hasło."));
        SelectAllText(*txtPassword);
        return;
    }
    if (check == LoginCheck::MustChange) {
        // The visibility of the new password box marks the step. The first OK with the default
        // password reveals the boxes and returns; the next OK checks the old password again and
        // then goes on to the tests below.
        if (!txtNewPassword->Visible()) {
            showNewPassword(true);
            tell(QStringLiteral("Hasło startowe należy zmienić. Podaj nowe hasło."));
            SelectAllText(*txtNewPassword);
            return;
        }
        // Emptiness is tested before the comparison, because two empty boxes would count as a
        // matching pair.
        if (CheckRequired({txtNewPassword, txtRepeat}))
            return;
        if (txtNewPassword->Text() != txtRepeat->Text()) {
            tell(QStringLiteral("Nowe hasło i jego powtórzenie różnią się."));
            SelectAllText(*txtRepeat);
            return;
        }
        // Storing the default again would make CheckLogin answer MustChange at the next login too.
        if (txtNewPassword->Text() == QString::fromUtf8(DefaultAdminPassword)) {
            tell(QStringLiteral("Nowe hasło musi różnić się od startowego."));
            SelectAllText(*txtNewPassword);
            return;
        }
        ChangePassword(user, txtNewPassword->Text());
    } else if (PasswordHashNeedsRehash(storedHash(user))) {
        // The hash can be renewed only at a moment like this, when the plain password is at hand
        // and has just been verified; the password itself stays the same.
        ChangePassword(user, txtPassword->Text());
    }
    // Ticked before Hide, since hiding lets the caller go on and read the result.
    chkok->SetValue(forms::vbChecked);
    Hide();
}

} // namespace common
