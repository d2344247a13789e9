#pragma once
// clsPrzegladarkaPomocy: shows one page, given by its address, for a window of the calling
// program. The page opens in the desktop's browser; a page that is not there is reported.
#include <QPointer>
#include <QString>
#include <QWidget>

namespace components {

class clsPrzegladarkaPomocy {
public:
    void UstawAdres(const QString &adres);
    void UstawOkno(QWidget *okno);
    // True when the page was handed to the browser.
    bool PokazStrone();
    QString Adres() const { return adres_; }

private:
    QString adres_;
    QPointer<QWidget> okno_;
};

} // namespace components
