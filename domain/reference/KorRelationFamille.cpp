/*
 * Links teachers, classes and students to the sub-families of a family, and covers the links' file
 * form, verification, creation, deletion and walks. A relation in memory holds record numbers,
 * while files and orders hold idents, so the code translates at each crossing. The element's table
 * is not stored in the relation: it follows from the kind of the family, which must therefore be
 * readable first. Walks and searches set the table's current record, and the name, trace and
 * single-deletion routines then work on it. Group deletions first collect record numbers through a
 * walk, then send them in one order.
 */
#include "domain/reference/KorRelationFamille.h"

#include "database/xi/TableauIndices.h"
#include "domain/orders/KorOrdresRelationFamille.h"
#include "domain/reference/KorFamille.h"
#include "domain/reference/KorSousFamille.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/values/Octets.h"
#include "netbase/files/FusionFichier.h"

namespace korvale {

// Element is a plain value while the two others are references: its table changes with the
// family's kind, so no fixed extension can be declared for it. That is why the verification needs
// its own function for the element.
#define CHAMPS_RELATION_FAMILLE(X)                                                                 \
  X(Ident, champ::Valeur) X(Element, champ::Valeur) X(Famille, champ::Reference(".FAM").Effacer()) \
  X(SousFamille, champ::Reference(".SFM").Effacer())
KORVALE_CHAMPS_TABLE(ChampRelationFamille, TArticleRelationFamille, CHAMPS_RELATION_FAMILLE)
#undef CHAMPS_RELATION_FAMILLE

namespace {

// These numbers follow the order of CLES_RELATION_FAMILLE, whose first entry is key 2; reordering
// that array without changing them would make the searches below use the wrong key.
constexpr int32_t CLE_FAMILLE_ELEMENT = 2, CLE_ELEMENT_FAMILLE = 3;

// The table of each kind of family and its code (for the idents of a merged file).
struct TTableElement {
  const char* Extension;
  int32_t Code;
};
// Indexed directly by the family's kind, so the order is fixed and entry 0 only fills the place of
// "no kind". Kind 2, for example, gives ".CLA" and code 14.
constexpr TTableElement TABLES_ELEMENT[] = {{nullptr, 0}, {".PRO", 13}, {".CLA", 14}, {".ELE", 38}};
const TTableDomaine* TableElement(uint8_t genre) {
  // The range test comes before the indexing: kind 0 or 4 gives null, which callers treat as "no
  // such element".
  return genre >= 1 && genre <= 3 ? DonnerTableDomaine(TABLES_ELEMENT[genre].Extension) : nullptr;
}


// The record number of a file's ident of table `code`, translated first while a file is merged.
uint32_t ReferenceFichier(const TTableDomaine* table, int32_t code, uint32_t identFichier) {
  int32_t ident = static_cast<int32_t>(identFichier);
  if (table == nullptr || ident == 0) return 0;
  // During a merge, an ident without translation gives 0 and is not looked up as it stands, since
  // the same number could belong to a different record of the base. Zero is tested again
  // afterwards because the ident may have changed.
  if (ExistentCorrespondances() && !TraduireIdentFichier(ident, code)) return 0;
  return ident != 0 ? table->DonnerReference(static_cast<uint32_t>(ident)) : 0;
}

// File record: ident, element, family and sub-family idents. The element is found in the table
// of the family's kind, once family and sub-family are both found; a reference left 0 is noted
// and the record kept for the verification to remove.
bool ConvertirFichierEnRelationFamille(const uint8_t* fichier, uint8_t* memoire) {
  auto& a = *reinterpret_cast<TArticleRelationFamille*>(memoire);
  a.Ident = octets_le::LireU32(fichier);
  // The three references start at 0 so that every path that fails to resolve them leaves a value
  // the checks below and the verification recognise as lost.
  a.Element = a.Famille = a.SousFamille = 0;
  // The file holds four 32-bit idents: relation at 0, element at 4, family at 8, sub-family at 12.
  // The families and sub-families must already be loaded for these lookups to succeed.
  const uint32_t famille = ReferenceFichier(DonnerTableDomaine(".FAM"), 1, octets_le::LireU32(fichier + 8));
  const uint32_t sousFamille = ReferenceFichier(DonnerTableDomaine(".SFM"), 2, octets_le::LireU32(fichier + 12));
  if (famille != 0 && sousFamille != 0) {
    a.Famille = famille;
    a.SousFamille = sousFamille;
    // The element ident alone does not tell its table: ident 7 may be a teacher or a class. The
    // kind of the family just found selects both the table and the code used for translation.
    const uint8_t genre = DonnerGenreFamille(famille);
    if (genre >= 1 && genre <= 3)
      a.Element = ReferenceFichier(TableElement(genre), TABLES_ELEMENT[genre].Code, octets_le::LireU32(fichier + 4));
  }
  const TTableDomaine& t = TableRelationFamille();
  // If the family or the sub-family is not found, the block above is skipped and all three
  // references stay 0, so all three errors are noted. The literals are split after \xE9 where the
  // next letter is a hexadecimal digit (e or f), which the escape would otherwise absorb.
  if (a.Element == 0) t.NoterErreurConversion("Ressource r\xE9" "f\xE9renc\xE9" "e inexistante");
  if (a.Famille == 0) t.NoterErreurConversion("Famille r\xE9" "f\xE9renc\xE9 inexistante");
  if (a.SousFamille == 0) t.NoterErreurConversion("SousFamille r\xE9" "f\xE9renc\xE9 inexistante");
  return true;
}

bool ConvertirRelationFamilleEnFichier(const uint8_t* memoire, uint8_t* fichier) {
  const TArticleRelationFamille a = ArticleDeOctets<TArticleRelationFamille>(memoire);
  octets_le::EcrireU32(fichier, a.Ident);
  octets_le::EcrireU32(fichier + 12, a.SousFamille != 0 ? DonnerNumeroSousFamille(a.SousFamille) : 0);
  const uint32_t famille = a.Famille != 0 ? DonnerNumeroFamille(a.Famille) : 0;
  // The element's ident can only be found through the family's kind, so it is written together
  // with a known family.
  if (famille != 0) {
    octets_le::EcrireU32(fichier + 8, famille);
    octets_le::EcrireU32(fichier + 4, DonnerNumeroElement(DonnerGenreFamille(a.Famille), a.Element));
  }
  return true;
}

// Deletes nothing by itself: false tells the verification that the element is lost. Element 0 with
// a kind from 1 to 3 gives false, whereas a kind outside that range gives true, because no table
// can then be consulted.
bool EstElementDeRelationExistant(const uint8_t* article) {
  const TArticleRelationFamille a = ArticleDeOctets<TArticleRelationFamille>(article);
  const uint8_t genre = DonnerGenreFamille(a.Famille);
  return genre < 1 || genre > 3 || ExisteElement(genre, a.Element);
}
// The record passed in is ignored; the text comes from the table's current record, so the relation
// to trace must be the current one.
std::string TracerRelationFamille(const uint8_t*) { return DonnerTexteTraceRelationFamille(); }

}  // namespace

// 16 bytes are the four idents; the 20-byte memory record also has Position, which the file does
// not carry.
inline constexpr TDispositionFichier DISPOSITIONS_RELATION_FAMILLE[] = {
    {.Taille = 16, .Lire = ConvertirFichierEnRelationFamille, .Ecrire = ConvertirRelationFamilleEnFichier}};
// Both keys hold the same pair in opposite orders, because a walk by field needs that field as the
// leading segment: family first lists a family's relations, element first lists an element's.
inline constexpr TCleTable CLES_RELATION_FAMILLE[] = {
    {true,
     {KORVALE_SEGMENT(TArticleRelationFamille, Famille, ComparerCardinaux),
      KORVALE_SEGMENT(TArticleRelationFamille, Element, ComparerCardinaux)}},
    {false,
     {KORVALE_SEGMENT(TArticleRelationFamille, Element, ComparerCardinaux),
      KORVALE_SEGMENT(TArticleRelationFamille, Famille, ComparerCardinaux)}}};
inline constexpr TVerificateurTable VERIFICATEURS_RELATION_FAMILLE[] = {
    {.Texte = "V\xE9rification RelationFamille : Perte r\xE9" "f\xE9rence famille ",
     .Champ = ChampRelationFamille::Famille,
     .Supprimer = SupprimerRelationFamilleCourante,
     .ZeroPerdu = true},
    {.Texte = "V\xE9rification RelationFamille : Perte r\xE9" "f\xE9rence sousfamille ",
     .Champ = ChampRelationFamille::SousFamille,
     .Supprimer = SupprimerRelationFamilleCourante,
     .ZeroPerdu = true},
    {.Texte = "V\xE9rification RelationFamille : Perte r\xE9" "f\xE9rence \xE9lement ",
     .Verifier = EstElementDeRelationExistant,
     .Supprimer = SupprimerRelationFamilleCourante}};
inline constexpr TDescriptionTable DESCRIPTION_RELATION_FAMILLE = {
    .Extension = ".RFM",
    .Code = 41,
    .Compteur = 65,
    .TailleMemoire = sizeof(TArticleRelationFamille),
    .Champs = ChampRelationFamille::CHAMPS,
    .Dispositions = DISPOSITIONS_RELATION_FAMILLE,
    .Cles = CLES_RELATION_FAMILLE,
    .Depuis = {9, 0, 0, 0},
    .Forme = TFormeDeclaration::ClasseCommeSimple,
    .Classe = "TNetRelationFamille",
    .Verificateurs = VERIFICATEURS_RELATION_FAMILLE,
    .TexteTrace = TracerRelationFamille};
static_assert(EstDescriptionValide(DESCRIPTION_RELATION_FAMILLE));

namespace {

// An old base's teacher linked to a sub-family (its ident in the file) gets a relation when the
// sub-family belongs to a family of teachers.
void RattacherSousFamilleAncienne(uint32_t identSousFamille, uint32_t professeur) {
  TTableDomaine& sousFamilles = TableSousFamille();
  TTableDomaine::TPosition position(sousFamilles);
  if (!sousFamilles.RechercherParIdent(identSousFamille)) return;
  const uint32_t sousFamille = sousFamilles.NumeroCourant();
  // Without this test the teacher's number would be read in the table of another kind: teacher
  // record 12 in a sub-family of classes would link class record 12.
  if (DonnerGenreFamilleDeSousFamille(sousFamille) == GENRE_FAMILLE_PROFESSEURS)
    CreerRelationFamille(sousFamille, professeur);
}

// Each deletion hook passes its own kind with the record number, since the number alone could mean
// a teacher, a class or a student.
void InstallerCrochetsElements() {
  const std::string unite = "KorRelationFamille";
  CrochetsProfesseur().SupprimerRelationsFamille.Enregistrer(
      unite, [](uint32_t professeur) { SupprimerRelationsFamilleDeElement(GENRE_FAMILLE_PROFESSEURS, professeur); });
  CrochetsProfesseur().RattacherSousFamille.Installer(unite, RattacherSousFamilleAncienne);
  CrochetsClasse().SupprimerDependancesClasse.Enregistrer(
      unite, [](uint32_t classe) { SupprimerRelationsFamilleDeElement(GENRE_FAMILLE_CLASSES, classe); });
  // Putting a student in history keeps its relations; deleting it takes them.
  ServicesEleve().DonneesEleveSupprimees.Enregistrer(unite, [](uint32_t eleve, bool historique) {
    if (!historique) SupprimerRelationsFamilleDeElement(GENRE_FAMILLE_ELEVES, eleve);
  });
}

// The record numbers of the relations a walk visits, deleted in one array order.
template <class Parcours>
void SupprimerRelationsParcourues(Parcours&& parcourir) {
  // Numbers are collected first and deleted after the walk, so the table does not change while it
  // is being walked. The step returns false to go on to the next relation.
  TListeNumerosLocale liste;
  parcourir([&liste] {
    AjouterDansListeNumeros(TableRelationFamille().NumeroCourant(), liste.liste);
    return false;
  });
  SupprimerTableauRelationsFamille(liste.liste);
}

}  // namespace

void InitialiserRelationFamille() {
  // Goes first because the description registered next refers to ".FAM" and ".SFM".
  InitialiserSousFamille();
  EnregistrerTableDomaine(DESCRIPTION_RELATION_FAMILLE);
  InitialiserOrdresRelationFamille();
  InstallerCrochetsElements();
}

KORVALE_DEFINIR_ALIAS(ALIAS_RELATION_FAMILLE, TableRelationFamille,
                      DESCRIPTION_RELATION_FAMILLE, ChampRelationFamille)

// ---------------------------------------------------------------- elements by kind

uint32_t DonnerReferenceElement(uint8_t genre, uint32_t ident) {
  const TTableDomaine* t = TableElement(genre);
  return t != nullptr && ident != 0 ? t->DonnerReference(ident) : 0;
}

uint32_t DonnerNumeroElement(uint8_t genre, uint32_t element) {
  const TTableDomaine* t = TableElement(genre);
  return t != nullptr && element != 0 ? t->DonnerIdent(element) : 0;
}

bool ExisteElement(uint8_t genre, uint32_t element) {
  const TTableDomaine* t = TableElement(genre);
  return t != nullptr && element != 0 && t->Existe(element);
}

// ---------------------------------------------------------------- through the orders

bool CreerRelationFamille(uint32_t sousFamille, uint32_t element) {
  // The order carries idents, not record numbers. The element is looked up in the table of the
  // sub-family's own family kind, which keeps invariant 2; an ident of 0 on either side stops
  // before any order is sent.
  const uint32_t identSousFamille = DonnerNumeroSousFamille(sousFamille);
  const uint32_t identElement = DonnerNumeroElement(DonnerGenreFamilleDeSousFamille(sousFamille), element);
  uint32_t ident = 0;
  // The order of the terms matters: ident stays 0 until the executed order is read back, and only
  // then can the table be positioned on the new relation.
  return identSousFamille != 0 && identElement != 0 &&
         ExecuterOrdreKorValeEtLire<TOrdreCreerRelationFamille>(
             [&ident](TOrdreCreerRelationFamille& o) { ident = o.IdentRelation(); }, identSousFamille, identElement) &&
         PositionnerRelationFamilleSurNumero(ident);
}

bool SupprimerRelationFamilleCourante() {
  return RelationFamilleCouranteExiste() &&
         ExecuterOrdreKorVale<TOrdreSupprimerRelationFamille>(TableRelationFamille().IdentCourant());
}

bool SupprimerTableauRelationsFamille(const TListeNumeros& liste) {
  return ExecuterOrdreTableauKorVale<TOrdreSupprimerTableauRelationFamille>(TableRelationFamille(), liste);
}

void SupprimerRelationsFamilleDeElement(uint8_t genre, uint32_t element) {
  // Looking the table up by extension allows a call when ".RFM" is not registered: there is then
  // nothing to delete.
  if (DonnerTableDomaine(".RFM") == nullptr || element == 0) return;
  SupprimerRelationsParcourues(
      [&](const std::function<bool()>& f) { return ParcourirRelationsDeElement(genre, element, f); });
}

void SupprimerRelationsDeFamille(uint32_t famille) {
  if (DonnerTableDomaine(".RFM") == nullptr || famille == 0) return;
  SupprimerRelationsParcourues([&](const std::function<bool()>& f) { return ParcourirRelationsDeFamille(famille, f); });
}

void SupprimerRelationsDeSousFamille(uint32_t sousFamille) {
  if (DonnerTableDomaine(".RFM") == nullptr || sousFamille == 0) return;
  // Every relation of the sub-family, whatever family it was made in.
  SupprimerRelationsParcourues([&](const std::function<bool()>& f) {
    // Scans the table because no key starts with the sub-family. ParcourirRelationsDeSousFamille
    // would not do here: it sees only relations filed under the sub-family's present family.
    return TableRelationFamille().Parcourir([&] { return RelationFamilleCourante().SousFamille == sousFamille && f(); });
  });
}

// ---------------------------------------------------------------- reading

bool PositionnerRelationFamilleDeElement(uint32_t famille, uint32_t element) {
  // Only the two fields of key 2 need values; the rest of the model stays zero.
  TArticleRelationFamille modele{};
  modele.Famille = famille;
  modele.Element = element;
  return TableRelationFamille().Rechercher(CLE_FAMILLE_ELEMENT, reinterpret_cast<const uint8_t*>(&modele));
}

bool ParcourirRelationsDeFamille(uint32_t famille, const std::function<bool()>& traitement) {
  if (famille == 0) return false;
  TTableDomaine& t = TableRelationFamille();
  return t.ParcourirNumeros(NumerosParChamp(t, CLE_FAMILLE_ELEMENT, &TArticleRelationFamille::Famille, famille),
                            traitement);
}

bool ParcourirRelationsDeSousFamille(uint32_t sousFamille, const std::function<bool()>& traitement) {
  // Walks the whole family and skips relations of its other sub-families by answering false, which
  // continues the walk; only a true from the caller's step stops it.
  return ParcourirRelationsDeFamille(DonnerFamilleDeSousFamille(sousFamille), [&] {
    return RelationFamilleCourante().SousFamille == sousFamille && traitement();
  });
}

bool ParcourirRelationsDeElement(uint8_t genre, uint32_t element, const std::function<bool()>& traitement) {
  if (element == 0) return false;
  TTableDomaine& t = TableRelationFamille();
  // Key 3 groups by record number only, so teacher 5, class 5 and student 5 come out together; the
  // family's kind then keeps the wanted ones.
  return t.ParcourirNumeros(NumerosParChamp(t, CLE_ELEMENT_FAMILLE, &TArticleRelationFamille::Element, element), [&] {
    return DonnerGenreFamille(RelationFamilleCourante().Famille) == genre && traitement();
  });
}

// The step answers true on the first relation, so the walk stops there and its result says whether
// one exists.
bool FamilleARelation(uint32_t famille) { return ParcourirRelationsDeFamille(famille, [] { return true; }); }

bool SousFamilleARelation(uint32_t sousFamille) {
  // Zero is refused because relations whose sub-family was lost in conversion hold 0 and would
  // match.
  return sousFamille != 0 && TableRelationFamille().Parcourir([&] {
    return RelationFamilleCourante().SousFamille == sousFamille;
  });
}

std::string DonnerNomFamilleRelationCourante() {
  return RelationFamilleCouranteExiste() ? DonnerNomFamille(RelationFamilleCourante().Famille) : std::string();
}

std::string DonnerNomSousFamilleRelationCourante() {
  return RelationFamilleCouranteExiste() ? DonnerNomSousFamille(RelationFamilleCourante().SousFamille) : std::string();
}

std::string DonnerNomElementRelationCourante() {
  if (!RelationFamilleCouranteExiste()) return {};
  const TArticleRelationFamille& a = RelationFamilleCourante();
  const uint8_t genre = DonnerGenreFamille(a.Famille);
  // Also false for a kind outside 1 to 3, so the default case below is reached only for students.
  if (!ExisteElement(genre, a.Element)) return {};
  switch (genre) {
    case GENRE_FAMILLE_PROFESSEURS:
      return DonnerCiviliteNomProfesseurDeReference(a.Element, true, false);
    case GENRE_FAMILLE_CLASSES:
      return DonnerNomClasseDeReference(a.Element);
    default: {
      std::string nom;
      // DonnerNomPrenomEleve takes no argument and reads the current student, hence the call
      // inside SurReference. The comma expression stores the name, then returns true; if the step
      // is not run, the name stays empty.
      TableEleve().SurReference(a.Element, [&nom] { return nom = DonnerNomPrenomEleve(), true; });
      return nom;
    }
  }
}

std::string DonnerTexteTraceRelationFamille() {
  if (!RelationFamilleCouranteExiste()) return {};
  return "Ident = " + std::to_string(RelationFamilleCourante().Ident) + ";Famille = " +
         DonnerNomFamilleRelationCourante() + ";SousFamille = " + DonnerNomSousFamilleRelationCourante() +
         ";Element = " + DonnerNomElementRelationCourante() + ";";
}

}  // namespace korvale
