#include "ribbonprogressbar.h"

#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>
#include <QtCore/QPointer>
#include <QtCore/QThread>
#include <QtGui/QPainter>
#include <QtWidgets/QStyleOptionProgressBar>

#include <atomic>
#include <memory>

RibbonProgressData::~RibbonProgressData() = default;

// What a bar shares with the threads that set its value: it outlives the
// bar, which clears the pointer under the lock before it goes.
struct RibbonProgressChannel
{
    QMutex mutex;
    RibbonProgressBar *bar = nullptr;
    std::atomic<int> latest{ 0 };
    std::atomic<bool> pending{ false };

    void post(int value);
};

class RibbonProgressBarPrivate
{
public:
    std::shared_ptr<RibbonProgressChannel> m_channel = std::make_shared<RibbonProgressChannel>();
};

void RibbonProgressChannel::post(int value)
{
    latest.store(value, std::memory_order_release);
    // One queued update at a time; it applies whatever value is latest when
    // it runs, so a flood of values costs one event per turn of the loop.
    if (pending.exchange(true, std::memory_order_acq_rel))
        return;
    QMutexLocker lock(&mutex);
    if (bar == nullptr)
        return;
    RibbonProgressBar *target = bar;
    QMetaObject::invokeMethod(
        target,
        [this, target]() {
            pending.store(false, std::memory_order_release);
            target->QProgressBar::setValue(latest.load(std::memory_order_acquire));
        },
        Qt::QueuedConnection);
}

RibbonProgressBar::RibbonProgressBar(QWidget *parent)
    : QProgressBar(parent)
    , orv_d_ptr(new RibbonProgressBarPrivate)
{
    orv_d().m_channel->bar = this;
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

RibbonProgressBar::~RibbonProgressBar()
{
    {
        QMutexLocker lock(&orv_d().m_channel->mutex);
        orv_d().m_channel->bar = nullptr;
    }
    delete orv_d_ptr;
}

void RibbonProgressBar::setValueSafe(int value)
{
    if (thread() == QThread::currentThread()) {
        orv_d().m_channel->latest.store(value, std::memory_order_release);
        QProgressBar::setValue(value);
        return;
    }
    orv_d().m_channel->post(value);
}

QSize RibbonProgressBar::sizeHint() const
{
    QSize size = QProgressBar::sizeHint();
    size.setHeight(fontMetrics().height() / 3);
    return size;
}

QSize RibbonProgressBar::minimumSizeHint() const
{
    return sizeHint();
}

void RibbonProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    option.text = QString();
    option.textVisible = false;
    // Slim also where a layout gives it more height (a status bar's row).
    const int slim = qMin(option.rect.height(), sizeHint().height());
    option.rect.setTop(option.rect.top() + (option.rect.height() - slim) / 2);
    option.rect.setHeight(slim);
    style()->drawControl(QStyle::CE_ProgressBar, &option, &painter, this);
}

// --- RibbonProgressOperation ---

class RibbonProgressOperationPrivate : public QThread
{
public:
    explicit RibbonProgressOperationPrivate(RibbonProgressOperation *operation)
        : QThread(nullptr)
        , m_owner(operation)
    {
    }

    void finishRun(quint64 run);

    RibbonProgressOperation *m_owner;
    RibbonProgressBar *m_bar = nullptr;
    RibbonProgressData *m_data = nullptr;
    std::shared_ptr<RibbonProgressChannel> m_channel;
    std::atomic<bool> m_stopRequested{ false };
    // The run started last, and whether its completion was delivered.
    quint64 m_run = 0;
    bool m_completed = true;

protected:
    void run() override;
};

void RibbonProgressOperationPrivate::run()
{
    Q_EMIT m_owner->execute(m_data, m_bar);
    const quint64 run = m_run;
    // Tagged with its run, so that a late completion never finishes a later run.
    QMetaObject::invokeMethod(
        this, [this, run]() { finishRun(run); }, Qt::QueuedConnection);
}

void RibbonProgressOperationPrivate::finishRun(quint64 run)
{
    if (run != m_run || m_completed)
        return;
    // run() has returned; the thread is about to end.
    wait();
    m_completed = true;
    RibbonProgressData *data = m_data;
    QPointer<RibbonProgressOperation> guard(m_owner);
    Q_EMIT m_owner->completed(data);
    if (guard.isNull() || run != m_run)
        return;
    m_data = nullptr;
    m_bar = nullptr;
    m_channel.reset();
}

RibbonProgressOperation::RibbonProgressOperation(QObject *parent)
    : QObject(parent)
    , orv_d_ptr(new RibbonProgressOperationPrivate(this))
{
}

RibbonProgressOperation::~RibbonProgressOperation()
{
    RibbonProgressOperationPrivate *d = orv_d_ptr;
    d->m_stopRequested.store(true);
    d->wait();
    // A completion still on its way is dropped with the thread object.
    orv_d_ptr = nullptr;
    delete d;
}

bool RibbonProgressOperation::start(RibbonProgressData *data, RibbonProgressBar *progressBar)
{
    RibbonProgressOperationPrivate *d = orv_d_ptr;
    if (d->isRunning())
        return false;
    if (!d->m_completed) {
        // The previous job has ended but its completion is still queued:
        // deliver it now, with that job's data.
        QPointer<RibbonProgressOperation> guard(this);
        d->finishRun(d->m_run);
        if (guard.isNull() || d->isRunning())
            return false;
    }
    d->m_data = data;
    d->m_bar = progressBar;
    d->m_channel = progressBar != nullptr ? progressBar->orv_d().m_channel : nullptr;
    d->m_stopRequested.store(false);
    ++d->m_run;
    d->m_completed = false;
    d->start(QThread::InheritPriority);
    return true;
}

bool RibbonProgressOperation::stop(int msecs)
{
    RibbonProgressOperationPrivate *d = orv_d_ptr;
    if (!d->isRunning())
        return true;
    d->m_stopRequested.store(true);
    return msecs < 0 ? d->wait() : d->wait(QDeadlineTimer(msecs));
}

bool RibbonProgressOperation::isRunning() const
{
    return orv_d_ptr->isRunning();
}

bool RibbonProgressOperation::isStopRequested() const
{
    return orv_d_ptr->m_stopRequested.load();
}

void RibbonProgressOperation::setValueSafe(int value)
{
    // Set before the worker started and cleared only after it has ended.
    if (const std::shared_ptr<RibbonProgressChannel> &channel = orv_d_ptr->m_channel)
        channel->post(value);
}
