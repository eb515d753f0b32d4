#include "CChannelNameSet.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <cstring>

#include "OverlayText.h"
#include "widgets/FancyMessageBox.h"

using namespace tarvik::overlay;

namespace {
constexpr int MaxChannels = int(sizeof(tagTulmo_ChannelNameConfigAll::names) / TextSlotSize);
}

CChannelNameSet::CChannelNameSet(QWidget *parent)
    : CBoxDialog(parent)
{
    setFrameLook(FixedColourLook);
    setObjectName(boxObjectName("CChannelNameSet"));
    setWindowTitle(tr("ChannelName Setting"));
}

int CChannelNameSet::setDataInfo(tagTulmo_ChannelNameConfigAll *names, tagTulmo_NetDecorderConfigAll_V3 *,
                                 SDK_NetDecorderChnStatusAll *, int total, int, int)
{
    if (names)
        std::memcpy(&m_names, names, sizeof m_names);
    // The record holds 64 names.
    m_total = qBound(0, total, MaxChannels);
    iniDlg();
    return 1;
}

void CChannelNameSet::iniDlg()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(40, 60, 40, 20);
    grid->setSpacing(10);
    m_edits.clear();
    for (int i = 0; i < m_total; ++i) {
        auto *label = new QLabel(tr("ChannelName") + QStringLiteral("%1").arg(i + 1), this);
        // 120 pixels, or what the number needs in a wider font: it must not be cut off.
        label->ensurePolished();
        label->setFixedSize(qMax(120, label->sizeHint().width()), 25);
        auto *edit = new QLineEdit(slotText(m_names.names[i]), this);
        edit->setFixedSize(120, 25);
        m_edits.append(edit);
        connect(edit, &QLineEdit::textChanged, this, &CChannelNameSet::onChannelNameChanged);
        const int row = i / 2;
        if (i % 2 == 0) {
            grid->addWidget(label, row, 0);
            grid->addWidget(edit, row, 1);
            auto *gap = new QWidget(this);
            gap->setFixedSize(30, 25);
            grid->addWidget(gap, row, 2);
        } else {
            grid->addWidget(label, row, 3);
            grid->addWidget(edit, row, 4);
        }
    }
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(10);
    auto *ok = new QToolButton(this);
    ok->setText(tr("OK"));
    ok->setFixedSize(75, 30);
    auto *cancel = new QToolButton(this);
    cancel->setText(tr("Cancel"));
    cancel->setFixedSize(75, 30);
    buttons->addSpacerItem(new QSpacerItem(0, 30, QSizePolicy::Expanding, QSizePolicy::Fixed));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addSpacerItem(new QSpacerItem(0, 30, QSizePolicy::Expanding, QSizePolicy::Fixed));
    grid->addLayout(buttons, (m_total + 1) / 2, 0, 1, 5);
    connect(ok, &QToolButton::clicked, this, &CChannelNameSet::onBtnOk);
    connect(cancel, &QToolButton::clicked, this, &CChannelNameSet::onBtnCancel);
}

int CChannelNameSet::getDataInfo(tagTulmo_ChannelNameConfigAll *out)
{
    for (int i = 0; i < m_edits.size(); ++i)
        writeSlot(m_names.names[i], m_edits[i]->text());
    if (out)
        std::memcpy(out, &m_names, sizeof m_names);
    return 1;
}

void CChannelNameSet::onChannelNameChanged(QString text)
{
    if (text.toLocal8Bit().size() > TextSlotSize - 1)
        FancyMessageBox::showMessage(tr("The channel name is too long!"));
}

void CChannelNameSet::onBtnOk()
{
    accept();
}

void CChannelNameSet::onBtnCancel()
{
    close();
}
