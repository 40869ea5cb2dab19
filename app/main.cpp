// Program start-up. The main window arrives with the main-window work; until then an empty one.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication App(argc, argv);
    QMainWindow Window;
    Window.setWindowTitle("Waitline");
    Window.resize(800, 600);
    Window.show();
    return App.exec();
}
