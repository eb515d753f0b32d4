/*
 * Lays out one centred row of buttons and turns clicks into signals, with the button group ids
 * carrying the meaning. A split button's id is its window count and passes a lock check before it
 * leaves as changeWindowMode, while a function button's id is forwarded unchecked as
 * triggerFunction. Tour state comes back in through updateTourStatus, which the panel connects to
 * its own slot when kind is 0. The tour selector stays empty until updateTourTask fills it from
 * the facade.
 */
#include "CVToolBtnPanel.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QToolButton>

#include "core/CMainIni.h"
#include "core/CStyleManager.h"
#include "facade/CGlobalLogic.h"
#include "facade/RecordDefaults.h"
#include "core/TextField.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/StyledName.h"

namespace {

// An empty frame that serves as stretch: the two Expanding ones at the ends of the row share the
// spare width and so keep the groups in the middle.
QFrame *spacer(QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical, QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setSizePolicy(horizontal, vertical);
    return frame;
}

QFrame *fixedSpacer(QWidget *parent)
{
    QFrame *frame = spacer(QSizePolicy::Preferred, QSizePolicy::Preferred, parent);
    frame->setFixedSize(30, 10);
    return frame;
}

// The file name must start with a slash, since it is appended directly to the style folder.
QIcon buttonIcon(const QString &file)
{
    QIcon icon;
    icon.addFile(CStyleManager::styleDir() + file, QSize(), QIcon::Normal, QIcon::Off);
    return icon;
}

QToolButton *toolButton(QWidget *parent, const QSize &size, const QString &tip, const QIcon &icon)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("VToolBtn"));
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setFixedSize(size);
    button->setMinimumSize(size);
    button->setIcon(icon);
    button->setIconSize(size);
    button->setToolTip(tip);
    return button;
}

// The box comes with its horizontal layout installed, so callers add their buttons through
// box->layout().
QGroupBox *groupBox(QWidget *parent, QSizePolicy::Policy vertical, const QMargins &margins)
{
    auto *box = new QGroupBox(parent);
    tarvik::setStyledObjectName(box, QStringLiteral("VToolBtnPanelGroup"));
    box->setSizePolicy(QSizePolicy::Preferred, vertical);
    auto *layout = new QHBoxLayout(box);
    layout->setSpacing(10);
    layout->setContentsMargins(margins);
    return box;
}

} // namespace

CVToolBtnPanel::CVToolBtnPanel(int *counts, int countNumber, QWidget *parent, int kind)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 5, 0, 5);
    layout->addWidget(spacer(QSizePolicy::Expanding, QSizePolicy::Preferred, this));

    QGroupBox *splitBox = groupBox(this, QSizePolicy::Expanding, QMargins(0, 4, 0, 4));
    QLayout *splitLayout = splitBox->layout();
    splitLayout->addWidget(new QFrame(splitBox));
    // Index 0 is this frame only while nothing has been added before it. It balances the fixed
    // spacer appended after the buttons.
    splitLayout->itemAt(0)->widget()->setFixedSize(30, 10);
    m_pSplitGroup = new QButtonGroup(this);
    // The counts are read only here and the array is not kept, so the caller may release it after
    // construction.
    for (int i = 0; i < countNumber; ++i) {
        // A count of 4 gives the tip "4 Split" (untranslated), the icon split4.png and the group
        // id 4.
        const int n = counts[i];
        QToolButton *button = toolButton(splitBox, QSize(30, 26), tr("%1 %2").arg(n).arg(tr("Split")),
                                         QIcon(CStyleManager::styleDir() + QStringLiteral("/buttons/split%1.png").arg(n)));
        splitLayout->addWidget(button);
        m_pSplitGroup->addButton(button, n);
    }

    // Created for every kind, because getTourGroupID, updateTourTask and onUpdateTourStatus use it
    // without a null check. Other kinds only hide it.
    m_pTourGroup = new QComboBox(this);
    m_pTourGroup->setObjectName(QStringLiteral("VToolBtnPanelComb"));
    m_pTourGroup->setFixedSize(100, 40);
    m_pTourGroup->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    if (kind != 0)
        m_pTourGroup->hide();

    layout->addWidget(splitBox);

    if (kind == 0) {
        layout->addWidget(fixedSpacer(this));
        QGroupBox *functionBox = groupBox(this, QSizePolicy::Preferred, QMargins(20, 4, 20, 4));
        m_pFunctionGroup = new QButtonGroup(this);
        QToolButton *save = toolButton(functionBox, QSize(30, 30), tr("Save View"),
                                       buttonIcon(QStringLiteral("/buttons/%1.png").arg(QStringLiteral("SaveView"))));
        m_pTourButton = toolButton(functionBox, QSize(30, 30), tr("Tour"),
                                   buttonIcon(QStringLiteral("/buttons/%1.png").arg(QStringLiteral("StartTour"))));
        functionBox->layout()->addWidget(save);
        functionBox->layout()->addWidget(m_pTourButton);
        // Adding the selector to this layout also moves it from the panel into the box as its
        // parent.
        functionBox->layout()->addWidget(m_pTourGroup);
        m_pFunctionGroup->addButton(save, FunctionSaveView);
        m_pFunctionGroup->addButton(m_pTourButton, FunctionTour);
        layout->addWidget(functionBox);
        // Signal to signal: Save View leaves as 1 and Tour as 2.
        connect(m_pFunctionGroup, &QButtonGroup::idClicked, this, &CVToolBtnPanel::triggerFunction);
        connect(this, &CVToolBtnPanel::updateTourStatus, this, &CVToolBtnPanel::onUpdateTourStatus);
    }

    splitLayout->addWidget(fixedSpacer(splitBox));
    layout->addWidget(spacer(QSizePolicy::Expanding, QSizePolicy::Preferred, this));
    connect(m_pSplitGroup, &QButtonGroup::idClicked, this, &CVToolBtnPanel::onGroupBtnClicked);
}

// Gives -1 for the ALL entry, and 0 while the selector is empty, since an invalid QVariant
// converts to 0.
int CVToolBtnPanel::getTourGroupID() const
{
    return m_pTourGroup->currentData(Qt::UserRole).toInt();
}

void CVToolBtnPanel::onGroupBtnClicked(int n)
{
    if (CMainIni::isForbidChange()) {
        FancyMessageBox::showMessage(tr("Cannot change window mode"));
        return;
    }
    emit changeWindowMode(n);
}

void CVToolBtnPanel::onUpdateTourStatus(bool running)
{
    // Null unless kind is 0.
    if (m_pTourButton) {
        const QString file = running ? QStringLiteral("/buttons/StopTour.png") : QStringLiteral("/buttons/StartTour.png");
        m_pTourButton->setIcon(QIcon(CStyleManager::styleDir() + file));
    }
    // The group cannot be switched while its tour runs.
    m_pTourGroup->setEnabled(!running);
}

void CVToolBtnPanel::updateTourTask()
{
    // Read before clear(), which resets the index; an empty selector's -1 becomes 0.
    const int previous = qMax(0, m_pTourGroup->currentIndex());
    m_pTourGroup->clear();
    m_pTourGroup->addItem(tr("ALL"), -1);
    CGlobalLogic *facade = CGlobalLogic::Instance();
    if (facade->getTourGroupCount() > 0) {
        Tulmo_TourGroupInfo group = tarvik::zeroed<Tulmo_TourGroupInfo>();
        for (bool more = facade->getTourGroupFirst(&group); more; more = facade->getTourGroupNext(&group)) {
            m_pTourGroup->addItem(tarvik::fieldText(group.name), int(group.groupId));
            // Cleared before each fetch, so nothing of the previous group shows through in the
            // next one.
            group = tarvik::zeroed<Tulmo_TourGroupInfo>();
        }
    }
    // The row is restored by position: with row 3 chosen and only 3 entries left, 3 < 3 fails and
    // ALL is selected. Row 0 exists in every case, as ALL is added first.
    m_pTourGroup->setCurrentIndex(previous < m_pTourGroup->count() ? previous : 0);
}
