#include "users/DroitsSession.h"

#include <cmath>

#include "database/xi/Xi.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "netbase/domain/OperationsBase.h"
#include "users/BaseUtilisateurs.h"
#include "users/Utilisateur.h"
#include "users/UtilisateursParDefaut.h"

namespace korvale {

namespace {

uint32_t ProfesseurConnecte = 0;
int32_t IdentProfesseurConnecte = 0;
uint8_t ProfesseurConnectePrincipal = 0;
uint8_t ProfesseurConnectePrincipalTroisieme = 0;
TDroitsAdministration DroitsSession;  // the session's own record, when given
bool DroitsDonnes = false;
TDroitsAdministration DroitsLus;      // filled from the users base at each reading

// The answers while no teacher data is installed: nothing is granted, no dates.
class TDonneesDroitsVides final : public IDonneesDroitsSession {
 public:
  bool AvecDroitProfil(uint32_t, int32_t) const override { return false; }
  bool EstBaseFichierProfesseur() const override { return false; }
  bool EstProfesseurPrincipal(uint32_t) const override { return false; }
  bool EstProfesseurPrincipalTroisieme(uint32_t) const override { return false; }
  bool EstProfesseurPrincipalDeClasse(uint32_t, uint32_t) const override { return false; }
  bool EstProfesseurPrincipalClasseEleveCourant(uint32_t) const override { return false; }
  bool EvalueCompetences(uint32_t) const override { return false; }
  uint32_t DonnerClasseCourante() const override { return 0; }
  uint32_t DonnerServiceCourant() const override { return 0; }
  bool EstProfesseurDuService(uint32_t, uint32_t) const override { return false; }
  bool ServiceAccepteAppreciations(uint32_t) const override { return false; }
  bool BaseAvecCours(int32_t) const override { return false; }
  bool AvecFicheEntreprise() const override { return false; }
  bool AvecIdentifiantsENT() const override { return false; }
  bool AvecOptionAssistantSaisie() const override { return false; }
  double DonnerPremierJourSemaine1() const override { return 0; }
  double DonnerDernierJourAnneeScolaire() const override { return 0; }
  bool MasquerOngletZelmark() const override { return false; }
};

const TDonneesDroitsVides DonneesVides;
const IDonneesDroitsSession* Donnees = &DonneesVides;

constexpr TDescriptionDroit Descriptions[] = {
#define KORVALE_DESCRIPTION_DROIT(nom, element) {#nom, &TDroitsAdministration::nom, element},
    KORVALE_DROITS_AVANT_SEMAINES(KORVALE_DESCRIPTION_DROIT)
    KORVALE_DROITS_APRES_SEMAINES(KORVALE_DESCRIPTION_DROIT)
#undef KORVALE_DESCRIPTION_DROIT
};
static_assert(std::size(Descriptions) == 109, "109 flags");

constexpr int32_t ElementsParSemaines = 6;

void EncoderSemaines(TypeEnsembleDroits& ensemble, int32_t nombre, uint8_t premier, int32_t semaines) {
  // A count that the year cannot hold, or that six elements cannot, is lost.
  if (nombre < 0 || nombre > semaines || nombre >= (1 << ElementsParSemaines)) return;
  for (int32_t i = 0; i < ElementsParSemaines; ++i)
    if (nombre & (1 << i)) AjouterDroitEnsemble(ensemble, static_cast<uint8_t>(premier + i));
}

int32_t DecoderSemaines(const TypeEnsembleDroits& ensemble, uint8_t premier, int32_t semaines) {
  if (Donnees->DonnerDernierJourAnneeScolaire() < Donnees->DonnerPremierJourSemaine1()) return 0;
  int32_t somme = 0;
  for (int32_t i = 0; i < ElementsParSemaines; ++i)
    if (EstDroitDansEnsemble(ensemble, static_cast<uint8_t>(premier + i))) somme += 1 << i;
  return somme > semaines ? 0 : somme;
}

// --- Reading helpers of the queries ---
enum class TMode { Administration, SansFiche, AvecFiche };

TMode Mode() {
  if (ProfesseurConnecte == 0) return TMode::Administration;
  return ProfesseurConnecte == 1 ? TMode::SansFiche : TMode::AvecFiche;
}
bool Admin() { return Mode() == TMode::Administration; }
bool SansFiche() { return Mode() == TMode::SansFiche; }
const TDroitsAdministration& D() {
  if (DroitsDonnes) return DroitsSession;
  RemplirDroitsSession(DroitsLus);
  return DroitsLus;
}
bool Principal() { return ProfesseurConnectePrincipal != 0; }
// Byte `octet` of the connected teacher's profile.
bool P(int32_t octet) { return Donnees->AvecDroitProfil(ProfesseurConnecte, octet); }
// A byte that a base read from a teacher's file keeps elsewhere.
bool PF(int32_t octet, int32_t octetFichier) {
  return P(Donnees->EstBaseFichierProfesseur() ? octetFichier : octet);
}
// A byte that only a principal teacher's reading answers.
bool PP(int32_t octet) { return Principal() && P(octet); }
bool PrincipalDe(uint32_t classe) {
  return Donnees->EstProfesseurPrincipalDeClasse(ProfesseurConnecte, classe);
}
bool PrincipalClasseCourante() { return PrincipalDe(Donnees->DonnerClasseCourante()); }
bool PrincipalClasseEleve() { return Donnees->EstProfesseurPrincipalClasseEleveCourant(ProfesseurConnecte); }
bool FicheEntreprise() { return Donnees->AvecFicheEntreprise(); }
bool BaseCouranteAvecCours() { return Donnees->BaseAvecCours(IndiceBaseCourante()); }

bool ResultatsQuatre() {
  return D().AccesNoteResultat || D().AccesBilanAnnuel || D().AccesSuiviPluriannuel || D().AccesFicheBrevet;
}

bool SaisieAppProfPourService(uint32_t service) {
  if (!Donnees->ServiceAccepteAppreciations(service)) return false;
  if (Mode() != TMode::AvecFiche) return D().SaisieAppProf;
  return Donnees->EstProfesseurDuService(ProfesseurConnecte, service) ||
         (PrincipalClasseCourante() && PF(105, 48));
}

}  // namespace

// --- Session values ---
uint32_t DonnerProfesseurConnecte() { return ProfesseurConnecte; }
void ModifierProfesseurConnecte(uint32_t valeur) { ProfesseurConnecte = valeur; }
int32_t DonnerIdentProfesseurConnecte() { return IdentProfesseurConnecte; }
void ModifierIdentProfesseurConnecte(int32_t ident) { IdentProfesseurConnecte = ident; }
uint8_t DonnerEstProfesseurConnectePrincipal() { return ProfesseurConnectePrincipal; }
void ModifierEstProfesseurConnectePrincipal(uint8_t valeur) { ProfesseurConnectePrincipal = valeur; }
uint8_t DonnerEstProfesseurConnectePrincipalTroisieme() { return ProfesseurConnectePrincipalTroisieme; }
void ModifierEstProfesseurConnectePrincipalTroisieme(uint8_t valeur) {
  ProfesseurConnectePrincipalTroisieme = valeur;
}

void MettreAJourDroitsProfesseurConnecte(bool duProfesseurConnecte, uint32_t professeur) {
  if (duProfesseurConnecte) professeur = ProfesseurConnecte;
  if (professeur != 0) {
    ProfesseurConnectePrincipal = Donnees->EstProfesseurPrincipal(professeur) ? 1 : 0;
    ProfesseurConnectePrincipalTroisieme = Donnees->EstProfesseurPrincipalTroisieme(professeur) ? 1 : 0;
  } else {
    ProfesseurConnectePrincipal = 0;
    ProfesseurConnectePrincipalTroisieme = 0;
  }
}

bool EstModeProfesseur() { return ProfesseurConnecte != 0; }
bool EstModeProfesseurSansFiche() { return ProfesseurConnecte == 1; }
bool EstSansFicheProfesseur() { return ProfesseurConnecte <= 1; }
bool AvecFicheProfesseur() { return ProfesseurConnecte > 1; }
bool EstModeAdministration() { return ProfesseurConnecte == 0; }

std::span<const TDescriptionDroit> DonnerDescriptionsDroits() { return Descriptions; }

int32_t DonnerNombreSemainesAnneeScolaire() {
  const double jours = std::trunc(Donnees->DonnerDernierJourAnneeScolaire() - Donnees->DonnerPremierJourSemaine1());
  return static_cast<int32_t>(jours) / 7 + 1;
}

TypeEnsembleDroits ConvertirDroitsEnEnsemble(const TDroitsAdministration& droits) {
  TypeEnsembleDroits ensemble{};
  for (const TDescriptionDroit& d : Descriptions)
    if (droits.*d.Champ) AjouterDroitEnsemble(ensemble, d.Element);
  const int32_t semaines = DonnerNombreSemainesAnneeScolaire();
  EncoderSemaines(ensemble, droits.NombreSemainesAvant, PremierElementSemainesAvant, semaines);
  EncoderSemaines(ensemble, droits.NombreSemainesApres, PremierElementSemainesApres, semaines);
  return ensemble;
}

TDroitsAdministration ConvertirEnsembleEnDroits(const TypeEnsembleDroits& ensemble) {
  TDroitsAdministration droits{};
  for (const TDescriptionDroit& d : Descriptions) droits.*d.Champ = EstDroitDansEnsemble(ensemble, d.Element) ? 1 : 0;
  const int32_t semaines = DonnerNombreSemainesAnneeScolaire();
  droits.NombreSemainesAvant = DecoderSemaines(ensemble, PremierElementSemainesAvant, semaines);
  droits.NombreSemainesApres = DecoderSemaines(ensemble, PremierElementSemainesApres, semaines);
  return droits;
}

void RestreindreDroitsAuGenre(TypeEnsembleDroits& ensemble, uint8_t genre) {
  TypeEnsembleDroits garde{};
  if (genre <= 1) {
    AjouterIntervalleDroits(garde, 1, 77);
    AjouterIntervalleDroits(garde, 90, 114);
  } else if (genre == 2) {
    AjouterIntervalleDroits(garde, 24, 27);
    AjouterDroitEnsemble(garde, 34);
    AjouterDroitEnsemble(garde, 77);
    AjouterIntervalleDroits(garde, 140, 143);
  } else {
    AjouterIntervalleDroits(garde, 90, 114);
    AjouterIntervalleDroits(garde, 120, 134);
  }
  for (size_t i = 0; i < ensemble.size(); ++i) ensemble[i] &= garde[i];
}

void DonnerDroitsGroupeCourant(TDroitsAdministration& droits) {
  TypeEnsembleDroits ensemble{};
  uint8_t genre = GG_Modification;
  if (DonnerTablesUtilisateurs().Groupes == nullptr) {
    AjouterIntervalleDroits(ensemble, 1, 255);
  } else {
    ensemble = DonnerGroupeCourant().Droits;
    genre = DonnerGroupeCourant().Genre;
  }
  RestreindreDroitsAuGenre(ensemble, genre);
  droits = ConvertirEnsembleEnDroits(ensemble);
}

bool EnregistrerDroitsGroupeCourant(const TDroitsAdministration& droits) {
  return ModifierDroitsGroupeCourant(ConvertirDroitsEnEnsemble(droits));
}

void RemplirDroitsSession(TDroitsAdministration& droits) {
  droits = TDroitsAdministration{};
  const TTablesUtilisateurs& tables = DonnerTablesUtilisateurs();
  if (!tables.Utilisateurs || !tables.Groupes || !tables.Profils || !tables.Affectations) return;
  TGardePositionXi positions{tables.Utilisateurs, tables.Groupes};
  if (RechercherUtilisateurParCode(G_CodeUtilisateurConnecte) &&
      DonnerGroupeUtilisateurPourProfil(DonnerIdentProfilRadirir(NomProfilParDefaut)))
    DonnerDroitsGroupeCourant(droits);
}

TDroitsAdministration DonnerDroitsSession() { return D(); }
void ModifierDroitsSession(const TDroitsAdministration& droits) {
  DroitsSession = droits;
  DroitsDonnes = true;
}
void SuivreDroitsUtilisateurConnecte() { DroitsDonnes = false; }

void AppliquerProfesseurSession(int32_t identProfesseur) {
  if (identProfesseur == 0) {
    ProfesseurConnecte = 0;
    IdentProfesseurConnecte = 0;
    MettreAJourDroitsProfesseurConnecte(false, 0);
    return;
  }
  const uint32_t fiche = Donnees->DonnerProfesseurDeIdent(identProfesseur);
  ProfesseurConnecte = fiche > 1 ? fiche : 1;
  IdentProfesseurConnecte = identProfesseur;
  MettreAJourDroitsProfesseurConnecte(true, 0);
}

void RetrouverProfesseurConnecte() {
  if (ProfesseurConnecte == 0) return;
  if (IdentProfesseurConnecte != 0) {
    const uint32_t fiche = Donnees->DonnerProfesseurDeIdent(IdentProfesseurConnecte);
    ProfesseurConnecte = fiche > 1 ? fiche : 1;
  }
  MettreAJourDroitsProfesseurConnecte(true, 0);
}

int32_t DonnerIdentProfesseurSession() { return ProfesseurConnecte == 0 ? 0 : IdentProfesseurConnecte; }

TCrochetUnique<int32_t(uint32_t connexion)>& FournisseurProfesseurConnexion() {
  static TCrochetUnique<int32_t(uint32_t connexion)> fournisseur{"FournisseurProfesseurConnexion"};
  return fournisseur;
}

int32_t DonnerProfesseurConnexion(uint32_t connexion) {
  return FournisseurProfesseurConnexion() ? FournisseurProfesseurConnexion()(connexion) : 0;
}

TSessionRequete::TSessionRequete(uint32_t connexion)
    : professeur_(ProfesseurConnecte),
      ident_(IdentProfesseurConnecte),
      principal_(ProfesseurConnectePrincipal),
      principalTroisieme_(ProfesseurConnectePrincipalTroisieme) {
  AppliquerProfesseurSession(DonnerProfesseurConnexion(connexion));
}

TSessionRequete::~TSessionRequete() {
  ProfesseurConnecte = professeur_;
  IdentProfesseurConnecte = ident_;
  ProfesseurConnectePrincipal = principal_;
  ProfesseurConnectePrincipalTroisieme = principalTroisieme_;
}

void InstallerSessionBaseDomaine() {
  DonnerServicesDomaineBase().PositionnerUtilisateurConnecte.Enregistrer(
      "DroitsSession", [] { RechercherUtilisateurParCode(G_CodeUtilisateurConnecte); });
  EnregistrerEtapeBase(TGenreEtapeBase::ApresChargement, [](const TypeVersion&, TNetBase*) {
    RetrouverProfesseurConnecte();
  });
}

void DefinirDonneesDroitsSession(const IDonneesDroitsSession* donnees) {
  Donnees = donnees ? donnees : &DonneesVides;
}
const IDonneesDroitsSession& DonnerDonneesDroitsSession() { return *Donnees; }

// --- Queries ---
bool AvecDroitModifFicheEleve() { return Admin() && D().ModifFicheEleve; }
bool AvecDroitAccesSuiviAdministratif() { return EstSansFicheProfesseur() ? D().AccesSuiviAdministratif : P(64); }
bool AvecDroitModifSuiviAdministratif() {
  return EstSansFicheProfesseur() && D().AccesSuiviAdministratif && D().ModifSuiviAdministratif;
}
bool AvecDroitAccesFicheStage() { return FicheEntreprise() && (Admin() ? D().AccesDossierEleveStage : P(62)); }
bool AvecDroitModifFicheStage(uint32_t classe) {
  if (!FicheEntreprise()) return false;
  if (Admin()) return D().ModifEleveStage;
  return Principal() && P(62) && (classe == 0 || PrincipalDe(classe));
}
bool AvecDroitFicheStageProfesseur() { return !Admin() && FicheEntreprise() && P(62); }
bool AvecDroitAccesEmploiDuTempsEleve() { return Admin() ? D().AccesDossierEleveEmploiDuTemps : P(123); }
bool AvecDroitAccesReleveEleve() {
  return Admin() ? D().AccesDossierEleveNotes : !SansFiche() && (P(67) || Principal());
}
bool AvecDroitAccesBulletinEleve() {
  return Admin() ? D().AccesDossierEleveBulletin : !SansFiche() && (P(67) || Principal());
}
bool AvecDroitAccesSuiviPluriannuelEleve() {
  return Admin() ? D().AccesDossierEleveSuiviPluriannuel : !SansFiche() && PF(66, 42);
}
bool AvecDroitAccesFicheBrevetEleve() {
  return Admin() ? D().AccesDossierEleveBrevet : !SansFiche() && ProfesseurConnectePrincipalTroisieme != 0;
}
bool AvecDroitAccesOrientationEleve() {
  return Admin() ? D().AccesDossierEleveOrientation : !SansFiche() && (P(60) || Principal());
}
bool AvecDroitAccesInfirmerieEleve() { return Admin() ? D().AccesDossierEleveInfirmerie : P(63); }
bool AvecDroitInfirmerie() { return AvecDroitAccesInfirmerieEleve(); }
bool AvecDroitAccesAbsencesEleve() { return Admin() ? D().AccesDossierEleveAbsence : P(72) || P(73); }
bool AvecDroitAccesSanctionsEleve() { return Admin() ? D().AccesDossierEleveSanction : P(88); }
bool AvecDroitModifFicheProfesseur() { return Admin() && D().ModifFicheProfesseur; }
bool AvecDroitAccesPhotosEleves() { return Admin() ? D().AccesPhotoEleve : P(65); }
bool AvecDroitPhotosEleves() { return Admin() ? D().AccesPhotoEleve || D().SaisieAbsencesRestreinte : P(65); }
bool AvecDroitModifPhotosEleves() { return Admin() ? D().ModifPhotoEleve : PrincipalClasseCourante() && P(106); }
bool AvecDroitAccesStages() { return FicheEntreprise() && (Admin() ? D().AccesStage : PP(126)); }
bool AvecDroitSaisieStages(uint32_t classe) {
  if (!FicheEntreprise()) return false;
  if (Admin()) return D().SaisieStage;
  return PP(126) && (classe == 0 || PrincipalDe(classe));
}
bool AvecDroitServicesProfesseur() { return Admin() || P(57); }
bool AvecDroitAccesCahierDeTextes() {
  if (Admin()) return D().AccesCahierDeTexte && BaseCouranteAvecCours();
  return !SansFiche() && (P(96) || P(97)) && BaseCouranteAvecCours();
}
bool AvecDroitAccesCahierDeTextesBase(int32_t base) {
  return Admin() && D().AccesCahierDeTexte && Donnees->BaseAvecCours(base);
}
bool AvecDroitSaisieCahierDeTextes() {
  if (Admin()) return D().SaisieCahierDeTexte && BaseCouranteAvecCours();
  return !SansFiche() && P(96) && BaseCouranteAvecCours();
}
bool AvecDroitAccesNotesResultats() { return D().AccesNoteResultat; }
bool AvecDroitSaisieNotes() { return D().SaisieDeNotes; }
bool AvecDroitEvaluationCompetences() { return Admin() || Donnees->EvalueCompetences(ProfesseurConnecte); }
bool AvecDroitResultatsEtBilans() {
  switch (Mode()) {
    case TMode::Administration:
      return (ResultatsQuatre() || D().AccesOrientation) && !D().SaisieAbsencesRestreinte;
    case TMode::SansFiche:
      return ResultatsQuatre();
    case TMode::AvecFiche:
      break;
  }
  return ResultatsQuatre() || AvecDroitAccesOrientation();
}
bool AvecDroitResultats() { return ResultatsQuatre() && (!Admin() || !D().SaisieAbsencesRestreinte); }
bool AvecDroitToutResultat() { return true; }
bool AvecDroitConsultationResultats() { return Admin() && AvecDroitResultats(); }
bool AvecDroitResultatsTousModes() { return AvecDroitResultats(); }
bool AvecDroitResultatsOuPrincipal() {
  if (Admin()) return AvecDroitResultats();
  return !SansFiche() && AvecDroitResultats() && Principal();
}
TCrochetUnique<bool()>& PreferenceMasquerOngletZelmark() {
  static TCrochetUnique<bool()> crochet{"PreferenceMasquerOngletZelmark"};
  return crochet;
}
bool AvecZelmark() {
  const TCrochetUnique<bool()>& preference = PreferenceMasquerOngletZelmark();
  return !Donnees->MasquerOngletZelmark() && !(preference && preference());
}
bool AvecDroitAccesBilanAnnuel() { return D().AccesBilanAnnuel; }
bool AvecDroitAccesSuiviPluriannuel() {
  return Admin() ? D().AccesSuiviPluriannuel : !SansFiche() && PF(66, 42);
}
bool AvecDroitAccesFicheBrevet() { return D().AccesFicheBrevet; }
bool AvecDroitModifFichesBrevets() { return D().ModifFichesBrevets; }
bool AvecDroitModifFichesBrevetsProfesseur() { return Admin() ? D().ModifFichesBrevets : PP(121); }
bool AvecDroitModifAvisBrevet() { return Admin() ? D().ModifFichesBrevets : PP(122); }
bool AvecDroitModifFichesBrevetsDuProfesseur(uint32_t professeur) {
  return professeur > 1 && Donnees->EstProfesseurPrincipal(professeur) && Donnees->AvecDroitProfil(professeur, 121);
}
bool ProfesseurVoitResultatsClasse(uint32_t professeur, uint32_t classe) {
  return Donnees->EstProfesseurPrincipalDeClasse(professeur, classe) || Donnees->AvecDroitProfil(professeur, 58);
}
bool AvecDroitConseilDeClasseOuPrincipal() { return Admin() || (!SansFiche() && Principal()); }
bool AvecDroitMenuBulletins() {
  return Admin() && (D().AccesBulletin || D().ModifParametrageBulletin || D().AutoriseVerifBull);
}
bool AvecDroitModifParametrageBulletin() { return Admin() && D().ModifParametrageBulletin; }
bool AvecDroitAccesBulletins() { return EstSansFicheProfesseur() ? D().AccesBulletin : P(67); }
bool AvecDroitVerifBullOuPrincipal() { return EstSansFicheProfesseur() ? D().AutoriseVerifBull : Principal(); }
bool AvecDroitAssistantSaisie() { return Admin() || (!SansFiche() && P(70)); }
bool AvecAssistantSaisieBulletin() { return AvecDroitAssistantSaisie() && Donnees->AvecOptionAssistantSaisie(); }
bool AvecDroitSaisieAppBull() { return EstSansFicheProfesseur() ? D().SaisieAppBull : PF(104, 47); }
bool AvecDroitSaisieAppBullEleve() {
  return EstSansFicheProfesseur() ? D().SaisieAppBull : PrincipalClasseEleve() && P(104);
}
bool AvecDroitSaisieAppBullClasse(uint32_t classe) {
  return EstSansFicheProfesseur() ? D().SaisieAppBull : PrincipalDe(classe) && P(104);
}
bool AvecDroitSaisieAppProf() {
  if (EstSansFicheProfesseur()) return D().SaisieAppProf;
  return Donnees->EstProfesseurDuService(ProfesseurConnecte, Donnees->DonnerServiceCourant()) ||
         (PrincipalClasseEleve() && PF(105, 48));
}
bool AvecDroitSaisieAppProfService() { return SaisieAppProfPourService(Donnees->DonnerServiceCourant()); }
bool AvecDroitSaisieAppProfServiceNumero(uint32_t service) {
  return service != 0 && SaisieAppProfPourService(service);
}
bool AvecDroitSaisieAppAnnuelle() {
  if (EstSansFicheProfesseur()) return D().SaisieAppAnnuelle;
  return Donnees->EstProfesseurDuService(ProfesseurConnecte, Donnees->DonnerServiceCourant()) ||
         (PrincipalClasseCourante() && P(105));
}
bool AvecDroitSaisieReleve() { return EstSansFicheProfesseur() || P(104); }
bool AvecDroitSaisieReleveService(uint32_t service) {
  return EstSansFicheProfesseur() || Donnees->EstProfesseurDuService(ProfesseurConnecte, service) ||
         (PrincipalClasseEleve() && P(105));
}
bool AvecDroitSaisieAppService() { return EstSansFicheProfesseur() || P(105); }
bool AvecDroitSaisieFicheBrevet() { return EstSansFicheProfesseur() || P(104); }
bool AvecDroitSaisieAvisDuChefBrevet() { return EstSansFicheProfesseur() || P(104); }
bool AvecDroitSaisieAppBullEleve2() { return AvecDroitSaisieAppBullEleve(); }
bool AvecDroitSaisieAppBullEleve3() { return AvecDroitSaisieAppBullEleve(); }
bool AvecDroitSaisieAppBullEleve4() { return AvecDroitSaisieAppBullEleve(); }
bool AvecDroitAccesAbsences() {
  if (Admin()) return D().AccesAbsences || D().AccesAbsenceSemaine || D().SaisieAbsencesRestreinte;
  return P(72) || P(73);
}
bool AvecDroitAbsencesToutesDates() { return D().AccesAbsences; }
bool AvecDroitPublipostageAbsences() { return Admin() && D().AutoriserPublipostage; }
bool AvecDroitAbsencesSemaine() { return D().AccesAbsenceSemaine; }
int32_t DonnerNombreSemainesAvant() { return D().NombreSemainesAvant; }
int32_t DonnerNombreSemainesApres() { return D().NombreSemainesApres; }
bool AvecDroitToutesStatAbsences() { return D().AccesTouteStatAbsClasse; }
bool AvecDroitSaisieAbsences() { return D().SaisieAbsence; }
bool AvecDroitModifAbsencesRepas() { return D().ModifAbsenceRepas; }
bool AvecDroitCreationMotifs() { return D().CreationMotif; }
bool AvecDroitStatAbsences() { return Admin() ? D().VisualisationStat : P(85); }
bool AvecDroitSaisieAbsencesAdministration() { return Admin() && AvecDroitAccesAbsences() && D().SaisieAbsence; }
bool AvecDroitGestionAbsences() { return Admin() && D().SaisieAbsence; }
bool ProfesseurAutoriseSaisieAbsences() { return !Admin() && P(28); }
bool AvecDroitEditionLettresType() { return Admin() && D().AutoriserEditionLettreType; }
bool AvecDroitCourriersResponsables() { return Admin() && D().AccesCourrierResponsable; }
bool AvecDroitCourriersProfesseurs() { return Admin() && D().AccesCourrierProfesseur; }
bool AvecDroitCourriers() {
  return AvecDroitEditionLettresType() || AvecDroitCourriersResponsables() || AvecDroitCourriersProfesseurs();
}
bool AvecDroitAccesPunitions() { return Admin() ? D().AccesPunition : P(88); }
bool AvecDroitSaisiePunitions() { return Admin() ? D().SaisiePunition : P(89); }
bool AvecDroitPublipostagePunitions() { return Admin() && D().PublipostagePunition; }
bool AvecDroitSMSPunitions() { return Admin() && D().SMSPunition; }
bool AvecDroitStatPunitions() { return Admin() ? D().AccesStatPunition : P(91); }
bool AvecDroitAccesSanctions() { return Admin() ? D().AccesSanction : P(92); }
bool AvecDroitSaisieSanctions() { return Admin() ? D().SaisieSanction : P(93); }
bool AvecDroitPublipostageSanctions() { return Admin() && D().PublipostageSanction; }
bool AvecDroitSMSSanctions() { return Admin() && D().SMSSanction; }
bool AvecDroitStatSanctions() { return Admin() ? D().AccesStatSanction : P(94); }
bool AvecDroitCourrierEtSMS() { return AvecDroitCourriers() || AvecDroitEnvoyerSMS(); }
bool AvecDroitEnvoyerSMS() {
  return Admin() && (D().AutoriserSMS || D().EnvoiSMSEleveDivers || D().EnvoiSMSProfesseurDivers);
}
bool AvecDroitSMSAbsences() { return Admin() && D().AutoriserSMS; }
bool AvecDroitAccesOrientation() {
  return Admin() ? D().AccesOrientation : !SansFiche() && (P(60) || Principal());
}
bool AvecDroitSaisieOrientation() { return Admin() ? D().SaisieOrientation : PF(108, 51); }
bool AvecDroitSaisieOrientationEleve() {
  return EstSansFicheProfesseur() ? D().SaisieOrientation : PF(108, 51) && PrincipalClasseEleve();
}
bool AvecDroitStatOrientation() { return Admin() && D().AccesStatOrientation; }
bool AvecDroitModifOrientationAdministration() { return EstSansFicheProfesseur() && D().SaisieOrientation; }
bool AvecDroitParametrerOrientation() { return AvecDroitModifOrientationAdministration(); }
bool AvecDroitStatistiques() { return Admin() || P(85) || P(91) || P(94); }
bool AvecDroitAdministration() { return Admin(); }
bool SansSaisieAbsencesRestreinte() { return !Admin() || !D().SaisieAbsencesRestreinte; }
bool EstProfesseurConnectePrincipalSession() { return !Admin() && Principal(); }
bool AvecDroitIdentifiantsENT() { return Donnees->AvecIdentifiantsENT(); }
bool AvecDroitPublication() {
  return AvecDroitAccesActualites() || AvecDroitSaisieActualites() || AvecDroitSaisieAgenda() ||
         AvecDroitSaisieMenus();
}
bool AvecDroitAccesActualites() { return Admin() ? D().AccesActualites : P(114); }
bool AvecDroitSaisieActualites() { return Admin() ? D().SaisieActualites : P(115); }
bool AvecDroitSaisieAgenda() { return Admin() ? D().SaisieAgenda : P(68); }
bool AvecDroitSaisieMenus() { return Admin() ? D().SaisieMenus : P(69); }
bool AvecDroitSaisieAbsencesRestreinte() { return Admin() && D().SaisieAbsencesRestreinte; }
bool AvecDroitCorrecteurOrthographique() { return Admin() || (!SansFiche() && P(71)); }
bool AvecDroitCDCSaisieAppGenBulletin() { return Admin() ? D().CDCSaisieAppGenBulletin : AvecDroitSaisieAppBull(); }
bool AvecDroitCDCSaisieAppGenBulletinEleve() {
  return Admin() ? D().CDCSaisieAppGenBulletin : AvecDroitSaisieAppBullEleve();
}
bool AvecDroitCDCSaisieAppGenBulletinClasse(uint32_t classe) {
  return Admin() ? D().CDCSaisieAppGenBulletin : AvecDroitSaisieAppBullClasse(classe);
}
bool AvecDroitCDCSaisieAppProfesseur() { return Admin() ? D().CDCSaisieAppProfesseur : AvecDroitSaisieAppProf(); }
bool AvecDroitCDCSaisieAppProfesseurService() {
  return Admin() ? D().CDCSaisieAppProfesseur : AvecDroitSaisieAppProfService();
}
bool AvecDroitCDCSaisieOrientation() { return Admin() ? D().CDCSaisieOrientation : AvecDroitSaisieOrientation(); }
bool AvecDroitCDCSaisieOrientationEleve() {
  return Admin() ? D().CDCSaisieOrientation : AvecDroitSaisieOrientationEleve();
}
bool AvecDroitCDCSaisieDossierVieScolaire() {
  return Admin() ? D().CDCSaisieDossierVieScolaire : AvecDroitModifSuiviAdministratif();
}

KORVALE_ATTEINDRE_CROCHETS(DroitsSession_FournisseurProfesseurConnexion, FournisseurProfesseurConnexion())
KORVALE_ATTEINDRE_CROCHETS(DroitsSession_PreferenceMasquerOngletZelmark, PreferenceMasquerOngletZelmark())

}  // namespace korvale
