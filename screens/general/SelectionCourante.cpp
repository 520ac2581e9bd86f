#include "screens/general/SelectionCourante.h"

namespace korvale {

TSelectionCourante& SelectionCourante() {
  static TSelectionCourante selection;
  return selection;
}

}  // namespace korvale
