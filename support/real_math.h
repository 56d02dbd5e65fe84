// e to a power and a power of a positive number, in a few lines of our own:
// the C library's pow and exp bring their error handling and an x87 path of
// several kilobytes into the exe, and these give the same results on every
// build. Exp and Log are good to a few units in the last place; Pow to the
// error of y times Log(x) carried through Exp, about 1e-15 of its result
// for the powers the program takes.
#pragma once

namespace zelvaro {

// e to the power x; 0 below -745 and infinity above 709.
double Exp(double x);
// The natural logarithm of x > 0 (finite); NaN for x <= 0.
double Log(double x);
// x to the power y for x > 0; 1 for y == 0.
double Pow(double x, double y);

} // namespace zelvaro
