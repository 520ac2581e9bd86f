/*
 * Reports a read as selective when the flag was set or while the correspondence table of
 * FusionFichier exists.
 */
#include "netbase/files/IndicateursChargement.h"

#include "netbase/files/FusionFichier.h"

namespace korvale {

namespace {
bool lectureSelective_ = false;
}  // namespace

bool EstLectureSelective() { return lectureSelective_ || ExistentCorrespondances(); }
void DefinirLectureSelective(bool valeur) { lectureSelective_ = valeur; }

}  // namespace korvale
