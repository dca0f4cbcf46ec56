#pragma once
// The one error of a table read outside the values it holds, so every table reports it alike.

// Throws std::out_of_range("Matrix index out of range").
[[noreturn]] void ThrowMatrixIndexOutOfRange();
