#include "netbase/domain/KorCustomNetBase.h"

#include <sys/stat.h>

#include "foundation/system/BCFile.h"
#include "foundation/text/Traduction.h"

namespace korvale {

int32_t VerifierVersionFormatKor(TGenreFormatBaseKor genre, const TypeVersion& version, std::string& message) {
  switch (genre) {
    case TGenreFormatBaseKor::MultiFichier:
      if (EstVersionAnterieureANumeros(version, 8, 0, 0, 0, 4)) {
        message = TraduireFormat("KorCustomNetBaseMessageBaseInferieureA8",
                                 "La base de version %s est ant\xE9rieure \xE0 la version 8 : elle ne peut pas "
                                 "\xEAtre lue.",
                                 {TArgFormat(FormaterVersion(version, false, 4, ""))});
        return -1;
      }
      return 1;
    case TGenreFormatBaseKor::MonoFichierAncien:
      message = TraduireFormat("KorCustomNetBaseMessageBaseMonoFichierInferieureA10",
                               "Les bases en un seul fichier ant\xE9rieures \xE0 la version 10 ne peuvent pas "
                               "\xEAtre lues.",
                               {});
      return -1;
    case TGenreFormatBaseKor::Autre:
      break;
  }
  return 0;
}

int32_t CompterFichiersLectureSeule(const std::vector<std::string>& fichiers) {
  int32_t n = 0;
  for (const std::string& f : fichiers) {
    struct stat st;
    if (::stat(f.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0) ++n;
  }
  return n;
}

std::string MessageAccesFichiers(const std::vector<std::string>& echecs, int32_t nombreFichiers,
                                 const std::string& nomBase) {
  if (echecs.empty()) return {};
  const std::string& premier = echecs.front();
  if (!TFile::Existe(premier))
    return FormaterTexte("Vous ne poss\xE9" "dez pas les droits permettant d'\xE9" "crire le fichier %s",
                         {TArgFormat(premier)});
  const int32_t r = CompterFichiersLectureSeule(echecs);
  const int32_t c = static_cast<int32_t>(echecs.size());
  if (r == 0) {
    if (c == nombreFichiers) return FormaterTexte("la base %s est en cours d'utilisation.", {TArgFormat(nomBase)});
    return FormaterTexte("%d/%d fichiers de la base %s sont en cours d'utilisation.",
                         {TArgFormat(c), TArgFormat(nombreFichiers), TArgFormat(nomBase)});
  }
  if (r == nombreFichiers) return FormaterTexte("la base %s est en lecture seule.", {TArgFormat(nomBase)});
  return FormaterTexte("%d/%d fichiers de la base %s sont en lecture seule.",
                       {TArgFormat(r), TArgFormat(nombreFichiers), TArgFormat(nomBase)});
}

}  // namespace korvale
