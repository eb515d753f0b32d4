#pragma once
#include <QPoint>

#include "devconfig/CConfigPageBase.h"
#include "platform/tulmoclient/DeviceAccountRecords.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;

namespace Ui {
class CUserManagerSafeQustion;
}

// The device's safe questions, the owner's answers and contact (type 75), in a window of its own
// drawn as a box dialog. Answers go to the device as their digests only.
class CUserManagerSafeQuestion : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CUserManagerSafeQuestion(QWidget *parent = nullptr);
    ~CUserManagerSafeQuestion() override;

    Ui::CUserManagerSafeQustion *form() const { return m_pUi; }
    SAFE_QUESTION_INFO *record() const { return m_pRecord; }
    bool contactFlag() const { return m_bContact; }
    bool phoneFlag() const { return m_bPhone; }

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onSaveConfig() override;
    void on_btnOK_clicked();
    void on_btnCancel_clicked();
    void on_comboBoxQuestion1_currentIndexChanged(int index);
    void on_comboBoxQuestion2_currentIndexChanged(int index);
    void on_comboBoxContact_currentIndexChanged(int index);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void enableForm(bool enable);
    void showAnswer(int index, int stored, const char *answer, QLineEdit *edit, QLineEdit *confirm);
    // Writes one answer: the stored bytes when it was left as shown, else its digest block.
    void writeAnswer(const QString &typed, char *answer);
    bool phoneChosen() const;

    Ui::CUserManagerSafeQustion *m_pUi;
    SAFE_QUESTION_INFO *m_pRecord = nullptr;
    QButtonGroup *m_pVerify;
    bool m_bContact = false;
    bool m_bPhone = false;
    QPoint m_dragOffset;
};
