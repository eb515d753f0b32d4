#pragma once
// What the toolkit says while it reads style sheets. It reads a rule's values only when a widget
// the rule selects is polished, so a value it cannot read stays silent until such a widget
// shows; styleSheetWarnings reads every rule's values at once.
#include <QApplication>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>

namespace tarvik::test {

// Keeps every warning (and worse) the toolkit gives while it lives.
class WarningCatcher
{
public:
    WarningCatcher()
        : m_previous(qInstallMessageHandler(&keep))
    {
        kept().clear();
    }
    ~WarningCatcher() { qInstallMessageHandler(m_previous); }
    WarningCatcher(const WarningCatcher &) = delete;
    WarningCatcher &operator=(const WarningCatcher &) = delete;

    QStringList warnings() const { return kept(); }

private:
    static QStringList &kept()
    {
        static QStringList list;
        return list;
    }
    static void keep(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        if (type != QtDebugMsg && type != QtInfoMsg)
            kept() << text;
    }
    QtMessageHandler m_previous;
};

// The warnings of reading `sheet`: given to the application with a widget polished under it (a
// rule the toolkit cannot read at all), and each rule's declarations given to a widget of its
// own, so that every value is read whichever widgets the rule selects.
inline QStringList styleSheetWarnings(const QString &sheet)
{
    QString text = sheet;
    text.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
    WarningCatcher catcher;
    const QString before = qApp->styleSheet();
    qApp->setStyleSheet(text);
    {
        QWidget probe;
        probe.ensurePolished();
    }
    qApp->setStyleSheet(before);
    const QRegularExpression rule(QStringLiteral("([^{}]*)\\{([^{}]*)\\}"));
    for (auto it = rule.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        QWidget probe;
        probe.setStyleSheet(QStringLiteral("QWidget { %1 }").arg(match.captured(2)));
        probe.ensurePolished();
    }
    return catcher.warnings();
}

} // namespace tarvik::test
