// GoogleTest main for every Tarvik test: one QApplication for the whole binary and
// an answerer for modal boxes, so no test ever blocks on a question.
#include <QApplication>
#include <QScreen>
#include <gtest/gtest.h>

#include "ModalAnswerer.h"

namespace {

// Qt's offscreen platform never hands back its screens. Held here to the very end, they and what
// they hold are in use when the leak checker looks at exit, and whatever else is left is what
// the tests lost; a suppression of the toolkit's allocations would hide that too.
QScreen *s_screens[16];

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (int i = 0; i < screens.size() && i < 16; ++i)
        s_screens[i] = screens[i];
    ::testing::InitGoogleTest(&argc, argv);
    tarvik::test::ModalAnswerer::instance().start();
    return RUN_ALL_TESTS();
}
