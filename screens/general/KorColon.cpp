/*
 * Keeps one record per list kind and column name in the table ColonnesListes, with the column's
 * position, widths, titles and flags, and builds on-screen lists from these records.
 * CreerColonnesListes fills the table from the static name tables; an opening of the main base
 * then translates titles, sets availability from rights and settings, and picks the shown columns,
 * in that order because making a column available also marks it shown. AppliquerGenreListe turns
 * one kind's records into the columns of a list. The functions share one current record, reached
 * through ColonneListeCourante, so a search or walk overwrites what the previous one left there.
 */
#include "screens/general/KorColon.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <initializer_list>
#include <span>
#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "foundation/system/ComparateursCles.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "netbase/NetXiKor.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "screens/general/RegistresFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/ColonnesTexte.h"
#include "ui/lists/NomsColonnes.h"
#include "users/DroitsSession.h"

namespace korvale {

// Null until CreerColonnesListes has run and again after LibererColonnesListes. The search and
// walk helpers test for null and then do nothing, so the functions built on them can be called
// without a table.
PXi ColonnesListes = nullptr;
// Owned here like the table above, but built and released by its own pair of functions,
// independently of the column records.
PXi TableEleveGroupes = nullptr;

namespace {

using TNoms = std::span<const char* const>;
using TLargeurs = std::array<int32_t, 10>;

// ---------------------------------------------------------------- name tables
constexpr const char* NomsMatieres[] = {"ColMatiereBidon", "ColMatiereCode", "ColMatiereLibelle", "ColMatiereLibelleLong",
                                        "ColMatiereEquivalence", "ColMatiereEquivalenceLong"};
constexpr const char* NomsProfesseurs[] = {
    "ColProfBidon", "ColProfCiv", "ColProfNom", "ColProfPrenom", "ColProfClassePrincipale", "ColProfFamille",
    "ColProfAutorisation", "ColProfEMail", "ColProfLoginInternet", "ColProfMotDePasseInternet",
    "ColProfMotDePasseTavisend", "ColProfLoginENT", "ColProfAdresse1", "ColProfAdresse2", "ColProfAdresse3",
    "ColProfAdresse4", "ColProfVille", "ColProfCodePostal", "ColProfNumTelFixe", "ColProfIndicatifTelPort",
    "ColProfNumTelPort", "ColProfNUMEN", "ColProfDestEmail", "ColProfCorrespParentsDEleve", "ColProfSMSAutorise",
    "ColProfConsultationCDT", "ColProfDiscipline"};
constexpr const char* NomsGroupes[] = {"ColGroupeBidon", "ColGroupeNom", "ColGroupeClasse", "ColGroupeEffectif",
                                       "ColGroupeNotation"};
constexpr const char* NomsClasses[] = {
    "ColClasseBidon", "ColClasseNom", "ColClasseTauxAbs", "ColClasseNbrRet", "ColClasseEffectif", "ColClasseNiveau",
    "ColClasseFiliere", "ColClasseNotation", "ColClasseProfPrincipal", "ColClasseProfPrincipal2",
    "ColClasseMaquetteReleve", "ColClasseBulletin", "ColClasseDateConseil", "ColClasseOrientation",
    "ColClasseExamenScolaire", "ColClasseFamille", "ColClasseCompetence"};
// Expands to the 17 columns of one guardian; # turns the digit into text, so KORVALE_RESP(1)
// starts with "ColEleveResp1Civil" and ends with "ColEleveResp1LoginENT". The two uses in the
// student table fill positions 48 to 64 and 65 to 81, and adding a name here shifts what follows
// by two places.
#define KORVALE_RESP(n)                                                                                          \
  "ColEleveResp" #n "Civil", "ColEleveResp" #n "Nom", "ColEleveResp" #n "Prenom", "ColEleveResp" #n "Adr1",        \
      "ColEleveResp" #n "Adr2", "ColEleveResp" #n "Adr3", "ColEleveResp" #n "Adr4", "ColEleveResp" #n "CP",         \
      "ColEleveResp" #n "Ville", "ColEleveResp" #n "Pays", "ColEleveResp" #n "Email", "ColEleveResp" #n "TelF",     \
      "ColEleveResp" #n "TelP", "ColEleveResp" #n "TelB", "ColEleveResp" #n "MDP", "ColEleveResp" #n "Login",       \
      "ColEleveResp" #n "LoginENT"
// Positions in this table are used as plain numbers further down: 3, 4, 7 and 20 for the columns
// first shown in kind 11, 48 to 81 for the guardians and 83 to 91 for the contacts. A name
// inserted before one of these requires those numbers to be changed as well.
constexpr const char* NomsEleves[] = {
    "ColEleveBidon", "ColEleveNAbsence", "ColEleveNRetard", "ColEleveNom", "ColElevePrenom", "ColElevePrenom2",
    "ColElevePrenom3", "ColEleveNaissance", "ColEleveSexe", "ColEleveAdresse1", "ColEleveAdresse2",
    "ColEleveAdresse3", "ColEleveAdresse4", "ColEleveCodePostal", "ColEleveVille", "ColElevePays", "ColEleveEmail",
    "ColELeveTelPort", "ColEleveSmsAutorise", "ColEleveEmailAutorise", "ColEleveClasse", "ColEleveLogin",
    "ColEleveMotDePasse", "ColEleveLoginENT", "ColEleveLieu", "ColEleveNation", "ColEleveMajeur", "ColElevePupille",
    "ColEleveOrphelin", "ColEleveNoNation", "ColEleveDateEntree", "ColEleveDateSortie", "ColEleveDernEtb",
    "ColEleveEtbPrece", "ColEleveFormation", "ColEleveRedoubl", "ColEleveGroupes", "ColEleveOptions",
    "ColEleveOption1", "ColEleveOption2", "ColEleveOption3", "ColEleveOption4", "ColEleveOption5", "ColEleveOption6",
    "ColEleveQualite", "ColEleveStatut", "ColEleveDernForma", "ColEleveDernClasse", KORVALE_RESP(1), KORVALE_RESP(2),
    "ColEleveJeuCoeff", "ColEleveContact1Nom", "ColEleveContact1TelPerso", "ColEleveContact1TelPro",
    "ColEleveContact2Nom", "ColEleveContact2TelPerso", "ColEleveContact2TelPro", "ColEleveContact3Nom",
    "ColEleveContact3TelPerso", "ColEleveContact3TelPro", "ColEleveCertifSecurite", "ColEleveBrevetInfoInternet",
    "ColEleveExamenScolaire", "ColEleveAFPS", "ColEleveFamille", "ColEleveDateEntreeClasseGroupe",
    "ColEleveDateSortieClasseGroupe", "ColEleveEmargement", "ColEleveProvenance"};
#undef KORVALE_RESP
// Stops the build when a name is added or dropped, as a reminder to recheck the fixed positions.
// It tests the count alone, so swapping two names gets past it.
static_assert(std::size(NomsEleves) == 101);
// Builds the same 33 names in the same order for the group and the class variant, differing in the
// letter after "Col" and in the entry and exit date columns at positions 29 and 30. The common
// order lets one list of default positions serve both kinds 12 and 13.
#define KORVALE_ELEVES_DE(P, Entree, Sortie)                                                                       \
  {"Col" P "EleveBidon", "Col" P "EleveNom", "Col" P "ElevePrenom", "Col" P "EleveNaissance", "Col" P "EleveSexe",  \
   "Col" P "EleveClasse", "Col" P "EleveLieu", "Col" P "EleveNation", "Col" P "EleveMajeur", "Col" P "ElevePupille", \
   "Col" P "EleveOrphelin", "Col" P "EleveNoNation", "Col" P "EleveDateEntree", "Col" P "EleveDernEtb",              \
   "Col" P "EleveEtbPrece", "Col" P "EleveFormation", "Col" P "EleveRedoubl", "Col" P "EleveGroupes",                \
   "Col" P "EleveOptions", "Col" P "EleveOption1", "Col" P "EleveOption2", "Col" P "EleveOption3",                   \
   "Col" P "EleveOption4", "Col" P "EleveOption5", "Col" P "EleveOption6", "Col" P "EleveQualite",                   \
   "Col" P "EleveTransport", "Col" P "EleveDernForma", "Col" P "EleveDernClasse", "Col" P "Eleve" Entree,            \
   "Col" P "Eleve" Sortie, "Col" P "EleveCertifSecurite", "Col" P "EleveBrevetInfoInternet"}
constexpr const char* NomsElevesGroupe[] = KORVALE_ELEVES_DE("G", "DateEntreeGroupe", "DateSortieGroupe");
constexpr const char* NomsElevesClasse[] = KORVALE_ELEVES_DE("C", "DateEntreeClasse", "DateSortieClasse");
#undef KORVALE_ELEVES_DE
static_assert(std::size(NomsElevesGroupe) == 33 && std::size(NomsElevesClasse) == 33);
// Shared with the guardian persons list of the messaging.
constexpr const auto& NomsResponsables = NOMS_COLONNES_RESPONSABLES;
constexpr const char* NomsServicesSelection[] = {"ColServiceSelectionBidon", "ColServiceSelectionMatiere",
                                                 "ColServiceSelectionEleve", "ColServiceSelectionProfesseur"};
constexpr const char* NomsMaitresDeStage[] = {
    "ColMaitreDeStageBidon", "ColMaitreDeStageCiv", "ColMaitreDeStageNom", "ColMaitreDeStagePrenom",
    "ColMaitreDeStageEMail", "ColMaitreDeStageDestEMail", "ColMaitreDeStageTelFixe", "ColMaitreDeStageTelPort",
    "ColMaitreDeStageFax", "ColMaitreDeStageRaisonEntrep", "ColMaitreDeStageFonctionEntrep",
    "ColMaitreDeStageAdres1Entrep", "ColMaitreDeStageAdres2Entrep", "ColMaitreDeStageAdres3Entrep",
    "ColMaitreDeStageAdres4Entrep", "ColMaitreDeStageCPostalEntrep", "ColMaitreDeStageVilleEntrep",
    "ColMaitreDeStageLoginInternet", "ColMaitreDeStageMotDePasse", "ColMaitreDeStagePaysEntrep",
    "ColMaitreDeStageActiviteEntrep", "ColMaitreDeStageStagiaire"};
constexpr const char* NomsAbsences[] = {
    "ColAbsenceEleveBidon", "ColAbsenceEleveAouR", "ColAbsenceEleveNomEleve", "ColAbsenceEleveClasseEleve",
    "ColAbsenceEleveRegimeEleve", "ColAbsenceEleveResponsable", "ColAbsenceEleveDateAbsence", "ColAbsenceEleveMotif",
    "ColAbsenceEleveHeures", "ColAbsenceEleveMatiere", "ColAbsenceEleveOuverture", "ColAbsenceEleveDJBrute",
    "ColAbsenceEleveDJCalc", "ColAbsenceEleveDJBull", "ColAbsenceEleveRece", "ColAbsenceEleveHorsEtab",
    "ColAbsenceEleveSante", "ColAbsenceEleveRegle", "ColAbsenceEleveDuree", "ColAbsenceEleveAccompagnateur",
    "ColAbsenceEleveCommentaire", "ColAbsenceEleveSymptome", "ColAbsenceEleveActe", "ColAbsenceEleveTypeInterv",
    "ColAbsenceEleveIssueInterv"};
// Shared with the staff list of the messaging.
constexpr const auto& NomsPersonnels = NOMS_COLONNES_PERSONNELS;
constexpr const char* NomsInspecteurs[] = {
    "ColInspecteurBidon", "ColInspecteurCivilite", "ColInspecteurNom", "ColInspecteurPrenoms",
    "ColInspecteurDiscipline", "ColInspecteurAdresse1", "ColInspecteurAdresse2", "ColInspecteurAdresse3",
    "ColInspecteurAdresse4", "ColInspecteurCodePostal", "ColInspecteurVille", "ColInspecteurFixe",
    "ColInspecteurPortable", "ColInspecteurEmail", "ColInspecteurLogin", "ColInspecteurMotDePasse"};
constexpr const char* NomsPunitions[] = {
    "ColPunBidon", "ColPunEleveClasse", "ColPunEleveNom", "ColPunEtat", "ColPunNotifDate", "ColPunNotifPunition",
    "ColPunNotifMotif", "ColPunNotifDdeur", "ColPunNotifDuree", "ColPunProgDate", "ColPunProgHeure",
    "ColPunProgSurveil", "ColPunProgLieu", "ColPunPubliCourr", "ColPunPubliCourrIco", "ColPunPubliSms",
    "ColPunPubliSmsIco", "ColPunRealisee", "ColPunReportee"};
constexpr const char* NomsSanctions[] = {
    "ColSanBidon", "ColSanEleveClasse", "ColSanEleveNom", "ColSanNotifDate", "ColSanNotifSanction",
    "ColSanNotifMotif", "ColSanNotifPeriode", "ColSanNotifDuree", "ColSanNotifDecideur", "ColSanNotifComment",
    "ColSanPubliCourr", "ColSanPubliCourrIco", "ColSanPubliSms", "ColSanPubliSmsIco"};
constexpr const char* NomsPunitionsProgrammees[] = {
    "ColPunProgBidon", "ColPunProgEleveClasse", "ColPunProgEleveNom", "ColPunProgProgDate", "ColPunProgProgHeure",
    "ColPunProgProgSurveil", "ColPunProgProgLieu", "ColPunProgTAF", "ColPunProgNotifPunition",
    "ColPunProgNotifMotif", "ColPunProgNotifDdeur", "ColPunProgNotifDuree", "ColPunProgEtat",
    "ColPunProgRealisee", "ColPunProgReportee"};
constexpr const char* NomsEntreprises[] = {
    "ColEntrepriseBidon", "ColEntrepriseRaisonSocial", "ColEntrepriseAdresse1", "ColEntrepriseAdresse2",
    "ColEntrepriseAdresse3", "ColEntrepriseAdresse4", "ColEntrepriseCodePostal", "ColEntrepriseVille",
    "ColEntreprisePays", "ColEntrepriseActivite", "ColEntrepriseCivResp", "ColEntrepriseNomResp",
    "ColEntreprisePrenomResp", "ColEntrepriseFoncResp"};
constexpr const char* NomsStagiaires[] = {
    "ColStagiaireBidon", "ColStagiaireNom", "ColStagiaireClasse", "ColStagiaireSujet", "ColStagiaireEntreprise",
    "ColStagiaireEtat", "ColStagiaireMaitreDeStage", "ColStagiaireReferent", "ColStagiaireDuMAJ",
    "ColStagiaireAuMAJ", "ColStagiaireConventionSignee"};
constexpr const char* NomsDevoirs[] = {
    "ColDevoirBidon", "ColProfesseurDuDevoir", "ColClasseDuDevoir", "ColMatiereDuDevoir", "ColSousMatiereDuDevoir",
    "ColDateDuDevoir", "ColPeriodeDuDevoir", "ColPeriode2DuDevoir", "ColDevoirPublie", "ColFacultatifDevoir",
    "ColCommentaireDuDevoir", "ColBaremeDuDevoir", "ColMoyenneDuDevoir", "ColNoteHauteDuDevoir",
    "ColNoteBasseDuDevoir", "ColNoteMedianeDuDevoir", "ColCoeffDuDevoir", "ColEtatDuDevoir", "ColDevoirImporte",
    "ColDevoirDateCreation"};
// Used for position lookups only.
constexpr const char* NomsAffichageEleves[] = {
    "ColAffichageBidonEleve", "ColAffichageNomEleve", "ColAffichagePrenomEleve", "ColAffichageClasseEleve",
    "ColAffichageMoyenneEleve", "ColAffichageExamenScolEleve", "ColAfficahgeDerogationEleve",
    "ColAffichageLVEA2Eleve", "ColAffichageBidonEleve", "ColAffichageNomEleve", "ColAffichagePrenomEleve",
    "ColAffichagedateNaissanceEleve"};
// Serves DonnerRangColonneService alone: no list kind refers to it, so these names get no record
// in ColonnesListes.
constexpr const char* NomsServices[] = {
    "ColServiceBidon", "ColServiceMatiere", "ColServiceSousMatiere", "ColServiceEleve", "ColServiceGroupe",
    "ColServiceProfesseur", "ColServiceFacultatif", "ColServiceCoefficientMatiere", "ColServiceNombreDevoirs",
    "ColServiceVolumeHoraire", "ColServiceCoefficientGeneral", "ColServicePeriodesActives",
    "ColServiceJeuCoefficient"};

// ---------------------------------------------------------------- list kinds
struct TListe {
  TNoms Noms;
  const char* Prefixe;   // the names' common start, left out of the built-in titles
};
// The prefix decides which part of a name becomes its title key, so lists can share a title:
// "ColPunProgDate" less "ColPun" and "ColPunProgProgDate" less "ColPunProg" both leave "ProgDate".
// Devoirs uses plain "Col" because its names, such as "ColDateDuDevoir" and "ColDevoirPublie",
// have no longer start in common.
const TListe Matieres{NomsMatieres, "ColMatiere"}, Professeurs{NomsProfesseurs, "ColProf"},
    Groupes{NomsGroupes, "ColGroupe"}, Classes{NomsClasses, "ColClasse"}, Eleves{NomsEleves, "ColEleve"},
    ElevesGroupe{NomsElevesGroupe, "ColGEleve"}, ElevesClasse{NomsElevesClasse, "ColCEleve"},
    Responsables{NomsResponsables, "ColResponsable"}, ServicesSelection{NomsServicesSelection, "ColServiceSelection"},
    MaitresDeStage{NomsMaitresDeStage, "ColMaitreDeStage"}, Absences{NomsAbsences, "ColAbsenceEleve"},
    Personnels{NomsPersonnels, "ColPersonnel"}, Inspecteurs{NomsInspecteurs, "ColInspecteur"},
    Punitions{NomsPunitions, "ColPun"}, Sanctions{NomsSanctions, "ColSan"},
    PunitionsProgrammees{NomsPunitionsProgrammees, "ColPunProg"}, Entreprises{NomsEntreprises, "ColEntreprise"},
    Stagiaires{NomsStagiaires, "ColStagiaire"}, Devoirs{NomsDevoirs, "Col"};

// Several kinds may point to the same name table, each getting records of its own: the student
// names are stored separately for kinds 8, 9, 10 and 11, so flags, order and widths can differ
// between them.
struct TGenre {
  uint8_t Genre, Presentation;
  const TListe* Liste;
};
// The row index must equal the Genre value, because AppliquerDefauts and AppliquerGenreListe index
// this array directly with a kind. A new kind therefore goes at the end, and a reordered row would
// pair a kind with another list's names.
const TGenre Genres[NombreGenresListes] = {
    {0, 0, &Matieres},          {1, 1, &Matieres},          {2, 0, &Professeurs},    {3, 1, &Professeurs},
    {4, 0, &Groupes},           {5, 1, &Groupes},           {6, 0, &Classes},        {7, 1, &Classes},
    {8, 0, &Eleves},            {9, 1, &Eleves},            {10, 1, &Eleves},        {11, 0, &Eleves},
    {12, 1, &ElevesGroupe},     {13, 1, &ElevesClasse},     {14, 0, &Responsables},  {15, 1, &Responsables},
    {16, 0, &ServicesSelection}, {17, 0, &MaitresDeStage},  {18, 1, &MaitresDeStage}, {19, 0, &Absences},
    {20, 1, &Absences},         {21, 0, &Personnels},       {22, 1, &Personnels},    {23, 0, &Inspecteurs},
    {24, 1, &Inspecteurs},      {25, 1, &Punitions},        {26, 1, &Sanctions},     {27, 1, &PunitionsProgrammees},
    {28, 0, &Entreprises},      {29, 1, &Entreprises},      {30, 0, &Stagiaires},    {31, 1, &Stagiaires},
    {32, 0, &Devoirs},          {33, 1, &Devoirs}};

// ---------------------------------------------------------------- default widths
// The most frequent row; the placeholders' row; the rows of their own (classes 7 to 9 repeat
// class 6, class 10 is the frequent row's).
constexpr TLargeurs LargeursCourantes = {50, 46, 60, 150, 160, 160, 180, 180, 180, 100};
// Gives the placeholder column no width, except in the last width class, where it takes 16.
constexpr TLargeurs LargeursBidon = {0, 0, 0, 0, 0, 0, 0, 0, 0, 16};
struct TLargeursPropres {
  const char* Nom;
  TLargeurs Largeurs;
};
// Matched on the complete column name, not on its ending: "ColEleveNom" gets 95 in class 0, while
// "ColGEleveNom" has no row here and falls back to the ordinary 50.
constexpr TLargeursPropres LargeursPropres[] = {
    {"ColEleveNom", {95, 105, 105, 120, 160, 200, 200, 200, 200, 100}},
    {"ColEleveClasse", {70, 70, 90, 100, 100, 150, 150, 150, 150, 100}},
    {"ColEleveNAbsence", {50, 50, 50, 50, 70, 70, 70, 70, 70, 100}},
    {"ColProfNom", {95, 100, 105, 160, 180, 200, 200, 200, 200, 100}},
    {"ColClasseNom", {120, 130, 130, 107, 107, 130, 130, 130, 130, 100}},
    {"ColClasseEffectif", {23, 23, 23, 30, 60, 70, 70, 70, 70, 100}},
    {"ColMatiereLibelle", {100, 100, 160, 180, 200, 240, 240, 240, 240, 100}},
    {"ColAbsenceEleveDateAbsence", {70, 90, 163, 200, 240, 280, 280, 280, 280, 100}},
};

// Tests the position first, so the column at position 0 gets the placeholder's widths whatever its
// name. The returned reference points to constants that last for the whole run, and callers copy
// the ten values into the record.
const TLargeurs& LargeursParDefaut(size_t position, const char* nom) {
  if (position == 0) return LargeursBidon;
  for (const auto& l : LargeursPropres)
    if (std::strcmp(l.Nom, nom) == 0) return l.Largeurs;
  return LargeursCourantes;
}

// ---------------------------------------------------------------- title keys
struct TTitres {
  std::initializer_list<const char*> Noms;
  const char *Court, *Long;
};
// Replaces the two title keys that would be derived from the name. The fallback text is still
// taken from the name's ending, so "ColClasseNom" looks up "KorConstNom" but shows "Nom" when no
// translation exists.
const TTitres TitresPropres[] = {
    {{"ColProfCiv", "ColPersonnelCivilite", "ColInspecteurCivilite"}, "KorColonCivCourt", "KorColonCivLong"},
    {{"ColProfNom", "ColClasseNom", "ColGroupeNom", "ColStagiaireNom"}, "KorConstNom", "KorConstNom"},
    {{"ColProfLoginENT", "ColEleveLoginENT"}, "KorColonENT", "KorColonIdentifiantENT"},
    {{"ColProfMotDePasseTavisend"}, "KorColonMotDePasseTavisendCourt1", "KorColonMotDePasseTavisendLong1"},
    {{"ColEleveNAbsence"}, "KorConstNombreAbsence", "KorConstNombreAbsence"},
    {{"ColEleveResp1Nom"}, "KorColonResp1NomCourt", "KorColonResp1NomLong"},
    {{"ColClasseDateConseil"}, "EcnClasseConseil", "EcnClasseDateConseil"},
    {{"ColMatiereEquivalence"}, "EcnMatiereLibelleEquivalenceCourt", "EcnMatiereLibelleEquivalenceLong"},
    {{"ColMatiereEquivalenceLong"}, "EcnMatiereLibelleBrevet", "EcnMatiereLibelleBrevet"},
    {{"ColAbsenceEleveAouR"}, "EcnAffGrilleAbsRetEleveAOuR", "EcnAffGrilleAbsRetEleveAbsenceOuRetard"},
    {{"ColStagiaireEtat"}, "KorGestionDeStageEtat", "KorConstEtat"},
    {{"ColServiceSelectionMatiere", "ColServiceSelectionEleve", "ColServiceSelectionProfesseur"}, "KorConstNomResp",
     "KorConstNomResp"},
};

// The French titles of the column names' ends that do not read as French by themselves
// (Windows-1252; short titles at most 5 characters). Other ends are their own titles.
struct TTitresFrancais {
  const char *Fin, *Court, *Long;
};
// Some literals are split, as in "entr\xE9" "e", because a hexadecimal escape takes in every hex
// digit that follows it. Written in one piece, the letters c, d or e after \xE9 would be read as
// part of the character code.
constexpr TTitresFrancais TitresFrancais[] = {
    {"Prenom", "Pr\xE9n.", "Pr\xE9nom"},
    {"Prenom2", "Pr. 2", "Deuxi\xE8me pr\xE9nom"},
    {"Prenom3", "Pr. 3", "Troisi\xE8me pr\xE9nom"},
    {"NoNation", "N\xB0 N.", "Num\xE9ro national"},
    {"Nation", "Nat.", "Nationalit\xE9"},
    {"Lieu", "Lieu", "Lieu de naissance"},
    {"CodePostal", "CP", "Code postal"},
    {"Email", "Mail", "E-mail"},
    {"EMail", "Mail", "E-mail"},
    {"MotDePasse", "MDP", "Mot de passe"},
    {"DateEntree", "Entr.", "Date d'entr\xE9" "e"},
    {"DateSortie", "Sort.", "Date de sortie"},
    {"DernEtb", "Etab.", "Dernier \xE9tablissement"},
    {"EtbPrece", "Pr\xE9" "c.", "Etab. pr\xE9" "c\xE9" "dent"},
    {"Redoubl", "Red.", "Redoublant"},
    {"DernForma", "Form.", "Derni\xE8re formation"},
    {"DernClasse", "Cl.", "Derni\xE8re classe"},
    {"Qualite", "Qual.", "Qualit\xE9"},
    {"NRetard", "Ret.", "Nombre de retards"},
    {"NbrRet", "Ret.", "Nombre de retards"},
    {"TauxAbs", "Abs.", "Taux d'absence"},
    {"Effectif", "Eff.", "Effectif"},
    {"Filiere", "Fil.", "Fili\xE8re"},
    {"ProfPrincipal", "P.P.", "Professeur principal"},
    {"ProfPrincipal2", "P.P.2", "2nd prof. principal"},
    {"ClassePrincipale", "Cl.PP", "Classe principale"},
};

// The title of a key, or the built-in text; cut to `longueur`. A built-in text longer than that
// is abbreviated with a full stop ("Famille" -> "Fami."), so that a short title never reads as a
// word cut by its column.
std::string Titre(const std::string& cle, const std::string& defaut, size_t longueur) {
  const std::string t = Traduire(cle);
  // An empty result and a result equal to the key both count as "no translation". A translated
  // text is cut without a full stop, unlike the built-in one.
  if (!t.empty() && t != cle) return t.substr(0, longueur);
  // The full stop takes the last place, so the result is exactly `longueur` long: with 21, the 22
  // letters of "DateEntreeClasseGroupe" become "DateEntreeClasseGrou.". `longueur` must be at
  // least 1, since 0 would wrap around in the subtraction.
  return defaut.size() <= longueur ? defaut : defaut.substr(0, longueur - 1) + ".";
}

// Derives the title keys from the column's name, lets TitresPropres replace them, picks the
// built-in fallback from TitresFrancais, then writes both titles into the record. For
// "ColProfPrenom" the keys are "KorColonPrenomCourt" and "KorColonPrenomLong", with "Pr\xE9n." and
// "Pr\xE9nom" as fallbacks. Storing the record is left to the caller, here the walk in
// ParcourirGenre.
void TraduireTitres(TColonneListe& c, const TListe& liste) {
  const std::string nom = c.NomColonne.Lire();
  // The size test must come first, because size() - 5 would wrap around for a shorter name.
  // Placeholders keep the empty titles they got when the record was zeroed.
  if (nom.size() >= 5 && nom.compare(nom.size() - 5, 5, "Bidon") == 0) return;   // placeholders: none
  const std::string prefixe = liste.Prefixe;
  // A name that does not start with the list's prefix loses only its first three letters:
  // "ColELeveTelPort", with its capital L, does not match "ColEleve" and gives "ELeveTelPort",
  // hence the short fallback "ELev.". The name must have at least three characters here, or substr
  // throws.
  const std::string suffixe = nom.rfind(prefixe, 0) == 0 ? nom.substr(prefixe.size()) : nom.substr(3);
  std::string court = "KorColon" + suffixe + "Court", longue = "KorColon" + suffixe + "Long";
  // The search runs on after a match, so if a name stood in two rows the later one would win.
  for (const TTitres& t : TitresPropres)
    for (const char* n : t.Noms)
      if (nom == n) court = t.Court, longue = t.Long;
  std::string defautCourt = suffixe, defautLong = suffixe;
  // Compares the whole remainder, not just its end: "ColEleveResp1Prenom" leaves "Resp1Prenom",
  // which does not match "Prenom", so its short fallback is the abbreviation "Resp.".
  for (const TTitresFrancais& t : TitresFrancais)
    if (suffixe == t.Fin) defautCourt = t.Court, defautLong = t.Long;
  c.TitreCourt.Ecrire(Titre(court, defautCourt, 5));
  c.TitreLong.Ecrire(Titre(longue, defautLong, 21));
}

// ---------------------------------------------------------------- availability rules
struct TRegle {
  std::initializer_list<uint8_t> Genres;
  std::initializer_list<const char*> Noms;
  bool Disponible;
};
// Applied from top to bottom, so a later row would override an earlier one for the same kind and
// column. Rows ending in true are needed as well as those ending in false: they put back columns
// that were switched off in the table since it was created.
const TRegle ReglesDroits[] = {
    {{8, 9, 10}, {"ColEleveNAbsence", "ColEleveNRetard", "ColElevePupille", "ColEleveOrphelin", "ColEleveSmsAutorise",
                  "ColEleveEmailAutorise"}, false},
    {{8, 9}, {"ColEleveDateEntreeClasseGroupe", "ColEleveDateSortieClasseGroupe", "ColEleveEmargement"}, false},
    {{12}, {"ColGElevePupille", "ColGEleveOrphelin"}, false},
    {{13}, {"ColCElevePupille", "ColCEleveOrphelin"}, false},
    {{17}, {"ColMaitreDeStageStagiaire"}, false},
    {{19}, {"ColAbsenceEleveResponsable"}, false},
    {{2, 3}, {"ColProfMotDePasseTavisend"}, false},
    {{6}, {"ColClasseOrientation", "ColClasseProfPrincipal2"}, false},
    {{7}, {"ColClasseTauxAbs", "ColClasseNbrRet", "ColClasseOrientation", "ColClasseExamenScolaire",
           "ColClasseProfPrincipal2"}, false},
    {{11}, {"ColEleveMajeur", "ColElevePupille", "ColEleveOrphelin", "ColEleveOptions", "ColEleveGroupes",
            "ColEleveJeuCoeff"}, false},
    {{21, 22}, {"ColPersonnelCodeUsr", "ColPersonnelLogin", "ColPersonnelMotDePasse", "ColPersonnelCorrespParentEleve"},
     false},
    {{32, 33}, {"ColDevoirImporte"}, false},
    {{8, 9, 10}, {"ColEleveLogin", "ColEleveMotDePasse"}, true},
    {{2, 3}, {"ColProfLoginInternet", "ColProfMotDePasseInternet", "ColProfCorrespParentsDEleve",
              "ColProfConsultationCDT"}, true},
    {{14, 15}, {"ColResponsableMotDePasse", "ColResponsableLogin"}, true},
    {{17, 18}, {"ColMaitreDeStagePaysEntrep", "ColMaitreDeStageActiviteEntrep"}, true},
    {{23, 24}, {"ColInspecteurLogin", "ColInspecteurMotDePasse"}, true},
    {{32, 33}, {"ColDevoirDateCreation", "ColDevoirPublie"}, true},
};
// Student-table slices also unavailable in kinds 8 to 10: both guardians, the three contacts.
constexpr size_t DebutResponsables = 48, FinResponsables = 82, DebutContacts = 83, FinContacts = 92;

// ---------------------------------------------------------------- default shown columns
enum class TMode : uint8_t { Tous, Exactement, Parmi, Sauf, Positions };
// Noms is read in the modes Parmi (shown if listed) and Sauf (shown unless listed), Positions in
// the mode of that name; the other modes ignore both. Whatever the mode, a column that is not
// available ends up hidden.
struct TDefaut {
  std::initializer_list<uint8_t> Genres;
  TMode Mode;
  std::initializer_list<const char*> Noms;
  std::initializer_list<int32_t> Positions;
};
// Copying an initializer_list copies a reference to its elements, not the elements. The tables
// below that name this list therefore rely on it being defined before them and living as long as
// they do.
const std::initializer_list<const char*> IdentiteEleve = {
    "ColEleveNom", "ColElevePrenom", "ColEleveNaissance", "ColEleveSexe", "ColEleveClasse", "ColEleveMajeur",
    "ColEleveNoNation", "ColEleveFormation", "ColEleveGroupes", "ColEleveOptions"};
// Kinds 11, 28, 30 and 32 have presentation 0 but no row here, so this step leaves their order,
// widths and shown flags as they are. For them the creation and availability steps decide what is
// shown.
const TDefaut DefautsPresentation0[] = {
    {{0, 2, 4, 6, 17, 19}, TMode::Tous, {}, {}},
    {{16, 21, 23}, TMode::Exactement, {}, {}},
    {{8}, TMode::Parmi, IdentiteEleve, {}},
    {{14}, TMode::Sauf, {"ColResponsableSituation", "ColResponsableCategorie"}, {}},
};
// Kinds 22, 24, 27, 29, 31 and 33 have presentation 1 but no row here and are likewise left alone.
// For kinds 12 and 13 the listed positions are the name, first name, options and the first two
// single options.
const TDefaut DefautsPresentation1[] = {
    {{1, 3, 5, 7, 18, 20, 25, 26}, TMode::Tous, {}, {}},
    {{9}, TMode::Parmi, IdentiteEleve, {}},
    {{10}, TMode::Parmi, {"ColEleveNom", "ColElevePrenom", "ColEleveDateEntreeClasseGroupe", "ColEleveDateSortieClasseGroupe"}, {}},
    {{12, 13}, TMode::Positions, {}, {1, 2, 18, 19, 20}},
    {{15}, TMode::Sauf, {"ColResponsableSituation", "ColResponsableCategorie"}, {}},
};

bool Contient(std::initializer_list<const char*> noms, const std::string& nom) {
  return std::any_of(noms.begin(), noms.end(), [&](const char* n) { return nom == n; });
}

// Calls `f` with each record of the kind current, in key 2 order, writing it back after.
template <class F>
void ParcourirGenre(uint8_t genre, F f) {
  if (!ColonnesListes) return;
  // `f` gets the table's shared current record, not a copy. It must not search or walk
  // ColonnesListes itself, because that would replace the record about to be written back and lose
  // the place of this walk.
  TColonneListe& c = ColonneListeCourante();
  std::memset(&c, 0, sizeof c);
  c.GenreListe = genre;
  c.Ordre = INT32_MIN;
  RechercherXi(ColonnesListes, 2);   // lower bound of (genre, any order)
  // Status 1 is an exact match and 2 the nearest following record, which is the usual case since
  // no stored column has the order INT32_MIN. The comparison of kinds ends the walk at the next
  // kind, and skips it altogether when this kind has no record.
  for (bool ok = StatutXi == 1 || StatutXi == 2; ok && c.GenreListe == genre;
       ok = LireSuivantXi(ColonnesListes, 2)) {
    f(c);
    ModifierXi(ColonnesListes);
  }
}

// Moves the available and shown flags together, so allowing a column also shows it, even one that
// was hidden before. The default display must therefore be applied after the availability rules.
// The editable and default flags are not touched.
void FixerDisponible(TColonneListe& c, bool disponible) {
  if (disponible)
    c.Drapeaux |= ColonneAffichable | ColonneAffichee;
  else
    c.Drapeaux &= static_cast<uint8_t>(~(ColonneAffichable | ColonneAffichee));
}

// Does nothing when the kind has no such column or the table does not exist. After a successful
// search the shared record holds the column found, which is then changed in place and written
// back.
void Disponibilite(uint8_t genre, const std::string& nom, bool disponible) {
  if (!RechercherColonneListe(genre, nom)) return;
  FixerDisponible(ColonneListeCourante(), disponible);
  ModifierXi(ColonnesListes);
}

// For each kind named in a row, resets order and widths to the built-in ones and recomputes the
// shown flag from the availability flag and the row's mode. It reads availability but does not
// change it: "ColEleveLogin" in kind 8 is available and yet hidden, as it is missing from
// IdentiteEleve.
void AppliquerDefauts(std::span<const TDefaut> defauts) {
  for (const TDefaut& d : defauts)
    for (uint8_t genre : d.Genres) {
      const TListe& liste = *Genres[genre].Liste;
      ParcourirGenre(genre, [&](TColonneListe& c) {
        const std::string nom = c.NomColonne.Lire();
        const int32_t position = static_cast<int32_t>(
            std::find_if(liste.Noms.begin(), liste.Noms.end(), [&](const char* n) { return nom == n; }) -
            liste.Noms.begin());
        // The order goes back to the position in the name table, which undoes moved columns, just
        // as the copy below undoes changed widths. A name missing from its table would get the
        // table's size as position and so sort after the others.
        c.Ordre = position;
        const TLargeurs& l = LargeursParDefaut(static_cast<size_t>(position), nom.c_str());
        std::copy(l.begin(), l.end(), c.Largeurs);
        const bool disponible = c.Drapeaux & ColonneAffichable;
        bool affiche = false;
        switch (d.Mode) {
          case TMode::Tous: affiche = disponible || (c.Drapeaux & ColonneAffichee); break;
          case TMode::Exactement: affiche = disponible; break;
          case TMode::Parmi: affiche = disponible && Contient(d.Noms, nom); break;
          case TMode::Sauf: affiche = disponible && !Contient(d.Noms, nom); break;
          case TMode::Positions:
            affiche = disponible && std::find(d.Positions.begin(), d.Positions.end(), position) != d.Positions.end();
            break;
        }
        // This second test of `disponible` keeps the rule that a shown column is also an available
        // one, whatever the mode above worked out.
        if (affiche && disponible)
          c.Drapeaux |= ColonneAffichee;
        else
          c.Drapeaux &= static_cast<uint8_t>(~ColonneAffichee);
      });
    }
}

// Returns the position of a name, or 0 when it is unknown. As position 0 is the placeholder, a
// caller cannot tell an unknown name from "ColProfBidon". The comparison is exact, including case,
// on the first 30 characters, and a table must stay under 257 names for the position to fit the
// returned byte.
uint8_t Rang(TNoms noms, const std::string& nom) {
  const std::string n = nom.substr(0, 30);
  for (size_t i = 0; i < noms.size(); ++i)
    if (n == noms[i]) return static_cast<uint8_t>(i);
  return 0;
}

}  // namespace

// Rebuilds the table from nothing, dropping an existing one with its titles, flags and widths. The
// titles stay empty until TraduireTitresColonnes has run.
void CreerColonnesListes() {
  LibererColonnesListes();
  CreerXi(ColonnesListes, 0, sizeof(TColonneListe), 3);
  // Taken after CreerXi because the pointer was reset to null just above. The key segments below
  // are described by the addresses of this record's fields.
  TColonneListe& c = ColonneListeCourante();
  // Key 1 finds a column by kind and name, for RechercherColonneListe. Key 2 goes through one kind
  // by display order, for ParcourirGenre. Key 3 holds the presentation alone. The key numbers are
  // repeated as literals in those searches and must change together.
  DefinirCleXi(ColonnesListes, 1, 2, true);
  DefinirSegmentCleXi(ColonnesListes, 1, 1, &c.GenreListe, 1, ComparerOctets);
  DefinirSegmentCleXi(ColonnesListes, 1, 2, &c.NomColonne, sizeof c.NomColonne, ComparerChainesSansCasse);
  DefinirCleXi(ColonnesListes, 2, 2, false);
  DefinirSegmentCleXi(ColonnesListes, 2, 1, &c.GenreListe, 1, ComparerOctets);
  DefinirSegmentCleXi(ColonnesListes, 2, 2, &c.Ordre, sizeof c.Ordre, ComparerEntiers);
  DefinirCleXi(ColonnesListes, 3, 1, false);
  DefinirSegmentCleXi(ColonnesListes, 3, 1, &c.Presentation, 1, ComparerOctets);
  for (const TGenre& g : Genres)
    for (size_t p = 0; p < g.Liste->Noms.size(); ++p) {
      const std::string nom = g.Liste->Noms[p];
      // The same record is reused for each column, so it is cleared first; otherwise the flags,
      // titles or the tail of a longer name could carry over from the previous one.
      std::memset(&c, 0, sizeof c);
      c.Presentation = g.Presentation;
      c.GenreListe = g.Genre;
      c.NomColonne.Ecrire(nom);
      c.Drapeaux = ColonneAffichable | ColonneAffichee | ColonneEditable | ColonneDefaut;
      // Clears the four flags for the absence and lateness counts in kinds 8 and 11. For kind 11
      // no later rule names these two columns, so this is where they are switched off.
      if ((g.Genre == 8 || g.Genre == 11) && (nom == "ColEleveNAbsence" || nom == "ColEleveNRetard")) c.Drapeaux = 0;
      // Leaves the name, first name, birth date and class shown in kind 11; the other columns
      // remain available but hidden. The default display tables have no row for this kind, so its
      // first selection is made here.
      if (g.Genre == 11 && p != 3 && p != 4 && p != 7 && p != 20) c.Drapeaux &= static_cast<uint8_t>(~ColonneAffichee);
      c.Ordre = static_cast<int32_t>(p);
      const TLargeurs& l = LargeursParDefaut(p, nom.c_str());
      std::copy(l.begin(), l.end(), c.Largeurs);
      AjouterXi(ColonnesListes);
    }
}

void LibererColonnesListes() {
  if (ColonnesListes) DetruireXi(ColonnesListes);
  ColonnesListes = nullptr;
}

// On success the found column is in the shared record, ready to be read or changed and then stored
// with ModifierXi. On failure that record has been overwritten with the search values and must not
// be used. Status 1 is required because a search can also stop at the nearest record, which would
// be another column. Names are cut to 30 characters, the full length of
// "ColEleveDateEntreeClasseGroupe".
bool RechercherColonneListe(uint8_t GenreListe, const std::string& NomColonne) {
  if (!ColonnesListes) return false;
  TColonneListe& c = ColonneListeCourante();
  std::memset(&c, 0, sizeof c);
  c.GenreListe = GenreListe;
  c.NomColonne.Ecrire(NomColonne.substr(0, 30));
  return RechercherXi(ColonnesListes, 1) != 0 && StatutXi == 1;
}

// Sets or clears just the bits of `Masque`, so a column can be hidden while it stays available,
// unlike with FixerDisponible. An unknown column is ignored.
void DefinirDrapeauxColonne(uint8_t GenreListe, const std::string& NomColonne, bool Actif, uint8_t Masque) {
  if (!RechercherColonneListe(GenreListe, NomColonne)) return;
  TColonneListe& c = ColonneListeCourante();
  c.Drapeaux = Actif ? c.Drapeaux | Masque : c.Drapeaux & static_cast<uint8_t>(~Masque);
  ModifierXi(ColonnesListes);
}

void TraduireTitresColonnes() {
  for (const TGenre& g : Genres) ParcourirGenre(g.Genre, [&](TColonneListe& c) { TraduireTitres(c, *g.Liste); });
}

void AdapterColonnesAuxDroits() {
  AdapterColonnesAuxDroits(EstModeAdministration(), ParametresBase().AvecENT != 0);
  AdapterColonneFiliere(ParametresBase().GestionFilieres != 0);
}

void AdapterColonneFiliere(bool GestionFilieres) {
  // The column needs GestionFilieres; in teacher mode it also needs AvecFicheProfesseur. With
  // stream management on, a teacher session without that sheet still does not get it, while other
  // sessions do.
  const bool disponible = GestionFilieres && !(EstModeProfesseur() && !AvecFicheProfesseur());
  for (uint8_t genre : {6, 7}) Disponibilite(genre, "ColClasseFiliere", disponible);
}

// Applies the general rules first and the switches depending on the arguments after them. The
// columns tied to `Administration` and `AvecENT` are set in both directions for most kinds, so a
// second call with other values corrects them.
void AdapterColonnesAuxDroits(bool Administration, bool AvecENT) {
  // Position 0 is the placeholder of each list. Kinds 28 to 31 are left out and keep theirs
  // available, with no width outside the last width class.
  for (const TGenre& g : Genres)
    if (g.Genre <= 27 || g.Genre >= 32) Disponibilite(g.Genre, g.Liste->Noms[0], false);
  for (uint8_t genre : {8, 9, 10}) {
    for (size_t p = DebutResponsables; p < FinResponsables; ++p) Disponibilite(genre, NomsEleves[p], false);
    for (size_t p = DebutContacts; p < FinContacts; ++p) Disponibilite(genre, NomsEleves[p], false);
  }
  for (const TRegle& r : ReglesDroits)
    for (uint8_t genre : r.Genres)
      for (const char* nom : r.Noms) Disponibilite(genre, nom, r.Disponible);
  Disponibilite(6, "ColClasseFamille", Administration);
  for (uint8_t genre : {8, 9, 10}) Disponibilite(genre, "ColEleveLoginENT", AvecENT);
  for (uint8_t genre : {2, 3}) Disponibilite(genre, "ColProfLoginENT", AvecENT);
  for (uint8_t genre : {14, 15}) Disponibilite(genre, "ColResponsableLoginENT", AvecENT);
  // Kind 11 is not in the loops above that withdraw the guardian columns, so it still offers them
  // after those rules. These two are the guardian columns withdrawn from it when there is no ENT.
  if (!AvecENT)
    for (const char* nom : {"ColEleveResp1LoginENT", "ColEleveResp2LoginENT"}) Disponibilite(11, nom, false);
}

void InitialiserColonnesAffichees() {
  AppliquerDefauts(DefautsPresentation0);
  // Must follow the defaults, since the row for kind 19 shows each available column and would turn
  // this one back on. The column remains available, and kind 20 keeps showing it.
  DefinirDrapeauxColonne(19, "ColAbsenceEleveHeures", false, ColonneAffichee);
}

void InitialiserColonnesAfficheesPresentation1() { AppliquerDefauts(DefautsPresentation1); }

// Availability has to be settled before the two default steps: it turns on the shown flag of the
// columns it allows, and the defaults then hide those that are not part of the first display.
// Changes made to order, widths or shown columns in the kinds covered by the defaults are lost at
// this point.
void InitialiserColonnesSession() {
  TraduireTitresColonnes();
  AdapterColonnesAuxDroits();
  InitialiserColonnesAffichees();
  InitialiserColonnesAfficheesPresentation1();
}

namespace {
// The same text registers and withdraws the callback, so the two calls must go on using this
// constant.
constexpr const char* UniteColonnes = "KorColon";
}

void InstallerColonnesListes() {
  CreerColonnesListes();
  // Column choices last until the next opening of the main base; an auxiliary base (an import's
  // source) leaves them.
  DonnerServicesDomaineBase().ApresOuverture.Enregistrer(UniteColonnes, [](int32_t indice) {
    // The index 0 is the main base. The table is tested too, because the callback could otherwise
    // run after LibererColonnesListes has been called on its own.
    if (indice == 0 && ColonnesListes) InitialiserColonnesSession();
  });
  // Screens started over a base already open take its settings at once.
  if (DonnerNetBaseKor(0)) InitialiserColonnesSession();
}

void TerminerColonnesListes() {
  // The callback is withdrawn before the table is released, so that an opening of the base cannot
  // start a session set-up on columns that are gone.
  DonnerServicesDomaineBase().ApresOuverture.Retirer(UniteColonnes);
  LibererColonnesListes();
}

uint8_t DonnerRangColonneProfesseur(const std::string& n) { return Rang(NomsProfesseurs, n); }
uint8_t DonnerRangColonnePersonnel(const std::string& n) { return Rang(NomsPersonnels, n); }
uint8_t DonnerRangColonneClasse(const std::string& n) { return Rang(NomsClasses, n); }
uint8_t DonnerRangColonneGroupe(const std::string& n) { return Rang(NomsGroupes, n); }
// The table repeats three names, and Rang stops at the first match: "ColAffichageNomEleve" gives
// 1, not 9, and the positions 8 to 10 are not returned.
uint8_t DonnerRangColonneAffichageEleve(const std::string& n) { return Rang(NomsAffichageEleves, n); }
uint8_t DonnerRangColonneEleve(const std::string& n) { return Rang(NomsEleves, n); }
uint8_t DonnerRangColonneResponsable(const std::string& n) { return Rang(NomsResponsables, n); }
uint8_t DonnerRangColonneService(const std::string& n) { return Rang(NomsServices, n); }

// Recognises password columns by name, so a new one must follow the pattern to be masked:
// "MotDePasse" anywhere, as in "ColProfMotDePasseInternet", or "MDP" at the end, as in
// "ColEleveResp1MDP". Case matters, and the size test keeps the subtraction from wrapping around.
bool EstColonneMotDePasse(const std::string& NomColonne) {
  return NomColonne.find("MotDePasse") != std::string::npos ||
         (NomColonne.size() >= 3 && NomColonne.compare(NomColonne.size() - 3, 3, "MDP") == 0);
}

// Replaces the columns of a list with those of one kind, in key 2 order, then sets their flags.
// Nothing in the list changes if the table does not exist or the kind is unknown.
void AppliquerGenreListe(TLumSortedStringList& Liste, uint8_t GenreListe, TGestionAffichageListe& gestion) {
  // The index is limited so that an unknown kind cannot read past the array, while the search
  // still uses the kind as given. Kind 40 would look for (40, "ColDevoirBidon"), find nothing and
  // return. This happens before Hide, so the list is not left hidden.
  if (!RechercherColonneListe(GenreListe, Genres[std::min<uint8_t>(GenreListe, NombreGenresListes - 1)].Liste->Noms[0]))
    return;
  Liste.Hide();
  std::vector<TColonneListe> colonnes;
  // Copies the records before the list is touched, because there is a single shared record and the
  // calls below may lead to other searches in the table.
  ParcourirGenre(GenreListe, [&](TColonneListe& c) { colonnes.push_back(c); });
  std::vector<TColonneTexte> table;
  for (const TColonneListe& c : colonnes) {
    const std::string nom = c.NomColonne.Lire();
    // One of the ten stored widths is taken, so IndiceClasseLargeur must lie between 0 and 9. The
    // titles are stored as Windows-1252 text and converted for the screen here.
    TColonneTexte t{nom, c.Largeurs[IndiceClasseLargeur], "", TexteBaseVersEcran(c.TitreLong.Lire())};
    t.TitreCourt = TexteBaseVersEcran(c.TitreCourt.Lire());
    t.Masquee = EstColonneMotDePasse(nom);
    table.push_back(t);
  }
  TLumStringList& l = *Liste.Liste();
  l.SupprimerColonnes();
  DeclarerColonnesTexte(Liste, gestion, table);
  // The flags are set by name in a second pass, after DeclarerColonnesTexte has created the
  // columns they refer to.
  for (const TColonneListe& c : colonnes) {
    const std::string nom = c.NomColonne.Lire();
    l.DefinirColonneAffichableParNom(nom, c.Drapeaux & ColonneAffichable);
    l.DefinirColonneVisibleParNom(nom, c.Drapeaux & ColonneAffichee);
    l.DefinirColonneEditableParNom(nom, c.Drapeaux & ColonneEditable);
  }
  Liste.Show();
}

// Starts with an empty table, dropping an existing one. Its single key is the Eleve field, and the
// record is reached by casting the table pointer itself, which is possible only once CreerXi has
// set it.
void CreerTableEleveGroupes() {
  LibererTableEleveGroupes();
  CreerXi(TableEleveGroupes, 0, sizeof(TLigneEleveGroupes), 1);
  auto& l = *reinterpret_cast<TLigneEleveGroupes*>(TableEleveGroupes);
  DefinirCleXi(TableEleveGroupes, 1, 1, true);
  DefinirSegmentCleXi(TableEleveGroupes, 1, 1, &l.Eleve, sizeof l.Eleve, ComparerEntiers);
}

// Can be called repeatedly: the pointer is reset to null, and a second call then finds nothing to
// destroy.
void LibererTableEleveGroupes() {
  if (TableEleveGroupes) DetruireXi(TableEleveGroupes);
  TableEleveGroupes = nullptr;
}

}  // namespace korvale
