#pragma once
#include <QWidget>

class HintLineEdit;
class IconButton;

// Filter field with a clear button that fades in while the field holds text.
class FilterWidget : public QWidget
{
    Q_OBJECT
public:
    enum LayoutMode {
        LayoutAlignRight = 0, // an expanding space before the field
        LayoutAlignNone = 1,  // the field fills the width
    };

    FilterWidget(QWidget *parent = nullptr, LayoutMode mode = LayoutAlignRight);

    QString text() const;
    void setText(const QString &text);
    void setFixedHeight(int h);
    bool refuseFocus() const;
    void setRefuseFocus(bool on);

    HintLineEdit *editor() const { return m_editor; }
    IconButton *clearButton() const { return m_button; }

signals:
    void filterChanged(const QString &text);

public slots:
    void reset();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void checkButton(const QString &text);

private:
    HintLineEdit *m_editor;
    IconButton *m_button;
    int m_buttonWidth = 0;
    QString m_oldText;
};
