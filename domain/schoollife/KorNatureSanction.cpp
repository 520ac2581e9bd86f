#include "domain/schoollife/KorNatureSanction.h"

namespace korvale {

namespace {
struct TNaturesSanction {
  static constexpr const char* Extension = ".NAS";
  static constexpr int16_t Code = 127, Compteur = 127;
  static constexpr uint16_t Famille = 0x8D;
  static constexpr uint8_t GenreVide = GNS_Avertissement;
  static constexpr natures_discipline::TNatureParDefaut ParDefaut[] = {
      {"KorNatureSanctionAvertissement", "Avertissement", GNS_Avertissement},
      {"KorNatureSanctionBlame", "Bl\xE2me", GNS_Blame},
      {"KorEvenementExcTemp", "Exclusion temporaire", GNS_ExclusionTemporaire},
      {"KorEvenementExcDef", "Exclusion d\xE9" "finitive", GNS_ExclusionDefinitive}};
  static void Initialiser() { InitialiserNatureSanction(); }
  static void Rafraichir() { CrochetsNatureSanction().RafraichirFiltresSanctions.Executer(); }
};
using N = natures_discipline::TNatures<TNaturesSanction>;
}  // namespace

TCrochetsNatureSanction& CrochetsNatureSanction() {
  static TCrochetsNatureSanction crochets;
  return crochets;
}

void InitialiserNatureSanction() { N::Enregistrer(); }
TTableDomaine& TableNatureSanction() { return N::Moteur(); }
TArticleNatureSanction& NatureSanctionCourante() { return N::Courante(); }

bool RechercherNatureSanction(uint32_t ident) { return N::Moteur().RechercherParIdent(ident); }
bool RechercherNatureSanctionParPosition(int32_t position) { return N::Moteur().RechercherParPosition(position); }
uint32_t DonnerNombreNatureSanction() { return N::Moteur().Nombre(); }
bool ExisteNatureSanctionDeNom(std::string_view nom) { return N::RechercherParLibelle(nom); }
bool EstNatureSanctionParDefaut(const TArticleNatureSanction& nature) { return N::EstParDefaut(nature); }

bool EstNatureSanctionUtilisee() {
  const TArticleNatureSanction& n = N::Courante();
  if (n.Genre != GNS_Etablissement) return true;
  const auto& utilisee = CrochetsNatureSanction().EstNatureUtilisee;
  return utilisee && utilisee(N::Moteur().NumeroCourant());
}

uint8_t DonnerGenreNatureSanction(uint32_t nature) { return N::Copie(nature).Genre; }
std::string DonnerNomNatureSanctionCourante() { return N::Courante().Libelle.Lire(); }
bool ParcourirNaturesSanction(const std::function<bool()>& traitement) { return N::Moteur().Parcourir(traitement, 0); }

void CreerArticlesParDefautNatureSanction() { N::CreerParDefaut(); }
bool CreerNatureSanction(std::string_view nom, uint8_t genre) { return N::Creer(nom, genre); }
bool ModifierNatureSanction(const TArticleNatureSanction& article) { return N::Modifier(article); }
bool ModifierLettreTypeNatureSanction(uint32_t lettreType) { return N::ModifierLettreType(lettreType); }
bool ModifierSMSTypeNatureSanction(uint32_t smsType) { return N::ModifierSMSType(smsType); }
bool SupprimerNatureSanction() { return N::Supprimer(); }

}  // namespace korvale
