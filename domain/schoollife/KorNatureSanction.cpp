/*
 * Builds the sanction natures on the same template as the punishment natures, with their own
 * extension, codes and four statutory default rows. It does not reach the sanctions directly: a
 * hook says whether one names a nature, and another rebuilds their filters.
 */
#include "domain/schoollife/KorNatureSanction.h"

namespace korvale {

namespace {
struct TNaturesSanction {
  static constexpr const char* Extension = ".NAS";
  static constexpr int16_t Code = 127, Compteur = 127;
  static constexpr uint16_t Famille = 0x8D;
  static constexpr uint8_t GenreVide = GNS_Avertissement;
  // "d\xE9" "finitive" is written as two literals because a hexadecimal escape takes every
  // hexadecimal digit that follows it, and f is one.
  static constexpr natures_discipline::TNatureParDefaut ParDefaut[] = {
      {"KorNatureSanctionAvertissement", "Avertissement", GNS_Avertissement},
      {"KorNatureSanctionBlame", "Bl\xE2me", GNS_Blame},
      {"KorEvenementExcTemp", "Exclusion temporaire", GNS_ExclusionTemporaire},
      {"KorEvenementExcDef", "Exclusion d\xE9" "finitive", GNS_ExclusionDefinitive}};
  static void Initialiser() { InitialiserNatureSanction(); }
  // Creating or deleting a dossier subject runs the same hook, so what is installed there must not
  // assume that a nature has changed.
  static void Rafraichir() { CrochetsNatureSanction().RafraichirFiltresSanctions.Executer(); }
};
using NaturesS = natures_discipline::TNatures<TNaturesSanction>;
}  // namespace

void InitialiserNatureSanction() { NaturesS::Enregistrer(); }
TTableDomaine& TableNatureSanction() { return NaturesS::Moteur(); }
TArticleNatureSanction& NatureSanctionCourante() { return NaturesS::Courante(); }

bool ExisteNatureSanctionDeNom(std::string_view nom) { return NaturesS::RechercherParLibelle(nom); }
bool EstNatureSanctionParDefaut(const TArticleNatureSanction& nature) { return NaturesS::EstParDefaut(nature); }

// Kinds 0 to 3 answer true without asking anyone: kind 2 is in use even when no sanction names it.
// For kind 4 the hook is tested before it is called, and with none installed the answer is false.
bool EstNatureSanctionUtilisee() {
  const TArticleNatureSanction& n = NaturesS::Courante();
  if (n.Genre != GNS_Etablissement) return true;
  const auto& utilisee = CrochetsNatureSanction().EstNatureUtilisee;
  return utilisee && utilisee(NaturesS::Moteur().NumeroCourant());
}

uint8_t DonnerGenreNatureSanction(uint32_t nature) { return NaturesS::Copie(nature).Genre; }
std::string DonnerNomNatureSanctionCourante() { return NaturesS::Courante().Libelle.Lire(); }
KORVALE_DEFINIR_ALIAS_TABLE(ALIAS_NATURE_SANCTION, TableNatureSanction)

void CreerArticlesParDefautNatureSanction() { NaturesS::CreerParDefaut(); }
bool CreerNatureSanction(std::string_view nom, uint8_t genre) { return NaturesS::Creer(nom, genre); }
bool ModifierNatureSanction(const TArticleNatureSanction& article) { return NaturesS::Modifier(article); }
bool ModifierLettreTypeNatureSanction(uint32_t lettreType) { return NaturesS::ModifierLettreType(lettreType); }
bool ModifierSMSTypeNatureSanction(uint32_t smsType) { return NaturesS::ModifierSMSType(smsType); }
bool SupprimerNatureSanction() { return NaturesS::Supprimer(); }

}  // namespace korvale
