/*
 * Keeps the table of places and its ties to departements, countries and students. Requests and
 * direct callers share the same creation and change functions, which hand the work to the generic
 * table. Walks by departement or country start from the current record of those tables, and the
 * label functions turn the stored record numbers into text. Places in use are recognised by
 * walking the students' birthplaces, which also drives the clearing of unused ones after a
 * conversion.
 */
#include "domain/orientation/KorLieu.h"

#include <vector>

#include "domain/orientation/KorDepartement.h"
#include "domain/orientation/TablesOrientation.h"
#include "domain/reference/KorPays.h"
#include "domain/structure/KorEleveParcours.h"

namespace korvale {

#define CHAMPS_LIEU(X)                                                                                  \
  X(Ident, champ::Valeur) X(Departement, champ::Reference(".DEP").Effacer()) X(Pays, champ::Reference(".PAY").Effacer()) \
      X(CodePostal, champ::Texte) X(Nom, champ::Texte)
KORVALE_CHAMPS_TABLE(ChampLieu, TArticleLieu, CHAMPS_LIEU)
#undef CHAMPS_LIEU

namespace {
namespace CL = ChampLieu;
// These number the entries of CLES_LIEU counting from 2, so the country key, fourth in the array,
// is 5. The alias list names CLE_NOM_LIEU, which must therefore stay declared above
// KORVALE_DEFINIR_ALIAS.
constexpr int32_t CLE_NOM_LIEU = 2, CLE_DEPARTEMENT_LIEU = 3, CLE_PAYS_LIEU = 5;

// Before 10.0.0.0 the record had no postal code.
inline constexpr TPlaceFichier PLACES_LIEU_9[] = {{CL::Ident}, {CL::Departement}, {CL::Pays}, {CL::Nom}, Bourrage(1)};
// The file puts the name before the postal code while memory has them the other way round, so the
// places must be spelled out. Sizes: 4 + 4 + 4 + 31 + 6 + 3 = 52, against 4 + 4 + 4 + 31 + 1 = 44
// in the older layout.
inline constexpr TPlaceFichier PLACES_LIEU[] = {{CL::Ident}, {CL::Departement}, {CL::Pays},
                                                {CL::Nom},   {CL::CodePostal},  Bourrage(3)};
// The bounded layout comes first and serves files before version 10; the entry without a bound
// takes the others.
inline constexpr TDispositionFichier DISPOSITIONS_LIEU[] = {{.Avant = {10, 0, 0, 0}, .Taille = 44, .Places = PLACES_LIEU_9},
                                                            {.Taille = 52, .Places = PLACES_LIEU}};
inline constexpr TCleTable CLES_LIEU[] = {
    {true, {KORVALE_SEGMENT(TArticleLieu, Nom, ComparerChainesSansCasse)}},
    {false, {KORVALE_SEGMENT(TArticleLieu, Departement, ComparerCardinaux)}},
    {false,
     {KORVALE_SEGMENT(TArticleLieu, Departement, ComparerCardinaux),
      KORVALE_SEGMENT(TArticleLieu, Nom, ComparerChainesSansCasse)}},
    {false, {KORVALE_SEGMENT(TArticleLieu, Pays, ComparerCardinaux)}}};

inline constexpr TChampRequete LU_CREATION_LIEU[] = {lu::Reference(".DEP"), lu::Reference(".PAY"), lu::Texte(30),
                                                     lu::Bourrage(1)};
inline constexpr TChampRequete LU_DEPARTEMENT_LIEU[] = {lu::Reference(".DEP")};
inline constexpr TChampRequete LU_PAYS_LIEU[] = {lu::Reference(".PAY")};
// Indexes count all the fields read, references and texts together: in the creation the name is
// number 2, after two references.
inline constexpr TRequeteTable REQUETES_LIEU[] = {
    {OP_CREER, LU_CREATION_LIEU,
     [](TContexteRequete& r) { return CreerLieu(r.Reference(0), r.Reference(1), r.Texte(2)); }},
    {0x0201, LU_DEPARTEMENT_LIEU, [](TContexteRequete& r) { return ModifierDepartementLieuCourant(r.Reference(0)); },
     TFormeRequete::Parametre},
    {0x0202, LU_PAYS_LIEU, [](TContexteRequete& r) { return ModifierPaysLieuCourant(r.Reference(0)); },
     TFormeRequete::Parametre},
    {0x0203, lu::UN_TEXTE_COMPTE, [](TContexteRequete& r) { return ModifierNomLieuCourant(r.Texte(0)); },
     TFormeRequete::Parametre},
    orientation::REFUS_SUPPRESSION_LISTE};

// After a base was converted, the places no student was born in go.
void NettoyerLieuxApresChargement() {
  // Bases already in the current form keep their unused places. The test depends on the students'
  // birthplaces, so this has to run once those are loaded, or places in use would look unused.
  if (orientation::EstBaseConvertie()) SupprimerLieuxInutilises();
}
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_LIEU = {
    .Extension = ".LIE", .Code = 29, .Compteur = 26, .Famille = 0x22, .TailleMemoire = sizeof(TArticleLieu),
    .Champs = CL::CHAMPS, .Dispositions = DISPOSITIONS_LIEU, .Cles = CLES_LIEU,
    .CreerParDefaut = [] {},  // a base starts without places
    .ApresChargement = NettoyerLieuxApresChargement, .Requetes = REQUETES_LIEU,
    .FichierProfesseur = TFichierProfesseur::Correspondances, .CleFichierProfesseur = CLE_NOM_LIEU};
static_assert(EstDescriptionValide(DESCRIPTION_LIEU));

// Departements and countries are set up first: places refer to both, and the country's deletion
// hook is needed just below.
void InitialiserLieu() {
  InitialiserDepartement();
  InitialiserPays();
  EnregistrerTableDomaine(DESCRIPTION_LIEU);
  // A deleted country is taken off its places (through the places' own change).
  DonnerCrochetsPays().Suppression.Enregistrer("KorLieu", [](uint32_t pays) {
    // The model carries just the country, and the 1 limits the match to the key's first segment.
    // SurReference then makes each place found current while its country is set to 0.
    TArticleLieu modele{};
    modele.Pays = pays;
    for (uint32_t lieu : TableLieu().NumerosPrefixeCle(CLE_PAYS_LIEU, &modele, 1))
      TableLieu().SurReference(lieu, [] { return ModifierPaysLieuCourant(0); });
  });
}

KORVALE_DEFINIR_ALIAS(ALIAS_LIEU, TableLieu, DESCRIPTION_LIEU, CL)

bool CreerLieu(uint32_t departement, uint32_t pays, std::string_view nom) {
  TTableDomaine& t = TableLieu();
  if (t.Xi() == nullptr) return false;
  // Checked before Creer so that a bad reference uses up no ident. 0 means none and is accepted.
  if (!ExisteDansTableDomaine(".DEP", departement) || !ExisteDansTableDomaine(".PAY", pays)) {
    t.RefuserCreation();  // nothing tried, the counter untouched
    return false;
  }
  TArticleLieu a{};
  a.Departement = departement;
  a.Pays = pays;
  a.Nom.Ecrire(nom);
  return t.Creer(OctetsArticle(a));
}

// The code 0x0201 is the one this change has in REQUETES_LIEU; the country uses 0x0202 and the
// name 0x0203. The variants with an ident act on that record instead of the current one.
bool ModifierDepartementLieuCourant(uint32_t departement) {
  return TableLieu().ModifierChamp(CL::Departement, &departement, 0x0201);
}
bool ModifierDepartementLieu(uint32_t ident, uint32_t departement) {
  return TableLieu().ModifierChampDeIdent(ident, CL::Departement, &departement, 0x0201);
}
bool ModifierPaysLieuCourant(uint32_t pays) { return TableLieu().ModifierChamp(CL::Pays, &pays, 0x0202); }
bool ModifierPaysLieu(uint32_t ident, uint32_t pays) {
  return TableLieu().ModifierChampDeIdent(ident, CL::Pays, &pays, 0x0202);
}
bool ModifierNomLieuCourant(std::string_view nom) { return TableLieu().ModifierTexte(CL::Nom, nom, 0x0203); }
bool ModifierNomLieu(uint32_t ident, std::string_view nom) {
  return TableLieu().ModifierTexteDeIdent(ident, CL::Nom, nom, 0x0203);
}

bool EstLieuUtilise() {
  const uint32_t lieu = TableLieu().NumeroCourant();
  // The callback answers true at the first student, which ends the walk: one birth is enough to
  // count the place as used.
  return lieu != 0 && ParcourirElevesDuLieuDeNaissance(lieu, [] { return true; });
}

void SupprimerLieuxInutilises() {
  TTableDomaine& t = TableLieu();
  if (t.Xi() == nullptr) return;
  // Lives until the end of the function, so the deletions of the whole walk fall within one
  // modification.
  TModificationBase modification;
  t.Parcourir([] {
    if (!EstLieuUtilise()) SupprimerLieuCourant();
    // False keeps the walk going; true would stop it at the first place.
    return false;
  });
}

bool ParcourirLieuxDuDepartement(const std::function<bool()>& traitement) {
  TArticleLieu modele{};
  // The departement comes from its own table's cursor, so the caller must have made it current
  // beforehand.
  modele.Departement = TableDepartement().NumeroCourant();
  return TableLieu().ParcourirNumeros(TableLieu().NumerosPrefixeCle(CLE_DEPARTEMENT_LIEU, &modele, 1), traitement);
}
bool ParcourirLieuxDuPays(const std::function<bool()>& traitement) {
  TArticleLieu modele{};
  modele.Pays = TablePays().NumeroCourant();
  return TableLieu().ParcourirNumeros(TableLieu().NumerosPrefixeCle(CLE_PAYS_LIEU, &modele, 1), traitement);
}

// The departement is stored as a record number and shown by its code: "Rouen" with the departement
// of code 76 gives "Rouen (76)", and with departement 0 just "Rouen".
std::string DonnerLibelleLieuCourant() {
  const TArticleLieu& lieu = LieuCourant();
  std::string libelle = lieu.Nom.Lire();
  if (lieu.Departement != 0) libelle += " (" + DonnerCodeDepartement(lieu.Departement) + ")";
  return libelle;
}
std::string DonnerLibelleLieu(uint32_t numero) {
  std::string libelle;
  // For 0 or an absent number the callback does not run and the text stays empty.
  TableLieu().SurReference(numero, [&libelle] {
    libelle = DonnerLibelleLieuCourant();
    return true;
  });
  return libelle;
}
std::string DonnerLibellePaysDuLieu(uint32_t numero) {
  if (numero == 0 || !TableLieu().Existe(numero)) return {};
  return DonnerLibellePays(CopieArticle<TArticleLieu>(TableLieu(), numero).Pays);
}
// Takes the record itself, so it also works on a copy that is not the current place. The 0 test
// comes first because 0 names no departement to copy.
std::string DonnerNomDepartementDuLieu(const TArticleLieu& lieu) {
  return lieu.Departement != 0 ? CopieArticle<TArticleDepartement>(TableDepartement(), lieu.Departement).Nom.Lire()
                               : std::string();
}
std::string DonnerPaysDuLieu(const TArticleLieu& lieu) { return DonnerLibellePays(lieu.Pays); }

// The key search ignores case and sees the name cut to 30, so the full `nom` is passed as well for
// an exact comparison. With "Lyon" stored, "LYON" reaches the record through the key but answers
// 0.
uint32_t TLieu::RechercherParNom(std::string_view nom) {
  TArticleLieu modele{};
  modele.Nom.Ecrire(nom);
  return orientation::RechercherTexteExact(TableLieu(), CLE_NOM_LIEU, OctetsArticle(modele), offsetof(TArticleLieu, Nom),
                                           30, nom);
}

}  // namespace korvale
