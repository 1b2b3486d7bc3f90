// The string view answered by the XML stream readers.
#ifndef QSTRINGSUBSET_H
#define QSTRINGSUBSET_H

#include <QtCore/QString>
#include <QtCore/QStringView>

// A non-owning view of UTF-16 text inside a stream reader's buffers. It is
// valid until the reader advances or is destroyed; convert it to QString to
// keep it longer. Equality with a QString ignores case, because the documents
// of the suite match element names without regard to case; equality with a
// Latin-1 literal is exact.
class QStringSubset
{
public:
    constexpr QStringSubset() noexcept = default;
    constexpr QStringSubset(const QChar *data, qsizetype size) noexcept
        : m_size(data ? size : 0), m_data(size > 0 ? data : nullptr)
    {
    }
    QStringSubset(QStringView view) noexcept
        : QStringSubset(view.data(), view.size())
    {
    }
    QStringSubset(const QString &string) noexcept
        : QStringSubset(string.constData(), string.size())
    {
    }

    constexpr qsizetype size() const noexcept { return m_size; }
    constexpr qsizetype length() const noexcept { return m_size; }
    constexpr const QChar *data() const noexcept { return m_data; }
    constexpr bool isEmpty() const noexcept { return m_size == 0; }
    constexpr bool isNull() const noexcept { return m_data == nullptr; }

    constexpr QStringView view() const noexcept { return QStringView(m_data, m_size); }
    constexpr operator QStringView() const noexcept { return view(); }
    QString toString() const { return view().toString(); }
    operator QString() const { return toString(); }

    friend bool operator==(const QStringSubset &lhs, const QString &rhs) noexcept
    {
        return QtPrivate::compareStrings(lhs.view(), QStringView(rhs), Qt::CaseInsensitive) == 0;
    }
    friend bool operator==(const QString &lhs, const QStringSubset &rhs) noexcept { return rhs == lhs; }
    friend bool operator!=(const QStringSubset &lhs, const QString &rhs) noexcept { return !(lhs == rhs); }
    friend bool operator!=(const QString &lhs, const QStringSubset &rhs) noexcept { return !(rhs == lhs); }

    friend bool operator==(const QStringSubset &lhs, QLatin1String rhs) noexcept
    {
        return QtPrivate::compareStrings(lhs.view(), rhs, Qt::CaseSensitive) == 0;
    }
    friend bool operator==(QLatin1String lhs, const QStringSubset &rhs) noexcept { return rhs == lhs; }
    friend bool operator!=(const QStringSubset &lhs, QLatin1String rhs) noexcept { return !(lhs == rhs); }
    friend bool operator!=(QLatin1String lhs, const QStringSubset &rhs) noexcept { return !(rhs == lhs); }

private:
    // Same layout as QStringView: size first, then the pointer.
    qsizetype m_size = 0;
    const QChar *m_data = nullptr;
};

Q_DECLARE_TYPEINFO(QStringSubset, Q_PRIMITIVE_TYPE);

#endif // QSTRINGSUBSET_H
