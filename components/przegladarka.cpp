#include "components/przegladarka.h"
#include "platform/forms/dialogs.h"
#include "platform/shell/shell.h"
#include <QFileInfo>
#include <QUrl>

namespace components {

void clsPrzegladarkaPomocy::UstawAdres(const QString &adres)
{
    // Callers write the address as the Windows programs did ("folder\page.htm").
    adres_ = QString(adres).replace(u'\\', u'/');
}

void clsPrzegladarkaPomocy::UstawOkno(QWidget *okno) { okno_ = okno; }

bool clsPrzegladarkaPomocy::PokazStrone()
{
    const QUrl url = QUrl::fromUserInput(adres_);
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) {
        forms::MsgBox(QStringLiteral("Nie znaleziono strony pomocy:\r\n") + adres_, forms::vbOKOnly | forms::vbExclamation);
        return false;
    }
    const shell::Result r = shell::OpenUrl(url);
    // The user reads why in Polish; the desktop's own reason is technical.
    if (!r)
        forms::MsgBox(QStringLiteral("Nie można otworzyć strony pomocy:\r\n") + adres_, forms::vbOKOnly | forms::vbExclamation);
    return r.ok;
}

} // namespace components
