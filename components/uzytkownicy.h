#pragma once
// clsUzytkownicy: the suite's users, their passwords and their rights per program.
// Users log in through the login window (passwords only as Argon2id hashes, the installation's
// default password must be changed at its first use); rights are one Boolean per rights area,
// kept in the program's settings area under "USER_" + user name; a user with the "Admin" right
// may do everything and is the only one who may open the rights editor.
#include "common/login.h"
#include "platform/forms/form.h"
#include <QList>
#include <QString>
#include <QStringList>

namespace components {

class clsUzytkownicy : public common::clsUzytkownicy {
public:
    // Selects the program by its product name ("Lidrano", "Vostira", "Domelta").
    void UstawProgram(const QString &program) override;
    // Shows the login window; the name of the user who logged in, or "" when the login was
    // abandoned or failed (an empty name is never accepted).
    QString Zaloguj() override;
    // Appends the user's rights: one item (True) for a user who may do everything, nothing for
    // one who may do nothing, else one Boolean per area of the program's area list.
    void PobierzUprawnienia(const QString &user, QList<bool> &list);
    // The rights editor for the areas given as a comma-separated list; only for an administrator.
    void EdytujUprawnienia(QString &user, QString &areaList);

    // ---- used by the windows and tests
    QString App() const { return app_; }
    QStringList Users() const;                       // users with a password, by name
    bool IsAdministrator(const QString &user) const;
    bool HasRight(const QString &user, const QString &area) const;
    void SaveRight(const QString &user, const QString &area, bool value);
    QStringList Areas() const;                       // the program's area list
    static QString AreaKey(const QString &area);     // "Dane firmy" -> "Danefirmy", "Słowniki" -> "Slowniki"

private:
    QString program_ = QStringLiteral("Lidrano");
    QString app_ = QStringLiteral("Lidrano2");
};

// Makes the start-up and every other caller of common::CreateUzytkownicy use this component.
void UseUzytkownicyComponent();

// "Ochrona" of a main window: the rights editor of the current program's areas (a comma-separated
// list) for the user logged in. The menus are not set again: edited rights apply at the next login.
void EditCurrentProgramRights(const QString &areas);

// ---- frmUserRights: the rights editor ("Uprawnienia użytkowników")
class frmUserRights : public forms::Form {
public:
    static constexpr int MaxAreas = 12;
    static frmUserRights &Instance() { return forms::instance<frmUserRights>(); }
    frmUserRights();

    // Prepares the window for the component and its area list; shown modal by the caller.
    void Prepare(clsUzytkownicy *users, const QStringList &areas, const QString &user);

    forms::Label *lblUser = nullptr;
    forms::ComboBox *cboUser = nullptr;
    forms::Label *lblPassword = nullptr;
    forms::TextBox *txtPassword = nullptr;
    forms::Label *lblRepeat = nullptr;
    forms::TextBox *txtRepeat = nullptr;
    forms::ControlArray<forms::CheckBox> chkArea;
    forms::CommandButton *cmdok = nullptr;
    forms::CommandButton *cmdanuluj = nullptr;
    forms::CheckBox *chkok = nullptr;

private:
    void layOutAreas();   // the area boxes, the buttons below them and the window around them
    void showRights();
    void cmdok_Click();
    clsUzytkownicy *users_ = nullptr;
    QStringList areas_;
};

} // namespace components
