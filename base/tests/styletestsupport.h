// Helpers shared by the style engine's tests: a style whose private part
// opens its protected members, stand-ins for widget classes of the other
// libraries, inline configuration documents and off-screen rendering.
#ifndef STYLETESTSUPPORT_H
#define STYLETESTSUPPORT_H

#include "commonstyle.h"
#include "commonstyle_p.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

// A widget whose class name is one the style recognises by QObject::inherits.
#define ORVANE_STYLE_STAND_IN(Name)                                                                \
    class Name : public QWidget                                                                    \
    {                                                                                              \
        Q_OBJECT                                                                                   \
    public:                                                                                        \
        using QWidget::QWidget;                                                                    \
    };

// The engine's protected members, for the tests.
class OpenStylePrivate : public CommonStylePrivate
{
public:
    using CommonStylePrivate::doTimer;
    using CommonStylePrivate::findAnimation;
    using CommonStylePrivate::getCachedPixmap;
    using CommonStylePrivate::gridHeaderSectionLayout;
    using CommonStylePrivate::scale;
    using CommonStylePrivate::sourceRectImage;
    using CommonStylePrivate::startAnimation;
    using CommonStylePrivate::stopAnimation;

    // An orvane engine stands for an application style's private part.
    explicit OpenStylePrivate(bool orvaneStyle = false)
        : orvane(orvaneStyle)
    {
    }

    const bool orvane;
    bool isOrvaneStyle() const override { return orvane; }
};

// A CommonStyle over the given base (Fusion when none) with an open engine.
// An orvane engine stands for an application style: it falls back to
// QCommonStyle and loads no default configuration.
class TestStyle : public CommonStyle
{
public:
    explicit TestStyle(QStyle *base = nullptr)
        : TestStyle(new OpenStylePrivate, base)
    {
    }

    TestStyle(OpenStylePrivate *engine, QStyle *base)
        : CommonStyle(*engine)
    {
        setBaseStyle(base != nullptr ? base : QStyleFactory::create(QStringLiteral("Fusion")));
    }

    OpenStylePrivate &engine() { return static_cast<OpenStylePrivate &>(orv_d()); }
    const OpenStylePrivate &engine() const { return static_cast<const OpenStylePrivate &>(orv_d()); }
};

// A plain CommonStyle (its engine is CommonStylePrivate itself, the case the
// entry points' fast paths serve) with its engine exposed.
class PlainStyle : public CommonStyle
{
public:
    explicit PlainStyle(QStyle *base = nullptr)
        : CommonStyle(base != nullptr ? base : QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }
    CommonStylePrivate &engine() { return orv_d(); }
};

// Writes STYLE 1.0 documents into temporary folders that live as long as it.
class StyleDocuments
{
public:
    // The folder (with a trailing separator) of a new styleconfig.xml.
    QString write(const QString &content)
    {
        auto dir = std::make_shared<QTemporaryDir>();
        m_dirs.push_back(dir);
        QFile file(dir->filePath(QStringLiteral("styleconfig.xml")));
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE STYLE>\n<STYLE version=\"1.0\">\n");
        file.write(content.toUtf8());
        file.write("\n</STYLE>\n");
        return dir->path() + QLatin1Char('/');
    }

    // A file in a folder of its own, for images a document names by path.
    QString file(const QString &name, const QImage &image)
    {
        auto dir = std::make_shared<QTemporaryDir>();
        m_dirs.push_back(dir);
        const QString path = dir->filePath(name);
        return image.save(path) ? path : QString();
    }

private:
    std::vector<std::shared_ptr<QTemporaryDir>> m_dirs;
};

inline QImage renderImage(const QSize &size, const std::function<void(QPainter *)> &paint,
                          const QColor &ground = Qt::white)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(ground);
    QPainter painter(&image);
    paint(&painter);
    painter.end();
    return image;
}

// Unexpected warnings fail the test; the offscreen platform's notice that
// it cannot pass size hints to a window system is harmless.
inline void failOnUnexpectedWarnings()
{
    QTest::failOnWarning(
        QRegularExpression(QStringLiteral("^(?!This plugin does not support propagateSizeHints\\(\\)).*")));
}

#endif // STYLETESTSUPPORT_H
