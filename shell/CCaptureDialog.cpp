/*
 * Shows a captured picture with its device, channel, format and size, and lets the user accept or
 * cancel. setImage() loads the picture and fills the labels; showEvent() scales it later, so
 * setImage() has to come before the dialog is shown.
 */
#include "CCaptureDialog.h"

#include <QDateTime>
#include <QImageReader>
#include <QPixmap>
#include <cstring>

#include "facade/CGlobalLogic.h"
#include "ui_CCaptureDialog.h"

CCaptureDialog::CCaptureDialog(QWidget *parent)
    : CBoxDialog(parent)
    , ui(new Ui::CCaptureDialog)
{
    // Differs from what boxObjectName() would build from the class name, so using the helper here
    // would change the object name.
    setObjectName(QStringLiteral("BoxDialog_CCaptureDlg"));
    ui->setupUi(this);
    setWindowTitle(tr("Capture Infomation"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->Picture->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    ui->textEditReason->hide();
    ui->labelReson->hide();
    ui->toolButtonSave->setObjectName(QStringLiteral("CommonToolButton"));
    ui->toolButtonCancel->setObjectName(QStringLiteral("CommonToolButton"));
    connect(ui->toolButtonSave, &QToolButton::clicked, this, &CCaptureDialog::onSavePicure);
    connect(ui->toolButtonCancel, &QToolButton::clicked, this, &CCaptureDialog::onCancel);
}

CCaptureDialog::~CCaptureDialog() = default;

// Both "jpeg" and "jpg" become "JPG"; other formats are just put in upper case, "png" as "PNG".
QString CCaptureDialog::formatText(const QByteArray &readerFormat)
{
    const QByteArray f = readerFormat.toLower();
    if (f == "jpeg" || f == "jpg")
        return QStringLiteral("JPG");
    return QString::fromLatin1(f.toUpper());
}

// Returns 0 on success and -1 for an empty path or an unreadable picture. Device and channel are
// filled in either way, and the unnamed argument is ignored.
int CCaptureDialog::setImage(long deviceId, int channel, int, const QString &path)
{
    Tulmo_DeviceInfo device;
    std::memset(&device, 0, sizeof device);
    CGlobalLogic::Instance()->getDeviceInfo(deviceId, &device);
    // strnlen() keeps the read inside the array even when the name fills it without a terminator.
    ui->labelDeviceName->setText(QString::fromLocal8Bit(device.name, int(strnlen(device.name, sizeof device.name))));
    // Channels count from 0 but are shown from 1.
    ui->labelChannel->setText(QString::number(channel + 1));

    m_strPath = path;
    // The file's contents decide its format, whatever its name says.
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    QImage picture;
    if (path.isEmpty() || !reader.read(&picture)) {
        // An earlier picture stays in m_picture; this flag keeps showEvent() from drawing it.
        m_bLoaded = false;
        return -1;
    }
    m_bLoaded = true;
    m_picture = picture;
    // "/a/b/cap.jpg" gives the title "cap.jpg" and the folder "/a/b". Without a slash the index is
    // -1, so the title is the whole path and the folder is empty.
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    ui->groupBoxPic->setTitle(path.mid(slash + 1));
    ui->labelDateTime->setText(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd,hh:mm:ss")));
    ui->labelFormat->setText(formatText(format));
    ui->labelSize->setText(QStringLiteral("%1*%2").arg(picture.width()).arg(picture.height()));
    ui->lineEditSavePath->setText(slash < 0 ? QString() : path.left(slash));
    return 0;
}

void CCaptureDialog::onSavePicure()
{
    // Writes no file; it only closes the dialog with the Accepted result.
    accept();
}

void CCaptureDialog::onCancel()
{
    close();
}

void CCaptureDialog::showEvent(QShowEvent *event)
{
    CBoxDialog::showEvent(event);
    // The null check also protects the divisions by the picture's width and height.
    if (!m_bLoaded || m_picture.isNull())
        return;
    // The picture's proportions at the room's width, or at its height when it would be taller
    // than its frame (a 4:3 picture ran below the frame).
    const QSize room = ui->verticalLayoutWidget->size();
    int width = room.width();
    int height = int(double(width) * m_picture.height() / m_picture.width());
    // For an 800x600 picture in a 400x200 room the height comes out as 300, which is too tall, so
    // it becomes 200 and the width 266.
    if (height > room.height()) {
        height = room.height();
        width = int(double(height) * m_picture.width() / m_picture.height());
    }
    ui->Picture->setFixedSize(width, height);
    ui->Picture->setPixmap(QPixmap::fromImage(m_picture.scaled(width, height, Qt::IgnoreAspectRatio,
                                                               Qt::FastTransformation)));
}
