/*
 * Holds the helpers of the table templates that need no template parameter: merging another base's
 * record by key, finding a label byte for byte, testing the state of the base, and filtering
 * mono-file links. The state tests answer false when there is no base or hook to ask.
 */
#include "domain/orientation/TablesOrientation.h"

#include "domain/reference/KorService.h"
#include "foundation/objects/Version.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/values/Octets.h"
#include "netbase/NetXiKor.h"
#include "netbase/domain/KorCustomNetBase.h"

namespace korvale::orientation {

bool ImporterParCle(TTableDomaine& table, const uint8_t* source, uint32_t identifiant,
                    TImportateurAutreBase& importateur, int32_t cle, bool (*creer)(const uint8_t* source)) {
  if (table.Xi() == nullptr) return false;
  // Either branch must leave the matching record current, because the rewrite and the translation
  // below work on the cursor.
  if (!table.Rechercher(cle, source) && !creer(source)) return false;
  table.ModifierArticle(source);
  importateur.Translateur.AjouterTraduction(table.Description().Extension, identifiant, table.NumeroCourant());
  return true;
}

uint32_t RechercherTexteExact(const TTableDomaine& table, int32_t cle, const uint8_t* modele, size_t offset,
                              size_t capacite, std::string_view texte) {
  if (table.Xi() == nullptr || texte.size() > capacite) return 0;
  TTableDomaine::TPosition position(table);
  if (!table.RechercherDepuis(cle, modele)) return 0;
  // Only the record the search lands on is compared, so one differing in case gives 0. The number
  // is read before the destructor of position puts the cursor back.
  return LireTexteCourt(table.Article() + offset, capacite) == texte ? table.NumeroCourant() : 0;
}

bool EstFichierAvant(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  const TKorCustomNetBase* base = DonnerNetBaseKor(IndiceBaseCourante());
  return base != nullptr && EstVersionAnterieureANumeros(base->DonnerVersionFichier(), a, b, c, d, 4);
}
// The base's repair pass, as the services and the assignments ask it.
bool EstReparationDemandee() {
  const auto& reparation = CrochetsService().ReparationDemandee;
  return reparation && reparation();
}
bool EstBaseConvertie() {
  const TKorCustomNetBase* base = DonnerNetBaseKor(IndiceBaseCourante());
  return base != nullptr && base->EstOperationEnCours(OP_Conversion);
}

namespace lien {
bool GarderLienMonoFichier(const uint8_t*, const TLectureArticleFichier& lecture) {
  // The 12-byte file record has no position, so its references sit at 4 and 8, against 8 and 12 in
  // memory. References 7 and 0 drop the link; without a file record it is kept.
  return lecture.Fichier == nullptr ||
         (octets_le::LireU32(lecture.Fichier + 4) != 0 && octets_le::LireU32(lecture.Fichier + 8) != 0);
}
}  // namespace lien

}  // namespace korvale::orientation
