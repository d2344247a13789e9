#pragma once
// The users component as the start-up sees it: select the program, then log a user in.
// The suite's full users component (rights, the rights editor) comes with the main window; until
// then the programs log in through the login window below, which checks the password against
// the hashes kept in section "Secur" of the program's settings.
#include "platform/forms/form.h"
#include <QString>
#include <functional>
#include <memory>

namespace common {

class clsUzytkownicy {
public:
    virtual ~clsUzytkownicy() = default;
    // Selects the program whose users the component serves; called first on a new instance.
    virtual void UstawProgram(const QString &program) = 0;
    // Logs a user in and returns the user's name; an empty name when the login was abandoned.
    virtual QString Zaloguj() = 0;
};

// A new users component: the one the factory makes, else the login window's.
std::unique_ptr<clsUzytkownicy> CreateUzytkownicy();
// Replaces the component (tests, and the full component when it comes); empty restores the default.
void SetUzytkownicyFactory(std::function<std::unique_ptr<clsUzytkownicy>()> factory);

// The result of checking a user's password against the stored hash.
enum class LoginCheck {
    Wrong,          // no such user or the wrong password
    Accepted,
    MustChange,     // the right password, but the installation's default: it must be changed now
    Damaged,        // the stored hash is damaged: no password can match it
};
// Hashes the password once (the check runs Argon2id, which takes a noticeable moment).
LoginCheck CheckLogin(const QString &user, const QString &password);
// What the login tells a user whose stored password is damaged, naming the settings file.
QString DamagedPasswordText(const QString &user);
// Stores the hash of the user's new password.
void ChangePassword(const QString &user, const QString &newPassword);

// ---- frmLogin: the modal login window ("Logowanie")
class frmLogin : public forms::Form {
public:
    static frmLogin &Instance() { return forms::instance<frmLogin>(); }
    frmLogin();

    forms::Label *lblUser = nullptr;
    forms::TextBox *txtUser = nullptr;
    forms::Label *lblPassword = nullptr;
    forms::TextBox *txtPassword = nullptr;
    forms::Label *lblNewPassword = nullptr;
    forms::TextBox *txtNewPassword = nullptr;
    forms::Label *lblRepeat = nullptr;
    forms::TextBox *txtRepeat = nullptr;
    forms::CommandButton *cmdok = nullptr;
    forms::CommandButton *cmdanuluj = nullptr;
    forms::CheckBox *chkok = nullptr;

protected:
    void Form_Load() override;
    void Form_QueryUnload(int &cancel, int unloadMode) override;

private:
    void cmdok_Click();
    void showNewPassword(bool on);
};

} // namespace common
