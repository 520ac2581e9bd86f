/*
 * Describes the internship table to the domain store and links internships to the students, offers
 * and sessions they depend on. The constant descriptions give the layout, keys and verifications,
 * while the TEntiteStage steps check references and clear dependants when an order runs.
 * Initialisation registers the table and orders, then fills hooks through which other tables
 * count, update or delete internships without calling this code directly. Changes go through
 * orders, and the functions that act on one internship use the table's current record. The last
 * function chains several tables to turn a company and master from an older base into a full
 * internship.
 */
#include "domain/orientation/internships/KorStage.h"

#include "domain/orders/OrdresKor_Stage.h"
#include "domain/orientation/internships/CrochetsStages.h"
#include "domain/orientation/internships/KorEntreprise.h"
#include "domain/orientation/internships/KorOffreDeStage.h"
#include "domain/orientation/internships/KorSessionDeStage.h"
#include "domain/orientation/internships/KorSujetDeStage.h"
#include "domain/orientation/internships/KorRelationSessionDeStageClasse.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorTexteLong.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/text/Traduction.h"

namespace korvale {

KORVALE_INSTANCIER_ORDRES(ORDRES_STAGE)

namespace {
namespace CS = ChampStage;
using AStage = TArticleStage;
// Numbers count from 2 at the first entry of CLES_STAGE, the position key, so these are its
// second, fourth and fifth entries. They feed the lists of internships by session, offer and
// student declared in the header, and must follow any reordering of the keys.
constexpr int32_t CLE_SESSION_ELEVE = 3, CLE_OFFRE = 5, CLE_ELEVE_DEBUT = 6;

const AStage& StageDe(const uint8_t* a) { return *reinterpret_cast<const AStage*>(a); }
// The names are looked up in the student and session tables, and a missing one leaves its part
// blank: internship 12 with neither gives "Ident = 12;Eleve = ;Session = ;".
std::string DecrireStageArticle(const uint8_t* a) {
  const AStage& s = StageDe(a);
  std::string eleve;
  if (ExisteEleve(s.NumeroEleve)) {
    const TArticleEleve e = CopieArticle<TArticleEleve>(TableEleve(), s.NumeroEleve);
    eleve = e.Nom.Lire() + " " + e.Prenom.Lire();
  }
  return "Ident = " + std::to_string(s.Ident) + ";Eleve = " + eleve +
         ";Session = " + DonnerLibelleSessionDeStageDeReference(s.NumeroSessionDeStage) + ";";
}
// The entries differ in what follows a loss. A lost student takes the internship with it, a lost
// offer, company or subject is marked to be kept, and the text and teacher entries ask for
// neither.
constexpr TVerificateurTable VERIFICATEURS_STAGE[] = {
    {.Texte = "V\xE9rification Stage : Perte r\xE9" "f\xE9rence eleve ", .Champ = CS::NumeroEleve,
     .Supprimer = &SupprimerVerifie<&SupprimerStage>, .ZeroPerdu = true},
    {.Texte = "V\xE9rification Stage : Perte r\xE9" "f\xE9rence OffreDeStage ", .Champ = CS::NumeroOffreDeStage,
     .GarderPerdue = true},
    {.Texte = "V\xE9rification Stage : Perte r\xE9" "f\xE9rence entreprise ", .Champ = CS::NumeroEntreprise,
     .GarderPerdue = true},
    {.Texte = "V\xE9rification Stage : Perte r\xE9" "f\xE9rence sujetdestage ", .Champ = CS::NumeroSujetDeStage,
     .GarderPerdue = true},
    {.Texte = "V\xE9rification Stage : Perte r\xE9" "f\xE9rence texte ", .Champ = CS::NumeroSujetDetaille},
    {.Texte = "V\xE9rification Stage : Perte r\xE9" "f\xE9rence professeur ", .Champ = CS::NumeroProfesseur}};
}  // namespace

// The file record and the memory record are both 56 bytes but are not laid out alike. Position is
// left out of the file, so NumeroEleve sits at offset 4 there and at 8 in memory, and the padding
// after the five numbers puts DateDebut back at 24 in both. Copying the bytes straight across
// would shift the first fields.
inline constexpr TPlaceFichier PLACES_STAGE[] = {
    {CS::Ident},      {CS::NumeroEleve},        {CS::NumeroSessionDeStage}, {CS::NumeroOffreDeStage},
    {CS::NumeroEntreprise}, Bourrage(4),        {CS::DateDebut},            {CS::DateFin},
    {CS::NumeroSujetDeStage}, {CS::NumeroSujetDetaille}, {CS::NumeroProfesseur}, {CS::Etat},
    {CS::SignatureConvention}, Bourrage(2)};
inline constexpr TDispositionFichier DISPOSITIONS_STAGE[] = {{.Taille = 56, .Places = PLACES_STAGE}};
// The last key orders a student's internships by start date, which the student's list relies on.
// No key is unique, so one student may have several internships in the same session.
inline constexpr TCleTable CLES_STAGE[] = {
    {false, {KORVALE_SEGMENT(AStage, Position, ComparerEntiers)}},
    {false,
     {KORVALE_SEGMENT(AStage, NumeroSessionDeStage, ComparerCardinaux),
      KORVALE_SEGMENT(AStage, NumeroEleve, ComparerCardinaux)}},
    {false, {KORVALE_SEGMENT(AStage, NumeroEntreprise, ComparerCardinaux)}},
    {false, {KORVALE_SEGMENT(AStage, NumeroOffreDeStage, ComparerCardinaux)}},
    {false, {KORVALE_SEGMENT(AStage, NumeroEleve, ComparerCardinaux), KORVALE_SEGMENT(AStage, DateDebut, ComparerReels)}}};
inline constexpr TDescriptionTable DESCRIPTION_STAGE = {.Extension = ".STA",
                                                       .Nom = "STAGE",
                                                       .TailleMemoire = sizeof(AStage),
                                                       .Champs = CS::CHAMPS,
                                                       .Dispositions = DISPOSITIONS_STAGE,
                                                       .Cles = CLES_STAGE,
                                                       .ClePosition = 2 /* not the last key */,
                                                       .Depuis = {10, 0, 0, 0},
                                                       .Forme = TFormeDeclaration::Classe,
                                                       .Classe = "TNetStage",
                                                       .NumerotationAutomatique = true,
                                                       .Verificateurs = VERIFICATEURS_STAGE,
                                                       .TexteTrace = &DecrireStageArticle};
static_assert(EstDescriptionValide(DESCRIPTION_STAGE));

// ---------------------------------------------------------------- the orders' own steps

void TEntiteStage::VerifierReferences(const uint8_t* modele) {
  const AStage& s = StageDe(modele);
  // The student and the session are checked whatever their value, unlike the references below,
  // where 0 means none. The first failure raises its code, so a model with several bad references
  // reports only one.
  if (!ExisteEleve(s.NumeroEleve)) LeverExceptionResultatParCode(44, s.NumeroEleve);
  if (!ExisteSessionDeStage(s.NumeroSessionDeStage)) LeverExceptionResultatParCode(124, s.NumeroSessionDeStage);
  // Each row pairs a number with its existence test and its refusal code: company 9, when missing,
  // raises 108 with 9. A new optional reference needs only a row here.
  const struct {
    uint32_t Numero;
    bool (*Existe)(uint32_t);
    uint32_t Code;
  } optionnelles[] = {{s.NumeroOffreDeStage, ExisteOffreDeStage, 125},  {s.NumeroEntreprise, ExisteEntreprise, 108},
                      {s.NumeroSujetDeStage, ExisteSujetDeStage, 123},  {s.NumeroProfesseur, ExisteProfesseur, 41},
                      {s.NumeroSujetDetaille, ExisteTexteLong, 126}};
  for (const auto& o : optionnelles)
    if (o.Numero != 0 && !o.Existe(o.Numero)) LeverExceptionResultatParCode(o.Code, o.Numero);
}

void TEntiteStage::MettreAJourDependants(uint32_t numero, uint8_t genre) {
  // The genre is passed on, so the dependants' step knows whether it is executing or only
  // checking.
  CrochetsStages().SupprimerDependantsStage.Executer(numero, genre);
}

void TEntiteStage::NettoyerAvantSuppression(const uint8_t* article) {
  // The text's number is read from the record while it is still there; once the internship is
  // gone, nothing here would lead to its text.
  const uint32_t texte = StageDe(article).NumeroSujetDetaille;
  if (texte != 0) SupprimerTexteLong(texte);
}

// ---------------------------------------------------------------- table

void InitialiserStage() {
  // Offers and sessions are set up before the internships, whose fields refer to both tables.
  InitialiserOffreDeStage();
  InitialiserSessionDeStage();
  EnregistrerTableDomaine(DESCRIPTION_STAGE);
  KORVALE_ENREGISTRER_ORDRES(ORDRES_STAGE)
  CrochetsStages().NombreStagesDeOffre.Installer(
      "KorStage", [](uint32_t offre) { return uint32_t(DonnerStagesDeOffreDeStage(offre).size()); });
  // The new subject is parameter 2 of a single order covering the offer's internships. It runs
  // with the genre of the offer's change, so a check on the offer is a check on them too.
  CrochetsStages().SujetDeOffreModifie.Enregistrer("KorStage", [](uint32_t offre, uint32_t sujet, uint8_t genre) {
    ordres_entite::ExecuterDependantsIci<TOrdreModifierSujetDeStageTableauStages>(
        DonnerStagesDeOffreDeStage(offre), genre, [sujet](TSerializable& o) { o.EcrireParametreCardinal(2, sujet); });
  });
  // An internship needs its session.
  CrochetsStages().Necessaire.Enregistrer("KorStage", [](std::string_view extension, uint32_t numero, bool& necessaire) {
    // The flag is only ever raised here: a true set by another subscriber is kept, and the
    // internships are then not even listed. Other extensions leave it as it was.
    if (extension == ".SDS") necessaire = necessaire || !DonnerStagesDeSessionDeStage(numero).empty();
  });
  ServicesEleve().CreerStage.Installer("KorStage", [](uint32_t eleve, uint32_t entreprise, uint32_t maitre) {
    // With the default texts the session will be labelled "Stage reprise".
    CreerStageDeReprise(TraduireCleOuDefaut("KorStageRepriseAncienneBase", "reprise"), eleve, entreprise, maitre);
  });
  ServicesEleve().DonneesEleveSupprimees.Enregistrer("KorStage",
                                                     [](uint32_t eleve, bool) { SupprimerStagesDeEleve(eleve); });
}

KORVALE_DEFINIR_ALIAS(ALIAS_STAGE, TableStage, DESCRIPTION_STAGE, CS)

std::vector<uint32_t> DonnerStagesNonInterrompusDeEleve(uint32_t eleve) {
  std::vector<uint32_t> stages = DonnerStagesDeEleve(eleve);
  // Only the interrupted state is dropped, so finished internships stay in the list, and the
  // remaining ones keep their start-date order.
  std::erase_if(stages, [](uint32_t s) { return CopieArticle<AStage>(TableStage(), s).Etat == ES_Interrompu; });
  return stages;
}
bool EleveAStageNonInterrompu(uint32_t eleve) { return !DonnerStagesNonInterrompusDeEleve(eleve).empty(); }

std::string DonnerLibelleEtatStage(uint8_t etat) {
  // The rows follow the values of TEtatStage, since the state is used directly as the index. A new
  // state needs a row at the matching place and a new upper bound in the test below.
  static constexpr const char* ETATS[][2] = {{"KorGestionDuStageAvenir", "A venir"},
                                             {"KorGestionDuStageEncours", "En cours"},
                                             {"KorGestionDuStageInterrompu", "Interrompu"},
                                             {"KorGestionDuStageTermine", "Termin\xE9"}};
  // The bound is tested before the array is read, so a state of 4 gives an empty text.
  return etat <= ES_Termine ? TraduireCleOuDefaut(ETATS[etat][0], ETATS[etat][1]) : std::string();
}

// ---------------------------------------------------------------- through the orders

bool CreerStage(uint32_t session, uint32_t eleve, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  auto* ordre = Creer<TOrdreCreerStage>(genre);
  // Parameters are set by number: 2 is the session and 3 the student.
  ordre->EcrireParametreCardinal(2, session);
  ordre->EcrireParametreCardinal(3, eleve);
  return ExecuterCreationEntite(ordre, resultat);
}
bool CreerStageSurModele(const AStage& modele, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return ExecuterCreationEntite(Creer<TOrdreCreerStageSurModele>(OctetsArticle(modele), genre), resultat);
}
// Four references can be changed this way. Any other field, such as the student, the session or
// the detailed text, returns false without running an order and leaves `resultat` untouched.
bool ModifierReferenceStage(int16_t champ, uint32_t numero, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  switch (champ) {
    case CS::NumeroOffreDeStage: return ModifierChampEntite<TModifierOffreDeStageStage>(numero, genre, resultat);
    case CS::NumeroEntreprise: return ModifierChampEntite<TModifierEntrepriseStage>(numero, genre, resultat);
    case CS::NumeroSujetDeStage: return ModifierChampEntite<TModifierSujetDeStageStage>(numero, genre, resultat);
    case CS::NumeroProfesseur: return ModifierChampEntite<TModifierProfesseurReferantStage>(numero, genre, resultat);
    default: return false;
  }
}
bool ModifierDateDebutStage(double date, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return ModifierChampEntite<TModifierDateDebutStage>(date, genre, resultat);
}
bool ModifierDateFinStage(double date, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return ModifierChampEntite<TModifierDateFinStage>(date, genre, resultat);
}
// The state is handed on as a 32-bit value. Narrowed to a byte here, 256 would turn into 0 and
// look like a valid state.
bool ModifierEtatStage(int32_t etat, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return ModifierChampEntite<TModifierEtatStage>(etat, genre, resultat);
}
bool ModifierSignatureConventionStage(bool signee, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return ModifierChampEntite<TModifierSignatureConventionStage>(signee, genre, resultat);
}
bool ModifierSujetDeStageStages(const std::vector<uint32_t>& stages, uint32_t sujet, uint8_t genre,
                                IPtr<IResultatParCode>* resultat) {
  // The array has to live until the order has run, hence an owner local to the function.
  TPossede<TArrayOfNumero> tableau(ordres_entite::TableauDeNumeros(stages));
  auto* ordre = Creer<TOrdreModifierSujetDeStageTableauStages>(tableau.get(), genre);
  ordre->EcrireParametreCardinal(2, sujet);
  return ExecuterOrdreEntite(ordre, resultat);
}
bool SupprimerTableauStages(const std::vector<uint32_t>& stages, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  TPossede<TArrayOfNumero> tableau(ordres_entite::TableauDeNumeros(stages));
  return ExecuterOrdreEntite(Creer<TOrdreSupprimerTableauStages>(tableau.get(), genre), resultat);
}
void SupprimerStagesDeEleve(uint32_t eleve) {
  // The numbers are gathered before the deletion starts, so the list does not depend on the table
  // while it shrinks. A student without internships runs no order at all.
  const std::vector<uint32_t> stages = DonnerStagesDeEleve(eleve);
  if (!stages.empty()) SupprimerTableauStages(stages, 0);
}

void CreerStageDeReprise(std::string_view texte, uint32_t eleve, uint32_t entreprise, uint32_t maitre) {
  const double debut = ParametresBase().DebutAnneeScolaire, fin = debut + 364;
  const uint32_t classe = DonnerDerniereClasseDeEleve(eleve, debut, fin);
  // Tested before anything is created, so a student without a class in the year leaves no session
  // or subject behind.
  if (classe == 0) return;
  // Cut to 255 before both the search and the creation, so that a later call with the same text
  // finds the session made by the first.
  const std::string libelle =
      (TraduireCleOuDefaut("KorGestionDeStageStage", "Stage") + " " + std::string(texte)).substr(0, 255);
  const uint32_t type = DonnerTypeDeStageParDefautSessionDeStage();
  TTableDomaine& sessions = TableSessionDeStage();
  uint32_t session = 0;
  {
    // The session's number is read inside this block, while the table still stands on the record
    // found.
    TTableDomaine::TPosition position(sessions);
    if (RechercherSessionDeStageParTypeEtLibelle(type, libelle)) session = sessions.NumeroCourant();
  }
  if (session == 0) {
    TArticleSessionDeStage modele{};
    modele.Libelle.Ecrire(libelle);
    modele.NumeroTypeDeStage = type;
    modele.DateDebut = debut;
    modele.DateFin = fin;
    // Without a session the internship could not pass its reference check, so the function stops
    // here.
    if (!CreerSessionDeStageSurModele(modele, 0)) return;
    // Relies on the creation leaving the table on the new session.
    session = sessions.NumeroCourant();
  }
  {
    TTableDomaine::TPosition position(TableRelationSessionDeStageClasse());
    // The relation is made once per session and class: a second student of the same class finds it
    // already there.
    if (!RechercherRelationSessionDeStageClasseParSessionEtClasse(session, classe))
      CreerRelationSessionDeStageClasse(session, classe, 0);
  }
  const std::string inconnu = TraduireCleOuDefaut("KorStageSujetInconnu", "Sujet inconnu");
  uint32_t sujet = 0;
  {
    TTableDomaine::TPosition position(TableSujetDeStage());
    // The creation runs only when the search fails, and after either success the table stands on
    // the wanted subject. If both fail, `sujet` stays 0 and the internship is not made.
    if (RechercherSujetDeStageParLibelle(inconnu) || CreerSujetDeStage(inconnu, 0))
      sujet = TableSujetDeStage().NumeroCourant();
  }
  AStage modele{};
  modele.NumeroEleve = eleve;
  modele.NumeroSessionDeStage = session;
  modele.NumeroEntreprise = entreprise;
  modele.NumeroSujetDeStage = sujet;
  // The dates are read back from the session because a session that was found may have its own.
  // With a year starting at 45000, a session starting at 45010 without an end gives an internship
  // from 45010 to 45364.
  modele.DateDebut = DonnerDateDebutSessionDeStageDeReference(session, true);
  modele.DateFin = DonnerDateFinSessionDeStageDeReference(session, true);
  // An internship may normally have no company or subject, but here both are required. The
  // creation is the last operand, so it runs only once the three numbers are known to be nonzero.
  if (eleve == 0 || entreprise == 0 || sujet == 0 || !CreerStageSurModele(modele, 0)) return;
  // A master of 0 means there is none to link, and the hook is tested because it may not be
  // filled. The internship's number comes from the current record, which the creation has just
  // set.
  if (maitre != 0 && CrochetsStages().LierMaitreStage) CrochetsStages().LierMaitreStage(TableStage().NumeroCourant(), maitre);
}

}  // namespace korvale
