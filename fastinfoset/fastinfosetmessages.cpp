/*
 * Builds the codec's message texts and throws the exception class that matches the helper called,
 * so the choice of helper, not of text, decides the error code a handler sees.
 */
#include "fastinfosetmessages_p.h"

namespace FastInfosetRaise {

QString message(const char *text, const QString &detail)
{
    QString result = QStringLiteral("FastInfoset::ErrorCode: ");
    result += QLatin1String(text);
    // Joined without a separator, so a text that takes a detail must end in its own colon and
    // space.
    result += detail;
    return result;
}

void misc(const char *text, const QString &detail)
{
    throw FastInfosetMiscError(message(text, detail));
}

void illegalArgument(const char *text, const QString &detail)
{
    throw FastInfosetIllegalArgumentError(message(text, detail));
}

void notImplemented()
{
    throw FastInfosetNotImplementedError();
}

void notSupported(const char *text, const QString &detail)
{
    throw FastInfosetNotSupportedError(message(text, detail));
}

void illegalState(const char *text, const QString &detail)
{
    throw FastInfosetIllegalStateError(message(text, detail));
}

void algorithm(const char *text, const QString &detail)
{
    throw FastInfosetEncodingAlgorithmError(message(text, detail));
}

} // namespace FastInfosetRaise
