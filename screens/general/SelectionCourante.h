// SelectionCourante: the screens' current selection, one record shared by the screens. The
// class screen fills its selected classes (record numbers of the class table of the current
// base, in the order selected); the attendance panels read them. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

namespace korvale {

struct TSelectionCourante {
  std::vector<uint32_t> Classes;
};
TSelectionCourante& SelectionCourante();

}  // namespace korvale
