// Tarvik's entry: the program runs on its application object; the loop result 799 starts it
// again after the shutdown.
#include <QApplication>

#include "app/ProgramRun.h"
#include "app/StartUp.h"

int main(int argc, char **argv)
{
    tarvik::returnFreedPicturesToSystem();
    tarvik::chooseSoftwareRendererThreads();
    QApplication app(argc, argv);
    const QString executable = QCoreApplication::applicationFilePath();
    if (tarvik::runProgram(app) == tarvik::RestartResult)
        tarvik::restartExecutable(executable);
    return 0;
}
