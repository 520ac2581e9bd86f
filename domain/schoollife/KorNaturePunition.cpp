/*
 * Instantiates the shared discipline-nature template for punishments and exposes it as free
 * functions. The traits structure supplies the extension, codes, blank kind and default rows, and
 * nearly all the functions forward to the template built on it. Functions that take no ident or
 * record number act on the table's current nature, so a caller has to position the table first.
 * Whether a nature is in use is asked of the punishments, by record number.
 */
#include "domain/schoollife/KorNaturePunition.h"

#include "domain/schoollife/KorPunition.h"

namespace korvale {

namespace {
using TANP = TArticleNaturePunition;
// The constants the template is built from. The family byte shows in the request codes: 0x8C gives
// 0x808C0100 for a creation and 0x808C0300 for a deletion.
struct TNaturesPunition {
  static constexpr const char* Extension = ".NAP";
  static constexpr int16_t Code = 125, Compteur = 125;
  static constexpr uint16_t Famille = 0x8C;
  static constexpr uint8_t GenreVide = GNP_Autre;
  static constexpr natures_discipline::TNatureParDefaut ParDefaut[] = {
      {"KorPunitionExclusionCours", "Exclusion de cours", GNP_ExclusionCours},
      {"KorPunitionRetenue", "Retenue", GNP_Retenue},
      {"KorPunitionTIG", "Travail d'int\xE9r\xEAt g\xE9n\xE9ral", GNP_TIG},
      {"KorPunitionDevoir", "Devoir suppl\xE9mentaire", GNP_Devoir}};
  static void Initialiser() { InitialiserNaturePunition(); }
  // The punishment-list filters follow the natures.
  static void Rafraichir() { CrochetsPunition().RafraichirFiltres.Executer(); }
};
using NaturesP = natures_discipline::TNatures<TNaturesPunition>;
}  // namespace

void InitialiserNaturePunition() { NaturesP::Enregistrer(); }
TTableDomaine& TableNaturePunition() { return NaturesP::Moteur(); }
TANP& NaturePunitionCourante() { return NaturesP::Courante(); }

bool RechercherNaturePunitionParLibelle(std::string_view libelle) { return NaturesP::RechercherParLibelle(libelle); }
bool RechercherNaturePunitionDuGenre(uint8_t genre) { return NaturesP::RechercherDuGenre(genre); }
uint32_t DonnerNaturePunitionDuGenre(uint8_t genre) { return NaturesP::DuGenre(genre); }
std::string DonnerLibelleNaturePunitionParDefaut(uint8_t genre) { return NaturesP::LibelleParDefaut(genre); }

// The exact comparison decides: a nature of kind 0 whose label differs from the default, even by
// case, gives 0. The record number is read before the saved position is restored at the end of the
// function.
uint32_t DonnerNaturePunitionExclusionCours() {
  TTableDomaine::TPosition position(NaturesP::Moteur());
  const std::string libelle = DonnerLibelleNaturePunitionParDefaut(GNP_ExclusionCours);
  return NaturesP::RechercherDuGenre(GNP_ExclusionCours, libelle) && NaturesP::Courante().Libelle.Lire() == libelle
             ? NaturesP::Moteur().NumeroCourant()
             : 0;
}

// Idents and record numbers are separate numberings: this function goes from ident to record
// number, the next one back. In both, 0 means no nature and is answered without asking the table.
uint32_t DonnerReferenceNaturePunition(uint32_t ident) { return ident == 0 ? 0 : NaturesP::Moteur().DonnerReference(ident); }
uint32_t DonnerNumeroNaturePunition(uint32_t nature) { return nature == 0 ? 0 : NaturesP::Moteur().DonnerIdent(nature); }
std::string DonnerLibelleNaturePunitionCourante() { return NaturesP::Courante().Libelle.Lire(); }
std::string DonnerLibelleNaturePunition(uint32_t nature) { return NaturesP::Copie(nature).Libelle.Lire(); }
uint8_t DonnerGenreNaturePunition(uint32_t nature) { return NaturesP::Copie(nature).Genre; }
uint32_t DonnerLettreTypeNaturePunition(uint32_t nature) { return NaturesP::Copie(nature).LettreType; }
uint32_t DonnerSMSTypeNaturePunition(uint32_t nature) { return NaturesP::Copie(nature).SMSType; }
bool EstNaturePunitionValide(uint32_t nature) { return NaturesP::EstValide(nature); }
bool EstNaturePunitionParDefaut() { return NaturesP::EstParDefaut(NaturesP::Courante()); }

// The callback answers true at once, so the first punishment of the nature settles the question.
bool EstNaturePunitionUtilisee() {
  return ParcourirPunitionsDeNature(NaturesP::Moteur().NumeroCourant(), [] { return true; });
}
// Either reason is enough. A default nature that was renamed no longer counts as default, since
// that test compares labels, so it answers false here once no punishment names it.
bool EstNaturePunitionNonSupprimable() { return EstNaturePunitionUtilisee() || EstNaturePunitionParDefaut(); }
KORVALE_DEFINIR_ALIAS_TABLE(ALIAS_NATURE_PUNITION, TableNaturePunition)

void CreerArticlesParDefautNaturePunition() { NaturesP::CreerParDefaut(); }
bool CreerNaturePunition(std::string_view libelle, uint8_t genre) { return NaturesP::Creer(libelle, genre); }
bool ModifierNaturePunition(const TANP& article) { return NaturesP::Modifier(article); }
bool ModifierLettreTypeNaturePunition(uint32_t lettreType) { return NaturesP::ModifierLettreType(lettreType); }
bool ModifierSMSTypeNaturePunition(uint32_t smsType) { return NaturesP::ModifierSMSType(smsType); }
bool ModifierGenreNaturePunition(uint8_t genre) { return NaturesP::ModifierGenre(genre); }
bool SupprimerNaturePunition() { return NaturesP::Supprimer(); }

KORVALE_DEFINIR_ALIAS_TABLE(ALIAS_NATURE_PUNITION_DE_IDENT, TableNaturePunition)

}  // namespace korvale
