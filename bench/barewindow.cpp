// The yardstick of the start-up benchmark: a bare Qt 6 window of the
// wizard's size with one line of text, nothing else. bench/startup-bench
// times it against setup from exec to the first window on screen.
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("A bare Qt window."), &window));
    window.resize(600, 450);
    window.show();
    return application.exec();
}
