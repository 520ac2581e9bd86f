#pragma once
// The loading flags that the readers of a base consult beside the file itself.
//   - selective read: set by whoever opens a base for a selective read, and while a file is read
//     into an existing base (the merge's correspondences exist); the tables whose records make
//     sense only with their owner then drop the records that name none (an absence without a
//     student).
// Main thread only.

namespace korvale {

bool EstLectureSelective();
void DefinirLectureSelective(bool valeur);

}  // namespace korvale
