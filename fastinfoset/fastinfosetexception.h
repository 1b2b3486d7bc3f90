// Exceptions raised inside the Fast Infoset codec.
#ifndef FASTINFOSETEXCEPTION_H
#define FASTINFOSETEXCEPTION_H

#include <QtCore/QException>
#include <QtCore/QString>

#include "fastinfoset.h"

// Every failure inside the codec is one of these. The stream classes turn
// them into error() and errorString(); only accessor misuse on the reader
// reaches the caller as an exception.
class ORVANE_FASTINFOSET_EXPORT FastInfosetException : public QException
{
public:
    FastInfosetException(FastInfoset::ErrorCode code, const QString &message);
    FastInfosetException(const FastInfosetException &other);
    ~FastInfosetException() override;

    // The code and the text live in the fields; what() carries neither.
    const char *what() const noexcept override;
    FastInfosetException *clone() const override;

    qint32 code;
    QString message;
};

class ORVANE_FASTINFOSET_EXPORT FastInfosetMiscError : public FastInfosetException
{
public:
    explicit FastInfosetMiscError(const QString &message);
    FastInfosetMiscError(const FastInfosetMiscError &other) = default;
};

class ORVANE_FASTINFOSET_EXPORT FastInfosetIllegalArgumentError : public FastInfosetException
{
public:
    explicit FastInfosetIllegalArgumentError(const QString &message);
    FastInfosetIllegalArgumentError(const FastInfosetIllegalArgumentError &other) = default;
};

class ORVANE_FASTINFOSET_EXPORT FastInfosetNotImplementedError : public FastInfosetException
{
public:
    FastInfosetNotImplementedError();
    FastInfosetNotImplementedError(const FastInfosetNotImplementedError &other) = default;
};

class ORVANE_FASTINFOSET_EXPORT FastInfosetNotSupportedError : public FastInfosetException
{
public:
    explicit FastInfosetNotSupportedError(const QString &message);
    FastInfosetNotSupportedError(const FastInfosetNotSupportedError &other) = default;
};

class ORVANE_FASTINFOSET_EXPORT FastInfosetIllegalStateError : public FastInfosetException
{
public:
    explicit FastInfosetIllegalStateError(const QString &message);
    FastInfosetIllegalStateError(const FastInfosetIllegalStateError &other) = default;
};

class ORVANE_FASTINFOSET_EXPORT FastInfosetEncodingAlgorithmError : public FastInfosetException
{
public:
    explicit FastInfosetEncodingAlgorithmError(const QString &message);
    FastInfosetEncodingAlgorithmError(const FastInfosetEncodingAlgorithmError &other) = default;
};

#endif // FASTINFOSETEXCEPTION_H
