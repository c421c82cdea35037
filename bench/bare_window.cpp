// The yardstick of the start-up benchmark: a Qt Widgets program that shows
// one empty window and nothing else.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare Window"));
    window.resize(1000, 700);
    window.show();
    return app.exec();
}
