#include "COsdInfoDlg.h"

#include "COSDInfoLineEdit.h"
#include "OverlayText.h"
#include "ui_COsdInfoDlg.h"

using namespace tarvik::overlay;

namespace {
constexpr int LineBudget = 32;
constexpr int ChannelCount = int(sizeof(tagTulmo_OSDInfoConfigAll::channels) / sizeof(Tulmo_OSDInfoConfig));
}

COsdInfoDlg::COsdInfoDlg(QWidget *parent)
    : CBoxDialog(parent)
    , m_pUi(new Ui::COsdInfoDlg)
{
    setObjectName(boxObjectName("COsdInfoDlg"));
    m_pUi->setupUi(this);
}

COsdInfoDlg::~COsdInfoDlg()
{
    delete m_pUi;
}

void COsdInfoDlg::initData(int count, int channel, tagTulmo_OSDInfoConfigAll *all)
{
    // An element has four lines, the block 64 elements: nothing outside them is edited.
    m_count = qBound(0, count, OsdLineCount);
    m_channel = channel;
    if (!all || channel < 0 || channel >= ChannelCount)
        m_count = 0;
    for (int i = 0; i < m_count; ++i) {
        auto *edit = new COSDInfoLineEdit(this, LineBudget);
        m_pUi->gridLayout->addWidget(edit, i / 2, i % 2);
        edit->setText(slotText(all->channels[channel].lines[i]));
        edit->home(false);   // a line longer than the edit shows its beginning
        m_edits.insert(i, edit);
    }
}

void COsdInfoDlg::getOsdInfo(tagTulmo_OSDInfoConfigAll *all)
{
    if (!all || m_channel < 0 || m_channel >= ChannelCount)
        return;
    for (int i = 0; i < m_count; ++i) {
        if (COSDInfoLineEdit *edit = m_edits.value(i))
            writeSlot(all->channels[m_channel].lines[i], edit->text());
    }
}

void COsdInfoDlg::on_btnOK_clicked()
{
    accept();
}

void COsdInfoDlg::on_btnCancel_clicked()
{
    reject();
}
