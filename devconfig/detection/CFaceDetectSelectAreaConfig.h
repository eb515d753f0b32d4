#pragma once
#include <QString>
#include <memory>

#include "CAreaDrawDialog.h"

namespace Ui {
class CFaceDetectSelectAreaConfig;
}

// The face detection area of one channel, dragged as one rectangle over a picture of it. The
// dialog keeps its own copy of the rectangle: what is drawn and taken with OK stays there until
// the face detection tab loads the record's rectangle again; Cancel drops it.
class CFaceDetectSelectAreaConfig : public CAreaDrawDialog
{
    Q_OBJECT
public:
    explicit CFaceDetectSelectAreaConfig(QWidget *parent = nullptr);
    ~CFaceDetectSelectAreaConfig() override;

    Ui::CFaceDetectSelectAreaConfig *form() const { return m_pUi; }
    const tagTulmo_FaceRect &faceRect() const { return *m_pFaceRect; }

    // A null rectangle keeps the copy; the path is stored either way and, when not empty, loaded
    // at once while the dialog is shown.
    void initFaceInfo(tagTulmo_FaceRect *rect, QString path);
    void getFaceInfo(tagTulmo_FaceRect *rect);

public slots:
    void onOK();
    void onCancel();

private:
    Ui::CFaceDetectSelectAreaConfig *m_pUi;
    std::unique_ptr<tagTulmo_FaceRect> m_pFaceRect;
};
