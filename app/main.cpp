#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Orvessa"));
    QApplication::setApplicationName(QStringLiteral("Calendar"));
    QApplication::setApplicationVersion(QStringLiteral("1.3.7"));

    QMainWindow window;
    window.setWindowTitle(QApplication::translate("main", "Calendar"));
    window.resize(1000, 700);
    window.show();
    return app.exec();
}
