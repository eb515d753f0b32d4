// GoogleTest main for every Tarvik test: one QApplication for the whole binary and
// an answerer for modal boxes, so no test ever blocks on a question.
#include <QApplication>
#include <gtest/gtest.h>

#include "ModalAnswerer.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    tarvik::test::ModalAnswerer::instance().start();
    return RUN_ALL_TESTS();
}
