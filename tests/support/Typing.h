#pragma once
// Text typed into an edit key by key, as the operator does it, so that the edit's validator and
// its textEdited signal run.
#include <QLineEdit>
#include <QString>
#include <QTest>

namespace tarvik::test {

// Replaces the edit's text; an empty text clears it.
inline void typeText(QLineEdit *edit, const QString &keys)
{
    edit->setFocus();
    edit->selectAll();
    if (keys.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(edit, keys);
}

} // namespace tarvik::test
