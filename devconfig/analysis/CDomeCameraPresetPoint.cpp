/*
 * Places rectangles over a captured picture and converts them between widget pixels and the units
 * of a cover record. updataPresetPointInfo() copies the record in, getCapturePictureInfo() loads
 * the picture and lays the areas out from that copy, and onSaveRegionMask() reads the widgets back
 * into it. Until then a moved area's place lives only in its widget, and a hidden widget stands
 * for an unused slot. The record therefore has to come in before the picture.
 */
#include "CDomeCameraPresetPoint.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstring>

#include "RuleDialog.h"
#include "devconfig/record/CRegionalCoverageWidget.h"

namespace {

// Record units: 8192 spans the full width or the full height of the picture. On the 500 by 350
// label, x 4096 lies 250 pixels from the left and y 4096 lies 175 pixels from the top.
constexpr int kScale = 8192;

// Both directions truncate, so an area saved unmoved may drift by a unit or two.
QRect shownRect(const QRect &picture, int x, int y, int width, int height)
{
    const auto part = [](int value, int extent) { return int(double(value) * extent / double(kScale)); };
    return QRect(picture.left() + part(x, picture.width()), picture.top() + part(y, picture.height()),
                 part(width, picture.width()), part(height, picture.height()));
}

} // namespace

CDomeCameraPresetPoint::CDomeCameraPresetPoint(QWidget *parent)
    : CBoxDialog(parent, Qt::Dialog)
{
    RuleDialog::setUpFrame(this, QStringLiteral("CDomeCameraPresetPoint"), tr("CDomeCameraPresetPoint"), QString(),
                           DragNever);
    resize(661, 457);

    m_pPicture = new QLabel(this);
    m_pPicture->setObjectName(QStringLiteral("labelPicture"));
    m_pPicture->setFixedSize(500, 350);
    m_pPicture->setFrameShape(QFrame::Box);
    m_pPicture->setFrameShadow(QFrame::Raised);
    m_pEnable = new QCheckBox(tr("Enable"), this);
    m_pAdd = new QToolButton(this);
    m_pAdd->setText(tr("AddShelterArea"));
    m_pAdd->setObjectName(QStringLiteral("NormalFunctionToolButton"));
    m_pAdd->setEnabled(false);
    m_pOk = RuleDialog::controlButton(tr("OK"), this);
    m_pCancel = RuleDialog::controlButton(tr("Cancel"), this);

    // The picture stays at the top-left corner whatever the size, so the areas' bound holds.
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(20, bandHeight() + 20, 20, 20);
    grid->setHorizontalSpacing(20);
    grid->addWidget(m_pPicture, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    auto *side = new QVBoxLayout;
    side->setSpacing(15);
    side->addWidget(m_pEnable);
    side->addWidget(m_pAdd);
    side->addStretch(1);
    side->addWidget(m_pOk);
    side->addWidget(m_pCancel);
    grid->addLayout(side, 0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);

    connect(this, &CDomeCameraPresetPoint::updateCapturePic, this, &CDomeCameraPresetPoint::getCapturePictureInfo);
    connect(m_pAdd, &QToolButton::clicked, this, &CDomeCameraPresetPoint::onAddReginMask);
    connect(m_pEnable, &QCheckBox::stateChanged, this, &CDomeCameraPresetPoint::onEnableCheckStatusChanged);
    connect(m_pOk, &QPushButton::clicked, this, &CDomeCameraPresetPoint::onSaveRegionMask);
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::close);
}

QRect CDomeCameraPresetPoint::getVideoArea() const
{
    // Before the first show the layout has not placed the label yet.
    if (QLayout *grid = layout())
        grid->activate();
    return m_pPicture->geometry();
}

void CDomeCameraPresetPoint::updataPresetPointInfo(Tulmo_BALLCAMERA_COVER_S *cover)
{
    if (!cover)
        return;
    std::memcpy(&m_cover, cover, sizeof m_cover);
    // A changed check state runs onShowRegionMask() through stateChanged. An unchanged one signals
    // nothing, and the areas are then laid out when the picture arrives.
    m_pEnable->setChecked(m_cover.enable == 1);
}

void CDomeCameraPresetPoint::onShowRegionMask(bool show)
{
    {
        // Blocked because stateChanged would call this method again from within itself.
        const QSignalBlocker quiet(m_pEnable);
        m_pEnable->setChecked(show);
    }
    m_pAdd->setEnabled(show);
    if (!show) {
        for (CRegionalCoverageWidget *area : m_pAreas) {
            if (area)
                area->hide();
        }
        return;
    }
    const QRect picture = getVideoArea();
    for (int i = 0; i < kAreaCount; ++i) {
        if (!m_pAreas[i])
            m_pAreas[i] = new CRegionalCoverageWidget(picture, this, true);
        // Flag 1 marks a used slot; saving writes 2 for an unused one.
        if (m_cover.flag[i] != 1) {
            m_pAreas[i]->hide();
            continue;
        }
        const auto &a = m_cover.area[i];
        m_pAreas[i]->setArea(shownRect(picture, a.x, a.y, a.width, a.height));
        m_pAreas[i]->show();
        m_pAreas[i]->raise();
    }
}

void CDomeCameraPresetPoint::onEnableCheckStatusChanged(int state)
{
    onShowRegionMask(state != 0);
}

void CDomeCameraPresetPoint::getCapturePictureInfo(QString path)
{
    if (path.isEmpty())
        return;
    QPixmap picture;
    if (!picture.load(path))
        return;
    // Stretched without keeping the aspect ratio, because the areas scale x and y separately
    // against the whole label.
    m_pPicture->setPixmap(picture.scaled(m_pPicture->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    onShowRegionMask(m_cover.enable == 1);
}

void CDomeCameraPresetPoint::onAddReginMask()
{
    const QRect picture = getVideoArea();
    for (CRegionalCoverageWidget *area : m_pAreas) {
        // isHidden() tells of the area itself, even while the dialog is closed. The first hidden
        // slot is taken; with all six shown, nothing happens.
        if (area && area->isHidden()) {
            area->setArea(QRect(picture.left(), picture.top(), 60, 80));
            area->show();
            area->raise();
            return;
        }
    }
}

void CDomeCameraPresetPoint::onSaveRegionMask()
{
    if (m_pEnable->isChecked()) {
        m_cover.enable = 1;
        const QRect picture = getVideoArea();
        for (int i = 0; i < kAreaCount; ++i) {
            auto &a = m_cover.area[i];
            if (!m_pAreas[i] || m_pAreas[i]->isHidden()) {
                // An unused slot is cleared in place, so the other areas keep their index.
                m_cover.flag[i] = 2;
                a = {};
                continue;
            }
            const QRect g = m_pAreas[i]->geometry();
            m_cover.flag[i] = 1;
            // Integer division drops the remainder: 100 pixels from the left of a 500 pixel
            // picture give 100 * 8192 / 500 = 1638, which shownRect() puts back at pixel 99.
            a.x = (g.left() - picture.left()) * kScale / picture.width();
            a.y = (g.top() - picture.top()) * kScale / picture.height();
            a.width = g.width() * kScale / picture.width();
            a.height = g.height() * kScale / picture.height();
        }
    } else {
        // Flags and areas stay as they are in m_cover, so switching the cover on again can bring
        // them back.
        m_cover.enable = 2;
    }
    accept();
    // The record is complete by now, so a connected slot can copy cover() at once.
    emit savePresetPointInfo();
}
