#pragma once
// The map page over the facade and the shared models, for the logged-in first-run user: the
// user's map file written before the page loads it, devices to place, and the answers to the
// page's picture and add-map dialogs.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <memory>
#include <type_traits>

#include "E-Map/CEMapView.h"
#include "facade/tests/ModelFixture.h"
#include "E-Map/CEMapWidget.h"
#include "E-Map/CEditMapSources.h"
#include "E-Map/CMapLabelItem.h"
#include "E-Map/CMapScene.h"
#include "E-Map/MyMimeData.h"
#include "VideoWnd/CDeviceTreeView.h"
#include "MapFixture.h"
#include "ModalAnswerer.h"
#include "widgets/FancyMessageBox.h"

namespace maptest {

template <class Base>
class MapPageFixture : public Base
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        if (::testing::Test::HasFatalFailure())
            return;
        // The tree's map icon in the test skin, in a colour of its own.
        QImage icon(8, 8, QImage::Format_RGB32);
        icon.fill(QColor(10, 20, 30));
        icon.save(this->m_folder.filePath("skin/test/icons/map.png"));
        this->m_iconColours[icon.pixel(2, 2)] = QStringLiteral("map.png");
        // The recorder's fixture logs in by itself.
        if (!std::is_base_of<tarvik::test::DevsimModelTest, Base>::value)
            ASSERT_TRUE(this->loginAdmin());
        files = std::make_unique<MapFiles>(this->m_folder);
    }
    void TearDown() override
    {
        m_page.reset();
        tarvik::test::ModalAnswerer::instance().setDialogHandler(nullptr);
        tarvik::test::ModalAnswerer::instance().resetAnswer();
        clearNotice();
        Base::TearDown();
    }

    CEMapWidget *page()
    {
        m_page = std::make_unique<CEMapWidget>();
        m_page->resize(1100, 760);
        return m_page.get();
    }
    CEMapView *view() const { return m_page->view(); }
    // A click on a map-tree node, as the tree reports it.
    void onClick(QStandardItem *node) const { m_page->mapTree()->currentIndexChanged(node->index()); }
    QStandardItemModel *mapTree() const { return CModelManager::Instance()->getModel(ModelMapTree); }

    // The map file with Hall (800 x 600) holding cameras and the nested Room, and Yard.
    void writeHallAndYard(const QByteArray &hallCameras, const QByteArray &yardCameras = QByteArray())
    {
        hallPicture = files->picture("data/users/admin/maps/Hall.png", QSize(800, 600));
        roomPicture = files->picture("data/users/admin/maps/Room.png", QSize(300, 200), QColor(200, 180, 120));
        yardPicture = files->picture("data/users/admin/maps/Yard.png", QSize(400, 300), QColor(90, 90, 160));
        files->writeMap(QString(R"(<MapInfo><Maps>
<Map id="1" pos="0:0" name="Hall" image="%1">%4
  <Map id="2" pos="600:400" name="Room" image="%2"><Camera id="12_1" type="1" direction="0" pos="10:10"/></Map>
</Map>
<Map id="3" pos="0:0" name="Yard" image="%3">%5</Map>
</Maps><NextMap id="4"/></MapInfo>
)")
                            .arg(hallPicture, roomPicture, yardPicture, QString::fromUtf8(hallCameras),
                                 QString::fromUtf8(yardCameras))
                            .toUtf8());
    }

    // Fillers first, so that the device added is device 12.
    long addDeviceTwelve(const QString &name, int analog = 4, int deviceType = 0, int vendor = 0)
    {
        for (int k = 0; k < 12; ++k) {
            const long id = this->addDevice(0, k < 11 ? QStringLiteral("filler %1").arg(k) : name, analog, 0,
                                            deviceType, vendor);
            if (id >= 12 || id <= 0)
                return id;
        }
        return -1;
    }

    // Answers the picture dialog with the file and the add-map dialog with the name, pressing
    // OK once; a dialog still open afterwards is closed and counted.
    void answerAddMap(const QString &picture, const QString &name)
    {
        m_stayedOpen = 0;
        auto pressed = std::make_shared<QSet<QWidget *>>();
        tarvik::test::ModalAnswerer::instance().setDialogHandler([this, picture, name, pressed](QWidget *w) {
            if (auto *files = qobject_cast<QFileDialog *>(w)) {
                files->selectFile(picture);
                if (auto *edit = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                    edit->setText(QFileInfo(picture).fileName());
                static_cast<QDialog *>(files)->accept();
                return true;
            }
            auto *dialog = qobject_cast<CEditMapSources *>(w);
            if (!dialog)
                return false;
            if (pressed->contains(dialog)) {
                ++m_stayedOpen;
                dialog->done(-1);
                return true;
            }
            pressed->insert(dialog);
            dialog->findChild<QLineEdit *>(QStringLiteral("mapName"))->setText(name);
            for (QPushButton *b : dialog->findChildren<QPushButton *>()) {
                if (b->text() == QLatin1String("OK"))
                    b->click();
            }
            return true;
        });
    }

    // Drags a channel onto the view and drops it at a point of the view.
    bool dropChannel(const QString &id, QPoint at = QPoint(300, 250))
    {
        MyMimeData data;
        data.setData(QStringLiteral("id"), id.toLocal8Bit());
        return drop(data, at);
    }
    bool drop(const QMimeData &data, QPoint at)
    {
        QWidget *target = view()->viewport();
        QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent event(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        event.setAccepted(false);
        QApplication::sendEvent(target, &event);
        return event.isAccepted();
    }

    // The texts of a node's children.
    static QStringList texts(const QStandardItem *node)
    {
        QStringList all;
        for (int row = 0; node && row < node->rowCount(); ++row)
            all << node->child(row)->text();
        return all;
    }
    QStandardItem *topNode(const QString &name) const
    {
        const QList<QStandardItem *> found = mapTree()->findItems(name);
        return found.isEmpty() ? nullptr : found.first();
    }
    CMapLabelItem *item(const QString &mapId, const QString &id) const
    {
        CMapScene *scene = view()->mapScene(mapId);
        return scene ? qobject_cast<CMapLabelItem *>(scene->item(id)) : nullptr;
    }
    static bool blinking(const CMapLabelItem *label) { return label && label->blinkTimerId() != 0; }

    static QString notice() { return FancyMessageBox::Instance()->text(); }
    static void clearNotice() { FancyMessageBox::Instance()->setText(QString()); }

    std::unique_ptr<MapFiles> files;
    std::unique_ptr<CEMapWidget> m_page;
    QString hallPicture, roomPicture, yardPicture;
    int m_stayedOpen = 0;
};

} // namespace maptest
