#pragma once
// The editor of one tour project: its name, stay time, split and the channel each window of the
// split shows. It plays no video; its windows only say what is bound to them.
#include "facade/CGlobalLogic.h"
#include "widgets/CBoxDialog.h"
#include "widgets/NumberFields.h"
#include "VideoWnd/VideoWndTypes.h"

class CDeviceTreeWidget;
class CVToolBtnPanel;
class CVideoWnd;
class QLineEdit;
class QToolButton;

class CTourProjectConfig : public CBoxDialog
{
    Q_OBJECT
public:
    CTourProjectConfig(QWidget *parent, int groupId);
    ~CTourProjectConfig() override;

    // Loads a project (a negative id starts a new one in groupId). False when a stored project
    // cannot be read: the dialog then holds a new project and must not be shown.
    bool initProject(int projectId, int groupId);
    int isHasSetChannel(tagTulmo_ProjectInfo *record);
    bool bindWindowChannel(int window, long deviceId, int channel, int stream);

    int targetProjectId() const { return m_nTargetProjectId; }
    int groupId() const { return m_nGroupId; }
    const tagTulmo_ProjectInfo &project() const { return m_project; }
    QLineEdit *nameEdit() const { return m_pNameEdit; }
    QLineEdit *stayEdit() const { return m_pStayEdit; }
    const NumberFields &numberFields() const { return m_numbers; }
    CVideoWnd *videoWnd() const { return m_pVideoWnd; }
    CDeviceTreeWidget *deviceTreeWidget() const { return m_pDeviceTree; }
    CVToolBtnPanel *splitPanel() const { return m_pSplitPanel; }
    QToolButton *saveButton() const { return m_pSave; }
    QToolButton *continueButton() const { return m_pContinue; }
    QToolButton *cancelButton() const { return m_pCancel; }
    // The text window i shows.
    QString windowText(int window) const;

signals:
    void projectEdited(Tulmo_ProjectInfo record);

public slots:
    void onSave();
    void onContinue();
    void onBindChannel(long deviceId, int channel, int stream, int source);
    void onBindView(int viewId);
    void onVideoOpration(void *handle, Btn_Type_EX button);
    void onSetShowWndNum(int count);
    void onUnBindWindow(int window);
    void onBtnClose();

private:
    // Runs the checks and the add or edit; the call's result, or 0 when a check refused.
    int checkAndStore();
    QString windowLabel(const Tulmo_DeviceInfo &device, int channel, int stream) const;
    void showText(int window, const QString &text);

    QLineEdit *m_pNameEdit = nullptr;
    QLineEdit *m_pStayEdit = nullptr;
    CVideoWnd *m_pVideoWnd = nullptr;
    CDeviceTreeWidget *m_pDeviceTree = nullptr;
    CVToolBtnPanel *m_pSplitPanel = nullptr;
    QToolButton *m_pContinue = nullptr;
    QToolButton *m_pSave = nullptr;
    QToolButton *m_pCancel = nullptr;
    int m_nTargetProjectId = -1;
    int m_nGroupId = 0;
    tagTulmo_ProjectInfo m_project;
    NumberFields m_numbers{this};
};
