// Small dense matrix with a linear solver, for polynomial trend fits.
//
// Not part of the public API; may change without notice.
#ifndef CHARTMATRIX_P_H
#define CHARTMATRIX_P_H

#include "orvanechart_global.h"

#include <QtCore/QList>

#include <vector>

class ORVANE_CHART_AUTOTEST_EXPORT ChartVector
{
public:
    void resize(int size, double fill);
    void release();
    int size() const { return m_size; }
    bool isAllocated() const { return !m_elements.empty(); }
    double &operator[](int i) { return m_elements[size_t(i)]; }
    double operator[](int i) const { return m_elements[size_t(i)]; }

private:
    int m_size = 0;
    std::vector<double> m_elements;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartMatrix
{
public:
    ChartMatrix() = default;
    virtual ~ChartMatrix();

    void resize(int rows, int columns, double fill);
    void release();
    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    double &at(int r, int c) { return m_elements[size_t(r) * size_t(m_columns) + size_t(c)]; }
    double at(int r, int c) const { return m_elements[size_t(r) * size_t(m_columns) + size_t(c)]; }

    // Gaussian elimination; changes the matrix and the right side in place.
    bool solve(ChartVector &rightSide, ChartVector &solution);

private:
    int m_rows = 0;
    int m_columns = 0;
    std::vector<double> m_elements;
};

// Least-squares fit; coefficients from the highest power down to the constant.
ORVANE_CHART_AUTOTEST_EXPORT bool polynomialFit(const double *x, const double *y, int count,
                                                int degree, QList<double> &coefficients);

#endif // CHARTMATRIX_P_H
