#include "CUserManagerSafeQuestion.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cstring>

#include "AccountTexts.h"
#include "core/CMainIni.h"
#include "core/CStyleManager.h"
#include "platform/common/cipher/Md5.h"
#include "widgets/CBoxDialog.h"
#include "widgets/FancyMessageBox.h"
#include "ui_CUserManagerSafeQuestion.h"

namespace {

constexpr int kSafeQuestionType = 75;
constexpr int kContactAbility = 199;
constexpr int kDigestSize = 8;
constexpr int kContactSize = 64;
constexpr int kPhoneDigits = 11;

QString storedAnswer(const char *answer)
{
    return account::fieldText(answer, Tulmo_SafeQuestionTextSize);
}

} // namespace

CUserManagerSafeQuestion::CUserManagerSafeQuestion(QWidget *parent)
    : CConfigPageBase(parent)
    , m_pUi(new Ui::CUserManagerSafeQustion)
    , m_pVerify(new QButtonGroup(this))
{
    m_pUi->setupUi(this);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("Safe Qustion"));
    setWindowIcon(QIcon(CStyleManager::styleDir() + QStringLiteral("/icons/tarvik.png")));
    init(kSafeQuestionType, reinterpret_cast<void **>(&m_pRecord), int(sizeof(SAFE_QUESTION_INFO)));
    m_bPhone = CMainIni::currentLanguage() == QLatin1String("SimpChinese");
    {
        const QSignalBlocker quiet(m_pUi->comboBoxContact);
        if (m_bPhone)
            m_pUi->comboBoxContact->addItem(tr("PhoneNum"));
        m_pUi->comboBoxContact->addItem(tr("SafeEmail"));
    }
    m_pVerify->addButton(m_pUi->radioButtonApp, 0);
    m_pVerify->addButton(m_pUi->radioButtonContact, 1);
    for (QLineEdit *edit : {m_pUi->lineEditAnswer1, m_pUi->lineEditConfirm1, m_pUi->lineEditAnswer2,
                            m_pUi->lineEditConfirm2})
        edit->setEchoMode(QLineEdit::Password);
    m_pUi->btnOK->setObjectName(QStringLiteral("CommonToolButton"));
    m_pUi->btnCancel->setObjectName(QStringLiteral("CommonToolButton"));
    setFocusPolicy(Qt::StrongFocus);
}

CUserManagerSafeQuestion::~CUserManagerSafeQuestion()
{
    delete m_pUi;
}

void CUserManagerSafeQuestion::enableForm(bool enable)
{
    enableFormControls(enable, nullptr);
}

// The window itself stays enabled while its record is on its way, so that Escape still closes it.
void CUserManagerSafeQuestion::showEvent(QShowEvent *event)
{
    CConfigPageBase::showEvent(event);
    setEnabled(true);
    enableForm(false);
    setFocus();
}

void CUserManagerSafeQuestion::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    CConfigPageBase::keyPressEvent(event);
}

void CUserManagerSafeQuestion::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    if (nType != kSafeQuestionType || lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel)
        return;
    m_bContact = _commonInfo.ability(kContactAbility);
    setFixedSize(630, m_bContact ? 600 : 380);
    m_pUi->groupBoxContact->setVisible(m_bContact);
    m_pUi->groupBoxVerify->setVisible(m_bContact);

    const SAFE_QUESTION_INFO &r = *m_pRecord;
    const int questions = Tulmo_AccountEntries(r.questionCount, Tulmo_SafeQuestionMax);
    for (QComboBox *box : {m_pUi->comboBoxQuestion1, m_pUi->comboBoxQuestion2}) {
        const QSignalBlocker quiet(box);
        box->clear();
        for (int q = 0; q < questions; ++q)
            box->addItem(account::fieldText(r.questionList[q], Tulmo_SafeQuestionTextSize));
    }
    {
        const QSignalBlocker quiet1(m_pUi->comboBoxQuestion1);
        const QSignalBlocker quiet2(m_pUi->comboBoxQuestion2);
        m_pUi->comboBoxQuestion1->setCurrentIndex(r.question1 >= 0 && r.question1 < questions ? r.question1 : -1);
        m_pUi->comboBoxQuestion2->setCurrentIndex(r.question2 >= 0 && r.question2 < questions ? r.question2 : -1);
    }
    enableForm(nResult != 0);
    showAnswer(r.question1, r.question1, r.answer1, m_pUi->lineEditAnswer1, m_pUi->lineEditConfirm1);
    showAnswer(r.question2, r.question2, r.answer2, m_pUi->lineEditAnswer2, m_pUi->lineEditConfirm2);

    m_pUi->btnCancel->setVisible(!m_bContact);
    if (m_bContact) {
        const bool phone = m_bPhone && r.phoneNumber[0] != '\0';
        {
            const QSignalBlocker quiet(m_pUi->comboBoxContact);
            m_pUi->comboBoxContact->setCurrentIndex(phone ? 0 : m_pUi->comboBoxContact->count() - 1);
        }
        on_comboBoxContact_currentIndexChanged(m_pUi->comboBoxContact->currentIndex());
        (r.verifyMode == 1 ? m_pUi->radioButtonContact : m_pUi->radioButtonApp)->setChecked(true);
    }
    CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CUserManagerSafeQuestion::showAnswer(int index, int stored, const char *answer, QLineEdit *edit,
                                          QLineEdit *confirm)
{
    const QString text = index != 0 && index == stored ? storedAnswer(answer) : QString();
    for (QLineEdit *field : {edit, confirm}) {
        field->setText(text);
        field->setEnabled(index != 0);
    }
}

void CUserManagerSafeQuestion::on_comboBoxQuestion1_currentIndexChanged(int index)
{
    showAnswer(index, m_pRecord->question1, m_pRecord->answer1, m_pUi->lineEditAnswer1, m_pUi->lineEditConfirm1);
}

void CUserManagerSafeQuestion::on_comboBoxQuestion2_currentIndexChanged(int index)
{
    showAnswer(index, m_pRecord->question2, m_pRecord->answer2, m_pUi->lineEditAnswer2, m_pUi->lineEditConfirm2);
}

bool CUserManagerSafeQuestion::phoneChosen() const
{
    return m_bPhone && m_pUi->comboBoxContact->currentIndex() == 0;
}

void CUserManagerSafeQuestion::on_comboBoxContact_currentIndexChanged(int)
{
    const char *contact = phoneChosen() ? m_pRecord->phoneNumber : m_pRecord->email;
    m_pUi->lineEditContent->setText(account::fieldText(contact, kContactSize));
}

void CUserManagerSafeQuestion::writeAnswer(const QString &typed, char *answer)
{
    if (typed == storedAnswer(answer))
        return;
    QByteArray text = typed.toLocal8Bit();
    signed char digest[kDigestSize] = {};
    MD5Encrypt(digest, reinterpret_cast<unsigned char *>(text.data()));
    text.fill('\0');
    std::memset(answer, 0, Tulmo_SafeQuestionTextSize);
    std::memcpy(answer, digest, kDigestSize);
}

void CUserManagerSafeQuestion::onSaveConfig()
{
    const int q1 = m_pUi->comboBoxQuestion1->currentIndex();
    const int q2 = m_pUi->comboBoxQuestion2->currentIndex();
    const QString answer1 = m_pUi->lineEditAnswer1->text();
    const QString answer2 = m_pUi->lineEditAnswer2->text();
    const QString contact = m_pUi->lineEditContent->text();
    QString refusal;
    if (q1 == q2)
        refusal = tr("Security issues cannot be the same!");
    else if (q1 <= 0 || q2 <= 0)
        refusal = tr("Security issues must be set!");
    else if (answer1 != m_pUi->lineEditConfirm1->text() || answer2 != m_pUi->lineEditConfirm2->text())
        refusal = tr("Answer do not match!");
    else if (answer1.isEmpty() || answer2.isEmpty())
        refusal = tr("Answer cannot be empty!");
    else if (m_bContact && contact.isEmpty())
        refusal = tr("Contact cannot be empty!");
    else if (m_bContact && phoneChosen() && contact.size() != kPhoneDigits)
        refusal = tr("Phone Number error!");
    if (!refusal.isEmpty()) {
        FancyMessageBox::showMessage(refusal);
        return;
    }
    // The stored contact stays NUL-ended: longer text is refused, never cut.
    if (m_bContact && !account::fitsField(contact, kContactSize)) {
        account::showTooLong(m_pUi->comboBoxContact->currentText());
        return;
    }
    SAFE_QUESTION_INFO &r = *m_pRecord;
    r.question1 = q1;
    writeAnswer(answer1, r.answer1);
    r.question2 = q2;
    writeAnswer(answer2, r.answer2);
    if (m_bContact) {
        char *target = phoneChosen() ? r.phoneNumber : r.email;
        std::memset(r.email, 0, sizeof r.email);
        std::memset(r.phoneNumber, 0, sizeof r.phoneNumber);
        account::putField(target, kContactSize, contact);
    }
    r.verifyMode = m_pUi->radioButtonApp->isChecked() ? 0 : 1;
    CConfigPageBase::onSaveConfig();
    close();
}

void CUserManagerSafeQuestion::on_btnOK_clicked()
{
    onSaveConfig();
}

void CUserManagerSafeQuestion::on_btnCancel_clicked()
{
    close();
}

void CUserManagerSafeQuestion::mousePressEvent(QMouseEvent *event)
{
    m_dragOffset = event->globalPos() - pos();
    CConfigPageBase::mousePressEvent(event);
}

void CUserManagerSafeQuestion::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() != Qt::NoButton)
        move(event->globalPos() - m_dragOffset);
    CConfigPageBase::mouseMoveEvent(event);
}

void CUserManagerSafeQuestion::paintEvent(QPaintEvent *event)
{
    CBoxDialog::paintStandardFrame(this, windowTitle());
    CConfigPageBase::paintEvent(event);
}

void CUserManagerSafeQuestion::resizeEvent(QResizeEvent *event)
{
    CConfigPageBase::resizeEvent(event);
    CBoxDialog::setStandardMask(this);
}
