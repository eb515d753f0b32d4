#include "CDistrictSetDisplay.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <cstring>

#include "CCoverArea.h"
#include "PictureArea.h"
#include "widgets/CBoxDialog.h"

namespace {

const QRect kUnlaidVideo(10, 40, 630, 360);
constexpr int kMostCount = 3;

QString captionOf(int i)
{
    static const char *const captions[] = {"\xe5\xb7\xa6", "\xe4\xb8\xad", "\xe5\x8f\xb3"};   // left, middle, right
    return i < 3 ? QString::fromUtf8(captions[i]) : QString();
}

} // namespace

CDistrictSetDisplay::CDistrictSetDisplay(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_pPicture(new QLabel(this))
    , m_pCount(new QComboBox(this))
    , m_pOK(new QPushButton(tr("OK"), this))
    , m_pCancel(new QPushButton(tr("Cancel"), this))
{
    setObjectName(QStringLiteral("CDistrictSetDisplay"));
    setWindowTitle(tr("Regional Settings"));
    resize(650, 465);
    setMinimumSize(650, 0);
    setMaximumSize(740, QWIDGETSIZE_MAX);

    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(10);
    grid->setContentsMargins(10, 40, 10, 10);
    m_pPicture->setObjectName(QStringLiteral("labelPicture"));
    m_pPicture->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pPicture->setMinimumSize(630, 360);
    m_pPicture->setMaximumSize(630, 360);
    grid->addWidget(m_pPicture, 0, 0, 1, 4);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 2);
    auto *label = new QLabel(tr("Number of CarParking"), this);
    label->setObjectName(QStringLiteral("label"));
    grid->addWidget(label, 2, 0, 1, 1);
    m_pCount->setObjectName(QStringLiteral("comboBox"));
    m_pCount->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    m_pCount->setMinimumSize(80, 25);
    m_pCount->setMaximumSize(80, 25);
    grid->addWidget(m_pCount, 2, 1, 1, 1);
    grid->addItem(new QSpacerItem(238, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 2);
    m_pOK->setObjectName(QStringLiteral("btnOK"));
    m_pOK->setMinimumSize(80, 35);
    grid->addWidget(m_pOK, 2, 3, 1, 1);
    m_pCancel->setObjectName(QStringLiteral("btnCancel"));
    m_pCancel->setMinimumSize(80, 35);
    grid->addWidget(m_pCancel, 2, 4, 1, 1);

    connect(m_pCount, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CDistrictSetDisplay::onShowNumChange);
    connect(m_pOK, &QPushButton::clicked, this, &CDistrictSetDisplay::onOK);
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QRect CDistrictSetDisplay::toPixels(const tagTulmo_PgsArea &area, const QRect &video)
{
    using PictureArea::toPixels;
    return QRect(video.x() + toPixels(area.x, video.width()), video.y() + toPixels(area.y, video.height()),
                 toPixels(area.width, video.width()), toPixels(area.height, video.height()));
}

tagTulmo_PgsArea CDistrictSetDisplay::toScale(const QRect &pixels, const QRect &video)
{
    tagTulmo_PgsArea area;
    using PictureArea::toScale;
    area.x = toScale(pixels.x() - video.x(), video.width());
    area.y = toScale(pixels.y() - video.y(), video.height());
    area.width = toScale(pixels.width(), video.width());
    area.height = toScale(pixels.height(), video.height());
    return area;
}

QSize CDistrictSetDisplay::labelSize(const QSize &picture, int width)
{
    return PictureArea::labelSize(picture, width);
}

QRect CDistrictSetDisplay::getVideoArea()
{
    const QRect label = m_pPicture->geometry();
    return label.x() == 0 ? kUnlaidVideo : label;
}

CCoverArea *CDistrictSetDisplay::ensureArea(int i, const QString &caption)
{
    if (!m_areas[i])
        m_areas[i] = new CCoverArea(getVideoArea(), this, false, caption);
    return m_areas[i];
}

int CDistrictSetDisplay::initPlateInfo(Tulmo_PgsDetectParam *config, QString strImage)
{
    if (config)
        std::memcpy(&m_param, config, sizeof(m_param));
    const QRect video = getVideoArea();
    for (int i = 0; i < Areas; ++i)
        ensureArea(i, captionOf(i))->setArea(toPixels(m_param.areas[i], video));
    // A count no item stands for selects none; onShowNumChange still shows that many.
    const int count = m_param.areaCount;
    m_pCount->setCurrentIndex(count >= 1 && count <= kMostCount ? count - 1 : -1);
    onShowNumChange(count - 1);
    m_strImage = strImage;
    if (!strImage.isEmpty())
        onUpdateCapturePic(strImage);
    return 1;
}

int CDistrictSetDisplay::getPlateInfo(Tulmo_PgsDetectParam *config)
{
    if (config)
        std::memcpy(config, &m_param, sizeof(m_param));
    return 1;
}

void CDistrictSetDisplay::onUpdateCapturePic(QString pic)
{
    // A file that is no picture leaves the label and the places as they were.
    PictureArea::showOnLabel(m_pPicture, pic);
}

void CDistrictSetDisplay::onShowNumChange(int index)
{
    for (int i = 0; i < Areas; ++i) {
        CCoverArea *area = ensureArea(i, QString());
        area->setVisible(i <= index);
    }
}

void CDistrictSetDisplay::onOK()
{
    const QRect video = getVideoArea();
    // With no number chosen the stored count and its places stay as they are.
    const int index = m_pCount->currentIndex();
    if (index >= 0) {
        m_param.areaCount = index + 1;
        for (int i = 0; i < m_param.areaCount; ++i)
            m_param.areas[i] = toScale(m_areas[i]->geometry(), video);
    }
    accept();
}

void CDistrictSetDisplay::paintEvent(QPaintEvent *event)
{
    CBoxDialog::paintStandardFrame(this, windowTitle());
    QDialog::paintEvent(event);
}
