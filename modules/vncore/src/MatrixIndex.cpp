/*
 * Raises the std::out_of_range error for a bad matrix index.
 */
#include <vncore/MatrixIndex.h>

#include <stdexcept>

void ThrowMatrixIndexOutOfRange()
{
    throw std::out_of_range("Matrix index out of range");
}
