#pragma once
// The decoder wall page: the decoders and cameras as trees in a drawer, the video wall of the
// chosen scheme, the scheme box and the New, Modify, Delete and Save buttons, and the display
// box of a decoder opened from its box or its tree row.
#include <QPointer>
#include <memory>

#include "CDecoderDisplayBox.h"
#include "CXmlDecoderPreProgramManager.h"
#include "widgets/CDropWidget.h"

class CDrawerBox;
class CMyFilterTreeView;
class QAction;
class QComboBox;
class QGraphicsView;
class QLabel;
class QToolButton;
class QTreeWidgetItem;
class QStandardItem;
class QTVWallScene;

class CDecCofingPanel : public CDropWidget
{
    Q_OBJECT
public:
    explicit CDecCofingPanel(QWidget *parent = nullptr);
    ~CDecCofingPanel() override;

    // Whether a scheme of the store has exactly this name.
    bool getSechemeNameExisting(QString name);
    void createTree();
    void updatePreProgram();
    void updateLayout() {}
    void cloneItem(QTreeWidgetItem *, QStandardItem *) {}

    void setVisible(bool visible) override;

    CXmlDecoderPreProgramManager *store() const { return m_store.get(); }
    QTVWallScene *scene() const { return m_scene; }
    QGraphicsView *view() const { return m_view; }
    QComboBox *schemeBox() const { return m_comboBox; }
    CDrawerBox *drawer() const { return m_drawer; }
    CMyFilterTreeView *decoderTree() const { return m_decoderTree; }
    CMyFilterTreeView *cameraTree() const { return m_cameraTree; }
    QToolButton *newButton() const { return m_btnNew; }
    QToolButton *modifyButton() const { return m_btnModify; }
    QToolButton *deleteButton() const { return m_btnDelete; }
    QToolButton *saveButton() const { return m_btnSave; }
    CDecoderDisplayBox *displayBox() const { return m_box; }
    PREPROGRAM *currentScheme() const { return m_current; }
    bool isEditing() const { return m_editing; }
    bool isUnsaved() const { return m_unsaved; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void onTreeItemPressed(QTreeWidgetItem *) {}
    void onTreeDecoderShow();
    void onRemoveWnd();
    void onMenuTriggered(QAction *action);
    void onNewScheme();
    void onModify(bool bModify);
    void onModify() { onModify(true); }
    void onRemoveScheme();
    void onSaveLayout() {}
    void onSavePreProgram(bool bHandle);
    void onSavePreProgram() { onSavePreProgram(true); }
    void onComboScheme(int nIndex);
    void onShowDecoderDisplay(long decId);
    void onShowDecRightMenu(long decId, int nAuto);
    void onShowDecRightMenu(long decId) { onShowDecRightMenu(decId, 1); }

private:
    // Writes the store; false (and the notice) when it could not be saved.
    bool saveStore();
    void showSaveFailure();
    PREPROGRAM *schemeAt(int index) const;

    std::unique_ptr<CXmlDecoderPreProgramManager> m_store;
    QTVWallScene *m_scene = nullptr;
    CMyFilterTreeView *m_decoderTree = nullptr;
    CMyFilterTreeView *m_cameraTree = nullptr;
    QPointer<CDecoderDisplayBox> m_box;
    PREPROGRAM *m_current = nullptr;
    long m_menuDecoder = -1;
    bool m_unsaved = false;
    bool m_editing = false;
    bool m_newScheme = false;

    CDrawerBox *m_drawer;
    QWidget *m_top;
    QLabel *m_lbScheme;
    QComboBox *m_comboBox;
    QGraphicsView *m_view;
    QWidget *m_bottom;
    QToolButton *m_btnNew;
    QToolButton *m_btnModify;
    QToolButton *m_btnDelete;
    QToolButton *m_btnSave;
};
