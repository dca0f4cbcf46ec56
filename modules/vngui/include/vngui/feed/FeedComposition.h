#pragma once
// The record lives in the project library so that projects can keep it; pages include it here.
#include <vnproject/FeedComposition.h>
