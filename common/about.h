#pragma once
// The about box ("Info") and the support window ("Pomoc techniczna"), child windows of the
// main window opened from its menu; OK unloads them.
#include "platform/forms/form.h"

namespace common {

// The supplier's name as the support window shows it.
extern const char *const SupplierName;

// What the support window tells a user to do with a problem: the program's name, its version
// and what the user was doing.
QString SupportRequestText();

// ---- frmo: the about box
class frmo : public forms::Form {
public:
    static frmo &Instance() { return forms::instance<frmo>(); }
    frmo();

    forms::Image *Image1 = nullptr;
    forms::Label *lblName = nullptr;
    forms::Label *lblwersja = nullptr;
    forms::Label *lblbit = nullptr;
    forms::Label *Label7 = nullptr;
    forms::Label *Label8 = nullptr;
    forms::Frame *fraNotice = nullptr;
    forms::Label *lblNotice = nullptr;
    forms::CommandButton *cmdok = nullptr;

protected:
    void Form_Load() override;
};

// ---- frmhotline: how to reach technical support (lidrano and vostira)
class frmhotline : public forms::Form {
public:
    static frmhotline &Instance() { return forms::instance<frmhotline>(); }
    frmhotline();

    forms::Label *lblSupplier = nullptr;
    forms::Label *lblAddress = nullptr;
    forms::Label *lblAttention = nullptr;
    forms::Label *lblNote = nullptr;
    forms::CommandButton *cmdok = nullptr;

protected:
    void Form_Load() override;
};

} // namespace common
