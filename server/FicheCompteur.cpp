/*
 * Compares the ident counters of the current base with what its tables hold, and publishes those
 * counters once a request has changed the base. For the screen, a static table links each entity
 * to a counter word and a file code; the row builder reads the counter from the parameters record
 * and the highest ident from the table itself, under a guard that puts the table positions back.
 * At the end of a request, the hook saves modified parameters, sends the counters, then flushes
 * pending writes. Both paths find the base through the current base index and do without it when
 * there is none.
 */
#include "server/FicheCompteur.h"

#include <cstring>

#include "database/xi/Xi.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "netbase/NetBase.h"
#include "netbase/NetXi.h"
#include "netbase/NetXiKor.h"
#include "netbase/domain/BlocParametresBase.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "netbase/domain/OperationsBase.h"

namespace korvale {

// Name, counter word, table file code; by entity value.
const std::array<TEntiteCompteur, NOMBRE_ENTITES_COMPTEURS> ENTITES_COMPTEURS = {{
    {"Absence", 61, ".ABE"},  // 0
    {"AbsenceFormatGEP", 55, ".ABF"},  // 1
    {"AbsenceInternat", 150, ".ABI"},  // 2
    {"AbsenceProfesseur", 140, ".ABP"},  // 3
    {"AbsenceRepas", 72, ".ABR"},  // 4
    {"ActeurDossier", 120, ".ADO"},  // 5
    {"ActionDeSuivi", 99, ".ADS"},  // 6
    {"Agent", 97, ".AGE"},  // 7
    {"Appreciation", 48, ".APS"},  // 8
    {"AppreciationAnnuelle", 49, ".APA"},  // 9
    {"AppreciationGenerique", 106, ".AGN"},  // 10
    {"AutorisationProfesseur", 8, ".AUP"},  // 11
    {"BasesProfesseurs", 93, ".BAP"},  // 12
    {"Bulletin", 4, ".BUL"},  // 13
    {"CategorieSuivi", 100, ".CAT"},  // 14
    {"Civilite", 0, ".CIV"},  // 15
    {"Classe", 11, ".CLA"},  // 16
    {"CoefficientGeneral", 51, ".COE"},  // 17
    {"CommentaireOrientation", 81, ".CMT"},  // 18
    {"Communication", 123, ".CMO"},  // 19
    {"Correspondance", 75, ".COR"},  // 20
    {"CorrespondanceMetaMatiere", 104, ".CMM"},  // 21
    {nullptr, -1, nullptr},  // 22
    {"Cours", 69, ".COU"},  // 23
    {"RelationCoursProfesseur", 70, ".RCP"},  // 24
    {"Departement", 25, ".DEP"},  // 25
    {"Devoir", 43, ".DEV"},  // 26
    {"Discipline", 7, ".DSP"},  // 27
    {"Dispense", 109, ".DIS"},  // 28
    {"Dossier", 122, ".DOS"},  // 29
    {"ElementDossier", 129, ".EDO"},  // 30
    {"Eleve", 35, ".ELE"},  // 31
    {"Etablissement", 23, ".ETA"},  // 32
    {"EtablissementAccueil", 84, ".ETC"},  // 33
    {"Evenement", 101, ".EVT"},  // 34
    {"EvenementEleve", 102, ".EVE"},  // 35
    {"ExamenScolaire", 2, ".EXA"},  // 36
    {"Exclusion", 107, ".EXC"},  // 37
    {"Familles", 63, ".FAM"},  // 38
    {"FamilleGenerique", 105, ".FGN"},  // 39
    {"Filiere", 3, ".FIL"},  // 40
    {"Groupe", 12, ".GRO"},  // 41
    {"Historique", 94, ".HIS"},  // 42
    {"InfosProfesseur", 9, ".IFP"},  // 43
    {"InformationBase", 108, ".IBA"},  // 44
    {"JeuCoefficient", 34, ".JEU"},  // 45
    {"JourFerie", 53, ".JFE"},  // 46
    {"LettreType", 57, ".LTY"},  // 47
    {"Lieu", 26, ".LIE"},  // 48
    {"LieuDossier", 119, ".LDO"},  // 49
    {"LV1", 86, ".LV1"},  // 50
    {"Matiere", 15, ".MAT"},  // 51
    {"MEF", 20, ".MEF"},  // 52
    {"MetaMatiere", 13, ".MTM"},  // 53
    {"ModeleOrientation", 92, ".MOO"},  // 54
    {"MotifsAbsence", 62, ".MOS"},  // 55
    {"MotifAbsenceProfesseur", 139, ".MAP"},  // 56
    {"MotifsRetard", 67, ".MOR"},  // 57
    {"MotifDAbsenceFormatGEP", 54, nullptr},  // 58
    {"Nature", 77, ".NAT"},  // 59
    {"NatureSanction", 127, ".NAS"},  // 60
    {"Niveau", 1, ".NIV"},  // 61
    {"NoteDEleve", 47, ".NOE"},  // 62
    {"ObjetDossier", 121, ".ODO"},  // 63
    {"Option", 82, ".OPT"},  // 64
    {"Orientation", 76, ".ORI"},  // 65
    {"OrientationEleve", 85, ".ORE"},  // 66
    {"PassageInfirmerie", 149, ".IFI"},  // 67
    {"Pays", 24, ".PAY"},  // 68
    {"Periode", 33, ".PER"},  // 69
    {"Professeur", 10, ".PRO"},  // 70
    {"Punition", 126, ".PUN"},  // 71
    {"RegimeEleve", 28, ".RGM"},  // 72
    {"RelationClasseEleve", 39, ".RCE"},  // 73
    {"RelationClasseMEF", 21, ".RCM"},  // 74
    {"RelationClasseSimulation", 52, ".RCS"},  // 75
    {"RelationDevoirService", 44, ".RDS"},  // 76
    {"RelationEleveService", 42, ".RES"},  // 77
    {"RelationEtablissementAccueilLV1", 87, ".REL"},  // 78
    {"RelationExamenScolaireMetaMatiere", 18, ".REM"},  // 79
    {"RelationGroupeClasse", 45, ".RGC"},  // 80
    {"RelationGroupeEleve", 46, ".RGE"},  // 81
    {"RelationMatiereEleve", 38, ".RME"},  // 82
    {"RelationMatiereMEF", 22, ".RMM"},  // 83
    {"RelationNiveauMetaMatiere", 17, ".RNM"},  // 84
    {"RelationOptionEtablissementAccueil", 91, ".ROA"},  // 85
    {"RelationOrientationEtablissementAccueil", 88, ".ROE"},  // 86
    {"RelationOrientationNiveau", 78, ".RON"},  // 87
    {"RelationPeriodeClasse", 68, ".RPC"},  // 88
    {"RelationPeriodeService", 41, ".RPS"},  // 89
    {"RelationProfMetaMatiere", 19, ".RPM"},  // 90
    {"RelationSpecialiteEtablissementAccueil", 89, ".RSE"},  // 91
    {"RelationSpecialiteOption", 90, ".RSO"},  // 92
    {"Responsables", 30, ".REP"},  // 93
    {"Retard", 66, ".RET"},  // 94
    {" Sanction", 128, ".SAN"},  // 95
    {"SecteurDActivite", 79, ".SAC"},  // 96
    {"Sequence", 74, ".SEQ"},  // 97
    {"SequenceAbsence", 56, ".SAB"},  // 98
    {"SequenceGrille", 73, ".SQG"},  // 99
    {"Service", 40, ".SER"},  // 100
    {nullptr, -1, nullptr},  // 101
    {"Simulation", 50, ".SIM"},  // 102
    {"Situation", 29, ".SIT"},  // 103
    {"SousMatiere", 16, ".SSM"},  // 104
    {"Specialite", 80, ".SPE"},  // 105
    {"Suivis", 103, ".SUI"},  // 106
    {"SurMatiere", 14, ".SRM"},  // 107
    {"DureeSanction", 124, ".DSA"},  // 108
    {"TelephoneEleve", 37, ".TEL"},  // 109
    {"Zone", 83, ".ZON"},  // 110
}};

namespace {

// Shown in a column that has no value. A row starts with it in all four texts, and each one is
// replaced only once its value is known.
const char* const NC = "NC";

// Every table position of the current base saved for the guard's life.
struct TPositionsBaseSauvees {
  // Saving and restoring work as a stack, so each push needs exactly one pop. The destructor
  // supplies it on every way out of the scope.
  TPositionsBaseSauvees() { EmpilerPositionsBase(); }
  ~TPositionsBaseSauvees() { DepilerPositionsBase(); }
  // A copy would pop a second time for a single push, hence no copying.
  TPositionsBaseSauvees(const TPositionsBaseSauvees&) = delete;
  TPositionsBaseSauvees& operator=(const TPositionsBaseSauvees&) = delete;
};

// Goes from a file code to its table in two steps: the code gives the file object, then the tables
// are scanned for the first one attached to that same object, compared by address. Returns null
// when the base has no such file or no TNetXi table uses it.
TNetXi* TableDeFichier(TNetBase& base, const char* extension) {
  TNetFichier* fichier = base.RechercherFichier(extension);
  if (fichier == nullptr) return nullptr;
  // The cast yields null for a table of another type, which is then passed over.
  for (int32_t i = 0; i < base.DonnerNombreTables(); ++i)
    if (auto* t = dynamic_cast<TNetXi*>(base.DonnerTableNetXi(i)); t && t->DonnerFichier() == fichier) return t;
  return nullptr;
}

std::string OuiNon(bool v) { return v ? "OUI" : "NON"; }

}  // namespace

// Fills the row in stages, and a stage that can't be done leaves its "NC" in place. The position
// guard acts on the current base, so `base` is expected to be that one, as DonnerLignesCompteurs
// passes it.
TLigneCompteur DonnerLigneCompteur(int32_t entite, TNetBase* base, const TCompteursBase* compteurs) {
  TLigneCompteur ligne{NC, NC, NC, NC, false};
  if (entite < 0 || entite >= NOMBRE_ENTITES_COMPTEURS) return ligne;
  const TEntiteCompteur& e = ENTITES_COMPTEURS[static_cast<size_t>(entite)];
  if (e.Nom == nullptr) return ligne;
  ligne.Libelle = e.Nom;
  bool avecCompteur = false, avecIdent = false;
  int32_t compteur = 0, ident = 0;
  // The word is checked against the record's size before it is used as an index; -1 means the
  // entity has no counter.
  if (compteurs && e.Mot >= 0 && e.Mot < NOMBRE_COMPTEURS) {
    compteur = (*compteurs)[static_cast<size_t>(e.Mot)];
    ligne.Compteur = std::to_string(compteur);
    avecCompteur = true;
  }
  // An entity may have a counter but no file code: number 58 shows its word 54, keeps "NC" for
  // ident and count, and so can't turn red.
  TNetXi* table = base && e.Extension ? TableDeFichier(*base, e.Extension) : nullptr;
  if (table && table->DonnerXi()) {
    PXi xi = table->DonnerXi();
    ligne.Nombre = std::to_string(DonnerNombreArticlesXi(xi));
    {
      // The inner block ends the guard as soon as the ident is copied, so reading the last record
      // doesn't move the position other code relies on.
      TPositionsBaseSauvees positions;
      // The ident is the four bytes at offset 4 of the record. When no last record can be read,
      // `ident` stays 0.
      if (LireDernierXi(xi, 1)) std::memcpy(&ident, xi + 4, 4);
    }
    ligne.Ident = std::to_string(ident);
    avecIdent = true;
  }
  // Both flags are needed because a missing value is also 0 in these variables. With counter 120
  // and highest ident 125 the row is red; with 125 and 125 it isn't, nor with 0 and 0.
  ligne.Rouge = avecCompteur && avecIdent && compteur < ident;
  return ligne;
}

// The pointer leads into the live parameters record, not to a copy, so the caller must not free
// it.
TCompteursBase* DonnerCompteursBaseCourante() {
  const auto& services = DonnerServicesDomaineBase();
  // The hook is tested before the call because the domain may not have installed it.
  TParametresBaseFichier* parametres = services.DonnerParametres ? services.DonnerParametres(IndiceBaseCourante()) : nullptr;
  return parametres ? &parametres->Compteurs : nullptr;
}

// A row's index is its entity value, so the empty entities 22 and 101 keep their place. Without a
// base the names still appear, with "NC" in the other columns.
std::vector<TLigneCompteur> DonnerLignesCompteurs() {
  TNetBase* base = DonnerNetBaseKor(IndiceBaseCourante());
  const TCompteursBase* compteurs = base ? DonnerCompteursBaseCourante() : nullptr;
  std::vector<TLigneCompteur> lignes;
  lignes.reserve(NOMBRE_ENTITES_COMPTEURS);
  for (int32_t e = 0; e < NOMBRE_ENTITES_COMPTEURS; ++e) lignes.push_back(DonnerLigneCompteur(e, base, compteurs));
  return lignes;
}

std::vector<std::string> DonnerLibellesEtatCompteurs(const TEtatCompteurs& e) {
  const char* autorisations[] = {"Autorisation Modif", "Autorisation Modif Restreinte", "Autorisarion Consult"};
  // Only 0 to 2 index the array; the default -1, or a 3, gives the refusal text. That literal is
  // split after \xE9 because the following "e" is a hexadecimal digit and would be read as part of
  // the escape.
  const std::string autorisation = e.AutorisationUtilisateur >= 0 && e.AutorisationUtilisateur <= 2
                                       ? autorisations[e.AutorisationUtilisateur]
                                       : "Non autoris\xE9" "e";
  // The accented letters are single Latin-1 bytes, not UTF-8. The lock presence line is fixed text
  // and takes nothing from `e`.
  return {
      "Nombre verrouillages      : " + std::to_string(e.NombreVerrouillages),
      "IdentificateurBase        : " + std::to_string(e.IdentificateurBase),
      "ModeSuperviseur           : " + OuiNon(e.ModeSuperviseur),
      "G_CodeUtilisateurConnecte           : " + e.CodeUtilisateurConnecte,
      "G_ModeModification        : " + OuiNon(e.ModeModification),
      "G_ModifMotDePassePossible : " + OuiNon(e.ModifMotDePassePossible),
      "G_Modifier                : " + OuiNon(e.EnService),
      "G_IBase                   : " + std::to_string(e.IndiceBase),
      "No Fichier Principal      : " + std::to_string(e.NumeroFichierPrincipal),
      "Aut Utilisateur connecte  : " + autorisation,
      "Pr\xE9sence verrou           : Obsol\xE8te",
      "Ident  Professeur         : " + std::to_string(e.IdentProfesseur),
      "Numero Professeur         : " + std::to_string(e.NumeroProfesseur),
      "Mode Import Fichiers      : " + OuiNon(e.ModeImportFichiers),
  };
}

// Completes EnvoyerCompteursApresRequete when that was called with `viderFichiers` false. Does
// nothing without a current base.
void ViderFichiersEnAttente() {
  if (TKorCustomNetBase* base = DonnerNetBaseKor(IndiceBaseCourante())) base->ViderEcrituresEnAttente();
}

void EnvoyerCompteursApresRequete(bool modeExclusif, bool viderFichiers) {
  // Leaves before any mark is read, so changes made in exclusive mode remain marked.
  if (modeExclusif) return;
  TKorCustomNetBase* base = DonnerNetBaseKor(IndiceBaseCourante());
  if (base == nullptr) return;
  TNetControleBase& controle = base->DonnerControle();
  const bool modifiee = controle.PrendreMarqueModification();
  // Kept in a local because the mark may be cleared just below, while the decision to send the
  // counters still depends on its earlier value.
  const bool parametresModifies = controle.SontParametresModifies();
  if (parametresModifies) {
    // A failed write keeps the mark, so the next request tries again.
    if (TResultat* r = controle.EnregistrerParametres(false); r == nullptr || !r->EstErreur())
      controle.DefinirParametresModifies(false);
  }
  // Sending doesn't depend on the save having worked. After a failed save the mark survives, so
  // the next request sends the counters again even if it changed nothing itself.
  if (modifiee || parametresModifies)
    if (const TCompteursBase* compteurs = DonnerCompteursBaseCourante()) EnvoyerCompteurs(*compteurs);
  // Comes last so that the parameters written above are part of the same flush. It runs even when
  // nothing was marked modified.
  if (viderFichiers) base->ViderEcrituresEnAttente();
}

}  // namespace korvale
