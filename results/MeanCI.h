// A mean over independent runs with the half-width of its 95% confidence interval: the one form
// in which replications, comparisons and the summary tables carry a figure of many runs.
#pragma once

#include <vector>

struct TMeanCI {
    double Mean = 0;
    double HalfWidth = 0;  // NaN: none (fewer than two values)
    int Count = 0;         // the values that were numbers
};

// Mean and half-width of the two-sided 95% confidence interval (Student t with n - 1 degrees
// of freedom) of the values that are numbers; NaN values are left out. The half-width is NaN
// with fewer than two values, the mean with none.
TMeanCI MeanWithCI(const std::vector<double>& Values);

// The 0.975 quantile of Student's t distribution with Df degrees of freedom (Df >= 1).
double StudentT975(int Df);
