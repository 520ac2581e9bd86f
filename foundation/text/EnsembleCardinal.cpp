#include "foundation/text/EnsembleCardinal.h"

namespace korvale {

// The set of numbers is built once here for every user.
template class TEnsemble<uint32_t>;

}  // namespace korvale
