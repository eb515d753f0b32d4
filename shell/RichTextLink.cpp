#include "RichTextLink.h"

#include <QUrl>

namespace tarvik {

QString richTextLink(const QString &address, const QString &text)
{
    const QString shown = text.toHtmlEscaped();
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return shown;
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(QString::fromLatin1(url.toEncoded()).toHtmlEscaped(), shown);
}

} // namespace tarvik
