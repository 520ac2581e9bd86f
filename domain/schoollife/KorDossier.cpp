/*
 * Keeps the students' discipline dossiers and supplies the steps their orders run: checking
 * references, creating a dossier for a punishment or a sanction, and removing what a deleted
 * dossier filed. A creation order works in two steps: PreparerModele fills the new record from the
 * source record named in the order's parameter 2, then ApresCreation files that source as an
 * element of the dossier. A genre of 1 means a check only, which the steps pass on to dependent
 * orders or stop at. Deletions made here also go through orders, and the conversion after a load
 * tidies dossiers from older files.
 */
#include "domain/schoollife/KorDossier.h"

#include "domain/orders/OrdresKor_Dossier.h"
#include "domain/orders/OrdresKor_Punition.h"
#include "domain/schoollife/KorElementDossier.h"

#include "domain/schoollife/KorObjetDossier.h"
#include "domain/schoollife/KorPunition.h"
#include "domain/schoollife/KorCommunication.h"
#include "domain/schoollife/KorSanction.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveNoms.h"
#include "netbase/NotificationsModification.h"
#include "netbase/NetBase.h"
#include "netbase/domain/KorCustomNetBase.h"

namespace korvale {

KORVALE_INSTANCIER_ORDRES(ORDRES_DOSSIER)
KORVALE_INSTANCIER_ORDRES(ORDRES_ELEMENT_DOSSIER)

namespace {
namespace ChpDossier = ChampDossier;
using TADO = TArticleDossier;
constexpr int32_t CLE_ELEVE_DATE_DOSSIER = 3;

const TADO& DossierDe(const uint8_t* article) { return *reinterpret_cast<const TADO*>(article); }
TADO& DossierDe(uint8_t* article) { return *reinterpret_cast<TADO*>(article); }

// Extrait has no place in the file record: it lives in memory only, which is why
// LireExtraitDossier has to supply it whenever a record is read.
inline constexpr TPlaceFichier PLACES_DOSSIER[] = {
    {ChpDossier::Ident},         {ChpDossier::GenreCategorieDossier}, {ChpDossier::NumeroEleve},  {ChpDossier::NumeroObjetDossier},
    {ChpDossier::NumeroAgent},   {ChpDossier::NumeroLieuDossier},     {ChpDossier::NumeroVictime}, {ChpDossier::NumeroTemoin},
    {ChpDossier::DateDossier},   {ChpDossier::Commentaire},           {ChpDossier::Deploye},       {ChpDossier::PublicationWeb},
    Bourrage(6)};
inline constexpr TDispositionFichier DISPOSITIONS_DOSSIER[] = {{.Taille = 304, .Places = PLACES_DOSSIER}};
// These are keys 2, 3 and 4, as ClePosition is 2. Key 4 sorts Extrait in descending order, so
// extracted dossiers (1) come before the others (0), then by student and date.
inline constexpr TCleTable CLES_DOSSIER[] = {
    {false, {KORVALE_SEGMENT(TADO, Position, ComparerEntiers)}},
    {false, {KORVALE_SEGMENT(TADO, NumeroEleve, ComparerCardinaux), KORVALE_SEGMENT(TADO, DateDossier, ComparerReels)}},
    {false,
     {KORVALE_SEGMENT(TADO, Extrait, ComparerOctetsDecroissant), KORVALE_SEGMENT(TADO, NumeroEleve, ComparerCardinaux),
      KORVALE_SEGMENT(TADO, DateDossier, ComparerReels)}}};

void InitialiserOctetsDossier(uint8_t* article) {
  DossierDe(article).Deploye = 1;
  DossierDe(article).Extrait = 1;
}
// A record read as new (a base file's, a creation notice's) is extracted; a change notice keeps
// what this process marked.
void LireExtraitDossier(uint8_t commande, const uint8_t* avant, uint8_t* memoire) {
  // The earlier record is read only when the command is not a creation.
  DossierDe(memoire).Extrait = commande == CM_Creation ? 1 : DossierDe(avant).Extrait;
}

// The current dossier deleted through its order (the table's own deletion until it is served);
// true when it went.
bool SupprimerDossierCourant() {
  // The number is noted first because the current record may change once the order has run. The
  // answer comes from looking that number up again, not from the order's result, so a refused
  // deletion gives false.
  TTableDomaine& t = TableDossier();
  const uint32_t dossier = t.NumeroCourant();
  ExecuterOrdreEntite(Creer<TOrdreSupprimerDossier>(false, uint8_t{0}));
  return !t.Existe(dossier);
}

std::string TexteTraceDossier(const uint8_t* a) {
  return "Ident = " + std::to_string(DossierDe(a).Ident) + ";" + "El\xE8ve = " +
         DonnerNomPrenomEleveDeReference(DossierDe(a).NumeroEleve) + ";";
}
TResultat* ComparerDossiers(const uint8_t* a, int32_t baseA, const uint8_t* b, int32_t baseB) {
  return ComparerDossierAvecAutreBase(DossierDe(a), baseA, DossierDe(b), baseB);
}

void ConvertirDossiersApresChargement() {
  // Without a base there is no file version to compare, so nothing is converted.
  const TKorCustomNetBase* base = DonnerNetBaseKor(IndiceBaseCourante());
  if (base != nullptr) ConvertirDossiers(base->DonnerVersionFichier());
}

// ---- Verifiers: a lost student or subject deletes the dossier, another lost reference is
// cleared (the dossier orders do both once they are served); a discipline table this process
// does not hold leaves its references standing.
#define TEXTE_VERIFICATION_DOSSIER "V\xE9rification Dossier : Perte r\xE9" "f\xE9rence "
// ZeroPerdu makes a student or object of 0 count as lost, so a dossier without either is deleted;
// the other four references may be 0. The student's row has no TableAbsenteSaine, unlike the rest.
// The shared text is split after its second accented byte because the next letter, f, is a
// hexadecimal digit and would otherwise be read as part of the escape.
inline constexpr TVerificateurTable VERIFICATEURS_DOSSIER[] = {
    {.Texte = TEXTE_VERIFICATION_DOSSIER "\xE9l\xE8ve ", .Champ = ChpDossier::NumeroEleve, .Supprimer = SupprimerDossierCourant,
     .ZeroPerdu = true},
    {.Texte = TEXTE_VERIFICATION_DOSSIER "objet dossier ", .Champ = ChpDossier::NumeroObjetDossier,
     .Supprimer = SupprimerDossierCourant, .ZeroPerdu = true, .TableAbsenteSaine = true},
    {.Texte = TEXTE_VERIFICATION_DOSSIER "lieu dossier ", .Champ = ChpDossier::NumeroLieuDossier, .TableAbsenteSaine = true},
    {.Texte = TEXTE_VERIFICATION_DOSSIER "agent ", .Champ = ChpDossier::NumeroAgent, .TableAbsenteSaine = true},
    {.Texte = TEXTE_VERIFICATION_DOSSIER "t\xE9moin ", .Champ = ChpDossier::NumeroTemoin, .TableAbsenteSaine = true},
    {.Texte = TEXTE_VERIFICATION_DOSSIER "victime ", .Champ = ChpDossier::NumeroVictime, .TableAbsenteSaine = true}};
#undef TEXTE_VERIFICATION_DOSSIER
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_DOSSIER = {.Extension = ".DOS",
                                                          .Nom = "DOSSIER",
                                                          .Compteur = 122,
                                                          .TailleMemoire = sizeof(TADO),
                                                          .Champs = ChpDossier::CHAMPS,
                                                          .Dispositions = DISPOSITIONS_DOSSIER,
                                                          .Cles = CLES_DOSSIER,
                                                          .ClePosition = 2,
                                                          .Initialiser = InitialiserOctetsDossier,
                                                          .LireMemoireSeule = LireExtraitDossier,
                                                          .ApresChargement = ConvertirDossiersApresChargement,
                                                          .Forme = TFormeDeclaration::Classe,
                                                          .Classe = "TNetDossier",
                                                          .Verificateurs = VERIFICATEURS_DOSSIER,
                                                          .TexteTrace = TexteTraceDossier,
                                                          .ComparerArticles = ComparerDossiers};
static_assert(EstDescriptionValide(DESCRIPTION_DOSSIER));

// The table is registered before its orders. The hook lets the punishment module ask for a dossier
// without calling this one directly.
void InitialiserDossier() {
  EnregistrerTableDomaine(DESCRIPTION_DOSSIER);
  KORVALE_ENREGISTRER_ORDRES(ORDRES_DOSSIER)
  CrochetsPunition().CreerDossierPourPunition.Installer("KorDossier", CreerDossierPourPunition);
  // A deleted student's dossiers go with him (not when he moves to the history).
  ServicesEleve().DonneesEleveSupprimees.Enregistrer("KorDossier", [](uint32_t eleve, bool historique) {
    if (!historique) SupprimerDossiersEleve(eleve, 0);
  });
}

// A student without dossiers counts as success and no order is sent. Otherwise one order carries
// the whole list, and the array is released on return. The genre is passed on, so 1 asks for a
// check and 0, as used when a student is deleted, for the deletion.
bool SupprimerDossiersEleve(uint32_t eleve, uint8_t genre) {
  const std::vector<uint32_t> dossiers = DonnerDossiersEleve(eleve);
  if (dossiers.empty()) return true;
  TPossede<TArrayOfNumero> tableau(ordres_entite::TableauDeNumeros(dossiers));
  return ExecuterOrdreEntite(Creer<TOrdreSupprimerTableauDossiers>(tableau.get(), genre));
}

bool RemplacerObjetDossierDesDossiersSanction(uint32_t ancien, uint32_t nouveau) {
  // Only the dossiers that file the current sanction and still hold the old object are taken, so
  // the caller must have made that sanction current. The list is complete before the order runs,
  // and the sanction table's position is restored afterwards.
  const std::vector<uint32_t> dossiers =
      DonnerDossiersDeElementAvecObjet(TableSanction().NumeroCourant(), GED_Sanction, ancien);
  if (dossiers.empty()) return true;
  TTableDomaine::TPosition position(TableSanction());
  TPossede<TArrayOfNumero> tableau(ordres_entite::TableauDeNumeros(dossiers));
  auto* ordre = Creer<TOrdreModifierObjetDossierTableauDossiers>(tableau.get(), uint8_t{0});
  ordre->EcrireParametreCardinal(2, nouveau);
  IPtr<IResultat> resultat(ordres_entite::ExecuterIci(ordre));
  // A null result counts as success; only a result that reports an error gives false.
  return !resultat || !resultat->EstErreur();
}

// The punishment travels as parameter 2, which PreparerModele and ApresCreation below both read
// back, so the index must stay the same in all three. The dossier table's position is restored on
// return; the order's result goes to the caller.
TResultat* CreerDossierPourPunition(uint32_t punition, uint8_t genre) {
  TTableDomaine::TPosition position(TableDossier());
  auto* ordre = Creer<TOrdreCreerDossierPourPunition>(genre);
  ordre->EcrireParametreCardinal(2, punition);
  return ordres_entite::ExecuterIci(ordre);
}

void TEntiteCreerDossierPourPunition::PreparerModele(TSerializable& ordre, uint8_t* modele) {
  const TArticlePunition p = CopiePunition(ordre.LireParametreCardinal(2));
  TADO& d = DossierDe(modele);
  d.GenreCategorieDossier = 0;
  d.NumeroEleve = p.NumeroEleve;
  d.NumeroObjetDossier = p.NumeroObjetDossier;
  d.DateDossier = p.DateDemande;
}

namespace {
// The element filing `element` of kind `genreElement` in the dossier an order just created (not
// published); an error there is added to the order's result as code 6.
TResultat* CreerElementDuDossierCree(uint32_t dossier, uint8_t genreElement, uint32_t element, uint8_t genre,
                                     TResultat* resultat) {
  // Nothing is filed when no dossier was created, when the order is only a check, or when the
  // creation already failed. A null result is not a failure, hence the test before EstErreur.
  if (dossier == 0 || genre == 1 || (resultat != nullptr && resultat->EstErreur())) return resultat;
  TTableDomaine::TPosition position(TableElementDossier());
  TResultat* suite = CreerElementDossier(dossier, genreElement, element, false, genre);
  if (suite != nullptr && suite->EstErreur()) CumulerResultatParCode(suite, resultat, {MODULE_DOSSIER, 6, dossier});
  return resultat;
}
}  // namespace

TResultat* TEntiteCreerDossierPourPunition::ApresCreation(TSerializable& ordre, uint32_t dossier, uint8_t genre,
                                                          TResultat* resultat) {
  return CreerElementDuDossierCree(dossier, GED_Punition, ordre.LireParametreCardinal(2), genre, resultat);
}

void TEntiteCreerDossierPourSanction::PreparerModele(TSerializable& ordre, uint8_t* modele) {
  const TArticleSanction s = CopieArticle<TArticleSanction>(TableSanction(), ordre.LireParametreCardinal(2));
  TADO& d = DossierDe(modele);
  // The category is derived from the object already in the model, so that object must be set
  // before this step. The punishment's version differs: it copies the object from the punishment
  // and sets the category to 0.
  d.GenreCategorieDossier = DonnerGenreObjetDossier(d.NumeroObjetDossier);
  d.NumeroEleve = s.NumeroEleve;
  d.DateDossier = s.DateSanction;
}

TResultat* TEntiteCreerDossierPourSanction::ApresCreation(TSerializable& ordre, uint32_t dossier, uint8_t genre,
                                                          TResultat* resultat) {
  return CreerElementDuDossierCree(dossier, GED_Sanction, ordre.LireParametreCardinal(2), genre, resultat);
}

void TModifierPublicationWebDossier::ApresModificationOrdre(TSerializable& ordre, uint32_t dossier, uint8_t genre) {
  // Parameter 3 decides whether the dossier's elements follow; parameter 2 holds the publication
  // value they then receive. Without parameter 3 the elements keep their own setting.
  if (!ordre.LireParametreBooleen(3)) return;
  const bool publie = ordre.LireParametreBooleen(2);
  ordres_entite::ExecuterDependantsIci<TOrdreModifierPublicationWebTableauDElementsDossier>(
      DonnerElementsDossier(dossier), genre, [publie](TSerializable& o) { o.EcrireParametreBooleen(2, publie); });
}

// ---------------------------------------------------------------- the orders' own steps

void TEntiteDossier::VerifierReferences(const uint8_t* modele) {
  const TADO& d = DossierDe(modele);
  if (!ExisteEleve(d.NumeroEleve)) LeverExceptionResultatParCode(44, d.NumeroEleve);
  // The object is the one reference whose 0 is refused here explicitly, before any lookup. The
  // checks run in order and the first failure raises its code with the offending number, so a
  // dossier with several lost references reports just one.
  if (d.NumeroObjetDossier == 0 || !ExisteDansTableDomaine(".ODO", d.NumeroObjetDossier))
    LeverExceptionResultatParCode(112, d.NumeroObjetDossier);
  if (!ExisteDansTableDomaine(".AGE", d.NumeroAgent)) LeverExceptionResultatParCode(111, d.NumeroAgent);
  if (!ExisteDansTableDomaine(".LDO", d.NumeroLieuDossier)) LeverExceptionResultatParCode(72, d.NumeroLieuDossier);
  if (!ExisteDansTableDomaine(".ADO", d.NumeroVictime)) LeverExceptionResultatParCode(121, d.NumeroVictime);
  if (!ExisteDansTableDomaine(".ADO", d.NumeroTemoin)) LeverExceptionResultatParCode(121, d.NumeroTemoin);
}

void TEntiteDossier::MettreAJourDependants(uint32_t dossier, uint8_t genre) {
  // The lists are gathered before anything is deleted, since the elements are what tie the dossier
  // to the records it files. The element and punishment orders receive the genre and so also run
  // for a check; the last two calls take no genre, which is why the return for 1 must stay ahead
  // of them.
  const TSuppressionDossier s = PreparerSuppressionDossier(dossier);
  ordres_entite::ExecuterDependantsIci<TOrdreSupprimerTableauDElementsDossier>(s.Elements, genre,
                                                                               [](TSerializable&) {});
  ordres_entite::ExecuterDependantsIci<TOrdreDetruireTableauPunitions>(s.Listes.at("punition"), genre,
                                                                       [](TSerializable&) {});
  if (genre == 1) return;  // a check only
  // The sanctions and communications that no other dossier holds go with it (their elements
  // went above).
  SupprimerSanctionsTableau(s.Listes.at("sanction"));
  SupprimerTableauCommunications(s.Listes.at("communication"));
}
KORVALE_DEFINIR_ALIAS(ALIAS_DOSSIER, TableDossier, DESCRIPTION_DOSSIER, ChpDossier)

void InitialiserArticleDossier(TADO& article) { TableDossier().InitialiserArticle(reinterpret_cast<uint8_t*>(&article)); }
bool DonnerPublicationWebDossier(uint32_t dossier) {
  return EstDossier(dossier) && CopieArticle<TADO>(TableDossier(), dossier).PublicationWeb != 0;
}
bool EstDossierDeElementPublie(uint32_t element, uint8_t genre) {
  // The search moves the element table's current record, so the position is saved and restored.
  // The current element is read only if the search succeeded, which the order of the && ensures.
  TTableDomaine::TPosition position(TableElementDossier());
  return RechercherElementDossierDeElement(element, genre) &&
         DonnerPublicationWebDossier(ElementDossierCourant().NumeroDossier);
}
void MarquerExtraitDossier(bool extrait) {
  TTableDomaine& t = TableDossier();
  if (t.Xi() == nullptr || !t.Existe(t.NumeroCourant())) return;
  // Writes the flag straight into the current record in memory and then signals the change through
  // ModifierXi, without an order.
  DossierCourant().Extrait = extrait ? 1 : 0;
  ModifierXi(t.Xi());
}
std::string DonnerDescriptionDossierCourant() { return TexteTraceDossier(OctetsArticle(DossierCourant())); }

namespace {
bool ParcourirDossiersOu(const std::function<bool(const TADO&)>& garder, const std::function<bool()>& traitement) {
  TTableDomaine& t = TableDossier();
  if (t.Xi() == nullptr) return false;
  // No key declared above starts with the object, the place or an actor, so a filter reads each
  // dossier as the current one. The matching numbers are collected first and treated afterwards,
  // so a treatment that changes dossiers does not disturb the selection.
  return t.ParcourirNumeros(t.Numeros(0, [&] { return garder(DossierCourant()); }), traitement);
}
}  // namespace

bool ParcourirDossiersObjetDossier(uint32_t objet, const std::function<bool()>& traitement) {
  return ParcourirDossiersOu([objet](const TADO& d) { return d.NumeroObjetDossier == objet; }, traitement);
}
bool ParcourirDossiersLieuDossier(uint32_t lieu, const std::function<bool()>& traitement) {
  return ParcourirDossiersOu([lieu](const TADO& d) { return d.NumeroLieuDossier == lieu; }, traitement);
}
bool ParcourirDossiersActeur(uint32_t acteur, const std::function<bool()>& traitement) {
  // One test covers both roles, so a dossier naming the same actor as victim and witness is
  // visited once.
  return ParcourirDossiersOu(
      [acteur](const TADO& d) { return d.NumeroVictime == acteur || d.NumeroTemoin == acteur; }, traitement);
}

TResultat* ComparerDossierAvecAutreBase(const TADO& premier, int32_t basePremier, const TADO& second,
                                        int32_t baseSecond) {
  // From the student to the publication flag: neither the category nor `Extrait`.
  TComparaisonDeuxBases c(premier.Ident, basePremier, baseSecond);
  // The span's second argument is a length, not an end: the index of Extrait minus that of
  // NumeroEleve stops just before Extrait. A field added between the two joins the comparison
  // automatically.
  c.Champs(std::span(ChpDossier::CHAMPS).subspan(ChpDossier::NumeroEleve, ChpDossier::Extrait - ChpDossier::NumeroEleve), OctetsArticle(premier),
           OctetsArticle(second));
  return c.Resultat();
}

void ConvertirDossiers(const TypeVersion& version) {
  TTableDomaine& t = TableDossier();
  if (t.Xi() == nullptr) return;
  if (EstVersionAnterieure(version, {9, 0, 0, 0})) {
    // Files of that age held no extraction: every dossier is extracted (the table only).
    t.Parcourir([] { return MarquerExtraitDossier(true), false; });
  }
  const TKorCustomNetBase* base = DonnerNetBaseKor(IndiceBaseCourante());
  const bool forcee = base != nullptr && base->EstOperationEnCours(OP_Conversion);
  if (!(EstVersionAnterieure(version, {9, 0, 0, 11}) || forcee) || TablePunition().Xi() == nullptr ||
      TableElementDossier().Xi() == nullptr)
    return;
  // A punishment filed several times keeps one dossier of its own only when no larger dossier
  // files it: the last of those that hold it alone.
  for (uint32_t punition : TablePunition().Numeros(0)) {
    const uint32_t elements = CompterElementsDeElement(GED_Punition, punition);
    const std::vector<uint32_t> dossiers = DonnerDossiersUniquesDeElement(punition, GED_Punition);
    if (elements <= 1) continue;
    for (size_t i = 0; i < dossiers.size(); ++i) {
      // Keeps the last dossier only when the punishment's elements are as many as the dossiers
      // holding it alone. With 3 elements and 3 such dossiers, the first two go and the third
      // stays; with 3 elements and 2 such dossiers, another dossier files it too, so both go.
      if (i + 1 == dossiers.size() && dossiers.size() == elements) break;
      // SupprimerDossierCourant acts on the current dossier, so SurReference has to select this
      // one first.
      t.SurReference(dossiers[i], [] { return SupprimerDossierCourant(); });
    }
  }
}

}  // namespace korvale
