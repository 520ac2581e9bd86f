#include "domain/schoollife/KorNaturePunition.h"

#include "domain/schoollife/KorPunition.h"

namespace korvale {

namespace {
using TANP = TArticleNaturePunition;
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
using N = natures_discipline::TNatures<TNaturesPunition>;
}  // namespace

void InitialiserNaturePunition() { N::Enregistrer(); }
TTableDomaine& TableNaturePunition() { return N::Moteur(); }
TANP& NaturePunitionCourante() { return N::Courante(); }

bool RechercherNaturePunition(uint32_t ident) { return N::Moteur().RechercherParIdent(ident); }
bool RechercherNaturePunitionParPosition(int32_t position) { return N::Moteur().RechercherParPosition(position); }
uint32_t DonnerNombreNaturePunition() { return N::Moteur().Nombre(); }
bool RechercherNaturePunitionParLibelle(std::string_view libelle) { return N::RechercherParLibelle(libelle); }
bool RechercherNaturePunitionDuGenre(uint8_t genre) { return N::RechercherDuGenre(genre); }
uint32_t DonnerNaturePunitionDuGenre(uint8_t genre) { return N::DuGenre(genre); }
std::string DonnerLibelleNaturePunitionParDefaut(uint8_t genre) { return N::LibelleParDefaut(genre); }

uint32_t DonnerNaturePunitionExclusionCours() {
  TTableDomaine::TPosition position(N::Moteur());
  const std::string libelle = DonnerLibelleNaturePunitionParDefaut(GNP_ExclusionCours);
  return N::RechercherDuGenre(GNP_ExclusionCours, libelle) && N::Courante().Libelle.Lire() == libelle
             ? N::Moteur().NumeroCourant()
             : 0;
}

uint32_t DonnerReferenceNaturePunition(uint32_t ident) { return ident == 0 ? 0 : N::Moteur().DonnerReference(ident); }
uint32_t DonnerNumeroNaturePunition(uint32_t nature) { return nature == 0 ? 0 : N::Moteur().DonnerIdent(nature); }
std::string DonnerLibelleNaturePunitionCourante() { return N::Courante().Libelle.Lire(); }
std::string DonnerLibelleNaturePunition(uint32_t nature) { return N::Copie(nature).Libelle.Lire(); }
uint8_t DonnerGenreNaturePunition(uint32_t nature) { return N::Copie(nature).Genre; }
uint32_t DonnerLettreTypeNaturePunition(uint32_t nature) { return N::Copie(nature).LettreType; }
uint32_t DonnerSMSTypeNaturePunition(uint32_t nature) { return N::Copie(nature).SMSType; }
bool EstNaturePunitionValide(uint32_t nature) { return N::EstValide(nature); }
bool EstNaturePunitionParDefaut() { return N::EstParDefaut(N::Courante()); }

bool EstNaturePunitionUtilisee() {
  return ParcourirPunitionsDeNature(N::Moteur().NumeroCourant(), [] { return true; });
}
bool EstNaturePunitionNonSupprimable() { return EstNaturePunitionUtilisee() || EstNaturePunitionParDefaut(); }
bool ParcourirNaturesPunition(const std::function<bool()>& traitement) { return N::Moteur().Parcourir(traitement, 0); }

void CreerArticlesParDefautNaturePunition() { N::CreerParDefaut(); }
bool CreerNaturePunition(std::string_view libelle, uint8_t genre) { return N::Creer(libelle, genre); }
bool ModifierNaturePunition(const TANP& article) { return N::Modifier(article); }
bool ModifierLettreTypeNaturePunition(uint32_t lettreType) { return N::ModifierLettreType(lettreType); }
bool ModifierSMSTypeNaturePunition(uint32_t smsType) { return N::ModifierSMSType(smsType); }
bool ModifierGenreNaturePunition(uint8_t genre) { return N::ModifierGenre(genre); }
bool SupprimerNaturePunition() { return N::Supprimer(); }

bool ModifierNaturePunitionDeIdent(uint32_t ident, const TANP& article) {
  return N::Moteur().SurIdent(ident, [&] { return N::Modifier(article); });
}
bool ModifierLettreTypeNaturePunitionDeIdent(uint32_t ident, uint32_t lettreType) {
  return N::Moteur().SurIdent(ident, [&] { return N::ModifierLettreType(lettreType); });
}
bool ModifierSMSTypeNaturePunitionDeIdent(uint32_t ident, uint32_t smsType) {
  return N::Moteur().SurIdent(ident, [&] { return N::ModifierSMSType(smsType); });
}
bool ModifierGenreNaturePunitionDeIdent(uint32_t ident, uint8_t genre) {
  return N::Moteur().SurIdent(ident, [&] { return N::ModifierGenre(genre); });
}
bool SupprimerNaturePunitionDeIdent(uint32_t ident) { return N::Moteur().SurIdent(ident, N::Supprimer); }

}  // namespace korvale
