#include "RoadKit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTest>
#include <cstdio>
#include <gtest/gtest.h>

#include "MediaChecks.h"
#include "TempAppFolder.h"
#include "VideoWnd/CDeviceTreeView.h"
#include "facade/CModelManager.h"
#include "shell/FancyMessageBox.h"

namespace tarvik::test::road {

bool &abandoned()
{
    static bool flag = false;
    return flag;
}

bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    return QTest::qWaitFor([&] { return abandoned() || done(); }, timeoutMs) && !abandoned();
}

QAbstractButton *buttonWithText(const QWidget *parent, const QString &text)
{
    for (QAbstractButton *button : parent->findChildren<QAbstractButton *>()) {
        if (button->text() == text)
            return button;
    }
    ADD_FAILURE() << "no button " << qPrintable(text);
    return nullptr;
}

namespace {

struct ViewState : QAbstractItemView
{
    static bool idle(const QAbstractItemView *view) { return (view->*(&ViewState::state))() == NoState; }
};

} // namespace

bool viewIdle(const QAbstractItemView *view)
{
    return ViewState::idle(view);
}

void doubleClick(QAbstractItemView *view, const QPoint &at)
{
    EXPECT_TRUE(waitFor([&] { return viewIdle(view); })) << "the view settles";
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
}

void click(QAbstractButton *button)
{
    if (!button)
        return;
    if (button->isVisible())
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    else
        button->click();
}

QString notice()
{
    return FancyMessageBox::Instance()->text();
}

void prepareFolder(const TempAppFolder &folder, quint16 devicePort, int count)
{
    const QString bin = binDir();
    for (const char *name : {"skin", "translations", "sound", "version.txt"})
        QFile::link(bin + QLatin1Char('/') + QLatin1String(name), folder.filePath(QLatin1String(name)));
    QSettings global(folder.filePath(QStringLiteral("config.ini")), QSettings::IniFormat);
    global.setValue(QStringLiteral("Local/language"), QStringLiteral("English"));
    global.setValue(QStringLiteral("Local/SearchDeviceTime"), 3);
    QStringList targets;
    for (int k = 1; k <= count; ++k)
        targets << QStringLiteral("127.0.0.%1").arg(k);
    global.setValue(QStringLiteral("Search/Targets"), targets.join(QLatin1Char(',')));
    global.setValue(QStringLiteral("Search/Port"), devicePort);
    // A lost recorder is asked for again soon, so the road does not sit out the default pause.
    global.setValue(QStringLiteral("DeviceLink/ReconnectMs"), 1000);
}

QModelIndex deviceIndex(CDeviceTreeView *view, long device)
{
    const QAbstractItemModel *model = view->model();
    for (int g = 0; g < model->rowCount(); ++g) {
        const QModelIndex group = model->index(g, 0);
        for (int d = 0; d < model->rowCount(group); ++d) {
            if (model->index(d, 0, group).data(RoleId).toLongLong() == device)
                return model->index(d, 0, group);
        }
    }
    return QModelIndex();
}

QModelIndex channelIndex(CDeviceTreeView *view, long device, int channel)
{
    const QModelIndex row = deviceIndex(view, device);
    return row.isValid() ? view->model()->index(channel, 0, row) : QModelIndex();
}

QString keepScreenshot(QWidget *widget, const QString &name)
{
    QDir().mkpath(QStringLiteral(TARVIK_TEST_ARTIFACT_DIR));
    const QString path = QStringLiteral(TARVIK_TEST_ARTIFACT_DIR "/%1.png").arg(name);
    const QImage shot = widget->grab().toImage();
    EXPECT_TRUE(shot.save(path)) << qPrintable(path);
    EXPECT_GT(distinctColours(shot), 8) << qPrintable(name) << ": the screenshot is blank";
    std::printf("screenshot %s: %s\n", qPrintable(name), qPrintable(path));
    std::fflush(stdout); // seen in the log even if a later step brings the program down
    return path;
}

} // namespace tarvik::test::road
