#pragma once
// The networked base's exception family. Every class is raised with the accumulated result of
// the failing operation (an EResultat: its message is the result's message).
//
//   EExceptionAbandonUtilisateur        the user abandoned the operation
//   EExceptionDeserializationNetDonnee  reading a data item accumulated errors
//   EExceptionSerializationNetDonnee    writing a data item accumulated errors
//   EExceptionLectureStream             a header or counter read came short
//   EExceptionLectureFichier            reading a base file failed
//   EExceptionFormatFichierInconnu      no formatter class recognises the file
//   EExceptionFichierManquant           the file to read could not be opened
//   EExceptionAbandonLecture            reading was abandoned; carries a reason code
//   EExceptionEcritureFichier           a write failed
//   EExceptionVerrouillageFichier       the base file is locked by another process
//   EExceptionControlePostLecture       the check after reading refused the base
//
// Thrown by value, caught by reference; the result is counted by the exception.
#include <cstdint>

#include "foundation/objects/Resultat.h"

namespace korvale {

KORVALE_EXCEPTION(EExceptionNet, EResultat);
KORVALE_EXCEPTION(EExceptionAbandonUtilisateur, EExceptionNet);
KORVALE_EXCEPTION(EExceptionDeserializationNetDonnee, EExceptionNet);
KORVALE_EXCEPTION(EExceptionSerializationNetDonnee, EExceptionNet);
KORVALE_EXCEPTION(EExceptionLectureStream, EExceptionNet);
KORVALE_EXCEPTION(EExceptionLectureFichier, EExceptionNet);
KORVALE_EXCEPTION(EExceptionFormatFichierInconnu, EExceptionNet);
KORVALE_EXCEPTION(EExceptionFichierManquant, EExceptionNet);
KORVALE_EXCEPTION(EExceptionEcritureFichier, EExceptionNet);
KORVALE_EXCEPTION(EExceptionVerrouillageFichier, EExceptionNet);
KORVALE_EXCEPTION(EExceptionControlePostLecture, EExceptionNet);

class EExceptionAbandonLecture : public EExceptionNet {
  KORVALE_CLASSE(EExceptionAbandonLecture, EExceptionNet)
  explicit EExceptionAbandonLecture(IPtr<IResultat> resultat = {}, int32_t code = 0)
      : EExceptionNet(std::move(resultat)), code_(code) {}
  int32_t Code() const noexcept { return code_; }

 private:
  int32_t code_;
};

}  // namespace korvale
