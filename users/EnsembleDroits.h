// The 256-element rights set a group of the users base holds, as the users file stores it:
// element n is bit n mod 8 of byte n div 8. Here are the set, the elements of the named rights
// and the conversion of the sets that older users files wrote. The users base keeps and writes
// the set (BaseUtilisateurs.h); the session rights read it (DroitsSession.h). It sits below both,
// so that the two meet in one direction only: the session rights include the users base, never
// the other way.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace korvale {

using TypeEnsembleDroits = std::array<uint8_t, 32>;

inline bool EstDroitDansEnsemble(const TypeEnsembleDroits& ensemble, uint8_t element) {
  return (ensemble[element / 8] >> (element % 8)) & 1;
}
inline void AjouterDroitEnsemble(TypeEnsembleDroits& ensemble, uint8_t element) {
  ensemble[element / 8] = static_cast<uint8_t>(ensemble[element / 8] | (1u << (element % 8)));
}
inline void RetirerDroitEnsemble(TypeEnsembleDroits& ensemble, uint8_t element) {
  ensemble[element / 8] = static_cast<uint8_t>(ensemble[element / 8] & ~(1u << (element % 8)));
}
// Elements premier to dernier, both included.
inline void AjouterIntervalleDroits(TypeEnsembleDroits& ensemble, uint8_t premier, uint8_t dernier) {
  for (int32_t e = premier; e <= dernier; ++e) AjouterDroitEnsemble(ensemble, static_cast<uint8_t>(e));
}

// The named rights as (name, element), in two lists: those before and those after the two week
// counts of the session's rights record (DroitsSession.h), which has one flag for each.
#define KORVALE_DROITS_AVANT_SEMAINES(X)                                                                      \
  X(GenererFichierNotes, 44) X(ModifFichesBrevets, 43) X(AccesCahierDeTexte, 112) X(SaisieCahierDeTexte, 45) \
  X(AccesRecapCahierDeTexte, 113) X(PublipostagePunition, 3) X(SaisiePunition, 2) X(SMSPunition, 4)         \
  X(AccesAbsenceProfesseur, 46) X(AccesEmploiDuTempsProfesseur, 47) X(AccesPhotoEleve, 90)                  \
  X(ModifPhotoEleve, 1) X(SaisieSanction, 5) X(PublipostageSanction, 6) X(SMSSanction, 7)                   \
  X(ModifFicheEleve, 8) X(PublipostageEleveDivers, 9) X(EnvoiSMSEleveDivers, 10) X(ModifFicheProfesseur, 11) \
  X(PublipostageProfesseurDivers, 12) X(EnvoiSMSProfesseurDivers, 13) X(ModifSuiviAdministratif, 14)        \
  X(ModifProfilProfesseur, 15) X(ExportNotanet, 16) X(SaisieDeNotes, 17) X(SaisieAppBull, 18)               \
  X(SaisieAppProf, 19) X(SaisieAppAnnuelle, 20) X(ModifSimulation, 21) X(ModifParametrageBulletin, 22)      \
  X(AutoriseVerifBull, 23) X(SaisieAbsence, 24) X(ConsulterListeAppel, 25) X(CreationMotif, 26)             \
  X(AutoriserEditionLettreType, 31) X(AccesCourrierResponsable, 32) X(AccesCourrierProfesseur, 33)          \
  X(AutoriserPublipostage, 27) X(AutoriserSMS, 34) X(SaisieOrientation, 28) X(ImportFichierDeNotes, 29)     \
  X(SuspensionImport, 30) X(ActivationRadirirPublication, 35) X(ModificationPublication, 36)                \
  X(AccesActualites, 37) X(SaisieActualites, 38) X(SaisieAgenda, 39) X(SaisieMenus, 40)                     \
  X(DroitNumero41, 41) X(SaisieFournituresScolaires, 42) X(AccesToutResultat, 120) X(AccesZelmarks, 121)    \
  X(AccesAbsenceSemaine, 122)

#define KORVALE_DROITS_APRES_SEMAINES(X)                                                                       \
  X(AccesPunition, 91) X(AccesStatPunition, 92) X(AccesSanction, 93) X(AccesStatSanction, 94)                 \
  X(AccesFicheEleve, 95) X(AccesFicheProfesseur, 96) X(AccesListePersonnel, 48) X(ModifListePersonnel, 49)    \
  X(PublipostagePersonnelDivers, 50) X(SMSPersonnel, 51) X(AccesService, 97) X(AccesSuiviAdministratif, 98)   \
  X(AccesNoteResultat, 99) X(AccesReleve, 100) X(ImpressionReleve, 101) X(AccesBilanAnnuel, 102)             \
  X(AccesSuiviPluriannuel, 103) X(AccesFicheBrevet, 104) X(AccesBulletin, 105) X(ImpBull, 106)                \
  X(AccesAbsences, 107) X(VisualisationStat, 108) X(AccesTouteStatAbsClasse, 109) X(AccesOrientation, 110)    \
  X(AccesStatOrientation, 111) X(AccesDossierEleve, 114) X(AccesDossierEleveStage, 52)                        \
  X(AccesDossierEleveEmploiDuTemps, 53) X(AccesDossierEleveNotes, 54) X(AccesDossierEleveBulletin, 55)        \
  X(AccesDossierEleveSuiviPluriannuel, 56) X(AccesDossierEleveBrevet, 57) X(AccesDossierEleveOrientation, 58) \
  X(AccesDossierEleveInfirmerie, 59) X(AccesDossierEleveAbsence, 60) X(AccesDossierEleveSanction, 61)         \
  X(AccesCDCBulletin, 62) X(CDCSaisieAppGenBulletin, 63) X(CDCSaisieAppProfesseur, 64)                        \
  X(AccesCDCReleveDeNote, 65) X(AccesCDCResultatGraphe, 66) X(AccesCDCSuiviPluriAnnuel, 67)                   \
  X(AccesCDCOrientation, 68) X(AccesCDCDossierVieScolaire, 69) X(AccesCDCCompteRendu, 70)                     \
  X(CDCSaisieOrientation, 71) X(CDCSaisieDossierVieScolaire, 72) X(ModifEleveStage, 73) X(AccesStage, 74)     \
  X(SaisieOffreDeStage, 75) X(SaisieStage, 76) X(ModifAbsenceRepas, 77) X(SaisieAbsencesRestreinte, 140)      \
  X(DroitNumero141, 141) X(DroitNumero142, 142) X(DroitNumero143, 143)

// The elements of the named rights, in the lists' order.
std::span<const uint8_t> DonnerElementsDroits();

// The rights set of a group written by users-file version `version` (every version but the
// current one, 7), in today's numbering. Versions 1 to 4: every element 1 to 255; 5 and 6:
// element by element; any other version: unchanged.
void ConvertirDroitsAnciensFichiers(int32_t version, TypeEnsembleDroits& ensemble);

}  // namespace korvale
