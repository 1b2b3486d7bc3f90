#ifndef RIBBONPROGRESSBAR_H
#define RIBBONPROGRESSBAR_H

#include "orvaneribbon_global.h"

#include <QtCore/QObject>
#include <QtWidgets/QProgressBar>

class RibbonProgressBarPrivate;
class RibbonProgressOperationPrivate;

// The empty base of an application's job data; the operation hands it
// through and never copies, owns or deletes it.
class ORVANE_RIBBON_EXPORT RibbonProgressData
{
public:
    RibbonProgressData() = default;
    RibbonProgressData(const RibbonProgressData &) {}
    RibbonProgressData &operator=(const RibbonProgressData &) { return *this; }
    virtual ~RibbonProgressData();
};

// A slim progress bar without text, a third of a text line high. Any thread
// may set its value through setValueSafe; values from other threads are
// coalesced, so that only the latest one waits for the bar's thread.
class ORVANE_RIBBON_EXPORT RibbonProgressBar : public QProgressBar
{
    Q_OBJECT
public:
    explicit RibbonProgressBar(QWidget *parent = nullptr);
    ~RibbonProgressBar() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public Q_SLOTS:
    void setValueSafe(int value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    friend class RibbonProgressOperation;
    friend class RibbonProgressOperationPrivate;
    ORV_DECLARE_PRIVATE(RibbonProgressBar)
    RibbonProgressBarPrivate *orv_d_ptr;
    Q_DISABLE_COPY(RibbonProgressBar)
};

// Runs one job on a worker thread of its own: execute is emitted there (a
// receiver connected with Qt::DirectConnection does the work), completed is
// emitted in the operation's thread once the worker has ended. The job
// reports progress with setValueSafe and polls isStopRequested.
class ORVANE_RIBBON_EXPORT RibbonProgressOperation : public QObject
{
    Q_OBJECT
public:
    explicit RibbonProgressOperation(QObject *parent = nullptr);
    // Asks a running job to stop and waits until it has.
    ~RibbonProgressOperation() override;

    // False while a job runs. A completion of the previous job that is still
    // on its way is delivered first.
    bool start(RibbonProgressData *data, RibbonProgressBar *progressBar);
    // Asks the job to stop and waits up to msecs (-1: without limit) for the
    // worker to end; true when no worker runs any more. The worker thread is
    // never terminated.
    bool stop(int msecs = 5000);
    bool isRunning() const;
    // Thread-safe; for the job to poll.
    bool isStopRequested() const;
    // Thread-safe: sets the value of the running job's bar, and does nothing
    // once that bar has been deleted.
    void setValueSafe(int value);

Q_SIGNALS:
    void execute(RibbonProgressData *data, RibbonProgressBar *progressBar);
    void completed(RibbonProgressData *data);

private:
    friend class RibbonProgressOperationPrivate;
    RibbonProgressOperationPrivate *orv_d_ptr;
    Q_DISABLE_COPY(RibbonProgressOperation)
};

#endif // RIBBONPROGRESSBAR_H
