// Tarvik's entry point. Until the start-up sequence lands it shows a plain window, so that
// ./run.sh has a program to start.
#include <QApplication>
#include <QFileInfo>
#include <QLabel>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QFileInfo(QString::fromLocal8Bit(argv[0])).fileName());
    QLabel label(QStringLiteral("Tarvik"));
    label.setAlignment(Qt::AlignCenter);
    label.resize(640, 360);
    label.show();
    return app.exec();
}
