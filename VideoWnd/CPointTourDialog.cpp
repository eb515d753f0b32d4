/*
 * Runs the form for editing one tour and turns its buttons into cruiseControl signals, without
 * sending a command itself. The caller sets the tour number with initDlg before showing the
 * dialog; the fields are read again at each click. Results come back through onCruiseResult, which
 * shows a notice.
 */
#include "CPointTourDialog.h"

#include <QRegularExpressionValidator>
#include <QToolButton>

#include "VideoWndTypes.h"
#include "ui_CPointTourDialog.h"
#include "core/CStyleManager.h"
#include "facade/CGlobalLogic.h"
#include "widgets/FancyMessageBox.h"

CPointTourDialog::CPointTourDialog(QWidget *parent)
    : CBoxDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_ui(std::make_unique<Ui_CPointTourDialog>())
    , m_close(nullptr)
{
    m_ui->setupUi(this);
    setObjectName(boxObjectName("CPointTourDialog"));
    // The tour number is shown but not editable, as it comes from initDlg.
    m_ui->m_leCruise->setEnabled(false);
    m_ui->m_leCruise->setText(QStringLiteral("1"));
    for (int preset = 1; preset <= 255; ++preset)
        m_ui->m_cmbPreset->addItem(QString::number(preset));
    // The validator limits typing, but a lone digit such as 3 counts as unfinished input and still
    // stays in the field. That is why onAddPreset checks the minimum itself.
    m_ui->m_leStayTime->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[1-9][0-9]")), m_ui->m_leStayTime));
    m_ui->m_leStayTime->setText(QStringLiteral("5"));
    for (QToolButton *button : {m_ui->m_btnAdd, m_ui->m_btnRemove, m_ui->m_btnClear})
        button->setObjectName(QStringLiteral("CommonToolButton"));

    m_close = new QToolButton(this);
    m_close->setFixedSize(20, 20);
    m_close->setIcon(QIcon(CStyleManager::styleDir() + QStringLiteral("/buttons/sys_cls.png")));
    m_close->setObjectName(QStringLiteral("SysClose"));
    m_close->setToolTip(tr("Close"));
    m_close->move(width() - 25, (titleHeight() - 20) / 2);

    connect(m_ui->m_btnAdd, &QToolButton::clicked, this, &CPointTourDialog::onAddPreset);
    connect(m_ui->m_btnRemove, &QToolButton::clicked, this, &CPointTourDialog::onRemovePreset);
    connect(m_ui->m_btnClear, &QToolButton::clicked, this, &CPointTourDialog::onClearPreset);
    connect(m_close, &QToolButton::clicked, this, &CPointTourDialog::onBtnClose);
}

// Defined here because the unique_ptr needs the complete form class to delete it, and the header
// only declares that class.
CPointTourDialog::~CPointTourDialog() = default;

QLineEdit *CPointTourDialog::cruiseEdit() const
{
    return m_ui->m_leCruise;
}

QComboBox *CPointTourDialog::presetCombo() const
{
    return m_ui->m_cmbPreset;
}

QLineEdit *CPointTourDialog::stayEdit() const
{
    return m_ui->m_leStayTime;
}

QToolButton *CPointTourDialog::addButton() const
{
    return m_ui->m_btnAdd;
}

QToolButton *CPointTourDialog::removeButton() const
{
    return m_ui->m_btnRemove;
}

QToolButton *CPointTourDialog::clearButton() const
{
    return m_ui->m_btnClear;
}

void CPointTourDialog::initDlg(int tour)
{
    m_ui->m_leCruise->setText(QString::number(tour));
}

int CPointTourDialog::tour() const
{
    return m_ui->m_leCruise->text().toInt();
}

int CPointTourDialog::preset() const
{
    return m_ui->m_cmbPreset->currentText().toInt();
}

int CPointTourDialog::stay() const
{
    return m_ui->m_leStayTime->text().toInt();
}

void CPointTourDialog::onAddPreset()
{
    // An empty field reads as 0, so it is turned down here too; 5 itself passes.
    if (stay() < kMinStayTime) {
        FancyMessageBox::showMessage(tr("Stay time must be more than 5 seconds"));
        return;
    }
    emit cruiseControl(PTZ_TOUR_ADD_PRESET, tour(), preset(), stay());
}

void CPointTourDialog::onRemovePreset()
{
    emit cruiseControl(PTZ_TOUR_REMOVE_PRESET, tour(), preset(), stay());
}

void CPointTourDialog::onClearPreset()
{
    // Clearing concerns the whole tour, so preset and stay time go out as 0.
    emit cruiseControl(PTZ_TOUR_CLEAR, tour(), 0, 0);
}

void CPointTourDialog::onBtnClose()
{
    close();
}

void CPointTourDialog::onCruiseResult(int command, int result)
{
    static const struct {
        int command;
        const char *success;
    } kNotices[] = {
        {PTZ_TOUR_ADD_PRESET, QT_TR_NOOP("Add preset succeed")},
        {PTZ_TOUR_REMOVE_PRESET, QT_TR_NOOP("Delete preset succeed")},
        {PTZ_TOUR_CLEAR, QT_TR_NOOP("Clear preset succeed")},
    };
    // A command that is not in the table shows no notice. A result above 0 means success; 0 and
    // below go to parseError for the text.
    for (const auto &notice : kNotices) {
        if (notice.command == command) {
            FancyMessageBox::showMessage(result > 0 ? tr(notice.success) : CGlobalLogic::parseError(result));
            return;
        }
    }
}

void CPointTourDialog::resizeEvent(QResizeEvent *event)
{
    CBoxDialog::resizeEvent(event);
    // m_close starts as null, which covers a resize that arrives before the constructor has made
    // the button.
    if (m_close)
        m_close->move(width() - 25, (titleHeight() - 20) / 2);
}
