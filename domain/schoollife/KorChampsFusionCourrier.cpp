/*
 * Holds the merge-field names usable in letters, one list for general letters and one for letters
 * about a student, and turns a field number into its marker text. A number is simply a position in
 * its list, counted from 0. Both numbered lookups share one routine that checks the range and adds
 * the quotes, while the span accessors expose the raw names.
 */
#include "domain/schoollife/KorChampsFusionCourrier.h"

#include <iterator>

namespace korvale {

namespace {
// Dashed entries are separators but take a number like the rest: 6 is "--- Entreprise ---" and 7
// is "NomEntreprise". Inserting or removing an entry renumbers all that follow. "Ann\xE9" is split
// from "e Scolaire" because a hex escape would swallow the e as another digit.
inline constexpr const char* CHAMPS_FUSION_COURRIER[] = {
    "NumeroCourrier", "Date", ("Ann\xE9" "e Scolaire"), "Etablissement", "Ville", "AdresseSiteInternet",
    "--- Entreprise ---", "NomEntreprise", "AdrLigne1Entreprise", "AdrLigne2Entreprise",
    "AdrLigne3Entreprise", "AdrLigne4Entreprise", "CodePostalEntreprise", "VilleEntreprise", "PaysEntreprise",
    "CivRespEntreprise", "NomRespEntreprise", "PrenomRespEntreprise", "FonctionRespEntreprise",
    "--- Ma\xEEtre de stage ---", "CivMStg.", "NomMStg.", "Pr\xE9nomMStg.", "FonctionMStg",
    "T\xE9lFixeMaitreStage", "T\xE9lPortMaitreStage", "ElevesMaitreStage", "IdentifiantConnexionMStg",
    "MotPasseMaitreStage", "---- Absence ----", "Nom", "Pr\xE9nom", "N Abs.", "\xBDj Abs.", "Absences",
    "Absences perso.", "---- Retards ----", "N Ret.", "Retards", "Retards perso.", "---- Stage ----",
    "NomStagiaire", "Pr\xE9nomStagiaire", "DateNaissStagiaire", "ClasseStagiaire", "P\xE9riodeStage",
    "SujetStage", "DetailSujetStage", "ProfReferentStage", "---- Resp Stage ----", "CivRespStagiaire",
    "NomRespStagiaire", "PrenomRespStagiaire", "Adr1RespStagiaire", "Adr2RespStagiaire", "Adr3RespStagiaire",
    "Adr4RespStagiaire", "CPRespStagiaire", "VilleRespStagiaire", "PaysRespStagiaire", "PortRespStagiaire",
    "---------------", "AdresseEnveloppeM"};
// Numbered independently of the general list: "Ville" is 4 there and 5 here, after
// "NumeroEtablissement". A number therefore has to be used with the list it came from.
inline constexpr const char* CHAMPS_FUSION_COURRIER_ELEVE[] = {
    "NumeroCourrier", "Date", ("Ann\xE9" "e Scolaire"), "Etablissement", "NumeroEtablissement", "Ville",
    "Acad\xE9mie", "AdresseSiteInternet", "--- El\xE8ve ---", "Nom", "Pr\xE9nom", "AutresPr\xE9noms",
    "Classe", "DateNais.", "LieuNais.", "R\xE9gime", "NiveauASSR", "IdentifiantEleve", "MotDePasseEleve",
    "IdentifiantENT", "--- Absence ---", "N Abs.", "\xBDj Abs.", "Absences", "Absences perso.",
    "--- Retards ---", "N Ret.", "Retards", "Retards perso.", "-- Absences aux repas --", "N Abs. repas",
    "Absences repas", "-- Absences internat --", "NAbsInternat", "AbsencesInternat", "AbsencesInternatPerso",
    "--- Retenues ---", "Nb Retenues", "TotalHRetenue", "Retenues", "Retenues perso.",
    "-- Exclusion de cours --", "Nb Exclusions", "Exclusions", "Exclusion perso.", "- Travail Interet Gen. -",
    "TIG", "TIG perso.", "--- Devoir Supp. ---", "Devoir supp.", "Devoir perso.", "--- Autres ---",
    "Punition", "Punition perso.", "--- Sanctions ---", "Sanction", "Sanction perso.", "--- Responsable ---",
    "CivResp.", "NomResp.", "NomFamResp.", "Pr\xE9nomResp.", "AdrLigne1Resp.", "AdrLigne2Resp.",
    "AdrLigne3Resp.", "AdrLigne4Resp.", "CodePostalResp.", "VilleResp.", "PaysResp.", "TelPortableResp",
    "EMailResp", "IdentifiantConnexionResp", "MotPasseResp", "IdentifiantENTResp", "Id_Mdp_EspaceEleve",
    "---------------", "AdresseEnveloppe"};
// Adjacent literals join silently, so a forgotten comma would merge two names and shift the rest;
// the counts catch that at compile time.
static_assert(std::size(CHAMPS_FUSION_COURRIER) == 63 && std::size(CHAMPS_FUSION_COURRIER_ELEVE) == 77);
}  // namespace

// The span points at constants that live as long as the program, so callers may keep it.
std::span<const char* const> ChampsFusionCourrier() { return CHAMPS_FUSION_COURRIER; }
std::span<const char* const> ChampsFusionCourrierEleve() { return CHAMPS_FUSION_COURRIER_ELEVE; }

std::string DonnerChampFusion(std::span<const char* const> champs, int32_t numero) {
  // Out of range gives an empty string: with 63 general names, 62 is the last valid number. The
  // sign is tested before the cast to an unsigned type.
  if (numero < 0 || size_t(numero) >= champs.size()) return {};
  // AB and BB are the opening and closing guillemets in Latin-1, so general number 1 gives «Date».
  // A separator is quoted in the same way.
  return "\xAB" + std::string(champs[size_t(numero)]) + "\xBB";
}
std::string DonnerChampFusionCourrier(int32_t numero) { return DonnerChampFusion(CHAMPS_FUSION_COURRIER, numero); }
// The byte parameter covers all 77 names, and 77 to 255 give an empty string. A wider argument is
// reduced modulo 256 before the range check, so 256 would select entry 0.
std::string DonnerChampFusionCourrierEleve(uint8_t numero) {
  return DonnerChampFusion(CHAMPS_FUSION_COURRIER_ELEVE, numero);
}

}  // namespace korvale
