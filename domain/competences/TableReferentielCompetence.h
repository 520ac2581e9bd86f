#pragma once
// The two lower levels of the competence referential share one shape: the pillar elements
// (".EPL", children of a pillar) and the competences (".COP", children of an element). A record
// names its parent, its rank (`Ordre`) within the parent, a code (10 characters) and a label kept
// in the long-text store. Key 3 (parent, `Ordre`) is unique: a rank is used once per parent, codes
// may repeat. Both are class tables that number their records themselves, from base version
// 10.0.0.0 on, without default rows.
//
// One description and one set of class functions serve both, given the table's traits `E`:
//   E::Extension, E::Nom, E::Classe          the table
//   E::ExtensionParent                       the parent's table (".PIL" or ".EPL")
//   E::MessageParent, E::MessageLibelle      the verifiers' messages
//   E::MessageParentPerdu                    a parent lost while a file was read
//   E::ApresLecture                          the after-read action (null: none)
//   E::EstParentParticulier(parent)          the parent is (under) a special pillar
// Records are named by record number in memory, by ident on file and on the wire. Lookups keep
// the table's position. Main thread only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "domain/competences/OutilsCompetences.h"
#include "domain/reference/KorTexteLong.h"
#include "domain/structure/DescriptionTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleReferentielCompetence {
  int32_t Position;
  uint32_t Ident;
  uint32_t Parent;   // the pillar (elements) or the element (competences)
  int32_t Ordre;     // rank within the parent
  TTexteCourt<10> Code;
  uint8_t Reserve;
  uint32_t Libelle;  // first piece of the label's long text, 0: none
};
#pragma pack(pop)
static_assert(sizeof(TArticleReferentielCompetence) == 32 && offsetof(TArticleReferentielCompetence, Code) == 16 &&
              offsetof(TArticleReferentielCompetence, Libelle) == 28);

inline constexpr const char* SEPARATEUR_CODE_LIBELLE_COMPETENCE = " - ";

namespace referentiel_competence {

enum : int16_t { Ident, Parent, Ordre, Code, Reserve, Libelle };
inline constexpr int32_t CLE_PARENT_ORDRE = 3;
inline constexpr int32_t CLE_PARENT_CODE = 4;

#define KORVALE_CHAMP_REFERENTIEL(nom, nature)                                                     \
  TChampTable{#nom, uint16_t(offsetof(TArticleReferentielCompetence, nom)),                        \
              uint16_t(sizeof(TArticleReferentielCompetence::nom)), nature}
template <class E>
inline constexpr TChampTable CHAMPS[] = {
    KORVALE_CHAMP_REFERENTIEL(Ident, champ::Valeur),
    KORVALE_CHAMP_REFERENTIEL(Parent, champ::Reference(E::ExtensionParent, E::MessageParentPerdu).Effacer()),
    KORVALE_CHAMP_REFERENTIEL(Ordre, champ::Valeur),
    KORVALE_CHAMP_REFERENTIEL(Code, champ::Texte),
    KORVALE_CHAMP_REFERENTIEL(Reserve, champ::Valeur),
    KORVALE_CHAMP_REFERENTIEL(Libelle, champ::Reference(".TLG", "Texte inexistant").Effacer())};
#undef KORVALE_CHAMP_REFERENTIEL

using A = TArticleReferentielCompetence;
inline constexpr TCleTable CLES[] = {
    {false, {KORVALE_SEGMENT(A, Position, ComparerEntiers)}},
    {true, {KORVALE_SEGMENT(A, Parent, ComparerCardinaux), KORVALE_SEGMENT(A, Ordre, ComparerEntiers)}},
    {false, {KORVALE_SEGMENT(A, Parent, ComparerCardinaux), KORVALE_SEGMENT(A, Code, ComparerChainesSansCasse)}}};
// One layout: the memory record without its position (28 bytes).
inline constexpr TDispositionFichier DISPOSITIONS[] = {{{}, 28}};

// The parent verifier: a record without parent, or whose parent is gone, fails. Nothing is
// mended (the record is only reported).
template <class E>
inline constexpr TVerificateurTable VERIFICATEURS[] = {
    {.Texte = E::MessageParent, .Champ = Parent, .ZeroPerdu = true, .GarderPerdue = true},
    {E::MessageLibelle, Libelle}};

template <class E>
inline constexpr TDescriptionTable DESCRIPTION = {
    .Extension = E::Extension, .Nom = E::Nom, .TailleMemoire = sizeof(A), .Champs = CHAMPS<E>,
    .Dispositions = DISPOSITIONS, .Cles = CLES, .ClePosition = 2 /* not the last key */, .Depuis = {10, 0, 0, 0},
    .Forme = TFormeDeclaration::Classe, .Classe = E::Classe, .NumerotationAutomatique = true,
    .ApresLecture = E::ApresLecture, .Verificateurs = VERIFICATEURS<E>};

}  // namespace referentiel_competence

// The class functions of one level (record numbers; 0 stands for none).
template <class E>
struct TReferentielCompetence {
  using TArticle = TArticleReferentielCompetence;
  static TTableDomaine& Moteur() { return *DonnerTableDomaine(E::Extension); }
  static bool Present() { return DonnerTableDomaine(E::Extension) != nullptr && Moteur().Xi() != nullptr; }

  static uint32_t DonnerNumero(uint32_t reference) { return Present() ? Moteur().DonnerIdent(reference) : 0; }
  static uint32_t DonnerReference(uint32_t ident) { return Present() ? Moteur().DonnerReference(ident) : 0; }
  static bool PositionnerSurNumero(uint32_t ident) { return Present() && Moteur().RechercherParIdent(ident); }
  // Key 3 exact: the record becomes current.
  static bool PositionnerSurParentEtOrdre(uint32_t parent, int32_t ordre) {
    if (!Present()) return false;
    TArticle modele{};
    modele.Parent = parent;
    modele.Ordre = ordre;
    return Moteur().Rechercher(referentiel_competence::CLE_PARENT_ORDRE, reinterpret_cast<const uint8_t*>(&modele));
  }
  static bool EstValide(uint32_t reference) { return reference != 0 && Present() && Moteur().Existe(reference); }
  static uint32_t Rechercher(uint32_t parent, int32_t ordre) {
    if (!Present()) return 0;
    TTableDomaine::TPosition position(Moteur());
    return PositionnerSurParentEtOrdre(parent, ordre) ? Moteur().NumeroCourant() : 0;
  }
  static bool Lire(uint32_t reference, TArticle& article) {
    article = TArticle{};
    return EstValide(reference) && CopierArticleXi(Moteur().Xi(), reference, &article);
  }
  static void InitialiserArticle(TArticle& article) { article = TArticle{}; }
  static bool EstParticulier(uint32_t reference) {
    TArticle a;
    return Lire(reference, a) && E::EstParentParticulier(a.Parent);
  }
  static bool EstCourantParticulier() {
    return Present() && Moteur().Existe(Moteur().NumeroCourant()) &&
           E::EstParentParticulier(ArticleDe<TArticle>(Moteur()).Parent);
  }
  // The children of `parent` in `Ordre` order (from rank 0 on).
  static std::vector<uint32_t> DonnerEnfants(uint32_t parent) {
    if (!Present() || parent == 0) return {};
    TArticle modele{};
    modele.Parent = parent;
    return Moteur().NumerosPrefixeCle(referentiel_competence::CLE_PARENT_ORDRE, &modele, 1);
  }
  static std::string DonnerCode(uint32_t reference) {
    TArticle a;
    return Lire(reference, a) ? a.Code.Lire() : std::string();
  }
  // The label; `uneLigne`: every "\r\n" becomes " ".
  static std::string DonnerLibelle(uint32_t reference, bool uneLigne) {
    TArticle a;
    std::string texte;
    if (Lire(reference, a) && a.Libelle != 0) LireTexteLong(a.Libelle, texte);
    return uneLigne ? competences::SurUneLigne(texte) : texte;
  }
  // The code, " - " and the label; the label alone without code.
  static std::string DonnerCodeEtLibelle(uint32_t reference, bool uneLigne) {
    const std::string code = DonnerCode(reference);
    const std::string libelle = DonnerLibelle(reference, uneLigne);
    return code.empty() ? libelle : code + SEPARATEUR_CODE_LIBELLE_COMPETENCE + libelle;
  }
  static const char* DonnerSeparateur() { return SEPARATEUR_CODE_LIBELLE_COMPETENCE; }
};

}  // namespace korvale
