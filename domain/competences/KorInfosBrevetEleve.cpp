/*
 * Keeps one brevet record per student in the ".IBE" table, with the orders that change it and the
 * readers other units call. Readers find a record through the student key, whereas the field
 * changes and the deletion act on the table's current record, so a lookup or a creation has to
 * come before them. Start-up registers the table and its orders, then hooks the records to the
 * level changes of classes, the deletion of students and the numbered brevet operations. A class
 * entering the "3EME" level gets records for its students, and one leaving it loses them.
 */
#include "domain/competences/OutilsCompetences.h"
#include "domain/competences/KorInfosBrevetEleve.h"

#include "domain/competences/KorRelationElevePilierDeCompetence.h"
#include "domain/orders/OrdresEntite.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorEleveRequetes.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorNiveau.h"
#include "foundation/values/Octets.h"

namespace korvale {

namespace {

using AIbe = TArticleInfosBrevetEleve;

#define CHAMPS_IBE(X)                                                                                  \
  X(Ident, champ::Valeur) X(Eleve, champ::Reference(".ELE").Effacer()) X(MatiereA2, champ::Reference(".MAT").Effacer())   \
  X(MatiereOptionnelle, champ::Reference(".MAT").Effacer()) X(EvaluationA2, champ::Valeur)                       \
  X(EvaluationB2I, champ::Valeur) X(AvisBrevet, champ::Valeur) X(Reserve, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampIbe, AIbe, CHAMPS_IBE)

// Key 3, one record per student: the student (offset 8) decides; records whose student did not
// resolve (0, an older file's lost reference) are told apart by their ident (offset 4), so a base
// holding several of them still loads, and the verifier reports each.
int32_t ComparerEleveBrevet(const void* premier, const void* second, int32_t) {
  const auto* a = static_cast<const uint8_t*>(premier);
  const auto* b = static_cast<const uint8_t*>(second);
  // The segment starts at Ident, so offsets count from there: the ident is at 0 and the student at
  // 4. Students 7 and 7 compare equal whatever their idents, which makes the second a duplicate;
  // students 0 and 0 with idents 12 and 15 give -1.
  const uint32_t ea = octets_le::LireU32(a + 4), eb = octets_le::LireU32(b + 4);
  if (ea != eb) return ea < eb ? -1 : 1;
  if (ea != 0) return 0;
  const uint32_t ia = octets_le::LireU32(a), ib = octets_le::LireU32(b);
  return ia < ib ? -1 : ia > ib ? 1 : 0;
}
// The second key covers eight bytes from Ident and relies on Eleve following it directly. Moving
// either field in the record breaks the comparison.
constexpr TCleTable CLES_IBE[] = {{false, {KORVALE_SEGMENT(AIbe, Position, ComparerEntiers)}},
                                  {true, {TSegmentCle{offsetof(AIbe, Ident), 8, &ComparerEleveBrevet}}}};
// The position key is number 2 and the student key 3, so the list above is numbered from 2.
// Inserting a key before them would shift both numbers.
constexpr int32_t CLE_ELEVE_IBE = 3;
constexpr TDispositionFichier DISPOSITIONS_IBE[] = {{{}, 20}};

bool EleveIbeExiste(const uint8_t* a) {
  const uint32_t e = ArticleDeOctets<AIbe>(a).Eleve;
  return e != 0 && ExisteDansTableDomaine(".ELE", e);
}
// A record whose student is gone is deleted through its order (the key lets such records pile up).
constexpr TVerificateurTable VERIFICATEURS_IBE[] = {
    {.Texte = "V\xE9rification InfosBrevetEleve : Perte r\xE9" "f\xE9rence \xE9l\xE8ve ",
     .Champ = ChampIbe::Eleve,
     .Supprimer = &SupprimerVerifie<&SupprimerInfosBrevetEleve>,
     .ZeroPerdu = true},
    {"V\xE9rification InfosBrevetEleve : Perte r\xE9" "f\xE9rence mati\xE8re A2 ", ChampIbe::MatiereA2},
    {"V\xE9rification InfosBrevetEleve : Perte r\xE9" "f\xE9rence mati\xE8re Aoptionnelle ", ChampIbe::MatiereOptionnelle}};

std::string TracerInfosBrevetEleve(const uint8_t* article) {
  return DonnerTexteInfosBrevetEleve(ArticleDeOctets<AIbe>(article));
}

constexpr TDescriptionTable DESCRIPTION_IBE = {
    .Extension = ".IBE", .Nom = "INFOSBREVETELEVE", .Compteur = 153, .TailleMemoire = sizeof(AIbe),
    .Champs = ChampIbe::CHAMPS, .Dispositions = DISPOSITIONS_IBE, .Cles = CLES_IBE, .ClePosition = 2 /* not the last key */,
    .Depuis = {9, 0, 0, 1}, .Forme = TFormeDeclaration::Classe, .Classe = "TNetInfosBrevetEleve",
    .Verificateurs = VERIFICATEURS_IBE, .TexteTrace = TracerInfosBrevetEleve};
static_assert(EstDescriptionValide(DESCRIPTION_IBE));

TTableDomaine* TableIbe() { return DonnerTableDomaine(".IBE"); }
// A registered table may still have no Xi, so both are tested before a lookup uses them.
bool IbePresente() { return TableIbe() != nullptr && TableIbe()->Xi() != nullptr; }

// The student's record, copied; false when none.
bool LireDeEleve(uint32_t eleve, AIbe& a) {
  // Student 0 is refused at once: it marks a record whose student was lost, not a student. The
  // caller receives a copy, so its values do not depend on which record is current afterwards.
  if (!IbePresente() || eleve == 0) return false;
  TTableDomaine::TPosition position(*TableIbe());
  return RechercherInfosBrevetDeEleve(eleve) && CopierArticleXi(TableIbe()->Xi(), TableIbe()->NumeroCourant(), &a);
}

// The level is recognised by its exact stored name; level 0, an unknown level or any other
// spelling answers false.
bool EstNiveauBrevet(uint32_t niveau) {
  TTableDomaine* niveaux = DonnerTableDomaine(".NIV");
  TArticleNiveau n{};
  return niveau != 0 && niveaux != nullptr && niveaux->Existe(niveau) && CopierArticleXi(niveaux->Xi(), niveau, &n) &&
         n.Nom.Lire() == "3EME";
}

}  // namespace

// ---- The generated orders ----

struct TEntiteInfosBrevetEleve {
  static constexpr const char* Extension = ".IBE";
  static constexpr uint32_t Module = MODULE_INFOS_BREVET_ELEVE;
  static constexpr int32_t CleUnique = CLE_ELEVE_IBE;
  static constexpr TParametreEntite ParametresCreation[] = {
      {"NumeroEleve", TTypeParametreEntite::Reference, ChampIbe::Eleve},
      {"NumeroMatiereA2", TTypeParametreEntite::Reference, ChampIbe::MatiereA2}};
  static constexpr const char* NomCreerSurModele = "TOrdreCreerInfosBrevetEleveSurModele";
  static constexpr const char* NomCreer = "TOrdreCreerInfosBrevetEleve";
  static constexpr const char* NomSupprimer = "TOrdreSupprimerInfosBrevetEleve";
  // Refuses by exception, with the offending number attached: code 44 for the student, 27 for a
  // subject. The student is mandatory, so 0 is refused too, while a subject of 0 means none and
  // passes.
  static void VerifierReferences(const uint8_t* modele) {
    const AIbe a = ArticleDeOctets<AIbe>(modele);
    if (!EleveIbeExiste(modele)) LeverExceptionResultatParCode(44, a.Eleve);
    if (a.MatiereA2 != 0 && !ExisteDansTableDomaine(".MAT", a.MatiereA2)) LeverExceptionResultatParCode(27, a.MatiereA2);
    if (a.MatiereOptionnelle != 0 && !ExisteDansTableDomaine(".MAT", a.MatiereOptionnelle))
      LeverExceptionResultatParCode(27, a.MatiereOptionnelle);
  }
};

// Each use describes one field order: its name, its single parameter and the field written. The
// parameter type also steers ModifierCourant, which picks the setter from it, so a subject must
// stay Reference and a plain value Entier.
#define KORVALE_CHAMP_IBE(Struct, nom, parametre, type, champ)                                     \
  struct Struct {                                                                                  \
    using Entite = TEntiteInfosBrevetEleve;                                                        \
    static constexpr const char* Nom = "TOrdreModifier" #nom "InfosBrevetEleve";                   \
    static constexpr TParametreEntite Parametre = {parametre, TTypeParametreEntite::type, ChampIbe::champ}; \
  };
KORVALE_CHAMP_IBE(TModifierMatiereA2Ibe, MatiereA2, "NumeroMatiereA2", Reference, MatiereA2)
KORVALE_CHAMP_IBE(TModifierMatiereOptionnelleIbe, MatiereOptionnelle, "NumeroMatiereOptionnelle", Reference,
                  MatiereOptionnelle)
KORVALE_CHAMP_IBE(TModifierEvaluationA2Ibe, EvaluationA2, "_EvaluationA2", Entier, EvaluationA2)
KORVALE_CHAMP_IBE(TModifierAvisBrevetIbe, AvisBrevet, "_AvisBrevet", Entier, AvisBrevet)
#undef KORVALE_CHAMP_IBE
struct TModifierEvaluationB2IIbe {
  using Entite = TEntiteInfosBrevetEleve;
  // Written out because the macro above has no place for ApresModification.
  static constexpr const char* Nom = "TOrdreModifierEvaluationB2IInfosBrevetEleve";
  static constexpr TParametreEntite Parametre = {"_EvaluationB2I", TTypeParametreEntite::Entier, ChampIbe::EvaluationB2I};
  // The student's B2I state: 2 for an evaluation of 1, 1 otherwise (its own change and notice).
  static void ApresModification(uint32_t numero) {
    // The record is read back by its number, so the value tested is the stored one. An evaluation
    // of 1 gives state 2; 0, 2 or 3 give state 1. When the student no longer exists nothing is
    // written.
    AIbe a{};
    TTableDomaine* eleves = DonnerTableDomaine(".ELE");
    if (!CopierArticleXi(TableIbe()->Xi(), numero, &a) || eleves == nullptr || !eleves->Existe(a.Eleve)) return;
    TTableDomaine::TPosition position(*eleves);
    // ModifierNiveauB2IEleve takes no student number, so the student's record has to be read first
    // to be the one it changes.
    if (LireArticleXi(eleves->Xi(), a.Eleve)) ModifierNiveauB2IEleve(a.EvaluationB2I == 1 ? 2 : 1);
  }
};

using TOrdreCreerInfosBrevetEleveSurModele = TOrdreCreerSurModeleEntite<TEntiteInfosBrevetEleve>;
using TOrdreCreerInfosBrevetEleve = TOrdreCreerEntite<TEntiteInfosBrevetEleve>;
using TOrdreModifierMatiereA2InfosBrevetEleve = TOrdreModifierChampEntite<TModifierMatiereA2Ibe>;
using TOrdreModifierMatiereOptionnelleInfosBrevetEleve = TOrdreModifierChampEntite<TModifierMatiereOptionnelleIbe>;
using TOrdreModifierEvaluationA2InfosBrevetEleve = TOrdreModifierChampEntite<TModifierEvaluationA2Ibe>;
using TOrdreModifierEvaluationB2IInfosBrevetEleve = TOrdreModifierChampEntite<TModifierEvaluationB2IIbe>;
using TOrdreModifierAvisBrevetInfosBrevetEleve = TOrdreModifierChampEntite<TModifierAvisBrevetIbe>;
using TOrdreSupprimerInfosBrevetEleve = TOrdreSupprimerEntite<TEntiteInfosBrevetEleve>;

// ---- Routines ----

TTableDomaine& TableInfosBrevetEleve() {
  // A first use before start-up registers the table here, since the next line dereferences it.
  if (TableIbe() == nullptr) InitialiserInfosBrevetEleve();
  return *TableIbe();
}

// Searches with a model where only the student is filled in; the ident can stay 0 because the key
// ignores it for a real student. Success leaves the record current, which the modifiers, the
// deletion and LireDeEleve build on.
bool RechercherInfosBrevetDeEleve(uint32_t eleve) {
  if (!IbePresente()) return false;
  AIbe modele{};
  modele.Eleve = eleve;
  return TableIbe()->Rechercher(CLE_ELEVE_IBE, reinterpret_cast<const uint8_t*>(&modele));
}

bool PositionnerInfosBrevetEleveSurNumero(uint32_t ident) { return IbePresente() && TableIbe()->RechercherParIdent(ident); }

// Like the two readers below, answers 0 both for a student without a record and for a stored 0.
uint8_t DonnerEvaluationA2Eleve(uint32_t eleve) {
  AIbe a{};
  return LireDeEleve(eleve, a) ? a.EvaluationA2 : 0;
}
uint8_t DonnerEvaluationB2IEleve(uint32_t eleve) {
  AIbe a{};
  return LireDeEleve(eleve, a) ? a.EvaluationB2I : 0;
}
uint32_t DonnerMatiereA2Eleve(uint32_t eleve) {
  AIbe a{};
  return LireDeEleve(eleve, a) ? a.MatiereA2 : 0;
}

// Answers the set of opinions found, one bit for each value: opinions 1, 3 and 3 give 2 | 8 = 10.
// Opinion 0 sets bit 0, so a result of 0 means that no record with a value up to 7 was read.
// Higher values are left out, as their bit does not fit in the byte.
uint8_t DonnerAvisBrevetEleves(const std::vector<uint32_t>& eleves) {
  uint8_t avis = 0;
  AIbe a{};
  for (uint32_t eleve : eleves)
    if (LireDeEleve(eleve, a) && a.AvisBrevet <= 7) avis |= uint8_t(1u << a.AvisBrevet);
  return avis;
}

// Without an installed hook the default is 0, no subject, which the creation order accepts.
uint32_t DonnerMatiereA2ParDefaut(uint32_t eleve) {
  auto& matiere = CrochetsPiliers().MatiereA2ParDefaut;
  return matiere ? matiere(eleve) : 0;
}

void MettreAJourInfosBrevetSurChangementNiveau(uint32_t classe, uint32_t ancien, uint32_t nouveau) {
  if (ancien == nouveau || classe == 0) return;
  // Leaving is tested first and excludes entering. From "4EME" to "3EME", quitte is false and
  // entre true, so records are created; the reverse move deletes them. A change between two other
  // levels touches nothing.
  const bool quitte = EstNiveauBrevet(ancien), entre = !quitte && EstNiveauBrevet(nouveau);
  if (!quitte && !entre) return;
  // The installed hook supplies the students when there is one; otherwise they are those whose
  // last class is this one.
  auto& eleves = CrochetsPiliers().ElevesDeClasseSurAnnee;
  AIbe existant{};
  for (uint32_t eleve : eleves ? eleves(classe) : ListerElevesDontDerniereClasseEst(classe)) {
    // Entering only creates what is missing, so a student who already has a record keeps its
    // evaluations and opinion.
    if (quitte)
      SupprimerInfosBrevetDeEleve(eleve);
    else if (!LireDeEleve(eleve, existant))
      CreerInfosBrevetEleve(eleve, DonnerMatiereA2ParDefaut(eleve));
  }
}

// ---- Wrappers ----

bool CreerInfosBrevetEleve(uint32_t eleve, uint32_t matiereA2, IPtr<IResultatParCode>* resultat, uint8_t genre) {
  auto* ordre = Creer<TOrdreCreerInfosBrevetEleve>(genre);
  // Parameters 2 and 3 follow the order of ParametresCreation, the student and then the A2
  // subject; both places must change together.
  ordre->EcrireParametreCardinal(2, eleve);
  ordre->EcrireParametreCardinal(3, matiereA2);
  return ExecuterCreationEntite(ordre, resultat);
}

namespace {
// A field change of the current record: a value (Integer) or a subject (record number).
template <class C>
bool ModifierCourant(uint32_t valeur, IPtr<IResultatParCode>* resultat, uint8_t genre) {
  auto* ordre = Creer<TOrdreModifierChampEntite<C>>(genre);
  // The setter must match the type declared for the parameter: a record number goes in as a
  // cardinal, a plain value as an integer.
  if constexpr (C::Parametre.Type == TTypeParametreEntite::Reference)
    ordre->EcrireParametreCardinal(2, valeur);
  else
    ordre->EcrireParametreInteger(2, int32_t(valeur));
  // The target is fixed here, from the record current at the time of the call. The caller must
  // have positioned the table; without a table the order gets record 0.
  ordre->DefinirArticle(IbePresente() ? TableIbe()->NumeroCourant() : 0);
  return ExecuterOrdreEntite(ordre, resultat);
}
}  // namespace

bool ModifierMatiereA2InfosBrevetEleve(uint32_t matiere, IPtr<IResultatParCode>* resultat, uint8_t genre) {
  return ModifierCourant<TModifierMatiereA2Ibe>(matiere, resultat, genre);
}
bool ModifierMatiereOptionnelleInfosBrevetEleve(uint32_t matiere, IPtr<IResultatParCode>* resultat, uint8_t genre) {
  return ModifierCourant<TModifierMatiereOptionnelleIbe>(matiere, resultat, genre);
}

bool ModifierEvaluationA2InfosBrevetEleve(uint8_t valeur, IPtr<IResultatParCode>* resultat, uint8_t genre) {
  return ModifierCourant<TModifierEvaluationA2Ibe>(valeur, resultat, genre);
}
bool ModifierEvaluationB2IInfosBrevetEleve(uint8_t valeur, IPtr<IResultatParCode>* resultat, uint8_t genre) {
  return ModifierCourant<TModifierEvaluationB2IIbe>(valeur, resultat, genre);
}
bool ModifierAvisBrevetInfosBrevetEleve(uint8_t valeur, IPtr<IResultatParCode>* resultat, uint8_t genre) {
  return ModifierCourant<TModifierAvisBrevetIbe>(valeur, resultat, genre);
}

// Deletes the current record, so the caller positions the table first, as
// SupprimerInfosBrevetDeEleve does through its lookup.
bool SupprimerInfosBrevetEleve(bool forcer, IPtr<IResultatParCode>* resultat, uint8_t genre) {
  auto* ordre = Creer<TOrdreSupprimerInfosBrevetEleve>(forcer, genre);
  ordre->DefinirArticle(IbePresente() ? TableIbe()->NumeroCourant() : 0);
  return ExecuterOrdreEntite(ordre, resultat);
}

void SupprimerInfosBrevetDeEleve(uint32_t eleve, int32_t* nombre) {
  if (!IbePresente()) return;
  TTableDomaine::TPosition position(*TableIbe());
  // A student without a record is a normal case: nothing is deleted and the counter stays as it
  // was. The counter itself is optional.
  if (!RechercherInfosBrevetDeEleve(eleve)) return;
  SupprimerInfosBrevetEleve();
  if (nombre) ++*nombre;
}

// Runs one numbered operation for a student and answers whether it succeeded; an unknown number
// answers false and changes nothing. The position is held from the start because the lookup, the
// creation and the modifiers all work through the table's current record.
bool OperationBrevetEleve(uint32_t eleve, uint16_t operation, uint32_t valeur) {
  if (!IbePresente() || eleve == 0) return false;
  TTableDomaine::TPosition position(*TableIbe());
  const bool existe = RechercherInfosBrevetDeEleve(eleve);
  if (operation == 0x024E || operation == 0x024F) {
    // 0x024F takes the student's default subject and ignores `valeur`; 0x024E uses `valeur` as the
    // subject.
    const uint32_t matiere = operation == 0x024F ? DonnerMatiereA2ParDefaut(eleve) : valeur;
    // The lookup above made an existing record current, as the modifier needs. A new record
    // receives its subject in the creation itself, so no second order follows.
    return existe ? ModifierMatiereA2InfosBrevetEleve(matiere) : CreerInfosBrevetEleve(eleve, matiere);
  }
  // The others set one value of the record, created first without subject.
  static constexpr struct {
    uint16_t Operation;
    // The lambdas give the modifiers one common signature: their default arguments are not part of
    // a function pointer's type, and some take a byte instead of 32 bits.
    bool (*Modifier)(uint32_t valeur);
  } VALEURS[] = {
      {0x0250, [](uint32_t v) { return ModifierMatiereOptionnelleInfosBrevetEleve(v); }},
      {0x0251, [](uint32_t v) { return ModifierEvaluationA2InfosBrevetEleve(uint8_t(v)); }},
      {0x0252, [](uint32_t v) { return ModifierEvaluationB2IInfosBrevetEleve(uint8_t(v)); }},
      {0x0253, [](uint32_t v) { return ModifierAvisBrevetInfosBrevetEleve(uint8_t(v)); }},
  };
  // The order of the tests matters: the creation runs only when no record exists, and the modifier
  // only once there is one. Operation 0x0251 with 12, for a student without a record, first
  // creates one with subject 0 and then sets its A2 evaluation to 12. A refused creation answers
  // false without calling the modifier.
  for (const auto& v : VALEURS)
    if (v.Operation == operation) return (existe || CreerInfosBrevetEleve(eleve, 0)) && v.Modifier(valeur);
  return false;
}

void InitialiserInfosBrevetEleve() {
  EnregistrerTableDomaine(DESCRIPTION_IBE);
  EnregistrerClassesOrdres<TOrdreCreerInfosBrevetEleveSurModele, TOrdreCreerInfosBrevetEleve,
                           TOrdreModifierMatiereA2InfosBrevetEleve, TOrdreModifierMatiereOptionnelleInfosBrevetEleve,
                           TOrdreModifierEvaluationA2InfosBrevetEleve, TOrdreModifierEvaluationB2IInfosBrevetEleve,
                           TOrdreModifierAvisBrevetInfosBrevetEleve, TOrdreSupprimerInfosBrevetEleve>();
  const char* unite = "KorInfosBrevetEleve";
  // From here on, other units reach the records through these hooks, each entered under this
  // unit's name.
  CrochetsClasse().NiveauChange.Enregistrer(unite, &MettreAJourInfosBrevetSurChangementNiveau);
  ServicesEleve().DonneesEleveSupprimees.Enregistrer(unite, [](uint32_t eleve, bool historique) {
    // A deletion flagged as historical leaves the brevet record in place.
    if (!historique) SupprimerInfosBrevetDeEleve(eleve);
  });
  ServicesEleve().ExisteBrevet.Installer(unite, [](uint32_t eleve) {
    if (!IbePresente()) return false;
    // The question moves the current record of the table, hence the position held around the
    // lookup.
    TTableDomaine::TPosition position(*TableIbe());
    return RechercherInfosBrevetDeEleve(eleve);
  });
  ServicesEleve().OperationBrevet.Installer(unite, &OperationBrevetEleve);
}

std::string DonnerTexteInfosBrevetEleve(const TArticleInfosBrevetEleve& a) {
  // A reference that is 0 or no longer exists gives an empty text, so a damaged record can still
  // be traced.
  const std::string eleve = ExisteDansTableDomaine(".ELE", a.Eleve) && a.Eleve != 0 ? DonnerNomEleveDeReference(a.Eleve, 2) : "";
  const std::string matiere =
      ExisteDansTableDomaine(".MAT", a.MatiereA2) && a.MatiereA2 != 0 ? DonnerLibelleMatiereDeReference(a.MatiereA2, false) : "";
  return "Ident = " + std::to_string(a.Ident) + ";Eleve = " + eleve + ";MatiereA2 = " + matiere + ";";
}

// Describes the current record; the text is empty when the table has no Xi or no record is
// current.
std::string DonnerTexteInfosBrevetEleve() {
  const TTableDomaine* t = TableIbe();
  return t != nullptr && t->Xi() != nullptr && t->NumeroCourant() != 0
             ? DonnerTexteInfosBrevetEleve(ArticleDe<TArticleInfosBrevetEleve>(*t))
             : std::string();
}

}  // namespace korvale
