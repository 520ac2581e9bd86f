#include "domain/reference/KorProvenance.h"

#include "domain/orders/OrdresKor_Provenance.h"

namespace korvale {

static_assert(EstDescriptionValide(libelles_sconet::DESCRIPTION<TEntiteProvenance>));
// The generated orders are compiled here, once.
KORVALE_INSTANCIER_ORDRES_LIBELLES_SCONET(Provenance)

namespace {
using TTableProvenance = libelles_sconet::TTable<TEntiteProvenance>;
TTableDomaine* g_provenance = nullptr;
}  // namespace

void InitialiserProvenance() { g_provenance = &TTableProvenance::Initialiser(); }

TTableDomaine& TableProvenance() {
  if (g_provenance == nullptr) InitialiserProvenance();
  return *g_provenance;
}

void InitialiserArticleProvenance(uint8_t* article) { TTableProvenance::InitialiserArticle(article); }
bool RechercherProvenance(uint32_t ident) { return TTableProvenance::Rechercher(ident); }
bool RechercherProvenanceParLibelle(std::string_view libelle) {
  return TTableProvenance::RechercherParLibelle(libelle);
}
uint32_t DonnerIdentProvenance(uint32_t numero) { return TableProvenance().DonnerIdent(numero); }
uint32_t DonnerReferenceProvenance(uint32_t ident) { return TableProvenance().DonnerReference(ident); }
uint32_t DonnerIdentProvenanceDeLibelle(std::string_view libelle) {
  return TTableProvenance::DonnerIdentDeLibelle(libelle);
}

bool CreerProvenancesParDefaut(uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return TTableProvenance::CreerParDefaut(genre, resultat);
}
bool CreerProvenanceSurModele(const TArticleProvenance& modele, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return TTableProvenance::CreerSurModele(reinterpret_cast<const uint8_t*>(&modele), genre, resultat);
}
bool CreerProvenance(std::string_view libelleLong, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return TTableProvenance::CreerDeLibelle(libelleLong, genre, resultat);
}
bool ModifierLibelleLongProvenance(std::string_view libelle, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return TTableProvenance::ModifierTexte<libelles_sconet::TModifierLibelleLong<TEntiteProvenance>>(libelle, 40,
                                                                                                          genre, resultat);
}
bool ModifierCodeSconetProvenance(std::string_view code, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return TTableProvenance::ModifierTexte<libelles_sconet::TModifierCodeSconet<TEntiteProvenance>>(code, 1, genre,
                                                                                                         resultat);
}
bool SupprimerProvenanceCourante(bool forcer, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return TTableProvenance::SupprimerCourant(forcer, genre, resultat);
}

}  // namespace korvale
