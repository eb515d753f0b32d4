#pragma once
#include <QIcon>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;

// A titled row of large picture buttons with a tip line that names the button under the mouse.
class CButtonPanel : public QWidget
{
    Q_OBJECT
public:
    explicit CButtonPanel(QWidget *parent = nullptr);

    // Adds one picture button; id -1 takes the next number of a counter shared by all panels.
    // The pictures come from name; icon is not used. Returns the number given.
    int appendButton(const QString &text, const QString &tip, const QIcon &icon, int id, QSize size,
                     const QString &name);
    void setTitle(const QString &title);
    void setButtonHiden(int id, bool hidden);

    QString tipText() const;
    // How wide the row is with its shown tiles side by side and no gap between them: narrower,
    // the tiles would overlap.
    int tilesWidth() const;
    QAbstractButton *button(int id) const;
    // The caption a button text gets: a line break before the first blank from the sixth
    // character on, for texts longer than 12 characters.
    static QString wrappedCaption(const QString &text);

signals:
    void btnClicked(int id);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QButtonGroup *m_pGroup;
    QHBoxLayout *m_pButtonRow;
    QGroupBox *m_pBox;
    QLabel *m_pTip;
    QFrame *m_pFiller;

    static int s_nNextId;
};
