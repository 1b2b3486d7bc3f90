/*
 * Carries a codec failure as an error code plus a text, with one subclass per kind of failure. The
 * subclasses add no data: their constructors fix the code and pass the text on, so a handler for
 * the base class can tell the kinds apart by code alone.
 */
#include "fastinfosetexception.h"

FastInfosetException::FastInfosetException(FastInfoset::ErrorCode code, const QString &message)
    : code(code), message(message)
{
}

FastInfosetException::FastInfosetException(const FastInfosetException &other)
    : QException(other), code(other.code), message(other.message)
{
}

FastInfosetException::~FastInfosetException() = default;

const char *FastInfosetException::what() const noexcept
{
    // The literal has static storage, so the pointer stays valid after the exception is gone.
    return "Unknown exception";
}

FastInfosetException *FastInfosetException::clone() const
{
    // A heap copy that the caller must delete. It is of the base class, so code is what still
    // tells the kind of failure.
    return new FastInfosetException(FastInfoset::ErrorCode(code), message);
}

FastInfosetMiscError::FastInfosetMiscError(const QString &message)
    : FastInfosetException(FastInfoset::FSIMiscError, message)
{
}

FastInfosetIllegalArgumentError::FastInfosetIllegalArgumentError(const QString &message)
    : FastInfosetException(FastInfoset::FSIIllegalArgumentError, message)
{
}

FastInfosetNotImplementedError::FastInfosetNotImplementedError()
    : FastInfosetException(FastInfoset::FSINotImplementedError, QStringLiteral("Operation is not implemented."))
{
}

FastInfosetNotSupportedError::FastInfosetNotSupportedError(const QString &message)
    : FastInfosetException(FastInfoset::FSINotSupportedError, message)
{
}

FastInfosetIllegalStateError::FastInfosetIllegalStateError(const QString &message)
    : FastInfosetException(FastInfoset::FSIIllegalStateError, message)
{
}

FastInfosetEncodingAlgorithmError::FastInfosetEncodingAlgorithmError(const QString &message)
    : FastInfosetException(FastInfoset::FSIEncodingAlgorithmError, message)
{
}
