/*
 * Checks two tool buttons: one that shows or hides a companion widget and picks a picture by its
 * state, and one that builds a style sheet from picture files and carries a caption label. The
 * picture tests write small single-colour files into a temporary folder, so a colour or a path in
 * the result tells which picture was chosen. The other tests send clicks, keys and geometry
 * changes and watch the signals and the linked widgets.
 */
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "widgets/CFunToolButton.h"
#include "widgets/CMyToolButton.h"

namespace {

QString writePicture(const QTemporaryDir &dir, const QString &name, QColor colour)
{
    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(colour);
    const QString path = dir.filePath(name);
    image.save(path);
    return path;
}

// One pixel is enough to identify the picture, because writePicture() fills the whole image with
// one colour.
QRgb brushColour(const CMyToolButton &button)
{
    return button.currentBrush().texture().toImage().pixel(1, 1);
}

} // namespace

TEST(MyToolButtonTest, CompanionFollowsTheCheckedState)
{
    QWidget host;
    CMyToolButton button("Section", &host);
    button.setCheckable(true);
    // Both are locals declared after host, so they are destroyed before their parent and it does
    // not try to delete them.
    QWidget page(&host), other(&host);
    EXPECT_EQ(button.objectName(), "DeviceTreeTitleButton");
    EXPECT_EQ(button.widget(), nullptr);
    button.setWidget(&page);
    host.show();

    button.setChecked(true);
    EXPECT_TRUE(page.isVisible());
    button.setChecked(false);
    EXPECT_FALSE(page.isVisible());
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_TRUE(button.isChecked());
    EXPECT_TRUE(page.isVisible());

    // A new companion takes over; the old one is left alone.
    button.setWidget(&other);
    // The button is checked at this point. The next click unchecks it, so other stays hidden while
    // page keeps its state; the click after that checks it again and shows other.
    other.hide();
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_FALSE(other.isVisible());
    EXPECT_TRUE(page.isVisible());
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_TRUE(other.isVisible());

    button.setWidget(nullptr);
    EXPECT_EQ(button.widget(), nullptr);
    // This click unchecks the button, which would have hidden other if it were still the
    // companion.
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_TRUE(other.isVisible());
}

TEST(MyToolButtonTest, DataKeepsOneValuePerRole)
{
    CMyToolButton button("x");
    EXPECT_FALSE(button.data(Qt::UserRole).isValid());
    button.setData(Qt::UserRole, 5);
    button.setData(Qt::UserRole + 1, "a");
    button.setData(Qt::UserRole, 7);
    EXPECT_EQ(button.data(Qt::UserRole).toInt(), 7);
    EXPECT_EQ(button.data(Qt::UserRole + 1).toString(), "a");
    EXPECT_FALSE(button.data(Qt::UserRole + 2).isValid());
}

TEST(MyToolButtonTest, PicturesFollowMouseAndCheckState)
{
    QTemporaryDir dir;
    const QString normal = writePicture(dir, "n.png", Qt::red);
    const QString pressed = writePicture(dir, "p.png", Qt::green);
    const QString hover = writePicture(dir, "h.png", Qt::blue);
    const QString disabled = writePicture(dir, "d.png", Qt::gray);

    CMyToolButton unloaded("x");
    // Three of the four files exist, but without the normal picture the button counts as having no
    // images.
    unloaded.setImage(dir.filePath("missing.png"), pressed, hover, disabled, QRect(0, 0, 40, 30));
    EXPECT_FALSE(unloaded.hasImages());
    unloaded.setImage(QString(), pressed, hover, disabled, QRect(0, 0, 40, 30));
    EXPECT_FALSE(unloaded.hasImages());

    CMyToolButton button("x");
    button.setCheckable(true);
    button.resize(40, 30);
    button.setImage(normal, pressed, hover, disabled, QRect(0, 0, 40, 30));
    ASSERT_TRUE(button.hasImages());
    EXPECT_EQ(button.toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    button.show();
    EXPECT_EQ(brushColour(button), QColor(Qt::red).rgb());

    // The event is sent directly, so the result does not depend on where the real mouse pointer
    // is.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&button, &enter);
    EXPECT_EQ(brushColour(button), QColor(Qt::blue).rgb());
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(brushColour(button), QColor(Qt::green).rgb());
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(5, 5)); // now checked: stays pressed
    EXPECT_TRUE(button.isChecked());
    EXPECT_EQ(brushColour(button), QColor(Qt::green).rgb());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_EQ(brushColour(button), QColor(Qt::green).rgb());
    // The mouse has already left, so unchecking falls back to the normal picture and not to the
    // hover one.
    button.setChecked(false);
    EXPECT_EQ(brushColour(button), QColor(Qt::red).rgb());
    button.setEnabled(false);
    // grab() renders the button at once, so painting in the disabled state has taken place before
    // the brush is read.
    button.grab();
    EXPECT_EQ(brushColour(button), QColor(Qt::gray).rgb());
}

TEST(FunToolButtonTest, MissingPicturesFallBackAlongTheChain)
{
    QTemporaryDir dir;
    const QString n = writePicture(dir, "b_normal.png", Qt::red);
    const QString h = dir.filePath("b_hover.png");
    const QString p = dir.filePath("b_press.png");
    const QString d = dir.filePath("b_dis.png");
    // The arguments are the normal, hover, pressed and disabled pictures, in that order. The
    // four-argument arg() replaces all markers in one pass, so a percent sign inside a path is not
    // taken for another marker.
    const auto sheet = [](const QString &a, const QString &b, const QString &c, const QString &e) {
        return QString("QToolButton{border:0px;border-image:url(%1)}"
                       "QToolButton:hover{border:0px;border-image:url(%2);color:rgb(250,250,250)}"
                       "QToolButton:pressed{border:0px;border-image:url(%3);color:rgb(250,250,250)}"
                       "QToolButton:disabled{border:0px;border-image:url(%4)}")
            .arg(a, b, c, e);
    };
    QWidget panel;
    CFunToolButton button(&panel, QSize(80, 80));

    button.setConfigName(n, h, p, d, 1); // only the normal picture exists
    EXPECT_EQ(button.styleSheet(), sheet(n, n, n, n));

    writePicture(dir, "b_hover.png", Qt::blue); // hover without pressed: hover shows normal
    // The arguments are the same as before and only the files on disk differ, so setConfigName()
    // has to be called again after a file appears or goes.
    button.setConfigName(n, h, p, d, 1);
    EXPECT_EQ(button.styleSheet(), sheet(n, n, n, n));

    writePicture(dir, "b_press.png", Qt::green);
    button.setConfigName(n, h, p, d, 1);
    // With both files present, hover and pressed use their own pictures, while disabled still
    // falls back to normal.
    EXPECT_EQ(button.styleSheet(), sheet(n, h, p, n));

    QFile::remove(h);
    writePicture(dir, "b_dis.png", Qt::gray);
    button.setConfigName(n, h, p, d, 1);
    // Without its own file, hover now takes the pressed picture. Normal is used for hover only
    // when the pressed one is missing too.
    EXPECT_EQ(button.styleSheet(), sheet(n, p, p, d));
}

TEST(FunToolButtonTest, ReportsOnlyALeftReleaseInsideWithAnIndex)
{
    QWidget panel;
    panel.resize(300, 300);
    auto *button = new CFunToolButton(&panel, QSize(80, 80));
    button->setGeometry(20, 20, 80, 80);
    panel.show();
    // This spy watches the button's own signal with the index; the next one watches the clicked()
    // signal inherited from QAbstractButton.
    QSignalSpy clicked(button, &CFunToolButton::btnClicked);
    QSignalSpy plain(button, &QAbstractButton::clicked);

    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicked.count(), 0); // index -1

    button->setIndex(7, "Live View");
    EXPECT_EQ(button->caption()->text(), "Live View");
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(80, 80)); // the right and bottom edges count
    QTest::mouseClick(button, Qt::RightButton, {}, QPoint(10, 10));
    // The button is 80 pixels wide, so its own pixels end at 79. A release at 80 still counts, and
    // one at 81 does not.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(81, 10));
    EXPECT_EQ(plain.count(), 0); // the mouse never presses it down
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
    // The two reports come from the left clicks at (10, 10) and (80, 80); the space key added
    // none.
    ASSERT_EQ(clicked.count(), 2);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 7);
    EXPECT_FALSE(button->isDown());
}

TEST(FunToolButtonTest, CaptionFollowsTheButton)
{
    QWidget panel;
    panel.resize(300, 300);
    auto *button = new CFunToolButton(&panel, QSize(80, 80));
    QLabel *caption = button->caption();
    // The caption is a sibling of the button, not its child, so Qt does not move or hide it along
    // with the button. The button has to pass on its own moves, hides and shows.
    EXPECT_EQ(caption->parentWidget(), &panel);
    EXPECT_EQ(caption->size(), QSize(80, 40));
    button->setGeometry(20, 20, 80, 80);
    panel.show();
    button->move(30, 50);
    // The caption's top is 50 + 80 - 40 = 90, which places it on the lower half of the tile with
    // the bottom edges level.
    EXPECT_EQ(caption->pos(), QPoint(30, 50 + 80 - 40));
    EXPECT_TRUE(button->geometry().contains(caption->geometry())) << "the caption lies on its tile";
    button->hide();
    EXPECT_FALSE(caption->isVisible());
    button->show();
    EXPECT_TRUE(caption->isVisible());
}
