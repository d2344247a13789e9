// The application as a whole: a start without a display is told apart before Qt aborts, and
// Qt's own dialogs speak Polish.
#include "forms_support.h"
#include "platform/forms/application.h"
#include <QDialogButtonBox>
#include <QPushButton>

namespace formstest {

TEST(Application, AStartWithoutADisplayIsToldApart)
{
    struct Case {
        const char *platform, *qpa, *display, *wayland;
        bool missing;
    };
    const Case cases[] = {
        {"", "", "", "", true},                  // a text console, ssh without X forwarding
        {"", "", ":0", "", false},
        {"", "", "", "wayland-0", false},
        {"", "xcb", "", "wayland-0", true},      // X asked for, none there
        {"", "wayland", ":0", "", true},
        {"", "offscreen", "", "", false},        // the tests' platform
        {"offscreen", "xcb", "", "", false},     // the command line wins over the environment
        {"xcb", "offscreen", "", "", true},
        {"", "xcb:nograb", ":1", "", false},     // platform options after a colon
        {"", "", "  ", "", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.platform) + "|" + c.qpa + "|" + c.display + "|" + c.wayland);
        const QString why = forms::MissingDisplay(QString::fromLatin1(c.platform), QString::fromLatin1(c.qpa),
                                                  QString::fromLatin1(c.display), QString::fromLatin1(c.wayland));
        EXPECT_EQ(!why.isEmpty(), c.missing);
        EXPECT_FALSE(why.contains(u'\n')) << "one line";
    }
}

TEST(Application, QtsOwnDialogsSpeakPolish)
{
    ASSERT_TRUE(forms::InstallPolishTranslations()) << "qt6-translations-l10n is part of the set-up";
    QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Open | QDialogButtonBox::Save);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), "Anuluj");
    EXPECT_EQ(plainCaption(box.button(QDialogButtonBox::Save)->text()), "Zachowaj");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), "Nazwa &pliku:");
}

} // namespace formstest
