/*
 * Fits a polynomial to points by least squares. polynomialFit sums powers of x into the normal
 * equations, and ChartMatrix::solve reduces them by elimination and back substitution. solve
 * overwrites the matrix and the right side, so both must be filled again before another call. A
 * failed fit returns false and leaves the coefficient list empty.
 */
#include "chartmatrix_p.h"

#include <cmath>

// A size of 0 or less does not shrink the vector: existing elements are refilled and the size
// stays.
void ChartVector::resize(int size, double fill)
{
    if (size > 0) {
        m_size = size;
        m_elements.assign(size_t(size), fill);
    } else if (!m_elements.empty()) {
        std::fill(m_elements.begin(), m_elements.end(), fill);
    }
}

void ChartVector::release()
{
    m_elements.clear();
    m_elements.shrink_to_fit();
}

ChartMatrix::~ChartMatrix()
{
    release();
}

void ChartMatrix::resize(int rows, int columns, double fill)
{
    if (rows > 0 && columns > 0) {
        m_rows = rows;
        m_columns = columns;
        m_elements.assign(size_t(rows) * size_t(columns), fill);
    } else if (!m_elements.empty()) {
        std::fill(m_elements.begin(), m_elements.end(), fill);
    }
}

void ChartMatrix::release()
{
    m_elements.clear();
    m_elements.shrink_to_fit();
}

bool ChartMatrix::solve(ChartVector &rightSide, ChartVector &solution)
{
    solution.release();
    const int n = m_rows;
    // release leaves the stored dimensions unchanged, so the element storage is tested as well as
    // the sizes.
    if (m_elements.empty() || n != m_columns || n != rightSide.size() || !rightSide.isAllocated())
        return false;

    for (int i = 0; i < n; ++i) {
        if (at(i, i) != 0.0)
            continue;
        for (int j = 0; j < n; ++j) {
            // Row j helps only if it puts a non-zero value on the diagonal of row i and receives
            // one on its own. For rows (0, 1) and (1, 0) the swap gives the identity.
            if (j == i || at(j, i) == 0.0 || at(i, j) == 0.0)
                continue;
            for (int c = 0; c < n; ++c)
                std::swap(at(i, c), at(j, c));
            std::swap(rightSide[i], rightSide[j]);
            break;
        }
    }

    for (int i = 0; i < n - 1; ++i) {
        for (int j = i + 1; j < n; ++j) {
            // No rows are exchanged during elimination, so a pivot that becomes zero here ends the
            // solve.
            if (at(i, i) == 0.0)
                return false;
            const double f = at(j, i) / at(i, i);
            for (int c = i; c < n; ++c)
                at(j, c) -= f * at(i, c);
            rightSide[j] -= f * rightSide[i];
        }
    }

    // A singular system whose only zero pivot is the last one would divide by
    // zero below: report it as a failed solve instead of infinite coefficients.
    if (at(n - 1, n - 1) == 0.0)
        return false;

    solution.resize(n, 0.0);
    // Runs from the last row upwards because each unknown needs those with higher indices.
    for (int i = n - 1; i >= 0; --i) {
        double sum = rightSide[i];
        for (int k = i + 1; k < n; ++k)
            sum -= at(i, k) * solution[k];
        solution[i] = sum / at(i, i);
    }
    return true;
}

bool polynomialFit(const double *x, const double *y, int count, int degree,
                   QList<double> &coefficients)
{
    coefficients.clear();
    if (count < 2 || !x || !y)
        return false;
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(x[i]) || !std::isfinite(y[i]))
            return false;
    }
    // The degree is held between 1 and count - 1, then to at most 6: 3 points with degree 5 give d
    // = 2 and a 3 by 3 system.
    int d = degree < 1 ? 1 : qMin(degree, count - 1);
    d = qMin(d, 6);
    const int size = d + 1;

    // powers[p][i] = x_i^p for p = 0 .. d, extended row by row for the
    // higher Hankel sums.
    std::vector<double> powers(size_t(count), 1.0);
    // Matrix entry (r, c) is the sum of x^(r + c), so for d = 2 the powers 0 to 4 are needed, five
    // sums in all.
    std::vector<double> sums(size_t(2 * d + 1), 0.0);
    ChartVector right;
    right.resize(size, 0.0);
    for (int p = 0; p <= 2 * d; ++p) {
        for (int i = 0; i < count; ++i) {
            sums[size_t(p)] += powers[size_t(i)];
            if (p <= d)
                right[p] += powers[size_t(i)] * y[i];
        }
        for (int i = 0; i < count; ++i)
            powers[size_t(i)] *= x[i];
    }

    ChartMatrix m;
    m.resize(size, size, 0.0);
    for (int r = 0; r < size; ++r)
        for (int c = 0; c < size; ++c)
            m.at(r, c) = sums[size_t(r + c)];

    ChartVector solution;
    if (!m.solve(right, solution))
        return false;
    QList<double> result;
    result.reserve(size);
    // solution[i] belongs to x^i, so counting down puts the highest power first: 1 + 2x is
    // returned as 2, 1.
    for (int i = size - 1; i >= 0; --i) {
        // Large x values can overflow the sums; a non-finite coefficient fails the fit before the
        // caller's list is filled.
        if (!std::isfinite(solution[i]))
            return false;
        result.append(solution[i]);
    }
    coefficients = result;
    return true;
}
