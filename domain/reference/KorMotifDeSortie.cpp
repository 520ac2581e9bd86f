#include "domain/reference/KorMotifDeSortie.h"

#include "domain/orders/OrdresKor_MotifDeSortie.h"

namespace korvale {

static_assert(EstDescriptionValide(libelles_sconet::DESCRIPTION<TEntiteMotifDeSortie>));
// The generated orders are compiled here, once.
KORVALE_INSTANCIER_ORDRES_LIBELLES_SCONET(MotifDeSortie)

namespace {
using TTableMotifDeSortie = libelles_sconet::TTable<TEntiteMotifDeSortie>;
TTableDomaine* g_motifDeSortie = nullptr;
}  // namespace

void InitialiserMotifDeSortie() { g_motifDeSortie = &TTableMotifDeSortie::Initialiser(); }

TTableDomaine& TableMotifDeSortie() {
  if (g_motifDeSortie == nullptr) InitialiserMotifDeSortie();
  return *g_motifDeSortie;
}

void InitialiserArticleMotifDeSortie(uint8_t* article) { TTableMotifDeSortie::InitialiserArticle(article); }
bool RechercherMotifDeSortie(uint32_t ident) { return TTableMotifDeSortie::Rechercher(ident); }
bool RechercherMotifDeSortieParLibelle(std::string_view libelle) {
  return TTableMotifDeSortie::RechercherParLibelle(libelle);
}
uint32_t DonnerIdentMotifDeSortie(uint32_t numero) { return TableMotifDeSortie().DonnerIdent(numero); }
uint32_t DonnerReferenceMotifDeSortie(uint32_t ident) { return TableMotifDeSortie().DonnerReference(ident); }
uint32_t DonnerIdentMotifDeSortieDeLibelle(std::string_view libelle) {
  return TTableMotifDeSortie::DonnerIdentDeLibelle(libelle);
}
std::string DonnerLibelleMotifDeSortie(uint32_t numero) { return TTableMotifDeSortie::DonnerLibelle(numero); }
std::string DonnerLibelleMotifDeSortieCourant() { return TTableMotifDeSortie::DonnerLibelleCourant(); }

bool CreerMotifsDeSortieParDefaut(uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return TTableMotifDeSortie::CreerParDefaut(genre, resultat);
}
bool CreerMotifDeSortieSurModele(const TArticleMotifDeSortie& modele, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return TTableMotifDeSortie::CreerSurModele(reinterpret_cast<const uint8_t*>(&modele), genre, resultat);
}
bool CreerMotifDeSortie(std::string_view libelleLong, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return TTableMotifDeSortie::CreerDeLibelle(libelleLong, genre, resultat);
}
bool ModifierLibelleLongMotifDeSortie(std::string_view libelle, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return TTableMotifDeSortie::ModifierTexte<libelles_sconet::TModifierLibelleLong<TEntiteMotifDeSortie>>(libelle, 40,
                                                                                                          genre, resultat);
}
bool ModifierCodeSconetMotifDeSortie(std::string_view code, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return TTableMotifDeSortie::ModifierTexte<libelles_sconet::TModifierCodeSconet<TEntiteMotifDeSortie>>(code, 2, genre,
                                                                                                         resultat);
}
bool SupprimerMotifDeSortieCourant(bool forcer, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return TTableMotifDeSortie::SupprimerCourant(forcer, genre, resultat);
}

}  // namespace korvale
