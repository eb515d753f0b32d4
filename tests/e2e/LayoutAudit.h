#pragma once
// Geometry checks over a window as the operator sees it: texts wider or taller than their
// room, visible children outside their parent, siblings lying over each other, buttons with
// neither text nor picture, window titles that are class names, and pictures the code or the
// style sheet names that the built skin lacks.
#include <QSet>
#include <QString>
#include <QStringList>

class QWidget;

namespace tarvik::test {

class LayoutAudit
{
public:
    // Every fault found below (and including) root, one line each.
    QStringList check(QWidget *root) const;

    // Widgets that float over their siblings by design, by class or object name.
    void allowOverlap(const QString &classOrName) { m_floating.insert(classOrName); }
    // Widgets that stick out of their parent by design (a tab's close button sits at y -1).
    void allowOutside(const QString &classOrName) { m_outside.insert(classOrName); }
    // Texts the system elides or scrolls on purpose.
    void allowClipped(const QString &classOrName) { m_clipped.insert(classOrName); }

    // A readable name: the chain of class#objectName from the window down.
    static QString describe(const QWidget *widget);

    // Picture paths below the skin folder that the sources or the style sheet name and the skin
    // folder lacks. Sources are C++ files below sourceDir.
    static QStringList missingPictures(const QString &sourceDir, const QString &skinDir);

private:
    bool matches(const QSet<QString> &names, const QWidget *widget) const;
    void checkText(const QWidget *widget, QStringList &faults) const;
    void checkChildren(const QWidget *parent, QStringList &faults) const;
    void checkPicture(const QWidget *widget, QStringList &faults) const;

    QSet<QString> m_floating;
    QSet<QString> m_outside;
    QSet<QString> m_clipped;
};

// A window title that is only a class name or a form's default.
bool isPlaceholderTitle(const QWidget *window);

} // namespace tarvik::test
