// lidrano: the tax ledger program. Until its main window exists, the start-up shows a
// window with the program's name so that the run command has something to start.
#include <QApplication>
#include <QLabel>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLabel w(QStringLiteral("Lidrano"));
    w.setWindowTitle(QStringLiteral("Lidrano"));
    w.resize(400, 200);
    w.show();
    return app.exec();
}
