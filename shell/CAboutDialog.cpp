/*
 * Fills the about box from a version record, either the application's own or one handed in. The
 * constructor does all the work: it sets the texts, hides the rows that ended up empty, then fixes
 * the size and places the close button by it.
 */
#include "CAboutDialog.h"

#include <QCoreApplication>
#include <QToolButton>

#include "RichTextLink.h"
#include "core/CAppVersionInfo.h"
#include "core/CMainIni.h"
#include "core/CStyleManager.h"
#include "ui_CAboutDialog.h"

// Delegates with the shared version record; the other constructor takes any record, so the dialog
// can be built without that singleton.
CAboutDialog::CAboutDialog(QWidget *parent)
    : CAboutDialog(CAppVersionInfo::Instance()->versionInfo(), parent)
{
}

CAboutDialog::CAboutDialog(const sVersionInfo &info, QWidget *parent)
    : CBoxDialog(parent)
    , ui(new Ui::CAboutDialog)
{
    setObjectName(boxObjectName("CAboutDialog"));
    ui->setupUi(this);

    ui->labelName->setText(info.strAppName);
    setWindowTitle(QCoreApplication::applicationName());
    ui->labelLogo->setPixmap(QPixmap(CStyleManager::styleDir() + QStringLiteral("/icons/tarvik.png")));

    ui->labelVersion->setText(info.strVersion);
    // An invalid date becomes an empty text, which hides its row below.
    ui->labelReleaseDate->setText(info.dtReleaseDate.isValid()
                                      ? info.dtReleaseDate.toString(QStringLiteral("yyyyMMdd"))
                                      : QString());
    ui->labelEmail->setText(info.strEmail);
    ui->labelEmail->setTextFormat(Qt::PlainText);
    ui->labelEmail->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ui->labelHomePage->setTextFormat(Qt::RichText);
    ui->labelHomePage->setOpenExternalLinks(true);
    // An empty address gets no link markup, only an empty label.
    ui->labelHomePage->setText(info.strHomePage.isEmpty() ? QString() : tarvik::richTextLink(info.strHomePage, info.strHomePage));
    ui->labelVersion->setTextFormat(Qt::PlainText);
    ui->labelReleaseDate->setTextFormat(Qt::PlainText);
    ui->labelName->setTextFormat(Qt::PlainText);

    // Built after the texts are set, since two of the flags read the labels back. Caption and
    // value are shown or hidden together.
    const struct { QWidget *caption; QWidget *value; bool shown; } rows[] = {
        {ui->labelVersionTag, ui->labelVersion, !ui->labelVersion->text().isEmpty()},
        {ui->labelReleaseDateTag, ui->labelReleaseDate, !ui->labelReleaseDate->text().isEmpty()},
        {ui->labelEmailTag, ui->labelEmail, !info.strEmail.isEmpty()},
        {ui->labelHomePageTag, ui->labelHomePage, !info.strHomePage.isEmpty()},
        {ui->labelTechTag, ui->labelTech, false},
    };
    for (const auto &row : rows) {
        row.caption->setVisible(row.shown);
        row.value->setVisible(row.shown);
    }

    // The values take the room the captions leave: the e-mail address was cut off.
    ui->gridLayout->setColumnStretch(1, 1);
    setFixedSize(316, 299);
    m_pBtnClose = new QToolButton(this);
    m_pBtnClose->setFixedSize(20, 20);
    m_pBtnClose->setIcon(QIcon(CStyleManager::styleDir() + QStringLiteral("/buttons/sys_cls.png")));
    m_pBtnClose->setObjectName(QStringLiteral("SysClose"));
    m_pBtnClose->setToolTip(tr("Close"));
    // Needs the fixed size set above: 316 - 25 puts the button at x = 291, leaving 5 pixels at the
    // right. Vertically it is centred in the title height, so a height of 30 gives y = 5.
    m_pBtnClose->move(width() - 25, (CMainIni::currentBoxDialogTitleHeight() - 20) / 2);
    connect(m_pBtnClose, &QToolButton::clicked, this, &CAboutDialog::onBtnClose);
}

// Defined here, where Ui::CAboutDialog is complete; the header only declares it, and
// QScopedPointer needs the full type to delete it.
CAboutDialog::~CAboutDialog() = default;

void CAboutDialog::onBtnClose()
{
    close();
}

void CAboutDialog::showEvent(QShowEvent *)
{
}
