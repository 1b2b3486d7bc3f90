// Small timing harness shared by the benchmarks.
//
// Benchmarks are Qt Test classes; each compares one of our operations with a
// named peer (a Qt class doing the same work) measured in the same process run,
// and prints the ratio, so the figure does not depend on the machine.
#ifndef ORVANEBENCH_H
#define ORVANEBENCH_H

#include <QtCore/QElapsedTimer>
#include <QtCore/QString>
#include <QtCore/QTextStream>

#include <algorithm>
#include <vector>

namespace OrvaneBench {

// Runs fn repeatedly for at least minMs per sample and returns the median
// nanoseconds per call over the given number of samples.
template <typename Fn>
double nsPerCall(Fn &&fn, int samples = 5, qint64 minMs = 200)
{
    fn(); // warm caches and lazy initialisation
    std::vector<double> results;
    results.reserve(samples);
    for (int s = 0; s < samples; ++s) {
        QElapsedTimer timer;
        qint64 calls = 0;
        timer.start();
        do {
            fn();
            ++calls;
        } while (timer.elapsed() < minMs);
        results.push_back(double(timer.nsecsElapsed()) / double(calls));
    }
    std::nth_element(results.begin(), results.begin() + samples / 2, results.end());
    return results[samples / 2];
}

// Times a single run of fn, each after an untimed setup (for operations too
// long to repeat, or that must start from the same state), median of samples.
template <typename Setup, typename Fn>
double nsOnceAfter(Setup &&setup, Fn &&fn, int samples = 3)
{
    std::vector<double> results;
    for (int s = 0; s < samples; ++s) {
        setup();
        QElapsedTimer timer;
        timer.start();
        fn();
        results.push_back(double(timer.nsecsElapsed()));
    }
    std::nth_element(results.begin(), results.begin() + samples / 2, results.end());
    return results[samples / 2];
}

// Times a single run of fn (for operations too long to repeat), median of samples.
template <typename Fn>
double nsOnce(Fn &&fn, int samples = 3)
{
    return nsOnceAfter([] {}, fn, samples);
}

inline QString formatNs(double ns)
{
    if (ns >= 1e9)
        return QString::number(ns / 1e9, 'f', 3) + QLatin1String(" s");
    if (ns >= 1e6)
        return QString::number(ns / 1e6, 'f', 3) + QLatin1String(" ms");
    if (ns >= 1e3)
        return QString::number(ns / 1e3, 'f', 3) + QLatin1String(" us");
    return QString::number(ns, 'f', 1) + QLatin1String(" ns");
}

// Prints "<case>: ours X, <peer> Y, ratio ours/peer R (goal G)".
// A ratio below 1 means ours is faster.
inline double report(const QString &name, double oursNs, const QString &peer, double peerNs,
                     const QString &goal = QString())
{
    const double ratio = peerNs > 0 ? oursNs / peerNs : 0.0;
    QTextStream out(stdout);
    out << "RESULT " << name << ": ours " << formatNs(oursNs) << ", " << peer << ' '
        << formatNs(peerNs) << ", ratio ours/peer " << QString::number(ratio, 'f', 3);
    if (!goal.isEmpty())
        out << " (goal " << goal << ')';
    out << Qt::endl;
    return ratio;
}

} // namespace OrvaneBench

#endif // ORVANEBENCH_H
