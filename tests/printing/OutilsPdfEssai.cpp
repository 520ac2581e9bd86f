// The print device tests' helpers (temporary folders, the PDF tools), built
// into this test program as well.
#include "../toolkit/print/OutilsTest.cpp"
