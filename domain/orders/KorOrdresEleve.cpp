/*
 * Changes one field of a student, or of a list of students, through orders described by a table
 * with one row per kind. The row drives the property list, the writing of the parameters and the
 * processing, so the three stay in step. The service at the end turns record numbers into idents
 * and runs the orders; processing turns referenced idents back into record numbers, then writes on
 * the student table's current record. A student must therefore be made current before a change is
 * applied. The meal orders take a path of their own, day by day.
 */
#include "domain/orders/KorOrdresEleve.h"

#include <string>
#include <type_traits>

#include "database/xi/TableauIndices.h"
#include "domain/structure/KorEleve.h"
#include "foundation/objects/Resultat.h"
#include "netbase/NetXiKor.h"
#include "netbase/domain/OrdreDBReseau.h"

namespace korvale {

KORVALE_INSTANCIER_ORDRES(ORDRES_ELEVE)

namespace {

namespace C = ChampEleve;

// GV_Reference and GV_Cardinal travel alike, as a Cardinal; they part in PreparerChangementEleve,
// where a non-zero reference is an ident to be turned into a record number.
enum TGenreValeurOrdreEleve : uint8_t { GV_Aucun, GV_Reference, GV_Cardinal, GV_Booleen, GV_Texte, GV_Date };

// Each kind of order: its parameters 3 and 4, where its value and its year kind or guardian
// person stand, the table its reference names, its messages.
struct TFormeOrdreEleve {
  const char* Nom3;
  uint8_t Genre3;
  const char* Nom4;
  uint8_t Genre4;
  int8_t IndiceValeur;  // the parameter holding the value (3 or 4)
  int8_t IndiceGenre;   // the year kind (GenreAnnee) or the guardian person (NoResp); -1: none
  const char* Table;    // the referenced table, null: none
  const char* MessageReference;
  // Answered when a single order's write is refused. Null in the two meal rows, which Traiter
  // handles before it would read this field.
  const char* MessageEcriture;
};

constexpr const char* kEleveInexistant = "Impossible de modifier un article inexistant ";
constexpr const char* kEleveNonModifie = "L'\xE9l\xE8ve %s n'a pas \xE9t\xE9 modifi\xE9!";

// In the order of TSorteOrdreEleve.
constexpr TFormeOrdreEleve FORMES_ORDRES_ELEVE[] = {
    {"IdentDossierMedical", GV_Reference, nullptr, GV_Aucun, 3, -1, ".DME",
     "le dossier m\xE9" "dical n'existe pas !", "Affectation Dossier m\xE9" "dical impossible"},
    {"IdentProvenance", GV_Reference, nullptr, GV_Aucun, 3, -1, ".PRV", "la provenance n'existe pas !",
     "Affectation Provenance impossible"},
    {"GenreAnnee", GV_Cardinal, "IdentStatutEleve", GV_Reference, 4, 3, ".STE", "le statut n'existe pas !",
     "Affectation Statut impossible"},
    {"IdentLienParente", GV_Reference, "NoResp", GV_Cardinal, 3, 4, ".LPA", "le lien de parent\xE9 n'existe pas !",
     "Affectation Lien de parent\xE9 impossible"},
    {"IdentMotifDeSortie", GV_Reference, nullptr, GV_Aucun, 3, -1, ".MSE", "le motif de sortie n'existe pas !",
     "Affectation Motif de sortie impossible"},
    {"NumeroRNE", GV_Texte, nullptr, GV_Aucun, 3, -1, nullptr, nullptr, "Affectation RNE impossible"},
    {"GenreAnnee", GV_Cardinal, "DateDebutScolarite", GV_Date, 4, 3, nullptr, nullptr,
     "Affectation Date Debut Scolarite impossible"},
    {"GenreAnnee", GV_Cardinal, "DateFinScolarite", GV_Date, 4, 3, nullptr, nullptr,
     "Affectation Date Fin Scolarite impossible"},
    {"IdentSconetT", GV_Cardinal, nullptr, GV_Aucun, 3, -1, nullptr, nullptr, "Affectation IdentSconetT impossible"},
    {"AdhesionTransport", GV_Booleen, nullptr, GV_Aucun, 3, -1, nullptr, nullptr,
     "Affectation AdhesionTransport impossible"},
    {"TitulaireAFPS", GV_Booleen, nullptr, GV_Aucun, 3, -1, nullptr, nullptr, "Affectation AFPS impossible"},
    {"Sexe", GV_Booleen, nullptr, GV_Aucun, 3, -1, nullptr, nullptr, "Affectation Sexe impossible"},
    {"AjouteRepasMidi", GV_Booleen, nullptr, GV_Aucun, 3, -1, nullptr, nullptr, nullptr},
    {"AjouteRepasSoir", GV_Booleen, nullptr, GV_Aucun, 3, -1, nullptr, nullptr, nullptr},
};
// Catches a kind added without its row, as long as RepasSoir stays the last kind. It checks the
// count alone: two rows in the wrong order still compile and would give each kind the other's
// parameters.
static_assert(std::size(FORMES_ORDRES_ELEVE) == size_t(TSorteOrdreEleve::RepasSoir) + 1);

const TFormeOrdreEleve& FormeOrdreEleve(TSorteOrdreEleve sorte) { return FORMES_ORDRES_ELEVE[size_t(sorte)]; }

TDescriptionPropriete ProprieteOrdreEleve(const char* nom, uint8_t genre, int32_t indice) {
  switch (genre) {
    case GV_Booleen: return {nom, "Boolean", tkEnumeration, nullptr, indice, true};
    case GV_Texte: return {nom, "String", tkLString, nullptr, indice, true};
    case GV_Date: return {nom, "TDateTime", tkFloat, nullptr, indice, true};
    default: return {nom, "Cardinal", tkInteger, nullptr, indice, true};
  }
}

// `valeur` serves the Boolean and Cardinal kinds; a text or a date is taken straight from `v`, and
// `valeur` is then ignored. The text is cut to 8 characters here and again when the order is
// processed.
void EcrireValeurOrdreEleve(TSerializable& o, int32_t indice, uint8_t genre, const TValeursOrdreEleve& v,
                            uint32_t valeur) {
  switch (genre) {
    case GV_Booleen: o.EcrireParametreBooleen(indice, valeur != 0); break;
    case GV_Texte: o.EcrireParametreString(indice, v.Texte.substr(0, 8)); break;
    case GV_Date: o.EcrireParametreDateTime(indice, v.Date); break;
    default: o.EcrireParametreCardinal(indice, valeur); break;
  }
}

// What one student's change takes from the order's parameters.
struct TChangementEleve {
  TSorteOrdreEleve Sorte;
  uint32_t Valeur = 0;  // a record number for a reference, else the value
  uint32_t Genre = 0;   // the year block (0, 1) or the guardian person (1, 2)
  TDateTime Date = 0;
  std::string Texte;
};

// The order's values checked: the year block or guardian person in range, the reference
// resolved (`inconnueVide`: an unknown reference gives none instead of an error). Null and
// `changement` filled, or the error.
TErreur* PreparerChangementEleve(TSerializable& o, TSorteOrdreEleve sorte, bool inconnueVide,
                                 TChangementEleve& changement) {
  const TFormeOrdreEleve& f = FormeOrdreEleve(sorte);
  changement.Sorte = sorte;
  if (f.IndiceGenre >= 0) {
    const uint32_t brut = o.LireParametreCardinal(f.IndiceGenre);
    if (sorte == TSorteOrdreEleve::LienParente) {
      if (brut != 1 && brut != 2) return Creer<TErreur>("Responsable " + std::to_string(brut) + " invalide");
      changement.Genre = brut;
    } else {
      changement.Genre = brut & 0x7F;  // 129 still means block 1
      // The mask drops bit 7 before the test: 128 becomes block 0, while 130 becomes 2 and is
      // refused. The message quotes the number as received, not the masked one.
      if (changement.Genre > 1) return Creer<TErreur>("Genre d'ann\xE9" "e " + std::to_string(brut) + " invalide");
    }
  }
  const uint8_t genre = f.IndiceValeur == 3 ? f.Genre3 : f.Genre4;
  switch (genre) {
    case GV_Booleen: changement.Valeur = o.LireParametreBooleen(f.IndiceValeur) ? 1 : 0; break;
    case GV_Texte: changement.Texte = o.LireParametreString(f.IndiceValeur).substr(0, 8); break;
    case GV_Date: changement.Date = o.LireParametreDateTime(f.IndiceValeur); break;
    default: changement.Valeur = o.LireParametreCardinal(f.IndiceValeur); break;
  }
  if (genre == GV_Reference && changement.Valeur != 0) {
    // A table not in this base (not registered, or not declared in it): the write itself
    // refuses any ident but 0.
    if (const TTableDomaine* table = DonnerTableDomaine(f.Table); table != nullptr && table->Xi() != nullptr) {
      // The order carries an ident, the student record a record number. Zero here means the ident
      // matched nothing: an error, unless `inconnueVide` lets that 0 through as the value to
      // write.
      const uint32_t numero = table->DonnerReference(changement.Valeur);
      if (numero == 0 && !inconnueVide) return Creer<TErreur>(f.MessageReference);
      changement.Valeur = numero;
    }
  }
  return nullptr;
}

// Writes the change on the current student; false when the write is refused.
bool AppliquerChangementEleve(const TChangementEleve& c) {
  TTableDomaine& t = TableEleve();
  // Read by the status and school date cases, where block 1 is the current year and 0 the previous
  // one. The LienParente case tests `Genre` itself, since it holds 1 or 2 there.
  const bool courante = c.Genre == 1;
  const uint32_t v = c.Valeur;
  // The flags are written from a one-byte copy, references and numbers from the full 32 bits.
  // ModifierChamp receives just an address for the value, so a new case must pass a variable of
  // the field's own type.
  const uint8_t octet = uint8_t(v);
  switch (c.Sorte) {
    case TSorteOrdreEleve::DossierMedical: return t.ModifierChamp(C::DossierMedical, &v, OP_MODIFIER_ARTICLE);
    case TSorteOrdreEleve::Provenance: return t.ModifierChamp(C::Provenance, &v, OP_MODIFIER_ARTICLE);
    case TSorteOrdreEleve::MotifSortie: return t.ModifierChamp(C::MotifSortie, &v, OP_MODIFIER_ARTICLE);
    case TSorteOrdreEleve::Statut:
      return t.ModifierChamp(courante ? C::StatutCourant : C::StatutPrecedent, &v, OP_MODIFIER_ARTICLE);
    case TSorteOrdreEleve::LienParente:
      return t.ModifierChamp(c.Genre == 2 ? C::LienParente2 : C::LienParente1, &v, OP_MODIFIER_ARTICLE);
    case TSorteOrdreEleve::RNE: return t.ModifierTexte(C::CodeRNE, c.Texte, OP_MODIFIER_ARTICLE);
    case TSorteOrdreEleve::DebutScolarite:
      return t.ModifierChamp(courante ? C::DebutScolariteCourante : C::DebutScolaritePrecedente, &c.Date,
                             OP_MODIFIER_ARTICLE);
    case TSorteOrdreEleve::FinScolarite:
      return t.ModifierChamp(courante ? C::FinScolariteCourante : C::FinScolaritePrecedente, &c.Date,
                             OP_MODIFIER_ARTICLE);
    case TSorteOrdreEleve::IdentSconetT: return t.ModifierChamp(C::IdentSconetT, &v, OP_MODIFIER_ARTICLE);
    case TSorteOrdreEleve::AdhesionTransport: return t.ModifierChamp(C::AdhesionTransport, &octet, OP_MODIFIER_ARTICLE);
    case TSorteOrdreEleve::TitulaireAFPS: return t.ModifierChamp(C::TitulaireAFPS, &octet, OP_MODIFIER_ARTICLE);
    case TSorteOrdreEleve::Sexe: return t.ModifierChamp(C::Sexe, &octet, 0x0206);
    default: return false;
  }
}

std::string FormaterEleveNonModifie(uint32_t numero) {
  std::string m = kEleveNonModifie;
  return m.replace(m.find("%s"), 2, std::to_string(numero));
}

// The meal bit of each listed student, day by day: one item per failing day.
TResultat* TraiterRepasEleves(const TTableauIndices* idents, uint8_t bit, bool ajouter, const char* racine) {
  TTableDomaine& t = TableEleve();
  if (idents == nullptr || t.Xi() == nullptr) return nullptr;
  TPossede<TTableauIndices> numeros(ConvertirTableauIdentsEnNumeros(idents, t.Xi()));
  TTableDomaine::TPosition position(t);
  TErreur* erreurs = nullptr;
  for (int32_t i = 1; i <= numeros->DonnerNombre(); ++i) {
    const uint32_t numero = numeros->DonnerIndice(i);
    if (!LireArticleXi(t.Xi(), numero)) continue;
    for (int32_t jour = 0; jour < 7; ++jour) {
      uint8_t cantine[7];
      // Each day starts from a new copy of the current record's seven bytes, because the write
      // takes the whole array: a bit whose write was refused must not stay in the copy used for
      // the next day.
      std::copy(std::begin(EleveCourant().Cantine), std::end(EleveCourant().Cantine), cantine);
      // The byte keeps the other meal's bit: with 1 for midday and 2 for evening, adding evening
      // to 1 gives 3, and removing midday from 3 gives 2.
      const uint8_t nouveau = ajouter ? cantine[jour] | bit : cantine[jour] & ~bit;
      // A day already in the wanted state is not written, so repeating an order that succeeded
      // writes nothing.
      if (nouveau == cantine[jour]) continue;
      cantine[jour] = nouveau;
      if (t.ModifierChamp(C::Cantine, cantine, 0x0232)) continue;
      // The root error is created at the first failure, so null at the end means that no write was
      // refused. A student can add up to seven items, one per day.
      if (erreurs == nullptr) erreurs = ErreurTemporaire(racine);
      erreurs->AjouterSousResultat(ErreurTemporaire(FormaterEleveNonModifie(numero)));
    }
  }
  return erreurs;
}

}  // namespace

namespace ordres_eleve {

void ListerProprietes(TTableProprietes& table, TSorteOrdreEleve sorte, bool tableau) {
  const TFormeOrdreEleve& f = FormeOrdreEleve(sorte);
  if (tableau)
    FusionnerProprietes(table, {{"TableauIdentEleves", "TTableauIndices", tkClass, TTableauIndices::ClasseStatique(), 2, true}});
  else
    FusionnerProprietes(table, {{"IdentEleve", "Cardinal", tkInteger, nullptr, 2, true}});
  FusionnerProprietes(table, {ProprieteOrdreEleve(f.Nom3, f.Genre3, 3)});
  if (f.Nom4 != nullptr) FusionnerProprietes(table, {ProprieteOrdreEleve(f.Nom4, f.Genre4, 4)});
}

void EcrireValeurs(TSerializable& ordre, TSorteOrdreEleve sorte, bool tableau, const TValeursOrdreEleve& v) {
  const TFormeOrdreEleve& f = FormeOrdreEleve(sorte);
  if (tableau)
    ordre.EcrireParametreObjet(2, v.Eleves);
  else
    ordre.EcrireParametreCardinal(2, v.Eleve);
  // The row decides which of `Genre` and `Valeur` goes where. Status ident 57 for year 1 gives
  // parameter 3 = 1 and parameter 4 = 57; LienParente ident 57 for person 1 gives 3 = 57 and 4 =
  // 1.
  EcrireValeurOrdreEleve(ordre, 3, f.Genre3, v, f.IndiceGenre == 3 ? v.Genre : v.Valeur);
  if (f.Nom4 != nullptr) EcrireValeurOrdreEleve(ordre, 4, f.Genre4, v, f.IndiceGenre == 4 ? v.Genre : v.Valeur);
}

TResultat* Traiter(TOrdreReseauKorVale& ordre, TSorteOrdreEleve sorte, bool tableau, const char* racine) {
  TModificationBase modification;
  TTableDomaine& t = TableEleve();
  // The service runs the meals through array orders alone, and parameter 2 is read as a list here
  // whatever `tableau` says. They leave before PreparerChangementEleve, which they do not need.
  if (sorte == TSorteOrdreEleve::RepasMidi || sorte == TSorteOrdreEleve::RepasSoir)
    return TraiterRepasEleves(ordre.GetTableauIdent(2), sorte == TSorteOrdreEleve::RepasMidi ? 1 : 2,
                              ordre.LireParametreBooleen(3), racine);
  TChangementEleve changement;
  if (!tableau) {
    // The values are checked before the student is looked up: with both a bad reference and an
    // unknown student, the answer is about the reference, and nothing has been written.
    if (TErreur* erreur = PreparerChangementEleve(ordre, sorte, false, changement)) return erreur;
    TTableDomaine::TPosition position(t);
    // The search also makes the student current, which AppliquerChangementEleve relies on.
    if (!t.RechercherParIdent(ordre.LireParametreCardinal(2))) return Creer<TErreur>(kEleveInexistant);
    if (!AppliquerChangementEleve(changement)) return Creer<TErreur>(FormeOrdreEleve(sorte).MessageEcriture);
    return nullptr;
  }
  // An array: the values are the same for every student, so a value refused (a year kind or
  // guardian person out of range, an unknown reference) fails each student; an unknown
  // provenance gives none.
  // (The refusal is a temporary result: the collection frees it.)
  const bool refuse =
      PreparerChangementEleve(ordre, sorte, sorte == TSorteOrdreEleve::Provenance, changement) != nullptr;
  // The callback ignores its argument and writes on the current student, so it counts on
  // TraiterTableauIdentsOrdre to have placed the table on that student. With `refuse` set it
  // answers false without trying a write.
  return TraiterTableauIdentsOrdre(ordre.GetTableauIdent(2), t.Xi(), racine, kEleveNonModifie,
                                   [&](uint32_t) { return !refuse && AppliquerChangementEleve(changement); });
}

}  // namespace ordres_eleve

namespace {

// The students' order service: the field of each student through its order; one student goes
// through the single order unless the field has only an array order.
template <class TOrdre>
bool ExecuterOrdreEleveService(TValeursOrdreEleve valeurs) {
  auto* ordre = Creer<TOrdre>(valeurs);
  const bool succes = ordre->ExecuterAvecSucces();
  ordre->Free();
  return succes;
}

template <class TOrdre>
bool ExecuterOrdreParEleve(const std::vector<uint32_t>& eleves, TValeursOrdreEleve valeurs) {
  bool succes = true;
  for (uint32_t e : eleves) {
    valeurs.Eleve = TableEleve().DonnerIdent(e);
    // The call stands to the left of && so that it runs even after a failure; the other way round,
    // the first failed student would stop the rest. An empty list gives true.
    succes = ExecuterOrdreEleveService<TOrdre>(valeurs) && succes;
  }
  return succes;
}

template <class TUn, class TPlusieurs>
bool ExecuterOrdresEleveService(const std::vector<uint32_t>& eleves, TValeursOrdreEleve valeurs) {
  // Giving the same type twice says that the field has no single order; one student then goes in a
  // list of one.
  if (eleves.size() == 1 && !std::is_same_v<TUn, TPlusieurs>) return ExecuterOrdreParEleve<TUn>(eleves, valeurs);
  TTableauIndices idents;
  for (uint32_t e : eleves) idents.Ajouter(TableEleve().DonnerIdent(e));
  // Points to the local list, which lives until the order has been run and freed in the call
  // below.
  valeurs.Eleves = &idents;
  return ExecuterOrdreEleveService<TPlusieurs>(valeurs);
}

bool ServiceOrdresEleve(TChampOrdreEleve champ, const std::vector<uint32_t>& eleves, uint32_t valeur, double date,
                        int32_t annee) {
  TValeursOrdreEleve v;
  v.Valeur = valeur;
  v.Date = date;
  // For the LienParente field `annee` carries the guardian person, 1 or 2, instead of a year
  // block.
  v.Genre = uint32_t(annee);
  // The service gives record numbers; the orders carry idents.
  const auto ident = [](const char* extension, uint32_t numero) {
    const TTableDomaine* table = DonnerTableDomaine(extension);
    // Record number 0 stays 0, the order's way to clear a reference; DonnerIdent is not asked for
    // it.
    return table != nullptr && numero != 0 ? table->DonnerIdent(numero) : numero;
  };
  switch (champ) {
    case TChampOrdreEleve::DossierMedical:
      v.Valeur = ident(".DME", valeur);
      return ExecuterOrdreParEleve<TOrdreModifierNumeroDossierMedicalEleve>(eleves, v);
    case TChampOrdreEleve::Provenance:
      v.Valeur = ident(".PRV", valeur);
      return ExecuterOrdresEleveService<TOrdreModifierNumeroProvenanceEleve, TOrdreModifierNumeroProvenanceTableauEleve>(eleves, v);
    case TChampOrdreEleve::Statut:
      v.Valeur = ident(".STE", valeur);
      return ExecuterOrdresEleveService<TOrdreModifierNumeroStatutEleveEleve, TOrdreModifierStatutEleveTableauEleve>(eleves, v);
    case TChampOrdreEleve::LienParente:
      v.Valeur = ident(".LPA", valeur);
      return ExecuterOrdresEleveService<TOrdreModifierLienParenteEleve, TOrdreModifierLienParenteTableauEleve>(eleves, v);
    case TChampOrdreEleve::MotifSortie:
      v.Valeur = ident(".MSE", valeur);
      return ExecuterOrdresEleveService<TOrdreModifierNumeroMotifDeSortieEleve,
                                        TOrdreModifierNumeroMotifDeSortieTableauEleve>(eleves, v);
    case TChampOrdreEleve::DebutScolarite: return ExecuterOrdreParEleve<TOrdreModifierDateDebutScolariteEleve>(eleves, v);
    case TChampOrdreEleve::FinScolarite: return ExecuterOrdreParEleve<TOrdreModifierDateFinScolariteEleve>(eleves, v);
    case TChampOrdreEleve::IdentSconetT: return ExecuterOrdreParEleve<TOrdreModifierIdentSconetTEleve>(eleves, v);
    case TChampOrdreEleve::AdhesionTransport:
      return ExecuterOrdresEleveService<TOrdreModifierAdhesionTransportEleve, TOrdreModifierAdhesionTransportTableauEleves>(eleves, v);
    case TChampOrdreEleve::TitulaireAFPS:
      return ExecuterOrdresEleveService<TOrdreModifierTitulaireAFPSEleve, TOrdreModifierTitulaireAFPSTableauEleves>(eleves, v);
    case TChampOrdreEleve::Sexe:
      return ExecuterOrdresEleveService<TOrdreModifierSexeTableauEleves, TOrdreModifierSexeTableauEleves>(eleves, v);
    case TChampOrdreEleve::RepasMidi:
      // `valeur` becomes the order's Boolean: 0 takes the meal off all seven days, any other value
      // adds it.
      return ExecuterOrdresEleveService<TOrdreModifierRepasMidiTableauEleves, TOrdreModifierRepasMidiTableauEleves>(eleves, v);
    case TChampOrdreEleve::RepasSoir:
      return ExecuterOrdresEleveService<TOrdreModifierRepasSoirTableauEleves, TOrdreModifierRepasSoirTableauEleves>(eleves, v);
  }
  return false;
}

}  // namespace

void InitialiserOrdresEleve() {
  // The classes are registered before the service is installed, so they are known by the time a
  // caller can run an order through it.
  KORVALE_ENREGISTRER_ORDRES(ORDRES_ELEVE)
  ServicesEleve().ExecuterOrdre.Installer("KorOrdresEleve", ServiceOrdresEleve);
}

}  // namespace korvale
